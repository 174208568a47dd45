/*
 * Checks which records MakeFirstMatchRecords gathers for the chosen players, how a Yes or No at
 * its prompt affects their warned status, and how the records print. The fixture gives Semi1 a
 * time and a court, and its scripted prompter supplies the reply, so a test sets Answers before it
 * makes the records. The filled list then goes to a TqrFirstMatches report through Init. Its
 * output is read back as text, either from the prepared pages or from a PDF file.
 */
#include "platform/rtl/DateTime.h"
#include "reports/lists/times/FirstMatches.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FirstMatchesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        // Semi1 is the match P1's record points to; its court is what the printed line later shows
        // as Court 1.
        Semi1->FPlayTime = EncodeDateTime(2026, 5, 1, 9, 0, 0, 0);
        Semi1->FCourt = Court1;
    }
    // AddEntry recomputes the status set here, so a test that depends on esNoDraws sets it again
    // after its last entry.
    TEvent* AddEventWithoutDraw(const QString& name, int type)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = type;
        event->FEventStatus = esNoDraws;
        return event;
    }
    // Joins the texts of page 1 with bars, so that a test can match neighbouring columns as one
    // string; an empty column shows up as two bars in a row. The page count is checked with EXPECT
    // because a fatal gtest assertion works only in a function that returns void.
    static QString Prepared(TqrFirstMatches& report, TFirstMatchList& records)
    {
        report.Init(&records);
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        EXPECT_GE(report.Prepare(), 1);
        return PageTexts(report.QRPrinter(), 1).join(QLatin1Char('|'));
    }
    // Answers the prompts from Answers and keeps their wording in Messages. Each test gets a new
    // fixture, so no reply carries over from one test to the next.
    ScopedPrompter Prompter;
};

TEST_F(FirstMatchesTest, AnsweringYesMarksOnlyTheChosenPlayerAndNoChangesNothing)
{
    TPlayerList chosen;
    chosen.Add(P1);

    // No comes first: the records are made although the call returns false, and the status stays
    // 0, so the Yes below starts from an unmarked match.
    Prompter->Answers = {mrNo};
    TFirstMatchList records;
    EXPECT_FALSE(MakeFirstMatchRecords(*T, chosen, records));
    // Fatal, because the next check reads element 0.
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_EQ(Prompter->Messages[0],
              QStringLiteral("Would you like to set the player status as warned for their first matches?"));
    ASSERT_EQ(records.Count(), 1);
    EXPECT_EQ(records[0]->FMatch, Semi1);
    EXPECT_EQ(Semi1->FStatus, 0);
    EXPECT_FALSE(Semi1->IsPlayerWarned(P1));

    Prompter->Answers = {mrYes};
    EXPECT_TRUE(MakeFirstMatchRecords(*T, chosen, records));
    // The first player of side 1 gets his bit; his opponent, not chosen, stays untold.
    EXPECT_EQ(Semi1->FStatus, 0x10);
    EXPECT_TRUE(Semi1->IsPlayerWarned(P1));
    EXPECT_FALSE(Semi1->IsPlayerWarned(P2));
    EXPECT_FALSE(T->Transaction()->InTransaction());
}

TEST_F(FirstMatchesTest, AnEntryWithoutADrawShowsItsStatusWithoutTimeAndAWantedPartnerFollowsTheEvent)
{
    TEvent* doubles = AddEventWithoutDraw(QStringLiteral("Mixed"), gtDoubles);
    AddEntry(doubles, P1)->FPartnerWanted = true;
    TEvent* withPartner = AddEventWithoutDraw(QStringLiteral("Veterans"), gtDoubles);
    // P1 is the second player of this entry, so his line has to name P3, the other one.
    AddEntry(withPartner, P3, P1);
    // Adding entries recomputes the status; the events have no draws yet.
    doubles->FEventStatus = esNoDraws;
    withPartner->FEventStatus = esNoDraws;
    TPlayerList chosen;
    chosen.Add(P1);
    Prompter->Answers = {mrNo};
    TFirstMatchList records;
    MakeFirstMatchRecords(*T, chosen, records);
    // The scheduled Semi1 plus one record for each of the two entries without a draw.
    ASSERT_EQ(records.Count(), 3);

    TqrFirstMatches report;
    const QString text = Prepared(report, records);
    // One header for the player, then one line per entry.
    EXPECT_EQ(text.count(P1->FormatName()), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("|%1|Centre|Court 1|Scheduled|").arg(Event->FullName())))
        << text.toStdString();
    // Two empty texts stand between the event and the status, in the places where the scheduled
    // match shows Centre and Court 1.
    EXPECT_TRUE(text.contains(QStringLiteral("|%1 <Partner Wanted>|||No draw made||").arg(doubles->FullName())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("|%1 with %2|").arg(withPartner->FullName(), P3->FormatName())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("First Matches")));
}

TEST_F(FirstMatchesTest, APlayersGroupIsNeverSplitOverTwoPages)
{
    TEvent* a = AddEventWithoutDraw(QStringLiteral("Alpha"), gtSingles);
    TEvent* b = AddEventWithoutDraw(QStringLiteral("Beta"), gtSingles);
    TEvent* c = AddEventWithoutDraw(QStringLiteral("Gamma"), gtSingles);
    TPlayerList chosen;
    // Forty players with three entries each make the 120 records expected below. The numbers are
    // padded to two digits, Zed00 to Zed39, so their text order is also their number order.
    for (int i = 0; i < 40; ++i) {
        TPlayer* p = AddPlayer(QStringLiteral("Zed%1").arg(i, 2, 10, QLatin1Char('0')), 2);
        for (TEvent* e : {a, b, c})
            AddEntry(e, p);
        chosen.Add(p);
    }
    Prompter->Answers = {mrNo};
    TFirstMatchList records;
    MakeFirstMatchRecords(*T, chosen, records);
    ASSERT_EQ(records.Count(), 120);

    TqrFirstMatches report;
    Prepared(report, records);
    // On a single page no group could be split, and the checks below would prove nothing.
    ASSERT_GE(report.QRPrinter().PageCount(), 2);
    int players = 0;
    for (int page = 1; page <= report.QRPrinter().PageCount(); ++page) {
        const QStringList texts = PageTexts(report.QRPrinter(), page);
        const int headers = int(texts.filter(QStringLiteral("Zed")).size());
        players += headers;
        // Every player on the page has all three of his lines there.
        EXPECT_EQ(texts.filter(QStringLiteral("Gamma")).size(), headers) << page;
        EXPECT_EQ(texts.filter(QStringLiteral("Alpha")).size(), headers) << page;
    }
    // A group continued under a repeated header would push the sum above 40, and a lost header
    // would leave it below.
    EXPECT_EQ(players, 40);
}

TEST_F(FirstMatchesTest, TheListOfThreePlayersPrintsInLastNameOrder)
{
    // Added out of order; none has a draw yet, so each has one record.
    TEvent* event = AddEventWithoutDraw(QStringLiteral("Open"), gtSingles);
    TPlayerList chosen;
    for (const char* name : {"Young", "Adams", "Miller"}) {
        TPlayer* player = AddPlayer(QString::fromLatin1(name), 1);
        AddEntry(event, player);
        chosen.Add(player);
    }
    event->FEventStatus = esNoDraws;
    Prompter->Answers = {mrNo};
    TFirstMatchList records;
    MakeFirstMatchRecords(*T, chosen, records);

    // The directory is deleted with its contents when dir goes out of scope, so the file has to be
    // read within this test.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("first.pdf"));
    TqrFirstMatches report;
    report.Init(&records);
    report.AssignPrinter(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), file));
    ASSERT_TRUE(report.Print());
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran);
    const qsizetype adams = text.Output.indexOf(QStringLiteral("Adams"));
    const qsizetype miller = text.Output.indexOf(QStringLiteral("Miller"));
    const qsizetype young = text.Output.indexOf(QStringLiteral("Young"));
    // indexOf gives -1 for a name that is absent. With Adams at 0 or more, the two comparisons
    // below also fail when Miller or Young is missing.
    ASSERT_GE(adams, 0);
    EXPECT_LT(adams, miller);
    EXPECT_LT(miller, young);
}

TEST_F(FirstMatchesTest, NotWarnedIsEmptyOnceEveryPlayerIsTold)
{
    T->ClassifyAllMatches();
    TFirstMatchList records;
    MakeNotWarnedRecords(*T, records);
    ASSERT_GT(records.Count(), 0) << "the scheduled semi-final is untold";

    TPlayerList everyone;
    for (TPlayer* player : *T->Players)
        everyone.Add(player);
    Prompter->Answers = {mrYes};
    MakeFirstMatchRecords(*T, everyone, records);
    // The list still holds what the call before left in it, so the count of 0 also requires that
    // MakeNotWarnedRecords replaces the old content.
    MakeNotWarnedRecords(*T, records);
    EXPECT_EQ(records.Count(), 0);

    TqrFirstMatches report;
    report.Title = QStringLiteral("Not Warned");
    // Even an empty list has to give at least one page, since Prepared expects that and the title
    // is looked for on it.
    const QString text = Prepared(report, records);
    EXPECT_TRUE(text.contains(QStringLiteral("Not Warned")));
    EXPECT_FALSE(text.contains(P1->FName)) << text.toStdString();
}

} // namespace
