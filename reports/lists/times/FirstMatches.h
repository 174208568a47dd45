#pragma once
// Per player the contact data and, per entry, the first match to play: event with the partner, location,
// court, status and time. Titled "First Matches", or "Not Warned" for the list of untold matches.
#include "reports/framework/ListReportBase.h"

#include "model/OrvaneTournament.h"

// The entry's event as the player reads it: with the partner, or "<Partner Wanted>" while one is sought.
QString FirstMatchEventText(const TFirstMatch& record);
// The first-match records of every player (and team), in the order of the players.
void GatherFirstMatches(const TTournament& tournament, TFirstMatchList& records);

class TqrFirstMatches : public TListReportBase {
  public:
    TqrFirstMatches();
    void Init(TFirstMatchList* firstMatchList);

    TFirstMatchList* FirstMatchList = nullptr;
    const TFirstMatch* FirstMatch = nullptr;

    TQRBand* GroupHeaderBand1 = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    // A player's group moves to a new page when it does not fit on the rest of this one, unless the page
    // has nothing on it yet.
    void KeepPlayerTogether();

    QString FGroupKey;
    int FPrintedOnPage = 0;
    TQRCustomLabel* lblCourtHeading = nullptr;
    TQRCustomLabel* lblName = nullptr;
    TQRCustomLabel* lblGender = nullptr;
    TQRCustomLabel* lblPhoneHome = nullptr;
    TQRCustomLabel* lblPhoneOffice = nullptr;
    TQRCustomLabel* lblMobile = nullptr;
    TQRCustomLabel* lblClub = nullptr;
    TQRCustomLabel* lblCountry = nullptr;
    TQRCustomLabel* lblEvent = nullptr;
    TQRCustomLabel* lblLocation = nullptr;
    TQRCustomLabel* lblCourt = nullptr;
    TQRCustomLabel* lblStatus = nullptr;
    TQRCustomLabel* lblTime = nullptr;
};

// "List": asks whether the chosen players are to be marked as told of their first matches, rebuilds every
// first-match list for them in one model transaction (marking them on Yes) and gathers the records by player
// name. Returns whether they were marked.
bool MakeFirstMatchRecords(TTournament& tournament, const TPlayerList& players, TFirstMatchList& records);
// The question whether the players are to be marked as told, then their first-match lists made anew, in one
// model transaction; true when they were marked.
bool AskAndMakeFirstMatchLists(TTournament& tournament, const TPlayerList& players);
// "Not Warned": one record for each scheduled match of which a player has not been told, by time, a player's
// records brought together where the player first appears.
void MakeNotWarnedRecords(TTournament& tournament, TFirstMatchList& records);
