#pragma once
// How the study window's choice lists name an input and a result, in the window's language:
// the input by its symbol as the form writes it, the main form's caption without its unit and
// the unit once ("Φ   相対湿度Φ [%]"); a result by its symbol, its unit and its name
// ("Q [kcal/h]   交換熱量").
#include "app/study.h"
#include "chart/qt_text.h"
#include "chart/study_chart.h"
#include "ui/window_language.h"

#include <QString>

inline QString input_label(const coil::StudyInput& input) {
    return QStringLiteral("%1   %2%3")
        .arg(qtext(input.shown), window_language::form_text(qtext(input.bareCaption)),
             unit_suffix(input.unit));
}

inline QString result_label(const coil::StudyResult& result) {
    return QStringLiteral("%1%2   %3")
        .arg(qtext(result.symbol), unit_suffix(result.unit),
             qtext(result.name(window_language::current())));
}
