/*
 * Checks the Dialogs helpers against ScriptedDialogs, which records the kind, caption, text,
 * buttons and default button of each dialog shown. It answers from a queue and, when the queue is
 * empty, with the default button. A second test checks that an exception thrown by a queued event
 * handler appears as an error dialog with the exception's text, and that the next queued handler
 * still runs. A third test opens a real message box and checks that it is wide enough for its
 * title.
 */
#include "Dialogs.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Dialogs, ScriptedAnswersAndDefaults) {
    ScriptedDialogs dialogs;
    // The single queued answer goes to the first dialog, so the warning after it gets its default
    // button instead.
    dialogs.Queue(QMessageBox::Cancel);
    EXPECT_EQ(Dialogs::MessageBox(QStringLiteral("Add?"), QString(), QMessageBox::Ok | QMessageBox::Cancel),
              QMessageBox::Cancel);
    // Nothing queued: the default button, which is No for the warning.
    EXPECT_FALSE(Dialogs::WarningYesNo(QStringLiteral("Discard?")));
    Dialogs::ShowMessage(QStringLiteral("Saved"));
    Dialogs::ShowError(QStringLiteral("Boom"));

    // Each of the four helper calls above adds one record, in call order.
    ASSERT_EQ(dialogs.shown.size(), 4);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Plain);
    EXPECT_TRUE(dialogs.shown[0].caption.isEmpty());
    EXPECT_EQ(dialogs.shown[1].kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.shown[1].defaultButton, QMessageBox::No);
    // ShowMessage offers Ok as its only button.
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

TEST(Dialogs, AShortMessageBoxIsWideEnoughForItsCaption) {
    // The reminder's box: a caption longer than its message.
    QApplication::setApplicationDisplayName(QStringLiteral("Tavik"));
    const QString caption = QString::fromUtf8("Напоминание");
    int width = 0;
    QString title;
    // Closes the box once it shows; it is looked for until then.
    QTimer closer;
    // MessageBox blocks in its own modal loop, so the timer checks every 20 ms for the active
    // modal box. It reads the box's width and title, then stops itself and accepts the box so the
    // call returns.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            width = box->width();
            title = box->windowTitle();
            closer.stop();
            box->accept();
        }
    });
    closer.start(20);
    Dialogs::MessageBox(QStringLiteral("Go"), caption, QMessageBox::Ok);
    EXPECT_EQ(title, caption);
    QFont font = QApplication::font();
    font.setBold(true);
    // The box must be at least as wide as the caption plus " — Tavik" in bold, plus 100 pixels.
    const int need = QFontMetrics(font).horizontalAdvance(caption + QString::fromUtf8(" \u2014 Tavik")) + 100;
    EXPECT_GE(width, need);
}
