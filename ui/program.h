#pragma once
// The desktop program: the four forms, their wiring to the handlers, and the start-up sequence.
// Owns everything a program run has; nothing of it is global.
#include "app/form.h"

#include <memory>
#include <string>

#include <QString>

class DesignFiles;
class FormWindow;
class QSettings;
class QtForms;
class QtPrinter;
class StudyWindow;
class ThreadedCalculator;
class QObject;
namespace coil {
class RunSession;
}

struct ProgramOptions {
    // A design file opened at start-up in place of the unit-system dialog; empty for none.
    QString designFile;
    // An INI file for the settings (the recent files); empty for the user's own settings.
    QString settingsFile;
};

class Program {
  public:
    // Runs the start-up sequence: the main input form shown, the result form hidden, the date
    // box written, the unit-system dialog shown, the printing notice hidden, the initial
    // enabled states set. With a design file that can be read, the design is in the boxes and
    // the dialog stays hidden; one that cannot be read is named in a message box once the event
    // loop runs, and the start goes on as without it. The event loop is the caller's.
    explicit Program(const ProgramOptions& options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QtForms& forms() { return *forms_; }
    coil::RunSession& session() { return *session_; }
    // The print document of this program run and the hard copies; PDF files, when the system
    // has no printer, go to the working directory of the start.
    QtPrinter& printer() { return *printer_; }
    DesignFiles& designFiles() { return *designFiles_; }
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
    std::unique_ptr<QSettings> settings_;
    DesignFiles* designFiles_ = nullptr; // owned by the main window
};
