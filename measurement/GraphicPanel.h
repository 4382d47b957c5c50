// The graphics panel: the graphs of the current client's tests.
#pragma once

#include "DataSource.h"

#include <QFrame>

class QListWidget;

class TGraphicPanel : public QFrame {
public:
    explicit TGraphicPanel(QWidget* parent = nullptr);

    TDBGrid* DBGrid3; // the client's tests
    QListWidget* DateList;
};
