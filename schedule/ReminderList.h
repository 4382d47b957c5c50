// The countdown reminders window: fifteen rows, each a named countdown of
// hours and minutes that plays a sound, shows a message or both when it
// runs out. Its two timers run from start-up, shown or not; the rows'
// controls are made when the window first shows.
#pragma once

#include "RememberIni.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TSoundOutput;

class TReminderForm : public QDialog {
public:
    explicit TReminderForm(QWidget* parent = nullptr);
    ~TReminderForm() override;

    static constexpr int RowCount = 15;

    // Fills Entries from Remember.INI; rows that cannot be read are reported and stay idle.
    void LoadReminders();
    // Makes the rows' controls, once; the window does so when first shown.
    void BuildRows();
    // Writes the entries into the row controls, once they are made.
    void ShowReminderRows();
    // True when every ticked row has a name, a duration and a message or a sound.
    bool ValidateReminderRows();

    void CloseButtonClick(QObject* Sender = nullptr);
    void SystemTimeTimer(QObject* Sender = nullptr);
    void TimerReminderTimer(QObject* Sender = nullptr);
    void CB1Click(int row);
    void M1Click(int row);
    void S1Click(int row);
    void h1Change(QLineEdit* edit);
    void min1Change(QLineEdit* edit);

    QLabel* Schedule;
    QLabel* Name;
    QLabel* Begin;
    QLabel* End;
    QLabel* Hour;
    QLabel* Message;
    QLabel* Sound;
    QPushButton* CloseButton;
    // The rows' controls, row 1 at index 0 (object names CB1, Name1 ...);
    // null until BuildRows.
    std::array<QCheckBox*, RowCount> CB{};
    std::array<QLineEdit*, RowCount> NameEdit{};
    std::array<QLineEdit*, RowCount> BeginEdit{};
    std::array<QLineEdit*, RowCount> EndEdit{};
    std::array<QLineEdit*, RowCount> h{};
    std::array<QLineEdit*, RowCount> min{};
    std::array<QCheckBox*, RowCount> M{};
    std::array<QCheckBox*, RowCount> S{};
    std::array<QLabel*, RowCount> Fon{};

    QTimer* SystemTime;
    QTimer* TimerReminder;
    // Plays the reminders' sounds, the planning panel's too.
    TSoundOutput* MediaPlayer1 = nullptr;

    ReminderEntries Entries;
    bool WindowOpen = false;
    bool Refreshing = false;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildRow(int row);
    void showRow(int row);
    void lockRow(int row, bool running);
    void activateRow(int row, bool running);
    void fireRow(int row);
    void filterDuration(QLineEdit* edit, int highest);

    std::unique_ptr<TSoundOutput> ownPlayer_;
    bool rowsBuilt_ = false;
};

extern TReminderForm* ReminderForm;

// Writes the countdown reminders to Remember.INI, when the window closes and
// when the program ends; throws EFileWriteError when the file cannot be written.
void SaveReminders(TReminderForm* Form);
