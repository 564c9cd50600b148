#include "accounting/LoginRecord.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace accounting {
namespace {

TEST(LoginRecordTest, TextsAreCutToTheirCapacity) {
    const std::string longText(50, 'x');
    LoginRecord login;
    for (int number = 1; number <= NameCount; ++number) login.SetName(number, longText);
    login.SetTableNumber("12345");
    login.SetFileStem("Abcdefghij");
    for (int number = 1; number <= NameCount; ++number) {
        EXPECT_EQ(login.Name(number), std::string(40, 'x')) << "Name" << number;
    }
    EXPECT_EQ(login.TableNumber(), "1234");
    EXPECT_EQ(login.FileStem(), "Abcdefgh");
}

TEST(LoginRecordTest, NumberedNamesAreTheNamedFields) {
    LoginRecord login;
    login.SetName(1, "Ann");
    login.SetName(2, "Bob");
    login.SetName(3, "Cy");
    login.SetName(4, "Di");
    EXPECT_EQ(login.Name1(), "Ann");
    EXPECT_EQ(login.Name2(), "Bob");
    EXPECT_EQ(login.Name3(), "Cy");
    EXPECT_EQ(login.Name4(), "Di");
    EXPECT_THROW(login.SetName(5, "Ed"), std::out_of_range);
    EXPECT_THROW((void)login.Name(0), std::out_of_range);
}

}  // namespace
}  // namespace accounting
