#include "LazyPicture.h"

#include <QWidget>
#include <gtest/gtest.h>

// The drawing runs once, when the label first shows, also when the label
// was shown while its window was still hidden.
TEST(LazyPicture, DrawsOnceWhenFirstShown) {
    QWidget window;
    int drawn = 0;
    auto* picture = new TLazyPicture(
        [&drawn] {
            ++drawn;
            QPixmap pixmap(8, 6);
            pixmap.fill(Qt::red);
            return pixmap;
        },
        &window);
    picture->show();
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(picture->pixmap().isNull());
    window.show();
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(picture->pixmap().size(), QSize(8, 6));
    picture->hide();
    picture->show();
    EXPECT_EQ(drawn, 1);
}
