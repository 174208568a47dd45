// The mat planning: a block's length spread over the day's mats in quarter hours, its end from its start,
// a day without mats left without a length, the events of the ticked blocks with their mats, and the report
// read back from its PDF.
#include "reports/draws/roundrobin/ScheduleJudo.h"
#include "model/OrvaneTournament.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Fills a tournament with days, blocks, events and mats, then checks both the figures computed
// from them and what the dialog lists and prints. The helpers build a chain: a day's schedule
// holds blocks, a block holds events, and an event reaches its mats through parts and schedule
// items. The dialog takes no tournament argument, so the model has to be filled before it is
// constructed. On OK it hands the report to the Preview callback, where the test prepares and
// captures it, so the callback must be set before the click.
class ScheduleJudoTest : public ::testing::Test {
  protected:
    // The helpers write to T, so the tests only mean something while the global pointer leads to
    // the same object.
    void SetUp() override { ASSERT_EQ(::Tournament, &T); }

    TEventSchedule* Day(int day, int mats)
    {
        TTournamentDay* tournamentDay = T.TournamentDays->Add();
        tournamentDay->FDate = EncodeDate(2026, 3, day);
        TEventSchedule* schedule = T.EventSchedules->Add();
        schedule->FTournamentDay = tournamentDay;
        schedule->FNumCourts = mats;
        return schedule;
    }
    // The weigh-in lasts half an hour from weighHour, so 8 gives 8:00 to 8:30. The block gets no
    // end time here, as its length follows from its events.
    TEventScheduleBlock* Block(TEventSchedule* schedule, int hour, int weighHour)
    {
        TEventScheduleBlock* block = T.EventScheduleBlocks->Add();
        block->SetEventSchedule(schedule);
        block->FStartTime = EncodeTime(hour, 0, 0, 0);
        block->FWeighStart = EncodeTime(weighHour, 0, 0, 0);
        block->FWeighFinish = EncodeTime(weighHour, 30, 0, 0);
        return block;
    }
    TEvent* EventIn(TEventScheduleBlock* block, const QString& name, int minutes, int sortOrder = 0)
    {
        TEvent* event = T.Events->Add();
        event->FName = name;
        event->FDuration = minutes;
        event->FSortOrder = sortOrder;
        event->SetBlock(block);
        return event;
    }
    // Places a part of the event on the mat.
    void OnMat(TEvent* event, const QString& mat)
    {
        // Each call adds a new court, even for a name used before, and one more part of the event,
        // so calling it twice puts the event on two mats.
        TCourt* court = T.Courts->Add();
        court->FName = mat;
        TEventScheduleItem* item = T.EventScheduleItems->Add();
        item->SetCourt(court);
        TEventPart* part = T.EventParts->Add();
        part->SetEvent(event);
        part->SetEventScheduleItem(item);
    }
    static QStringList Row(QTreeWidget* list, int row)
    {
        QStringList texts;
        for (int c = 0; c < list->columnCount(); ++c)
            texts << list->topLevelItem(row)->text(c);
        return texts;
    }

    TTournament T;
};

TEST_F(ScheduleJudoTest, BlockLengthsSpreadOverTheMatsInQuarterHours)
{
    TEventSchedule* twoMats = Day(2, 2);
    TEventScheduleBlock* morning = Block(twoMats, 9, 8);
    EventIn(morning, QStringLiteral("-60 kg"), 70);
    EventIn(morning, QStringLiteral("-66 kg"), 60);
    TEventScheduleBlock* single = Block(Day(3, 1), 9, 8);
    EventIn(single, QStringLiteral("-73 kg"), 60);
    TEventScheduleBlock* noMats = Block(Day(4, 0), 9, 8);
    EventIn(noMats, QStringLiteral("-81 kg"), 45);

    EXPECT_EQ(TfrmPrintScheduleJudo::BlockMinutes(morning), 75) << "130 on 2 mats: 65, raised to 75";
    EXPECT_EQ(TfrmPrintScheduleJudo::BlockMinutes(single), 60);
    // -1 stands for "no length", and the list shows it as empty length and end cells below.
    EXPECT_EQ(TfrmPrintScheduleJudo::BlockMinutes(noMats), -1);

    TfrmPrintScheduleJudo dialog;
    auto* blocks = dialog.findChild<QTreeWidget*>(QStringLiteral("lvBlocks"));
    ASSERT_EQ(blocks->topLevelItemCount(), 3);
    // The end is the 9:00 start plus 1:15, thus 10:15. It is formatted by the same function and
    // pattern, so the check does not depend on the locale's time format.
    EXPECT_EQ(Row(blocks, 0), (QStringList{"1", twoMats->FTournamentDay->AsString(), "1:15", morning->AsString(),
                                           FormatDateTime(QStringLiteral("t"), EncodeTime(10, 15, 0, 0))}));
    EXPECT_EQ(Row(blocks, 1)[2], QStringLiteral("1:00"));
    EXPECT_EQ(Row(blocks, 2)[2], QString());
    EXPECT_EQ(Row(blocks, 2)[4], QString());
    // Blocks start out ticked, which the next test relies on when it only unticks one.
    EXPECT_EQ(blocks->topLevelItem(0)->checkState(0), Qt::Checked);
}

TEST_F(ScheduleJudoTest, TheTickedBlocksPrintTheirEventsInDisplayOrderWithTheirMats)
{
    TEventScheduleBlock* first = Block(Day(2, 2), 9, 8);
    // The event with sort order 2 is added before the one with 1, so the order of adding cannot
    // pass for the display order.
    TEvent* heavy = EventIn(first, QStringLiteral("-90 kg"), 40, 2);
    TEvent* light = EventIn(first, QStringLiteral("-60 kg"), 40, 1);
    OnMat(heavy, QStringLiteral("Mat 1"));
    OnMat(heavy, QStringLiteral("Mat 2"));
    TEventScheduleBlock* second = Block(Day(3, 2), 13, 11);
    EventIn(second, QStringLiteral("-100 kg"), 30);

    EXPECT_EQ(TqrScheduleJudo::EventMats(heavy), QStringLiteral("Mat 1, Mat 2"));
    EXPECT_EQ(TqrScheduleJudo::EventMats(light), QString());

    TfrmPrintScheduleJudo dialog;
    auto* blocks = dialog.findChild<QTreeWidget*>(QStringLiteral("lvBlocks"));
    blocks->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    QStringList events;
    QStringList texts;
    int pages = 0;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mats.pdf"));
    // The report is only examined inside the callback, which copies names and texts out for the
    // checks after the click.
    dialog.Preview = [&](TqrScheduleJudo& report) {
        for (const TEvent* event : *report.EventList)
            events << event->FName;
        // The font is chosen before Prepare() lays out the pages, and the page texts and the PDF
        // are taken only after that.
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        pages = report.Prepare();
        texts = PageTexts(report.QRPrinter(), 1);
        EXPECT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    };
    dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // -100 kg is absent because its block, the second row, was unticked.
    EXPECT_EQ(events, (QStringList{"-60 kg", "-90 kg"}));
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Mat Planning")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Mat 1, Mat 2")));
    EXPECT_TRUE(texts.contains(FormatDateTime(QStringLiteral("t"), EncodeTime(8, 0, 0, 0)) + QStringLiteral(" - ") +
                               FormatDateTime(QStringLiteral("t"), EncodeTime(8, 30, 0, 0))));
    EXPECT_TRUE(texts.contains(light->FullName()));
    const PdfToolResult text = PdfText(file);
    // Stops here if the tool did not run, as the last check, for a missing text, would also pass
    // on empty output.
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Mat Planning")));
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Weigh-In")));
    EXPECT_FALSE(text.Output.contains(QStringLiteral("-100 kg")));
}

} // namespace
