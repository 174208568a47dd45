/*
 * Merges several lists of contests into one running order by the place each contest has in its own
 * list. CalculateDraws and CalculateEvents gather the real, playable matches of one draw or event
 * at a time, sort them and pass them to MergeMatches, which weaves them into FOrderedMatchList.
 * Once all lists are in, RenumberMatchOrder gives the matches their running order in that sequence
 * and saves them.
 */
#include "judo/JudoGroupDrawOrder.h"

#include "platform/system/Services.h"

#include <algorithm>
#include <cmath>

bool IsRealPlayableMatch(const TMatch* match)
{
    return match && match->IsMatch() && match->IsPlayable();
}

int TMatchPercentageComparer::Compare(const TMatchPercentage* a, const TMatchPercentage* b)
{
    const double tolerance = std::max(1e-12, 1e-12 * std::min(a->FPercentage, b->FPercentage));
    if (std::fabs(a->FPercentage - b->FPercentage) > tolerance)
        return a->FPercentage < b->FPercentage ? -1 : 1;
    if (a->FListSize != b->FListSize)
        return a->FListSize < b->FListSize ? -1 : 1;
    if (a->FDrawIndex != b->FDrawIndex)
        return a->FDrawIndex < b->FDrawIndex ? -1 : 1;
    return 0;
}

TMatchPercentage* TMatchPercentageList::Add(TMatch* match, double percentage, int drawIndex, int listSize)
{
    auto item = std::make_unique<TMatchPercentage>();
    item->FMatch = match;
    item->FPercentage = percentage;
    item->FDrawIndex = drawIndex;
    item->FListSize = listSize;
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

void TMatchPercentageList::SortPercentage()
{
    // Swaps only on a strictly smaller comparison, so entries that tie keep the order in which
    // they were added.
    for (size_t i = 1; i < FItems.size(); ++i)
        for (size_t j = i; j > 0 && TMatchPercentageComparer::Compare(FItems[j].get(), FItems[j - 1].get()) < 0; --j)
            std::swap(FItems[j], FItems[j - 1]);
}

TJudoMatchOrder::TJudoMatchOrder()
    : FDrawList(std::make_unique<TDrawList>()), FEventList(std::make_unique<TEventList>()),
      FOrderedMatchList(std::make_unique<TMatchList>())
{
}

TJudoMatchOrder::~TJudoMatchOrder() = default;

void TJudoMatchOrder::MergeMatches(const std::vector<TMatch*>& added)
{
    // With A1 A2 built so far and B1 B2 B3 added, the places are 1/2, 1 and 1/3, 2/3, 1. The
    // result is B1 A1 B2 A2 B3, as the tie at 1 goes to the shorter list. While the order is still
    // empty n is 0 and the division is not reached.
    TMatchPercentageList list;
    const int n = FOrderedMatchList->Count();
    for (int i = 0; i < n; ++i)
        list.Add(FOrderedMatchList->GetMatch(i), double(i + 1) / n, 1, n);
    const int m = int(added.size());
    for (int i = 0; i < m; ++i)
        list.Add(added[size_t(i)], double(i + 1) / m, 0, m);
    list.SortPercentage();
    FOrderedMatchList->Clear();
    for (int i = 0; i < list.Count(); ++i)
        FOrderedMatchList->Add(list.Get(i)->FMatch);
}

void TJudoMatchOrder::AddDrawMatches(const TDraw* draw)
{
    TMatchList matches;
    for (TMatch* match : *draw->FMatches)
        if (IsRealPlayableMatch(match))
            matches.Add(match);
    matches.SortMatchNrTime();
    MergeMatches(matches.Items());
}

void TJudoMatchOrder::AddEventMatches(const TEvent* event, const TCourt* court)
{
    TMatchList matches;
    for (TDraw* draw : *event->FDraws)
        for (TMatch* match : *draw->FMatches)
            if (IsRealPlayableMatch(match) && match->FCourt == court)
                matches.Add(match);
    // MergeMatches takes a match's place from its index, so the list must be sorted before.
    matches.SortMatchOrder();
    MergeMatches(matches.Items());
}

void TJudoMatchOrder::CalculateDraws()
{
    // Each merge starts from the order the earlier draws left, so the sequence of draws affects
    // the result.
    FDrawList->SortSize();
    for (TDraw* draw : *FDrawList)
        AddDrawMatches(draw);
    RenumberMatchOrder();
}

void TJudoMatchOrder::CalculateEvents(TCourt* court)
{
    for (TEvent* event : *FEventList)
        AddEventMatches(event, court);
    RenumberMatchOrder();
}

void TJudoMatchOrder::RenumberMatchOrder()
{
    for (TMatch* match : *FOrderedMatchList) {
        match->CalculateMatchOrder();
        match->Save();
    }
}

QString TJudoMatchOrder::AsString() const
{
    QString text;
    for (const TMatch* match : *FOrderedMatchList)
        text += match->DrawName() + QStringLiteral("\r\n");
    return text;
}

void TJudoMatchOrder::ShowAsString() const
{
    ShowMessage(AsString());
}
