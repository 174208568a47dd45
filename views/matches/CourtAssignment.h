#pragma once
// Which match is on which court now: putting a match on a court with the checks a referee needs, freeing
// courts, putting all matches of one time on their courts and clearing every court. Each change goes to
// the model, the daily log, the television feeds and, when the window holds a live-score client, to the
// live-score server that drives the court devices. The matches view and the court overview call it; the
// workstation network and result entry reach it through the views.
#include "network/LivescoreCourts.h"
#include "views/ViewTVHooks.h"

#include <QString>
#include <functional>

class TCourt;
class TLocation;
class TMatch;

class TCourtAssignment {
  public:
    explicit TCourtAssignment(const TViewTVHooks& tvHooks);

    // None while live score is off or no client exists; every live-score step is then skipped.
    void SetLivescore(ILivescoreCourts* client) { FLivescore = client; }
    ILivescoreCourts* Livescore() const { return FLivescore; }
    // The daily log line writer; the program's daily log unless a check replaces it.
    void SetLogWriter(std::function<void(const QString&)> writer) { FLog = std::move(writer); }
    // What follows a change: the overview and the Scheduled list repainted.
    std::function<void()> OnOverviewChanged;
    std::function<void()> OnScheduledChanged;
    // The location the court overview is restricted to; none for all.
    std::function<TLocation*()> OverviewLocation;

    // Puts the match on the court; with warnings every check may refuse. True when the match went on.
    bool DoMatchToCourt(TMatch* match, TCourt* court, bool showWarnings);
    // Takes whatever match is on the court off it; with confirm the user may decline. Without a court only
    // the repaints and feeds run.
    void FreeCourt(TCourt* court, bool confirm);
    // "Free Court" on a scheduled match: its scheduled court is cleared; the live-score server is told too,
    // as freeing a court anywhere else does, so that its device shows no stale match.
    void FreeScheduledCourt(TMatch* match);
    // Takes the match off every court that has it as current match.
    void MatchOffCourt(TMatch* match);
    void ClearAllCourts();
    // Every scheduled match of the match's play time whose scheduled court is free goes on it.
    void AllMatchesOnCourt(TMatch* match);
    // The live-score record of a match.
    static void FillLivescoreCourt(TMatch* match, ZJCommon::TCourt& court);
    // The hint of a court of the overview; empty without a current match.
    static QString CourtHint(const TCourt* court);

    static constexpr int DefaultTimeOut = 3000;
    static constexpr int BatchTimeOut = 20000;

  private:
    void Log(const QString& line) const;
    void Changed() const;
    // Clears the live-score record of the court on the server; the failure is shown, nothing undone.
    void ClearLivescoreCourt(ZJCommon::TCourt* record) const;
    void SendBatch() const;

    const TViewTVHooks& FTVHooks;
    ILivescoreCourts* FLivescore = nullptr;
    std::function<void(const QString&)> FLog;
};

// The live-score client's TV-server announcements: state 0 switches the TV server off in the file's
// settings, 1 on with its address, 99 as 1 and then points the TV feed at it and sends everything. An
// address that is not a plain IPv4/IPv6 literal or host name is ignored and logged.
struct TTVServerHooks {
    std::function<void(const QString& name, bool value)> WriteBool;
    std::function<void(const QString& name, const QString& value)> WriteString;
    std::function<void()> ApplyTVServerSetting;
    std::function<void()> SendTVTournamentInfo;
    std::function<void()> SendTVPlayers;
    std::function<void()> SendTVMatches;
    std::function<void(const QString&)> Log;
};
void LivescoreTVServerStateChange(int state, const QString& address, const TTVServerHooks& hooks);
bool IsPlainHostAddress(const QString& address);
