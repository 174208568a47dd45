// Putting matches on courts and freeing them: the checks, texts and log lines, the model, and the requests
// the live-score server gets.
#include "controls/CourtOverview.h"
#include "tests/views/matches/MatchesViewFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>

// Tests putting matches on courts and taking them off, and checks that the court's match, the
// match's own data, the log and the requests to the live-score client agree. Placing runs through
// DoMatchToCourt, whose last argument turns the warnings on; the prompter records each question
// and gives the prepared answers, and a No leaves the court as it was. RecordingLivescore writes
// down the requests and keeps its own courts by ID, so a test can compare the client's side with
// the model. A court takes part in the batch requests only if the client knows it, which is why
// SetUp registers the courts first.
class CourtAssignmentTest : public MatchesViewTest {
  protected:
    void SetUp() override
    {
        // The base fixture has to run first, since the courts whose IDs are registered below come
        // from it.
        MatchesViewTest::SetUp();
        for (int c = 1; c <= 6; ++c)
            Live.Know(Court(c)->ID());
        Assign().SetLivescore(&Live);
    }
    TCourtAssignment& Assign() { return View().Courts(); }

    RecordingLivescore Live;
    ScopedPrompter Prompter;
};

TEST_F(CourtAssignmentTest, AMatchPlannedInTheOrderOfPlayIsRefusedForAnotherCourt)
{
    Schedule({At(1, 10)});
    TMatch* match = First[0];
    match->SetCourt(Court(3));
    TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
    // The court together with an order of play item is what makes this a refusal. A match that has
    // a court but no such item leads to a question instead, as the next test shows.
    match->FOrderOfPlayItems->Add(item);
    EXPECT_FALSE(Assign().DoMatchToCourt(match, Court(5), true));
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_EQ(Prompter->Messages[0], QStringLiteral("This match is on the order of play court [Court 3]. Please change "
                                                    "the order of play before putting this match on court."));
    EXPECT_EQ(Prompter->Types[0], TMsgDlgType::mtError);
    EXPECT_EQ(Court(5)->FMatch, nullptr);
    EXPECT_EQ(match->FCourt, Court(3));
    // The refusal comes before any change, so there is neither a request nor a log line.
    EXPECT_TRUE(Live.Requests.isEmpty());
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(CourtAssignmentTest, AnotherScheduledCourtAsksAndLogsTheConfirmedOverwrite)
{
    // Holds the time at 10:05, which makes the start time written to the match an exact value to
    // compare with.
    ScopedClock clock(QDateTime(QDate(2025, 12, 1), QTime(10, 5)));
    Schedule({At(1, 10)});
    TMatch* match = First[0];
    match->SetCourt(Court(3));
    // The prepared answers are used up in order; the No here stops the first attempt, and the
    // court must still be empty after it.
    Prompter->Answers = {mrNo};
    EXPECT_FALSE(Assign().DoMatchToCourt(match, Court(5), true));
    EXPECT_EQ(Prompter->Messages.last(),
              QStringLiteral("This match is scheduled for court Court 3. Are you sure you want "
                             "to put this match on court Court 5 instead?"));
    EXPECT_EQ(Court(5)->FMatch, nullptr);

    Prompter->Answers = {mrYes};
    EXPECT_TRUE(Assign().DoMatchToCourt(match, Court(5), true));
    ASSERT_GE(Log.size(), 2);
    // The confirmed overwrite has its own line ahead of the normal one, so the log tells which
    // court the match was scheduled for before.
    EXPECT_EQ(Log[0],
              QStringLiteral("Set match on court Court 5 USER CONFIRMED OVERWRITE MATCH SCHEDULED TO COURT Court 3"));
    EXPECT_EQ(Log[1], QStringLiteral("Set match on court Court 5 ") + match->LogInfo());
    EXPECT_EQ(Court(5)->FMatch, match);
    EXPECT_EQ(match->FCourt, Court(5)) << "scheduled on court 5 afterwards";
    EXPECT_EQ(match->FStartTime, QDateTimeToDateTime(QDateTime(QDate(2025, 12, 1), QTime(10, 5))));
    // The court is cleared on the server before the match is set on it, even though no match was
    // there.
    EXPECT_EQ(Live.Requests, (QStringList{QStringLiteral("clear 5"), QStringLiteral("set 5 match 100 override 1")}));
    EXPECT_EQ(Live.Courts[5].FMatchID, 100);
    EXPECT_EQ(Live.Courts[5].FEvent, Event->FullName());
}

TEST_F(CourtAssignmentTest, AMatchLeavingItsCourtClearsItInTheModelAndOnTheServer)
{
    Schedule({At(1, 10)});
    TMatch* match = First[0];
    ASSERT_TRUE(Assign().DoMatchToCourt(match, Court(1), false));
    // Drops the requests of the first placement, so the list below holds those of the move alone.
    Live.Requests.clear();
    ASSERT_TRUE(Assign().DoMatchToCourt(match, Court(2), false));
    EXPECT_EQ(Court(1)->FMatch, nullptr);
    EXPECT_EQ(Court(2)->FMatch, match);
    EXPECT_EQ(Live.Courts[1].FMatchID, -1) << "cleared";
    // A move takes three requests in this order: clear the court being left, clear the new court,
    // set the match on the new court.
    EXPECT_EQ(Live.Requests, (QStringList{QStringLiteral("clear 1"), QStringLiteral("clear 2"),
                                          QStringLiteral("set 2 match 100 override 1")}));
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << "without warnings nothing is asked";

    // A failing server is told, the model keeps the change.
    Live.Succeeds = false;
    // The call still returns true when the server fails, because its result speaks for the model
    // and not for the server.
    ASSERT_TRUE(Assign().DoMatchToCourt(match, Court(3), false));
    EXPECT_EQ(Court(3)->FMatch, match);
    // One message for each failed request of the move from court 2 to court 3: two clears and one
    // set.
    EXPECT_EQ(Prompter->Messages, (QStringList{QStringLiteral("Livescore clear court Failed"),
                                               QStringLiteral("Livescore clear court Failed"),
                                               QStringLiteral("Livescore match to court Failed")}));
}

TEST_F(CourtAssignmentTest, TheLiveScoreCourtShowsTheMatchOnItAndNoSeedsOfTheMatchBefore)
{
    Schedule({At(1, 10), At(1, 10)});
    TStageEntry* seeded = T->StageEntries->Add();
    // A seed belongs to an entry within a stage, so the stage entry needs both links before it can
    // be found for the match.
    seeded->SetEntry(First[0]->FSource1->FEntry);
    seeded->SetStage(Draw->FStage);
    seeded->FSeed1 = 3;
    seeded->FSeed2 = 4;
    // Set before the match goes on court, as the names are copied to the live court then. The
    // middle name follows the first name: "Name1, First1 Jr".
    Players[0]->FMiddleName = QStringLiteral("Jr");
    ASSERT_TRUE(Assign().DoMatchToCourt(First[0], Court(1), false));
    // A reference and not a copy, so the checks after the second match read the same court in its
    // new state.
    const ZJCommon::TCourt& live = Live.Courts[1];
    EXPECT_EQ(live.FID, Court(1)->ID());
    EXPECT_EQ(live.FMatchID, First[0]->ID());
    EXPECT_EQ(live.FMatchNr, First[0]->FMatchNr);
    EXPECT_EQ(live.FEventType, ZJCommon::letSingles);
    // Seeds 3 and 4 are joined to "3/4"; without seeds the text is empty, as the second match
    // shows.
    EXPECT_EQ(live.Team1Seed(), QStringLiteral("3/4"));
    EXPECT_EQ(live.Team1Player1Name(), QStringLiteral("Name1, First1 Jr"));
    EXPECT_EQ(live.FTeam1Player1XZJID, Players[0]->ID());
    EXPECT_EQ(live.Team2Player1Name(), QStringLiteral("Name2, First2"));

    // The next match on the court has unseeded players: the court keeps no seed of the match before.
    Assign().FreeCourt(Court(1), false);
    ASSERT_TRUE(Assign().DoMatchToCourt(First[1], Court(1), false));
    EXPECT_EQ(live.FMatchID, First[1]->ID());
    EXPECT_EQ(live.FTeam1Seed1, 0);
    EXPECT_EQ(live.Team1Seed(), QString());
    EXPECT_EQ(live.Team1Player1Name(), QStringLiteral("Name3, First3"));
}

TEST_F(CourtAssignmentTest, PlayerClashAndBusyCourtAskTwiceAndNoKeepsTheFormerMatch)
{
    Schedule({At(1, 10), At(1, 10)});
    ASSERT_TRUE(Assign().DoMatchToCourt(First[0], Court(1), false));
    // Called after the first match is on court 1 and before the clash is built, so the playing
    // state reflects that match.
    T->InitIsPlaying();
    // Name1 is on court 1; a second match of his (made up: the same entry on another line) clashes.
    RowOfDraw(Draw, 4003)->SetEntry(RowOfDraw(Draw, 4001)->FEntry);
    // Occupies court 2, so the placement below meets both obstacles: a player who is busy and a
    // court that is taken.
    ASSERT_TRUE(Assign().DoMatchToCourt(First[2], Court(2), false));
    // Yes to the player clash and No to the busy court. The player question comes first; a No
    // there would mean the second was not reached.
    Prompter->Answers = {mrYes, mrNo};
    EXPECT_FALSE(Assign().DoMatchToCourt(First[1], Court(2), true));
    ASSERT_EQ(Prompter->Messages.size(), 2);
    EXPECT_TRUE(Prompter->Messages[0].startsWith(QStringLiteral("Player ") + Players[0]->FormatName() +
                                                 QStringLiteral(" is playing Men's Singles on Court Court 1.\r\n")))
        << Prompter->Messages[0].toStdString();
    EXPECT_TRUE(
        Prompter->Messages[0].endsWith(QStringLiteral("\r\nDo you still want to put this match on the court?")));
    EXPECT_EQ(Prompter->Messages[1], QStringLiteral("Another match is already on this court. Do you want to put this "
                                                    "match on this court instead?"));
    // The Yes to the first question must not have changed anything: the former match is still on
    // the court.
    EXPECT_EQ(Court(2)->FMatch, First[2]);
}

TEST_F(CourtAssignmentTest, FreeingACourtRecordsTheRoundedMinutes)
{
    Schedule({At(1, 10), At(1, 10)});
    TMatch* match = First[0];
    // The match is put on the court directly and not through DoMatchToCourt, so no request is sent
    // and the start time set by the test stays.
    Court(4)->FMatch = match;
    match->FStartTime = QDateTimeToDateTime(QDateTime(QDate(2025, 12, 1), QTime(10, 0)));
    // From 10:00:00 to 10:47:36 are 47.6 minutes, which must be recorded as 48; cutting off the
    // fraction would give 47.
    ScopedClock clock(QDateTime(QDate(2025, 12, 1), QTime(10, 47, 36)));
    Prompter->Answers = {mrNo};
    Assign().FreeCourt(Court(4), true);
    EXPECT_EQ(Court(4)->FMatch, match) << "declined";
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Are you sure you want to clear court Court 4?"));
    // The one prepared No is used up, so this second question is answered by the prompter's
    // default, which lets the clearing go on.
    Assign().FreeCourt(Court(4), true);
    EXPECT_EQ(Court(4)->FMatch, nullptr);
    EXPECT_EQ(match->FDuration, 48);
    // One request for two calls: the declined one sent nothing.
    EXPECT_EQ(Live.Requests, QStringList{QStringLiteral("clear 4")});
    EXPECT_EQ(Log.last(), QStringLiteral("Clear court Court 4 ") + match->LogInfo());
    Assign().FreeCourt(Court(4), false);
    // Freeing a court that is already empty is still logged; without a match the info is just a
    // dash between spaces.
    EXPECT_EQ(Log.last(), QStringLiteral("Clear court Court 4  - "));

    // "Free Court" on the scheduled match frees its court and, unlike before, the court device too.
    match->FDuration = 0;
    match->SetCourt(Court(6));
    Court(6)->FMatch = match;
    // Gives the client's court a match as well, so the -1 below shows that it was cleared and had
    // not been empty all along.
    Live.Courts[6].FMatchID = match->ID();
    Live.Requests.clear();
    Assign().FreeScheduledCourt(match);
    EXPECT_EQ(Court(6)->FMatch, nullptr);
    // The duration was reset to 0 above, so 48 has been worked out again from the same start time
    // and the same clock.
    EXPECT_EQ(match->FDuration, 48);
    EXPECT_EQ(Live.Requests, QStringList{QStringLiteral("clear 6")});
    EXPECT_EQ(Live.Courts[6].FMatchID, -1) << "cleared";
}

TEST_F(CourtAssignmentTest, WithLocationAChosenADropOnACourtOfBIsRefused)
{
    // Court 2 accepts this match under the location filter and court 5 does not, as court 5 is on
    // another location.
    First[0]->SetLocation(LocationA);
    Schedule({At(1, 10)});
    View().FillLocations();
    Choose(View().LocationFilter(), QStringLiteral("A"));
    ASSERT_EQ(T->FLocationFilter, LocationA);
    TCourtOverview* overview = View().CourtOverview();
    // The drop helper aims at each court's ItemRect, so the strip is given a size and painted
    // before the first drop.
    overview->resize(800, 100);
    overview->PaintOffScreen();
    // Makes sure that the row selected next is the match whose ID, 100, the drag carries.
    ASSERT_EQ(View().ListModel(0)->MatchAt(0), First[0]);
    Select(0, 0);
    const auto drop = [&](TCourt* court) {
        QMimeData data;
        // The mime type marks a drag as coming from the Scheduled list; the same ID as plain text
        // is refused at the end of the test.
        data.setData(QLatin1String(MatchDragMimeType), QByteArray("100"));
        // Four pixels inside the top left corner, so the point lies within the court's cell and
        // not on its border.
        const QPoint at(court->ItemRect.Left + 4, court->ItemRect.Top + 4);
        // Events sent by hand skip Qt's own drag loop, so the test delivers enter, move and drop
        // itself, in the order a real drag has.
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overview, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overview, &move);
        QDropEvent dropEvent(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overview, &dropEvent);
    };
    drop(Court(5));
    EXPECT_EQ(Court(5)->FMatch, nullptr);
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_EQ(Prompter->Messages[0],
              QStringLiteral("You cannot put this match on court Court 5 as it is on another location."));
    drop(Court(2));
    EXPECT_EQ(Court(2)->FMatch, First[0]);

    // With "All" the other location's court takes it; a drag without the Scheduled list's mark is refused.
    Choose(View().LocationFilter(), QString());
    drop(Court(5));
    EXPECT_EQ(Court(5)->FMatch, First[0]);
    EXPECT_EQ(Court(2)->FMatch, nullptr);
    QMimeData foreign;
    // The payload is the same ID, but without the list's mime type, so the refusal depends on the
    // type alone.
    foreign.setText(QStringLiteral("100"));
    const QPoint at(Court(6)->ItemRect.Left + 4, Court(6)->ItemRect.Top + 4);
    QDragEnterEvent enter(at, Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(overview, &enter);
    QDropEvent dropEvent(QPointF(at), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(overview, &dropEvent);
    EXPECT_EQ(Court(6)->FMatch, nullptr);
}

// The strip draws the sport's court picture from the big list, the busy picture of the match type over
// a court in use, and each court's name whole inside its cell at the strip's font.
TEST_F(CourtAssignmentTest, TheOverviewShowsEachCourtsBigPictureAndWholeName)
{
    Schedule({At(1, 10)});
    ASSERT_TRUE(Assign().DoMatchToCourt(First[0], Court(2), false));
    TCourtOverview* overview = View().CourtOverview();
    ASSERT_NE(overview->ImageList(), nullptr);
    EXPECT_EQ(overview->ImageList()->Width(), 32);
    EXPECT_EQ(overview->ImageList()->Height(), 32);
    overview->resize(800, 100);
    const QImage& strip = overview->PaintOffScreen();
    const QFontMetrics metrics(overview->font());
    // Icon index 1 gives picture 72, index 2 gives 73, and so on.
    const int busy = 72 + Event->MatchTypeIconIndex() - 1;
    const struct {
        int Court;
        int Picture;
    } cases[] = {{1, SportCourtImage}, {2, busy}, {3, SportCourtImage}, {4, SportCourtImage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Court(c.Court)->FName.toStdString());
        const auto& r = Court(c.Court)->ItemRect;
        // A QRect made from two points includes its bottom right corner, while Right and Bottom
        // lie one past the cell. With Left 0 and Right 100 the subtraction gives a width of 100,
        // not 101.
        const QRect cell(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
        // The name is measured with word wrap, so it may take several lines as long as they all
        // fit in the cell.
        const QRect name =
            metrics.boundingRect(cell, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, Court(c.Court)->FName);
        EXPECT_TRUE(cell.contains(name)) << "name " << name.width() << "x" << name.height() << " in cell "
                                         << cell.width() << "x" << cell.height();
        // The picture's bottom left corner lies below the name; the picture starts 3 pixels into the cell.
        const QImage picture = Host->LargeImages().Picture(c.Picture).toImage();
        ASSERT_FALSE(picture.isNull());
        // For a picture 32 pixels high this is the point (2, 30), in the last row but one.
        const QPoint corner(2, picture.height() - 2);
        EXPECT_EQ(strip.pixelColor(r.Left + 3 + corner.x(), r.Top + corner.y()), picture.pixelColor(corner));
        // Guards the comparison above: if this pixel had the colour of the strip's own corner, the
        // check would pass even with no picture drawn.
        EXPECT_NE(picture.pixelColor(corner), strip.pixelColor(0, 0));
    }
}

TEST_F(CourtAssignmentTest, AllMatchesOnCourtFillsOnlyFreeCourtsInOneRequest)
{
    // Four matches at 10:00: two on free courts, one whose court is busy, one without a court.
    Schedule({At(1, 10), At(1, 10), At(1, 10), At(1, 10)});
    First[0]->SetCourt(Court(1));
    First[1]->SetCourt(Court(2));
    First[2]->SetCourt(Court(3));
    // A match on the stack that stands for somebody else's match on court 3. The court points to
    // it, so it is taken off again before the test ends.
    TMatch busy;
    Court(3)->FMatch = &busy;
    // Court 2 shows the difference between the two sides: the model puts the match on it, but the
    // request leaves it out.
    Live.Courts.erase(2); // the client does not know court 2
    std::vector<QString> tv;
    // The views hand out their hooks as const; the cast lets the test replace three of them in
    // place, to record the order of the calls.
    TViewTVHooks& hooks = const_cast<TViewTVHooks&>(Views->TVHooks());
    hooks.BeginTVUpdate = [&tv] { tv.push_back(QStringLiteral("begin")); };
    hooks.EndTVUpdate = [&tv] { tv.push_back(QStringLiteral("end")); };
    hooks.SendTournamentTV = [&tv] { tv.push_back(QStringLiteral("send")); };
    // The match names the time whose matches are to go on court; its play time also appears in the
    // question.
    Assign().AllMatchesOnCourt(First[0]);
    EXPECT_EQ(Prompter->Messages, QStringList{QStringLiteral("Are you sure you want to put all matches of %1 on court?")
                                                  .arg(First[0]->PlayTimeAsString())});
    EXPECT_EQ(Court(1)->FMatch, First[0]);
    EXPECT_EQ(Court(2)->FMatch, First[1]);
    EXPECT_EQ(Court(3)->FMatch, &busy);
    // The courts travel in one batch: it is opened, filled with court 1 alone, and sent under a
    // timeout of 20000, after which the timeout goes back to 3000.
    EXPECT_EQ(Live.Requests, (QStringList{QStringLiteral("init override 1"), QStringLiteral("add 1 match 100"),
                                          QStringLiteral("timeout 20000"), QStringLiteral("SETMATCHESONCOURT at 20000"),
                                          QStringLiteral("timeout 3000")}));
    // The whole batch lies between one begin and one end, and the display is sent once after that,
    // not once for each match.
    EXPECT_EQ(tv, (std::vector<QString>{"begin", "end", "send"}));
    EXPECT_TRUE(Log.isEmpty());
    // Takes the local match off the court before it goes out of scope, so the court is not left
    // pointing to it during teardown.
    Court(3)->FMatch = nullptr;
}

TEST_F(CourtAssignmentTest, ClearAllCourtsSendsOneRequestWithTheKnownCourts)
{
    Schedule({At(1, 10), At(1, 10)});
    Court(1)->FMatch = First[0];
    Court(2)->FMatch = First[1];
    // As in the test before, a court unknown to the client is changed in the model but left out of
    // the request.
    Live.Courts.erase(2);
    // Declines the first call; the second has no prepared answer and goes ahead on the prompter's
    // default.
    Prompter->Answers = {mrNo};
    Assign().ClearAllCourts();
    EXPECT_EQ(Court(1)->FMatch, First[0]);
    Assign().ClearAllCourts();
    EXPECT_EQ(Court(1)->FMatch, nullptr);
    EXPECT_EQ(Court(2)->FMatch, nullptr);
    // Match -1 means that the court has no match. One request is sent for the confirmed call and
    // none for the declined one.
    EXPECT_EQ(Live.Requests, (QStringList{QStringLiteral("init override 1"), QStringLiteral("add 1 match -1"),
                                          QStringLiteral("timeout 20000"), QStringLiteral("SETMATCHESONCOURT at 20000"),
                                          QStringLiteral("timeout 3000")}));

    // Without a client nothing goes to a server and nothing fails.
    Assign().SetLivescore(nullptr);
    // Puts a match back, so the clearing has work to do with the client gone.
    Court(1)->FMatch = First[0];
    Live.Requests.clear();
    Assign().ClearAllCourts();
    EXPECT_EQ(Court(1)->FMatch, nullptr);
    EXPECT_TRUE(Live.Requests.isEmpty());
}

TEST_F(CourtAssignmentTest, MatchOffCourtAndTheCourtHint)
{
    // The match starts and the hint is made at the same fixed time, so the elapsed time in the
    // hint is exactly 0 minutes.
    ScopedClock clock(QDateTime(QDate(2025, 12, 1), QTime(10, 30)));
    Schedule({At(1, 10)});
    ASSERT_TRUE(Assign().DoMatchToCourt(First[0], Court(1), false));
    const QString hint = TCourtAssignment::CourtHint(Court(1));
    EXPECT_TRUE(hint.startsWith(Event->FullName() + QStringLiteral(" - ")));
    EXPECT_TRUE(hint.endsWith(QStringLiteral("(0 minutes)"))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("\nStart: "))) << hint.toStdString();
    // A court without a match has an empty hint, not a text with blanks in it.
    EXPECT_EQ(TCourtAssignment::CourtHint(Court(2)), QString());

    Live.Requests.clear();
    // The caller gives the match alone; the court it stands on has to be found and cleared, in the
    // model and on the client.
    Views->MatchOffCourt(First[0]);
    EXPECT_EQ(Court(1)->FMatch, nullptr);
    EXPECT_EQ(Live.Requests, QStringList{QStringLiteral("clear 1")});
    EXPECT_EQ(Live.Courts[1].FMatchID, -1) << "cleared";
}

TEST(TVServerState, OnlyAPlainHostAddressIsStored)
{
    struct Case {
        const char* Address;
        bool Plain;
    };
    // Colons are accepted as part of an IPv6 address such as ::1, but not as a port behind an IPv4
    // address. A path, a space, a scheme, a semicolon or a leading dash makes the address
    // unacceptable, and so does an empty text.
    const Case cases[] = {
        {"192.168.1.20", true},
        {"::1", true},
        {"fe80::1", true},
        {"tv-server", true},
        {"tv.example.org", true},
        {"", false},
        {"192.168.1.20:8080", false},
        {"host/path", false},
        {"two words", false},
        {"http://tv", false},
        {"host;rm -rf", false},
        {"-bad.host", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainHostAddress(QLatin1String(c.Address)), c.Plain) << c.Address;

    QStringList written;
    QStringList sent;
    QStringList logged;
    TTVServerHooks hooks;
    // The hooks append to lists instead of writing settings or sending, so a test sees both what
    // was done and in which order.
    hooks.WriteBool = [&written](const QString& name, bool value) { written << name + (value ? "=1" : "=0"); };
    hooks.WriteString = [&written](const QString& name, const QString& value) { written << name + "=" + value; };
    hooks.ApplyTVServerSetting = [&sent] { sent << QStringLiteral("apply"); };
    hooks.SendTVTournamentInfo = [&sent] { sent << QStringLiteral("tournament"); };
    hooks.SendTVPlayers = [&sent] { sent << QStringLiteral("players"); };
    hooks.SendTVMatches = [&sent] { sent << QStringLiteral("matches"); };
    hooks.Log = [&logged](const QString& line) { logged << line; };

    LivescoreTVServerStateChange(0, QString(), hooks);
    // State 0 stores the switch alone; no address is written with it.
    EXPECT_EQ(written, QStringList{QStringLiteral("LiveTVEnabled=0")});
    written.clear();
    LivescoreTVServerStateChange(1, QStringLiteral("10.0.0.5"), hooks);
    EXPECT_EQ(written, (QStringList{QStringLiteral("LiveTVEnabled=1"), QStringLiteral("LiveTVIP=10.0.0.5")}));
    // States 0 and 1 store settings but send nothing.
    EXPECT_TRUE(sent.isEmpty());
    written.clear();
    // The address has a port and a path, so it is logged instead of written. State 99 sends all
    // the same.
    LivescoreTVServerStateChange(99, QStringLiteral("10.0.0.5:99/x"), hooks);
    EXPECT_TRUE(written.isEmpty()) << "the unsafe address is not stored";
    EXPECT_EQ(logged.size(), 1);
    // The setting is applied before the data goes out, then tournament, players and matches follow
    // in that order.
    EXPECT_EQ(sent, (QStringList{QStringLiteral("apply"), QStringLiteral("tournament"), QStringLiteral("players"),
                                 QStringLiteral("matches")}));
}
