#pragma once
// Helper processes that a test starts from its own test program: a test file registers a
// helper by name, and the program's main runs it in place of the tests when the environment
// variable COIL_TEST_CHILD names it. A helper is not a test, so it never shows as one.
#include <cstdlib>
#include <map>
#include <string>

namespace coil::test_support {

using ChildMain = int (*)();

inline std::map<std::string, ChildMain>& child_helpers() {
    static std::map<std::string, ChildMain> helpers;
    return helpers;
}

// Registers a helper; use as `const bool registered = register_child("name", helper);`.
inline bool register_child(const char* name, ChildMain helper) {
    child_helpers()[name] = helper;
    return true;
}

// The status of the helper COIL_TEST_CHILD names, run now; -1 when the program is to run its
// tests (no helper asked for), 2 for a name no helper has.
inline int run_child_if_asked() {
    const char* name = std::getenv("COIL_TEST_CHILD");
    if (!name || !*name) return -1;
    const auto found = child_helpers().find(name);
    return found == child_helpers().end() ? 2 : found->second();
}

} // namespace coil::test_support
