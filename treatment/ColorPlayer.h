// The colour page's two players: the slot player sends the ten palette
// colours one after another, the colour programme walks the 48 point-colour
// cells. Both drive the probe's lamp through SETCOLOR, one tick a second.
#pragma once

class TShape;
class TTreatmentPanel;

// The colour about to be sent, taken from the ColorShow label.
extern int SendRed;
extern int SendGreen;
extern int SendBlue;

// The slot player's countdown from SendMinEdit/SendSecEdit, the colour
// programme's from TaskMin/TaskSec; each only when no time is left.
void ArmSlotCountdown();
void ArmColorCountdown();
// SendRed, SendGreen and SendBlue from the colour of ColorShow.
void TakeShowColor();
// Shows the frame of the selected palette slot and hides the others.
void ShowSlotFrame();
// The slot player's buttons: play (StartSlotPlayer), pause and stop.
void StartSlotPlayer();
void SendPauseClick();
void StopColorButtonClick();
// The colour programme's buttons: play, pause (PauseColorProgramme) and stop;
// TaskTimer's tick runs ColorTaskStep.
void PlayTaskButtonClick();
void PauseColorProgramme();
void StopTaskButtonClick();
void ColorTaskStep();
// Starts the players idle and wires the colour players' buttons and their
// pictures; the frequency programme's panel wires its own.
void InitPlayers(TTreatmentPanel* panel);
