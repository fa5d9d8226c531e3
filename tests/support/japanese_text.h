#pragma once
// Whether a text an English window or listing shows still holds Japanese: kana, kanji, the
// Japanese punctuation and blanks, full-width and half-width forms. The degree sign ℃, the
// symbols the units and pictures share with Japanese (×, μ, Φ, ★, □) and the units' middle dot
// between two letters (μPa・s) are not Japanese words and stay.
#include <string>
#include <string_view>

namespace coil::test_support {

// The code points of a UTF-8 text.
inline std::u32string code_points(std::string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points += c;
        i += static_cast<std::size_t>(length);
    }
    return points;
}

inline bool is_ascii_letter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The first Japanese character of the text, as UTF-8; empty when there is none.
inline std::string japanese_in(std::string_view text) {
    const std::u32string points = code_points(text);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const char32_t c = points[k];
        if (c == U'\u30FB' && k > 0 && k + 1 < points.size() && is_ascii_letter(points[k - 1]) &&
            is_ascii_letter(points[k + 1]))
            continue;                                         // μPa・s
        const bool japanese = (c >= 0x3000 && c <= 0x30FF) || // punctuation, blanks, kana
                              (c >= 0x3400 && c <= 0x9FFF) || // kanji
                              (c >= 0xF900 && c <= 0xFAFF) || // compatibility kanji
                              (c >= 0xFF00 && c <= 0xFFEF);   // full-width, half-width forms
        if (!japanese) continue;
        std::string utf8;
        if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
        return utf8;
    }
    return {};
}

} // namespace coil::test_support
