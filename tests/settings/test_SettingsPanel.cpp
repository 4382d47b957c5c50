/*
 * Checks the settings page's layout inside a skinned main window. SetUp builds TForm1, applies the
 * program skin, shows the settings panel, fills it from the languages and Options.INI, and lets
 * pending events run. One test requires every visible direct child of the panel to lie inside the
 * panel's margin with no two overlapping, at two window sizes. The other checks the formulas that
 * stretch the lists and the memo with the window's width. TearDown restores the plain look before
 * deleting the form.
 */
#include "MainUnit.h"
#include "Paths.h"
#include "PlainLook.h"
#include "ScriptedDialogs.h"
#include "SettingsPanel.h"
#include "SettingsUnit.h"
#include "SkinManager.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include "DecimalSpinEdit.h"
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

// The settings page in a main window of the smallest size, drawn with the
// program's skin. TAVIK_SCREENSHOT_DIR, when set, receives a picture of it.
class SettingsPanelLook : public testing::Test {
protected:
    void SetUp() override {
        SeedUserData();
        // Form1 is the program-wide main window; the page and the functions it calls reach it
        // through this variable, so it is reset to nullptr in TearDown.
        Form1 = new TForm1;
        SelectProgramSkin(Form1->sSkinManager1);
        Form1->sSkinManager1->Apply();
        Form1->show();
        ShowSettingsPanel(Form1);
        InitLanguages();
        ReadOptionsIni();
        // Fills the order columns with the default order, so the grid has real content while it is
        // measured.
        Form1->Panel<TSettingsPanel>()->RefreshOrderClick();
        settle();
    }
    void TearDown() override {
        RestorePlainLook();
        delete Form1;
        Form1 = nullptr;
    }
    static void settle() {
        // Several passes, so that events posted while earlier ones are handled, such as follow-up
        // resizes and layouts, are handled too.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    void keepPicture(const char* name) const {
        // A picture is written only when the variable is set; the given name is placed inside that
        // folder.
        const QByteArray dir = qgetenv("TAVIK_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            Form1->Panel<TSettingsPanel>()->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name)));
    }

    TempHome home;
    ScriptedDialogs dialogs;
};

TEST_F(SettingsPanelLook, EveryControlIsInsideThePanelAndNoneCoversAnother) {
    for (const QSize size : {QSize(1020, 600), QSize(1400, 800)}) {
        Form1->resize(size);
        settle();
        TSettingsPanel* p = Form1->Panel<TSettingsPanel>();
        // The panel's sheet starts inside its margin.
        const QRect inside = p->rect().adjusted(11, 11, -11, -9);
        QList<QWidget*> controls;
        for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                controls << w;
        // More than 40 visible controls guards against an empty or hidden panel, which would let
        // every check below pass with nothing to check.
        ASSERT_GT(controls.size(), 40);
        for (int i = 0; i < controls.size(); ++i) {
            // inside leaves 11 pixels on the left, top and right and 9 at the bottom; every
            // control's geometry must fit within it.
            EXPECT_TRUE(inside.contains(controls[i]->geometry()))
                << controls[i]->objectName().toStdString() << " at " << size.width() << "x" << size.height();
            // Each pair is compared once because j starts after i; rectangles that only touch do
            // not count, since QRect::intersects needs a shared area.
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << controls[i]->objectName().toStdString() << " and "
                    << controls[j]->objectName().toStdString();
        }
        // sPanel5's own children are not direct children of the panel, so they are checked against
        // sPanel5's rectangle instead.
        for (QWidget* w : p->sPanel5->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(p->sPanel5->rect().contains(w->geometry())) << w->objectName().toStdString();
        keepPicture(size.width() == 1020 ? "settings-1020.png" : "settings-1400.png");
    }
}

TEST_F(SettingsPanelLook, ThePageFollowsTheWindowsWidth) {
    for (const int width : {1020, 1300, 1700}) {
        Form1->resize(width, 700);
        settle();
        const TSettingsPanel* p = Form1->Panel<TSettingsPanel>();
        const QTableWidget* grid = p->MeridianNameGrid;
        // sPanel5 sits halfway between the grid's bottom and SaveSettings's top, halved in
        // integers: a grid bottom of 301 and SaveSettings at 500 give 150 + 250 = 400.
        EXPECT_EQ(p->sPanel5->y(), (grid->y() + grid->height()) / 2 + p->SaveSettings->y() / 2);
        // Three equal columns share the width right of DeseaseList, minus 5 each, with 10-pixel
        // gaps between them; a width of 1020 with DeseaseList at 300 gives 720 / 3 - 5 = 235.
        const int w = (p->width() - p->DeseaseList->x()) / 3 - 5;
        EXPECT_EQ(p->DeseaseList->width(), w);
        EXPECT_EQ(p->FreqListBox->width(), w);
        EXPECT_EQ(p->FreqListBox->x(), p->DeseaseList->x() + w + 10);
        EXPECT_EQ(p->DesCommentMemo->x(), p->FreqListBox->x() + w + 10);
        // The memo, the third column, ends 30 pixels short of the panel's right edge.
        EXPECT_EQ(p->DesCommentMemo->x() + p->DesCommentMemo->width(), p->width() - 30);
        EXPECT_EQ(p->FreqListLabel->x(), p->FreqListBox->x());
        // The frequency edit takes three quarters of a column, truncated: w = 235 gives 176. The
        // two images follow it with gaps of 3 and 1 pixels.
        EXPECT_EQ(p->AddFreqEdit->width(), static_cast<int>(0.75 * w));
        EXPECT_EQ(p->AddFreqImage->x(), p->AddFreqEdit->x() + p->AddFreqEdit->width() + 3);
        EXPECT_EQ(p->DeleteFreqImage->x(), p->AddFreqImage->x() + p->AddFreqImage->width() + 1);
    }
}
