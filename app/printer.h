#pragma once
// What the post-calculation menu sees of printing: a hard copy of the main window as a job of
// its own, and the printed report appended to the one print document of the program run. The
// desktop program implements it with Qt PrintSupport (the default printer, or a PDF file when
// the system has none); the tests with a list of what was printed.
#include <string>
#include <vector>

namespace coil {

// How a print went: one line for the text area naming where it went (the printer, or the file
// written), or what stopped it.
struct PrintOutcome {
    bool ok = false;
    std::string note;
};

class Printer {
  public:
    virtual ~Printer() = default;

    // An image of the main input form as it stands, scaled to fit one page, as a print job of
    // its own.
    virtual PrintOutcome print_window_hardcopy() = 0;
    // The lines of a printed report, appended to the print document; the first print of the
    // program run opens it. When it returns, the report is at the printer or in the file:
    // nothing printed waits for the end of the program.
    virtual PrintOutcome print_report(const std::vector<std::string>& lines) = 0;
    // Close the print document at the end of the program. Harmless when nothing was printed or
    // when called again.
    virtual void finish() = 0;
};

} // namespace coil
