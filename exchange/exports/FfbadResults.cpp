/*
 * Turns the global Tournament into one XML tree and writes it to disk in a single step.
 * ExportFfbadResults drives the work: AddClubPersons first adds the players under their clubs,
 * then AddDrawRounds adds the rounds of each draw, passing each match through AddMatch to AddPair,
 * which runs once per side. Persons, clubs and matches carry their FID as identifier, so a PLAYER
 * in a match refers to its person and club by number. Two things are shared along the way: the
 * list of refused players, filled club by club, and the round counter, which numbers the rounds
 * across all events.
 */
#include "exchange/exports/FfbadResults.h"
#include "exchange/exports/ResultWorkbook.h"

#include "foundation/Helpers.h"
#include "foundation/SimpleXML.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"

#include <QLocale>
#include <QSaveFile>

namespace {

// Year first, each part padded with zeros to a fixed width: 5 March 2024 becomes 2024-03-05.
QString FfbadDate(TDateTime value)
{
    int year, month, day;
    DecodeDate(value, year, month, day);
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString FfbadDateTime(TDateTime value)
{
    // Whole seconds of the day, so that a time just below a full minute is not shown as 60 seconds.
    qint64 seconds = qRound64((value - double(qint64(value))) * 86400.0);
    // Rounding can reach a full day: 23:59:59.7 gives 86400. The date below is taken from the
    // unrounded value, so the time is held at 23:59:59 instead of showing hour 24 on the old day.
    if (seconds >= 86400)
        seconds = 86399;
    return FfbadDate(value) + QStringLiteral("T%1:%2:%3")
                                  .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                  .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Two decimals with a point, whatever the user's locale.
QString FfbadPoints(double value)
{
    return QString::number(value, 'f', 2);
}

// Youth and adult match types share one code. A type not listed gives an empty string, which the
// callers take as the sign to leave the attribute out.
QString DisciplineCode(int matchType)
{
    switch (matchType) {
    case mtcMenSingles:
    case mtcBoysSingles:
        return QStringLiteral("SH");
    case mtcWomenSingles:
    case mtcGirlsSingles:
        return QStringLiteral("SD");
    case mtcMenDoubles:
    case mtcBoysDoubles:
        return QStringLiteral("DH");
    case mtcWomenDoubles:
    case mtcGirlsDoubles:
        return QStringLiteral("DD");
    case mtcMixedDoubles:
        return QStringLiteral("DX");
    case mtcSingles:
        return QStringLiteral("S");
    case mtcDoubles:
        return QStringLiteral("D");
    default:
        return QString();
    }
}

// Reads the place in the draw from the planning number, whose thousands are the level counted back
// from the final: 1001 gives "Final", any other match of level 1 "PF", and 3002 has level 3 and
// gives "1/4F", as 1 shifted by 2 is 4. Higher levels, such as the 101 that comes from 101001,
// give an empty string, and the round then gets no POSITION.
QString KnockOutPosition(const TMatch* first)
{
    const int level = first->FPlanning / 1000;
    if (level == 1)
        return first->FPlanning % 1000 == 1 ? QStringLiteral("Final") : QStringLiteral("PF");
    if (level >= 2 && level <= 10)
        return QStringLiteral("1/%1F").arg(1 << (level - 1));
    return QString();
}

// Writes one side of the match: side 1 is Player1 with Player2, side 2 is Player3 with Player4.
// The function is called for both sides, and everything that depends on the side is worked out
// from the `side` argument.
void AddPair(TXMLNode* match, const TMatch* m, int side)
{
    TXMLNode* pair = match->Nodes().Add(QStringLiteral("PAIR"));
    const int own = side == 1 ? int(wnSide1) : int(wnSide2);
    const int other = side == 1 ? int(wnSide2) : int(wnSide1);
    // The score status belongs to the match and not to a side, so it is charged to the loser
    // alone. When side 1 wins by walkover, the pair of side 2 gets WITHDRAWN 1 with a reason,
    // while the pair of side 1 gets 0 and none. Without a winner neither pair is marked.
    const bool otherWon = m->FWinner == other;
    pair->Attributes().AddAttribute(QStringLiteral("WINNER"), m->FWinner == own ? 1 : 0);
    if (otherWon && m->FScoreStatus == ssWalkover)
        pair->Attributes().AddAttribute(QStringLiteral("WITHDRAWN_REASON"), "involuntary");
    else if (otherWon && m->FScoreStatus == ssDisqualified)
        pair->Attributes().AddAttribute(QStringLiteral("WITHDRAWN_REASON"), "voluntary");
    pair->Attributes().AddAttribute(QStringLiteral("RETIRED"), otherWon && m->FScoreStatus == ssRetired ? 1 : 0);
    pair->Attributes().AddAttribute(
        QStringLiteral("WITHDRAWN"),
        otherWon && (m->FScoreStatus == ssWalkover || m->FScoreStatus == ssDisqualified) ? 1 : 0);
    const TPlayer* players[] = {side == 1 ? m->Player1() : m->Player3(), side == 1 ? m->Player2() : m->Player4()};
    for (const TPlayer* p : players) {
        // A place without a player, such as the partner in singles, adds no PLAYER element.
        if (!p)
            continue;
        TXMLNode* player = pair->Nodes().Add(QStringLiteral("PLAYER"));
        player->Attributes().AddAttribute(QStringLiteral("IDPERS"), p->FID);
        // The 0 for a player without club is the same IDCLUB that AddClubPersons gives the element
        // holding these players.
        player->Attributes().AddAttribute(QStringLiteral("IDCLUB"), p->FClub ? p->FClub->FID : 0);
    }
    TXMLNode* scoring = pair->Nodes().Add(QStringLiteral("SCORING"));
    // All five sets are written whatever number was played, each score with at least two digits,
    // so 7 becomes "07".
    for (int game = 1; game <= 5; ++game)
        scoring->Attributes().AddAttribute(QStringLiteral("SET%1").arg(game),
                                           QStringLiteral("%1").arg(m->GetScores(game, side), 2, 10, QLatin1Char('0')));
}

void AddMatch(TXMLNode* round, const TMatch* m, int order, const QString& discipline)
{
    TXMLNode* match = round->Nodes().Add(QStringLiteral("MATCH"));
    match->Attributes().AddAttribute(QStringLiteral("IDMATCH"), m->FID);
    match->Attributes().AddAttribute(QStringLiteral("DATETIME"), FfbadDateTime(m->FPlayTime));
    // The duration is split as minutes: 75 becomes PT1H15M0S.
    match->Attributes().AddAttribute(QStringLiteral("DURATION"),
                                     QStringLiteral("PT%1H%2M0S").arg(m->FDuration / 60).arg(m->FDuration % 60));
    // The order comes from the caller and runs through the whole draw; it does not start again
    // with each round.
    match->Attributes().AddAttribute(QStringLiteral("ORDER"), order);
    if (!discipline.isEmpty())
        match->Attributes().AddAttribute(QStringLiteral("DISCIPLINE"), discipline);
    match->Attributes().AddAttribute(QStringLiteral("UMPIRE"), 0);
    AddPair(match, m, 1);
    AddPair(match, m, 2);
}

// The rounds and matches of one draw; the round counter runs over the whole document.
int AddDrawRounds(TXMLNode* event, TDraw* draw, int& roundCounter, const QString& discipline)
{
    // Only matches whose two sides are known: a final still waiting for its semi-finals has no pairs to
    // report.
    TMatchList ascending;
    for (TMatch* m : *draw->FMatches)
        if (m->IsMatch() && m->IsPlayable() && m->Entry1() && m->Entry2())
            ascending.Add(m);
    // Leaving before any node is made keeps a draw without reportable matches from adding an empty
    // ROUND.
    if (ascending.Count() == 0)
        return 0;
    // From high to low: the consolation before the main rows, the final before the first round. The keys
    // end in the planning number, unique in a draw, so the reversed order has no ties to keep.
    ascending.SortRoundNr();
    TMatchList matches;
    for (int i = ascending.Count() - 1; i >= 0; --i)
        matches.Add(ascending[i]);
    TXMLNode* round = nullptr;
    // A group has one round for all its matches, made here before the loop. In a knock-out draw
    // `round` stays null until the first match, where `first` forces a new round, so AddMatch
    // never gets a null node.
    if (draw->IsRoundRobin()) {
        round = event->Nodes().Add(QStringLiteral("ROUND"));
        round->Attributes().AddAttribute(QStringLiteral("IDROUND"), ++roundCounter);
        round->Attributes().AddAttribute(QStringLiteral("NAME"), draw->DrawName());
        round->Attributes().AddAttribute(QStringLiteral("TYPE"), "group");
        round->Attributes().AddAttribute(QStringLiteral("POSITION"), "01");
    }
    int previousRoundNr = -999;
    QString previousName;
    bool first = true;
    // No son round until one has been written: a round whose next round is not reported names none.
    int son = 0;
    int order = 0;
    for (TMatch* m : matches) {
        if (!draw->IsRoundRobin()) {
            // A change of name alone also opens a new round, so matches of the same round number
            // but with different names are kept in separate ROUND elements.
            bool newRound = first || m->FRoundName != previousName;
            if (m->FRoundNr != previousRoundNr) {
                newRound = true;
                // At this point the counter still holds the ID of the round written last, because
                // it is raised only further down. As the matches run from the final backwards,
                // that is the round played next: if the final has ID 1, the semi-finals get ID 2
                // and IDROUND_SON 1. Taking the value after the increment would make a round its
                // own son.
                if (previousRoundNr >= 1)
                    son = roundCounter;
            }
            if (newRound) {
                round = event->Nodes().Add(QStringLiteral("ROUND"));
                round->Attributes().AddAttribute(QStringLiteral("IDROUND"), ++roundCounter);
                round->Attributes().AddAttribute(QStringLiteral("NAME"), m->FRoundName);
                // The son is named only when the match opening the round sends its winner on to
                // another match.
                if (son > 0 && m->FWinnerTo)
                    round->Attributes().AddAttribute(QStringLiteral("IDROUND_SON"), son);
                round->Attributes().AddAttribute(
                    QStringLiteral("TYPE"),
                    draw->FStage && draw->FStage->FStageType == stQualifying ? "qualification" : "main");
                // The position is taken from the match that opens the round and stands for the
                // whole element.
                const QString position = KnockOutPosition(m);
                if (!position.isEmpty())
                    round->Attributes().AddAttribute(QStringLiteral("POSITION"), position);
            }
            previousRoundNr = m->FRoundNr;
            previousName = m->FRoundName;
            first = false;
        }
        AddMatch(round, m, ++order, discipline);
    }
    // The order was raised once per match, so it is also the number of matches written, which the
    // caller adds up for the event.
    return order;
}

} // namespace

// Works in three steps in which a later hit replaces an earlier one: youth by maximum age, then
// the 18 to 34 class, then veterans by minimum age. Only exact limits count: a maximum of 18 gives
// "JUN" and a minimum of 40 gives "V2", but a minimum of 42 matches nothing and ends as "SEN".
QString FfbadAgeCategory(int minAge, int maxAge)
{
    QString category;
    static const std::pair<int, const char*> kYouth[] = {{8, "MBAD"}, {10, "POU"}, {12, "BEN"},
                                                         {14, "MIN"}, {16, "CAD"}, {18, "JUN"}};
    for (const auto& [age, name] : kYouth)
        if (maxAge == age)
            category = QLatin1String(name);
    if (minAge == 18 && maxAge == 34)
        category = QStringLiteral("SEN");
    static const std::pair<int, const char*> kVeterans[] = {{35, "V1"}, {40, "V2"}, {45, "V3"}, {50, "V4"},
                                                            {55, "V5"}, {60, "V6"}, {65, "V7"}, {70, "V8"}};
    for (const auto& [age, name] : kVeterans)
        if (minAge == age)
            category = QLatin1String(name);
    return category.isEmpty() ? QStringLiteral("SEN") : category;
}

void AddClubPersons(TXMLNode* parent, const TClub* club, const TPlayerList& players, QStringList& refused)
{
    if (players.Count() == 0)
        return;
    const TTournament* t = ::Tournament;
    // The tournament's organisation decides which member IDs pass the check below.
    const int organization = t ? t->FOrganization : 0;
    TXMLNode* clubNode = parent->Nodes().Add(QStringLiteral("CLUB"));
    clubNode->Attributes().AddAttribute(QStringLiteral("IDCLUB"),
                                        club ? QString::number(club->FID) : QStringLiteral("0"));
    clubNode->Attributes().AddAttribute(QStringLiteral("ACRONYM"), club ? club->FName : QStringLiteral("-non-"));
    clubNode->Attributes().AddAttribute(QStringLiteral("DEPARTMENT"), "000");
    for (const TPlayer* p : players) {
        // The check comes before the PERSON node is made, so a refused player leaves nothing
        // behind in the tree.
        if (!IsValidMemberID(p->FMemberID, organization)) {
            refused << p->FormatName();
            continue;
        }
        TXMLNode* person = clubNode->Nodes().Add(QStringLiteral("PERSON"));
        TXMLAttributes& a = person->Attributes();
        a.AddAttribute(QStringLiteral("IDPERS"), p->FID);
        const QString license = p->FMemberID.trimmed();
        // A blank ID that passed the check is replaced by zeros, so the attribute always has
        // content.
        a.AddAttribute(QStringLiteral("NUM_LICENSE"), license.isEmpty() ? QStringLiteral("00000000") : license);
        a.AddAttribute(QStringLiteral("CHECK_LICENSE"), p->FValidated ? 1 : 0);
        a.AddAttribute(QStringLiteral("FIRSTNAME"), CapitalizeName(p->FFirstName));
        a.AddAttribute(QStringLiteral("LASTNAME"), QLocale().toUpper(p->FName));
        // Only gdMen gives "false"; every other gender value gives "true".
        a.AddAttribute(QStringLiteral("SEX"), p->FGender == gdMen ? "false" : "true");
        a.AddAttribute(QStringLiteral("BIRTHDAY"), FfbadDate(p->FDateOfBirth));
        const TPlayerLevelEntry* levels =
            p->FPlayerLevelEntries ? p->FPlayerLevelEntries->FindPlayerLevelType(1) : nullptr;
        // The person is already in the tree by now; without an entry for level type 1 only the
        // three CLASS elements are left out.
        if (!levels)
            continue;
        const struct {
            const char* Element;
            const TPlayerLevel* Level;
            double Points;
        } classes[] = {{"CLASS_SINGLE", levels->FLevel1, p->FPoints1},
                       {"CLASS_DOUBLE", levels->FLevel2, p->FPoints2},
                       {"CLASS_MIXED", levels->FLevel3, p->FPoints3}};
        // Level and points are independent: a discipline without a level is written as "NC" and
        // still carries its points.
        for (const auto& c : classes) {
            TXMLNode* node = person->Nodes().Add(QLatin1String(c.Element));
            node->Attributes().AddAttribute(QStringLiteral("LEVEL"), c.Level ? c.Level->FName : QStringLiteral("NC"));
            node->Attributes().AddAttribute(QStringLiteral("CPPH"), FfbadPoints(c.Points));
        }
    }
}

void ExportFfbadResults(const QString& fileName)
{
    // Without a tournament the file is still written, with just the RESULTS and TOURNAMENT
    // elements.
    TTournament* t = ::Tournament;
    TSimpleXML xml;
    TXMLNode* results = xml.Document()->Nodes().Add(QStringLiteral("RESULTS"));
    results->Attributes().AddAttribute(QStringLiteral("XML_DATE_TIME"), FfbadDateTime(Now()));
    results->Attributes().AddAttribute(QStringLiteral("XML_SOFTWARE"), "Brackora");
    results->Attributes().AddAttribute(QStringLiteral("XML_VERSION"), "2");
    TXMLNode* tournament = results->Nodes().Add(QStringLiteral("TOURNAMENT"));
    if (t && t->TournamentDays->Count() > 0)
        tournament->Attributes().AddAttribute(QStringLiteral("DATE"), FfbadDate(t->TournamentDays->GetItem(0)->FDate));
    tournament->Attributes().AddAttribute(QStringLiteral("NAME"), ResultTournamentName());
    tournament->Attributes().AddAttribute(QStringLiteral("NATURE"), "INDIV");
    tournament->Attributes().AddAttribute(QStringLiteral("LEVEL"), QString());

    QStringList refused;
    if (t) {
        for (const TClub* club : *t->Clubs)
            AddClubPersons(results, club, *club->FPlayers, refused);
        // Players without a club belong to no club's list, so the loop above does not reach them.
        // They are gathered here and written under one CLUB element with ID 0.
        TPlayerList withoutClub;
        for (TPlayer* p : *t->Players)
            if (!p->FClub)
                withoutClub.Add(p);
        AddClubPersons(results, nullptr, withoutClub, refused);

        // Declared outside the event loop and passed by reference, so that a round ID is not used
        // twice in the document and IDROUND_SON stays unambiguous.
        int roundCounter = 0;
        for (TEvent* event : *t->Events) {
            if (event->FDraws->Count() == 0)
                continue;
            TXMLNode* eventNode = results->Nodes().Add(QStringLiteral("EVENT"));
            TXMLAttributes& a = eventNode->Attributes();
            a.AddAttribute(QStringLiteral("IDEVENT"), event->FID);
            a.AddAttribute(QStringLiteral("NAME"), event->FName);
            const QString discipline = DisciplineCode(event->MatchType());
            if (!discipline.isEmpty())
                a.AddAttribute(QStringLiteral("DISC_EVENT"), discipline);
            a.AddAttribute(QStringLiteral("CATEGORY"), FfbadAgeCategory(event->FMinAge, event->FMaxAge));
            if (event->FMaxLevel)
                a.AddAttribute(QStringLiteral("LEVEL"), event->FMaxLevel->FName);
            int matchCount = 0;
            for (TDraw* draw : *event->FDraws)
                matchCount += AddDrawRounds(eventNode, draw, roundCounter, discipline);
            // The count is known only after the draws have been written, so this element follows
            // the rounds.
            eventNode->Nodes().Add(QStringLiteral("NB_MATCHS"), QString::number(matchCount));
        }
    }

    const QByteArray bytes = xml.AsString().toUtf8();
    QSaveFile file(fileName);
    // The tests run in this order and stop at the first failure. QSaveFile writes to a temporary
    // file and replaces the target only in commit(), so an exception raised here leaves an
    // existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write the file \"%1\": %2").arg(fileName, file.errorString()));
    // Reached only once the file is in place: the message tells who is missing from it and does
    // not undo the export.
    if (!refused.isEmpty()) {
        QStringList lines;
        for (const QString& name : refused)
            lines << QStringLiteral("Player [%1] does not have a valid member-ID.").arg(name);
        ShowError(lines.join(QLatin1Char('\n')));
    }
}
