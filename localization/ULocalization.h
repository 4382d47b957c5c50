// Language files: one lookup class made for one use, the path of a language
// file, a single localized text, and the program font for a window.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

class Localization {
public:
    explicit Localization(const QString& fileName);
    virtual ~Localization();

    // Sets the texts of every component owned by `owner` by its name. True
    // when done or when owner is null, false when an error interrupted it.
    virtual bool Apply(QObject* owner);
    // The text of `key` in the current file, else in English.lang, else empty.
    virtual QString Text(const QString& key);

    QString CurrentFileName;
    QString DefaultFileName;
    QStringList CurrentTexts;
    QStringList DefaultTexts;
};

// The path of languages/<name>.lang in the per-user data folder.
QString LanguageFilePath(const QString& name);

// One text of the current language (Form1->CurrentLanguage).
QString LocalizedText(const QString& key);

// Gives the controls under `parent` the program font, keeping each control's style.
void ApplyFont(QWidget* parent, const QFont& font);
