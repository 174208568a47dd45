// The federation's status of a match and of a draw, as the result submissions report them.
#include "model/OrvaneTournament.h"

#include "platform/rtl/SysUtils.h"

namespace {

bool EitherSourceIsBye(const TMatch* m)
{
    return (m->FSource1 && m->FSource1->IsBye()) || (m->FSource2 && m->FSource2->IsBye());
}

// Neither side of the match is known yet: no entry and no link on either source.
bool BothSidesEmpty(const TMatch* m)
{
    const auto empty = [](const TMatch* source) { return !source || (!source->FEntry && !source->FLink); };
    return empty(m->FSource1) && empty(m->FSource2);
}

// The statuses of a match that is over one way or another. A match that ended not played counts too: its
// code "NP" is the same as that of a match not yet scheduled, so the score status tells the two apart.
bool QVFMatchFinished(const TMatch* m)
{
    if (m->FScoreStatus == ssNotPlayed)
        return true;
    const QString code = m->QVFMatchStatus();
    for (const char* finished : {"WO", "RET", "DEF", "PC", "ABN", "BYE", "UNF"})
        if (SameText(code, QLatin1String(finished)))
            return true;
    return false;
}

} // namespace

QString TMatch::QVFMatchStatus() const
{
    switch (FScoreStatus) {
    case ssNormal:
        break;
    case ssWalkover:
        return QStringLiteral("WO");
    case ssRetired:
        return QStringLiteral("RET");
    case ssDefault:
    case ssDefaultMisconduct:
    case ssDefaultOther:
        return QStringLiteral("DEF");
    case ssAbandoned:
        return QStringLiteral("ABN");
    case ssNotPlayed:
        return QStringLiteral("NP");
    default:
        return QString();
    }
    if (FWinner != wnNone)
        return EitherSourceIsBye(this) ? QStringLiteral("BYE") : QStringLiteral("PC");
    if (SetPlayed(1))
        return QStringLiteral("IP");
    return FPlayTime == 0 ? QStringLiteral("NP") : QStringLiteral("TP");
}

int TMatch::QVFJuniorMatchStatus() const
{
    switch (FScoreStatus) {
    case ssNormal:
        break;
    case ssWalkover:
        return qjmWalkover;
    case ssRetired:
        return qjmRetired;
    case ssDefault:
    case ssDefaultMisconduct:
    case ssDefaultOther:
        return qjmDefaulted;
    case ssAbandoned:
        return qjmAbandoned;
    case ssNotPlayed:
        return qjmNotPlayed;
    default:
        return qjmNone;
    }
    if (FWinner != wnNone)
        return EitherSourceIsBye(this) ? qjmBye : qjmPlayed;
    return SetPlayed(1) ? qjmInProgress : qjmNotStarted;
}

QString TDraw::QVFStatusCode() const
{
    int all = 0, empty = 0, finished = 0;
    for (const TMatch* m : *FMatches) {
        if (!m->IsMatch())
            continue;
        ++all;
        if (BothSidesEmpty(m))
            ++empty;
        if (QVFMatchFinished(m))
            ++finished;
    }
    if (all == 0 || empty == all)
        return QStringLiteral("TP");
    return finished == all ? QStringLiteral("C") : QStringLiteral("IP");
}

int TDraw::QVFJuniorStatusCode() const
{
    int all = 0, empty = 0, notPlayed = 0, finished = 0;
    for (const TMatch* m : *FMatches) {
        if (!m->IsMatch())
            continue;
        ++all;
        if (BothSidesEmpty(m))
            ++empty;
        switch (m->QVFJuniorMatchStatus()) {
        case qjmNotPlayed:
            ++notPlayed;
            break;
        case qjmPlayed:
        case qjmAbandoned:
        case qjmBye:
        case qjmWalkover:
        case qjmDefaulted:
        case qjmRetired:
            ++finished;
            break;
        default:
            break;
        }
    }
    if (all == 0 || empty == all)
        return qjdNotStarted;
    return notPlayed + finished == all ? qjdComplete : qjdInProgress;
}
