#include "ScreenCursor.h"

#include <QApplication>
#include <QWindow>

ScreenCursor::ScreenCursor(Qt::CursorShape shape) {
    QApplication::setOverrideCursor(shape);
}
ScreenCursor::~ScreenCursor() {
    QApplication::restoreOverrideCursor();
}

void LoadBusyCursors(QScreen* screen) {
    // A window takes the application's cursor over its own while one is set;
    // that one was read when it was set.
    if (QGuiApplication::overrideCursor())
        return;
    QWindow window(screen);
    window.create();
    for (Qt::CursorShape shape : {Qt::WaitCursor, Qt::BusyCursor})
        window.setCursor(shape);
}
