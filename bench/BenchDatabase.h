// A database the size of a busy practice: many clients, ten tests each.
#pragma once

#include <QString>

// Fills the database at `path` (made with the program's schema) with
// `clients` clients "Z61".."Z6<n>" and `testsPerClient` tests each. The
// clients go to `clientTable` (TABLE1 for a shared client base, which then
// takes no tests).
void FillPracticeDatabase(const QString& path, int clients, int testsPerClient,
                          const QString& clientTable = QStringLiteral("CLIENTS"));
