#include "text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

// Both forms round on decimal digits, never in binary: a value is first turned into the
// shortest decimal text that reads back as the same float (what std::to_chars gives), and that
// text is rounded half away from zero. So a typed 2.675, held as 2.67499995, prints as 2.68
// in "#.##", just as the engineer typed it.
//
// Decisions of our own:
// - A value that is not finite prints as "---", in the free form and in a field. In a field it
//   stands right-aligned; a field narrower than three positions still gets all of "---" and
//   the rest of the line moves right, as with an overflow.
// - A value that rounds to zero in its field prints without a sign: -0.004 in "#.##" is
//   "0.00", never "-0.00".
// - Inside a field the "0" before the point is a filler: it is printed only when a position
//   is left after the sign, so -0.5 in "#.##" is "-.50" rather than an overflow.
// - A field holds at most one ".": a second one ends the field and is printed as text.
// - When the values run out, the line ends just before the first field without a value;
//   values beyond the last field are ignored.
// - The exponent of the free form has two digits; a float never needs more (its range is
//   about 1.4E-45 to 3.4E+38), but a wider one would be written out in full, never cut.

namespace coil {

namespace {

// A finite value as decimal digits: value = 0.d1 d2 ... dn x 10^point. No leading zeros; no
// trailing zeros; count == 0 means zero.
struct Decimal {
    char digits[16];
    int count = 0;
    int point = 0;
    bool negative = false;

    char digit_at(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

Decimal shortest_decimal(float value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0f) return d;
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    // Shortest scientific text: d[.ddd]e(+|-)xx
    const char* p = text;
    const char* end = result.ptr;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') d.digits[d.count++] = *p;
    }
    int exponent = 0;
    if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    d.point = exponent + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

// Keep the first `keep` digits (counted from the first significant one), rounding the rest
// half away from zero.
void round_digits(Decimal& d, int keep) {
    if (keep >= d.count) return;
    if (keep < 0) { // everything dropped lies below half a unit of the last kept place
        d.count = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = d.count - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i)
            d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else { // carried past the first digit: 99.96 -> 100.0
            d.digits[0] = '1';
            d.count = 1;
            ++d.point;
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
}

void append_repeated(std::string& out, char c, int n) {
    if (n > 0) out.append(static_cast<std::size_t>(n), c);
}

void append_free_number(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "---";
        return;
    }
    Decimal d = shortest_decimal(value);
    round_digits(d, 6);
    if (d.count == 0) {
        out += " 0";
        return;
    }
    out += d.negative ? '-' : ' ';
    const int exponent = d.point - 1;
    const bool plain = exponent < 6 && (d.point > 0 || d.count - d.point <= 6);
    if (plain) {
        if (d.point <= 0) { // no zero before the point: .5, .0001
            out += '.';
            append_repeated(out, '0', -d.point);
            out.append(d.digits, static_cast<std::size_t>(d.count));
        } else {
            for (int i = 0; i < d.point; ++i)
                out += d.digit_at(i);
            if (d.count > d.point) {
                out += '.';
                out.append(d.digits + d.point, static_cast<std::size_t>(d.count - d.point));
            }
        }
        return;
    }
    out += d.digits[0];
    if (d.count > 1) {
        out += '.';
        out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    char text[8];
    const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    const auto result = std::to_chars(text, text + sizeof text, magnitude);
    if (result.ptr - text < 2) out += '0';
    out.append(text, result.ptr);
}

struct Field {
    int integer_positions = 0; // '#' and ',' before the point
    int decimal_positions = 0; // '#' and ',' after it
    bool has_point = false;
    bool thousands = false;

    int width() const { return integer_positions + (has_point ? 1 + decimal_positions : 0); }
};

bool is_field_char(char c) {
    return c == '#' || c == '.' || c == ',';
}

// Read the field starting at picture[start] (a '#'); returns the index just past it.
std::size_t parse_field(std::string_view picture, std::size_t start, Field& field) {
    std::size_t i = start;
    for (; i < picture.size() && is_field_char(picture[i]); ++i) {
        const char c = picture[i];
        if (c == '.') {
            if (field.has_point) break;
            field.has_point = true;
            continue;
        }
        if (c == ',') field.thousands = true;
        if (field.has_point) {
            ++field.decimal_positions;
        } else {
            ++field.integer_positions;
        }
    }
    return i;
}

void append_field(std::string& out, const Field& field, float value) {
    if (!std::isfinite(value)) {
        append_repeated(out, ' ', field.width() - 3);
        out += "---";
        return;
    }
    Decimal d = shortest_decimal(value);
    round_digits(d, d.point + field.decimal_positions);
    const bool negative = d.negative && d.count > 0;

    // Integer digits with their separators, built right to left. A float has at most 39
    // integer digits, 51 characters with separators.
    char integer[64];
    int length = 0;
    const int integer_digits = d.point > 0 ? d.point : 0;
    for (int i = 0; i < integer_digits; ++i) {
        if (field.thousands && i > 0 && i % 3 == 0) integer[length++] = ',';
        integer[length++] = d.digit_at(integer_digits - 1 - i);
    }
    // A field without a point must show at least the units digit; with a point the zero
    // before it is a filler that only takes a position left free.
    const bool units_zero = integer_digits == 0 && !field.has_point;
    const int needed = (negative ? 1 : 0) + length + (units_zero ? 1 : 0);
    if (needed > field.integer_positions) {
        out += '%';
        append_free_number(out, value);
        return;
    }
    const bool filler_zero =
        integer_digits == 0 && field.has_point && needed < field.integer_positions;
    const bool zero = units_zero || filler_zero;
    const int used = needed + (filler_zero ? 1 : 0);
    append_repeated(out, ' ', field.integer_positions - used);
    if (negative) out += '-';
    if (zero) out += '0';
    for (int i = length - 1; i >= 0; --i)
        out += integer[i];
    if (field.has_point) {
        out += '.';
        for (int i = 0; i < field.decimal_positions; ++i)
            out += d.digit_at(d.point + i);
    }
}

} // namespace

std::string format_picture(std::string_view picture, std::initializer_list<float> values) {
    return format_picture(picture, std::span<const float>(values.begin(), values.size()));
}

std::string format_picture(std::string_view picture, std::span<const float> values) {
    std::string out;
    out.reserve(picture.size() + 16);
    std::size_t next_value = 0;
    std::size_t i = 0;
    while (i < picture.size()) {
        if (picture[i] != '#') { // literal text up to the next field in one piece
            const std::size_t field = std::min(picture.find('#', i), picture.size());
            out.append(picture.substr(i, field - i));
            i = field;
            continue;
        }
        if (next_value == values.size()) break; // no value left for this field
        Field field;
        i = parse_field(picture, i, field);
        append_field(out, field, values[next_value++]);
    }
    return out;
}

std::string free_number(float value) {
    std::string out;
    append_free_number(out, value);
    return out;
}

std::string free_item(float value) {
    std::string out;
    append_free_number(out, value);
    out += ' ';
    return out;
}

} // namespace coil
