// The embedded web browser of the panels that show pages: the internet pages,
// the reference tables and the report. Qt WebEngine is large and starts
// Chromium's processes, so it lives in a library of its own, webbrowser.so
// next to the program, loaded when the first browser is made: a start-up
// that opens no page never pays for it.
#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class TWebBrowser : public QWidget {
public:
    using QWidget::QWidget;
    ~TWebBrowser() override = default;

    // Loads `url` into the page.
    virtual void Navigate(const QUrl& url) = 0;
    // The address of the page shown or being loaded.
    virtual QUrl Url() const = 0;
    // The page's text as it is shown, given to `done` once the page has it.
    virtual void PageText(std::function<void(const QString& text)> done) = 0;

    // Prints the page without a dialog on the default printer, or, when the
    // system has none, into the PDF file `pdfPath`; `done` learns whether it
    // worked and where it went (the printer's name or the file).
    virtual void PrintPage(const QString& pdfPath,
                           std::function<void(bool ok, const QString& target)> done) = 0;

    // Whether a page may be shown here. A link to any other page that the user
    // follows goes to OpenOutside; other requests for it are refused. Null:
    // every page stays.
    std::function<bool(const QUrl& url)> Keeps;
    // Opens a page the browser does not keep (CreateWebBrowser makes it
    // OpenInUserBrowser).
    std::function<void(const QUrl& url)> OpenOutside;
    // After every load of the main page, false when it failed.
    std::function<void(bool ok)> OnLoadFinished;
};

// A new browser in `parent`, loading the library on the first call. Null
// when the library cannot be loaded; WebBrowserError() says why.
TWebBrowser* CreateWebBrowser(QWidget* parent);
QString WebBrowserError();

// True when `url` lies at or below `root`: the same scheme, host and port,
// and a path inside the root's path (a folder's root ends in "/").
bool IsUrlUnder(const QUrl& url, const QUrl& root);

// Opens `url` in the user's own web browser. Tests install a handler of
// their own (null restores the desktop's).
void OpenInUserBrowser(const QUrl& url);
void SetUserBrowserHandler(std::function<void(const QUrl& url)> handler);
