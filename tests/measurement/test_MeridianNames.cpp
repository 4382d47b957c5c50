// The meridian names the panels show, before and after the settings page is
// made: until then the stored ones, as the page shows them once made.
#include "GraphicsUnit.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "MeasureOrder.h"
#include "MeasurementProgram.h"
#include "SettingsPanel.h"
#include "SettingsUnit.h"
#include "StringGrid.h"
#include "TreatmentPanel.h"
#include "UserDataFolder.h"

#include <QTableWidget>

namespace {

using MeridianNames = MeasurementProgram;

void storeNames(const QList<std::pair<int, const char*>>& names) {
    TMemIniFile options(UserDataFile(QStringLiteral("Options.INI")));
    for (const auto& [row, name] : names)
        options.WriteString(QStringLiteral("meridian"), QString::number(row), QLatin1String(name));
    ASSERT_TRUE(options.UpdateFile());
}

} // namespace

TEST_F(MeridianNames, BeforeTheSettingsPageIsMadeThePanelsShowTheStoredOnes) {
    storeNames({{1, " P "}, {2, "Per"}, {12, "   "}});
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), filled(50));
    pickClient(QStringLiteral("Z61"));

    Form1->TreatmentBtnClick();
    ASSERT_EQ(Form1->PanelId, 6);
    const TStringGrid* treatment = Form1->Panel<TTreatmentPanel>()->MeridianGrid;
    EXPECT_EQ(GridCell(treatment, 0, 1), QStringLiteral("P"));
    EXPECT_EQ(GridCell(treatment, 0, 2), QStringLiteral("Per"));
    EXPECT_EQ(GridCell(treatment, 0, 12), QStringLiteral("Bl")); // blanks keep the standard name

    Form1->GraphBtnClick();
    ASSERT_EQ(Form1->PanelId, 3);
    EXPECT_EQ(CircleLabels.value(12), QStringLiteral("P"));
    EXPECT_EQ(CircleLabels.value(9), QStringLiteral("Bl"));
    Form1->PrintBtnClick();
    Form1->TestBtnClick();
    EXPECT_EQ(Form1->BuiltPanel(PanelButton::Settings), nullptr);

    // Once made, the page's grid is what counts, edited or not.
    Form1->SettingsBtnClick();
    QTableWidget* grid = Form1->Panel<TSettingsPanel>()->MeridianNameGrid;
    EXPECT_EQ(GridCell(grid, 2, 2), QStringLiteral("Per"));
    SetGridCell(grid, 2, 2, QStringLiteral("Xx"));
    EXPECT_EQ(MeridianGridLabel(2), QStringLiteral("Xx"));
    EXPECT_EQ(MeridianGridLabel(3), StandardMeridianName(3));
}
