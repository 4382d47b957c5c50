// The proxy settings dialog, which also carries the update check.
#pragma once

#include "LazyForm.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TUpdateForm : public QDialog {
public:
    explicit TUpdateForm(QWidget* parent = nullptr);

    QCheckBox* ProxyCheck = nullptr;
    QLabel* LoginLabel = nullptr;
    QLineEdit* LoginEdit = nullptr;
    QLabel* PasswordLabel = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QLabel* ServerLabel = nullptr;
    QLineEdit* ServerEdit = nullptr;
    QLabel* PortLabel = nullptr;
    QSpinBox* PortEdit = nullptr;
    QPushButton* Download = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* PleaseWait = nullptr;

    // The version the last update check found.
    QString RemoteVersion;
    // The proxy as the dialog's last closing left it; empty and 0 until then.
    QString ProxyPassword;
    QString ProxyServer;
    int ProxyPort = 0;
    QString ProxyUser;
    // Hides Download when the dialog is shown; every opener sets it.
    bool HideDownload = false;

    void FormShow(QObject* Sender = nullptr);
    // Stores the proxy settings, at every closing.
    void FormClose(QObject* Sender = nullptr);
    void ProxyCheckClick(QObject* Sender = nullptr);
    // The update check: a newer version's files are saved, never started.
    void DownloadClick(QObject* Sender = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

// Made when first used.
extern LazyForm<TUpdateForm> UpdateForm;
