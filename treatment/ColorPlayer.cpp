/*
 * Runs two players that drive the lamp through SETCOLOR, one tick at a time from their timers: the
 * slot player walks ColorSlotPairs and the colour programme walks ZoneCells. Every colour sent
 * goes first into ColorShow and from there into SendRed, SendGreen and SendBlue, with Color_Freq's
 * value as the pulse. Starting either player ends the other one silently, and it needs SETCOLOR to
 * be bound. In auto-next mode each player moves its cursor on when the countdown runs out, and it
 * ends past the last item or after a stop request. Otherwise it plays the selected item until
 * CountOneSecond returns false.
 */
#include "ColorPlayer.h"

#include "ClickShape.h"
#include "DeviceFunctions.h"
#include "Dialogs.h"
#include "ProgrammePlayer.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "TreatmentPanel.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

int SendRed = 0;
int SendGreen = 0;
int SendBlue = 0;

namespace {

constexpr int SlotCount = 10;
constexpr int CellCount = 48;
const QColor Lime(0, 255, 0);

TTreatmentPanel* panel() {
    return Shell()->Panel<TTreatmentPanel>();
}

std::uint8_t lampOff() {
    return DeviceFunctions.SETCOLOR(0, 0, 0, 0);
}

// Both colour players share the lamp; their parts are set once, when first used.
TProgrammePlayer& slotPlayer() {
    TProgrammePlayer& p = SlotPlayer();
    // A player without switchOff has not been set up yet; setting it marks the player as done, so
    // these parts are filled in once.
    if (!p.switchOff) {
        p.clock = [] { return panel()->TimerShow; };
        p.switchOff = lampOff;
    }
    return p;
}

TProgrammePlayer& colorProgramme() {
    TProgrammePlayer& p = ColorProgramme();
    if (!p.switchOff) {
        p.clock = [] { return panel()->TimerShow; };
        p.switchOff = lampOff;
        // The cell played last ends with a black outline, visible.
        p.tidy = [] {
            const auto* t = Shell()->Built<TTreatmentPanel>(PanelButton::Treatment);
            if (TShape* zone = t ? t->SelectedZone : nullptr) {
                zone->PenColor = Qt::black;
                zone->show();
                zone->update();
            }
        };
    }
    return p;
}

// Returns -1 when no pair holds the slot; null slots never match, so a null argument also gives
// -1.
int slotIndex(const TShape* slot) {
    const auto& pairs = panel()->ColorSlotPairs;
    for (int i = 0; i < SlotCount; ++i)
        if (pairs[i].slot && pairs[i].slot == slot)
            return i;
    return -1;
}

int zoneIndex(const TShape* cell) {
    const auto& cells = panel()->ZoneCells;
    for (int k = 0; k < CellCount; ++k)
        if (cells[k] == cell)
            return k;
    return -1;
}

void hideSlotFrames() {
    for (const auto& pair : panel()->ColorSlotPairs)
        if (pair.background)
            pair.background->hide();
}

void showFrameOf(int slot) {
    if (TShape* frame = panel()->ColorSlotPairs[slot].background)
        frame->show();
}

void setShowColor(const QColor& color) {
    QLabel* show = panel()->ColorShow;
    QPalette p = show->palette();
    p.setColor(QPalette::Window, color);
    show->setPalette(p);
}

// ColorShow takes the colour, which goes to the lamp at the pulse rate of Color_Freq.
bool sendColor(TProgrammePlayer& player, const QColor& color) {
    setShowColor(color);
    TakeShowColor();
    // The slider's value is cast to one byte, so only values 0 to 255 arrive unchanged.
    const auto pulse = static_cast<std::uint8_t>(panel()->Color_Freq->value());
    // A failed delivery returns false before played is set, and the calling tick then returns
    // without counting time.
    if (!Delivered(player, DeviceFunctions.SETCOLOR(static_cast<std::uint8_t>(SendRed),
                                                    static_cast<std::uint8_t>(SendGreen),
                                                    static_cast<std::uint8_t>(SendBlue), pulse)))
        return false;
    player.played = true;
    return true;
}

// A colour player starts only with a lamp to drive, and never beside the other one.
bool mayStartColorPlayer(TProgrammePlayer& other) {
    // Without a bound SETCOLOR nothing is started and the other player keeps running.
    if (!DeviceFunctions.IsBound("SETCOLOR")) {
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("PlayerNoLamp")));
        return false;
    }
    if (other.IsPlaying())
        EndPlayer(other, PlayerEnd::Silent);
    return true;
}

// The first cell that holds a colour; none when every cell is black.
TShape* firstColoredCell() {
    for (TShape* cell : panel()->ZoneCells)
        if (cell && cell->BrushColor() != QColor(Qt::black))
            return cell;
    return nullptr;
}

int colorStep() {
    // With two colours per point every cell is visited; otherwise only every second cell is
    // played, the first colour of each pair.
    return panel()->TwoColorBox->isChecked() ? 1 : 2;
}

} // namespace

void ArmSlotCountdown() {
    ArmCountdown(slotPlayer(), panel()->SendMinEdit->value(), panel()->SendSecEdit->value());
}

void ArmColorCountdown() {
    ArmCountdown(colorProgramme(), panel()->TaskMin->value(), panel()->TaskSec->value());
}

void TakeShowColor() {
    const QColor c = panel()->ColorShow->palette().color(QPalette::Window);
    SendRed = c.red();
    SendGreen = c.green();
    SendBlue = c.blue();
}

void ShowSlotFrame() {
    hideSlotFrames();
    const int slot = slotIndex(panel()->SelectedColorSlot);
    if (slot >= 0)
        showFrameOf(slot);
}

void StartSlotPlayer() {
    TProgrammePlayer& p = slotPlayer();
    if (!mayStartColorPlayer(colorProgramme()))
        return;
    ArmSlotCountdown();
    // Resumes at the selected slot, which SendPauseClick may have moved to the next one; with no
    // selection, play starts at slot 0.
    p.cursor = slotIndex(panel()->SelectedColorSlot);
    if (p.cursor < 0) {
        p.cursor = 0;
        showFrameOf(0);
    }
    NotePlaying(p);
    p.timer->start();
}

void SendPauseClick() {
    TProgrammePlayer& p = slotPlayer();
    if (!p.IsPlaying())
        return;
    if (panel()->SendAutoNext->isChecked()) {
        // When the countdown has run out, the next slot is selected, so a later play resumes there
        // instead of replaying this slot.
        if (p.countdown < 1 && p.cursor + 1 < SlotCount)
            panel()->SelectedColorSlot = panel()->ColorSlotPairs[p.cursor + 1].slot;
        p.timer->stop();
    } else if (p.countdown >= 1) {
        p.timer->stop();
    }
}

void StopColorButtonClick() {
    TProgrammePlayer& p = slotPlayer();
    if (!p.IsPlaying())
        return;
    p.countdown = 0;
    ShowCountdown(p);
    // The timer keeps running; in auto-next mode its next tick sees stopRequested and ends the
    // player.
    p.stopRequested = true;
}

void TTreatmentPanel::SendColorTimerTimer(QObject*) {
    TProgrammePlayer& p = slotPlayer();
    TTreatmentPanel* const panel = this;
    const auto& pairs = panel->ColorSlotPairs;
    if (panel->SendAutoNext->isChecked()) {
        // Example: after slot 9 completes the cursor becomes 10 with no frame shown, and the next
        // tick ends here.
        if (p.cursor >= SlotCount || p.stopRequested) {
            EndPlayer(p, PlayerEnd::Completed);
            return;
        }
        panel->SelectedColorSlot = pairs[p.cursor].slot;
        if (!sendColor(p, panel->SelectedColorSlot->BrushColor()))
            return;
        // While CountOneSecond returns true, the same slot is sent again on the next tick.
        if (CountOneSecond(p))
            return;
        ArmSlotCountdown();
        ++p.cursor;
        hideSlotFrames();
        if (p.cursor < SlotCount)
            showFrameOf(p.cursor);
        return;
    }
    // The cursor is clamped into the ten slots before indexing.
    panel->SelectedColorSlot = pairs[qBound(0, p.cursor, SlotCount - 1)].slot;
    if (!sendColor(p, panel->SelectedColorSlot->BrushColor()))
        return;
    if (CountOneSecond(p))
        return;
    hideSlotFrames();
    EndPlayer(p, PlayerEnd::Completed);
}

void PlayTaskButtonClick() {
    TProgrammePlayer& p = colorProgramme();
    if (!mayStartColorPlayer(slotPlayer()))
        return;
    // Without a chosen cell the programme starts from the page's first colour.
    if (!panel()->SelectedZone)
        panel()->SelectedZone = firstColoredCell();
    TShape* zone = panel()->SelectedZone;
    if (!zone) {
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("PlayerChooseCell")));
        return;
    }
    panel()->TimerZone->stop();
    zone->show();
    if (panel()->AutoNextTreat->isChecked()) {
        const int k = zoneIndex(zone);
        // Example: cell 7 with TwoColorBox unchecked starts at 6, the pair's first cell, so
        // colorStep's steps of two stay on even cells.
        p.cursor = k % 2 == 0 || panel()->TwoColorBox->isChecked() ? k : k - 1;
    }
    ArmColorCountdown();
    NotePlaying(p);
    p.timer->start();
}

void ColorTaskStep() {
    TProgrammePlayer& p = colorProgramme();
    TTreatmentPanel* tp = panel();
    if (!tp->AutoNextTreat->isChecked()) {
        // Without auto-next, the selected cell blinks with a lime outline and its colour is sent
        // on each tick, until CountOneSecond returns false.
        if (!CountOneSecond(p)) {
            EndPlayer(p, PlayerEnd::Completed);
            return;
        }
        if (TShape* zone = panel()->SelectedZone) {
            zone->PenColor = Lime;
            zone->setVisible(!zone->isVisible());
            zone->update();
            sendColor(p, zone->BrushColor());
        }
        return;
    }
    if (p.cursor >= CellCount || p.stopRequested) {
        EndPlayer(p, PlayerEnd::Completed);
        return;
    }
    TShape* zone = tp->ZoneCells[p.cursor];
    panel()->SelectedZone = zone;
    // A black cell uses one tick of its own and does not touch the countdown.
    if (zone->BrushColor() == QColor(Qt::black)) {
        // Nothing to show here: the lamp goes dark and the next cell of the mode follows.
        p.cursor += colorStep();
        Delivered(p, lampOff());
        return;
    }
    zone->setVisible(!zone->isVisible());
    zone->PenColor = Lime;
    zone->update();
    if (!sendColor(p, zone->BrushColor()))
        return;
    if (CountOneSecond(p))
        return;
    // Time is up: the cell is left visible with a black outline, the countdown is rearmed and the
    // cursor moves by one or two cells.
    zone->PenColor = Qt::black;
    zone->show();
    zone->update();
    ArmColorCountdown();
    p.cursor += colorStep();
}

void TTreatmentPanel::TaskTimerTimer(QObject*) {
    ColorTaskStep();
}

void PauseColorProgramme() {
    TProgrammePlayer& p = colorProgramme();
    if (!p.IsPlaying())
        return;
    if (!panel()->AutoNextTreat->isChecked()) {
        if (p.countdown >= 1)
            p.timer->stop();
        return;
    }
    // A reference, so assigning to it below changes the panel's SelectedZone.
    TShape*& zone = panel()->SelectedZone;
    // Once the countdown is over, the played cell gets its black outline back and the next cell
    // becomes the selection, where PlayTaskButtonClick starts again.
    if (p.countdown < 1 && p.cursor + 1 < CellCount) {
        if (zone) {
            zone->PenColor = Qt::black;
            zone->show();
            zone->update();
        }
        zone = panel()->ZoneCells[p.cursor + 1];
    }
    if (zone)
        zone->show();
    p.timer->stop();
}

void PauseTaskButtonClick() {
    PauseColorProgramme();
}

void StopTaskButtonClick() {
    TProgrammePlayer& p = colorProgramme();
    if (!p.IsPlaying())
        return;
    // In auto-next mode the colour programme ends on its next tick, which checks stopRequested.
    p.stopRequested = true;
    p.countdown = 0;
    ShowCountdown(p);
}

void InitPlayers(TTreatmentPanel* tp) {
    ResetPlayers();
    // Each button and its picture run the same handler, so a click on either has the same effect.
    const std::tuple<QPushButton*, TClickLabel*, void (*)()> buttons[] = {
        {tp->SendPlay, tp->SendPlayImage, StartSlotPlayer},
        {tp->SendPause, tp->SendPauseImage, SendPauseClick},
        {tp->StopColorButton, tp->StopColorButtonImage, StopColorButtonClick},
        {tp->PlayTaskButton, tp->PlayTaskButtonImage, PlayTaskButtonClick},
        {tp->PauseTaskButton, tp->PauseTaskButtonImage, PauseColorProgramme},
        {tp->StopTaskButton, tp->StopTaskButtonImage, StopTaskButtonClick},
    };
    for (const auto& [button, image, handler] : buttons) {
        QObject::connect(button, &QPushButton::clicked, tp, handler);
        image->OnClick = handler;
    }
}
