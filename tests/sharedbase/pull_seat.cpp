// A seat's start-up pull from the shared base in a process of its own, for
// tests that kill it at a chosen moment:
//   pull_seat BASE MAKER [hold]
// pulls the shared base below MAKER into the database BASE as a start does.
// Each message box the pull shows prints "notice" and its text on one line
// to standard output and then waits, unanswered, until the process is
// killed. With "hold", a seat's first pull prints "copying" as its copy of
// the shared clients begins and, once it has gone through every one,
// "copied", and then waits the same way before its copy is committed, so
// that a kill meant for the middle of the copy always meets it there.
// Exit status 0 when the pull ended without a message box, 2 when the
// arguments are wrong.
#include "DataUniformDB.h"
#include "Dialogs.h"
#include "MainUnit.h"
#include "SinhronizeUnit.h"
#include "UniformSync.h"

#include <QApplication>
#include <cstdio>
#include <unistd.h>

namespace {

// Says `line` on standard output and waits until the process is killed.
[[noreturn]] void sayAndWait(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
    for (;;)
        ::pause();
}

class UnansweredDialogs : public DialogHandler {
public:
    QMessageBox::StandardButton Answer(const DialogRequest& request) override {
        sayAndWait(QStringLiteral("notice ") +
                   QString(request.text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool hold = args.size() == 4 && args[3] == QLatin1String("hold");
    if (args.size() != 3 && !hold)
        return 2;
    UnansweredDialogs dialogs;
    Dialogs::SetHandler(&dialogs);
    TForm1 form;
    Form1 = &form;
    form.MakerFolder = args[2];
    form.DatabasePrefix = QString();
    TData data;
    Data = &data;
    if (hold)
        SyncProgress = [](SyncStage stage, qint64 done, qint64 total) {
            if (stage != SyncStage::Comparing || total == 0)
                return;
            if (done >= total)
                sayAndWait(QStringLiteral("copied"));
            if (done == 0) {
                std::printf("copying\n");
                std::fflush(stdout);
            }
        };
    SyncWithUniformBase(args[1], QStringLiteral("CLIENTS"), QString());
    std::printf("done\n");
    return 0;
}
