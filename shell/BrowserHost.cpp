#include "BrowserHost.h"

#include "ControlClass.h"
#include "ULocalization.h"
#include "WebBrowser.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QVBoxLayout* hostLayout(QWidget* host) {
    auto* layout = qobject_cast<QVBoxLayout*>(host->layout());
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    return layout;
}

} // namespace

void ShowInsteadOfPage(QWidget* host, const QString& text) {
    auto* note = MakeControl<QLabel>(host, "PageNotShown", "TLabel");
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setMargin(24);
    note->setText(text);
    hostLayout(host)->addWidget(note);
}

TWebBrowser* EmbedWebBrowser(QWidget* host) {
    QVBoxLayout* layout = hostLayout(host);
    if (TWebBrowser* browser = CreateWebBrowser(host)) {
        layout->addWidget(browser);
        return browser;
    }
    auto* missing = MakeControl<QLabel>(host, "BrowserMissing", "TLabel");
    missing->setTextFormat(Qt::PlainText);
    missing->setWordWrap(true);
    missing->setAlignment(Qt::AlignCenter);
    missing->setText(LocalizedText(QStringLiteral("BrowserMissing")) + QLatin1Char('\n') + WebBrowserError());
    layout->addWidget(missing);
    return nullptr;
}
