/*
 * Moves rankings from a mapped spreadsheet into the tournament in two stages, with staging rows in
 * between. A reader clears and refills the staging rows without changing a player or ranking
 * entry, and a writer then applies them inside one import transaction. There are two such pairs:
 * by ranking type, where a number picks the fields on the player, and by ranking category, where
 * each row becomes a ranking entry. The rows given to a writer must come from the reader of the
 * same pair. Both pairs and the reset work on the global tournament, and their transactions end by
 * switching the player list to its ranking type.
 */
#include "exchange/imports/ranking/RankingSheet.h"

#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"

#include <cmath>

namespace ranking_sheet {
// Each age here and in the senior list needs its own case in RankingField: ClearPlayerRankings
// writes through the returned pointer without testing it.
constexpr int JuniorTypes[] = {12, 14, 16, 18};
constexpr int SeniorTypes[] = {35, 40, 45, 50, 55, 60, 65, 70, 75, 80};

// Rounds to the nearest whole percent; in the default rounding mode a half goes to the even
// number, so row 5 of 8 (62.5) gives 62. A last row of 0 gives 100 instead of a division by zero.
int Percent(int row, int lastRow)
{
    return lastRow > 0 ? int(std::nearbyint(row * 100.0 / lastRow)) : 100;
}

// The writers call this as the last step of their transaction, so it isn't reached when an earlier
// step throws.
void SetPlayerListTypeRanking()
{
    ::Tournament->Transaction()->PlayerListType = pltRanking;
}
} // namespace ranking_sheet

using namespace ranking_sheet;

// The value is what RankingField switches on: 1 to 3 for the open rankings, the age itself for the
// others, so "Ranking 14" carries 14. Without a tournament only singles is offered.
QList<TRankingTypeInfo> OfferedRankingTypes()
{
    const TTournament* t = ::Tournament;
    QList<TRankingTypeInfo> types{{QStringLiteral("Ranking Single"), 1}};
    if (!t)
        return types;
    if (t->FUseDoublesRanking)
        types.append({QStringLiteral("Ranking Double"), 2});
    if (t->FUseMixedRanking)
        types.append({QStringLiteral("Ranking Mix"), 3});
    if (t->FUseJuniorRanking)
        for (int age : JuniorTypes)
            types.append({QStringLiteral("Ranking %1").arg(age), age});
    if (t->FUseSeniorRanking)
        for (int age : SeniorTypes)
            types.append({QStringLiteral("Ranking %1").arg(age), age});
    return types;
}

// Returns a pointer into the player, so the caller can compare the old value and overwrite it in
// place; it is valid only as long as the player is.
int* RankingField(TPlayer& p, int rankingType)
{
    switch (rankingType) {
    case 1:
        return &p.FRanking1;
    case 2:
        return &p.FRanking2;
    case 3:
        return &p.FRanking3;
    case 12:
        return &p.FRanking12;
    case 14:
        return &p.FRanking14;
    case 16:
        return &p.FRanking16;
    case 18:
        return &p.FRanking18;
    case 35:
        return &p.FRanking35;
    case 40:
        return &p.FRanking40;
    case 45:
        return &p.FRanking45;
    case 50:
        return &p.FRanking50;
    case 55:
        return &p.FRanking55;
    case 60:
        return &p.FRanking60;
    case 65:
        return &p.FRanking65;
    case 70:
        return &p.FRanking70;
    case 75:
        return &p.FRanking75;
    case 80:
        return &p.FRanking80;
    default:
        return nullptr;
    }
}

double* PointsField(TPlayer& p, int rankingType)
{
    switch (rankingType) {
    case 1:
        return &p.FPoints1;
    case 2:
        return &p.FPoints2;
    case 3:
        return &p.FPoints3;
    default:
        return nullptr;
    }
}

// Ranking and points go into Ranking1 and Points1 whatever type is being imported;
// WriteRankingByType later moves them to the fields of the chosen type. An unmapped column leaves
// the staged field as the new row had it.
void ReadRankingTypeRows(const TExcelImport& excel, const TRankingSheetColumns& columns, TImportPlayers& rows,
                         const std::function<void(int percent)>& progress)
{
    rows.Clear();
    const int lastRow = excel.LastRow();
    for (int r = excel.HeaderRow + 1; r <= lastRow; ++r) {
        if (progress)
            progress(Percent(r, lastRow));
        TImportPlayer* row = rows.Add();
        if (columns.MemberID >= 0)
            row->MemberID = excel.CellAsString(excel.Sheet, columns.MemberID, r);
        if (columns.Ranking >= 0)
            row->Ranking1 = excel.CellAsInteger(excel.Sheet, columns.Ranking, r);
        if (columns.Points >= 0)
            row->Points1 = excel.CellAsFloat(excel.Sheet, columns.Points, r);
    }
}

// The member is checked before the category, so an unknown category on a row without a matching
// player isn't reported. Two rows for the same player and category are both staged, in sheet
// order.
QStringList ReadRankingCategoryRows(const TExcelImport& excel, const TRankingSheetColumns& columns,
                                    TImportRankings& rows, const std::function<void(int percent)>& progress)
{
    rows.Clear();
    QStringList unknown;
    const TTournament* t = ::Tournament;
    if (!t || columns.MemberID < 0)
        return unknown;
    const int lastRow = excel.LastRow();
    for (int r = excel.HeaderRow + 1; r <= lastRow; ++r) {
        if (progress)
            progress(Percent(r, lastRow));
        const QString memberID = excel.CellAsString(excel.Sheet, columns.MemberID, r).trimmed();
        if (memberID.isEmpty())
            continue;
        TPlayer* player = t->Players->ItemByMemberID(memberID);
        if (!player)
            continue;
        // Without a category column every row looks up the empty name; if that isn't found, the
        // result holds a single empty text.
        const QString categoryName =
            columns.Category >= 0 ? excel.CellAsString(excel.Sheet, columns.Category, r).trimmed() : QString();
        TRankingCategory* category = t->RankingCategories->ItemByName(categoryName);
        if (!category) {
            // The comparison is case-sensitive, so two spellings that differ only in case are both
            // listed.
            if (!unknown.contains(categoryName))
                unknown << categoryName;
            continue;
        }
        TImportRanking* row = rows.Add();
        row->MemberID = memberID;
        row->Player = player;
        row->Ranking = columns.Ranking >= 0 ? excel.CellAsInteger(excel.Sheet, columns.Ranking, r) : 0;
        row->Points = columns.Points >= 0 ? excel.CellAsFloat(excel.Sheet, columns.Points, r) : 0;
        row->Category = category;
    }
    return unknown;
}

QString UnknownCategoriesText(const QStringList& categories)
{
    QString lines;
    for (const QString& c : categories)
        lines += c + QStringLiteral("\r\n");
    return QStringLiteral("The following categories in your Excel file were not found:\r\r%1").arg(lines);
}

bool WriteRankingByType(const QList<TPlayer*>& players, const TImportPlayers& rows, int rankingType, bool resetMissing,
                        const std::function<void(int index)>& progress)
{
    // The index is built once, before the transaction, and then searched for each player by member
    // id.
    const TImportPlayerIndex byID(rows);
    return RunImportTransaction([&] {
        for (int i = 0; i < players.size(); ++i) {
            TPlayer& p = *players[i];
            int* ranking = RankingField(p, rankingType);
            // The type is the same for all players, so an unknown one ends the loop at the first
            // player with nothing changed.
            if (!ranking)
                break;
            double* points = PointsField(p, rankingType);
            const int currentRanking = *ranking;
            const double currentPoints = points ? *points : 0;
            int newRanking = currentRanking;
            double newPoints = currentPoints;
            // A staged row takes precedence over resetMissing, which only affects players that
            // have none.
            if (const TImportPlayer* row = byID.Find(p.FMemberID)) {
                newRanking = row->Ranking1;
                newPoints = row->Points1;
            } else if (resetMissing) {
                newRanking = 0;
                newPoints = 0;
            }
            // Only the types with points compare them: a junior or senior ranking never has any.
            if (!points)
                newPoints = currentPoints;
            // With 5 and 120 stored for singles, a row of 5 and 130 is saved and a row of 5 and
            // 120 is not. For type 14 a row of 5 and 250 against a stored 5 is not saved either,
            // as its points were set back to the current value.
            if (newRanking != currentRanking || newPoints != currentPoints) {
                *ranking = newRanking;
                if (points)
                    *points = newPoints;
                p.Save();
            }
            if (progress)
                progress(i);
        }
        SetPlayerListTypeRanking();
    });
}

bool WriteRankingByCategory(const TImportRankings& rows, bool reset, const std::function<void(int index)>& progress)
{
    return RunImportTransaction([&] {
        TTournament& t = *::Tournament;
        // Inside the transaction: a failure further on brings every entry back from the file.
        if (reset)
            for (int i = t.RankingEntries->Count() - 1; i >= 0; --i)
                t.RankingEntries->GetItem(i)->Delete();
        for (int i = 0; i < rows.Count(); ++i) {
            const TImportRanking* row = rows.Items(i);
            if (row->Player && row->Category) {
                // The old entry is looked up and deleted before the new one is added, so the
                // search can't return the entry being written.
                if (TRankingEntry* old = row->Player->FRankingEntries->FindCategory(row->Category))
                    old->Delete();
                TRankingEntry* entry = t.RankingEntries->Add();
                entry->SetRankingCategory(row->Category);
                entry->SetPlayer(row->Player);
                entry->FRank = row->Ranking;
                entry->FPoints = row->Points;
                entry->Save();
            }
            if (progress)
                progress(i);
        }
        SetPlayerListTypeRanking();
    });
}

// Changes the fields in memory only; the caller has to save the player. Junior or senior rankings
// that the tournament doesn't use keep their values.
void ClearPlayerRankings(TPlayer& p)
{
    const TTournament* t = ::Tournament;
    p.FRanking1 = p.FRanking2 = p.FRanking3 = 0;
    p.FPoints1 = p.FPoints2 = p.FPoints3 = 0;
    if (t && t->FUseJuniorRanking)
        for (int age : JuniorTypes)
            *RankingField(p, age) = 0;
    if (t && t->FUseSeniorRanking)
        for (int age : SeniorTypes)
            *RankingField(p, age) = 0;
}

bool ResetAllRankings(const QList<TPlayer*>& players)
{
    return RunImportTransaction([&] {
        TTournament& t = *::Tournament;
        // With ranking categories only the entries are deleted: the list of players is ignored and
        // their own ranking fields stay as they are.
        if (UseRankingCategories) {
            // Counting down keeps the indexes still to be visited valid when a deleted entry
            // leaves the list.
            for (int i = t.RankingEntries->Count() - 1; i >= 0; --i)
                t.RankingEntries->GetItem(i)->Delete();
        } else {
            // Unlike WriteRankingByType, this saves every listed player, even one whose rankings
            // were already 0.
            for (TPlayer* p : players) {
                ClearPlayerRankings(*p);
                p->Save();
            }
        }
        SetPlayerListTypeRanking();
    });
}
