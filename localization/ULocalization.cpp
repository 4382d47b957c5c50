#include "ULocalization.h"

#include "ControlClass.h"
#include "Dialogs.h"
#include "FileIdentity.h"
#include "IniFile.h"
#include "LanguageFile.h"
#include "Paths.h"
#include "UserDataFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextEdit>
#include <optional>

namespace {

// Error boxes are titled, and every box's buttons named, in the language the
// box's text speaks: the chosen one also before the start-up applies it (a
// refused database, the synchronisation's messages). A failed lookup gives
// nothing, and must never keep the message itself from showing.
QString dialogCaption(const QString& key) {
    return ProgramText(key, QString());
}

[[maybe_unused]] const bool dialogCaptionsLocalized = (Dialogs::SetCaptionLookup(&dialogCaption), true);

// The lines of the language files read last, kept while a file stays the
// same one (its inode, size, and modification and status change times): the
// captions are looked up one key at a time, and reading and decoding both
// files for each key cost tens of milliseconds for a window's captions.
struct ReadLanguageFile {
    FileIdentity identity;
    QStringList lines;
    std::shared_ptr<const Localization::TextIndex> index;
    // Section [language] by case-folded key, made when first asked for: the
    // main window's texts are looked up there, once per panel built.
    std::optional<QHash<QString, QString>> languageTexts;
};

// The key is whatever precedes a line's first "=", compared without regard
// to case; sections play no part and the first matching line wins.
std::shared_ptr<const Localization::TextIndex> indexOf(const QStringList& lines) {
    auto index = std::make_shared<Localization::TextIndex>();
    index->reserve(lines.size());
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).toCaseFolded();
        if (!index->contains(key))
            index->insert(key, line.mid(equals + 1));
    }
    return index;
}

// The lines of a language file and their index, read once while the file
// stays the same. False when the file is missing or cannot be read.
bool readKept(const QString& fileName, QStringList& lines,
              std::shared_ptr<const Localization::TextIndex>& index,
              QHash<QString, QString>* languageTexts = nullptr) {
    static QMutex guard;
    static QHash<QString, ReadLanguageFile> read;
    const std::optional<FileIdentity> identity = FileIdentity::Of(fileName);
    if (!identity)
        return false;
    const QMutexLocker lock(&guard);
    auto known = read.find(fileName);
    if (known == read.end() || known->identity != *identity) {
        bool ok = false;
        QStringList fresh = ReadLanguageLines(fileName, &ok);
        if (!ok) {
            read.remove(fileName);
            return false;
        }
        std::shared_ptr<const Localization::TextIndex> freshIndex = indexOf(fresh);
        known = read.insert(fileName, {*identity, std::move(fresh), std::move(freshIndex), std::nullopt});
    }
    lines = known->lines;
    index = known->index;
    if (languageTexts) {
        if (!known->languageTexts)
            known->languageTexts = LanguageSectionTexts(known->lines, QStringLiteral("language"));
        *languageTexts = *known->languageTexts;
    }
    return true;
}

// A language file that cannot be read counts as missing, so the English
// texts still show; the name is kept only for a file that was loaded.
void load(const QString& fileName, QStringList& lines, std::shared_ptr<const Localization::TextIndex>& index,
          QString& loadedName) {
    const bool ok = readKept(fileName, lines, index);
    if (!ok)
        lines.clear();
    loadedName = ok ? fileName : QString();
}

QString valueIn(const std::shared_ptr<const Localization::TextIndex>& index, const QString& key) {
    return index ? index->value(key.toCaseFolded()) : QString();
}

enum class Target { Caption, BlankCaption, WholeText, ComboText, ChartTitle };

const QHash<QByteArray, Target>& targets() {
    static const QHash<QByteArray, Target> table = {
        {"TLabel", Target::Caption},       {"TsLabel", Target::BlankCaption},  {"TGroupBox", Target::Caption},
        {"TsGroupBox", Target::Caption},   {"TsCheckBox", Target::Caption},    {"TsButton", Target::Caption},
        {"TsPanel", Target::Caption},      {"TsRadioButton", Target::Caption}, {"TMenuItem", Target::Caption},
        {"TsBitBtn", Target::Caption},     {"TsSpeedButton", Target::Caption}, {"TsMemo", Target::WholeText},
        {"TsComboBox", Target::ComboText}, {"TChart", Target::ChartTitle},
    };
    return table;
}

void setText(QObject* component, Target target, const QString& text) {
    switch (target) {
    case Target::Caption:
        SetComponentCaption(component, text);
        break;
    case Target::BlankCaption:
        SetComponentCaption(component, QLatin1Char(' ') + text);
        break;
    case Target::WholeText:
        if (auto* plain = qobject_cast<QPlainTextEdit*>(component))
            plain->setPlainText(text);
        else if (auto* rich = qobject_cast<QTextEdit*>(component))
            rich->setPlainText(text);
        break;
    case Target::ComboText:
        if (auto* combo = qobject_cast<QComboBox*>(component))
            combo->setCurrentText(text);
        break;
    case Target::ChartTitle:
        component->setProperty("title", text);
        break;
    }
}

// The components of a form that take a text, in the order they were built,
// without those of another form or frame. Setting a text can delete a
// widget's inner objects, so the list holds guarded pointers.
void collectComponents(QObject* parent, QList<QPointer<QObject>>& components) {
    for (QObject* child : parent->children()) {
        if (IsComponentOwner(child))
            continue;
        if (targets().contains(ControlClass(child)))
            components << child;
        collectComponents(child, components);
    }
}

enum class FontTarget { None, Own, Footer };

FontTarget fontTargetFor(const QByteArray& className) {
    static const QList<QByteArray> ownFont = {
        "TsLabel",           "TLabel",         "TsMemo",      "TsButton",   "TsDateEdit",
        "TsDecimalSpinEdit", "TsComboBox",     "TsListBox",   "TDBGrid",    "TsEdit",
        "TsRadioButton",     "TsCheckListBox", "TRxRichEdit", "TsStatusBar"};
    if (ownFont.contains(className))
        return FontTarget::Own;
    return className == "TDBChart" ? FontTarget::Footer : FontTarget::None;
}

// The program font with the style the control had.
QFont programFontStyledAs(const QFont& font, const QFont& own) {
    QFont result = font;
    result.setWeight(own.weight());
    result.setItalic(own.italic());
    result.setUnderline(own.underline());
    result.setStrikeOut(own.strikeOut());
    return result;
}

// A scroll box's controls sit on the widget it scrolls.
QList<QWidget*> childControls(QWidget* parent) {
    QWidget* holder = parent;
    if (auto* area = qobject_cast<QScrollArea*>(parent); area && area->widget())
        holder = area->widget();
    return holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

} // namespace

void KeptMainWindowTexts(const QString& fileName, QStringList& lines, QHash<QString, QString>& texts) {
    std::shared_ptr<const Localization::TextIndex> index;
    if (!readKept(fileName, lines, index, &texts)) {
        lines.clear();
        texts.clear();
    }
}

Localization::Localization(const QString& fileName) {
    load(fileName, CurrentTexts, currentIndex_, CurrentFileName);
    load(LanguageFilePath(QString::fromLatin1(FallbackLanguage)), DefaultTexts, defaultIndex_,
         DefaultFileName);
}

Localization::~Localization() = default;

QString Localization::Text(const QString& key) {
    const QString text = valueIn(currentIndex_, key);
    return text.isEmpty() ? valueIn(defaultIndex_, key) : text;
}

bool Localization::Apply(QObject* owner) {
    if (!owner)
        return true;
    try {
        QList<QPointer<QObject>> components;
        collectComponents(owner, components);
        for (const QPointer<QObject>& component : components) {
            if (!component)
                continue;
            const QString text = Text(component->objectName());
            if (!text.isEmpty())
                setText(component, targets().value(ControlClass(component)), text);
        }
    } catch (...) {
        return false;
    }
    return true;
}

QString LanguageFilePath(const QString& name) {
    return ResolvePath(GetUserDataFolder(),
                       QStringLiteral("languages/") + PlainLanguageName(name) + QStringLiteral(".lang"));
}

namespace {
QString languageInUse;
} // namespace

QString CurrentLanguage() {
    return languageInUse;
}

void SetCurrentLanguage(const QString& name) {
    languageInUse = name;
}

QString ChosenLanguage() {
    return TIniFile(OptionsFile())
        .ReadString(QStringLiteral("language"), QStringLiteral("value"),
                    QString::fromLatin1(FallbackLanguage));
}

QString SpokenLanguageFile() {
    const QString language = CurrentLanguage();
    return LanguageFilePath(language.isEmpty() ? ChosenLanguage() : language);
}

QString ProgramText(const QString& key, const QString& builtIn) {
    QString text;
    try {
        text = Localization(SpokenLanguageFile()).Text(key);
    } catch (...) {
    }
    return text.isEmpty() ? builtIn : text;
}

QString LocalizedText(const QString& key) {
    Localization localization(LanguageFilePath(CurrentLanguage()));
    return localization.Text(key);
}

void ApplyFont(QWidget* parent, const QFont& font) {
    for (QWidget* child : childControls(parent)) {
        const QByteArray className = ControlClass(child);
        switch (fontTargetFor(className)) {
        case FontTarget::Own:
            child->setFont(programFontStyledAs(font, child->font()));
            break;
        case FontTarget::Footer: {
            const QVariant footer = child->property("footFont");
            if (footer.metaType() == QMetaType::fromType<QFont>())
                child->setProperty("footFont", programFontStyledAs(font, footer.value<QFont>()));
            break;
        }
        case FontTarget::None:
            break;
        }
        if (className == "TsPanel" || className == "TsScrollBox") {
            // A failure in a nested panel leaves the rest of the window to do.
            try {
                ApplyFont(child, font);
            } catch (...) {
            }
        }
    }
}

void SetComponentCaption(QObject* component, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(component)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(component)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(component)) {
        group->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(component)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(component)) {
        menu->setTitle(text);
    }
}
