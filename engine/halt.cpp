/*
 * Finds the name and the Japanese or English caption of a halt kind in one constant table, which
 * callers can also walk whole.
 */
#include "engine/halt.h"

namespace coil {

namespace {

using K = HaltKind;

constexpr HaltKindRow kinds[] = {
    {K::MissingInput, "missing-input", "入力不足", "missing input"},
    {K::BadInput, "bad-input", "入力範囲外", "input out of range"},
    {K::InletTemperature, "inlet-temperature", "入側温度＝飽和温度",
     "inlet at saturation temperature"},
    {K::RowCount, "row-count", "列数とパスの不整合", "rows do not suit the passes"},
    {K::SuperSaturation, "super-saturation", "過飽和", "super-saturated outlet"},
    {K::PassLimit, "pass-limit", "反復回数超過", "pass limit reached"},
    {K::NoSolution, "no-solution", "解なし", "no solution"},
    {K::Stopped, "stopped", "中止", "stopped"},
    {K::RefrigerantTable, "refrigerant-table", "冷媒物性表なし", "no refrigerant table"},
    {K::RefrigerantRange, "refrigerant-range", "物性表の範囲外", "outside the refrigerant table"},
};

// A kind the table does not hold (a value cast from elsewhere) still gets a text.
constexpr HaltKindRow unknown{K::NoSolution, "halt", "中断", "halted"};

// Matches on the kind field, not on position, so the lookup does not depend on row order; the
// reference is to static data and never dangles.
const HaltKindRow& row_of(HaltKind kind) {
    for (const HaltKindRow& row : kinds)
        if (row.kind == kind) return row;
    return unknown;
}

} // namespace

// The span leaves out the fallback row, so "halt" can come from halt_name yet is not listed here.
std::span<const HaltKindRow> halt_kinds() {
    return kinds;
}

const char* halt_name(HaltKind kind) {
    return row_of(kind).name;
}

const char* halt_caption(HaltKind kind, Language language) {
    // Any language other than English gets the Japanese caption.
    return language == Language::English ? row_of(kind).captionEn : row_of(kind).captionJa;
}

} // namespace coil
