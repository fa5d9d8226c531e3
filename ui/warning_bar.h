#pragma once
// The status bar under the main input form's client area: after a results display it reads
// "注意 N 件" when the engineering checks found something in the result, and shows the list of
// their messages while the pointer rests on it, or after a click until the next click. It is
// empty when they found nothing and outside a results display. It only shows: nothing of the
// run depends on it, and it never takes the keyboard from the text area.
#include "engine/checks.h"

#include <QLabel>
#include <QString>
#include <vector>

class WarningBar : public QLabel {
    Q_OBJECT
  public:
    explicit WarningBar(QWidget* parent = nullptr);

    void setWarnings(const std::vector<coil::Warning>& warnings);
    const std::vector<coil::Warning>& warnings() const { return warnings_; }

    // "注意 N 件", or empty when there are none.
    static QString summary(const std::vector<coil::Warning>& warnings);
    // The messages as the list shows them, one line per warning: severity, code and message.
    static QString listText(const std::vector<coil::Warning>& warnings);

    // The list: a small window just above the bar, as wide as the bar. Shown only when there
    // is something in it.
    QLabel* list() const { return list_; }
    void showList();
    void hideList();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The summary and the list's lines in the new language (the messages are the checks'
    // own: the program words them anew when the language changes).
    void changeEvent(QEvent* event) override;
    // The main window moved, resized or was hidden: the list would float elsewhere.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<coil::Warning> warnings_;
    QLabel* list_ = nullptr;
    bool pinned_ = false; // shown by a click: stays when the pointer leaves
};
