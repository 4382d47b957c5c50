/*
 * Builds the measurement panel's widgets, lays them out and connects them to the handlers that the
 * measuring code implements. The constructor has to run in this order: the grids, then the advance
 * controls placed under the grid, then the guide, then the minimum height, then the signal
 * connections, which read the pointers the builders filled in. TMeasureTrace keeps its lines in
 * its own image, which paintEvent copies to the screen. Typing in DotsGrid1 goes through
 * PointCellDelegate to the panel's edit handlers. Every handler except the itemChanged one checks
 * first that the panel sits inside a TShell window.
 */
#include "DiagnosticPanel.h"

#include "ControlClass.h"
#include "DiagnosticUnit.h"
#include "GuidePictures.h"
#include "LazyPicture.h"
#include "Shape.h"
#include "Shell.h"
#include "ThemeIcon.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

namespace {

constexpr int CellWidth = 62;
constexpr int CellHeight = 27;
// Six cells of 62 pixels make 372, plus 4; resizeEvent puts the guide to the right of this column.
constexpr int LeftColumnWidth = 6 * CellWidth + 4;
constexpr int Margin = 12;
// The room below the guide for the three labels and the comment box; resizeEvent subtracts it from
// the guide's height.
constexpr int TextsHeight = 104;

TShell* mainWindowOf(const QWidget* w) {
    // This is null when the top-level window is not a TShell, and callers then skip work that
    // needs the main window.
    return dynamic_cast<TShell*>(w->window());
}

// Each keystroke in a cell is checked at once, so the cell never holds
// what could not be stored.
class PointCellDelegate : public QStyledItemDelegate {
public:
    PointCellDelegate(QTableWidget* grid, TDiagnosticPanel* panel)
        : QStyledItemDelegate(grid), panel_(panel) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only a line-edit editor gets the per-keystroke hooks; any other editor is returned
        // untouched.
        auto* line = qobject_cast<QLineEdit*>(editor);
        auto* grid = qobject_cast<QTableWidget*>(this->parent());
        if (!line || !grid)
            return editor;
        const int column = index.column();
        const int row = index.row();
        // The editor's cell is fixed when it opens: what is typed goes there,
        // wherever the selection is meanwhile.
        auto typed = std::make_shared<bool>(false);
        // Each edit is checked by the panel, and the cell's resulting text is pushed back into the
        // editor, so a rejected keystroke disappears from the editor as well.
        connect(line, &QLineEdit::textEdited, line,
                [line, grid, panel = panel_, column, row, typed](const QString& text) {
                    *typed = true;
                    if (mainWindowOf(grid))
                        panel->DotsGrid1SetEditText(grid, column, row, text);
                    const QTableWidgetItem* item = grid->item(row, column);
                    const QString kept = item ? item->text() : QString();
                    if (kept != text)
                        line->setText(kept);
                });
        // closeEditor fires for every editor of this delegate, so the check against line picks out
        // this one; the flag means that an editor closed without typing reports nothing.
        connect(this, &QAbstractItemDelegate::closeEditor, line,
                [line, grid, panel = panel_, column, row, typed](QWidget* closed) {
                    if (closed == line && *typed && mainWindowOf(grid))
                        panel->DotsGrid1EditDone(column, row);
                });
        return editor;
    }

private:
    TDiagnosticPanel* panel_;
};

QTableWidget* makeGrid(QWidget* parent, const char* name, int columns) {
    auto* grid = MakeControl<QTableWidget>(parent, name, "TsStringGrid");
    grid->setRowCount(7);
    grid->setColumnCount(columns);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(CellWidth);
    grid->verticalHeader()->setDefaultSectionSize(CellHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    // With the scroll bars off, the grid is exactly its cells plus the frame. For six columns that
    // is 372 pixels wide and 189 high, plus twice the frame width each way.
    grid->setFixedSize(columns * CellWidth + 2 * grid->frameWidth(), 7 * CellHeight + 2 * grid->frameWidth());
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < columns; ++column) {
            // Each cell gets an item, so later item(row, column) lookups on these grids find one.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(row, column, item);
        }
    return grid;
}

// The fixed cells: headings and meridian labels, never selected or edited.
void markFixed(QTableWidgetItem* item) {
    // With no flags the cell cannot be selected, edited or enabled.
    item->setFlags(Qt::NoItemFlags);
    item->setBackground(QColor(0xe8, 0xec, 0xf0));
    item->setForeground(QColor(0x22, 0x2a, 0x33));
}

// The trace's background: the bands of low, normal and high conductance.
QPixmap traceBackground(QSize size) {
    QPixmap background(size);
    background.fill(Qt::white);
    QPainter g(&background);
    // The baseline is at y 155, with 77 pixels standing for 100. So high = 155 − 50 = 105 and low
    // = 155 − 26 = 129 in integer division, which gives bands 0–105, 105–129 and 129–155.
    const int high = 155 - 65 * 77 / 100;
    const int low = 155 - 35 * 77 / 100;
    g.fillRect(QRect(0, 0, size.width(), high), QColor(0xfb, 0xe9, 0xe7));
    g.fillRect(QRect(0, high, size.width(), low - high), QColor(0xe8, 0xf5, 0xe9));
    g.fillRect(QRect(0, low, size.width(), 155 - low), QColor(0xe3, 0xf2, 0xfd));
    g.setPen(QColor(0xcf, 0xd8, 0xdc));
    // The vertical lines start at x 17 and repeat every 18 pixels, so the first one falls where
    // the trace pen starts.
    for (int x = 17; x < size.width(); x += 18)
        g.drawLine(x, 0, x, 155);
    g.setPen(QColor(0x90, 0xa4, 0xae));
    g.drawLine(0, 155, size.width(), 155);
    g.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return background;
}

} // namespace

TMeasureTrace::TMeasureTrace(QWidget* parent) : QWidget(parent) {}

void TMeasureTrace::Reset(const QPixmap& background, QPoint pen) {
    // The canvas is remade at the widget's current size, so a reset after a resize fits it again.
    canvas_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    canvas_.fill(Qt::white);
    QPainter g(&canvas_);
    g.drawPixmap(0, 0, background);
    pen_ = pen;
    update();
}

void TMeasureTrace::LineTo(QPoint to) {
    // The widget was resized since the last reset: the canvas restarts with no background and
    // keeps the pen's place, which loses the lines drawn so far.
    if (canvas_.size() != size())
        Reset(QPixmap(), pen_);
    QPainter g(&canvas_);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::red, 2));
    g.drawLine(pen_, to);
    pen_ = to;
    update();
}

void TMeasureTrace::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // Only the stored image is painted, so the lines survive covering and repainting.
    g.drawImage(0, 0, canvas_);
}

TDiagnosticPanel::TDiagnosticPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DiagnosticPanel"));
    SetControlClass(this, "TsPanel");
    buildGrids();
    buildControls();
    buildGuide();
    // The controls stand where the design puts them: the panel keeps the
    // room down to the lowest trace, and is scrolled to it on a screen that
    // has less.
    setMinimumHeight(PaintBoxL_D1->geometry().bottom() + 1);
    // This needs every button, box and grid to exist already, since it connects to their pointers.
    connectHandlers();
    TimerAutoNext =
        MakeTimer(this, "TimerAutoNext", 1000, false, [this] { TimerAutoNextTimer(TimerAutoNext); });
    PointDiagnosticTimer = MakeTimer(this, "PointDiagnosticTimer", 500, true,
                                     [this] { PointDiagnosticTimerTimer(PointDiagnosticTimer); });
}

void TDiagnosticPanel::buildGrids() {
    DotsGrid1 = makeGrid(this, "DotsGrid1", 6);
    DotsGrid1->move(Margin, Margin);
    DotsGrid1->setItemDelegate(new PointCellDelegate(DotsGrid1, this));
    DotsGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    for (int column = 0; column < 6; ++column)
        markFixed(DotsGrid1->item(0, column));
    for (int row = 1; row < 7; ++row) {
        markFixed(DotsGrid1->item(row, 0));
        // Column 3 is inert here because DotsGrid2 lies over it.
        DotsGrid1->item(row, 3)->setFlags(Qt::NoItemFlags);
    }
    // The filter lets DotsGrid1KeyDown swallow the arrow keys before the grid moves the selection.
    DotsGrid1->installEventFilter(this);

    // Lies over column 3 and names the yang meridians of the rows.
    DotsGrid2 = makeGrid(this, "DotsGrid2", 1);
    // DotsGrid1's left edge plus its frame plus 3 × 62 = 186 reaches column 3. Taking off
    // DotsGrid2's frame lines its cell up with that column.
    DotsGrid2->move(DotsGrid1->x() + DotsGrid1->frameWidth() + 3 * CellWidth - DotsGrid2->frameWidth(),
                    DotsGrid1->y());
    DotsGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DotsGrid2->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < 7; ++row)
        markFixed(DotsGrid2->item(row, 0));
}

void TDiagnosticPanel::buildControls() {
    // The advance controls start 10 pixels below the grid.
    const int top = DotsGrid1->y() + DotsGrid1->height() + 10;
    AutoNext = MakeControl<QCheckBox>(this, "AutoNext", "TsCheckBox", QStringLiteral("auto next"));
    AutoNext->setChecked(true);
    AutoNext->setGeometry(Margin, top, 180, 24);
    NextToGraph =
        MakeControl<QCheckBox>(this, "NextToGraph", "TsCheckBox", QStringLiteral("auto next to graphics"));
    NextToGraph->setChecked(true);
    NextToGraph->setGeometry(Margin + 190, top, 190, 24);
    TimeEdit = MakeControl<QSpinBox>(this, "TimeEdit", "TsSpinEdit");
    TimeEdit->setRange(0, 60);
    TimeEdit->setGeometry(Margin + 120, top + 30, 60, 24);
    WaitingLabel = MakeControl<QLabel>(this, "WaitingLabel", "TsLabel", QStringLiteral("waiting time"));
    WaitingLabel->adjustSize();
    // The label ends 5 pixels left of the spin box it names.
    WaitingLabel->move(TimeEdit->x() - 5 - WaitingLabel->width(), top + 33);

    const int buttonsTop = top + 64;
    // The member pointers let one loop build each icon-and-button pair and store both in the
    // panel's own fields.
    struct ButtonPlace {
        QPushButton* TDiagnosticPanel::*button;
        QToolButton* TDiagnosticPanel::*image;
        const char* name;
        const char* imageName;
        const char* caption;
        const char* theme;
        QStyle::StandardPixmap fallback;
    };
    const ButtonPlace buttons[] = {
        {&TDiagnosticPanel::previous, &TDiagnosticPanel::previousImage, "previous", "previousImage",
         "Previous", "go-previous", QStyle::SP_ArrowBack},
        {&TDiagnosticPanel::next, &TDiagnosticPanel::nextImage, "next", "nextImage", "Next", "go-next",
         QStyle::SP_ArrowForward},
        {&TDiagnosticPanel::clear, &TDiagnosticPanel::clearImage, "clear", "clearImage", "Clear",
         "edit-clear", QStyle::SP_DialogResetButton},
    };
    int left = Margin;
    for (const ButtonPlace& b : buttons) {
        auto* image = MakeControl<QToolButton>(this, b.imageName, "TImage");
        image->setIcon(ThemeIcon(this, b.theme, b.fallback));
        image->setIconSize(QSize(20, 20));
        image->setAutoRaise(true);
        image->setFocusPolicy(Qt::NoFocus);
        image->setCursor(Qt::PointingHandCursor);
        image->setGeometry(left, buttonsTop, 30, 30);
        auto* button = MakeControl<QPushButton>(this, b.name, "TsButton", QLatin1String(b.caption));
        button->setGeometry(left + 30, buttonsTop, 96, 30);
        button->setCursor(Qt::PointingHandCursor);
        this->*b.image = image;
        this->*b.button = button;
        // Each pair takes 30 + 96 = 126 pixels plus a 2-pixel gap.
        left += 128;
    }

    // The hidden label only holds the background that every trace reset draws from.
    GraphicImage = MakeControl<QLabel>(this, "GraphicImage", "TImage");
    GraphicImage->setPixmap(traceBackground(QSize(258, 173)));
    GraphicImage->hide();
    PaintBoxL_D1 = MakeControl<TMeasureTrace>(this, "PaintBoxL_D1", "TPaintBox");
    PaintBoxL_D1->setGeometry(Margin, buttonsTop + 40, 258, 173);
    // The pen starts at the first vertical line, x 17, on the baseline, y 155.
    PaintBoxL_D1->Reset(GraphicImage->pixmap(), QPoint(17, 155));
}

void TDiagnosticPanel::buildGuide() {
    sPanel1 = MakeControl<QFrame>(this, "sPanel1", "TsPanel");
    sPanel1->setFrameShape(QFrame::StyledPanel);
    sPanel1->setAutoFillBackground(true);
    QPalette white = sPanel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    sPanel1->setPalette(white);
    for (const QString& name : GuidePictureNames()) {
        // Each picture is loaded only through its callback and stays hidden until it is shown. Its
        // object name is what GuideImage looks up.
        auto* picture = MakeControl<TLazyPicture>(sPanel1, name.toLatin1().constData(), "TImage",
                                                  [name] { return GuidePicture(name); });
        picture->setScaledContents(true);
        picture->resize(GuideReferenceSize(name));
        picture->hide();
    }
    SelectPoint = MakeControl<TShape>(sPanel1, "SelectPoint", "TShape");
    SelectPoint->ShapeKind = TShape::Kind::Ellipse;
    SelectPoint->SetBrushColor(Qt::red);
    // A wide dark ring keeps the marker's white phase visible on skin.
    SelectPoint->PenWidth = 2;
    SelectPoint->PenColor = QColor(0x20, 0x20, 0x20);
    SelectPoint->resize(11, 12);
    // The marker is raised above the pictures, which were created before it as siblings.
    SelectPoint->raise();

    DotsName = MakeControl<QLabel>(this, "DotsName", "TsLabel");
    DotsMeridian = MakeControl<QLabel>(this, "DotsMeridian", "TsLabel");
    DotsEnergy = MakeControl<QLabel>(this, "DotsEnergy", "TsLabel");
    QFont bold = DotsName->font();
    bold.setBold(true);
    DotsName->setFont(bold);
    DotsComment = MakeControl<QPlainTextEdit>(this, "DotsComment", "TsMemo");
    DotsComment->setReadOnly(true);
}

QLabel* TDiagnosticPanel::GuideImage(const QString& name) const {
    return sPanel1->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
}

void TDiagnosticPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The guide starts right of the grid column, at 12 + 376 + 12 = 400.
    const int left = Margin + LeftColumnWidth + Margin;
    // The guide never gets narrower than 200. For example, a 500-pixel panel gives 500 − 400 − 12
    // = 88, which becomes 200.
    const int width = qMax(200, this->width() - left - Margin);
    const int guideHeight = qMax(120, height() - 2 * Margin - TextsHeight);
    sPanel1->setGeometry(left, Margin, width, guideHeight);
    const int textsTop = Margin + guideHeight + 6;
    // The labels take half the guide's width but at most 300; the comment box takes the rest, less
    // an 8-pixel gap.
    const int labelWidth = qMin(300, width / 2);
    DotsName->setGeometry(left, textsTop, labelWidth, 22);
    DotsMeridian->setGeometry(left, textsTop + 24, labelWidth, 22);
    DotsEnergy->setGeometry(left, textsTop + 48, labelWidth, 22);
    DotsComment->setGeometry(left + labelWidth + 8, textsTop, width - labelWidth - 8, TextsHeight - 8);
    // The picture and its marker follow the guide's new size.
    if (isVisible() && mainWindowOf(this) == Shell())
        RefreshPointGuide();
}

bool TDiagnosticPanel::eventFilter(QObject* watched, QEvent* event) {
    // Returning true for an arrow key keeps it from the grid, so the selection stays on the point
    // the walk chose.
    if (watched == DotsGrid1 && event->type() == QEvent::KeyPress)
        if (mainWindowOf(this))
            return DotsGrid1KeyDown(DotsGrid1, static_cast<QKeyEvent*>(event)->key());
    return QFrame::eventFilter(watched, event);
}

void TDiagnosticPanel::connectHandlers() {
    // The handlers reach the main window's state; a panel outside one runs none.
    auto on = [this](void (TDiagnosticPanel::*handler)(QObject*), QObject* sender) {
        return [this, handler, sender] {
            if (mainWindowOf(this))
                (this->*handler)(sender);
        };
    };
    connect(next, &QPushButton::clicked, this, on(&TDiagnosticPanel::nextClick, next));
    connect(nextImage, &QToolButton::clicked, this, on(&TDiagnosticPanel::nextClick, nextImage));
    connect(previous, &QPushButton::clicked, this, on(&TDiagnosticPanel::previousClick, previous));
    connect(previousImage, &QToolButton::clicked, this, on(&TDiagnosticPanel::previousClick, previousImage));
    connect(clear, &QPushButton::clicked, this, on(&TDiagnosticPanel::clearClick, clear));
    connect(clearImage, &QToolButton::clicked, this, on(&TDiagnosticPanel::clearClick, clearImage));
    connect(AutoNext, &QCheckBox::clicked, this, on(&TDiagnosticPanel::AutoNextClick, AutoNext));
    connect(TimeEdit, &QSpinBox::valueChanged, this, on(&TDiagnosticPanel::TimeEditChange, TimeEdit));
    // This also fires for text set in code, such as the headings. NoteCellWritten ignores any cell
    // outside the 24 measured ones.
    connect(DotsGrid1, &QTableWidget::itemChanged, this, [this](const QTableWidgetItem* item) {
        NoteCellWritten(this, item->column(), item->row(), item->text());
    });
    connect(DotsGrid1, &QTableWidget::cellPressed, this,
            on(&TDiagnosticPanel::DotsGrid1MouseDown, DotsGrid1));
    // A cell that cannot be selected sends the selection back where it was.
    connect(DotsGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                // A row below 0 means the selection was cleared, and there is no cell to return
                // from.
                if (!mainWindowOf(this) || row < 0 || DotsGrid1SelectCell(DotsGrid1, column, row))
                    return;
                // Blocking the signals keeps the move back from re-entering this handler.
                const QSignalBlocker quiet(DotsGrid1);
                if (previousRow >= 0)
                    DotsGrid1->setCurrentCell(previousRow, previousColumn);
            });
}
