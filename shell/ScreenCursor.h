// A cursor for the whole application while a long step runs.
#pragma once

#include <Qt>

// Sets a cursor for the whole application while it lives; the previous one
// comes back when it goes, also when a step fails on the way.
class ScreenCursor {
public:
    explicit ScreenCursor(Qt::CursorShape shape);
    ~ScreenCursor();
    ScreenCursor(const ScreenCursor&) = delete;
    ScreenCursor& operator=(const ScreenCursor&) = delete;
};
