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

// A Japanese input method in full-width mode types the characters of a number as their
// full-width forms: U+FF10 to U+FF19 for the digits, U+FF0E for the point, U+FF0D and U+FF0B
// for the signs, U+FF25 and U+FF45 for the exponent's E. They count as their ASCII forms; every
// other character is taken as it stands.
struct Character {
    char ascii;         // the ASCII form, or 0 for a character that is no part of a number
    std::size_t length; // bytes of the text it takes
};

Character character_at(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) return {text[i], 1};
    if (byte == 0xEF && i + 2 < text.size()) {
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const auto third = static_cast<unsigned char>(text[i + 2]);
        if (second == 0xBC) {
            if (third >= 0x90 && third <= 0x99) return {static_cast<char>('0' + third - 0x90), 3};
            if (third == 0x8E) return {'.', 3};
            if (third == 0x8D) return {'-', 3};
            if (third == 0x8B) return {'+', 3};
            if (third == 0xA5) return {'E', 3};
        } else if (second == 0xBD && third == 0x85) {
            return {'e', 3};
        }
    }
    return {0, 1};
}

// The text read character by character in ASCII forms.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}
    std::size_t at() const { return at_; }
    void go_to(std::size_t at) { at_ = at; }
    // The ASCII form of the next character, 0 at the end or for anything else.
    char peek() const { return at_ < text_.size() ? character_at(text_, at_).ascii : 0; }
    char take() {
        const Character c = character_at(text_, at_);
        at_ += c.length;
        return c.ascii;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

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

NumberReading read_leading_number(std::string_view text) {
    Cursor cursor(text);
    cursor.go_to(skip_blanks(text));
    std::string accepted; // the number in ASCII forms, for from_chars
    bool negative = false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
        negative = cursor.take() == '-';
        if (negative) accepted += '-'; // from_chars takes no leading plus
    }

    std::string digits; // the mantissa digits, without the point
    std::size_t intDigits = 0;
    while (is_digit(cursor.peek())) {
        digits += cursor.take();
        ++intDigits;
    }
    std::string mantissa = digits;
    if (cursor.peek() == '.') {
        cursor.take();
        mantissa += '.';
        while (is_digit(cursor.peek())) {
            const char digit = cursor.take();
            digits += digit;
            mantissa += digit;
        }
    }
    if (digits.empty()) // a sign or a point alone is no number
        return {0.0f, 0};
    accepted += mantissa;

    // An exponent needs at least one digit; "1e" and "1E+" end before the E.
    long long exponent = 0;
    if (cursor.peek() == 'e' || cursor.peek() == 'E') {
        const std::size_t beforeE = cursor.at();
        std::string exponentText(1, cursor.take());
        bool negativeExponent = false;
        if (cursor.peek() == '+' || cursor.peek() == '-') {
            negativeExponent = cursor.peek() == '-';
            exponentText += cursor.take();
        }
        if (is_digit(cursor.peek())) {
            while (is_digit(cursor.peek())) {
                const char digit = cursor.take();
                exponentText += digit;
                if (exponent < 1000000) exponent = exponent * 10 + (digit - '0');
            }
            if (negativeExponent) exponent = -exponent;
            accepted += exponentText;
        } else {
            cursor.go_to(beforeE);
        }
    }

    // from_chars rounds the accepted number to the nearest float.
    float value = 0.0f;
    const auto result = std::from_chars(accepted.data(), accepted.data() + accepted.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, which the solution refuses as not finite; too small
        // reads as zero, as the nearest float would.
        value = is_overflow(digits, intDigits, exponent) ? std::numeric_limits<float>::infinity()
                                                         : 0.0f;
        if (negative) value = -value;
    }
    return {value, cursor.at()};
}

std::string ascii_number_forms(std::string_view text) {
    std::string ascii;
    for (std::size_t i = 0; i < text.size();) {
        const Character c = character_at(text, i);
        if (c.length > 1)
            ascii += c.ascii;
        else
            ascii += text[i];
        i += c.length;
    }
    return ascii;
}

float read_number(std::string_view text) {
    return read_leading_number(text).value;
}

} // namespace coil
