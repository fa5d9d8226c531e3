/*
 * Converts a language to its code and back; both directions must spell the codes alike.
 */
#include "text/language.h"

namespace coil {

std::string_view language_code(Language language) {
    return language == Language::English ? "en" : "ja";
}

std::optional<Language> language_from_code(std::string_view code) {
    // The match is exact and case-sensitive: "EN" gives nullopt.
    if (code == "ja") return Language::Japanese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

} // namespace coil
