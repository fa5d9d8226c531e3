#pragma once
// The calculation of a run on a worker thread. The worker writes into a text screen of its own,
// begun as a copy of the window's text area; a run that ends within about 100 ms is taken over
// at once, so it shows exactly as if it had run on the GUI thread. A longer one leaves the
// event loop running: the text area shows the worker's screen as it grows, the cursor is
// busy, and Esc stops the run. The outcome reaches the run session from the event loop.
#include "app/run_session.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <thread>

class TextAreaWidget;

class ThreadedCalculator : public QObject, public coil::Calculator {
    Q_OBJECT
  public:
    explicit ThreadedCalculator(TextAreaWidget& area, QObject* parent = nullptr);
    // A calculation still running is stopped and waited for; its outcome is dropped.
    ~ThreadedCalculator() override;

    void start(Work work, Done done) override;
    void stop() override;
    // A long calculation is under way (the event loop runs meanwhile).
    bool running() const { return busy_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Shared;
    void show();
    void finish();

    TextAreaWidget& area_;
    std::shared_ptr<Shared> shared_;
    std::jthread worker_;
    Done done_;
    QTimer poll_;
    bool busy_ = false;
    unsigned long shown_ = 0; // version of the worker's screen the text area shows
};
