/*
 * Tests how the correction kept in the "correct" section of Options.INI changes measured values
 * through CorrectValue, and how the form switches and stores it. The stored cal picks the mode: 1
 * adds a percentage (cal1), 2 adds points (cal2), and anything else leaves values unchanged. Each
 * test writes the options, builds a form with start, then checks CorrectValue or the values saved
 * on closing.
 */
#include "CorrectForm.h"
#include "IniFile.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

class CorrectFormTest : public testing::Test {
protected:
    void SetUp() override { SeedUserData(); }
    // The global CorrectForm points into form, so it is cleared with it; otherwise it would be
    // left pointing at a deleted form.
    void TearDown() override {
        form.reset();
        CorrectForm = nullptr;
    }

    // Values are written as raw text so cases can store non-numeric or empty entries.
    void store(const char* cal, const char* cal1, const char* cal2) {
        TIniFile options(UserDataFile(QStringLiteral("Options.INI")));
        options.WriteString(QStringLiteral("correct"), QStringLiteral("cal"), QLatin1String(cal));
        options.WriteString(QStringLiteral("correct"), QStringLiteral("cal1"), QLatin1String(cal1));
        options.WriteString(QStringLiteral("correct"), QStringLiteral("cal2"), QLatin1String(cal2));
    }
    QString stored(const char* key) const {
        // The "missing" default tells an absent key apart from a stored empty one.
        return TIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .ReadString(QStringLiteral("correct"), QLatin1String(key), QStringLiteral("missing"));
    }
    // Must come after store: the form takes its correction from the options as they are when it is
    // built.
    void start() {
        form = std::make_unique<TCorrectForm>();
        CorrectForm = form.get();
    }
    // Opens the window modally and closes it as the user would, after `whileOpen`.
    void openAndClose(std::function<void()> whileOpen = {}) {
        // The zero-delay shot runs only once exec has started its event loop; closing the form
        // then ends exec.
        QTimer::singleShot(0, form.get(), [this, whileOpen] {
            if (whileOpen)
                whileOpen();
            form->close();
        });
        form->exec();
    }

    TempHome home;
    ScriptedDialogs dialogs;
    std::unique_ptr<TCorrectForm> form;
};

TEST_F(CorrectFormTest, WithoutAStoredCorrectionValuesStayAsMeasured) {
    start();
    EXPECT_FALSE(form->IsCorrectionOn());
    EXPECT_EQ(CorrectValue(57), 57);
    CorrectForm = nullptr;
    EXPECT_EQ(CorrectValue(57), 57);
}

TEST_F(CorrectFormTest, TheStoredCorrectionHoldsFromTheStart) {
    const struct {
        const char* cal;
        const char* cal1;
        const char* cal2;
        int of57;
    } cases[] = {
        {"1", "10", "0", 62},  {"1", "100", "0", 114}, {"2", "0", "-5", 52},  {"2", "0", "0", 57},
        {"0", "10", "-5", 57}, {"", "10", "-5", 57},   {"1", "ten", "3", 57}, // not a number: no correction
        {"2", "0", "x", 57},
    };
    // Worked values: 57 plus 10% is 62.7, kept as 62; plus 100% gives 114; minus 5 points gives
    // 52.
    for (const auto& c : cases) {
        store(c.cal, c.cal1, c.cal2);
        start();
        EXPECT_EQ(CorrectValue(57), c.of57) << c.cal << " " << c.cal1 << " " << c.cal2;
    }
    // Unreadable stored values bring up no dialog.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(CorrectFormTest, PercentOffsetsAreTruncatedTowardZero) {
    store("1", "10", "0");
    start();
    // 190 plus 10% is exactly 209; 9 plus 10% is 9.9, truncated to 9.
    EXPECT_EQ(CorrectValue(190), 209);
    EXPECT_EQ(CorrectValue(9), 9);
    EXPECT_EQ(CorrectValue(0), 0);
}

TEST_F(CorrectFormTest, CalSwitchesTheCorrectionAndClosingStoresIt) {
    store("2", "10", "-5");
    start();
    openAndClose([this] {
        form->CalBut->click();
        EXPECT_FALSE(form->IsCorrectionOn());
    });
    EXPECT_EQ(stored("cal"), QStringLiteral("0"));
    EXPECT_EQ(stored("cal1"), QStringLiteral("10"));
    EXPECT_EQ(stored("cal2"), QStringLiteral("-5"));
    EXPECT_EQ(CorrectValue(57), 57);

    openAndClose([this] {
        form->CalBut->click();
        form->RadioButCal1->setChecked(true);
        form->EditCal1->setValue(20);
    });
    EXPECT_EQ(stored("cal"), QStringLiteral("1"));
    EXPECT_EQ(stored("cal1"), QStringLiteral("20"));
    // 190 plus 20% is 228.
    EXPECT_EQ(CorrectValue(190), 228);

    // Twice is back to where it was.
    openAndClose([this] {
        form->CalBut->click();
        form->CalBut->click();
        form->RadioButCal2->setChecked(true);
    });
    EXPECT_EQ(stored("cal"), QStringLiteral("2"));
    EXPECT_EQ(CorrectValue(57), 52);
}
