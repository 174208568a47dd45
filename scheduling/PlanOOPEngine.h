#pragma once
// Which order-of-play cell one match may take: the first free cell, line first and then court, on a
// line where none of the match's possible players already plays nor played within the rest distance.
// No window: the order-of-play filling and the daily schedule generation drive it.
#include "model/core/ModelTypes.h"

#include <memory>

class TOrderOfPlayViewBase;

class TPlanOOPEngine {
  public:
    TPlanOOPEngine();
    ~TPlanOOPEngine();
    TPlanOOPEngine(const TPlanOOPEngine&) = delete;
    TPlanOOPEngine& operator=(const TPlanOOPEngine&) = delete;

    void SetTournament(TTournament* value) { FTournament = value; }
    // Also brings the view that shows the order of play.
    void SetOrderOfPlay(TOrderOfPlay* value);
    void SetLocation(TLocation* value) { FLocation = value; }
    // Fills the players who can still take part in the match through its sources and links.
    void SetMatch(TMatch* value);
    void SetRestRounds(int value);
    void InitAvailability();
    void SetMatchAvailability();
    void SetRestAvailability();
    // True when a free cell was found; it is then in SelectedOOPItem.
    bool GotoFirstAvailableTime();

    TAvailabilityBits MatchAvailability; // bit i: line i + 1 holds a match of one of the players
    TAvailabilityBits RestAvailability;  // bit i: line i + 1 lies within the rest distance of such a line
    TTournament* FTournament = nullptr;
    TOrderOfPlay* FOrderOfPlay = nullptr;
    TOrderOfPlayViewBase* OrvaneOrderOfPlay = nullptr;
    TMatch* FMatch = nullptr;
    std::unique_ptr<TPlayerList> FPlayers; // items not owned
    int FRestRounds = 0;
    TLocation* FLocation = nullptr;
    TOrderOfPlayItem* SelectedOOPItem = nullptr;

  private:
    // The lines the bitmaps hold: the order of play's, at most 96.
    int LineCount() const;
};

// The cell a fresh engine finds for the match (only courts of the location when one is given); none when
// there is no free cell.
TOrderOfPlayItem* FirstFreeOOPItem(TTournament* tournament, TOrderOfPlay* orderOfPlay, TMatch* match,
                                   TLocation* location, int restRounds);

// Puts the matches, in order, into the first free cells of the order of play (only courts of the location
// when one is given), each with a fresh engine and seeing the cells filled before it; every filled cell
// and its match are saved in one batch. When some find no cell it shows "%d matches could not be
// scheduled with the current settings". Returns the number placed.
int FillOrderOfPlay(TTournament* tournament, TOrderOfPlay* orderOfPlay, const TMatchList& matchList,
                    TLocation* location, int restRounds);

// Puts the match into the cell, takes its date and court from the order of play and saves the cell.
void PlaceMatchInOOPItem(TMatch* match, TOrderOfPlayItem* item);
