#include "network/ZJCommon.h"

namespace ZJCommon {

void TStatistic::Init()
{
    *this = TStatistic();
}

double TStatistic::Percent(int Num, int Total)
{
    return Total == 0 ? 0.0 : double(Num) / double(Total) * 100.0;
}

TGame* TScore::ParentGame() const
{
    const auto* scores = static_cast<const TScores*>(Collection());
    return scores ? scores->ParentGame() : nullptr;
}

TSet* TGame::ParentSet() const
{
    const auto* games = static_cast<const TGames*>(Collection());
    return games ? games->ParentSet() : nullptr;
}

TScore* TGame::LastScore() const
{
    return FScores.Count() > 0 ? FScores.GetScore(FScores.Count() - 1) : nullptr;
}

TGame* TSet::LastGame() const
{
    return FGames.Count() > 0 ? FGames.GetGame(FGames.Count() - 1) : nullptr;
}

QString TSets::AsString(int ASportID) const
{
    QString text;
    for (const TSet* set : *this) {
        if (ASportID == 0) {
            text += QStringLiteral("%1-%2 ").arg(set->FTeam1Points).arg(set->FTeam2Points);
            continue;
        }
        const int games = set->FGames.Count();
        if (games < 2) {
            text += QStringLiteral("0-0 ");
        } else {
            const TGame* before = set->FGames.GetGame(games - 2);
            text += QStringLiteral("%1-%2 ").arg(before->FTeam1Points).arg(before->FTeam2Points);
        }
        if (const TGame* last = set->LastGame())
            if (const TScore* score = last->LastScore())
                text += QStringLiteral("(%1-%2)").arg(score->FTeam1Score).arg(score->FTeam2Score);
    }
    return text;
}

} // namespace ZJCommon
