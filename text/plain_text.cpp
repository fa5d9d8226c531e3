#include "text/plain_text.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace coil {

namespace {

std::string hex_escape(const char* prefix, unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%0*X", prefix, digits, value);
    return text;
}

} // namespace

std::size_t utf8_sequence(std::string_view text, std::size_t i, char32_t* code) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t c = 0, least = 0;
    if (lead < 0x80) {
        *code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *code = c;
    return length;
}

std::size_t first_non_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = utf8_sequence(text, i, &code);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string printable(std::string_view text, std::size_t limit) {
    // One piece per character of the text, escaped where needed, and the characters it shows.
    std::vector<std::pair<std::string, std::size_t>> pieces;
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t size = utf8_sequence(text, i, &c);
        std::string piece;
        if (size == 0)
            piece = hex_escape("\\x", static_cast<unsigned char>(text[i]), 2);
        else if (c == '\t')
            piece = "\\t";
        else if (c == '\n')
            piece = "\\n";
        else if (c == '\r')
            piece = "\\r";
        else if (c < 0x20 || c == 0x7F)
            piece = hex_escape("\\x", static_cast<unsigned>(c), 2);
        else if (c >= 0x80 && c <= 0x9F) // the C1 controls, CSI among them
            piece = hex_escape("\\u", static_cast<unsigned>(c), 4);
        const std::size_t shows = piece.empty() ? 1 : piece.size();
        if (piece.empty()) piece.assign(text.substr(i, size));
        length += shows;
        pieces.emplace_back(std::move(piece), shows);
        i += size == 0 ? 1 : size;
    }
    const std::string_view mark = "...";
    std::string shown;
    std::size_t used = 0;
    for (const auto& [piece, shows] : pieces) {
        if (length > limit && used + shows + mark.size() > limit) return shown + std::string(mark);
        shown += piece;
        used += shows;
    }
    return shown;
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace coil
