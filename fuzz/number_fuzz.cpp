// Fuzz target: field texts read as numbers, and the two number forms with any picture and any
// value. The input is
//   TEXT '\n' PICTURE '\n' VALUE-LINES...
// TEXT is read as a field text; PICTURE is formatted with the values, each VALUE-LINE giving
// one: a field text read as a number, or '!' and four raw bytes taken as the bits of a float
// (NaN, infinities, subnormals).
#include "engine/input.h"
#include "fuzz/checks.h"
#include "text/number_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using coil::fuzz::check;
using coil::fuzz::count_word;

std::string_view next_line(std::string_view& rest) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

float value_of(std::string_view line) {
    if (line.size() >= 5 && line[0] == '!') {
        std::uint32_t bits = 0;
        std::memcpy(&bits, line.data() + 1, sizeof bits);
        return std::bit_cast<float>(bits);
    }
    return coil::read_number(line);
}

// Whether read_number's value of a text stands within `tolerance` of the value printed.
bool reads_back(std::string_view text, float value, double tolerance) {
    const double back = coil::read_number(text);
    return std::fabs(back - static_cast<double>(value)) <= tolerance;
}

// The free number form: sign position and at most six significant digits, read back to the
// value within the rounding of the sixth digit.
void check_free_number(float value) {
    const std::string text = coil::free_number(value);
    check(!text.empty() && text.size() <= 13, "a free number of unexpected length", text);
    if (!std::isfinite(value)) {
        check(text == "---", "a free number of a value that is not finite", text);
        return;
    }
    check(text[0] == ' ' || text[0] == '-', "a free number without its sign position", text);
    check(text.find_first_not_of(" -+.0123456789E") == std::string::npos,
          "a free number with a stray character", text);
    // Half a unit of the sixth digit of the shortest decimal text (which itself lies up to half
    // a float spacing from the value), the read rounding once more, and the subnormal spacing.
    const double tolerance = std::fabs(static_cast<double>(value)) * 5.12e-6 + 1.5e-45;
    check(reads_back(text, value, tolerance), "a free number that reads back wrong", text);
    check(coil::free_item(value) == text + " ", "an unformatted item unlike its free number", text);
}

// One field "#...#.##" on its own: exactly its width when the value fits, the value rounded to
// its decimals; '%' and the free number when it does not fit; "---" when not finite.
void check_single_field(unsigned char shape, float value) {
    const int integers = 1 + shape % 8;
    const int decimals = (shape / 8) % 8;
    const bool point = (shape & 0x40) != 0 || decimals > 0;
    std::string picture(static_cast<std::size_t>(integers), '#');
    if (point) picture += '.' + std::string(static_cast<std::size_t>(decimals), '#');
    const std::string text = coil::format_picture(picture, {value});
    const std::size_t width = picture.size();
    if (!std::isfinite(value)) {
        check(text == std::string(width > 3 ? width - 3 : 0, ' ') + "---",
              "a field of a value that is not finite", text);
        return;
    }
    if (!text.empty() && text[0] == '%') {
        check(text == "%" + coil::free_number(value), "an overflow unlike '%' and the free number",
              text);
        return;
    }
    check(text.size() == width, "a field of the wrong width", text);
    // Rounded on decimal digits, half away from zero: at most half a unit of the last place
    // off, plus the float's own spacing at that size.
    const double unit = std::pow(10.0, -decimals);
    const double tolerance =
        unit / 2 * 1.0000001 + std::fabs(static_cast<double>(value)) * 1.2e-7 + 1e-38;
    check(reads_back(text, value, tolerance), "a field that reads back wrong", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view text = next_line(rest);
    const std::string_view picture = next_line(rest);

    const float typed = coil::read_number(text);
    check(!std::isnan(typed), "a field text read as NaN", text);
    check_free_number(typed);

    std::vector<float> values;
    while (!rest.empty() && values.size() < 64)
        values.push_back(value_of(next_line(rest)));
    for (float value : values) {
        check_free_number(value);
        check_single_field(picture.empty() ? 0 : static_cast<unsigned char>(picture[0]), value);
    }

    // Any picture: the literal text passes unchanged, every field gets a value or the line ends
    // before it, so no '#' survives and no "nan" or "inf" appears that the picture did not hold.
    const std::string line = coil::format_picture(picture, values);
    check(line.find('#') == std::string::npos, "an unfilled picture field", line);
    check(count_word(line, "nan") <= count_word(picture, "nan"), "\"nan\"", line);
    check(count_word(line, "inf") <= count_word(picture, "inf"), "\"inf\"", line);
    return 0;
}
