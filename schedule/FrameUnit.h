// One row of the planning panel's schedule: a day's appointment or one of a
// client's appointments.
#pragma once

#include <QDate>
#include <QFrame>
#include <QTime>

class QLabel;
class TScheduleLabel;

class TPlanFrame : public QFrame {
public:
    explicit TPlanFrame(QWidget* parent = nullptr);

    void ClientNameClick(QObject* Sender = nullptr);
    void ClientNameDblClick(QObject* Sender = nullptr);
    void CloseClick(QObject* Sender = nullptr);

    QLabel* Time;
    QFrame* Bevel1;
    TScheduleLabel* ClientName;
    TScheduleLabel* Close;
    QLabel* IdLabel;

    // The appointment the row shows: its key.
    QDate Day;
    QTime Begin;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
