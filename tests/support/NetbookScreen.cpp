#include "NetbookScreen.h"

namespace {

// The area of the screen in place; the room's source takes plain functions.
QRect replacedArea;

} // namespace

ReplacedScreen::ReplacedScreen(QRect area)
    : previous_(SetScreenRoomSource(
          {[](const QWidget*) { return replacedArea; }, [](const QWidget*) { return Frame; }})),
      previousArea_(replacedArea) {
    replacedArea = area;
}

ReplacedScreen::~ReplacedScreen() {
    replacedArea = previousArea_;
    SetScreenRoomSource(previous_);
}
