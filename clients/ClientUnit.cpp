#include "ClientUnit.h"

#include "ClientCode.h"
#include "ClientPanel.h"
#include "ClientPhoto.h"
#include "ClientSex.h"
#include "ClientStore.h"
#include "DataUnit.h"
#include "DatabaseFailure.h"
#include "DateText.h"
#include "Dialogs.h"
#include "FeatureHooks.h"
#include "LanguageFile.h"
#include "Navigation.h"
#include "Shell.h"
#include "SinhronizeUnit.h"
#include "ULocalization.h"
#include "UniformPush.h"
#include "UniformSync.h"
#include "UserDataFolder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <functional>
#include <optional>

namespace {

TClientPanel* panel() {
    return Shell()->Panel<TClientPanel>();
}
TIBTable* clients() {
    return DataModule2->ClientsTable;
}
TIBDatabase* database() {
    return DataModule2->IBDatabase1;
}

// The stored row of the client being edited as it was when the edit began;
// a store compares with it to find a change made meanwhile by another copy
// of the program.
QVariantMap editBase;

// The card captions, each ending in " :", of the current language.
class CardCaptions {
public:
    CardCaptions() : language_(LanguageFilePath(CurrentLanguage())) {}
    // `number` tells apart two fields of one caption, as the two addresses.
    QString operator()(const char* key, const char* builtIn, const char* number = "") {
        return plain(key, builtIn) + QLatin1String(number) + QStringLiteral(" :");
    }
    QString plain(const char* key, const char* builtIn) {
        const QString text = language_.Text(QLatin1String(key));
        return text.isEmpty() ? QString::fromUtf8(builtIn) : text;
    }

private:
    Localization language_;
};

// Trailing blanks and control characters go, as the card shows the comment.
QString trimRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] <= QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString field(const char* name) {
    return clients()->FieldByName(QLatin1String(name)).AsString();
}

// SexBox's item for the stored sex (Male, then Female), none where no sex was
// given, so a client whose sex nobody entered is not shown as either.
int sexItem() {
    switch (StoredClientSex(field("SEX"))) {
    case ClientSex::Male:
        return 0;
    case ClientSex::Female:
        return 1;
    case ClientSex::NotGiven:
        break;
    }
    return -1;
}

// The sex item the edited client was loaded with (none for a new client).
// Left as it was, the stored SEX is kept as it is: a "2" of older records
// stays, and a client whose sex nobody gave may be stored so again.
std::optional<int> sexItemWhenLoaded;

void showPlainMessage(const QString& text) {
    Dialogs::MessageBox(text, QString(), QMessageBox::Ok);
}

void showFailure(const char* key, const char* builtIn, const std::exception& failure) {
    Dialogs::MessageDlg(
        DatabaseFailureText(ProgramText(QLatin1String(key), QString::fromUtf8(builtIn)), failure),
        DialogKind::Error, QMessageBox::Ok);
}

// The table read anew with the cursor on the client, so the list and the
// card show what is stored now.
void rereadClients(const QString& code) {
    clients()->Close();
    clients()->Open();
    LocateClient(Shell(), code);
}

// Whether the table's copy of the current row differs from the stored row.
bool shownRowIsOld(const QVariantMap& stored) {
    TIBTable* t = clients();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (t->FieldIndex(it.key()) >= 0 && t->FieldByName(it.key()).Value() != it.value())
            return true;
    return false;
}

bool fails(QWidget* input, const char* key, const char* builtIn) {
    showPlainMessage(ProgramText(QLatin1String(key), QString::fromUtf8(builtIn)));
    input->setFocus();
    return false;
}

bool digitsOnly(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool checkNumber(QLineEdit* edit, const char* lessKey, const char* digitKey) {
    const QString text = edit->text().trimmed();
    if (text.size() > 9)
        return fails(edit, lessKey, lessKey);
    if (!digitsOnly(text))
        return fails(edit, digitKey, digitKey);
    return true;
}

// The inputs of the editing panel by column, as a row stores them.
QVariantMap inputValues() {
    const TClientPanel* p = panel();
    QVariantMap values{
        {QStringLiteral("NAME"), p->NameEdit->text()},
        {QStringLiteral("SURNAME"), p->SurNameEdit->text()},
        {QStringLiteral("HEIGHT"), p->HeightEdit->text()},
        {QStringLiteral("WEIGHT"), p->WidthEdit->text()},
        {QStringLiteral("COUNTRY"), p->CountryEdit->text()},
        {QStringLiteral("CITY"), p->CityEdit->text()},
        {QStringLiteral("ADRESS"), p->AdressEdit->text()},
        {QStringLiteral("ADRESS2"), p->Adress2Edit->text()},
        {QStringLiteral("INDEX1"), p->ZipCodeEdit->text()},
        {QStringLiteral("TEL1"), p->WorkPhoneEdit->text()},
        {QStringLiteral("TEL2"), p->HomePhoneEdit->text()},
        {QStringLiteral("TEL3"), p->CellPhoneEdit->text()},
        {QStringLiteral("E_MAIL"), p->MailEdit->text()},
        {QStringLiteral("SAIT"), p->WebPageEdit->text()},
        {QStringLiteral("COMMENT"), p->CommentMemo->toPlainText()},
        {QStringLiteral("BIRTHDAY"), p->BirthDateEdit->date()},
        {QStringLiteral("SKYPE"), p->MessengerEdit->text()},
        {QStringLiteral("SKYPETYPE"), p->MessengerBox->currentIndex()},
    };
    // No sex chosen leaves the column as it is (validation lets that pass
    // only for a client stored without one), and so does the loaded one.
    if (p->SexBox->currentIndex() >= 0 && p->SexBox->currentIndex() != sexItemWhenLoaded)
        values.insert(QStringLiteral("SEX"), QString::number(p->SexBox->currentIndex()));
    return values;
}

// The columns the loaded client had no value in, with what the editing
// panel showed for each: a default (no messenger, the second sex, an empty
// text). Left as shown, it is stored as no value again, so a save changes
// only what the user changed, here and in the shared base.
QVariantMap shownForNull;

// The inputs of the editing panel into the row being inserted or edited.
void copyInputs(TIBTable* t) {
    const QVariantMap values = inputValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto shown = shownForNull.constFind(it.key());
        t->FieldByName(it.key()).SetValue(shown != shownForNull.cend() && *shown == *it ? QVariant() : *it);
    }
}

// The photo decision of the editing panel: none, or the chosen file's bytes.
QByteArray chosenPhoto() {
    return Shell()->PhotoPath.isEmpty() ? QByteArray("0") : panel()->ChosenPhoto;
}

// After a stored change: the table read anew, the cursor on the client and
// the change on its way to the shared base. Should the push move the client
// to a new code or take in another seat's edit, the tables are read anew
// then and the cursor goes back to the client.
void afterStore(const QString& code) {
    DataModule2->IBTransaction1->CommitRetaining();
    clients()->Close();
    clients()->Open();
    PushToUniformBase(UserDataFile(QStringLiteral("BASE.fdb")), QStringLiteral("CLIENTS"), code,
                      [code](bool reread) {
                          if (reread)
                              LocateClient(Shell(), ClientCodeAfterSync(code));
                      });
    LocateClient(Shell(), code);
}

} // namespace

QString DeletedTestsText(int tests) {
    const QLocale locale = LanguageLocale(ReadLanguageLines(SpokenLanguageFile()));
    const QString builtIn = CountFormOf(tests, locale) == CountForm::One
                                ? QStringLiteral("%1 test of this client is deleted with it")
                                : QStringLiteral("%1 tests of this client are deleted with it");
    return ProgramText(CountTextKey(QStringLiteral("DeleteClientTests"), tests, locale),
                       builtIn + QStringLiteral(", and so are its symptom answers, treatments, "
                                                "questionnaires and appointments."))
        .arg(tests);
}

void EnableClientCard(TShell* Form) {
    for (QWidget* w : Form->Panel<TClientPanel>()->LockedWhileEditing())
        w->setEnabled(false);
    Form->Panel<TClientPanel>()->CorrectPanel->show();
    Form->Panel<TClientPanel>()->CorrectPanel->raise();
}

void DisableClientCard(TShell* Form) {
    for (QWidget* w : Form->Panel<TClientPanel>()->LockedWhileEditing())
        w->setEnabled(true);
    Form->Panel<TClientPanel>()->CorrectPanel->hide();
}

void FillClientCard() {
    TIBTable* t = clients();
    Features().clientShown(Shell());
    if (!t->Active() || t->IsEmpty()) {
        ResetClientInfo();
        return;
    }
    TClientPanel* p = panel();
    CardCaptions caption;
    const auto show = [](QLabel* label, const QString& text) { label->setText(text); };
    Shell()->ShowClientName(field("NAME") + QLatin1Char(' ') + field("SURNAME"));
    show(p->IDLabel, caption("ID", "ID") + QLatin1Char(' ') + field("CODE_CLIENT"));
    show(p->NameLabel, caption("Name", "Name") + QLatin1Char(' ') + field("NAME"));
    show(p->SurnameLabel, caption("Surname", "Surname") + QLatin1Char(' ') + field("SURNAME"));
    const QVariant birthday = t->FieldByName(QStringLiteral("BIRTHDAY")).Value();
    show(p->BirthLabel, caption("BirthDay", "Birth date") + QLatin1Char(' ') +
                            (birthday.isNull() ? QString() : DateText::FormatDate(birthday.toDate())));
    const int sex = sexItem();
    show(p->SexLabel,
         caption("Sex", "Sex") + QLatin1Char(' ') + (sex < 0 ? QString() : p->SexBox->itemText(sex)));
    show(p->HeightLabel, caption("Height", "Height") + QLatin1Char(' ') + field("HEIGHT"));
    show(p->WidthLabel, caption("Weight", "Weight") + QLatin1Char(' ') + field("WEIGHT"));
    show(p->AdressLabel, caption("Address", "Address", " 1") + QLatin1Char(' ') + field("ADRESS"));
    show(p->Adress2Label, caption("Address", "Address", " 2") + QLatin1Char(' ') + field("ADRESS2"));
    show(p->CityLabel, caption("City", "City") + QLatin1Char(' ') + field("CITY"));
    show(p->ZipCodeLabel, caption("Zip", "Zip code") + QLatin1Char(' ') + field("INDEX1"));
    show(p->CountryLabel, caption("Country", "Country") + QLatin1Char(' ') + field("COUNTRY"));
    show(p->HomePhoneLabel, caption("HomePhone", "Home phone") + QLatin1Char(' ') + field("TEL2"));
    show(p->WorkPhoneLabel, caption("WorkPhone", "Work phone") + QLatin1Char(' ') + field("TEL1"));
    show(p->CellPhoneLabel, caption("Cell", "Cell phone") + QLatin1Char(' ') + field("TEL3"));
    show(p->WebPageLabel, caption("WebPage", "Web page") + QLatin1Char(' ') + field("SAIT"));
    show(p->MailLabel, caption("Mail", "E-mail") + QLatin1Char(' ') + field("E_MAIL"));
    const QString messenger = field("SKYPETYPE").trimmed();
    if (messenger.isEmpty() || messenger == QLatin1String("0"))
        show(p->SkypeLabel, QStringLiteral("Skype: ") + field("SKYPE"));
    else if (messenger == QLatin1String("1"))
        show(p->SkypeLabel, QStringLiteral("ICQ: ") + field("SKYPE"));
    else
        show(p->SkypeLabel, caption.plain("NoMessenger", "No messenger"));
    ShowPhoto(p->Photo, t->FieldByName(QStringLiteral("FOTO")).AsBytes());
    p->CommentText->setPlainText(trimRight(field("COMMENT")));
}

void ShowClientInStatusBar() {
    TIBTable* t = clients();
    const bool chosen = t->Active() && !t->IsEmpty() && !t->Eof();
    Shell()->ShowClientName(chosen ? field("NAME") + QLatin1Char(' ') + field("SURNAME") : QString());
}

void ResetClientInfo() {
    TClientPanel* p = panel();
    CardCaptions caption;
    Shell()->ShowClientName(QString());
    p->IDLabel->setText(caption("ID", "ID"));
    p->NameLabel->setText(caption("Name", "Name"));
    p->SurnameLabel->setText(caption("Surname", "Surname"));
    p->BirthLabel->setText(caption("BirthDay", "Birth date"));
    p->SexLabel->setText(caption("Sex", "Sex"));
    p->HeightLabel->setText(caption("Height", "Height"));
    p->WidthLabel->setText(caption("Weight", "Weight"));
    p->AdressLabel->setText(caption("Address", "Address", " 1"));
    p->Adress2Label->setText(caption("Address", "Address", " 2"));
    p->CityLabel->setText(caption("City", "City"));
    p->ZipCodeLabel->setText(caption("Zip", "Zip code"));
    p->CountryLabel->setText(caption("Country", "Country"));
    p->HomePhoneLabel->setText(caption("HomePhone", "Home phone"));
    p->WorkPhoneLabel->setText(caption("WorkPhone", "Work phone"));
    p->CellPhoneLabel->setText(caption("Cell", "Cell phone"));
    p->WebPageLabel->setText(caption("WebPage", "Web page"));
    p->MailLabel->setText(caption("Mail", "E-mail"));
    p->SkypeLabel->setText(caption.plain("NoMessenger", "No messenger"));
    p->Photo->clear();
    Shell()->PhotoPath.clear();
    p->CommentText->clear();
}

void LoadClientToForm() {
    TClientPanel* p = panel();
    TIBTable* t = clients();
    // The edit begins from the stored row, not from an older copy in the list.
    const QString code = field("CODE_CLIENT");
    editBase = StoredClientRow(database(), code);
    if (!editBase.isEmpty() && shownRowIsOld(editBase))
        rereadClients(code);
    p->IDEdit->setText(field("CODE_CLIENT"));
    p->NameEdit->setText(field("NAME"));
    p->SurNameEdit->setText(field("SURNAME"));
    const QVariant birthday = t->FieldByName(QStringLiteral("BIRTHDAY")).Value();
    p->BirthDateEdit->setDate(birthday.isNull() ? EmptyDate() : birthday.toDate());
    p->SexBox->setCurrentIndex(sexItem());
    sexItemWhenLoaded = p->SexBox->currentIndex();
    p->HeightEdit->setText(field("HEIGHT"));
    p->WidthEdit->setText(field("WEIGHT"));
    p->AdressEdit->setText(field("ADRESS"));
    p->Adress2Edit->setText(field("ADRESS2"));
    p->CityEdit->setText(field("CITY"));
    p->ZipCodeEdit->setText(field("INDEX1"));
    p->CountryEdit->setText(field("COUNTRY"));
    p->HomePhoneEdit->setText(field("TEL2"));
    p->WorkPhoneEdit->setText(field("TEL1"));
    p->CellPhoneEdit->setText(field("TEL3"));
    p->WebPageEdit->setText(field("SAIT"));
    p->MailEdit->setText(field("E_MAIL"));
    const QString messenger = field("SKYPETYPE").trimmed();
    p->MessengerBox->setCurrentIndex(messenger.isEmpty() ? -1 : messenger.toInt());
    {
        // The stored id stays whatever messenger is chosen; the rule that
        // empties the edit is for the user's typing.
        const QSignalBlocker quiet(p->MessengerEdit);
        p->MessengerEdit->setText(field("SKYPE"));
    }
    ShowPhoto(p->Photo2, t->FieldByName(QStringLiteral("FOTO")).AsBytes());
    p->CommentMemo->setPlainText(field("COMMENT"));
    p->ChosenPhoto.clear();
    Shell()->PhotoPath = QStringLiteral("old");
    shownForNull.clear();
    const QVariantMap shown = inputValues();
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        if (t->FieldByName(it.key()).IsNull())
            shownForNull.insert(it.key(), *it);
}

void ClearClientForm() {
    TClientPanel* p = panel();
    shownForNull.clear();
    sexItemWhenLoaded.reset();
    Shell()->PhotoPath.clear();
    p->ChosenPhoto.clear();
    p->IDEdit->clear();
    p->NameEdit->clear();
    p->SurNameEdit->clear();
    p->BirthDateEdit->setDate(EmptyDate());
    p->SexBox->setCurrentIndex(-1);
    for (QLineEdit* edit :
         {p->HeightEdit, p->WidthEdit, p->AdressEdit, p->Adress2Edit, p->CityEdit, p->ZipCodeEdit,
          p->CountryEdit, p->HomePhoneEdit, p->WorkPhoneEdit, p->CellPhoneEdit, p->WebPageEdit, p->MailEdit})
        edit->clear();
    p->MessengerBox->setCurrentIndex(-1);
    p->MessengerEdit->clear();
    p->Photo2->clear();
    p->CommentMemo->clear();
}

bool ValidateClientForm() {
    const TClientPanel* p = panel();
    if (p->NameEdit->text().trimmed().isEmpty())
        return fails(p->NameEdit, "WriteName", "WriteName");
    if (p->SurNameEdit->text().trimmed().isEmpty())
        return fails(p->SurNameEdit, "WriteSurname", "WriteSurname");
    const QDate birth = p->BirthDateEdit->date();
    if (birth == EmptyDate() || birth == QDate::currentDate())
        return fails(p->BirthDateEdit, "WriteBirthDate", "WriteBirthDate");
    if (birth > QDate::currentDate())
        return fails(p->BirthDateEdit, "NValDate", "Not valid birth date");
    // A new client needs a sex; one stored without may keep it so.
    const bool mayStayNotGiven = p->EditMode == 13 && sexItemWhenLoaded == -1;
    if (p->SexBox->currentText().trimmed().isEmpty() && !mayStayNotGiven)
        return fails(p->SexBox, "WriteSex", "WriteSex");
    return true;
}

bool CheckHeight() {
    return checkNumber(panel()->HeightEdit, "HeigthMustBeLess", "HeigthMustBeDigit");
}

bool CheckWeight() {
    return checkNumber(panel()->WidthEdit, "WeightMustBeLess", "WeightMustBeDigit");
}

namespace {

// Posts the row that `fill` prepares, in one transaction with the record
// that its push is still to come; a failure cancels it and says why, and
// the input stays in the editing panel.
bool storeClient(QString& code, const std::function<void(TIBTable*)>& fill) {
    TIBTable* t = clients();
    // A push still running could take the waiting mark of this change.
    WaitForUniformPush();
    try {
        code = TakeNextClientCode(DataModule2->IBDatabase1);
        RunClientWork(
            database(),
            [&] {
                fill(t);
                t->Post();
                RecordPendingPush(database(), code, true);
            },
            [t] { t->Cancel(); });
    } catch (const std::exception& e) {
        t->Cancel();
        showFailure("ClientNotSaved", "The client could not be saved", e);
        return false;
    }
    afterStore(code);
    return true;
}

} // namespace

bool InsertClient() {
    QString code;
    return storeClient(code, [&code](TIBTable* t) {
        t->Insert();
        t->FieldByName(QStringLiteral("CODE_CLIENT")).SetValue(code);
        t->FieldByName(QStringLiteral("DATECREATE")).SetValue(QDate::currentDate());
        copyInputs(t);
        t->FieldByName(QStringLiteral("FOTO")).SetValue(chosenPhoto());
    });
}

namespace {

enum class EditOutcome { Stored, ChangedMeanwhile, Gone };

// Puts the list's cursor on the client. The edited client is normally the
// current row already; otherwise the list's kept order finds it without
// reading the rows before it, however far down the register it is. False
// when the list does not hold it.
bool cursorOnClient(const QString& code) {
    TIBTable* t = clients();
    const QString column = QStringLiteral("CODE_CLIENT");
    if (!t->Active() || t->IsEmpty())
        return false;
    if (!t->Eof() && t->FieldByName(column).AsString() == code)
        return true;
    return t->LocateText(column, code);
}

// Writes the editing panel into the client's row, unless the stored row is
// no longer the one the edit began from.
EditOutcome writeEditedClient(const QString& code) {
    TIBTable* t = clients();
    EditOutcome outcome = EditOutcome::Stored;
    // Found before the transaction begins: inside it the list could not use
    // the order it reads ahead.
    const bool listed = cursorOnClient(code);
    RunClientWork(
        database(),
        [&] {
            // Locked from here to the commit: the comparison stays true for the write.
            const QVariantMap stored = StoredClientRow(database(), code, true);
            if (stored.isEmpty() || !listed) {
                outcome = EditOutcome::Gone;
                return;
            }
            if (stored != editBase) {
                outcome = EditOutcome::ChangedMeanwhile;
                return;
            }
            outcome = EditOutcome::Stored;
            t->Edit();
            copyInputs(t);
            if (Shell()->PhotoPath != QLatin1String("old"))
                t->FieldByName(QStringLiteral("FOTO")).SetValue(chosenPhoto());
            t->Post();
            // The row before this edit is the shared base's as this seat last
            // read it; the push tells the other seats' edits apart by it.
            RecordPendingPush(database(), code, false, stored);
        },
        [t] { t->Cancel(); });
    return outcome;
}

QMessageBox::StandardButton askAboutOtherChange() {
    return Dialogs::Show(
        {DialogKind::Warning, QString(),
         ProgramText(
             QStringLiteral("ClientChangedMeanwhile"),
             QStringLiteral("This client was changed in another copy of the program after you began editing. "
                            "Yes stores your input over that change; No loads the stored client into the "
                            "editing panel and drops your input; Cancel goes back to editing.")),
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel});
}

} // namespace

bool UpdateClient() {
    const QString code = panel()->EditedClientCode;
    // A push still running could take the waiting mark of this change.
    WaitForUniformPush();
    for (;;) {
        EditOutcome outcome;
        try {
            outcome = writeEditedClient(code);
        } catch (const std::exception& e) {
            showFailure("ClientNotSaved", "The client could not be saved", e);
            return false;
        }
        switch (outcome) {
        case EditOutcome::Stored:
            afterStore(code);
            return true;
        case EditOutcome::Gone:
            showPlainMessage(ProgramText(
                QStringLiteral("ClientGone"),
                QStringLiteral(
                    "This client has been deleted in another copy of the program; your input was not "
                    "stored.")));
            return false;
        case EditOutcome::ChangedMeanwhile:
            switch (askAboutOtherChange()) {
            case QMessageBox::Yes:
                // The other change is seen and overruled; a further one is still caught.
                editBase = StoredClientRow(database(), code);
                continue;
            case QMessageBox::No:
                rereadClients(code);
                LoadClientToForm();
                return false;
            default:
                return false;
            }
        }
    }
}

bool ClientIsChosen() {
    TIBTable* t = clients();
    if (t->Active() && !t->Eof())
        return true;
    showPlainMessage(ProgramText(QStringLiteral("NoClientChosen"),
                                 QStringLiteral("No client is chosen. Pick a client in the list first.")));
    return false;
}

void DeleteClient() {
    // A push still running could take the waiting mark of this deletion.
    WaitForUniformPush();
    if (!ClientIsChosen())
        return;
    const QString code = field("CODE_CLIENT");
    const int tests = ClientTestCount(database(), code);
    const QString question = ProgramText(QStringLiteral("DeleteClient"),
                                         QStringLiteral("Do you really want to delete this client")) +
                             QStringLiteral("\n\n") + code + QStringLiteral("  ") + field("NAME") +
                             QLatin1Char(' ') + field("SURNAME") + QStringLiteral("\n\n") +
                             DeletedTestsText(tests);
    if (!Dialogs::WarningYesNo(question))
        return;
    const QString key = clients()->RowKey();
    ResetClientInfo();
    try {
        RunClientWork(database(), [&code] {
            // The row as this seat last read it tells the push whether
            // another seat changed the client meanwhile.
            const QVariantMap stored = StoredClientRow(database(), code);
            DeleteClientRows(database(), code);
            RecordPendingPush(database(), code, false, stored);
        });
        clients()->RowDeletedElsewhere(key);
    } catch (const std::exception& e) {
        showFailure("ClientNotDeleted", "The client could not be deleted", e);
        FillClientCard();
        return;
    }
    // What the other tables showed of the client is gone from them too.
    DataModule2->RefreshClientRowTables();
    clients()->Close();
    clients()->Open();
    if (clients()->IsEmpty())
        ResetClientInfo();
    // The push thread delivers the deletion recorded with it; what it finds
    // is said here once it is done.
    PushToUniformBase(UserDataFile(QStringLiteral("BASE.fdb")), QStringLiteral("CLIENTS"), code);
}

bool LoadPhotoFile(const QString& path) {
    TClientPanel* p = panel();
    QByteArray bytes;
    switch (ReadPhotoFile(path, bytes)) {
    case PhotoFileProblem::Unreadable:
        showPlainMessage(
            ProgramText(QStringLiteral("PhotoNotRead"), QStringLiteral("The photo file cannot be read:")) +
            QLatin1Char('\n') + path);
        return false;
    case PhotoFileProblem::NotJpeg:
        showPlainMessage(
            ProgramText(
                QStringLiteral("PhotoNotJpeg"),
                QStringLiteral("Only a JPEG picture can be a client's photo. This file is not one:")) +
            QLatin1Char('\n') + path);
        return false;
    case PhotoFileProblem::TooLarge:
        showPlainMessage(
            ProgramText(QStringLiteral("PhotoTooLarge"),
                        QStringLiteral("This picture is too large to be a client's photo; choose a "
                                       "smaller one:")) +
            QLatin1Char('\n') + path);
        return false;
    case PhotoFileProblem::None:
        break;
    }
    p->ChosenPhoto = bytes;
    ShowPhoto(p->Photo2, bytes);
    Shell()->PhotoPath = path;
    return true;
}

void ClientLabelsOpaque(TShell* Form) {
    const TClientPanel* p = Form->Panel<TClientPanel>();
    // The separators are drawn by their own background; the panel's sheet
    // gives it its colour.
    for (QLabel* label : {p->Label1, p->Label9, p->Label13, p->Label23}) {
        label->setAutoFillBackground(true);
        label->setProperty("opaque", true);
    }
}
