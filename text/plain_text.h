#pragma once
// Plain text as the program's messages and field texts handle it: UTF-8 sequences, a text made
// safe to quote in a message, and blanks trimmed.
#include <cstddef>
#include <string>
#include <string_view>

namespace coil {

// The length of the UTF-8 sequence at text[i] and its code point; 0 for a byte that does not
// begin a well-formed sequence (a stray continuation byte, an overlong form, a surrogate, a cut
// off sequence).
std::size_t utf8_sequence(std::string_view text, std::size_t i, char32_t* code);

// Where the first byte sequence lies that is not UTF-8, or npos.
std::size_t first_non_utf8(std::string_view text);

// A text as a message may show it: control characters and bytes that are not UTF-8 written as
// escapes (\t, \n, \r, \x1B, \u009B), and at most `limit` characters, the end of a longer one
// cut off and marked "...". Backslashes stay as they are, so an escaped text is left alone.
std::string printable(std::string_view text, std::size_t limit = 80);

// Blanks (spaces, tabs, carriage returns) removed from both ends.
std::string_view trim(std::string_view text);

} // namespace coil
