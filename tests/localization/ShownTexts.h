// The texts a window shows, control by control, and the English words among
// them: what a practitioner who chose another language would still read in
// English.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// "control: text" for every text a showing control below `root` shows
// (captions, titles, tooltips, placeholders of inputs, every item of a combo
// box, tab and list texts, table headings and cells, those of the database
// grids too, chart titles and legends, read-only texts); hidden controls and
// what they hold are left out.
QStringList ShownTexts(QWidget* root);

// The English words of a shown text: runs of Latin letters that are neither
// a point or meridian code nor an intended exception.
QStringList EnglishWords(const QString& text);

// The Cyrillic words of a shown text: what a practitioner who chose English
// would read in Russian.
QStringList CyrillicWords(const QString& text);

// "screen | control: text  <- words" for every text `window` shows as the
// walk's screen `screen` that holds words of another language than
// `language` (English words, or Cyrillic ones when `language` is English).
// The walk's client and her data, typed in Latin letters and shown as typed
// in every language, are passed over in the controls that show them.
QStringList ForeignTexts(const QString& language, const QString& screen, QWidget* window);
