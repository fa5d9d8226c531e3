#pragma once
// Why a run stopped early. The message itself is already in the text area when a halt is
// returned.
namespace coil {

enum class HaltKind {
    MissingInput,     // a required field reads as 0
    BadInput,         // an input outside the range the calculation can work with
    InletTemperature, // Ts equal to or above T1
    RowCount,         // odd row count with the two-row-series pass arrangement
    SuperSaturation,  // refrigerant outlet super-saturated
    PassLimit,        // an iteration ran past its pass limit
    NoSolution,       // a result quantity is not finite
    Stopped,          // the user stopped the run while it iterated
};

struct Halt {
    HaltKind kind;
};

const char* halt_name(HaltKind kind); // "missing-input", ... for the headless calculator

} // namespace coil
