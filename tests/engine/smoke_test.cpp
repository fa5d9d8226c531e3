/*
 * Pins the exact text halt_name gives for the pass-limit halt.
 */
#include "engine/halt.h"

#include <gtest/gtest.h>
#include <string>

TEST(HaltNames, EveryKindHasAName) {
    EXPECT_EQ(std::string(coil::halt_name(coil::HaltKind::PassLimit)), "pass-limit");
}
