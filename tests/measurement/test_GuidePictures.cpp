#include "DiagnosticPanel.h"
#include "DiagnosticUnit.h"
#include "DotsTable.h"
#include "GuidePictures.h"
#include "IniFile.h"
#include "MainUnit.h"

#include <QImage>
#include <QLabel>
#include <QMap>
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
    QLabel* picture = form.Panel<TDiagnosticPanel>()->findChild<QLabel*>(GuidePictureNames().constFirst());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->pixmap().isNull());
    form.show();
    form.Panel<TDiagnosticPanel>()->show();
    form.Panel<TDiagnosticPanel>()->sPanel1->show();
    picture->show();
    EXPECT_EQ(picture->pixmap().toImage(), GuidePicture(picture->objectName()).toImage());
}

// The shipped point table puts every measuring point's marker on the hand
// or foot of its cell's picture, and the language file describes the point.
TEST(GuidePictures, EveryMeasuringPointLandsOnItsPicture) {
    TForm1 form;
    LoadPoints(sourceFile("data/program/Dots.INI"));
    const TMemIniFile english(sourceFile("data/program/Z6/languages/English.lang"));
    for (int column : {1, 2, 4, 5})
        for (int row = 1; row <= 6; ++row) {
            const int index = MeasureCellToPoint(column, row);
            ASSERT_GE(index, 0);
            const tPoint& point = Points()[index];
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

// The guide teaches the point whose value the analysis reads: for every
// cell, the point the guide names is the point Dots24.INI names for the
// TESTS column the cell's value goes to ("F3 KI4 Dazhong" for "KI4 Dazhong").
TEST(GuidePictures, EveryCellTeachesThePointTheAnalysisNames) {
    TForm1 form;
    LoadPoints(sourceFile("data/program/Dots.INI"));
    const TMemIniFile measuring(sourceFile("data/program/Dots24.INI"));
    QMap<QString, QString> analysed;
    for (int section = 1; section <= 24; ++section) {
        const QString s = QString::number(section);
        analysed.insert(measuring.ReadString(s, QStringLiteral("id"), QString()),
                        measuring.ReadString(s, QStringLiteral("name"), QString()).section(u' ', 1));
    }
    ASSERT_EQ(analysed.size(), 24);
    int cells = 0;
    for (int column : {1, 2, 4, 5})
        for (int row = 1; row <= 6; ++row) {
            const QString testsColumn = MeasureCellColumn(column, row);
            ASSERT_TRUE(analysed.contains(testsColumn)) << testsColumn.toStdString();
            const tPoint& point = Points()[MeasureCellToPoint(column, row)];
            EXPECT_EQ(point.name, analysed.value(testsColumn))
                << "cell " << column << "," << row << " (" << testsColumn.toStdString() << ")";
            ++cells;
        }
    EXPECT_EQ(cells, 24);
    EXPECT_EQ(analysed.value(QStringLiteral("LKI")), QStringLiteral("KI4 Dazhong"));
}
