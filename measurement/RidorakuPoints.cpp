// The points of the Ryodoraku page's test: each classified high, normal or
// low against the mean and corridor, kept when it passes the filters, with
// its percent off the mean, and the entries ordered for the rows.
#include "Ridoraku.h"

#include "DataUnit.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "KeptIniFile.h"
#include "LanguageFile.h"
#include "Paths.h"
#include "RidorakuPage.h"
#include "RidorakuPanel.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <memory>

using namespace RidorakuPage;

// The test and client whose rows are on the page; the ticks belong to them.
QVariant RidorakuPage::shownTestCode;
QString RidorakuPage::shownClient;
// The values of the shown test.
TTestValues RidorakuPage::shownValues{};

namespace {

// Sections of Dots24.INI already reported as malformed in this run.
QSet<int> reportedSections;
// The missing Dots24.INI is reported once per run, no matter how many builds follow.
bool reportedMissingPoints = false;

// The files of the rows on the page: they stay while the rows made later
// read them, also when a change on disk is read meanwhile.
std::shared_ptr<const TMemIniFile> rowsLanguage;
std::shared_ptr<const TMemIniFile> rowsPoints;

// The page's language file: the stored language, read as every other window
// reads it.
QString languagePath() {
    // The language name is read from the "value" entry of the [language] section of the options
    // file, with FallbackLanguage when it is absent.
    const auto options = KeptIniFile(OptionsFile());
    return LanguageFilePath(options->ReadString(QStringLiteral("language"), QStringLiteral("value"),
                                                QString::fromLatin1(FallbackLanguage)));
}

// A key list is keys each followed by "&", ended by "#"; empty or "#" alone is
// an empty list.
bool wellFormedKeys(const QString& keys) {
    // Examples: "a&b&#" is accepted because the '#' at 4 follows '&'. "a&b#" is rejected because
    // 'b' comes before '#'. "ab" is rejected because it has no '#'. Nothing after the first '#' is
    // checked.
    if (keys.isEmpty())
        return true;
    const int end = keys.indexOf(QLatin1Char('#'));
    if (end < 0)
        return false;
    return end == 0 || keys.at(end - 1) == QLatin1Char('&');
}

int currentPercent() {
    return MiddlePercentValue().value_or(0);
}

// Only sections not yet reported in this run are named. The names are joined with "], [", so
// sections 3 and 7 fill the "[%1]" of the text as "[3], [7]", and a second build with the same
// faults shows nothing.
void reportFaults(const QList<int>& sections) {
    QStringList names;
    for (int s : sections)
        if (!reportedSections.contains(s)) {
            reportedSections.insert(s);
            names << QString::number(s);
        }
    if (names.isEmpty())
        return;
    QString text = LocalizedText(QStringLiteral("DotsFileFault"));
    if (text.isEmpty())
        text = QStringLiteral("Dots24.INI: the data of point section [%1] cannot "
                              "be read; the point is left out.");
    Dialogs::ShowMessage(text.arg(names.join(QStringLiteral("], ["))));
}

} // namespace

QString RidorakuPage::pointsPath() {
    return ProgramFolder() + QStringLiteral("Dots24.INI");
}

std::optional<QColor> RidorakuPage::pointColor(const QString& text) {
    // At least four ';' parts are needed, though only three are read. Example: "255;0;0;" splits
    // into four parts and gives red. Each part is masked to 0–255, so 300 becomes 44.
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() < 4)
        return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts[i].trimmed().toInt(&ok) & 0xFF;
        if (!ok)
            return std::nullopt;
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

FilterCodes FilterCodesOf(bool left, bool right, bool in, bool yang, bool high, bool low, bool all) {
    // Both of a pair on gives 2, only the first gives 1, only the second gives 0, and neither
    // gives -1. High alone gives 1 and Low alone gives 0, which matches the conduction codes;
    // normal points (3) pass only at code 2.
    const auto pair = [](bool one, bool zero) { return one && zero ? 2 : one ? 1 : zero ? 0 : -1; };
    FilterCodes codes;
    codes.side = pair(left, right);
    codes.yinYang = pair(in, yang);
    if (all || (high && low))
        codes.conduction = 2;
    else
        codes.conduction = pair(high, low);
    return codes;
}

// Any -1 code rejects every point. A point whose side or yin/yang is 3 (absent in the file) passes
// only when that code is 2.
bool PointPasses(const FilterCodes& codes, int left, int in, Conduction conduction) {
    if (codes.side < 0 || codes.yinYang < 0 || codes.conduction < 0)
        return false;
    if (codes.side != 2 && codes.side != left)
        return false;
    if (codes.yinYang != 2 && codes.yinYang != in)
        return false;
    return codes.conduction == 2 || codes.conduction == static_cast<int>(conduction);
}

std::optional<int> PointPercent(int value, int mean) {
    if (mean == 0)
        return std::nullopt;
    // The division truncates toward zero. Example: value 45 with mean 60 gives -1500/60 = -25;
    // value 61 gives 100/60 = 1.
    return (value - mean) * 100 / mean;
}

void SortValueMassEntries(std::array<TValue_mass, 24>& entries, bool highFirst) {
    // Empty entries sort after filled ones, and two empties compare equal, so stable_sort keeps
    // point order among them and among equal percents. Example: percents 10, -5, 30 with highFirst
    // give 30, 10, -5.
    std::stable_sort(entries.begin(), entries.end(), [highFirst](const TValue_mass& a, const TValue_mass& b) {
        if (a.text.isEmpty() || b.text.isEmpty())
            return !a.text.isEmpty() && b.text.isEmpty();
        return highFirst ? a.percent > b.percent : a.percent < b.percent;
    });
}

QString PointSectionFault(const TMemIniFile& points, int section) {
    const QString s = QString::number(section);
    // The first fault found is returned, checked in the order id, colour, then the four key lists.
    if (TestValueIndex(points.ReadString(s, QStringLiteral("id"), QString())) < 0)
        return QStringLiteral("id");
    if (!pointColor(points.ReadString(s, QStringLiteral("color"), QString())))
        return QStringLiteral("color");
    for (const char* key : {"firstH", "seccondH", "firstL", "seccondL"})
        if (!wellFormedKeys(points.ReadString(s, QLatin1String(key), QString()).trimmed()))
            return QLatin1String(key);
    return QString();
}

void ComputeRidorakuCorridor(int percent) {
    const MeanCorridor mc = ComputeMeanCorridor(shownValues, percent);
    RyodorakuMean = mc.mean;
    RyodorakuCorridor = mc.corridor;
}

bool ClassifyPoint(int filter, const QString& id) {
    // The corridor is worked out again for every point, from shownValues and the current percent.
    // Within one build it comes out the same each time.
    ComputeRidorakuCorridor(currentPercent());
    const int index = TestValueIndex(id);
    // An id with no test value classifies as value 0.
    RyodorakuValue = index < 0 ? 0 : shownValues[index];
    RyodorakuClass =
        static_cast<int>(Classify(RyodorakuValue, MeanCorridor{RyodorakuMean, RyodorakuCorridor}));
    // Filter 2 keeps any class; 1 or 0 keeps only that class; -1 keeps none.
    return filter == 2 || filter == RyodorakuClass;
}

void ShowRyodorakuAnalysis() {
    TIBTable* tests = DataModule2->TestsTable;
    // SelectTestByDate positions TestsTable on the chosen test. With no test chosen, the rows and
    // shown test stay as they were.
    SelectTestByDate();
    if (!ChosenTestCode().isValid() || tests->Eof() || tests->IsEmpty())
        return;
    shownTestCode = ChosenTestCode();
    shownClient = tests->FieldByName(QStringLiteral("CODE_CLIENT")).AsString().trimmed();
    shownValues = ReadTestValues(tests);

    if (!QFileInfo::exists(pointsPath()) && !reportedMissingPoints) {
        reportedMissingPoints = true;
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("NotFoundFile")) + QLatin1Char(' ') + pointsPath());
    }
    // These shared pointers keep both files alive for rows made later by scrolling; the next build
    // replaces them.
    rowsLanguage = KeptIniFile(languagePath());
    rowsPoints = KeptIniFile(pointsPath());
    const TMemIniFile& language = *rowsLanguage;
    const TMemIniFile& points = *rowsPoints;
    TRidorakuPanel* p = page();
    const FilterCodes codes = FilterCodesOf(
        ToggleOn(p->LeftOrgan), ToggleOn(p->RightOrgan), ToggleOn(p->InOrgan), ToggleOn(p->YanOrgan),
        ToggleOn(p->HightCond), ToggleOn(p->LawCond), ToggleOn(p->AllCond));
    QList<int> faulty;
    for (int k = 0; k < 24; ++k) {
        const QString s = QString::number(k + 1);
        if (!PointSectionFault(points, k + 1).isEmpty()) {
            faulty << k + 1;
            continue;
        }
        // The default of 3 matches neither side code, so a missing entry passes only an unfiltered
        // pair.
        const int left = points.ReadInteger(s, QStringLiteral("left"), 3);
        const int in = points.ReadInteger(s, QStringLiteral("In"), 3);
        const bool kept =
            ClassifyPoint(codes.conduction, points.ReadString(s, QStringLiteral("id"), QString()));
        // Entries of points left out are not written here. A fresh build relies on
        // FreeRyodorakuFrames having emptied ValueMass beforehand.
        if (!kept || !PointPasses(codes, left, in, static_cast<Conduction>(RyodorakuClass)))
            continue;
        TValue_mass& entry = ValueMass[k];
        // For example "45/60": the value, then the mean.
        entry.text = QStringLiteral("%1/%2").arg(RyodorakuValue).arg(RyodorakuMean);
        const std::optional<int> percent = PointPercent(RyodorakuValue, RyodorakuMean);
        entry.hasPercent = percent.has_value();
        entry.percent = percent.value_or(0);
        entry.conduction = RyodorakuClass;
        entry.filter = codes.conduction;
        entry.index = k;
    }
    // One message covers all newly faulty sections of this build, shown after the loop.
    reportFaults(faulty);
    // The sort must come before BuildRyodorakuFrames, which stacks the rows in ValueMass order.
    SortValueMass();
    BuildRyodorakuFrames(language, points);
    showTableRows();
}

void SortValueMass() {
    // With High on (including both on), the highest percent comes first; with High off, the lowest
    // comes first.
    SortValueMassEntries(ValueMass, ToggleOn(page()->HightCond));
}
