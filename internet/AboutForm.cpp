/*
 * Builds the about dialog as a bold heading, a clickable address label and ten plain lines stacked
 * vertically. Each is created through MakeControl under a fixed object name. Texts are filled at
 * every showing: showEvent calls FormShow, which applies the program font, puts the web server
 * address into the link label, and applies the current language file to the dialog and its
 * caption. A click on the link opens the address in the user's browser, or shows a message when no
 * server is set.
 */
#include "AboutForm.h"

#include "ControlClass.h"
#include "Dialogs.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "ULocalization.h"
#include "WebBrowser.h"
#include "WebServers.h"

#include <QVBoxLayout>

LazyForm<TAboutForm> AboutForm;

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(4);

    TextAbout = MakeControl<QLabel>(this, "TextAbout", "TsLabel");
    TextAbout->setText(QStringLiteral("Program for diagnostic and treatment."));
    QFont bold = TextAbout->font();
    bold.setBold(true);
    TextAbout->setFont(bold);
    layout->addWidget(TextAbout);

    spSkinStdLabel2 = MakeControl<TClickLabel>(this, "spSkinStdLabel2", "TspSkinStdLabel");
    spSkinStdLabel2->setTextFormat(Qt::PlainText);
    spSkinStdLabel2->setCursor(Qt::PointingHandCursor);
    spSkinStdLabel2->setStyleSheet(QStringLiteral("color: rgb(0, 0, 204); text-decoration: underline;"));
    spSkinStdLabel2->OnClick = [this] { spSkinStdLabel2Click(spSkinStdLabel2); };
    layout->addWidget(spSkinStdLabel2);
    layout->addSpacing(8);

    // Each line first shows its own object name, from spSkinStdLabel3 at i = 0 up to
    // spSkinStdLabel12. FormShow's language step runs over the dialog afterwards.
    for (int i = 0; i < int(AboutLines.size()); ++i) {
        const QByteArray name = "spSkinStdLabel" + QByteArray::number(i + 3);
        QLabel* line = MakeControl<QLabel>(this, name.constData(), "TsLabel");
        line->setText(QString::fromLatin1(name));
        line->setTextFormat(Qt::PlainText);
        AboutLines[i] = line;
        layout->addWidget(line);
    }
}

void TAboutForm::FormShow(QObject*) {
    // Skipped when there is no shell or it has no program font, so the dialog keeps its own font.
    if (Shell() && Shell()->ProgramFont) {
        ApplyFont(this, *Shell()->ProgramFont);
        setFont(*Shell()->ProgramFont);
    }
    // Refilled at every showing, so the label follows the current server address.
    spSkinStdLabel2->setText(WebServerAddress().toString());
    Localization localization(LanguageFilePath(CurrentLanguage()));
    localization.Apply(this);
    setWindowTitle(localization.Text(QStringLiteral("About")));
}

void TAboutForm::spSkinStdLabel2Click(QObject*) {
    if (!IsServerSet(WebServerAddress())) {
        Dialogs::ShowMessage(ServerNotSetText(QStringLiteral("WebServer")));
        return;
    }
    OpenInUserBrowser(WebServerAddress());
}

// FormShow runs before the base handler, so font and texts are set as the dialog appears.
void TAboutForm::showEvent(QShowEvent* event) {
    FormShow(this);
    QDialog::showEvent(event);
}
