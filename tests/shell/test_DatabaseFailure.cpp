// How a database failure is put to the user: in one plain sentence.
#include "Database.h"
#include "DatabaseFailure.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

struct FailureCase {
    const char* engine; // the engine's text
    const char* said;   // what the user reads after "Saving: "
};

const FailureCase Cases[] = {
    {"Commit failed: I/O error during \"write\" operation for file \"/home/a/BASE.fdb\" - Error while trying "
     "to write to file - No space left on device",
     "there is no room left on the disk for the database; free some space and try again."},
    {"Commit failed: I/O error during \"write\" operation for file \"/home/a/BASE.fdb\" - Error while trying "
     "to write to file - File too large",
     "there is no room left on the disk for the database; free some space and try again."},
    {"Cannot store the row: I/O error during \"write\" operation for file \"/home/a/BASE.fdb\" - Error while "
     "trying to write to file - Disk quota exceeded",
     "there is no room left on the disk for the database; free some space and try again."},
    {"Cannot store the row: I/O error during \"open\" operation for file \"/home/a/BASE.fdb\" - Error while "
     "trying to open file - Permission denied",
     "the database file cannot be written."},
};

} // namespace

TEST(DatabaseFailure, AFullDiskIsSaidAsSuchAndOtherWriteFailuresAsBefore) {
    TempHome home;
    for (const FailureCase& c : Cases)
        EXPECT_EQ(DatabaseFailureText(QStringLiteral("Saving"), EDatabaseError(QString::fromUtf8(c.engine))),
                  QStringLiteral("Saving: ") + QString::fromUtf8(c.said))
            << c.engine;
}
