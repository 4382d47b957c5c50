/*
 * Builds browsers through a creation function looked up in a separately loaded library, loading it
 * only when the first browser is asked for and keeping any load failure's text for
 * WebBrowserError. Each browser gets OpenInUserBrowser as its outside opener, which goes to a
 * handler installed by tests or else to the desktop. IsUrlUnder compares scheme, host, effective
 * port and a cleaned path against a root.
 */
#include "WebBrowser.h"

#include "Paths.h"
#include "SharedLibrary.h"

#include <QDesktopServices>
#include <QDir>

namespace {

using CreateFunction = TWebBrowser* (*)(QWidget* parent);

QString& loadError() {
    static QString error;
    return error;
}

// The function is kept in a static only after it is found, so a failed load is tried again on the
// next call and overwrites the previous error text.
CreateFunction creator() {
    static CreateFunction create = nullptr;
    if (create)
        return create;
    // Kept loaded until the process ends: the engine's threads and processes
    // outlive any single browser and cannot be unloaded.
    static SharedLibrary* library = nullptr;
    if (!library)
        library = new SharedLibrary;
    const QString path = ResolvePath(ProgramFolder(), QStringLiteral("webbrowser.so"));
    if (!library->Load(path)) {
        loadError() = library->ErrorString();
        return nullptr;
    }
    // The name must match the C function the library exports; a library without it loads but
    // yields no browser.
    create = reinterpret_cast<CreateFunction>(library->Symbol("TavikNewWebBrowser"));
    if (!create)
        loadError() = path + QStringLiteral(" has no browser in it");
    return create;
}

std::function<void(const QUrl&)>& userBrowserHandler() {
    static std::function<void(const QUrl&)> handler;
    return handler;
}

} // namespace

TWebBrowser* CreateWebBrowser(QWidget* parent) {
    const CreateFunction create = creator();
    if (!create)
        return nullptr;
    TWebBrowser* browser = create(parent);
    browser->OpenOutside = OpenInUserBrowser;
    return browser;
}

QString WebBrowserError() {
    return loadError();
}

namespace {

int portOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

} // namespace

bool IsUrlUnder(const QUrl& url, const QUrl& root) {
    if (!url.isValid() || !root.isValid())
        return false;
    // A URL carrying user info is never counted as under the root, whatever its host.
    if (url.scheme().compare(root.scheme(), Qt::CaseInsensitive) != 0 ||
        url.host().compare(root.host(), Qt::CaseInsensitive) != 0 || portOf(url) != portOf(root) ||
        !url.userInfo().isEmpty())
        return false;
    // "/a/../b" is judged by where it leads.
    const QString path = QDir::cleanPath(url.path(QUrl::FullyDecoded));
    QString rootPath = root.path(QUrl::FullyDecoded);
    if (rootPath.isEmpty())
        rootPath = QStringLiteral("/");
    // With root "/docs/", "/docs/a.html" passes by prefix, and "/docs" passes because adding "/"
    // gives the root; a root without a trailing slash admits only that exact path.
    if (rootPath.endsWith(QLatin1Char('/')))
        return path.startsWith(rootPath) || path + QLatin1Char('/') == rootPath;
    return path == rootPath;
}

void OpenInUserBrowser(const QUrl& url) {
    if (userBrowserHandler())
        userBrowserHandler()(url);
    else
        QDesktopServices::openUrl(url);
}

void SetUserBrowserHandler(std::function<void(const QUrl&)> handler) {
    userBrowserHandler() = std::move(handler);
}
