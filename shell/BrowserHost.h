// Puts the embedded web browser into a panel of the program.
#pragma once

class QString;
class QWidget;
class TWebBrowser;

// A browser filling `host`. When the browser library cannot be loaded, host
// shows a line that says so and the result is null.
TWebBrowser* EmbedWebBrowser(QWidget* host);

// Fills `host` with `text` where a page would stand.
void ShowInsteadOfPage(QWidget* host, const QString& text);
