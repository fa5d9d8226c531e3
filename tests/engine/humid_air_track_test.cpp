#include "engine/humid_air.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Call {
    float T1, Phi, T2L, TwpStart;
};

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Every call of the track gives what humid_air_state gives for the same arguments, bit for
// bit, step count included, whichever arguments changed since the call before.
TEST(HumidAirTrack, GivesWhatEachFreshStateGives) {
    const std::vector<Call> calls =
        {
            {303.0f, 0.6f, 280.01f, 30.0f},     // first call: a walk from the inlet temperature
            {303.0f, 0.6f, 280.01f, 30.0f},     // the same again
            {303.0f, 0.6f, 280.01f, 21.383f},   // a new start of the dew-point walk
            {303.0f, 0.6f, 280.02f, 21.383f},   // a new outlet temperature alone
            {303.0f, 0.999f, 280.02f, 21.383f}, // saturated inlet just lowered
            {310.0f, 0.999f, 280.02f, 21.383f}, // a new inlet temperature
            {310.0f, 0.0f, 280.02f, 21.383f},   // dry air
            {310.0f, -0.0f, 280.02f, 21.383f},  // the same value, the other zero
            {310.0f, nan, 280.02f, 21.383f},    // no humidity value
            {310.0f, nan, 280.02f, 21.383f},    {310.0f, 0.5f, nan, nan},
            {310.0f, 0.5f, nan, nan},           {310.0f, 0.5f, 281.0f, 10.0f},
            {310.0f, 0.5f, 281.0f, 0.0f}, // a start of zero, which a fresh track also holds
        };
    coil::HumidAirTrack track;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        SCOPED_TRACE("call " + std::to_string(i));
        const coil::HumidState fresh = coil::humid_air_state(c.T1, c.Phi, c.T2L, c.TwpStart);
        const coil::HumidState tracked = track.state(c.T1, c.Phi, c.T2L, c.TwpStart);
        EXPECT_EQ(bits(tracked.xa1), bits(fresh.xa1));
        EXPECT_EQ(bits(tracked.H2O), bits(fresh.H2O));
        EXPECT_EQ(bits(tracked.Twp), bits(fresh.Twp));
        EXPECT_EQ(bits(tracked.xsTwp), bits(fresh.xsTwp));
        EXPECT_EQ(bits(tracked.x2), bits(fresh.x2));
        EXPECT_EQ(tracked.dewSteps, fresh.dewSteps);
    }
}

} // namespace
