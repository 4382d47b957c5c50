/*
 * Before the main window closes, asks in turn about a client still being entered and about
 * settings not saved, storing first on Yes and dropping on No. The switch that AskAboutUnsavedWork
 * sets is shared by every later call. When the switch is off, nothing is asked, what is lost is
 * only named on stderr, and the window may close.
 */
#include "UnsavedWork.h"

#include "ClientPanel.h"
#include "ClientUnit.h"
#include "Dialogs.h"
#include "SettingsChanges.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "ULocalization.h"

#include <iostream>

namespace {

bool askAtClose = true;

// A Yes/No/Cancel confirmation with Yes as the default button; the text is looked up by `key`
// through ProgramText, with `builtIn` passed as its other argument.
QMessageBox::StandardButton ask(const char* key, const char* builtIn) {
    return Dialogs::Show({DialogKind::Confirmation, QString(),
                          ProgramText(QLatin1String(key), QString::fromUtf8(builtIn)),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes});
}

} // namespace

void AskAboutUnsavedWork(bool ask) {
    askAtClose = ask;
}

bool ConfirmUnsavedWork(TShell* Form) {
    if (!askAtClose) {
        if (Form->Panel<TClientPanel>()->EditMode != 0)
            std::cerr << "Tavik: closed by a signal; the client being entered was not stored\n";
        if (SettingsPageChanged())
            std::cerr << "Tavik: closed by a signal; the settings page's changes were not saved\n";
        return true;
    }
    if (Form->Panel<TClientPanel>()->EditMode != 0) {
        switch (
            ask("CloseWhileClientEdited",
                "A client is being entered and has not been stored. Store it before the program closes?")) {
        case QMessageBox::Yes:
            Form->Panel<TClientPanel>()->AcceptButtonClick();
            // A refused input or a failed store leaves the panel open and says why.
            if (Form->Panel<TClientPanel>()->EditMode != 0)
                return false;
            break;
        case QMessageBox::No:
            break;
        // Cancel, or the dialog closed in any other way, keeps the window open.
        default:
            return false;
        }
    }
    if (SettingsPageChanged()) {
        switch (
            ask("CloseWithSettingsChanged",
                "The settings page has changes that are not saved. Save them before the program closes?")) {
        case QMessageBox::Yes:
            Form->Panel<TSettingsPanel>()->SaveSettingsClick();
            // The save is judged by the page itself: if it still shows changes afterwards, the
            // save did not go through and the window stays open.
            if (SettingsPageChanged())
                return false;
            break;
        case QMessageBox::No:
            break;
        default:
            return false;
        }
    }
    return true;
}
