#include "model/matches/RefusedResults.h"

#include "model/OrvaneTournament.h"

namespace {

QString RefusalLine(const TMatch& match, QString reason)
{
    QString which = match.FDraw ? match.FDraw->FullDrawName() : QString();
    if (const QString number = match.MatchNrStr(); !number.isEmpty())
        which += QLatin1Char(' ') + number;
    // The daily log holds one line per event and a summary one line per match.
    reason.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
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
