/*
 * Takes text-screen calls without keeping their output, so rows() comes back empty, and
 * display_width measures a text by its count of bytes.
 */
#include "output/text_screen.h"

namespace coil {
// placeholder until the text screen lands
void TextScreen::clear() {}
void TextScreen::print_line(std::string_view) {}
void TextScreen::locate(int, int) {}
void TextScreen::print_number(std::string_view, float) {}
void TextScreen::print(std::string_view) {}
std::vector<std::string> TextScreen::rows() const { return {}; }
int display_width(std::string_view text) { return static_cast<int>(text.size()); }
} // namespace coil
