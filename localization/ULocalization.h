// Language files: one lookup class made for one use, the path of a language
// file, a single localized text, and the program font for a window.
//
// Controls are treated by the class they have in the window design
// (ControlClass), so a "TsLabel" gets a leading blank where a "TLabel" does
// not. How the design's properties appear on the Qt widgets:
// - a caption is a QLabel's text (always plain text), a button's or check
//   box's text, a group box's title, a menu item's QAction text or QMenu title;
//   a TsPanel that shows a caption is a QLabel, which can hold controls too;
// - a TsMemo's text is a QPlainTextEdit's or QTextEdit's plain text, a
//   TsComboBox's text is the QComboBox's current text;
// - a TChart keeps its title in the QString property "title" (its lines
//   joined by line breaks), a TDBChart its footer font in the QFont property
//   "footFont".
#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class QObject;
class QWidget;

class Localization {
public:
    // Loads the file at `fileName` and English.lang; a file that is missing or
    // cannot be read leaves its list empty and its name empty.
    explicit Localization(const QString& fileName);
    virtual ~Localization();

    // Sets the texts of every component owned by `owner` by its name: the
    // widgets and actions below it, without entering another form or frame
    // (IsComponentOwner). True when done or when owner is null, false when an
    // error interrupted it.
    virtual bool Apply(QObject* owner);
    // The text of `key` in the current file, else in English.lang, else empty.
    // The key is whatever precedes a line's first "=", compared without regard
    // to case; sections play no part and the first matching line wins.
    virtual QString Text(const QString& key);

    QString CurrentFileName;
    QString DefaultFileName;
    QStringList CurrentTexts;
    QStringList DefaultTexts;

    // Each file's texts by case-folded key, the first line of a key winning:
    // a window's captions are looked up one key at a time.
    using TextIndex = QHash<QString, QString>;

private:
    std::shared_ptr<const TextIndex> currentIndex_;
    std::shared_ptr<const TextIndex> defaultIndex_;
};

// The path of languages/<name>.lang in the per-user data folder; a name that
// is not a plain file name (IsPlainLanguageName) gives English.lang's path.
QString LanguageFilePath(const QString& name);

// The language the program speaks, by the name of its file in languages/;
// empty until one is chosen, which reads as English.
QString CurrentLanguage();
void SetCurrentLanguage(const QString& name);

// The language chosen in the user's Options.INI (English when none is): what
// a window shown before the start-up applies the language speaks.
QString ChosenLanguage();
// The file of the current language; before the start-up applies the language
// (the synchronisation's progress and messages come first), of the one chosen
// in the settings.
QString SpokenLanguageFile();
// A text of the current language (before the start-up applies one, of the
// language chosen in the settings), or the built-in one when it has none.
QString ProgramText(const QString& key, const QString& builtIn);

// The lines of a language file as it stands now (ReadLanguageLines) and its
// section [language] by case-folded key (LanguageSectionTexts), read again
// only when the file changed; none when it is missing or unreadable.
void KeptMainWindowTexts(const QString& fileName, QStringList& lines, QHash<QString, QString>& texts);

// One text of the current language, as its file stands now.
QString LocalizedText(const QString& key);

// Gives a label, button, group box, action or menu its caption; other
// components are left as they are.
void SetComponentCaption(QObject* component, const QString& text);

// Gives the child controls of `parent` the program font, keeping each
// control's bold, italic, underline and strike-out, and goes on into the
// panels and scroll boxes among them. `parent` itself is not changed.
void ApplyFont(QWidget* parent, const QFont& font);
