// The order of play of a day: pruning and clearing its cells, the look-ups and orders of days and cells,
// the next match per court, the day's HTML and XML, and a cell's requests to the window.
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "tests/model/OrderOfPlayFixture.h"

namespace {

// Gives the cell codes in list order, so one comparison checks both which cells are there and how
// they are sorted. A code is round * 1000 + court ID: 2003 is round 2 on court 3.
QStringList CellCodes(const TOrderOfPlayItemList& items)
{
    QStringList codes;
    for (const TOrderOfPlayItem* item : items)
        codes << QString::number(item->FPlanning);
    return codes;
}

// Copies the lines into a Qt list, which can be compared as a whole and cut into ranges with
// mid().
QStringList ListLines(const TStringList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.Strings(i);
    return lines;
}

// Cells go when their round lies beyond FNumRounds or their court is not in the day's list. Here
// 5001 and 6001 exceed four rounds, 2003 loses its court and 1099 has none, which makes four
// deletions.
TEST_F(OrderOfPlayTest, CheckCourtMatchesDeletesRoundsBeyondTheTableAndCourtsTakenOut)
{
    int deleted = 0;
    T->FOnDeleteOrderOfPlayItem = [&deleted](TOrderOfPlayItem*) { ++deleted; };
    for (int round = 1; round <= 6; ++round)
        Place(round, Court1, round == 5 ? Semi1 : nullptr);
    Place(2, Court3, Semi2);
    TOrderOfPlayItem* gone = T->OrderOfPlayItems->Add();
    gone->SetOrderOfPlay(Oop);
    gone->FPlanning = 1099; // a court that no longer exists
    // Round 6 would be too high for the checked day as well, so this cell shows that the check
    // keeps to its own day.
    TOrderOfPlayItem* otherDay = Place(6, Court1, nullptr, DayOrder(Day2));

    Oop->FNumRounds = 4;
    Oop->FCourts->Remove(Court3);
    Oop->CheckCourtMatches();

    EXPECT_EQ(CellCodes(*Oop->FOrderOfPlayItems), QStringList({"1001", "2001", "3001", "4001"}));
    EXPECT_EQ(deleted, 4);
    // Semi1 sat in 5001 and Semi2 in 2003. A deleted cell must also leave its match's list, or the
    // match would keep a pointer to a cell that is gone.
    EXPECT_TRUE(Semi1->FOrderOfPlayItems->IsEmpty());
    EXPECT_TRUE(Semi2->FOrderOfPlayItems->IsEmpty());
    // Nine cells were made and four deleted. The four kept ones of the checked day take indexes 0
    // to 3, so the other day's cell moves up to 4.
    EXPECT_EQ(T->OrderOfPlayItems->IndexOf(otherDay), 4) << "another day's cells are not its business";
}

// Clear takes matches and rubbers out of the cells but keeps the cells with their texts and types.
// A match that loses a cell gets its court and play time from the cell it still has on another
// day.
TEST_F(OrderOfPlayTest, ClearEmptiesTheCellsAndGivesTheMatchesTheirRemainingDay)
{
    QStringList saved;
    T->FOnSaveOrderOfPlayItem = [&saved](TOrderOfPlayItem* item) { saved << QString::number(item->FPlanning); };
    TOrderOfPlay* day2 = DayOrder(Day2);
    Place(1, Court2, Semi1, Oop); // stays: the day that is not cleared
    TOrderOfPlayItem* heading = Place(1, Court1, nullptr, day2);
    heading->FOrderOfPlayType = oltNotBefore;
    heading->FText = "Weather permitting";
    TOrderOfPlayItem* cell = Place(2, Court1, Semi1, day2);
    cell->FText = "Show court";
    TSubMatch* rubber = T->SubMatches->Add();
    TOrderOfPlayItem* rubberCell = Place(3, Court1, nullptr, day2);
    rubberCell->SetSubMatch(rubber);
    // With cells on both days the later one decides, so the play time starts at day 2. Without
    // that, the fall back to day 1 checked below would prove nothing.
    Semi1->SetPlayTimeFromOOP();
    ASSERT_DOUBLE_EQ(Semi1->FPlayTime, Day2->FDate);
    EXPECT_TRUE(day2->IsUsed());
    EXPECT_TRUE(day2->CourtIsUsed(Court1));
    EXPECT_FALSE(day2->CourtIsUsed(Court2));
    EXPECT_TRUE(day2->RoundHigherIsUsed(1));
    // Round 3 does have a cell, but it holds a rubber, and a rubber does not count as a match
    // here.
    EXPECT_FALSE(day2->RoundHigherIsUsed(2)) << "only cells that hold a match count";

    // Drops what the hook may have recorded while the cells were set up, so the list holds the
    // saves of Clear alone.
    saved.clear();
    day2->Clear();

    // The heading in 1001 held neither match nor rubber, so there was nothing to take out and it
    // is not saved.
    EXPECT_EQ(saved, QStringList({"2001", "3001"}));
    EXPECT_EQ(day2->FOrderOfPlayItems->Count(), 3);
    EXPECT_EQ(cell->FMatch, nullptr);
    EXPECT_EQ(cell->FText, "Show court");
    EXPECT_EQ(rubberCell->FSubMatch, nullptr);
    EXPECT_TRUE(rubber->FOrderOfPlayItems->IsEmpty());
    EXPECT_EQ(heading->FOrderOfPlayType, oltNotBefore);
    // The cell 1002 on day 1 is the one Semi1 has left: the date comes from its day and Court2
    // from its code.
    EXPECT_DOUBLE_EQ(Semi1->FPlayTime, Day1->FDate);
    EXPECT_EQ(Semi1->FCourt, Court2);
    EXPECT_FALSE(day2->IsUsed());
    EXPECT_FALSE(day2->CourtIsUsed(Court1));
}

TEST_F(OrderOfPlayTest, CellLookups)
{
    // Gets no planning code, so it stays at 0 and tests the look-up with that code.
    TOrderOfPlayItem* zero = T->OrderOfPlayItems->Add();
    zero->SetOrderOfPlay(Oop);
    TOrderOfPlayItem* second = Place(2, Court3);
    TOrderOfPlayItem* first = Place(1, Court2);
    TOrderOfPlay* day2 = DayOrder(Day2);
    day2->FID = 8;
    // Has the same code 2003 as the cell of the first day, so the look-up over the whole
    // tournament needs the day's ID to tell them apart.
    TOrderOfPlayItem* nextDay = Place(2, Court3, nullptr, day2);

    EXPECT_EQ(T->OrderOfPlayItems->OOPItemByOOPPlanning(7, 0), nullptr) << "code 0 is no cell, even when stored";
    EXPECT_EQ(T->OrderOfPlayItems->OOPItemByOOPPlanning(7, -3), nullptr);
    EXPECT_EQ(T->OrderOfPlayItems->OOPItemByOOPPlanning(7, 2003), second);
    EXPECT_EQ(T->OrderOfPlayItems->OOPItemByOOPPlanning(8, 2003), nextDay);
    EXPECT_EQ(T->OrderOfPlayItems->OOPItemByOOPPlanning(9, 2003), nullptr);

    EXPECT_EQ(Oop->FOrderOfPlayItems->ItemByPlanning(1002), first);
    EXPECT_EQ(Oop->FOrderOfPlayItems->ItemByPlanning(1003), nullptr);
    // Court and round lead to the same cell as the code does: round 2 on the court with ID 3 is
    // 2003.
    EXPECT_EQ(Oop->FOrderOfPlayItems->ItemByCourtRound(Court3, 2), second);
    EXPECT_EQ(Oop->FOrderOfPlayItems->ItemByCourtRound(Court3, 1), nullptr);
    EXPECT_EQ(Oop->FOrderOfPlayItems->ItemByCourtRound(Court2, 1), first);

    TOrderOfPlayItemList both;
    both.Add(second);
    both.Add(nextDay);
    // A date is a number whose fraction is the time of day, so 18:30 must be cut off before the
    // days are compared.
    EXPECT_EQ(both.ItemByDate(Day2->FDate + EncodeTime(18, 30, 0, 0)), nextDay) << "the time of day is ignored";
    EXPECT_EQ(both.ItemByDate(EncodeDate(2026, 5, 9)), nullptr);

    EXPECT_EQ(T->OrderOfPlays->ItemByDay(Day2), day2);
    EXPECT_EQ(T->OrderOfPlays->ItemByDay(Day1), Oop);
    // The day has just been added and no order of play belongs to it yet, which gives null.
    EXPECT_EQ(T->OrderOfPlays->ItemByDay(T->TournamentDays->Add()), nullptr);
}

// The name is worked out from the code: the part above the thousands is the round, the last three
// digits are the court ID. So 11001 is round 11 on court 1, and 1099 ends after "on " because no
// court has ID 99.
TEST_F(OrderOfPlayTest, NameCountsTheRoundAndNamesTheCourt)
{
    Court3->FName = "Centre Court";
    const struct {
        int planning;
        const char* name;
    } cases[] = {{1001, "1st match on Court 1"}, {2003, "2nd match on Centre Court"}, {3002, "3rd match on Court 2"},
                 {4001, "4th match on Court 1"}, {11001, "11th match on Court 1"},    {21001, "21th match on Court 1"},
                 {1099, "1st match on "}};
    for (const auto& c : cases) {
        // The item is not given to any day, so the court has to be found by its ID without the
        // day's court list.
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->FPlanning = c.planning;
        EXPECT_EQ(item->Name(), c.name) << c.planning;
    }
    TOrderOfPlayItem* item = Place(1, Court3);
    EXPECT_EQ(item->CourtName(), "Centre Court");
    EXPECT_EQ(item->LocationName(), "Centre");
    // A court without a location gives an empty text, as does a code whose court does not exist.
    Court3->SetLocation(nullptr);
    EXPECT_EQ(item->LocationName(), "");
    item->FPlanning = 1099;
    EXPECT_EQ(item->CourtName(), "");
    EXPECT_EQ(item->LocationName(), "");
}

TEST_F(OrderOfPlayTest, OrdersOfDaysAndCells)
{
    TTournamentDay* day3 = T->TournamentDays->Add();
    day3->FDate = EncodeDate(2026, 5, 3);
    TOrderOfPlay* third = DayOrder(day3);
    TOrderOfPlay* second = DayOrder(Day2);
    // A second order for the same day. Two entries with equal dates show whether the sort keeps
    // their order.
    TOrderOfPlay* alsoFirst = DayOrder(Day1);
    Day1->FDate += EncodeTime(20, 0, 0, 0); // a later time of day on the first date changes nothing
    T->OrderOfPlays->Sort();
    ASSERT_EQ(T->OrderOfPlays->Count(), 4);
    EXPECT_EQ(T->OrderOfPlays->GetItem(0), Oop);
    EXPECT_EQ(T->OrderOfPlays->GetItem(1), alsoFirst) << "one date keeps its order";
    EXPECT_EQ(T->OrderOfPlays->GetItem(2), second);
    EXPECT_EQ(T->OrderOfPlays->GetItem(3), third);

    TOrderOfPlayItemList byDate;
    for (auto [oop, court] : {std::pair{Oop, Court1}, std::pair{third, Court2}, std::pair{second, Court1},
                              std::pair{third, Court3}, std::pair{Oop, Court2}})
        byDate.Add(Place(1, court, nullptr, oop));
    byDate.SortDate();
    // Labels a cell as day/court, because the code alone would not show the day: 1001 occurs on
    // more than one.
    const auto label = [&](const TOrderOfPlayItem* item) {
        const int day = item->FOrderOfPlay == third ? 3 : (item->FOrderOfPlay == second ? 2 : 1);
        return QStringLiteral("%1/%2").arg(day).arg(item->FPlanning % 1000);
    };
    QStringList order;
    for (const TOrderOfPlayItem* item : byDate)
        order << label(item);
    // The latest date comes first, the reverse of the order of days above. Within one date the
    // higher code leads: 1003 before 1002 on day 3, 1002 before 1001 on day 1.
    EXPECT_EQ(order, QStringList({"3/3", "3/2", "2/1", "1/2", "1/1"}));

    // Columns as shown: court 3, court 1, court 2; a court not shown counts before the first column.
    Oop->FCourts->Clear();
    for (TCourt* c : {Court3, Court1, Court2})
        Oop->FCourts->Add(c);
    TOrderOfPlayItemList byRound;
    for (auto [round, court] : {std::pair{2, Court2}, std::pair{1, Court1}, std::pair{2, Court1}, std::pair{1, Court3}})
        byRound.Add(Place(round, court));
    // Placed on a real court first; the code is then overwritten with that of an unknown court.
    TOrderOfPlayItem* unknownCourt = Place(1, Court1);
    unknownCourt->FPlanning = 1099;
    byRound.Add(unknownCourt);
    byRound.SortRound();
    // The round counts first, then the court's place in FCourts, not its ID. In round 1 court 3 is
    // column 0 and court 1 is column 1, so 1003 precedes 1001.
    EXPECT_EQ(CellCodes(byRound), QStringList({"1099", "1003", "1001", "2001", "2002"}));
}

TEST_F(OrderOfPlayTest, LastScheduledItemTakesTheFirstCellOfTheLatestDay)
{
    TOrderOfPlayItemList items;
    EXPECT_EQ(items.LastScheduledItem(), nullptr);
    Day1->FDate = EncodeDate(2026, 5, 3);
    Day2->FDate = EncodeDate(2026, 5, 5);
    TOrderOfPlay* day2 = DayOrder(Day2);
    items.Add(Place(1, Court1, nullptr, Oop));
    TOrderOfPlayItem* firstOfLatest = Place(1, Court2, nullptr, day2);
    items.Add(firstOfLatest);
    items.Add(Place(2, Court3, nullptr, day2));
    // Both 1002 and 2003 lie on the latest day, 5 May; the first of them is taken, not the one in
    // the highest round.
    EXPECT_EQ(items.LastScheduledItem(), firstOfLatest);
}

TEST_F(OrderOfPlayTest, UpcomingMatchesTakeTheNextUndecidedMatchPerCourtInColumnOrder)
{
    Oop->FCourts->Clear();
    for (TCourt* c : {Court2, Court1, Court3})
        Oop->FCourts->Add(c);
    // The hour goes into the match's play time, which decides who is next on a court. The round
    // just determines the cell, so the two can be set against each other.
    const auto schedule = [this](TMatch* m, TCourt* court, int round, int hour) {
        m->SetCourt(court);
        m->FPlayTime = Day1->FDate + EncodeTime(hour, 0, 0, 0);
        Place(round, court, m);
    };
    // Court 1: its only undecided match is being played; a decided one is no candidate either.
    schedule(Semi1, Court1, 2, 11);
    // A match held by the court itself counts as being played and is left out of the upcoming
    // ones.
    Court1->FMatch = Semi1;
    TMatch* played = MatchInNewEvent("Plate", P1, 0);
    played->FWinner = wnSide1;
    schedule(played, Court1, 1, 9);
    // Court 2: the earlier of two waiting matches, whatever its round.
    schedule(Semi2, Court2, 1, 12);
    schedule(Final, Court2, 2, 10);
    // Court 3: one waiting match.
    TMatch* other = MatchInNewEvent("Mixed", P3, 0);
    schedule(other, Court3, 1, 15);

    TMatchList upcoming;
    Oop->GetUpcomingMatches(&upcoming);
    // Court 1 has nothing to offer, so two matches remain. They follow the columns, court 2 before
    // court 3: Final at 10:00 beats Semi2 at 12:00 although its round is later.
    ASSERT_EQ(upcoming.Count(), 2);
    EXPECT_EQ(upcoming[0], Final);
    EXPECT_EQ(upcoming[1], other);

    Court1->FMatch = nullptr;
    upcoming.Clear();
    Oop->GetUpcomingMatches(&upcoming);
    ASSERT_EQ(upcoming.Count(), 3);
    // With court 1 free, Semi1 is a candidate again and takes the middle column. The Plate match
    // at 9:00 is earlier but has a winner, so it stays out.
    EXPECT_EQ(upcoming[1], Semi1);
}

// Two cells conflict if one player might be needed in both matches. That includes players who are
// not known yet, such as the winners of the semi-finals in the final.
TEST_F(OrderOfPlayTest, CellsConflictWhenTheirMatchesMayShareAPlayer)
{
    TOrderOfPlayItem* semi1 = Place(1, Court1, Semi1);
    TOrderOfPlayItem* semi2 = Place(1, Court2, Semi2);
    TOrderOfPlayItem* final = Place(2, Court1, Final);
    TOrderOfPlayItem* plate = Place(2, Court2, MatchInNewEvent("Plate", P2, 0));
    TOrderOfPlayItem* stranger = Place(2, Court3, MatchInNewEvent("Open", AddPlayer("Evans", 1), 0));
    TOrderOfPlayItem* rubber1 = Place(3, Court1);
    TOrderOfPlayItem* rubber2 = Place(3, Court2);
    TSubMatch* sub = T->SubMatches->Add();
    sub->FTeam1Player1 = P1;
    // Both cells hold the same rubber, and its player P1 also plays in Semi1. Still no conflict is
    // expected below, neither between the two cells nor with the semi-final.
    rubber1->SetSubMatch(sub);
    rubber2->SetSubMatch(sub);

    EXPECT_TRUE(semi1->Conflicts(final)) << "the final may bring either semi-finalist";
    EXPECT_TRUE(final->Conflicts(semi2));
    EXPECT_FALSE(semi1->Conflicts(semi2)) << "no player can be in both semi-finals";
    EXPECT_TRUE(semi1->Conflicts(plate)) << "Baker plays both events";
    EXPECT_FALSE(semi1->Conflicts(stranger));
    EXPECT_FALSE(rubber1->Conflicts(rubber2));
    EXPECT_FALSE(semi1->Conflicts(rubber1));
}

TEST_F(OrderOfPlayTest, ARubberCellOpensTheTeamMatchWhileCtrlIsHeld)
{
    QStringList fired;
    // Each hook records its kind and the cell's name, so the list shows which request was sent,
    // for which cell and in what order.
    T->FOnOOPMatchProperties = [&fired](TOrderOfPlayItem* item) { fired << "Match " + item->Name(); };
    T->FOnOOPSubMatchProperties = [&fired](TOrderOfPlayItem* item) { fired << "SubMatch " + item->Name(); };
    T->FOnOOPCellProperties = [&fired](TOrderOfPlayItem* item) { fired << "Cell " + item->Name(); };
    TOrderOfPlayItem* matchCell = Place(1, Court1, Semi1);
    TOrderOfPlayItem* rubberCell = Place(1, Court2);
    rubberCell->SetSubMatch(T->SubMatches->Add());
    TOrderOfPlayItem* empty = Place(1, Court3);

    matchCell->MatchProperties();
    rubberCell->MatchProperties();
    // Holds neither match nor rubber, so no hook runs and the expected list has no entry for this
    // call.
    empty->MatchProperties();
    {
        // Ctrl counts as held until the end of this block. It turns the rubber cell's request into
        // one for the team match and leaves that of the match cell as it was.
        ScopedKeyboardState ctrl(ssCtrl);
        rubberCell->MatchProperties();
        matchCell->MatchProperties();
    }
    empty->CellProperties();
    EXPECT_EQ(fired,
              QStringList({"Match 1st match on Court 1", "SubMatch 1st match on Court 2", "Match 1st match on Court 2",
                           "Match 1st match on Court 1", "Cell 1st match on Court 3"}));
}

TEST_F(OrderOfPlayTest, DebugInfoListsTheKeysOfTheCell)
{
    // Collects the messages, so their exact text can be compared below.
    ScopedPrompter prompter;
    TOrderOfPlayItem* item = Place(2, Court3, Semi1);
    item->FID = 5;
    Semi1->FID = 11;
    item->ShowDebugInfo();
    // The match is taken out before the rubber goes in, so the second message shows a rubber line
    // in place of the match line.
    item->SetMatch(nullptr);
    TSubMatch* rubber = T->SubMatches->Add();
    rubber->FID = 12;
    item->SetSubMatch(rubber);
    item->ShowDebugInfo();
    EXPECT_EQ(prompter->Messages,
              QStringList({"ID: 5\r\nPlanning: 2003\r\nMatch: 11\r\n", "ID: 5\r\nPlanning: 2003\r\nSubMatch: 12\r\n"}));
}

TEST_F(OrderOfPlayTest, ACellShowsEightLines)
{
    EXPECT_EQ(Oop->OOPLinesPerMatch(), 8);
    for (int line = -1; line <= 10; ++line)
        EXPECT_EQ(Oop->LineType(line), line >= 1 && line <= 8 ? line : 0) << line;
}

// --- the day as HTML and XML

class OrderOfPlayOutputTest : public OrderOfPlayTest {
  protected:
    // Sets up two courts with the cases the output must tell apart: a decided match, a cell with
    // text alone and a waiting match under a "not before" heading. The names carry markup and
    // quotes that must be escaped.
    void SetUp() override
    {
        OrderOfPlayTest::SetUp();
        Oop->FNumRounds = 3;
        Oop->FCourts->Remove(Court3);
        // Semi-final 1 won by side 2: side 1 lost 3-6 4-6.
        Semi1->FWinner = wnSide2;
        Score(Semi1, {{3, 6}, {4, 6}});
        Place(1, Court1, Semi1);
        Place(2, Court1)->FText = "Followed by the doubles"; // no match: no rows, but an XML element
        P3->FName = "<b>A & B</b>";
        // Without a first name the shown name begins with the markup itself.
        P3->FFirstName.clear();
        Place(2, Court2, Semi2)->FOrderOfPlayType = oltNotBefore;
        Court2->FName = "Court \"2\"";
    }
};

// Each court gets a caption and, for each cell with a match, a heading row and a player row. The
// text cell 2001 adds no rows.
TEST_F(OrderOfPlayOutputTest, HtmlListsTheWinnerFirstAndEscapesEveryText)
{
    // Partners are joined by " /<br>". That break must stay real markup while the names around it
    // are escaped, so names are escaped before they are joined.
    TMatch* doubles = DoublesMatch(P1, P2, P3, P4);
    Place(3, Court2, doubles);
    TStringList html;
    Oop->AsHTML(&html);
    // Side 2 won Semi1, so Baker is listed first and the score is turned to her view: 3-6 4-6
    // becomes 6-3 6-4.
    EXPECT_EQ(ListLines(html),
              QStringList({"<TABLE><TBODY>",
                           "<TR><TH class=\"caption\" colspan=\"3\">Court 1</TH></TR>",
                           "<TR>",
                           "<TH>Followed by</TH>",
                           "<TH>MS</TH>",
                           "<TH></TH>",
                           "</TR>",
                           "<TR>",
                           "<TD>Bea Baker</TD><TD>Anna Ames</TD><TD>6-3 6-4 </TD>",
                           "</TR>",
                           "<TR><TH class=\"caption\" colspan=\"3\">Court &quot;2&quot;</TH></TR>",
                           "<TR>",
                           "<TH>Not Before 10:00</TH>",
                           "<TH>MS</TH>",
                           "<TH></TH>",
                           "</TR>",
                           "<TR>",
                           "<TD>&lt;b&gt;A &amp; B&lt;/b&gt;</TD><TD>Dora Dunn</TD><TD></TD>",
                           "</TR>",
                           "<TR>",
                           "<TH>Followed by</TH>",
                           "<TH>MD</TH>",
                           "<TH></TH>",
                           "</TR>",
                           "<TR>",
                           "<TD>Anna Ames /<br>Bea Baker</TD><TD>&lt;b&gt;A &amp; B&lt;/b&gt; /<br>Dora Dunn</TD>"
                           "<TD></TD>",
                           "</TR>",
                           "</TBODY></TABLE>"}));
    Oop->AsHTML(nullptr); // nothing to write to: nothing happens
}

TEST_F(OrderOfPlayOutputTest, XmlGivesEveryCellAnElementAndEscapesNames)
{
    TStringList xml;
    Oop->FID = 12;
    Oop->AsXML(&xml);
    const QStringList lines = ListLines(xml);
    // An assertion that stops the test, because the lines are read by index below and a shorter
    // list would be read past its end.
    ASSERT_EQ(lines.size(), 16) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.mid(0, 4), QStringList({"  <OOP ID=\"12\" >", "  <COURTS>", "    <COURT ID=\"1\" NAME=\"Court 1\">",
                                            "      <OOPITEM ORDER=\"1\" TITLE=\"Followed by\" >"}));
    // The match's own XML goes in unchanged as one entry of the list.
    EXPECT_EQ(lines[4], Semi1->AsXML());
    EXPECT_EQ(lines.mid(5, 5),
              QStringList({"      </OOPITEM>", "      <OOPITEM ORDER=\"2\" TITLE=\"\" >", "      </OOPITEM>",
                           "    </COURT>", "    <COURT ID=\"2\" NAME=\"Court &quot;2&quot;\">"}))
        << "a cell without a match is an empty element, with no heading";
    // ORDER is the round, not a running count: this is the first cell on court 2, yet it has 2.
    EXPECT_EQ(lines[10], "      <OOPITEM ORDER=\"2\" TITLE=\"Not Before 10:00\" >");
    EXPECT_TRUE(lines[11].contains("&lt;b&gt;A &amp; B&lt;/b&gt;")) << lines[11].toStdString();
    // Together with the check above this rules out a name written both escaped and raw.
    EXPECT_FALSE(lines[11].contains("<b>"));
    EXPECT_EQ(lines.mid(12), QStringList({"      </OOPITEM>", "    </COURT>", "  </COURTS>", "  </OOP>"}));
}

// The court has three digits in the code, so its ID must stay below 1000. Round 1 with ID 1000
// would give 2000, which reads as round 2 on court 0; an error is raised instead.
TEST_F(OrderOfPlayOutputTest, ACourtIDOfAThousandCannotBeCoded)
{
    EXPECT_EQ(OrderOfPlayCellCode(2, Court3), 2003);
    EXPECT_EQ(OrderOfPlayCellCode(6, Court2), 6002);
    Court2->FID = 1000;
    TStringList out;
    // Both outputs look up cells by code for each court, so one court that cannot be coded stops
    // the whole output.
    EXPECT_THROW(Oop->AsHTML(&out), ERangeError);
    EXPECT_THROW(Oop->AsXML(&out), ERangeError);
    // Caught by hand because the message is checked too: it has to name the ID and the court, so
    // the user can tell which court to change.
    try {
        OrderOfPlayCellCode(1, Court2);
        ADD_FAILURE() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_TRUE(e.Message().contains("1000")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("Court \"2\"")) << e.Message().toStdString();
    }
}

} // namespace
