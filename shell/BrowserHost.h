// Puts the embedded web browser into a panel of the program.
#pragma once

#include <QString>
#include <functional>

class QWidget;
class TWebBrowser;

// A browser filling `host`. When the browser library cannot be loaded, host
// shows a line that says so and the result is null.
TWebBrowser* EmbedWebBrowser(QWidget* host);

// Fills `host` with the text `say` gives where a page would stand; the text
// is asked again when the language changes (RenamePageNotes).
void ShowInsteadOfPage(QWidget* host, std::function<QString()> say);

// Every note below `root` that stands instead of a page or a missing
// browser says its text anew, in the language now chosen.
void RenamePageNotes(QWidget* root);
