#include "StartUp.h"

#include "AboutForm.h"
#include "AlgoritmUnit.h"
#include "BodyForm.h"
#include "CorrectForm.h"
#include "DataUniformDB.h"
#include "DataUnit.h"
#include "DelForm.h"
#include "DeseaseForm.h"
#include "Dialogs.h"
#include "Form2.h"
#include "Form3.h"
#include "FormSelect.h"
#include "LanguageUnit.h"
#include "LoadFreqUnit.h"
#include "MainUnit.h"
#include "MainWindowKeyTable.h"
#include "PasswordUnit.h"
#include "Paths.h"
#include "Player.h"
#include "PrintUnit.h"
#include "RedactorForm.h"
#include "RedactorPoint.h"
#include "ReminderList.h"
#include "SkinManager.h"
#include "TerminationSignals.h"
#include "TreatmentCommentUnit.h"
#include "UnsavedWork.h"
#include "UpdateForm.h"

#include <QApplication>
#include <QDialog>
#include <functional>
#include <vector>

namespace {

// The globals in creation order, each with the way to free it.
std::vector<std::function<void()>>& freeInReverse() {
    static std::vector<std::function<void()>> list;
    return list;
}

// Set by a termination signal that arrives before the main window runs.
bool startUpInterrupted = false;

// While the start-up waits in a dialog (the password, a missing file) the
// main window is not running yet: a signal closes that dialog and the main
// window is never shown.
void interruptStartUp() {
    startUpInterrupted = true;
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
}

// Closing the main window ends the program even while a window of its own
// (the proxy settings, for one) is still open, which would otherwise keep the
// event loop running. The window is hidden when its close has run to the end
// and was not refused; hiding by the window system (minimising) does not count.
class EndWhenMainWindowCloses : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            QCoreApplication::exit(0);
        return false;
    }
};

template <typename T> void create(T*& global) {
    global = new T();
    freeInReverse().push_back([&global] {
        delete global;
        global = nullptr;
    });
}

} // namespace

void CreateForms() {
    // The skin comes before the windows: each widget is then styled once,
    // when first shown, instead of all of them again when the skin arrives.
    ApplyProgramSkin();
    create(Form1);
    Form1->FormCreate(Form1);
    create(DataModule2);
    create(PrintForm);
    create(PasswordForm);
    create(Data);
    // The disease dialog is made with the diseases panel or when first
    // opened, and then speaks the language in use.
    DeseaseForm.Arm([] { return new TDeseaseForm(); },
                    [](TDeseaseForm* form) {
                        ApplyLateFormLanguage(Form1, form, TextOwner::DeseaseForm);
                        if (Form1 && Form1->LanguageApplied)
                            ApplyDeseaseLanguage(Form1);
                    });
    freeInReverse().push_back([] { DeseaseForm.Free(); });
    create(AlgoritmForm);
    create(ReminderForm);
    create(Form3);
    create(Player);
    create(DelForm);
    create(TreatmentComment);
    create(Form2);
    create(LoadFreqForm);
    create(RedactorPoint);
    create(BodyForm);
    create(FormSelect);
    create(RedactorForm);
    create(CorrectForm);
    create(AboutForm);
    create(UpdateForm);
}

void DestroyForms() {
    auto& list = freeInReverse();
    while (!list.empty()) {
        list.back()();
        list.pop_back();
    }
}

bool ShowMainForm() {
    Form1->FormShow(Form1);
    if (!Form1->StartUpSucceeded)
        return false;
    Form1->show();
    return true;
}

int RunProgram() {
    int status = 1;
    startUpInterrupted = false;
    try {
        CloseOnTerminationSignals(interruptStartUp);
        CreateForms();
        if (!startUpInterrupted && ShowMainForm()) {
            if (startUpInterrupted) {
                Form1->close();
                status = 0;
            } else {
                CloseOnTerminationSignals([] {
                    AskAboutUnsavedWork(false);
                    if (Form1)
                        Form1->close();
                });
                EndWhenMainWindowCloses endWhenClosed;
                Form1->installEventFilter(&endWhenClosed);
                status = QApplication::exec();
            }
        }
    } catch (const std::exception& e) {
        Dialogs::ShowFailure(&e);
    } catch (...) {
        Dialogs::ShowFailure(nullptr);
    }
    DestroyForms();
    // A later run in the same process asks again.
    AskAboutUnsavedWork(true);
    return status;
}
