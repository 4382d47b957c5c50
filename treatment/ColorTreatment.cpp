/*
 * Keeps the colour treatment of 24 point records, with two colours each as "r/g/b/" text in
 * TTreat_vect, and shows record i on cells 2i and 2i+1 of ZoneCells. A test's colours are stored
 * as one TREATMENT text in ColorTreatmentTable, in the row filtered by test and client code. That
 * text holds 24 items, each ended by "&", ordered by side and meridian row through
 * FindPointByLabel. Loading parses that text, or proposes defaults from each record's deviation
 * sign when it is missing or blank. Saving writes only when the text differs from StoredColorText.
 * The palette slots and the selected cell's blink are handled here as well.
 */
#include "ColorTreatment.h"

#include "ClickShape.h"
#include "ColorPlayer.h"
#include "DataUnit.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "TreatmentPanel.h"
#include "TreatmentUnit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

int ZoneBlinkTicks = 0;

namespace {

const QString NoColor = QStringLiteral("0/0/0/");

// What the colours stored for the shown test would be written as, as last
// loaded or saved: a save that would write the same text writes nothing, so
// looking at a test never stores it.
QString StoredColorText;

// Returns no colour when the dialog is cancelled; SetSlotColorDialog puts another chooser in its
// place.
SlotColorDialog slotColorDialog = [](const QColor& current) -> std::optional<QColor> {
    const QColor picked = QColorDialog::getColor(current, Shell()->Window());
    return picked.isValid() ? std::optional<QColor>(picked) : std::nullopt;
};

TTreatmentPanel* panel() {
    return Shell()->Panel<TTreatmentPanel>();
}

// The proposed colours per meridian row: below the mean, then above it.
struct DefaultColors {
    const char* below1;
    const char* below2;
    const char* above1;
    const char* above2;
};
// Indexed by a record's meridian, 0 to 11; a null entry leaves that colour of the record as it
// was.
const DefaultColors Defaults[12] = {
    {"0/247/255/", nullptr, "255/108/0/", nullptr},            // Lu
    {"255/0/0/", nullptr, "82/181/42/", nullptr},              // Pc
    {"255/253/65/", nullptr, "169/2/223/", nullptr},           // Ht
    {"0/247/255/", "169/2/223/", "255/108/0/", "255/253/65/"}, // Lv
    {"255/253/65/", "82/181/42/", "255/0/0/", "169/2/223/"},   // Sp
    {"255/0/0/", "255/108/0/", "82/181/42/", "0/247/255/"},    // Ki
    {"82/181/42/", "0/247/255/", "255/0/0/", "255/108/0/"},    // Li
    {"255/0/0/", "169/2/223/", "255/253/65/", "82/181/42/"},   // Th
    {"255/108/0/", "255/253/65/", "0/247/255/", "169/2/223/"}, // Si
    {"255/0/0/", nullptr, "82/181/42/", nullptr},              // St
    {"169/2/223/", nullptr, "255/253/65/", nullptr},           // Gb
    {"255/108/0/", nullptr, "0/247/255/", nullptr},            // Bl
};

// The colour text of up to three "/"-ended channels, or none when one of
// them is missing or not a number.
std::optional<QString> readColor(const QStringList& channels) {
    // Example: {" 12", "0", "255"} gives "12/0/255/"; values above 255 are kept as text and only
    // wrapped when ColorFromText reads them.
    if (channels.size() != 3)
        return std::nullopt;
    QStringList out;
    for (const QString& c : channels) {
        bool ok = false;
        const int v = c.trimmed().toInt(&ok);
        if (!ok || v < 0)
            return std::nullopt;
        out << QString::number(v);
    }
    return out.join(QLatin1Char('/')) + QLatin1Char('/');
}

int zoneIndex(const TShape* cell) {
    const auto& cells = panel()->ZoneCells;
    for (int k = 0; k < static_cast<int>(cells.size()); ++k)
        if (cells[k] == cell)
            return k;
    return -1;
}

// The colour text a cell shows: the first colour for an "M" cell, else the second.
QString& cellColorText(int k) {
    TTreatRecord& r = TTreat_vect[k / 2];
    return panel()->ZoneCells[k]->objectName().startsWith(QLatin1Char('M')) ? r.color1 : r.color2;
}

} // namespace

QString ColorText(const QColor& color) {
    return QStringLiteral("%1/%2/%3/").arg(color.red()).arg(color.green()).arg(color.blue());
}

QColor ColorFromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('/'));
    int channel[3] = {0, 0, 0};
    // Only parts followed by a "/" count: "10/20/" splits into three parts, so red is 10, green 20
    // and blue stays 0. A part that is not a number reads as 0.
    for (int i = 0; i < 3 && i < parts.size() - 1; ++i)
        channel[i] = parts[i].toInt() % 256;
    // Channels wrap at 256 and lose their sign, so "300" reads as 44 and "-5" as 5.
    return QColor(qAbs(channel[0]), qAbs(channel[1]), qAbs(channel[2]));
}

bool FindTreatmentRow(TIBTable* table, const TreatmentTestKey& key) {
    // An empty key returns false without touching the table's filter.
    if (key.IsEmpty())
        return false;
    // The test's code finds the row through its index; the client's code
    // keeps a row of another client with the same test code out.
    table->SetFilter(TFilter::Equal(QStringLiteral("CODE_TEST"), key.testCode)
                         .And(TFilter::SameText(QStringLiteral("CODE_CLIENT"), key.clientCode.toUpper())));
    table->SetFiltered(true);
    table->First();
    // The table stays filtered and on the found row, which StoreTreatmentRow's Edit then changes.
    return !table->Eof();
}

bool FindColorTreatmentRow() {
    return FindTreatmentRow(DataModule2->ColorTreatmentTable, ShownTreatmentTest);
}

bool FindPunctTreatmentRow(const TreatmentTestKey& test) {
    return FindTreatmentRow(DataModule2->PunctTreatmentTable, test);
}

void StoreTreatmentRow(TIBTable* table, bool found, const TreatmentTestKey& test, const QString& text) {
    if (found) {
        table->Edit();
    } else {
        table->Insert();
        table->FieldByName(QStringLiteral("COMMENT")).SetAsString(EmptyText);
    }
    try {
        table->FieldByName(QStringLiteral("TREATMENT")).SetAsString(text);
        table->FieldByName(QStringLiteral("CODE_TEST")).SetAsString(test.testCode);
        table->FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(test.clientCode);
        table->Post();
    } catch (...) {
        table->Cancel();
        throw;
    }
}

int FindPointByLabel(int side, int row) {
    const int first = side == 0 ? 0 : 12;
    // Example: side 1, row 3 looks at records 12 to 23 for meridian 3 and, without one, takes
    // record 15.
    for (int i = first; i < first + 12; ++i)
        if (TTreat_vect[i].meridian == row)
            return i;
    return first + row;
}

QString ColorTreatmentText() {
    QString text;
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 12; ++row) {
            const TTreatRecord& r = TTreat_vect[FindPointByLabel(side, row)];
            // Each item is six channels and an "&", e.g. "0/0/0/255/0/0/&".
            text += r.color1 + r.color2 + QLatin1Char('&');
        }
    return text;
}

void ParseColorTreatment(const QString& treatment) {
    const QStringList items = treatment.split(QLatin1Char('&'));
    for (int j = 0; j < 24; ++j) {
        TTreatRecord& r = TTreat_vect[FindPointByLabel(j / 12, j % 12)];
        // A missing item gives no channels, so both colours become NoColor.
        const QStringList channels = j < items.size() ? items[j].split(QLatin1Char('/')) : QStringList();
        // Six channels, each ended by "/", leave an empty text after the last.
        r.color1 = readColor(channels.mid(0, 3)).value_or(NoColor);
        // A bad or missing channel clears only its own colour: "1/2/3/&" keeps the first colour
        // and sets the second to NoColor.
        r.color2 = readColor(channels.mid(3, 3)).value_or(NoColor);
    }
}

void LoadColorTreatment() {
    TIBTable* table = DataModule2->ColorTreatmentTable;
    // A row with a blank TREATMENT is treated like no row.
    if (FindColorTreatmentRow() &&
        !table->FieldByName(QStringLiteral("TREATMENT")).AsString().trimmed().isEmpty()) {
        ParseColorTreatment(table->FieldByName(QStringLiteral("TREATMENT")).AsString());
        ApplyPointColors();
    } else {
        ClearAllPointColors();
        DefaultPointColors();
        ApplyPointColors();
    }
    StoredColorText = ColorTreatmentText();
}

void SaveColorTreatment() {
    if (ShownTreatmentTest.IsEmpty())
        return;
    const QString text = ColorTreatmentText();
    if (text == StoredColorText)
        return;
    // The row is looked up again at save time. StoredColorText moves on only after the store
    // succeeds, so a failed store is tried again on the next save.
    StoreTreatmentRow(DataModule2->ColorTreatmentTable, FindColorTreatmentRow(), ShownTreatmentTest, text);
    StoredColorText = text;
}

void DefaultPointColors() {
    for (TTreatRecord& r : TTreat_vect) {
        const DefaultColors& d = Defaults[r.meridian];
        const char* first = nullptr;
        const char* second = nullptr;
        // A deviation with neither sign leaves both colours unchanged.
        if (r.deviation.startsWith(QLatin1Char('-'))) {
            first = d.below1;
            second = d.below2;
        } else if (r.deviation.startsWith(QLatin1Char('+'))) {
            first = d.above1;
            second = d.above2;
        }
        if (first)
            r.color1 = QLatin1String(first);
        if (second)
            r.color2 = QLatin1String(second);
    }
}

void ApplyPointColors() {
    for (int i = 0; i < 24; ++i)
        ApplyPointColorPair(TTreat_vect[i].color1, TTreat_vect[i].color2, i);
}

void ApplyPointColorPair(const QString& color1, const QString& color2, int record) {
    auto& cells = panel()->ZoneCells;
    cells[2 * record]->SetBrushColor(ColorFromText(color1));
    cells[2 * record + 1]->SetBrushColor(ColorFromText(color2));
}

void PickPaletteColor(int red, int green, int blue) {
    const int k = zoneIndex(panel()->SelectedZone);
    if (k < 0)
        return;
    // Only the record's text changes here; Shape20MouseDown sets the cell's brush itself.
    cellColorText(k) = ColorText(QColor(red, green, blue));
}

void ClearSelectedZoneColor() {
    const int k = zoneIndex(panel()->SelectedZone);
    // The selection is cleared even when it is not one of the cells.
    if (k >= 0) {
        panel()->TimerZone->stop();
        panel()->SelectedZone->show();
        panel()->SelectedZone->SetBrushColor(Qt::black);
        cellColorText(k) = NoColor;
    }
    panel()->SelectedZone = nullptr;
}

void ClearAllPointColors() {
    for (TShape* cell : panel()->ZoneCells)
        cell->SetBrushColor(Qt::black);
    // Only the shown colours are cleared; the stored row changes when SaveColorTreatment writes
    // the new text.
    for (TTreatRecord& r : TTreat_vect)
        r.color1 = r.color2 = NoColor;
}

void InitColorPage() {
    // Texts only; the cells' brushes are left as they are.
    for (TTreatRecord& r : TTreat_vect)
        r.color1 = r.color2 = NoColor;
}

void BuildColorSlots(TShell* Form) {
    TTreatmentPanel* p = Form->Panel<TTreatmentPanel>();
    for (int i = 0; i < 10; ++i)
        p->ColorSlotPairs[i] = {p->Slots[i], p->Fons[i]};
}

void SetSlotColorDialog(SlotColorDialog dialog) {
    slotColorDialog = std::move(dialog);
}

void TTreatmentPanel::ML_1MouseDown(QObject* Sender) {
    // Choosing a cell is ignored while the colour programme's timer runs.
    if (TaskTimer->isActive())
        return;
    TimerZone->start();
    ZoneBlinkTicks = 0;
    // The previous cell is shown first, so it is not left hidden halfway through its blink.
    if (SelectedZone)
        SelectedZone->show();
    // A sender that is not a TShape clears the selection.
    SelectedZone = dynamic_cast<TShape*>(Sender);
}

void TTreatmentPanel::Shape20MouseDown(QObject* Sender) {
    auto* slot = dynamic_cast<TShape*>(Sender);
    if (!slot)
        return;
    SelectedColorSlot = slot;
    ShowSlotFrame();
    // With a cell selected, a press on a slot colours that cell and its record's text.
    if (SelectedZone) {
        const QColor color = slot->BrushColor();
        SelectedZone->SetBrushColor(color);
        PickPaletteColor(color.red(), color.green(), color.blue());
    }
}

void TTreatmentPanel::Shape20MouseUp(QObject* Sender, Qt::MouseButton Button) {
    auto* slot = dynamic_cast<TShape*>(Sender);
    if (!slot || Button != Qt::RightButton)
        return;
    // A cancelled dialog leaves the slot's colour unchanged.
    if (const std::optional<QColor> picked = slotColorDialog(slot->BrushColor()))
        slot->SetBrushColor(*picked);
}

void TTreatmentPanel::sButton13Click(QObject*) {
    ClearSelectedZoneColor();
}

void TTreatmentPanel::sButton14Click(QObject*) {
    ClearAllPointColors();
}

void TTreatmentPanel::ActivePanelBoxClick(QObject*) {
    // Checked enables the slot player's controls and disables the colour programme's, the
    // cell-clearing buttons included.
    const bool slots = ActivePanelBox->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{SendAutoNext, SendMinEdit, SendSecEdit, SendPlay, SendPlayImage,
                                         SendPause, SendPauseImage, StopColorButton, StopColorButtonImage})
        w->setEnabled(slots);
    for (QWidget* w : std::initializer_list<QWidget*>{
             AutoNextTreat, TaskMin, TaskSec, TwoColorBox, PlayTaskButton, PlayTaskButtonImage,
             PauseTaskButton, PauseTaskButtonImage, StopTaskButton, StopTaskButtonImage, sButton13,
             sButton13Image, sButton14, sButton14Image})
        w->setEnabled(!slots);
    if (slots) {
        Panel1->hide();
        // ButtonPanel takes Panel1's vertical place while Panel1 is hidden.
        ButtonPanel->move(ButtonPanel->x(), Panel1->y());
        ButtonPanel->show();
    } else {
        ButtonPanel->hide();
        Panel1->show();
    }
}

void TTreatmentPanel::Color_FreqChange(QObject*) {
    // The unit is the language's, set when the language is applied.
    const QVariant unit = HzLabel->property("unit");
    HzLabel->setText(QString::number(Color_Freq->value()) + QLatin1Char(' ') +
                     (unit.isValid() ? unit.toString() : QStringLiteral("Hz")));
}

// The selected point-colour cell blinks for ten ticks and ends visible.
void TTreatmentPanel::TimerZoneTimer(QObject*) {
    TShape* zone = SelectedZone;
    // The count rises before the test: ticks 1 to 9 toggle the cell, and tick 10 shows it and
    // stops the timer.
    if (++ZoneBlinkTicks >= 10) {
        ZoneBlinkTicks = 0;
        if (zone)
            zone->show();
        TimerZone->stop();
        return;
    }
    if (zone)
        zone->setVisible(!zone->isVisible());
}
