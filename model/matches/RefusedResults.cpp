/*
 * Puts the reason why a result cannot go into a match into one line of text, or returns an empty
 * text when nothing stands against it. The RefusedResultText overloads form a chain: the one with
 * scores first asks the one with the status, which first asks the one with the winner alone, so a
 * match already played on is reported ahead of other reasons. ImpossibleScoreText judges a score
 * without knowing the match, and RefusalLine puts the match's name in front of the reason.
 */
#include "model/matches/RefusedResults.h"

#include "model/OrvaneTournament.h"
#include "model/matches/Score.h"

namespace {

QString RefusalLine(const TMatch& match, QString reason)
{
    QString which = match.FDraw ? match.FDraw->FullDrawName() : QString();
    if (const QString number = match.MatchNrStr(); !number.isEmpty())
        which += QLatin1Char(' ') + number;
    // The daily log holds one line per event and a summary one line per match.
    reason.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // All four texts go into one arg call, so a percent sign followed by a digit in a team name is
    // not taken for a placeholder.
    return QStringLiteral("%1 (%2 - %3): %4")
        .arg(which, match.Team1(false, false, false), match.Team2(false, false, false), reason);
}

} // namespace

QString RefusedResultText(const TMatch& match, int newWinner)
{
    const TMatch* later = match.ResultChangeBlocker(newWinner);
    return later ? RefusalLine(match, TMatch::PlayedOnMessage(later)) : QString();
}

QString RefusedResultText(const TMatch& match, int newWinner, int newScoreStatus, bool withScore)
{
    if (QString played = RefusedResultText(match, newWinner); !played.isEmpty())
        return played;
    const QString why = match.ResultRefusal(newWinner, newScoreStatus, withScore);
    return why.isEmpty() ? QString() : RefusalLine(match, why);
}

QString ImpossibleScoreText(const TScoringFormat* format, int winner, int scoreStatus, const TScore& scores)
{
    const int impossible = FirstImpossibleSetOfResult(format, winner, scoreStatus, scores);
    if (impossible == 0)
        return QString();
    const TTournament* t = format ? format->GetTournament() : ::Tournament;
    const int sport = t ? t->FSport : TSport(spTennis);
    const bool tennis = sport == spTennis || sport == spPadel;
    const QString formatName = format && !format->FName.isEmpty()
                                   ? QStringLiteral("the scoring format \"%1\"").arg(format->FName)
                                   : QStringLiteral("the match's scoring format");
    // A tennis score of 6-5 in set 2 under the default set type gives "Set 2 reads 6-5, which no
    // set of ... ends with."
    return QStringLiteral("%1 %2 reads %3-%4, which no %5 of %6 ends with.")
        .arg(tennis ? QStringLiteral("Set") : QStringLiteral("Game"))
        .arg(impossible)
        .arg(scores.Get(impossible, 1))
        .arg(scores.Get(impossible, 2))
        .arg(tennis ? QStringLiteral("set") : QStringLiteral("game"), formatName);
}

QString RefusedResultText(const TMatch& match, int newWinner, int newScoreStatus, const TScore& newScores,
                          const TScoringFormat* format)
{
    bool withScore = false;
    // A set at 0-0 counts as not entered; one value other than 0 on either side is enough.
    for (int s = 1; s <= 7 && !withScore; ++s)
        withScore = newScores.Get(s, 1) != 0 || newScores.Get(s, 2) != 0;
    if (QString refused = RefusedResultText(match, newWinner, newScoreStatus, withScore); !refused.isEmpty())
        return refused;
    const QString why =
        ImpossibleScoreText(format ? format : match.FindMatchScoringFormat(), newWinner, newScoreStatus, newScores);
    return why.isEmpty() ? QString() : RefusalLine(match, why);
}
