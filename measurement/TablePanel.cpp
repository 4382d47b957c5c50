/*
 * Builds the tables panel and puts off starting its web browser until the panel has been drawn.
 * The constructor lays out a fixed-width column with a title, a search row and the table list,
 * whose entries TableEntryDelegate sizes and draws, beside the table's title and BrowserPanel;
 * clicks go to the TShell handlers through the `on` wrapper. ShowPage only stores the page and
 * loads it while the panel is visible. On a showing with a page waiting and no browser yet,
 * showEvent sets browserDue_, the next paintEvent posts a zero-delay timer, and that timer's
 * loadPendingPage makes the browser in BrowserPanel and navigates; once the browser exists,
 * showings load at once.
 */
#include "TablePanel.h"

#include "BrowserHost.h"
#include "ControlClass.h"
#include "Shell.h"
#include "TableUnit.h"
#include "WebBrowser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The list's entries are measured and drawn by the tables unit.
class TableEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width is the view's; the height comes from the wrapped entry text, so entries differ
        // in height, hence setUniformItemSizes(false) below.
        return {option.rect.width(), TableListMeasureItem(index.data().toString(), option.font)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // TableListDrawItem changes the pen and the font, which the save and restore keep from
        // leaking into the view's own painting.
        painter->save();
        TableListDrawItem(painter, option.rect, index.data().toString(),
                          option.state.testFlag(QStyle::State_Selected), option.font, option.palette);
        painter->restore();
    }
};

QToolButton* makeImageButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = MakeControl<QToolButton>(parent, name, "TImage");
    // The icon comes from the parent's style, a standard pixmap rather than an image file.
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TTablePanel::TTablePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("TablePanel"));
    SetControlClass(this, "TsPanel");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);

    auto* listSide = new QWidget(this);
    // Wide enough for the wrapped names, also the selected one in bold.
    listSide->setFixedWidth(370);
    auto* list = new QVBoxLayout(listSide);
    list->setContentsMargins(0, 0, 0, 0);
    Label36 = MakeControl<QLabel>(listSide, "Label36", "TsLabel");
    Label36->setText(QStringLiteral("List of Tables"));
    list->addWidget(Label36);
    auto* search = new QHBoxLayout;
    FoundTableEdit = MakeControl<QLineEdit>(listSide, "FoundTableEdit", "TsEdit");
    FoundTableBtn = MakeControl<QPushButton>(listSide, "FoundTableBtn", "TsBitBtn");
    FoundTableBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    RefreshTable = makeImageButton(listSide, "RefreshTable", QStyle::SP_BrowserReload);
    TableUp = makeImageButton(listSide, "TableUp", QStyle::SP_ArrowUp);
    TableDown = makeImageButton(listSide, "TableDown", QStyle::SP_ArrowDown);
    // As designed: nothing in the program shows the two move buttons.
    TableUp->hide();
    TableDown->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{FoundTableEdit, FoundTableBtn, RefreshTable, TableUp, TableDown})
        search->addWidget(w);
    list->addLayout(search);
    TableList = MakeControl<QListWidget>(listSide, "TableList", "TsListBox");
    TableList->setItemDelegate(new TableEntryDelegate(TableList));
    TableList->setUniformItemSizes(false);
    // Long titles are wrapped into several lines by the delegate, so the list never needs to
    // scroll sideways.
    TableList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->addWidget(TableList, 1);
    layout->addWidget(listSide);

    auto* pageSide = new QVBoxLayout;
    TableLabel = MakeControl<QLabel>(this, "TableLabel", "TsLabel");
    TableLabel->setText(QStringLiteral(" Table name"));
    TableLabel->setTextFormat(Qt::PlainText);
    TableLabel->setMinimumHeight(26);
    QFont bold = TableLabel->font();
    bold.setBold(true);
    TableLabel->setFont(bold);
    pageSide->addWidget(TableLabel);
    BrowserPanel = MakeControl<QFrame>(this, "BrowserPanel", "TsPanel");
    BrowserPanel->setFrameShape(QFrame::StyledPanel);
    auto* browser = new QVBoxLayout(BrowserPanel);
    browser->setContentsMargins(0, 0, 0, 0);
    pageSide->addWidget(BrowserPanel, 1);
    layout->addLayout(pageSide, 1);

    // The handlers live on the main window; a panel outside one has none.
    auto on = [this](void (*handler)(TShell*)) {
        // window() is looked up at each click, not when the panel is built, so the handler always
        // gets the window the panel is in at that moment.
        return [this, handler] {
            if (auto* form = dynamic_cast<TShell*>(window()))
                handler(form);
        };
    };
    connect(TableList, &QListWidget::itemClicked, this, on(TableListClick));
    connect(FoundTableBtn, &QPushButton::clicked, this, on(FoundTableBtnClick));
    connect(RefreshTable, &QToolButton::clicked, this, on(RefreshTableClick));
    connect(TableUp, &QToolButton::clicked, this, on(TableUpClick));
    connect(TableDown, &QToolButton::clicked, this, on(TableDownClick));
}

void TTablePanel::ShowPage(const QUrl& url, const QUrl& folder) {
    // pageUrl_ and pageFolder_ keep the last request for PageUrl and the browser's link rule;
    // pendingPage_ alone is cleared once loaded, and a second call before loading replaces the
    // first.
    pendingPage_ = url;
    pageUrl_ = url;
    pageFolder_ = folder;
    if (isVisible())
        loadPendingPage();
}

void TTablePanel::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // With a browser already made the page loads now; with nothing pending, or after the browser
    // failed to start, loadPendingPage returns at once.
    if (TableBrowser || pendingPage_.isEmpty() || browserMissing_) {
        loadPendingPage();
        return;
    }
    browserDue_ = true;
    update();
}

void TTablePanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!browserDue_)
        return;
    // The flag is cleared before the timer is posted, so further paints before the timer fires do
    // not post it again.
    browserDue_ = false;
    // After the frame of this paint is on screen; a panel hidden meanwhile
    // makes the browser at its next showing.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            loadPendingPage();
    });
}

void TTablePanel::loadPendingPage() {
    // browserMissing_ stays set once EmbedWebBrowser has returned null, so the browser is not
    // tried again for the panel's life.
    if (pendingPage_.isEmpty() || browserMissing_)
        return;
    if (!TableBrowser) {
        TableBrowser = EmbedWebBrowser(BrowserPanel);
        browserMissing_ = !TableBrowser;
        if (browserMissing_)
            return;
        TableBrowser->setObjectName(QStringLiteral("TableBrowser"));
    }
    // The folder is copied into the predicate, which keeps the folder of this load until the next
    // load sets a new one.
    const QUrl folder = pageFolder_;
    TableBrowser->Keeps = [folder](const QUrl& url) { return IsUrlUnder(url, folder); };
    TableBrowser->Navigate(pendingPage_);
    // Cleared so that a later showing does not navigate to the same page again.
    pendingPage_.clear();
}
