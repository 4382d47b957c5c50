/*
 * Builds the settings page from absolutely placed controls in four sections, one build method
 * each, then wires their signals in connectHandlers. That step must run last, since it reads every
 * control pointer the build methods set. Small helpers make labels, flat picture buttons, push
 * buttons, password edits and drawn tick or cross marks, each through MakeControl. The meridian
 * grid gets a delegate that lets the panel paint over its order cells after the normal drawing.
 * Handlers are wrapped so they run only while the page sits inside a main window, and each resize
 * hands the layout to LayoutSettingsPage.
 */
#include "SettingsPanel.h"

#include "ColumnLimit.h"
#include "DecimalSpinEdit.h"
#include "FreqDesEditor.h"

#include "ControlClass.h"
#include "SettingsUnit.h"
#include "Shell.h"
#include "ThemeIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Left edges of the page's columns and the bottom row, in pixels.
constexpr int LeftColumn = 24;
// The other and test sections start at these x positions. The treatment section reuses OtherColumn
// below TreatmentTop, and the save row sits at SaveTop under the grid.
constexpr int OtherColumn = 410;
constexpr int TestColumn = 750;
constexpr int TreatmentTop = 252;
constexpr int SaveTop = 430;

// Column widths of the meridian grid; its title row takes two lines.
constexpr int GridColumnWidths[] = {60, 90, 92, 66, 66};
// The title row is taller than the meridian rows so its titles can wrap onto a second line; with
// these values the grid is 2 + 38 + 12 × 22 = 304 pixels high.
constexpr int GridTitleHeight = 38;
constexpr int GridRowHeight = 22;

// Null when the widget's top-level window is not a TShell, for example while the panel has no
// parent and is its own window; the handlers and the delegate use this as their guard.
TShell* mainWindowOf(const QWidget* w) {
    return dynamic_cast<TShell*>(w->window());
}

// Passes the theme icon name and the style's standard pixmap on to ThemeIcon.
QIcon pageIcon(const QWidget* w, const char* theme, QStyle::StandardPixmap fallback) {
    return ThemeIcon(w, theme, fallback);
}

// The match and mismatch marks: a green tick and a red cross in a disc.
QPixmap markPixmap(bool match, qreal ratio) {
    const int size = 18;
    // The pixmap is made ratio times larger in device pixels and tagged with that ratio, so it
    // shows at 18 logical pixels yet stays sharp: at ratio 2 it holds 36 × 36 pixels.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(match ? QColor(0x2e, 0x9d, 0x5b) : QColor(0xd6, 0x45, 0x45));
    // The disc leaves a one-pixel margin; the tick or cross is then drawn over it with the white
    // pen.
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QPen pen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (match) {
        QPainterPath tick;
        tick.moveTo(5.2, 9.4);
        tick.lineTo(8.0, 12.2);
        tick.lineTo(13.0, 6.4);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(6.3, 6.3), QPointF(11.7, 11.7));
        p.drawLine(QPointF(11.7, 6.3), QPointF(6.3, 11.7));
    }
    return pixmap;
}

// The add and remove pictures of the disease-frequency editor.
QIcon signIcon(bool plus) {
    // Drawn at 40 × 40 and shown at 20 × 20 through makePicture's icon size, so the strokes scale
    // down smoothly. The minus sign is the horizontal bar alone, and the plus adds the vertical
    // one.
    QPixmap pixmap(QSize(40, 40));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(
        QPen(plus ? QColor(0x2b, 0x7a, 0x78) : QColor(0xb5, 0x4a, 0x4a), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 20), QPointF(30, 20));
    if (plus)
        p.drawLine(QPointF(20, 10), QPointF(20, 30));
    return QIcon(pixmap);
}

QLabel* makeMark(QWidget* parent, const char* name, bool match) {
    auto* mark = MakeControl<QLabel>(parent, name, "TImage");
    // The mark uses the parent's device pixel ratio as it stands when the mark is made.
    mark->setPixmap(markPixmap(match, parent->devicePixelRatioF()));
    mark->resize(18, 18);
    return mark;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  bool heading = false) {
    auto* label = MakeControl<QLabel>(parent, name, "TsLabel");
    label->setText(text);
    label->setGeometry(geometry);
    // A heading gets a bold font and the dynamic property settingsHeading, which style sheets can
    // select on.
    if (heading) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        label->setProperty("settingsHeading", true);
    }
    return label;
}

QToolButton* makePicture(QWidget* parent, const char* name, const QIcon& icon, const QRect& geometry) {
    // Flat picture buttons with a pointing-hand cursor that never take keyboard focus, so clicking
    // one leaves the focus in the edit being typed in.
    auto* b = MakeControl<QToolButton>(parent, name, "TImage");
    b->setIcon(icon);
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(geometry);
    return b;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* b = MakeControl<QPushButton>(parent, name, "TsButton");
    b->setText(text);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLineEdit* makePasswordEdit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* e = MakeControl<QLineEdit>(parent, name, "TspSkinPasswordEdit");
    e->setEchoMode(QLineEdit::Password);
    e->setGeometry(geometry);
    return e;
}

// Paints the order cells after the grid's own drawing (the panel's
// draw-cell handler decides what to paint).
class OrderGridDelegate : public QStyledItemDelegate {
public:
    // The grid is the delegate's QObject parent, so the delegate is deleted with the grid.
    OrderGridDelegate(TSettingsPanel* panel, QWidget* grid) : QStyledItemDelegate(grid), panel_(panel) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base drawing comes first, so in the order columns the handler's fill and text cover
        // it.
        QStyledItemDelegate::paint(painter, option, index);
        // The handler reads the main window's state; a page outside one paints nothing more.
        if (Shell() && mainWindowOf(panel_)) {
            // Saving and restoring the painter keeps the pen and font the handler sets from
            // carrying over into later cells.
            painter->save();
            panel_->MeridianNameGridDrawCell(painter, index.column(), index.row(), option.rect);
            painter->restore();
        }
    }

private:
    TSettingsPanel* panel_;
};

} // namespace

// Fires OnClick only for a left-button release inside the label, so pressing and then dragging out
// cancels the click; nothing happens while OnClick is empty.
void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}

// The sections are built before connectHandlers, because that method dereferences the members the
// build methods set.
TSettingsPanel::TSettingsPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("SettingsPanel"));
    SetControlClass(this, "TsPanel");
    buildOrderSection();
    buildOtherSection();
    buildTestSection();
    buildTreatmentSection();
    connectHandlers();
}

void TSettingsPanel::buildOrderSection() {
    // The grid's width is its column widths plus 2 pixels of frame: 2 + 60 + 90 + 92 + 66 + 66 =
    // 376.
    int gridWidth = 2;
    for (int w : GridColumnWidths)
        gridWidth += w;
    const int gridHeight = 2 + GridTitleHeight + 12 * GridRowHeight;

    c = makeLabel(this, "c", QStringLiteral("Meridians"), QRect(LeftColumn, 16, 200, 22), true);
    // The order heading starts where the two order columns start, at 24 + 60 + 90 + 92 = 266, and
    // spans both of them, 132 pixels.
    const int orderLeft = LeftColumn + GridColumnWidths[0] + GridColumnWidths[1] + GridColumnWidths[2];
    RefreshOrderLabel = makeLabel(this, "RefreshOrderLabel", QStringLiteral("Order"),
                                  QRect(orderLeft, 16, GridColumnWidths[3] + GridColumnWidths[4], 22), true);
    RefreshOrderLabel->setAlignment(Qt::AlignCenter);

    // Thirteen rows (the title row and one per meridian) by five columns: number, standard name,
    // new name, and the left and right order.
    MeridianNameGrid = MakeControl<QTableWidget>(this, "MeridianNameGrid", "TStringGrid", 13, 5);
    MeridianNameGrid->setGeometry(LeftColumn, 40, gridWidth, gridHeight);
    MeridianNameGrid->horizontalHeader()->hide();
    MeridianNameGrid->verticalHeader()->hide();
    MeridianNameGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MeridianNameGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MeridianNameGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing in a selected cell starts editing at once, just as a double-click or a click on the
    // already selected cell does.
    MeridianNameGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    MeridianNameGrid->setWordWrap(true);
    for (int col = 0; col < 5; ++col)
        MeridianNameGrid->setColumnWidth(col, GridColumnWidths[col]);
    MeridianNameGrid->setRowHeight(0, GridTitleHeight);
    for (int row = 1; row < 13; ++row)
        MeridianNameGrid->setRowHeight(row, GridRowHeight);
    // The title row and the first two columns are fixed: shown, never edited.
    QFont titleFont = MeridianNameGrid->font();
    titleFont.setBold(true);
    for (int row = 0; row < 13; ++row) {
        for (int col = 0; col < 5; ++col) {
            auto* item = new QTableWidgetItem;
            // Only columns 2 to 4 of rows 1 to 12 stay editable. Fixed cells keep only the enabled
            // flag, so they can be neither selected nor edited.
            const bool fixed = row == 0 || col < 2;
            if (fixed) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(QColor(0xf4, 0xf6, 0xf8));
            }
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (row == 0)
                item->setFont(titleFont);
            // Every position gets an item here, so the readers of the cells find an item in each
            // place.
            MeridianNameGrid->setItem(row, col, item);
        }
    }
    MeridianNameGrid->setItemDelegate(new OrderGridDelegate(this, MeridianNameGrid));

    sPanel5 = MakeControl<QFrame>(this, "sPanel5", "TsPanel");
    // This is only the starting place of the middle-line row; LayoutSettingsPage moves it
    // vertically to halfway between the grid's bottom and the save row.
    sPanel5->setGeometry(LeftColumn, 393, gridWidth, 36);
    MiddleNameLable =
        makeLabel(sPanel5, "MiddleNameLable", QStringLiteral("Middle line"), QRect(0, 7, 112, 22));
    MiddlePercent = MakeControl<QSpinBox>(sPanel5, "MiddlePercent", "TsDecimalSpinEdit");
    // The band is a percentage from 1 to 99; setValue clamps anything outside to these limits.
    MiddlePercent->setRange(1, 99);
    MiddlePercent->setSingleStep(1);
    MiddlePercent->setValue(10);
    // The skin has no arrows for spin buttons; the wheel and the arrow keys step the value.
    MiddlePercent->setButtonSymbols(QAbstractSpinBox::NoButtons);
    MiddlePercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MiddlePercent->setGeometry(114, 3, 50, 30);
    sLabel20 = makeLabel(sPanel5, "sLabel20", QStringLiteral("%"), QRect(168, 7, 18, 22));
    RefreshOrderImage =
        makePicture(sPanel5, "RefreshOrderImage", pageIcon(this, "view-refresh", QStyle::SP_BrowserReload),
                    QRect(gridWidth - 176, 3, 30, 30));
    // The default-order button is right-aligned in the row. It ends at the grid's right edge, 376,
    // and starts 144 pixels before it at 232, with its picture at 200.
    RefreshOrder = makeButton(sPanel5, "RefreshOrder", QStringLiteral("Default order"),
                              QRect(gridWidth - 144, 3, 144, 30));

    SaveSettingsImage =
        makePicture(this, "SaveSettingsImage", pageIcon(this, "document-save", QStyle::SP_DialogSaveButton),
                    QRect(LeftColumn, SaveTop, 30, 32));
    SaveSettings =
        makeButton(this, "SaveSettings", QStringLiteral("Save"), QRect(LeftColumn + 34, SaveTop, 130, 32));
    SaveSettings->setDefault(true);
}

void TSettingsPanel::buildOtherSection() {
    const int x = OtherColumn;
    // Labels take the first 134 pixels; fields start 136 pixels in and are 150 wide, so the marks
    // to their right sit at x + 296.
    const int fieldLeft = x + 136;
    const int fieldWidth = 150;
    OtherLabel = makeLabel(this, "OtherLabel", QStringLiteral("Other"), QRect(x, 16, 280, 22), true);

    SelectLanguage =
        makeLabel(this, "SelectLanguage", QStringLiteral("Select language"), QRect(x, 47, 134, 22));
    LanguageBox = MakeControl<QComboBox>(this, "LanguageBox", "TsComboBox");
    LanguageBox->setGeometry(fieldLeft, 43, fieldWidth, 30);
    Image6 = makePicture(this, "Image6",
                         pageIcon(this, "accessories-text-editor", QStyle::SP_FileDialogDetailedView),
                         QRect(fieldLeft + fieldWidth + 4, 43, 30, 30));

    PasswordBox = MakeControl<QCheckBox>(this, "PasswordBox", "TsCheckBox");
    PasswordBox->setText(QStringLiteral("Fix password"));
    PasswordBox->setGeometry(x, 84, 280, 24);

    OldPasswordLabel =
        makeLabel(this, "OldPasswordLabel", QStringLiteral("Old password"), QRect(x, 118, 134, 22));
    OldPasswordEdit = makePasswordEdit(this, "OldPasswordEdit", QRect(fieldLeft, 114, fieldWidth, 30));
    // Each check has a match mark and a mismatch mark placed at the same spot below; only one of a
    // pair is meant to be visible at a time.
    OldPasswordImage1 = makeMark(this, "OldPasswordImage1", true);
    OldPasswordImage2 = makeMark(this, "OldPasswordImage2", false);
    NewPassworLabel =
        makeLabel(this, "NewPassworLabel", QStringLiteral("New password"), QRect(x, 154, 134, 22));
    NewPasswordEdit = makePasswordEdit(this, "NewPasswordEdit", QRect(fieldLeft, 150, fieldWidth, 30));
    ConfirmLabel =
        makeLabel(this, "ConfirmLabel", QStringLiteral("Confirm password"), QRect(x, 190, 134, 22));
    ConfirmEdit = makePasswordEdit(this, "ConfirmEdit", QRect(fieldLeft, 186, fieldWidth, 30));
    ConfirmImage1 = makeMark(this, "ConfirmImage1", true);
    ConfirmImage2 = makeMark(this, "ConfirmImage2", false);
    for (QLabel* mark : {OldPasswordImage1, OldPasswordImage2})
        mark->move(fieldLeft + fieldWidth + 10, 120);
    for (QLabel* mark : {ConfirmImage1, ConfirmImage2})
        mark->move(fieldLeft + fieldWidth + 10, 192);
    // As designed: no match yet.
    OldPasswordImage1->hide();
    ConfirmImage1->hide();

    sPanel11 = MakeControl<TClickLabel>(this, "sPanel11", "TsPanel");
    sPanel11->setText(QStringLiteral("About program"));
    sPanel12 = MakeControl<TClickLabel>(this, "sPanel12", "TsPanel");
    sPanel12->setText(QStringLiteral("Proxy settings"));
    int tabLeft = x;
    for (TClickLabel* tab : {sPanel11, sPanel12}) {
        // The skin draws the tabs as plain text; the page gives them their frame.
        tab->setStyleSheet(QStringLiteral(
            "QLabel { color: #2b7a78; background: #f4f6f8; border: 1px solid #d9dee3; border-radius: 4px; }"
            "QLabel:hover { background: #e6f0f0; border-color: #2b7a78; }"));
        tab->setAlignment(Qt::AlignCenter);
        tab->setCursor(Qt::PointingHandCursor);
        // The tabs sit side by side on one row, each 136 pixels wide with a 6-pixel gap between
        // them.
        tab->setGeometry(tabLeft, 226, 136, 26);
        tabLeft += 142;
    }
}

void TSettingsPanel::buildTestSection() {
    const int x = TestColumn;
    TestSectionLabel =
        makeLabel(this, "TestSectionLabel", QStringLiteral("Test section"), QRect(x, 16, 250, 22), true);
    SoundSignalCheck = MakeControl<QCheckBox>(this, "SoundSignalCheck", "TsCheckBox");
    // The check box has no text and is only 22 pixels wide; the click label beside it toggles it,
    // so a click on the caption works like a click on the box.
    SoundSignalCheck->setGeometry(x, 46, 22, 24);
    SoundSignal = MakeControl<TClickLabel>(this, "SoundSignal", "TsLabel");
    SoundSignal->setText(QStringLiteral("Sound signal"));
    SoundSignal->setGeometry(x + 24, 47, 200, 22);
    SoundSignal->OnClick = [this] { SoundSignalCheck->toggle(); };

    CalibrateBtnImage =
        makePicture(this, "CalibrateBtnImage",
                    pageIcon(this, "preferences-other", QStyle::SP_FileDialogInfoView), QRect(x, 80, 30, 30));
    CalibrateBtn =
        makeButton(this, "CalibrateBtn", QStringLiteral("Calibration"), QRect(x + 34, 80, 130, 30));
    // Its text has no place on this page; it is kept for the language files that name it.
    WithTest = makeLabel(this, "WithTest", QStringLiteral("Testing"), QRect(x + 170, 84, 90, 22));
    WithTest->hide();

    DopInfo = makeLabel(this, "DopInfo", QStringLiteral("Additional information"), QRect(x, 118, 250, 22));
    TestDopInfo = MakeControl<QPlainTextEdit>(this, "TestDopInfo", "TsMemo");
    TestDopInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TestDopInfo->setGeometry(x, 142, 270, 110);
}

void TSettingsPanel::buildTreatmentSection() {
    const int x = OtherColumn;
    // With TreatmentTop at 252, the heading sits at 266, the list labels at 296, the lists at 320
    // and the add row at 436.
    const int top = TreatmentTop + 14;
    TreatmentPart =
        makeLabel(this, "TreatmentPart", QStringLiteral("Treatment section"), QRect(x, top, 250, 22), true);
    LoadFreqButtonImage =
        makePicture(this, "LoadFreqButtonImage", pageIcon(this, "document-open", QStyle::SP_DialogOpenButton),
                    QRect(x + 420, top - 4, 30, 30));
    LoadFreqButton =
        makeButton(this, "LoadFreqButton", QStringLiteral("Load"), QRect(x + 454, top - 4, 120, 30));

    const int labelTop = top + 30;
    const int listTop = labelTop + 24;
    const int listHeight = 110;
    DeseaseListLabel =
        makeLabel(this, "DeseaseListLabel", QStringLiteral("List of diseases"), QRect(x, labelTop, 190, 22));
    DeseaseList = MakeControl<QListWidget>(this, "DeseaseList", "TsListBox");
    DeseaseList->setGeometry(x, listTop, 190, listHeight);
    FreqListLabel = makeLabel(this, "FreqListLabel", QStringLiteral("List of frequency"),
                              QRect(x + 200, labelTop, 190, 22));
    FreqListBox = MakeControl<QListWidget>(this, "FreqListBox", "TsListBox");
    FreqListBox->setGeometry(x + 200, listTop, 190, listHeight);
    DesComment = makeLabel(this, "DesComment", QStringLiteral("Comment"), QRect(x + 400, labelTop, 190, 22));
    DesCommentMemo = MakeControl<QPlainTextEdit>(this, "DesCommentMemo", "TsMemo");
    // The comment memo is 36 pixels taller than the lists, so its bottom (320 + 146 = 466) lines
    // up with the bottom of the add row (436 + 30).
    DesCommentMemo->setGeometry(x + 400, listTop, 170, listHeight + 36);
    LimitToColumn(DesCommentMemo, "FREQ_DES", "COMMENT");

    const int editTop = listTop + listHeight + 6;
    AddDeseaseEdit = MakeControl<QLineEdit>(this, "AddDeseaseEdit", "TsEdit");
    AddDeseaseEdit->setGeometry(x, editTop, 142, 30);
    LimitToColumn(AddDeseaseEdit, "FREQ_DES", "DESEASE");
    // The add and remove pictures follow their edit; LayoutSettingsPage moves them whenever it
    // resizes the edits.
    AddDeseaseImage = makePicture(this, "AddDeseaseImage", signIcon(true), QRect(x + 145, editTop, 24, 30));
    DeleteDeseaseImage =
        makePicture(this, "DeleteDeseaseImage", signIcon(false), QRect(x + 170, editTop, 24, 30));
    AddFreqEdit = MakeControl<TDecimalSpinEdit>(this, "AddFreqEdit", "TsDecimalSpinEdit");
    AddFreqEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    AddFreqEdit->setGeometry(x + 200, editTop, 142, 30);
    AddFreqImage = makePicture(this, "AddFreqImage", signIcon(true), QRect(x + 345, editTop, 24, 30));
    DeleteFreqImage = makePicture(this, "DeleteFreqImage", signIcon(false), QRect(x + 370, editTop, 24, 30));
}

void TSettingsPanel::connectHandlers() {
    // The panel's own handlers read the main window's state: outside one they do nothing.
    auto own = [this](void (TSettingsPanel::*handler)(QObject*), QObject* sender) {
        // Wraps a member handler and its sender into a slot that checks mainWindowOf first. The
        // sender is captured at connect time, so each control passes itself, and both Save and its
        // picture reach the same handler.
        return [this, handler, sender] {
            if (mainWindowOf(this))
                (this->*handler)(sender);
        };
    };
    connect(SaveSettings, &QPushButton::clicked, this, own(&TSettingsPanel::SaveSettingsClick, SaveSettings));
    connect(SaveSettingsImage, &QToolButton::clicked, this,
            own(&TSettingsPanel::SaveSettingsClick, SaveSettingsImage));
    connect(RefreshOrder, &QPushButton::clicked, this, own(&TSettingsPanel::RefreshOrderClick, RefreshOrder));
    connect(CalibrateBtn, &QPushButton::clicked, this, own(&TSettingsPanel::CalibrateBtnClick, CalibrateBtn));
    connect(CalibrateBtnImage, &QToolButton::clicked, this,
            own(&TSettingsPanel::CalibrateBtnClick, CalibrateBtnImage));
    connect(RefreshOrderImage, &QToolButton::clicked, this,
            own(&TSettingsPanel::RefreshOrderClick, RefreshOrderImage));
    // Choosing an item closes the list; choosing the same one again applies it again.
    connect(LanguageBox, &QComboBox::activated, this, own(&TSettingsPanel::LanguageBoxCloseUp, LanguageBox));
    connect(Image6, &QToolButton::clicked, this, own(&TSettingsPanel::LangEditButtonClick, Image6));
    // The tabs are click labels rather than signal senders, so they receive the wrapped handler as
    // their OnClick function.
    sPanel11->OnClick = own(&TSettingsPanel::sPanel11Click, sPanel11);
    sPanel12->OnClick = own(&TSettingsPanel::sPanel12Click, sPanel12);

    // The timer is single-shot and each textEdited restarts it, so the old password is checked
    // once, 300 ms after the last keystroke. textEdited comes only from the user, so clearing the
    // edit in code starts no check.
    oldPasswordPause_ = new QTimer(this);
    oldPasswordPause_->setSingleShot(true);
    oldPasswordPause_->setInterval(300);
    connect(oldPasswordPause_, &QTimer::timeout, this,
            own(&TSettingsPanel::OldPasswordEditKeyUp, OldPasswordEdit));
    connect(OldPasswordEdit, &QLineEdit::textEdited, oldPasswordPause_, qOverload<>(&QTimer::start));
    // The confirmation mark follows both texts, so it never shows a match that no longer holds.
    connect(ConfirmEdit, &QLineEdit::textEdited, this, own(&TSettingsPanel::ConfirmEditKeyUp, ConfirmEdit));
    connect(NewPasswordEdit, &QLineEdit::textEdited, this,
            own(&TSettingsPanel::ConfirmEditKeyUp, NewPasswordEdit));

    // Changing an order cell can make other cells (its former twin) red or white again.
    connect(MeridianNameGrid, &QTableWidget::itemChanged, MeridianNameGrid->viewport(),
            qOverload<>(&QWidget::update));
    ConnectFreqDesEditor(this);
    // Cuts the comment back to DesCommentLimit characters, a paste included, and puts the cursor
    // at the end. setPlainText raises textChanged again, but the text is then within the limit, so
    // the handler returns at once.
    connect(DesCommentMemo, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = DesCommentMemo->toPlainText();
        if (text.size() <= DesCommentLimit)
            return;
        DesCommentMemo->setPlainText(text.left(DesCommentLimit));
        DesCommentMemo->moveCursor(QTextCursor::End);
    });
}

// Every resize reflows the page through LayoutSettingsPage, which fits the treatment lists, the
// memos and the right-aligned buttons to the new width.
void TSettingsPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayoutSettingsPage(this);
}
