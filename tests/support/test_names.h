#pragma once
// Readable, stable names for the cases of parameterised tests, built from the texts and numbers
// that tell the cases apart: letters and digits stay, the usual marks become short words, and
// any other character its code point ("u" and hex digits). Test names allow letters, digits and
// "_" only.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace coil::test_names {

inline std::string text_name(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                name += static_cast<char>(c);
                continue;
            }
            switch (c) {
            case ' ': name += '_'; break;
            case '.': name += 'p'; break;
            case '-': name += 'm'; break;
            case '+': name += "plus"; break;
            case '#': name += 'H'; break;
            case ',': name += 'c'; break;
            case '=': name += "eq"; break;
            case '%': name += "pct"; break;
            case '\t': name += "Tab"; break;
            case '\r': name += "CR"; break;
            case '\n': name += "LF"; break;
            default: {
                char hex[8];
                std::snprintf(hex, sizeof hex, "x%02X", c);
                name += hex;
            }
            }
            continue;
        }
        // A UTF-8 sequence: its code point in hex.
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        std::size_t k = 1;
        for (; k < static_cast<std::size_t>(length) && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += k;
        char hex[12];
        std::snprintf(hex, sizeof hex, "u%04X", static_cast<unsigned>(point));
        name += hex;
    }
    return name;
}

// A number as a name part, in its shortest decimal text: "0p5", "m5p25", "1em06", "NaN",
// "Inf", "mInf".
template <typename Number>
std::string number_name(Number value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Inf" : "mInf";
    if (value == 0 && std::signbit(value)) return "m0";
    char text[40];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return text_name(std::string_view(text, static_cast<std::size_t>(end - text)));
}

} // namespace coil::test_names
