// The live-score court rendered for the three outside consumers: the BWin feed, the Tennis Australia feed
// and the point-by-point statistics feed.
#include "network/LivescoreFeeds.h"

#include "network/LivescoreCourtLock.h"
#include "network/LivescoreDom.h"
#include "network/ZJCommon.h"
#include "platform/rtl/SysUtils.h"

// Shorthand for QStringLiteral, which accepts only string literals. It is undefined again at the
// end so that the one-letter macro stays inside this source.
#define S QStringLiteral

namespace ZJCommon {

namespace {

// Triples count as doubles here, so CourtFeed sends PLAYER1 and PLAYER2 for each team of a triples
// court and leaves out the third players.
bool IsDoublesCourt(const TCourt& court)
{
    return court.FEventType == letDoubles || court.FEventType == letTriples;
}

// The two feeds differ only in where the names stand in CDATA and whether the planned time is sent.
struct TFeedForm {
    bool CDataNames;
    bool PlannedTime;
};

QString Name(const QString& text, bool cdata)
{
    return cdata ? XmlCData(text) : XmlText(text);
}

// Builds one player element whose tag is chosen by the caller, so both teams can use PLAYER1 and
// PLAYER2. The member ID and name follow the feed's CDATA choice, while the country goes through
// XmlText in both feeds.
QString PlayerFeed(const TCourt& court, const QString& tag, int code, bool cdata)
{
    // Player is called on a const court here, hence the cast. The result is held in a local and
    // only read.
    TCourtPlayer player = const_cast<TCourt&>(court).Player(code);
    return QLatin1Char('<') + tag + QLatin1Char('>') + XmlElement(S("MEMBERID"), Name(player.MemberID, cdata)) +
           XmlElement(S("NAME"), Name(court.PlayerName(code), cdata)) +
           XmlElement(S("COUNTRY"), XmlText(player.Country)) + S("</") + tag + QLatin1Char('>');
}

// Takes the sets as finished text because the two feeds render them differently: BWinXML passes
// TSets::BWinXML and AustraliaXML passes SimpleXML. The caller must already hold the court's lock,
// since none is taken here.
QString CourtFeed(TCourt& court, const TFeedForm& form, const QString& sets)
{
    QString out = S("<COURT") + XmlAttribute(S("ID"), court.FID) + XmlAttribute(S("MATCHID"), court.FMatchID) +
                  XmlAttribute(S("SPORTID"), court.FSportID) + QLatin1Char('>');
    out += XmlElement(S("NAME"), Name(court.FName, form.CDataNames));
    // The event and the draw are sent as CDATA whatever the form says. CDataNames decides only for
    // the court name, the team names and the player's name and member ID.
    out += S("<EVENT") + XmlAttribute(S("DOUBLE"), BoolText(court.FDoubleEvent)) +
           XmlAttribute(S("GENDER"), court.FEventGender) + XmlAttribute(S("EVENTTYPE"), court.FEventType) +
           QLatin1Char('>') + XmlCData(court.FEvent) + S("</EVENT>");
    out += XmlElement(S("DRAW"), XmlCData(court.FDraw));
    out += XmlElement(S("WINNER"), QString::number(court.FWinner));
    out += XmlElement(S("SERVICE"), QString::number(court.FService));
    out += XmlElement(S("DURATION"), QString::number(court.FDuration));
    if (form.PlannedTime)
        out += DateTimeElement(S("PLANNEDTIME"), court.FPlannedTime);
    out += XmlElement(S("ROUND"), XmlText(court.FRound));
    const bool doubles = IsDoublesCourt(court);
    // Team 2's COUNTRY carries its flag code, as the consumers have always been sent it.
    out += S("<TEAM1>") + XmlElement(S("COUNTRY"), XmlText(court.FTeam1Country)) +
           XmlElement(S("NAME"), Name(court.FTeam1, form.CDataNames)) +
           PlayerFeed(court, S("PLAYER1"), pcTeam1Player1, form.CDataNames);
    if (doubles)
        out += PlayerFeed(court, S("PLAYER2"), pcTeam1Player2, form.CDataNames);
    out += S("</TEAM1>");
    out += S("<TEAM2>") + XmlElement(S("COUNTRY"), XmlText(court.FTeam2Flag)) +
           XmlElement(S("NAME"), Name(court.FTeam2, form.CDataNames)) +
           PlayerFeed(court, S("PLAYER1"), pcTeam2Player1, form.CDataNames);
    if (doubles)
        out += PlayerFeed(court, S("PLAYER2"), pcTeam2Player2, form.CDataNames);
    out += S("</TEAM2>");
    out += sets;
    out += S("</COURT>");
    return out;
}

// The statistics text, line by line, each ended by CR LF.
class TLines {
  public:
    void Add(const QString& line) { FText += line + S("\r\n"); }
    // Values go straight into the element, so callers run court text through XmlText, XmlCData or
    // SanitizeXmlText before passing it.
    void Value(const QString& tag, const QString& value) { Add(XmlElement(tag, value)); }
    void Value(const QString& tag, int value) { Add(XmlElement(tag, QString::number(value))); }
    const QString& Text() const { return FText; }

  private:
    QString FText;
};

void Statistics(TLines& lines, const TStatistic& stats, std::initializer_list<int> ids)
{
    // ReadStatistic fills the three locals by reference for each identifier. The lines come out in
    // the order of the given list, so reordering a list reorders the feed.
    for (int id : ids) {
        int num, total;
        double percentage;
        stats.ReadStatistic(id, num, total, percentage);
        lines.Add(StatisticXML(id, num, total, percentage));
    }
}

// The figures of games (sports 1, 2 and 3) and of sets and the match (sport 0).
void GameStatistics(TLines& lines, int sportID, const TStatistic& team1, const TStatistic& team2)
{
    // Each identifier of team 2 is that of team 1 plus 200, for example 151 and 351 or 121 and
    // 321. Keep that pairing when a figure is added.
    Statistics(lines, team1, {151, 152, 153, 154});
    if (sportID == BadmintonSportID)
        Statistics(lines, team1, {121, 122, 123, 124});
    Statistics(lines, team2, {351, 352, 353, 354});
    if (sportID == BadmintonSportID)
        Statistics(lines, team2, {321, 322, 323, 324});
}

void SetStatistics(TLines& lines, const TStatistic& team1, const TStatistic& team2)
{
    Statistics(lines, team1, {151, 152, 153, 154, 161, 162, 111, 112, 164, 165, 166});
    Statistics(lines, team2, {351, 352, 353, 354, 361, 362, 311, 312, 364, 365, 366});
}

// Splits the sports between the two statistics blocks: 1, 2 and 3 get figures per game, sport 0
// gets them per set, and any other sport gets neither. SetLines and LiveStatsXML both depend on
// this split.
bool HasGameStatistics(int sportID)
{
    return sportID == 1 || sportID == 2 || sportID == 3;
}

void TeamLines(TLines& lines, TCourt& court, int team)
{
    const bool first = team == 1;
    const QString tag = S("T") + QString::number(team);
    lines.Add(QLatin1Char('<') + tag + QLatin1Char('>'));
    lines.Value(S("ID"), IntToStrOrEmpty(first ? court.FTeam1XZJID : court.FTeam2XZJID, 0));
    lines.Value(S("N"), SanitizeXmlText(first ? court.FTeam1 : court.FTeam2));
    lines.Value(S("F"), XmlText(first ? court.FTeam1Flag : court.FTeam2Flag));
    lines.Value(S("P"), first ? court.FTeam1Points : court.FTeam2Points);
    // The codes stand in player order, because the loop index plus one becomes the tag: index 0
    // gives P1, P1F, P1C and so on.
    const int codes[3] = {first ? pcTeam1Player1 : pcTeam2Player1, first ? pcTeam1Player2 : pcTeam2Player2,
                          first ? pcTeam1Player3 : pcTeam2Player3};
    for (int i = 0; i < 3; ++i) {
        const TCourtPlayer player = court.Player(codes[i]);
        // Only the third player is optional. Players 1 and 2 are written even for singles, so
        // their elements are present on every court, while P3 appears only when its XZJID is not
        // 0.
        if (i == 2 && player.XZJID == 0)
            break;
        const QString p = S("P") + QString::number(i + 1);
        lines.Value(p, SanitizeXmlText(court.PlayerName(codes[i])));
        lines.Value(p + S("F"), XmlText(player.Flag));
        lines.Value(p + S("C"), SanitizeXmlText(player.Club));
        lines.Value(p + S("ID"), IntToStrOrEmpty(player.XZJID, 0));
        lines.Value(p + S("MEMID"), XmlText(player.MemberID));
    }
    lines.Add(S("</") + tag + QLatin1Char('>'));
}

// The ends and sides at the latest score of the match.
void EndsAndSides(const TCourt& court, bool& swap, bool& side1, bool& side2)
{
    // These values stand when no game has a score yet, so the caller can print all three without a
    // check.
    swap = side1 = side2 = false;
    // Walks backwards through the sets and their games, because the newest set or game may still
    // be without scores. With two scored games and an empty third, the last score of game 2 is
    // used.
    for (int s = court.FSets.Count() - 1; s >= 0; --s) {
        const TSet* set = court.FSets.GetSet(s);
        for (int g = set->FGames.Count() - 1; g >= 0; --g) {
            if (const TScore* last = set->FGames.GetGame(g)->LastScore()) {
                swap = last->FSwapTeams;
                // A side is true when the player on the right is anyone but the team's player 1.
                side1 = last->FRightPlayerTeam1 != pcTeam1Player1;
                side2 = last->FRightPlayerTeam2 != pcTeam2Player1;
                return;
            }
        }
    }
}

void SetLines(TLines& lines, const TCourt& court)
{
    lines.Add(S("<SC>"));
    const int sets = court.FSets.Count();
    for (int s = 0; s < sets; ++s) {
        const TSet* set = court.FSets.GetSet(s);
        // A set nobody has started ends the list, unless a server is already named for it.
        if (set->FTeam1Points == 0 && set->FTeam2Points == 0 && court.FService == 0)
            break;
        // Only the last set in the list is asked for Verlengen; the others send 0. The same number
        // is repeated on each game of the set.
        const int v = s == sets - 1 ? set->Verlengen() : 0;
        lines.Add(S("<ST") + XmlAttribute(S("T1"), set->FTeam1Points) + XmlAttribute(S("T2"), set->FTeam2Points) +
                  XmlAttribute(S("W"), set->FWinner) + XmlAttribute(S("V"), v) + QLatin1Char('>'));
        // Remembers the last pair sent so that a score entry which changed something other than
        // the points adds no line. Entries 0-0, 1-0, 1-0, 1-1 give three SC elements. The memory
        // starts afresh with each set.
        bool written = false;
        int written1 = 0, written2 = 0;
        lines.Add(S("<GMS>"));
        for (const TGame* game : set->FGames) {
            lines.Add(S("<GM") + XmlAttribute(S("T1"), game->FTeam1Points) + XmlAttribute(S("T2"), game->FTeam2Points) +
                      XmlAttribute(S("GMT"), game->FGameType) + XmlAttribute(S("W"), game->FWinner) +
                      XmlAttribute(S("V"), v) + QLatin1Char('>'));
            if (HasGameStatistics(court.FSportID))
                GameStatistics(lines, court.FSportID, game->Team1Stats, game->Team2Stats);
            lines.Add(S("<SCS>"));
            for (const TScore* score : game->FScores) {
                if (written && score->FTeam1Score == written1 && score->FTeam2Score == written2)
                    continue;
                lines.Add(S("<SC") + XmlAttribute(S("T1"), score->FTeam1Score) +
                          XmlAttribute(S("T2"), score->FTeam2Score) + S(" />"));
                written = true;
                written1 = score->FTeam1Score;
                written2 = score->FTeam2Score;
            }
            lines.Add(S("</SCS>"));
            lines.Add(S("</GM>"));
        }
        lines.Add(S("</GMS>"));
        // Set figures follow the closed game list, whereas game figures stand inside their own GM
        // element before its scores.
        if (court.FSportID == 0)
            SetStatistics(lines, set->Team1Stats, set->Team2Stats);
        lines.Add(S("</ST>"));
    }
    lines.Add(S("</SC>"));
}

} // namespace

QString StatisticXML(int AID, int StatNum, int StatTotal, double StatPercentage)
{
    // The percentage is sent as a whole number, so 37.5 becomes 38 while 62.5 becomes 62.
    return S("<RS") + XmlAttribute(S("ID"), AID) + XmlAttribute(S("N"), StatNum) + XmlAttribute(S("T"), StatTotal) +
           XmlAttribute(S("P"), int(Round(StatPercentage))) + S("/>");
}

QString TSets::BWinXML() const
{
    QString out = S("<SETS>");
    // This feed's SET elements are the games of the first set; later sets are not sent. Without
    // any set the result is an empty SETS element.
    if (Count() > 0) {
        const TSet* set = GetSet(0);
        for (int g = 0; g < set->FGames.Count(); ++g) {
            const TGame* game = set->FGames.GetGame(g);
            const TScore* last = game->LastScore();
            if (!last)
                continue;
            // The ID is the game's position, not a running count, so a game without scores leaves
            // a gap: if game 2 is empty, IDs 1 and 3 are sent. The points come from the game's
            // last score.
            out += S("<SET") + XmlAttribute(S("ID"), g + 1) + XmlAttribute(S("T1"), last->FTeam1Score) +
                   XmlAttribute(S("T2"), last->FTeam2Score) + XmlAttribute(S("W"), game->FWinner) + S("/>");
        }
    }
    out += S("</SETS>");
    return out;
}

QString TCourt::BWinXML()
{
    // The lock is taken before the arguments of CourtFeed are evaluated, so the sets text and the
    // court's fields are read under the same lock.
    TItemLock lock(*this);
    return CourtFeed(*this, {true, true}, FSets.BWinXML());
}

QString TCourt::AustraliaXML()
{
    TItemLock lock(*this);
    return CourtFeed(*this, {false, false}, FSets.SimpleXML());
}

QString TCourt::LiveStatsXML()
{
    TItemLock lock(*this);
    // Both calculations must run before the first line is added, because FDuration and the
    // statistics objects are printed further down from whatever the fields hold at that moment.
    CalculateStats();
    CalculateDuration();
    TLines lines;
    lines.Add(S("<C>"));
    lines.Value(S("MID"), FMatchID);
    lines.Value(S("N"), XmlCData(FName));
    lines.Value(S("E"), XmlCData(FEvent));
    lines.Value(S("R"), XmlText(FRound));
    lines.Add(DateTimeElement(S("PT"), FPlannedTime));
    lines.Value(S("S"), FService);
    lines.Value(S("W"), FWinner);
    lines.Value(S("WSS"), FWinnerScoreStatus);
    lines.Value(S("D"), FDuration);
    lines.Value(S("SU"), FShuttlesUsed);
    lines.Value(S("UBP"), BoolNumber(FUseBallInPlay));
    lines.Value(S("BIP"), BoolNumber(FBallInPlay));
    lines.Value(S("CAMP"), FCameraPosition);
    lines.Value(S("CH1"), FTeam1ChallengesRemaining);
    lines.Value(S("CH2"), FTeam2ChallengesRemaining);
    lines.Add(FSecondService ? S("<SS>1</SS>") : S("<SS>0</SS>"));
    bool swap, side1, side2;
    EndsAndSides(*this, swap, side1, side2);
    lines.Value(S("SW"), BoolNumber(swap));
    lines.Value(S("SW1"), BoolNumber(side1));
    lines.Value(S("SW2"), BoolNumber(side2));
    TeamLines(lines, *this, 1);
    TeamLines(lines, *this, 2);
    SetLines(lines, *this);
    lines.Add(S("<MST>"));
    // The match figures use the same blocks as the games or sets, read from the court's own
    // statistics. For a sport with neither block, MST is still sent but stays empty.
    if (HasGameStatistics(FSportID))
        GameStatistics(lines, FSportID, Team1Stats, Team2Stats);
    else if (FSportID == 0)
        SetStatistics(lines, Team1Stats, Team2Stats);
    lines.Add(S("</MST>"));
    lines.Add(S("</C>"));
    return lines.Text();
}

} // namespace ZJCommon

#undef S
