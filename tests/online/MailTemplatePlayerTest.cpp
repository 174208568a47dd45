// The template's per-player variables against a small tournament: a knock-out draw of four, two courts at one
// location and two days.
#include "online/MailTemplate.h"
#include "tests/model/ModelFixture.h"

#include "foundation/Helpers.h"
#include "model/core/SportTerminology.h"
#include "platform/rtl/StringList.h"

namespace {

// Each mail is built by one call of ExpandMailTemplate, which rewrites the passed line lists in
// place and, when given a TMatchList, fills it with the matches it printed. The tests that pass a
// player pass P1, who plays in Semi1 and may go on to Final. A match without a play time is not
// printed, so each test first times the matches it wants to see.
class MailTemplatePlayerTest : public ModelTest {
  protected:
    // The base set-up runs first and BuildGraph then fills T, which the later lines change. The
    // sport terminology is set through a free function and not on T, so it would outlive a test;
    // setting sport 0 here gives each test the same words.
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        T->TournamentInformations->Init();
        T->TournamentInformation->FTournamentName = QStringLiteral("Spring Open");
        SetSportTerminology(TSport(0));
    }
    // A date plus a fraction of a day: May(2, 14, 30) is 2 May 2026 plus 14.5/24. With hour 0 it
    // equals EncodeDate for that day, so May(3, 0) can serve as an until date.
    static TDateTime May(int day, int hour, int minute = 0)
    {
        return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, 0, 0);
    }
};

// Copying the lines lets one comparison check their number, order and text together.
QStringList MailLines(const TStringList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.Strings(i);
    return lines;
}

// The pointers are copied in list order, so a comparison checks both which matches were listed and
// in what order.
std::vector<TMatch*> Listed(const TMatchList& list)
{
    return std::vector<TMatch*>(list.begin(), list.end());
}

// The whole text is compared, so the tabs, the indents and the \r\n after the last line count as
// well. Semi1 has a court and shows court and location, with a space before the bracket; Final has
// just a location and shows "(Centre)" without that space. Final carries the star and the footnote
// because Anna reaches it only by winning Semi1. The hour marked away at 9 is printed as
// 09:00-10:00.
const char* const Golden = "<p>Dear Anna (Anna Ames) of Spring Open</p>\r\n"
                           "  <h3 class=\"h3title\">Not available</h3>\r\n"
                           "\t<table border=\"0\" class=\"ruler\">\r\n"
                           "        <tr>\r\n"
                           "          <td><strong>Date</strong></td>\r\n"
                           "          <td><strong>Time</strong></td>\r\n"
                           "        </tr>\r\n"
                           "        <tr>\r\n"
                           "          <td>Sat 02/05/2026</td>\r\n"
                           "          <td>09:00-10:00 &nbsp;</td>\r\n"
                           "        </tr>\r\n"
                           "  </table>\r\n"
                           "  <h3 class=\"h3title\">Matches Anna Ames</h3>\r\n"
                           "\t<table border=\"0\" class=\"ruler\">\r\n"
                           "        <tr>\r\n"
                           "          <td><strong>Event</strong></td>\r\n"
                           "          <td><strong>Time</strong></td>\r\n"
                           "          <td><strong>Location</strong></td>\r\n"
                           "        </tr>\r\n"
                           "        <tr>\r\n"
                           "          <td>Men's Singles</td>\r\n"
                           "          <td>Fri 01/05/2026 10:00</td>\r\n"
                           "          <td> (Court: Court 1, Centre)&nbsp;</td>\r\n"
                           "        </tr>\r\n"
                           "        <tr>\r\n"
                           "          <td>Men's Singles</td>\r\n"
                           "          <td>Sat 02/05/2026 14:30<strong>*</strong></td>\r\n"
                           "          <td>(Centre)&nbsp;</td>\r\n"
                           "        </tr>\r\n"
                           "        <tr>\r\n"
                           "          <td colspan=\"2\">* = Depending on previous match.</td>\r\n"
                           "        </tr>\r\n"
                           "  </table>\r\n"
                           "  <h3 class=\"h3title\">Entries</h3>\r\n"
                           "\t<table border=\"0\" class=\"ruler\">\r\n"
                           "        <tr>\r\n"
                           "          <td><strong>Event</strong></td>\r\n"
                           "          <td><strong>Status</strong></td>\r\n"
                           "          <td><strong>Partner</strong></td>\r\n"
                           "        </tr>\r\n"
                           "        <tr>\r\n"
                           "          <td>Men's Singles</td>\r\n"
                           "          <td>Main Draw&nbsp;</td>\r\n"
                           "          <td>&nbsp;</td>\r\n"
                           "        </tr>\r\n"
                           "  </table>\r\n"
                           "<p>Excluded: </p>\r\n";

// The variables are written in mixed case here (%FirstName%, %FULLNAME%, %Tournament%) because
// their names are matched without regard to case.
TEST_F(MailTemplatePlayerTest, APlayersMailEqualsTheGoldenHtml)
{
    Semi1->FPlayTime = May(1, 10);
    Semi1->SetCourt(Court1);
    Final->FPlayTime = May(2, 14, 30);
    // A location without a court, to get the short form of the location cell next to the full one
    // of Semi1.
    Final->SetLocation(Location);
    MarkAway(P1, Day2->FDate, 9);
    TStringList html(QStringList{"<p>Dear %FirstName% (%fullname%) of %tournament%</p>", "%availability%", "%matches%",
                                 "%entered%", "<p>Excluded: %excluded%</p>"});
    TStringList plain(QStringList{"Dear %FULLNAME% (%firstname%) of %Tournament%"});
    TMailMatchOptions options = InitMailMatchOptions(EncodeDate(2026, 5, 3));
    // The location column is off in the initial options and has to be asked for.
    options.ShowLocation = true;
    TMatchList out;
    out.Add(Semi2); // cleared first
    ExpandMailTemplate(html, nullptr, nullptr, nullptr, &plain, P1, options, &out);
    EXPECT_EQ(html.Text().toStdString(), Golden);
    // The plain text names the player in the tournament's format (last name first here).
    EXPECT_EQ(MailLines(plain), QStringList{"Dear Ames, Anna (Anna) of Spring Open"});
    // The list now holds exactly the printed matches in the order of the mail, and the Semi2 put
    // in beforehand is gone.
    EXPECT_EQ(Listed(out), (std::vector<TMatch*>{Semi1, Final}));
}

// Selection 1 is the value that keeps all matches of an event, as
// SelectionKeepsTheFirstMatchesOfAnEvent shows. The until date is taken over as passed.
TEST_F(MailTemplatePlayerTest, InitialOptionsListEveryMatchWithoutLocation)
{
    const TMailMatchOptions options = InitMailMatchOptions(EncodeDate(2026, 5, 3));
    EXPECT_EQ(options.UntilDate, EncodeDate(2026, 5, 3));
    EXPECT_FALSE(options.ShowLocation);
    EXPECT_EQ(options.Selection, 1);
}

// Names come from the tournament's data and may hold markup characters. In the HTML they must be
// escaped wherever they are inserted: in tags, variables, headings and table cells. The plain text
// has no markup, so there the same names must stay as typed.
TEST_F(MailTemplatePlayerTest, NamesAreEscapedInTheHtmlAndKeptInThePlainText)
{
    P1->FName = QStringLiteral("<b>Bo</b> & Co");
    P1->FFirstName = QStringLiteral("Jo<");
    Event->FName = QStringLiteral("Mixed <A&B>");
    Court1->FName = QStringLiteral("<i>1</i>");
    Location->FName = QStringLiteral("Park & Ride");
    T->TournamentInformation->FTournamentName = QStringLiteral("Cup \"A&B\"");
    Semi1->FPlayTime = May(1, 10);
    Semi1->SetCourt(Court1);
    TStringList html(QStringList{"<title><TAG:TOURNAMENTNAME></title>", "%firstname% %fullname% %tournament%",
                                 "%matches%", "%entered%"});
    TStringList plain(QStringList{"<TAG:TOURNAMENTNAME>", "%firstname% %fullname% %tournament%"});
    TMailMatchOptions options = InitMailMatchOptions(EncodeDate(2026, 5, 3));
    options.ShowLocation = true;
    ExpandMailTemplate(html, nullptr, nullptr, nullptr, &plain, P1, options, nullptr);
    const QString text = html.Text();
    EXPECT_EQ(html.Strings(0), QStringLiteral("<title>Cup &quot;A&amp;B&quot;</title>"));
    // The first "Jo&lt;" is %firstname% and the second begins %fullname%, which puts the first
    // name before the last name in HTML. Each name is escaped once; a second pass would turn
    // "&lt;" into "&amp;lt;".
    EXPECT_EQ(html.Strings(1), QStringLiteral("Jo&lt; Jo&lt; &lt;b&gt;Bo&lt;/b&gt; &amp; Co Cup &quot;A&amp;B&quot;"));
    EXPECT_TRUE(text.contains(QStringLiteral("Matches Jo&lt; &lt;b&gt;Bo&lt;/b&gt; &amp; Co</h3>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<td>Mixed &lt;A&amp;B&gt;</td>")));
    EXPECT_TRUE(text.contains(QStringLiteral("(Court: &lt;i&gt;1&lt;/i&gt;, Park &amp; Ride)")));
    // The mail's own tables use strong and not b or i, so either tag in the result could come only
    // from an unescaped name.
    EXPECT_FALSE(text.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<i>")));
    // In the plain text the full name is last name, comma, first name: "<b>Bo</b> & Co" and "Jo<"
    // give "<b>Bo</b> & Co, Jo<".
    EXPECT_EQ(MailLines(plain), (QStringList{"Cup \"A&B\"", "Jo< <b>Bo</b> & Co, Jo< Cup \"A&B\""}));
}

// With nothing to list, %matches% becomes empty text without a heading or an empty table, and the
// text around it on the line stays. The match list is emptied in that case too, so a caller never
// keeps matches from an earlier mail.
TEST_F(MailTemplatePlayerTest, NothingIsListedUpToDayZeroOrBeforeTheMatchDay)
{
    Semi1->FPlayTime = May(2, 10);
    for (const TDateTime until : {TDateTime(0), EncodeDate(2026, 5, 1)}) {
        TStringList html(QStringList{"<p>%matches%</p>"});
        TMatchList out;
        out.Add(Semi2);
        ExpandMailTemplate(html, nullptr, nullptr, nullptr, nullptr, P1, InitMailMatchOptions(until), &out);
        EXPECT_EQ(MailLines(html), QStringList{"<p></p>"});
        EXPECT_EQ(out.Count(), 0);
    }
    // The day itself counts, whatever the time.
    TStringList html(QStringList{"%matches%"});
    TMatchList out;
    // The until date is midnight at the start of 2 May and the match is at 10:00 that day.
    // Compared as plain values the match would be later and drop out, so the comparison has to go
    // by day.
    ExpandMailTemplate(html, nullptr, nullptr, nullptr, nullptr, P1, InitMailMatchOptions(EncodeDate(2026, 5, 2)),
                       &out);
    EXPECT_EQ(Listed(out), std::vector<TMatch*>{Semi1});
}

// A match linked to an order of play gets that line's name after its time in the same cell. The
// planning value 3000 + 1 is printed as "Round 3", followed by a space that belongs to the
// expected text.
TEST_F(MailTemplatePlayerTest, AnOrderOfPlayLineIsNamedWithTheTime)
{
    Semi1->FPlayTime = May(1, 10);
    TOrderOfPlay* oop = T->OrderOfPlays->Add();
    oop->FTournamentDay = Day1;
    TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
    item->FOrderOfPlay = oop;
    item->FPlanning = 3000 + 1;
    // The text is found through the match's own list of items, so adding the item to the
    // tournament is not enough.
    Semi1->FOrderOfPlayItems->Add(item);
    TStringList html(QStringList{"%matches%"});
    ExpandMailTemplate(html, nullptr, nullptr, nullptr, nullptr, P1, InitMailMatchOptions(May(3, 0)), nullptr);
    EXPECT_TRUE(html.Text().contains(QStringLiteral("<td>Fri 01/05/2026 10:00 Round 3 </td>")))
        << html.Text().toStdString();
}

// The word before the court name follows the current sport: Court for 0, Table for 3 and Mat for
// 13. The court's name, "Court 2", is data and stays the same in all three.
TEST_F(MailTemplatePlayerTest, TheCourtWordIsTheSports)
{
    Semi1->FPlayTime = May(1, 10);
    Semi1->SetCourt(Court2);
    // Without a location the bracket ends after the court's name, with no comma, which keeps the
    // expected texts to the sport's word and the name.
    Court2->SetLocation(nullptr);
    TMailMatchOptions options = InitMailMatchOptions(May(3, 0));
    options.ShowLocation = true;
    const std::pair<int, const char*> cases[] = {
        {0, " (Court: Court 2)"}, {3, " (Table: Court 2)"}, {13, " (Mat: Court 2)"}};
    for (const auto& [sport, text] : cases) {
        SetSportTerminology(TSport(sport));
        TStringList html(QStringList{"%matches%"});
        ExpandMailTemplate(html, nullptr, nullptr, nullptr, nullptr, P1, options, nullptr);
        EXPECT_TRUE(html.Text().contains(QStringLiteral("<td>") + QLatin1String(text) + QStringLiteral("&nbsp;</td>")))
            << sport;
    }
    // The terminology is shared by the whole test program, so it is put back for tests that do not
    // use this fixture.
    SetSportTerminology(TSport(0));
}

class MailMatchSelectionTest : public MailTemplatePlayerTest {
  protected:
    // Four draws of one new event, the player in the first match of each, one day apart from 1 May.
    std::vector<TMatch*> FourMatches(int drawType)
    {
        TDraw* first = NewEventDraw(QStringLiteral("Plate"), gtSingles);
        TEvent* event = first->FEvent;
        TEntry* entry = AddEntry(event, P1);
        std::vector<TMatch*> matches;
        for (int i = 0; i < 4; ++i) {
            TDraw* draw = i == 0 ? first : T->Draws->Add();
            draw->FDrawType = drawType;
            if (i > 0) {
                draw->SetEvent(event);
                draw->SetStage(first->FStage);
            }
            TPlayer* opponent = AddPlayer(QStringLiteral("Opponent %1").arg(i), 1);
            matches.push_back(TwoLineMatch(draw, entry, AddEntry(event, opponent), May(1 + i, 10)));
        }
        return matches;
    }
};

// Selection 1 keeps all four matches and selection 2 just the first. Selection 3 depends on the
// draw type: an elimination draw gives the first two, a round robin all four.
TEST_F(MailMatchSelectionTest, SelectionKeepsTheFirstMatchesOfAnEvent)
{
    struct TCase {
        int DrawType;
        int Selection;
        size_t Listed;
    };
    const TCase cases[] = {
        {dtElimination, 1, 4}, {dtElimination, 2, 1}, {dtElimination, 3, 2},
        {dtRoundRobin, 1, 4},  {dtRoundRobin, 2, 1},  {dtRoundRobin, 3, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw type " << c.DrawType << ", selection " << c.Selection);
        // FourMatches adds a new event for P1 on each call, and its matches would be listed again
        // in the next case. A fresh tournament prevents that. The match pointers die with the old
        // one, so they are kept inside the loop.
        T.reset();
        T = std::make_unique<TTournament>();
        BuildGraph();
        GiveFirstNames();
        const std::vector<TMatch*> matches = FourMatches(c.DrawType);
        // 9 May lies after the last match on 4 May, so the selection alone decides what is left
        // out.
        TMailMatchOptions options = InitMailMatchOptions(May(9, 0));
        options.Selection = c.Selection;
        TStringList html(QStringList{"%matches%"});
        TMatchList out;
        ExpandMailTemplate(html, nullptr, nullptr, nullptr, nullptr, P1, options, &out);
        // For elimination with selection 3 this expects the first two elements, the matches of 1
        // and 2 May.
        EXPECT_EQ(Listed(out), std::vector<TMatch*>(matches.begin(), matches.begin() + long(c.Listed)));
    }
}

TEST_F(MailTemplatePlayerTest, WithoutUnavailableTimesTheHeadingSaysNone)
{
    // A record without a marked period does not count.
    MarkAway(P1, Day1->FDate, 9);
    // The record made by MarkAway stays and just its bits are cleared, which differs from having
    // no record for the day.
    P1->FAvailability->ItemByDate(Day1->FDate)->AvailabilityBits = TAvailabilityBits();
    TStringList html(QStringList{"<div>%AVAILABILITY%</div>"});
    ExpandMailTemplate(html, nullptr, nullptr, nullptr, nullptr, P1, InitMailMatchOptions(0), nullptr);
    // The heading is put inside the line between the div tags, and no table follows it.
    EXPECT_EQ(MailLines(html), QStringList{"<div>  <h3 class=\"h3title\">Not available: None</h3></div>"});
}

// An entry in the excluded stage appears in both places: as a row with status Exclude in %entered%
// and by its event name in %excluded%, where the names are joined with a comma.
TEST_F(MailTemplatePlayerTest, EntriesNameThePartnerAndTheExcludedEvents)
{
    TDraw* doubles = NewEventDraw(QStringLiteral("Doubles"), gtDoubles);
    // P1 is the second player of this pair, so the partner shown must be the other one, P2, and
    // not simply the second name of the entry.
    TEntry* pair = AddEntry(doubles->FEvent, P2, P1);
    PutOnStage(pair, stMainDraw);
    TDraw* mixed = NewEventDraw(QStringLiteral("Mixed"), gtDoubles);
    TEntry* alone = AddEntry(mixed->FEvent, P1);
    // No partner is set, so the cell shows the text for a wanted partner instead, with its angle
    // brackets escaped.
    alone->FPartnerWanted = true;
    PutOnStage(alone, stExclude);
    TDraw* plate = NewEventDraw(QStringLiteral("Plate"), gtSingles);
    PutOnStage(AddEntry(plate->FEvent, P1), stExclude);
    TStringList html(QStringList{"%entered%", "[%excluded%]"});
    ExpandMailTemplate(html, nullptr, nullptr, nullptr, nullptr, P1, InitMailMatchOptions(0), nullptr);
    const QString text = html.Text();
    EXPECT_TRUE(text.contains(QStringLiteral("          <td>Doubles</td>\r\n          <td>Main Draw&nbsp;</td>\r\n"
                                             "          <td>Baker, Bea&nbsp;</td>\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("          <td>Mixed</td>\r\n          <td>Exclude&nbsp;</td>\r\n"
                                             "          <td>&lt;Partner Wanted&gt;&nbsp;</td>\r\n")));
    // The last line is used because the table from %entered% may take up any number of lines
    // before it.
    EXPECT_EQ(html.Strings(html.Count() - 1), QStringLiteral("[Mixed, Plate]"));
}

// Without a player the percent variables stay in the text as they are, also in inserted body lines
// and even for %matches%. The tags are still replaced, and the match list is still emptied.
TEST_F(MailTemplatePlayerTest, WithoutAPlayerOnlyTheTagsAreExpanded)
{
    TStringList html(QStringList{"<TAG:TOURNAMENTNAME> %firstname% %matches%", "<TAG:BODY>"});
    TStringList body(QStringList{"%fullname%"});
    TMatchList out;
    out.Add(Semi1);
    ExpandMailTemplate(html, nullptr, &body, nullptr, nullptr, nullptr, InitMailMatchOptions(0), &out);
    EXPECT_EQ(MailLines(html), (QStringList{"Spring Open %firstname% %matches%", "%fullname%"}));
    EXPECT_EQ(out.Count(), 0);
}

// The variables are replaced after the header, body and footer have been inserted. Header and
// footer lines are plain text and get a <BR> at the end; body lines get none, so %excluded%
// without excluded events leaves an empty line.
TEST_F(MailTemplatePlayerTest, InsertedLinesMayUseTheVariables)
{
    TStringList html(QStringList{"<TAG:PAGEHEADER>", "<TAG:BODY>", "<TAG:PAGEFOOTER>"});
    TStringList header(QStringList{"Dear %firstname%,", "about %tournament%"});
    TStringList body(QStringList{"%excluded%"});
    TStringList footer(QStringList{"Bye %FullName%"});
    ExpandMailTemplate(html, &header, &body, &footer, nullptr, P1, InitMailMatchOptions(0), nullptr);
    EXPECT_EQ(MailLines(html), (QStringList{"Dear Anna,<BR>", "about Spring Open<BR>", "", "Bye Anna Ames<BR>"}));
}

} // namespace
