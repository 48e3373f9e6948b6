// The field's text is the same whatever the user's language settings: under a locale whose
// decimal separator is a comma, the point is still the only decimal point, read and written.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <optional>
#include <string>

#include "numtext/numtext.h"

namespace {

class CommaLocale : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                std::locale::global(std::locale(name));
                return;
            }
        }
        GTEST_SKIP() << "No comma-decimal locale (de_DE.UTF-8 or fr_FR.UTF-8) is installed; "
                        "the Debian package locales-all provides them.";
    }

    void TearDown() override {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
};

TEST_F(CommaLocale, PointStaysTheDecimalPoint) {
    // The locale really is in force: the C library now writes and reads a comma.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    ASSERT_STREQ(buf, "1,5");
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);

    EXPECT_EQ(numtext::FormatNumber(1.5f).view(), "1.5");
    EXPECT_EQ(numtext::FormatNumber(-0.000123456789f).view(), "-0.000123457");
    EXPECT_EQ(numtext::FormatNumber(1234567.0f).view(), "1.23457e+006");
    EXPECT_EQ(numtext::ReadNumber("1.5"), std::optional<double>(1.5));
    EXPECT_EQ(numtext::ReadNumber(" 12.5e-1\t"), std::optional<double>(1.25));
    EXPECT_EQ(numtext::ReadNumber("5.e3"), std::optional<double>(5000.0));
    EXPECT_EQ(numtext::ReadNumber("1,5"), std::nullopt);
    EXPECT_EQ(numtext::ReadNumber("1.000,5"), std::nullopt);
}

}  // namespace
