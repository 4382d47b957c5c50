// The tables the main window calls into without knowing the features: the
// hooks of its moments and the panel registry.
#pragma once

#include "PanelRegistry.h"

struct FeatureHooks;

// What the features do at the main window's moments (FeatureHooks.cpp).
const FeatureHooks& ProgramFeatures();
// The panels' entries in the order of the panel buttons (Panels.cpp).
std::span<const PanelEntry, PanelCount> ProgramPanels();

// Installs both before the main window is built: the program's start does,
// and so does every test and bench that builds the window.
void InstallProgramTables();
