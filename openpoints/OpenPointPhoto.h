// The current client's photo beside the open points' body pictures.
#pragma once

class TShell;

// The open-points panel, once built, shows the photo of the client the
// register's cursor is on, or none; the frame calls it when the client
// changes or the card shows it anew (a stored edit may bring a new photo).
void ShowOpenPointClientPhoto(TShell* Form);
