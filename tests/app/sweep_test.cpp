// The sweep machinery without coilcalc: what a swept value may be.
#include "app/sweep.h"
#include "engine/input_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A number field takes numbers and the empty text; a text field (a name, a path) any text.
TEST(SweepValues, NumberFieldsTakeNumbersTextFieldsAnyText) {
    const coil::InputField* Vaf = coil::find_input_field("Vaf");
    for (const char* good : {"2.5", "-1e3", "", "+.5"})
        EXPECT_NO_THROW(coil::check_sweep_value(Vaf, good, "--sweep Vaf")) << good;
    // A number must fill the whole text and use a point: "500mm" fails on its tail, "2,5" on its
    // comma.
    for (const char* bad : {"fast", "2,5", "500mm"})
        EXPECT_THROW(coil::check_sweep_value(Vaf, bad, "--sweep Vaf"), coil::UsageError) << bad;
    try {
        // The third argument goes in front of the message word for word. The colons in the item
        // bring the extra hint about ranges, which "fast" has no use for.
        coil::check_sweep_value(Vaf, "1:3:1", "--sweep Vaf=1:3:1,4");
        // Reached only if nothing was thrown; without it a missing refusal would pass unnoticed.
        FAIL();
    } catch (const coil::UsageError& error) {
        EXPECT_EQ(std::string(error.what()), "--sweep Vaf=1:3:1,4: \"1:3:1\" is not a number (a "
                                             "range FROM:TO:STEP is not an item of a list)");
    }
    coil::InputField name = *Vaf;
    name.kind = coil::FieldKind::Text;
    // With no member behind the field, the check has to decide by kind alone. "2,5", refused for
    // Vaf above, passes here.
    name.member = nullptr;
    for (const char* text : {"R32", "my/R513A.csv", "2,5"})
        EXPECT_NO_THROW(coil::check_sweep_value(&name, text, "--sweep Refrigerant")) << text;
}

} // namespace
