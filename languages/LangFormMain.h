// The language editor: every key of English.lang with its English text and
// its text in the language being edited, side by side.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TMemIniFile;
class TShell;

// A combo box that reports the opening and the closing of its list.
class TDropDownBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;
    std::function<void()> OnCloseUp;
    void showPopup() override;
    void hidePopup() override;
};

class TLangFormMain : public QDialog {
public:
    explicit TLangFormMain(QWidget* parent = nullptr);
    ~TLangFormMain() override;

    void FormCreate();
    void FormShow();
    void LanguagesChange();
    void LanguagesDropDown();
    void ToFindChange();
    void SpeedButton6Click(); // Find
    void BoxCharsetChange();
    void StringsDblClick();
    void SpeedButton4Click(); // Revert
    void SpeedButton1Click(); // Load
    void SpeedButton3Click(); // Save as
    void SpeedButton5Click(); // Load from URL
    void SpeedButton2Click(); // Accept
    void Button2Click();      // Cancel

    TDropDownBox* Languages;
    QComboBox* BoxCharset;
    QTableWidget* Strings;
    QLineEdit* ToFind;
    QPushButton* ButFindLan;
    QPushButton* ButLoadLan;
    QPushButton* ButSaveLan;
    QPushButton* ButCancelLan;
    QPushButton* ButLoadURL;
    QPushButton* ButAcceptLan;
    QPushButton* ButCloseLan;
    QLabel* TextSelectLan;
    QLabel* TextCharset;

    QString LanguagesFolder; // ends with "/"
    // English.lang as it stood when the grid was last filled or written;
    // while English itself is edited, CurrentFile is this same object.
    std::shared_ptr<TMemIniFile> EnglishFile;
    std::shared_ptr<TMemIniFile> CurrentFile;
    // The file whose texts the grid's third column was filled from.
    QString GridFile;
    int CharsetNumber = 1;
    bool SelectingItem = false;
    int SelectedRow = 1;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

extern TLangFormMain* LangFormMain;

// The file dialogs of Load and Save as, replaceable by tests: the chosen
// path, or empty when the user cancels.
enum class LanguageFileDialogMode { Open, Save };
using LanguageFileDialog =
    std::function<QString(QWidget* parent, LanguageFileDialogMode mode, const QString& proposed)>;
void SetLanguageFileDialog(LanguageFileDialog dialog); // an empty one restores the real dialogs

// The character sets of BoxCharset: item text and number.
struct CharsetItem {
    const char* name;
    int number;
};
extern const CharsetItem CharsetItems[18];

// The settings page's editor button: the editor, made when first asked for,
// opened on the language the page's list shows.
void ShowLanguageEditor(TShell* Form);
void FillLanguageList(TLangFormMain* editor, int itemIndex);
void ClearLanguageList(TLangFormMain* editor);
void LoadLanguageGrid(TLangFormMain* editor, const QString& path);
// The file of language `name` in the languages folder: an existing file
// whatever the case of its name, else the name as given.
QString LanguageFileName(const TLangFormMain* editor, const QString& name);
// True, after telling the user, when `name` is the fallback language (in any
// case): every language reads its missing texts from that file, so neither a
// translation saved under another name nor a download ever replaces it.
bool RefuseFallbackLanguage(const QString& name);
// The name a language is stored under in Options.INI: its file's name
// without ".lang", which LanguageFilePath turns back into the file.
QString StoredLanguageName(const QString& path);
bool IsUnlistedLanguageTyped(const TLangFormMain* editor);
QString BaseFileName(const QString& path);
// A text as one INI value: its line breaks become blanks.
QString OneLineValue(const QString& text);
