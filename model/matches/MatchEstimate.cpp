// The match estimate of an event (how many matches its draws will have and how long they take) and
// the draw settings it is computed from, with their short comma text kept per band of entry counts.
#include "model/draws/DrawGeneratorRows.h"
#include "model/OrvaneTournament.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace model;

namespace {

int RoundedShare(int size, double share)
{
    return int(Round(size * share));
}

// Round(log2(n)); 0 for a size below 1, which has no rounds.
int RoundedRounds(int n)
{
    return n >= 1 ? drawgen::RoundLog2(n) : 0;
}

// m is the expected number of entrants and s the draw size. The result is held at zero or more, so
// an empty elimination draw gives 0 and not -1.
int MainDrawMatchEstimate(const TEventSettings& es, int m, int s)
{
    int count = 0;
    switch (es.FMainDrawType) {
    // A knock-out of m entrants takes m - 1 matches. When qualification draws feed it, their
    // number sets the places instead of m: four draws with two links each fill 8 places and give 7
    // matches.
    case dtElimination:
        if (es.FNumQualifications < 1 || es.FQualificationType < 1)
            count = m - 1;
        else
            count = es.FNumLinks == 2 ? 2 * es.FNumQualifications - 1 : es.FNumQualifications - 1;
        // The play-offs come on top of the knock-out, not in its place.
        if (es.FPlayOffSize > 0)
            count += es.FPlayOffSize / 2 - 1;
        if (es.FConsolationPlayOffSize > 0)
            count += es.FConsolationPlayOffSize / 2 - 1;
        break;
    case dtRoundRobin:
        // m * (m - 1) is even, so the halving is exact: 4 players give 6 matches per draw.
        count = m * (m - 1) / 2 * es.FNumMainDraws;
        break;
    case dtMonrad:
        // Rounds come from the draw size but pairs from the entrants, with one left over when m is
        // odd: s = 16 and m = 13 give 4 * 6 = 24.
        count = RoundedRounds(s) * (m / 2);
        break;
    case dtRoundRobinHomeAndAway:
        count = m * (m - 1);
        break;
    case dtCompass:
        count = 32;
        break;
    case dtMatchplay:
        count = 24;
        break;
    case dtRoundRobin3Times:
        count = int(Round(m * (m - 1) * 1.5));
        break;
    case dtRoundRobin4Times:
        count = 2 * m * (m - 1);
        break;
    default:
        break;
    }
    return std::max(count, 0);
}

// Players dealt one at a time to the draws in turn: how many each of them gets.
std::vector<int> DealPlayers(int players, int draws)
{
    // Ten players over four draws give 3, 3, 2, 2. Without draws the result is empty, and the
    // loop's test on draws keeps the modulo from dividing by zero.
    std::vector<int> perDraw(size_t(std::max(draws, 0)), 0);
    for (int i = 0; i < players && draws > 0; ++i)
        ++perDraw[size_t(i % draws)];
    return perDraw;
}

int QualificationMatchEstimate(const TEventSettings& es, int m, int s, int n)
{
    const int q = es.FNumQualifications;
    if (q < 1)
        return 0;
    int count = 0;
    switch (es.FQualificationType) {
    case dtElimination:
        // s - q entrants go straight into the main draw, so n - s + q remain to qualify, capped by
        // the places on offer. With n = 40, s = 32 and four draws of 4 that is 12 players, 3 per
        // draw and 8 matches.
        for (const int p : DealPlayers(std::min(q * es.FQualificationSize, n - s + q), q))
            count += std::max(p - 1, 0);
        break;
    case dtRoundRobin:
        // No direct places are taken off here: 14 players in four groups of 4 are dealt as 4, 4,
        // 3, 3 and play 6 + 6 + 3 + 3 = 18 matches.
        for (const int p : DealPlayers(std::min(q * es.FQualificationSize, n), q))
            count += p * (p - 1) / 2;
        break;
    case dtQualifying:
        count = m - es.FQualificationEndSize;
        break;
    default:
        break;
    }
    return std::max(count, 0);
}

} // namespace

int ConsolationMatchCount(int consolation, int m, int s, int byes)
{
    const int h = s / 2;
    const int r75 = RoundedShare(s, 0.75);
    const int r875 = RoundedShare(s, 0.875);
    const int r625 = RoundedShare(s, 0.625);
    const int r50 = RoundedShare(s, 0.5);
    int count = 0;
    switch (consolation) {
    case ctFirstRound:
    case ctCustom:
        // The first round has h - byes real matches, whose losers play a knock-out: 32 places with
        // 4 byes give 12 losers and 11 matches.
        count = h - byes - 1;
        break;
    case ctFirstMatch:
        // With s = 32 the sum grows with the entrants and levels off from 24 on: m = 20 gives 7 +
        // 8 - 4 = 11, m = 28 gives 11 + 8 - 4 = 15.
        count = (m <= r75 ? s / 4 - 1 : m - h - 1) + s / 4 - std::abs(r75 - m);
        break;
    case ctFullFeedIn: {
        const int n = RoundedRounds(h);
        int v = 1;
        for (int i = 1; i <= n; ++i) {
            // The last two rounds count once, the earlier ones double because main-draw losers are
            // fed in there. s = 32 has four rounds and gives 1 + 2 + 8 + 16 = 27 before the byes
            // come off.
            count += i <= 2 ? v : 2 * v;
            v *= 2;
        }
        count -= byes;
        break;
    }
    case ctTriplePlate: {
        const bool odd = m % 2 != 0;
        // The three plates are estimated apart and added. With s = 32 and m = 26 they are 15, 26 -
        // 24 + 4 - 1 = 5 and 7, together 27.
        const int first = m <= r75 ? m - 1 - s / 4 : (odd ? h - 2 : h - 1);
        int second = 0;
        if (m <= r75)
            second = s / 8 - 1;
        else if (m < r875)
            second = m - r75 + s / 8 - 1;
        else
            second = odd ? s / 4 - 2 : s / 4 - 1;
        const int third = m <= r625 ? m - r50 + s / 8 - 1 : s / 4 - 1;
        count = first + second + third;
        break;
    }
    case ctRepechageSemiFinalist:
        switch (s) {
        case 8: count = 4; break;
        case 16: count = 8; break;
        case 32: count = 12; break;
        case 64: count = 16; break;
        case 128: count = 20; break;
        case 256: count = 24; break;
        default: break;
        }
        break;
    case ctRepechageAllRounds:
        switch (s) {
        case 8: count = 4; break;
        case 16: count = 12; break;
        case 32: count = 28; break;
        case 64: count = 60; break;
        case 128: count = 124; break;
        default: break;
        }
        if (byes < count)
            count -= byes;
        break;
    default:
        break;
    }
    return std::max(count, 0);
}

void TEvent::CalculateMatches(const TEventSettings* eventSettings)
{
    TotalMatches = 0;
    NumMainDrawMatches = 0;
    NumQualificationMatches = 0;
    NumConsolationMatches = 0;
    if (!eventSettings)
        return;
    const TEventSettings& es = *eventSettings;
    const TTournament* t = GetTournament();
    const int withdrawals = t ? t->FJudoCalculationWithDrawals : 0;
    const int s = es.FMainDrawSize;
    const int n = NumCompleteTeams();
    // Expected withdrawals come off as a percentage and the rest is rounded up: 28 entrants at 10
    // percent give 25.2, so 26, and 6 byes in a draw of 32.
    const int m = int(std::ceil((1.0 - withdrawals / 100.0) * std::min(s, n)));
    const int byes = std::max(s - m, 0);

    NumMainDrawMatches = MainDrawMatchEstimate(es, m, s);
    NumConsolationMatches = ConsolationMatchCount(es.FConsolation, m, s, byes);
    // n goes along as well as m, because m is capped at the main draw size and would hide the
    // entrants who have to qualify.
    NumQualificationMatches = QualificationMatchEstimate(es, m, s, n);
    TotalMatches = NumMainDrawMatches + NumConsolationMatches + NumQualificationMatches;
    // Contest time in minutes, the break between matches in seconds.
    FDuration = TotalMatches >= 1 ? TotalMatches * FContestTime + (TotalMatches - 1) * es.FMatchBreak / 60 : 0;
}

// --- draw settings

TDrawSetting* TDrawSettings::AddDrawSetting(const QString& name, TDrawType drawType, int drawSize, int drawEndSize,
                                            int drawGroup, bool qualification, int stageType, int playOffSize,
                                            int consolation, int consolationPlayOffSize, int lastFeedInRound,
                                            int position)
{
    TDrawSetting* item = Add();
    item->FName = name;
    item->FDrawType = drawType;
    item->FDrawSize = drawSize;
    item->FDrawEndSize = drawEndSize;
    item->FDrawGroup = drawGroup;
    item->FQualification = qualification;
    item->FStageType = stageType;
    item->FPlayOffSize = playOffSize;
    item->FConsolation = consolation;
    item->FConsolationPlayOffSize = consolationPlayOffSize;
    item->FLastFeedInRound = lastFeedInRound;
    item->FPosition = position;
    return item;
}

// The third text of a band has the item order of SetCommaText. For 5-6 entrants it means a main
// draw of 4 fed by two qualification draws of 3, which gives FNumLinks = 2 because 2 * 2 <= 4.
const std::array<TEventSettingsBand, 8>& EventSettingsBands()
{
    static const std::array<TEventSettingsBand, 8> bands = {{
        {"Event4", "2-4", "2,4,0,0,0,0,0"},
        {"Event6", "5-6", "1,4,0,0,2,2,3"},
        {"Event8", "7-8", "1,8,0,0,0,0,0"},
        {"Event16", "9-16", "1,16,0,0,0,0,0"},
        {"Event32", "17-32", "1,32,0,0,0,0,0"},
        {"Event64", "33-64", "1,64,0,0,0,0,0"},
        {"Event128", "65-128", "1,128,0,0,0,0,0"},
        {"Event256", "129-256", "1,256,0,0,0,0,0"},
    }};
    return bands;
}

QString TEventSettings::CommaText() const
{
    // The seven items in the order they are read, the consolation's play-off size after them, so that
    // a stored text reads back as it was written.
    TStringList items;
    // FNumLinks is left out, since SetCommaText derives it again from the items written here.
    for (const int value : {FMainDrawType, FMainDrawSize, FConsolation, FPlayOffSize, FQualificationType,
                            FNumQualifications, FQualificationSize, FConsolationPlayOffSize})
        items.Add(QString::number(value));
    return items.CommaText();
}

void TEventSettings::SetCommaText(const QString& value)
{
    TStringList items;
    items.SetCommaText(value);
    const int given = items.Count();
    // Padding makes the reads up to index 6 valid, and a blank item takes the default given at its
    // read, such as 32 for the main draw size.
    while (items.Count() < 7)
        items.Add(QString());
    FMainDrawType = StrToIntDef(items.Strings(0), 1);
    FMainDrawSize = StrToIntDef(items.Strings(1), 32);
    FConsolation = StrToIntDef(items.Strings(2), 0);
    FPlayOffSize = StrToIntDef(items.Strings(3), 0);
    FQualificationType = StrToIntDef(items.Strings(4), 0);
    FNumQualifications = StrToIntDef(items.Strings(5), 0);
    FQualificationSize = StrToIntDef(items.Strings(6), 0);
    // Texts of seven items carry the consolation's play-off size in the fourth.
    FConsolationPlayOffSize = given >= 8 ? StrToIntDef(items.Strings(7), 0) : FPlayOffSize;
    // Two links per qualification draw are used when the main draw has room for them: 4 draws into
    // 8 places give 2, 5 draws give 1. MainDrawMatchEstimate counts its places from this.
    FNumLinks = 2 * FNumQualifications <= FMainDrawSize ? 2 : 1;
}
