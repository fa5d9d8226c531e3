#pragma once
// Reading the text of a box as the number it begins with, as every input field is read.
#include <cstddef>
#include <string>
#include <string_view>

namespace coil {

// Reading a text box as a number: leading blanks are skipped, the number ends at the first
// character that cannot continue it; an empty, all-blank or letter-led text reads as 0.
// Blanks are the ASCII blank, the tab and the full-width blank U+3000 (the text is UTF-8). A
// number is an optional sign, digits with at most one point, and an optional exponent E or e
// with an optional sign and at least one digit ("1e" reads 1, "--1" and "." read 0). The
// full-width digits, point, signs and E (U+FF10 to U+FF19, U+FF0E, U+FF0D, U+FF0B, U+FF25,
// U+FF45) count as their ASCII forms: "３０" reads 30. The accepted prefix is rounded to the
// nearest float; a value beyond the float range reads as infinity of its sign (the input stage
// refuses it), one below the smallest float as zero.
float read_number(std::string_view text);

// The text with each full-width character of a number (digits, point, signs, E) in its ASCII
// form, every other character as it stands: "１．５" gives "1.5".
std::string ascii_number_forms(std::string_view text);

// What read_number reads of a text: the value, and the byte where the number ends (leading
// blanks included); 0 when the text does not begin with a number.
struct NumberReading {
    float value = 0.0f;
    std::size_t end = 0;
};
NumberReading read_leading_number(std::string_view text);

} // namespace coil
