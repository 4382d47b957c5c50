/*
 * Checks that ThemeIcon takes an icon from the current icon theme and otherwise falls back to the
 * widget style's standard icon. A fixture builds a theme in a temporary folder holding one solid
 * red 24x24 icon and makes it current. Afterwards it restores the previous search paths and theme
 * name, which QIcon keeps for the whole process.
 */
#include "ThemeIcon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A one-icon theme in a folder of its own, in use while the fixture lives.
class OneIconTheme : public testing::Test {
protected:
    void SetUp() override {
        searchPaths = QIcon::themeSearchPaths();
        themeName = QIcon::themeName();
        const QString theme = folder.filePath(QStringLiteral("one-icon"));
        QDir().mkpath(theme + QStringLiteral("/24x24/actions"));
        QFile index(theme + QStringLiteral("/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        // The index declares one fixed-size 24-pixel directory, matching the folder made above and
        // the size the images are drawn at.
        index.write("[Icon Theme]\nName=one-icon\nDirectories=24x24/actions\n\n"
                    "[24x24/actions]\nSize=24\nType=Fixed\n");
        index.close();
        QImage red(24, 24, QImage::Format_ARGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(theme + QStringLiteral("/24x24/actions/present.png")));
        QIcon::setThemeSearchPaths({folder.path()});
        QIcon::setThemeName(QStringLiteral("one-icon"));
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    }

    // Converting both sides to one pixel format lets images from different sources compare pixel
    // by pixel.
    static QImage image(const QIcon& icon) {
        return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    QTemporaryDir folder;
    QStringList searchPaths;
    QString themeName;
    QWidget widget;
};

} // namespace

TEST_F(OneIconTheme, TheThemesIconComesFirstAndTheStylesStandsInForAMissingOne) {
    const QIcon present = ThemeIcon(&widget, "present", QStyle::SP_TrashIcon);
    EXPECT_EQ(present.name(), QStringLiteral("present"));
    EXPECT_EQ(image(present).pixelColor(12, 12), QColor(Qt::red));

    const QIcon missing = ThemeIcon(&widget, "absent-from-the-theme", QStyle::SP_TrashIcon);
    ASSERT_FALSE(missing.isNull());
    // The fallback is checked by comparing its pixels with the style's own icon of the same kind.
    EXPECT_EQ(image(missing), image(widget.style()->standardIcon(QStyle::SP_TrashIcon)));
}
