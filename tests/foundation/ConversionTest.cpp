/*
 * Checks that failed number conversions raise EConvertError with the offending text quoted, for
 * malformed, empty and too large input.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Printers.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"

namespace {

TEST(ConversionTest, ErrorTextsNameTheText) {
    struct Case {
        std::function<void()> call;
        const char* message;
    } const cases[] = {
        {[] { StrToInt("12a"); }, "'12a' is not a valid integer value"},
        {[] { StrToInt(""); }, "'' is not a valid integer value"},
        {[] { StrToInt("99999999999"); }, "'99999999999' is not a valid integer value"},
        {[] { StrToFloat("1.2.3"); }, "'1.2.3' is not a valid floating point value"},
        {[] { StrToFloat("x"); }, "'x' is not a valid floating point value"},
    };
    // Fixed here so that the registry or locale cannot change the outcome: with the point as
    // separator, 1.2.3 fails on its second point.
    SetDecimalSeparator('.');
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.message << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, c.message);
        }
    }
}

}  // namespace
