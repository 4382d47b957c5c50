/*
 * Checks that appendDecimal, appendHex and appendFixed write the text the probe reads: the digit
 * count pads with leading zeros but never cuts a number short, hex comes out in upper case, and
 * fixed notation keeps a point even when the C++ global locale or the C locale uses a comma. The
 * ForeignLocale fixture saves both locales before each test and restores them afterwards, so a
 * changed locale cannot leak into later tests.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace {

// Each helper starts from an empty string, so its result is exactly what one append call adds.
std::string decimal(std::uint32_t value, int digits) {
    std::string out;
    vexlor2::appendDecimal(out, value, digits);
    return out;
}

std::string hex(std::uint32_t value, int digits) {
    std::string out;
    vexlor2::appendHex(out, value, digits);
    return out;
}

std::string fixed(double value, int places) {
    std::string out;
    vexlor2::appendFixed(out, value, places);
    return out;
}

TEST(NumberText, FormatsLikeTheProbeExpects) {
    EXPECT_EQ(decimal(0, 3), "000");
    EXPECT_EQ(decimal(7, 2), "07");
    EXPECT_EQ(decimal(800, 3), "800");
    EXPECT_EQ(decimal(1234, 2), "1234");
    EXPECT_EQ(decimal(4294967295u, 1), "4294967295");
    EXPECT_EQ(hex(10, 2), "0A");
    EXPECT_EQ(hex(255, 2), "FF");
    EXPECT_EQ(hex(65536, 4), "10000");
    EXPECT_EQ(hex(0xDEADBEEF, 4), "DEADBEEF");
    EXPECT_EQ(fixed(10.5, 2), "10.50");
    EXPECT_EQ(fixed(0.0, 6), "0.000000");
    EXPECT_EQ(fixed(0.125, 2), "0.12"); // halfway cases round to even, as printf does
    EXPECT_EQ(fixed(2.675, 2), "2.67"); // 2.675 is stored just below the half
    EXPECT_EQ(fixed(-3.5, 2), "-3.50");
    EXPECT_EQ(fixed(1e20, 2), "100000000000000000000.00");
}

// A numpunct that writes the decimal separator the way German and Russian do.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class ForeignLocale : public ::testing::Test {
protected:
    void SetUp() override {
        savedCpp_ = std::locale();
        // setlocale with a null name only queries, and the text it returns may be overwritten by
        // the next call, so it is copied into a string at once.
        savedC_ = std::setlocale(LC_ALL, nullptr);
    }
    void TearDown() override {
        std::locale::global(savedCpp_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }

private:
    std::locale savedCpp_;
    std::string savedC_;
};

TEST_F(ForeignLocale, CppLocaleWithCommaStillWritesPoint) {
    // The new locale owns the facet passed to its constructor, so the raw new is not deleted here.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(fixed(10.5, 2), "10.50");
    EXPECT_EQ(decimal(1234567, 1), "1234567");
}

TEST_F(ForeignLocale, InstalledGermanOrRussianLocaleStillWritesPoint) {
    const char* installed = nullptr;
    // Locale names vary between systems, so both spellings of the UTF-8 suffix are tried; the
    // first one setlocale accepts also becomes the C++ global locale.
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "de_DE.utf8", "ru_RU.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            installed = name;
            break;
        }
    }
    if (installed == nullptr) {
        GTEST_SKIP() << "neither a German nor a Russian locale is installed";
    }
    std::locale::global(std::locale(installed));
    EXPECT_EQ(fixed(10.5, 2), "10.50");
    EXPECT_EQ(fixed(0.0, 6), "0.000000");
}

} // namespace
