/*
 * Builds the print panel's controls at fixed positions in four columns. The first column holds the
 * section check boxes in a scroll area. The second holds stencil selection and the print order.
 * The third holds stencil creation, with header and footer editors and the stencil grid. The
 * fourth holds the recommendation catalogue, with an overlay panel for its check list. The helpers
 * in the anonymous namespace create each kind of control through MakeControl with a control class
 * name and a geometry. The constructor fills the order list from OrderedBoxes, so every section
 * box must exist before that loop runs. It ends by binding the stencil grid and passing the panel
 * to ConnectPrintPanel, which wires the events.
 */
#include "PrintPanel.h"

#include "ColumnLimit.h"
#include "ControlClass.h"
#include "DataSource.h"
#include "DataUnit.h"
#include "PrintStencils.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace {

// The section number is stored as the dynamic property "Tag", where handlers can read it from the
// box. Every section box sits at x 14 and is 170 by 18, so callers give only the top.
QCheckBox* sectionBox(QWidget* area, const char* name, const char* caption, int tag, int top) {
    auto* box = MakeControl<QCheckBox>(area, name, "TsCheckBox", QLatin1String(caption));
    box->setProperty("Tag", tag);
    box->setGeometry(14, top, 170, 18);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const char* caption, const QRect& where) {
    auto* l = MakeControl<QLabel>(parent, name, "TsLabel", QLatin1String(caption));
    l->setGeometry(where);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, const QRect& where) {
    auto* b = MakeControl<QPushButton>(parent, name, "TsButton", QLatin1String(caption));
    b->setGeometry(where);
    return b;
}

// A click label gets a pointing-hand cursor so it reads as clickable. Its action comes from the
// OnClick that ConnectPrintPanel assigns.
TClickLabel* link(QWidget* parent, const char* name, const char* caption, const QRect& where) {
    auto* l = MakeControl<TClickLabel>(parent, name, "TsLabel", QLatin1String(caption));
    l->setGeometry(where);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// The icon is looked up by name in the desktop icon theme. If the theme lacks that name the icon
// is null, and only the tooltip is left to identify the 24 by 24 button.
QToolButton* tool(QWidget* parent, const char* name, const char* icon, const char* tip, int left, int top) {
    auto* t = MakeControl<QToolButton>(parent, name, "TImage");
    t->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    t->setToolTip(QLatin1String(tip));
    t->setGeometry(left, top, 24, 24);
    return t;
}

// Each editor fills its 300 by 110 panel. It has no horizontal scroll bar and wraps at the
// widget's width, so long lines break at the editor's edge instead of scrolling sideways.
QTextEdit* editor(QFrame* panel, const char* name) {
    auto* e = MakeControl<QTextEdit>(panel, name, "TsRichEdit");
    e->setGeometry(0, 0, 300, 110);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setLineWrapMode(QTextEdit::WidgetWidth);
    return e;
}

} // namespace

TPrintPanel::TPrintPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PrintPanel"));
    SetControlClass(this, "TsPanel");

    sScrollBox2 = MakeControl<QScrollArea>(this, "sScrollBox2", "TsScrollBox");
    sScrollBox2->setGeometry(8, 8, 202, 520);
    // SectionArea is at least 560 high, so the list scrolls once the scroll box is shorter than
    // that. Being widget-resizable lets the content follow the box's width.
    SectionArea = new QWidget;
    SectionArea->setObjectName(QStringLiteral("SectionArea"));
    SectionArea->setMinimumSize(184, 560);
    sScrollBox2->setWidget(SectionArea);
    sScrollBox2->setWidgetResizable(true);
    ClientsDatalabel = label(SectionArea, "ClientsDatalabel", "Client's data", QRect(8, 6, 170, 18));
    // Tags run 0 to 5 and 7 to 12; no box carries 6. Rows are about 18 apart, with extra gaps
    // below the diagram and histogram boxes.
    FIOBox = sectionBox(SectionArea, "FIOBox", "Full name", 0, 27);
    BirthDayBox = sectionBox(SectionArea, "BirthDayBox", "Birth date", 1, 45);
    RegistrDateBox = sectionBox(SectionArea, "RegistrDateBox", "Registration date", 2, 63);
    TestingDateBox = sectionBox(SectionArea, "TestingDateBox", "Testing date", 3, 81);
    Graphics = label(SectionArea, "Graphics", "Kind of Graphics", QRect(8, 112, 170, 18));
    CircleDiagBox = sectionBox(SectionArea, "CircleDiagBox", "Circle diagram", 4, 139);
    HistogramBox = sectionBox(SectionArea, "HistogramBox", "Histogram", 5, 189);
    GeneralGraphBox = sectionBox(SectionArea, "GeneralGraphBox", "General graphics", 7, 247);
    Label85 = label(SectionArea, "Label85", "Recommendations", QRect(8, 292, 170, 18));
    // Treatment, Acupressure and Symptoms start just below Recommendations, at 336, 358 and 380.
    // BuildRecommendationChecks moves them down when it adds a box per stored recommendation from
    // 338.
    RecomendationBox = sectionBox(SectionArea, "RecomendationBox", "Recommendations", 8, 316);
    MonitoringBox = sectionBox(SectionArea, "MonitoringBox", "Observation prescription", 9, 402);
    // MonitoringBox stays hidden, but it is still one of SectionBoxes and gets a toggle
    // connection. It is left out of OrderedBoxes and so has no row in the order list.
    MonitoringBox->hide();
    TreatmentBox = sectionBox(SectionArea, "TreatmentBox", "Treatment", 10, 336);
    AcupressBox = sectionBox(SectionArea, "AcupressBox", "Acupressure", 11, 358);
    SymptomBox = sectionBox(SectionArea, "SymptomBox", "Symptoms", 12, 380);

    Label74 = label(this, "Label74", "Selection of stencils", QRect(216, 8, 230, 18));
    StencilsBox = MakeControl<QComboBox>(this, "StencilsBox", "TsComboBox");
    StencilsBox->setEditable(true);
    StencilsBox->setGeometry(216, 28, 230, 24);
    Label93 = label(this, "Label93", "Print order", QRect(216, 60, 230, 18));
    OrderBox = MakeControl<QListWidget>(this, "OrderBox", "TsCheckListBox");
    OrderBox->setGeometry(216, 80, 200, 230);
    // One unchecked, user-checkable row per visible section, in OrderedBoxes order and with the
    // box's text. This gives eleven rows whose texts match the section boxes.
    for (QCheckBox* box : OrderedBoxes()) {
        auto* item = new QListWidgetItem(box->text(), OrderBox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The order list stays disabled until a stencil row is clicked in the grid.
    OrderBox->setEnabled(false);
    UpOrder = tool(this, "UpOrder", "go-up", "Up", 422, 80);
    DownOrder = tool(this, "DownOrder", "go-down", "Down", 422, 110);
    PrintData = button(this, "PrintData", "Print", QRect(216, 320, 110, 28));
    sButton10 = button(this, "sButton10", "Print with stencil", QRect(336, 320, 110, 28));

    Label89 = label(this, "Label89", "Stencil creation", QRect(458, 8, 300, 18));
    NewStencilName = MakeControl<QLineEdit>(this, "NewStencilName", "TsEdit");
    NewStencilName->setGeometry(458, 28, 300, 24);
    // The stencil name field is bound to the NAME column of STENCILS, as the recommendation fields
    // are bound to their columns below.
    LimitToColumn(NewStencilName, "STENCILS", "NAME");
    HeaderLabel = link(this, "HeaderLabel", "Header", QRect(458, 58, 80, 20));
    FooterLabel = link(this, "FooterLabel", "Footer", QRect(543, 58, 80, 20));
    ClearRich = tool(this, "ClearRich", "edit-clear", "Clear", 458, 82);
    CutRich = tool(this, "CutRich", "edit-cut", "Cut", 484, 82);
    CopyRich = tool(this, "CopyRich", "edit-copy", "Copy", 510, 82);
    PasteRich = tool(this, "PasteRich", "edit-paste", "Paste", 536, 82);
    UndoRich = tool(this, "UndoRich", "edit-undo", "Undo", 562, 82);
    RedoRich = tool(this, "RedoRich", "edit-redo", "Redo", 588, 82);
    ImageRich = tool(this, "ImageRich", "insert-image", "Picture", 614, 82);
    LeftRich = tool(this, "LeftRich", "format-justify-left", "Left", 640, 82);
    CenterRich = tool(this, "CenterRich", "format-justify-center", "Centre", 666, 82);
    RightRich = tool(this, "RightRich", "format-justify-right", "Right", 692, 82);
    FontRich = tool(this, "FontRich", "preferences-desktop-font", "Font", 718, 82);
    // The header and footer panels share the same rectangle. The footer starts hidden, so the
    // header editor is the one shown first; the Header and Footer links switch between them.
    HeaderPanel = MakeControl<QFrame>(this, "HeaderPanel", "TsPanel");
    HeaderPanel->setGeometry(458, 110, 300, 110);
    HeaderRich = editor(HeaderPanel, "HeaderRich");
    FooterPanel = MakeControl<QFrame>(this, "FooterPanel", "TsPanel");
    FooterPanel->setGeometry(458, 110, 300, 110);
    FooterRich = editor(FooterPanel, "FooterRich");
    FooterPanel->hide();
    Label109 = label(this, "Label109", "List of Stencils", QRect(458, 226, 300, 18));
    DBGrid1 = MakeControl<TDBGrid>(this, "DBGrid1", "TsDBGrid");
    DBGrid1->setGeometry(458, 246, 300, 110);
    // The grid is read-only; stencils change only through the Save, Edit and Delete buttons.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sButton11 = button(this, "sButton11", "Save", QRect(458, 362, 104, 26));
    sButton12 = button(this, "sButton12", "Edit", QRect(564, 362, 104, 26));
    sButton9 = button(this, "sButton9", "Delete", QRect(670, 362, 104, 26));
    // Save is enabled by the New stencil link, and Edit by a click on a grid row.
    sButton11->setEnabled(false);
    sButton12->setEnabled(false);
    sLabel25 = link(this, "sLabel25", "New stencil", QRect(458, 392, 200, 20));

    Label105 = label(this, "Label105", "New recommendation", QRect(784, 8, 226, 18));
    Label108 = label(this, "Label108", "Recommendations", QRect(784, 28, 226, 18));
    RecomendationCombo = MakeControl<QComboBox>(this, "RecomendationCombo", "TsComboBox");
    RecomendationCombo->setEditable(true);
    RecomendationCombo->setGeometry(784, 48, 226, 24);
    NewRecomName = MakeControl<QLineEdit>(this, "NewRecomName", "TsEdit");
    NewRecomName->setGeometry(784, 78, 226, 24);
    LimitToColumn(NewRecomName, "RECOMENDATION", "NAME");
    NewRecomDescription = MakeControl<QPlainTextEdit>(this, "NewRecomDescription", "TsMemo");
    NewRecomDescription->setGeometry(784, 108, 226, 180);
    LimitToColumn(NewRecomDescription, "RECOMENDATION", "DESCRIPTION");
    sButton15 = button(this, "sButton15", "Add", QRect(784, 294, 110, 26));
    sButton16 = button(this, "sButton16", "Delete", QRect(900, 294, 110, 26));
    sButton8 = button(this, "sButton8", "Save", QRect(784, 326, 110, 26));
    // Add stays disabled until the user types a name.
    sButton15->setEnabled(false);
    NewLabel = link(this, "NewLabel", "New", QRect(784, 358, 200, 20));

    // The overlay covers the order list's area, from 216,80. It fills its own background so the
    // list underneath does not show through. It opens on a double-click of the checked
    // Recommendations row and closes with OK.
    RecomendationPanel = MakeControl<QFrame>(this, "RecomendationPanel", "TsPanel");
    RecomendationPanel->setGeometry(216, 80, 240, 270);
    RecomendationPanel->setFrameShape(QFrame::Box);
    RecomendationPanel->setAutoFillBackground(true);
    Label106 = label(RecomendationPanel, "Label106", "List of recommendations", QRect(6, 4, 228, 18));
    RecomList = MakeControl<QListWidget>(RecomendationPanel, "RecomList", "TsCheckListBox");
    RecomList->setGeometry(6, 24, 228, 206);
    CloseRecomendation = button(RecomendationPanel, "CloseRecomendation", "OK", QRect(6, 236, 228, 26));
    RecomendationPanel->hide();

    // The grid is bound before the events are connected, so its first data is in place when the
    // handlers start to run.
    BindStencilList();
    ConnectPrintPanel(this);
}

// The NAME column is retitled in the current language on every call. Only the first call that
// finds the grid without a source blanks the other columns' titles and attaches the data source.
void TPrintPanel::BindStencilList() {
    if (!DataModule2)
        return;
    // The column's heading in the language now in use.
    DataModule2->StencilDataSource->SetTitle(QStringLiteral("NAME"), LocalizedText(QStringLiteral("Name2")));
    // The header is repainted so the new title shows even when the source was bound earlier and no
    // rebind follows.
    DBGrid1->horizontalHeader()->viewport()->update();
    // The panel may be made before the data module; it binds when first shown then.
    if (DBGrid1->DataSource())
        return;
    // These stored columns get empty titles; only NAME keeps a heading in the list.
    for (const char* hidden : {"PRIORITY", "LANGUAGE", "QUEUE", "HEADER", "FOOTER", "RECOMENDATION"})
        DataModule2->StencilDataSource->SetTitle(QLatin1String(hidden), QString());
    DBGrid1->SetDataSource(DataModule2->StencilDataSource);
}

// The scroll box keeps its width and takes the panel's height minus twice its top offset, never
// less than 100. For a 600-high panel: 600 − 2·8 = 584. For a 100-high panel, 84 is raised to 100.
void TPrintPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    sScrollBox2->resize(sScrollBox2->width(), std::max(height() - 2 * sScrollBox2->y(), 100));
}

// Follows declaration order and includes the hidden MonitoringBox, so callers reach every section
// box.
std::array<QCheckBox*, 12> TPrintPanel::SectionBoxes() const {
    return {FIOBox,          BirthDayBox,      RegistrDateBox, TestingDateBox, CircleDiagBox, HistogramBox,
            GeneralGraphBox, RecomendationBox, MonitoringBox,  TreatmentBox,   AcupressBox,   SymptomBox};
}

// Same order as SectionBoxes with MonitoringBox removed. The constructor relies on it to lay out
// the order list's rows.
std::array<QCheckBox*, 11> TPrintPanel::OrderedBoxes() const {
    return {FIOBox,          BirthDayBox,      RegistrDateBox, TestingDateBox, CircleDiagBox, HistogramBox,
            GeneralGraphBox, RecomendationBox, TreatmentBox,   AcupressBox,    SymptomBox};
}
