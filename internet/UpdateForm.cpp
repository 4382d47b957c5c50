/*
 * Proxy settings dialog that also starts the update check. The constructor builds a grid whose
 * proxy fields stay disabled until ProxyCheckClick enables them. showEvent runs FormShow for the
 * localized texts and the Download button's visibility. done runs FormClose on each closing, which
 * stores the settings and copies the proxy into the public fields that RunUpdate reads.
 * DownloadClick runs the check and records a newer version in the options file.
 */
#include "UpdateForm.h"

#include "ControlClass.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "Paths.h"
#include "Shell.h"
#include "ULocalization.h"
#include "UpdateCheck.h"
#include "UserDataFolder.h"
#include "WebServers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

LazyForm<TUpdateForm> UpdateForm;

TUpdateForm::TUpdateForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("UpdateForm"));
    setWindowTitle(QStringLiteral("Proxy settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Wide enough that the window system shows the title whole beside its buttons.
    setMinimumWidth(320);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(10);

    ProxyCheck = MakeControl<QCheckBox>(this, "ProxyCheck", "TsCheckBox");
    ProxyCheck->setText(QStringLiteral("Настроить прокси сервер"));
    grid->addWidget(ProxyCheck, 0, 0, 1, 2);

    // Adds a caption and its field on row r; both start disabled until the proxy box is checked.
    auto row = [this, grid](int r, QLabel*& label, const char* labelName, const char* caption,
                            QWidget* edit) {
        label = MakeControl<QLabel>(this, labelName, "TLabel");
        label->setText(QString::fromUtf8(caption));
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        label->setEnabled(false);
        edit->setEnabled(false);
    };
    LoginEdit = MakeControl<QLineEdit>(this, "LoginEdit", "TsEdit");
    row(1, LoginLabel, "LoginLabel", "Логин", LoginEdit);
    // A secret is not shown on the screen.
    PasswordEdit = MakeControl<QLineEdit>(this, "PasswordEdit", "TsEdit");
    PasswordEdit->setEchoMode(QLineEdit::Password);
    row(2, PasswordLabel, "PasswordLabel", "Пароль", PasswordEdit);
    ServerEdit = MakeControl<QLineEdit>(this, "ServerEdit", "TsEdit");
    row(3, ServerLabel, "ServerLabel", "Сервер", ServerEdit);
    PortEdit = MakeControl<QSpinBox>(this, "PortEdit", "TsSpinEdit");
    // The range matches quint16, so the cast in RunUpdate never truncates a port.
    PortEdit->setRange(0, 65535);
    PortEdit->setValue(0);
    row(4, PortLabel, "PortLabel", "Порт", PortEdit);

    Download = MakeControl<QPushButton>(this, "Download", "TsButton");
    Download->setText(QStringLiteral("Download"));
    grid->addWidget(Download, 5, 1, Qt::AlignRight);

    Panel1 = MakeControl<QFrame>(this, "Panel1", "TPanel");
    auto* wait = new QGridLayout(Panel1);
    PleaseWait = MakeControl<QLabel>(Panel1, "PleaseWait", "TLabel");
    PleaseWait->setText(QStringLiteral("Please wait..."));
    wait->addWidget(PleaseWait, 0, 0, Qt::AlignCenter);
    grid->addWidget(Panel1, 6, 0, 1, 2);
    // The wait panel is shown only while DownloadClick runs.
    Panel1->hide();

    connect(ProxyCheck, &QCheckBox::clicked, this, [this] { ProxyCheckClick(ProxyCheck); });
    connect(Download, &QPushButton::clicked, this, [this] { DownloadClick(Download); });
}

void TUpdateForm::FormShow(QObject*) {
    Localization localization(LanguageFilePath(CurrentLanguage()));
    localization.Apply(this);
    setWindowTitle(localization.Text(QStringLiteral("Proxy settings")));
    Download->setVisible(!HideDownload);
}

void TUpdateForm::ProxyCheckClick(QObject*) {
    const bool on = ProxyCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LoginLabel, LoginEdit, PasswordLabel, PasswordEdit,
                                                      ServerLabel, ServerEdit, PortLabel, PortEdit})
        w->setEnabled(on);
}

void TUpdateForm::FormClose(QObject*) {
    {
        TMemIniFile ini(OptionsFile());
        const QString section = QStringLiteral("Update");
        ini.WriteString(section, QStringLiteral("Login"), LoginEdit->text());
        ini.WriteString(section, QStringLiteral("Server"), ServerEdit->text());
        ini.WriteInteger(section, QStringLiteral("Port"), PortEdit->value());
        ini.WriteInteger(section, QStringLiteral("Check"), ProxyCheck->isChecked() ? 1 : 0);
        // The proxy password stays in memory only; a copy an older version
        // wrote in the clear goes.
        ini.DeleteKey(section, QStringLiteral("Password"));
        // A failed write is reported, but the dialog still closes and the proxy is still taken
        // below.
        if (!ini.UpdateFile())
            Dialogs::MessageDlg(LocalizedText(QStringLiteral("SettingsNotSaved")), DialogKind::Error,
                                QMessageBox::Ok);
    }
    // Only a checked box passes the proxy on; otherwise every field is cleared, so RunUpdate
    // connects directly.
    if (ProxyCheck->isChecked()) {
        ProxyServer = ServerEdit->text();
        ProxyPort = PortEdit->value();
        ProxyUser = LoginEdit->text();
        ProxyPassword = PasswordEdit->text();
    } else {
        ProxyServer.clear();
        ProxyPort = 0;
        ProxyUser.clear();
        ProxyPassword.clear();
    }
}

void TUpdateForm::DownloadClick(QObject*) {
    Panel1->show();
    Download->setEnabled(false);
    // Lets the wait panel and the disabled button paint before the network calls block the event
    // loop.
    QApplication::processEvents();
    try {
        const QString folder = ResolvePath(ProgramFolder(), QStringLiteral("UpDate/"));
        // The check uses the proxy copied at the last closing, not the fields as they are being
        // edited now.
        if (RunUpdate(this,
                      ServerPage(UpdateServerAddress(), QStringLiteral("/programs/nimbeo_pro/")).toString(),
                      folder)) {
            QApplication::processEvents();
            // The found version becomes the local one, so the next check compares against it and
            // reports no update until the server offers something newer.
            TIniFile ini(OptionsFile());
            ini.WriteString(QStringLiteral("settings"), QStringLiteral("version"), RemoteVersion);
        }
    } catch (const std::exception& e) {
        // Any std::exception is shown, and the lines below still re-enable the button and hide the
        // panel.
        Dialogs::ShowFailure(&e);
    }
    Download->setEnabled(true);
    Panel1->hide();
}

void TUpdateForm::done(int result) {
    // accept, reject and the window's close button all end here in QDialog, so the settings are
    // stored however the dialog closes.
    FormClose(this);
    QDialog::done(result);
}

void TUpdateForm::showEvent(QShowEvent* event) {
    // Texts are applied before the base show event, so the window appears already localized.
    FormShow(this);
    QDialog::showEvent(event);
}
