/*
 * Guards the start-up with a password dialog and keeps the password record in the "password"
 * section of the options file. A password is asked for only when "do" is 1 and a non-empty record
 * is found; NeedStartPassword then hands the record to the form. The form keeps one verified_
 * flag: Accept sets it from the typed text, any edit clears it, and done() decides by it after
 * checking the text once more if it is still false. A clear value kept under "val" is turned into
 * a record when read, and storing a record removes that key.
 */
#include "PasswordUnit.h"

#include "ControlClass.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "LanguageFile.h"
#include "PasswordHash.h"
#include "Shell.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LazyForm<TPasswordForm> PasswordForm;

namespace {

const QString PasswordSection = QStringLiteral("password");
const QString RecordKey = QStringLiteral("hash");
const QString LegacyKey = QStringLiteral("val");

// The record of the start-up password when one is stored and switched on.
QString startPasswordRecord() {
    const TIniFile options(OptionsFile());
    // Any value other than "1", after trimming, switches the password off.
    if (options.ReadString(PasswordSection, QStringLiteral("do"), QString()).trimmed() != QLatin1String("1"))
        return QString();
    return StoredPasswordRecord(options);
}

// The dialog comes before the start-up applies the language: it speaks the
// one the user chose all the same.
Localization passwordTexts() {
    return Localization(SpokenLanguageFile());
}

} // namespace

TPasswordForm::TPasswordForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PasswordForm"));
    SetControlClass(this, "TPasswordForm");
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    PasswordEdit = MakeControl<QLineEdit>(this, "PasswordEdit", "TspSkinPasswordEdit");
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setMinimumWidth(240);
    layout->addWidget(PasswordEdit);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    Accept = MakeControl<QPushButton>(this, "Accept", "TsButton");
    Accept->setText(QStringLiteral("Accept"));
    Accept->setDefault(true);
    row->addWidget(Accept);
    layout->addLayout(row);

    connect(Accept, &QPushButton::clicked, this, [this] { AcceptClick(Accept); });
    // A check made for one text does not hold for another.
    connect(PasswordEdit, &QLineEdit::textEdited, this, [this] { verified_ = false; });
}

TPasswordForm::~TPasswordForm() = default;

bool TPasswordForm::IsExpectedPassword(const QString& typed) const {
    // Surrounding spaces are ignored, and an empty text never matches, whatever the record.
    const QString password = typed.trimmed();
    return !password.isEmpty() && PasswordMatches(password, ExpectedPassword);
}

void TPasswordForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Localization texts = passwordTexts();
    texts.Apply(this);
    PasswordEdit->setPlaceholderText(texts.Text(QStringLiteral("EnterPassword")));
    PasswordEdit->setFocus();
}

void TPasswordForm::AcceptClick(QObject*) {
    verified_ = IsExpectedPassword(PasswordEdit->text());
    if (!verified_) {
        // The text is selected so that the next attempt replaces it.
        Dialogs::ShowMessage(passwordTexts().Text(QStringLiteral("IncorrectPassword")));
        PasswordEdit->setFocus();
        PasswordEdit->selectAll();
        return;
    }
    accept();
}

void TPasswordForm::FormClose(QObject*) {
    if (!verified_)
        verified_ = IsExpectedPassword(PasswordEdit->text());
}

void TPasswordForm::done(int) {
    // Every way of closing (Accept, Escape, the close box) comes here; what
    // counts is the password typed, not the way the dialog was closed.
    FormClose(this);
    QDialog::done(verified_ ? QDialog::Accepted : QDialog::Rejected);
}

bool NeedStartPassword(TPasswordForm* passwordForm) {
    const QString record = startPasswordRecord();
    if (record.isEmpty())
        return false;
    passwordForm->ExpectedPassword = record;
    return true;
}

bool NeedStartPassword(LazyForm<TPasswordForm>& passwordForm) {
    // The record is checked first, so the form is only asked for when a password is needed; in
    // that case the options file is read a second time.
    return !startPasswordRecord().isEmpty() && NeedStartPassword(static_cast<TPasswordForm*>(passwordForm));
}

QString StoredPasswordRecord(const TMemIniFile& options) {
    // A "hash" key that exists wins even when it is empty, which means no password. Otherwise the
    // clear value gets a new record with a fresh salt on every read. The record text differs each
    // time, but the password it matches does not, and an empty clear value gives no password.
    if (options.ValueExists(PasswordSection, RecordKey))
        return options.ReadString(PasswordSection, RecordKey, QString()).trimmed();
    return MakePasswordRecord(options.ReadString(PasswordSection, LegacyKey, QString()).trimmed());
}

void StorePasswordRecord(TMemIniFile& options, const QString& record) {
    options.WriteString(PasswordSection, RecordKey, record);
    options.DeleteKey(PasswordSection, LegacyKey);
}
