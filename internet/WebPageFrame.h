// What the three internet pages share: a frame filled by one embedded web
// browser that shows one page of the maker's web server.
#pragma once

#include <QFrame>

class TWebBrowser;

class TWebPageFrame : public QFrame {
public:
    TWebPageFrame(const char* name, QWidget* owner);

    // Made by the frame's set-up; null when the browser library is missing.
    TWebBrowser* CppWebBrowser1 = nullptr;

protected:
    // Makes the browser and loads `path` of the web server. The browser keeps
    // the pages of that server; links to other servers open in the user's
    // own browser, and no page gets any way into the program. While no web
    // server is set, the frame says so instead.
    void LoadServerPage(const QString& path);
};
