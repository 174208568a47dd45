#pragma once
// "Matches of" a list of players: for each player the tournament header with the player's name, the address
// block when asked, and one line per match still to play (landscape). A player's block is kept together on a
// page, or each player starts a page of his own.
#include "platform/report/QuickRep.h"

#include <memory>

class TMatchList;
class TPlayerList;
class TQROrvaneHeader;
class TQROrvaneFooter;

class TqrPlayerMatches : public TQuickRep {
  public:
    TqrPlayerMatches();
    ~TqrPlayerMatches() override;

    // The players to print, in order; not owned, it must outlive the printing.
    void Init(const TPlayerList* playerList);

    const TPlayerList* PlayerList = nullptr;
    std::unique_ptr<TMatchList> MatchList; // the current player's matches
    int PlayerIndex = 0;
    int MatchIndex = 0;
    bool ShowAddress = false;
    bool OnePlayerPerPage = false;

    TQRBand* PlayerHeaderBand;
    TQROrvaneHeader* QROrvaneHeader1;
    TQRBand* AddressBand;
    TQRCustomLabel* qrlName;
    TQRCustomLabel* qrlAddress;
    TQRCustomLabel* qrlCity;
    TQRCustomLabel* qrlCountry;
    TQRBand* HeadingBand;
    TQRCustomLabel* qrlCourtHeading;
    TQRBand* MatchBand;
    TQRCustomLabel* qrlEvent;
    TQRCustomLabel* qrlRound;
    TQRCustomLabel* qrlTime;
    TQRCustomLabel* qrlTeam1;
    TQRCustomLabel* qrlDash;
    TQRCustomLabel* qrlTeam2;
    TQRCustomLabel* qrlCourt;
    TQRCustomLabel* qrlLocation;
    TQRBand* PageFooterBand;
    TQROrvaneFooter* QROrvaneFooter1;
};

// Previews the matches of the players (modal: returns when the preview has closed).
void PreviewPlayerMatches(const TPlayerList& players, bool showAddress, bool onePlayerPerPage);
