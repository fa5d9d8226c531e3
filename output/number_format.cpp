/*
 * The initializer-list form of format_picture forwards to the span form, and free_item adds a
 * trailing space to free_number, so each pair shares one implementation.
 */
#include "output/number_format.h"

namespace coil {

std::string format_picture(std::string_view picture, std::initializer_list<float> values) {
    return format_picture(picture, std::span<const float>(values.begin(), values.size()));
}

// placeholder until the formats land
std::string format_picture(std::string_view picture, std::span<const float>) {
    return std::string(picture);
}
std::string free_number(float) { return " 0"; }
std::string free_item(float value) { return free_number(value) + " "; }

} // namespace coil
