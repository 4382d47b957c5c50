// A database file whose header is sound but whose records are broken, as a
// disk that failed or a copy cut in the wrong place leaves it.
#pragma once

#include <QString>

// Overwrites the contents of every record that the data pages of `table`
// hold (the header page and the page headers stay as they were), so that
// reading a row ends in the engine's consistency check. Returns how many
// records were broken; 0 when the table or the file could not be read.
int DamageRecordsOf(const QString& path, const QString& table);
