// What the three programme players of the treatment panel share: each keeps
// its own countdown and cursor, ends the same way, and every command it sends
// is checked, so a probe that stops answering ends the programme at once.
#pragma once

#include "TreatmentRecords.h"

#include <QString>
#include <cstdint>
#include <functional>

class QLineEdit;
class QTimer;
class TShell;

struct TProgrammePlayer {
    int countdown = 0;          // whole seconds left on the current item
    int cursor = 0;             // the current slot, cell or frequency
    bool stopRequested = false; // set by the stop button; the end then says the programme was stopped
    bool played = false;        // a colour or frequency went out since the player last ended
    int selected = -1;          // the frequency programme's SelectedFreqCell, as a slot
    // The client and test whose treatment the player plays.
    TreatmentTestKey playing;
    QTimer* timer = nullptr; // the main window's timer, bound by the accessors below
    // Where its time left is shown.
    std::function<QLineEdit*()> clock;
    // Switches off what the player drives: the lamp or the generator.
    std::function<std::uint8_t()> switchOff;
    // Run after switching off when the player ends; may be empty.
    std::function<void()> tidy;

    bool IsPlaying() const;
};

// The slot player, the colour programme and the frequency programme.
TProgrammePlayer& SlotPlayer();
TProgrammePlayer& ColorProgramme();
TProgrammePlayer& FreqProgramme();
// A new main window starts with idle players.
void ResetPlayers();
// At shutdown: a colour or frequency programme still playing leaves the
// probe's lamp or generator on unless it is switched off here.
void SwitchOffProgrammes(TShell* Form);

// The time left, as a time of day ("00:00:10"), in the player's display.
void ShowCountdown(const TProgrammePlayer& player);
// With time left: one second less, shown; false when no time was left.
bool CountOneSecond(TProgrammePlayer& player);
// Arms the countdown from minutes and seconds, only when no time is left.
void ArmCountdown(TProgrammePlayer& player, int minutes, int seconds);

// Makes the player idle: timer off, output off, countdown zeroed. A
// completed programme says so, that it was stopped, or that it had nothing
// to play.
enum class PlayerEnd { Completed, Silent };
void EndPlayer(TProgrammePlayer& player, PlayerEnd end);
// Checks a device result: anything but "done" ends the player, switches its
// output off and tells the user. True when the command was carried out.
bool Delivered(TProgrammePlayer& player, std::uint8_t result);
// Remembers, when the player starts, whose treatment it plays.
void NotePlaying(TProgrammePlayer& player);

// Ends every playing player without a message.
void StopPlayers();
// A client or test other than the one playing has become current.
void StopPlayersForClient(const QString& clientCode);
void StopPlayersForTest(const TreatmentTestKey& key);
