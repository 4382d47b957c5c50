#include "ShownTexts.h"

#include "AnalysisChart.h"
#include "AnalysisPageControl.h"
#include "CheckList.h"
#include "GraphChart.h"
#include "StringGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <vector>

namespace {

// Names a window in another language keeps on purpose, each with why.
const QSet<QString>& intendedLatin() {
    static const QSet<QString> words = {
        QStringLiteral("Tavik"),     // the program's own name
        QStringLiteral("CAL"),       // the probe's calibration command, printed on the probe
        QStringLiteral("Ryodoraku"), // the method's name in point guides of both languages
        QStringLiteral("Arial"),     // font names
        QStringLiteral("DejaVu"),    QStringLiteral("Sans"),
        QStringLiteral("Skype"), // the messengers' names, written so in every language
        QStringLiteral("ICQ"),
    };
    return words;
}

// Meridian codes (LU, Pc, ...), vessel codes, and point codes made of them
// or of the Ryodoraku hand and foot points (H1 ... F6).
bool isCode(const QString& word) {
    static const QRegularExpression code(
        QStringLiteral("^(?:LU|PC|HT|SI|TH|TE|LI|SP|LV|LR|KI|BL|UB|GB|ST|CV|GV|REN|DU|H|F|L|R|D)\\d*$"),
        QRegularExpression::CaseInsensitiveOption);
    return code.match(word).hasMatch();
}

QString plain(const QLabel* label) {
    const QString text = label->text();
    return Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText
               ? QTextDocumentFragment::fromHtml(text).toPlainText()
               : text;
}

void add(QStringList& texts, const QWidget* control, const QString& text) {
    if (!text.trimmed().isEmpty())
        texts << control->objectName() + QStringLiteral(": ") + text.simplified();
}

void addTable(QStringList& texts, const QTableWidget* table) {
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        if (table->horizontalHeader()->isVisible())
            if (const QTableWidgetItem* item = table->horizontalHeaderItem(column))
                add(texts, table, item->text());
        for (int row = 0; row < table->rowCount(); ++row)
            if (const QTableWidgetItem* item = table->item(row, column); item && !table->isRowHidden(row))
                add(texts, table, item->text());
    }
}

// A table fed by a model (the database grids): its shown headings and cells.
void addTableView(QStringList& texts, const QTableView* table) {
    const QAbstractItemModel* model = table->model();
    if (!model)
        return;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        if (table->horizontalHeader()->isVisible())
            add(texts, table, model->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < model->rowCount(); ++row)
            if (!table->isRowHidden(row))
                add(texts, table, model->index(row, column).data().toString());
    }
}

} // namespace

QStringList ShownTexts(QWidget* root) {
    QStringList texts;
    QList<QWidget*> controls = root->findChildren<QWidget*>();
    controls.prepend(root);
    for (QWidget* control : controls) {
        if (!control->isVisible() || control->window() != root->window())
            continue;
        if (auto* label = qobject_cast<QLabel*>(control))
            add(texts, control, plain(label));
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            add(texts, control, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            add(texts, control, group->title());
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            // Every item the box offers, not only the one it shows: each is
            // read when the list opens. The text of an editable box is typed.
            for (int i = 0; i < combo->count(); ++i)
                add(texts, control, combo->itemText(i));
        else if (auto* tabs = qobject_cast<QTabBar*>(control))
            for (int i = 0; i < tabs->count(); ++i)
                add(texts, control, tabs->tabText(i));
        else if (auto* list = qobject_cast<QListWidget*>(control))
            for (int i = 0; i < list->count(); ++i)
                add(texts, control, list->item(i)->text());
        else if (auto* checks = qobject_cast<TCheckList*>(control))
            for (int i = 0; i < checks->count(); ++i)
                add(texts, control, checks->text(i));
        else if (auto* table = qobject_cast<QTableWidget*>(control))
            addTable(texts, table);
        else if (auto* grid = qobject_cast<TStringGrid*>(control))
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column)
                    add(texts, control, grid->Cell(column, row));
        else if (auto* view = qobject_cast<QTableView*>(control))
            addTableView(texts, view);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control); memo && memo->isReadOnly())
            add(texts, control, memo->toPlainText());
        else if (auto* rich = qobject_cast<QTextEdit*>(control); rich && rich->isReadOnly())
            add(texts, control, rich->toPlainText());
        else if (auto* pages = dynamic_cast<TPageControl*>(control))
            for (int i = 0; i < pages->PageCount(); ++i)
                add(texts, control, pages->Caption(i));
        else if (auto* chart = dynamic_cast<TDBChart*>(control))
            for (const QString& line : chart->Footer)
                add(texts, control, line);
        else if (auto* analysis = dynamic_cast<TAnalysisChart*>(control))
            add(texts, control, analysis->Title());
        // What an input says it asks for while it is empty, whether it is
        // empty now or not.
        if (auto* line = qobject_cast<QLineEdit*>(control))
            add(texts, control, line->placeholderText());
        else if (auto* box = qobject_cast<QComboBox*>(control))
            add(texts, control, box->placeholderText());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            add(texts, control, memo->placeholderText());
        else if (auto* rich = qobject_cast<QTextEdit*>(control))
            add(texts, control, rich->placeholderText());
        if (const QString tip = control->toolTip(); !tip.isEmpty())
            add(texts, control, tip);
        if (control->isWindow())
            add(texts, control, control->windowTitle());
    }
    return texts;
}

QStringList EnglishWords(const QString& text) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]+\\d*"));
    // Shortcuts name the keys as the keyboard prints them; web and mail
    // addresses, file names, a file dialog's patterns ("*.jpg"), folder paths
    // and version numbers ("v.1.1.0") are written as they are, and "E-mail"
    // is written so in Russian as well.
    static const QRegularExpression verbatim(
        QStringLiteral("\\bCtrl\\+\\w\\b|\\S+://\\S+|\\S+@\\S+|\\S+\\.(?:ini|INI|lang|htm|xlsx|so)\\b|"
                       "\\*\\.\\w+|(?:^|(?<=\\s))/\\S*|"
                       "\\bv\\.\\d+(?:\\.\\d+)*|\\bE-mail\\b"));
    QStringList words;
    QString previous;
    for (auto it = latin.globalMatch(QString(text).remove(verbatim)); it.hasNext();) {
        const QString word = it.next().captured();
        // A point's Chinese name in pinyin follows its code ("SI5 Yanggu"), as
        // in the point tables of every language.
        const bool pointName = isCode(previous) && previous.back().isDigit();
        if (!isCode(word) && !intendedLatin().contains(word) && !pointName)
            words << word;
        previous = word;
    }
    return words;
}

QStringList CyrillicWords(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}+"));
    QStringList words;
    for (auto it = cyrillic.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

namespace {

// The walk's client, her addresses, her code and her disease are the
// practitioner's own data, typed in Latin letters and shown as typed in every
// language. Each value is passed over whole and only in the controls that show
// that data: a word of the program's own beside it still counts.
struct TypedData {
    const char* screens;  // a pattern of screen names
    const char* controls; // a pattern of control names
    QStringList values;
};

const std::vector<TypedData>& typedData() {
    static const QString name = QStringLiteral("Alexandra");
    static const QString surname = QStringLiteral("Konstantinopolskaya");
    static const QString fullName = name + QLatin1Char(' ') + surname;
    static const QString code = QStringLiteral("Z61");
    static const std::vector<TypedData> data = {
        // The client's card, also under the form that edits him or begins another.
        {"Panel\\.Clients|Clients\\..*", "IDLabel", {code}},
        {"Panel\\.Clients|Clients\\..*", "NameLabel", {name}},
        {"Panel\\.Clients|Clients\\..*", "SurnameLabel", {surname}},
        {"Panel\\.Clients|Clients\\..*", "CityLabel", {QStringLiteral("Novosibirsk")}},
        {"Panel\\.Clients|Clients\\..*", "AdressLabel", {QStringLiteral("12 Long Street")}},
        {"Panel\\.Clients|Clients\\..*", "Adress2Label", {QStringLiteral("7 Second Street")}},
        // The client's row in the client lists of the card, the schedule
        // and the treatment pages.
        {"Panel\\.Clients|Clients\\..*", "ClientsList", {code, name, surname}},
        {"Panel\\.Plan|Plan\\..*", "ClientsGrid", {code, name, surname}},
        {"Treatment\\.Colour.*", "ClientSheetGrid", {code, name, surname}},
        {"Treatment\\.Frequency", "ClientGrig", {code, name, surname}},
        // The client in use, named above every page.
        {".*", "ClientLabel", {fullName}},
        {"Panel\\.Desease", "DeseaseListBox", {QStringLiteral("Migraine")}},
        // The appointment's client on the schedule, and above his own appointments.
        {"Panel\\.Plan|Plan\\..*", "ClientName", {name}},
        {"Plan\\.ClientAppointments", "ClName", {fullName, name}},
        // The deletion question names the client it deletes.
        {"Dialog\\.DeleteClient", "qt_msgbox_label", {code, fullName}},
    };
    return data;
}

bool matches(const char* pattern, const QString& text) {
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(QLatin1String(pattern))).match(text).hasMatch();
}

// `text` without the typed values that `control` of `screen` may show.
QString withoutTypedData(const QString& screen, const QString& control, QString text) {
    for (const TypedData& data : typedData())
        if (matches(data.screens, screen) && matches(data.controls, control))
            for (const QString& value : data.values)
                text.remove(value);
    return text;
}

} // namespace

QStringList ForeignTexts(const QString& language, const QString& screen, QWidget* window) {
    const bool english = language == QLatin1String("English");
    QStringList found;
    for (const QString& text : ShownTexts(window)) {
        // The language editor's table sets each key and its English text
        // beside the translation: English there is the point.
        if (screen == QLatin1String("Dialog.LangFormMain") && text.startsWith(QLatin1String("Strings: ")))
            continue;
        const QString control = text.section(QStringLiteral(": "), 0, 0);
        const QString shown = withoutTypedData(screen, control, text.section(QStringLiteral(": "), 1));
        const QStringList words = english ? CyrillicWords(shown) : EnglishWords(shown);
        if (!words.isEmpty())
            found << screen + QStringLiteral(" | ") + text + QStringLiteral("  <- ") +
                         words.join(QLatin1Char(' '));
    }
    return found;
}
