// Applies the main window's key table to the windows that exist.
#include "ClientPanel.h"
#include "ControlClass.h"
#include "DataSource.h"
#include "DataUnit.h"
#include "DelForm.h"
#include "DeseaseForm.h"
#include "DeseasePanel.h"
#include "DiagnosticPanel.h"
#include "Form2.h"
#include "Form3.h"
#include "GraphicPanel.h"
#include "InquirerPanel.h"
#include "InternetPanel.h"
#include "LoadFreqUnit.h"
#include "MainWindowKeyTable.h"
#include "MainWindowLanguage.h"
#include "MessageTexts.h"
#include "OpenPointPanel.h"
#include "PasswordUnit.h"
#include "PlanPanel.h"
#include "Player.h"
#include "PrintPanel.h"
#include "PrintUnit.h"
#include "RedactorPoint.h"
#include "ReminderList.h"
#include "RidorakuPanel.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "TablePanel.h"
#include "TreatmentCommentUnit.h"
#include "TreatmentPanel.h"
#include "ULocalization.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QQueue>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace {

// Gives the window whose components a row names, or null while that panel or form has not been
// made; every lookup in it then finds nothing, so rows of windows not made yet are passed over.
QObject* ownerWindow(TShell* Form, TextOwner owner) {
    switch (owner) {
    case TextOwner::ClientPanel:
        return Form->BuiltPanel(PanelButton::Clients);
    case TextOwner::DiagnosticPanel:
        return Form->BuiltPanel(PanelButton::Test);
    case TextOwner::GraphicPanel:
        return Form->BuiltPanel(PanelButton::Graph);
    case TextOwner::RidorakuPanel:
        return Form->BuiltPanel(PanelButton::Ridoraku);
    case TextOwner::InquirerPanel:
        return Form->BuiltPanel(PanelButton::Inquirer);
    case TextOwner::TreatmentPanel:
        return Form->BuiltPanel(PanelButton::Treatment);
    case TextOwner::TablePanel:
        return Form->BuiltPanel(PanelButton::Tables);
    case TextOwner::DeseasePanel:
        return Form->BuiltPanel(PanelButton::Desease);
    case TextOwner::OpenPointPanel:
        return Form->BuiltPanel(PanelButton::OpenPoint);
    case TextOwner::PlanPanel:
        return Form->BuiltPanel(PanelButton::Plan);
    case TextOwner::PrintPanel:
        return Form->BuiltPanel(PanelButton::Print);
    case TextOwner::SettingsPanel:
        return Form->BuiltPanel(PanelButton::Settings);
    case TextOwner::InternetPanel:
        return Form->BuiltPanel(PanelButton::Internet);
    case TextOwner::DelForm:
        return DelForm.Built();
    case TextOwner::DeseaseForm:
        return DeseaseForm.Built();
    case TextOwner::Form2:
        return Form2.Built();
    case TextOwner::Form3:
        return Form3.Built();
    case TextOwner::LoadFreqForm:
        return LoadFreqForm.Built();
    case TextOwner::PasswordForm:
        return PasswordForm.Built();
    case TextOwner::Player:
        return Player.Built();
    case TextOwner::PrintForm:
        return PrintForm.Built();
    case TextOwner::RedactorPoint:
        return RedactorPoint.Built();
    case TextOwner::ReminderForm:
        return ReminderForm;
    case TextOwner::TreatmentComment:
        return TreatmentComment.Built();
    }
    // Reached only by a value outside TextOwner, since every enumerator has its case above.
    return nullptr;
}

// The components of the windows one pass of captions reaches, by name: each
// window is walked once, where a walk per caption went through a whole panel
// for every control the panel has not made yet.
class ComponentIndex {
public:
    // The component of `window` named `name`, nearest first, without
    // entering another form or frame.
    QObject* find(QObject* window, const char* name);

private:
    // One name table per window, filled on the first lookup in it and kept for the index's life.
    // An index lives for one pass, so a component made after the pass is seen by the next one.
    QHash<QObject*, QHash<QString, QObject*>> byWindow_;
};

QObject* ComponentIndex::find(QObject* window, const char* name) {
    if (!window)
        return nullptr;
    // Breadth-first walk, so the first object met under a name is the nearest; a deeper namesake
    // never replaces it.
    auto it = byWindow_.constFind(window);
    if (it == byWindow_.constEnd()) {
        QHash<QString, QObject*> names;
        QQueue<QObject*> queue;
        queue.enqueue(window);
        while (!queue.isEmpty()) {
            for (QObject* child : queue.dequeue()->children()) {
                // A child that owns components of its own is neither indexed nor entered, so names
                // inside another form or frame stay out of this window's table.
                if (IsComponentOwner(child))
                    continue;
                if (!names.contains(child->objectName()))
                    names.insert(child->objectName(), child);
                queue.enqueue(child);
            }
        }
        it = byWindow_.insert(window, names);
    }
    // Null when no component of the window has the name.
    return it->value(QLatin1String(name));
}

// Declared ahead because rowCaption and captionOf call each other to resolve copies.
QString captionOf(const MainWindowLanguage& texts, TShell* Form, ComponentIndex& components,
                  const char* component, TextOwner owner);

// A row's caption; a copy shows what its source shows.
QString rowCaption(const MainWindowLanguage& texts, TShell* Form, ComponentIndex& components,
                   const CaptionRow& row) {
    // A copy ignores its own `before` and `after` and shows the source's whole caption, including
    // the source's own `before` and `after`.
    if (!row.key)
        return captionOf(texts, Form, components, row.builtIn, row.owner);
    // The language file's text for the key, or `builtIn`, the English text, when the file lacks
    // the key. For example, `before` "(", text "Start", `after` ")" gives "(Start)".
    return QString::fromLatin1(row.before) + texts.Text(row.key, row.builtIn) +
           QString::fromLatin1(row.after);
}

// The caption of the component a copy names (the names copies take are
// those of one component each): what its row gives; a component without a
// row keeps its designed caption.
QString captionOf(const MainWindowLanguage& texts, TShell* Form, ComponentIndex& components,
                  const char* component, TextOwner owner) {
    // Matches by component name alone, not owner, which is enough because each name a copy takes
    // belongs to one component.
    for (const CaptionRow& row : CaptionRows())
        if (qstrcmp(row.component, component) == 0)
            return rowCaption(texts, Form, components, row);
    // No row for the source: its caption as it stands now. Only labels and buttons give one; any
    // other kind gives an empty string.
    QObject* designed = components.find(ownerWindow(Form, owner), component);
    if (auto* label = qobject_cast<QLabel*>(designed))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(designed))
        return button->text();
    return QString();
}

// An index past the last item changes nothing; components other than combo boxes and list widgets
// are left as they are.
void setItem(QObject* component, int index, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(component)) {
        if (index < combo->count())
            combo->setItemText(index, text);
    } else if (auto* list = qobject_cast<QListWidget*>(component)) {
        if (QListWidgetItem* item = list->item(index))
            item->setText(text);
    }
}

// The label's width follows its caption; `right` is where it must end.
void placeLabelBefore(QWidget* label, int right) {
    // Width first, then the position, so the right edge lands on `right` whatever the new
    // caption's width is. For example, right 200 and width 60 put x at 140; y is kept.
    label->adjustSize();
    label->move(right - label->width(), label->y());
}

// A check box takes its caption's width; `after`, on its line, moves right
// from its designed place by the width the caption added.
void followCaption(QWidget* box, std::initializer_list<QWidget*> after) {
    box->adjustSize();
    // Only the width beyond 22 shifts the followers, and never negatively. For example, a box 80
    // wide shifts them by 58.
    const int shift = std::max(0, box->width() - 22);
    for (QWidget* w : after) {
        // The designed x is recorded on the first call only, so a later language change shifts
        // from the designed place rather than adding to the last shift.
        if (!w->property("designX").isValid())
            w->setProperty("designX", w->x());
        w->move(w->property("designX").toInt() + shift, w->y());
    }
}

// Null when the treatment panel is not built, the name is absent, or the component is not a
// widget.
QWidget* widgetIn(TShell* Form, ComponentIndex& components, TextOwner owner, const char* name) {
    return qobject_cast<QWidget*>(components.find(ownerWindow(Form, owner), name));
}

} // namespace

// Labels whose place depends on their width, after their captions.
void PlaceLabelsByCaption(TShell* Form) {
    // The waiting label ends 5 pixels before the time edit.
    if (TDiagnosticPanel* p = Form->Built<TDiagnosticPanel>(PanelButton::Test))
        placeLabelBefore(p->WaitingLabel, p->TimeEdit->x() - 5);
    if (TOpenPointPanel* p = Form->Built<TOpenPointPanel>(PanelButton::OpenPoint)) {
        p->left->adjustSize();
        p->right->adjustSize();
        // The right caption starts 10 pixels after the left one's new right edge, so both must be
        // sized first.
        p->right->move(p->left->x() + p->left->width() + 10, p->right->y());
    }
    using enum TextOwner;
    // One index for the whole placement pass, so the treatment panel is walked once for all the
    // names below.
    ComponentIndex components;
    QWidget* label52 = widgetIn(Form, components, TreatmentPanel, "Label52");
    QWidget* freqTimer = widgetIn(Form, components, TreatmentPanel, "FreqTimer");
    QWidget* freqFreq = widgetIn(Form, components, TreatmentPanel, "FreqFreq");
    QWidget* label51 = widgetIn(Form, components, TreatmentPanel, "Label51");
    // The placements run right to left, each against the x just set: Label52 ends 7 before
    // FreqTimer, FreqFreq ends 7 before Label52, and Label51 ends 2 before FreqFreq. Reordering
    // them would use stale positions.
    if (label52 && freqTimer && freqFreq && label51) {
        placeLabelBefore(label52, freqTimer->x() - 7);
        freqFreq->move(label52->x() - 7 - freqFreq->width(), freqFreq->y());
        placeLabelBefore(label51, freqFreq->x() - 2);
    }
    // The colour players' "auto next" boxes take their captions' width; the
    // controls after them on their lines move right by as much.
    if (TTreatmentPanel* t = Form->Built<TTreatmentPanel>(PanelButton::Treatment)) {
        followCaption(t->SendAutoNext,
                      {t->SendMinEdit, t->SendSecEdit, t->SendPlay, t->SendPlayImage, t->SendPause,
                       t->SendPauseImage, t->StopColorButton, t->StopColorButtonImage});
        followCaption(t->AutoNextTreat, {t->TaskMin, t->TaskSec, t->TwoColorBox});
        // Sized after it has been moved, so its caption can grow to the right from its new place.
        t->TwoColorBox->adjustSize();
    }
    // "Use" and its two sources follow one another on their line.
    QWidget* label64 = widgetIn(Form, components, TreatmentPanel, "Label64");
    QWidget* useTable = widgetIn(Form, components, TreatmentPanel, "UseTable");
    QWidget* useList = widgetIn(Form, components, TreatmentPanel, "sRadioButton4");
    if (label64 && useTable && useList) {
        label64->adjustSize();
        // Never left of x 50. For example, Label64 at x 10 and 30 wide gives 44, so UseTable goes
        // to 50 and the list follows 4 pixels after its right edge.
        useTable->move(std::max(50, label64->x() + label64->width() + 4), useTable->y());
        useList->move(useTable->x() + useTable->width() + 4, useList->y());
    }
    QWidget* label53 = widgetIn(Form, components, TreatmentPanel, "Label53");
    QWidget* freqMin = widgetIn(Form, components, TreatmentPanel, "FreqMin");
    if (label53 && freqMin)
        placeLabelBefore(label53, freqMin->x() - 3);
}

namespace {

// The key table's rows of `only`, or of every window when it is empty.
void applyRows(const MainWindowLanguage& texts, TShell* Form, std::optional<TextOwner> only) {
    // Each call builds its own index, so windows made since the last call are walked afresh.
    ComponentIndex components;
    // An empty `only` takes every row; otherwise only that window's rows are applied.
    for (const CaptionRow& row : CaptionRows())
        if (!only || row.owner == *only)
            if (QObject* component = components.find(ownerWindow(Form, row.owner), row.component))
                SetComponentCaption(component, rowCaption(texts, Form, components, row));
    for (const ItemRow& row : ItemRows()) {
        if (only && row.owner != *only)
            continue;
        QObject* component = components.find(ownerWindow(Form, row.owner), row.component);
        if (!component)
            continue;
        // A copy item (no key) takes the current caption of the component that `builtIn` names,
        // resolved as captions are.
        setItem(component, row.index,
                row.key ? texts.Text(row.key, row.builtIn)
                        : captionOf(texts, Form, components, row.builtIn, row.owner));
    }
}

void graphHints(const MainWindowLanguage& texts, TShell* Form) {
    // Each hint's key is the button's object name plus "Hint"; without it the tooltip falls back
    // to the button's "builtInHint" property.
    if (TGraphicPanel* g = Form->Built<TGraphicPanel>(PanelButton::Graph))
        for (QToolButton* button : {g->GR1, g->GR2, g->GR3, g->GR4, g->GR5})
            button->setToolTip(texts.Text(button->objectName() + QStringLiteral("Hint"),
                                          button->property("builtInHint").toString()));
}

void meridianTitles(TShell* Form) {
    if (TSettingsPanel* p = Form->Built<TSettingsPanel>(PanelButton::Settings)) {
        const TMessageTexts& t = MessageTexts();
        // Row 0 of the grid holds the five headings; they are read from the text members, so these
        // must be set first.
        const QString titles[] = {t.TextNumMer, t.TextNameMer, t.TextNewNameMer, t.TextLeft2, t.TextRight2};
        for (int column = 0; column < 5; ++column)
            if (QTableWidgetItem* cell = p->MeridianNameGrid->item(0, column))
                cell->setText(titles[column]);
    }
}

} // namespace

// Order matters: the text members are set before meridianTitles reads them, and placement runs
// last because it depends on the widths of the captions set before it.
void ApplyMainWindowTexts(const MainWindowLanguage& texts, TShell* Form) {
    applyRows(texts, Form, std::nullopt);
    for (QToolButton* button : Form->PanelButtons()) {
        button->setText(texts.Text(button->objectName() + QStringLiteral("Caption"),
                                   button->property("builtInCaption").toString()));
        // With no hint key in the file, the panel button's tooltip becomes empty.
        button->setToolTip(texts.Text(button->objectName() + QStringLiteral("Hint"), QString()));
    }
    graphHints(texts, Form);
    for (const TextMemberRow& row : TextMemberRows())
        MessageTexts().*row.member = texts.Text(row.key, row.builtIn) + QString::fromLatin1(row.after);
    meridianTitles(Form);
    // The grid column titles of the tests and disease-frequency sources follow the language too,
    // when those sources exist.
    if (DataModule2 && DataModule2->TestsDataSource)
        DataModule2->TestsDataSource->SetTitle(QStringLiteral("TEST_DATE"),
                                               texts.Text("TestDateTime", "Test Date Time"));
    if (DataModule2 && DataModule2->FreqDesDataSource)
        DataModule2->FreqDesDataSource->SetTitle(QStringLiteral("DESEASE"),
                                                 texts.Text("DeseaseName", "Disease name"));
    PlaceLabelsByCaption(Form);
}

void ApplyFormTexts(const MainWindowLanguage& texts, TShell* Form, TextOwner owner) {
    applyRows(texts, Form, owner);
}

void ApplyPanelTexts(const MainWindowLanguage& texts, TShell* Form, PanelButton button) {
    // Indexed by the PanelButton value, so its order must follow that enum (as the panel entries
    // list it), not TextOwner's order, where Inquirer precedes Treatment and Settings precedes
    // Internet.
    static constexpr TextOwner owners[] = {
        TextOwner::ClientPanel,   TextOwner::DiagnosticPanel, TextOwner::GraphicPanel,
        TextOwner::RidorakuPanel, TextOwner::TreatmentPanel,  TextOwner::InquirerPanel,
        TextOwner::TablePanel,    TextOwner::DeseasePanel,    TextOwner::OpenPointPanel,
        TextOwner::PlanPanel,     TextOwner::PrintPanel,      TextOwner::InternetPanel,
        TextOwner::SettingsPanel};
    applyRows(texts, Form, owners[static_cast<int>(button)]);
    // Graph hints and meridian titles each check their own panel, so running them for any panel
    // only refreshes what is built.
    graphHints(texts, Form);
    meridianTitles(Form);
    // Placement again, as this panel's labels have only now taken their captions.
    PlaceLabelsByCaption(Form);
}
