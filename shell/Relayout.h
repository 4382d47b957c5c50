// What a resize of the main window lays out again, by the panel on screen.
#pragma once

#include <QList>

// The relayout steps that FormResize runs for the visible panel, in order.
enum class RelayoutStep {
    RefreshPointGuide,
    PlaceSideLabels,
    LayoutRyodorakuFilters,
    LayoutTreatmentPanel,
    LayoutSettingsPage,
    ScaleBodyPictures,
    ScaleDotPictures
};
QList<RelayoutStep> RelayoutSteps(int panelId, bool openPointPanelVisible);
