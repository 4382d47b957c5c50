// The start-up password dialog, and where the password lives in Options.INI.
#pragma once

#include "LazyForm.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TMemIniFile;

class TPasswordForm : public QDialog {
public:
    explicit TPasswordForm(QWidget* parent = nullptr);
    ~TPasswordForm() override;

    QLineEdit* PasswordEdit = nullptr;
    QPushButton* Accept = nullptr;

    // The stored password's record (never the clear text); set by NeedStartPassword.
    QString ExpectedPassword;

    // Whether `typed`, trimmed, is the expected password. An empty text never is.
    bool IsExpectedPassword(const QString& typed) const;

    // Accept: closes the dialog on the right password, else says so and stays.
    void AcceptClick(QObject* Sender = nullptr);
    // Every closing: the dialog's result is Accepted only with the right
    // password typed, so the start-up goes on only then.
    void FormClose(QObject* Sender = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool verified_ = false;
};

// Made when first used.
extern LazyForm<TPasswordForm> PasswordForm;

// True when a start-up password is stored and switched on; the dialog then
// knows the password it expects.
bool NeedStartPassword(TPasswordForm* passwordForm);
// The same for the program's dialog, which is made only when it is needed.
bool NeedStartPassword(LazyForm<TPasswordForm>& passwordForm);

// [password]: "hash" holds the record; a legacy clear "val" (older files)
// is still honoured when no "hash" key exists, and is returned as a record
// made on the spot. Empty when no password is stored.
QString StoredPasswordRecord(const TMemIniFile& options);
// Stores `record` as [password] hash and removes any legacy clear value.
void StorePasswordRecord(TMemIniFile& options, const QString& record);
