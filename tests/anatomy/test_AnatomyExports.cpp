// The viewer library through its exports, loaded as the program loads it.
#include "ViewerFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AnatomyExports : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.Loaded()) << ViewerLibraryFile().toStdString();
        show = library.Get<AnatomyShowMainFormFn>("ShowMainForm");
        setColor = library.Get<AnatomySetColorFn>("SetColor");
        setLine = library.Get<AnatomySetStatisticsLineFn>("SetStatisticsLine");
        setBox = library.Get<AnatomySetStatisticsColorFn>("SetStatisticsColor");
        ASSERT_TRUE(show && setColor && setLine && setBox);
    }

    // Opens a viewer; its id, and the window that came with it.
    std::pair<std::int32_t, QWidget*> Open(std::int32_t body) {
        const QList<QWidget*> before = ViewerWindows();
        const std::int32_t id = show(body);
        for (QWidget* w : ViewerWindows())
            if (!before.contains(w))
                return {id, w};
        return {id, nullptr};
    }

    static QString Text(QWidget* window, int n) {
        auto* label = window->findChild<QLabel*>(QStringLiteral("mer%1").arg(n));
        return label ? label->text() : QStringLiteral("<none>");
    }

    static QColor Box(QWidget* window, int n) {
        const QString name =
            QStringLiteral("%1%2").arg(n % 2 ? QLatin1Char('l') : QLatin1Char('r')).arg((n + 1) / 2);
        auto* box = window->findChild<QWidget*>(name);
        return box ? box->property("boxColor").value<QColor>() : QColor();
    }

    ViewerLibraryHandle library;
    AnatomyShowMainFormFn show = nullptr;
    AnatomySetColorFn setColor = nullptr;
    AnatomySetStatisticsLineFn setLine = nullptr;
    AnatomySetStatisticsColorFn setBox = nullptr;
};

TEST_F(AnatomyExports, OnlyTheViewersFunctionsAreExported) {
    for (const char* name :
         {"ShowMainForm", "ChangeOrgan", "ChangeSpine", "ZoomIn", "ZoomOut", "Right", "Left", "Up", "Down",
          "SetColor", "SetTip", "SetBGWhite", "SetBGBlack", "SetStatisticsLine", "SetStatisticsColor",
          "SetLanguageFile"})
        EXPECT_NE(library.Get<void*>(name), nullptr) << name;
    EXPECT_EQ(library.Get<void*>("FindViewer"), nullptr);
    EXPECT_EQ(library.Get<void*>("_ZN12TDisplayFormC1Ev"), nullptr);
}

TEST_F(AnatomyExports, ShowMainFormOpensTheWindowTheProgramFinds) {
    const std::int32_t id = show(BodyMan);
    ASSERT_NE(id, 0);
    ASSERT_EQ(ViewerWindows().size(), 1);
    QWidget* window = ViewerWindows().first();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("3D"));
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("DisplayView"))->size(), QSize(709, 455));
    // Esc hides the window; the program still finds it and destroys it.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ViewerWindows().size(), 1);
    delete window;
    EXPECT_TRUE(ViewerWindows().isEmpty());
    // Its id is gone with it.
    setLine(id, "1%");
}

TEST_F(AnatomyExports, UnknownWindowsAndNullTextsChangeNothing) {
    const auto [id, window] = Open(BodyMan);
    ASSERT_NE(window, nullptr);
    for (std::int32_t unknown : {0, -1, id + 1, 0x7fffffff}) {
        setLine(unknown, "9%");
        setBox(unknown, 1, 2, 3);
        setColor(unknown, 0, 1);
        library.Get<AnatomyChangeOrganFn>("ChangeOrgan")(unknown, 1);
        library.Get<AnatomyChangeSpineFn>("ChangeSpine")(unknown, 1);
        library.Get<AnatomySetTipFn>("SetTip")(unknown, 2);
    }
    setLine(id, nullptr);
    // Out-of-range organs and vertebrae are ignored.
    setColor(id, 0, 0);
    setColor(id, 0, 21);
    setColor(id, 0, -5);
    library.Get<AnatomyChangeOrganFn>("ChangeOrgan")(id, 20);
    library.Get<AnatomyChangeSpineFn>("ChangeSpine")(id, 26);
    // None of it advanced a counter: the first real call fills box 1.
    setLine(id, "7%");
    setBox(id, 0x1ff, 0x100, 0x2ab);
    EXPECT_EQ(Text(window, 1), QStringLiteral("7%"));
    EXPECT_EQ(Box(window, 1), QColor(0xff, 0x00, 0xab)); // only the low bytes count
}

TEST_F(AnatomyExports, StatisticsCountersRunAcrossWindowsAndRestartWithTheLibrary) {
    const auto [first, firstWindow] = Open(BodyMan);
    for (int i = 1; i <= 23; ++i) {
        setLine(first, QByteArray::number(i).append('%').constData());
        setBox(first, i, 0, 0);
    }
    EXPECT_EQ(Text(firstWindow, 1), QStringLiteral("1%"));
    EXPECT_EQ(Text(firstWindow, 23), QStringLiteral("23%"));
    EXPECT_EQ(Box(firstWindow, 23), QColor(23, 0, 0));

    // The next window of the same load continues the count: its 24th box,
    // then its first.
    const auto [second, secondWindow] = Open(BodyWoman);
    ASSERT_NE(second, first);
    setLine(second, "a");
    setLine(second, "b");
    setBox(second, 0, 24, 0);
    setBox(second, 0, 1, 0);
    EXPECT_EQ(Text(secondWindow, 24), QStringLiteral("a"));
    EXPECT_EQ(Text(secondWindow, 1), QStringLiteral("b"));
    EXPECT_EQ(Box(secondWindow, 24), QColor(0, 24, 0)); // r12
    EXPECT_EQ(Box(secondWindow, 1), QColor(0, 1, 0));   // l1
    // Five more, then unload: the library really leaves the process ...
    for (int i = 0; i < 5; ++i)
        setLine(second, "x");
    library.Unload();
    EXPECT_TRUE(ViewerWindows().isEmpty());
    EXPECT_FALSE(ViewerLibraryMapped());

    // ... and a new load counts from the first box again.
    ViewerLibraryHandle again;
    ASSERT_TRUE(again.Loaded());
    const std::int32_t id = again.Get<AnatomyShowMainFormFn>("ShowMainForm")(BodyMan);
    again.Get<AnatomySetStatisticsLineFn>("SetStatisticsLine")(id, "fresh");
    ASSERT_EQ(ViewerWindows().size(), 1);
    EXPECT_EQ(Text(ViewerWindows().first(), 1), QStringLiteral("fresh"));
    EXPECT_EQ(Text(ViewerWindows().first(), 6), QString());
}

TEST_F(AnatomyExports, OrgansAreDrawnInTheirStateColours) {
    const auto [id, window] = Open(BodyMan);
    // Hold the turning, so both frames show the same view.
    QTest::keyClick(window, Qt::Key_Space);
    const QImage fresh = GrabFrame(window);
    ASSERT_FALSE(fresh.isNull());
    // A fresh window: grey organs under the skin-coloured torso, nothing red.
    EXPECT_LT(CountPixels(fresh, Reddish), 20);
    const int drawn =
        CountPixels(fresh, [](QRgb c) { return c != qRgb(255, 255, 255) && c != qRgba(255, 255, 255, 255); });
    EXPECT_GT(drawn, 10000) << "the body is drawn";

    for (std::int32_t organ : {4, 18, 2, 1, 7, 3, 8, 15, 9, 5, 19, 17, 16, 6})
        setColor(id, StateAcuteInflammation, organ);
    const QImage inflamed = GrabFrame(window);
    const int red = CountPixels(inflamed, Reddish);
    EXPECT_GT(red, 3000) << "the organs take the colour of their state";

    // Switched off, the organs take the flag-off blue instead.
    auto changeOrgan = library.Get<AnatomyChangeOrganFn>("ChangeOrgan");
    for (std::int32_t organ : {4, 18, 2, 1, 7, 8, 15, 9, 5, 19, 17, 16, 6})
        changeOrgan(id, organ);
    setColor(id, StateNorm, OrganSpine);
    const QImage off = GrabFrame(window);
    EXPECT_LT(CountPixels(off, Reddish), red / 10);
    EXPECT_GT(CountPixels(off, [](QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c); }), 1000);
    EXPECT_GT(CountPixels(off, [](QRgb c) { return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40; }),
              200)
        << "the spine turns green with its state";
    QTest::keyClick(window, Qt::Key_Space);
}

// A window shown and asked for nothing more: once on screen, the screen
// shows the whole body as the view draws it, not the view it cleared while
// the window was being shown.
TEST_F(AnatomyExports, AShownWindowPutsTheWholeBodyOnScreen) {
    const auto [id, window] = Open(BodyMan);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto body = [](const QImage& image) {
        return CountPixels(image, [](QRgb c) { return qRed(c) < 250 || qGreen(c) < 250 || qBlue(c) < 250; });
    };
    // Before its first frame reaches the screen the view shows the window's
    // bare background, which fills it: a body fills a small part.
    int onScreen = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QImage shown = ViewOnScreen(window);
            onScreen = body(shown);
            return onScreen > 10000 && onScreen < shown.width() * shown.height() / 2;
        },
        20000);
    EXPECT_GT(onScreen, 10000) << "the body is on screen";
    const int panel = window->findChild<QWidget*>(QStringLiteral("Panel1"))->width();
    const QImage frame = GrabFrame(window);
    const int drawn = body(frame.copy(0, 0, frame.width() - panel, frame.height()));
    EXPECT_NEAR(onScreen, drawn, drawn / 100) << "all of it";
}

TEST_F(AnatomyExports, CaptionsComeFromLanguagesIniBesideTheProgram) {
    QTemporaryDir program;
    ASSERT_TRUE(
        QFile::link(QStringLiteral(TAVIK_BUILD_DIR "/Data"), program.filePath(QStringLiteral("Data"))));
    qputenv("TAVIK_PROGRAM_DIR", program.path().toUtf8());
    {
        QWidget* window = Open(BodyMan).second;
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label15"))->text(),
                  QStringLiteral("Spleen(pancreas)"));
        EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("N24"))->text(), QStringLiteral("Enlarge"));
        delete window;
    }
    QFile ini(program.filePath(QStringLiteral("languages.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Language]\nSPLEEN=Milz\nNorm=\nright=Rechts\nD3N44=Nach rechts\nD3N24=Vergr\xc3\xb6\xc3\x9f"
              "ern\n");
    ini.close();
    QWidget* window = Open(BodyMan).second;
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label15"))->text(), QStringLiteral("Milz"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Legend3"))->text(), QString()); // present and empty
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("RightHeader"))->text(), QStringLiteral("Rechts"));
    // The column names the side, the command the direction: each its own text.
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("N44"))->text(), QStringLiteral("Nach rechts"));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("N24"))->text(), QStringLiteral("Vergrößern"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label9"))->text(), QStringLiteral("Lung"));
    delete window;

    // The language file the host names comes first; what it lacks comes from
    // languages.ini, then the English default.
    QFile chosen(program.filePath(QStringLiteral("Russian.lang")));
    ASSERT_TRUE(chosen.open(QIODevice::WriteOnly));
    chosen.write("[language]\nLung=\xd0\x9b\xd1\x91\xd0\xb3\xd0\xba\xd0\xb8\xd0\xb5\nD3N24=\xd0\x91\xd0\xbe\xd0\xbb\xd1\x8c\xd1\x88\xd0\xb5\n"
                 "[settings]\nname=Russian\n");
    chosen.close();
    const auto setLanguage = library.Get<AnatomySetLanguageFileFn>("SetLanguageFile");
    ASSERT_NE(setLanguage, nullptr);
    setLanguage(chosen.fileName().toUtf8().constData());
    window = Open(BodyMan).second;
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label9"))->text(), QStringLiteral("Лёгкие"));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("N24"))->text(), QStringLiteral("Больше"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label15"))->text(), QStringLiteral("Milz"));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("N25"))->text(), QStringLiteral("Diminish"));
    delete window;
    setLanguage(nullptr);
    window = Open(BodyMan).second;
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label9"))->text(), QStringLiteral("Lung"));
    qputenv("TAVIK_PROGRAM_DIR", TAVIK_BUILD_DIR);
}

TEST_F(AnatomyExports, AMissingMeshIsReportedAndTheWindowStillOpens) {
    QTemporaryDir program;
    QDir().mkpath(program.filePath(QStringLiteral("Data")));
    for (const QFileInfo& f : QDir(QStringLiteral(TAVIK_BUILD_DIR "/Data")).entryInfoList(QDir::Files))
        if (f.fileName() != QLatin1String("liver.gms"))
            QFile::link(f.absoluteFilePath(), program.filePath(QStringLiteral("Data/") + f.fileName()));
    // A hostile mesh in place of the heart.
    QFile heart(program.filePath(QStringLiteral("Data/hart1.gms")));
    QFile::remove(heart.fileName());
    ASSERT_TRUE(heart.open(QIODevice::WriteOnly));
    heart.write("numverts numfaces\n2000000000 2000000000\n");
    heart.close();
    qputenv("TAVIK_PROGRAM_DIR", program.path().toUtf8());
    // The box speaks the viewer's language, its button too.
    const auto setLanguage = library.Get<AnatomySetLanguageFileFn>("SetLanguageFile");
    ASSERT_NE(setLanguage, nullptr);
    setLanguage(TAVIK_SOURCE_DIR "/data/program/Z6/languages/Russian.lang");
    const auto [id, window] = Open(BodyMan);
    setLanguage(nullptr);
    qputenv("TAVIK_PROGRAM_DIR", TAVIK_BUILD_DIR);
    ASSERT_NE(id, 0);
    EXPECT_TRUE(window->isVisible());
    auto* box = window->findChild<QMessageBox*>(QStringLiteral("MeshErrorBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Ошибка"));
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().constFirst()->text(), QString::fromUtf8("ОК"));
    EXPECT_TRUE(box->text().contains(QStringLiteral("File not found: Data/liver.gms")));
    EXPECT_TRUE(box->text().contains(QStringLiteral("Invalid mesh size: Data/hart1.gms")));
    // The rest of the body is there.
    EXPECT_GT(CountPixels(GrabFrame(window), [](QRgb c) { return qRed(c) < 250 || qBlue(c) < 250; }), 10000);
}

} // namespace
