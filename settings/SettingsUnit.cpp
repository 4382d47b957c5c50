/*
 * Moves the settings page's values between its controls and Options.INI, checking them on the way.
 * ReadOptionsIni fills the grid, band, password state, sound flag and memos, then calls
 * RememberSettingsPage so that the loaded state counts as unchanged. WriteOptionsIni gathers
 * everything in one in-memory file, stores each part that passes its checks, writes the file once
 * and reports any refusals in one message. The order checks, the password choice and the memo
 * escaping are helpers shared here. InitLanguages must run before FillLanguageBox, because it sets
 * the folder the box is filled from.
 */
#include "SettingsUnit.h"

#include "DecimalSpinEdit.h"
#include "FreqDesEditor.h"

#include "Dialogs.h"
#include "FeatureHooks.h"
#include "IniFile.h"
#include "PasswordHash.h"
#include "PasswordUnit.h"
#include "Paths.h"
#include "SettingsChanges.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QToolButton>
#include <utility>

namespace {

// Set by InitLanguages; FillLanguageBox reads LanguagesFolderPath, so it needs InitLanguages to
// have run first.
QString DataFolderPath;
QString LanguagesFolderPath;

const QString LanguagesFolder = QStringLiteral("languages/");
const QString LanguageExtension = QStringLiteral("lang");
const QString LanguageSettingsSection = QStringLiteral("settings");
const QString LanguageNameKey = QStringLiteral("name");

// The grid columns that hold the measuring order, each 12 rows deep, so the order has 24 numbered
// positions.
constexpr int LeftOrderColumn = 3;
constexpr int RightOrderColumn = 4;
constexpr int MeridianRows = 12;

// The grid's rows follow this order of the meridians.
const char* const MeridianNames[MeridianRows] = {"Lu", "Pc", "Ht", "Lv", "Sp", "Ki",
                                                 "Li", "Th", "Si", "St", "Gb", "Bl"};

// The memos and the order cells keep "trailing blanks": spaces and control characters.
QString withoutTrailingBlanks(QString text) {
    // Example: "note \r\n\t" becomes "note", while blanks inside the text stay.
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1].isSpace() || text[end - 1].category() == QChar::Other_Control))
        --end;
    text.truncate(end);
    return text;
}

// Every helper below reaches the grid and the page's controls through this.
TSettingsPanel* page() {
    return Shell()->Panel<TSettingsPanel>();
}

QTableWidget* grid() {
    return page()->MeridianNameGrid;
}

QString cell(int column, int row) {
    const QTableWidgetItem* item = grid()->item(row, column);
    return item ? item->text() : QString();
}

// Creates the item when the position has none, so writing a cell never depends on the grid having
// been filled before.
void setCell(int column, int row, const QString& text) {
    if (QTableWidgetItem* item = grid()->item(row, column))
        item->setText(text);
    else
        grid()->setItem(row, column, new QTableWidgetItem(text));
}

// Falls back to the given English text when the current language has no entry for the key or an
// empty one.
QString text(const char* key, const char* fallback) {
    const QString t = LocalizedText(QLatin1String(key));
    return t.isEmpty() ? QLatin1String(fallback) : t;
}

void showText(const char* key) {
    Dialogs::ShowMessage(LocalizedText(QLatin1String(key)));
}

// An exact, case-sensitive comparison: " 1" and "1" are different order values.
bool sameText(const QString& a, const QString& b) {
    return a == b;
}

// Whether the old password typed on the page is the stored one; true when
// no password is stored, since there is nothing to give then.
bool oldPasswordMatches() {
    if (Shell()->CurrentPassword.isEmpty())
        return true;
    // The typed text is trimmed before the check, the same way a new password is trimmed before
    // its record is made.
    return PasswordMatches(page()->OldPasswordEdit->text().trimmed(), Shell()->CurrentPassword);
}

// The old-password edit and its marks after the stored password.
void showStoredPasswordState() {
    TSettingsPanel* p = page();
    // With no stored password the old-password edit is switched off and its match mark shows,
    // since there is nothing to prove.
    const bool none = Shell()->CurrentPassword.isEmpty();
    p->OldPasswordEdit->setEnabled(!none);
    p->OldPasswordImage1->setVisible(none);
    p->OldPasswordImage2->setVisible(!none);
}

void showConfirmMarks(bool match) {
    page()->ConfirmImage1->setVisible(match);
    page()->ConfirmImage2->setVisible(!match);
}

void setMiddlePercent(const QString& stored) {
    bool ok = false;
    // Example: "150" ends as 99 through the spin edit's range, " 40 " as 40 after trimming, and
    // "abc" as 1.
    const int value = stored.trimmed().toInt(&ok);
    // The spin edit keeps the band within its limits; an unreadable value counts as missing.
    page()->MiddlePercent->setValue(ok ? value : 1);
}

// What a save does with the start-up password: the record to keep and the
// [password] do flag, and why a part of it was refused.
struct PasswordChoice {
    // The current record, unless a new password passes every check; askAtStart is what the do flag
    // will be set to.
    QString record;
    bool askAtStart = false;
    QStringList refusals; // language keys
};

// The stored password changes only when a new one is typed and confirmed;
// typing the old one alone proves the right to switch the question off and
// changes nothing else. The question is never stored as on without a password.
PasswordChoice choosePassword(const TMemIniFile& options) {
    TSettingsPanel* p = page();
    // Starts from the stored record and what the box shows, then lets the checks override each
    // part.
    PasswordChoice choice{Shell()->CurrentPassword, p->PasswordBox->isChecked(), {}};
    const bool oldMatches = oldPasswordMatches();

    const QString newPassword = p->NewPasswordEdit->text();
    // At most one refusal comes from these checks, taken in order. A wrong old password wins. With
    // the right one, a new "abc" confirmed as "abd" gives PasswordNotConfirmed, and both set to "
    // " gives PasswordBlank.
    if (!newPassword.isEmpty() || !p->ConfirmEdit->text().isEmpty()) {
        if (!oldMatches)
            choice.refusals << QStringLiteral("OldPasswordWrong");
        else if (newPassword != p->ConfirmEdit->text())
            choice.refusals << QStringLiteral("PasswordNotConfirmed");
        else if (newPassword.trimmed().isEmpty())
            choice.refusals << QStringLiteral("PasswordBlank");
        else
            choice.record = MakePasswordRecord(newPassword.trimmed());
    }

    // Read from the file before WriteOptionsIni overwrites the do flag, so it holds the state as
    // stored before this save.
    const bool storedOn =
        options.ReadString(QStringLiteral("password"), QStringLiteral("do"), QString()).trimmed() ==
        QLatin1String("1");
    // Example: the box ticked with no password stored and none typed leaves the record empty, so
    // the question is refused and stored as off. The other branch keeps a stored, switched-on
    // question on when the box is cleared without the right old password.
    if (choice.askAtStart && choice.record.isEmpty()) {
        choice.refusals << QStringLiteral("PasswordOnNeedsPassword");
        choice.askAtStart = false;
    } else if (!choice.askAtStart && storedOn && !Shell()->CurrentPassword.isEmpty() && !oldMatches) {
        choice.refusals << QStringLiteral("PasswordOffNeedsOld");
        choice.askAtStart = true;
    }
    return choice;
}

} // namespace

// Doubles each backslash and turns each line break into a backslash followed by n, so a memo fits
// on one INI line. A CR directly followed by LF counts as one break, so "a", CR, LF, "b" becomes a
// backslash-n between a and b.
QString EncodeMemoText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            continue;
        else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            out += QLatin1String("\\n");
        else
            out += ch;
    }
    return out;
}

// Reverses EncodeMemoText. A backslash-n gives a line feed and a doubled backslash gives one; any
// other backslash, or one at the very end, stays as it is. Every line break comes back as a bare
// LF.
QString DecodeMemoText(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value[i];
        if (ch == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[i + 1];
            if (next == QLatin1Char('n')) {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
            if (next == QLatin1Char('\\')) {
                out += QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

void ReadOptionsIni() {
    TSettingsPanel* p = page();
    // Titles from the current language, English when it has none.
    const QString titles[] = {text("NumMer", "No."), text("NameMer", "Name"), text("NewNameMer", "New name"),
                              text("Left2", "Left"), text("Right2", "Right")};
    for (int col = 0; col < 5; ++col)
        setCell(col, 0, titles[col]);
    for (int row = 1; row <= MeridianRows; ++row)
        setCell(1, row, StandardMeridianName(row));

    const TIniFile options(OptionsFile());
    for (int n = 1; n <= MeridianRows; ++n) {
        setCell(0, n, QString::number(n));
        setCell(2, n, options.ReadString(QStringLiteral("meridian"), QString::number(n), QString()));
    }
    // Keys 1 to 12 of the order section fill the left column and keys 13 to 24 the right one, so
    // key 14 lands in row 2 on the right.
    for (int n = 1; n <= MeridianRows; ++n) {
        setCell(LeftOrderColumn, n,
                options.ReadString(QStringLiteral("Order"), QString::number(n), QString()));
        setCell(RightOrderColumn, n,
                options.ReadString(QStringLiteral("Order"), QString::number(n + MeridianRows), QString()));
    }
    // A missing band value reads as "1", which setMiddlePercent turns into 1.
    setMiddlePercent(
        options.ReadString(QStringLiteral("medium"), QStringLiteral("val"), QStringLiteral("1")));

    // CurrentPassword must be set before showStoredPasswordState, which reads it to enable the
    // old-password edit and to pick its mark.
    Shell()->CurrentPassword = StoredPasswordRecord(options);
    showStoredPasswordState();
    p->PasswordBox->setChecked(
        options.ReadString(QStringLiteral("password"), QStringLiteral("do"), QString()).trimmed() ==
        QLatin1String("1"));

    // Memos are stored escaped on one line; decoding restores their breaks, and trailing blanks
    // are dropped.
    p->TestDopInfo->setPlainText(withoutTrailingBlanks(
        DecodeMemoText(options.ReadString(QStringLiteral("test"), QStringLiteral("info"), QString()))));
    p->SoundSignalCheck->setChecked(StoredSoundSignal(options));
    SetTreatmentInfoText(withoutTrailingBlanks(
        DecodeMemoText(options.ReadString(QStringLiteral("treatment"), QStringLiteral("info"), QString()))));
    // Called last, so the page as just read counts as unchanged for SettingsPageChanged.
    RememberSettingsPage();
}

// Only a trimmed value of exactly "1" counts as on; a missing key or any other value is off.
bool StoredSoundSignal(const TMemIniFile& options) {
    return options.ReadString(QStringLiteral("test"), QStringLiteral("sound"), QString()).trimmed() ==
           QLatin1String("1");
}

void WriteOptionsIni() {
    TSettingsPanel* p = page();
    // Refused parts are said together in one message, and the rest is still stored.
    QStringList refusals;
    // Written once at the end, so a refusal of the disk is known and said.
    TMemIniFile options(OptionsFile());
    // Meridian names are written as typed, empty ones included.
    for (int n = 1; n <= MeridianRows; ++n)
        options.WriteString(QStringLiteral("meridian"), QString::number(n), cell(2, n));

    // An invalid order leaves the order keys out of this write; its refusal is reported together
    // with the rest.
    const bool orderStored = IsOrderGridValid();
    if (orderStored) {
        for (int n = 1; n <= MeridianRows; ++n) {
            options.WriteString(QStringLiteral("order"), QString::number(n), cell(LeftOrderColumn, n));
            options.WriteString(QStringLiteral("order"), QString::number(n + MeridianRows),
                                cell(RightOrderColumn, n));
        }
    } else {
        refusals << QStringLiteral("IncorrectOrder");
    }

    options.WriteString(QStringLiteral("medium"), QStringLiteral("val"),
                        QString::number(p->MiddlePercent->value()));

    // choosePassword reads the stored do flag from options, so it must run before that flag is
    // overwritten just below.
    const PasswordChoice password = choosePassword(options);
    refusals << password.refusals;
    StorePasswordRecord(options, password.record);
    options.WriteString(QStringLiteral("password"), QStringLiteral("do"),
                        password.askAtStart ? QStringLiteral("1") : QStringLiteral("0"));

    options.WriteString(QStringLiteral("test"), QStringLiteral("sound"),
                        p->SoundSignalCheck->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    options.WriteString(QStringLiteral("test"), QStringLiteral("info"),
                        EncodeMemoText(p->TestDopInfo->toPlainText()));
    options.WriteString(QStringLiteral("treatment"), QStringLiteral("info"),
                        EncodeMemoText(TreatmentInfoText()));

    // On a failed write only the error is shown. The page's password state is not updated and
    // nothing is remembered, so the page still counts as changed.
    if (!options.UpdateFile()) {
        Dialogs::ShowError(LocalizedText(QStringLiteral("SettingsNotSaved")));
        return;
    }
    // The page now shows what is stored, so a second change in the same run works.
    p->PasswordBox->setChecked(password.askAtStart);
    // The password edits are cleared only when the record actually changed; otherwise what was
    // typed stays for another attempt.
    if (password.record != Shell()->CurrentPassword) {
        Shell()->CurrentPassword = password.record;
        for (QLineEdit* edit : {p->OldPasswordEdit, p->NewPasswordEdit, p->ConfirmEdit})
            edit->clear();
        showStoredPasswordState();
        showConfirmMarks(false);
    }
    // Without orderStored the remembered order stays the earlier one, so a refused order keeps
    // counting as unsaved.
    RememberSettingsPage(orderStored);
    if (refusals.isEmpty()) {
        showText("SettingsChanged");
        return;
    }
    // Each refusal key is translated, and the texts are joined one per line.
    QStringList texts;
    for (const QString& key : std::as_const(refusals))
        texts << LocalizedText(key);
    Dialogs::ShowMessage(texts.join(QLatin1Char('\n')));
}

// A non-empty order value is a duplicate when any other cell of either order column holds exactly
// the same text; the cell itself is skipped. Example: "5" in left row 2 and in right row 7 makes
// both cells duplicates. Empty cells never are.
bool IsOrderDuplicate(int row, int column) {
    const QString value = cell(column, row);
    if (value.isEmpty())
        return false;
    for (int i = 1; i <= MeridianRows; ++i) {
        if (!(column == LeftOrderColumn && row == i) && sameText(cell(LeftOrderColumn, i), value))
            return true;
        if (!(column == RightOrderColumn && row == i) && sameText(cell(RightOrderColumn, i), value))
            return true;
    }
    return false;
}

bool IsOrderNumber(const QString& text) {
    // Plain decimal only: the measurement looks a point up by the number's
    // decimal text, so "01" or " 1" would never be found.
    bool ok = false;
    // Accepts 1 to 24 only. "01" reads as 1 but fails the comparison with QString::number(1).
    const int n = text.toInt(&ok);
    return ok && n >= 1 && n <= 2 * MeridianRows && text == QString::number(n);
}

QString StandardMeridianName(int row) {
    // Rows count from 1, so row 1 gives the first name; the row must lie between 1 and 12.
    return QLatin1String(MeridianNames[row - 1]);
}

// Each of the 24 cells must hold a number from 1 to 24 with no repeat, which means every number
// appears exactly once.
bool IsOrderGridValid() {
    for (int column : {LeftOrderColumn, RightOrderColumn})
        for (int row = 1; row <= MeridianRows; ++row)
            if (!IsOrderNumber(cell(column, row)) || IsOrderDuplicate(row, column))
                return false;
    return true;
}

// The same conditions under which choosePassword makes a new record: the old password proven, a
// new one that is not blank after trimming, and an identical confirmation.
bool IsNewPasswordConfirmed() {
    const QString newPassword = page()->NewPasswordEdit->text();
    return oldPasswordMatches() && !newPassword.trimmed().isEmpty() &&
           newPassword == page()->ConfirmEdit->text();
}

void InitLanguages() {
    DataFolderPath = GetUserDataFolder();
    LanguagesFolderPath = ResolvePath(DataFolderPath, LanguagesFolder);
    FillLanguageBox();
}

void FillLanguageBox() {
    QComboBox* box = page()->LanguageBox;
    const QString stored =
        TIniFile(OptionsFile())
            .ReadString(QStringLiteral("language"), QStringLiteral("value"), QStringLiteral("English"));
    // The current choice is kept when the stored language has no file; the clamp at the end covers
    // a list that has shrunk.
    int selection = qMax(box->currentIndex(), 0);
    ClearLanguageBox();
    // Sorted by name, with hidden and system files included; only files with the language
    // extension count.
    const QFileInfoList files = QDir(LanguagesFolderPath)
                                    .entryInfoList({QStringLiteral("*.") + LanguageExtension},
                                                   QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // With no files the box stays empty, and its index of -1 tells LanguageBoxCloseUp there is
    // nothing to store.
    if (files.isEmpty()) {
        Dialogs::ShowMessage(text("LanguageNotFound", "Language files not found"));
        return;
    }
    for (const QFileInfo& file : files) {
        // The stored value is a file name without its extension, "English" by default, which
        // selects English.lang.
        if (file.fileName() == stored + QLatin1Char('.') + LanguageExtension)
            selection = box->count();
        // The item keeps the file's name, which is what gets stored.
        box->addItem(
            TIniFile(file.filePath()).ReadString(LanguageSettingsSection, LanguageNameKey, QString()),
            file.completeBaseName());
    }
    // Example: the old selection was 5 and only 3 files remain, so the index becomes 2.
    box->setCurrentIndex(qMin(selection, box->count() - 1));
    NameLanguageBoxItems();
}

void NameLanguageBoxItems() {
    // Does nothing when there is no main window or its settings page has not been built yet.
    const auto* page = Shell() ? Shell()->Built<TSettingsPanel>(PanelButton::Settings) : nullptr;
    if (!page)
        return;
    QComboBox* box = page->LanguageBox;
    for (int i = 0; i < box->count(); ++i) {
        // The current language may supply a display name under "LanguageName" followed by the
        // file's base name; an empty lookup keeps the name read from the file.
        const QString named = LocalizedText(QStringLiteral("LanguageName") + box->itemData(i).toString());
        if (!named.isEmpty())
            box->setItemText(i, named);
    }
}

void ClearLanguageBox() {
    page()->LanguageBox->clear();
}

void ShowSettingsPanel(TShell* Form) {
    ShowOnlyPanel(Form, Form->Panel<TSettingsPanel>());
    // MeridianNameGridDrawCell paints the order cells only while PanelId is 14, so this value must
    // be set for the duplicate marks to show.
    Form->PanelId = 14;
    LoadFreqDesList();
}

void LayoutSettingsPage() {
    // Relays to the page only when the main window has already built it.
    if (Shell() && Shell()->BuiltPanel(PanelButton::Settings))
        LayoutSettingsPage(Shell()->Panel<TSettingsPanel>());
}

void LayoutSettingsPage(TSettingsPanel* p) {
    const QTableWidget* g = p->MeridianNameGrid;
    // Moves the middle-line row to halfway between the grid's bottom and the save row: with the
    // grid at 40 and 304 high and Save at 430, 344 × 0.5 + 215 = 387.
    p->sPanel5->move(p->sPanel5->x(),
                     static_cast<int>((g->y() + g->height()) * 0.5) + p->SaveSettings->y() / 2);

    // Three equal columns span from the disease list's left edge to the page's right edge. For a
    // page 1100 wide, (1100 − 410) / 3 − 5 = 225, so the lists start at 410 and 645 and the
    // comment memo at 880, 190 wide with a 30-pixel right margin.
    const int w = (p->width() - p->DeseaseList->x()) / 3 - 5;
    p->DeseaseList->resize(w, p->DeseaseList->height());
    p->FreqListBox->resize(w, p->FreqListBox->height());
    p->FreqListBox->move(p->DeseaseList->x() + w + 10, p->FreqListBox->y());
    p->DesCommentMemo->move(p->FreqListBox->x() + w + 10, p->DesCommentMemo->y());
    p->DesCommentMemo->resize(p->width() - p->DesCommentMemo->x() - 30, p->DesCommentMemo->height());

    // Each label stands over its list and is no wider than it.
    for (auto [label, control] : {std::pair<QWidget*, QWidget*>{p->DeseaseListLabel, p->DeseaseList},
                                  {p->FreqListLabel, p->FreqListBox},
                                  {p->DesComment, p->DesCommentMemo}})
        label->setGeometry(control->x(), label->y(), control->width(), label->height());

    // The add edits take three quarters of a column, 168 for w = 225, and their two pictures
    // follow right after them.
    p->AddDeseaseEdit->setGeometry(p->DeseaseList->x(), p->AddDeseaseEdit->y(), static_cast<int>(0.75 * w),
                                   p->AddDeseaseEdit->height());
    p->AddDeseaseImage->move(p->AddDeseaseEdit->x() + p->AddDeseaseEdit->width() + 3,
                             p->AddDeseaseImage->y());
    p->DeleteDeseaseImage->move(p->AddDeseaseImage->x() + p->AddDeseaseImage->width() + 1,
                                p->DeleteDeseaseImage->y());
    p->AddFreqEdit->setGeometry(p->FreqListBox->x(), p->AddFreqEdit->y(), static_cast<int>(0.75 * w),
                                p->AddFreqEdit->height());
    p->AddFreqImage->move(p->AddFreqEdit->x() + p->AddFreqEdit->width() + 3, p->AddFreqImage->y());
    p->DeleteFreqImage->move(p->AddFreqImage->x() + p->AddFreqImage->width() + 1, p->DeleteFreqImage->y());

    // The test section's memo and the import button keep to the right edge as well.
    p->TestDopInfo->resize(p->width() - p->TestDopInfo->x() - 30, p->TestDopInfo->height());
    p->LoadFreqButton->move(p->width() - 30 - p->LoadFreqButton->width(), p->LoadFreqButton->y());
    p->LoadFreqButtonImage->move(p->LoadFreqButton->x() - p->LoadFreqButtonImage->width() - 4,
                                 p->LoadFreqButtonImage->y());
}

// The feature hook is told before the write, so it runs even when parts are refused or the file
// cannot be written.
void TSettingsPanel::SaveSettingsClick(QObject*) {
    Features().settingsSaved(Shell());
    WriteOptionsIni();
}

void TSettingsPanel::OldPasswordEditKeyUp(QObject*) {
    // Uses the same match test as the save; with no stored password it always shows the match
    // mark.
    const bool match = oldPasswordMatches();
    OldPasswordImage1->setVisible(match);
    OldPasswordImage2->setVisible(!match);
}

void TSettingsPanel::ConfirmEditKeyUp(QObject*) {
    // Compares the raw, untrimmed texts, so two empty edits also show a match.
    showConfirmMarks(ConfirmEdit->text() == NewPasswordEdit->text());
}

void TSettingsPanel::RefreshOrderClick(QObject*) {
    // Rows 1–6 take 1–6 on the left and 7–12 on the right; rows 7–12 take 13–18 on the left and
    // 19–24 on the right. So row 3 gets 3 and 9, and row 9 gets 15 and 21. Each change raises
    // itemChanged, which repaints the grid.
    for (int i = 1; i <= 6; ++i) {
        setCell(LeftOrderColumn, i, QString::number(i));
        setCell(LeftOrderColumn, i + 6, QString::number(i + 12));
        setCell(RightOrderColumn, i, QString::number(i + 6));
        setCell(RightOrderColumn, i + 6, QString::number(i + 18));
    }
}

void TSettingsPanel::MeridianNameGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect) {
    // Only the two order columns are painted over, and only while PanelId says the settings page
    // is the one shown.
    if (Shell()->PanelId != 14 || (ACol != LeftOrderColumn && ACol != RightOrderColumn))
        return;
    // The title row is never marked. A repeated number fills its cell with the warning colour, and
    // every other order cell is filled white.
    const bool duplicate = ARow > 0 && IsOrderDuplicate(ARow, ACol);
    Canvas->fillRect(Rect, duplicate ? QColor(0xef, 0x8a, 0x80) : QColor(Qt::white));
    Canvas->setPen(Qt::black);
    const QTableWidgetItem* item = MeridianNameGrid->item(ARow, ACol);
    if (item)
        Canvas->setFont(item->font());
    // The text is drawn again after the fill, inset 5 pixels, in the item's own font, so the title
    // row stays bold.
    Canvas->drawText(Rect.adjusted(5, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     item ? item->text() : QString());
}

void TSettingsPanel::sPanel11Click(QObject*) {
    Features().aboutAsked(Shell());
}

void TSettingsPanel::sPanel12Click(QObject*) {
    Features().updateSettingsAsked(Shell());
}

void TSettingsPanel::CalibrateBtnClick(QObject*) {
    Features().calibrationAsked(Shell());
}

void TSettingsPanel::LangEditButtonClick(QObject*) {
    Features().languageEditorAsked(Shell());
}

void TSettingsPanel::LanguageBoxCloseUp(QObject*) {
    const QComboBox* box = LanguageBox;
    // Nothing chosen (no language file was found): nothing to store or apply.
    if (box->currentIndex() < 0)
        return;
    // The item holds its file's name; what it shows is only a display name.
    const QString file = box->currentData().toString();
    // Stores the item's file name, or its shown text when the item carries no data; the
    // languageChanged hook then applies the choice.
    TIniFile(OptionsFile())
        .WriteString(QStringLiteral("language"), QStringLiteral("value"),
                     file.isEmpty() ? box->currentText() : file);
    Features().languageChanged(Shell());
}
