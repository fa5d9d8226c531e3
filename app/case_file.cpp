#include "app/case_file.h"

#include "forms/defaults.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace coil {

std::string control_for(std::string_view name) {
    if (name == "UnitSys" || name == unit_system_control) return std::string(unit_system_control);
    if (name == "Φ") name = "Phi";
    for (const auto& binding : field_bindings()) {
        if (name == binding.symbol || name == binding.control) return binding.control;
    }
    return {};
}

std::string symbol_for(std::string_view control) {
    if (control == unit_system_control) return "UnitSys";
    for (const auto& binding : field_bindings()) {
        if (control == binding.control) return binding.symbol;
    }
    return {};
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

Assignment parse_assignment(std::string_view item, const std::string& origin) {
    const auto equals = item.find('=');
    if (equals == std::string_view::npos)
        throw UsageError(origin + ": expected NAME = TEXT, found no \"=\"");
    const std::string name(trim(item.substr(0, equals)));
    std::string control = control_for(name);
    if (control.empty()) throw UsageError(origin + ": unknown name \"" + name + "\"");
    return {std::move(control), std::string(trim(item.substr(equals + 1))), origin};
}

std::vector<Assignment> parse_case_text(std::string_view content, const std::string& fileName) {
    // A byte-order mark from an editor would otherwise become part of the first NAME.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (content.substr(0, byteOrderMark.size()) == byteOrderMark)
        content.remove_prefix(byteOrderMark.size());

    std::vector<Assignment> assignments;
    int lineNumber = 0;
    while (!content.empty() || lineNumber == 0) {
        ++lineNumber;
        const auto end = content.find('\n');
        const std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);

        const std::string_view body = trim(line);
        if (body.empty() || body.front() == '#') continue;
        assignments.push_back(parse_assignment(body, fileName + ":" + std::to_string(lineNumber)));
    }
    return assignments;
}

std::vector<Assignment> read_case_file(const std::string& path) {
    // A directory opens as a stream that reads as empty: it would run as an empty case.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw UsageError(path + ": cannot read the case file: it is a directory");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw UsageError(path + ": cannot read the case file: " + std::strerror(errno));
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) throw UsageError(path + ": cannot read the case file");
    return parse_case_text(content.str(), path);
}

int unit_system_of(const std::vector<Assignment>& assignments) {
    std::string_view text = "1";
    for (const auto& assignment : assignments) {
        if (assignment.control == unit_system_control) text = assignment.text;
    }
    return read_number(text) == 2 ? 2 : 1;
}

FormTexts apply_assignments(FormTexts form, const std::vector<Assignment>& assignments) {
    for (const auto& assignment : assignments) {
        if (assignment.control == unit_system_control)
            form.unitSys = assignment.text;
        else
            form.fields[assignment.control] = assignment.text;
    }
    return form;
}

FormTexts build_form(const std::vector<Assignment>& assignments) {
    return apply_assignments(forms::main_form_after_unit_choice(unit_system_of(assignments)),
                             assignments);
}

} // namespace coil
