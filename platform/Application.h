// The application object. A failure that escapes an event handler or a timer
// is shown in the error box and the event loop goes on, as users of the
// program expect from a desktop application.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
