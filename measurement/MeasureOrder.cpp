/*
 * Answers the measuring order, the meridian labels and the sound choice from the settings page's
 * widgets when the page is already built. Otherwise it reads them from Options.INI through
 * KeptIniFile, so reading them never builds the page. Every function checks for the built page
 * anew on each call.
 */
#include "MeasureOrder.h"

#include "KeptIniFile.h"
#include "SettingsPanel.h"
#include "SettingsUnit.h"
#include "Shell.h"
#include "UserDataFolder.h"

#include <QCheckBox>
#include <QSet>
#include <QTableWidget>

namespace {

constexpr int MeridianRows = 12;

const TSettingsPanel* builtPage() {
    return Shell()->Built<TSettingsPanel>(PanelButton::Settings);
}

QString gridText(const TSettingsPanel* page, int column, int row) {
    const QTableWidgetItem* item = page->MeridianNameGrid->item(row, column);
    return item ? item->text() : QString();
}

std::shared_ptr<const TMemIniFile> options() {
    return KeptIniFile(OptionsFile());
}

// The stored number of an order cell: left rows are 1 to 12, right rows 13 to 24.
QString storedOrder(const TMemIniFile& file, int orderColumn, int orderRow) {
    // Column 3 row 5 reads key "5"; any other column counts as right, so column 4 row 5 reads
    // "17".
    const int n = orderColumn == 3 ? orderRow : orderRow + MeridianRows;
    return file.ReadString(QStringLiteral("Order"), QString::number(n), QString());
}

} // namespace

bool MeasureOrderValid() {
    if (builtPage())
        return IsOrderGridValid();
    const auto file = options();
    QSet<QString> seen;
    // All 24 cells must pass IsOrderNumber and differ; the first failing or repeated text ends the
    // check.
    for (int column : {3, 4})
        for (int row = 1; row <= MeridianRows; ++row) {
            const QString text = storedOrder(*file, column, row);
            if (!IsOrderNumber(text) || seen.contains(text))
                return false;
            seen.insert(text);
        }
    return true;
}

QString MeasureOrderCell(int orderColumn, int orderRow) {
    if (const TSettingsPanel* page = builtPage())
        return gridText(page, orderColumn, orderRow);
    return storedOrder(*options(), orderColumn, orderRow);
}

QString MeridianGridLabel(int row) {
    const TSettingsPanel* page = builtPage();
    const QString abbreviation =
        page ? gridText(page, 2, row)
             : options()->ReadString(QStringLiteral("meridian"), QString::number(row), QString());
    // A blank or spaces-only short name falls back to column 1 of the page or to the standard
    // name.
    if (!abbreviation.trimmed().isEmpty())
        return abbreviation;
    return page ? gridText(page, 1, row) : StandardMeridianName(row);
}

bool SoundSignalOn() {
    if (const TSettingsPanel* page = builtPage())
        return page->SoundSignalCheck->isChecked();
    return StoredSoundSignal(*options());
}
