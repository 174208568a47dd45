#pragma once
// How one cell line of a roster stage list looks: the text, the picture, the country flag and the warning
// fill with its extent. One pure function decides it from the edition, the event, the entry, the line's
// player and the stage entry, so that the rules are tested without painting; the list's delegate applies it.
#include <QColor>
#include <QString>
#include <optional>

class TCountry;
class TEntry;
class TEvent;
class TPlayer;
class TStage;
class TStageEntry;

// The warning colours of the lists.
inline const QColor RosterAmber(255, 228, 128);
inline const QColor RosterLightRed(255, 128, 128);
inline const QColor RosterLightBlue(128, 192, 255);
inline const QColor RosterSortGrey(247, 247, 247);

// What a fill covers: the whole cell, or the 17-pixel band of player 1 (from the cell's top) or player 2
// (above the cell's bottom).
enum class TRosterFillExtent { Cell, UpperBand, LowerBand };

struct TRosterCellInput {
    int Edition = 0;
    int Organisation = 0;
    const TEvent* Event = nullptr;
    const TEntry* Entry = nullptr;
    const TStage* Stage = nullptr;
    const TStageEntry* StageEntry = nullptr;
    int ColumnID = 0;
    // 1: player 1's line; 2: the lower line of a doubles row (player 2, or the missing partner).
    int Line = 1;
    int RowIndex = 0;
    int ItemImage = -1;
};

struct TRosterCellLook {
    QString Text;
    int Image = -1;
    const TCountry* Flag = nullptr;
    std::optional<QColor> Fill;
    TRosterFillExtent Extent = TRosterFillExtent::Cell;
    // The partner of an online entry, shown in the disabled text colour.
    bool GreyText = false;
};

// The look of the cell line; later rules override earlier ones.
TRosterCellLook RosterCellLook(const TRosterCellInput& in);
// The player a line of the entry's row stands for; none for a missing partner.
const TPlayer* RosterLinePlayer(const TEntry* entry, int line);
