#pragma once
// The program's texts, UTF-8 in plain C++, as Qt strings: the one conversion the chart and the
// windows use.
#include <QString>

#include <string_view>

inline QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// A text of the form data, where a control without one holds nullptr.
inline QString qtext(const char* text) {
    return text ? qtext(std::string_view(text)) : QString();
}
