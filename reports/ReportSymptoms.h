// The report's symptom section, read from what is stored: the ticks kept in
// SYMPTOMS for a test and the point data shipped in Dots24.INI.
#pragma once

#include "ReportScript.h"

#include <QList>
#include <QString>

// The symptom rows of the test `testCode` of `client`: one per point with at
// least one tick, in point order, its meridian named with its side; the
// ticked symptoms come from the lists the Ryodoraku page shows for the
// point's value. False when nothing is stored for the test.
bool StoredSymptomRows(const QString& client, const QString& testCode, QList<ReportSymptomRow>& rows);
