/*
 * Dialog listing the language names the server offers; the language editor's Load from URL fills
 * the list before exec. OK downloads the chosen language into the editor's languages folder and
 * refills the editor's list, so it needs LangFormMain to exist. Cancel only rejects.
 */
#include "FormSelect.h"

#include "ControlClass.h"
#include "Dialogs.h"
#include "LangFormMain.h"
#include "LanguageDownload.h"
#include "LanguageFile.h"
#include "Shell.h"
#include "ULocalization.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

LazyForm<TFormSelect> FormSelect;

TFormSelect::TFormSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormSelect"));
    SetControlClass(this, "TFormSelect");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    List = MakeControl<QListWidget>(this, "List", "TsListBox");
    OkButton = MakeControl<QPushButton>(this, "OkButton", "TsButton");
    OkButton->setText(QStringLiteral("Ok"));
    CanselButton = MakeControl<QPushButton>(this, "CanselButton", "TsButton");
    CanselButton->setText(QStringLiteral("Cancel"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(List, 0, 0, 1, 2);
    layout->addWidget(OkButton, 1, 0);
    layout->addWidget(CanselButton, 1, 1);
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CanselButton, &QPushButton::clicked, this, [this] { CanselButtonClick(); });
}

void TFormSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Texts are applied after the base show event, so each showing picks up the current language.
    FormShow();
}

void TFormSelect::FormShow() {
    Localization(LanguageFilePath(CurrentLanguage())).Apply(this);
}

void TFormSelect::OkButtonClick() {
    const QListWidgetItem* item = List->currentItem();
    if (!item || !LangFormMain)
        return;
    const QString name = item->text();
    // The fallback language cannot be replaced by a download; RefuseFallbackLanguage has already
    // told the user why.
    if (RefuseFallbackLanguage(name))
        return;
    const QString target = LanguageFileName(LangFormMain, name);
    // A file there may be the user's own translation: its texts are replaced
    // only when the user agrees, as saving over a file in the editor is.
    if (IsPlainLanguageName(name) && QFileInfo::exists(target) &&
        !Dialogs::WarningYesNo(LocalizedText(QStringLiteral("LanguageFileExists")) + QLatin1Char(' ') + name))
        return;
    try {
        DownloadLanguageFile(name, target);
        // -1 keeps the editor's current selection while its list is rebuilt with the new file.
        FillLanguageList(LangFormMain, -1);
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("LanguageLoaded")));
    } catch (const std::exception& e) {
        // A failed download is reported and the dialog stays open for another choice.
        TellDownloadFailure(e);
    }
}

void TFormSelect::CanselButtonClick() {
    reject();
}
