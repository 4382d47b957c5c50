// The client card and the client register: free functions over the main
// window's clients panel and the data module's ClientsTable.
#pragma once

#include <QString>

class TShell;

// Locks the list, the search and the commands and shows the editing panel.
void EnableClientCard(TShell* Form);
// Unlocks them again and hides the editing panel.
void DisableClientCard(TShell* Form);

// Shows the current CLIENTS row on the client card (the empty card when
// there is none).
void FillClientCard();
// Returns the card to its empty state.
void ResetClientInfo();
// The status bar names the current client, on whichever panel the cursor moved.
void ShowClientInStatusBar();

// The editing panel: the current row into it, or emptied for a new client.
void LoadClientToForm();
void ClearClientForm();

// Checks of the editing panel, in the order Accept runs them; each shows
// its message and returns false on the first fault.
bool ValidateClientForm();
bool CheckHeight();
bool CheckWeight();

// Store the editing panel as a new client, or into the client being edited
// (found by its code, wherever the cursor is), push it to the shared base
// and put the cursor on it. On a failure nothing is stored, the user is told
// what failed, and false leaves the editing panel open with its input. When
// another copy of the program changed the client after the edit began, the
// user chooses: store over that change, or load the stored client.
bool InsertClient();
bool UpdateClient();

// Asks, naming how many tests go with the client, then deletes the client
// with all its rows in one transaction and pushes the deletion.
void DeleteClient();

// True when the list has a current client; otherwise says that none is chosen.
bool ClientIsChosen();

// Takes the JPEG file at `path` as the photo of the editing panel; any
// other file is refused with a message. True when taken.
bool LoadPhotoFile(const QString& path);

// What the question before deleting a client says of its `tests` tests, in
// the count form the language needs.
QString DeletedTestsText(int tests);

// Makes the four separator labels of the clients panel opaque.
void ClientLabelsOpaque(TShell* Form);
