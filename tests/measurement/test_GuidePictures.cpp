#include "DiagnosticPanel.h"
#include "DiagnosticUnit.h"
#include "DotsTable.h"
#include "GuidePictures.h"
#include "IniFile.h"
#include "MainUnit.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QString sourceFile(const char* relative) {
    return QStringLiteral(TAVIK_SOURCE_DIR "/") + QLatin1String(relative);
}

} // namespace

TEST(GuidePictures, EachPictureHasItsReferenceSize) {
    const QStringList names = GuidePictureNames();
    EXPECT_EQ(names.size(), 10);
    for (const QString& name : names) {
        const QPixmap picture = GuidePicture(name);
        EXPECT_EQ(picture.size(), GuideReferenceSize(name)) << name.toStdString();
        // A drawing, not an empty sheet.
        const QImage image = picture.toImage();
        const QRect inside = GuideOutline(name).boundingRect().toRect() & image.rect();
        EXPECT_GT(inside.width() * inside.height(), image.width() * image.height() / 3) << name.toStdString();
    }
    EXPECT_TRUE(GuideReferenceSize(QStringLiteral("hand2")).isEmpty());
}

// The pictures on the measurement panel are drawn when they first show,
// not while the window is built.
TEST(GuidePictures, APanelPictureIsDrawnWhenItFirstShows) {
    TForm1 form;
    QLabel* picture = form.DiagnosticPanel->findChild<QLabel*>(GuidePictureNames().constFirst());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->pixmap().isNull());
    form.show();
    form.DiagnosticPanel->show();
    form.DiagnosticPanel->sPanel1->show();
    picture->show();
    EXPECT_EQ(picture->pixmap().toImage(), GuidePicture(picture->objectName()).toImage());
}

// The shipped point table puts every measuring point's marker on the hand
// or foot of its cell's picture, and the language file describes the point.
TEST(GuidePictures, EveryMeasuringPointLandsOnItsPicture) {
    TForm1 form;
    LoadPoints(&form, sourceFile("data/program/Dots.INI"));
    const TMemIniFile english(sourceFile("data/program/Z6/languages/English.lang"));
    for (int column : {1, 2, 4, 5})
        for (int row = 1; row <= 6; ++row) {
            const int index = MeasureCellToPoint(column, row);
            ASSERT_GE(index, 0);
            const TForm1::tPoint& point = form.Points[index];
            const QString picture = GuidePictureOfCell(column, row);
            // The marker is 11 × 12 pixels placed by its top-left corner.
            const QPointF centre(point.cx + 5.5, point.cy + 6);
            EXPECT_TRUE(GuideOutline(picture).contains(centre))
                << point.name.toStdString() << " at " << point.cx << "," << point.cy << " on "
                << picture.toStdString();
            EXPECT_FALSE(
                english.ReadString(QStringLiteral("language"), point.comment + QLatin1Char('1'), QString())
                    .isEmpty())
                << point.name.toStdString();
        }
}
