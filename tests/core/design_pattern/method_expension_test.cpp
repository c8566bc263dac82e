/*
 * Checks turning values into keys with a "K_" prefix and keys back into an int. FromKey parses the
 * text between the first underscore and the next, allowing spaces and a sign.
 */
#include "core/design_pattern/method_expension.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(MethodExpensionTest, ToKeyAndBack) {
  EXPECT_EQ(MethodExpension::ToKey(7), "K_7");
  EXPECT_EQ(MethodExpension::ToKey(std::string("abc")), "K_abc");
  EXPECT_EQ(MethodExpension::ToKey(1.5), "K_1.5");
  EXPECT_EQ(MethodExpension::ToKey(true), "K_True");
  EXPECT_EQ(MethodExpension::FromKey(MethodExpension::ToKey(5)), 5);
  // The smallest int is written as a subtraction because 2147483648 itself does not fit in an int.
  EXPECT_EQ(MethodExpension::FromKey(MethodExpension::ToKey(-2147483647 - 1)), -2147483647 - 1);
  EXPECT_EQ(MethodExpension::FromKey("K_12_extra"), 12);
  EXPECT_EQ(MethodExpension::FromKey("K_ +3 "), 3);
}

TEST(MethodExpensionTest, FromKeyErrors) {
  EXPECT_THROW(MethodExpension::FromKey("K7"), std::out_of_range);
  EXPECT_THROW(MethodExpension::FromKey("K_"), KeyFormatError);
  EXPECT_THROW(MethodExpension::FromKey("K_1.5"), KeyFormatError);
  EXPECT_THROW(MethodExpension::FromKey("K_x"), KeyFormatError);
  try {
    // One above the largest int, 2147483647: the digits are well formed, so this is an overflow
    // and not a format error.
    MethodExpension::FromKey("K_2147483648");
    FAIL() << "no overflow error";
  } catch (const std::overflow_error& e) {
    EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.");
  }
  EXPECT_THROW(MethodExpension::FromKey("K_99999999999999999999999"), std::overflow_error);
}

}  // namespace
