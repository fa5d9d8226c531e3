#pragma once
// What the fuzz targets look for in every text line the program shows. A failed check prints
// the line and aborts, which libFuzzer reports as a crash and keeps the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace coil::fuzz {

[[noreturn]] inline void fail(std::string_view what, std::string_view line) {
    std::fprintf(stderr, "\n*** %.*s in the line:\n[%.*s]\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(line.size()), line.data());
    std::abort();
}

inline void check(bool condition, std::string_view what, std::string_view line = {}) {
    if (!condition) fail(what, line);
}

inline char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Occurrences of a lower-case word in a text, letters compared without case.
inline int count_word(std::string_view text, std::string_view word) {
    int count = 0;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < word.size() && match; ++k)
            match = lower(text[i + k]) == word[k];
        count += match ? 1 : 0;
    }
    return count;
}

// A number field that printed a value which is not finite: the formats write "---" for it,
// right-aligned in its field or after the '%' of an overflow. The dashes of the program's own
// captions ("流体出側温度---T2S", "温度--- Tw") stand after a caption character instead, and the
// dashed leaders ("-------- Qa") are longer runs.
inline bool has_unfinite_field(std::string_view line) {
    for (std::size_t i = line.find("---"); i != std::string_view::npos;
         i = line.find("---", i + 1)) {
        const bool startsRun = i == 0 || line[i - 1] != '-';
        const bool endsRun = i + 3 == line.size() || line[i + 3] != '-';
        const bool afterFieldStart = i == 0 || line[i - 1] == ' ' || line[i - 1] == '=' ||
                                     line[i - 1] == '%' || line[i - 1] == '\t';
        if (startsRun && endsRun && afterFieldStart) return true;
    }
    return false;
}

// A line of the program's own output, where every number comes from a finite value: no "nan",
// no "inf", no picture field left unfilled (none of the program's pictures prints a literal
// '#': a '#' in an output line is always part of a field that got no value), and no field
// showing the "---" of a value that is not finite, unless the line may show a quantity that has
// no value (a ratio over a zero duty).
inline void check_output_line(std::string_view line, bool mayBeUndefined = false) {
    check(count_word(line, "nan") == 0, "\"nan\"", line);
    check(count_word(line, "inf") == 0, "\"inf\"", line);
    check(line.find('#') == std::string_view::npos, "an unfilled picture field", line);
    if (!mayBeUndefined) check(!has_unfinite_field(line), "a number that is not finite", line);
}

} // namespace coil::fuzz
