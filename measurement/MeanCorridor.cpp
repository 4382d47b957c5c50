/*
 * Maps the 24 TESTS columns to indices of TTestValues and reads a test's values from the current
 * row or by its code. It then derives the mean and corridor that Classify and CorridorColor judge
 * each value by. MiddlePercentValue takes the percent from the settings page when that page is
 * built, else from the stored options. It reports an unusable value once, through the
 * percentReported flag kept between calls.
 */
#include "MeanCorridor.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "KeptIniFile.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QSpinBox>
#include <algorithm>

namespace {

const char* const MeridianCodes[MeridianCount] = {"LU", "PC", "HT", "SI", "TH", "LI",
                                                  "SP", "LV", "KI", "BL", "GB", "ST"};

// Set once the message is shown; any usable percent clears it, so a later unusable one is reported
// again.
bool percentReported = false;

} // namespace

QString MeridianCode(int meridian) {
    // meridian must be 0 to 11; the array is indexed without a check.
    return QLatin1String(MeridianCodes[meridian]);
}

QString TestValueColumn(int index) {
    // Indices 0 to 11 get L and 12 to 23 get R: index 13 gives "R" + "PC", so "RPC".
    return (index < MeridianCount ? QStringLiteral("L") : QStringLiteral("R")) +
           MeridianCode(index % MeridianCount);
}

int TestValueIndex(const QString& column) {
    // So " llu " matches "LLU", index 0.
    const QString wanted = column.trimmed().toUpper();
    for (int i = 0; i < 2 * MeridianCount; ++i)
        if (TestValueColumn(i) == wanted)
            return i;
    return -1;
}

TTestValues ReadTestValues(TDataSet* tests) {
    TTestValues values{};
    for (int i = 0; i < 2 * MeridianCount; ++i)
        values[i] = tests->FieldByName(TestValueColumn(i)).AsInteger();
    return values;
}

std::optional<TTestValues> ReadTestValuesByCode(TDataSet* tests, const QVariant& code) {
    const int codeColumn = tests->FieldIndex(QStringLiteral("CODE_TEST"));
    if (codeColumn < 0)
        return std::nullopt;
    // Rows are fetched 64 at a time as needed; reading cells by row keeps the cursor where it was.
    for (int row = 0;; ++row) {
        while (row >= tests->FetchedCount() && tests->CanFetchMore())
            tests->FetchMore(64);
        if (row >= tests->FetchedCount())
            return std::nullopt;
        if (tests->CellValue(row, codeColumn) != code)
            continue;
        TTestValues values{};
        for (int i = 0; i < 2 * MeridianCount; ++i)
            values[i] = tests->CellValue(row, tests->FieldIndex(TestValueColumn(i))).toInt();
        return values;
    }
}

MeanCorridor ComputeMeanCorridor(const TTestValues& values, int percent) {
    qint64 sum = 0;
    for (int v : values)
        sum += v;
    MeanCorridor mc;
    // Both divisions truncate: a sum of 2350 gives mean 97, and 10 percent of it gives corridor 9,
    // from 970 / 100.
    mc.mean = static_cast<int>(sum / 24);
    mc.corridor = static_cast<int>(qint64(percent) * mc.mean / 100);
    return mc;
}

Conduction Classify(int value, const MeanCorridor& mc) {
    // With mean 97 and corridor 9, 106 and 88 are Normal, 107 is High and 87 is Low.
    if (value > mc.mean + mc.corridor)
        return Conduction::High;
    if (value < mc.mean - mc.corridor)
        return Conduction::Low;
    return Conduction::Normal;
}

QColor CorridorColor(int value, const MeanCorridor& mc) {
    switch (Classify(value, mc)) {
    case Conduction::High:
        return QColor(0xFF, 0x00, 0x00);
    case Conduction::Low:
        return QColor(0x00, 0x00, 0xFF);
    case Conduction::Normal:
        break;
    }
    return QColor(0x00, 0x80, 0x00);
}

std::optional<int> ParseMiddlePercent(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Non-numbers, 0 and anything over 99 give nothing; surrounding spaces are allowed.
    if (!ok || value < 1 || value > 99)
        return std::nullopt;
    return value;
}

namespace {

// The corridor percent the settings page shows when it is made: the stored
// one, 1 when unreadable, within the limits of its edit.
int storedMiddlePercent() {
    const auto options = KeptIniFile(OptionsFile());
    bool ok = false;
    const int value = options->ReadString(QStringLiteral("medium"), QStringLiteral("val"), QStringLiteral("1"))
                          .trimmed()
                          .toInt(&ok);
    // An unreadable value becomes 1 and a readable one is clamped, so this path always yields a
    // usable percent and never triggers the message.
    return std::clamp(ok ? value : 1, 1, 99);
}

} // namespace

std::optional<int> MiddlePercentValue() {
    // Until the settings page is made it shows the stored percent: making
    // the whole page for that number was much of the first visit's wait of
    // the pages that draw the corridor.
    const TSettingsPanel* settings = Shell()->Built<TSettingsPanel>(PanelButton::Settings);
    const std::optional<int> percent =
        settings ? ParseMiddlePercent(settings->MiddlePercent->text()) : storedMiddlePercent();
    if (percent) {
        percentReported = false;
        return percent;
    }
    if (!percentReported) {
        percentReported = true;
        QString text = LocalizedText(QStringLiteral("MiddlePercentInvalid"));
        if (text.isEmpty())
            text = QStringLiteral(
                "The corridor percent on the settings page must be a whole number from 1 to 99. "
                "The graphs are drawn without a corridor until it is corrected.");
        Dialogs::ShowMessage(text);
    }
    return std::nullopt;
}
