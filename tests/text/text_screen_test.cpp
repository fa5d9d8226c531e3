#include "text/text_screen.h"

#include "tests/support/test_names.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using coil::display_width;
using coil::TextScreen;
using Rows = std::vector<std::string>;

struct WidthCase {
    const char* text;
    int columns;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" " << c.columns;
}

class DisplayWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(DisplayWidth, CountsColumns) {
    EXPECT_EQ(display_width(GetParam().text), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    JapaneseTexts, DisplayWidth,
    testing::Values(WidthCase{"", 0}, WidthCase{"NH=  12.500", 11},
                    WidthCase{"ﾋﾟｯﾁ", 4},                     // half-width katakana, marks included
                    WidthCase{"冷媒", 4}, WidthCase{"　", 2}, // kanji, U+3000
                    WidthCase{"★", 2}, WidthCase{"℃", 2}, WidthCase{"Φ", 2}, WidthCase{"×", 2},
                    WidthCase{"μ", 2}, WidthCase{"□", 2}, WidthCase{"・", 2},
                    WidthCase{"（Ａ）", 6}, // full-width forms
                    WidthCase{"[℃]、", 6},
                    WidthCase{"     2. 顕熱域ｼｪﾙ側流体出側温度---T2S=", 38}),
    [](const auto& info) { return coil::test_names::text_name(info.param.text); });

// A stray byte is read as U+FFFD, which like other ambiguous-width symbols takes two columns.
INSTANTIATE_TEST_SUITE_P(OddCodePoints, DisplayWidth,
                         testing::Values(WidthCase{"e\xCC\x81", 1}, // e + combining acute
                                         WidthCase{"a\tb", 2},      // controls take none
                                         WidthCase{"\xFF"
                                                   "a",
                                                   3},
                                         WidthCase{"\xE5\x86", 4}, // cut-off sequence: two bytes
                                         WidthCase{"\xF0\x9F\x98\x80", 2}),
    [](const auto& info) { return coil::test_names::text_name(info.param.text); }); // emoji

TEST(TextScreen, PrintLineEndsTheRowAndLocatePadsWithBlanks) {
    TextScreen screen;
    screen.print_line("first");
    EXPECT_EQ(screen.cursor_column(), 0);
    EXPECT_EQ(screen.cursor_row(), 1);
    screen.locate(10, 3);
    screen.print_line("NH=  12.500");
    EXPECT_EQ(screen.rows(), (Rows{"first", "", "", "          NH=  12.500"}));
    EXPECT_EQ(screen.cursor_row(), 4);
    // Past the end of an existing row the gap is blanks as well.
    screen.locate(8, 0);
    screen.print("x");
    EXPECT_EQ(screen.rows()[0], "first   x");
    EXPECT_EQ(screen.cursor_column(), 9);
    // An empty line still makes its row; negative places clamp to the edge.
    screen.locate(-3, -1);
    screen.print("F");
    screen.locate(0, 5);
    screen.print_line("");
    EXPECT_EQ(screen.rows(), (Rows{"First   x", "", "", "          NH=  12.500", "", ""}));
}

TEST(TextScreen, PrintingOverTextReplacesOnlyTheCellsItCovers) {
    TextScreen screen;
    screen.print_line("ABCDEFGH   ");
    screen.locate(2, 0);
    screen.print("xy");
    EXPECT_EQ(screen.rows(), (Rows{"ABxyEFGH"})); // trailing blanks removed
    screen.locate(0, 0);
    screen.print("12\n34");
    EXPECT_EQ(screen.rows(), (Rows{"12xyEFGH", "34"}));
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 2);
}

// A full-width character takes two cells; covering either of them blanks the other.
struct OverwriteCase {
    const char* before;
    int column;
    const char* text;
    const char* after;
    int cursor;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) {
    *os << '"' << c.before << "\" at " << c.column << " \"" << c.text << "\" -> \"" << c.after
        << '"';
}

class FullWidthOverwrite : public testing::TestWithParam<OverwriteCase> {};

TEST_P(FullWidthOverwrite, KeepsTheColumnsStraight) {
    const OverwriteCase& c = GetParam();
    TextScreen screen;
    screen.print(c.before);
    screen.locate(c.column, 0);
    screen.print(c.text);
    EXPECT_EQ(screen.rows(), (Rows{c.after}));
    EXPECT_EQ(screen.cursor_column(), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, FullWidthOverwrite,
    testing::Values(OverwriteCase{"冷媒", 0, "ab", "ab媒", 2},
                    OverwriteCase{"冷媒", 1, "a", " a媒", 2}, // second half of 冷
                    OverwriteCase{"冷媒", 3, "b", "冷 b", 4}, // second half of 媒
                    OverwriteCase{"冷媒", 1, "★", " ★", 3},   // straddles both
                    OverwriteCase{"abcd", 1, "℃", "a℃d", 3},
                    OverwriteCase{"ﾋﾟｯﾁ", 2, "Φ", "ﾋﾟΦ", 4},
                    OverwriteCase{"ab", 4, "　x", "ab  　x", 7},
                    OverwriteCase{"ab", 1, "e\xCC\x81", "ae\xCC\x81", 2}),
    [](const auto& info) { return coil::test_names::text_name(info.param.before) + "_at" + std::to_string(info.param.column) + "_" + coil::test_names::text_name(info.param.text); }); // mark joins e

TEST(TextScreen, ProgressLinesOverwriteTheirPositionsEveryPass) {
    TextScreen screen;
    screen.print_line("計算中");
    for (float nh : {8.0f, 7.25f, 6.125f}) {
        screen.locate(10, 4);
        screen.print_number("NH=####.###", nh);
        screen.locate(10, 5);
        screen.print_number("TS =####.###", nh - 10.0f);
    }
    EXPECT_EQ(screen.rows(),
              (Rows{"計算中", "", "", "", "          NH=   6.125", "          TS =  -3.875"}));
    EXPECT_EQ(screen.cursor_column(), 0);
    EXPECT_EQ(screen.cursor_row(), 6);
}

TEST(TextScreen, ClearEmptiesAndHomes) {
    TextScreen screen;
    screen.locate(4, 2);
    screen.print_line("old text");
    screen.clear();
    EXPECT_TRUE(screen.rows().empty());
    EXPECT_EQ(screen.cursor_column(), 0);
    EXPECT_EQ(screen.cursor_row(), 0);
    screen.print_line("new");
    EXPECT_EQ(screen.rows(), (Rows{"new"}));
}

} // namespace

namespace {

// Cutting a text into rows: each row within the columns, no character split, nothing lost; a
// full-width character that would straddle the limit starts the next row.
TEST(WrapColumns, KeepsEveryCharacterWholeWithinTheColumns) {
    EXPECT_EQ(coil::wrap_columns("", 4), std::vector<std::string>{""});
    EXPECT_EQ(coil::wrap_columns("abcd", 4), std::vector<std::string>{"abcd"});
    EXPECT_EQ(coil::wrap_columns("abcde", 4), (std::vector<std::string>{"abcd", "e"}));
    EXPECT_EQ(coil::wrap_columns("abc冷媒", 4), (std::vector<std::string>{"abc", "冷媒"}));
    EXPECT_EQ(coil::wrap_columns("e\xCC\x81" "abc", 2), (std::vector<std::string>{"e\xCC\x81" "a", "bc"}));
}

} // namespace
