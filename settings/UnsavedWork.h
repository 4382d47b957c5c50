// Before the main window closes: work the user has not stored yet.
#pragma once

class TShell;

// Asks about a client being edited and about settings not saved (Yes: store
// first, No: drop, Cancel: keep the window open). False when the window must
// stay open: the user cancelled, or the store he asked for did not succeed.
bool ConfirmUnsavedWork(TShell* Form);

// A termination signal ends the program without questions, since nobody may
// be there to answer them: with false, ConfirmUnsavedWork asks nothing, names
// on stderr what is left unstored and lets the window close.
void AskAboutUnsavedWork(bool ask);
