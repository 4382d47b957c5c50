// Screens of a given size whose window system gives each window a title bar
// of 30 pixels and borders of 2, on whatever display the tests run: while one
// lives the program reads its room from it.
#pragma once

#include "ScreenRoom.h"

class ReplacedScreen {
public:
    static constexpr QMargins Frame{2, 30, 2, 2};

    explicit ReplacedScreen(QRect area);
    ~ReplacedScreen();
    ReplacedScreen(const ReplacedScreen&) = delete;
    ReplacedScreen& operator=(const ReplacedScreen&) = delete;

private:
    ScreenRoomSource previous_;
    QRect previousArea_;
};

// A netbook's screen of 1024x600 pixels.
class NetbookScreen : public ReplacedScreen {
public:
    static constexpr QRect Area{0, 0, 1024, 600};

    NetbookScreen() : ReplacedScreen(Area) {}
};
