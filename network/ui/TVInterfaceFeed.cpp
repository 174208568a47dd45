/*
 * Turns the open tournament into XML messages for the TV system and logs how each send ended.
 * Changes come in through TVPlayerChanged and TVMatchChanged, which obey the automatic-update
 * switch, while the sends behind the dialog's buttons need just an open file. A message is built
 * as a TZJTVXml, filled through the AddTV helpers and passed to TVSendAndLog, which posts it on
 * the shared client. CreateTVClient must have run before a send does anything, and
 * TVTournamentClosing has to be called when a file closes so that late answers are dropped.
 */
#include "network/ui/TVInterfaceFeed.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "network/TVFeed.h"
#include "network/ZJTVBase.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"

#include <functional>
#include <memory>

namespace {

const QString kTVSendTournamentInfo = QStringLiteral("SENDTOURNAMENTINFO");
const QString kTVSendPlayers = QStringLiteral("SENDPLAYERS");

// Owns the one client of the program. A static inside the function is made at first use, so it
// does not depend on the order in which source files set up their globals.
std::unique_ptr<TZJTVClient>& TVClientHolder()
{
    static std::unique_ptr<TZJTVClient> client;
    return client;
}

// The settings the feed reads live in the open file.
bool TVFileOpen()
{
    // The pointers are tested before Active() is called, so this can be asked at any time, also
    // before a tournament exists.
    return DM && ::Tournament && ::Tournament->Active();
}

bool TVSwitchedOn()
{
    return TVFileOpen() && ReadSettingBool(QStringLiteral("LiveTVEnabled"), false);
}

int TVTournamentID()
{
    return ReadSettingInteger(QStringLiteral("WebID"), 0);
}

// A missing player gives an empty ID, so a match whose sides are not filled yet can still be sent.
QString TVMemberID(const TPlayer* player)
{
    return player ? player->FMemberID : QString();
}

QString TVCountryCode(const TCountry* country)
{
    return country ? country->FCode : QString();
}

int TVPlanningOf(const TMatch* match)
{
    return match ? match->FPlanning : 0;
}

// Each open of a file is a new session: an answer that comes back after its file closed writes no log line,
// neither into the closed file nor into the next one.
std::function<void()>& TVLogChanged()
{
    static std::function<void()> handler;
    return handler;
}

// Only compared for equality, so the counter wrapping round to 0 does no harm.
unsigned& TVSession()
{
    static unsigned session = 0;
    return session;
}

// Takes the message now and sends it on the link's thread; the log line is written when the answer is in.
void TVSendAndLog(const TZJTVXml& xml, std::function<QString(bool sent)> logText)
{
    // Without a client the message is dropped and no log line is written.
    TZJTVClient* client = TVClient();
    if (!client)
        return;
    // Copied now and compared when the answer comes. A send made in session 3 whose file closes
    // meanwhile finds session 4, so its answer is ignored.
    const unsigned session = TVSession();
    client->PostXml(xml, [session, logText = std::move(logText)](bool sent) {
        if (session == TVSession())
            AddTVLog(logText(sent));
    });
}

void TVSendAndLog(const TZJTVXml& xml, const QString& what)
{
    // The text is captured by value because the answer comes after this call has returned. A
    // finished send reads, for example, "Update matches : OK".
    TVSendAndLog(xml,
                 [what](bool sent) { return what + (sent ? QStringLiteral(" : OK") : QStringLiteral(" : FAILED")); });
}

// The SENDTOURNAMENTINFO of the match sends names the tournament first, then the organisation.
void TVAddMatchIDs(TZJTVXml& xml)
{
    xml.AddActionData(QStringLiteral("TournamentID"), TVTournamentID());
    xml.AddActionData(QStringLiteral("OrganizationID"), TVOrganizationID);
}

void TVSendStandingsNow(TDraw* draw)
{
    TZJTVXml xml(kTVSendTournamentInfo);
    xml.AddActionData(QStringLiteral("TournamentID"), TVTournamentID());
    AddTVStandings(xml, *draw);
    // Name and ID are copied out of the draw, so the answer can be logged even if the draw has
    // been deleted by then. Draw "A" with ID 12 gives "Update standing A(12): OK".
    TVSendAndLog(xml, [name = draw->FName, id = draw->ID()](bool sent) {
        return QStringLiteral("Update standing %1(%2): %3")
            .arg(name)
            .arg(id)
            .arg(sent ? QStringLiteral("OK") : QStringLiteral("FAILED"));
    });
}

} // namespace

// The holder keeps ownership and the caller gets a plain pointer, to be given back through
// FreeTVClient. The client starts on the local machine until ApplyTVServerSetting or the dialog
// names another address. A client from an earlier call is destroyed by the assignment.
TZJTVClient* CreateTVClient()
{
    auto client = std::make_unique<TZJTVClient>();
    client->SetServerName(QStringLiteral("127.0.0.1"));
    TVClientHolder() = std::move(client);
    SetTVPendingSender([] { SendTVPending(); });
    return TVClientHolder().get();
}

void FreeTVClient(const TZJTVClient* client)
{
    // A pointer that is not the current client is ignored, so an owner that comes late cannot free
    // a client made after its own.
    if (!client || TVClientHolder().get() != client)
        return;
    // The hook goes first, so that no batch is started on a client that is being shut down; the
    // client is disabled before it is destroyed.
    SetTVPendingSender({});
    TVClientHolder()->SetEnabled(false);
    TVClientHolder().reset();
}

TZJTVClient* TVClient()
{
    return TVClientHolder().get();
}

void TVTournamentClosing()
{
    // Answers still under way carry the old number and are no longer logged.
    ++TVSession();
}

int TVSendsPending()
{
    return TVClient() ? TVClient()->PendingSends() : 0;
}

void TVPlayerChanged(TPlayer* player)
{
    if (player && TVSwitchedOn())
        SendTVPlayer(player);
}

void TVMatchChanged(TMatch* match)
{
    if (!match || !TVSwitchedOn())
        return;
    // The result also decides who plays in the matches that the winner and the loser go on to, so
    // those are sent along with this one.
    SendTVMatch(match);
    if (match->FWinnerTo)
        SendTVMatch(match->FWinnerTo);
    if (match->FLoserTo)
        SendTVMatch(match->FLoserTo);
    // Passed on for any kind of draw; SendTVStandings itself drops those that are not round
    // robins.
    if (match->IsMatch() && match->FDraw)
        SendTVStandings(match->FDraw);
}

void SendTVPlayer(TPlayer* player)
{
    if (!player || !player->FNeedTVUpdate || !TVFileOpen())
        return;
    // Lowered when the message is made, not when it is answered, so a second call sends nothing
    // until the flag is raised again.
    player->FNeedTVUpdate = false;
    TZJTVXml xml(kTVSendPlayers);
    xml.AddActionData(QStringLiteral("OrganizationID"), TVOrganizationID);
    AddTVPlayer(xml, *player);
    TVSendAndLog(xml, QStringLiteral("Update player"));
}

void SendTVMatch(TMatch* match)
{
    if (!match || !match->IsMatch() || !TVFileOpen())
        return;
    // While an update is running the match is only noted, and SendTVPending later puts the noted
    // matches and draws into one message instead of one each.
    if (TVUpdateCount() >= 1) {
        AddTVPendingMatch(match);
        return;
    }
    TZJTVXml xml(kTVSendTournamentInfo);
    TVAddMatchIDs(xml);
    AddTVMatch(xml, *match);
    TVSendAndLog(xml, QStringLiteral("Update matches"));
}

void SendTVStandings(TDraw* draw)
{
    if (!draw || !draw->IsRoundRobin() || !TVFileOpen())
        return;
    if (TVUpdateCount() > 0) {
        AddTVPendingDraw(draw);
        return;
    }
    TVSendStandingsNow(draw);
}

void SendTVPending()
{
    // The switch is asked again here, because matches and draws can also be queued by the dialog's
    // direct calls or before the switch was turned off.
    if (!TVSwitchedOn())
        return;
    TZJTVXml xml(kTVSendTournamentInfo);
    TVAddMatchIDs(xml);
    for (const TMatch* match : TVPendingMatches())
        if (match->IsMatch())
            AddTVMatch(xml, *match);
    // No round-robin test is needed for what SendTVStandings queued, as it filters before adding.
    for (const TDraw* draw : TVPendingDraws())
        AddTVStandings(xml, *draw);
    TVSendAndLog(xml, QStringLiteral("Update TV"));
}

void SendTVTournamentInfo()
{
    if (!TVFileOpen())
        return;
    const TTournament& t = *::Tournament;
    TZJTVXml xml(kTVSendTournamentInfo);
    // This message names the organisation first, unlike the match sends.
    xml.AddActionData(QStringLiteral("OrganizationID"), TVOrganizationID);
    xml.AddActionData(QStringLiteral("TournamentID"), TVTournamentID());
    // The returned node is the parent for the location and the sport below; the events, courts,
    // entries, draws and officials are added through the message itself.
    TXMLNode* tournament =
        xml.AddTournament(TVTournamentID(), 0, ReadSettingString(QStringLiteral("SiteCode"), QString()),
                          ReadSettingString(QStringLiteral("LinkCode"), QString()),
                          t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString());
    xml.AddStringItem(tournament, QStringLiteral("Location"), ReadSettingString(QStringLiteral("Location"), QString()));
    xml.AddIntegerItem(tournament, QStringLiteral("SportID"), int(t.FSport));
    for (const TEvent* event : *t.Events)
        xml.AddEvent(event->ID(), event->FullName(), event->FEventType, event->FGender);
    for (const TCourt* court : *t.Courts)
        xml.AddCourt(court->ID(), court->FName, court->FSortOrder);
    // An entry without an event sends event ID 0, and one without a second player sends an empty
    // second member ID.
    for (const TEntry* entry : *t.Entries)
        xml.AddEntry(entry->ID(), entry->FEvent ? entry->FEvent->ID() : 0, TVMemberID(entry->FPlayer1),
                     TVMemberID(entry->FPlayer2), 0, 0);
    for (const TDraw* draw : *t.Draws)
        xml.AddDraw(draw->FEvent ? draw->FEvent->ID() : 0, draw->ID(), draw->FName, int(draw->FDrawType),
                    draw->FDrawSize, false);
    for (const TOfficial* official : *t.Officials)
        xml.AddOfficial(official->ID(), official->FFirstName, official->FMiddleName, official->FName, 0, 0,
                        TVCountryCode(official->FCountry));
    TVSendAndLog(xml, QStringLiteral("Update tournament"));
}

void SendTVPlayers()
{
    if (!TVFileOpen())
        return;
    TZJTVXml xml(kTVSendPlayers);
    xml.AddActionData(QStringLiteral("OrganizationID"), TVOrganizationID);
    // Takes the whole player list whatever FNeedTVUpdate says, and leaves those flags as they are.
    for (const TPlayer* player : *::Tournament->Players)
        AddTVPlayer(xml, *player);
    TVSendAndLog(xml, QStringLiteral("Update players"));
}

void SendTVMatches()
{
    if (!TVFileOpen())
        return;
    TZJTVXml xml(kTVSendTournamentInfo);
    TVAddMatchIDs(xml);
    // Goes straight into one message, past the update count and the pending list that SendTVMatch
    // uses.
    for (const TMatch* match : *::Tournament->Matches)
        if (match->IsMatch())
            AddTVMatch(xml, *match);
    TVSendAndLog(xml, QStringLiteral("Update matches"));
}

void SendTVAllStandings()
{
    if (!TVFileOpen())
        return;
    TZJTVXml xml(kTVSendTournamentInfo);
    TVAddMatchIDs(xml);
    // Puts the round robins together in one message with one log line, where TVSendStandingsNow
    // makes a message per draw.
    for (const TDraw* draw : *::Tournament->Draws)
        if (draw->IsRoundRobin())
            AddTVStandings(xml, *draw);
    TVSendAndLog(xml, QStringLiteral("Update standings"));
}

void ApplyTVServerSetting()
{
    // The fallback is the same local address that CreateTVClient starts with, used when the file
    // holds no address.
    if (TVClient() && TVFileOpen())
        TVClient()->SetServerName(ReadSettingString(QStringLiteral("LiveTVIP"), QStringLiteral("127.0.0.1")));
}

void AddTVLog(const QString& text)
{
    if (!TVFileOpen())
        return;
    TStringList lines;
    ReadSettingMemo(QStringLiteral("LiveTVLog"), lines);
    // Room is made before the insert, so the log ends at no more than TVLogLines lines: with a
    // limit of 100 and 100 lines stored, one goes and the new one makes 100 again. The loop also
    // shortens a stored log that is longer than the limit.
    while (lines.Count() >= TVLogLines)
        lines.Delete(lines.Count() - 1);
    lines.Insert(0, QStringLiteral("%1 : ").arg(DateTimeToStr(Now())) + text);
    WriteSettingMemo(QStringLiteral("LiveTVLog"), lines);
    // Empty while no one listens, and calling an empty std::function would throw.
    if (TVLogChanged())
        TVLogChanged()();
}

void SetOnTVLogChanged(std::function<void()> handler)
{
    // There is one slot: a new handler replaces the previous one, and an empty one switches the
    // notice off.
    TVLogChanged() = std::move(handler);
}

void AddTVPlayer(TZJTVXml& xml, const TPlayer& player)
{
    // Matches and entries refer to players by member ID, so a player whose ID is blank could not
    // be referred to and is left out.
    if (player.FMemberID.trimmed().isEmpty())
        return;
    xml.AddPlayer(player.FMemberID, player.FFirstName, player.FMiddleName, player.FName, player.FHasAsianName ? 1 : 0,
                  player.FGender, TVCountryCode(player.FCountry));
}

void AddTVMatch(TZJTVXml& xml, const TMatch& match)
{
    TZJTVMatch record;
    record.ID = match.ID();
    record.DrawID = match.FDraw ? match.FDraw->ID() : 0;
    record.RoundName = match.FRoundName;
    // Only the first order-of-play item counts. Without one, OOPText and DisplayOrder keep the
    // record's defaults.
    const TOrderOfPlayItem* item = match.FOrderOfPlayItems->Count() > 0 ? match.FOrderOfPlayItems->First() : nullptr;
    if (item) {
        // The cell's heading ("Not before 10:00", "Followed by", ...) is what the TV system shows of it.
        bool bold = false;
        bool italic = false;
        record.OOPText = item->GetString(oclHeading, bold, italic, vsNormal);
        // Integer division drops the last three digits, so a planning number of 3002 gives 3.
        record.DisplayOrder = item->FPlanning / 1000;
    }
    record.Planning = match.FPlanning;
    record.Date = match.FPlayTime;
    // Players 1 and 2 form the first side, players 3 and 4 the second.
    record.T1P1MemberID = TVMemberID(match.Player1());
    record.T1P2MemberID = TVMemberID(match.Player2());
    record.T2P1MemberID = TVMemberID(match.Player3());
    record.T2P2MemberID = TVMemberID(match.Player4());
    // These links carry the planning numbers of the other matches, not their IDs, with 0 for no
    // link.
    record.From1 = TVPlanningOf(match.FSource1);
    record.From2 = TVPlanningOf(match.FSource2);
    record.WinnerTo = TVPlanningOf(match.FWinnerTo);
    record.LoserTo = TVPlanningOf(match.FLoserTo);
    record.Winner = match.FWinner;
    record.ScoreStatus = match.FScoreStatus;
    record.Duration = match.FDuration;
    record.NumShuttles = match.FShuttles;
    const TScoringFormat* format = match.GetMatchScoringFormat();
    record.BestOf = format ? format->FNumSets : 0;
    record.SetCount = match.SetCount();
    // GetScores counts sets and sides from 1 while the array counts from 0, so set 7, side 2 lands
    // in Sets[6][1]. All seven sets are copied, whatever SetCount says.
    for (int set = 1; set <= 7; ++set)
        for (int side = 1; side <= 2; ++side)
            record.Sets[size_t(set - 1)][size_t(side - 1)] = match.GetScores(set, side);
    if (match.FCourt) {
        record.CourtID = match.FCourt->ID();
        record.Court = match.FCourt->FName;
    }
    record.Official1ID = match.FOfficial1 ? match.FOfficial1->ID() : 0;
    record.Official2ID = match.FOfficial2 ? match.FOfficial2->ID() : 0;
    xml.AddMatch(record);
}

void AddTVStandings(TZJTVXml& xml, const TDraw& draw)
{
    const TMatchList& lines = *draw.FRankingList;
    // Stops at the shorter of the two: a draw size of 4 with 6 lines in the list reads 4, and a
    // size of 6 with 4 lines also reads 4.
    for (int position = 0; position < draw.FDrawSize && position < lines.Count(); ++position) {
        const TMatch* line = lines.Get(position);
        if (!line || !line->FEntry)
            continue;
        TZJTVTeamStanding standing;
        standing.DrawID = draw.ID();
        standing.TeamID = line->FEntry->FPlayer1 ? line->FEntry->FPlayer1->ID() : 0;
        // A line without statistics is still sent, with its figures at the defaults of the record.
        if (const TEntryStats* stats = line->FEntryStats.get()) {
            standing.Rank = stats->Ranking();
            standing.MatchPoints = stats->FMatchPoints;
            standing.MatchesPlayed = stats->FNumPlayed;
            standing.MatchesWon = stats->FMatchesWon;
            standing.MatchesDraw = stats->FMatchesDraw;
            standing.MatchesLost = stats->FMatchesLost;
            standing.MatchesFor = stats->FGamesFor;
            standing.MatchesAgainst = stats->FGamesAgainst;
            standing.SetsFor = stats->FTeamSetsFor;
            standing.SetsAgainst = stats->FTeamSetsAgainst;
            standing.GamesFor = stats->FTeamGamesFor;
            standing.GamesAgainst = stats->FTeamGamesAgainst;
        }
        // The place in the ranking list, counted from 0 and separate from Rank. Skipped lines
        // leave a gap: with position 1 empty, the orders sent are 0, 2, 3.
        standing.DisplayOrder = position;
        xml.AddTeamStanding(standing);
    }
}
