// webbrowser.so: TWebBrowser over Qt WebEngine. The program loads it by
// absolute path when it first shows a page; it exports one C function.
#include "WebBrowser.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPrinter>
#include <QPrinterInfo>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Runs once, before the engine starts.
void prepareEngine() {
    // Chromium refuses to start its sandbox as root (CI and the quick start
    // run so); there the pages are shown without it, and the user is told.
    if (::geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX") != "1") {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fputs("Tavik runs as root: web pages are shown without Chromium's sandbox.\n", stderr);
    }
    // The program makes no shared GL context at start-up, because that would
    // cost every start; the pages are then drawn in software. The engine's
    // start-up report would read that missing context.
    if (!QOpenGLContext::globalShareContext())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

// One profile for every browser of the program, kept in memory only: no
// cookies, cache or history on the disk.
QWebEngineProfile* programProfile() {
    static QWebEngineProfile* profile = nullptr;
    if (!profile) {
        prepareEngine();
        profile = new QWebEngineProfile(qApp);
        QWebEngineSettings* settings = profile->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    }
    return profile;
}

class WebEngineBrowser;

// Keeps the pages the browser keeps; a followed link to another page goes
// to the user's own browser.
class KeptPage : public QWebEnginePage {
public:
    KeptPage(QWebEngineProfile* profile, WebEngineBrowser* browser);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    WebEngineBrowser* browser_;
};

// A link that asks for a window of its own: its address is decided like a
// followed link, and the page goes away.
class NewWindowPage : public QWebEnginePage {
public:
    NewWindowPage(QWebEngineProfile* profile, WebEngineBrowser* browser);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    WebEngineBrowser* browser_;
};

class WebEngineBrowser : public TWebBrowser {
public:
    explicit WebEngineBrowser(QWidget* parent) : TWebBrowser(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        view_ = new QWebEngineView(this);
        view_->setPage(new KeptPage(programProfile(), this));
        layout->addWidget(view_);
        QObject::connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (OnLoadFinished)
                OnLoadFinished(ok);
        });
    }

    void Navigate(const QUrl& url) override { view_->setUrl(url); }
    QUrl Url() const override { return view_->url(); }
    void PageText(std::function<void(const QString&)> done) override {
        view_->page()->toPlainText([done](const QString& text) { done(text); });
    }

    void PrintPage(const QString& pdfPath, std::function<void(bool, const QString&)> done) override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = QObject::connect(view_->page(), &QWebEnginePage::pdfPrintingFinished, this,
                                           [connection, done](const QString& path, bool ok) {
                                               QObject::disconnect(*connection);
                                               done(ok, path);
                                           });
            view_->page()->printToPdf(pdfPath);
            return;
        }
        // The printer lives until the engine has printed on it.
        printer_ = std::make_unique<QPrinter>(info);
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(view_, &QWebEngineView::printFinished, this,
                                       [this, connection, done, name = info.printerName()](bool ok) {
                                           QObject::disconnect(*connection);
                                           printer_.reset();
                                           done(ok, name);
                                       });
        view_->print(printer_.get());
    }

    // Whether the page at `url` may be shown; a link the user followed to
    // another page is opened outside.
    bool Admit(const QUrl& url, bool followedLink) {
        if (!Keeps || Keeps(url))
            return true;
        if (followedLink && OpenOutside)
            OpenOutside(url);
        return false;
    }

private:
    QWebEngineView* view_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};

KeptPage::KeptPage(QWebEngineProfile* profile, WebEngineBrowser* browser)
    : QWebEnginePage(profile, browser), browser_(browser) {}

bool KeptPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    return browser_->Admit(url, isMainFrame && type == NavigationTypeLinkClicked);
}

QWebEnginePage* KeptPage::createWindow(WebWindowType) {
    return new NewWindowPage(profile(), browser_);
}

NewWindowPage::NewWindowPage(QWebEngineProfile* profile, WebEngineBrowser* browser)
    : QWebEnginePage(profile, browser), browser_(browser) {}

bool NewWindowPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
    if (isMainFrame) {
        if (browser_->Admit(url, true))
            browser_->Navigate(url);
        deleteLater();
    }
    return false;
}

} // namespace

extern "C" __attribute__((visibility("default"))) TWebBrowser* TavikNewWebBrowser(QWidget* parent) {
    return new WebEngineBrowser(parent);
}
