// A seat's start-up pull from the shared base in a process of its own, for
// tests that kill it at a chosen moment:
//   pull_seat BASE MAKER
// pulls the shared base below MAKER into the database BASE as a start does.
// Each message box the pull shows prints "notice" and its text on one line
// to standard output and then waits, unanswered, until the process is
// killed. Exit status 0 when the pull ended without a message box, 2 when
// the arguments are wrong.
#include "DataUniformDB.h"
#include "Dialogs.h"
#include "MainUnit.h"
#include "SinhronizeUnit.h"

#include <QApplication>
#include <cstdio>
#include <unistd.h>

namespace {

class UnansweredDialogs : public DialogHandler {
public:
    QMessageBox::StandardButton Answer(const DialogRequest& request) override {
        std::printf("notice %s\n",
                    qPrintable(QString(request.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    UnansweredDialogs dialogs;
    Dialogs::SetHandler(&dialogs);
    TForm1 form;
    Form1 = &form;
    form.MakerFolder = args[2];
    form.DatabasePrefix = QString();
    TData data;
    Data = &data;
    SyncWithUniformBase(args[1], QStringLiteral("CLIENTS"), QString());
    std::printf("done\n");
    return 0;
}
