// A cursor for the whole application while a long step runs.
#pragma once

#include <Qt>

class QScreen;

// Sets a cursor for the whole application while it lives; the previous one
// comes back when it goes, also when a step fails on the way.
class ScreenCursor {
public:
    explicit ScreenCursor(Qt::CursorShape shape);
    ~ScreenCursor();
    ScreenCursor(const ScreenCursor&) = delete;
    ScreenCursor& operator=(const ScreenCursor&) = delete;
};

// Reads the images of the cursors the program shows while busy from the
// cursor theme now, on a window of their own that never shows. A theme's
// animated hourglass takes milliseconds to read, and the first panel the
// practitioner opens would wait for it otherwise.
void LoadBusyCursors(QScreen* screen);
