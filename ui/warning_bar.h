#pragma once
// The status bar's entry of the engineering checks: after a results display it reads
// "注意 N 件" when the checks found something in the result, and lists their messages (see
// StatusEntry). It is empty when they found nothing and outside a results display.
#include "engine/checks.h"
#include "ui/status_entry.h"

#include <QString>
#include <vector>

class WarningBar : public StatusEntry {
    Q_OBJECT
  public:
    explicit WarningBar(QWidget* parent = nullptr);

    void setWarnings(const std::vector<coil::Warning>& warnings);
    const std::vector<coil::Warning>& warnings() const { return warnings_; }

    // "注意 N 件", or empty when there are none.
    static QString summary(const std::vector<coil::Warning>& warnings);
    // The messages as the list shows them, one line per warning: severity, code and message.
    static QString listText(const std::vector<coil::Warning>& warnings);

  protected:
    // The summary and the list's lines in the new language (the messages are the checks'
    // own: the program words them anew when the language changes).
    void changeEvent(QEvent* event) override;

  private:
    std::vector<coil::Warning> warnings_;
};
