// The main window's panels, one entry each: how the panel is built, what the
// start-up does for it and which captions its feature sets itself. The main
// window builds a panel the first time it is asked for and runs the entry's
// steps then, so the start-up pays only for the panels it shows.
#pragma once

#include "Navigation.h"

#include <span>

class QFrame;
class QWidget;
class TShell;

struct PanelEntry {
    PanelButton button;
    QFrame* (*build)(QWidget* host);
    // The lists, marks and choices the panel needs once the database is open
    // and the language is applied; null when it needs none.
    void (*start)(TShell* Form);
    // The captions its feature sets beyond the language key table, also for
    // the secondary windows the feature owns; null when there are none.
    void (*applyLanguage)(TShell* Form);
};

inline constexpr int PanelCount = 13;

// The entry of `button` in the installed registry.
const PanelEntry& PanelEntryOf(PanelButton button);
// Installs the registry, the entries in the order of the panel buttons; the
// program puts it together from the features before the main window is built.
void InstallPanelEntries(std::span<const PanelEntry, PanelCount> entries);
