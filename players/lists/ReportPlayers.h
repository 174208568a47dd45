#pragma once
// The player list: chosen player fields in columns that wrap onto further lines when the page is too narrow,
// optionally followed by each player's events, one line each.
#include "reports/framework/ListReportBase.h"

#include <QList>

class TPlayer;
class TPlayerList;

// One field of the player list: the player column it shows, its name in the field list, its column header
// and its width in layout pixels.
struct TPlayerField {
    int ID = 0;
    QString Name;
    QString Header;
    int Width = 0;
};

class TqrPlayers : public TListReportBase {
  public:
    TqrPlayers();
    void Init(const TPlayerList* playerList) { PlayerList = playerList; }

    // Lays the ticked fields out in list order; "Events" (99) makes no column but prints the events band.
    void LayoutFields(const QList<TPlayerField>& fields);
    // The text of a one-line cell for the player (without the trailing blanks of right-aligned cells).
    static QString CellText(const TPlayer* player, int id);
    // The events band's line of the player's entry at the index; empty without one.
    static QString EventLine(const TPlayer* player, int entryIndex);

    const TPlayerList* PlayerList = nullptr;
    TPlayer* Player = nullptr;
    int EntryIndex = 0;
    bool PrintEvents = false;
    // The number of lines the columns take.
    int LineCount() const { return FLines; }

    TQRBand* SubDetailBand1 = nullptr;
    TQRCustomLabel* lblEvent = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    struct TCell {
        TQRCustomLabel* Label;
        int ID;
        bool Right;
        bool Memo;
    };
    QList<TCell> FCells;
    int FLines = 1;
};
