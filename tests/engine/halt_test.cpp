// The halt table: every kind once, with a name and captions of its own.
#include "engine/halt.h"
#include "tests/support/japanese_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using coil::HaltKind;
using coil::HaltKindRow;

class HaltKinds : public ::testing::TestWithParam<HaltKindRow> {};

TEST_P(HaltKinds, HaveANameAndCaptionsOfTheirOwn) {
    const HaltKindRow& row = GetParam();
    EXPECT_STREQ(coil::halt_name(row.kind), row.name);
    EXPECT_STREQ(coil::halt_caption(row.kind), row.captionJa);
    EXPECT_STREQ(coil::halt_caption(row.kind, coil::Language::English), row.captionEn);
    EXPECT_EQ(coil::test_support::japanese_in(row.captionEn), "") << row.captionEn;
    // Sets drop duplicates, so each reaches the table's size only when no two rows share that
    // text. Holding std::string makes them compare characters, not pointers.
    std::set<std::string> names, ja, en;
    for (const HaltKindRow& other : coil::halt_kinds()) {
        names.insert(other.name);
        ja.insert(other.captionJa);
        en.insert(other.captionEn);
    }
    for (const std::string text : {row.name, row.captionJa, row.captionEn})
        EXPECT_FALSE(text.empty());
    EXPECT_EQ(names.size(), coil::halt_kinds().size());
    EXPECT_EQ(ja.size(), coil::halt_kinds().size());
    EXPECT_EQ(en.size(), coil::halt_kinds().size());
}

INSTANTIATE_TEST_SUITE_P(Every, HaltKinds,
                         ::testing::ValuesIn(coil::halt_kinds().begin(), coil::halt_kinds().end()),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in a test name,
                             // so pass-limit becomes passlimit.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (c != '-') name += c;
                             return name;
                         });

TEST(HaltKinds, TheTableHoldsEveryKindOnceInItsOrder) {
    // Listed apart from the table, so a kind dropped, doubled or moved there is noticed; a new
    // kind has to be added here at the same position.
    const HaltKind all[] = {HaltKind::MissingInput,     HaltKind::BadInput,
                            HaltKind::InletTemperature, HaltKind::RowCount,
                            HaltKind::SuperSaturation,  HaltKind::PassLimit,
                            HaltKind::NoSolution,       HaltKind::Stopped,
                            HaltKind::RefrigerantTable, HaltKind::RefrigerantRange};
    // ASSERT ends the test on a size mismatch, before the loop can index past the end of a shorter
    // table.
    ASSERT_EQ(coil::halt_kinds().size(), std::size(all));
    for (std::size_t k = 0; k < std::size(all); ++k)
        EXPECT_EQ(coil::halt_kinds()[k].kind, all[k]);
    // The parameterised test compares lookups with the table itself, so a reworded row would still
    // pass there; these literals pin two of the texts.
    EXPECT_STREQ(coil::halt_name(HaltKind::PassLimit), "pass-limit");
    EXPECT_STREQ(coil::halt_caption(HaltKind::RowCount), "列数とパスの不整合");
}

} // namespace
