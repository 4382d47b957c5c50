// Windows keep to the room their screen has: on a netbook's screen with a
// title bar a window never takes more than the available area with its frame.
#include "NetbookScreen.h"
#include "ScreenRoom.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QRect outer(const QWidget& window) {
    return QRect(window.pos(), window.size().grownBy(WindowFrame(&window)));
}

} // namespace

TEST(ScreenRoom, RoomIsTheAvailableAreaLessTheFrame) {
    NetbookScreen screen;
    QWidget window;
    EXPECT_EQ(WindowRoom(&window), QSize(1020, 568));
}

TEST(ScreenRoom, AWindowLargerThanTheScreenIsMadeToFitAndKeepsItsDesignElsewhere) {
    QWidget window;
    window.resize(1020, 600);
    {
        NetbookScreen screen;
        FitWindowToScreen(&window, QSize(1020, 600));
        EXPECT_EQ(window.minimumSize(), QSize(1020, 568));
        EXPECT_EQ(window.size(), QSize(1020, 568));
    }
    // The display the tests run on is larger than the design.
    FitWindowToScreen(&window, QSize(1020, 600));
    EXPECT_EQ(window.minimumSize(), QSize(1020, 600));
    EXPECT_EQ(window.size(), QSize(1020, 600));
}

TEST(ScreenRoom, ShownDialogsStayOnTheScreen) {
    NetbookScreen screen;
    KeepDialogsOnScreen();
    struct Case {
        const char* name;
        QSize fixed;   // a fixed size, or empty for one laid out
        QPoint placed; // where the dialog was put, or (-1, -1) for nowhere
    };
    const Case cases[] = {
        {"a fixed dialog taller than the screen", {400, 700}, {-1, -1}},
        {"a dialog never placed", {300, 200}, {-1, -1}},
        {"a dialog placed partly off the screen", {300, 200}, {900, 500}},
        {"a laid-out dialog placed partly off the screen", {}, {950, 550}},
    };
    for (const Case& c : cases) {
        QDialog dialog;
        if (c.fixed.isEmpty()) {
            auto* layout = new QVBoxLayout(&dialog);
            layout->addWidget(new QPushButton(QStringLiteral("OK")));
        } else {
            dialog.setFixedSize(c.fixed);
        }
        if (c.placed != QPoint(-1, -1))
            dialog.move(c.placed);
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(NetbookScreen::Area.contains(outer(dialog)))
            << c.name << ": " << outer(dialog).x() << "," << outer(dialog).y() << " " << outer(dialog).width()
            << "x" << outer(dialog).height();
        dialog.hide();
    }
}
