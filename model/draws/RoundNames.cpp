// The names of the rounds of a draw's rows: "Final", "SF", "QF", "R16", place ranges, "RR2", with the
// prefixes of consolation and compass sections. Names are rebuilt after every load, never stored.
#include "model/OrvaneTournament.h"

#include "model/draws/DrawGeneratorRows.h"
#include "model/draws/KnockOutRounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace model;

namespace {

// The default texts of the name parts.
const QString KFinal = QStringLiteral("Final");
const QString KSemiFinal = QStringLiteral("SF");
const QString KQuarterFinal = QStringLiteral("QF");
const QString KRoundOf = QStringLiteral("R%1");
const QString KRoundRobin = QStringLiteral("RR");
const QString KThirdPlace = QStringLiteral("3/4");
// Despite the name, the callers fill it with a round number and a number of lines: round 1 in a
// draw of 32 gives "1 (32)".
const QString KPlaces = QStringLiteral("%1 (%2)");
const QString KConsolation = QStringLiteral("C-");
const QString KPlate = QStringLiteral("P-");
const QString KSecondPlate = QStringLiteral("SP-");
const QString KConsolationPlate = QStringLiteral("CP-");
const QString KQualifying = QStringLiteral("-Q");
// Indexed by the hundred-thousands of a compass row's planning number, so 201002 takes "NE-". The
// names have to stay in section order.
const std::array<QString, 8> KCompass = {QString(),
                                         QStringLiteral("W-"),
                                         QStringLiteral("NE-"),
                                         QStringLiteral("SW-"),
                                         QStringLiteral("N-"),
                                         QStringLiteral("NW-"),
                                         QStringLiteral("S-"),
                                         QStringLiteral("SE-")};
const QString KPlaceRange = QStringLiteral("%1/%2");

constexpr int KOrganizationLTA = 17;

// A negative exponent gives 0. The shift stops at 62, because 63 would run into the sign bit of a
// long long.
long long Pow2(int exponent)
{
    return exponent < 0 ? 0 : 1LL << std::min(exponent, 62);
}

// The number is not in every case a number of players: qualifying, matchplay and compass rows pass
// a round number, so their first round reads "R1".
QString RoundOf(long long number)
{
    return KRoundOf.arg(number);
}

// "Final", "SF" and "QF" for the last three rounds (1 to 3 rounds from the end); empty before them.
QString LastRoundName(int fromEnd)
{
    return fromEnd >= 1 && fromEnd <= 3 ? KnockOutRoundName(Pow2(fromEnd)) : QString();
}

// Level 1 joins a position with the next one, so position 3 gives "3/4". Higher levels round the
// position down to the start of its block of 2^level places: level 2, position 7 has block 4,
// first = 6 / 4 * 4 + 1 = 5 and so "5/8". Other levels give an empty name.
QString PlaceRangeName(int level, int position)
{
    if (level == 1)
        return KPlaceRange.arg(position).arg(position + 1);
    if (level >= 2 && level <= 10) {
        const long long block = Pow2(level);
        const long long first = (position - 1) / block * block + 1;
        return KPlaceRange.arg(first).arg(first + block - 1);
    }
    return QString();
}

// Holds what stays the same during one naming run, while Name() picks the method for a row by draw
// type. The methods write straight into the match, and several count back from FRoundNr, so the
// round numbers must be set before a run.
class TNamer {
public:
    explicit TNamer(TDraw& draw)
        : D(draw), L(draw.MainLevels())
    {
        // A draw without a tournament is named by the general rules.
        const TTournament* t = draw.GetTournament();
        LTA = t && t->FOrganization == KOrganizationLTA;
    }

    void Name();

private:
    // The knock-out name by the distance to the final; the last three rounds carry their IDs.
    void KnockOut(TMatch* m, int level, bool withIDs) const
    {
        // Rounds are counted from the end here. With four levels, round 4 has distance 1 and is
        // "Final", round 2 has distance 3 and is "QF" with ID 10103. Rows further from the final
        // keep the FRoundNameID they had.
        const int distance = L + 1 - m->FRoundNr;
        if (distance >= 1 && distance <= 3) {
            m->FRoundName = LastRoundName(distance);
            if (withIDs)
                m->FRoundNameID = 10100 + distance;
        } else {
            // A row of the last three levels that its stored round number does not place among the last three
            // rounds keeps the plain round of its players ("R4").
            m->FRoundName = level >= 4 ? KnockOutRoundName(Pow2(level)) : RoundOf(Pow2(level));
        }
    }
    void MainRow(TMatch* m, bool withIDs) const
    {
        // A planning number is level * 1000 + position, so 2003 is position 3 on level 2.
        const int level = m->FPlanning / 1000;
        const int position = m->FPlanning % 1000;
        if (drawgen::IsPlaceRow(level, position))
            m->FRoundName = PlaceRangeName(level, position);
        else
            KnockOut(m, level, withIDs);
    }
    void ConsolationRow(TMatch* m);
    QString FullFeedIn(int relative);
    void Compass(TMatch* m) const;
    void ContinuousFeedIn(TMatch* m) const;
    void RankingSystem(TMatch* m) const;

    TDraw& D;
    const int L;
    bool LTA = false;
};

void TNamer::ConsolationRow(TMatch* m)
{
    const int P = m->FPlanning;
    // Tested before the consolation type is looked at, so this row reads "C-3/4" in a triple plate
    // too, where the other rows of its block start with "P-".
    if (P == 101003) {
        m->FRoundName = KConsolation + KThirdPlace;
        return;
    }
    if (D.FConsolation == ctFullFeedIn) {
        m->FRoundName = KConsolation + FullFeedIn(P % 100000);
        return;
    }
    QString prefix = KConsolation;
    int relative = P % 100000;
    if (D.FConsolation == ctTriplePlate) {
        // The blocks are tested from the highest down, because a row above 300000 also passes the
        // lower limits. 302001 becomes prefix "CP-" and relative 2001, which is level 2 and gives
        // "CP-SF".
        if (P > 300000) {
            prefix = KConsolationPlate;
            relative = P - 300000;
        } else if (P > 200000) {
            prefix = KSecondPlate;
            relative = P - 200000;
        } else {
            prefix = KPlate;
            relative = P - 100000;
        }
    }
    const int level = relative / 1000;
    // Levels count up towards the first round, while the LTA form counts rounds from the start.
    // With ConsolationLevels() at 4 and a draw of 32, level 4 gives "C-1 (16)".
    if (level >= 1 && level <= 3)
        m->FRoundName = prefix + LastRoundName(level);
    else if (LTA)
        m->FRoundName = prefix + KPlaces.arg(D.ConsolationLevels() - level + 1).arg(D.FDrawSize / 2);
    else
        m->FRoundName = prefix + RoundOf(Pow2(level));
}

// The columns of a full feed-in consolation: feed-in columns keep their size, the others halve it.
QString TNamer::FullFeedIn(int relative)
{
    const int size = D.FDrawSize;
    const int h = D.GetLastFeedInRound() / 2;
    // At most ten feed-in columns (twenty columns in all); a last feed-in round below 2 feeds none.
    const int feedIns =
        h >= 1 ? std::clamp(qRound(std::log2(double(size)) - std::log2(double(h))), 0, 10) : 0;
    // Halving columns, feed-in columns and one more together. A draw of 16 whose last feed-in
    // round is 4 has h = 2, three feed-ins and V = 4 + 3 + 1 = 8.
    const int V = (size > 1 ? int(std::ceil(std::log2(double(size)))) : 0) + feedIns + 1;
    // Columns count from 1 at the first round, slot 0 stays unused. For the 16 draw with three
    // feed-ins the loop fills 16, 16, 8, 8, 4, 4, 2, 1.
    std::vector<int> sizes(size_t(std::max(V, 0)) + 1, 0);
    int current = size;
    for (int k = 1; k <= V; ++k) {
        sizes[size_t(k)] = current;
        const bool feedIn = k % 2 == 1 && k <= 2 * feedIns - 1;
        if (!feedIn)
            current /= 2;
    }
    // Levels count from the final and columns from the first round, so the index is turned round:
    // with V = 8, level 1 is column 8. A level outside the columns gets an empty name.
    const int c = V - relative / 1000 + 1;
    if (c < 1 || c > V)
        return QString();
    int s = sizes[size_t(c)];
    bool merged = false;
    // The second of two equal columns is named as the qualifying step of the next smaller one. In
    // the sizes 16, 16, 8, 8, 4, 4, 2, 1 column 6 has s = 4, is halved to 2 and becomes "SF-Q",
    // while column 5 stays "QF".
    if (c > 1 && sizes[size_t(c - 1)] == s) {
        s /= 2;
        merged = true;
    }
    // A column of s matches is the round of 2s players.
    QString name;
    // The bit test lets through powers of two only; another size leaves the name empty.
    if (s >= 1 && s <= 512 && (s & (s - 1)) == 0)
        name = KnockOutRoundName(2LL * s);
    return merged ? name + KQualifying : name;
}

void TNamer::Compass(TMatch* m) const
{
    const int P = m->FPlanning;
    const int distance = L + 1 - m->FRoundNr;
    QString round;
    // The last round holds a section's final and its place matches: 201001 gives "NE-Final",
    // 201003 gives "NE-3/4".
    if (distance == 1)
        round = P % 100000 == 1001 ? KFinal : KPlaceRange.arg(P % 1000).arg(P % 1000 + 1);
    else if (distance == 2 || distance == 3)
        round = LastRoundName(distance);
    else {
        // Sections after the first count their levels within the section.
        const int rounds = L + 1 - (P % 100000) / 1000;
        // This is a round number, not a number of players: with four levels, a row on level 4
        // gives 4 + 1 - 4 = 1 and reads "R1".
        if (rounds >= 1)
            round = RoundOf(rounds);
    }
    const int section = P / 100000;
    m->FRoundName = (section >= 1 && section <= 7 ? KCompass[size_t(section)] : QString()) + round;
}

void TNamer::ContinuousFeedIn(TMatch* m) const
{
    const int P = m->FPlanning;
    const int level = P / 1000;
    const int position = P % 1000;
    const int V = L + 1;
    // Place rows, and rows above the top level of the main tree, go by places on levels 1 to 3 and
    // by their round number beyond. The table at the end may still replace what is set here.
    if (drawgen::IsPlaceRow(level, position) || level > V) {
        if (level >= 1 && level <= 3)
            m->FRoundName = PlaceRangeName(level, position);
        else
            m->FRoundName = RoundOf(m->FRoundNr);
    } else {
        const int distance = L + 1 - m->FRoundNr;
        if (distance >= 1 && distance <= 3)
            m->FRoundName = LastRoundName(distance);
        else if (distance >= 4 && distance <= 8)
            m->FRoundName = RoundOf(Pow2(level));
    }
    // The rows of the feed-in side.
    struct TFixed {
        int From, To;
        QString Name;
    };
    // Ranges of planning numbers, both ends included. They are applied last and overwrite the name
    // found above, so 2003 reads "C-SF" whether or not it is a place row.
    const std::array<TFixed, 6> fixed = {{{2003, 2004, KConsolation + KSemiFinal},
                                          {3005, 3008, KConsolation + KSemiFinal + KQualifying},
                                          {4009, 4012, KConsolation + KQuarterFinal},
                                          {5017, 5024, KConsolation + KQuarterFinal + KQualifying},
                                          {6033, 6040, KConsolation + RoundOf(16)},
                                          {7033, 7048, KConsolation + RoundOf(16) + KQualifying}}};
    for (const TFixed& f : fixed)
        if (P >= f.From && P <= f.To)
            m->FRoundName = f.Name;
}

void TNamer::RankingSystem(TMatch* m) const
{
    const int level = m->FPlanning / 1000;
    const int position = m->FPlanning % 1000;
    if (drawgen::IsPlaceRow(level, position)) {
        if (level == 1 || level == 2)
            m->FRoundName = PlaceRangeName(level, position);
        else if (level == 3)
            m->FRoundName = KConsolationPlate + QStringLiteral(" ") + KQuarterFinal;
        else if (level == 4)
            m->FRoundName = KConsolationPlate + QStringLiteral(" ") + RoundOf(16);
    } else {
        // Level 1 is the final. Rows above level 4 keep the empty name that Name() gave them.
        static const std::array<QString, 4> names = {KFinal, KSemiFinal, KQuarterFinal, RoundOf(16)};
        if (level >= 1 && level <= 4)
            m->FRoundName = names[size_t(level - 1)];
    }
}

void TNamer::Name()
{
    // The range tests below lean on the order of the draw type enumerators; a type inserted among
    // them changes which branch it takes.
    const int type = int(D.FDrawType);
    // The bare round number is the name for these types. A row with round number 0 keeps the name
    // it has.
    if (type >= dtProgressiveKnockout && type <= dtSwissLadder) {
        for (TMatch* m : *D.FMatches)
            if (m->FRoundNr != 0)
                m->FRoundName = QString::number(m->FRoundNr);
        return;
    }
    // Other types have no round names.
    if (type < dtElimination || type > dtRankingSystem16_5)
        return;
    for (TMatch* m : *D.FMatches) {
        if (!m->IsMatch())
            continue;
        // Cleared first, because several branches set no name for levels they do not know and an
        // old name would otherwise remain.
        m->FRoundName.clear();
        const int P = m->FPlanning;
        const int level = P / 1000;
        switch (type) {
        case dtElimination:
            if (P > 100000)
                ConsolationRow(m);
            else
                MainRow(m, true);
            break;
        case dtMonrad:
            MainRow(m, true);
            break;
        case dtCompass:
            Compass(m);
            break;
        case dtQualifying: {
            const int round = L - level + 1;
            m->FRoundName = LTA ? KPlaces.arg(round).arg(D.FDrawSize) : RoundOf(round);
            break;
        }
        case dtMatchplay: {
            const bool consolation = P > 100000;
            // Draw lines lie on level 5, so level 4 is round 1. For a consolation row 104001 the
            // level is 104, and 104 % 100 = 4 gives round 1 too: "C-R1".
            const int round = 5 - (consolation ? level % 100 : level);
            const QString name = LTA ? KPlaces.arg(round).arg(D.FDrawSize) : RoundOf(round);
            m->FRoundName = consolation ? KConsolation + name : name;
            break;
        }
        case dtContinuousFeedIn:
            ContinuousFeedIn(m);
            break;
        case dtAMT: {
            static const std::array<QString, 8> names = {KFinal, KSemiFinal, KQuarterFinal + KQualifying,
                                                         KQuarterFinal, RoundOf(16) + KQualifying, RoundOf(16),
                                                         RoundOf(32), RoundOf(64)};
            if (level >= 1 && level <= 8)
                m->FRoundName = names[size_t(level - 1)];
            break;
        }
        case dtRankingSystem16_5:
            RankingSystem(m);
            break;
        default:  // the round robins
            // Reached by each type of the accepted range that has no case above.
            m->FRoundName = KRoundRobin + QString::number(m->FRoundNr);
            break;
        }
    }
}

} // namespace

QString KnockOutRoundName(long long players)
{
    if (players < 2)
        return QString();
    if (players == 2)
        return KFinal;
    if (players == 4)
        return KSemiFinal;
    if (players == 8)
        return KQuarterFinal;
    // The number need not be a power of two: 6 players give "R6".
    return RoundOf(players);
}

// The limits must stay the same as in KnockOutRoundName; a case added to one belongs in the other.
QString KnockOutRoundTitle(long long players)
{
    if (players < 2)
        return QString();
    if (players == 2)
        return QStringLiteral("Final");
    if (players == 4)
        return QStringLiteral("Semifinals");
    if (players == 8)
        return QStringLiteral("Quarterfinals");
    return QStringLiteral("Round of %1").arg(players);
}

void TDraw::InitRoundNames()
{
    // Reads FRoundNr and FPlanning of the rows, so it has to follow InitRoundNrs() whenever the
    // round numbers change.
    TNamer(*this).Name();
}
