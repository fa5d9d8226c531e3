#pragma once
// The two languages the program speaks. Japanese is the program's own language and the default
// of every function that takes a language; English is its translation. A text the plain-C++
// layers show is written once, as a pair of both languages, where it is used.
#include <optional>
#include <string_view>

namespace coil {

enum class Language { Japanese, English };

// "ja" or "en".
std::string_view language_code(Language language);
// The language of "ja" or "en"; nothing for any other text.
std::optional<Language> language_from_code(std::string_view code);

// One text in both languages.
struct Bilingual {
    std::string_view ja;
    std::string_view en;

    constexpr std::string_view in(Language language) const {
        return language == Language::English ? en : ja;
    }
};

} // namespace coil
