/*
 * Lays out the analysis frame: a page control with eight pages of titles, charts, a grid and
 * labels, which the constructor builds once through AnalFormBuilder. The builder registers every
 * chart and every numbered label in the frame's Charts array and label maps, so other code reaches
 * them by number rather than by pointer. The ratios and energy tables are painted once into
 * pixmaps. Their labels are laid over those pixmaps through the same cell functions, so label
 * edges match the painted grid. Tabs are drawn by PageControl1DrawTab through a hook the builder
 * installs.
 */
#include "Unit4.h"

#include "AnalysisChart.h"
#include "AnalysisPageControl.h"
#include "ControlClass.h"
#include "OrganClock.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <cmath>
#include <numbers>
#include <numeric>

TAnalForm* AnalForm = nullptr;

namespace {

// Counts frames made in the run. Each constructor reads it and then increments it, so names never
// repeat and the count never goes back.
int frameCount = 0;

// Fill for the header cells of both table pictures.
const QColor GreyHeader(220, 220, 220);

// Sizes are in pixels, matching the pixel coordinates the layout uses everywhere.
QFont arial(int pixels, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QFont sansSerif11() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    return f;
}

// Column edges of the ratios table: two name columns, the norm and its
// percentage, the measured value and its percentage, the rating.
constexpr int RatioColumns[] = {0, 154, 286, 376, 426, 506, 626, 760};
// Two header rows of 22 and five ratio rows of 32 put the element block's top at 44 + 160 = 204.
// Its six lines of 18 end the picture at 204 + 108 = 312.
constexpr int RatioHeader = 22;
constexpr int RatioRowHeight = 32;
constexpr int RatioBlockTop = 2 * RatioHeader + 5 * RatioRowHeight; // the element block
constexpr int RatioLineHeight = 18;
constexpr int RatioPictureHeight = RatioBlockTop + 6 * RatioLineHeight;

// Spans columns firstColumn to lastColumn inclusive by taking the right edge from the next entry,
// so lastColumn may be at most 6. Example: ratioCell(4, 6, 0, 22) gives x 426 and width 760 - 426
// = 334.
QRect ratioCell(int firstColumn, int lastColumn, int top, int height) {
    return QRect(RatioColumns[firstColumn], top, RatioColumns[lastColumn + 1] - RatioColumns[firstColumn],
                 height);
}

// Rows count from 1 below the two header rows. Row 1 starts at 44, and row 5 at 44 + 4 * 32 = 172;
// row 5 ends at 204, where the element block begins.
int ratioRowTop(int row) {
    return 2 * RatioHeader + (row - 1) * RatioRowHeight;
}

// Column edges of the energy table: row labels, twelve values, totals.
constexpr int EnergyLabelWidth = 105;
constexpr int EnergyColumnWidth = 40;
// The totals column starts at 105 + 12 * 40 = 585 and runs to the picture's right edge at 687.
constexpr int EnergyTotals = EnergyLabelWidth + 12 * EnergyColumnWidth;
constexpr int EnergyRowHeight = 17;

// Rows A to J as 0 to 9; columns 0 to 11 are the values, 12 the totals.
QRect energyCell(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    // Value-column edges step by 40. Edge 12 is the totals column's left, and edge 13 (asked as
    // lastColumn + 1 when a span ends at 12) is the picture's right edge. Example: energyCell(12,
    // 12, 1, 3) gives x 585, width 102, y 17 and height 51.
    const auto x = [](int column) {
        return column >= 12 ? (column == 12 ? EnergyTotals : 687)
                            : EnergyLabelWidth + column * EnergyColumnWidth;
    };
    return QRect(x(firstColumn), firstRow * EnergyRowHeight, x(lastColumn + 1) - x(firstColumn),
                 (lastRow - firstRow + 1) * EnergyRowHeight);
}

QRect energyRowLabel(int firstRow, int lastRow) {
    return QRect(0, firstRow * EnergyRowHeight, EnergyLabelWidth, (lastRow - firstRow + 1) * EnergyRowHeight);
}

// An invalid colour (the default) leaves the cell unfilled. The outline is shrunk by one pixel so
// a one-pixel pen stays inside r.
void drawCell(QPainter& p, const QRect& r, const QColor& fill = QColor(), const QString& text = QString()) {
    if (fill.isValid())
        p.fillRect(r, fill);
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (!text.isEmpty())
        p.drawText(r, Qt::AlignCenter, text);
}

// Paints the ratios table's grid without header or name texts; those come from labels laid over it
// in buildRatios. Each merged cell is a single drawCell call over several columns or rows, so no
// line crosses it.
QPixmap ratiosPicture() {
    QPixmap picture(RatioColumns[7], RatioPictureHeight);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setFont(arial(11, true));
    drawCell(p, ratioCell(0, 1, 0, RatioHeader), GreyHeader);
    drawCell(p, ratioCell(2, 3, 0, RatioHeader), GreyHeader);
    drawCell(p, ratioCell(4, 6, 0, RatioHeader), GreyHeader);
    drawCell(p, ratioCell(0, 1, RatioHeader, RatioHeader), GreyHeader);
    drawCell(p, ratioCell(2, 2, RatioHeader, RatioHeader), GreyHeader);
    drawCell(p, ratioCell(3, 3, RatioHeader, RatioHeader), GreyHeader, QStringLiteral("%"));
    drawCell(p, ratioCell(4, 4, RatioHeader, RatioHeader), GreyHeader);
    drawCell(p, ratioCell(5, 5, RatioHeader, RatioHeader), GreyHeader, QStringLiteral("%"));
    drawCell(p, ratioCell(6, 6, RatioHeader, RatioHeader), GreyHeader);
    // One norm per ratio row, in row order, printed in column 2.
    const char* norms[] = {"0.8 - 1.1", "0.8 - 1.1", "0.9 - 1.15", "1 - 1.15", "56 - 118"};
    for (int row = 1; row <= 5; ++row) {
        const int top = ratioRowTop(row);
        drawCell(p, ratioCell(0, 0, top, RatioRowHeight));
        for (int column = 1; column <= 6; ++column)
            drawCell(p, ratioCell(column, column, top, RatioRowHeight));
        p.drawText(ratioCell(2, 2, top, RatioRowHeight), Qt::AlignCenter, QLatin1String(norms[row - 1]));
        // Only the first three ratio rows show a norm percentage.
        if (row <= 3)
            p.drawText(ratioCell(3, 3, top, RatioRowHeight), Qt::AlignCenter, QStringLiteral("50"));
    }
    const int blockHeight = 6 * RatioLineHeight;
    // In the element block, columns 0, 2 and 3 are each one tall cell, while columns 1, 4, 5 and 6
    // are split into six lines. Column 2 keeps one norm for the whole block.
    drawCell(p, ratioCell(0, 0, RatioBlockTop, blockHeight));
    drawCell(p, ratioCell(2, 2, RatioBlockTop, blockHeight), QColor(), QStringLiteral("0.0 - 52.3"));
    drawCell(p, ratioCell(3, 3, RatioBlockTop, blockHeight));
    for (int line = 0; line < 6; ++line)
        for (int column : {1, 4, 5, 6})
            drawCell(p, ratioCell(column, column, RatioBlockTop + line * RatioLineHeight, RatioLineHeight));
    return picture;
}

QPixmap energyPicture() {
    QPixmap picture(687, 171);
    picture.fill(Qt::white);
    QPainter p(&picture);
    drawCell(p, energyRowLabel(0, 0), GreyHeader);
    drawCell(p, energyCell(0, 5, 0, 0), GreyHeader);
    drawCell(p, energyCell(6, 11, 0, 0), GreyHeader);
    drawCell(p, energyCell(12, 12, 0, 0), GreyHeader);
    for (int side = 0; side < 2; ++side) {
        const int b = 1 + 3 * side; // rows B and E
        drawCell(p, energyRowLabel(b, b + 1));
        drawCell(p, energyRowLabel(b + 2, b + 2));
        for (int group = 0; group < 4; ++group) {
            drawCell(p, energyCell(3 * group, 3 * group + 2, b, b), GreyHeader);
            drawCell(p, energyCell(3 * group, 3 * group + 2, b + 2, b + 2));
        }
        for (int column = 0; column < 12; ++column)
            drawCell(p, energyCell(column, column, b + 1, b + 1));
        drawCell(p, energyCell(12, 12, b, b + 2));
    }
    drawCell(p, energyRowLabel(7, 7));
    for (int group = 0; group < 4; ++group)
        drawCell(p, energyCell(3 * group, 3 * group + 2, 7, 7));
    drawCell(p, energyCell(12, 12, 7, 7));
    drawCell(p, energyRowLabel(8, 8));
    drawCell(p, energyCell(0, 5, 8, 8));
    drawCell(p, energyCell(6, 11, 8, 8));
    drawCell(p, energyCell(12, 12, 8, 8));
    drawCell(p, energyRowLabel(9, 9));
    drawCell(p, energyCell(0, 12, 9, 9));
    return picture;
}

} // namespace

// Builds the frame's design; the labels are kept by their names.
class AnalFormBuilder {
public:
    // Writes straight into the frame's private label maps, which friendship allows.
    explicit AnalFormBuilder(TAnalForm* f) : f_(f) {}

    // Every label is made a child of parent, so its rect is in parent's coordinates and Qt deletes
    // it with the parent.
    QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& r,
                  const QFont& font, Qt::Alignment align = Qt::AlignCenter) {
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        SetControlClass(l, "TLabel");
        l->setText(text);
        l->setGeometry(r);
        l->setFont(font);
        l->setAlignment(align);
        return l;
    }
    // A named label starts with its own name ("Label76") as text; others start empty. Registering
    // n twice leaves only the later label in the map.
    QLabel* numbered(QWidget* parent, int n, const QRect& r, const QFont& font, bool named = false) {
        const QString name = QStringLiteral("Label%1").arg(n);
        QLabel* l = label(parent, name, named ? name : QString(), r, font);
        f_->labels_.insert(n, l);
        return l;
    }
    QLabel* dg(QWidget* parent, int n, const QString& text, const QRect& r, const QFont& font,
               Qt::Alignment align = Qt::AlignCenter) {
        QLabel* l = label(parent, QStringLiteral("dgLabel%1").arg(n), text, r, font, align);
        f_->dgLabels_.insert(n, l);
        return l;
    }
    // n indexes Charts, so it must be 0 to 12; build uses each of 1 to 12 once. The chart and
    // series names are passed as Latin-1 bytes.
    TAnalysisChart* chart(QWidget* parent, int n, const QString& title, const QRect& r) {
        auto* c = new TAnalysisChart(parent, QStringLiteral("dgChart%1").arg(n).toLatin1().constData(),
                                     QStringLiteral("dgSeries%1").arg(n).toLatin1().constData(), title);
        c->setGeometry(r);
        f_->Charts[n] = c;
        return c;
    }
    // The order of the page calls is the order in which AddPage receives the pages.
    QWidget* page(const char* name, const char* caption) {
        auto* p = new QWidget;
        p->setObjectName(QLatin1String(name));
        p->setAutoFillBackground(true);
        f_->PageControl1->AddPage(p, QLatin1String(caption));
        return p;
    }

    // A page of two charts side by side with a ratio below them.
    void ratioPage(QWidget* page, int title, const char* titleText, int left, const char* leftTitle,
                   int right, const char* rightTitle, int caption, const char* captionText, int value) {
        // The caption is right-aligned under the left chart and the value left-aligned under the
        // right one. They read as one line, meeting across the gap between x 375 and 385.
        dg(page, title, QLatin1String(titleText), QRect(0, 2, 765, 30), arial(20, false));
        chart(page, left, QLatin1String(leftTitle), QRect(15, 36, 360, 329));
        chart(page, right, QLatin1String(rightTitle), QRect(385, 36, 360, 329));
        dg(page, caption, QLatin1String(captionText), QRect(15, 372, 360, 18), sansSerif11(),
           Qt::AlignRight | Qt::AlignVCenter);
        dg(page, value, QString(), QRect(385, 372, 200, 18), sansSerif11(), Qt::AlignLeft | Qt::AlignVCenter);
    }

    void build();

private:
    void buildElements(QWidget* page);
    void buildRatios(QWidget* page);
    void buildClock(QWidget* page);
    TAnalForm* f_;
};

void AnalFormBuilder::build() {
    TAnalForm* f = f_;
    // The pages are made before any content, so every later step has its parent ready.
    f->PageControl1 = new TPageControl(f);
    f->PageControl1->setProperty("skinSection", QStringLiteral("PAGECONTROL"));
    // The hook keeps the frame pointer. The page control is the frame's child, so it never
    // outlives the frame.
    f->PageControl1->OnDrawTab = [f](QPainter& p, int index, const QRect& rect, bool active) {
        f->PageControl1DrawTab(p, index, rect, active);
    };
    f->TabSheet2 = page("TabSheet2", "Musculoskeletal System");
    f->TabSheet3 = page("TabSheet3", "Metabolism");
    f->TabSheet4 = page("TabSheet4", "Mental");
    f->TabSheet5 = page("TabSheet5", "Autonomic Nervous System");
    f->TabSheet7 = page("TabSheet7", "External - Internal Analysis");
    f->TabSheet8 = page("TabSheet8", "Excess vs Deficient Channels");
    f->TabSheet1 = page("TabSheet1", "Ratios Review");
    f->TabSheet9 = page("TabSheet9", "Circadian Chart");

    ratioPage(f->TabSheet2, 2, "MUSCULOSKELETAL SYSTEM", 6, "LEFT", 7, "RIGHT", 3,
              "Musculoskeletal Ratio:", 4);
    // Must follow ratioPage, because Charts starts zeroed and Chart(6) exists only once that call
    // has made it.
    f->Chart(6)->Color = QColor(128, 0, 255);
    ratioPage(f->TabSheet3, 9, "METABOLISM", 8, "YIN", 9, "YANG", 12, "Metabolism Ratio:", 15);
    ratioPage(f->TabSheet4, 17, "MENTAL", 3, "UPPER BODY\n123", 10, "LOWER BODY", 19, "Mental Ratio:", 22);

    QWidget* autonomic = f->TabSheet5;
    dg(autonomic, 42, QStringLiteral("Autonomic Nervous System"), QRect(0, 2, 765, 30), arial(20, false));
    f->dgGroupBox1 = new QGroupBox(QStringLiteral("LEFT"), autonomic);
    f->dgGroupBox2 = new QGroupBox(QStringLiteral("RIGHT"), autonomic);
    // ++n names the boxes dgGroupBox1 and dgGroupBox2 and places the first at x 15 and the second
    // at 385, as on the ratio pages.
    int n = 0;
    for (QGroupBox* box : {f->dgGroupBox1, f->dgGroupBox2}) {
        box->setObjectName(QStringLiteral("dgGroupBox%1").arg(++n));
        SetControlClass(box, "TGroupBox");
        box->setGeometry(n == 1 ? 15 : 385, 36, 360, 310);
    }
    chart(f->dgGroupBox1, 4, QStringLiteral("UPPER BODY"), QRect(8, 22, 169, 281));
    chart(f->dgGroupBox1, 5, QStringLiteral("LOWER BODY"), QRect(183, 22, 169, 281));
    chart(f->dgGroupBox2, 11, QStringLiteral("UPPER BODY"), QRect(8, 22, 169, 281));
    chart(f->dgGroupBox2, 12, QStringLiteral("LOWER BODY"), QRect(183, 22, 169, 281));
    for (int c : {4, 5, 11, 12})
        f->Chart(c)->Series.marks = false;
    // Placed lower than on the ratio pages because the group boxes end at 36 + 310 = 346.
    dg(autonomic, 39, QStringLiteral("Autonomic Nervous System Ratio:"), QRect(15, 355, 360, 18),
       sansSerif11(), Qt::AlignRight | Qt::AlignVCenter);
    dg(autonomic, 40, QString(), QRect(385, 355, 200, 18), sansSerif11(), Qt::AlignLeft | Qt::AlignVCenter);

    buildElements(f->TabSheet7);
    TAnalysisChart* excess =
        chart(f->TabSheet8, 2, QStringLiteral("Excess vs Deficient Channels"), QRect(5, 5, 755, 470));
    excess->View3D = true;
    buildRatios(f->TabSheet1);
    buildClock(f->TabSheet9);
    // A page keeps its design size and scrolls in a smaller frame.
    for (QWidget* page : {f->TabSheet1, f->TabSheet2, f->TabSheet3, f->TabSheet4, f->TabSheet5, f->TabSheet7,
                          f->TabSheet8, f->TabSheet9}) {
        // Example for the ratios page: Image13 spans x 39 to 798 and Image12 ends at y 526, so the
        // page needs at least 804 by 532.
        const QRect used = page->childrenRect();
        page->setMinimumSize(qMax(765, used.right() + 6), used.bottom() + 6);
    }
    // Selects the page at the last index.
    f->PageControl1->SetActivePage(f->PageControl1->PageCount() - 1);
}

void AnalFormBuilder::buildElements(QWidget* page) {
    TAnalForm* f = f_;
    dg(page, 1, QStringLiteral("EXTERNAL - INTERNAL ANALYSIS"), QRect(0, 2, 765, 30), arial(20, false));
    auto* grid = new QTableWidget(7, 5, page);
    grid->setObjectName(QStringLiteral("dgStringGrid1"));
    SetControlClass(grid, "TStringGrid");
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setFont(arial(11, false));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The element names take the first column, the ratings the last.
    constexpr int Widths[5] = {130, 104, 104, 104, 150};
    for (int c = 0; c < 5; ++c)
        grid->setColumnWidth(c, Widths[c]);
    for (int r = 0; r < 7; ++r) {
        grid->setRowHeight(r, 19);
        for (int c = 0; c < 5; ++c) {
            // Every cell gets an item up front, so item(r, c) returns an item for each cell.
            auto* item = new QTableWidgetItem;
            // Row 0 and column 0 are the headings, shaded grey.
            if (r == 0 || c == 0)
                item->setBackground(QColor(227, 227, 227));
            grid->setItem(r, c, item);
        }
    }
    // The width is the column total of 592 plus 4 pixels, and the height is seven rows of 19 plus
    // 4. The grid ends at y 173, above the chart at 186.
    grid->setGeometry(120, 36, std::accumulate(std::begin(Widths), std::end(Widths), 4), 7 * 19 + 4);
    f->dgStringGrid1 = grid;
    TAnalysisChart* elements =
        chart(page, 1, QStringLiteral("External - Internal Analysis"), QRect(15, 186, 735, 290));
    elements->Horizontal = true;
    elements->View3D = true;
}

void AnalFormBuilder::buildRatios(QWidget* page) {
    TAnalForm* f = f_;
    constexpr int left = 39;
    dg(page, 43, QStringLiteral("RATIOS REVIEW"), QRect(0, 0, 765, 22), arial(18, false));
    // The labels below are children of Image13 and use the painting's cell functions, so each
    // lands exactly on its painted cell.
    f->Image13 = label(page, QStringLiteral("Image13"), QString(),
                       QRect(left, 22, RatioColumns[7], RatioPictureHeight), QFont());
    f->Image13->setPixmap(ratiosPicture());
    QWidget* t = f->Image13;
    const QFont bold = arial(11, true);
    numbered(t, 76, ratioCell(0, 1, 0, RatioHeader), bold, true);
    numbered(t, 77, ratioCell(2, 3, 0, RatioHeader), bold, true);
    numbered(t, 78, ratioCell(4, 6, 0, RatioHeader), bold, true);
    numbered(t, 79, ratioCell(0, 1, RatioHeader, RatioHeader), bold, true);
    numbered(t, 80, ratioCell(2, 2, RatioHeader, RatioHeader), bold, true);
    numbered(t, 81, ratioCell(4, 4, RatioHeader, RatioHeader), bold, true);
    // Rows 1 to 5: names, value, percentage, rating.
    const int names[5][2] = {{82, 0}, {94, 0}, {95, 0}, {96, 97}, {98, 99}};
    for (int row = 1; row <= 5; ++row) {
        const int top = ratioRowTop(row);
        const int* name = names[row - 1];
        if (name[1]) {
            // Two lines in one row, each in its half between the row's lines.
            const int half = RatioRowHeight / 2;
            // For row 4 (top 140), the lines cover y 141 to 155 and 156 to 170. That keeps them
            // clear of the row's outline at 140 and 171.
            numbered(t, name[0], ratioCell(0, 0, top + 1, half - 1), bold, true);
            numbered(t, name[1], ratioCell(0, 0, top + half, half - 1), bold, true);
        } else {
            numbered(t, name[0], ratioCell(0, 0, top, RatioRowHeight), bold, true);
        }
        // Per row: Label107 to 111 go in column 1, and 61 to 65 hold the measured value. Labels 72
        // to 75 hold its percentage (no fifth), and 83 to 87 the rating.
        numbered(t, 106 + row, ratioCell(1, 1, top, RatioRowHeight), bold, true);
        numbered(t, 60 + row, ratioCell(4, 4, top, RatioRowHeight), bold);
        if (row <= 4)
            numbered(t, 71 + row, ratioCell(5, 5, top, RatioRowHeight), bold);
        numbered(t, 82 + row, ratioCell(6, 6, top, RatioRowHeight), bold);
    }
    // The element block: one line per element.
    const int half = 3 * RatioLineHeight;
    // Labels 100 and 112 each cover three of the block's six lines in column 0, which the painting
    // draws as one cell.
    numbered(t, 100, ratioCell(0, 0, RatioBlockTop, half), bold, true);
    numbered(t, 112, ratioCell(0, 0, RatioBlockTop + half, half), bold, true);
    for (int line = 0; line < 6; ++line) {
        const int top = RatioBlockTop + line * RatioLineHeight;
        // Per line: Label101 to 106 go in column 1, 66 to 71 hold the value, and 88 to 93 the
        // rating in regular weight.
        numbered(t, 101 + line, ratioCell(1, 1, top, RatioLineHeight), bold, true);
        numbered(t, 66 + line, ratioCell(4, 4, top, RatioLineHeight), bold);
        numbered(t, 88 + line, ratioCell(6, 6, top, RatioLineHeight), arial(11, false));
    }

    // 22 + 312 + 2 = 336 puts the energy title just under the ratios picture, with its own picture
    // at 356.
    constexpr int energyTop = 22 + RatioPictureHeight + 2;
    dg(page, 44, QStringLiteral("Total Body Energy"), QRect(0, energyTop, 765, 20), arial(16, false));
    f->Image12 =
        label(page, QStringLiteral("Image12"), QString(), QRect(left, energyTop + 20, 687, 171), QFont());
    f->Image12->setPixmap(energyPicture());
    QWidget* e = f->Image12;
    numbered(e, 113, energyCell(0, 5, 0, 0), bold, true);
    numbered(e, 114, energyCell(6, 11, 0, 0), bold, true);
    numbered(e, 115, energyCell(12, 12, 0, 0), bold, true);
    numbered(e, 116, energyRowLabel(1, 2), bold, true);
    numbered(e, 117, energyRowLabel(3, 3), bold, true);
    numbered(e, 118, energyRowLabel(4, 5), bold, true);
    numbered(e, 119, energyRowLabel(6, 6), bold, true);
    numbered(e, 120, energyRowLabel(7, 7), bold, true);
    numbered(e, 121, energyRowLabel(8, 8), bold, true);
    numbered(e, 122, energyRowLabel(9, 9), bold, true);
    // Row C's per-column labels do not run in sequence; row F's run from 35 to 46.
    const int leftValues[12] = {8, 16, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    for (int column = 0; column < 12; ++column) {
        numbered(e, leftValues[column], energyCell(column, column, 2, 2), bold);
        numbered(e, 35 + column, energyCell(column, column, 5, 5), bold);
    }
    // Per group of three columns: names 123 to 126 go in row B and 127 to 130 in row E. Values 31
    // to 34 go in row D, 47 to 50 in row G and 51 to 54 in row H.
    for (int group = 0; group < 4; ++group) {
        const int first = 3 * group, last = first + 2;
        numbered(e, 123 + group, energyCell(first, last, 1, 1), bold, true);
        numbered(e, 31 + group, energyCell(first, last, 3, 3), bold);
        numbered(e, 127 + group, energyCell(first, last, 4, 4), bold, true);
        numbered(e, 47 + group, energyCell(first, last, 6, 6), bold);
        numbered(e, 51 + group, energyCell(first, last, 7, 7), bold);
    }
    // The side totals span three rows each: Label60 for B to D, Label59 for E to G.
    numbered(e, 60, energyCell(12, 12, 1, 3), bold);
    numbered(e, 59, energyCell(12, 12, 4, 6), bold);
    numbered(e, 55, energyCell(0, 5, 8, 8), bold);
    numbered(e, 56, energyCell(6, 11, 8, 8), bold);
    numbered(e, 58, energyCell(12, 12, 8, 8), bold);
    numbered(e, 57, energyCell(0, 12, 9, 9), bold);
}

void AnalFormBuilder::buildClock(QWidget* page) {
    TAnalForm* f = f_;
    constexpr int top = 44;
    // Centres the clock within the 765-pixel design width.
    const int left = (765 - ClockSize) / 2;
    f->dgImage1 =
        label(page, QStringLiteral("dgImage1"), QString(), QRect(left, top, ClockSize, ClockSize), QFont());
    // The clock starts as a transparent picture of its full size.
    QPixmap empty(ClockSize, ClockSize);
    empty.fill(Qt::transparent);
    f->dgImage1->setPixmap(empty);
    const QFont bold = arial(11, true);
    // The captions are children of the page, not of the image, so they can stand outside the
    // clock.
    const QPoint centre(left + ClockSize / 2, top + ClockSize / 2);
    // Midnight and midday stand between the captions of the top and bottom wedges.
    dg(page, 81, QStringLiteral("MIDNIGHT"), QRect(centre.x() - 34, 2, 68, 16), bold);
    dg(page, 82, QStringLiteral("MIDDAY"), QRect(centre.x() - 34, top + ClockSize + 4, 68, 16), bold);
    // Name, value and hours stacked outside the middle of each wedge.
    for (int i = 0; i < 12; ++i) {
        const ClockWedge& wedge = ClockWedges[i];
        // The wedge's middle angle, taken as degrees and turned into radians.
        const double middle = (WedgeStartAngle(wedge) + WedgeSpanAngle(wedge) / 2) * std::numbers::pi / 180;
        // The points lie on an ellipse with half-axes of 280 across and 222 down around the
        // centre. y is subtracted because screen y grows downward, so 90 degrees lands straight
        // above the centre at (cx, cy - 222).
        const int x = centre.x() + int(std::lround(280 * std::cos(middle)));
        const int y = centre.y() - int(std::lround(222 * std::sin(middle)));
        // Three 14-pixel labels stack from y - 21. The value label (57 to 68) is centred on the
        // point, with the name (45 to 56) above and the hours (69 to 80) below.
        dg(page, 45 + i, QLatin1String(wedge.name), QRect(x - 30, y - 21, 60, 14), bold);
        dg(page, 57 + i, QString(), QRect(x - 30, y - 7, 60, 14), bold);
        dg(page, 69 + i, QLatin1String(wedge.hours), QRect(x - 30, y + 7, 60, 14), bold);
    }
}

TAnalForm::TAnalForm(QWidget* parent) : QFrame(parent) {
    // The first frame is AnalForm0; the counter rises after each use.
    setObjectName(QStringLiteral("AnalForm%1").arg(frameCount++));
    SetControlClass(this, "TAnalForm");
    // The language reaches the frame's labels through the frame itself.
    SetComponentOwner(this);
    // The design size; resizeEvent later stretches the page control over whatever size the frame
    // gets.
    resize(765, 530);
    // Built last, so the frame already has its name and owner when the children are made.
    AnalFormBuilder(this).build();
}

TAnalForm::~TAnalForm() = default;

void TAnalForm::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // PageControl1 is null until build runs; the check covers a resize before then.
    if (PageControl1)
        PageControl1->setGeometry(rect());
}

// Paints each tab as a red two-pixel rounded outline on white, with the caption centred in black.
// Inactive tabs are 4 pixels shorter at the bottom.
void TAnalForm::PageControl1DrawTab(QPainter& canvas, int TabIndex, const QRect& Rect, bool Active) {
    canvas.setPen(QPen(Qt::red, 2));
    canvas.setBrush(Qt::white);
    canvas.setFont(PageControl1->font());
    const QString caption = PageControl1->Caption(TabIndex);
    const QFontMetrics fm = canvas.fontMetrics();
    // Centres by hand: for a 120-wide tab and an 80-pixel caption, x = left + 20.
    const int x = Rect.left() + (Rect.width() - fm.horizontalAdvance(caption)) / 2;
    const int y = Rect.top() + (Rect.height() - fm.height()) / 2;
    const QRect shape = Active ? Rect : Rect.adjusted(0, 0, 0, -4);
    canvas.drawRoundedRect(shape.adjusted(1, 1, -1, -1), 3, 3);
    canvas.setPen(Qt::black);
    // The text rect is exactly the caption's size, so left alignment keeps the centred position
    // computed above.
    canvas.drawText(QRect(x, y, fm.horizontalAdvance(caption), fm.height()), Qt::AlignLeft, caption);
    // The active tab has no lower border: it joins its page.
    if (Active)
        canvas.fillRect(QRect(Rect.left(), Rect.bottom() - 2, Rect.width(), 3), Qt::white);
}
