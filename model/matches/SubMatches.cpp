// The rubbers of a team match: how a team match makes them from its event's templates, how the
// rubber lists and the template lists sort, and the lookup of a rubber by type.
#include "model/core/EnumTexts.h"
#include "model/OrvaneTournament.h"
#include "model/core/ModelRoutines.h"

#include "foundation/Helpers.h"
#include "foundation/ShellHelpers.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <vector>

using namespace model;

namespace {

// The short name of a match type and, when the type occurs more than once, the rubber's number.
QString MatchTypeNameOf(int matchType, int matchTypeNo)
{
    QString name = MatchTypeCode(matchType);
    if (matchTypeNo != 0)
        name += QString::number(matchTypeNo);
    return name;
}

// The rank of a match type in the running order: badminton plays men's events first, the other
// sports women's; the generic singles and doubles follow; everything else comes last.
int MatchTypeRank(int matchType, int sport)
{
    if (sport == spBadminton) {
        switch (matchType) {
        case mtcMenSingles:
            return 1;
        case mtcWomenSingles:
            return 2;
        case mtcMenDoubles:
            return 3;
        case mtcWomenDoubles:
            return 4;
        case mtcMixedDoubles:
            return 5;
        default: break;
        }
    } else {
        switch (matchType) {
        case mtcWomenSingles:
            return 1;
        case mtcMenSingles:
            return 2;
        case mtcWomenDoubles:
            return 3;
        case mtcMenDoubles:
            return 4;
        case mtcMixedDoubles:
            return 5;
        default: break;
        }
    }
    if (matchType == mtcSingles)
        return 101;
    if (matchType == mtcDoubles)
        return 102;
    return 999;
}

int SportOf(const TSubMatch* subMatch)
{
    const TTournament* t = subMatch->GetTournament();
    return t ? t->FSport : 0;
}

int KeyMatchTypeRank(const TSubMatch* a, const TSubMatch* b)
{
    const int sport = SportOf(a);
    return CompareValues(MatchTypeRank(a->FMatchType, sport), MatchTypeRank(b->FMatchType, sport));
}

TDateTime TeamMatchPlayTime(const TSubMatch* subMatch)
{
    return subMatch->FMatch ? subMatch->FMatch->FPlayTime : 0.0;
}

int KeyPlayTime(const TSubMatch* a, const TSubMatch* b)
{
    return CompareDateTime(TeamMatchPlayTime(a), TeamMatchPlayTime(b));
}

int KeyPlayTimeMidnightAsEnd(const TSubMatch* a, const TSubMatch* b)
{
    return CompareDateTimeMidnightAsEnd(TeamMatchPlayTime(a), TeamMatchPlayTime(b));
}

int KeyMatchID(const TSubMatch* a, const TSubMatch* b)
{
    return CompareValues(a->FMatchID, b->FMatchID);
}

// Rubbers and the event's rubber templates share these keys.
constexpr auto KeyMatchOrder = [](const auto* a, const auto* b) {
    return CompareValues(a->FMatchOrder, b->FMatchOrder);
};
constexpr auto KeyMatchType = [](const auto* a, const auto* b) {
    return CompareValues(a->FMatchType, b->FMatchType);
};
constexpr auto KeyMatchTypeNo = [](const auto* a, const auto* b) {
    return CompareValues(a->FMatchTypeNo, b->FMatchTypeNo);
};

bool HasAnyPlayer(const TSubMatch* subMatch)
{
    return subMatch->FTeam1Player1 || subMatch->FTeam1Player2 || subMatch->FTeam1Player3 ||
           subMatch->FTeam2Player1 || subMatch->FTeam2Player2 || subMatch->FTeam2Player3;
}

// The match types that make rubbers, in the order the team match makes them.
constexpr std::array<int, 12> kRubberMatchTypes = {1, 2, 3, 4, 5, 101, 102, 103, 11, 12, 13, 14};

}  // namespace

// --- lookups

TSubMatch* TSubMatchList::ItemByMatchType(int matchType, int matchTypeNo) const
{
    if (matchType == 0)
        return nullptr;
    for (TSubMatch* sm : *this)
        if (sm->FMatchType == matchType && sm->FMatchTypeNo == matchTypeNo)
            return sm;
    return nullptr;
}

// --- sorts of the rubber lists

void TSubMatchList::Sort()
{
    ExchangeSort([](const TSubMatch* a, const TSubMatch* b) {
        return FirstKeyDifference(a, b, KeyPlayTimeMidnightAsEnd, KeyMatchID, KeyMatchType);
    });
}

void TSubMatchList::SortPlayOrder()
{
    ExchangeSort([](const TSubMatch* a, const TSubMatch* b) {
        return FirstKeyDifference(a, b, KeyMatchID, KeyMatchOrder, KeyMatchTypeRank, KeyMatchTypeNo);
    });
}

void TSubMatchList::SortMatchTypeOrder()
{
    ExchangeSort([](const TSubMatch* a, const TSubMatch* b) {
        return FirstKeyDifference(a, b, KeyPlayTime, KeyMatchID, KeyMatchTypeRank, KeyMatchTypeNo, KeyMatchOrder);
    });
}

void TSubMatchList::SortDateCourtTime()
{
    ExchangeSort([](const TSubMatch* a, const TSubMatch* b) {
        const TDateTime ta = TeamMatchPlayTime(a);
        const TDateTime tb = TeamMatchPlayTime(b);
        int r = CompareValues(DateOf(ta), DateOf(tb));
        if (r == 0 && a->FCourt && b->FCourt) {
            r = CompareValues(a->FCourt->FSortOrder, b->FCourt->FSortOrder);
            if (r == 0)
                r = CompareText(a->FCourt->FName, b->FCourt->FName);
        }
        if (r == 0)
            r = CompareValues(TimeOf(ta), TimeOf(tb));
        return r;
    });
}

// --- rubber templates

QString TEventSubMatch::GetMatchTypeName() const
{
    return MatchTypeNameOf(FMatchType, FMatchTypeNo);
}

void TEventSubMatchList::SortMatchOrder()
{
    ExchangeSort([](const TEventSubMatch* a, const TEventSubMatch* b) {
        return FirstKeyDifference(a, b, KeyMatchOrder, KeyMatchType, KeyMatchTypeNo);
    });
}

void TEventSubMatchList::SortMatchType()
{
    ExchangeSort([](const TEventSubMatch* a, const TEventSubMatch* b) {
        return FirstKeyDifference(a, b, KeyMatchType, KeyMatchTypeNo);
    });
}

QString TEventSubMatchList::AsString() const
{
    QString text;
    for (const TEventSubMatch* tmpl : *this)
        text += tmpl->GetMatchTypeName();
    return text;
}

// --- a rubber's own texts

QString TSubMatch::GetMatchTypeName() const
{
    return MatchTypeNameOf(FMatchType, FMatchTypeNo);
}

// --- making the rubbers of a team match

void TMatch::CreateSubMatches()
{
    TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    TTournament* t = GetTournament();
    if (!event || !t)
        return;
    TEventSubMatchList& templates = *event->FEventSubMatches;
    templates.SortMatchType();
    FSubMatches->SortMatchTypeOrder();

    bool added = false;
    // Stored rubbers whose number changed: the number is part of what the database keeps.
    std::vector<TSubMatch*> renumbered;
    for (const int matchType : kRubberMatchTypes) {
        int k = 0;
        for (const TEventSubMatch* tmpl : templates)
            if (tmpl->FMatchType == matchType)
                ++k;
        std::vector<TSubMatch*> ofType;
        for (TSubMatch* sm : *FSubMatches)
            if (sm->FMatchType == matchType)
                ofType.push_back(sm);
        const int n = int(ofType.size());
        if (n < k) {
            int no = 0;
            for (TSubMatch* sm : ofType) {
                ++no;
                const int newNo = k < 2 ? 0 : no;
                if (sm->FMatchTypeNo != newNo) {
                    sm->FMatchTypeNo = newNo;
                    if (sm->FID > 0)
                        renumbered.push_back(sm);
                }
            }
            for (int i = n + 1; i <= k; ++i) {
                TSubMatch* sm = t->SubMatches->Add();
                sm->SetMatch(this);
                sm->FMatchType = matchType;
                sm->FCode = NewGUIDString();
                sm->FMatchTypeNo = k < 2 ? 0 : i;
                added = true;
            }
        } else if (k < n) {
            for (TSubMatch* sm : ofType)
                if ((k == 0 || sm->FMatchTypeNo > k) && sm->FWinner == wnNone && !HasAnyPlayer(sm))
                    sm->Delete();
        }
    }

    if (added) {
        templates.SortMatchOrder();
        for (const TEventSubMatch* tmpl : templates) {
            TSubMatch* sm = FSubMatches->ItemByMatchType(tmpl->FMatchType, tmpl->FMatchTypeNo);
            if (sm && sm->FMatchOrder != tmpl->FMatchOrder) {
                sm->FMatchOrder = tmpl->FMatchOrder;
                if (sm->FID > 0) {
                    sm->Save();
                    std::erase(renumbered, sm);
                }
            }
        }
    }
    // A stored rubber that only changed its number is saved once as well.
    for (TSubMatch* sm : renumbered)
        sm->Save();
    FSubMatches->SortPlayOrder();
}
