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

// A line standing where a page would: it keeps how its text is made, so a
// language chosen later words it anew.
class TPageNote : public QLabel {
public:
    TPageNote(QWidget* host, const char* name, std::function<QString()> say)
        : QLabel(host), say_(std::move(say)) {
        setObjectName(QLatin1String(name));
        SetControlClass(this, "TLabel");
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        Rename();
        hostLayout(host)->addWidget(this);
    }
    void Rename() { setText(say_()); }

private:
    std::function<QString()> say_;
};

} // namespace

void ShowInsteadOfPage(QWidget* host, std::function<QString()> say) {
    (new TPageNote(host, "PageNotShown", std::move(say)))->setMargin(24);
}

void RenamePageNotes(QWidget* root) {
    // A note is a QLabel to Qt's casts (it declares no meta-object of its
    // own), so it is told from other labels by its C++ type.
    for (QLabel* label : root->findChildren<QLabel*>())
        if (auto* note = dynamic_cast<TPageNote*>(label))
            note->Rename();
}

TWebBrowser* EmbedWebBrowser(QWidget* host) {
    QVBoxLayout* layout = hostLayout(host);
    if (TWebBrowser* browser = CreateWebBrowser(host)) {
        layout->addWidget(browser);
        return browser;
    }
    new TPageNote(host, "BrowserMissing", [] {
        return LocalizedText(QStringLiteral("BrowserMissing")) + QLatin1Char('\n') + WebBrowserError();
    });
    return nullptr;
}
