#include "WebPageFrame.h"

#include "BrowserHost.h"
#include "ControlClass.h"
#include "WebBrowser.h"
#include "WebServers.h"

TWebPageFrame::TWebPageFrame(const char* name, QWidget* owner) : QFrame(owner) {
    setObjectName(QLatin1String(name));
    SetControlClass(this, "TFrame");
    SetComponentOwner(this);
}

void TWebPageFrame::LoadServerPage(const QString& path) {
    // The shipped settings name no real server: say which setting to fill
    // in rather than show the browser's error page.
    if (!IsServerSet(WebServerAddress())) {
        ShowInsteadOfPage(this, [] { return ServerNotSetText(QStringLiteral("WebServer")); });
        return;
    }
    CppWebBrowser1 = EmbedWebBrowser(this);
    if (!CppWebBrowser1)
        return;
    CppWebBrowser1->setObjectName(QStringLiteral("CppWebBrowser1"));
    const QUrl server = WebServerAddress();
    QUrl root = server;
    root.setPath(QStringLiteral("/"));
    CppWebBrowser1->Keeps = [root](const QUrl& url) { return IsUrlUnder(url, root); };
    CppWebBrowser1->Navigate(ServerPage(server, path));
}
