// A long session at the real windows, offscreen: 500 runs in one process, each with its menu
// answers, as an engineer at the desk would go through them. Between runs the inputs change
// through the boxes and the preset buttons; one run in ten halts (an odd row count with the
// two-rows-at-a-time arrangement, an empty tube length, or a fin conductivity beyond the float
// range) and waits for its key. Prints the
// resident memory (VmRSS) after a warm-up of 20 runs and after the 500th, and fails when it
// grew by more than 5 MB or when a run did not reach the state its answers lead to.
//   bench/gui_soak [RUNS]
#include "app/run_session.h"
#include "ui/form_window.h"
#include "ui/design_files.h"
#include "ui/program.h"
#include "ui/qt_forms.h"
#include "ui/text_area_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using coil::FormId;
using State = coil::RunSession::State;

long resident_kilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

class Desk {
  public:
    Desk() : program_(std::make_unique<Program>()) {
        area_ = program_->window(FormId::Main).textArea();
    }

    void click(FormId form, const char* button) {
        auto* b = qobject_cast<QAbstractButton*>(program_->window(form).control(button));
        if (!b) fail(std::string("no button ") + button);
        b->click();
        QCoreApplication::processEvents();
    }

    void type_into(const char* box, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(program_->window(FormId::Main).control(box));
        if (!edit) fail(std::string("no box ") + box);
        edit->setText(text);
    }

    // Typed at the prompt, then Enter.
    void answer(const QString& line) {
        for (QChar c : line) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(area_, &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(area_, &enter);
        QCoreApplication::processEvents();
    }

    void press_key() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(area_, &press);
        QCoreApplication::processEvents();
    }

    void expect(State state, const char* after) {
        if (program_->session().state() == state) return;
        for (const std::string& row : area_->rows())
            if (!row.empty()) std::fprintf(stderr, "  | %s\n", row.c_str());
        fail(std::string("wrong state after ") + after);
    }

    [[noreturn]] void fail(const std::string& what) {
        std::fprintf(stderr, "gui_soak: run %d: %s\n", run_, what.c_str());
        std::exit(1);
    }

    // One run with its answers; every tenth halts.
    void run(int index) {
        run_ = index;
        // Inputs as an engineer changes them between runs: the preset buttons for the
        // refrigerant and the pass arrangement, and the row, stage and velocity boxes.
        // Typed-in properties: the manual button empties the property boxes and the property
        // sample fills them again.
        static const char* const refrigerants[] = {"BUTTON12", "BUTTON3", "BUTTON4", "BUTTON5"};
        click(FormId::Main, refrigerants[index % 4]);
        if (index % 4 == 0) click(FormId::Main, "BUTTON9");
        const bool halts = index % 10 == 9;
        const int halt = halts ? index / 10 % 3 : -1; // which halt: odd rows, no TL, huge Cf
        const int rows = halt == 0 ? 3 : 2 + 2 * (index % 3);
        click(FormId::Main, halt == 0 ? "BUTTON8" : (index % 2 ? "BUTTON6" : "BUTTON7"));
        type_into("EDIT2", QString::number(rows));
        type_into("EDIT3", QString::number(4 + index % 13));
        type_into("EDIT5", QString::number(1.0 + 0.25 * (index % 9)));
        type_into("EDIT1", halt == 1 ? QString() : QStringLiteral("500"));
        type_into("EDIT15", halt == 2 ? QStringLiteral("1e39") : QStringLiteral("170"));

        click(FormId::Main, "BUTTON1");
        if (halts) {
            expect(State::HaltWait, "a Run click that halts");
            press_key();
            expect(State::Idle, "the key of a halt");
            return;
        }
        expect(State::Menu, "a Run click");
        if (area_->rows().size() < 30) fail("no result listing");
        answer(QStringLiteral("3")); // accuracy display, then the print menu
        expect(State::PrintMenu, "the accuracy answer");
        answer(QStringLiteral("3")); // back to the menu
        expect(State::Menu, "the print menu's back answer");
        answer(QStringLiteral("1")); // the print menu again: the report, declined, and back
        answer(QStringLiteral("2"));
        expect(State::PrintConfirm, "the report answer");
        answer(QStringLiteral("n"));
        expect(State::PrintMenu, "a declined report");
        answer(QStringLiteral("3"));
        answer(QStringLiteral("x")); // no choice: the results again
        expect(State::Menu, "an answer that is no choice");
        answer(QStringLiteral("2")); // recalculate: the end step
        expect(State::Idle, "the recalculate answer");
    }

    void end_program() {
        type_into("EDIT1", QStringLiteral("500"));
        type_into("EDIT15", QStringLiteral("170"));
        click(FormId::Main, "BUTTON7");
        click(FormId::Main, "BUTTON1");
        expect(State::Menu, "the last Run click");
        // The typed boxes differ from the (untitled) design: give them up when asked.
        program_->designFiles().askUnsaved = [](const QString&) { return QMessageBox::Discard; };
        answer(QStringLiteral("4"));
        expect(State::Ended, "the end answer");
    }

  private:
    std::unique_ptr<Program> program_;
    TextAreaWidget* area_ = nullptr;
    int run_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 500;
    constexpr int warmUp = 20;
    constexpr long allowedGrowth = 5 * 1024; // kB

    Desk desk;
    desk.click(FormId::Units, "BUTTON15"); // old engineering units
    const long atStart = resident_kilobytes();
    long before = atStart;
    for (int i = 0; i < runs; ++i) {
        if (i == warmUp) before = resident_kilobytes();
        desk.run(i);
        if ((i + 1) % 100 == 0)
            std::printf("gui_soak: after %3d runs VmRSS %ld kB\n", i + 1, resident_kilobytes());
    }
    const long after = resident_kilobytes();
    desk.end_program();

    std::printf("gui_soak: %d runs with their menu answers in one process\n", runs);
    std::printf("gui_soak: VmRSS at the unit choice %ld kB, after %d runs %ld kB, after %d runs "
                "%ld kB: %+ld kB since the warm-up\n",
                atStart, warmUp, before, runs, after, after - before);
    if (after - before > allowedGrowth) {
        std::printf("gui_soak: FAILED: memory grew by more than %ld kB\n", allowedGrowth);
        return 1;
    }
    return 0;
}
