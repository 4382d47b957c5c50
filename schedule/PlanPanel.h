// The planning panel: the clients, the appointment editor and the schedule
// of one day or of one client.
#pragma once

#include "Navigation.h"
#include <QFrame>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimeEdit;
class TScheduleLabel;
class TDBGrid;

class TPlanPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Plan;

    explicit TPlanPanel(QWidget* parent = nullptr);

    // Handlers of the panel's controls.
    void SaveBtnClick(QObject* Sender = nullptr);
    void Image12Click(QObject* Sender = nullptr);
    void Image11Click(QObject* Sender = nullptr);
    void RememberClick(QObject* Sender = nullptr);
    void RememberTimeCloseUp(QObject* Sender = nullptr);
    void ClientsGridCellClick(QObject* Sender = nullptr);
    void FoundButtonClick(QObject* Sender = nullptr);
    void ReminderClick(QObject* Sender = nullptr);
    void ScheduleDateChange(QObject* Sender = nullptr);
    void ReversClick(QObject* Sender = nullptr);

    // The clients.
    QFrame* ClientsBox;
    QLabel* ClientsList2;
    QLineEdit* FoundEdit;
    QPushButton* FoundButton;
    TDBGrid* ClientsGrid;

    // The appointment editor.
    QLabel* Planing;
    QLabel* NotesDate;
    QDateEdit* NotesDateEdit;
    QLabel* SetTime;
    QLabel* from;
    QTimeEdit* FromTime;
    QLabel* To;
    QTimeEdit* ToTime;
    QCheckBox* Remember;
    QSpinBox* RememberCount;
    QComboBox* RememberTime;
    QCheckBox* Sound;
    TScheduleLabel* Image11;
    QCheckBox* message;
    TScheduleLabel* Image12;
    QLabel* Notes;
    QPlainTextEdit* NotesMemo;
    QPushButton* SaveBtn;
    TScheduleLabel* SaveBtnImage;
    TScheduleLabel* Reminder;

    // The schedule column: the day view and, laid over it, one client's list.
    QLabel* Schedule;
    QDateEdit* ScheduleDate;
    TScheduleLabel* Revers;
    QScrollArea* SheduleBox;
    QWidget* SheduleRows;
    QScrollArea* ClientPlanBox;
    QWidget* ClientPlanRows;
    QLabel* ClName;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildClients();
    QWidget* buildEditor();
    QWidget* buildSchedule();
    void connectHandlers();
    void bindClientsGrid();
    void showClientColumns();
};
