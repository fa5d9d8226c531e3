// The Qt tests need an application object before any widget exists.
#include "tests/support/child_process.h"
#include "ui/program.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // A test that opens a window on an X server of its own starts no session bus that outlives it.
    use_no_private_session_bus();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // A helper process a test of this program started, rather than the tests.
    if (const int status = coil::test_support::run_child_if_asked(); status >= 0) return status;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
