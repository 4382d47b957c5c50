#include "OpenPointPanel.h"

#include "BodyPictures.h"
#include "ControlClass.h"
#include "DateText.h"
#include "LazyPicture.h"
#include "OpenPointUnit.h"
#include "Shape.h"
#include "Shell.h"
#include "ULocalization.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The period and meridian labels over the dial: number, caption, double hour, bold.
struct DialLabel {
    int number;
    const char* caption;
    int period;
    bool bold;
};

const DialLabel DialLabels[] = {
    {5, "05-07", 0, false},  {6, "Li", 0, true},   {7, "07-09", 1, false},  {18, "St", 1, true},
    {11, "09-11", 2, false}, {8, "Sp", 2, true},   {20, "11-13", 3, false}, {21, "Ht", 3, true},
    {24, "13-15", 4, false}, {26, "Si", 4, true},  {28, "15-17", 5, false}, {29, "Bl", 5, true},
    {31, "17-19", 6, false}, {30, "Ki", 6, true},  {32, "19-21", 7, false}, {33, "Pc", 7, true},
    {12, "21-23", 8, false}, {25, "Th", 8, true},  {2, "23-01", 9, false},  {14, "Gb", 9, true},
    {3, "01-03", 10, false}, {15, "Lv", 10, true}, {4, "03-05", 11, false}, {16, "Lu", 11, true},
};

// The dial's centre and radius in Image5, and where the captions stand: the
// hours round the rim outside the dial, like a clock's, the meridians inside
// their own sectors, so no caption covers another or a sector's border.
constexpr int DialCentreX = 120;
constexpr int DialCentreY = 100;
constexpr int DialRadius = 90;
constexpr int HourGap = 5;
constexpr int MeridianRadius = 62;
// The column left of the pictures, and the gap between its controls.
constexpr int ColumnLeft = 16;
constexpr int ColumnWidth = 361;
constexpr int Gap = 4;

// The pictures' places at design size: left, top, width, height; the panel is 511 high.
constexpr int PicturesDesignHeight = 511;
const QRect PictureDesign[] = {
    {229, 7, 204, 491}, {199, 8, 250, 491}, {199, 8, 250, 491}, {206, 8, 211, 491}};

QLabel* makePicture(QWidget* parent, const char* name, const QRect& place, int picture) {
    auto* label =
        MakeControl<TLazyPicture>(parent, name, "TImage", [picture] { return BodyPicture(picture); });
    label->setGeometry(place);
    label->setScaledContents(true);
    label->hide();
    return label;
}

} // namespace

TDialCanvas::TDialCanvas(QWidget* parent) : QWidget(parent) {}

void TDialCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Canvas);
}

void TDialCanvas::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

TDialLabel::TDialLabel(QWidget* parent) : QLabel(parent) {}

void TDialLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(this);
}

TOpenPointPanel::TOpenPointPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("OpenPointPanel"));
    SetControlClass(this, "TsPanel");

    Bevel45 = MakeControl<QFrame>(this, "Bevel45", "TBevel");
    Bevel45->setGeometry(16, 15, 361, 266);
    Bevel45->setFrameShape(QFrame::Box);
    Bevel45->setFrameShadow(QFrame::Sunken);

    PointDate = MakeControl<QDateEdit>(this, "PointDate", "TsDateEdit");
    PointDate->setGeometry(32, 19, 184, 21);
    PointDate->setDisplayFormat(DateText::DateFormat());
    PointDate->setCalendarPopup(true);
    PointDate->setDate(CycleReferenceDate());

    // The stem and branch of the day and hour shown stand at the frame's
    // top right, beside the dial.
    Image5 = MakeControl<TDialCanvas>(this, "Image5", "TImage");
    Image5->setGeometry(45, 60, 249, 201);
    Image5->Canvas = QImage(249, 201, QImage::Format_ARGB32_Premultiplied);
    Image5->Canvas.fill(Qt::transparent);
    CycleLabel = MakeControl<QLabel>(this, "CycleLabel", "TsLabel");
    CycleLabel->setGeometry(245, 19, 127, 72);
    CycleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CycleLabel->setWordWrap(true);

    for (const DialLabel& d : DialLabels) {
        const QByteArray name = "Label" + QByteArray::number(d.number);
        auto* label = MakeControl<TDialLabel>(this, name.constData(), "TsLabel");
        label->setText(QLatin1String(d.caption));
        QFont font = label->font();
        font.setBold(d.bold);
        label->setFont(font);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setCursor(Qt::PointingHandCursor);
        Labels[d.number] = label;
    }

    MethodLabel = MakeControl<QLabel>(this, "MethodLabel", "TsLabel");
    MethodLabel->setText(QStringLiteral("Метод"));
    MethodGroup = MakeControl<TRadioGroup>(this, "MethodGroup", "TsRadioGroup");
    PointLabel = MakeControl<QLabel>(this, "PointLabel", "TsLabel");
    PointLabel->setText(QStringLiteral("Точки"));
    PointGroup = MakeControl<TRadioGroup>(this, "PointGroup", "TsRadioGroup");
    // Up to six points are open at once: more than three stand in two columns.
    PointGroup->SetColumns(2, 3);
    for (TRadioGroup* group : {MethodGroup, PointGroup}) {
        group->layout()->setSpacing(0);
        group->layout()->setContentsMargins(8, 2, 8, 2);
    }
    left = MakeControl<QRadioButton>(this, "left", "TsRadioButton");
    left->setText(QStringLiteral("left"));
    left->setChecked(true);
    right = MakeControl<QRadioButton>(this, "right", "TsRadioButton");
    right->setText(QStringLiteral("right"));
    LayOutColumn();

    ImagesPanel = MakeControl<QFrame>(this, "ImagesPanel", "TsPanel");
    ImagesPanel->setGeometry(388, 0, 624, PicturesDesignHeight);
    Image1 = makePicture(ImagesPanel, "Image1", PictureDesign[0], 1);
    Image2 = makePicture(ImagesPanel, "Image2", PictureDesign[1], 2);
    Image3 = makePicture(ImagesPanel, "Image3", PictureDesign[2], 3);
    Image4 = makePicture(ImagesPanel, "Image4", PictureDesign[3], 4);
    OpenPointFoto = MakeControl<QLabel>(ImagesPanel, "OpenPointFoto", "TImage");
    OpenPointFoto->setGeometry(4, 5, 137, 136);
    OpenPointFoto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    my_shape = MakeControl<TShape>(ImagesPanel, "my_shape", "TShape");
    my_shape->ShapeKind = TShape::Kind::Ellipse;
    my_shape->SetBrushColor(Qt::red);
    my_shape->resize(12, 12);
    my_shape->hide();

    Image5->OnMouseDown = [](int x, int y) { Image5MouseDown(x, y); };
    for (TDialLabel* label : Labels)
        if (label)
            label->OnMouseDown = [](QObject* sender) { Label5MouseDown(sender); };
    connect(PointDate, &QDateEdit::dateChanged, this, [] { PointDateChange(); });
    // Choosing a method, also by the program, computes its list; choosing a
    // point is the user's click, the program runs the handler itself.
    connect(MethodGroup->findChild<QButtonGroup*>(), &QButtonGroup::idToggled, this, [](int, bool checked) {
        if (checked)
            MethodGroupClick();
    });
    connect(PointGroup->findChild<QButtonGroup*>(), &QButtonGroup::idClicked, this,
            [this] { PointGroupClick(nullptr); });
    for (QRadioButton* side : {left, right})
        connect(side, &QRadioButton::clicked, this, [this] { PointGroupClick(nullptr); });
    OpenPointTimer =
        MakeTimer(this, "OpenPointTimer", 1000, false, [this] { OpenPointTimerTimer(OpenPointTimer); });
}

QLabel* TOpenPointPanel::BodyImage(int picture) const {
    const std::array<QLabel*, 4> pictures{Image1, Image2, Image3, Image4};
    return picture >= 1 && picture <= 4 ? pictures[picture - 1] : nullptr;
}

void TOpenPointPanel::AnchorPictures() {
    // The pictures grow with the panel's height and widen with it: the
    // picture panel takes the width right of the column.
    ImagesPanel->resize(std::max(624, width() - ImagesPanel->x() - 4), std::max(height(), 1));
    // The pictures keep their design distances to the top and the bottom.
    for (int picture = 1; picture <= 4; ++picture) {
        const QRect design = PictureDesign[picture - 1];
        const int bottomGap = PicturesDesignHeight - design.bottom() - 1;
        QLabel* image = BodyImage(picture);
        image->resize(image->width(), std::max(ImagesPanel->height() - design.top() - bottomGap, 1));
    }
}

void TOpenPointPanel::LayOutColumn() {
    // Each caption centred on its sector's direction.
    const QPoint centre = Image5->pos() + QPoint(DialCentreX, DialCentreY);
    const double degree = std::numbers::pi / 180;
    for (const DialLabel& d : DialLabels) {
        TDialLabel* label = Labels[d.number];
        label->adjustSize();
        const double c = std::cos(d.period * 30 * degree);
        const double s = std::sin(d.period * 30 * degree);
        // An hour caption's nearest edge keeps its gap from the rim in its direction.
        const double reach = std::abs(c) * label->width() / 2.0 + std::abs(s) * label->height() / 2.0;
        const double radius = d.bold ? MeridianRadius : DialRadius + HourGap + reach;
        const QPointF at = QPointF(centre) + QPointF(radius * c, radius * s);
        label->move(qRound(at.x() - label->width() / 2.0), qRound(at.y() - label->height() / 2.0));
        label->raise();
    }
    // The captions and lists stack under the frame, each as high as its text needs.
    const auto lineHeight = [](QWidget* w) { return w->sizeHint().height(); };
    int top = Bevel45->geometry().bottom() + 1 + Gap;
    MethodLabel->setGeometry(ColumnLeft + 1, top, ColumnWidth - 1, lineHeight(MethodLabel));
    top += MethodLabel->height();
    const int methodRows = std::max(3, static_cast<int>(MethodGroup->Items().size()));
    // A list's row is as high as a radio button; the group's frame and margins come on top.
    const int row = std::max(left->sizeHint().height(), left->fontMetrics().height() + 4);
    const auto listHeight = [row](TRadioGroup* list, int rows) {
        list->ensurePolished();
        const QLayout* layout = list->layout();
        const QMargins margins = layout->contentsMargins();
        const auto* grid = qobject_cast<const QGridLayout*>(layout);
        const int spacing = std::max(0, grid ? grid->verticalSpacing() : layout->spacing());
        const int frame = list->height() - list->contentsRect().height();
        return frame + margins.top() + margins.bottom() + rows * row + (rows - 1) * spacing;
    };
    MethodGroup->setGeometry(ColumnLeft, top, ColumnWidth, listHeight(MethodGroup, methodRows));
    top += MethodGroup->height() + Gap;
    // The side buttons stand on the points caption's line, at its right.
    left->adjustSize();
    right->adjustSize();
    const int captionHeight = std::max({lineHeight(PointLabel), left->height(), right->height()});
    right->move(ColumnLeft + ColumnWidth - right->width(), top);
    left->move(right->x() - 10 - left->width(), top);
    PointLabel->setGeometry(ColumnLeft, top, left->x() - ColumnLeft - Gap, captionHeight);
    top += captionHeight;
    PointGroup->setGeometry(ColumnLeft, top, ColumnWidth, listHeight(PointGroup, 3));
}

void TOpenPointPanel::ShowChosenPeriod(int period) {
    // The meridian's caption reads light on the dark chosen sector; the
    // hours stand outside the dial and stay dark.
    // The skin sets every text's colour, so the chosen one's is set the same way.
    for (const DialLabel& d : DialLabels)
        Labels[d.number]->setStyleSheet(d.bold && d.period == period ? QStringLiteral("color: #ffffff;")
                                                                     : QString());
    // A label's own style sheet resolves its font anew.
    LayOutColumn();
}

void TOpenPointPanel::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // The skin's font is known by now.
    LayOutColumn();
}

void TOpenPointPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    AnchorPictures();
    // The window's own relayout comes before the panel has its new size.
    if (isVisible() && Shell())
        ScaleBodyPictures();
}

void ApplyOpenPointCaptions(TOpenPointPanel* panel) {
    // The captions come from the language key table first; the column is
    // laid out for their widths.
    panel->LayOutColumn();
    NameOpenPointMethods();
    panel->MethodGroup->RenameItems(QStringList(OpenPointMethodNames.begin(), OpenPointMethodNames.end()));
    RenameOpenPointCycle();
}
