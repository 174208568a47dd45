// The play order of a team match's rubbers: order templates as lists of play orders, the check that
// no player plays two rubbers in a row, and the automatic choice among the standard templates.
#include "model/OrvaneTournament.h"

#include <array>
#include <utility>

namespace {

// One standard order: the rubbers (match type, number within the type) in the order they are played.
using TRubberOrderTemplate = std::array<std::pair<int, int>, 5>;

// One rubber of each type 1 to 5; the second template is the default.
const std::array<TRubberOrderTemplate, 7> kMixedTeamOrders = {{
    {{{mtcMenDoubles, 0}, {mtcWomenSingles, 0}, {mtcMenSingles, 0}, {mtcWomenDoubles, 0}, {mtcMixedDoubles, 0}}},
    {{{mtcMenSingles, 0}, {mtcWomenSingles, 0}, {mtcMenDoubles, 0}, {mtcWomenDoubles, 0}, {mtcMixedDoubles, 0}}},
    {{{mtcMixedDoubles, 0}, {mtcMenSingles, 0}, {mtcMenDoubles, 0}, {mtcWomenSingles, 0}, {mtcWomenDoubles, 0}}},
    {{{mtcMixedDoubles, 0}, {mtcMenSingles, 0}, {mtcWomenSingles, 0}, {mtcMenDoubles, 0}, {mtcWomenDoubles, 0}}},
    {{{mtcMixedDoubles, 0}, {mtcWomenSingles, 0}, {mtcMenSingles, 0}, {mtcWomenDoubles, 0}, {mtcMenDoubles, 0}}},
    {{{mtcWomenSingles, 0}, {mtcMenSingles, 0}, {mtcWomenDoubles, 0}, {mtcMenDoubles, 0}, {mtcMixedDoubles, 0}}},
    {{{mtcMenDoubles, 0}, {mtcWomenDoubles, 0}, {mtcMenSingles, 0}, {mtcWomenSingles, 0}, {mtcMixedDoubles, 0}}},
}};
constexpr int kMixedTeamDefault = 1;

// Three singles and two doubles of one gender, as (0 singles / 1 doubles, number); the fifth is the
// default.
const std::array<TRubberOrderTemplate, 8> kSingleGenderTeamOrders = {{
    {{{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}}},
    {{{0, 1}, {1, 2}, {0, 2}, {1, 1}, {0, 3}}},
    {{{0, 1}, {0, 2}, {1, 1}, {0, 3}, {1, 2}}},
    {{{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 1}}},
    {{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}}},
    {{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 1}}},
    {{{0, 1}, {1, 1}, {0, 2}, {0, 3}, {1, 2}}},
    {{{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 1}}},
}};
// Counted from 0, so this is the order with the three singles first and then both doubles.
constexpr int kSingleGenderTeamDefault = 4;

void AddOrderTemplate(TMatchPlayerOrderListCollection& lists, const TRubberOrderTemplate& order, bool isDefault)
{
    auto list = std::make_unique<TMatchPlayerOrderList>();
    list->FIsDefault = isDefault;
    for (size_t i = 0; i < order.size(); ++i)
        list->AddPlayOrder(order[i].first, order[i].second, int(i) + 1);
    lists.Items.push_back(std::move(list));
}

void AddSingleGenderTemplates(TMatchPlayerOrderListCollection& lists, int singlesType, int doublesType)
{
    for (size_t k = 0; k < kSingleGenderTeamOrders.size(); ++k) {
        TRubberOrderTemplate order;
        for (size_t i = 0; i < order.size(); ++i) {
            // For a men's team {1, 2} becomes mtcMenDoubles with number 2; the number passes
            // through unchanged.
            const auto [doubles, number] = kSingleGenderTeamOrders[k][i];
            order[i] = {doubles ? doublesType : singlesType, number};
        }
        AddOrderTemplate(lists, order, int(k) == kSingleGenderTeamDefault);
    }
}

} // namespace

// Appends at the end. CheckMatch takes the sequence of Items as the order of play, while
// SetMatchPlayOrder writes the PlayOrder values, so entries must be added in ascending play order
// for the two to agree.
void TMatchPlayerOrderList::AddPlayOrder(int matchType, int matchTypeNo, int playOrder)
{
    auto item = std::make_unique<TMatchPlayOrder>();
    item->MatchType = matchType;
    item->MatchTypeNo = matchTypeNo;
    item->PlayOrder = playOrder;
    Items.push_back(std::move(item));
}

// Compares each rubber with the one just before it. A player may appear in the first and third
// rubbers, but not in the first and second. A rubber the match does not have fails the whole
// order, and a list with fewer than two entries passes because there is no pair to compare.
bool TMatchPlayerOrderList::CheckMatch(const TMatch* match) const
{
    for (size_t i = 1; i < Items.size(); ++i) {
        const TSubMatch* before = match->FSubMatches->ItemByMatchType(Items[i - 1]->MatchType, Items[i - 1]->MatchTypeNo);
        const TSubMatch* after = match->FSubMatches->ItemByMatchType(Items[i]->MatchType, Items[i]->MatchTypeNo);
        if (!before || !after || before->NumSamePlayers(after) != 0)
            return false;
    }
    return true;
}

void TMatchPlayerOrderList::SetMatchPlayOrder(TMatch* match) const
{
    for (const auto& order : Items) {
        TSubMatch* rubber = match->FSubMatches->ItemByMatchType(order->MatchType, order->MatchTypeNo);
        // Saves just the rubbers whose number changes, so applying the same order again saves
        // nothing. Entries without a rubber are skipped.
        if (rubber && rubber->FMatchOrder != order->PlayOrder) {
            rubber->FMatchOrder = order->PlayOrder;
            rubber->Save();
        }
    }
    // Sorting waits until the new numbers are all in, since a sort inside the loop would mix old
    // and new ones.
    match->FSubMatches->SortPlayOrder();
}

// The list still belongs to the collection, so the pointer must not outlive it. An empty
// collection gives null, which AutoOrderMatches relies on when no templates fit.
TMatchPlayerOrderList* TMatchPlayerOrderListCollection::GetDefault() const
{
    for (const auto& list : Items)
        if (list->FIsDefault)
            return list.get();
    return nullptr;
}

// Counts the rubbers by type, loads the templates for that line-up and applies the first that
// CheckMatch accepts. A line-up other than the three below, such as four singles and two doubles,
// loads no templates and keeps its present order.
void TMatch::AutoOrderMatches()
{
    std::array<int, 6> count{};  // rubbers per match type 1 to 5
    // The range test keeps the index inside the array; rubbers of other types are left out of the
    // count.
    for (const TSubMatch* rubber : *FSubMatches)
        if (rubber->FMatchType >= mtcMenSingles && rubber->FMatchType <= mtcMixedDoubles)
            ++count[size_t(rubber->FMatchType)];

    TMatchPlayerOrderListCollection lists;
    const auto countsAre = [&](int ms, int ws, int md, int wd, int xd) {
        return count[mtcMenSingles] == ms && count[mtcWomenSingles] == ws && count[mtcMenDoubles] == md &&
               count[mtcWomenDoubles] == wd && count[mtcMixedDoubles] == xd;
    };
    if (countsAre(1, 1, 1, 1, 1)) {
        for (size_t k = 0; k < kMixedTeamOrders.size(); ++k)
            AddOrderTemplate(lists, kMixedTeamOrders[k], int(k) == kMixedTeamDefault);
    } else if (countsAre(3, 0, 2, 0, 0)) {
        AddSingleGenderTemplates(lists, mtcMenSingles, mtcMenDoubles);
    } else if (countsAre(0, 3, 0, 2, 0)) {
        AddSingleGenderTemplates(lists, mtcWomenSingles, mtcWomenDoubles);
    }

    // The position in the template tables is the preference: an earlier order that passes wins
    // even if the default would pass too.
    for (const auto& list : lists.Items)
        if (list->CheckMatch(this)) {
            list->SetMatchPlayOrder(this);
            return;
        }
    // Reached when no template passed, the default included, so here a player may have two rubbers
    // in a row, or a rubber of the template may be absent.
    if (const TMatchPlayerOrderList* fallback = lists.GetDefault())
        fallback->SetMatchPlayOrder(this);
}
