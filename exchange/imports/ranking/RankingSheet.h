#pragma once
// The ranking import from a spreadsheet: the ranking types a tournament offers and the player fields each
// writes, the reading of a sheet by ranking type or by ranking category into staging rows, and the writing
// of those rows (and the reset of every ranking) into the model, each in one import transaction.
#include "exchange/imports/ImportPlayer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TExcelImport;
class TPlayer;

// A ranking type of the "Ranking Type:" list: its text and the value that picks the player's fields.
struct TRankingTypeInfo {
    QString Text;
    int Value = 0;
};

// Singles always; doubles, mixed, the junior and the senior rankings as the tournament's settings use them.
QList<TRankingTypeInfo> OfferedRankingTypes();
// The player's ranking field of the type; none for an unknown type.
int* RankingField(TPlayer& player, int rankingType);
// The paired points field: singles, doubles and mixed only.
double* PointsField(TPlayer& player, int rankingType);

// The mapped columns of a ranking sheet; -1 for a field without a column.
struct TRankingSheetColumns {
    int MemberID = -1;
    int Ranking = -1;
    int Points = -1;
    int Category = -1;
};

// Stages every row below the header (also those without a member id): member id, ranking and points.
// progress gets the share of rows read (0..100).
void ReadRankingTypeRows(const TExcelImport& excel, const TRankingSheetColumns& columns, TImportPlayers& rows,
                         const std::function<void(int percent)>& progress = {});

// Stages the rows whose member id names a tournament player and whose category names a ranking category of
// the tournament; the other category texts come back, each once, in the order met.
QStringList ReadRankingCategoryRows(const TExcelImport& excel, const TRankingSheetColumns& columns,
                                    TImportRankings& rows, const std::function<void(int percent)>& progress = {});

// "The following categories in your Excel file were not found:\r\r%s" with the names one per line.
QString UnknownCategoriesText(const QStringList& categories);

// Writes the staged rows into the fields of the ranking type. A player without a row keeps his values, or
// gets 0 and 0 with resetMissing; only players whose values change are saved. progress gets each player's
// index. False when the writing failed: then nothing was written and the user was told.
bool WriteRankingByType(const QList<TPlayer*>& players, const TImportPlayers& rows, int rankingType, bool resetMissing,
                        const std::function<void(int index)>& progress = {});

// Writes a ranking entry per staged row, replacing the player's entry of that category; with reset every
// ranking entry of the tournament goes first, in the same transaction, so a failure keeps them all.
bool WriteRankingByCategory(const TImportRankings& rows, bool reset,
                            const std::function<void(int index)>& progress = {});

// Every ranking entry, or (without ranking categories) the rankings and points of every listed player.
bool ResetAllRankings(const QList<TPlayer*>& players);

// Clears the player's rankings and points, the junior and senior rankings as the tournament uses them.
void ClearPlayerRankings(TPlayer& player);
