#include "Ridoraku.h"

#include "CheckList.h"
#include "DataUnit.h"
#include "DateText.h"
#include "Dialogs.h"
#include "GraphicPanel.h"
#include "IniFile.h"
#include "ItemList.h"
#include "KeptIniFile.h"
#include "LanguageFile.h"
#include "Paths.h"
#include "RidorakuPanel.h"
#include "RiodorakuUnit.h"
#include "Shell.h"
#include "ULocalization.h"
#include "Unit4.h"
#include "UserDataFolder.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <memory>

std::array<TRiodoracuFrame*, 24> RyodorakuFrames{};
TSymptInfoArray SymptInfo;
std::array<TValue_mass, 24> ValueMass;
int RyodorakuMean = 0;
int RyodorakuCorridor = 0;
int RyodorakuValue = 0;
int RyodorakuClass = 0;

namespace {

const QColor HighColor(255, 76, 76);
const QColor LowColor(66, 154, 229);
const QColor NormalColor(103, 187, 36);
const QColor ShowGrey(212, 212, 212);

// The test and client whose rows are on the page; the ticks belong to them.
QVariant shownTestCode;
QString shownClient;
// The values of the shown test.
TTestValues shownValues{};
// Sections of Dots24.INI already reported as malformed in this run.
QSet<int> reportedSections;
bool reportedMissingPoints = false;

TRidorakuPanel* page() {
    return Shell()->Panel<TRidorakuPanel>();
}

// The rows are made once and filled at every build: making and polishing 24
// rows of twenty controls each was most of the wait on entering the page, on a
// date change and on the way back from the analysis tab. They live in the
// page's row area and go with it.
std::array<QPointer<TRiodoracuFrame>, 24> madeRows;

// Shows the rows of the table and hides the other rows made. A row keeps its
// visibility between builds: hiding all and showing them again made Qt walk
// every control of every row twice more at each build.
void showTableRows() {
    for (int slot = 0; slot < 24; ++slot) {
        TRiodoracuFrame* row = madeRows[slot];
        if (row && RyodorakuFrames[slot] != row)
            row->hide();
    }
    for (TRiodoracuFrame* row : RyodorakuFrames)
        if (row)
            row->show();
}

TRiodoracuFrame* rowOfSlot(int slot) {
    QPointer<TRiodoracuFrame>& row = madeRows[slot];
    if (!row || row->parentWidget() != page()->RidorakuRows) {
        row = new TRiodoracuFrame(page()->RidorakuRows);
        row->hide();
    }
    return row;
}

// The rows are hidden while they are off screen: showing the page or the row
// area then walks no row out of view, and the build shows those in view.
void hideRowsOffScreen() {
    if (!page()->isHidden() && !page()->RidorakuBox->isHidden())
        return;
    for (TRiodoracuFrame* row : madeRows)
        if (row)
            row->hide();
}

// A row made earlier and on the page now: filling it costs far less than
// showing a row again.
TRiodoracuFrame* rowOnPage(int slot) {
    TRiodoracuFrame* row = madeRows[slot];
    return row && row->parentWidget() == page()->RidorakuRows && !row->isHidden() ? row : nullptr;
}

QString pointsPath() {
    return ProgramFolder() + QStringLiteral("Dots24.INI");
}

// The files of the rows on the page: they stay while the rows made later
// read them, also when a change on disk is read meanwhile.
std::shared_ptr<const TMemIniFile> rowsLanguage;
std::shared_ptr<const TMemIniFile> rowsPoints;

// Where the rows of the build lie and which are still to be made. Making,
// polishing and first showing a row of twenty controls under the program's
// skin is dear: only the rows in view are made, the others when scrolling or
// a larger view brings them into sight, so that nothing the practitioner did
// not ask for runs while the page is on screen.
struct RowPlan {
    const TMemIniFile* language = nullptr; // kept files, read anew only by a build
    const TMemIniFile* points = nullptr;
    int mean = 0;
    int width = 0;
    std::array<int, 24> top{};
    std::array<int, 24> height{};
    std::array<bool, 24> due{};
};
RowPlan plan;

void forgetDueRows() {
    plan.due.fill(false);
}

// The page's language file: the stored language, read as every other window
// reads it.
QString languagePath() {
    const auto options = KeptIniFile(OptionsFile());
    return LanguageFilePath(options->ReadString(QStringLiteral("language"), QStringLiteral("value"),
                                                QString::fromLatin1(FallbackLanguage)));
}

QString languageText(const TMemIniFile& language, const char* key, const QString& fallback) {
    return language.ReadString(QStringLiteral("language"), QLatin1String(key), fallback);
}

// A key list is keys each followed by "&", ended by "#"; empty or "#" alone is
// an empty list.
bool wellFormedKeys(const QString& keys) {
    if (keys.isEmpty())
        return true;
    const int end = keys.indexOf(QLatin1Char('#'));
    if (end < 0)
        return false;
    return end == 0 || keys.at(end - 1) == QLatin1Char('&');
}

std::optional<QColor> pointColor(const QString& text) {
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

int currentPercent() {
    return MiddlePercentValue().value_or(0);
}

QString clientCode() {
    TIBTable* clients = DataModule2->ClientsTable;
    if (!clients->Active() || clients->Eof() || clients->IsEmpty())
        return QString();
    return clients->FieldByName(QStringLiteral("CODE_CLIENT")).AsString().trimmed();
}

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

// The texts of a key list's symptoms, in the list's order.
QStringList symptomTexts(const QString& keys, const TMemIniFile& language) {
    QStringList texts;
    for (const QString& key : SplitItemList(keys))
        texts << language.ReadString(QStringLiteral("language"), key, QStringLiteral("Delete"));
    return texts;
}

// The height of a row's two symptom lists: the longer one shows whole.
int listHeight(int firstEntries, int secondEntries) {
    return std::max(firstEntries, secondEntries) * SymptomItemHeight + 5;
}

// The organ text of a row, set anew only when it changed (laying out a text
// document is not free); either way it shows from its start.
void setOrganText(QPlainTextEdit* edit, const QString& text) {
    if (edit->toPlainText() != text)
        edit->setPlainText(text);
    else
        edit->verticalScrollBar()->setValue(0);
}

// Builds the rows again with the states in memory, keeping the list hidden
// while it is made.
void rebuildRows() {
    TRidorakuPanel* p = page();
    hideRowsOffScreen();
    const auto rowsShown = qScopeGuard(showTableRows);
    FreeRyodorakuFrames();
    ShowRyodorakuAnalysis();
    RestoreSymptomChecks();
    if (Shell()->ProgramFont)
        ApplyFont(p->RidorakuBox, *Shell()->ProgramFont);
    p->RidorakuBox->show();
}

} // namespace

FilterCodes FilterCodesOf(bool left, bool right, bool in, bool yang, bool high, bool low, bool all) {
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
    return (value - mean) * 100 / mean;
}

void SortValueMassEntries(std::array<TValue_mass, 24>& entries, bool highFirst) {
    std::stable_sort(entries.begin(), entries.end(), [highFirst](const TValue_mass& a, const TValue_mass& b) {
        if (a.text.isEmpty() || b.text.isEmpty())
            return !a.text.isEmpty() && b.text.isEmpty();
        return highFirst ? a.percent > b.percent : a.percent < b.percent;
    });
}

QString PointSectionFault(const TMemIniFile& points, int section) {
    const QString s = QString::number(section);
    if (TestValueIndex(points.ReadString(s, QStringLiteral("id"), QString())) < 0)
        return QStringLiteral("id");
    if (!pointColor(points.ReadString(s, QStringLiteral("color"), QString())))
        return QStringLiteral("color");
    for (const char* key : {"firstH", "seccondH", "firstL", "seccondL"})
        if (!wellFormedKeys(points.ReadString(s, QLatin1String(key), QString()).trimmed()))
            return QLatin1String(key);
    return QString();
}

QVariant ChosenTestCode() {
    const QComboBox* box = page()->RidorakuDate;
    return box->currentIndex() < 0 ? QVariant() : box->currentData();
}

void ShowRidorakuPanel(TShell* Form) {
    TDataModule2* dm = DataModule2;
    TRidorakuPanel* p = Form->Panel<TRidorakuPanel>();
    const QString client = clientCode();
    if (client.isEmpty())
        return;
    TIBTable* tests = dm->TestsTable;
    tests->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), client.toUpper()));
    tests->SetFiltered(true);
    tests->First();
    p->RidorakuDate->clear();
    if (tests->Eof() || tests->IsEmpty())
        return;
    const int code = tests->FieldIndex(QStringLiteral("CODE_TEST"));
    const int date = tests->FieldIndex(QStringLiteral("TEST_DATE"));
    int selected = -1;
    for (int row = 0;; ++row) {
        while (row >= tests->FetchedCount() && tests->CanFetchMore())
            tests->FetchMore(256);
        if (row >= tests->FetchedCount())
            break;
        const QDateTime when = tests->CellValue(row, date).toDateTime();
        p->RidorakuDate->addItem(DateText::FormatDateTime(when), tests->CellValue(row, code));
        if (tests->CellValue(row, code).toInt() == Form->SelectedTestCode)
            selected = row;
    }
    p->RidorakuDate->setCurrentIndex(selected < 0 ? 0 : selected);

    // Rows left to do from an earlier visit are not made while the page shows.
    forgetDueRows();
    hideRowsOffScreen();
    ShowOnlyPanel(Form, p);
    Form->PanelId = 4;
    SetLabelColor(p->ShowSymptoms, ShowGrey);
    const auto rowsShown = qScopeGuard(showTableRows);
    FreeRyodorakuFrames();
    ResetSymptomStates();
    const TGraphicPanel* graphs = Form->Built<TGraphicPanel>(PanelButton::Graph);
    if (graphs && graphs->GraphTestPicked == 1 && dm->IBQuery1->Active() && !dm->IBQuery1->IsEmpty() &&
        !dm->IBQuery1->Eof()) {
        // The test last shown on the graphs page, by its code.
        const int picked =
            p->RidorakuDate->findData(dm->IBQuery1->FieldByName(QStringLiteral("CODE_TEST")).Value());
        if (picked >= 0)
            p->RidorakuDate->setCurrentIndex(picked);
    }
    LoadSymptoms();
    ShowRyodorakuAnalysis();
    RestoreSymptomChecks();
    if (Form->ProgramFont)
        ApplyFont(p->RidorakuBox, *Form->ProgramFont);
    p->RidorakuBox->show();
    // The 3D view is offered where the viewer is installed.
    p->cb3D->setVisible(AnatomyLibraryAvailable());
    if (p->cb3D->isChecked())
        cb3DClick();
}

void SelectTestByDate() {
    const QVariant code = ChosenTestCode();
    if (code.isValid())
        DataModule2->TestsTable->Locate(QStringLiteral("CODE_TEST"), code);
}

void ComputeRidorakuCorridor(int percent) {
    const MeanCorridor mc = ComputeMeanCorridor(shownValues, percent);
    RyodorakuMean = mc.mean;
    RyodorakuCorridor = mc.corridor;
}

bool ClassifyPoint(int filter, const QString& id) {
    ComputeRidorakuCorridor(currentPercent());
    const int index = TestValueIndex(id);
    RyodorakuValue = index < 0 ? 0 : shownValues[index];
    RyodorakuClass =
        static_cast<int>(Classify(RyodorakuValue, MeanCorridor{RyodorakuMean, RyodorakuCorridor}));
    return filter == 2 || filter == RyodorakuClass;
}

void ShowRyodorakuAnalysis() {
    TIBTable* tests = DataModule2->TestsTable;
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
        const int left = points.ReadInteger(s, QStringLiteral("left"), 3);
        const int in = points.ReadInteger(s, QStringLiteral("In"), 3);
        const bool kept =
            ClassifyPoint(codes.conduction, points.ReadString(s, QStringLiteral("id"), QString()));
        if (!kept || !PointPasses(codes, left, in, static_cast<Conduction>(RyodorakuClass)))
            continue;
        TValue_mass& entry = ValueMass[k];
        entry.text = QStringLiteral("%1/%2").arg(RyodorakuValue).arg(RyodorakuMean);
        const std::optional<int> percent = PointPercent(RyodorakuValue, RyodorakuMean);
        entry.hasPercent = percent.has_value();
        entry.percent = percent.value_or(0);
        entry.conduction = RyodorakuClass;
        entry.filter = codes.conduction;
        entry.index = k;
    }
    reportFaults(faulty);
    SortValueMass();
    BuildRyodorakuFrames(language, points);
    showTableRows();
}

void SortValueMass() {
    SortValueMassEntries(ValueMass, ToggleOn(page()->HightCond));
}

namespace {

// The keys of a row's two lists: below the mean a point shows the lists of
// deficiency, else those of excess.
std::pair<QString, QString> listKeysOf(int slot) {
    const TValue_mass& entry = ValueMass[slot];
    const QString s = QString::number(entry.index + 1);
    const bool below = shownValues[entry.index] < plan.mean;
    return {plan.points->ReadString(s, QLatin1String(below ? "firstL" : "firstH"), QString()),
            plan.points->ReadString(s, QLatin1String(below ? "seccondL" : "seccondH"), QString())};
}

void fillRow(TRiodoracuFrame* row, int slot) {
    const TMemIniFile& language = *plan.language;
    const TValue_mass& entry = ValueMass[slot];
    const QString s = QString::number(entry.index + 1);
    const auto read = [&](const char* key) {
        return plan.points->ReadString(s, QLatin1String(key), QString());
    };
    row->setGeometry(0, plan.top[slot], plan.width, plan.height[slot]);

    row->MeridianLabel->setText(languageText(language, "SymptMer", QStringLiteral("Meridians")));
    row->MeridianName->setText(languageText(language, read("meridian").toUtf8().constData(), QString()));
    const int side = plan.points->ReadInteger(s, QStringLiteral("left"), 3);
    row->Side->setText(side == 1   ? languageText(language, "Left2", QString())
                       : side == 0 ? languageText(language, "Right2", QString())
                                   : QString());
    row->PointName->setText(read("name"));
    row->PointValue->setText(entry.text);
    row->Percentage->setText(entry.hasPercent ? QString::number(entry.percent) + QLatin1Char('%')
                                              : QString());
    row->Active->setText(languageText(language, "Activity", QStringLiteral("Activ")) + QLatin1Char(' ') +
                         read("activ") + QLatin1Char(' ') +
                         languageText(language, "Hours", QStringLiteral("hour")));
    row->FirstSymptoms->setText(languageText(language, "FirstSympt", QString()));
    row->sLabel2->setText(languageText(language, "SeccondSympt", QString()));
    setOrganText(row->OrganList, languageText(language, read("organ").toUtf8().constData(), QString()));

    QColor color = NormalColor;
    QString conduct = languageText(language, "NolmalConduction", QStringLiteral("Normal Conduction"));
    if (entry.conduction == static_cast<int>(Conduction::High)) {
        color = HighColor;
        conduct = languageText(language, "HeighConduction", QStringLiteral("Heigh Conduction"));
    } else if (entry.conduction == static_cast<int>(Conduction::Low)) {
        color = LowColor;
        conduct = languageText(language, "LowConduction", QStringLiteral("Low conduction"));
    }
    TRiodoracuFrame::Paint(row->Percentage, color);
    TRiodoracuFrame::Paint(row->Conduct, color, Qt::white);
    row->Conduct->setText(conduct);
    ApplyPointColor(read("color"), row->MeridianName, row->PointName);
    TRiodoracuFrame::Paint(row->Side, row->PointName->palette().color(QPalette::Window));

    const auto [firstKeys, secondKeys] = listKeysOf(slot);
    FillSymptomList(row->FirstBox, firstKeys, language);
    FillSymptomList(row->SeccondBox, secondKeys, language);

    const int h = listHeight(row->FirstBox->count(), row->SeccondBox->count());
    row->FirstBox->resize(row->FirstBox->width(), h);
    row->SeccondBox->resize(row->SeccondBox->width(), h);
    for (TCheckList* other : {row->OtherBox1, row->OtherBox2, row->OtherBox3})
        other->move(other->x(), row->FirstBox->y() + h);
    row->OrganList->resize(row->OrganList->width(), h + row->OtherBox3->height() + row->Conduct->height() +
                                                        row->FirstSymptoms->height() + 11);
    row->sLabel4->setGeometry(row->sLabel4->x(), row->OtherBox1->y() - 3, row->sLabel4->width(),
                              row->OtherBox1->height() + 5);
}

// Whether answers are known to tick the rows with.
bool checksKnown() {
    return std::any_of(SymptInfo.begin(), SymptInfo.end(),
                       [](const TSymptInfo& info) { return !info.firstStates.isEmpty(); });
}

void restoreChecks(int slot) {
    TRiodoracuFrame* row = RyodorakuFrames[slot];
    if (!row)
        return;
    const TSymptInfo& info = SymptInfo[ValueMass[slot].index];
    ApplyCheckStates(row->FirstBox, info.firstStates);
    ApplyCheckStates(row->SeccondBox, info.secondStates);
}

// Makes, fills and shows a row the build left to do, as the build would have.
void makeRow(int slot) {
    plan.due[slot] = false;
    TRiodoracuFrame* row = rowOfSlot(slot);
    RyodorakuFrames[slot] = row;
    fillRow(row, slot);
    if (checksKnown())
        restoreChecks(slot);
    // The rows made before have the font already: only the new one takes it.
    if (Shell()->ProgramFont)
        ApplyFont(row, *Shell()->ProgramFont);
    row->show();
}

} // namespace

void BuildRyodorakuFrames(const TMemIniFile& language, const TMemIniFile& points) {
    TRidorakuPanel* p = page();
    forgetDueRows();
    plan.language = &language;
    plan.points = &points;
    plan.mean = RyodorakuMean;
    plan.width = std::max(1000, p->RidorakuBox->viewport()->width()) - 10;
    int top = 3;
    for (int i = 0; i < 24; ++i) {
        if (ValueMass[i].text.isEmpty())
            continue;
        const auto [firstKeys, secondKeys] = listKeysOf(i);
        plan.top[i] = top;
        plan.height[i] = TRiodoracuFrame::HeightWithLists(
            listHeight(SplitItemList(firstKeys).size(), SplitItemList(secondKeys).size()));
        top += plan.height[i];
        if (TRiodoracuFrame* row = rowOnPage(i)) {
            RyodorakuFrames[i] = row;
            fillRow(row, i);
        } else {
            plan.due[i] = true;
        }
    }
    p->RidorakuRows->resize(std::max(1000, p->RidorakuBox->viewport()->width()), top + 3);
    MakeRyodorakuRowsInView(p);
}

void MakeRyodorakuRowsInView(TRidorakuPanel* panel) {
    if (!RyodorakuRowsDue())
        return;
    const int from = panel->RidorakuBox->verticalScrollBar()->value();
    const int to = from + panel->RidorakuBox->viewport()->height();
    for (int slot = 0; slot < 24; ++slot)
        if (plan.due[slot] && plan.top[slot] < to && plan.top[slot] + plan.height[slot] > from)
            makeRow(slot);
}

bool RyodorakuRowsDue() {
    return std::find(plan.due.begin(), plan.due.end(), true) != plan.due.end();
}

void FillSymptomList(TCheckList* list, const QString& keys, const TMemIniFile& language) {
    list->SetEntries(symptomTexts(keys, language));
}

void ApplyPointColor(const QString& color, QLabel* label1, QLabel* label2) {
    const std::optional<QColor> c = pointColor(color);
    if (!c)
        return;
    TRiodoracuFrame::Paint(label1, *c);
    TRiodoracuFrame::Paint(label2, *c);
}

void ClearRyodorakuFrameTable() {
    RyodorakuFrames.fill(nullptr);
}

void InitSymptomInfo() {
    const TMemIniFile points(pointsPath());
    for (int k = 0; k < 24; ++k)
        SymptInfo[k] = {
            points.ReadString(QString::number(k + 1), QStringLiteral("name"), QString()), {}, {}, {}};
}

void FreeRyodorakuFrames() {
    // The rows stay as they are until the next build shows what it fills.
    RyodorakuFrames.fill(nullptr);
    forgetDueRows();
    for (int i = 0; i < 24; ++i)
        ValueMass[i] = TValue_mass{QString(), 0, true, 0, 0, i};
}

void CollectSymptomStates() {
    for (int i = 0; i < 24; ++i) {
        const TRiodoracuFrame* row = RyodorakuFrames[i];
        if (!row)
            continue;
        TSymptInfo& info = SymptInfo[ValueMass[i].index];
        info.firstStates = CheckStatesText(row->FirstBox);
        info.secondStates = CheckStatesText(row->SeccondBox);
        info.otherStates = InterleavedCheckStates(row->OtherBox1, row->OtherBox2, row->OtherBox3);
    }
}

void RestoreSymptomChecks() {
    if (!checksKnown())
        return;
    for (int i = 0; i < 24; ++i)
        restoreChecks(i);
}

void ResetSymptomStates() {
    for (TSymptInfo& info : SymptInfo)
        info.firstStates = info.secondStates = info.otherStates = QStringLiteral("0&");
}

bool FindSymptomRow(const QString& client, const QString& code) {
    TIBTable* symptoms = DataModule2->SymptomTable;
    symptoms->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), client)
                            .And(TFilter::Equal(QStringLiteral("CODE_TEST"), code)));
    symptoms->SetFiltered(true);
    symptoms->First();
    return !symptoms->Eof() && !symptoms->IsEmpty();
}

void SaveSymptoms() {
    if (!shownTestCode.isValid() || shownClient.isEmpty())
        return;
    TDataModule2* dm = DataModule2;
    TIBTable* symptoms = dm->SymptomTable;
    const QString code = shownTestCode.toString();
    if (FindSymptomRow(shownClient, code))
        symptoms->Edit();
    else
        symptoms->Append();
    symptoms->FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(shownClient);
    symptoms->FieldByName(QStringLiteral("CODE_TEST")).SetAsString(code);
    symptoms->FieldByName(QStringLiteral("DATA")).SetAsString(BuildSymptomData(SymptInfo));
    symptoms->Post();
    dm->IBTransaction1->CommitRetaining();
}

void LoadSymptoms() {
    SelectTestByDate();
    const QVariant code = ChosenTestCode();
    const QString client = clientCode();
    if (!code.isValid() || client.isEmpty() || !FindSymptomRow(client, code.toString()))
        return;
    ParseSymptomData(DataModule2->SymptomTable->FieldByName(QStringLiteral("DATA")).AsString(), SymptInfo);
}

void LayoutRyodorakuFilters() {
    if (Shell() && Shell()->BuiltPanel(PanelButton::Ridoraku))
        LayoutRyodorakuFilters(Shell()->Panel<TRidorakuPanel>());
}

void LayoutRyodorakuFilters(TRidorakuPanel* p) {
    const int a = p->sLabel180->width() / 8 - 4;
    for (QLabel* l : std::initializer_list<QLabel*>{p->ShowSymptoms, p->LeftOrgan, p->RightOrgan, p->InOrgan,
                                                    p->YanOrgan, p->HightCond, p->LawCond})
        l->resize(a, l->height());
    const auto rightOf = [](const QWidget* w) { return w->x() + w->width(); };
    p->LeftOrgan->move(rightOf(p->ShowSymptoms) + 3, p->LeftOrgan->y());
    p->RightOrgan->move(rightOf(p->LeftOrgan), p->RightOrgan->y());
    p->InOrgan->move(rightOf(p->RightOrgan) + 3, p->InOrgan->y());
    p->YanOrgan->move(rightOf(p->InOrgan), p->YanOrgan->y());
    p->HightCond->move(rightOf(p->YanOrgan) + 3, p->HightCond->y());
    p->LawCond->move(rightOf(p->HightCond), p->LawCond->y());
    p->AllCond->move(rightOf(p->LawCond), p->AllCond->y());
    p->AllCond->resize(p->sLabel180->width() - p->AllCond->x() - 7, p->AllCond->height());
}

void UpdateAllCondLabel() {
    const QList<TClickLabel*> six = page()->FilterToggles();
    SetToggle(page()->AllCond, std::all_of(six.begin(), six.end(), [](QLabel* t) { return ToggleOn(t); }));
}

void LeftOrganClick(QLabel* toggle) {
    SetToggle(toggle, !ToggleOn(toggle));
    UpdateAllCondLabel();
}

void AllCondClick() {
    const bool on = !ToggleOn(page()->AllCond);
    for (TClickLabel* t : page()->AllToggles())
        SetToggle(t, on);
}

void ShowSymptomsClick() {
    CollectSymptomStates();
    SetLabelColor(page()->ShowSymptoms, ShowGrey);
    rebuildRows();
}

void RidorakuDateChange() {
    TRidorakuPanel* p = page();
    if (TabActive(p->sLabel8)) {
        // The ticks so far belong to the test shown before the change.
        CollectSymptomStates();
        SaveSymptoms();
        const auto rowsShown = qScopeGuard(showTableRows);
        FreeRyodorakuFrames();
        ResetSymptomStates();
        LoadSymptoms();
        rebuildRows();
    } else if (TabActive(p->AnalLabel)) {
        p->AnalLabelClick(nullptr);
    }
    if (p->cb3D->isChecked())
        cb3DClick();
    SelectTestByDate();
    TIBTable* tests = DataModule2->TestsTable;
    if (!tests->Eof() && !tests->IsEmpty())
        Shell()->SelectedTestCode = tests->FieldByName(QStringLiteral("CODE_TEST")).AsInteger();
}

void sLabel8Click() {
    TRidorakuPanel* p = page();
    SetTabActive(p->sLabel8, true);
    SetTabActive(p->AnalLabel, false);
    if (AnalForm)
        AnalForm->hide();
    p->ShowSymptoms->show();
    for (TClickLabel* t : p->AllToggles())
        t->show();
    p->sLabel180->show();
    RidorakuDateChange();
}

void AnalysisTabClick() {
    Shell()->Panel<TRidorakuPanel>()->AnalLabelClick(nullptr);
}
