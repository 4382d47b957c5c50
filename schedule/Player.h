// The alarm box: shown while a reminder's sound plays; closing it stops the sound.
#pragma once

#include "LazyForm.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TPlayer : public QDialog {
public:
    explicit TPlayer(QWidget* parent = nullptr);

    // Shows the box modally with `text`. When the box is already open (a
    // reminder came due while it showed another), it shows the new text
    // instead and returns at once.
    void ShowAlarm(const QString& text);

    void StopClick(QObject* Sender = nullptr);

    QLabel* StopLabel;
    QPushButton* Stop;
    // The text shown above "Time Over": the last one given.
    QString AlarmText;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showText();
};

// Made when first used.
extern LazyForm<TPlayer> Player;
