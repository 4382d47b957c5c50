#include "CorrectForm.h"
#include "DiagnosticUnit.h"
#include "IniFile.h"
#include "MeasureFixture.h"
#include "MeasureNumbers.h"
#include "SettingsUnit.h"
#include "Shape.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <limits>

class DiagnosticUnitTest : public MeasureProgram {
protected:
    void TearDown() override {
        correction.reset();
        CorrectForm = nullptr;
        MeasureProgram::TearDown();
    }

    // A correction switched on in the given mode (1 percent, 2 points).
    void correct(int mode, int amount) {
        correction = std::make_unique<TCorrectForm>();
        CorrectForm = correction.get();
        if (!correction->IsCorrectionOn())
            correction->CalButClick();
        (mode == 1 ? correction->RadioButCal1 : correction->RadioButCal2)->setChecked(true);
        (mode == 1 ? correction->EditCal1 : correction->EditCal2)->setValue(amount);
    }

    void setAutoNext(bool on) {
        panel->AutoNext->setChecked(on);
        panel->AutoNextClick(panel->AutoNext);
    }

    // A point measured at 100 beeps once at its first sample and twice at its
    // last, and no beep came before.
    void expectOnlyThisPointsBeeps() {
        touch(100);
        tick();
        tick(14);
        tick();
        const std::vector<dravel::Packet> found = beeps(2);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0], dravel::beepPacket(10, 10, 1));
        EXPECT_EQ(found[1], dravel::beepPacket(10, 10, 2));
    }

    std::unique_ptr<TCorrectForm> correction;
};

TEST_F(DiagnosticUnitTest, TheSixteenthReadingWritesTheFifteenth) {
    plugSerialProbe();
    enterPanel();
    ASSERT_EQ(selected(), QPoint(1, 1));
    touch(100);
    tick(14);
    EXPECT_EQ(panel->SampleCount, 15);
    EXPECT_TRUE(cell(1, 1).isEmpty());
    touch(47); // converts to 57
    tick();
    touch(500);
    tick();
    EXPECT_EQ(cell(1, 1), QStringLiteral("57"));
    EXPECT_EQ(panel->SampleCount, 17);
    // Holding on changes nothing more.
    tick(3);
    EXPECT_EQ(cell(1, 1), QStringLiteral("57"));
    EXPECT_EQ(panel->SampleCount, 17);
}

TEST_F(DiagnosticUnitTest, TheCellTakesTheCorrectedValue) {
    plugSerialProbe();
    enterPanel();
    correct(1, 10);
    measurePoint(47);
    EXPECT_EQ(cell(1, 1), QStringLiteral("62"));
}

TEST_F(DiagnosticUnitTest, LiftingBeforeThePointIsTakenStartsItAfresh) {
    plugSerialProbe();
    enterPanel();
    setCell(1, 1, QStringLiteral("33"));
    touch(100);
    tick(10);
    EXPECT_EQ(panel->SampleCount, 11);
    // LU of the left side, 91 at 0.86 is 78: drawn at 155 − 78 × 0.77.
    EXPECT_EQ(panel->PaintBoxL_D1->PenPos(), QPoint(TraceX(10), TraceY(78)));
    touch(0);
    tick();
    EXPECT_EQ(panel->SampleCount, 0);
    EXPECT_EQ(panel->PaintBoxL_D1->PenPos(), QPoint(17, 155));
    EXPECT_EQ(cell(1, 1), QStringLiteral("33"));
    EXPECT_FALSE(form->Panel<TDiagnosticPanel>()->TimerAutoNext->isActive());
    measurePoint(100);
    EXPECT_EQ(cell(1, 1), QStringLiteral("91"));
}

TEST_F(DiagnosticUnitTest, TheProbeBeepsAtTheFirstAndLastSampleOnlyWithTheSoundSignal) {
    plugSerialProbe();
    enterPanel();
    setAutoNext(false);
    form->Panel<TSettingsPanel>()->SoundSignalCheck->setChecked(false);
    measurePoint(100);
    form->Panel<TSettingsPanel>()->SoundSignalCheck->setChecked(true);
    // Packets arrive in order: had the first point beeped, its beeps would come first.
    expectOnlyThisPointsBeeps();
}

TEST_F(DiagnosticUnitTest, AFailedReadStopsTheLoopUntilTheProbeIsFoundAgain) {
    plugSerialProbe();
    enterPanel();
    measurePoint(100);
    ASSERT_EQ(cell(1, 1), QStringLiteral("91"));
    probe->unplug();
    tick();
    EXPECT_FALSE(form->TestTimer->isActive());
    EXPECT_TRUE(form->USB_FIND->isActive());
    EXPECT_FALSE(DeviceConnected);
    EXPECT_EQ(form->MashineLabel->text(), QStringLiteral("The probe is not connected"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("91"));

    DetectDevice(form.get());
    EXPECT_FALSE(DeviceConnected);
    EXPECT_FALSE(form->TestTimer->isActive());
    probe.reset();
    plugSerialProbe();
    EXPECT_TRUE(form->TestTimer->isActive());
    EXPECT_FALSE(form->USB_FIND->isActive());
    EXPECT_EQ(form->MashineLabel->text().isEmpty(), false);
}

TEST_F(DiagnosticUnitTest, WithoutAProbeTheLoopWaitsForDetection) {
    // The library is there, the probe is not.
    installSerialLibrary();
    BindDeviceLibrary(form.get());
    enterPanel();
    tick();
    EXPECT_FALSE(form->TestTimer->isActive());
    EXPECT_TRUE(form->USB_FIND->isActive());

    // Without a library there is nothing to ask.
    DeviceFunctions.Unbind();
    form->TestTimer->start();
    tick();
    EXPECT_TRUE(form->TestTimer->isActive());
}

TEST_F(DiagnosticUnitTest, TheAdvanceComesTheSetSecondsAfterLifting) {
    plugSerialProbe();
    enterPanel();
    panel->TimeEdit->setValue(3);
    measurePoint(100);
    ASSERT_TRUE(form->Panel<TDiagnosticPanel>()->TimerAutoNext->isActive());
    EXPECT_EQ(form->Panel<TDiagnosticPanel>()->TimerAutoNext->interval(), 1000);
    form->Panel<TDiagnosticPanel>()->TimerAutoNextTimer(form->Panel<TDiagnosticPanel>()->TimerAutoNext);
    form->Panel<TDiagnosticPanel>()->TimerAutoNextTimer(form->Panel<TDiagnosticPanel>()->TimerAutoNext);
    EXPECT_EQ(selected(), QPoint(1, 1));
    form->Panel<TDiagnosticPanel>()->TimerAutoNextTimer(form->Panel<TDiagnosticPanel>()->TimerAutoNext);
    EXPECT_EQ(selected(), QPoint(1, 2));
    EXPECT_EQ(panel->CurrentPointNumber, 2);
    EXPECT_FALSE(form->Panel<TDiagnosticPanel>()->TimerAutoNext->isActive());

    // Touching the skin again within the wait keeps the point.
    measurePoint(100);
    form->Panel<TDiagnosticPanel>()->TimerAutoNextTimer(form->Panel<TDiagnosticPanel>()->TimerAutoNext);
    touch(100);
    tick();
    EXPECT_FALSE(form->Panel<TDiagnosticPanel>()->TimerAutoNext->isActive());
    EXPECT_EQ(selected(), QPoint(1, 2));

    // Without a wait the move comes at once.
    touch(0);
    tick();
    panel->TimeEdit->setValue(0);
    measurePoint(100);
    EXPECT_EQ(form->Panel<TDiagnosticPanel>()->TimerAutoNext->interval(), 10);
    form->Panel<TDiagnosticPanel>()->TimerAutoNextTimer(form->Panel<TDiagnosticPanel>()->TimerAutoNext);
    EXPECT_EQ(selected(), QPoint(1, 3));
}

TEST_F(DiagnosticUnitTest, TheAdvanceSkipsMeasuredPointsAndNextDoesNot) {
    plugSerialProbe();
    enterPanel();
    setCell(1, 2, QStringLiteral("80"));
    setCell(1, 3, QStringLiteral("81"));
    setCell(1, 4, QStringLiteral("0"));
    measurePoint(100);
    form->Panel<TDiagnosticPanel>()->TimerAutoNextTimer(form->Panel<TDiagnosticPanel>()->TimerAutoNext);
    EXPECT_EQ(selected(), QPoint(1, 4));
    EXPECT_EQ(panel->CurrentPointNumber, 4);

    panel->previousClick();
    panel->previousClick();
    panel->previousClick();
    EXPECT_EQ(selected(), QPoint(1, 1));
    panel->nextClick();
    EXPECT_EQ(selected(), QPoint(1, 2));
}

TEST_F(DiagnosticUnitTest, WithoutAutoNextTheSamePointCanBeMeasuredAgain) {
    plugSerialProbe();
    enterPanel();
    setAutoNext(false);
    measurePoint(100);
    EXPECT_FALSE(form->Panel<TDiagnosticPanel>()->TimerAutoNext->isActive());
    EXPECT_EQ(panel->SampleCount, 0);
    measurePoint(500);
    EXPECT_EQ(cell(1, 1), QStringLiteral("174"));
    EXPECT_EQ(selected(), QPoint(1, 1));
}

TEST_F(DiagnosticUnitTest, AValueCorrectedToZeroArmsNoAdvance) {
    plugSerialProbe();
    enterPanel();
    correct(2, -57);
    measurePoint(47);
    EXPECT_EQ(cell(1, 1), QStringLiteral("0"));
    EXPECT_FALSE(form->Panel<TDiagnosticPanel>()->TimerAutoNext->isActive());
}

TEST_F(DiagnosticUnitTest, AnIncompleteGridIsNotStoredAndItsCellIsSelected) {
    enterPanel();
    for (const char* bad : {"", "228", "0", "5a"}) {
        fillAllBut(QPoint(4, 3));
        setCell(4, 3, QLatin1String(bad));
        panel->CurrentPointNumber = 24;
        panel->nextClick();
        EXPECT_EQ(selected(), QPoint(4, 3)) << bad;
        // Column 4, row 3 is SI of the left side: 15th in the default order.
        EXPECT_EQ(panel->CurrentPointNumber, 15) << bad;
    }
    EXPECT_TRUE(storedTests().isEmpty());
}

// Until the settings page is made, the stored choice says whether the probe
// beeps, and measuring does not make the page.
TEST_F(DiagnosticUnitTest, BeforeTheSettingsPageIsMadeTheStoredSoundChoiceCounts) {
    const auto storeSound = [](const char* value) {
        TMemIniFile options(UserDataFile(QStringLiteral("Options.INI")));
        options.WriteString(QStringLiteral("test"), QStringLiteral("sound"), QLatin1String(value));
        ASSERT_TRUE(options.UpdateFile());
    };
    plugSerialProbe();
    enterPanel();
    setAutoNext(false);
    storeSound("0");
    measurePoint(100);
    storeSound("1");
    expectOnlyThisPointsBeeps();
    EXPECT_EQ(form->BuiltPanel(PanelButton::Settings), nullptr);
}

TEST_F(DiagnosticUnitTest, TheMeasuringOrderOfTheSettingsPageIsFollowed) {
    QTableWidget* order = form->Panel<TSettingsPanel>()->MeridianNameGrid;
    // Right side first, yang before yin.
    for (int row = 1; row <= 12; ++row) {
        const int right = row <= 6 ? row + 6 : row - 6;
        order->setItem(row, 4, new QTableWidgetItem(QString::number(right)));
        order->setItem(row, 3, new QTableWidgetItem(QString::number(right + 12)));
    }
    enterPanel();
    EXPECT_EQ(selected(), QPoint(5, 1));
    panel->nextClick();
    EXPECT_EQ(selected(), QPoint(5, 2));

    // One number given twice: the default order holds.
    order->item(1, 3)->setText(QStringLiteral("1"));
    enterPanel();
    EXPECT_EQ(selected(), QPoint(1, 1));
    panel->nextClick();
    EXPECT_EQ(selected(), QPoint(1, 2));
}

TEST_F(DiagnosticUnitTest, TheStoredOrderAndNamesHoldBeforeTheSettingsPageIsBuilt) {
    const auto store = [](const QString& first) {
        TMemIniFile options(UserDataFile(QStringLiteral("Options.INI")));
        // Right side first, yang before yin, as the settings page stores it.
        for (int row = 1; row <= 12; ++row) {
            const int right = row <= 6 ? row + 6 : row - 6;
            options.WriteString(QStringLiteral("Order"), QString::number(row), QString::number(right + 12));
            options.WriteString(QStringLiteral("Order"), QString::number(row + 12), QString::number(right));
        }
        options.WriteString(QStringLiteral("Order"), QStringLiteral("1"), first);
        options.WriteString(QStringLiteral("meridian"), QStringLiteral("1"), QStringLiteral("LU"));
        options.WriteString(QStringLiteral("meridian"), QStringLiteral("2"), QStringLiteral("  "));
        options.WriteString(QStringLiteral("meridian"), QStringLiteral("7"), QStringLiteral("LI"));
        ASSERT_TRUE(options.UpdateFile());
    };
    const auto names = [this] {
        QStringList shown;
        for (int row = 1; row <= 6; ++row)
            shown << cell(0, row) << panel->DotsGrid2->item(row, 0)->text();
        return shown.join(QLatin1Char(','));
    };
    const QString expected = QStringLiteral("LU,LI,Pc,Th,Ht,Si,Lv,St,Sp,Gb,Ki,Bl");

    store(QStringLiteral("19"));
    enterPanel();
    EXPECT_EQ(form->BuiltPanel(PanelButton::Settings), nullptr);
    EXPECT_EQ(selected(), QPoint(5, 1));
    panel->nextClick();
    EXPECT_EQ(selected(), QPoint(5, 2));
    EXPECT_EQ(names(), expected);

    // One number given twice: the default order holds.
    store(QStringLiteral("1"));
    enterPanel();
    EXPECT_EQ(form->BuiltPanel(PanelButton::Settings), nullptr);
    EXPECT_EQ(selected(), QPoint(1, 1));
    panel->nextClick();
    EXPECT_EQ(selected(), QPoint(1, 2));

    // The page, once built, shows and gives the same.
    store(QStringLiteral("19"));
    form->Panel<TSettingsPanel>();
    ReadOptionsIni();
    enterPanel();
    EXPECT_EQ(selected(), QPoint(5, 1));
    EXPECT_EQ(names(), expected);
}

TEST_F(DiagnosticUnitTest, TheGridTakesOnlyValuesAndTheCellsOfPoints) {
    enterPanel();
    const QPoint before = selected();
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(cells, &press);
        EXPECT_EQ(selected(), before) << key;
    }
    cells->setCurrentCell(2, 3);
    EXPECT_EQ(selected(), before);
    cells->setCurrentCell(0, 1);
    EXPECT_EQ(selected(), before);

    for (const auto& [typed, kept] : {std::pair{"2", "2"}, {"20", "20"}, {"201", "20"}, {"0", ""}}) {
        panel->DotsGrid1SetEditText(cells, 2, 3, QLatin1String(typed));
        EXPECT_EQ(cell(2, 3), QLatin1String(kept)) << typed;
    }
}

TEST_F(DiagnosticUnitTest, ClickingACellShowsItsPointAndContinuesFromIt) {
    enterPanel();
    cells->setCurrentCell(3, 5);
    panel->DotsGrid1MouseDown(cells);
    // SI of the right side: 21st in the default order, on the back of the right hand.
    EXPECT_EQ(panel->CurrentPointNumber, 21);
    EXPECT_FALSE(panel->GuideImage(QStringLiteral("hand6"))->isHidden());
    EXPECT_TRUE(panel->GuideImage(QStringLiteral("hand1"))->isHidden());
    EXPECT_TRUE(panel->DotsName->text().endsWith(QStringLiteral("SI5 Yanggu")));
    panel->nextClick();
    EXPECT_EQ(selected(), QPoint(5, 4));
    EXPECT_FALSE(panel->GuideImage(QStringLiteral("foot3"))->isHidden());
}

// What the practitioner types goes into the cell whose editor was opened and
// counts as that point's measurement, while the probe measures and walks on.
TEST_F(DiagnosticUnitTest, ATypedValueStaysInItsCellWhileTheProbeWalksOn) {
    plugSerialProbe();
    enterPanel();
    // The ticks come from the test alone.
    form->TestTimer->stop();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    panel->TimeEdit->setValue(1);
    const auto openEditor = [this](int column, int row) {
        const QPoint centre = cells->visualItemRect(cells->item(row, column)).center();
        QTest::mousePress(cells->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(cells->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(cells->viewport(), Qt::LeftButton, {}, centre);
    };
    // The keys go where the keyboard is: the open editor, else the grid.
    const auto type = [this](const char* keys) {
        QWidget* target = cells;
        for (QLineEdit* editor : cells->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                target = editor;
        for (const char* key = keys; *key; ++key) {
            QTest::keyClick(target, *key);
            // An editor the walk closed hands the keys back to the grid.
            if (!target->isVisible())
                target = cells;
            for (QLineEdit* editor : cells->viewport()->findChildren<QLineEdit*>())
                if (editor->isVisible())
                    target = editor;
        }
        QTest::keyClick(target, Qt::Key_Return);
        QApplication::processEvents();
    };

    // Point 1 is taken and the probe lifted: the advance is armed.
    measurePoint(100);
    ASSERT_EQ(cell(1, 1), QStringLiteral("91"));
    ASSERT_TRUE(panel->TimerAutoNext->isActive());
    // The practitioner opens the cell of point 3 and the probe goes on.
    openEditor(1, 3);
    ASSERT_EQ(selected(), QPoint(1, 3));
    panel->TimerAutoNextTimer(panel->TimerAutoNext);
    touch(60);
    tick(16);
    type("120");
    EXPECT_EQ(cell(1, 3), QStringLiteral("120"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("91"));
    for (int row : {2, 4, 5, 6})
        EXPECT_TRUE(cell(1, row).isEmpty()) << row;
    // The probe still on the skin gives nothing; the walk is at point 4.
    tick(20);
    EXPECT_EQ(selected(), QPoint(1, 4));
    EXPECT_TRUE(cell(1, 4).isEmpty());
    touch(0);
    tick();
    measurePoint(70);
    EXPECT_EQ(cell(1, 4), QStringLiteral("74"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("120"));

    // Without the advance the typed point stays selected; no reading replaces
    // its value until the practitioner chooses it again.
    setAutoNext(false);
    openEditor(2, 1);
    type("95");
    EXPECT_EQ(selected(), QPoint(2, 1));
    measurePoint(80);
    EXPECT_EQ(cell(2, 1), QStringLiteral("95"));
    const QPoint centre = cells->visualItemRect(cells->item(1, 2)).center();
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, centre);
    measurePoint(80);
    EXPECT_EQ(cell(2, 1), QStringLiteral("80"));
}

TEST_F(DiagnosticUnitTest, TheMarkerBlinks) {
    TShape* marker = panel->SelectPoint;
    marker->SetBrushColor(Qt::white);
    form->Panel<TDiagnosticPanel>()->PointDiagnosticTimerTimer(
        form->Panel<TDiagnosticPanel>()->PointDiagnosticTimer);
    EXPECT_EQ(marker->BrushColor(), QColor(Qt::red));
    form->Panel<TDiagnosticPanel>()->PointDiagnosticTimerTimer(
        form->Panel<TDiagnosticPanel>()->PointDiagnosticTimer);
    EXPECT_EQ(marker->BrushColor(), QColor(Qt::white));
}

// A guide's parts are sentences of their own, whether or not a part brings
// its blank.
TEST(PointGuide, TheGuidesPartsNeverRunTogether) {
    const struct {
        QStringList parts;
        const char* joined;
    } cases[] = {
        {{"Beside the artery.", "Feel the pulse."}, "Beside the artery. Feel the pulse."},
        {{"Beside the artery.", " Feel the pulse.", "", ""}, "Beside the artery. Feel the pulse."},
        {{"", "Alone."}, "Alone."},
        {{"One. ", "Two."}, "One. Two."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinGuideParts(c.parts), QLatin1String(c.joined)) << c.joined;
}

TEST(PointGuide, ThePictureIsCentredAndTheMarkerFollowsIt) {
    const struct {
        QSize panel;
        int column;
        QRect picture;
        QPoint marker;
    } cases[] = {
        // Room enough: centred, unscaled.
        {{600, 500}, 2, {178, 18, 244, 464}, {278, 218}},
        // Too low: six pixels from the top and bottom (four in column 1), height squeezed.
        {{600, 400}, 2, {178, 6, 244, 388}, {278, 173}},
        {{600, 400}, 1, {178, 4, 244, 392}, {278, 172}},
        // Too narrow: the picture keeps its width and overhangs both sides.
        {{200, 500}, 2, {-22, 18, 244, 464}, {78, 218}},
        {{201, 469}, 2, {-21, 6, 244, 457}, {79, 202}},
        {{201, 470}, 2, {-21, 3, 244, 464}, {79, 203}},
    };
    for (const auto& c : cases) {
        const GuidePlace place = PlaceGuidePicture(c.panel, QSize(244, 464), c.column, 100, 200);
        EXPECT_EQ(place.picture, c.picture) << c.panel.width() << "x" << c.panel.height();
        EXPECT_EQ(place.marker, c.marker) << c.panel.width() << "x" << c.panel.height();
    }
}

// Dots.INI is a file anyone can edit: a position of any size leaves the
// marker at the edge of the coordinate range, never wrapped to the far side.
TEST(PointGuide, AMarkerPositionOfAnySizeStopsAtTheEdge) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    EXPECT_EQ(PlaceGuidePicture({600, 500}, QSize(244, 464), 2, most, most).marker, QPoint(most, most));
    EXPECT_EQ(PlaceGuidePicture({200, 500}, QSize(244, 464), 2, least, least).marker,
              QPoint(least, least + 18));
}
