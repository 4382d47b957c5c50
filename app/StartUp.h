// The life of the process after the application object exists: the forms
// created once in their fixed order, the main window's first showing, the
// message loop, and the forms freed at the end.
#pragma once

// Installs the tables the main window calls into, then creates the forms,
// Form1 first (its FormCreate runs at once, before the data module exists).
// Throws ProfileMissing when $HOME is not set.
void CreateForms();
// Frees the forms in the reverse order and clears their globals.
void DestroyForms();
// Runs the main window's FormShow and shows it; false when the start-up
// ended early (wrong password, no database), in which case the window
// stays hidden and nothing is written back.
bool ShowMainForm();
// CreateForms, ShowMainForm, the message loop, DestroyForms. The loop ends
// when the main window closes, whatever other window is open; SIGTERM, SIGINT
// and SIGHUP close the main window, or end the start-up while it waits in a
// dialog. Returns the process's exit status: non-zero when the program could
// not start.
int RunProgram();
