// Whether the settings page holds changes that are not stored yet.
#pragma once

// Remembers what the page shows as stored; after reading Options.INI and
// after each save. Without `orderStored` the measuring order keeps counting
// as unsaved (a save refuses an invalid order and stores the rest).
void RememberSettingsPage(bool orderStored = true);
// True when a value of the page differs from what was last stored or read.
bool SettingsPageChanged();
