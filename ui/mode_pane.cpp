#include "ui/mode_pane.h"

#include "ui/run_controls.h"

#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

ModePane::ModePane(QWidget* parent)
    : QWidget(parent), jobs_(std::max(1, static_cast<int>(std::thread::hardware_concurrency()))) {}

void ModePane::setBaseText(const QString& text) {
    baseLabel_->setText(text);
}

void ModePane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !built_) return;
    choicesUnitSys_ = -1;
    refreshChoices();
    retranslateUi();
}

ModePane::Sides ModePane::buildSides(const QString& baseLabelName, int settingsWidth) {
    auto* splitter = new QSplitter(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(splitter);
    Sides sides;
    sides.settings = new QWidget(splitter);
    sides.settingsLayout = new QVBoxLayout(sides.settings);
    baseLabel_ = new QLabel(sides.settings);
    baseLabel_->setObjectName(baseLabelName);
    baseLabel_->setWordWrap(true);
    sides.settingsLayout->addWidget(baseLabel_);
    sides.shown = new QWidget(splitter);
    sides.shownLayout = new QVBoxLayout(sides.shown);
    splitter->addWidget(sides.settings);
    splitter->addWidget(sides.shown);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({settingsWidth, 1180 - settingsWidth});
    return sides;
}

void ModePane::setStatus(const QString& text, bool problem) {
    show_status(status_, text, problem);
}

int ModePane::unitSys() const {
    return coil::unit_system_of_text(base().text("UnitSys"));
}

coil::FormTexts ModePane::base() const {
    return baseCase ? baseCase() : coil::FormTexts{};
}

bool ModePane::startRefused() {
    const QString refusal = startRefusal ? startRefusal() : QString();
    if (!refusal.isEmpty()) setStatus(refusal, true);
    return !refusal.isEmpty();
}
