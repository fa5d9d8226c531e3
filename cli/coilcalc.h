#pragma once
// coilcalc, the headless calculator: one case from a case file and the command line, run as
// the Run button runs it, printed as the text area, the printed report, the result boxes or
// JSON; or a sweep of field texts printed as CSV.
#include <ostream>
#include <string>
#include <vector>

namespace coil::cli {

// Exit statuses.
inline constexpr int exit_result = 0; // the run gave a result (or a sweep ran to its end)
inline constexpr int exit_halt = 1;   // the run halted on a message
inline constexpr int exit_usage = 2;  // a wrong command line or case file
inline constexpr int exit_output = 3; // the output could not be written
// A sweep ended by SIGINT, SIGTERM or SIGHUP exits with 128 + the signal's number; output into
// a pipe whose reader has gone (coilcalc ... | head -1) ends quietly with this status, the one
// a filter killed by SIGPIPE shows in a shell.
inline constexpr int exit_broken_pipe = 128 + 13;

// Runs coilcalc with the arguments that follow the program name; returns the exit status.
int run_coilcalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace coil::cli
