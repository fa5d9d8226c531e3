// The result listing the results display prints into the text area, in two variants: the old
// engineering units as the calculation holds them, and SI units converted on the way out. Each
// variant is a table of rows; the rows both variants print alike are written once.
#include "output/text_rows.h"
#include "engine/units.h"
#include "output/texts.h"

#include <array>

namespace coil {

namespace {

using text_rows::Floats;
using text_rows::Kind;
using text_rows::Row;
using text_rows::When;

// A shared row placed at its line number in one variant.
constexpr Row at(int line, Row row) {
    row.line = line;
    return row;
}

// clang-format off
constexpr Row kDryRows = Row{0, When::always, Kind::picture, "      顕熱部伝熱管流れ方向の列数 - NHA=##.##  [-]", [](const ResultSet& r) { return Floats{r.NHA}; }};
constexpr Row kWetRows = Row{0, When::always, Kind::picture, "      潜熱部伝熱管流れ方向の列数 - NHC=##.##  [-]", [](const ResultSet& r) { return Floats{r.NHC}; }};
constexpr Row kAirVelocity = Row{0, When::always, Kind::picture, "     3.ｼｪﾙ側流体流速------------- Ua=##.##  [m/s]", [](const ResultSet& r) { return Floats{r.Umax}; }};
constexpr Row kInnerArea = Row{0, When::always, Kind::picture, "　　 7.管内伝熱面積-------------- Ai=##.##  [m2]", [](const ResultSet& r) { return Floats{r.Ai}; }};
constexpr Row kDryInnerArea = Row{0, When::always, Kind::picture, "　　 　顕熱部管内伝熱面積-------- Ais=##.## [m2]", [](const ResultSet& r) { return Floats{r.Ais}; }};
constexpr Row kWetInnerArea = Row{0, When::always, Kind::picture, "　　 　潜熱部管内伝熱面積-------- Aic=##.## [m2]", [](const ResultSet& r) { return Floats{r.Aic}; }};
constexpr Row kOuterArea = Row{0, When::always, Kind::picture, "     8.管外伝熱面積-------------- Af=###.## [m2]", [](const ResultSet& r) { return Floats{r.Af}; }};
constexpr Row kDryOuterArea = Row{0, When::always, Kind::picture, "　　 　顕熱部管外伝熱面積-------- Afs=##.## [m2]", [](const ResultSet& r) { return Floats{r.Afs}; }};
constexpr Row kWetOuterArea = Row{0, When::always, Kind::picture, "     　潜熱部管外伝熱面積-------- Afc=##.## [m2]", [](const ResultSet& r) { return Floats{r.Afc}; }};
constexpr Row kAirLoss = Row{0, When::always, Kind::picture, "    10.エア側圧力損失------------ Dpa=####.###[mm]", [](const ResultSet& r) { return Floats{r.Dpa}; }};
constexpr Row kDimensions = Row{0, When::always, Kind::picture, "    16.熱交換器外寸法H×W×L-- ###×###×#### [mm]", [](const ResultSet& r) { return Floats{r.H, r.W, r.input.TL}; }};

constexpr std::array old_units_rows = {
    Row{1, When::always, Kind::text, " [OUT PUT] "},
    Row{2, When::always, Kind::text, ""},
    Row{3, When::pass1, Kind::text, "             　　　　　　　　・冷媒流路：1パス"},
    Row{3, When::pass2, Kind::text, "        　　　　　　　     　・冷媒流路：縦直列パス"},
    Row{3, When::pass3, Kind::text, "         　　　　　　　  　  ・冷媒流路：縦2列毎直列パス"},
    Row{4, When::wet, Kind::picture, "      エア物性温度(顕)=##.##[℃]、(潜)=##.##[℃]", [](const ResultSet& r) { return Floats{r.TamDry, r.TamWet}; }},
    Row{5, When::wet, Kind::picture, "      冷媒物性温度(顕)=##.##[℃]、(潜)=##.##[℃]", [](const ResultSet& r) { return Floats{r.TsmDry - units::kelvin_offset, r.TsmWet - units::kelvin_offset}; }},
    Row{4, When::dry, Kind::picture, "      エア物性温度(顕)=##.##[℃]、", [](const ResultSet& r) { return Floats{r.TamDry}; }},
    Row{5, When::dry, Kind::picture, "      冷媒物性温度(顕)=##.##[℃]、", [](const ResultSet& r) { return Floats{r.TsmDry - units::kelvin_offset}; }},
    at(6, kDryRows),
    at(7, kWetRows),
    Row{8, When::always, Kind::picture, "      空気の凝縮開始飽和温度 ----- Twp=###.## [℃]", [](const ResultSet& r) { return Floats{r.Twp}; }},
    Row{9, When::enthalpies, Kind::picture, "      湿り空気の入側エンタルピー   E1=###.## [kcal/kg]", [](const ResultSet& r) { return Floats{r.E1}; }},
    Row{10, When::enthalpies, Kind::picture, "      湿り空気の出側エンタルピー   E2=###.## [kcal/kg]", [](const ResultSet& r) { return Floats{r.E2}; }},
    Row{11, When::always, Kind::picture, "     1.交換熱量------------------- Q =#####.#[kcal/h]", [](const ResultSet& r) { return Floats{r.Q}; }},
    Row{12, When::always, Kind::picture, "       顕熱交換熱量--------------- Q1 =#####.#[kcal/h]", [](const ResultSet& r) { return Floats{r.Q1}; }},
    Row{13, When::always, Kind::picture, "       潜熱交換熱量--------------- Q2 =#####.#[kcal/h]", [](const ResultSet& r) { return Floats{r.Q2}; }},
    Row{14, When::always, Kind::picture, "     2. 顕熱域ｼｪﾙ側流体出側温度---T2S=###.#  [℃]", [](const ResultSet& r) { return Floats{r.T2S - units::kelvin_offset}; }},
    Row{15, When::always, Kind::picture, "        潜熱域ｼｪﾙ側流体出側温度-- T2L=###.#  [℃]", [](const ResultSet& r) { return Floats{r.T2L - units::kelvin_offset}; }},
    at(16, kAirVelocity),
    Row{17, When::always, Kind::picture, "     3.管内側冷媒平均流速-------- Us=###.###  [m/s]", [](const ResultSet& r) { return Floats{r.Us}; }},
    Row{18, When::always, Kind::picture, "　 　4.冷媒側熱伝達率(管外dry) -- Hsd=#####.# [kcal/m2hC]", [](const ResultSet& r) { return Floats{r.Hsd}; }},
    Row{19, When::always, Kind::picture, "　 　　冷媒側熱伝達率(管外wet) -- Hsw=#####.# [kcal/m2hC]", [](const ResultSet& r) { return Floats{r.Hsw}; }},
    Row{20, When::always, Kind::picture, "     5.シェル側乾き熱伝達率------ Had=###.#  [kcal/m2hC]", [](const ResultSet& r) { return Floats{text_rows::dry_air_coefficient(r, 1.0f)}; }},
    Row{21, When::always, Kind::picture, "       シェル側湿り熱伝達率------ Haw=###.#  [kcal/m2hC]", [](const ResultSet& r) { return Floats{r.Ha}; }},
    Row{22, When::always, Kind::picture, "       シェル側湿り熱伝達率増分-- KC=#.###  [kcal/m2hC]", [](const ResultSet& r) { return Floats{r.KC}; }},
    Row{23, When::always, Kind::picture, "     6.顕熱域熱通過率(管内基準)-- Kid=####.# [kcal/m2hC]", [](const ResultSet& r) { return Floats{r.Kid}; }},
    Row{24, When::always, Kind::picture, "     　潜熱域熱通過率(管内基準)-- Kiw=####.# [kcal/m2hC]", [](const ResultSet& r) { return Floats{r.Kiw}; }},
    at(25, kInnerArea),
    at(26, kDryInnerArea),
    at(27, kWetInnerArea),
    at(28, kOuterArea),
    at(29, kDryOuterArea),
    at(30, kWetOuterArea),
    Row{31, When::always, Kind::picture, "　 　9.冷媒側圧力損失------------ Dps=##.####[kg/Cm2]", [](const ResultSet& r) { return Floats{r.Dps}; }},
    at(32, kAirLoss),
    Row{33, When::always, Kind::picture, "    11.冷媒循環量 --------------- Wg=####.#(冷媒) [kg/h]", [](const ResultSet& r) { return Floats{r.Wg}; }},
    Row{34, When::always, Kind::picture, "    12.エア風量 ----------------- Wa=####.#(冷媒) [kg/h]", [](const ResultSet& r) { return Floats{r.Wa}; }},
    Row{35, When::always, Kind::picture, "    13 空気側凝縮量-------------  Wcon=####.#(空気) [kg/h]", [](const ResultSet& r) { return Floats{r.Wcon}; }},
    Row{36, When::always, Kind::picture, "    14.伝熱管壁温度--- Tw=###.#(潜域) ###.#(顕域) [℃]", [](const ResultSet& r) { return Floats{r.Tww - units::kelvin_offset, r.Twd - units::kelvin_offset}; }},
    Row{37, When::dry, Kind::picture, "    15フィン潜熱部(Fin効率=#.## 温度=##.#℃ カラー部温度=##.#(K)", [](const ResultSet& r) { return Floats{r.Eta, r.Tfd - units::kelvin_offset, r.Tcd - units::kelvin_offset}; }},
    at(38, kDimensions),
};

constexpr std::array si_rows = {
    Row{1, When::always, Kind::text, ""},
    Row{2, When::always, Kind::text, ""},
    Row{3, When::always, Kind::text, ""},
    Row{4, When::wet, Kind::picture, "      エア物性温度(顕)=###.#[K]、(潜)=###.#[K]", [](const ResultSet& r) { return Floats{r.TamDry + units::kelvin_offset, r.TamWet + units::kelvin_offset}; }},
    Row{5, When::wet, Kind::picture, "      冷媒物性温度(顕)=###.#[K]、(潜)=###.#[K]", [](const ResultSet& r) { return Floats{r.TsmDry, r.TsmWet}; }},
    Row{4, When::dry, Kind::picture, "      エア物性温度(顕)=###.#[K]、", [](const ResultSet& r) { return Floats{r.TamDry + units::kelvin_offset}; }},
    Row{5, When::dry, Kind::picture, "      冷媒物性温度(顕)=###.#[K]、", [](const ResultSet& r) { return Floats{r.TsmDry}; }},
    at(6, kDryRows),
    at(7, kWetRows),
    Row{8, When::always, Kind::picture, "      空気の凝縮開始飽和温度 ----- Twp=###.## [K]", [](const ResultSet& r) { return Floats{r.Twp + units::kelvin_offset}; }},
    Row{9, When::enthalpies, Kind::picture, "      飽和水蒸気入側エンタルピー 　E1=###.## [kJ/kg]", [](const ResultSet& r) { return Floats{r.E1 * units::kj_per_kcal}; }},
    Row{10, When::enthalpies, Kind::picture, "      飽和水蒸気出側エンタルピー   E2=###.## [kJ/kg]", [](const ResultSet& r) { return Floats{r.E2 * units::kj_per_kcal}; }},
    Row{11, When::always, Kind::picture, "     1.交換熱量------------------- Q =###.##[kW]", [](const ResultSet& r) { return Floats{r.Q / units::kcal_h_per_kw}; }},
    Row{12, When::always, Kind::picture, "       顕熱交換熱量--------------- Q1=###.##[kW]", [](const ResultSet& r) { return Floats{r.Q1 / units::kcal_h_per_kw}; }},
    Row{13, When::always, Kind::picture, "       潜熱交換熱量--------------- Q2=###.##[kW]", [](const ResultSet& r) { return Floats{r.Q2 / units::kcal_h_per_kw}; }},
    Row{14, When::always, Kind::picture, "     2. 顕熱域ｼｪﾙ側流体出側温度---T2S=###.#  [K]", [](const ResultSet& r) { return Floats{r.T2S}; }},
    Row{15, When::always, Kind::picture, "        潜熱域ｼｪﾙ側流体出側温度-- T2L=###.#  [K]", [](const ResultSet& r) { return Floats{r.T2L}; }},
    at(16, kAirVelocity),
    Row{17, When::always, Kind::picture, "     3.管内側冷媒平均流速-------- Us=##.##  [m/s]", [](const ResultSet& r) { return Floats{r.Us}; }},
    Row{18, When::always, Kind::picture, "　 　4.冷媒側熱伝達率(管外dry) -- Hsd=#####.# [W/m2K]", [](const ResultSet& r) { return Floats{r.Hsd * units::watt_per_kcal_h}; }},
    Row{19, When::always, Kind::picture, "　 　　冷媒側熱伝達率(管外wet) -- Hsw=#####.# [W/m2K]", [](const ResultSet& r) { return Floats{r.Hsw * units::watt_per_kcal_h}; }},
    Row{20, When::always, Kind::picture, "     5.シェル側乾き熱伝達率------ Had=###.#  [W/m2K]", [](const ResultSet& r) { return Floats{text_rows::dry_air_coefficient(r, units::watt_per_kcal_h)}; }},
    Row{21, When::always, Kind::picture, "       シェル側湿り熱伝達率------ Haw=###.#  [W/m2K]", [](const ResultSet& r) { return Floats{r.Ha * units::watt_per_kcal_h}; }},
    Row{22, When::always, Kind::picture, "       シェル側湿り熱伝達率増分-- KC=#.###  [-]", [](const ResultSet& r) { return Floats{r.KC}; }},
    Row{23, When::always, Kind::picture, "     6.顕熱域熱通過率(管内基準)-- Kid=####.# [W/m2K]", [](const ResultSet& r) { return Floats{r.Kid * units::watt_per_kcal_h}; }},
    Row{24, When::always, Kind::picture, "     　潜熱域熱通過率(管内基準)-- Kiw=####.# [W/mhK]", [](const ResultSet& r) { return Floats{r.Kiw * units::watt_per_kcal_h}; }},
    at(25, kInnerArea),
    at(26, kDryInnerArea),
    at(27, kWetInnerArea),
    at(28, kOuterArea),
    at(29, kDryOuterArea),
    at(30, kWetOuterArea),
    Row{31, When::always, Kind::picture, "　 　9.冷媒側圧力損失------------ Dps=#.####[MPa]", [](const ResultSet& r) { return Floats{r.Dps * units::mpa_per_kgf_cm2}; }},
    at(32, kAirLoss),
    Row{33, When::always, Kind::picture, "    11.冷媒循環量 --------------- Wg=####.###(冷媒) [kg/h]", [](const ResultSet& r) { return Floats{r.Wg}; }},
    Row{34, When::always, Kind::picture, "  　★ 冷媒飽和蒸気エンタルピー差 Dh=###.##[kJ/kg]", [](const ResultSet& r) { return Floats{r.Dh * units::kj_per_kcal_report}; }},
    Row{35, When::always, Kind::picture, "    12.エア風量 ----------------- Wa=####.##(冷媒) [kg/h]", [](const ResultSet& r) { return Floats{r.Wa}; }},
    Row{36, When::always, Kind::picture, "    13 空気側凝縮量-------------  Wcon=##.###(空気) [kg/h]", [](const ResultSet& r) { return Floats{r.Wcon}; }},
    Row{37, When::always, Kind::picture, "    14.伝熱管壁温度--- Tw=###.#(潜域)、 ###.#(顕域) [K]", [](const ResultSet& r) { return Floats{r.Tww, r.Twd}; }},
    Row{38, When::always, Kind::picture, "     ・エア組成(W%)　 N2=##.##、O2=##.##、CO2=##.##  H2O=##.##", [](const ResultSet& r) { return Floats{r.N2 * units::percent_per_fraction, r.O2 * units::percent_per_fraction, r.CO2 * units::percent_per_fraction, r.H2O * units::percent_per_fraction}; }},
    at(39, kDimensions),
};
// clang-format on

} // namespace

void print_result_listing(const ResultSet& result, TextArea& area) {
    const auto print = [&](const auto& rows) {
        for (const Row& row : rows)
            if (text_rows::holds(row.when, result)) area.print_line(text_rows::render(row, result));
    };
    if (result.input.si_units())
        print(si_rows);
    else
        print(old_units_rows);
}

} // namespace coil
