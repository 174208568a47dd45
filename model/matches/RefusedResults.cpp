#include "model/matches/RefusedResults.h"

#include "model/OrvaneTournament.h"

QString RefusedResultText(const TMatch& match, int newWinner)
{
    const TMatch* later = match.ResultChangeBlocker(newWinner);
    if (!later)
        return QString();
    QString which = match.FDraw ? match.FDraw->FullDrawName() : QString();
    if (const QString number = match.MatchNrStr(); !number.isEmpty())
        which += QLatin1Char(' ') + number;
    // The daily log holds one line per event and a summary one line per match.
    QString reason = TMatch::PlayedOnMessage(later);
    reason.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return QStringLiteral("%1 (%2 - %3): %4")
        .arg(which, match.Team1(false, false, false), match.Team2(false, false, false), reason);
}
