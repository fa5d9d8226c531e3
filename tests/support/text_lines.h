#pragma once
// Finding a line of a printed text by a part of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coil::test_support {

// The one line holding a label such as "Had=" or "Cm=".
inline std::string line_with(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) found.push_back(l);
    EXPECT_EQ(found.size(), 1u) << part;
    return found.empty() ? std::string() : found.front();
}

} // namespace coil::test_support
