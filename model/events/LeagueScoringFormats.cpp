// League scoring formats: which scoring format each rubber match type of a team event is played
// with, the items every new format starts with, and the tournament's default format.
#include "model/OrvaneTournament.h"

#include <array>

TLeagueScoringFormatItem* TLeagueScoringFormatItemList::FindMatchType(int matchType) const
{
    for (TLeagueScoringFormatItem* item : *this)
        if (item->FMatchType == matchType)
            return item;
    return nullptr;
}

TScoringFormat* TLeagueScoringFormat::MatchTypeScoringFormat(int matchType) const
{
    const TLeagueScoringFormatItem* item = FLeagueScoringFormatItems->FindMatchType(matchType);
    return item ? item->FScoringFormat : nullptr;
}

void TLeagueScoringFormat::InitDefaultItems()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    // Triples are played in badminton only.
    constexpr std::array<int, 12> kDefaultItemMatchTypes = {
        mtcMenSingles, mtcWomenSingles, mtcMenDoubles,   mtcWomenDoubles, mtcMixedDoubles, mtcSingles,
        mtcDoubles,    mtcTriples,      mtcBoysSingles, mtcGirlsSingles, mtcBoysDoubles,  mtcGirlsDoubles};
    for (const int matchType : kDefaultItemMatchTypes) {
        if (matchType == mtcTriples && t->FSport != spBadminton)
            continue;
        if (FLeagueScoringFormatItems->FindMatchType(matchType))
            continue;
        TLeagueScoringFormatItem* item = t->LeagueScoringFormatItems->Add();
        item->SetLeagueScoringFormat(this);
        item->FMatchType = matchType;
        item->Save();
    }
}

TLeagueScoringFormat* TLeagueScoringFormats::DefaultScoring()
{
    return DefaultOrNewItem();
}
