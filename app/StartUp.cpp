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
#include "PrintStencils.h"
#include "PrintUnit.h"
#include "ProgramTables.h"
#include "RedactorForm.h"
#include "RedactorPoint.h"
#include "ReminderList.h"
#include "ScreenCursor.h"
#include "ScreenRoom.h"
#include "SkinManager.h"
#include "TerminationSignals.h"
#include "TreatmentCommentUnit.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentTexts.h"
#include "UnsavedWork.h"
#include "UpdateForm.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>
#include <type_traits>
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

// A window made at its first use; `prepare` gives it then what the windows
// made at the start have by now. Freed with the others, in reverse order.
template <typename T>
void late(LazyForm<T>& global, std::type_identity_t<std::function<void(T*)>> prepare = nullptr) {
    global.Arm([] { return new T(); }, std::move(prepare));
    freeInReverse().push_back([&global] { global.Free(); });
}

// The language in use, once applied: the program font when the window
// takes it and the rows of the key table `owner` names.
bool speaks(QWidget* window, std::optional<TextOwner> owner) {
    return ApplyLateFormLanguage(Form1, window, owner);
}

std::function<void(QWidget*)> speaking(std::optional<TextOwner> owner) {
    return [owner](QWidget* window) { speaks(window, owner); };
}

} // namespace

void CreateForms() {
    InstallProgramTables();
    // The skin comes before the windows: each widget is then styled once,
    // when first shown, instead of all of them again when the skin arrives.
    ApplyProgramSkin();
    KeepDialogsOnScreen();
    create(Form1);
    Form1->FormCreate(Form1);
    create(DataModule2);
    // The secondary windows are made when first used, in the language in
    // use. The shared-base module serves the start-up's synchronisation, and
    // the reminders run from the start.
    late(PrintForm, [](TPrintForm* form) {
        // Made once the database is open: no stencil is being written.
        if (Form1 && Form1->StartUpSucceeded)
            form->StencilWriteState = 2;
        if (speaks(form, TextOwner::PrintForm))
            ApplyPrintFormLanguage(form);
    });
    late(PasswordForm, speaking(TextOwner::PasswordForm));
    create(Data);
    late(DeseaseForm, [](TDeseaseForm* form) {
        if (speaks(form, TextOwner::DeseaseForm))
            ApplyDeseaseLanguage(Form1);
    });
    late(AlgoritmForm, speaking(std::nullopt));
    create(ReminderForm);
    late(Form3, speaking(TextOwner::Form3));
    late(Player, speaking(TextOwner::Player));
    late(DelForm, speaking(TextOwner::DelForm));
    late(TreatmentComment, [](TTreatmentComment* form) {
        if (speaks(form, TextOwner::TreatmentComment))
            ApplyTreatmentCommentLanguage(form);
    });
    late(Form2, speaking(TextOwner::Form2));
    late(LoadFreqForm, speaking(TextOwner::LoadFreqForm));
    late(RedactorPoint, speaking(TextOwner::RedactorPoint));
    late(BodyForm);
    late(FormSelect);
    late(RedactorForm);
    late(CorrectForm);
    late(AboutForm);
    late(UpdateForm, speaking(std::nullopt));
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
    // The start-up's own windows (the password, a notice of the shared base,
    // a missing file) had the input until now; the main window takes it as
    // after a start without them, so the keys typed next, Return in the
    // search box among them, reach it.
    Form1->raise();
    Form1->activateWindow();
    // What the first visits of the panels would load, loaded while the
    // practitioner looks at the register.
    QTimer::singleShot(0, Form1, [] {
        LoadBusyCursors(Form1->screen());
        LoadTreatmentDateFonts();
    });
    return true;
}

int RunProgram() {
    int status = 1;
    startUpInterrupted = false;
    try {
        CloseOnTerminationSignals(interruptStartUp);
        // The start-up opens files and the engine outside the event loop.
        EndStartUpOnTerminationSignals();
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
                StartUpEnded();
                status = QApplication::exec();
            }
        }
    } catch (const std::exception& e) {
        Dialogs::ShowFailure(&e);
    } catch (...) {
        Dialogs::ShowFailure(nullptr);
    }
    StartUpEnded();
    DestroyForms();
    // A later run in the same process asks again.
    AskAboutUnsavedWork(true);
    return status;
}
