#include "ui/study_runner.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <exception>

StudyRunner::StudyRunner(coil::SweepSetup setup, int jobs, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), jobs_(std::max(1, jobs)) {
    cases_ = std::make_unique<coil::SweepRunner>(setup_);
    total_ = cases_->total();
}

StudyRunner::~StudyRunner() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void StudyRunner::start() {
    thread_ = std::thread([this] { work(); });
}

void StudyRunner::stop() {
    stop_ = true;
}

std::vector<coil::CaseOutcome> StudyRunner::take(std::size_t most) {
    std::lock_guard lock(mutex_);
    std::vector<coil::CaseOutcome> cases;
    if (buffer_.size() <= most) {
        signalled_ = false;
        cases.swap(buffer_);
        return cases;
    }
    // The taker comes back for the rest, so no new signal is needed until the buffer is empty.
    const auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(most);
    cases.assign(std::make_move_iterator(buffer_.begin()), std::make_move_iterator(end));
    buffer_.erase(buffer_.begin(), end);
    return cases;
}

bool StudyRunner::pending() const {
    std::lock_guard lock(mutex_);
    return !buffer_.empty();
}

QString StudyRunner::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

void StudyRunner::work() {
    using clock = std::chrono::steady_clock;
    // Chunks of about a tenth of a second, so that points arrive steadily however long a case
    // takes; the first chunk gives every thread a couple of cases to measure by.
    long long chunk = 2LL * jobs_;
    const long long largest = 64LL * jobs_;
    try {
        for (long long begin = 0; begin < total_ && !stop_;) {
            const long long end = std::min(total_, begin + chunk);
            const auto started = clock::now();
            const long long handed = cases_->run_range(
                begin, end, jobs_,
                [this](const coil::CaseOutcome& done) {
                    std::lock_guard lock(mutex_);
                    buffer_.push_back(done);
                    if (!signalled_.exchange(true))
                        QMetaObject::invokeMethod(this, &StudyRunner::delivered,
                                                  Qt::QueuedConnection);
                },
                &stop_);
            begin += handed;
            if (handed < end - (begin - handed)) break; // stopped
            const double seconds = std::chrono::duration<double>(clock::now() - started).count();
            const double perCase = seconds / static_cast<double>(std::max(1LL, handed));
            const long long wanted =
                perCase > 0 ? static_cast<long long>(0.1 * jobs_ / perCase) : largest;
            chunk = std::clamp(wanted, static_cast<long long>(jobs_), largest);
        }
    } catch (const std::exception& error) {
        std::lock_guard lock(mutex_);
        failure_ = QString::fromUtf8(error.what());
    } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = QStringLiteral("unknown failure");
    }
    finished_ = true;
    QMetaObject::invokeMethod(this, &StudyRunner::done, Qt::QueuedConnection);
}
