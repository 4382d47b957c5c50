// The rows of the Ryodoraku page, one a kept point: made once and filled at
// every build, made only as they come into view, and the ticks of their
// symptom lists carried to and from SymptInfo.
#include "Ridoraku.h"

#include "CheckList.h"
#include "IniFile.h"
#include "ItemList.h"
#include "RidorakuPage.h"
#include "RidorakuPanel.h"
#include "RiodorakuUnit.h"
#include "Shell.h"
#include "ULocalization.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

using namespace RidorakuPage;

namespace {

const QColor HighColor(255, 76, 76);
const QColor LowColor(66, 154, 229);
const QColor NormalColor(103, 187, 36);

// The rows are made once and filled at every build: making and polishing 24
// rows of twenty controls each was most of the wait on entering the page, on a
// date change and on the way back from the analysis tab. They live in the
// page's row area and go with it.
std::array<QPointer<TRiodoracuFrame>, 24> madeRows;

TRiodoracuFrame* rowOfSlot(int slot) {
    QPointer<TRiodoracuFrame>& row = madeRows[slot];
    if (!row || row->parentWidget() != page()->RidorakuRows) {
        row = new TRiodoracuFrame(page()->RidorakuRows);
        row->hide();
    }
    return row;
}

// A row made earlier and on the page now: filling it costs far less than
// showing a row again.
TRiodoracuFrame* rowOnPage(int slot) {
    TRiodoracuFrame* row = madeRows[slot];
    return row && row->parentWidget() == page()->RidorakuRows && !row->isHidden() ? row : nullptr;
}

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

QString languageText(const TMemIniFile& language, const char* key, const QString& fallback) {
    return language.ReadString(QStringLiteral("language"), QLatin1String(key), fallback);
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

// Shows the rows of the table and hides the other rows made. A row keeps its
// visibility between builds: hiding all and showing them again made Qt walk
// every control of every row twice more at each build.
void RidorakuPage::showTableRows() {
    for (int slot = 0; slot < 24; ++slot) {
        TRiodoracuFrame* row = madeRows[slot];
        if (row && RyodorakuFrames[slot] != row)
            row->hide();
    }
    for (TRiodoracuFrame* row : RyodorakuFrames)
        if (row)
            row->show();
}

// The rows are hidden while they are off screen: showing the page or the row
// area then walks no row out of view, and the build shows those in view.
void RidorakuPage::hideRowsOffScreen() {
    if (!page()->isHidden() && !page()->RidorakuBox->isHidden())
        return;
    for (TRiodoracuFrame* row : madeRows)
        if (row)
            row->hide();
}

void RidorakuPage::forgetDueRows() {
    plan.due.fill(false);
}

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
