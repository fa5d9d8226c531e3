#pragma once
// Why a run stopped early. The message itself is already in the text area when a halt is
// returned.
#include "text/language.h"

#include <span>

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
    RefrigerantTable, // the table refrigerant's table is not there or cannot be used
    RefrigerantRange, // a refrigerant temperature outside the table refrigerant's rows
};

struct Halt {
    HaltKind kind;
};

// The halt kinds: each with its name, the one text JSON, the sweep CSV, Python and coilcalc's
// messages give it ("missing-input"), and its caption in each language of the window (a study
// lists its halted points by it: 入力不足, ...). A new kind is one row here.
struct HaltKindRow {
    HaltKind kind;
    const char* name;
    const char* captionJa;
    const char* captionEn;
};
std::span<const HaltKindRow> halt_kinds();

const char* halt_name(HaltKind kind); // "missing-input", ...
// "入力不足", ... as the Japanese window shows it; "missing input", ... in English.
const char* halt_caption(HaltKind kind, Language language = Language::Japanese);

} // namespace coil
