#pragma once
// The desktop program: the four forms, their wiring to the handlers, and the start-up sequence.
// Owns everything a program run has; nothing of it is global.
#include "app/form.h"

#include <memory>
#include <string>

class FormWindow;
class QtForms;
class QtPrinter;
class StudyWindow;
class ThreadedCalculator;
class QObject;
namespace coil {
class RunSession;
}

class Program {
  public:
    // Runs the start-up sequence: the main input form shown, the result form hidden, the date
    // box written, the unit-system dialog shown, the printing notice hidden, the initial
    // enabled states set. The event loop is the caller's.
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QtForms& forms() { return *forms_; }
    coil::RunSession& session() { return *session_; }
    // The print document of this program run and the hard copies; PDF files, when the system
    // has no printer, go to the working directory of the start.
    QtPrinter& printer() { return *printer_; }
    FormWindow& window(coil::FormId form);
    // The parameter-study window, made at its first showing (ツール > パラメータスタディ).
    StudyWindow& study();
    void showStudy();

  private:
    // The main input form's menus.
    void buildMenus();
    void clicked(coil::FormId form, const std::string& button);

    std::unique_ptr<FormWindow> main_, result_, units_, notice_;
    std::unique_ptr<QtForms> forms_;
    std::unique_ptr<QtPrinter> printer_;
    std::unique_ptr<coil::RunSession> session_;
    // Destroyed first: a calculation still running is stopped before anything it reports to.
    std::unique_ptr<ThreadedCalculator> calculator_;
    std::unique_ptr<QObject> focusKeeper_;
    // Destroyed before the forms whose texts it reads: a study under way is stopped first.
    std::unique_ptr<StudyWindow> study_;
};
