#include "ProgramTables.h"

#include "AnatomyBinding.h"
#include "ClientPanel.h"
#include "ClientUnit.h"
#include "DeseaseForm.h"
#include "DeseasePanel.h"
#include "DeviceUnit.h"
#include "DiagnosticPanel.h"
#include "FreqPage.h"
#include "GraphicPanel.h"
#include "GraphicsUnit.h"
#include "InquirerPanel.h"
#include "InquirerUnit.h"
#include "InternetPanel.h"
#include "MainUnit.h"
#include "OpenPointPanel.h"
#include "OpenPointPhoto.h"
#include "OpenPointUnit.h"
#include "PlanPanel.h"
#include "PrintPanel.h"
#include "PrintStencils.h"
#include "RidorakuPanel.h"
#include "ScheduleTexts.h"
#include "SettingsPanel.h"
#include "SettingsUnit.h"
#include "Shape.h"
#include "TablePanel.h"
#include "TableUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentTexts.h"
#include "TreatmentUnit.h"
#include "Unit4.h"
#include "UpdateForm.h"

#include <QDate>
#include <QDateEdit>
#include <QListWidget>

namespace {

using enum PanelButton;

template <typename T> QFrame* build(QWidget* host) {
    return new T(host);
}

// The marks beside the graph's test dates, one per listed date.
void startGraphs(TShell* Form) {
    // The graphs name the meridians as the settings page does.
    LoadMeridianAbbreviations();
    TGraphicPanel* panel = Form->Panel<TGraphicPanel>();
    const QListWidget* dates = panel->DateList;
    for (int i = 0; i < static_cast<int>(panel->GraphDateMarks.size()); ++i) {
        auto* mark = new TShape(panel);
        mark->setObjectName(QStringLiteral("GraphDateMark%1").arg(i));
        mark->hide();
        mark->ShapeKind = TShape::Kind::Ellipse;
        mark->setGeometry(dates->x() + dates->width() + 4, dates->y() + 20 * i, 10, 10);
        panel->GraphDateMarks[i] = mark;
    }
}

void startTables(TShell*) {
    InitTablesLanguage();
    FillTableList();
    FreeTablesIni();
}

// The list names the tables of the language's own folder.
void tablesCaptions(TShell* Form) {
    if (Form->BuiltPanel(PanelButton::Tables))
        startTables(Form);
}

void startTreatment(TShell* Form) {
    InitColorPage();
    MapFreqEdits();
    BuildColorSlots(Form);
}

// The panel lists the diseases without making the dialog that adds one.
void startDiseases(TShell*) {
    FillDeseaseList();
}

void startOpenPoints(TShell* Form) {
    StartOpenPointPanel();
    InitOpenPointMethods();
    ShowOpenPointClientPhoto(Form);
}

void startPlan(TShell* Form) {
    Form->Panel<TPlanPanel>()->ScheduleDate->setDate(QDate::currentDate());
}

void startSettings(TShell*) {
    InitLanguages();
    ReadOptionsIni();
    LoadMeridianAbbreviations();
}

// The report names the meridians as the settings page does.
void startPrint(TShell*) {
    LoadMeridianAbbreviations();
}

// The captions above the register name the columns of every client list.
void clientCaptions(TShell* Form) {
    if (auto* panel = Form->Built<TClientPanel>(Clients)) {
        panel->SetListTitles();
        panel->NameMessengerBox();
    }
}

// The analysis frame's 3D viewer, when open, speaks the language chosen.
void analysisCaptions(TShell*) {
    FollowAnatomyLanguage(AnalForm);
}

// The proxy settings, when open, take the language chosen.
void internetCaptions(TShell*) {
    if (TUpdateForm* form = UpdateForm.Built(); form && form->isVisible())
        form->FormShow(form);
}

void openPointCaptions(TShell* Form) {
    if (auto* panel = Form->Built<TOpenPointPanel>(OpenPoint))
        ApplyOpenPointCaptions(panel);
}

void settingsCaptions(TShell*) {
    NameLanguageBoxItems();
}

const PanelEntry Entries[PanelCount] = {
    {Clients, build<TClientPanel>, nullptr, clientCaptions},
    {Test, build<TDiagnosticPanel>, nullptr, ApplyDeviceLanguage},
    {Graph, build<TGraphicPanel>, startGraphs, nullptr},
    {Ridoraku, build<TRidorakuPanel>, nullptr, analysisCaptions},
    {Treatment, build<TTreatmentPanel>, startTreatment, ApplyTreatmentLanguage},
    {Inquirer, build<TInquirerPanel>, [](TShell*) { BuildInquirer(); }, ApplyInquirerLanguage},
    {Tables, build<TTablePanel>, startTables, tablesCaptions},
    {Desease, build<TDeseasePanel>, startDiseases, ApplyDeseaseLanguage},
    {OpenPoint, build<TOpenPointPanel>, startOpenPoints, openPointCaptions},
    {Plan, build<TPlanPanel>, startPlan, ApplyScheduleLanguage},
    {Print, build<TPrintPanel>, startPrint, ApplyPrintLanguage},
    {Internet, build<TInternetPanel>, nullptr, internetCaptions},
    {Settings, build<TSettingsPanel>, startSettings, settingsCaptions},
};

} // namespace

std::span<const PanelEntry, PanelCount> ProgramPanels() {
    return Entries;
}
