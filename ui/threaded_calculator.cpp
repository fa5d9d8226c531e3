#include "ui/threaded_calculator.h"
#include "engine/solve.h"

#include "text/text_screen.h"
#include "ui/text_area_widget.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

// How long a run may take before the event loop runs again beside it.
constexpr std::chrono::milliseconds at_once{100};
// How often the text area takes over what a long run wrote.
constexpr int poll_ms = 40;

} // namespace

// What the worker and the GUI thread share: the worker's text screen, guarded, and its outcome.
struct ThreadedCalculator::Shared : coil::TextArea {
    std::mutex mutex;
    std::condition_variable ended;
    coil::TextScreen screen;
    unsigned long version = 0; // counts the changes of the screen
    std::optional<coil::SolveOutcome> outcome;

    void clear() override {
        std::lock_guard lock(mutex);
        screen.clear();
        ++version;
    }
    void print_line(std::string_view text) override {
        std::lock_guard lock(mutex);
        screen.print_line(text);
        ++version;
    }
    void locate(int column, int row) override {
        std::lock_guard lock(mutex);
        screen.locate(column, row);
        ++version;
    }
    void print_number(std::string_view picture, float value) override {
        std::lock_guard lock(mutex);
        screen.print_number(picture, value);
        ++version;
    }
};

ThreadedCalculator::ThreadedCalculator(TextAreaWidget& area, QObject* parent)
    : QObject(parent), area_(area) {
    poll_.setInterval(poll_ms);
    connect(&poll_, &QTimer::timeout, this, [this] {
        bool ended = false;
        {
            std::lock_guard lock(shared_->mutex);
            ended = shared_->outcome.has_value();
        }
        if (ended)
            finish();
        else
            show();
    });
}

ThreadedCalculator::~ThreadedCalculator() {
    if (busy_) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
    // std::jthread asks the worker to stop and joins it.
}

void ThreadedCalculator::start(Work work, Done done) {
    shared_ = std::make_shared<Shared>();
    shared_->screen = area_.screen();
    done_ = std::move(done);
    worker_ = std::jthread([shared = shared_, work = std::move(work)](std::stop_token stop) {
        coil::SolveOutcome outcome = work(*shared, std::move(stop));
        {
            std::lock_guard lock(shared->mutex);
            shared->outcome = std::move(outcome);
        }
        shared->ended.notify_all();
    });

    bool ended = false;
    {
        std::unique_lock lock(shared_->mutex);
        ended =
            shared_->ended.wait_for(lock, at_once, [this] { return shared_->outcome.has_value(); });
    }
    if (ended) {
        finish();
        return;
    }
    // A long run: the event loop goes on, the window shows that it works, Esc stops it.
    busy_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    qApp->installEventFilter(this);
    show();
    poll_.start();
}

void ThreadedCalculator::stop() {
    if (worker_.joinable()) worker_.request_stop();
}

void ThreadedCalculator::show() {
    coil::TextScreen copy;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->version == shown_) return;
        shown_ = shared_->version;
        copy = shared_->screen;
    }
    area_.setScreen(copy);
}

void ThreadedCalculator::finish() {
    poll_.stop();
    worker_.join();
    if (busy_) {
        busy_ = false;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
    area_.setScreen(shared_->screen);
    coil::SolveOutcome outcome = std::move(*shared_->outcome);
    shared_.reset();
    shown_ = 0;
    Done done = std::move(done_);
    done(std::move(outcome));
}

// While a long run goes on, Esc in any window of the program stops it.
bool ThreadedCalculator::eventFilter(QObject* watched, QEvent* event) {
    if (busy_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        stop();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
