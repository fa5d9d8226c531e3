#include "engine/progress_board.h"
#include "text/text_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Shown {
    int row;
    std::string_view picture;
    float value;
};

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// What an earlier run may have left in the area: full-width text, cut by column 10 on every
// other row, and lines longer than any progress line.
coil::TextScreen earlier_screen() {
    coil::TextScreen screen;
    for (int row = 0; row < 24; ++row) {
        screen.locate(row % 2, row);
        screen.print_line("１２３４５６７８９０★ab★★ｃｄ★ef★ｇｈ★ij★ｋｌ★mn★ｏｐ★qr");
    }
    screen.locate(3, 2);
    return screen;
}

// The oracle: every line written as it is shown.
coil::TextScreen written_directly(const std::vector<Shown>& lines) {
    coil::TextScreen screen = earlier_screen();
    for (const Shown& s : lines) {
        screen.locate(10, s.row);
        screen.print_number(s.picture, s.value);
    }
    return screen;
}

coil::TextScreen written_through_board(const std::vector<Shown>& lines) {
    coil::TextScreen screen = earlier_screen();
    coil::ProgressBoard board(10);
    for (const Shown& s : lines)
        board.show(s.row, s.picture, s.value);
    board.write_to(screen);
    return screen;
}

void expect_same_screen(const std::vector<Shown>& lines) {
    const coil::TextScreen direct = written_directly(lines);
    const coil::TextScreen board = written_through_board(lines);
    EXPECT_EQ(board.rows(), direct.rows());
    EXPECT_EQ(board.cursor_column(), direct.cursor_column());
    EXPECT_EQ(board.cursor_row(), direct.cursor_row());
}

struct Sequence {
    const char* name;
    std::vector<Shown> lines;
};

void PrintTo(const Sequence& s, std::ostream* os) {
    *os << s.name;
}

class SameScreenAsWritingEveryLine : public testing::TestWithParam<Sequence> {};

TEST_P(SameScreenAsWritingEveryLine, RowsTailsAndCursor) {
    expect_same_screen(GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SameScreenAsWritingEveryLine,
    testing::Values(
        Sequence{"FittingValuesOverwriteEachOther",
                 {{4, "NH=####.###", 2.0f}, {4, "NH=####.###", 1.5f}, {4, "NH=####.###", 1.25f}}},
        // "Q2 =% 1.23457E+06" is five columns wider than "Q2 =  1234.5".
        Sequence{"OverflowLeavesItsTail",
                 {{15, "Q2 =######.#", 1234567.0f}, {15, "Q2 =######.#", 1234.5f}}},
        // Two overflows of different widths under a fitting line: both tails stand, the wider
        // one beyond the narrower.
        Sequence{"LayeredTails",
                 {{17, "Q2/QK=###.####", -123456.7f},
                  {17, "Q2/QK=###.####", 5000.0f},
                  {17, "Q2/QK=###.####", 1.0f}}},
        // "NH=% 1E+07" is one column narrower than the picture: the fitting line before it
        // keeps its last column, and a fitting line after it covers it.
        Sequence{"OverflowNarrowerThanTheField",
                 {{4, "NH=####.###", 1.0f},
                  {4, "NH=####.###", 1e7f},
                  {5, "NH=####.###", 1e7f},
                  {5, "NH=####.###", 2.0f}}},
        // Rounding to the field's decimals carries into a fifth integer position, and the
        // overflow, "% 10000", is one column narrower than the field: the line before it
        // keeps its last column. -999.0 is the first value that might need a fifth position.
        // (Between 9999 and 10000 no float rounds up at three decimals.)
        Sequence{"BordersOfTheField",
                 {{6, "T2X1=####.###", 9998.99f},
                  {6, "T2X1=####.###", 9999.9996f},
                  {7, "T2X1=####.###", -998.99f},
                  {7, "T2X1=####.###", -999.0f},
                  {7, "T2X1=####.###", -999.9996f},
                  {8, "T2X1/T2S=##.#####", 1.0f},
                  {8, "T2X1/T2S=##.#####", 99.999996f},
                  {9, "T2X1/T2S=##.#####", 1.0f},
                  {9, "T2X1/T2S=##.#####", -9.999996f},
                  // 9.996 rounds to 10.00 and overflows "#.##", wider than the field.
                  {10, "R=#.##", 9.996f},
                  {10, "R=#.##", 1.0f}}},
        // A field of one integer position: negatives below one fit as "-.50", -1 does not.
        Sequence{"OneIntegerPosition",
                 {{9, "R=#.##", -1.0f}, {9, "R=#.##", -0.5f}, {9, "R=#.##", 0.0f}}},
        // "---" fills a field of three or more; a field of two is widened by it.
        Sequence{"NotFinite",
                 {{10, "TWP=####.###", nan},
                  {10, "TWP=####.###", 1.0f},
                  {11, "N=##", -inf},
                  {11, "N=##", 5.0f},
                  {12, "N=##", 5.0f},
                  {12, "N=##", nan}}},
        // A second field without a value ends the line before it; separators make a field
        // wider than its digits.
        Sequence{"OtherPictures",
                 {{13, "A=##.# B=##.#", 1.0f},
                  {13, "A=##.# B=##.#", 123.0f},
                  {14, "S=###,###.#", 1234.5f},
                  {14, "S=###,###.#", 1.0f},
                  {15, "no field", 1.0f}}},
        // Rows shown in one order, then another: the cursor ends below the last line shown.
        Sequence{"RowsInterleaved",
                 {{14, "KCOND=####.###", 1.0f},
                  {20, "LMTD=####.###", 1e9f},
                  {4, "NH=####.###", 2.0f},
                  {20, "LMTD=####.###", 3.0f},
                  {14, "KCOND=####.###", 0.0f},
                  {4, "NH=####.###", 1e6f}}}),
    [](const testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

// Long random runs over the pictures of the solver and a few others, with values of every
// magnitude and sign, values at the borders of the fields and values that are not finite.
TEST(ProgressBoard, MatchesWritingEveryLineOverRandomRuns) {
    const std::vector<Shown> pictures = {{4, "NH=####.###", 0},      {8, "T2X1/T2S=##.#####", 0},
                                         {12, "TWP/T2S=##.####", 0}, {15, "Q2 =######.#", 0},
                                         {17, "Q2/QK=###.####", 0},  {18, "R=#.##", 0},
                                         {19, "S=###,###.#", 0},     {20, "N=##", 0},
                                         {4, "T2S =####.###", 0},    {12, "A=##.# B=##.#", 0}};
    const float specials[] = {nan,        inf,     -inf,       0.0f,  -0.0f,
                              9999.9996f, -999.0f, 99.999996f, -9.5f, 999999.95f};
    std::mt19937 random(20261218);
    std::uniform_int_distribution<std::size_t> pick(0, pictures.size() - 1);
    std::uniform_int_distribution<int> special(0, 29);
    std::uniform_real_distribution<float> exponent(-3.0f, 8.0f);
    std::bernoulli_distribution negative(0.3);
    for (int run = 0; run < 300; ++run) {
        std::vector<Shown> lines;
        const int length = 1 + run % 60;
        for (int i = 0; i < length; ++i) {
            Shown s = pictures[pick(random)];
            const int k = special(random);
            if (k < 10) {
                s.value = specials[k];
            } else {
                s.value = std::pow(10.0f, exponent(random));
                if (negative(random)) s.value = -s.value;
            }
            lines.push_back(s);
        }
        SCOPED_TRACE("run " + std::to_string(run));
        expect_same_screen(lines);
        if (testing::Test::HasFailure()) break;
    }
}

// The solver shows its loops' lines as groups, loop after loop, and now and then a line of its
// own comes between: random runs of such groups, with fitting values most of the time and now
// and then one at a border, overflowing or not finite, against writing every line.
TEST(ProgressBoard, GroupsMatchWritingEveryLineOverRandomRuns) {
    static constexpr coil::ProgressBoard::Group<3> loopA{
        {{4, "NH=####.###"}, {5, "TS =####.###"}, {8, "T2X1/T2S=##.#####"}}};
    static constexpr coil::ProgressBoard::Group<2> loopB{
        {{10, "TWP=####.###"}, {12, "TWP/T2S=##.####"}}};
    // Two groups on the same row, and a picture whose width the bound check cannot tell.
    static constexpr coil::ProgressBoard::Group<2> other{{{12, "R=#.##"}, {13, "A=##.# B=##.#"}}};
    const float specials[] = {nan, inf, -inf, -0.0f, 9999.9996f, -999.0f, 99.999996f, 1e7f};
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> special(0, 39);
    std::uniform_real_distribution<float> fitting(-9.0f, 9.0f);
    for (int run = 0; run < 200; ++run) {
        std::vector<Shown> direct;
        coil::TextScreen screen = earlier_screen();
        coil::ProgressBoard board(10);
        const auto value = [&] {
            const int k = special(random);
            return k < 8 ? specials[k] : fitting(random);
        };
        const auto show = [&]<std::size_t N>(const coil::ProgressBoard::Group<N>& group) {
            std::array<float, N> values;
            for (std::size_t i = 0; i < N; ++i) {
                values[i] = value();
                direct.push_back({group[i].row, group[i].picture, values[i]});
            }
            board.show(group, values);
        };
        const int length = 1 + run % 80;
        for (int i = 0; i < length; ++i) {
            const int k = kind(random);
            if (k < 4) {
                show(loopA);
            } else if (k < 7) {
                show(loopB);
            } else if (k < 9) {
                show(other);
            } else {
                const Shown single{5, "TS =####.###", value()};
                direct.push_back(single);
                board.show(single.row, single.picture, single.value);
            }
        }
        board.write_to(screen);
        const coil::TextScreen expected = written_directly(direct);
        SCOPED_TRACE("run " + std::to_string(run));
        EXPECT_EQ(screen.rows(), expected.rows());
        EXPECT_EQ(screen.cursor_column(), expected.cursor_column());
        EXPECT_EQ(screen.cursor_row(), expected.cursor_row());
        if (testing::Test::HasFailure()) break;
    }
}

// A text area that counts what reaches it.
struct CountingArea : coil::TextArea {
    int calls = 0;
    void clear() override { ++calls; }
    void print_line(std::string_view) override { ++calls; }
    void locate(int, int) override { ++calls; }
    void print_number(std::string_view, float) override { ++calls; }
};

TEST(ProgressBoard, WritesNothingWhenNothingIsLeftToShow) {
    coil::ProgressBoard board(10);
    CountingArea area;
    board.write_to(area);
    EXPECT_EQ(area.calls, 0);
    board.show(4, "NH=####.###", 1.0f);
    board.write_to(area);
    EXPECT_EQ(area.calls, 2); // locate and print_number
    // Written once, the board is empty.
    board.write_to(area);
    EXPECT_EQ(area.calls, 2);
}

} // namespace
