// The tables panel: the list of reference tables, its search, and the chosen
// table's page in the embedded browser.
#pragma once

#include "Navigation.h"
#include <QFrame>
#include <QUrl>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TWebBrowser;

class TTablePanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Tables;

    explicit TTablePanel(QWidget* parent = nullptr);

    QLabel* Label36 = nullptr;
    QLineEdit* FoundTableEdit = nullptr;
    QPushButton* FoundTableBtn = nullptr;
    QToolButton* RefreshTable = nullptr;
    QToolButton* TableUp = nullptr;
    QToolButton* TableDown = nullptr;
    QListWidget* TableList = nullptr;
    QLabel* TableLabel = nullptr;
    QFrame* BrowserPanel = nullptr;
    // Made when a page is first shown on the visible panel, so that a start
    // which never opens the panel does not load the browser.
    TWebBrowser* TableBrowser = nullptr;

    // Shows the page at `url` (a file below `folder`) now when the panel is
    // visible, otherwise when it is next shown. The browser keeps pages of
    // that folder only; links out of it open in the user's own browser.
    void ShowPage(const QUrl& url, const QUrl& folder);
    // The page last asked for, whether shown already or still waiting.
    QUrl PageUrl() const { return pageUrl_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void loadPendingPage();
    QUrl pendingPage_;
    // The browser's engine takes far longer to start than the panel to draw:
    // the first showing draws the panel, then makes the browser.
    bool browserDue_ = false;
    QUrl pageUrl_;
    QUrl pageFolder_;
    bool browserMissing_ = false;
};
