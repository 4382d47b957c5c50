// The planning panel: the appointment schedule.
#pragma once

#include <QFrame>

class QDateEdit;

class TPlanPanel : public QFrame {
public:
    explicit TPlanPanel(QWidget* parent = nullptr);

    QDateEdit* ScheduleDate;
};
