#include "ui/warning_bar.h"
#include "ui/window_language.h"

#include <QMouseEvent>

#include <algorithm>

WarningBar::WarningBar(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("warningBar"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setIndent(6);
    setFocusPolicy(Qt::NoFocus);
    QPalette p = palette();
    // Pale yellow while there is something to look at; the window's own colour otherwise.
    p.setColor(QPalette::Window, QColor(0xFF, 0xF2, 0xB0));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    // A window of the tooltip kind: it floats above the main window without a frame and never
    // takes the focus, so that the prompt in the text area keeps the keyboard.
    list_ = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
    list_->setObjectName(QStringLiteral("warningList"));
    list_->setTextFormat(Qt::PlainText);
    list_->setWordWrap(true);
    list_->setMargin(6);
    list_->setFrameStyle(QFrame::Box | QFrame::Plain);
    list_->setAttribute(Qt::WA_ShowWithoutActivating);
    list_->setFocusPolicy(Qt::NoFocus);
    QPalette lp = list_->palette();
    lp.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xE6));
    lp.setColor(QPalette::WindowText, Qt::black);
    list_->setPalette(lp);
    list_->setAutoFillBackground(true);
    list_->hide();
    setWarnings({});
}

QString WarningBar::summary(const std::vector<coil::Warning>& warnings) {
    if (warnings.empty()) return {};
    return tr("注意 %n 件", nullptr, static_cast<int>(warnings.size()));
}

QString WarningBar::listText(const std::vector<coil::Warning>& warnings) {
    QStringList lines;
    for (const coil::Warning& w : warnings)
        lines << tr("【%1】%2：%3")
                     .arg(QString::fromUtf8(
                              coil::severity_text(w.severity, window_language::current())),
                          QString::fromStdString(w.code), QString::fromStdString(w.message));
    return lines.join(QLatin1Char('\n'));
}

void WarningBar::setWarnings(const std::vector<coil::Warning>& warnings) {
    warnings_ = warnings;
    setText(summary(warnings_));
    list_->setText(listText(warnings_));
    setAutoFillBackground(!warnings_.empty());
    setCursor(warnings_.empty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (warnings_.empty()) hideList();
}

void WarningBar::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    setText(summary(warnings_));
    list_->setText(listText(warnings_));
}

void WarningBar::showList() {
    if (warnings_.empty()) return;
    const int width = std::max(200, this->width());
    list_->setFixedWidth(width);
    list_->setFixedHeight(list_->heightForWidth(width));
    // Just above the bar, over the bottom rows of the text area.
    list_->move(mapToGlobal(QPoint(0, -list_->height())));
    window()->removeEventFilter(this);
    window()->installEventFilter(this);
    list_->show();
    list_->raise();
}

void WarningBar::hideList() {
    pinned_ = false;
    list_->hide();
}

void WarningBar::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    showList();
}

void WarningBar::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (!pinned_) list_->hide();
}

void WarningBar::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // A click pins the list open; the next click closes it.
    if (pinned_) {
        hideList();
    } else {
        showList();
        pinned_ = list_->isVisible();
    }
}

bool WarningBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
        hideList();
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

void WarningBar::hideEvent(QHideEvent* event) {
    QLabel::hideEvent(event);
    hideList();
}
