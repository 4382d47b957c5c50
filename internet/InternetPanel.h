// The internet panel: the update, manual and help pages of the maker's web
// server, each on a tab of its own.
#pragma once

#include "Navigation.h"
#include <QFrame>

class TClickLabel;

class TInternetPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Internet;

    explicit TInternetPanel(QWidget* parent = nullptr);

    // The tab strip and its tabs.
    QFrame* sPanel9 = nullptr;
    TClickLabel* InetUpdateLabel = nullptr;
    TClickLabel* InetManualLabel = nullptr;
    TClickLabel* InetHelpLabel = nullptr;
    // A caption the window design keeps hidden; the language still names it.
    TClickLabel* InetClientLabel = nullptr;
    // The page area that holds the page frames.
    QFrame* sPanel10 = nullptr;
};

// Colours `tab` as the active tab (red) or an inactive one (light grey).
void MarkInternetTab(TClickLabel* tab, bool active);
