/*
 * Lists the reference tables, the files of the language's Tables folder, under the titles from its
 * FullNames/Names.INI, and opens the chosen one's .htm page in the tables panel. The list holds
 * each table followed by a separator entry, so tables stand at even rows; the click, move and
 * refresh handlers all rely on this pairing. Each entry's text is wrapped by WrapText and split
 * into lines by TextField and CountSubText, both to measure its height and to draw it.
 * TablesLanguage, set by InitTablesLanguage, chooses the folder and the titles file.
 */
#include "TableUnit.h"

#include "IniFile.h"
#include "LanguageFile.h"
#include "Paths.h"
#include "Shell.h"
#include "TablePanel.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <memory>

// Empty until InitTablesLanguage runs; TablesFolder then uses FallbackLanguage.
QString TablesLanguage;

namespace {

// The settings file InitTablesLanguage holds open until FreeTablesIni.
std::unique_ptr<TMemIniFile> TablesIni;

constexpr int WrapColumns = 45;
// Separator entries are told apart by their leading "-" in isSeparator.
const QString Separator = QString(42, QLatin1Char('-'));

QListWidget* tableList() {
    return Shell()->Panel<TTablePanel>()->TableList;
}

QString titleFilePath(const QString& language) {
    return ResolvePath(ProgramFolder(),
                       QStringLiteral("Tables") + language + QStringLiteral("/FullNames/Names.INI"));
}

bool isSeparator(const QString& entry) {
    return entry.startsWith(QLatin1Char('-'));
}

// The name a file is listed under: up to its last dot, the whole name when
// it has none.
QString baseName(const QString& fileName) {
    // "a.b.htm" lists as "a.b"; a name starting with its only dot, such as ".x", gives an empty
    // base, which tableNames skips.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

// A table's title in the language (FullNames/Names.INI), else its base name.
QString tableTitle(const TMemIniFile& titles, const QString& base) {
    const QString title = titles.ReadString(QStringLiteral("Names"), base, QString());
    return title.isEmpty() ? base : title;
}

// The base names of the tables, in name order; those whose base name or
// title contains `filter` (lower case) when it is not empty.
QStringList tableNames(const QString& filter) {
    QStringList names;
    const QDir folder(TablesFolder());
    const TMemIniFile titles(titleFilePath(TablesLanguage));
    // Hidden and system files count too, ordered by full file name without regard to case;
    // `filter` is matched against the lower-cased base and title, so callers pass it in lower
    // case.
    const QStringList files =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        const QString base = baseName(file);
        if (base.isEmpty())
            continue;
        if (filter.isEmpty() || base.toLower().contains(filter) ||
            tableTitle(titles, base).toLower().contains(filter))
            names << base;
    }
    return names;
}

// Each table is listed under its title and keeps its base name, which
// names its page.
void listTables(const QStringList& names) {
    QListWidget* list = tableList();
    list->clear();
    const TMemIniFile titles(titleFilePath(TablesLanguage));
    int n = 1;
    for (const QString& name : names) {
        // The text reads "  1. Title" with numbers from 1; the ". " after the number is what
        // TableListDrawItem indents the title's further lines by, and the UserRole holds the base
        // name that TableListClick opens.
        auto* item = new QListWidgetItem(QStringLiteral("  %1. %2").arg(n++).arg(tableTitle(titles, name)));
        item->setData(Qt::UserRole, name);
        list->addItem(item);
        list->addItem(Separator);
    }
}

// Moves the entry at `index` with its separator so that it stands at `to`.
void moveEntry(QListWidget* list, int index, int to) {
    // The separator is taken first so that `index` still points at the entry; takeItem gives up
    // ownership, hence the delete. For index 4 and to 2, the entry lands at 2 with its separator
    // at 3, and the pair that stood there moves to 4 and 5.
    delete list->takeItem(index + 1);
    QListWidgetItem* entry = list->takeItem(index);
    list->insertItem(to, entry);
    list->insertItem(to + 1, Separator);
    list->setCurrentRow(to);
}

bool isBreakCharacter(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(' ');
}

} // namespace

void InitTablesLanguage() {
    TablesIni = std::make_unique<TMemIniFile>(OptionsFile());
    // The option is read from [language] value, with FallbackLanguage when absent; a language with
    // no Names.INI falls back as well.
    TablesLanguage = PlainLanguageName(TablesIni->ReadString(
        QStringLiteral("language"), QStringLiteral("value"), QLatin1String(FallbackLanguage)));
    if (!QFileInfo::exists(titleFilePath(TablesLanguage)))
        TablesLanguage = QLatin1String(FallbackLanguage);
}

void FreeTablesIni() {
    TablesIni.reset();
}

QString TablesFolder() {
    const QString language = TablesLanguage.isEmpty() ? QLatin1String(FallbackLanguage) : TablesLanguage;
    return ResolvePath(ProgramFolder(), QStringLiteral("Tables") + language) + QLatin1Char('/');
}

void FillTableList() {
    QListWidget* list = tableList();
    // The row selected before the refill is kept when it still exists; with no selection the first
    // table is chosen, and the chosen table is then opened through TableListClick.
    const int selected = list->currentRow();
    listTables(tableNames(QString()));
    if (selected < 0 && list->count() > 0)
        list->setCurrentRow(0);
    else if (selected < list->count())
        list->setCurrentRow(selected);
    if (list->currentRow() >= 0)
        TableListClick(Shell());
}

void FindTables(const QString& text) {
    const QString filter = text.toLower();
    // An empty search restores the full list, its selection and the page; a non-empty one only
    // relists the matches, numbered again from 1, and leaves the shown page as it was.
    if (filter.isEmpty()) {
        FillTableList();
        return;
    }
    listTables(tableNames(filter));
}

void OpenTable(const QString& key) {
    const TMemIniFile titles(titleFilePath(TablesLanguage));
    const QString title = titles.ReadString(QStringLiteral("Names"), key, QLatin1String(FallbackLanguage));
    TTablePanel* panel = Shell()->Panel<TTablePanel>();
    panel->TableLabel->setText(QStringLiteral("  ") + title);
    const QString folder = TablesFolder();
    // The page is the key with ".htm" in TablesFolder, and that folder's URL limits which pages
    // the panel's browser keeps.
    panel->ShowPage(QUrl::fromLocalFile(ResolvePath(folder, key + QStringLiteral(".htm"))),
                    QUrl::fromLocalFile(folder));
}

void ShowTablePanel(TShell* Form) {
    ShowOnlyPanel(Form, Form->Panel<TTablePanel>());
    Form->PanelId = 7;
}

void TableListClick(TShell* Form) {
    QListWidgetItem* item = Form->Panel<TTablePanel>()->TableList->currentItem();
    // No current item or a separator row opens nothing; the base name from UserRole, not the shown
    // title, is opened.
    if (!item || isSeparator(item->text()))
        return;
    OpenTable(item->data(Qt::UserRole).toString());
}

void FoundTableBtnClick(TShell* Form) {
    FindTables(Form->Panel<TTablePanel>()->FoundTableEdit->text());
}

void RefreshTableClick(TShell*) {
    FillTableList();
}

void TableUpClick(TShell* Form) {
    QListWidget* list = Form->Panel<TTablePanel>()->TableList;
    const int index = list->currentRow();
    // Row 0 and its separator at row 1 cannot move up; a selected separator row is ignored.
    if (index < 2 || isSeparator(list->item(index)->text()))
        return;
    moveEntry(list, index, index - 2);
}

void TableDownClick(TShell* Form) {
    QListWidget* list = Form->Panel<TTablePanel>()->TableList;
    const int index = list->currentRow();
    // count() - 2 is the last table's row, which cannot move down.
    if (index < 0 || index == list->count() - 2 || isSeparator(list->item(index)->text()))
        return;
    moveEntry(list, index, index + 2);
}

// Returns field n, counted from 1, of `text` split at the first character of `separator`; with
// fewer marks it returns what follows the last one. "a\nb\nc" gives "b" for n = 2 and "c" for n =
// 5.
QString TextField(const QString& text, const QString& separator, int n) {
    const QChar mark = separator.isEmpty() ? QChar() : separator.front();
    qsizetype start = 0;
    int met = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != mark)
            continue;
        if (++met == n)
            return text.mid(start, i - start);
        start = i + 1;
    }
    return text.mid(start);
}

// Counts pieces rather than matches, starting at 1; the last character is never tested, so a
// trailing "\n" adds no line: "a\nb" gives 2, "a\n" gives 1.
int CountSubText(const QString& text, const QString& part) {
    int count = 1;
    if (part.isEmpty())
        return count;
    for (qsizetype p = 0; p + 1 < text.size(); ++p)
        if (QStringView(text).mid(p).startsWith(part))
            ++count;
    return count;
}

// Lines break only after ".", "-" or a space, which stays at the end of its line, and only once a
// line reaches maxColumn characters; a run with no break character after the line's first position
// stays whole. With maxColumn 5, "ab cd ef" becomes "ab \ncd ef", since `more` keeps a break from
// being made at the text's last character.
QString WrapText(const QString& text, int maxColumn) {
    QString wrapped;
    qsizetype lineStart = 0;
    qsizetype breakAt = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n')) {
            wrapped += text.mid(lineStart, i - lineStart + 1);
            lineStart = i + 1;
            breakAt = -1;
            continue;
        }
        if (isBreakCharacter(text[i]))
            breakAt = i;
        const bool more = i + 1 < text.size();
        if (i - lineStart + 1 >= maxColumn && breakAt > lineStart && more) {
            wrapped += text.mid(lineStart, breakAt - lineStart + 1) + QLatin1Char('\n');
            lineStart = breakAt + 1;
            breakAt = -1;
            // The characters already passed on the new line are scanned again so that its last
            // break character is known.
            for (qsizetype j = lineStart; j <= i; ++j)
                if (isBreakCharacter(text[j]))
                    breakAt = j;
        }
    }
    return wrapped + text.mid(lineStart);
}

int TableListMeasureItem(const QString& entry, const QFont& font) {
    const QString wrapped = WrapText(entry, WrapColumns);
    // Each line takes the font height plus 2, with 2 more for the top margin, the same steps
    // TableListDrawItem draws in: a 16-pixel font and two lines give 18 * 2 + 2 = 38.
    return (QFontMetrics(font).height() + 2) * CountSubText(wrapped, QStringLiteral("\n")) + 2;
}

void TableListDrawItem(QPainter* canvas, const QRect& rect, const QString& entry, bool selected,
                       const QFont& font, const QPalette& palette) {
    canvas->fillRect(rect, selected ? palette.highlight() : palette.base());
    canvas->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
    if (isSeparator(entry)) {
        const int y = rect.top() + rect.height() / 2;
        // A separator is drawn as a single line across the middle of its rect, with no text.
        canvas->drawLine(2, y, rect.right() - 10, y);
        return;
    }
    QFont face = font;
    // The selected entry is drawn bold, and the metrics come from that face so the indent matches
    // what is drawn.
    face.setBold(selected);
    canvas->setFont(face);
    const QFontMetrics metrics(face);
    const QString wrapped = WrapText(entry, WrapColumns);
    const QString first = TextField(wrapped, QStringLiteral("\n"), 1);
    const qsizetype dot = first.indexOf(QLatin1Char('.'));
    // The indent is the width of the first line up to and with the ". " after the number, so
    // further lines start under the title: "  12. Title" indents by the width of "  12. ".
    const int indent = metrics.horizontalAdvance(dot < 0 ? first : first.left(dot + 2));
    const int lines = CountSubText(wrapped, QStringLiteral("\n"));
    int y = rect.top() + 2;
    for (int i = 1; i <= lines; ++i) {
        // Only the first line starts at the rect's left edge plus 2; every later line is moved
        // right by the indent.
        const int x = rect.left() + 2 + (i == 1 ? 0 : indent);
        canvas->drawText(x, y + metrics.ascent(), TextField(wrapped, QStringLiteral("\n"), i));
        y += metrics.height() + 2;
    }
}
