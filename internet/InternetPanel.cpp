/*
 * Builds the internet panel as a red tab strip above a white page area. Both sit in a vertical
 * layout, and the page area takes the spare height. makeTab gives each tab the same height,
 * minimum width, alignment and hand cursor, and starts it grey. Clicks go to the free handlers for
 * the main window, found through window(). The page area starts empty, with a zero-margin layout
 * that the tab handlers add their pages to.
 */
#include "InternetPanel.h"

#include "ControlClass.h"
#include "InternetUnit.h"
#include "SettingsPanel.h"
#include "Shell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

TClickLabel* makeTab(QFrame* strip, const char* name, const char* caption) {
    auto* tab = MakeControl<TClickLabel>(strip, name, "TsLabel");
    tab->setText(QLatin1String(caption));
    tab->setFixedHeight(22);
    tab->setMinimumWidth(120);
    tab->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tab->setCursor(Qt::PointingHandCursor);
    MarkInternetTab(tab, false);
    return tab;
}

} // namespace

TInternetPanel::TInternetPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("InternetPanel"));
    SetControlClass(this, "TsPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    sPanel9 = MakeControl<QFrame>(this, "sPanel9", "TsPanel");
    sPanel9->setStyleSheet(QStringLiteral("#sPanel9 { background: red; }"));
    auto* strip = new QHBoxLayout(sPanel9);
    strip->setContentsMargins(2, 2, 2, 0);
    strip->setSpacing(2);
    InetUpdateLabel = makeTab(sPanel9, "InetUpdateLabel", "  Update");
    InetManualLabel = makeTab(sPanel9, "InetManualLabel", "  Manual");
    InetHelpLabel = makeTab(sPanel9, "InetHelpLabel", "  Help");
    InetClientLabel = makeTab(sPanel9, "InetClientLabel", "  Client");
    // The client tab exists and is parented to the strip, but it is never added to the strip's
    // layout and is hidden.
    InetClientLabel->hide();
    for (TClickLabel* tab : {InetUpdateLabel, InetManualLabel, InetHelpLabel})
        strip->addWidget(tab);
    strip->addStretch(1);
    // The handlers live on the main window; a panel outside one has none.
    auto on = [this](void (*handler)(TShell*)) {
        return [this, handler] {
            if (auto* form = dynamic_cast<TShell*>(window()))
                handler(form);
        };
    };
    InetUpdateLabel->OnClick = on(InetUpdateLabelClick);
    InetManualLabel->OnClick = on(InetManualLabelClick);
    InetHelpLabel->OnClick = on(InetHelpLabelClick);
    layout->addWidget(sPanel9);

    sPanel10 = MakeControl<QFrame>(this, "sPanel10", "TsPanel");
    sPanel10->setStyleSheet(QStringLiteral("#sPanel10 { background: white; }"));
    auto* pages = new QVBoxLayout(sPanel10);
    pages->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives the page area all the height the strip does not need.
    layout->addWidget(sPanel10, 1);
}

// Each call replaces the tab's whole style sheet.
void MarkInternetTab(TClickLabel* tab, bool active) {
    tab->setStyleSheet(active ? QStringLiteral("background: rgb(255, 0, 0); color: white;")
                              : QStringLiteral("background: rgb(212, 212, 212); color: black;"));
}
