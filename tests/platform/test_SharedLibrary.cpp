/*
 * Tests loading a shared library by its absolute path, looking up exported symbols, unloading, and
 * the error text left by a failed lookup or load.
 */
#include "SharedLibrary.h"

#include <gtest/gtest.h>

TEST(SharedLibrary, LoadsByAbsolutePathAndFindsExports) {
    SharedLibrary lib;
    ASSERT_TRUE(lib.Load(QStringLiteral(SAMPLE_LIBRARY))) << lib.ErrorString().toStdString();
    auto answer = reinterpret_cast<int (*)()>(lib.Symbol("SAMPLE_ANSWER"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(lib.Symbol("NOT_THERE"), nullptr);
    EXPECT_TRUE(lib.ErrorString().contains(QStringLiteral("NOT_THERE")));
    // After Unload, even an export found before gives null.
    lib.Unload();
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(lib.Symbol("SAMPLE_ANSWER"), nullptr);
}

TEST(SharedLibrary, RefusesRelativePathsAndMissingFiles) {
    SharedLibrary lib;
    // A relative name is refused, and so is a missing file; either leaves an error text.
    EXPECT_FALSE(lib.Load(QStringLiteral("sample_library.so")));
    EXPECT_FALSE(lib.Load(QStringLiteral("/nonexistent/device1.so")));
    EXPECT_FALSE(lib.ErrorString().isEmpty());
}
