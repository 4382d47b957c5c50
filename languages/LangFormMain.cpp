/*
 * Language file editor with a three-column grid: keys, the fallback language's texts and the
 * current language's texts. LoadLanguageGrid reads both files into EnglishFile and CurrentFile and
 * remembers GridFile. Writes go through writeColumn and writeChanged, which compare each cell with
 * the text it was loaded with, so unchanged keys keep their bytes on disk. When the edited
 * language is the fallback itself, both columns share one in-memory file. Accept writes both
 * columns, stores the language in the options file and switches the program to it.
 */
#include "LangFormMain.h"

#include "ClientUnit.h"
#include "ControlClass.h"
#include "DatabaseFailure.h"
#include "Dialogs.h"
#include "FeatureHooks.h"
#include "FileReplace.h"
#include "FormSelect.h"
#include "IniFile.h"
#include "LanguageDownload.h"
#include "LanguageFile.h"
#include "Paths.h"
#include "RedactorForm.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <stdexcept>

TLangFormMain* LangFormMain = nullptr;

// Each entry pairs a name with a number. BoxCharset gets its items in this order, so a combo index
// is also an index into this table; FormShow, LoadLanguageGrid and BoxCharsetChange rely on that.
const CharsetItem CharsetItems[18] = {
    {"ANSI_CHARSET", 0},          {"ARABIC_CHARSET", 178},  {"BALTIC_CHARSET", 186},
    {"CHINESEBIG5_CHARSET", 136}, {"DEFAULT_CHARSET", 1},   {"EASTEUROPE_CHARSET", 238},
    {"GB2312_CHARSET", 134},      {"GREEK_CHARSET", 161},   {"HANGEUL_CHARSET", 129},
    {"HEBREW_CHARSET", 177},      {"JOHAB_CHARSET", 130},   {"MAC_CHARSET", 77},
    {"OEM_CHARSET", 255},         {"RUSSIAN_CHARSET", 204}, {"SHIFTJIS_CHARSET", 128},
    {"SYMBOL_CHARSET", 2},        {"THAI_CHARSET", 222},    {"TURKISH_CHARSET", 162},
};

namespace {

const QString Language = QStringLiteral("language");
const QString Settings = QStringLiteral("settings");
const QString Font = QStringLiteral("Font");

// Set through SetLanguageFileDialog; while it holds a function, chooseFile calls it instead of
// showing a QFileDialog.
LanguageFileDialog fileDialog;

QString realFileDialog(QWidget* parent, LanguageFileDialogMode mode, const QString& proposed) {
    const QString filter = ProgramText(QStringLiteral("LanguageFileType"), QStringLiteral("Language File")) +
                           QStringLiteral(" (*.lang)");
    const bool open = mode == LanguageFileDialogMode::Open;
    QFileDialog dialog(parent,
                       open ? ProgramText(QStringLiteral("OpenFile"), QStringLiteral("Open File"))
                            : ProgramText(QStringLiteral("SafeFile"), QStringLiteral("Save file")),
                       proposed, filter);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    Dialogs::PrepareFileDialog(dialog);
    // An empty string means the user cancelled; each caller returns on it.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().constFirst()
               : QString();
}

QString chooseFile(QWidget* parent, LanguageFileDialogMode mode, const QString& proposed) {
    return fileDialog ? fileDialog(parent, mode, proposed) : realFileDialog(parent, mode, proposed);
}

QString currentText(const char* key) {
    return LocalizedText(QLatin1String(key));
}

bool allDigits(const QString& text) {
    // Empty text and signs fail, so "-1" or " 5" are not taken as numbers.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

QString cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// A cell remembers the text it was filled with, so a write can tell the
// user's edits from texts that may have changed on disk since.
constexpr int LoadedText = Qt::UserRole;

void setCell(QTableWidget* grid, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setData(LoadedText, text);
    // Row 0 holds captions and column 0 holds the keys, so only the two text columns of the key
    // rows can be edited.
    if (row == 0 || column == 0)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid->setItem(row, column, item);
}

bool edited(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    // A cell with no item counts as unedited, and so does a text typed back to its loaded value.
    return item && item->text() != item->data(LoadedText).toString();
}

bool sameFile(const QString& a, const QString& b) {
    // Empty paths never match, so a grid loaded from no file never counts as the file being
    // written.
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a) == QFileInfo(b);
}

// Writes a value only when it differs, so untouched keys keep their bytes;
// a key the file lacks stays missing while its text is empty, because an
// empty text would replace the main window's built-in one.
bool writeChanged(TMemIniFile& file, const QString& section, const QString& key, const QString& value) {
    // Line breaks become spaces first, so "a\nb" is compared and stored as "a b". A present key
    // holding "Ok" is left alone for the value "Ok " because the trimmed texts are equal, but it
    // is rewritten for an empty value.
    const QString text = OneLineValue(value);
    if (file.ValueExists(section, key) ? file.ReadString(section, key, QString()) == text.trimmed()
                                       : text.trimmed().isEmpty())
        return false;
    file.WriteString(section, key, text);
    return true;
}

void store(TMemIniFile& file, bool changed) {
    QString error;
    // Nothing is written when nothing changed. A failed write throws EFileWriteError with the file
    // name and reason, and keepingEdits catches it.
    if (changed && !file.UpdateFile(&error))
        throw EFileWriteError(file.FileName(), error);
}

// Runs a write of the editor; a file that cannot be written is named with
// the reason, and the editor stays open with the user's edits.
template <typename Write> void keepingEdits(Write write) {
    try {
        // Only write failures are caught here; anything the write lambda would do after the throw,
        // such as accepting the dialog, does not happen.
        write();
    } catch (const EFileWriteError& failure) {
        Dialogs::MessageDlg(FileWriteFailureText(failure) + QLatin1Char('\n') +
                                ProgramText(QStringLiteral("LanguageEditsKept"),
                                            QStringLiteral("Your edits are still in the editor.")),
                            DialogKind::Error, QMessageBox::Ok);
    }
}

// Column `column` into the [language] section of `file`; true when anything
// changed. Into the file the column was filled from only the cells the user
// edited go, so texts changed on disk meanwhile stay; into another file every
// row goes.
bool writeColumn(const QTableWidget* grid, int column, TMemIniFile& file, bool onlyEdited) {
    bool changed = false;
    // Row 0 holds captions and is never written; column 0 supplies each key.
    for (int row = 1; row < grid->rowCount(); ++row)
        if (!onlyEdited || edited(grid, row, column))
            changed |= writeChanged(file, Language, cell(grid, row, 0), cell(grid, row, column));
    return changed;
}

QString englishPath(const TLangFormMain* editor) {
    return LanguageFileName(editor, QString::fromLatin1(FallbackLanguage));
}

// English.lang read afresh; the language being edited shares the object
// when it is English itself, so one write never undoes the other's.
void readEnglish(TLangFormMain* editor) {
    // Replacing the pointer leaves CurrentFile holding the old English object if it shared it,
    // which is why writeEnglishColumn and LoadLanguageGrid open the current file again after this.
    editor->EnglishFile = std::make_shared<TMemIniFile>(englishPath(editor));
}

std::shared_ptr<TMemIniFile> openLanguage(TLangFormMain* editor, const QString& path) {
    // Matched by file identity or by the same path string, the English file comes back as the
    // shared object instead of as a second reader of the same file.
    if (sameFile(path, englishPath(editor)) || path == englishPath(editor))
        return editor->EnglishFile;
    return std::make_shared<TMemIniFile>(path);
}

// Both files as they stand on disk now, then the English column's edits.
void writeEnglishColumn(TLangFormMain* editor) {
    readEnglish(editor);
    if (editor->CurrentFile)
        editor->CurrentFile = openLanguage(editor, editor->CurrentFile->FileName());
    // Only the English cells the user edited go in, so English texts changed on disk by another
    // write are kept.
    store(*editor->EnglishFile, writeColumn(editor->Strings, 1, *editor->EnglishFile, true));
}

// Whether another language's texts may be written under `name`: a plain
// name, not the fallback, and an existing file only when the user agrees.
bool mayWriteLanguage(const TLangFormMain* editor, const QString& name) {
    if (!IsPlainLanguageName(name)) {
        Dialogs::ShowMessage(currentText("LanguageNameNotPlain"));
        return false;
    }
    if (RefuseFallbackLanguage(name))
        return false;
    const QString path = LanguageFileName(editor, name);
    // Saving over the file being edited needs no question; any other existing file asks first.
    const bool same = editor->CurrentFile && QFileInfo(editor->CurrentFile->FileName()) == QFileInfo(path);
    if (QFileInfo::exists(path) && !same)
        return Dialogs::WarningYesNo(currentText("LanguageFileExists") + QLatin1Char(' ') + name);
    return true;
}

// The font and the edited column into the current file; `changed` says
// whether the caller changed it already.
void writeLanguage(TLangFormMain* editor, bool changed) {
    // CurrentFile must be set; each caller opens it first.
    TMemIniFile& file = *editor->CurrentFile;
    // The charset is compared and written from CharsetNumber, which BoxCharsetChange and
    // LoadLanguageGrid keep current.
    changed |= writeChanged(file, Font, QStringLiteral("charset"), QString::number(editor->CharsetNumber));
    // A new file gets the default font; a font the language chose stays.
    for (const auto& [key, text] : {std::pair{QStringLiteral("name"), QStringLiteral("Arial")},
                                    std::pair{QStringLiteral("size"), QStringLiteral("8")}})
        if (!file.ValueExists(Font, key))
            changed |= writeChanged(file, Font, key, text);
    // Writing back to the grid's own file passes only the edited cells. Save as under another name
    // copies every row, so the new file gets all the current texts.
    changed |= writeColumn(editor->Strings, 2, file, sameFile(file.FileName(), editor->GridFile));
    store(file, changed);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = MakeControl<QPushButton>(parent, name, "TsButton");
    button->setText(caption);
    // The layout never squeezes a button below its caption.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

} // namespace

void TDropDownBox::showPopup() {
    // OnDropDown runs before the list opens, so the refilled list is what the user sees.
    if (OnDropDown)
        OnDropDown();
    QComboBox::showPopup();
}

void TDropDownBox::hidePopup() {
    QComboBox::hidePopup();
    if (OnCloseUp)
        OnCloseUp();
}

void SetLanguageFileDialog(LanguageFileDialog dialog) {
    fileDialog = std::move(dialog);
}

QString OneLineValue(const QString& text) {
    QString value = text;
    // "\r\n" is replaced first so it gives one space: "a\r\nb" becomes "a b", not "a  b".
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value.replace(QChar::LineSeparator, QLatin1Char(' '));
    value.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return value;
}

TLangFormMain::TLangFormMain(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LangFormMain"));
    SetControlClass(this, "TLangFormMain");
    setWindowTitle(QStringLiteral("Language redactor"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Its designed size, wider where a language's button captions need it: the
    // layout, not a fixed width, keeps the window from cutting them.
    resize(619, 560);

    auto* layout = new QGridLayout(this);
    TextSelectLan = MakeControl<QLabel>(this, "TextSelectLan", "TsLabel");
    TextSelectLan->setText(QStringLiteral("Select language"));
    Languages = MakeControl<TDropDownBox>(this, "Languages", "TsComboBox");
    // Editable with NoInsert: a typed name is not added as an item, and IsUnlistedLanguageTyped
    // uses that to create a new language on Accept.
    Languages->setEditable(true);
    Languages->setInsertPolicy(QComboBox::NoInsert);
    TextCharset = MakeControl<QLabel>(this, "TextCharset", "TsLabel");
    TextCharset->setText(QStringLiteral("Charset"));
    BoxCharset = MakeControl<QComboBox>(this, "BoxCharset", "TsComboBox");
    BoxCharset->setEditable(true);
    BoxCharset->setInsertPolicy(QComboBox::NoInsert);
    for (const CharsetItem& item : CharsetItems)
        BoxCharset->addItem(QLatin1String(item.name));
    ToFind = MakeControl<QLineEdit>(this, "ToFind", "TsEdit");
    ButFindLan = makeButton(this, "ButFindLan", QStringLiteral("Find"));
    Strings = MakeControl<QTableWidget>(this, "Strings", "TStringGrid", 1, 3);
    Strings->horizontalHeader()->hide();
    Strings->verticalHeader()->hide();
    Strings->verticalHeader()->setDefaultSectionSize(24);
    Strings->setSelectionMode(QAbstractItemView::SingleSelection);
    ButLoadLan = makeButton(this, "ButLoadLan", QStringLiteral("Load"));
    ButSaveLan = makeButton(this, "ButSaveLan", QStringLiteral("Save as..."));
    ButCancelLan = makeButton(this, "ButCancelLan", QStringLiteral("Revert changes"));
    ButLoadURL = makeButton(this, "ButLoadURL", QStringLiteral("Load from URL"));
    ButAcceptLan = makeButton(this, "ButAcceptLan", QStringLiteral("Accept"));
    ButCloseLan = makeButton(this, "ButCloseLan", QStringLiteral("Cancel"));

    layout->addWidget(TextSelectLan, 0, 0);
    layout->addWidget(Languages, 0, 1);
    layout->addWidget(TextCharset, 0, 2);
    layout->addWidget(BoxCharset, 0, 3);
    layout->addWidget(ToFind, 1, 0, 1, 3);
    layout->addWidget(ButFindLan, 1, 3);
    layout->addWidget(Strings, 2, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ButLoadLan, ButSaveLan, ButCancelLan, ButLoadURL, ButAcceptLan, ButCloseLan})
        buttons->addWidget(b);
    layout->addLayout(buttons, 3, 0, 1, 4);
    layout->setRowStretch(2, 1);

    // These are the combo box's own hooks, not signals: the list is refilled on each drop-down and
    // the grid reloaded when the popup closes.
    Languages->OnDropDown = [this] { LanguagesDropDown(); };
    Languages->OnCloseUp = [this] { LanguagesChange(); };
    connect(BoxCharset, &QComboBox::currentTextChanged, this, [this] { BoxCharsetChange(); });
    connect(ToFind, &QLineEdit::textChanged, this, [this] { ToFindChange(); });
    connect(ToFind, &QLineEdit::returnPressed, this, [this] { Strings->setFocus(); });
    connect(ButFindLan, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(Strings, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            SelectedRow = row;
    });
    connect(Strings, &QTableWidget::cellDoubleClicked, this, [this] { StringsDblClick(); });
    connect(ButLoadLan, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ButSaveLan, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(ButCancelLan, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(ButLoadURL, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(ButAcceptLan, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(ButCloseLan, &QPushButton::clicked, this, [this] { Button2Click(); });
    FormCreate();
}

TLangFormMain::~TLangFormMain() {
    if (LangFormMain == this)
        LangFormMain = nullptr;
}

void TLangFormMain::FormCreate() {
    // The folder of the fallback language's file, ending in '/', because LanguageFileName appends
    // file names to it directly.
    LanguagesFolder =
        QFileInfo(LanguageFilePath(QString::fromLatin1(FallbackLanguage))).path() + QLatin1Char('/');
    CurrentFile.reset();
    readEnglish(this);
    SelectingItem = false;
}

void TLangFormMain::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TLangFormMain::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Three equal columns: a grid 600 pixels wide gives each one 600 / 3 - 10 = 190.
    for (int column = 0; column < 3; ++column)
        Strings->setColumnWidth(column, Strings->width() / 3 - 10);
}

void TLangFormMain::FormShow() {
    if (Shell() && Shell()->ProgramFont) {
        ApplyFont(this, *Shell()->ProgramFont);
        setFont(*Shell()->ProgramFont);
    }
    Localization texts(LanguageFilePath(CurrentLanguage()));
    texts.Apply(this);
    setWindowTitle(texts.Text(QStringLiteral("Language redactor")));
    // On show these captions replace what LoadLanguageGrid put in row 0; a load while the editor
    // is open puts the files' values back.
    setCell(Strings, 0, 0, texts.Text(QStringLiteral("Key")));
    setCell(Strings, 0, 1, texts.Text(QStringLiteral("Default Value")));
    setCell(Strings, 0, 2, texts.Text(QStringLiteral("Current Value")));
    // The character sets by their names in the language in use.
    {
        // Blocked so that renaming items does not run BoxCharsetChange. The key is "Charset" plus
        // the entry's number, for example "Charset204"; an empty translation keeps the table name.
        const QSignalBlocker quiet(BoxCharset);
        for (int i = 0; i < BoxCharset->count(); ++i) {
            const QString named = texts.Text(QStringLiteral("Charset%1").arg(CharsetItems[i].number));
            BoxCharset->setItemText(i, named.isEmpty() ? QLatin1String(CharsetItems[i].name) : named);
        }
        if (BoxCharset->currentIndex() >= 0)
            BoxCharset->setEditText(BoxCharset->currentText());
    }
    // The style draws a caption inside margins its size hint leaves out.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setMinimumWidth(0);
        button->setMinimumWidth(button->sizeHint().width() + 12);
    }
}

bool RefuseFallbackLanguage(const QString& name) {
    // Compared ignoring case, so any spelling of the fallback name is refused with a message.
    if (name.compare(QLatin1String(FallbackLanguage), Qt::CaseInsensitive) != 0)
        return false;
    Dialogs::ShowMessage(currentText("EnglishIsFallback"));
    return true;
}

QString LanguageFileName(const TLangFormMain* editor, const QString& name) {
    const QString file = name + QStringLiteral(".lang");
    // The program finds a language whatever the case of its file name, so a
    // name in another case means the same file, never a second one beside it.
    return IsPlainLanguageName(name) ? ResolvePath(editor->LanguagesFolder, file)
                                     : editor->LanguagesFolder + file;
}

bool IsUnlistedLanguageTyped(const TLangFormMain* editor) {
    return editor->Languages->currentIndex() < 0 && !editor->Languages->currentText().isEmpty();
}

QString StoredLanguageName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // "German.LANG" gives "German". Only a final ".lang" in any case is removed, while
    // BaseFileName cuts at the last dot whatever follows it.
    return name.endsWith(QStringLiteral(".lang"), Qt::CaseInsensitive) ? name.chopped(5) : name;
}

QString BaseFileName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

void ClearLanguageList(TLangFormMain* editor) {
    editor->Languages->clear();
}

void FillLanguageList(TLangFormMain* editor, int itemIndex) {
    if (itemIndex < 0)
        itemIndex = editor->Languages->currentIndex();
    ClearLanguageList(editor);
    const QFileInfoList files =
        QDir(editor->LanguagesFolder)
            .entryInfoList({QStringLiteral("*.lang")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (files.isEmpty()) {
        Dialogs::ShowMessage(currentText("LanguageNotFound"));
        return;
    }
    // Each language by the name the settings page gives it in the language in use.
    Localization texts(LanguageFilePath(CurrentLanguage()));
    for (const QFileInfo& file : files) {
        // The key is "LanguageName" plus the file's base name, for example "LanguageNameGerman";
        // without a translation the file's own [settings] name is shown. Each item keeps the
        // file's path as its data.
        const QString named = texts.Text(QStringLiteral("LanguageName") + BaseFileName(file.filePath()));
        editor->Languages->addItem(
            named.isEmpty()
                ? TMemIniFile(file.filePath()).ReadString(Settings, QStringLiteral("name"), QString())
                : named,
            file.filePath());
    }
    // The count is at least 1 here, so the clamp range is valid; the grid is then loaded through
    // LanguagesChange.
    editor->Languages->setCurrentIndex(std::clamp(itemIndex, 0, editor->Languages->count() - 1));
    editor->LanguagesChange();
}

void LoadLanguageGrid(TLangFormMain* editor, const QString& path) {
    // The fallback file is read afresh before the current one, so openLanguage can hand back the
    // same object when both are one file; GridFile then tells writeLanguage whether a save goes
    // back to this file.
    readEnglish(editor);
    editor->CurrentFile = openLanguage(editor, path);
    editor->GridFile = path;
    const TMemIniFile& current = *editor->CurrentFile;
    const TMemIniFile& english = *editor->EnglishFile;
    const QString charset = current.ReadString(Font, QStringLiteral("charset"), QString());
    {
        const QSignalBlocker quiet(editor->BoxCharset);
        // A listed number shows as its character set's name.
        const auto listed = std::find_if(std::begin(CharsetItems), std::end(CharsetItems),
                                         [&charset](const CharsetItem& item) {
                                             return allDigits(charset) && item.number == charset.toInt();
                                         });
        // Cleared first so that an unlisted value does not leave the previous item selected: "204"
        // selects its listed entry, while "300" is shown as typed text.
        editor->BoxCharset->setCurrentIndex(-1);
        if (listed != std::end(CharsetItems))
            editor->BoxCharset->setCurrentIndex(static_cast<int>(listed - std::begin(CharsetItems)));
        else
            editor->BoxCharset->setEditText(charset);
    }
    // A value that is not all digits, including an empty one, counts as 1, the same value
    // BoxCharsetChange falls back to.
    editor->CharsetNumber = allDigits(charset) ? charset.toInt() : 1;

    QStringList keys = english.ReadSection(Language);
    if (!keys.isEmpty())
        keys.move(0, keys.size() - 1); // the first key goes to the last row
    QTableWidget* grid = editor->Strings;
    grid->setRowCount(static_cast<int>(keys.size()) + 1);
    // Row 0 shows the current file's caption for the key column and both files' [settings] names.
    setCell(grid, 0, 0, current.ReadString(Language, QStringLiteral("Key"), QStringLiteral("Key")));
    setCell(grid, 0, 1, english.ReadString(Settings, QStringLiteral("name"), QString()));
    setCell(grid, 0, 2, current.ReadString(Settings, QStringLiteral("name"), QString()));
    for (int row = 1; row <= keys.size(); ++row) {
        const QString& key = keys[row - 1];
        setCell(grid, row, 0, key);
        setCell(grid, row, 1, english.ReadString(Language, key, QString()));
        // A key missing from the current file shows an empty cell, which writeChanged does not
        // write unless the user types text into it.
        setCell(grid, row, 2, current.ReadString(Language, key, QString()));
    }
}

void TLangFormMain::LanguagesChange() {
    if (SelectingItem)
        return;
    if (IsUnlistedLanguageTyped(this)) {
        // A typed new name drops the current file, so Accept may create a file under that name.
        CurrentFile.reset();
        return;
    }
    if (Languages->currentIndex() >= 0)
        LoadLanguageGrid(this, Languages->currentData().toString());
}

void TLangFormMain::LanguagesDropDown() {
    // The list is rebuilt on each drop-down, picking up files saved or downloaded meanwhile, and
    // the selected index is kept.
    if (!SelectingItem)
        FillLanguageList(this, -1);
}

void TLangFormMain::ToFindChange() {
    // Search as you type: ignoring case, in the fallback column only, from the top; with no match
    // the cursor goes to row 1.
    const QString wanted = ToFind->text().toLower();
    if (wanted.isEmpty())
        return;
    for (int row = 1; row < Strings->rowCount(); ++row) {
        if (cell(Strings, row, 1).toLower().contains(wanted)) {
            Strings->setCurrentCell(row, 1);
            return;
        }
    }
    Strings->setCurrentCell(1, 1);
}

void TLangFormMain::SpeedButton6Click() {
    const QString wanted = ToFind->text().toLower();
    if (wanted.isEmpty())
        return;
    // Find next starts just after the current cell and walks columns 1 and 2 row by row, so from
    // (3, 2) the next cell tried is (4, 1). With no current cell, row -1 becomes 1 and column 0 is
    // skipped by the check below.
    int row = std::max(Strings->currentRow(), 1);
    int column = Strings->currentColumn() + 1;
    for (; row < Strings->rowCount(); ++row, column = 1) {
        for (; column <= 2; ++column) {
            if (column >= 1 && cell(Strings, row, column).toLower().contains(wanted)) {
                Strings->setCurrentCell(row, column);
                return;
            }
        }
    }
    // When nothing further matches, the cursor moves to the first text cell; the search does not
    // start again from the top.
    Strings->setCurrentCell(1, 1);
}

void TLangFormMain::BoxCharsetChange() {
    // Digits give their own number, so "204" gives 204. An item's text, localized name included,
    // gives its table entry's number by index. Anything else is refused and reset to 1.
    const QString text = BoxCharset->currentText();
    const int index = BoxCharset->findText(text, Qt::MatchExactly);
    if (allDigits(text)) {
        CharsetNumber = text.toInt();
    } else if (index >= 0) {
        CharsetNumber = CharsetItems[index].number;
    } else {
        Dialogs::ShowMessage(currentText("Not Integer value"));
        const QSignalBlocker quiet(BoxCharset);
        BoxCharset->setCurrentIndex(-1);
        BoxCharset->setEditText(QStringLiteral("1"));
        CharsetNumber = 1;
    }
}

void TLangFormMain::StringsDblClick() {
    if (RedactorForm)
        RedactorForm->exec();
}

void TLangFormMain::SpeedButton4Click() {
    // Reloading from disk drops every unsaved edit in both text columns, and only after the user
    // agrees and a file is loaded.
    if (Dialogs::WarningYesNo(currentText("ChangesWillBeLostAreYouSure")) && CurrentFile)
        LoadLanguageGrid(this, CurrentFile->FileName());
}

void TLangFormMain::SpeedButton1Click() {
    const QString path = chooseFile(this, LanguageFileDialogMode::Open, LanguagesFolder);
    if (path.isEmpty())
        return;
    // While the box holds a typed new name, the chosen file is not loaded and the editor is left
    // with no current file.
    if (IsUnlistedLanguageTyped(this)) {
        CurrentFile.reset();
        return;
    }
    LoadLanguageGrid(this, path);
    // The items show names in the language in use; their files name them.
    const QString name = BaseFileName(path);
    // The matching item is found by file base name because item texts are display names; a file
    // outside the list leaves no item selected.
    int found = -1;
    for (int i = 0; i < Languages->count() && found < 0; ++i)
        if (BaseFileName(Languages->itemData(i).toString()) == name)
            found = i;
    SelectingItem = true;
    Languages->setCurrentIndex(found);
    SelectingItem = false;
}

void TLangFormMain::SpeedButton3Click() {
    const QString path =
        chooseFile(this, LanguageFileDialogMode::Save, LanguagesFolder + Languages->currentText());
    if (path.isEmpty())
        return;
    keepingEdits([this, &path] {
        writeEnglishColumn(this);
        // Only the part before the first dot names the language: "German.v2.lang" gives "German".
        // The file is always written into the languages folder, wherever the user browsed, and
        // English edits have already been written even if the name is refused.
        const QString name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
        if (!mayWriteLanguage(this, name))
            return;
        CurrentFile = openLanguage(this, LanguageFileName(this, name));
        // The file's [settings] name is set to the file name, and that change alone is enough to
        // store the file.
        writeLanguage(this, writeChanged(*CurrentFile, Settings, QStringLiteral("name"), name));
    });
}

void TLangFormMain::SpeedButton5Click() {
    try {
        // A failure while fetching the list is reported and the selection dialog is not opened.
        const QStringList names = FetchLanguageList();
        FormSelect->List->clear();
        FormSelect->List->addItems(names);
        FormSelect->exec();
    } catch (const std::exception& e) {
        TellDownloadFailure(e);
    }
}

void TLangFormMain::SpeedButton2Click() {
    keepingEdits([this] {
        // English edits go first; a write failure stops here and the editor stays open with the
        // edits.
        writeEnglishColumn(this);
        const QString typed = Languages->currentText();
        bool named = false;
        // With no file loaded, a new language needs a typed name that matches no item and passes
        // mayWriteLanguage; otherwise Accept does nothing.
        if (!CurrentFile) {
            if (!IsUnlistedLanguageTyped(this) || !mayWriteLanguage(this, typed))
                return;
            CurrentFile = openLanguage(this, LanguageFileName(this, typed));
            named = writeChanged(*CurrentFile, Settings, QStringLiteral("name"), typed);
        }
        writeLanguage(this, named);
        // The file's own name, not the display name the box shows: only the
        // file name leads back to the file.
        const QString stored = StoredLanguageName(CurrentFile->FileName());
        TIniFile(OptionsFile()).WriteString(Language, QStringLiteral("value"), stored);
        if (Shell()) {
            SetCurrentLanguage(stored);
            Features().languageChanged(Shell());
        }
        accept();
    });
}

void TLangFormMain::Button2Click() {
    reject();
}

void ShowLanguageEditor(TShell* Form) {
    // Made once as a child of the main window and kept; each call refills the list at the language
    // chosen on the settings page.
    if (!LangFormMain)
        LangFormMain = new TLangFormMain(Form->Window());
    FillLanguageList(LangFormMain, Form->Panel<TSettingsPanel>()->LanguageBox->currentIndex());
    LangFormMain->exec();
}
