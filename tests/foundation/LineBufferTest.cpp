#include "foundation/LineBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace foundation {
namespace {

TEST(LineBufferTest, InitGivesWidthPlusOneBlankColumns) {
    LineBuffer line;
    LineInit(line, 80);
    EXPECT_EQ(line.Length, 81u);
    EXPECT_EQ(line.Data, std::string(81, ' '));
}

TEST(LineBufferTest, PutOverwritesFromAColumnAndStopsAtTheEdge) {
    LineBuffer line;
    LineInit(line, 9);  // columns 0 .. 9
    LinePut(line, "Vega", 0);
    LinePut(line, "0.03", 5);
    EXPECT_EQ(line.Data, "Vega 0.03 ");
    LinePut(line, "XY", 2);
    EXPECT_EQ(line.Data, "VeXY 0.03 ") << "a later text overwrites an earlier one";
    LinePut(line, "ABCDE", 8);
    EXPECT_EQ(line.Data, "VeXY 0.0AB") << "only the columns up to the edge are written";
    LinePut(line, "Z", 10);
    LinePut(line, "Z", 200);
    EXPECT_EQ(line.Data, "VeXY 0.0AB") << "a column past the edge writes nothing";
    EXPECT_EQ(line.Length, 10u);
}

TEST(LineBufferTest, BlankClearsEveryColumn) {
    LineBuffer line;
    LineInit(line, 4);
    LinePut(line, "ABCDE", 0);
    LineBlank(line);
    EXPECT_EQ(line.Data, "     ");
}

}  // namespace
}  // namespace foundation
