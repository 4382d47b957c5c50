#include "Dialogs.h"
#include "ScriptedDialogs.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(Dialogs, ScriptedAnswersAndDefaults) {
    ScriptedDialogs dialogs;
    dialogs.Queue(QMessageBox::Cancel);
    EXPECT_EQ(Dialogs::MessageBox(QStringLiteral("Add?"), QString(), QMessageBox::Ok | QMessageBox::Cancel),
              QMessageBox::Cancel);
    // Nothing queued: the default button, which is No for the warning.
    EXPECT_FALSE(Dialogs::WarningYesNo(QStringLiteral("Discard?")));
    Dialogs::ShowMessage(QStringLiteral("Saved"));
    Dialogs::ShowError(QStringLiteral("Boom"));

    ASSERT_EQ(dialogs.shown.size(), 4);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Plain);
    EXPECT_TRUE(dialogs.shown[0].caption.isEmpty());
    EXPECT_EQ(dialogs.shown[1].kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.shown[1].defaultButton, QMessageBox::No);
    EXPECT_EQ(dialogs.shown[2].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(dialogs.shown[3].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Add?", "Discard?", "Saved", "Boom"}));
}

TEST(Dialogs, AFailureInAnEventHandlerIsShownAndTheLoopGoesOn) {
    ScriptedDialogs dialogs;
    QObject target;
    bool ranAfter = false;
    QMetaObject::invokeMethod(
        &target, [] { throw std::runtime_error("disk full"); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &target, [&] { ranAfter = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranAfter);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("disk full"));
}
