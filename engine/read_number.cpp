#include "engine/input.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace coil {

namespace {

constexpr std::string_view fullWidthBlank = "\u3000";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the blanks an engineer may leave before a value: the ASCII blank, the tab, and the
// full-width blank a Japanese input method types for the space bar.
std::size_t skip_blanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
        } else if (text.substr(i).starts_with(fullWidthBlank)) {
            i += fullWidthBlank.size();
        } else {
            break;
        }
    }
    return i;
}

// The order of magnitude of an accepted number that the float range cannot hold, to tell an
// overflow from an underflow: digits holds mantissa digits only, intDigits of them before the
// point. Only the sign matters, so the exponent is saturated well beyond any float range.
bool is_overflow(std::string_view digits, std::size_t intDigits, long long exponent) {
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return false;
    long long order = static_cast<long long>(intDigits) - static_cast<long long>(first) - 1;
    return order + exponent >= 0;
}

} // namespace

float read_number(std::string_view text) {
    std::size_t i = skip_blanks(text);
    const std::size_t start = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    std::string digits; // the mantissa digits, without the point
    std::size_t intDigits = 0;
    while (i < text.size() && is_digit(text[i])) {
        digits += text[i++];
        ++intDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i]))
            digits += text[i++];
    }
    if (digits.empty()) // a sign or a point alone is no number
        return 0.0f;

    // An exponent needs at least one digit; "1e" and "1E+" end before the E.
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        if (j < text.size() && is_digit(text[j])) {
            while (j < text.size() && is_digit(text[j])) {
                if (exponent < 1000000) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }

    // from_chars takes no leading plus; it rounds the accepted prefix to the nearest float.
    std::string_view accepted = text.substr(start, i - start);
    if (accepted.front() == '+') accepted.remove_prefix(1);
    float value = 0.0f;
    const auto result = std::from_chars(accepted.data(), accepted.data() + accepted.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, which the solution refuses as not finite; too small
        // reads as zero, as the nearest float would.
        value = is_overflow(digits, intDigits, exponent) ? std::numeric_limits<float>::infinity()
                                                         : 0.0f;
        if (negative) value = -value;
    }
    return value;
}

} // namespace coil
