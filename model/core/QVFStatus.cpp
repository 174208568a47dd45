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

struct QVFDrawCounts {
    int All = 0;      // real matches
    int Empty = 0;    // of those, with neither side known
    int Finished = 0; // of those, over as the predicate says
};

template <class Finished>
QVFDrawCounts CountQVFMatches(const TDraw& draw, Finished finished)
{
    QVFDrawCounts counts;
    for (const TMatch* m : *draw.FMatches) {
        if (!m->IsMatch())
            continue;
        ++counts.All;
        if (BothSidesEmpty(m))
            ++counts.Empty;
        if (finished(m))
            ++counts.Finished;
    }
    return counts;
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
    const QVFDrawCounts counts = CountQVFMatches(*this, QVFMatchFinished);
    if (counts.All == 0 || counts.Empty == counts.All)
        return QStringLiteral("TP");
    return counts.Finished == counts.All ? QStringLiteral("C") : QStringLiteral("IP");
}

int TDraw::QVFJuniorStatusCode() const
{
    const QVFDrawCounts counts = CountQVFMatches(*this, [](const TMatch* m) {
        switch (m->QVFJuniorMatchStatus()) {
        case qjmPlayed:
        case qjmAbandoned:
        case qjmBye:
        case qjmWalkover:
        case qjmNotPlayed:
        case qjmDefaulted:
        case qjmRetired:
            return true;
        default:
            return false;
        }
    });
    if (counts.All == 0 || counts.Empty == counts.All)
        return qjdNotStarted;
    return counts.Finished == counts.All ? qjdComplete : qjdInProgress;
}
