// The corridor percent that the measurement pages draw with, before and
// after the settings page is made.
#include "IniFile.h"
#include "MainUnit.h"
#include "MeasurementProgram.h"
#include "Ridoraku.h"
#include "SettingsPanel.h"
#include "SettingsUnit.h"
#include "UserDataFolder.h"

#include <QSpinBox>

namespace {

using CorridorPercent = MeasurementProgram;

void storePercent(const char* value) {
    TMemIniFile options(UserDataFile(QStringLiteral("Options.INI")));
    if (value)
        options.WriteString(QStringLiteral("medium"), QStringLiteral("val"), QLatin1String(value));
    else
        options.DeleteKey(QStringLiteral("medium"), QStringLiteral("val"));
    ASSERT_TRUE(options.UpdateFile());
}

} // namespace

// Until the settings page is made, the pages draw with the stored percent
// as the page shows it once made, and entering the Ryodoraku page does not
// make the settings page.
TEST_F(CorridorPercent, BeforeTheSettingsPageIsMadeTheStoredPercentCounts) {
    struct Case {
        const char* stored; // nullptr: none stored
        int percent;
    };
    const Case cases[] = {{"25", 25}, {" 7 ", 7}, {"abc", 1}, {"0", 1}, {"150", 99}, {nullptr, 1}, {"40", 40}};
    for (const Case& c : cases) {
        storePercent(c.stored);
        EXPECT_EQ(MiddlePercentValue(), c.percent) << (c.stored ? c.stored : "none");
    }
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), filled(50));
    Form1->RidorakuBtnClick();
    ASSERT_EQ(Form1->PanelId, 4);
    EXPECT_EQ(RyodorakuMean, 50);
    EXPECT_EQ(RyodorakuCorridor, 20);
    EXPECT_EQ(Form1->BuiltPanel(PanelButton::Settings), nullptr);
    Form1->SettingsBtnClick();
    ASSERT_NE(Form1->BuiltPanel(PanelButton::Settings), nullptr);
    for (const Case& c : cases) {
        storePercent(c.stored);
        // The page shows the stored percent when it reads the options.
        ReadOptionsIni();
        EXPECT_EQ(Form1->Panel<TSettingsPanel>()->MiddlePercent->value(), c.percent)
            << (c.stored ? c.stored : "none");
        EXPECT_EQ(MiddlePercentValue(), c.percent) << (c.stored ? c.stored : "none");
    }
}
