#include "OpenPointPanel.h"

#include "BodyPictures.h"
#include "ControlClass.h"
#include "DateText.h"
#include "LazyPicture.h"
#include "MainUnit.h"
#include "OpenPointUnit.h"
#include "Shape.h"
#include "ULocalization.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

namespace {

// The period and meridian labels over the dial: number, caption, place, bold.
struct DialLabel {
    int number;
    const char* caption;
    int left;
    int top;
    bool bold;
};

const DialLabel DialLabels[] = {
    {5, "05-07", 252, 142, false},  {6, "Li", 236, 142, true},      {7, "07-09", 244, 174, false},
    {18, "St", 228, 166, true},     {11, "09-11", 220, 206, false}, {8, "Sp", 215, 190, true},
    {20, "11-13", 180, 214, false}, {21, "Ht", 188, 198, true},     {24, "13-15", 140, 206, false},
    {26, "Si", 161, 190, true},     {28, "15-17", 116, 174, false}, {29, "Bl", 148, 166, true},
    {31, "17-19", 108, 142, false}, {30, "Ki", 140, 142, true},     {32, "19-21", 116, 102, false},
    {33, "Pc", 145, 114, true},     {12, "21-23", 140, 73, false},  {25, "Th", 161, 88, true},
    {2, "23-01", 180, 62, false},   {14, "Gb", 188, 81, true},      {3, "01-03", 220, 70, false},
    {15, "Lv", 216, 88, true},      {4, "03-05", 244, 102, false},  {16, "Lu", 231, 114, true},
};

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
    Bevel45->setGeometry(16, 15, 361, 244);
    Bevel45->setFrameShape(QFrame::Box);
    Bevel45->setFrameShadow(QFrame::Sunken);

    PointDate = MakeControl<QDateEdit>(this, "PointDate", "TsDateEdit");
    PointDate->setGeometry(32, 19, 184, 21);
    PointDate->setDisplayFormat(DateText::DateFormat());
    PointDate->setCalendarPopup(true);
    PointDate->setDate(QDate(2006, 3, 23));

    Image5 = MakeControl<TDialCanvas>(this, "Image5", "TImage");
    Image5->setGeometry(72, 45, 249, 201);
    Image5->Canvas = QImage(249, 201, QImage::Format_ARGB32_Premultiplied);
    Image5->Canvas.fill(Qt::transparent);

    for (const DialLabel& d : DialLabels) {
        const QByteArray name = "Label" + QByteArray::number(d.number);
        auto* label = MakeControl<TDialLabel>(this, name.constData(), "TsLabel");
        label->setText(QLatin1String(d.caption));
        label->move(d.left, d.top);
        QFont font = label->font();
        font.setBold(d.bold);
        label->setFont(font);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->adjustSize();
        label->setCursor(Qt::PointingHandCursor);
        Labels[d.number] = label;
    }

    MethodLabel = MakeControl<QLabel>(this, "MethodLabel", "TsLabel");
    MethodLabel->setText(QStringLiteral("Метод"));
    MethodLabel->move(17, 262);
    MethodGroup = MakeControl<TRadioGroup>(this, "MethodGroup", "TsRadioGroup");
    MethodGroup->setGeometry(16, 277, 361, 101);
    PointLabel = MakeControl<QLabel>(this, "PointLabel", "TsLabel");
    PointLabel->setText(QStringLiteral("Точки"));
    PointLabel->move(16, 383);
    PointGroup = MakeControl<TRadioGroup>(this, "PointGroup", "TsRadioGroup");
    PointGroup->setGeometry(16, 396, 361, 83);
    // Up to four points are open at once; they fit the list without gaps.
    for (TRadioGroup* group : {MethodGroup, PointGroup}) {
        group->layout()->setSpacing(0);
        group->layout()->setContentsMargins(8, 2, 8, 2);
    }
    left = MakeControl<QRadioButton>(this, "left", "TsRadioButton");
    left->setText(QStringLiteral("left"));
    left->move(16, 481);
    left->adjustSize();
    left->setChecked(true);
    right = MakeControl<QRadioButton>(this, "right", "TsRadioButton");
    right->setText(QStringLiteral("right"));
    right->move(81, 481);
    right->adjustSize();
    for (QLabel* caption : {MethodLabel, PointLabel})
        caption->adjustSize();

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
            [] { Form1->PointGroupClick(nullptr); });
    for (QRadioButton* side : {left, right})
        connect(side, &QRadioButton::clicked, this, [] { Form1->PointGroupClick(nullptr); });
}

QLabel* TOpenPointPanel::BodyImage(int picture) const {
    const std::array<QLabel*, 4> pictures{Image1, Image2, Image3, Image4};
    return picture >= 1 && picture <= 4 ? pictures[picture - 1] : nullptr;
}

void TOpenPointPanel::AnchorPictures() {
    ImagesPanel->resize(ImagesPanel->width(), std::max(height(), 1));
    // The pictures keep their design distances to the top and the bottom.
    for (int picture = 1; picture <= 4; ++picture) {
        const QRect design = PictureDesign[picture - 1];
        const int bottomGap = PicturesDesignHeight - design.bottom() - 1;
        QLabel* image = BodyImage(picture);
        image->resize(image->width(), std::max(ImagesPanel->height() - design.top() - bottomGap, 1));
    }
}

void TOpenPointPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    AnchorPictures();
    // The window's own relayout comes before the panel has its new size.
    if (isVisible() && Form1)
        ScaleBodyPictures();
}

void ApplyOpenPointCaptions(TOpenPointPanel* panel) {
    // Each key's own name is its text when the language files have none.
    auto text = [](const char* key) {
        const QString found = LocalizedText(QLatin1String(key));
        return found.isEmpty() ? QString::fromLatin1(key) : found;
    };
    panel->MethodLabel->setText(text("Method"));
    panel->PointLabel->setText(text("Dots"));
    panel->left->setText(text("Left"));
    panel->right->setText(text("Right"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{panel->MethodLabel, panel->PointLabel, panel->left, panel->right})
        w->adjustSize();
    panel->right->move(panel->left->x() + panel->left->width() + 10, panel->right->y());
    NameOpenPointMethods();
    panel->MethodGroup->RenameItems(QStringList(OpenPointMethodNames.begin(), OpenPointMethodNames.end()));
}
