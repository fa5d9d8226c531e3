/*
 * Turns a result's warnings into the two texts of a status entry, a count and a list, and keeps a
 * copy of the warnings so that a language change can rebuild both.
 */
#include "ui/warning_bar.h"
#include "ui/window_language.h"

#include <QEvent>

// Pale yellow, as a caution.
WarningBar::WarningBar(QWidget* parent)
    : StatusEntry(QStringLiteral("warningList"), QColor(0xFF, 0xF2, 0xB0),
                  QColor(0xFF, 0xFB, 0xE6), parent) {
    setObjectName(QStringLiteral("warningBar"));
}

QString WarningBar::summary(const std::vector<coil::Warning>& warnings) {
    // Without this, no warnings would read as a count of 0 instead of an empty entry.
    if (warnings.empty()) return {};
    return tr("注意 %n 件", nullptr, static_cast<int>(warnings.size()));
}

QString WarningBar::listText(const std::vector<coil::Warning>& warnings) {
    QStringList lines;
    // One arg call with three strings fills the places in a single pass, so a "%1" inside a
    // message stays as it is.
    for (const coil::Warning& w : warnings)
        lines << tr("【%1】%2：%3")
                     .arg(QString::fromUtf8(
                              coil::severity_text(w.severity, window_language::current())),
                          QString::fromStdString(w.code), QString::fromStdString(w.message));
    return lines.join(QLatin1Char('\n'));
}

void WarningBar::setWarnings(const std::vector<coil::Warning>& warnings) {
    warnings_ = warnings;
    setEntry(summary(warnings_), listText(warnings_));
}

void WarningBar::changeEvent(QEvent* event) {
    StatusEntry::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    // The severity words follow the new language here; the stored messages keep their wording
    // until setWarnings is called again.
    setEntry(summary(warnings_), listText(warnings_));
}
