#pragma once
// Waits, with the event loop running, until a condition holds: false when it has not come
// within the time given (a study's or a search's calculation off the GUI thread).
#include <QElapsedTimer>
#include <QTest>

#include <functional>

namespace coil::test_support {

inline bool wait_until(const std::function<bool()>& done, int milliseconds = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QTest::qWait(2);
    }
    return true;
}

} // namespace coil::test_support
