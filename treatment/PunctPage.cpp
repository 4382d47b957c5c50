/*
 * Builds and runs the symptom questionnaire of the acupuncture-points page.
 * BuildSymptomQuestionnaire reads the pairing rules and the rule files of the current language. It
 * then makes a group row and a hidden answer frame in the same slot of SymptomGroupRows and
 * SymptomFrames: slot 0 holds radio-button choices and slots 1 to 10 hold check-box symptoms. One
 * frame is shown at a time, laid exactly over the result box, and clicking a row's title switches
 * to it. Answers travel as a text of '1' and '0', and building, encoding and applying all walk
 * slots 0 to 10 with buttons in child order, so a stored text lines up with the buttons.
 * AnswersChanged is cleared after each build or load and set by an answer click, and saving writes
 * only while it is set.
 */
#include "PunctPage.h"

#include "BodyForm.h"
#include "ColorTreatment.h"
#include "ControlClass.h"
#include "DataUnit.h"
#include "Dialogs.h"
#include "IBTable.h"
#include "LanguageFile.h"
#include "Paths.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "ULocalization.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Numbering for the object names of answer frames and group rows; it is never reset, so widgets
// from a rebuild get new names.
int frameCounter = 0;
int rowCounter = 0;

// Returns the localized text for key, or builtIn when the lookup gives an empty string.
QString text(const char* key, const char* builtIn) {
    const QString found = LocalizedText(QLatin1String(key));
    return found.isEmpty() ? QString::fromUtf8(builtIn) : found;
}

// The answers of a frame: its check boxes and radio buttons in child order.
QList<QAbstractButton*> answers(const TSymptomFrame* frame) {
    // Child order is creation order here, so this is the order the answers were built in and the
    // order stored texts follow; the spacer label from closeList is not a button and is skipped.
    QList<QAbstractButton*> buttons;
    for (QObject* child : frame->Box->Content->children())
        if (auto* b = qobject_cast<QAbstractButton*>(child))
            buttons << b;
    return buttons;
}

// Rows r and r + 6 of the meridian names share a colour.
class PunctGridColours : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only column 0 from row 1 down, and only while the shell shows panel 6, is painted here. Row
    // r takes colours[(r - 1) % 6], so rows 1 and 7 are white and row 12 takes the last colour;
    // the cell becomes an outlined rectangle with its text 5 pixels in.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.column() != 0 || index.row() < 1 || !Shell() || Shell()->PanelId != 6) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        static const QColor colours[] = {{255, 255, 255}, {255, 189, 85},  {255, 86, 86},
                                         {199, 255, 126}, {255, 253, 126}, {88, 194, 255}};
        painter->save();
        painter->setBrush(colours[(index.row() - 1) % 6]);
        painter->setPen(Qt::black);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->drawText(option.rect.adjusted(5, 5, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
        painter->restore();
    }
};

// Deletes the widgets of an earlier build and nulls their slots, so the functions that skip null
// slots see no groups until new ones are made.
void freeBuild(TPunctPage* page) {
    for (auto& frame : page->SymptomFrames) {
        delete frame;
        frame = nullptr;
    }
    for (auto& row : page->SymptomGroupRows) {
        delete row;
        row = nullptr;
    }
    page->CurrentSymptomGroup = -1;
    page->SymptomWeights.clear();
}

int nextRowTop(const TPunctPage* page) {
    // Each row goes 4 pixels below the lowest row made so far (bottom() + 1 is the first line
    // under a row); the first goes at 2.
    int top = 2;
    for (const TSymptomGroupFrame* row : page->SymptomGroupRows)
        if (row)
            top = std::max(top, row->geometry().bottom() + 1 + 4);
    return top;
}

TSymptomGroupFrame* makeRow(TPunctPage* page, int k, const QString& title) {
    // The row fills slot k, and GroupRows is stretched to end 4 pixels below it so the scroll area
    // can reach it: a first row of height 20 spans 2 to 21 and the list grows to 25 high.
    auto* row = new TSymptomGroupFrame(page, page->GroupRows, k);
    row->move(2, nextRowTop(page));
    row->lab->setText(title);
    row->lab->adjustSize();
    row->show();
    page->GroupRows->resize(page->GroupRows->width(), row->geometry().bottom() + 4);
    page->SymptomGroupRows[k] = row;
    return row;
}

TSymptomFrame* makeFrame(TPunctPage* page, int k, const QString& title, int& y) {
    // Frames are children of the page, not of the result box, and start hidden with its geometry.
    // On return, y is the first answer's top, 4 pixels below the 10-point title.
    auto* frame = new TSymptomFrame(page);
    frame->setGeometry(page->PunctResultBox->geometry());
    frame->hide();
    page->SymptomFrames[k] = frame;
    auto* caption = MakeControl<QLabel>(frame->Box->Content, "Title", "TsLabel", title);
    QFont font = caption->font();
    font.setPointSize(10);
    caption->setFont(font);
    caption->adjustSize();
    caption->setGeometry(10, 10, caption->width() + 10, caption->height());
    y = 10 + caption->height() + 4;
    return frame;
}

void closeList(TSymptomFrame* frame, int y) {
    // An empty 10x10 label after the last answer stretches the content below the list before
    // FitContent sizes it.
    auto* end = new QLabel(frame->Box->Content);
    end->setGeometry(26, y, 10, 10);
    frame->Box->FitContent();
}

// Checks the answer from the stored text at `position` (from 1), which advances.
void applyStored(QAbstractButton* b, const QString& stored, int& position) {
    // An empty stored text leaves a new button as made, unchecked. Otherwise a position past its
    // end unchecks: for "101" the first and third answers are checked and a fourth is not.
    if (stored.isEmpty())
        return;
    b->setChecked(position <= stored.size() && stored[position - 1] == u'1');
    ++position;
}

// The answers shown from now on belong to the test the pages show.
void takeShownTest(TPunctPage* page) {
    // Fixes the test the answers belong to at build or load time, so SavePunctTreatment writes
    // there even after the shown test changes.
    page->AnswersTest = ShownTreatmentTest;
}

} // namespace

TPunctBox::TPunctBox(QWidget* parent) : QScrollArea(parent) {
    SetControlClass(this, "TsScrollBox");
    Content = new QWidget;
    Content->setObjectName(QStringLiteral("Content"));
    Content->setAutoFillBackground(true);
    Content->setPalette(QPalette(Qt::white));
    setWidget(Content);
    // The content is not resized with the viewport; its size comes only from FitContent (10x10
    // until then), and larger content scrolls.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setPalette(QPalette(Qt::white));
    Content->resize(10, 10);
}

QList<QLabel*> TPunctBox::Labels() const {
    // Includes any spacer label that closeList added to this box.
    QList<QLabel*> labels;
    for (QObject* child : Content->children())
        if (auto* l = qobject_cast<QLabel*>(child))
            labels << l;
    return labels;
}

void TPunctBox::FitContent() {
    // The union starts at the 10x10 minimum and the content ends 10 pixels past the rightmost and
    // lowest child. A single child at (26, 100), 80x20, gives right 105 and bottom 119, so the
    // content becomes 115x129.
    QRect all(0, 0, 10, 10);
    for (QObject* child : Content->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            all |= w->geometry();
    Content->resize(all.right() + 10, all.bottom() + 10);
}

TSymptomFrame::TSymptomFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("SymptomFrame%1").arg(frameCounter++));
    SetControlClass(this, "TFrame");
    Box = new TPunctBox(this);
    Box->setObjectName(QStringLiteral("Box"));
    auto* layout = new QHBoxLayout(this);
    // With no margins the box fills the frame, so the frame's geometry is the box's.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Box);
}

TSymptomGroupFrame::TSymptomGroupFrame(TPunctPage* page, QWidget* parent, int tag)
    : QFrame(parent), Tag(tag), page_(page) {
    setObjectName(QStringLiteral("SymptomGroupFrame%1").arg(rowCounter++));
    SetControlClass(this, "TFrame");
    // The row is 400x20 and Panel1 covers it; the title starts at x 32 so the 16-pixel check mark
    // at x 8 sits before it.
    resize(400, 20);
    Panel1 = MakeControl<QFrame>(this, "Panel1", "TsPanel");
    Panel1->setGeometry(rect());
    Panel1->setAutoFillBackground(true);
    Panel1->setPalette(QPalette(Qt::white));
    lab = MakeControl<TClickLabel>(Panel1, "lab", "TsLabel");
    lab->move(32, 1);
    lab->setCursor(Qt::PointingHandCursor);
    // The title takes the program font at 10 points when the shell has one, otherwise the default
    // font.
    if (Shell() && Shell()->ProgramFont) {
        QFont font = *Shell()->ProgramFont;
        font.setPointSize(10);
        lab->setFont(font);
    }
    CheckImage = MakeControl<TClickLabel>(Panel1, "CheckImage", "TImage");
    CheckImage->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    CheckImage->setGeometry(8, 1, 16, 17);
    CheckImage->setCursor(Qt::PointingHandCursor);
    // The check mark starts hidden; building and answer clicks show it while the group has a
    // checked answer.
    CheckImage->hide();
    lab->OnClick = [this] { labClick(); };
    CheckImage->OnClick = [this] { CheckImageClick(); };
}

void TSymptomGroupFrame::labClick() {
    ShowSymptomGroup(page_, Tag);
}

void TSymptomGroupFrame::CheckImageClick() {
    // Check boxes are cleared by click(), which runs InboxClick for each; the mark is hidden
    // afterwards whatever those calls set.
    ClearSymptomGroup(page_, Tag);
    CheckImage->hide();
}

void TSymptomGroupFrame::InboxClick() {
    // Any answer click hides the old result and marks the answers changed before the check mark
    // follows the group's current state.
    HidePunctResult(page_);
    MarkAnswersChanged(page_);
    CheckImage->setVisible(!SymptomGroupIsEmpty(page_, Tag));
}

TPunctPage::TPunctPage(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PunctPage"));
    SetControlClass(this, "TsPanel");
    InqScrollBox2 = MakeControl<QScrollArea>(this, "InqScrollBox2", "TsScrollBox");
    // GroupRows is 410 wide from the start; makeRow grows only its height.
    GroupRows = new QWidget;
    GroupRows->resize(410, 10);
    InqScrollBox2->setWidget(GroupRows);
    PunctResultBox = new TPunctBox(this);
    PunctResultBox->setObjectName(QStringLiteral("PunctResultBox"));
    TreatmentCount2 =
        MakeControl<QPushButton>(this, "TreatmentCount2", "TsButton", QStringLiteral("Calculate"));
    TreatmentCount2Image = MakeControl<TClickLabel>(this, "TreatmentCount2Image", "TImage");
    TreatmentCount2Image->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(24, 24));
    TreatmentCount2Image->setCursor(Qt::PointingHandCursor);
    // 13 rows by 3 columns, read-only, with the delegate colouring column 0.
    PunctGrid = MakeControl<QTableWidget>(this, "PunctGrid", "TStringGrid", 13, 3);
    PunctGrid->setItemDelegate(new PunctGridColours(PunctGrid));
    PunctGrid->horizontalHeader()->hide();
    PunctGrid->verticalHeader()->hide();
    PunctGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The button and the image both run the calculation, each passing itself as the sender.
    connect(TreatmentCount2, &QPushButton::clicked, this, [this] { TreatmentCount2Click(TreatmentCount2); });
    TreatmentCount2Image->OnClick = [this] { TreatmentCount2Click(TreatmentCount2Image); };
    // A widget not yet shown gets its resize event only when shown, so layOut is run directly to
    // place the children now.
    resize(900, 600);
    layOut();
}

void TPunctPage::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layOut();
}

// The group list and the grid on the left, the answers and the result on the right.
void TPunctPage::layOut() {
    // The grid needs 13 rows of 24 pixels plus 4, 316. On a 900x600 page the list is 234 high (600
    // - 316 - 50), the buttons sit at y 242, the grid at 278 with its full 316, and the result box
    // starts at x 308, 592 wide. Below 486 high the list stays 120 and the grid shrinks, never
    // under 60.
    const int leftWidth = 300;
    const int gridHeight = 13 * 24 + 4;
    InqScrollBox2->setGeometry(0, 0, leftWidth, std::max(height() - gridHeight - 50, 120));
    TreatmentCount2->setGeometry(34, InqScrollBox2->height() + 8, 150, 30);
    TreatmentCount2Image->setGeometry(2, InqScrollBox2->height() + 8, 30, 30);
    // Where the page is lower than the whole grid, the grid scrolls.
    const int gridTop = InqScrollBox2->height() + 44;
    PunctGrid->setGeometry(0, gridTop, leftWidth, std::max(std::min(gridHeight, height() - gridTop), 60));
    PunctResultBox->setGeometry(leftWidth + 8, 0, std::max(width() - leftWidth - 8, 200), height());
    // The answer frames follow the result box so they keep lying exactly over it.
    for (TSymptomFrame* frame : SymptomFrames)
        if (frame)
            frame->setGeometry(PunctResultBox->geometry());
}

QString RuleFolder() {
    const QString language = CurrentLanguage();
    // A language whose name fails IsPlainLanguageName falls back to English.
    const QString plain = IsPlainLanguageName(language) ? language : QStringLiteral("English");
    return QDir(ProgramFolder()).filePath(QStringLiteral("main/") + plain);
}

// Building ------------------------------------------------------------------

void BuildSymptomQuestionnaire(TPunctPage* Page, bool LoadRules, bool BuildPage) {
    if (LoadRules) {
        const QString path = QDir(ProgramFolder()).filePath(QStringLiteral("main/lo01.txt"));
        const auto rules = ReadLoRules(path);
        // Unreadable rules leave all twelve rules zeroed, and their first four numbers are copied
        // into LoRuleTable either way.
        Page->LoRules = rules.value_or(std::array<LoRule, 12>{});
        for (int q = 0; q < 12; ++q)
            for (int k = 0; k < 4; ++k)
                Page->LoRuleTable[q][k] = Page->LoRules[q].numbers[k];
        // Without the pairing rules the questionnaire and the recipes still work.
        if (!rules)
            Dialogs::ShowMessage(text("LoRulesUnreadable", "The pairing rules cannot be read; the diagnosis "
                                                           "goes on without them:") +
                                 u'\n' + QDir::toNativeSeparators(path));
    }
    // With BuildPage false only the rules are reloaded and the questionnaire stays as it is.
    if (!BuildPage)
        return;
    freeBuild(Page);
    takeShownTest(Page);
    // The stored answers are those of the test just taken, or empty when it has no row.
    const QString stored =
        FindPunctTreatmentRow(Page->AnswersTest)
            ? DataModule2->PunctTreatmentTable->FieldByName(QStringLiteral("TREATMENT")).AsString()
            : QString();
    // One position runs through the choices and then every symptom, in the order
    // EncodeQuestionnaireAnswers writes them.
    int position = 1;
    const QString folder = RuleFolder();

    const QString title = text("NosGroup", "Nosological group");
    TSymptomGroupFrame* row0 = makeRow(Page, 0, title);
    int y = 0;
    TSymptomFrame* frame0 = makeFrame(Page, 0, title, y);
    const QList<ChoiceLine> choices = ParseChoiceLines(
        ReadRuleLines(folder + QStringLiteral("/diag_m.txt")).value_or(QStringList()).join(u'\n'));
    for (int j = 0; j < choices.size(); ++j) {
        // The choices share frame0's content as parent, so they are mutually exclusive: if the
        // stored text marks several, only the last stays checked.
        auto* button =
            MakeControl<QRadioButton>(frame0->Box->Content, "Choice", "TsRadioButton", choices[j].caption);
        button->adjustSize();
        button->setGeometry(26, y, button->width() + 26, button->height());
        // Tag packs the choice number into the low 16 bits and its index above; ParseChoiceLines
        // keeps numbers in 0 to 65535, so number 7 at index 2 gives 7 + 131072 = 131079.
        button->setProperty("Tag", choices[j].number + j * 65536);
        applyStored(button, stored, position);
        // Each answer is tied to the row of its group, so a click updates that row's check mark.
        QObject::connect(button, &QAbstractButton::clicked, row0, [row0] { row0->InboxClick(); });
        y += button->height() + 4;
        // Lets the window repaint during a long build while user input waits, so no click reaches
        // the half-built page.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    closeList(frame0, y);
    row0->CheckImage->setVisible(!SymptomGroupIsEmpty(Page, 0));

    const QList<SymptomLine> symptoms = ParseSymptomLines(
        ReadRuleLines(folder + QStringLiteral("/diag03.txt")).value_or(QStringList()).join(u'\n'));
    int k = 0;
    TSymptomFrame* frame = frame0;
    TSymptomGroupFrame* row = row0;
    for (int i = 0; i < symptoms.size(); ++i) {
        const SymptomLine& s = symptoms[i];
        // A group beyond the tenth goes on in the tenth.
        if (s.group != QLatin1String("*") && k < 10) {
            if (k > 0)
                closeList(frame, y);
            ++k;
            row = makeRow(Page, k, s.group);
            frame = makeFrame(Page, k, s.group, y);
        }
        auto* box = MakeControl<QCheckBox>(frame->Box->Content, "Symptom", "TsCheckBox", s.caption);
        box->adjustSize();
        box->setGeometry(26, y, box->width() + 26, box->height());
        // Tag is the symptom's index and its weights are appended in the same order, so
        // SymptomWeights[Tag] is that symptom's weight text.
        box->setProperty("Tag", i);
        applyStored(box, stored, position);
        QObject::connect(box, &QAbstractButton::clicked, row, [row] { row->InboxClick(); });
        Page->SymptomWeights << s.weights;
        y += box->height() + 4;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (k > 0)
        closeList(frame, y);
    for (int g = 1; g <= k; ++g)
        Page->SymptomGroupRows[g]->CheckImage->setVisible(!SymptomGroupIsEmpty(Page, g));
    // Stored answers applied while building are not a change to save.
    Page->AnswersChanged = false;
}

// Answers -------------------------------------------------------------------

void ShowSymptomGroup(TPunctPage* Page, int Group) {
    // The current group is hidden and unbolded first; an invalid or unbuilt Group then returns
    // with nothing shown while CurrentSymptomGroup still names the hidden group.
    const int current = Page->CurrentSymptomGroup;
    if (current >= 0 && Page->SymptomFrames[current]) {
        Page->SymptomFrames[current]->hide();
        QFont font = Page->SymptomGroupRows[current]->lab->font();
        font.setBold(false);
        Page->SymptomGroupRows[current]->lab->setFont(font);
    }
    if (Group > 10 || Group < 0 || !Page->SymptomFrames[Group])
        return;
    Page->CurrentSymptomGroup = Group;
    Page->SymptomFrames[Group]->show();
    // raise puts the frame above the result box and the other frames, which share its geometry.
    Page->SymptomFrames[Group]->raise();
    QFont font = Page->SymptomGroupRows[Group]->lab->font();
    font.setBold(true);
    Page->SymptomGroupRows[Group]->lab->setFont(font);
    // The bold title is wider, so the label is resized to fit.
    Page->SymptomGroupRows[Group]->lab->adjustSize();
}

void ClearSymptomGroup(TPunctPage* Page, int Group) {
    if (Group < 0 || Group > 10 || !Page->SymptomFrames[Group])
        return;
    for (QAbstractButton* b : answers(Page->SymptomFrames[Group])) {
        if (!b->isChecked())
            continue;
        // Radio buttons are unchecked directly and send no clicked signal; check boxes go through
        // click(), which runs their row's InboxClick as a user click would.
        if (qobject_cast<QRadioButton*>(b)) {
            // An exclusive radio button cannot be unchecked on its own.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        } else {
            b->click();
        }
    }
}

bool SymptomGroupIsEmpty(TPunctPage* Page, int Group) {
    // A group outside 0 to 10, or not built, counts as empty.
    if (Group < 0 || Group > 10 || !Page->SymptomFrames[Group])
        return true;
    for (QAbstractButton* b : answers(Page->SymptomFrames[Group]))
        if (b->isChecked())
            return false;
    return true;
}

void ResetSymptomAnswers(TPunctPage* Page) {
    // An empty text unchecks every answer and hides every check mark.
    ApplyQuestionnaireAnswers(Page, QString());
}

void MarkAnswersChanged(TPunctPage* Page) {
    Page->AnswersChanged = true;
}

void HidePunctResult(TPunctPage* Page) {
    Page->PunctResultBox->hide();
}

QString EncodeQuestionnaireAnswers(TPunctPage* Page) {
    // One character per answer, frames by slot and buttons in child order: three choices with the
    // second picked, then two symptoms with the first checked, give "01010". No built frames give
    // an empty text.
    QString encoded;
    for (TSymptomFrame* frame : Page->SymptomFrames)
        if (frame)
            for (QAbstractButton* b : answers(frame))
                encoded += b->isChecked() ? u'1' : u'0';
    return encoded;
}

// A text shorter than the questionnaire leaves the answers past its end
// unchecked; one longer is read as far as the questionnaire goes.
void ApplyQuestionnaireAnswers(TPunctPage* Page, const QString& Answers) {
    int position = 1;
    // Each built group's check mark shows whether any of its answers was set here; row g exists
    // whenever frame g does, since building makes them in pairs.
    for (int g = 0; g <= 10; ++g) {
        TSymptomFrame* frame = Page->SymptomFrames[g];
        if (!frame)
            continue;
        bool any = false;
        for (QAbstractButton* b : answers(frame)) {
            const bool on = position <= Answers.size() && Answers[position - 1] == u'1';
            // A checked radio button must lose exclusivity before it can be unchecked;
            // setChecked(false) alone leaves it checked.
            if (!on && b->isChecked() && qobject_cast<QRadioButton*>(b)) {
                b->setAutoExclusive(false);
                b->setChecked(false);
                b->setAutoExclusive(true);
            } else {
                b->setChecked(on);
            }
            any = any || on;
            ++position;
        }
        Page->SymptomGroupRows[g]->CheckImage->setVisible(any);
    }
}

// Storage -------------------------------------------------------------------

void SavePunctTreatment(TPunctPage* Page) {
    // Nothing is written when the answers are unchanged since the last build or load, or when no
    // test was taken.
    if (!Page->AnswersChanged || Page->AnswersTest.IsEmpty())
        return;
    // The answers go to the test they were loaded for, whichever test the pages show now.
    const TreatmentTestKey& test = Page->AnswersTest;
    const bool found = FindPunctTreatmentRow(test);
    // StoreTreatmentRow is told whether a row for the test was found.
    StoreTreatmentRow(DataModule2->PunctTreatmentTable, found, test, EncodeQuestionnaireAnswers(Page));
}

void LoadPunctTreatment(TPunctPage* Page) {
    takeShownTest(Page);
    // With no stored row every answer is cleared; either way the loaded state counts as unchanged
    // and the choice group is shown first.
    if (FindPunctTreatmentRow(Page->AnswersTest)) {
        ApplyQuestionnaireAnswers(
            Page, DataModule2->PunctTreatmentTable->FieldByName(QStringLiteral("TREATMENT")).AsString());
        Page->InqScrollBox2->update();
    } else {
        ResetSymptomAnswers(Page);
    }
    Page->AnswersChanged = false;
    ShowSymptomGroup(Page, 0);
}

bool TPunctPage::eventFilter(QObject* watched, QEvent* event) {
    // Only releases on objects whose "clickable" property is true open the locator, and the event
    // still goes on to the base filter.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("clickable").toBool())
        TreatLabelClick(watched);
    return QFrame::eventFilter(watched, event);
}

void TPunctPage::TreatLabelClick(QObject* Sender) {
    auto* label = qobject_cast<QLabel*>(Sender);
    if (!label || !BodyForm)
        return;
    // The locator is moved to the shell window's position when there is a shell, then shows the
    // point named by the label's text.
    if (Shell())
        BodyForm->move(Shell()->Window()->pos());
    BodyForm->ShowDot(label->text());
    BodyForm->show();
}
