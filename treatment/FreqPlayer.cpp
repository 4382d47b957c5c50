/*
 * Runs the frequency programme on FreqTaskTimer's ticks, one a second, sending each frequency to
 * the generator through SETFQ at the PowerBar level. FreqPlayClick arms the countdown, records
 * whose treatment is playing and starts the timer. Each tick goes through FreqTaskStep. With
 * FreqAutoNext checked, it walks the 24 slots (skipping "0") or the rows of FreqList. Without it,
 * it repeats one frequency until the countdown runs out. All of these share the TProgrammePlayer
 * that FreqProgramme returns; freqProgramme binds its clock and switch-off on first use. The
 * spin-edit texts come through freqCellsReader, which the frequency page replaces.
 */
#include "FreqPlayer.h"

#include "DeviceFunctions.h"
#include "Dialogs.h"
#include "FreqButtonsPanel.h"
#include "MessageTexts.h"
#include "ProgrammePlayer.h"
#include "Shell.h"
#include "TreatmentPanel.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <cmath>

namespace {

// The 12 left and 12 right spin edits; the cursor, the selection and FreqCellClick are bounded by
// it.
constexpr int SlotCount = 24;

// Until the frequency page installs its spin edits, every slot holds "0",
// which the programme passes over.
FreqCellsReader freqCellsReader = [](int) { return QStringLiteral("0"); };

// Every control read goes through here, so the frequency page exists before FreqButtonsPanel or
// FreqList is used.
TTreatmentPanel* freqPage() {
    TTreatmentPanel* panel = Shell()->Panel<TTreatmentPanel>();
    panel->EnsureFreqPage();
    return panel;
}

TFreqButtonsPanel* controls() {
    return freqPage()->FreqButtonsPanel;
}

std::uint8_t generatorOff() {
    return DeviceFunctions.SETFQ(0, 0.0f);
}

// An empty switchOff marks a player that is not yet bound; ResetPlayers clears both callbacks, so
// the next call binds them again.
TProgrammePlayer& freqProgramme() {
    TProgrammePlayer& p = FreqProgramme();
    if (!p.switchOff) {
        p.clock = [] { return controls()->FreqTimer; };
        p.switchOff = generatorOff;
    }
    return p;
}

// FreqFreq shows the frequency, which goes to the generator at the level of PowerBar.
bool sendFrequency(TProgrammePlayer& p, const QString& text) {
    // The text is shown before it is checked, so a bad frequency stays visible while the message
    // explains it.
    controls()->FreqFreq->setText(text);
    const std::optional<float> hertz = FrequencyOf(text);
    // A bad frequency ends the player silently, so the only message the user gets is the one
    // naming the text.
    if (!hertz) {
        EndPlayer(p, PlayerEnd::Silent);
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("PlayerBadFrequency")).arg(text.trimmed()));
        return false;
    }
    const auto level = static_cast<std::uint8_t>(controls()->PowerBar->value());
    if (!Delivered(p, DeviceFunctions.SETFQ(level, *hertz)))
        return false;
    // Marks that something reached the generator, so EndPlayer reports a completed treatment
    // instead of "nothing played".
    p.played = true;
    return true;
}

// The list source without a chosen frequency: the programme stops and asks for one.
void askForFrequency(TProgrammePlayer& p, int secondsShown) {
    // Stops the timer directly instead of through EndPlayer, so no completion message appears and
    // tidy does not run; the clock shows secondsShown and then the countdown is zeroed.
    p.countdown = secondsShown;
    ShowCountdown(p);
    generatorOff();
    p.timer->stop();
    Dialogs::ShowMessage(MessageTexts().TextChoosFreq);
    p.countdown = 0;
    p.played = false;
    p.stopRequested = false;
}

// The frequency is sent again on every tick while its countdown runs. The tick on which the
// countdown is already spent re-arms it, moves to the next slot and switches the generator off. A
// skipped "0" slot also uses up one tick.
void tableStep(TProgrammePlayer& p) {
    if (p.cursor >= SlotCount || p.stopRequested) {
        EndPlayer(p, PlayerEnd::Completed);
        return;
    }
    const QString text = FreqCellText(p.cursor);
    // Only a text that trims to exactly "0" is skipped; "0.0" goes out as 0 Hz.
    if (text.trimmed() == QLatin1String("0")) {
        ++p.cursor;
        return;
    }
    // The selection follows the cursor, so a pause and SelectedFreqCell know which slot is
    // playing.
    p.selected = p.cursor;
    if (!sendFrequency(p, text))
        return;
    if (CountOneSecond(p))
        return;
    // ArmCountdown only sets a spent countdown, which it is here, so the next slot gets the full
    // FreqMin:FreqSec time.
    ArmFreqCountdown();
    ++p.cursor;
    // The generator rests while the frequency changes.
    Delivered(p, generatorOff());
}

// Same rhythm as tableStep, but over FreqList: the current row plays until its countdown is spent,
// then the next row becomes current. The programme ends after the last row, or at a stop request.
void listStep(TProgrammePlayer& p) {
    QListWidget* list = freqPage()->FreqList;
    QListWidgetItem* item = list->currentItem();
    if (!item) {
        askForFrequency(p, 0);
        return;
    }
    if (!sendFrequency(p, item->text().trimmed()))
        return;
    if (CountOneSecond(p))
        return;
    const int row = list->row(item);
    if (p.stopRequested || row + 1 >= list->count()) {
        EndPlayer(p, PlayerEnd::Completed);
        return;
    }
    ArmFreqCountdown();
    list->setCurrentRow(row + 1);
}

} // namespace

QString FreqCellText(int slot) {
    return freqCellsReader(slot);
}

void SetFreqCellsReader(FreqCellsReader reader) {
    freqCellsReader = std::move(reader);
}

// A slot outside 0..23 leaves the selection unchanged.
void FreqCellClick(int slot) {
    if (slot >= 0 && slot < SlotCount)
        FreqProgramme().selected = slot;
}

std::optional<int> SelectedFreqCell() {
    const int slot = FreqProgramme().selected;
    // The player starts with -1, which reads as no selection.
    return slot >= 0 ? std::optional<int>(slot) : std::nullopt;
}

// Example: " 12,5 " trims to "12,5", has one separator, becomes "12.5" and gives 12.5. "1,2.5" has
// two separators and gives none. "-3", "inf" and an empty text also give none.
std::optional<float> FrequencyOf(const QString& text) {
    QString t = text.trimmed();
    // The page and the disease lists take "." and "," alike as the decimal
    // separator, whatever the user's language; a second separator makes no number.
    if (t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const float hertz = c.toFloat(t, &ok);
    if (!ok || !std::isfinite(hertz) || hertz < 0)
        return std::nullopt;
    return hertz;
}

void ArmFreqCountdown() {
    // Reads the minutes and seconds at every call; they only take effect when the countdown is
    // spent.
    ArmCountdown(freqProgramme(), controls()->FreqMin->value(), controls()->FreqSec->value());
}

void FreqPlayClick() {
    TProgrammePlayer& p = freqProgramme();
    // The serial probe has no generator: nothing is played rather than an absent entry called.
    if (!DeviceFunctions.IsBound("SETFQ")) {
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("PlayerNoGenerator")));
        return;
    }
    // With auto-next the walk starts at the selected slot, or at slot 0 when none is selected.
    // Without it a missing selection becomes slot 0, so single play always has a slot.
    if (controls()->FreqAutoNext->isChecked())
        p.cursor = qMax(p.selected, 0);
    else if (p.selected < 0)
        p.selected = 0;
    ArmFreqCountdown();
    // Recording the client and test lets StopPlayersForClient and StopPlayersForTest end this
    // programme when another one becomes current.
    NotePlaying(p);
    p.timer->start();
}

void FreqTaskStep() {
    TProgrammePlayer& p = freqProgramme();
    const bool table = controls()->UseTable->isChecked();
    if (controls()->FreqAutoNext->isChecked()) {
        if (table)
            tableStep(p);
        else
            listStep(p);
        return;
    }
    // The countdown comes first. With 0 min 3 s, ticks one to three count 3→0 and each sends the
    // frequency, and tick four ends the programme. With 0 min 0 s the first tick ends it with
    // "nothing played".
    if (!CountOneSecond(p)) {
        EndPlayer(p, PlayerEnd::Completed);
        return;
    }
    if (table) {
        if (p.selected >= 0)
            sendFrequency(p, FreqCellText(p.selected));
        return;
    }
    // Without a current row the timer stops and the clock shows one second, as if a tick had been
    // spent.
    if (QListWidgetItem* item = freqPage()->FreqList->currentItem())
        sendFrequency(p, item->text().trimmed());
    else
        askForFrequency(p, 1);
}

void TTreatmentPanel::FreqTaskTimerTimer(QObject*) {
    FreqTaskStep();
}

void PauseFreqProgramme() {
    TProgrammePlayer& p = freqProgramme();
    if (!p.IsPlaying())
        return;
    // In single play the timer only stops while time is left; the countdown is kept, so play
    // resumes with the seconds that remained.
    if (!controls()->FreqAutoNext->isChecked()) {
        if (p.countdown >= 1)
            p.timer->stop();
        return;
    }
    // Paused between two slots (countdown spent), the selection moves to the next slot, so that
    // FreqPlayClick resumes there rather than replaying the finished one.
    if (p.countdown < 1 && p.cursor + 1 < SlotCount)
        p.selected = p.cursor + 1;
    p.timer->stop();
}

void FreqStopClick() {
    TProgrammePlayer& p = freqProgramme();
    if (!p.IsPlaying())
        return;
    // The timer keeps running: with the countdown zeroed, the next tick finds no time left and
    // EndPlayer reports the programme as stopped.
    p.stopRequested = true;
    p.countdown = 0;
    ShowCountdown(p);
}

void PowerBarChange() {
    // Qt emits valueChanged only when a value actually changes, so these two handlers mirroring
    // each other stop after one round.
    controls()->PowerEdit->setValue(controls()->PowerBar->value());
}

void PowerEditChange() {
    controls()->PowerBar->setValue(controls()->PowerEdit->value());
}
