// What the files of the Ryodoraku page share: the page, the client and the
// test whose rows it shows, the point file, and the showing of the rows.
#pragma once

#include "MeanCorridor.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

class TRidorakuPanel;

namespace RidorakuPage {

TRidorakuPanel* page();
// The code of the current client; empty when there is none.
QString clientCode();

// The test and client whose rows are on the page, and the test's values.
extern QVariant shownTestCode;
extern QString shownClient;
extern TTestValues shownValues;

// Dots24.INI, the sections of the points.
QString pointsPath();
// The colour of a point's "color" entry; nothing when it cannot be read.
std::optional<QColor> pointColor(const QString& text);

// The rows made for the page: shown as the build left them, hidden while off
// screen, and none of them left to make.
void showTableRows();
void hideRowsOffScreen();
void forgetDueRows();

} // namespace RidorakuPage
