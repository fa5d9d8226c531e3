// The default-printer path against a real print server: a private cupsd with a cups-pdf queue as
// its default printer (tests/support/cups_server.h). The program's own printing path sends the
// reports and a hard copy; each must complete as a job and leave a PDF with its pages.
//
// cups-pdf rebuilds the PDF from PostScript, and the text it leaves can no longer be read back
// as Japanese: pdftotext yields one stand-in character per glyph. So the test counts glyphs
// rather than comparing text: the report's PDF carries as many non-blank characters as the
// report lines hold, give or take the few stand-ins that read as blanks.
#include "app/run_session.h"
#include "output/texts.h"
#include "tests/support/cups_server.h"
#include "ui/form_window.h"
#include "ui/program.h"
#include "ui/text_area_widget.h"

#include "tests/support/text_lines.h"
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using coil::FormId;

namespace {

QString run_tool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdf_pages(const QString& file) {
    for (const QString& line : run_tool(QStringLiteral("pdfinfo"), {file}).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return 0;
}

qsizetype glyphs(const QString& text) {
    qsizetype n = 0;
    for (QChar c : text)
        if (!c.isSpace() && c != QChar(0x3000) && c != QChar('\f')) ++n;
    return n;
}

class CupsPrinting : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server = new coil::testing::PrivateCupsServer;
        whyNot = new std::string(server->start());
    }
    static void TearDownTestSuite() {
        delete server;
        delete whyNot;
        server = nullptr;
        whyNot = nullptr;
    }
    void SetUp() override {
        if (!whyNot->empty()) GTEST_SKIP() << "no private CUPS server: " << *whyNot;
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are needed to read the PDFs";
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override {
        program.reset();
        if (!previous.isEmpty()) QDir::setCurrent(previous);
    }
    // The program started, old engineering units chosen, the sample run at its menu.
    void start_old_units_run() {
        program = std::make_unique<Program>();
        QCoreApplication::processEvents();
        area = program->window(FormId::Main).textArea();
        QApplication::setActiveWindow(&program->window(FormId::Main));
        click(FormId::Units, "BUTTON15");
        click(FormId::Main, "BUTTON1");
    }
    void answer(const char* line) {
        QTest::keyClicks(area, QString::fromUtf8(line));
        QTest::keyClick(area, Qt::Key_Return);
    }
    void click(FormId form, const char* button) {
        QTest::mouseClick(program->window(form).control(button), Qt::LeftButton);
    }

    static coil::testing::PrivateCupsServer* server;
    static std::string* whyNot;
    QTemporaryDir folder;
    QString previous;
    std::unique_ptr<Program> program;
    TextAreaWidget* area = nullptr;
};

coil::testing::PrivateCupsServer* CupsPrinting::server = nullptr;
std::string* CupsPrinting::whyNot = nullptr;

// Each report is a job of its own, complete at the printer while the program still runs: a
// report the text area calls printed is not lost if the program then ends without a word.
TEST_F(CupsPrinting, ReportsAndHardcopyCompleteAsJobsOnTheDefaultPrinter) {
    start_old_units_run();
    ASSERT_EQ(program->session().state(), coil::RunSession::State::Menu);
    const std::vector<std::string> report = coil::printed_report(*program->session().result());

    const int jobsBefore = static_cast<int>(server->completed_jobs().size());
    const int pdfsBefore = static_cast<int>(QDir(server->outFolder()).entryList({"*.pdf"}).size());
    for (const char* line : {"1", "2", "y", "1", "2", "y"})
        answer(line);
    const std::string printerNote =
        std::string("印刷先：プリンター ") + coil::testing::PrivateCupsServer::queue;
    EXPECT_EQ(area->rows().end()[-2], printerNote);

    const QStringList reports = server->wait_for_pdfs(pdfsBefore + 2);
    ASSERT_GE(reports.size(), pdfsBefore + 2) << server->log_tail();
    EXPECT_GE(server->completed_jobs().size(), jobsBefore + 2);
    const QDir out(server->outFolder());
    qsizetype expected = 0;
    for (const std::string& line : report)
        expected += glyphs(QString::fromStdString(line));
    int reportPdfs = 0;
    for (const QString& name : reports.mid(pdfsBefore)) {
        ASSERT_TRUE(name.contains(QStringLiteral("report"))) << name.toStdString();
        ++reportPdfs;
        const QString text =
            run_tool(QStringLiteral("pdftotext"), {"-layout", out.filePath(name), "-"});
        // Within a few glyphs, fewer than the shortest printed line has: the stand-in
        // characters include a few that read as blanks.
        EXPECT_NEAR(static_cast<double>(glyphs(text)), static_cast<double>(expected), 3.0)
            << name.toStdString();
    }
    EXPECT_EQ(reportPdfs, 2);

    answer("1");
    answer("1");
    EXPECT_EQ(area->rows().end()[-2], printerNote);
    EXPECT_TRUE(program->window(FormId::Notice).isVisible());
    const QStringList all = server->wait_for_pdfs(pdfsBefore + 3);
    ASSERT_GE(all.size(), pdfsBefore + 3) << server->log_tail();
    QString hardcopyPdf;
    for (const QString& name : all.mid(pdfsBefore))
        if (name.contains(QStringLiteral("hard"))) hardcopyPdf = name;
    ASSERT_FALSE(hardcopyPdf.isEmpty()) << all.join(' ').toStdString();
    EXPECT_EQ(pdf_pages(out.filePath(hardcopyPdf)), 1);

    // Ending the program sends nothing more.
    program->window(FormId::Main).close();
    program.reset();
    EXPECT_TRUE(QDir(folder.path()).entryList({"*.pdf"}).isEmpty()) << "a PDF fallback was used";
    QThread::msleep(1000);
    EXPECT_EQ(server->completed_jobs().size(), jobsBefore + 3);
}

// The queue of the open print document goes away: the next report says so in one line, the
// menu carries on, and a hard copy, which finds no printer any more, goes to a PDF file.
TEST_F(CupsPrinting, PrinterGoneWhileTheProgramRunsGivesOneLineAndTheMenuCarriesOn) {
    start_old_units_run();
    for (const char* line : {"1", "2", "y"})
        answer(line);
    ASSERT_EQ(area->rows().end()[-2],
              std::string("印刷先：プリンター ") + coil::testing::PrivateCupsServer::queue);

    ASSERT_TRUE(server->remove_queue());
    for (const char* line : {"1", "2", "y"})
        answer(line);
    EXPECT_EQ(area->rows().end()[-2], std::string("印刷できません：プリンター ") +
                                          coil::testing::PrivateCupsServer::queue +
                                          " が見つかりません");
    EXPECT_EQ(area->rows().back(), std::string(coil::menu_prompt.ja));
    EXPECT_EQ(program->session().state(), coil::RunSession::State::Menu);

    answer("1");
    answer("1");
    const QStringList copies = QDir(folder.path()).entryList({"coilcalc-hardcopy-*.pdf"});
    ASSERT_EQ(copies.size(), 1);
    const std::string note = "印刷先：" + QDir(folder.path()).filePath(copies[0]).toStdString();
    EXPECT_EQ(coil::test_support::note_above_last_row(area->rows(), note), note);
    EXPECT_EQ(program->session().state(), coil::RunSession::State::Menu);

    program->window(FormId::Main).close();
    program.reset();
    EXPECT_TRUE(server->add_queue());
}

} // namespace
