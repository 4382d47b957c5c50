// The update check of the proxy dialog. Nothing it downloads is ever run:
// it finds out whether the update server offers a newer version, saves that
// version's files and tells the user where they are.
#pragma once

#include <QString>

class TUpdateForm;

// Compares two versions by their dotted numbers ("1.10" is newer than
// "1.9"; a missing part counts as 0): negative, zero or positive.
int CompareVersions(const QString& a, const QString& b);

// Downloads base + "update/update.ini" through the dialog's proxy, sets
// form->RemoteVersion from its [settings] version and, when that is newer
// than Options.INI [settings] version (default "1"), saves update.bat and
// update.exe next to it in `folder`. Says the result in a message box. True
// when a newer version's files were saved.
bool RunUpdate(TUpdateForm* form, const QString& base, const QString& folder);
