#pragma once
// The weigh-in's overview of the weight categories: a row per age class (league), a column per weight
// class, and in each cell how many of the category's entries are approved, not approved or entered. The
// counts are taken while each cell is painted, so they follow the approvals without a rebuild; setting the
// tournament rebuilds the rows and columns from its leagues and events.
#include "controls/OrvaneGrid.h"
#include "model/OrvaneTournament.h"

enum TWeightUsageType { wuApproved, wuNotApproved, wuEntered };

class TWeightUsage : public TCustomOrvaneGrid {
    Q_OBJECT
  public:
    explicit TWeightUsage(QWidget* AOwner = nullptr);
    ~TWeightUsage() override;

    TTournament* Tournament() const { return FTournament; }
    void SetTournament(TTournament* Value);
    TWeightUsageType WeightUsageType() const { return FWeightUsageType; }
    // Fires the grid's change with a tournament set, as the list of the cell's players follows it.
    void SetWeightUsageType(TWeightUsageType Value);
    TColor ColorNoEvent() const { return FColorNoEvent; }
    void SetColorNoEvent(TColor Value);
    TColor ColorNoEntries() const { return FColorNoEntries; }
    void SetColorNoEntries(TColor Value);

    // The event of the league of the row with the weight class of the column: the first of the
    // tournament's events that matches both; none without tournament, on the headers or where the league
    // has no such class.
    TEvent* EventAt(int ACol, int ARow) const;
    TEvent* SelectedEvent() const { return EventAt(Col(), Row()); }
    // The width of the league column: 85 pixels, or what the longest league name needs on one line.
    int LeagueNameWidth() const;
    // The count a cell of the event shows for the usage type.
    int Count(const TEvent& event) const;
    // The header of a weight class: " 55-60 kg", " -60 kg", " +100 kg", or a blank alone without limits.
    static QString WeightClassText(const TEvent& event);

    TEventList Weights;     // one event per distinct weight class, sorted by weight; not owned
    TLeagueList LeagueList; // the tournament's leagues by gender and age; not owned

  protected:
    void UpdateCellInformation(TOrvaneGridCell* Cell) override;

  private:
    void FillLeagueList();
    void FillWeightList();
    void BuildGrid();

    TTournament* FTournament = nullptr; // not owned
    TWeightUsageType FWeightUsageType = wuApproved;
    TColor FColorNoEvent = RGB(64, 64, 64);
    TColor FColorNoEntries = RGB(160, 255, 160);
};
