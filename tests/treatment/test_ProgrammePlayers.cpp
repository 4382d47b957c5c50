// The colour and frequency programme players in the started program, driving
// the FTDI probe's simulator, whose log holds every command it was sent; the
// players' timers are stepped by hand.
#include "ClickShape.h"
#include "ColorPlayer.h"
#include "DecimalSpinEdit.h"
#include "DeviceFunctions.h"
#include "FreqButtonsPanel.h"
#include "FreqPlayer.h"
#include "MainUnit.h"
#include "MessageTexts.h"
#include "ProgrammePlayer.h"
#include "TreatmentDates.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentProgram.h"
#include "TreatmentUnit.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The lamp command with all four fields zero, which switches the lamp off.
const QString LampOff = QStringLiteral("rgb 000000000000");
// A generator command is "setv <level> <frequency to two decimals>", as in "setv 40 10.50"; level
// and frequency zero switch it off.
const QString GeneratorOff = QStringLiteral("setv 0 0.00");

// Four fields, each padded to three digits: rgb(169, 255, 0) gives "rgb 169255000000", and a pulse
// of 5 ends the text in 005.
QString rgb(int r, int g, int b, int pulse = 0) {
    return QStringLiteral("rgb %1%2%3%4")
        .arg(r, 3, 10, QLatin1Char('0'))
        .arg(g, 3, 10, QLatin1Char('0'))
        .arg(b, 3, 10, QLatin1Char('0'))
        .arg(pulse, 3, 10, QLatin1Char('0'));
}

// times copies of line; none when times is zero or less.
QStringList repeated(const QString& line, int times) {
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << line;
    return lines;
}

// Each test starts with client Z61's treatment panel open, the simulated probe opened and the
// frequency page built, so every player can be started at once.
class ProgrammePlayers : public TreatmentProgram {
protected:
    void SetUp() override {
        TreatmentProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        logPath = program->home.File(QStringLiteral("probe.log"));
        // Both variables are set before the library is loaded and opened below; TearDown clears
        // them again.
        qputenv("TAVIK_PROBE_SIMULATOR", "vexlor2");
        qputenv("TAVIK_PROBE_SIMULATOR_LOG", QFile::encodeName(logPath));
        useLibrary(QStringLiteral(VEXLOR2_LIBRARY));
        ASSERT_EQ(DeviceFunctions.OPEN(), DeviceDone);
        // Z61 gets two tests, on day 1 and day 2, so a test can switch to the other date frame.
        addTest(QStringLiteral("Z61"), day(1), 10, 12);
        addTest(QStringLiteral("Z61"), day(2), 12, 10);
        enterTreatment(QStringLiteral("Z61"));
        ASSERT_FALSE(HasFatalFailure());
        // The frequency programme's controls are made with their page.
        panel()->EnsureFreqPage();
        // freq is read after EnsureFreqPage has built the page's controls.
        freq = panel()->FreqButtonsPanel;
        // Messages of the set-up are dropped, so messages() holds just what the test itself
        // caused.
        program->dialogs.shown.clear();
    }

    void TearDown() override {
        // The probe is closed before the library is unbound and unloaded, and the cells reader
        // goes back to all zeros so a table set by useTable does not reach the next test.
        DeviceFunctions.CLOSE();
        DeviceFunctions.Unbind();
        DeviceLibraryHandle.Unload();
        qunsetenv("TAVIK_PROBE_SIMULATOR");
        qunsetenv("TAVIK_PROBE_SIMULATOR_LOG");
        SetFreqCellsReader([](int) { return QStringLiteral("0"); });
        TreatmentProgram::TearDown();
    }

    // Loads a copy of the library as the program loads its probe library.
    void useLibrary(const QString& library) {
        // Every load gets a new Maker<n> folder: QFile::copy does not overwrite, so a second
        // useLibrary in one test would fail on the earlier copy.
        const QString maker = program->home.File(QStringLiteral("Maker%1").arg(++libraries));
        QDir().mkpath(maker + QStringLiteral("/Data"));
        ASSERT_TRUE(QFile::copy(library, maker + QStringLiteral("/Data/device1.so")));
        QString reason;
        // On failure LoadDeviceLibrary fills reason, which the assertion prints.
        ASSERT_TRUE(LoadDeviceLibrary(maker, &reason)) << reason.toStdString();
    }

    // The lamp and generator commands the probe has received.
    QStringList sent() const {
        QFile file(logPath);
        QStringList lines;
        // A log not yet written, or removed by a test, gives an empty list.
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        // Lines other than lamp and generator commands are left out of the comparison.
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("rgb ") || line.startsWith("setv "))
                lines << QString::fromLatin1(line);
        return lines;
    }

    // Ticks `timer` by hand while it runs, at most `limit` times; the ticks made.
    int play(QTimer* timer, void (TTreatmentPanel::*tick)(QObject*), int limit = 1000) {
        int ticks = 0;
        // The handler gets the timer as its sender, as when the timer fires; the loop ends once
        // the handler stops the timer or after limit ticks, so a limit of 1 makes one tick while
        // the timer runs.
        while (timer->isActive() && ticks < limit) {
            (Form1->Panel<TTreatmentPanel>()->*tick)(timer);
            ++ticks;
        }
        return ticks;
    }
    // Each wrapper pairs a player's timer with its handler: SendColorTimer for the slot player,
    // TaskTimer for the colour programme, FreqTaskTimer for the frequency programme.
    int playSlots(int limit = 1000) {
        return play(Form1->Panel<TTreatmentPanel>()->SendColorTimer, &TTreatmentPanel::SendColorTimerTimer,
                    limit);
    }
    int playCells(int limit = 1000) {
        return play(Form1->Panel<TTreatmentPanel>()->TaskTimer, &TTreatmentPanel::TaskTimerTimer, limit);
    }
    int playFreqs(int limit = 1000) {
        return play(Form1->Panel<TTreatmentPanel>()->FreqTaskTimer, &TTreatmentPanel::FreqTaskTimerTimer,
                    limit);
    }

    QStringList messages() const { return program->dialogs.Texts(); }

    // Every point-colour cell black but those given (position in ZoneCells, colour).
    void colourCells(const QList<std::pair<int, QColor>>& colours) {
        // Every cell is blackened first, so colours set by an earlier case do not stay.
        for (TClickShape* c : panel()->ZoneCells)
            c->SetBrushColor(Qt::black);
        for (const auto& [k, colour] : colours)
            panel()->ZoneCells[k]->SetBrushColor(colour);
    }

    void useColorProgramme(bool autoNext, bool twoColors, int seconds) {
        // setChecked emits no clicked signal, so the box's click handler is called by hand.
        panel()->ActivePanelBox->setChecked(false);
        Form1->Panel<TTreatmentPanel>()->ActivePanelBoxClick();
        panel()->AutoNextTreat->setChecked(autoNext);
        panel()->TwoColorBox->setChecked(twoColors);
        panel()->TaskMin->setValue(0);
        panel()->TaskSec->setValue(seconds);
    }

    void useTable(const QStringList& frequencies, bool autoNext, int seconds, int level) {
        // Slots past the list read "0", so useTable({}) gives a table of zeros.
        SetFreqCellsReader([frequencies](int slot) { return frequencies.value(slot, QStringLiteral("0")); });
        freq->UseTable->setChecked(true);
        freq->FreqAutoNext->setChecked(autoNext);
        freq->FreqMin->setValue(0);
        freq->FreqSec->setValue(seconds);
        freq->PowerBar->setValue(level);
    }

    QString treatCompleted() const { return MessageTexts().TextTreatCompl; }
    static QString text(const char* key) { return LocalizedText(QLatin1String(key)); }

    QString logPath;
    int libraries = 0;
    TFreqButtonsPanel* freq = nullptr;
};

const QColor Red(255, 0, 0), Green(0, 255, 0), Blue(0, 0, 255), Yellow(255, 255, 0);

} // namespace

TEST_F(ProgrammePlayers, TheSlotPlayerSendsEverySlotForItsTimeThenSwitchesTheLampOff) {
    // Ten seconds per slot and a pulse of 5 from Color_Freq, which becomes the fourth field of
    // every lamp command.
    panel()->SendAutoNext->setChecked(true);
    panel()->SendSecEdit->setValue(10);
    panel()->Color_Freq->setValue(5);
    StartSlotPlayer();
    ASSERT_TRUE(Form1->Panel<TTreatmentPanel>()->SendColorTimer->isActive());
    EXPECT_TRUE(panel()->Fons[0]->isVisible());
    // Ten counted seconds and the tick that moves on: eleven sends a slot.
    EXPECT_EQ(playSlots(11), 11);
    EXPECT_FALSE(panel()->Fons[0]->isVisible());
    EXPECT_TRUE(panel()->Fons[1]->isVisible());
    EXPECT_EQ(panel()->TimerShow->text(), QStringLiteral("00:00:00"));
    // Each slot plays 11 ticks; with ten slots the rest take 10 * 11 - 11 ticks, and one more tick
    // switches the lamp off and ends the run.
    EXPECT_EQ(playSlots(), 10 * 11 - 11 + 1);

    QStringList expected;
    for (const auto& pair : panel()->ColorSlotPairs) {
        const QColor c = pair.slot->BrushColor();
        // The expected log is built from the slots' own colours, so it follows whatever colours
        // the page gives them.
        expected << repeated(rgb(c.red(), c.green(), c.blue(), 5), 11);
    }
    expected << LampOff;
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(messages(), QStringList{treatCompleted()});
    for (TShape* frame : panel()->Fons)
        EXPECT_FALSE(frame->isVisible());
}

TEST_F(ProgrammePlayers, WithoutAutoNextTheChosenSlotPlaysOnceAndAStopEndsTheNextTick) {
    panel()->SendAutoNext->setChecked(false);
    panel()->SendSecEdit->setValue(2);
    // Clicking Slots[3] chooses the slot played without auto next.
    Form1->Panel<TTreatmentPanel>()->Shape20MouseDown(panel()->Slots[3]);
    StartSlotPlayer();
    // Two seconds give three ticks, each sending slot 3, and the run ends with the lamp off.
    EXPECT_EQ(playSlots(), 3);
    const QString slot3 = rgb(169, 255, 0);
    EXPECT_EQ(sent(), (QStringList{slot3, slot3, slot3, LampOff}));
    EXPECT_EQ(messages(), QStringList{treatCompleted()});

    // A stop zeroes the time: the colour goes out once more and the player ends.
    StartSlotPlayer();
    // One send, then the stop; the tick after it sends once more and ends, so the log from index 4
    // holds two sends and the lamp off.
    playSlots(1);
    StopColorButtonClick();
    EXPECT_EQ(panel()->TimerShow->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(playSlots(), 1);
    EXPECT_EQ(sent().mid(4), (QStringList{slot3, slot3, LampOff}));
}

TEST_F(ProgrammePlayers, AStopInAutoNextModeEndsAtTheNextTickWithoutSendingAgain) {
    panel()->SendAutoNext->setChecked(true);
    StartSlotPlayer();
    playSlots(3);
    StopColorButtonClick();
    // In auto-next mode the tick after a stop just switches the lamp off: three red sends, then
    // LampOff.
    EXPECT_EQ(playSlots(), 1);
    EXPECT_EQ(sent(), repeated(rgb(255, 0, 0), 3) << LampOff);
    EXPECT_EQ(messages(), QStringList{text("PlayerStopped")});
    // Stop and pause while idle do nothing.
    StopColorButtonClick();
    SendPauseClick();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->SendColorTimer->isActive());
    // Still the four lines of the first run.
    EXPECT_EQ(sent().size(), 4);
}

TEST_F(ProgrammePlayers, PauseKeepsTheTimeLeftAndPlayResumesIt) {
    panel()->SendAutoNext->setChecked(false);
    panel()->SendSecEdit->setValue(5);
    StartSlotPlayer();
    playSlots(2);
    SendPauseClick();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->SendColorTimer->isActive());
    // Five seconds minus the two ticks played leave 3 on the clock.
    EXPECT_EQ(panel()->TimerShow->text(), QStringLiteral("00:00:03"));
    StartSlotPlayer();
    // Five seconds make six ticks in all: two before the pause and four after it.
    EXPECT_EQ(playSlots(), 4);
}

TEST_F(ProgrammePlayers, EachPlayerCountsItsOwnTimeAndStartsAfreshAfterItEnds) {
    // Slot player and frequency programme at once: neither eats the other's seconds.
    panel()->SendAutoNext->setChecked(false);
    panel()->SendSecEdit->setValue(10);
    useTable({QStringLiteral("12")}, false, 10, 30);
    StartSlotPlayer();
    FreqPlayClick();
    for (int i = 0; i < 3; ++i) {
        // Both handlers are ticked by hand in turn; each clock goes from 10 to 7 by its own three
        // ticks.
        Form1->Panel<TTreatmentPanel>()->SendColorTimerTimer(Form1->Panel<TTreatmentPanel>()->SendColorTimer);
        Form1->Panel<TTreatmentPanel>()->FreqTaskTimerTimer(Form1->Panel<TTreatmentPanel>()->FreqTaskTimer);
    }
    EXPECT_EQ(panel()->TimerShow->text(), QStringLiteral("00:00:07"));
    EXPECT_EQ(freq->FreqTimer->text(), QStringLiteral("00:00:07"));
    StopPlayers();

    // An auto-next run ends with the last slot's time armed; the next play
    // takes the time set now, not what the run left.
    panel()->SendAutoNext->setChecked(true);
    panel()->SendSecEdit->setValue(1);
    StartSlotPlayer();
    playSlots();
    panel()->SendAutoNext->setChecked(false);
    panel()->SendSecEdit->setValue(3);
    const int before = sent().size();
    StartSlotPlayer();
    playSlots();
    // Three seconds give four sends and the lamp off; time left armed by the auto-next run would
    // change this count.
    EXPECT_EQ(sent().size() - before, 4 + 1);
}

TEST_F(ProgrammePlayers, TheTwoColourPlayersNeverPlayAtOnce) {
    panel()->SendAutoNext->setChecked(true);
    StartSlotPlayer();
    playSlots(2);
    useColorProgramme(true, false, 0);
    colourCells({{0, Red}});
    Form1->Panel<TTreatmentPanel>()->ML_1MouseDown(panel()->ZoneCells[0]);
    PlayTaskButtonClick();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->SendColorTimer->isActive());
    EXPECT_TRUE(Form1->Panel<TTreatmentPanel>()->TaskTimer->isActive());
    // Starting the colour programme ended the slot player after two red sends with the lamp off,
    // and showed no message.
    EXPECT_EQ(sent(), (QStringList{rgb(255, 0, 0), rgb(255, 0, 0), LampOff}));
    EXPECT_TRUE(messages().isEmpty());

    // The other way round, starting the slot player stops the colour programme's timer.
    StartSlotPlayer();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->TaskTimer->isActive());
    EXPECT_TRUE(Form1->Panel<TTreatmentPanel>()->SendColorTimer->isActive());
}

TEST_F(ProgrammePlayers, TheColourProgrammeWalksTheCellsOfItsMode) {
    struct Case {
        const char* name;
        bool twoColors;
        int start; // the cell clicked before play
        QStringList expected;
    };
    // Cells: ML_1 red, FL_1 green, ML_2 black, FL_2 blue, ML_3 yellow; the rest black.
    const QString red = rgb(255, 0, 0), green = rgb(0, 255, 0), blue = rgb(0, 0, 255),
                  yellow = rgb(255, 255, 0);
    // No time per cell gives one send per cell: 3 + 21 lines from cell 0 with first colours, 4 +
    // 43 from cell 1 with both colours, each run closed by one more LampOff.
    const Case cases[] = {
        // First colours only: the black ML_2 is passed by two, so FL_2 stays unplayed.
        {"first colours", false, 0, QStringList{red, LampOff, yellow} << repeated(LampOff, 21) << LampOff},
        // A second colour chosen with "2 colors" off starts at its point's first colour.
        {"from a second colour", false, 1,
         QStringList{red, LampOff, yellow} << repeated(LampOff, 21) << LampOff},
        {"both colours", true, 1,
         QStringList{green, LampOff, blue, yellow} << repeated(LampOff, 43) << LampOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty log and no messages.
        QFile::remove(logPath);
        program->dialogs.shown.clear();
        useColorProgramme(true, c.twoColors, 0);
        colourCells({{0, Red}, {1, Green}, {3, Blue}, {4, Yellow}});
        Form1->Panel<TTreatmentPanel>()->ML_1MouseDown(panel()->ZoneCells[c.start]);
        PlayTaskButtonClick();
        // TimerZone stays stopped once the programme plays.
        EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->TimerZone->isActive());
        playCells();
        EXPECT_EQ(sent(), c.expected);
        EXPECT_EQ(messages(), QStringList{treatCompleted()});
        // At the end the selected cell is left visible with a black pen.
        EXPECT_EQ(Form1->Panel<TTreatmentPanel>()->SelectedZone->PenColor, QColor(Qt::black));
        EXPECT_TRUE(Form1->Panel<TTreatmentPanel>()->SelectedZone->isVisible());
    }
}

TEST_F(ProgrammePlayers, TheColourProgrammeBlinksTheCellItPlaysAndCountsItsTime) {
    useColorProgramme(true, true, 2);
    colourCells({{0, Red}, {1, Green}});
    Form1->Panel<TTreatmentPanel>()->ML_1MouseDown(panel()->ZoneCells[0]);
    PlayTaskButtonClick();
    // After one tick the played cell is the selected one, its pen takes its second colour, green,
    // and it is hidden.
    playCells(1);
    TShape* cell = panel()->ZoneCells[0];
    EXPECT_EQ(Form1->Panel<TTreatmentPanel>()->SelectedZone, cell);
    EXPECT_EQ(cell->PenColor, QColor(0, 255, 0));
    EXPECT_FALSE(cell->isVisible());
    // The next tick shows it again, so the cell blinks tick by tick.
    playCells(1);
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(panel()->TimerShow->text(), QStringLiteral("00:00:00"));
    playCells(1); // the third send of red moves on
    EXPECT_EQ(cell->PenColor, QColor(Qt::black));
    EXPECT_TRUE(cell->isVisible());
    // Pausing stops TaskTimer; the log holds the three red sends and no lamp off.
    PauseColorProgramme();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->TaskTimer->isActive());
    EXPECT_EQ(sent(), repeated(rgb(255, 0, 0), 3));
}

// "Custom color" off and no cell clicked: the first Play starts from the page's first colour, or,
// on a page without colours, says that a cell must be chosen.
TEST_F(ProgrammePlayers, WithoutAChosenCellTheColourProgrammeStartsFromThePagesFirstColour) {
    for (const bool autoNext : {false, true}) {
        SCOPED_TRACE(autoNext ? "auto next" : "one cell");
        QFile::remove(logPath);
        program->dialogs.shown.clear();
        useColorProgramme(autoNext, true, 1);
        colourCells({{3, Blue}, {4, Yellow}});
        // SelectedZone is cleared so Play has no chosen cell.
        Form1->Panel<TTreatmentPanel>()->SelectedZone = nullptr;
        PlayTaskButtonClick();
        EXPECT_TRUE(Form1->Panel<TTreatmentPanel>()->TaskTimer->isActive());
        // Cell 3, the first coloured one, becomes the selected cell.
        EXPECT_EQ(Form1->Panel<TTreatmentPanel>()->SelectedZone, panel()->ZoneCells[3]);
        playCells();
        const QString blue = rgb(0, 0, 255), yellow = rgb(255, 255, 0);
        // With auto next one second gives two sends per cell: blue and yellow twice, then the 43
        // black cells after index 4 and the closing lamp off make 44 LampOff lines; without it the
        // cell is sent once and switched off.
        EXPECT_EQ(sent(), autoNext ? (QStringList{blue, blue, yellow, yellow} << repeated(LampOff, 44))
                                   : (QStringList{blue, LampOff}));
        EXPECT_EQ(messages(), QStringList{treatCompleted()});
    }
    QFile::remove(logPath);
    program->dialogs.shown.clear();
    colourCells({});
    Form1->Panel<TTreatmentPanel>()->SelectedZone = nullptr;
    // With every cell black Play refuses: nothing is sent and the user is asked to choose a cell.
    PlayTaskButtonClick();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->TaskTimer->isActive());
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(messages(), QStringList{text("PlayerChooseCell")});
}

// A stop, with or without "auto next", ends each player saying that it was stopped.
TEST_F(ProgrammePlayers, AStoppedProgrammeSaysItWasStoppedNotCompleted) {
    struct Case {
        const char* name;
        // start starts one player, stop is its stop button, and play ticks its timer up to a
        // limit.
        std::function<void()> start;
        void (*stop)();
        std::function<int(int)> play;
    };
    const Case cases[] = {
        {"colour programme, one cell",
         [this] {
             useColorProgramme(false, true, 5);
             Form1->Panel<TTreatmentPanel>()->ML_1MouseDown(panel()->ZoneCells[0]);
             PlayTaskButtonClick();
         },
         StopTaskButtonClick, [this](int limit) { return playCells(limit); }},
        {"colour programme, auto next",
         [this] {
             useColorProgramme(true, true, 5);
             Form1->Panel<TTreatmentPanel>()->ML_1MouseDown(panel()->ZoneCells[0]);
             PlayTaskButtonClick();
         },
         StopTaskButtonClick, [this](int limit) { return playCells(limit); }},
        {"slot player",
         [this] {
             panel()->SendAutoNext->setChecked(true);
             StartSlotPlayer();
         },
         StopColorButtonClick, [this](int limit) { return playSlots(limit); }},
        {"frequency programme",
         [this] {
             useTable({QStringLiteral("10")}, false, 5, 50);
             FreqPlayClick();
         },
         FreqStopClick, [this](int limit) { return playFreqs(limit); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        colourCells({{0, Red}, {1, Green}});
        program->dialogs.shown.clear();
        c.start();
        // One tick while playing, the stop, then exactly one tick that ends the player, for each
        // of the four.
        EXPECT_EQ(c.play(1), 1);
        c.stop();
        EXPECT_EQ(c.play(1000), 1);
        EXPECT_EQ(messages(), QStringList{text("PlayerStopped")});
    }
}

TEST_F(ProgrammePlayers, TheFrequencyTablePlaysEveryFrequencyButTheZerosWithARestBetween) {
    // Three spellings of zero follow 10.5, then 250, with auto next, one second per cell and level
    // 40.
    useTable({QStringLiteral("10.5"), QStringLiteral("0"), QStringLiteral(" 0 "), QStringLiteral("0.00"),
              QStringLiteral("250")},
             true, 1, 40);
    FreqPlayClick();
    playFreqs(1);
    EXPECT_EQ(freq->FreqFreq->text(), QStringLiteral("10.5"));
    // The level is read at every send.
    freq->PowerBar->setValue(60);
    // PowerEdit follows PowerBar, and the log shows 60 from the second send on.
    EXPECT_EQ(freq->PowerEdit->value(), 60);
    EXPECT_EQ(playFreqs(), 1 + 2 + 2 + 2 + 19 + 1);
    EXPECT_EQ(sent(),
              (QStringList{"setv 40 10.50", "setv 60 10.50", GeneratorOff, "setv 60 0.00", "setv 60 0.00",
                           GeneratorOff, "setv 60 250.00", "setv 60 250.00", GeneratorOff, GeneratorOff}));
    EXPECT_EQ(messages(), QStringList{treatCompleted()});
    // The selection ends on cell 4, the last frequency of the table.
    EXPECT_EQ(SelectedFreqCell(), 4);
    EXPECT_EQ(freq->FreqTimer->text(), QStringLiteral("00:00:00"));
}

TEST_F(ProgrammePlayers, ATableOfZerosPlaysNothingAndSaysSo) {
    useTable({}, true, 10, 40);
    FreqPlayClick();
    // A table of zeros runs 24 ticks plus one that ends it, sending a single GeneratorOff.
    EXPECT_EQ(playFreqs(), 24 + 1);
    EXPECT_EQ(sent(), QStringList{GeneratorOff});
    EXPECT_EQ(messages(), QStringList{text("PlayerNothingPlayed")});
}

TEST_F(ProgrammePlayers, PlayStartsAtTheClickedFrequency) {
    useTable({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, true, 0, 10);
    // Clicking cell 1 makes the play start at 2, passing over 1.
    FreqCellClick(1);
    FreqPlayClick();
    playFreqs();
    EXPECT_EQ(sent().mid(0, 4), (QStringList{"setv 10 2.00", GeneratorOff, "setv 10 3.00", GeneratorOff}));
    // Without "auto next" the clicked frequency is sent once a second.
    useTable({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, false, 2, 10);
    FreqCellClick(0);
    QFile::remove(logPath);
    FreqPlayClick();
    // Two seconds give three ticks: two sends and GeneratorOff.
    EXPECT_EQ(playFreqs(), 3);
    EXPECT_EQ(sent(), (QStringList{"setv 10 1.00", "setv 10 1.00", GeneratorOff}));
}

TEST_F(ProgrammePlayers, ThePagesEditsArePlayedAsTypedFromTheClickedOne) {
    for (TDecimalSpinEdit* edit : panel()->FreqCells)
        edit->SetText(QStringLiteral("0"));
    panel()->FreqCells[1]->SetText(QStringLiteral("7,5"));
    panel()->FreqCells[13]->SetText(QStringLiteral("12"));
    freq->UseTable->setChecked(true);
    freq->FreqAutoNext->setChecked(true);
    freq->FreqMin->setValue(0);
    freq->FreqSec->setValue(0);
    freq->PowerBar->setValue(30);
    // The edit is shown so the simulated mouse click reaches it and selects cell 1.
    panel()->FreqCells[1]->show();
    QTest::mouseClick(panel()->FreqCells[1], Qt::LeftButton);
    EXPECT_EQ(SelectedFreqCell(), 1);
    FreqPlayClick();
    playFreqs();
    // The texts are read as typed, "7,5" becoming 7.50, and the zero edits between cells 1 and 13
    // are passed over.
    EXPECT_EQ(sent().mid(0, 4), (QStringList{"setv 30 7.50", GeneratorOff, "setv 30 12.00", GeneratorOff}));
}

TEST_F(ProgrammePlayers, TheDiseaseListPlaysFromTheChosenItemToTheLast) {
    QListWidget* list = panel()->FreqList;
    list->clear();
    // Surrounding spaces are trimmed: " 5.5 " is sent as 5.50.
    list->addItems({QStringLiteral(" 5.5 "), QStringLiteral("7"), QStringLiteral("9")});
    list->setCurrentRow(1);
    // With sRadioButton4 checked, FreqList's items are what is sent, starting at the current row.
    freq->sRadioButton4->setChecked(true);
    freq->FreqAutoNext->setChecked(true);
    freq->FreqSec->setValue(0);
    freq->PowerBar->setValue(20);
    FreqPlayClick();
    // From row 1, with no time per item, items 7 and 9 take two ticks.
    EXPECT_EQ(playFreqs(), 2);
    EXPECT_EQ(sent(), (QStringList{"setv 20 7.00", "setv 20 9.00", GeneratorOff}));
    EXPECT_EQ(messages(), QStringList{treatCompleted()});

    // A stop sends the current item once more, then ends.
    freq->FreqSec->setValue(5);
    list->setCurrentRow(0);
    QFile::remove(logPath);
    FreqPlayClick();
    playFreqs(2);
    FreqStopClick();
    playFreqs();
    // Five seconds, two ticks, the stop, then one tick that sends 5.5 a third time and switches
    // the generator off.
    EXPECT_EQ(sent(), (QStringList{"setv 20 5.50", "setv 20 5.50", "setv 20 5.50", GeneratorOff}));

    // No item chosen: the generator goes off and the user is asked for one.
    list->setCurrentRow(-1);
    program->dialogs.shown.clear();
    QFile::remove(logPath);
    FreqPlayClick();
    // Row -1 leaves no current item; the one tick just switches the generator off.
    EXPECT_EQ(playFreqs(), 1);
    EXPECT_EQ(sent(), QStringList{GeneratorOff});
    EXPECT_EQ(messages(), QStringList{MessageTexts().TextChoosFreq});
}

TEST_F(ProgrammePlayers, AProbeThatStopsAnsweringEndsTheProgrammeWithoutCompletion) {
    panel()->SendAutoNext->setChecked(true);
    StartSlotPlayer();
    playSlots(2);
    DeviceFunctions.CLOSE(); // the probe is gone: every command now answers "not open"
    // The first tick after closing fails, stops SendColorTimer and zeroes the clock.
    EXPECT_EQ(playSlots(), 1);
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->SendColorTimer->isActive());
    EXPECT_EQ(messages(), QStringList{text("PlayerDeviceFailed")});
    EXPECT_EQ(panel()->TimerShow->text(), QStringLiteral("00:00:00"));

    ASSERT_EQ(DeviceFunctions.OPEN(), DeviceDone);
    program->dialogs.shown.clear();
    useTable({QStringLiteral("3")}, true, 10, 50);
    FreqPlayClick();
    playFreqs(2);
    DeviceFunctions.CLOSE();
    EXPECT_EQ(playFreqs(), 1);
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->FreqTaskTimer->isActive());
    EXPECT_EQ(messages(), QStringList{text("PlayerDeviceFailed")});
    // Closing the probe switches it off itself; the failed commands never reach it.
    const QStringList closing{QStringLiteral("setv 000.000000"), LampOff};
    // Each CLOSE writes its own two switch-off lines, so the log holds two runs of two sends, each
    // followed by those lines.
    const QStringList expected = QStringList{rgb(255, 0, 0), rgb(255, 0, 0)}
                                 << closing << QStringList{"setv 50 3.00", "setv 50 3.00"} << closing;
    EXPECT_EQ(sent(), expected);
}

TEST_F(ProgrammePlayers, AFrequencyThatIsNoNumberStopsTheGenerator) {
    // The second cell carries a group separator, which FrequencyOf rejects.
    useTable({QStringLiteral("12"), QStringLiteral("1,000.5")}, true, 0, 30);
    FreqPlayClick();
    playFreqs();
    // 12 is sent, the generator goes off for the rest, and the bad cell switches it off once more
    // and ends the programme.
    EXPECT_EQ(sent(), (QStringList{"setv 30 12.00", GeneratorOff, GeneratorOff}));
    EXPECT_EQ(messages(), QStringList{text("PlayerBadFrequency").arg(QStringLiteral("1,000.5"))});
}

TEST_F(ProgrammePlayers, TheSerialProbesLibraryHasNoGeneratorSoTheFrequencyProgrammeRefusesToStart) {
    // The probe is closed before another library replaces it.
    DeviceFunctions.CLOSE();
    useLibrary(QStringLiteral(DRAVEL_LIBRARY));
    // This library binds no SETFQ function, and Play refuses with the timer never started.
    ASSERT_FALSE(DeviceFunctions.IsBound("SETFQ"));
    useTable({QStringLiteral("12")}, true, 10, 30);
    FreqPlayClick();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->FreqTaskTimer->isActive());
    EXPECT_EQ(messages(), QStringList{text("PlayerNoGenerator")});

    // Without any library the colour players refuse as well.
    program->dialogs.shown.clear();
    // With every function unbound there is no lamp either.
    DeviceFunctions.Unbind();
    StartSlotPlayer();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->SendColorTimer->isActive());
    EXPECT_EQ(messages(), QStringList{text("PlayerNoLamp")});
}

TEST_F(ProgrammePlayers, AnotherClientOrTestStopsThePlayersAndSwitchesTheProbeOff) {
    useTable({QStringLiteral("12")}, true, 10, 30);
    FreqPlayClick();
    playFreqs(1);
    // Another test of the same client.
    ColorDateFrames.value(SelectedFrameIndex == 0 ? 1 : 0)->DateClick();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->FreqTaskTimer->isActive());
    // The change of test sends GeneratorOff and nothing more.
    EXPECT_EQ(sent(), (QStringList{"setv 30 12.00", GeneratorOff}));

    // Another client, chosen on the clients panel.
    panel()->SendAutoNext->setChecked(true);
    StartSlotPlayer();
    playSlots(1);
    Form1->ClientsBtnClick();
    EXPECT_TRUE(
        Form1->Panel<TTreatmentPanel>()->SendColorTimer->isActive()); // leaving the panel does not stop it
    pickClient(QStringLiteral("Z62"));
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->SendColorTimer->isActive());
    // The first two lines are the earlier frequency run; picking Z62 ends the slot player with the
    // lamp off and no message.
    EXPECT_EQ(sent().mid(2), (QStringList{rgb(255, 0, 0), LampOff}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ProgrammePlayers, ClosingTheProgramSwitchesLampAndGeneratorOff) {
    useTable({QStringLiteral("12")}, true, 10, 30);
    FreqPlayClick();
    playFreqs(1);
    panel()->SendAutoNext->setChecked(true);
    StartSlotPlayer();
    playSlots(1);
    Form1->close();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->SendColorTimer->isActive());
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->FreqTaskTimer->isActive());
    // Closing switches the lamp off first, then the generator, after the two sends already made.
    EXPECT_EQ(sent().mid(2), (QStringList{LampOff, GeneratorOff}));
}

TEST(FrequencyText, ACommaOrAPointIsTheDecimalSeparatorInEveryLanguage) {
    // A default-constructed QLocale is the current default, put back at the end so later tests
    // keep it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Under a German default both ',' and '.' separate decimals, and the German grouping in
    // "1.000,5" is still rejected.
    EXPECT_EQ(FrequencyOf(QStringLiteral("7,25")), 7.25f);
    EXPECT_EQ(FrequencyOf(QStringLiteral(" 7.25 ")), 7.25f);
    EXPECT_EQ(FrequencyOf(QStringLiteral("0,00")), 0.0f);
    EXPECT_EQ(FrequencyOf(QStringLiteral("1.000,5")), std::nullopt);
    QLocale::setDefault(QLocale::c());
    // The same holds under the C locale, where the grouping of "1,000.5" is rejected; a sign,
    // letters, "inf" and empty text give no frequency.
    EXPECT_EQ(FrequencyOf(QStringLiteral("1,5")), 1.5f);
    EXPECT_EQ(FrequencyOf(QStringLiteral("1,000.5")), std::nullopt);
    EXPECT_EQ(FrequencyOf(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(FrequencyOf(QStringLiteral("-3")), std::nullopt);
    EXPECT_EQ(FrequencyOf(QStringLiteral("inf")), std::nullopt);
    EXPECT_EQ(FrequencyOf(QString()), std::nullopt);
    QLocale::setDefault(saved);
}
