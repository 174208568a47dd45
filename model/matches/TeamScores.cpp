// The score of a team match computed from its rubbers, the team counts the standings add up, and the
// texts of the standings columns of a draw line.
#include "model/core/ModelRoutines.h"
#include "model/OrvaneTournament.h"

#include "platform/rtl/FloatFormat.h"

using namespace model;

namespace {

// Per-set points of a decided rubber for both sides, by side 1's margin in the set.
void AddSetPoints(const TTournament* t, int margin, int& points1, int& points2)
{
    // The defaults are the draw points, so a margin of 0 matches no branch below and gives both
    // sides FPointsSetDraw. Won and lost values swap with the sign: 6-4 is margin 2 and gives side
    // 1 FPointsSetWon2 and side 2 FPointsSetLost2, while 4-6 gives the reverse. Margins of 3 or
    // more share one step, so 6-3 and 6-0 earn the same.
    int add1 = t->FPointsSetDraw;
    int add2 = t->FPointsSetDraw;
    if (margin >= 3) {
        add1 = t->FPointsSetWon3;
        add2 = t->FPointsSetLost3;
    } else if (margin == 2) {
        add1 = t->FPointsSetWon2;
        add2 = t->FPointsSetLost2;
    } else if (margin == 1) {
        add1 = t->FPointsSetWon1;
        add2 = t->FPointsSetLost1;
    } else if (margin == -1) {
        add1 = t->FPointsSetLost1;
        add2 = t->FPointsSetWon1;
    } else if (margin == -2) {
        add1 = t->FPointsSetLost2;
        add2 = t->FPointsSetWon2;
    } else if (margin <= -3) {
        add1 = t->FPointsSetLost3;
        add2 = t->FPointsSetWon3;
    }
    // Adds to the caller's running totals instead of replacing them, so the totals must start at
    // zero before the first set of the match.
    points1 = CheckedAdd(points1, add1);
    points2 = CheckedAdd(points2, add2);
}

// The winner by more rubbers, else more sets, else more games; 3 when level on all three.
int TeamResultByCounts(int rubbers1, int rubbers2, int sets1, int sets2, int games1, int games2)
{
    // Each later count is looked at only when the earlier ones are equal: 2-2 in rubbers and 5-5
    // in sets with 48-51 in games goes to side 2, but 3-2 in rubbers wins for side 1 whatever the
    // sets and games say.
    if (rubbers1 != rubbers2)
        return rubbers1 > rubbers2 ? wnSide1 : wnSide2;
    if (sets1 != sets2)
        return sets1 > sets2 ? wnSide1 : wnSide2;
    if (games1 != games2)
        return games1 > games2 ? wnSide1 : wnSide2;
    return wnDrawn;
}

QString FixedText(double value, int digits)
{
    return FloatToStrF(value, ffFixed, 15, digits);
}

QString RatioText(double ratio)
{
    // 999999 is the marker value for a ratio without a finite result to show, so it must match
    // exactly what is stored in the statistics; other values get three decimals, as 1.5 becomes
    // 1.500.
    return ratio == 999999 ? QStringLiteral("Max") : FixedText(ratio, 3);
}

QString PairText(int a, int b)
{
    return QStringLiteral("%1-%2").arg(a).arg(b);
}

// Takes the TSubMatch getter to add up as a member pointer, so the four team counts below share
// one loop. An empty rubber list gives 0.
template <class Count>
int SumOverRubbers(const TSubMatchList& rubbers, Count count)
{
    int sum = 0;
    for (const TSubMatch* rubber : rubbers)
        sum = CheckedAdd(sum, (rubber->*count)());
    return sum;
}

} // namespace

// Makes one pass over the rubbers that gathers the totals for every scoring type, then settles the
// result, then the bonus, and only at the end picks the totals that FSubPointsType asks for.
// Without a tournament, or with a type the last switch does not list, both arguments keep the
// values the caller passed in, so callers set them to zero first.
void TMatch::CalculateTeamScore(int& score1, int& score2)
{
    const TTournament* t = GetTournament();
    if (!t)
        return;
    int rubbers1 = 0, rubbers2 = 0;
    int teamPoints1 = 0, teamPoints2 = 0;
    int setPoints1 = 0, setPoints2 = 0;
    int firstSet1 = 0, firstSet2 = 0;  // of the last decided rubber
    int fifthRubbers1 = 0, fifthRubbers2 = 0;
    int setsWon = 0, setsLost = 0, gamesWon = 0, gamesLost = 0;
    int squashResult = wnNone;
    bool decided = false;
    // Position of the rubber in the list, counted from 0. It also moves on for undecided rubbers,
    // so the fifth-rubber test depends on the place in the match and not on how many rubbers are
    // finished.
    int k = 0;
    for (TSubMatch* rubber : *FSubMatches) {
        // Must come before the reads below, which take the winner and the calculated set scores
        // from the rubber.
        rubber->InitCalcScore();
        if (rubber->FWinner == wnSide1)
            ++rubbers1;
        else if (rubber->FWinner == wnSide2)
            ++rubbers2;
        // Team points are added for every rubber, while the set points, sets and games further
        // down come from decided rubbers only.
        teamPoints1 = CheckedAdd(teamPoints1, rubber->TeamPoints1());
        teamPoints2 = CheckedAdd(teamPoints2, rubber->TeamPoints2());
        if (rubber->FWinner != wnNone) {
            decided = true;
            for (int s = 1; s <= 7; ++s) {
                const int a = rubber->GetCalcScores(s, 1);
                const int b = rubber->GetCalcScores(s, 2);
                // A set at 0-0 counts as not played. Without this test each unused set up to the
                // seventh would earn both sides the draw points.
                if (a != 0 || b != 0)
                    AddSetPoints(t, a - b, setPoints1, setPoints2);
            }
            // Overwritten by each decided rubber, so after the loop these hold the first set of
            // the last one in list order.
            firstSet1 = rubber->GetCalcScores(1, 1);
            firstSet2 = rubber->GetCalcScores(1, 2);
            // True for k = 4, 9, 14, which are the 5th, 10th and 15th rubbers. The side that leads
            // in the first set of such a rubber gets one point, and a level first set gives none.
            if (k % 5 == 4) {
                if (firstSet1 > firstSet2)
                    ++fifthRubbers1;
                else if (firstSet2 > firstSet1)
                    ++fifthRubbers2;
            }
            setsWon = CheckedAdd(setsWon, rubber->SetsFor());
            setsLost = CheckedAdd(setsLost, rubber->SetsAgainst());
            gamesWon = CheckedAdd(gamesWon, rubber->GamesFor());
            gamesLost = CheckedAdd(gamesLost, rubber->GamesAgainst());
            // In squash the first-string rubber decides a team match that is level on everything.
            if (rubber->FMatchTypeNo == 1)
                squashResult = rubber->FWinner;
        }
        ++k;
    }
    // A match none of whose rubbers is decided has no result yet: it is not drawn, and earns no bonus.
    int result = decided ? TeamResultByCounts(rubbers1, rubbers2, setsWon, setsLost, gamesWon, gamesLost) : wnNone;
    // The squash rule applies only after rubbers, sets and games are all level. If no decided
    // rubber has match type number 1, the match stays drawn.
    if (result == wnDrawn && t->FSport == spSquash && squashResult != wnNone)
        result = squashResult;

    // Both sides get the same bonus for a draw. With no result yet the bonus stays 0 for both.
    int bonus1 = result == wnDrawn ? t->FBonusPointsRubbersDraw : 0;
    int bonus2 = bonus1;
    if (result == wnSide1) {
        bonus1 = t->FBonusPointsRubbersWon;
        bonus2 = t->FBonusPointsRubbersLost;
    } else if (result == wnSide2) {
        bonus1 = t->FBonusPointsRubbersLost;
        bonus2 = t->FBonusPointsRubbersWon;
    }
    // The result bonus goes only into the first three types: set points of 5-3 with bonuses of 2
    // and 0 give 7-3. The first-set and fifth-rubber types return their bare counts.
    switch (t->FSubPointsType) {
    case sptPerRubber:
        score1 = CheckedAdd(teamPoints1, bonus1);
        score2 = CheckedAdd(teamPoints2, bonus2);
        break;
    case sptPerSet:
        score1 = CheckedAdd(setPoints1, bonus1);
        score2 = CheckedAdd(setPoints2, bonus2);
        break;
    case sptPerGame:
        score1 = CheckedAdd(gamesWon, bonus1);
        score2 = CheckedAdd(gamesLost, bonus2);
        break;
    case sptFirstSet:
        score1 = firstSet1;
        score2 = firstSet2;
        break;
    case sptEveryFifthRubber:
        score1 = fifthRubbers1;
        score2 = fifthRubbers2;
        break;
    default:
        break;
    }
}

// Gives 0 when IsMatch is false. Each call runs the whole calculation again, including
// InitCalcScore on the rubbers, and Team2CalcScore does the same for the other side, so reading
// both scores costs two passes.
int TMatch::Team1CalcScore()
{
    int score1 = 0, score2 = 0;
    if (IsMatch())
        CalculateTeamScore(score1, score2);
    return score1;
}

int TMatch::Team2CalcScore()
{
    int score1 = 0, score2 = 0;
    if (IsMatch())
        CalculateTeamScore(score1, score2);
    return score2;
}

// Adds up all rubbers of the match, decided or not, whereas CalculateTeamScore takes games and
// sets from decided rubbers only.
int TMatch::TeamGamesFor() const
{
    return SumOverRubbers(*FSubMatches, &TSubMatch::GamesFor);
}

int TMatch::TeamGamesAgainst() const
{
    return SumOverRubbers(*FSubMatches, &TSubMatch::GamesAgainst);
}

int TMatch::TeamSetsFor() const
{
    return SumOverRubbers(*FSubMatches, &TSubMatch::SetsFor);
}

int TMatch::TeamSetsAgainst() const
{
    return SumOverRubbers(*FSubMatches, &TSubMatch::SetsAgainst);
}

QString TMatch::StandingValue(int statID) const
{
    // A line without statistics shows empty text in every column, the name included.
    const TEntryStats* st = FEntryStats.get();
    if (!st)
        return QString();
    const TTournament* t = GetTournament();
    // With this points type the two single set columns show the partijpunten counters in place of
    // the sets.
    const bool partijPunten = t && t->FPointsType == ptKNLTBTimed;
    switch (statID) {
    case sstRanking:
        return QString::number(st->Ranking());
    case sstName: {
        if (!FEntry)
            return QString();
        QString text = FEntry->FPlayer1 ? FEntry->FPlayer1->FormatName() : QString();
        // A second player goes on a new line of the same cell.
        if (FEntry->FPlayer2)
            text += QLatin1Char('\n') + FEntry->FPlayer2->FormatName();
        return text;
    }
    case sstMatchPoints:
        // The asterisk marks an entry with penalty points; the number after it is FMatchPoints as
        // stored.
        return (st->FPenaltyPoints != 0 ? QStringLiteral("*") : QString()) + QString::number(st->FMatchPoints);
    case sstNumPlayed:
        return QString::number(st->FNumPlayed);
    case sstMatchesWon:
        return QString::number(st->FMatchesWon);
    case sstMatchesDraw:
        return QString::number(st->FMatchesDraw);
    case sstMatchesLost:
        return QString::number(st->FMatchesLost);
    case sstSetsFor:
        return QString::number(partijPunten ? st->FPartijPuntenVoor : st->FSetsFor);
    case sstSetsAgainst:
        return QString::number(partijPunten ? st->FPartijPuntenTegen : st->FSetsAgainst);
    // Games and rubbers columns read the same counters, here and in the pair and difference texts,
    // so one field serves both kinds of draw.
    case sstGamesFor:
    case sstRubbersFor:
        return QString::number(st->FGamesFor);
    case sstGamesAgainst:
    case sstRubbersAgainst:
        return QString::number(st->FGamesAgainst);
    case sstSetDifference:
        return QString::number(st->FSetSaldo);
    case sstGameDifference:
        return QString::number(st->FGameSaldo);
    case sstSetRatio:
        return RatioText(st->FSetRatio);
    case sstGameRatio:
        return RatioText(st->FGameRatio);
    case sstTeamSetsFor:
        return QString::number(st->FTeamSetsFor);
    case sstTeamSetsAgainst:
        return QString::number(st->FTeamSetsAgainst);
    case sstTeamGamesFor:
        return QString::number(st->FTeamGamesFor);
    case sstTeamGamesAgainst:
        return QString::number(st->FTeamGamesAgainst);
    case sstSetPercentage:
        // Percentages are stored as fractions: 0.625 is shown as 62.50.
        return FixedText(st->FSetPercentage * 100, 2);
    case sstGamePercentage:
        return FixedText(st->FGamePercentage * 100, 2);
    case sstBHZ:
        return QString::number(st->FBHZ);
    case sstMatchPercentage:
        return FixedText(st->FMatchPercentage * 100, 2);
    case sstSets:
        return PairText(st->FSetsFor, st->FSetsAgainst);
    case sstGames:
    case sstRubbers:
        return PairText(st->FGamesFor, st->FGamesAgainst);
    case sstTeamSets:
        return PairText(st->FTeamSetsFor, st->FTeamSetsAgainst);
    case sstTeamGames:
        return PairText(st->FTeamGamesFor, st->FTeamGamesAgainst);
    default:
        return QString();
    }
}
