#include "NetbookScreen.h"

NetbookScreen::NetbookScreen()
    : previous_(
          SetScreenRoomSource({[](const QWidget*) { return Area; }, [](const QWidget*) { return Frame; }})) {}

NetbookScreen::~NetbookScreen() {
    SetScreenRoomSource(previous_);
}
