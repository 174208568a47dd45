// An entry's acceptance-method codes per rule set and the rankings, ratings and points it
// contributes to the acceptance and seeding orders, combined over its players.
#include "model/OrvaneTournament.h"

#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"

#include <algorithm>

namespace {

// Substitutes for missing values, large so that an ascending order puts the entry last. Two of the
// largest add up to 1999998, so a pair's sum stays far inside an int.
constexpr int EntryRankSubstitute = 999999;
constexpr int EntryGroupSubstitute = 999;
constexpr int EntryLevelSubstitute = 99999;

// Zero and negative ranks both count as unranked here.
int RankOrSubstitute(int rank)
{
    return rank > 0 ? rank : EntryRankSubstitute;
}

bool HasSinglesQVR(const TPlayer* p)
{
    return p->FTPlayerQVR && p->FTPlayerQVR->FQVRSinglesPoints != 0;
}

// The lower of two rankings, 0 counting as unranked; 0 again when both are unranked.
int BestOfTwoRankings(int first, int second)
{
    // Without the substitution an unranked 0 would win the minimum: 0 and 40 must give 40. When
    // both are unranked the substitute comes out and is turned back into 0.
    int best = std::min(RankOrSubstitute(first), RankOrSubstitute(second));
    return best == EntryRankSubstitute ? 0 : best;
}

// The player's singles entry that decides the team competition's doubles acceptance: the first singles
// entry, or the last one in an event of the given age limit.
const TEntry* LtaSinglesEntry(const TPlayer* player, int maxAge)
{
    const TEntry* found = nullptr;
    for (int i = 0; i < player->FEntries->Count(); ++i) {
        const TEntry* e = player->FEntries->GetEntry(i);
        // Entries without an event are skipped, so a caller may read FEvent of the result without
        // testing it; the result itself is nil when the player has no singles entry.
        if (!e->FEvent || e->FEvent->IsDoubles())
            continue;
        if (!found || e->FEvent->FMaxAge == maxAge)
            found = e;
    }
    return found;
}

// One unranked partner makes the whole pair unranked. A plain sum of 0 and 12 would give 12 and
// rank that pair ahead of one with 10 and 11.
int SumWhenBothSet(int a, int b)
{
    return a == 0 || b == 0 ? 0 : a + b;
}

} // namespace

// Membership of a list is not stored on the entry: this and the four tests below look for a stage
// entry in a stage of that type, so they follow each change to the stage entries.
bool TEntry::IsOnMainList() const
{
    return FStageEntries->FindStageType(stMainDraw) != nullptr;
}

bool TEntry::IsOnQualList() const
{
    return FStageEntries->FindStageType(stQualifying) != nullptr;
}

bool TEntry::IsOnPreQualList() const
{
    return FStageEntries->FindStageType(stPreQualifying) != nullptr;
}

bool TEntry::IsOnReserveList() const
{
    return FStageEntries->FindStageType(stAlternates) != nullptr;
}

bool TEntry::IsOnExcludeList() const
{
    return FStageEntries->FindStageType(stExclude) != nullptr;
}

// The rule sets are tried in a fixed order: the team competition, the beach edition, then the
// general rules. The first two return before the sign-in, accept-type and gender tests, so those
// tests do not apply to them.
QString TEntry::AcceptMethod(int stageType) const
{
    if (!FEvent)
        return QString();
    const bool doubles = FEvent->IsDoubles();
    if (TournamentOrganization() == 17) {
        if (!doubles)
            return QStringLiteral("A");
        if (!FPlayer1 || !FPlayer2)
            return QString();
        int sameAge = 0;
        int otherAge = 0;
        for (const TPlayer* p : {FPlayer1, FPlayer2}) {
            const TEntry* singles = LtaSinglesEntry(p, FEvent->FMaxAge);
            if (!singles || !singles->IsOnMainList())
                continue;
            // Only partners whose deciding singles entry is on the main list get this far. Two in
            // this age limit give A, one of each kind B, one here with nothing elsewhere C, and
            // the rest D, which includes two main-list places that are both in other age limits.
            if (singles->FEvent->FMaxAge == FEvent->FMaxAge)
                ++sameAge;
            else
                ++otherAge;
        }
        if (sameAge == 2)
            return QStringLiteral("A");
        if (sameAge == 1)
            return otherAge == 1 ? QStringLiteral("B") : QStringLiteral("C");
        return QStringLiteral("D");
    }
    if (Edition() == 8)
        return BeachAcceptMethod();

    const int matchType = FEvent->MatchType();
    // Singles need a sign-in only for the qualifying; for another stage an entry not signed in
    // still gets a code. The doubles test after this one asks for the sign-in whatever the stage.
    if ((matchType == mtcMenSingles || matchType == mtcWomenSingles) && stageType == stQualifying && FSignedIn == 0)
        return QString();
    if ((matchType == mtcMenDoubles || matchType == mtcWomenDoubles || matchType == mtcMixedDoubles) &&
        FSignedIn == 0)
        return QString();
    // An event whose gender is neither men nor women gets no code from here on, nor does an entry
    // without an accept type.
    if (FAcceptType == 0 || (FEvent->FGender != gdMen && FEvent->FGender != gdWomen))
        return QString();

    if (doubles) {
        if (!FPlayer1 || !FPlayer2)
            return QString();
        // The leading blank has a lower character code than a letter, so entered pairs sort before
        // the signed-in pairs, whose codes run from Aa to Af.
        if (FEntered)
            return QStringLiteral(" ADE");
        int pros = 0;
        int federation = 0;
        for (const TPlayer* p : {FPlayer1, FPlayer2}) {
            // Each player is counted once, and a professional ranking hides a federation ranking,
            // so the two counts add up to two at most.
            if (p->FProRankingSi7Day > 0 || p->FProRankingDo7Day > 0)
                ++pros;
            else if (p->FRankingSi7Day > 0 || p->FRankingDo7Day > 0)
                ++federation;
        }
        // The order of the tests matters: a single professional reaches the d case only after the
        // b case has taken the pairs with a federation-ranked partner. So one professional with an
        // unranked partner gives Ad, one federation-ranked player with an unranked partner Ae, and
        // two unranked players Af.
        QChar letter = QLatin1Char('f');
        if (pros == 2)
            letter = QLatin1Char('a');
        else if (pros == 1 && federation == 1)
            letter = QLatin1Char('b');
        else if (federation == 2)
            letter = QLatin1Char('c');
        else if (pros == 1)
            letter = QLatin1Char('d');
        else if (federation == 1)
            letter = QLatin1Char('e');
        return QStringLiteral("A") + letter;
    }

    if (!FPlayer1)
        return QString();
    const TPlayer* p = FPlayer1;
    // Entered players are judged by their acceptance rankings and the others by their 7-day
    // rankings. The codes A to E of the first group sort before F to I2 of the second, so an
    // entered player without any ranking (D2) still precedes a signed-in professional (F).
    if (FEntered) {
        QString code;
        if (p->FAcceptProRanking > 0)
            code = QStringLiteral("A");
        else if (p->FAcceptRanking > 0)
            code = QStringLiteral("B");
        else if (HasSinglesQVR(p))
            code = QStringLiteral("C");
        else
            code = p->FAcceptNationalRanking > 0 ? QStringLiteral("D1") : QStringLiteral("D2");
        // A reserved-place status on the stage entry of the asked stage type replaces the ranking
        // code, so even a player who would be A drops to E. The same entry can therefore have
        // different codes for different stages.
        if (const TStageEntry* se = FStageEntries->FindStageType(stageType)) {
            switch (se->FStatus) {
            case escJuniorReserved:
            case escIR:
            case escJuniorRegionalReserved:
            case escQVRDA:
            case escU16QVRRR:
                return QStringLiteral("E");
            default:
                break;
            }
        }
        return code;
    }
    if (p->FProRankingSi7Day > 0)
        return QStringLiteral("F");
    if (p->FRankingSi7Day > 0)
        return QStringLiteral("G");
    if (HasSinglesQVR(p))
        return QStringLiteral("H");
    // A national ranking counts here only when the player's ranking country is set as well.
    return p->FNationalRanking > 0 && p->FRankingCountry ? QStringLiteral("I1") : QStringLiteral("I2");
}

QString TEntry::JuniorAcceptMethod() const
{
    if (FSignedIn == 0 || !FPlayer1 || !FEvent)
        return QString();
    const TPlayer* p = FPlayer1;
    if (!FEntered)
        return p->FSeedRankingJunior > 0 ? QStringLiteral("D") : QStringLiteral("E");
    if (p->FAcceptRankingJunior > 0)
        return QStringLiteral("A");
    const int g = FEvent->FGender;
    const bool menOrBoys = g == gdMen || g == gdBoys;
    const bool womenOrGirls = g == gdWomen || g == gdGirls;
    // The limit stays 0 for other accept types and genders, and the range test below then fails
    // for every ranking. Example: a boy without a junior acceptance ranking but with professional
    // ranking 600 gets C under accept type 1 (limit 550) and A under accept type 2 (limit 750).
    int limit = 0;
    if (FAcceptType == 1)
        limit = menOrBoys ? 550 : womenOrGirls ? 350 : 0;
    else if (FAcceptType == 2)
        limit = menOrBoys ? 750 : womenOrGirls ? 500 : 0;
    if (p->FAcceptRankingPro >= 1 && p->FAcceptRankingPro <= limit)
        return QStringLiteral("A");
    return QStringLiteral("C");
}

void TEntry::JuniorDoublesNumMainDraw(int& numSinglesMainDraw, int& numSinglesQualorMainWC) const
{
    // The outputs are cleared before the event test, so the caller gets zeros even for an entry
    // without an event.
    numSinglesMainDraw = 0;
    numSinglesQualorMainWC = 0;
    if (!FEvent)
        return;
    for (const TPlayer* p : {FPlayer1, FPlayer2}) {
        if (!p)
            continue;
        for (int i = 0; i < p->FEntries->Count(); ++i) {
            const TEntry* e = p->FEntries->GetEntry(i);
            if (!e->FEvent || e->FEvent->FEventType != gtSingles || e->FEvent->FMaxAge != FEvent->FMaxAge)
                continue;
            if (const TStageEntry* main = e->FStageEntries->FindStageType(stMainDraw)) {
                // This relies on the numeric order of the status constants: a status above the
                // wild card is a main-draw place, the wild card itself goes to the second count,
                // and a lower status counts nowhere. Reordering or inserting constants changes the
                // doubles codes.
                if (main->FStatus > escWildCard)
                    ++numSinglesMainDraw;
                else if (main->FStatus == escWildCard)
                    ++numSinglesQualorMainWC;
            } else if (e->FStageEntries->FindStageType(stQualifying)) {
                // Reached only without a main-draw stage entry, so a singles entry that stands in
                // both stages is counted once at most.
                ++numSinglesQualorMainWC;
            }
        }
    }
}

int TEntry::JuniorDoublesNumRanked() const
{
    int count = 0;
    for (const TPlayer* p : {FPlayer1, FPlayer2}) {
        if (!p)
            continue;
        // Editions other than the two handled here leave the count at 0, which gives the letter C
        // in the doubles code.
        if (Edition() == 2) {
            // With a limit of 0 for other genders the professional test cannot succeed, and only a
            // junior seed ranking makes the player count as ranked.
            const int proLimit = p->FGender == gdMen ? 750 : p->FGender == gdWomen ? 500 : 0;
            if (p->FSeedRankingJunior > 0 || (p->FSeedRankingPro >= 1 && p->FSeedRankingPro <= proLimit))
                ++count;
        } else if (Edition() == 5) {
            if (p->EventRanking(FEvent) > 0)
                ++count;
        }
    }
    return count;
}

QString TEntry::JuniorAcceptMethodDoubles() const
{
    if (FSignedIn == 0 || !FPlayer2)
        return QString();
    int mainDraw = 0;
    int qualOrWildCard = 0;
    JuniorDoublesNumMainDraw(mainDraw, qualOrWildCard);
    // The digit grades the pair's singles places and comes first in the code, so it outweighs the
    // ranking letter. Example: one main-draw place, one qualifying place and two ranked players
    // give 2A; the same rankings with no singles place give 6A.
    QChar digit = QLatin1Char('6');
    if (mainDraw == 2)
        digit = QLatin1Char('1');
    else if (mainDraw == 1)
        digit = qualOrWildCard == 1 ? QLatin1Char('2') : qualOrWildCard == 0 ? QLatin1Char('3') : QLatin1Char('6');
    else if (qualOrWildCard == 2)
        digit = QLatin1Char('4');
    else if (qualOrWildCard == 1)
        digit = QLatin1Char('5');
    const int ranked = JuniorDoublesNumRanked();
    const QChar letter = ranked == 2 ? QLatin1Char('A') : ranked == 1 ? QLatin1Char('B') : QLatin1Char('C');
    return QString(digit) + letter;
}

QString TEntry::VendraAcceptMethodDoubles() const
{
    return JuniorAcceptMethodDoubles();
}

QString TEntry::VendraAcceptMethod() const
{
    if (FSignedIn == 0 || !FPlayer1)
        return QString();
    const int accept = FPlayer1->EventAcceptRanking(FEvent);
    if (FEntered)
        return accept != 0 ? QStringLiteral("A") : QStringLiteral("B");
    // For an entry that is not entered, a ranking alone is not enough for C: the accept type must
    // match too, otherwise the code is D.
    if (FAcceptType == 4 && FPlayer1->EventRanking(FEvent) != 0)
        return QStringLiteral("C");
    return QStringLiteral("D");
}

QString TEntry::SeniorAcceptMethod() const
{
    if (FSignedIn == 0 || !FEntered)
        return QString();
    // Of the entered seniors, those with this status (AB) sort before the signed-in ones (C).
    // Other statuses give no code.
    if (FSignedIn == 5)
        return QStringLiteral("AB");
    if (FSignedIn == 1)
        return QStringLiteral("C");
    return QString();
}

QString TEntry::SeniorAcceptMethodDoubles() const
{
    if (FSignedIn == 0 || !FPlayer1 || !FPlayer2 || !Tournament)
        return QString();
    switch (Tournament->FTournamentType) {
    case 1:
    case 3:
    case 4: {
        int withPoints = 0;
        for (const TPlayer* p : {FPlayer1, FPlayer2})
            if (p->SeniorSeedPointsDoubles(FEvent) > 0)
                ++withPoints;
        // Subtracting from 3 lets more partners with points sort earlier: two give A1, one A2,
        // none A3.
        return QStringLiteral("A") + QString::number(3 - withPoints);
    }
    case 2:
    case 5: return FEntered ? QStringLiteral("B1") : QStringLiteral("B2");
    default: return QString();
    }
}

QString TEntry::WheelAcceptMethod() const
{
    return (FSignedIn == 1 || FSignedIn == 6) && FEntered ? QStringLiteral("A") : QString();
}

QString TEntry::WheelAcceptMethodDoubles() const
{
    if (FSignedIn == 0 || !FPlayer1 || !FPlayer2)
        return QString();
    int ranked = 0;
    for (const TPlayer* p : {FPlayer1, FPlayer2})
        if (p->Rank(FEvent) > 0)
            ++ranked;
    return QStringLiteral("A") + QString::number(3 - ranked);
}

QString TEntry::BeachAcceptMethod() const
{
    if (FSignedIn == 0 || !FEvent || !FEvent->IsDoubles())
        return QString();
    // The count indexes the tables below, which have three places each because a pair can reach 0,
    // 1 or 2. A missing partner counts as one without points. Example: one partner with points
    // gives B for an entered pair and E for another.
    int withPoints = 0;
    for (const TPlayer* p : {FPlayer1, FPlayer2})
        if (p && p->EventPoints(FEvent) > 0)
            ++withPoints;
    static const char* const Entered[] = {"C", "B", "A"};
    static const char* const NotEntered[] = {"F", "E", "D"};
    return QString::fromLatin1(FEntered ? Entered[withPoints] : NotEntered[withPoints]);
}

QString TEntry::QVFProDoublesSeedPrio() const
{
    if (!FPlayer1 || !FPlayer2)
        return QStringLiteral("ZZZ");
    int pros = 0;
    int federation = 0;
    for (const TPlayer* p : {FPlayer1, FPlayer2}) {
        if (p->FProRanking2 != 0)
            ++pros;
        else if (p->FRanking2 != 0)
            ++federation;
    }
    if (pros == 2)
        return QStringLiteral("A");
    if (pros == 1 && federation == 1)
        return QStringLiteral("B");
    if (federation == 2)
        return QStringLiteral("C");
    // One ranked partner beside an unranked one ends here too, so such a pair gets the same last
    // priority as an entry with a missing partner.
    return QStringLiteral("ZZZ");
}

void TEntry::CalculateMeritsMD(int& bestSiRnkUsed, int& combinedMerit, int& bestMerit, bool& protectedRankingUsedP1,
                               bool& protectedRankingUsedP2) const
{
    // The output arguments are left untouched for an incomplete pair, so the caller must set them
    // beforehand.
    if (!FPlayer1 || !FPlayer2)
        return;
    const int singles1 = RankOrSubstitute(FPlayer1->FRankingSi7Day);
    const int singles2 = RankOrSubstitute(FPlayer2->FRankingSi7Day);
    // Each player is taken on the better of the two rankings, and a tie goes to singles, also when
    // both are missing. Example: singles 120 and doubles 80 beside singles 60 and doubles 90 give
    // codes 2 and 1, so the combined merit is 3, the best merit 1 and the singles ranking used 60.
    const bool fromSingles1 = singles1 <= RankOrSubstitute(FPlayer1->FRankingDo7Day);
    const bool fromSingles2 = singles2 <= RankOrSubstitute(FPlayer2->FRankingDo7Day);
    const int code1 = fromSingles1 ? 1 : 2;
    const int code2 = fromSingles2 ? 1 : 2;
    combinedMerit = code1 + code2;
    bestMerit = std::min(code1, code2);
    // Keeps the substitute when both players are taken on their doubles rankings.
    bestSiRnkUsed = EntryRankSubstitute;
    if (fromSingles1)
        bestSiRnkUsed = std::min(bestSiRnkUsed, singles1);
    if (fromSingles2)
        bestSiRnkUsed = std::min(bestSiRnkUsed, singles2);
    // The protected flag has to belong to the ranking that was picked: a protected doubles ranking
    // does not count for a player taken on singles.
    protectedRankingUsedP1 = fromSingles1 ? FProtectedRanking1 : FProtectedRanking1D;
    protectedRankingUsedP2 = fromSingles2 ? FProtectedRanking2 : FProtectedRanking2D;
}

namespace {

// A value of the entry over its players: player 1's in singles, the sum of both in doubles; a missing
// player, and a zero value where `zeroIsMissing`, counts as the substitute.
template <class Value>
auto EntryPlayersValue(const TEntry& entry, Value value, decltype(value(nullptr)) substitute, bool zeroIsMissing)
{
    using Result = decltype(value(nullptr));
    // The null test comes before the call, so the callers' lambdas may dereference the player. The
    // value(nullptr) inside decltype is not evaluated; it only names the result type.
    auto one = [&](const TPlayer* p) -> Result {
        if (!p)
            return substitute;
        Result v = value(p);
        return zeroIsMissing && v == 0 ? substitute : v;
    };
    if (!entry.FEvent || !entry.FEvent->IsDoubles())
        return one(entry.FPlayer1);
    // A missing partner pushes the pair behind the complete ones but keeps an order among such
    // pairs: ranking 50 alone gives 1000049 and ranking 80 gives 1000079.
    return Result(one(entry.FPlayer1) + one(entry.FPlayer2));
}

} // namespace

int TEntry::Ranking() const
{
    return EntryPlayersValue(
        *this, [&](const TPlayer* p) { return p->EventRanking(FEvent); }, EntryRankSubstitute, true);
}

int TEntry::RankingGroup() const
{
    return EntryPlayersValue(*this, [](const TPlayer* p) { return p->RankingGroup(); }, EntryGroupSubstitute, true);
}

double TEntry::QVR() const
{
    return EntryPlayersValue(
        *this, [&](const TPlayer* p) { return p->EventQVR(FEvent); }, double(EntryRankSubstitute), true);
}

int TEntry::QVRConfidence() const
{
    // A confidence of 0 is kept as a real value here; the substitute is used just for a missing
    // player.
    return EntryPlayersValue(
        *this, [&](const TPlayer* p) { return p->EventQVRConfidence(FEvent); }, EntryRankSubstitute, false);
}

double TEntry::UTR() const
{
    return EntryPlayersValue(*this, [&](const TPlayer* p) { return p->EventUTR(FEvent); }, 0.0, false);
}

double TEntry::Points() const
{
    return EntryPlayersValue(*this, [&](const TPlayer* p) { return p->EventPoints(FEvent); }, 0.0, false);
}

double TEntry::Rating() const
{
    // With the flag set the substitute is 0, so a missing rating adds nothing to the sum;
    // otherwise it adds 999999.
    const double missing = Tournament && Tournament->FRatingLowToHigh ? 0.0 : double(EntryRankSubstitute);
    return EntryPlayersValue(*this, [&](const TPlayer* p) { return p->EventRating(FEvent); }, missing, true);
}

double TEntry::AvgRating() const
{
    if (!FEvent || !FEvent->IsDoubles())
        return FPlayer1 ? FPlayer1->EventRating(FEvent) : 0.0;
    // A pair without a partner gets 0, not half of one rating. A present player with rating 0 does
    // enter the average: 6 and 0 give 3.
    if (!FPlayer1 || !FPlayer2)
        return 0.0;
    return (FPlayer1->EventRating(FEvent) + FPlayer2->EventRating(FEvent)) / 2;
}

double TEntry::LTAPseudoRating() const
{
    return EntryPlayersValue(
        *this, [&](const TPlayer* p) { return double(LTARatingIndex(p->EventRating(FEvent))); },
        double(EntryRankSubstitute), true);
}

int TEntry::Level() const
{
    int level = 0;
    for (const TPlayer* p : {FPlayer1, FPlayer2}) {
        const TPlayerLevel* l = p ? p->EventLevel(FEvent) : nullptr;
        // Both places are added whatever the event type. An empty second place in singles adds the
        // same 99999 to each entry and leaves their order as it is: level ID 3 gives 100002.
        level += l ? l->ID() : EntryLevelSubstitute;
    }
    return level;
}

double TEntry::TeamRating() const
{
    if (!FPlayer1 || !FEvent)
        return 0.0;
    // The team rating depends on how many singles matches a tie of this event holds, so these are
    // counted first and the number is handed to the first player.
    int singlesRubbers = 0;
    for (int i = 0; i < FEvent->FEventSubMatches->Count(); ++i) {
        switch (FEvent->FEventSubMatches->Get(i)->FMatchType) {
        case mtcMenSingles:
        case mtcWomenSingles:
        case mtcBoysSingles:
        case mtcGirlsSingles:
        case mtcSingles: ++singlesRubbers; break;
        default: break;
        }
    }
    return FPlayer1->LTATeamRating(singlesRubbers);
}

namespace {

// Guard of the combined rankings below: once it holds, the event and both players can be
// dereferenced.
bool IsCompleteDoublesEntry(const TEntry& e)
{
    return e.FEvent && e.FEvent->IsDoubles() && e.FPlayer1 && e.FPlayer2;
}

// Per player the lower of two rankings (0 when both are unranked), summed over the pair.
template <class Pick>
int SumOfBestRankings(const TEntry& e, Pick pick)
{
    int sum = 0;
    for (const TPlayer* p : {e.FPlayer1, e.FPlayer2}) {
        auto [first, second] = pick(p);
        // An unranked player adds 0, so 30 and 45 beside a partner without rankings give 30. A
        // caller cannot tell this sum from that of a ranked pair.
        sum += BestOfTwoRankings(first, second);
    }
    return sum;
}

} // namespace

int TEntry::BestSinglesRanking() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    // Two meanings of missing: 0 for an entry that is not a complete doubles pair, 999999 for a
    // complete pair in which neither player is ranked.
    return std::min(RankOrSubstitute(FPlayer1->FRankingSi7Day), RankOrSubstitute(FPlayer2->FRankingSi7Day));
}

int TEntry::BestDoublesRanking() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    return std::min(RankOrSubstitute(FPlayer1->FRankingDo7Day), RankOrSubstitute(FPlayer2->FRankingDo7Day));
}

int TEntry::CombinedProRanking() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    return SumOfBestRankings(*this, [](const TPlayer* p) {
        return std::pair{p->FProRankingSi7Day, p->FProRankingDo7Day};
    });
}

int TEntry::CombinedPro_or_QVFRanking() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    return SumOfBestRankings(*this, [](const TPlayer* p) {
        // The choice is made per player, so a sum can mix both kinds: professional singles 300
        // beside a partner with federation rankings 150 and 90 gives 390.
        if (p->FProRankingSi7Day == 0 && p->FProRankingDo7Day == 0)
            return std::pair{p->FRankingSi7Day, p->FRankingDo7Day};
        return std::pair{p->FProRankingSi7Day, p->FProRankingDo7Day};
    });
}

int TEntry::CombinedRanking() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    const int matchType = FEvent->MatchType();
    switch (Edition()) {
    case 1:
        if (matchType == mtcMenDoubles)
            return SumOfBestRankings(*this, [](const TPlayer* p) {
                return std::pair{p->FRankingSi7Day, p->FRankingDo7Day};
            });
        return FPlayer1->FRankingDo7Day + FPlayer2->FRankingDo7Day;
    case 2:
        if (matchType == mtcMenDoubles || matchType == mtcBoysDoubles) {
            // The singles ranking has precedence here even when the doubles ranking is better:
            // singles 200 and doubles 50 give 200. The men's case of edition 1 takes the better
            // one instead.
            auto pick = [](const TPlayer* p) { return p->FRankingSi7Day != 0 ? p->FRankingSi7Day : p->FRankingDo7Day; };
            return pick(FPlayer1) + pick(FPlayer2);
        }
        return FPlayer1->FRankingDo7Day + FPlayer2->FRankingDo7Day;
    case 5: return SumWhenBothSet(FPlayer1->EventAcceptRanking(FEvent), FPlayer2->EventAcceptRanking(FEvent));
    default: return 0;
    }
}

int TEntry::CombinedAcceptRanking() const
{
    if (!IsCompleteDoublesEntry(*this) || Edition() != 5)
        return 0;
    return FPlayer1->EventRanking(FEvent) + FPlayer2->EventRanking(FEvent);
}

int TEntry::CombinedSeedRanking() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    const TPlayer* a = FPlayer1;
    const TPlayer* b = FPlayer2;
    switch (Edition()) {
    case 1:
        // Professional rankings go first, per player, as long as the partner has a ranking to add.
        // Example: professional 100 and federation 20 beside a partner with federation 30 alone
        // give 130, not 50. If one partner has neither ranking, the last line adds the federation
        // rankings, the missing one as 0.
        if (a->FProRanking2 != 0 && b->FProRanking2 != 0)
            return a->FProRanking2 + b->FProRanking2;
        if (a->FProRanking2 != 0 && b->FRanking2 != 0)
            return a->FProRanking2 + b->FRanking2;
        if (a->FRanking2 != 0 && b->FProRanking2 != 0)
            return a->FRanking2 + b->FProRanking2;
        return a->FRanking2 + b->FRanking2;
    case 2: return SumWhenBothSet(a->FRanking2, b->FRanking2);
    case 5:
    case 8: return SumWhenBothSet(a->EventRanking(FEvent), b->EventRanking(FEvent));
    default: return 0;
    }
}

int TEntry::CombinedRankWheel() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    return SumWhenBothSet(FPlayer1->WheelSeedRank(FEvent), FPlayer2->WheelSeedRank(FEvent));
}

int TEntry::CombinedJuniorRankingGroup() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    int sum = 0;
    for (const TPlayer* p : {FPlayer1, FPlayer2}) {
        int group = p->RankingGroup();
        // Folds each even group into the odd one below it, so groups 3 and 4 weigh the same. Group
        // 0 becomes -1 and then takes the substitute: groups 4 and 0 give 3 + 999 = 1002.
        if (group % 2 == 0)
            --group;
        sum += group > 0 ? group : EntryGroupSubstitute;
    }
    return sum;
}

int TEntry::CombinedSeedRankingJunior() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    return SumWhenBothSet(FPlayer1->FSeedRankingJunior, FPlayer2->FSeedRankingJunior);
}

int TEntry::CombinedSeedRankingPro() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    return SumWhenBothSet(FPlayer1->FSeedRankingPro, FPlayer2->FSeedRankingPro);
}

int TEntry::CombinedRankingJunior() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    int sum = 0;
    for (const TPlayer* p : {FPlayer1, FPlayer2}) {
        int rank = Edition() == 5 ? p->EventRanking(FEvent) : p->FSeedRankingJunior;
        // Unlike CombinedSeedRankingJunior, one unranked partner does not clear the sum but adds
        // 999999, so half-ranked pairs sort after ranked ones and before pairs without any
        // ranking.
        sum += RankOrSubstitute(rank);
    }
    return sum;
}

int TEntry::CombinedRankingPro() const
{
    if (!IsCompleteDoublesEntry(*this))
        return 0;
    return FPlayer1->FSeedRankingPro + FPlayer2->FSeedRankingPro;
}

int TEntry::VirtualSeedRankingJunior() const
{
    // The event type is not tested here: any entry with two players gets a sum.
    if (!FPlayer1 || !FPlayer2)
        return 0;
    return RankOrSubstitute(FPlayer1->VirtualSeedRanking(FEvent)) +
           RankOrSubstitute(FPlayer2->VirtualSeedRanking(FEvent));
}

// Entry orders that stand without a list, so the lottery can rank bare entries with them.

namespace {

// Wild cards share the rank of the list they come from, so the accept position can decide between
// them. Types without a case keep their own number as rank, so a new accept type takes its place
// by its constant's value.
int AcceptTypeRank(int acceptType)
{
    switch (acceptType) {
    case acMain:
        return 1;
    case acQual:
    case acQualWildCardMain:
        return 2;
    case acAlternate:
    case acAltWildCardMain:
    case acAltWildCardQual:
        return 3;
    case acNone:
        return 99;
    default:
        return acceptType;
    }
}

bool IsOnSiteAcceptType(int acceptType)
{
    return acceptType == acOnSiteAlternate || acceptType == acOnSiteWildCard;
}

const TPlayer* FirstPlayerOf(const TEntry* entry) { return entry ? entry->FPlayer1 : nullptr; }

}  // namespace

int TEntryList::CompareAcceptType(const TEntry* Entry1, const TEntry* Entry2)
{
    return AcceptTypeRank(Entry1->FAcceptType) - AcceptTypeRank(Entry2->FAcceptType);
}

int TEntryList::CompareAcceptPosition(const TEntry* Entry1, const TEntry* Entry2)
{
    // On-site entries are taken as they come, so among themselves their positions do not count.
    if (IsOnSiteAcceptType(Entry1->FAcceptType) && IsOnSiteAcceptType(Entry2->FAcceptType))
        return 0;
    // Position 0 means none and must sort last: against position 3 the difference is 99996, which
    // puts the other entry first.
    const int position1 = Entry1->FAcceptPosition == 0 ? 99999 : Entry1->FAcceptPosition;
    const int position2 = Entry2->FAcceptPosition == 0 ? 99999 : Entry2->FAcceptPosition;
    return position1 - position2;
}

int TEntryList::CompareSeedRankingJunior(const TEntry* Entry1, const TEntry* Entry2)
{
    const TPlayer* player1 = FirstPlayerOf(Entry1);
    const TPlayer* player2 = FirstPlayerOf(Entry2);
    switch (Edition()) {
    case 5: {
        // The player is tested before the entry's event is read, so a nil entry or a missing
        // player ranks as unranked. Both values lie between 1 and 999999, so their difference
        // cannot overflow.
        const int rank1 = RankOrSubstitute(player1 ? player1->EventRanking(Entry1->FEvent) : 0);
        const int rank2 = RankOrSubstitute(player2 ? player2->EventRanking(Entry2->FEvent) : 0);
        return rank1 - rank2;
    }
    case 2: {
        const int rank1 = RankOrSubstitute(player1 ? player1->VirtualSeedRanking(Entry1->FEvent) : 0);
        const int rank2 = RankOrSubstitute(player2 ? player2->VirtualSeedRanking(Entry2->FEvent) : 0);
        if (rank1 != rank2)
            return rank1 - rank2;
        // Equal virtual rankings, two unranked players included, are separated by ranking group.
        return CompareRankingGroup(Entry1, Entry2);
    }
    default:
        return 0;
    }
}

int TEntryList::CompareRankingGroup(const TEntry* Entry1, const TEntry* Entry2)
{
    const TPlayer* player1 = FirstPlayerOf(Entry1);
    const TPlayer* player2 = FirstPlayerOf(Entry2);
    if (!player1 || !player2)
        return 0;
    // The groups are worked out from the seed rankings at each call, so the order follows a
    // changed ranking at once.
    const int group1 = PlayerRankingGroup(player1->FSeedRankingJunior, player1->FSeedRankingPro, player1->FGender);
    const int group2 = PlayerRankingGroup(player2->FSeedRankingJunior, player2->FSeedRankingPro, player2->FGender);
    if (group1 != group2)
        return group1 - group2;
    // For players other than men and women the group is the whole key, and equal groups stay tied.
    if (player1->FGender != gdMen && player1->FGender != gdWomen)
        return 0;
    // Odd groups are the junior-ranked bands, even ones (and no group) the professional-ranked bands.
    if (group1 % 2 != 0)
        return RankOrSubstitute(player1->FSeedRankingJunior) - RankOrSubstitute(player2->FSeedRankingJunior);
    // Both players are in the same group here, so one kind of ranking serves for both sides, and
    // an unranked player sorts last within the group.
    return RankOrSubstitute(player1->FSeedRankingPro) - RankOrSubstitute(player2->FSeedRankingPro);
}
