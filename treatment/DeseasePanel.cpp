/*
 * Builds the diseases panel. The left side holds the name list with its search, new and delete
 * controls; the middle holds the selected disease's points, about text and herbs; the right holds
 * three body pictures, only one of them shown at a time. Every button, icon and list click goes
 * through a wrapper that calls its handler only while the shell exists. layOut recomputes all
 * geometry on each resize and ends in ScalePictures, which sets each picture's width from its
 * height and re-marks the last clicked point. The point file is read on the first PointFile call
 * and kept from then on.
 */
#include "DeseasePanel.h"

#include "ControlClass.h"
#include "DeseaseForm.h"
#include "IniFile.h"
#include "LazyPicture.h"
#include "Paths.h"
#include "PointMarks.h"
#include "SettingsPanel.h"
#include "Shell.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

namespace {

constexpr int Margin = 10;
constexpr int ListWidth = 320;
// This is the least width the pictures column gets, however narrow the panel is.
constexpr int PicturesWidth = 300;

// Puts a 24 px icon in a 26×30 clickable box, so it sits level with the 30 px high buttons beside
// it.
TClickLabel* makeIcon(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* label = MakeControl<TClickLabel>(parent, name, "TImage");
    label->setPixmap(parent->style()->standardIcon(icon).pixmap(24, 24));
    label->setCursor(Qt::PointingHandCursor);
    label->resize(26, 30);
    return label;
}

QPlainTextEdit* makeMemo(QWidget* parent, const char* name) {
    auto* memo = MakeControl<QPlainTextEdit>(parent, name, "TsMemo");
    memo->setReadOnly(true);
    return memo;
}

} // namespace

TDeseasePanel::TDeseasePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DeseasePanel"));
    SetControlClass(this, "TsPanel");
    DeseaseList = MakeControl<QLabel>(this, "DeseaseList", "TsLabel", QStringLiteral(" List of diseases"));
    FoundDesEdit = MakeControl<QLineEdit>(this, "FoundDesEdit", "TsEdit");
    sBitBtn4 = MakeControl<QPushButton>(this, "sBitBtn4", "TsBitBtn", QStringLiteral("Find"));
    DeseaseListBox = MakeControl<QListWidget>(this, "DeseaseListBox", "TsListBox");
    NewDesease = MakeControl<QPushButton>(this, "NewDesease", "TsBitBtn", QStringLiteral("New disease"));
    Image7 = makeIcon(this, "Image7", QStyle::SP_FileDialogNewFolder);
    sBitBtn6 = MakeControl<QPushButton>(this, "sBitBtn6", "TsBitBtn", QStringLiteral("Delete"));
    Image8 = makeIcon(this, "Image8", QStyle::SP_TrashIcon);

    sPanel3 = MakeControl<QFrame>(this, "sPanel3", "TsPanel");
    sLabel15 = MakeControl<QLabel>(sPanel3, "sLabel15", "TLabel", QStringLiteral("Points"));
    sLabel15->setGeometry(5, 6, 300, 20);
    DopInfo = MakeControl<QLabel>(this, "DopInfo", "TsLabel", QStringLiteral(" Additional information"));
    DopInfoMemo = MakeControl<QTextEdit>(this, "DopInfoMemo", "TRxRichEdit");
    DopInfoMemo->setReadOnly(true);
    PlantRecomendation = MakeControl<QGroupBox>(this, "PlantRecomendation", "TsGroupBox",
                                                QStringLiteral("Recomendation: herbs"));
    PlantImage = MakeControl<QLabel>(PlantRecomendation, "PlantImage", "TImage");
    PlantImage->setAlignment(Qt::AlignCenter);
    WithMemo = makeMemo(PlantRecomendation, "WithMemo");
    WithoutImageMemo = makeMemo(PlantRecomendation, "WithoutImageMemo");

    auto picture = [this](const char* name, BodyView view) {
        auto* label =
            MakeControl<TLazyPicture>(this, name, "TImage", [view] { return BodyViewPicture(view); });
        label->setScaledContents(true);
        // Only the back view is visible at first; ShowDotOnBody switches views later.
        label->setVisible(view == BodyView::Back);
        return label;
    };
    back = picture("back", BodyView::Back);
    Front = picture("Front", BodyView::Front);
    Side = picture("Side", BodyView::Side);
    const PointMarkShapes shapes = MakePointMarkShapes(this);
    DotShape = shapes.dot1;
    DotShape2 = shapes.dot2;
    CircleShape1 = shapes.ring1;
    CircleShape2 = shapes.ring2;
    layOut();

    // Wraps a handler so that a click while no shell exists does nothing. The sender passed is
    // fixed when the connection is made.
    const auto handler = [this](void (TDeseasePanel::*method)(QObject*), QObject* sender) {
        return [this, method, sender] {
            if (Shell())
                (this->*method)(sender);
        };
    };
    connect(NewDesease, &QPushButton::clicked, this, handler(&TDeseasePanel::NewDeseaseClick, NewDesease));
    // Each icon runs the same handler as the button beside it; the handlers ignore which sender
    // they get.
    Image7->OnClick = handler(&TDeseasePanel::NewDeseaseClick, Image7);
    connect(sBitBtn6, &QPushButton::clicked, this, handler(&TDeseasePanel::sBitBtn6Click, sBitBtn6));
    Image8->OnClick = handler(&TDeseasePanel::sBitBtn6Click, Image8);
    connect(sBitBtn4, &QPushButton::clicked, this, handler(&TDeseasePanel::sBitBtn4Click, sBitBtn4));
    // Pressing Return in the search field searches just as the Find button does.
    connect(FoundDesEdit, &QLineEdit::returnPressed, this, handler(&TDeseasePanel::sBitBtn4Click, sBitBtn4));
    connect(DeseaseListBox, &QListWidget::itemClicked, this,
            handler(&TDeseasePanel::DeseaseListBoxClick, DeseaseListBox));
    DotTimer = MakeTimer(this, "DotTimer", 1000, false, [this] { DotTimerTimer(DotTimer); });
}

TDeseasePanel::~TDeseasePanel() = default;

const TMemIniFile& TDeseasePanel::PointFile() {
    // Loaded on the first call and then kept, so the panel reads DesDots.INI only once. The dialog
    // keeps its own copy of the same file.
    if (!pointFile_)
        pointFile_ =
            std::make_unique<TMemIniFile>(QDir(ProgramFolder()).filePath(QStringLiteral("DesDots.INI")));
    return *pointFile_;
}

QLabel* TDeseasePanel::Picture(BodyView view) const {
    // Any view other than Front or Side gives the back picture.
    switch (view) {
    case BodyView::Front:
        return Front;
    case BodyView::Side:
        return Side;
    default:
        return back;
    }
}

void TDeseasePanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layOut();
}

// The list on the left, the disease in the middle, the pictures on the
// right; the pictures keep their height to the panel's and their aspect
// through ScaleDotPictures.
void TDeseasePanel::layOut() {
    // The layout never works with less than 400 px of height; a lower panel cuts off the bottom.
    const int h = std::max(height(), 400);
    const int middleLeft = Margin + ListWidth + Margin;
    // The pictures are as high as the panel unless the middle would then be
    // narrower than 250; their width follows from their height.
    int widest = 0;
    for (BodyView view : {BodyView::Back, BodyView::Front, BodyView::Side})
        widest = std::max(widest, BodyViewReferenceSize(view).width());
    const int room = std::max(PicturesWidth, width() - middleLeft - 250 - 2 * Margin);
    // Example: a 1200×700 panel whose widest reference width is 300 gives room 590 and
    // pictureHeight min(680, 590·556/300 = 1093) = 680. The pictures are then 680·300/556 = 366
    // wide, and the middle is 1200 − 340 − 366 − 20 = 474 wide.
    const int pictureHeight = std::min(h - 2 * Margin, room * 556 / std::max(1, widest));
    const int picturesWidth = std::max(PicturesWidth, pictureHeight * widest / 556);
    const int middleWidth = std::max(width() - middleLeft - picturesWidth - 2 * Margin, 250);
    DeseaseList->setGeometry(Margin, Margin, ListWidth, 22);
    FoundDesEdit->setGeometry(Margin, 36, ListWidth - 80, 28);
    sBitBtn4->setGeometry(Margin + ListWidth - 74, 36, 74, 28);
    DeseaseListBox->setGeometry(Margin, 70, ListWidth, h - 70 - 50);
    // The two buttons share the row, each with its picture before it; the
    // delete button takes what its caption needs, the new button the rest.
    const int remove = std::min(sBitBtn6->sizeHint().width(), ListWidth / 2 - 28);
    const int add = ListWidth - 2 * 28 - 8 - remove;
    Image7->move(Margin, h - 40);
    NewDesease->setGeometry(Margin + 28, h - 40, add, 30);
    Image8->move(Margin + 28 + add + 8, h - 40);
    sBitBtn6->setGeometry(Margin + 2 * 28 + add + 8, h - 40, remove, 30);

    sPanel3->setGeometry(middleLeft, Margin, middleWidth, 56);
    DopInfo->setGeometry(middleLeft, 72, middleWidth, 22);
    // At h = 700 the about memo is 290 high, and the herbs box starts at 396 and is 294 high.
    const int memoHeight = (h - 100 - 2 * Margin) / 2;
    DopInfoMemo->setGeometry(middleLeft, 96, middleWidth, memoHeight);
    const int boxTop = 96 + memoHeight + Margin;
    PlantRecomendation->setGeometry(middleLeft, boxTop, middleWidth, h - boxTop - Margin);
    const int boxHeight = PlantRecomendation->height();
    // The plant image is square and at most 160 px, with WithMemo beside it. WithoutImageMemo
    // spans the whole box, and ShowDeseasePlant shows only one of the two memos.
    const int pictureSide = std::min(160, boxHeight - 30);
    PlantImage->setGeometry(8, 22, pictureSide, pictureSide);
    WithMemo->setGeometry(16 + pictureSide, 22, middleWidth - pictureSide - 24, boxHeight - 30);
    WithoutImageMemo->setGeometry(8, 22, middleWidth - 16, boxHeight - 30);

    const int picturesLeft = middleLeft + middleWidth + Margin;
    for (QLabel* p : {back, Front, Side})
        p->setGeometry(picturesLeft, Margin, p->width(), pictureHeight);
    ScalePictures();
}

void TDeseasePanel::ScalePictures() {
    for (BodyView view : {BodyView::Back, BodyView::Front, BodyView::Side}) {
        QLabel* picture = Picture(view);
        // Width is height × reference width / 556, so every height keeps the same proportion; a
        // height of 680 with a reference width of 300 gives a width of 366.
        picture->resize(picture->height() * BodyViewReferenceSize(view).width() / 556, picture->height());
    }
    // Re-marks the last clicked point so the marks follow the rescaled picture. ShowDesease and
    // freeDotLabels clear LastDotLabel, so after either one nothing is re-marked.
    if (LastDotLabel)
        ShowDotOnBody(this, LastDotLabel);
}
