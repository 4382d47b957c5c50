/*
 * Keeps the treatment panel's three players in one static array. Each accessor binds the player's
 * timer again from the panel currently built, or to null when there is none, so IsPlaying is false
 * without a panel. A programme checks every device result with Delivered. EndPlayer is the one way
 * a player becomes idle, and the StopPlayers functions call it when the current client or test
 * changes.
 */
#include "ProgrammePlayer.h"

#include "DataUnit.h"
#include "DateText.h"
#include "DeviceFunctions.h"
#include "DeviceInterface.h"
#include "Dialogs.h"
#include "MessageTexts.h"
#include "Shell.h"
#include "TreatmentPanel.h"
#include "ULocalization.h"

#include <QLineEdit>
#include <QTime>
#include <QTimer>

namespace {

TProgrammePlayer players[3];

QString currentClientCode() {
    // An empty code when there is no clients table, or when it is closed or empty.
    TIBTable* clients = DataModule2 ? DataModule2->ClientsTable : nullptr;
    if (!clients || !clients->Active() || clients->IsEmpty())
        return QString();
    return clients->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
}

// The treatment panel when it is built: the programmes' timers are its own.
const TTreatmentPanel* treatmentPanel() {
    return Shell() ? Shell()->Built<TTreatmentPanel>(PanelButton::Treatment) : nullptr;
}

} // namespace

bool TProgrammePlayer::IsPlaying() const {
    return timer && timer->isActive();
}

TProgrammePlayer& SlotPlayer() {
    // Looked up on every access, because the panel and its timers may be built after the players,
    // or built anew.
    const TTreatmentPanel* p = treatmentPanel();
    players[0].timer = p ? p->SendColorTimer : nullptr;
    return players[0];
}

TProgrammePlayer& ColorProgramme() {
    const TTreatmentPanel* p = treatmentPanel();
    players[1].timer = p ? p->TaskTimer : nullptr;
    return players[1];
}

TProgrammePlayer& FreqProgramme() {
    const TTreatmentPanel* p = treatmentPanel();
    players[2].timer = p ? p->FreqTaskTimer : nullptr;
    return players[2];
}

void SwitchOffProgrammes(TShell* Form) {
    const TTreatmentPanel* p = Form->Built<TTreatmentPanel>(PanelButton::Treatment);
    if (!p)
        return;
    // Which outputs are on is read before the timers stop, since isActive is false afterwards.
    const bool lamp = p->TaskTimer->isActive() || p->SendColorTimer->isActive();
    const bool generator = p->FreqTaskTimer->isActive();
    for (QTimer* player : {p->TaskTimer, p->SendColorTimer, p->FreqTaskTimer})
        player->stop();
    if (lamp)
        DeviceFunctions.SETCOLOR(0, 0, 0, 0);
    if (generator)
        DeviceFunctions.SETFQ(0, 0.0f);
}

void ResetPlayers() {
    // This also clears clock and switchOff, which the programme accessors then bind again.
    for (TProgrammePlayer& p : players)
        p = TProgrammePlayer();
}

void ShowCountdown(const TProgrammePlayer& player) {
    if (QLineEdit* clock = player.clock ? player.clock() : nullptr)
        clock->setText(DateText::FormatTime(QTime(0, 0).addSecs(player.countdown)));
}

bool CountOneSecond(TProgrammePlayer& player) {
    if (player.countdown < 1)
        return false;
    --player.countdown;
    ShowCountdown(player);
    return true;
}

void ArmCountdown(TProgrammePlayer& player, int minutes, int seconds) {
    // A countdown paused with time left keeps it, so a resumed play finishes the same item.
    if (player.countdown < 1)
        player.countdown = minutes * 60 + seconds;
}

void EndPlayer(TProgrammePlayer& player, PlayerEnd end) {
    // The timer stops first, so that no tick runs while the output is being switched off; the
    // result of switchOff is not checked here.
    if (player.timer)
        player.timer->stop();
    if (player.switchOff)
        player.switchOff();
    if (player.tidy)
        player.tidy();
    // Kept before the reset to choose the message: stopped, completed, or nothing played. Silent
    // ends show none.
    const bool played = player.played;
    player.countdown = 0;
    player.played = false;
    ShowCountdown(player);
    if (end == PlayerEnd::Completed && player.stopRequested)
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("PlayerStopped")));
    else if (end == PlayerEnd::Completed)
        Dialogs::ShowMessage(played ? MessageTexts().TextTreatCompl
                                    : LocalizedText(QStringLiteral("PlayerNothingPlayed")));
    player.stopRequested = false;
}

bool Delivered(TProgrammePlayer& player, std::uint8_t result) {
    if (result == DeviceDone)
        return true;
    EndPlayer(player, PlayerEnd::Silent);
    Dialogs::ShowMessage(LocalizedText(QStringLiteral("PlayerDeviceFailed")));
    return false;
}

void NotePlaying(TProgrammePlayer& player) {
    player.playing = {currentClientCode(), ShownTreatmentTest.testCode};
}

void StopPlayers() {
    for (TProgrammePlayer* p : {&SlotPlayer(), &ColorProgramme(), &FreqProgramme()})
        if (p->IsPlaying())
            EndPlayer(*p, PlayerEnd::Silent);
}

// Client codes are compared without regard to case; a player of the same client keeps playing.
void StopPlayersForClient(const QString& clientCode) {
    for (TProgrammePlayer* p : {&SlotPlayer(), &ColorProgramme(), &FreqProgramme()})
        if (p->IsPlaying() && p->playing.clientCode.compare(clientCode, Qt::CaseInsensitive) != 0)
            EndPlayer(*p, PlayerEnd::Silent);
}

void StopPlayersForTest(const TreatmentTestKey& key) {
    for (TProgrammePlayer* p : {&SlotPlayer(), &ColorProgramme(), &FreqProgramme()})
        if (p->IsPlaying() && (p->playing.clientCode.compare(key.clientCode, Qt::CaseInsensitive) != 0 ||
                               p->playing.testCode != key.testCode))
            EndPlayer(*p, PlayerEnd::Silent);
}
