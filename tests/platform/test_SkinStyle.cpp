#include "IniFile.h"
#include "SkinStyle.h"
#include "TempHome.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

// A skin file names some colours; the others, and a colour that is no
// colour, keep the skin's own.
TEST(SkinColours, AFileSetsTheColoursItNamesAndNoOthers) {
    TempHome home;
    const QString path = WriteFile(home.File(QStringLiteral("skin.ini")),
                                   "[Colours]\nAccent=#112233\nText=not a colour\nwindow=#445566\n");
    SkinColours colours;
    colours.Read(TMemIniFile(path));
    const SkinColours standard;
    EXPECT_EQ(colours.accent, QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(colours.text, standard.text);
    EXPECT_EQ(colours.window, QColor(0x44, 0x55, 0x66)) << "keys are found in any case";
    EXPECT_EQ(colours.edge, standard.edge);
}

// The style gives the application the skin's colours, whatever group a
// window's palette is in.
TEST(SkinStyle, ThePaletteCarriesTheSkinsColours) {
    SkinColours colours;
    colours.accent = QColor(0x10, 0x20, 0x30);
    TSkinStyle style(colours);
    const QPalette palette = style.standardPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(palette.color(group, QPalette::Highlight), colours.accent);
        EXPECT_EQ(palette.color(group, QPalette::WindowText), colours.text);
        EXPECT_EQ(palette.color(group, QPalette::Window), colours.window);
    }
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), colours.disabledText);
}

// A check box laid out wider than its caption ticks at a click anywhere on
// it, as it did under the skin before.
TEST(SkinStyle, ACheckBoxTicksAtAClickBesideItsCaption) {
    TSkinStyle style{SkinColours()};
    QCheckBox box(QStringLiteral("Birth date"));
    box.setStyle(&style);
    box.resize(300, 20);
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect click = style.subElementRect(QStyle::SE_CheckBoxClickRect, &option, &box);
    EXPECT_TRUE(click.contains(QPoint(290, 10)));
}

// A heading keeps its size and weight when a language gives the labels of
// its panel a font, and takes that font's family.
TEST(HeadingLabel, KeepsItsSizeAndWeightUnderANewFont) {
    THeadingLabel heading;
    EXPECT_EQ(heading.font().pointSize(), 12);
    EXPECT_EQ(heading.font().weight(), QFont::DemiBold);
    QFont language(QStringLiteral("DejaVu Serif"));
    language.setPointSize(8);
    language.setWeight(QFont::Normal);
    heading.setFont(language);
    EXPECT_EQ(heading.font().pointSize(), 12);
    EXPECT_EQ(heading.font().weight(), QFont::DemiBold);
    EXPECT_EQ(heading.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(heading.palette().color(QPalette::WindowText), SkinColours().accent);
}

// An edit the program colours shows its colour inside the skin's box; one
// it does not shows the skin's white.
TEST(SkinStyle, AnEditIsFilledWithItsOwnBaseColour) {
    TSkinStyle style{SkinColours()};
    const auto inside = [&style](const QPalette* own) {
        QLineEdit edit;
        edit.setStyle(&style);
        edit.setPalette(own ? *own : style.standardPalette());
        edit.resize(120, 24);
        QImage picture(edit.size(), QImage::Format_RGB32);
        edit.render(&picture);
        return picture.pixelColor(60, 12);
    };
    QPalette pink = style.standardPalette();
    pink.setColor(QPalette::Base, QColor(0xff, 0xec, 0xec));
    EXPECT_EQ(inside(&pink), QColor(0xff, 0xec, 0xec));
    EXPECT_EQ(inside(nullptr), QColor(Qt::white));
}
