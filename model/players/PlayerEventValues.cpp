// The ranking, rating, level, points and rating-number value of a player that counts for an event,
// and the seeding values derived from them.
#include "model/OrvaneTournament.h"

#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Ranking type and ranking edition are never narrowed for a player's event values.
TRankingCategory* PlayerValueCategory(int gender, int gameType, int minAge, int maxAge, TPlayerLevel* level,
                                      TParaClass* paraClass)
{
    // Without a loaded tournament there are no categories to search, so the callers below get a
    // null category instead of a crash.
    if (!Tournament)
        return nullptr;
    return Tournament->RankingCategories->FindCategory(gender, gameType, minAge, maxAge, 0, 0, level, paraClass);
}

// Open, mixed, boys' and girls' values fail this test, so only a player recorded as gdMen or
// gdWomen can stand in for an event's gender.
bool IsPersonGender(int gender)
{
    return gender == gdMen || gender == gdWomen;
}

// Value of the first band whose upper bound holds the rank (bands start at 1); 0 outside them.
struct RankBand {
    // Inclusive bound: a rank equal to it still belongs to the band.
    int Upper;
    int Value;
};

// Bands must be listed by ascending Upper, because the scan stops at the first bound that holds
// the rank. In GroupJuniorMenBands, rank 5 passes over 1, 2 and 4 and stops at 6, which gives 7.
template <size_t N>
int RankBandValue(const RankBand (&bands)[N], int rank, int fallback)
{
    // Rank 0 means unranked. Without this test it would satisfy the first bound and earn the best
    // value.
    if (rank < 1)
        return fallback;
    for (const RankBand& b : bands)
        if (rank <= b.Upper)
            return b.Value;
    return fallback;
}

// These turn a professional rank into a place on the junior scale, so that VirtualSeedRanking can
// compare the two directly. A rank past the last bound has no junior equivalent.
constexpr RankBand VirtualSeedMenBands[] = {{250, 1},  {350, 2},  {450, 4},  {500, 6}, {550, 12},
                                            {600, 18}, {650, 24}, {700, 30}, {750, 35}};
constexpr RankBand VirtualSeedWomenBands[] = {{150, 1},  {175, 2},  {200, 4},  {225, 6},  {250, 8}, {275, 11},
                                              {300, 14}, {325, 19}, {350, 24}, {375, 29}, {400, 35}};

// Junior bands hold only odd values and professional bands only even ones, for men and women
// alike, so the two lists interleave and never tie in PlayerRankingGroup. The bound 99999 gives
// ranked juniors outside the named bands the last group.
constexpr RankBand GroupJuniorMenBands[] = {{1, 1}, {2, 3}, {4, 5}, {6, 7}, {15, 9}, {99999, 11}};
constexpr RankBand GroupProMenBands[] = {{250, 2}, {350, 4}, {450, 6}, {500, 8}, {550, 10}};
constexpr RankBand GroupJuniorWomenBands[] = {{1, 1},   {2, 3},   {4, 5},   {6, 7},   {8, 9},   {11, 11},
                                              {14, 13}, {19, 15}, {24, 17}, {29, 19}, {35, 21}, {99999, 23}};
constexpr RankBand GroupProWomenBands[] = {{150, 2},  {175, 4},  {200, 6},  {225, 8},  {250, 10}, {275, 12},
                                           {300, 14}, {325, 16}, {350, 18}, {375, 20}, {400, 22}};

// Points of the team rating scale by ten times a rating, rounded.
int LTATeamRatingPoints(int rating10)
{
    // The position in the table sets the points: the first key is worth 32 and the last 1. A
    // rating of 3.2 arrives as 32, sits at index 5 and gives 32 - 5 = 27. The constant 32 is the
    // table's length, so the two must change together.
    static const int Keys[] = {11, 12, 21, 22, 31, 32, 41, 42, 51, 52, 61, 62, 71, 72, 81, 82,
                               91, 92, 101, 102, 111, 112, 113, 114, 121, 122, 123, 124, 131, 132, 133, 134};
    for (int i = 0; i < int(std::size(Keys)); ++i)
        if (Keys[i] == rating10)
            return 32 - i;
    // A value that is not in the table scores 0, which LTATeamRating leaves out of its average.
    return 0;
}

// The tournament's category text as a number, for the seniors edition's categories without doubles points.
int SeniorCategoryCode()
{
    if (Edition() != 6 || !Tournament)
        return 0;
    // Text that is not a whole number yields 0, a code that SeniorCategoryWithoutSinglesPoints
    // does not list, so singles points then count as usual.
    bool ok = false;
    int code = Tournament->FCategory.trimmed().toInt(&ok);
    return ok ? code : 0;
}

// The flag adds codes 105 to 109 to the set: SeniorSeedPointsDoubles asks for them, DoOAGPoints
// does not.
bool SeniorCategoryWithoutSinglesPoints(int code, bool upTo109)
{
    return code == 22 || code == 23 || code == 27 || (code >= 88 && code <= 90) ||
           (upTo109 && code >= 105 && code <= 109);
}

// Keeps four decimals, for example 3.14159 becomes 31415.9, then 31416, then 3.1416.
double RoundRatingTo4(double value)
{
    // nearbyint follows the default rounding mode: to the nearest, ties to even.
    return std::nearbyint(value * 10000.0) / 10000.0;
}

} // namespace

// Takes the better, meaning lower, of the junior and professional groups. A man with junior rank 5
// (group 7) and professional rank 300 (group 4) lands in group 4. The marker 999 lies above all
// group values, so a missing rank loses the comparison; if both are missing, the result is 0.
int PlayerRankingGroup(int seedRankingJunior, int seedRankingPro, int gender)
{
    int junior = 999;
    int pro = 999;
    if (gender == gdMen) {
        junior = RankBandValue(GroupJuniorMenBands, seedRankingJunior, 999);
        pro = RankBandValue(GroupProMenBands, seedRankingPro, 999);
    } else if (gender == gdWomen) {
        junior = RankBandValue(GroupJuniorWomenBands, seedRankingJunior, 999);
        pro = RankBandValue(GroupProWomenBands, seedRankingPro, 999);
    } else {
        return 0;
    }
    int group = std::min(junior, pro);
    return group == 999 ? 0 : group;
}

// The checks run from the most specific source to the most general, and the first that applies
// decides: organization, then edition, then ranking categories, then the player's own ranking
// fields. Moving one changes which ranking counts. A result of 0 means no ranking.
int TPlayer::EventRanking(const TEvent* event) const
{
    if (!event || !Tournament)
        return 0;
    const TTournament& t = *Tournament;
    // An event without a minimum age has 0 here and so takes the first of the two values.
    if (TournamentOrganization() == 52)
        return event->FMinAge < 30 ? FDTBRGJUAK : FDTBRGSEN;
    if (Edition() == 5) {
        if (event->FMaxAge == 14)
            return FSeedRankingJunior14;
        if (event->FMaxAge == 16)
            return FSeedRankingJunior16;
        return 0;
    }
    if (Edition() == 2)
        return FSeedRankingJunior;
    // The beach rankings reach a player only as entries of the edition's own categories (never in the ranking
    // fields), so the event's ranking is the rank in its category.
    if (Edition() == 8)
        return BeachSeedRank(event);
    // Once categories are in use the ranking fields are ignored, so a player without a matching
    // category has no ranking, even if FRanking1 is filled.
    if (UseRankingCategories) {
        TRankingCategory* category = EventRankingCategory(event);
        return category ? FRankingEntries->RankingCategoryRank(category) : 0;
    }
    // A mixed event without its own ranking uses the doubles one if that is in use, and otherwise
    // the singles ranking.
    int base = FRanking1;
    if (event->IsDoubles()) {
        if (t.FUseMixedRanking && event->FGender == gdMixed)
            base = FRanking3;
        else if (t.FUseDoublesRanking)
            base = FRanking2;
    }
    // An age-group ranking replaces the base value completely, even when it is 0. Only an age
    // without a field of its own, such as 13, goes on to the senior test and then to the base.
    if (t.FUseJuniorRanking) {
        switch (event->FMaxAge) {
        case 12: return FRanking12;
        case 14: return FRanking14;
        case 16: return FRanking16;
        case 18: return FRanking18;
        default: break;
        }
    }
    if (t.FUseSeniorRanking) {
        switch (event->FMinAge) {
        case 35: return FRanking35;
        case 40: return FRanking40;
        case 45: return FRanking45;
        case 50: return FRanking50;
        case 55: return FRanking55;
        case 60: return FRanking60;
        case 65: return FRanking65;
        case 70: return FRanking70;
        case 75: return FRanking75;
        case 80: return FRanking80;
        default: break;
        }
    }
    return base;
}

// Finds the category in two stages: first the event's gender and game type are rewritten to what
// the tournament really keeps rankings for, then the lookup runs from the exact ages to the
// general category. Later rewrites override earlier ones, so their order matters.
TRankingCategory* TPlayer::EventRankingCategory(const TEvent* event) const
{
    if (!event || !Tournament)
        return nullptr;
    const TTournament& t = *Tournament;
    const int org = TournamentOrganization();
    int g = event->FGender;
    int type = event->FEventType;
    TPlayerLevel* level = event->FMaxLevel;
    TParaClass* para = event->FParaClass;
    // Returns before the rewriting below, so these open doubles events keep their own gender and
    // type.
    if (org == 34 && (event->FMaxAge == 8 || event->FMaxAge == 10) && type == gtDoubles && g == gdAnyGender)
        return PlayerValueCategory(g, type, event->FMinAge, event->FMaxAge, level, para);
    // All events from 35 up share the single category that starts at 35; an event for 50 and over
    // is looked up there too.
    if (org == 71 && event->FMinAge >= 35)
        return PlayerValueCategory(g, type, 35, 0, level, para);

    const bool personGender = IsPersonGender(FGender);
    int a = g;
    // An open event normally reads the ranking of the player's own gender. Two organizations keep
    // the open value for the lookup.
    if (g == gdAnyGender && org != 42 && org != 128 && personGender)
        a = FGender;
    // Without a mixed ranking that applies, the player's own gender is used. With senior rankings
    // on and senior mixed rankings off, a woman in a mixed 40+ event is looked up among the women.
    if (g == gdMixed && personGender &&
        ((t.FUseSeniorRanking && !t.FUseSeniorMixedRanking && event->FMinAge >= 30) || !t.FUseMixedRanking))
        a = FGender;
    // Doubles falls back to singles when no doubles ranking covers the event's age group, or when
    // none is kept at all. The junior test starts at 1 because a maximum age of 0 sets no limit.
    if (type == gtDoubles &&
        ((t.FUseJuniorRanking && !t.FUseJuniorDoublesRanking && event->FMaxAge >= 1 && event->FMaxAge <= 21) ||
         (t.FUseSeniorRanking && !t.FUseSeniorDoublesRanking && event->FMinAge >= 30) || !t.FUseDoublesRanking))
        type = gtSingles;
    // Overrides both gender choices above: a ranking shared by all genders is looked up as
    // gdMixed.
    if (t.FUseGenderLessRanking)
        a = gdMixed;
    // Must follow the doubles step, because a doubles event reduced to singles is meant to match
    // here as well.
    if (org == 3 && type == gtSingles)
        a = gdMixed;
    if (org == 89) {
        type = gtSingles;
        a = 0;
    }
    TRankingCategory* found = PlayerValueCategory(a, type, event->FMinAge, event->FMaxAge, level, para);
    // Badminton events also match a category whose maximum age is one year lower: if nothing is
    // found for 17, 16 is tried.
    if (!found && t.FSport == spBadminton && event->FMaxAge < 20)
        found = PlayerValueCategory(a, type, event->FMinAge, event->FMaxAge - 1, level, para);
    if (found)
        return found;
    // Where age rankings are in use, a missing age category means no ranking; the general one must
    // not stand in for it.
    if (t.FUseSeniorRanking || t.FUseJuniorRanking)
        return nullptr;
    // The general category has no age limits, level or para class. For an open event the player's
    // own gender gets a last try.
    found = PlayerValueCategory(a, type, 0, 0, nullptr, nullptr);
    if (!found && (a == 0 || a == gdAnyGender) && personGender)
        found = PlayerValueCategory(FGender, type, 0, 0, nullptr, nullptr);
    return found;
}

// Looks up the event's exact values and ignores the tournament's ranking flags, unlike
// EventRankingCategory. In edition 7 an open event is the exception: men and women are read from
// the boys' and girls' categories, and doubles counts as singles.
int TPlayer::Rank(const TEvent* event) const
{
    if (!event)
        return 0;
    int g = event->FGender;
    int type = event->FEventType;
    if (Edition() == 7 && g == gdAnyGender) {
        if (FGender == gdWomen)
            g = gdGirls;
        else if (FGender == gdMen)
            g = gdBoys;
        if (type == gtDoubles)
            type = gtSingles;
    }
    return FRankingEntries->RankingCategoryRank(
        PlayerValueCategory(g, type, event->FMinAge, event->FMaxAge, event->FMaxLevel, event->FParaClass));
}

QString TPlayer::RankAsString(const TEvent* event) const
{
    int rank = Rank(event);
    return rank ? QString::number(rank) : QString();
}

QString TPlayer::EventRankingAsString(const TEvent* event) const
{
    // The seniors' and wheelchair lists give the rank in the event's category; a ranking typed into the
    // player's fields still shows where there is none.
    int rank = Edition() == 6 || Edition() == 7 ? Rank(event) : 0;
    // In edition 7 a missing category rank stays blank. In the other editions EventRanking fills
    // the gap, and outside edition 6 it is the only source.
    if (rank == 0 && Edition() != 7)
        rank = EventRanking(event);
    return rank ? QString::number(rank) : QString();
}

// Ranks this player for the event of the team's first entry; later entries of the team have no
// influence.
int TPlayer::TeamRanking(const TPlayer* team) const
{
    if (!team || team->FEntries->IsEmpty())
        return 0;
    return EventRanking(team->FEntries->GetEntry(0)->FEvent);
}

// In an open event a woman's rank counts double, so 8 becomes 16. No rank stays 0 either way.
int TPlayer::WheelSeedRank(const TEvent* event) const
{
    int rank = Rank(event);
    return event && event->FGender == gdAnyGender && FGender == gdWomen ? rank * 2 : rank;
}

int TPlayer::BeachSeedRank(const TEvent* event) const
{
    return Rank(event);
}

// Walks up the age groups in steps of five years and takes the first rank found. For a 40+ event
// it tries 40, 45, 50 and 55. The rank of an older group counts unchanged, whereas
// SeniorCategoryPoints reduces its points.
int TPlayer::SeniorSeedRank(const TEvent* event) const
{
    if (!event)
        return 0;
    int rank = 0;
    for (int k : {0, 5, 10, 15}) {
        rank = FRankingEntries->RankingCategoryRank(PlayerValueCategory(
            event->FGender, event->FEventType, event->FMinAge + k, event->FMaxAge, event->FMaxLevel, event->FParaClass));
        if (rank > 0)
            break;
    }
    return rank;
}

// Compares the event's own age group at full value with the next three at 70, 40 and 10 percent,
// and keeps the highest. With 100 points at the minimum age and 160 five years up, 160 * 0.7 = 112
// wins. The result is never below 0.
double TPlayer::SeniorCategoryPoints(int gender, int gameType, int maxAge, int minAge) const
{
    auto points = [&](int min) {
        return FRankingEntries->RankingCategoryPoints(
            PlayerValueCategory(gender, gameType, min, maxAge, nullptr, nullptr));
    };
    double best = std::max(0.0, points(minAge));
    const std::pair<int, double> steps[] = {{5, 0.7}, {10, 0.4}, {15, 0.1}};
    for (const auto& [k, weight] : steps) {
        double b = points(minAge + k) * weight;
        if (b > best)
            best = b;
    }
    return best;
}

double TPlayer::SeniorSeedPoints(const TEvent* event) const
{
    if (!event)
        return 0;
    return SeniorCategoryPoints(event->FGender, event->FEventType, event->FMaxAge, event->FMinAge);
}

// Gives the higher of the singles and doubles points. In edition 6 a mixed event reads singles
// from the player's own gender, while the second value still uses the event's gender and type.
double TPlayer::SeniorSeedPointsDoubles(const TEvent* event) const
{
    if (!event)
        return 0;
    int g = event->FGender;
    if (Edition() == 6 && g == gdMixed && IsPersonGender(FGender))
        g = FGender;
    const int code = SeniorCategoryCode();
    double singles = SeniorCategoryWithoutSinglesPoints(code, true)
                         ? 0.0
                         : SeniorCategoryPoints(g, gtSingles, event->FMaxAge, event->FMinAge);
    return std::max(singles, SeniorSeedPoints(event));
}

double TPlayer::OAGPoints(const TEvent* event) const
{
    if (!event || !Tournament)
        return 0;
    // The age group comes from the player's birth date and gender, not from the event's minimum
    // age.
    const int ageGroup = Tournament->CalcEntryAgeGroup(FDateOfBirth, FGender);
    return FRankingEntries->RankingCategoryPoints(
        PlayerValueCategory(event->FGender, event->FEventType, ageGroup, 0, nullptr, nullptr));
}

double TPlayer::DoOAGPoints(const TEvent* event) const
{
    // Both sources return 0 for a null event, so no check is needed here.
    const double singles = SeniorCategoryWithoutSinglesPoints(SeniorCategoryCode(), false) ? 0.0 : SiOAGPoints(event);
    return std::max(singles, OAGPoints(event));
}

// Uses the player's own gender and singles whatever the event is, and takes the first age group
// with points at full weight, without the reductions of SeniorCategoryPoints.
double TPlayer::SiOAGPoints(const TEvent* event) const
{
    if (!event)
        return 0;
    double points = 0;
    for (int k : {0, 5, 10, 15}) {
        points = FRankingEntries->RankingCategoryPoints(
            PlayerValueCategory(FGender, gtSingles, event->FMinAge + k, event->FMaxAge, nullptr, nullptr));
        if (points > 0)
            break;
    }
    return points;
}

double TPlayer::EventPoints(const TEvent* event) const
{
    if (!event || !Tournament)
        return 0;
    // Edition 6 is tested first and uses the event's exact values, without the rewriting in
    // EventRankingCategory.
    if (Edition() == 6)
        return FRankingEntries->RankingCategoryPoints(PlayerValueCategory(
            event->FGender, event->FEventType, event->FMinAge, event->FMaxAge, nullptr, nullptr));
    if (UseRankingCategories)
        return FRankingEntries->RankingCategoryPoints(EventRankingCategory(event));
    if (!event->IsDoubles())
        return FPoints1;
    // A mixed event counts the doubles points unless the tournament keeps mixed points separately.
    return Tournament->FUseMixedPoints && event->FGender == gdMixed ? FPoints3 : FPoints2;
}

QString TPlayer::EventPointsAsString(const TEvent* event) const
{
    return PointsToText(EventPoints(event));
}

int TPlayer::EventAcceptRanking(const TEvent* event) const
{
    if (!event)
        return 0;
    // Only singles events for 14 and 16 have an acceptance ranking in this edition.
    if (Edition() == 5) {
        if (event->IsDoubles())
            return 0;
        if (event->FMaxAge == 14)
            return FAcceptRankingJunior14;
        if (event->FMaxAge == 16)
            return FAcceptRankingJunior16;
        return 0;
    }
    return Edition() == 2 ? FAcceptRankingJunior : 0;
}

// Lets a professional rank improve a junior one. A woman ranked 180 gets virtual rank 4: with
// junior rank 3 she keeps 3, with junior rank 10 she gets 4.
int TPlayer::VirtualSeedRanking(const TEvent*) const
{
    int virtualRank = 0;
    if (FGender == gdMen)
        virtualRank = RankBandValue(VirtualSeedMenBands, FSeedRankingPro, 0);
    else if (FGender == gdWomen)
        virtualRank = RankBandValue(VirtualSeedWomenBands, FSeedRankingPro, 0);
    int result = FSeedRankingJunior;
    // Junior rank 0 needs its own branch, since the minimum would pick that 0 over a real virtual
    // rank.
    if (virtualRank != 0)
        result = FSeedRankingJunior == 0 ? virtualRank : std::min(virtualRank, FSeedRankingJunior);
    // Players with neither rank get a value that places them behind all others.
    return result == 0 ? 999999 : result;
}

int TPlayer::RankingGroup() const
{
    return PlayerRankingGroup(FSeedRankingJunior, FSeedRankingPro, FGender);
}

// A missing rating entry and an unknown match type both give 0, which the callers treat as
// unrated.
double TPlayer::FindPlayerRating(int ratingType, int matchType) const
{
    const TRatingEntry* r = FRatingEntries->FindRatingType(ratingType);
    if (!r)
        return 0;
    switch (matchType) {
    case 1: return r->FRating1;
    case 2: return r->FRating2;
    case 3: return r->FRating3;
    default: return 0;
    }
}

double TPlayer::EventRating(const TEvent* event) const
{
    if (!event || !Tournament)
        return 0;
    // This case reads the same value as RatingPAsString and returns it unrounded.
    if (TournamentOrganization() == 104 && event->FGrading == 14)
        return FindPlayerRating(3, 2);
    int matchType = 1;
    // A mixed event falls back to the doubles rating, and then to singles, when the tournament
    // does not use the closer one.
    if (event->IsDoubles()) {
        if (Tournament->FUseMixedRating && event->FGender == gdMixed)
            matchType = 3;
        else if (Tournament->FUseDoublesRating)
            matchType = 2;
    }
    return RoundRatingTo4(FindPlayerRating(1, matchType));
}

QString TPlayer::EventRatingAsString(const TEvent* event) const
{
    return RatingToText(EventRating(event));
}

QString TPlayer::EventLevelAsString(const TEvent* event) const
{
    const TPlayerLevel* level = EventLevel(event);
    return level ? level->FName : QString();
}

// Only singles and doubles values exist, so a mixed event that counts as doubles uses the doubles
// number.
double TPlayer::EventQVR(const TEvent* event) const
{
    if (!FTPlayerQVR || !event)
        return 0;
    return event->IsDoubles() ? FTPlayerQVR->FQVRDoublesPoints : FTPlayerQVR->FQVRSinglesPoints;
}

int TPlayer::EventQVRConfidence(const TEvent* event) const
{
    if (!FTPlayerQVR || !event)
        return 0;
    return event->IsDoubles() ? FTPlayerQVR->FQVRDoublesConfidence : FTPlayerQVR->FQVRSinglesConfidence;
}

QString TPlayer::EventQVRAsString(const TEvent* event) const
{
    return QVRToText(EventQVR(event));
}

QString TPlayer::EventQVRConfAsString(const TEvent* event) const
{
    int confidence = EventQVRConfidence(event);
    return confidence ? QString::number(confidence) : QString();
}

namespace {

// The UTR value that counts for an event and its status.
std::pair<double, int> ChosenUTR(const TPlayerUTR* utr, const TEvent* event)
{
    if (!utr || !event)
        return {0.0, 0};
    if (!event->IsDoubles())
        return {utr->FSinglesPoints, utr->FSinglesStatus};
    const bool singlesFirm = utr->FSinglesStatus == 1;
    const bool doublesFirm = utr->FDoublesStatus == 1;
    bool useDoubles;
    // Status 1 outweighs a higher number: singles 7.5 with status 1 beats doubles 8.2 with status
    // 2. When both or neither have status 1, the higher value wins, and doubles wins a tie.
    if (singlesFirm != doublesFirm)
        useDoubles = doublesFirm;
    else
        useDoubles = utr->FDoublesPoints >= utr->FSinglesPoints;
    return useDoubles ? std::pair{utr->FDoublesPoints, utr->FDoublesStatus}
                      : std::pair{utr->FSinglesPoints, utr->FSinglesStatus};
}

} // namespace

double TPlayer::EventUTR(const TEvent* event) const
{
    return ChosenUTR(FTPlayerUTR.get(), event).first;
}

int TPlayer::EventUTRStatus(const TEvent* event) const
{
    int status = ChosenUTR(FTPlayerUTR.get(), event).second;
    // Status 0, which also stands for a player without UTR data, becomes a large number so that it
    // ranks behind real statuses.
    return status == 0 ? 9999 : status;
}

QString TPlayer::EventUTRAsString(const TEvent* event) const
{
    return UTRToText(EventUTR(event));
}

QString TPlayer::EventUTRCBRAsString(const TEvent*) const
{
    if (!FTPlayerUTR)
        return QString();
    switch (FTPlayerUTR->FColorBallRating) {
    case 101: return QStringLiteral("G1");
    case 102: return QStringLiteral("G2");
    case 103: return QStringLiteral("G3");
    case 111: return QStringLiteral("O1");
    case 112: return QStringLiteral("O2");
    case 121: return QStringLiteral("R1");
    default: return QString();
    }
}

// Averages the points of up to numPlayers members. Ratings 1.2 and 3.1 score 31 and 28, which
// gives 29.5. A team with no scoring member gets 0.
double TPlayer::LTATeamRating(int numPlayers) const
{
    TPlayerList members;
    for (int i = 0; i < FTeamPlayers->Count(); ++i) {
        const TTeamPlayer* tp = FTeamPlayers->Get(i);
        // Only links that point back to this team and have a player are counted.
        if (tp->FTeam == this && tp->FPlayer)
            members.Add(tp->FPlayer);
    }
    // The order decides who counts, because the loop below stops after the first numPlayers
    // members.
    members.SortRating1();
    int total = 0;
    int scored = 0;
    for (int i = 0; i < members.Count() && i < numPlayers; ++i) {
        double rating = members.GetPlayer(i)->FindPlayerRating(1, 1);
        // An unrated member still takes one of the numPlayers places but does not pull the average
        // down.
        if (rating == 0)
            continue;
        // Rounding is needed because a decimal rating times ten may land just below the whole
        // number, and truncation would then miss its key.
        int points = LTATeamRatingPoints(int(std::lround(rating * 10)));
        if (points > 0) {
            total += points;
            ++scored;
        }
    }
    return scored ? double(total) / scored : 0.0;
}

QString TPlayer::Rating1AsString() const
{
    // Shows the stored rating without the four-decimal rounding that EventRating applies.
    return RatingToText(FindPlayerRating(1, 1));
}

QString TPlayer::Rating2AsString() const
{
    return RatingToText(FindPlayerRating(1, 2));
}

QString TPlayer::Rating3AsString() const
{
    return RatingToText(FindPlayerRating(1, 3));
}

QString TPlayer::RatingPAsString() const
{
    return RatingToText(FindPlayerRating(3, 2));
}

QString TPlayer::Points1AsString() const
{
    return PointsToText(FPoints1);
}

QString TPlayer::Points2AsString() const
{
    return PointsToText(FPoints2);
}

QString TPlayer::Points3AsString() const
{
    return PointsToText(FPoints3);
}

QString TPlayer::QVR1AsString() const
{
    // A player without this record shows an empty text; the formatter is only called for a stored
    // value.
    return FTPlayerQVR ? QVRToText(FTPlayerQVR->FQVRSinglesPoints) : QString();
}

QString TPlayer::QVR2AsString() const
{
    return FTPlayerQVR ? QVRToText(FTPlayerQVR->FQVRDoublesPoints) : QString();
}

QString TPlayer::UTR1AsString() const
{
    return FTPlayerUTR ? UTRToText(FTPlayerUTR->FSinglesPoints) : QString();
}

QString TPlayer::UTR2AsString() const
{
    return FTPlayerUTR ? UTRToText(FTPlayerUTR->FDoublesPoints) : QString();
}
