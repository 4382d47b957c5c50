/*
 * Builds one row of the Ryodoraku page in code: the constructor makes the labels, the five check
 * lists, a read-only memo and a drawn mark at fixed design positions in a 983 by 199 frame, sets
 * their stacking order and colours them. resizeEvent calls FrameResize on every size change, which
 * stretches the three dark backing bars to the new width and shares the width out among the
 * header's fields and among the two upper and three lower lists. HeightWithLists gives the height
 * a row needs for a given list height from the same fixed part heights the constructor places the
 * parts with.
 */
#include "RiodorakuUnit.h"

#include "CheckList.h"
#include "ControlClass.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

// Counts the frames made so far in the run; never reset, so each frame gets a distinct object
// name.
int rowCounter = 0;

const QColor Dark(97, 97, 97);
const QColor Grey(212, 212, 212);

// The heights of the parts of a row that do not grow with its lists.
constexpr int HeaderHeight = 24;
constexpr int ConductHeight = 20;
constexpr int TitleHeight = 19;
constexpr int OtherHeight = 20;

QLabel* label(QWidget* parent, const char* name, const QRect& geometry) {
    auto* l = MakeControl<QLabel>(parent, name, "TsLabel");
    l->setGeometry(geometry);
    // The background is filled so that the palette colours Paint sets are drawn.
    l->setAutoFillBackground(true);
    l->setContentsMargins(4, 0, 4, 0);
    return l;
}

TCheckList* checkList(QWidget* parent, const char* name, const QRect& geometry) {
    // Every list's entries take SymptomItemHeight, the height HeightWithLists callers reckon list
    // heights in.
    auto* list = MakeControl<TCheckList>(parent, name, "TsCheckListBox", SymptomItemHeight);
    list->setGeometry(geometry);
    return list;
}

// The mark at the right end of the class line.
QPixmap markPicture() {
    // The same 18 by 18 size as Image1, on a transparent ground so the dark bar behind shows
    // through: a white circle inset by 2 pixels with a short upright stroke and a dot below it.
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 14, 14));
    p.drawLine(QPointF(9, 5), QPointF(9, 10));
    p.drawPoint(QPointF(9, 13));
    return pixmap;
}

} // namespace

TRiodoracuFrame::TRiodoracuFrame(QWidget* parent) : QFrame(parent) {
    // The counter is read before it is incremented, so the first row is RiodoracuFrame0.
    setObjectName(QStringLiteral("RiodoracuFrame%1").arg(rowCounter++));
    SetControlClass(this, "TRiodoracuFrame");
    SetComponentOwner(this);
    resize(983, 199);

    MeridianLabel = label(this, "MeridianLabel", QRect(0, 0, 137, HeaderHeight));
    // sLabel1 is the dark bar behind the header fields; sLabel3 lies behind the class line and the
    // list titles, and sLabel4 behind the three lower lists.
    sLabel1 = label(this, "sLabel1", QRect(1, 0, 979, 22));
    MeridianName = label(this, "MeridianName", QRect(137, 1, 264, 19));
    Side = label(this, "Side", QRect(403, 1, 60, 19));
    PointName = label(this, "PointName", QRect(465, 1, 125, 19));
    PointValue = label(this, "PointValue", QRect(530, 1, 103, 19));
    Percentage = label(this, "Percentage", QRect(635, 1, 103, 19));
    Active = label(this, "Active", QRect(740, 1, 238, 19));
    OrganList = MakeControl<QPlainTextEdit>(this, "OrganList", "TsMemo");
    OrganList->setGeometry(0, 21, 137, 165);
    OrganList->setReadOnly(true);
    sLabel3 = label(this, "sLabel3", QRect(137, 22, 843, 47));
    Conduct = label(this, "Conduct", QRect(137, 23, 841, ConductHeight));
    Image1 = MakeControl<QLabel>(this, "Image1", "TImage");
    Image1->setGeometry(960, 24, 18, 18);
    Image1->setPixmap(markPicture());
    FirstSymptoms = label(this, "FirstSymptoms", QRect(138, 46, 428, TitleHeight));
    sLabel2 = label(this, "sLabel2", QRect(568, 46, 409, 19));
    FirstBox = checkList(this, "FirstBox", QRect(136, 67, 430, 94));
    SeccondBox = checkList(this, "SeccondBox", QRect(566, 67, 412, 96));
    sLabel4 = label(this, "sLabel4", QRect(134, 161, 844, 25));
    OtherBox1 = checkList(this, "OtherBox1", QRect(137, 163, 295, OtherHeight));
    OtherBox2 = checkList(this, "OtherBox2", QRect(432, 163, 289, OtherHeight));
    OtherBox3 = checkList(this, "OtherBox3", QRect(721, 163, 256, OtherHeight));

    // Back to front as the design stacks them.
    MeridianLabel->raise();
    // Each raise puts the widget on top, so the later ones in this list end up over the earlier
    // ones; sLabel1 is then sent to the very back so every header field shows over it.
    for (QWidget* w : std::initializer_list<QWidget*>{
             MeridianName, Side, PointName, PointValue, Percentage, Active, OrganList, sLabel3, Conduct,
             Image1, FirstSymptoms, sLabel2, FirstBox, SeccondBox, sLabel4, OtherBox1, OtherBox2, OtherBox3})
        w->raise();
    sLabel1->lower();

    MeridianLabel->setProperty("skinSection", QStringLiteral("BAR"));
    MeridianLabel->setAlignment(Qt::AlignCenter);
    Paint(sLabel1, Dark);
    Paint(sLabel3, Dark);
    Paint(sLabel4, Dark);
    Paint(MeridianName, Grey);
    Paint(PointName, Grey);
    Paint(Side, Grey);
    Paint(Percentage, Grey);
    for (QLabel* l : {PointValue, Active, FirstSymptoms, sLabel2})
        Paint(l, Dark, Qt::white);
    for (QLabel* l : {Side, PointValue, Percentage})
        l->setAlignment(Qt::AlignCenter);
    QFont bold = MeridianName->font();
    bold.setBold(true);
    for (QLabel* l : {MeridianName, Side, PointName, Conduct})
        l->setFont(bold);
    // The frame does not paint all of its own area, so Qt must clear the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

int TRiodoracuFrame::HeightWithLists(int listHeight) {
    // For a list height of 94: 94 + 20 + 20 + 19 + 11 = 164 for the part beside the organ memo,
    // and 24 + 164 + 3 = 191 for the whole row.
    const int organHeight = listHeight + OtherHeight + ConductHeight + TitleHeight + 11;
    return HeaderHeight + organHeight + 3;
}

void TRiodoracuFrame::Paint(QLabel* label, const QColor& background, const QColor& text) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    // Only the Window and WindowText roles are changed; the rest of the label's palette is kept.
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

void TRiodoracuFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The base handler runs first; FrameResize then reads the new width(), so the children follow
    // every size change, including the first one.
    FrameResize();
}

void TRiodoracuFrame::FrameResize() {
    // The stretching parts follow the row's width; the header and the lists share
    // it out.
    const int right = width() - 3;
    sLabel1->resize(right - sLabel1->x(), sLabel1->height());
    sLabel3->resize(right - sLabel3->x(), sLabel3->height());
    sLabel4->resize(right - sLabel4->x(), sLabel4->height());
    Conduct->resize(right - 2 - Conduct->x(), Conduct->height());
    Image1->move(right - 2 - Image1->width(), Image1->y());

    // The meridian's name is the longest text of the header: it takes what the
    // side, the point, the value, the percent and the hours leave, so that it
    // is read whole.
    const auto rightOf = [](const QWidget* w) { return w->x() + w->width(); };
    // At the design width 983, sLabel1 is 979 wide and a = 979 / 7 - 5 = 134, giving hours 167,
    // point 160, number 53 and side 67; MeridianName gets 979 - 137 - 67 - 160 - 106 - 167 - 14 =
    // 328.
    const int a = sLabel1->width() / 7 - 5;
    const int hoursWidth = a * 5 / 4;
    const int pointWidth = a * 6 / 5;
    const int numberWidth = a * 2 / 5;
    const int sideWidth = a / 2;
    // The 14 is the five 2-pixel gaps plus Active's 4-pixel right margin, so Active ends up
    // exactly hoursWidth wide: 167 in the example.
    MeridianName->resize(sLabel1->width() - MeridianName->x() - sideWidth - pointWidth - 2 * numberWidth -
                             hoursWidth - 14,
                         MeridianName->height());
    Side->setGeometry(rightOf(MeridianName) + 2, Side->y(), sideWidth, Side->height());
    PointName->setGeometry(rightOf(Side) + 2, PointName->y(), pointWidth, PointName->height());
    PointValue->setGeometry(rightOf(PointName) + 2, PointValue->y(), numberWidth, PointValue->height());
    Percentage->setGeometry(rightOf(PointValue) + 2, Percentage->y(), numberWidth, Percentage->height());
    Active->move(rightOf(Percentage) + 2, Active->y());
    Active->resize(sLabel1->width() - Active->x() - 4, Active->height());

    // At sLabel1 width 979, half is 487: FirstSymptoms 487 and FirstBox 490 wide; sLabel2 starts
    // at 626 and ends 4 pixels inside the right edge, and SeccondBox is one pixel wider on each
    // side than sLabel2.
    const int half = sLabel1->width() / 2 - 2;
    FirstSymptoms->resize(half, FirstSymptoms->height());
    FirstBox->resize(half + 3, FirstBox->height());
    sLabel2->move(rightOf(FirstSymptoms) + 1, sLabel2->y());
    sLabel2->resize(sLabel3->width() + OrganList->width() - sLabel2->x() - 4, sLabel2->height());
    SeccondBox->setGeometry(sLabel2->x() - 1, SeccondBox->y(), sLabel2->width() + 2, SeccondBox->height());

    // At sLabel4 width 846, b = 846 / 3 - 3 = 279: OtherBox1 at 137, OtherBox2 at 417, and
    // OtherBox3 at 697 takes what is left, 278 pixels.
    const int b = sLabel4->width() / 3 - 3;
    OtherBox1->resize(b, OtherBox1->height());
    OtherBox2->setGeometry(rightOf(OtherBox1) + 1, OtherBox2->y(), b, OtherBox2->height());
    OtherBox3->move(rightOf(OtherBox2) + 1, OtherBox3->y());
    OtherBox3->resize(sLabel4->width() + OrganList->width() - OtherBox3->x() - 8, OtherBox3->height());
}
