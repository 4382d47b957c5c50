// A netbook's screen of 1024x600 pixels whose window system gives each window
// a title bar of 30 pixels and borders of 2, on whatever display the tests
// run: while a NetbookScreen lives the program reads its room from it.
#pragma once

#include "ScreenRoom.h"

class NetbookScreen {
public:
    static constexpr QRect Area{0, 0, 1024, 600};
    static constexpr QMargins Frame{2, 30, 2, 2};

    NetbookScreen();
    ~NetbookScreen();
    NetbookScreen(const NetbookScreen&) = delete;
    NetbookScreen& operator=(const NetbookScreen&) = delete;

private:
    ScreenRoomSource previous_;
};
