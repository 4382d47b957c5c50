/*
 * Builds the questions of the chosen kind from the questionnaire INI as labels, check marks, open
 * icons and answer panels on the panel's scrolled rows, and answers the clicks forwarded to them.
 * QuestionArray holds one slot per question of the file, filled only inside the shown range;
 * shown() walks the filled slots in order, and the other functions work through it. Stored
 * questionnaires are INQUIRER rows filtered by client and kind and found by their formatted date:
 * LoadInquirer turns RESULT into marked answers, and SaveInquirer does the reverse. Rebuilds pair
 * FreeInquirer with BuildInquirer.
 */
#include "InquirerUnit.h"

#include "AnswerButton.h"
#include "ClientUnit.h"
#include "ControlClass.h"
#include "DataUnit.h"
#include "DateText.h"
#include "Dialogs.h"
#include "IBTable.h"
#include "InquirerIni.h"
#include "InquirerPanel.h"
#include "InquirerResult.h"
#include "LanguageFile.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "SkinStyle.h"
#include "ULocalization.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Positions of the built controls in InquirerBox, in pixels.
constexpr int FirstTop = 20;
constexpr int LabelLeft = 35;
constexpr int LabelWidth = 250;
constexpr int MarkLeft = 15;
// With these values the icons and answer panels start at 35 + 250 + 10 = 295 px, just right of the
// label column.
constexpr int IconLeft = LabelLeft + LabelWidth + 10;
constexpr int FontHeight = 15;
constexpr int IconSize = 16;

// One slot per question of the file; only the shown ones hold a question.
std::optional<std::vector<std::unique_ptr<TInquirerQuestion>>> QuestionArray;
// The file the questions were built from: it follows the language.
QString builtFrom;
// The number of questions in the whole file as last read, not the number shown for the current
// kind.
int QuestionCount = 0;

// Every helper reaches the panel through the shell on each call rather than keeping a pointer.
TInquirerPanel* panel() {
    return Shell()->Panel<TInquirerPanel>();
}

// The kind is the combo's index, and typeText stores that same number in INQTYPE, so the order of
// the combo's items decides which stored rows belong to which kind.
int shownType() {
    return panel()->DiagnosticType->currentIndex();
}

QString typeText() {
    return QString::number(shownType());
}

// Null slots lie outside the shown range. With no array (before a build or after FreeInquirer) the
// list is empty, and every loop over it does nothing.
QList<TInquirerQuestion*> shown() {
    QList<TInquirerQuestion*> questions;
    if (QuestionArray)
        for (const auto& q : *QuestionArray)
            if (q)
                questions << q.get();
    return questions;
}

QPixmap picture(const char* relative) {
    return QPixmap(ResolvePath(ProgramFolder(), QLatin1String(relative)));
}

QFont answerFont() {
    QFont font;
    font.setPixelSize(FontHeight);
    return font;
}

TClickLabel* makeIcon(QWidget* parent, const QString& name, const QPixmap& pixmap, int left, int top) {
    auto* icon = new TClickLabel(parent);
    icon->setObjectName(name);
    SetControlClass(icon, "TImage");
    // A missing picture shows nothing; the place stays clickable.
    icon->setPixmap(pixmap);
    icon->setGeometry(left, top, pixmap.isNull() ? IconSize : pixmap.width(),
                      pixmap.isNull() ? IconSize : pixmap.height());
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}

int boxWidth() {
    return panel()->InquirerBox->viewport()->width();
}

// The scrolled area reaches below the lowest control.
void fitRows() {
    // The rows get a bottom margin equal to FirstTop below the lowest label or open answer panel.
    // Closed panels are not counted because they take no place.
    int bottom = 0;
    for (const TInquirerQuestion* q : shown()) {
        bottom = std::max(bottom, q->label->geometry().bottom());
        if (!q->answerPanel->isHidden())
            bottom = std::max(bottom, q->answerPanel->geometry().bottom());
    }
    panel()->InquirerRows->resize(boxWidth(), bottom + FirstTop);
}

void uncheckAll(TInquirerQuestion* q) {
    for (QRadioButton* b : q->answers) {
        // An exclusive button cannot be unchecked while it is the checked one.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// The position of the question's first checked answer, from 0; -1 for none.
int markedAnswer(const TInquirerQuestion* q) {
    // A hidden check mark means unanswered even if a button is still checked, so the mark decides
    // and not the buttons.
    if (q->checkMark->isHidden())
        return -1;
    for (int i = 0; i < q->answers.size(); ++i)
        if (q->answers[i]->isChecked())
            return i;
    return -1;
}

QString clientCode() {
    // An empty code stands for "no client" to every caller; it is returned when the clients table
    // is closed or empty.
    TIBTable* clients = DataModule2->ClientsTable;
    if (!clients->Active() || clients->IsEmpty())
        return QString();
    return clients->FieldByName(QStringLiteral("CODE_CLIENT")).AsString().trimmed();
}

// The client's questionnaires of the shown kind, oldest first.
TIBTable* clientQuestionnaires(const QString& code) {
    // The ID and INQTYPE filter with the INQDATE index makes the table walk this client's rows of
    // the shown kind in date order. The filter stays set after return, so later First/Next loops
    // and IsEmpty see only these rows.
    TIBTable* t = DataModule2->InquirerTable;
    t->IndexOrder = QStringLiteral("\"INQDATE\"");
    t->SetFilter(TFilter::Equal(QStringLiteral("ID"), code)
                     .And(TFilter::Equal(QStringLiteral("INQTYPE"), typeText())));
    t->SetFiltered(true);
    if (!t->Active())
        t->Open();
    return t;
}

QString rowDate(TIBTable* t) {
    // An invalid date gives empty text, which locateQuestionnaire can never match because it
    // rejects text that does not parse.
    const QDateTime moment = t->FieldByName(QStringLiteral("INQDATE")).AsDateTime();
    return moment.isValid() ? DateText::FormatDateTime(moment) : QString();
}

// Puts the cursor on the questionnaire dated `text`; false when there is none.
bool locateQuestionnaire(TIBTable* t, const QString& text) {
    // Parsing and then formatting again puts the typed text into the same form rowDate produces,
    // so both sides of the comparison come from one formatter.
    const QDateTime wanted = DateText::ParseDateTime(text.trimmed());
    if (!wanted.isValid())
        return false;
    const QString canonical = DateText::FormatDateTime(wanted);
    // On a match the cursor stays on that row for the caller to read or edit; otherwise it ends at
    // Eof.
    for (t->First(); !t->Eof(); t->Next())
        if (rowDate(t) == canonical &&
            t->FieldByName(QStringLiteral("INQTYPE")).AsString().trimmed() == typeText())
            return true;
    return false;
}

void fillDateList(const QString& code) {
    QComboBox* dates = panel()->SymptomDate;
    dates->clear();
    TIBTable* t = clientQuestionnaires(code);
    for (t->First(); !t->Eof(); t->Next())
        dates->addItem(rowDate(t));
}

bool selectLastDate() {
    QComboBox* dates = panel()->SymptomDate;
    if (dates->count() == 0)
        return false;
    // The last item is the newest because clientQuestionnaires lists oldest first.
    dates->setCurrentIndex(dates->count() - 1);
    return true;
}

// Now, or, when a listed questionnaire has this second, the first later
// second that none has, so a new questionnaire never replaces a stored one.
QString newDateText() {
    QComboBox* dates = panel()->SymptomDate;
    QDateTime moment = QDateTime::currentDateTime();
    // Milliseconds are dropped so the moment compares at whole seconds. For example, with 10:15:30
    // and 10:15:31 listed and the clock at 10:15:30.7, the loop yields 10:15:32.
    moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    while (dates->findText(DateText::FormatDateTime(moment)) >= 0)
        moment = moment.addSecs(1);
    return DateText::FormatDateTime(moment);
}

void startNewQuestionnaire() {
    // Only the edit text changes. The date joins the list when SaveInquirer stores it.
    panel()->SymptomDate->setEditText(newDateText());
}

// A question's answers are sized when it is first opened: sizing a button
// polishes it, and the answers of closed questions are not on the screen.
void placeAnswers(TInquirerQuestion* q) {
    if (q->answersPlaced)
        return;
    const int width = boxWidth();
    // With a 600 px viewport each button is 600 - 295 - 24 = 281 px wide and the panel 285 px. The
    // panel height starts at 15 and grows by h + 5 per button, so two buttons of 20 px give 65.
    const int buttonWidth = std::max(width - IconLeft - 24, 1);
    int height = 15;
    int top = 10;
    for (QRadioButton* button : q->answers) {
        // A long answer takes as many lines as it needs.
        const int h = button->heightForWidth(buttonWidth);
        button->setGeometry(2, top, buttonWidth, h);
        top += h + 5;
        height += h + 5;
    }
    q->answerPanel->resize(std::max(width - IconLeft - 20, 1), height);
    q->answersPlaced = true;
}

// Every control of each later question moves by dy. This keeps the list flowing when one answer
// panel opens (positive dy) or closes (negative dy).
void shiftLater(int index, int dy) {
    const QList<TInquirerQuestion*> questions = shown();
    for (int i = index + 1; i < questions.size(); ++i) {
        TInquirerQuestion* q = questions[i];
        for (QWidget* w : {static_cast<QWidget*>(q->openIcon), static_cast<QWidget*>(q->checkMark),
                           static_cast<QWidget*>(q->answerPanel), static_cast<QWidget*>(q->label)})
            w->move(w->x(), w->y() + dy);
    }
}

} // namespace

QString InquirerIniPath() {
    // A language may bring its own questionnaire, Inquirer<language>.INI, as
    // it brings its own tables; the delivered one serves every other.
    const QString language = CurrentLanguage();
    // Only a name that IsPlainLanguageName accepts becomes part of a file name; any other falls
    // back to the delivered file.
    if (IsPlainLanguageName(language)) {
        const QString own =
            ResolvePath(ProgramFolder(), QStringLiteral("Inquirer") + language + QStringLiteral(".INI"));
        if (QFileInfo(own).isFile())
            return own;
    }
    return ResolvePath(ProgramFolder(), QStringLiteral("Inquirer.INI"));
}

void ShowInquirerPanel(TShell* Form) {
    TInquirerPanel* p = Form->Panel<TInquirerPanel>();
    // The questions of the language chosen since they were built.
    if (QuestionArray && builtFrom != InquirerIniPath()) {
        FreeInquirer();
        BuildInquirer();
    }
    ShowOnlyPanel(Form, p);
    const QString code = clientCode();
    // The panel enables saving only while a client is selected.
    p->SetClientChosen(!code.isEmpty());
    fillDateList(code);
    // The newest stored questionnaire is shown when there is one; otherwise a fresh date and no
    // marked answers.
    if (selectLastDate())
        LoadInquirer();
    else {
        startNewQuestionnaire();
        ResetInquirer();
    }
    Form->PanelId = 5;
    ShowInquirerResult();
}

// Unlike FreeInquirer this deletes no widget: the records hold only raw pointers.
void ResetQuestionArray() {
    QuestionArray.reset();
}

void BuildInquirer() {
    builtFrom = InquirerIniPath();
    const QList<InquirerQuestion> file = ReadInquirerIni(builtFrom);
    QuestionCount = static_cast<int>(file.size());
    // emplace discards earlier records without deleting their widgets, so callers free the
    // previous build first.
    QuestionArray.emplace();
    QuestionArray->resize(file.size());

    QWidget* rows = panel()->InquirerRows;
    const QPixmap check = picture("icons\\galka.bmp");
    const QPixmap closed = picture("icons\\close1.bmp");
    // Only file indices in [range.first, range.end) get a question. Object names use the file's
    // number j + 1, so a question keeps its names under every kind that shows it.
    const QuestionRange range = ShownQuestionRange(shownType(), QuestionCount);
    int y = FirstTop;
    for (int j = range.first; j < range.end; ++j) {
        const QString number = QString::number(j + 1);
        auto q = std::make_unique<TInquirerQuestion>();

        q->label = new QLabel(rows);
        q->label->setObjectName(QStringLiteral("InquirerQuestion") + number);
        q->label->setTextFormat(Qt::PlainText);
        q->label->setFont(answerFont());
        q->label->setWordWrap(true);
        q->label->setText(file[j].text);
        // The label wraps to as many lines as its text needs but is never shorter than one font
        // height. The next question starts 20 px below it.
        q->label->setGeometry(LabelLeft, y, LabelWidth,
                              std::max(q->label->heightForWidth(LabelWidth), FontHeight));

        // The mark sits 3 px above the label's top, the icon 3 px below it, and the answer panel
        // 10 px below.
        q->checkMark = makeIcon(rows, QStringLiteral("InquirerCheck") + number, check, MarkLeft, y - 3);
        q->checkMark->hide();
        TClickLabel* mark = q->checkMark;
        // Each lambda captures its own widget and passes it as Sender. The handlers then find the
        // question by comparing pointers.
        mark->OnClick = [mark] { Shell()->Panel<TInquirerPanel>()->CheckImageClick(mark); };

        q->openIcon = makeIcon(rows, QStringLiteral("InquirerIcon") + number, closed, IconLeft, y + 3);
        TClickLabel* icon = q->openIcon;
        icon->OnClick = [icon] { Shell()->Panel<TInquirerPanel>()->TempImageClick(icon); };

        q->answerPanel = new QFrame(rows);
        q->answerPanel->setObjectName(QStringLiteral("InquirerAnswers") + number);
        SetControlClass(q->answerPanel, "TsPanel");
        q->answerPanel->setFrameShape(QFrame::NoFrame);
        FillBackground(q->answerPanel, Qt::white);
        q->answerPanel->move(IconLeft, y + 10);
        for (int k = 0; k < file[j].answers.size(); ++k) {
            auto* button = new TAnswerButton(q->answerPanel);
            button->setObjectName(QStringLiteral("InquirerAnswer%1_%2").arg(number).arg(k + 1));
            SetControlClass(button, "TsRadioButton");
            button->setFont(answerFont());
            button->setText(file[j].answers[k].text);
            button->setCursor(Qt::PointingHandCursor);
            QObject::connect(button, &QRadioButton::clicked, button,
                             [button] { Shell()->Panel<TInquirerPanel>()->TempRadioClick(button); });
            q->answers << button;
            // Comments line up with answers by index; ShowInquirerResult reads them with value(i),
            // which gives empty text for a missing one.
            q->comments << file[j].answers[k].comment;
        }
        // Hidden and still unsized: placeAnswers sizes the buttons when the question is first
        // opened.
        q->answerPanel->hide();
        // The icon stays clickable above its open answers.
        q->openIcon->raise();
        // The check mark is left hidden until an answer is marked.
        for (QWidget* w : {static_cast<QWidget*>(q->label), static_cast<QWidget*>(q->openIcon)})
            w->show();

        y += q->label->height() + 20;
        (*QuestionArray)[j] = std::move(q);
    }
    fitRows();
}

void FreeInquirer() {
    if (QuestionArray)
        for (auto& q : *QuestionArray)
            if (q) {
                // The records hold raw pointers, so each widget is deleted here. Deleting the
                // answer panel also deletes its buttons as Qt children.
                delete q->label;
                delete q->checkMark;
                delete q->openIcon;
                delete q->answerPanel;
                q.reset();
            }
    QuestionArray.reset();
}

int InquirerQuestionCount() {
    return QuestionCount;
}

QList<const TInquirerQuestion*> ShownQuestions() {
    QList<const TInquirerQuestion*> questions;
    for (TInquirerQuestion* q : shown())
        questions << q;
    return questions;
}

// The question is found by its icon pointer. Opening places the answers first so the panel's
// height is known before later questions move down by it; for example, a 65 px panel moves every
// later control 65 px.
void ToggleQuestion(QObject* icon) {
    const QList<TInquirerQuestion*> questions = shown();
    for (int i = 0; i < questions.size(); ++i) {
        TInquirerQuestion* q = questions[i];
        if (q->openIcon != icon)
            continue;
        if (!q->answerPanel->isHidden()) {
            q->openIcon->setPixmap(picture("icons\\close1.bmp"));
            q->answerPanel->hide();
            shiftLater(i, -q->answerPanel->height());
        } else {
            placeAnswers(q);
            q->openIcon->setPixmap(picture("icons\\open.bmp"));
            q->answerPanel->show();
            shiftLater(i, q->answerPanel->height());
        }
        fitRows();
        return;
    }
}

void MarkQuestionAnswered(QObject* button) {
    auto* clicked = qobject_cast<QRadioButton*>(button);
    // A click that leaves the button unchecked, or a sender that is not a radio button, changes
    // nothing. The question is the one whose first answer shares the clicked button's parent
    // panel.
    if (!clicked || !clicked->isChecked())
        return;
    for (TInquirerQuestion* q : shown())
        if (!q->answers.isEmpty() && q->answers.first()->parent() == clicked->parent()) {
            q->checkMark->show();
            return;
        }
}

void ClearQuestionAnswer(QObject* mark) {
    for (TInquirerQuestion* q : shown())
        if (q->checkMark == mark) {
            q->checkMark->hide();
            // Clicking the check mark clears the question: the mark hides and every button is
            // unchecked.
            uncheckAll(q);
            return;
        }
}

void ResetInquirer() {
    for (TInquirerQuestion* q : shown()) {
        q->checkMark->hide();
        uncheckAll(q);
    }
}

void NewInquirer() {
    ResetInquirer();
    startNewQuestionnaire();
}

void ChangeInquirerType() {
    TInquirerPanel* p = panel();
    fillDateList(clientCode());
    // The box is hidden while its contents are freed and rebuilt, and shown again once the new
    // kind's questionnaire is loaded.
    p->InquirerBox->hide();
    FreeInquirer();
    BuildInquirer();
    // The dates are filled before the rebuild; both read the kind only from the combo, so their
    // order does not matter.
    if (selectLastDate())
        LoadInquirer();
    else
        startNewQuestionnaire();
    ShowInquirerResult();
    p->InquirerBox->show();
}

void LoadInquirer() {
    TIBTable* t = clientQuestionnaires(clientCode());
    // A date that names no stored questionnaire (one being typed) leaves the
    // answers given so far as they are.
    if (t->IsEmpty() || !locateQuestionnaire(t, panel()->SymptomDate->currentText()))
        return;
    // Answers are parsed up to the number of shown questions. A value of 0 or above the question's
    // answer count leaves it unmarked; for example, "3&" on a question with 2 answers marks
    // nothing.
    ResetInquirer();
    const QList<TInquirerQuestion*> questions = shown();
    const QList<int> answers = ParseInquirerResult(t->FieldByName(QStringLiteral("RESULT")).AsString(),
                                                   static_cast<int>(questions.size()));
    for (int i = 0; i < answers.size(); ++i) {
        TInquirerQuestion* q = questions[i];
        const int v = answers[i];
        if (v < 1 || v > q->answers.size())
            continue;
        q->checkMark->show();
        // Checking an auto-exclusive button unchecks its siblings in the same answer panel.
        q->answers[v - 1]->setChecked(true);
    }
}

bool SaveInquirer() {
    const QString code = clientCode();
    if (code.isEmpty())
        return false;
    QComboBox* dates = panel()->SymptomDate;
    // The date comes from the edit text, so a date typed or set by startNewQuestionnaire is saved
    // as a new row.
    const QDateTime moment = DateText::ParseDateTime(dates->currentText().trimmed());
    if (!moment.isValid()) {
        Dialogs::MessageDlg(
            ProgramText(QStringLiteral("InquirerNoDate"),
                        QStringLiteral("The date and time of the questionnaire are not valid:")) +
                QLatin1Char(' ') + dates->currentText(),
            DialogKind::Warning, QMessageBox::Ok);
        return false;
    }
    QList<int> answers;
    // Adding 1 turns -1 (unanswered) into 0 and the first answer's index 0 into 1, the numbering
    // the RESULT format uses.
    for (const TInquirerQuestion* q : shown())
        answers << markedAnswer(q) + 1;

    TIBTable* t = clientQuestionnaires(code);
    // A row with the same date and kind is edited in place; otherwise a row is appended. So saving
    // twice under one date keeps a single row.
    const bool found = locateQuestionnaire(t, dates->currentText());
    try {
        if (found)
            t->Edit();
        else
            t->Append();
        // All four fields are written even on Edit, so the row always matches what the panel
        // shows.
        t->FieldByName(QStringLiteral("ID")).SetAsString(code);
        t->FieldByName(QStringLiteral("INQDATE")).SetAsDateTime(moment);
        t->FieldByName(QStringLiteral("INQTYPE")).SetAsString(typeText());
        t->FieldByName(QStringLiteral("RESULT")).SetAsString(FormatInquirerResult(answers));
        t->Post();
    } catch (...) {
        // A failed post leaves no row half made.
        if (t->GetState() != TDataSet::State::Browse)
            t->Cancel();
        throw;
    }
    // After the reload, searching again by the formatted date puts the cursor back on the saved
    // row.
    t->Refresh();
    const QString text = DateText::FormatDateTime(moment);
    // The export reads the row just saved.
    locateQuestionnaire(t, text);
    // Only a newly appended date joins the list, where it is selected as the last item.
    if (!found) {
        dates->addItem(text);
        dates->setCurrentIndex(dates->count() - 1);
    }
    return true;
}

void ShowInquirerResult() {
    QTextEdit* memo = panel()->ResultMemo;
    memo->clear();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(Qt::black);
    QTextCursor cursor(memo->document());
    bool first = true;
    // Each answered question adds three blocks: its text, the indented answer with its comment,
    // and an empty line. insertBlock runs only between blocks, so the memo does not begin with an
    // empty line.
    for (const TInquirerQuestion* q : shown()) {
        const int i = markedAnswer(q);
        if (i < 0)
            continue;
        for (const QString& line :
             {q->label->text(),
              QStringLiteral("   ") + q->answers[i]->text() + QStringLiteral("-    ") + q->comments.value(i),
              QString()}) {
            if (!first)
                cursor.insertBlock();
            cursor.insertText(line, format);
            first = false;
        }
    }
}

// Only answer panels already placed are widened; the others take the current width when first
// opened. Heights stay as they are, so buttons are not rewrapped here.
void FitInquirerWidths() {
    const int width = boxWidth();
    for (TInquirerQuestion* q : shown()) {
        if (!q->answersPlaced)
            continue;
        const int left = q->answerPanel->x();
        q->answerPanel->resize(std::max(width - left - 20, 1), q->answerPanel->height());
        for (QRadioButton* b : q->answers)
            b->resize(std::max(width - left - 24, 1), b->height());
    }
    fitRows();
}

void ApplyInquirerLanguage(TShell* Form) {
    // The message texts are set even when the panel has not been built.
    MessageTexts().TextSafeFile = ProgramText(QStringLiteral("SafeFile"), QStringLiteral("Save file"));
    MessageTexts().TextAddAns = ProgramText(
        QStringLiteral("AddAns"), QStringLiteral("The answers were added to the spreadsheet file:"));
    // With the panel not built, only the message texts change.
    TInquirerPanel* p = Form->Built<TInquirerPanel>(PanelButton::Inquirer);
    if (!p)
        return;
    p->SymptomList->setText(QStringLiteral("  ") +
                            ProgramText(QStringLiteral("KindOfTest"), QStringLiteral("Kind of Test")));
    p->Recomendations->setText(QStringLiteral("  ") +
                               ProgramText(QStringLiteral("Info"), QStringLiteral("Information")));
    p->MakeNewButton->setText(ProgramText(QStringLiteral("NewButton"), QStringLiteral("New")));
    // The kinds are chosen by their place in the list, so only their names change.
    const char* const kinds[][2] = {{"KindObservation", "Diagnosis by observation"},
                                    {"KindHearing", "Diagnosis by hearing & smelling"},
                                    {"KindInquiry", "Diagnosis by inquiry"},
                                    {"KindAll", "All"}};
    // At most four names are set, and never beyond the combo's own item count.
    for (int i = 0; i < 4 && i < p->DiagnosticType->count(); ++i)
        p->DiagnosticType->setItemText(i,
                                       ProgramText(QLatin1String(kinds[i][0]), QLatin1String(kinds[i][1])));
    p->sBitBtn1->setText(ProgramText(QStringLiteral("AcceptButton"), QStringLiteral("Accept")));
    p->sBitBtn2->setText(ProgramText(QStringLiteral("Calculate"), QStringLiteral("Calculate")));
}
