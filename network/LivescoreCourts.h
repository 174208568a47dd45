#pragma once
// What the main window needs of the live-score client's courts: the court records the devices show, and
// the requests that set and clear them on the live-score server. The client implements this interface;
// while it does not exist (or live score is off) the window holds none and skips every live-score step.
#include <QString>

// A live-score court record as a court device shows its match; Clear empties everything but the court.
struct TLivescorePlayer {
    int ID = 0;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    bool AsianName = false;
    QString MemberID;
    QString BackNr; // empty for none
    QString Flag;
    QString CountryName;
    QString Club;
};

struct TLivescoreOfficial {
    QString MemberID;
    QString LastName;
    QString FirstName;
    bool AsianName = false;
    QString Country;
};

struct TLivescoreSide {
    int Seed1 = 0;
    int Seed2 = 0;
    TLivescorePlayer Player1;
    TLivescorePlayer Player2;
};

class TLivescoreCourt {
  public:
    virtual ~TLivescoreCourt() = default;
    void Clear()
    {
        const int court = CourtID;
        *this = TLivescoreCourt();
        CourtID = court;
    }

    int CourtID = 0;
    int MatchID = 0; // the tournament match's database ID; 0 while the court is empty
    int MatchNr = 0;
    QString Event;
    QString Draw;
    bool DoubleEvent = false;
    int EventGender = 0;
    TLivescoreOfficial Official1;
    TLivescoreOfficial Official2;
    QString Round;
    double PlannedTime = 0;
    int BestOfSets = 0;
    int SetFormat = 0;
    int LastSetFormat = 0;
    TLivescoreSide Side1;
    TLivescoreSide Side2;
};

class ILivescoreCourts {
  public:
    virtual ~ILivescoreCourts() = default;
    // The record of the court with that database ID; none when the client does not know it.
    virtual TLivescoreCourt* FindCourt(int courtID) = 0;
    // The record whose current match has that database ID; none.
    virtual TLivescoreCourt* FindMatch(int matchID) = 0;
    // Each request is true when the server took it.
    virtual bool ClearCourt(TLivescoreCourt& court) = 0;
    virtual bool SetMatchOnCourt(TLivescoreCourt& court, bool overrideInUse) = 0;
    // One SETMATCHESONCOURT request for several courts.
    virtual void SetMatchesOnCourt_Init(bool overrideInUse) = 0;
    virtual void SetMatchesOnCourt_AddCourt(TLivescoreCourt& court) = 0;
    virtual bool SetMatchesOnCourt_Finalize() = 0;
    virtual int TimeOut() const = 0;
    virtual void SetTimeOut(int milliseconds) = 0;
};
