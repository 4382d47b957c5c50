// Qt's own texts (the file dialogs' "Look in", "File name", "Files of type",
// the standard buttons, the edits' menus) in the chosen language, from the
// translations the system's Qt ships.
#pragma once

#include <QLocale>
#include <QString>

// Makes Qt's own texts speak `locale`'s language from now on, and makes it
// the default locale (QLocale()), in the windows
// already made as in those made later; the C locale and English give Qt's
// built-in English. False when the system has no translation for that
// language: Qt's texts then stay English.
bool UseQtTexts(const QLocale& locale);
