#include "ui/second_figure_bar.h"
#include "output/second_texts.h"
#include "ui/window_language.h"

#include <QEvent>
#include <QFont>
#include <QStringList>

// Pale blue, apart from the cautions' yellow. The list is a table: fixed pitch, one line per
// row, as the text area shows its listing.
SecondFigureBar::SecondFigureBar(QWidget* parent)
    : StatusEntry(QStringLiteral("secondFigureList"), QColor(0xDD, 0xEB, 0xFA),
                  QColor(0xF2, 0xF7, 0xFD), parent) {
    setObjectName(QStringLiteral("secondFigureBar"));
    QFont fixed(QStringLiteral("IPAGothic"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    list()->setFont(fixed);
    list()->setWordWrap(false);
}

void SecondFigureBar::setFigure(const coil::SecondFigure* figure, bool si) {
    figure_ = figure ? std::optional<coil::SecondFigure>(*figure) : std::nullopt;
    si_ = si;
    show_figure();
}

void SecondFigureBar::show_figure() {
    if (!figure_) {
        setEntry({}, {});
        return;
    }
    const coil::Language language = window_language::current();
    QStringList lines;
    // The block as coilcalc --second prints it, without its leading empty line.
    for (const std::string& line : coil::second_figure_lines(figure_, si_, language))
        if (!line.empty() || !lines.isEmpty()) lines << QString::fromStdString(line);
    setEntry(QString::fromStdString(coil::second_figure_summary(*figure_, si_, language)),
             lines.join(QLatin1Char('\n')));
}

void SecondFigureBar::changeEvent(QEvent* event) {
    StatusEntry::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) show_figure();
}
