#include "Application.h"
#include "Dialogs.h"
#include "MainUnit.h"
#include "Paths.h"

#include <exception>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavik"));
    try {
        TForm1 form;
        Form1 = &form;
        form.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        Dialogs::ShowError(QString::fromUtf8(e.what()));
    }
    return 0;
}
