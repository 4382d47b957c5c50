#include "SettingsChanges.h"

#include "FreqDesEditor.h"
#include "SettingsPanel.h"
#include "Shell.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <optional>

namespace {

constexpr int Rows = 12;
constexpr int FirstOrderColumn = 3;
constexpr int LastOrderColumn = 4;

// The values belong to the page they were taken from; another main window
// (a new one in the same process) has nothing remembered yet.
std::optional<QStringList>& remembered() {
    static std::optional<QStringList> values;
    static QPointer<TSettingsPanel> page;
    if (page != Shell()->Panel<TSettingsPanel>()) {
        page = Shell()->Panel<TSettingsPanel>();
        values.reset();
    }
    return values;
}

QString cell(const QTableWidget* grid, int column, int row) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Index of an order cell among the page's values.
int orderIndex(int column, int row) {
    return (column - 2) * Rows + row - 1;
}

// Every value the save button stores, the grid's cells first, column by column.
QStringList pageValues() {
    const TSettingsPanel* p = Shell()->Panel<TSettingsPanel>();
    QStringList values;
    for (int column = 2; column <= LastOrderColumn; ++column)
        for (int row = 1; row <= Rows; ++row)
            values << cell(p->MeridianNameGrid, column, row);
    const auto flag = [](const QCheckBox* box) {
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    };
    values << QString::number(p->MiddlePercent->value()) << flag(p->PasswordBox) << p->NewPasswordEdit->text()
           << p->ConfirmEdit->text() << flag(p->SoundSignalCheck) << p->TestDopInfo->toPlainText()
           << TreatmentInfoText();
    return values;
}

} // namespace

void RememberSettingsPage(bool orderStored) {
    QStringList values = pageValues();
    if (!orderStored && remembered())
        for (int column = FirstOrderColumn; column <= LastOrderColumn; ++column)
            for (int row = 1; row <= Rows; ++row)
                values[orderIndex(column, row)] = remembered()->at(orderIndex(column, row));
    remembered() = values;
}

bool SettingsPageChanged() {
    return Shell() && Shell()->BuiltPanel(PanelButton::Settings) && remembered() &&
           *remembered() != pageValues();
}
