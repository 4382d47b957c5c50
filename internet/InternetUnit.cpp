/*
 * Switches the internet panel's tabs. Each click handler passes its tab label and the global page
 * pointer to showTab. showTab marks only that tab active, hides the other pages that exist, and
 * creates the page into the page area on first use. ShowInternetPanel shows the panel alone and
 * opens the update tab only the first time, remembered in the shell's UpdatePageShown flag.
 */
#include "InternetUnit.h"

#include "InternetPanel.h"
#include "ManualUnit.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "UpdatePage.h"
#include "help.h"

#include <QLayout>

namespace {

// Activates one tab: its page is made and loaded at the first click and
// shown as it was left at the later ones.
template <typename Frame> void showTab(TShell* Form, TClickLabel* clicked, Frame*& page) {
    TInternetPanel* panel = Form->Panel<TInternetPanel>();
    for (TClickLabel* tab : {panel->InetUpdateLabel, panel->InetManualLabel, panel->InetHelpLabel})
        MarkInternetTab(tab, tab == clicked);
    // Pages not yet created are null and skipped.
    for (QWidget* frame : std::initializer_list<QWidget*>{UpdateUn, Manual, HelpForm})
        if (frame && frame != page)
            frame->hide();
    if (!page) {
        page = new Frame(panel->sPanel10);
        panel->sPanel10->layout()->addWidget(page);
        // FormShow is called only when the page is created, with the page area as sender.
        page->FormShow(panel->sPanel10);
    }
    page->show();
}

} // namespace

void ShowInternetPanel(TShell* Form) {
    ShowOnlyPanel(Form, Form->Panel<TInternetPanel>());
    // Later visits keep whichever tab was chosen last.
    if (!Form->UpdatePageShown) {
        InetUpdateLabelClick(Form);
        Form->UpdatePageShown = true;
    }
}

void InetUpdateLabelClick(TShell* Form) {
    showTab(Form, Form->Panel<TInternetPanel>()->InetUpdateLabel, UpdateUn);
}

void InetManualLabelClick(TShell* Form) {
    showTab(Form, Form->Panel<TInternetPanel>()->InetManualLabel, Manual);
}

void InetHelpLabelClick(TShell* Form) {
    showTab(Form, Form->Panel<TInternetPanel>()->InetHelpLabel, HelpForm);
}
