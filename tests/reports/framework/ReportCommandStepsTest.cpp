// The steps report commands share: printer test, entry-fee warning, and the clean-up when a command fails.
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/framework/ReportCommandSteps.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Builds a printer service with one PDF printer or none. The caller holds the returned object in a
// local variable while its commands run. The default file name is enough for tests whose commands
// print nothing.
std::unique_ptr<ScopedPrinterService> Printers(bool any, const QString& file = QStringLiteral("/tmp/unused.pdf"))
{
    auto service = std::make_shared<TTestPrinterService>();
    if (any)
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), file));
    return std::make_unique<ScopedPrinterService>(service);
}

TEST(ReportCommandSteps, ThePrinterTestStopsTheCommandOnlyWithoutPrinters)
{
    for (const bool any : {false, true}) {
        ScopedPrompter prompter;
        auto service = Printers(any);
        bool ran = false;
        // The result tells whether the body ran: with a printer both are true, without one both
        // are false and the message is shown instead.
        EXPECT_EQ(RunReportCommand({.PrinterTest = true}, [&](THourglass&) { ran = true; }), any);
        EXPECT_EQ(ran, any);
        EXPECT_EQ(prompter->Messages,
                  any ? QStringList() : QStringList{QStringLiteral("No printers are installed on this computer")});
        if (!any) {
            EXPECT_EQ(prompter->Types.front(), TMsgDlgType::mtInformation);
        }
        // Without the test the command runs with no printer at all.
        ran = false;
        EXPECT_TRUE(RunReportCommand({}, [&](THourglass&) { ran = true; }));
        EXPECT_TRUE(ran);
    }
}

TEST(ReportCommandSteps, EntryFeesWarnOnlyForAFeeTypeOtherThanOneWithAFreeEvent)
{
    // One free event is enough for the warning, as in {10, 0}. Fee type 1 stays silent even with a
    // free event, and type 0 is silent when both events cost something.
    struct Case {
        int FeeType;
        int Fees[2];
        bool Warns;
    } cases[] = {{0, {10, 0}, true}, {2, {0, 0}, true}, {1, {0, 10}, false}, {0, {10, 5}, false}};
    for (const Case& c : cases) {
        TTournament t;
        t.FFeeType = c.FeeType;
        for (int fee : c.Fees)
            t.Events->Add()->FFee = Currency(fee);
        // A new prompter for each case starts with no messages, so the count below belongs to this
        // case alone.
        ScopedPrompter prompter;
        CheckEntryFees(t);
        // The warning comes once for the tournament, not once per event: the case with two free
        // events also expects a single message.
        EXPECT_EQ(prompter->Messages.size(), c.Warns ? 1 : 0) << c.FeeType;
        if (c.Warns) {
            EXPECT_EQ(prompter->Messages.front(), QStringLiteral("One or more events have no entry-fee."));
            EXPECT_EQ(prompter->Types.front(), TMsgDlgType::mtWarning);
        }
    }
}

TEST(ReportCommandSteps, AnErrorLeavesTheCursorAndExportsRestoredAndShowsOneErrorBox)
{
    ScopedPrompter prompter;
    // No override cursor may be left from elsewhere, or the null check after the command would say
    // nothing about this command.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Both flags start at the opposite of what is expected, so the test also fails if the body is
    // not run.
    bool hourglassDuringBody = false;
    bool exportsDuringBody = true;
    const bool done = RunReportCommand({.NoDataExport = true}, [&](THourglass&) {
        hourglassDuringBody = QGuiApplication::overrideCursor() != nullptr;
        exportsDuringBody = PreviewExportXLS();
        // The exception does not leave RunReportCommand. It turns into the result false and one
        // error box with the exception's text, after which the cursor and both export settings
        // must be back.
        throw Exception(QStringLiteral("The report broke"));
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(hourglassDuringBody);
    EXPECT_FALSE(exportsDuringBody);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(PreviewExportXLS());
    EXPECT_TRUE(PreviewExportCSV());
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("The report broke")});
    EXPECT_EQ(prompter->Types.front(), TMsgDlgType::mtError);
}

TEST(ReportCommandSteps, TheBodyResetsTheHourglassBeforeItShowsAnything)
{
    bool during = true;
    EXPECT_TRUE(RunReportCommand({}, [&](THourglass& hourglass) {
        // Reset takes the wait cursor off in the middle of the command, so that a window opened by
        // the body has the normal one. The end of the command must then cope with a cursor already
        // removed.
        hourglass.Reset();
        during = QGuiApplication::overrideCursor() != nullptr;
    }));
    EXPECT_FALSE(during);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
