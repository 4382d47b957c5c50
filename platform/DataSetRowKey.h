// The name the data sets' statements give a row's database key when they
// select it (RowKeySelect), so that they find the key among the columns.
#pragma once

inline constexpr const char* RowKeyColumnName = "TAVIK_DBKEY";
