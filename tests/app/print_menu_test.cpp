// The print menu of a run over the map-based forms and a printer that records what it is given:
// the hard copy with the printing notice, the printed report behind its confirmation, the note
// naming where a print went, printing failures, and the print document closed by the end choice.
#include "app/handlers.h"
#include "app/printer.h"
#include "app/run_session.h"
#include "forms/defaults.h"
#include "forms/layout.h"
#include "output/texts.h"
#include "tests/support/map_forms.h"
#include "text/text_screen.h"

#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coil {
namespace {

using testing::MapForms;
using Rows = std::vector<std::string>;

class RecordingPrinter : public Printer {
  public:
    explicit RecordingPrinter(MapForms& forms) : forms_(forms) {}

    PrintOutcome print_window_hardcopy() override {
        // What the window showed when its image was taken.
        hardcopies.push_back(forms_.screen.rows());
        return {ok,
                ok ? "印刷先：ファイル hardcopy.pdf" : "印刷できません：PDFファイルを作れません"};
    }
    PrintOutcome print_report(const std::vector<std::string>& lines) override {
        if (ok) reports.push_back(lines);
        if (!note.empty()) return {ok, note};
        return {ok, ok ? "印刷先：ファイル report.pdf" : "印刷できません：PDFファイルを作れません"};
    }
    void finish() override { ++finishes; }

    bool ok = true;
    std::string note; // the report's note instead of the usual one, when not empty
    std::vector<Rows> hardcopies;
    std::vector<std::vector<std::string>> reports;
    int finishes = 0;

  private:
    MapForms& forms_;
};

Rows listing_of(const ResultSet& result) {
    TextScreen screen;
    print_result_listing(result, screen);
    return screen.rows();
}

// A text-area row as the screen keeps it: trailing blanks dropped.
std::string row(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class PrintMenu : public ::testing::Test {
  protected:
    void start(int unitSys, const char* humidity = nullptr) {
        forms.set_main_layout_texts();
        handlers::start_up(forms, " 26/12/18");
        handlers::choose_unit_system(forms, unitSys);
        if (humidity) forms.set_text(FormId::Main, "EDIT27", humidity);
        session.run_clicked();
        ASSERT_EQ(session.state(), RunSession::State::Menu);
    }
    void answer(std::string_view line) { session.line_entered(forms.type_line(line)); }
    // The print confirmation reached through "1" and "2".
    void to_confirmation() {
        answer("1");
        answer("2");
        ASSERT_EQ(session.state(), RunSession::State::PrintConfirm);
    }
    // A results display as a fresh one shows it, with the note of the print above the prompt.
    Rows results_display_with(const std::string& note) {
        Rows rows = listing_of(*session.result());
        rows.push_back("");
        rows.push_back(note);
        rows.push_back(std::string(menu_prompt.ja));
        return rows;
    }

    MapForms forms;
    RecordingPrinter printer{forms};
    RunSession session{forms, &printer};
};

TEST_F(PrintMenu, ReportPathShowsTheNoticeLinesAndAsksForConfirmation) {
    start(1);
    to_confirmation();
    Rows expected(9, "");
    expected.push_back(row(std::string(report_notice_lines[0].ja)));
    expected.push_back(std::string(report_notice_lines[1].ja));
    expected.push_back(std::string(print_confirm_prompt.ja));
    expected.back() = row(expected.back());
    EXPECT_EQ(forms.screen.rows(), expected);
    EXPECT_EQ(forms.lastPrompt, std::string(print_confirm_prompt.ja));
    EXPECT_TRUE(printer.reports.empty());
}

// Old engineering units: the report goes to the printer, the note and then the menu prompt
// follow below the notice lines without clearing the area.
TEST_F(PrintMenu, OldUnitsReportThenTheMenuPromptBelowTheNotice) {
    start(1);
    to_confirmation();
    Rows expected = forms.screen.rows();
    answer("y");
    expected.back() = row(std::string(print_confirm_prompt.ja) + "y");
    expected.push_back("印刷先：ファイル report.pdf");
    expected.push_back(std::string(menu_prompt.ja));
    EXPECT_EQ(forms.screen.rows(), expected);
    EXPECT_EQ(session.state(), RunSession::State::Menu);
    ASSERT_EQ(printer.reports.size(), 1u);
    EXPECT_EQ(printer.reports[0], printed_report(*session.result()));
    EXPECT_EQ(printer.reports[0].size(), 68u);
}

// SI units: after the report the area is cleared and the results display runs again.
TEST_F(PrintMenu, SiReportThenTheResultsDisplayAgain) {
    start(2);
    const int drawsBefore = forms.pictureDraws;
    to_confirmation();
    answer("y");
    EXPECT_EQ(forms.screen.rows(), results_display_with("印刷先：ファイル report.pdf"));
    EXPECT_EQ(session.state(), RunSession::State::Menu);
    ASSERT_EQ(printer.reports.size(), 1u);
    EXPECT_EQ(printer.reports[0], printed_report(*session.result()));
    EXPECT_EQ(forms.pictureDraws, drawsBefore + 1);
}

TEST_F(PrintMenu, TwoReportsOfOneRunBothReachThePrinterUnchanged) {
    start(1);
    to_confirmation();
    answer("y");
    to_confirmation();
    answer("y");
    ASSERT_EQ(printer.reports.size(), 2u);
    EXPECT_EQ(printer.reports[0], printer.reports[1]);
}

// Only exactly "y" prints; anything else prints two empty lines and brings back the print menu.
class ConfirmAnswer : public PrintMenu, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConfirmAnswer, PrintsNothingAndReturnsToThePrintMenu) {
    start(1);
    to_confirmation();
    Rows expected = forms.screen.rows();
    answer(GetParam());
    expected.back() = row(std::string(print_confirm_prompt.ja) + GetParam());
    expected.insert(expected.end(), {"", "", row(std::string(print_menu_prompt.ja))});
    EXPECT_EQ(forms.screen.rows(), expected);
    EXPECT_EQ(session.state(), RunSession::State::PrintMenu);
    EXPECT_TRUE(printer.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmAnswer, ::testing::Values("Y", "yes", "", "n", " y", "y "),
                         [](const auto& info) { return coil::test_names::text_name(info.param); });

// The hard copy takes the window as it stands, then the area is cleared, the printing notice
// shown and the results displayed again; the notice stays until its OK button.
TEST_F(PrintMenu, HardcopyOfTheWindowThenTheNoticeAndTheResultsAgain) {
    start(1);
    answer("1");
    Rows asShown = forms.screen.rows();
    asShown.back() += "1";
    answer("1");
    ASSERT_EQ(printer.hardcopies.size(), 1u);
    EXPECT_EQ(printer.hardcopies[0], asShown);
    EXPECT_TRUE(printer.reports.empty());
    EXPECT_TRUE(forms.form_visible(FormId::Notice));
    EXPECT_EQ(forms.screen.rows(), results_display_with("印刷先：ファイル hardcopy.pdf"));
    EXPECT_EQ(session.state(), RunSession::State::Menu);

    // OK hides the notice while the menu prompt waits; the prompt keeps waiting.
    handlers::click(forms, FormId::Notice, "BUTTON17");
    EXPECT_FALSE(forms.form_visible(FormId::Notice));
    EXPECT_EQ(session.state(), RunSession::State::Menu);

    // The end of the run hides nothing: a notice shown again outlives the end step.
    answer("1");
    answer("1");
    answer("2");
    EXPECT_EQ(session.state(), RunSession::State::Idle);
    EXPECT_TRUE(forms.form_visible(FormId::Notice));
}

// A print that fails says so in one line and the menu carries on as after a print.
TEST_F(PrintMenu, FailedPrintsShowOneLineAndTheMenuCarriesOn) {
    printer.ok = false;
    start(1);
    to_confirmation();
    answer("y");
    EXPECT_EQ(forms.screen.rows().end()[-2], "印刷できません：PDFファイルを作れません");
    EXPECT_EQ(forms.screen.rows().back(), row(std::string(menu_prompt.ja)));
    EXPECT_EQ(session.state(), RunSession::State::Menu);

    answer("1");
    answer("1");
    EXPECT_EQ(forms.screen.rows(), results_display_with("印刷できません：PDFファイルを作れません"));
    EXPECT_EQ(session.state(), RunSession::State::Menu);
}

TEST(PrintMenuWithoutPrinter, SaysSoAndCarriesOn) {
    MapForms forms;
    RunSession session(forms);
    forms.set_main_layout_texts();
    handlers::start_up(forms, " 26/12/18");
    handlers::choose_unit_system(forms, 1);
    session.run_clicked();
    for (const char* line : {"1", "2", "y"})
        session.line_entered(forms.type_line(line));
    EXPECT_EQ(forms.screen.rows().end()[-2], "印刷できません：プリンターがありません");
    EXPECT_EQ(session.state(), RunSession::State::Menu);
}

TEST_F(PrintMenu, EndChoiceClosesThePrintDocumentBeforeTheProgramEnds) {
    start(1);
    to_confirmation();
    answer("y");
    EXPECT_EQ(printer.finishes, 0);
    answer("4");
    EXPECT_EQ(printer.finishes, 1);
    EXPECT_TRUE(forms.quitCalled);
}

// Every results display draws the picture again, the repeated ones of the menu included.
TEST_F(PrintMenu, EveryResultsDisplayDrawsThePictureAgain) {
    start(1);
    EXPECT_EQ(forms.pictureDraws, 1);
    answer("");
    EXPECT_EQ(forms.pictureDraws, 2);
    answer("1");
    answer("1");
    EXPECT_EQ(forms.pictureDraws, 3);
}

} // namespace
} // namespace coil

namespace coil {
namespace {

// A note longer than the 64 columns left of the input boxes (a long folder or printer name)
// goes on in the next row; nothing of it is lost.
TEST_F(PrintMenu, LongNoteBreaksWithinTheColumns) {
    printer.ok = false;
    printer.note = "印刷できません：PDFファイルに書けません（/home/user/a/rather/long/folder/name/"
                   "for/the/reports/of/this/coil）";
    start(1);
    to_confirmation();
    answer("y");
    const Rows rows = forms.screen.rows();
    ASSERT_GE(rows.size(), 3u);
    const std::string& first = rows.end()[-3];
    const std::string& second = rows.end()[-2];
    EXPECT_EQ(first + second, printer.note);
    EXPECT_EQ(display_width(first), 64);
    EXPECT_LE(display_width(second), 64);
    EXPECT_EQ(rows.back(), row(std::string(menu_prompt.ja)));
}

} // namespace
} // namespace coil
