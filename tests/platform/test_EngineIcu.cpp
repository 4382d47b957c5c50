/*
 * Tests how the database engine is kept from loading a second ICU. IsOtherIcuVersion decides from
 * a library name and the loaded version whether to refuse a load, LoadedIcuVersion gives the
 * version already in the process, and RefusedIcuNames counts the refusals. The last test makes the
 * engine upper-case non-ASCII text in a fresh database. It then counts the libicuuc images mapped
 * into the process.
 */
#include "Database.h"
#include "EngineIcu.h"
#include "TempHome.h"

#include <QSqlQuery>
#include <dlfcn.h>
#include <link.h>

#include <gtest/gtest.h>

TEST(EngineIcu, OnlyThePlainNamesOfOtherIcuVersionsAreRefused) {
    struct Case {
        const char* name;
        const char* loaded;
        bool refused;
    };
    // A bare libicuuc or libicui18n name is refused only when its major version differs from the
    // loaded one. That includes "7" and "720" against "72", which match only as prefixes. A full
    // path, "72.1", libicudata, non-ICU names, an empty loaded version and a null name all pass.
    const Case cases[] = {
        {"libicuuc.so.5", "72", true},
        {"libicuuc.so.419", "72", true},
        {"libicuuc.so.7", "72", true},
        {"libicuuc.so.720", "72", true},
        {"libicui18n.so.71", "72", true},
        {"libicuuc.so.72", "72", false},
        {"libicui18n.so.72", "72", false},
        {"libicuuc.so.72.1", "72", false},
        {"/usr/lib/libicuuc.so.5", "72", false},
        {"libicudata.so.5", "72", false},
        {"libfbintl.so", "72", false},
        {"libicuuc.so.5", "", false},
        {nullptr, "72", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOtherIcuVersion(c.name, c.loaded), c.refused)
            << (c.name ? c.name : "(null)") << " / " << c.loaded;
}

TEST(EngineIcu, TheLoadedVersionIsTheIcuInTheProcess) {
    const QByteArray version = LoadedIcuVersion();
    ASSERT_FALSE(version.isEmpty());
    // With RTLD_NOLOAD, dlopen returns a handle only if the library is already loaded, so a
    // non-null result shows that this version is in the process.
    EXPECT_NE(dlopen(("libicuuc.so." + version).constData(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

// The engine needs ICU for UTF-8 text; it gets the process's one after a few
// refused names, and no second ICU is loaded.
TEST(EngineIcu, TheEngineTakesTheLoadedIcu) {
    TempHome home;
    const QString path = home.File(QStringLiteral("BASE.fdb"));
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    TIBDatabase db;
    db.DatabaseName = path;
    db.Open();
    QSqlQuery q(db.Sql());
    // UPPER of a UTF-8 'ä' goes through ICU, so getting "ÄRGER" back shows the engine found a
    // working ICU.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT UPPER(CAST('ärger' AS VARCHAR(10))) FROM RDB$DATABASE")) &&
                q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ÄRGER"));
    EXPECT_GT(RefusedIcuNames(), 0);
    int icuLibraries = 0;
    // The callback runs for each loaded object and counts the names that contain "/libicuuc.so.".
    // Returning 0 keeps the walk going.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* count) {
            if (info->dlpi_name && QByteArray(info->dlpi_name).contains("/libicuuc.so."))
                ++*static_cast<int*>(count);
            return 0;
        },
        &icuLibraries);
    EXPECT_EQ(icuLibraries, 1);
}
