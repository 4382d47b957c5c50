/*
 * Catches any exception thrown while an event is delivered, shows it in the failure box (null for
 * a non-standard one) and reports the event as not handled.
 */
#include "Application.h"

#include "Dialogs.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Dialogs::ShowFailure(&e);
    } catch (...) {
        Dialogs::ShowFailure(nullptr);
    }
    return false;
}
