// Putting matches on courts and taking them off, with the model, the daily log, the television feeds and
// the live-score server kept in step.
#include "views/matches/CourtAssignment.h"

#include "foundation/DebugLog.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "network/ZJCommon.h"
#include "platform/system/Services.h"
#include "views/matches/MatchRules.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHostAddress>
#include <QRegularExpression>

namespace {
// The hourglass from the start of a court change to every way out of it.
class TWaitCursor {
  public:
    // Override cursors exist only with a GUI application. Without one nothing is set, and FSet
    // keeps Restore from removing a cursor that was never pushed.
    TWaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            FSet = true;
        }
    }
    ~TWaitCursor() { Restore(); }
    // Can be called early and again by the destructor. Qt keeps override cursors on a stack, so a
    // second restore would take away somebody else's; clearing FSet prevents that.
    void Restore()
    {
        if (FSet)
            QGuiApplication::restoreOverrideCursor();
        FSet = false;
    }

  private:
    bool FSet = false;
};

QString CourtWord()
{
    return CourtTerms[1];
}
QString CourtCaption()
{
    return CourtTerms[0];
}

// Empty when the match, its draw or the event is missing, so callers can use it in a text without
// tests of their own.
QString EventFullName(const TMatch* match)
{
    return match && match->FDraw && match->FDraw->FEvent ? match->FDraw->FEvent->FullName() : QString();
}

// The code is the team times ten plus the place in the team: 11 and 12 for the first side, 21 and
// 22 for the second. A null player leaves the court's fields as they are.
void FillPlayer(const TPlayer* player, ZJCommon::TCourt& court, int code)
{
    if (!player)
        return;
    ZJCommon::TCourtPlayer target = court.Player(code);
    target.XZJID = player->ID();
    target.LastName = player->FName;
    target.FirstName = player->FFirstName;
    target.MiddleName = player->FMiddleName;
    target.NameTypeID = player->FHasAsianName ? 1 : 0;
    target.MemberID = player->FMemberID;
    // A back number of 0 counts as none, so the field is not filled with "0".
    if (player->FBackNr != 0)
        target.Number = QString::number(player->FBackNr);
    if (player->FCountry) {
        target.Flag = player->FCountry->FCode;
        target.Country = player->FCountry->FName;
    }
    if (player->FClub)
        target.Club = player->FClub->FName;
}

// The official's name order is kept by a cleared court, so it is written for every match, with or
// without an official.
void FillOfficial(const TOfficial* official, QString& memberID, QString& name, QString& firstName, int& nameTypeID,
                  QString& country)
{
    nameTypeID = official && official->FHasAsianName ? 1 : 0;
    if (!official)
        return;
    memberID = official->FOfficialID;
    name = official->FName;
    firstName = official->FFirstName;
    if (official->FCountry)
        country = official->FCountry->FCode;
}

// A side of a match is the entry of one of its two source matches. While the source or its entry
// is missing, the seeds become 0 and the players are not written.
void FillSide(const TMatch* match, const TMatch* source, ZJCommon::TCourt& court, int team)
{
    int& seed1 = team == 1 ? court.FTeam1Seed1 : court.FTeam2Seed1;
    int& seed2 = team == 1 ? court.FTeam1Seed2 : court.FTeam2Seed2;
    // A cleared court keeps its seeds; an unseeded side must not show the seeds of the match before.
    seed1 = 0;
    seed2 = 0;
    const TEntry* entry = source ? source->FEntry : nullptr;
    if (!entry)
        return;
    const TStage* stage = match->FDraw ? match->FDraw->FStage : nullptr;
    // Seeds belong to an entry within a stage, so they are looked up for the stage of this match's
    // draw; an entry not found in that stage stays unseeded.
    if (stage && entry->FStageEntries)
        if (const TStageEntry* stageEntry = entry->FStageEntries->FindStage(stage)) {
            seed1 = stageEntry->FSeed1;
            seed2 = stageEntry->FSeed2;
        }
    FillPlayer(entry->FPlayer1, court, team * 10 + 1);
    FillPlayer(entry->FPlayer2, court, team * 10 + 2);
}

void SaveMatch(TMatch* match)
{
    match->Save();
}
} // namespace

TCourtAssignment::TCourtAssignment(const TViewTVHooks& tvHooks) : FTVHooks(tvHooks), FLog(WriteDebugLog) {}

void TCourtAssignment::Log(const QString& line) const
{
    if (FLog)
        FLog(line);
}

// The common end of a court change. InitIsPlaying runs before OnScheduledChanged, so whoever
// handles that callback runs after it, and the television feed comes last.
void TCourtAssignment::Changed() const
{
    if (OnOverviewChanged)
        OnOverviewChanged();
    if (::Tournament)
        ::Tournament->InitIsPlaying();
    if (OnScheduledChanged)
        OnScheduledChanged();
    CallTVHook(FTVHooks.SendTournamentTV);
}

// Accepts null, so callers can hand over the result of a search unchecked.
void TCourtAssignment::ClearLivescoreCourt(ZJCommon::TCourt* record) const
{
    if (!FLivescore || !record)
        return;
    FLivescore->ClearCourt(*record, [](bool sent) {
        if (!sent)
            ShowMessage(QStringLiteral("Livescore clear court Failed"));
    });
    // The local record is emptied whatever becomes of the request; a failure only brings up the
    // message.
    record->Clear();
}

// All questions and refusals come before the first change, so a result of false leaves the model
// untouched. With showWarnings false nothing but a missing match, court or tournament can refuse.
// True means that the model was changed; a failed live-score request is reported by message and
// does not alter the result.
bool TCourtAssignment::DoMatchToCourt(TMatch* match, TCourt* court, bool showWarnings)
{
    if (!match || !court || !::Tournament)
        return false;
    TWaitCursor wait;
    // Collects one line for each player of this match who is already on a court, so that a single
    // question covers up to four of them.
    QString playing;
    for (TPlayer* player : {match->Player1(), match->Player2(), match->Player3(), match->Player4()}) {
        if (!player)
            continue;
        if (TCourt* other = player->IsOnCourt())
            playing += QStringLiteral("Player %1 is playing %2 on %3 %4.")
                           .arg(player->FormatName(), EventFullName(other->FMatch), CourtCaption(), other->FName) +
                       QStringLiteral("\r\n");
    }
    if (showWarnings) {
        // A match planned for another court can be moved after a question, but not while it is on
        // an order of play: that has to be changed first, so here the answer is a refusal without
        // a choice.
        if (match->FCourt && match->FCourt != court) {
            if (match->FOrderOfPlayItems && match->FOrderOfPlayItems->Count() > 0) {
                MessageDlg(QStringLiteral("This match is on the order of play %1 [%2]. Please change the order of play "
                                          "before putting this match on court.")
                               .arg(CourtWord(), match->FCourt->FName),
                           TMsgDlgType::mtError, mbOK);
                return false;
            }
            if (MessageDlg(QStringLiteral("This match is scheduled for %1 %2. Are you sure you want to put this match "
                                          "on %3 %4 instead?")
                               .arg(CourtWord(), match->FCourt->FName, CourtWord(), court->FName),
                           TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
                return false;
            Log(QStringLiteral("Set match on court ") + court->FName +
                QStringLiteral(" USER CONFIRMED OVERWRITE MATCH SCHEDULED TO COURT ") + match->FCourt->FName);
        }
        if (!playing.isEmpty() &&
            MessageDlg(playing + QStringLiteral("\r\n") +
                           QStringLiteral("Do you still want to put this match on the %1?").arg(CourtWord()),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return false;
        if (court->FMatch) {
            if (MessageDlg(QStringLiteral("Another match is already on this %1. Do you want to put this match on this "
                                          "%2 instead?")
                               .arg(CourtWord(), CourtWord()),
                           TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
                return false;
            Log(QStringLiteral("Set match on court ") + court->FName +
                QStringLiteral(" USER CONFIRMED OVERWRITE BUSY COURT"));
        }
        // The location is checked only when the callback exists and names one; without it courts
        // of every location are accepted.
        TLocation* location = OverviewLocation ? OverviewLocation() : nullptr;
        if (location && court->FLocation != location) {
            MessageDlg(QStringLiteral("You cannot put this match on %1 %2 as it is on another location.")
                           .arg(CourtWord(), court->FName),
                       TMsgDlgType::mtError, mbOK);
            return false;
        }
    }
    // The match leaves its former court, in the model and on the court devices.
    for (TCourt* former : *::Tournament->Courts)
        if (former->FMatch == match && former != court) {
            // The target court is left out of this search, so putting a match again on the court
            // it already has does not empty that court first.
            former->FMatch = nullptr;
            former->Save();
            if (FLivescore)
                ClearLivescoreCourt(FLivescore->FindCourt(former->ID()));
        }
    if (OnOverviewChanged)
        OnOverviewChanged();
    court->FMatch = match;
    court->Save();
    Log(QStringLiteral("Set match on court ") + court->FName + QStringLiteral(" ") + match->LogInfo());
    match->CacheUpdate();
    match->SetCourt(court);
    // The start is set anew each time a match goes on court. CourtHint and the durations stored
    // when a court is freed are measured from this moment.
    match->FStartTime = Now();
    SaveMatch(match);
    Changed();
    if (FLivescore)
        if (ZJCommon::TCourt* record = FLivescore->FindCourt(court->ID())) {
            // ClearLivescoreCourt is not needed here, since FillLivescoreCourt begins by emptying
            // the record itself.
            FLivescore->ClearCourt(*record, [](bool sent) {
                if (!sent)
                    ShowMessage(QStringLiteral("Livescore clear court Failed"));
            });
            FillLivescoreCourt(match, *record);
            // The normal cursor returns before the last request is made; the destructor then finds
            // nothing left to restore.
            wait.Restore();
            FLivescore->SetMatchOnCourt(*record, true, [](bool sent) {
                if (!sent)
                    ShowMessage(QStringLiteral("Livescore match to court Failed"));
            });
        }
    return true;
}

// A null court is allowed: nothing is cleared, but the overview, the scheduled list and the
// television feed are still refreshed.
void TCourtAssignment::FreeCourt(TCourt* court, bool confirm)
{
    if (court) {
        if (confirm &&
            MessageDlg(QStringLiteral("Are you sure you want to clear %1 %2?").arg(CourtWord(), court->FName),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        // The match is remembered before the court lets go of it, because the duration and the log
        // line below still need it.
        TMatch* match = court->FMatch;
        court->FMatch = nullptr;
        court->Save();
        // A duration is worked out only when none is stored and the start is known. A match begun
        // at 14:00 and taken off at 14:35 gets 35 minutes; one that already has 50 keeps them.
        if (match && match->FDuration == 0 && match->FStartTime != 0) {
            match->SetDuration(MatchRules::RoundedMinutes(match->FStartTime, Now()));
            SaveMatch(match);
        }
        if (FLivescore)
            ClearLivescoreCourt(FLivescore->FindCourt(court->ID()));
        Log(QStringLiteral("Clear court ") + court->FName + QStringLiteral(" ") +
            (match ? match->LogInfo() : QStringLiteral(" - ")));
    }
    Changed();
}

// Frees the court the match is scheduled for, without asking. The match's own FCourt is not reset,
// so it stays scheduled there.
void TCourtAssignment::FreeScheduledCourt(TMatch* match)
{
    if (!match || !match->FCourt)
        return;
    TCourt* court = match->FCourt;
    court->FMatch = nullptr;
    court->Save();
    if (match->FDuration == 0 && match->FStartTime != 0) {
        match->SetDuration(MatchRules::RoundedMinutes(match->FStartTime, Now()));
        SaveMatch(match);
    }
    if (FLivescore)
        ClearLivescoreCourt(FLivescore->FindCourt(court->ID()));
    Changed();
}

// Looks for the match on every court instead of trusting its scheduled one, since it may have been
// put on another. Unlike FreeCourt it stores no duration and refreshes only the overview, not the
// scheduled list or the television feed.
void TCourtAssignment::MatchOffCourt(TMatch* match)
{
    if (!match || !::Tournament)
        return;
    for (TCourt* court : *::Tournament->Courts)
        if (court->FMatch == match) {
            court->FMatch = nullptr;
            court->Save();
        }
    // The live-score record is found by the match, not by the court, so it does not depend on
    // which court the loop has emptied.
    if (FLivescore)
        ClearLivescoreCourt(FLivescore->FindMatch(match->ID()));
    if (OnOverviewChanged)
        OnOverviewChanged();
}

// Closes a batch opened with SetMatchesOnCourt_Init. FLivescore is used unchecked, so callers must
// test it first.
void TCourtAssignment::SendBatch() const
{
    // The request takes the batch's time-out with it when it is made.
    FLivescore->SetTimeOut(BatchTimeOut);
    FLivescore->SetMatchesOnCourt_Finalize([](bool sent) {
        if (!sent)
            ShowMessage(QStringLiteral("Failed"));
    });
    // Later single requests get the usual time-out again; the batch request already made keeps its
    // own.
    FLivescore->SetTimeOut(DefaultTimeOut);
}

// Works as one batch: it is opened before the loop, each emptied court with a live-score record is
// added, and SendBatch sends them together. Courts without a match are skipped and do not enter
// the batch. No durations are stored here.
void TCourtAssignment::ClearAllCourts()
{
    if (!::Tournament)
        return;
    if (MessageDlg(QStringLiteral("Are you sure you want to clear all courts?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    if (FLivescore)
        FLivescore->SetMatchesOnCourt_Init(true);
    for (TCourt* court : *::Tournament->Courts) {
        if (!court->FMatch)
            continue;
        court->FMatch = nullptr;
        court->Save();
        if (OnOverviewChanged)
            OnOverviewChanged();
        if (FLivescore)
            if (ZJCommon::TCourt* record = FLivescore->FindCourt(court->ID())) {
                // The record is emptied before it is added, so that the batch carries a court
                // without a match.
                record->Clear();
                FLivescore->SetMatchesOnCourt_AddCourt(*record);
            }
    }
    if (FLivescore)
        SendBatch();
    CallTVHook(FTVHooks.SendTournamentTV);
    ::Tournament->InitIsPlaying();
    if (OnScheduledChanged)
        OnScheduledChanged();
}

// Puts every scheduled match with exactly the same play time as the given one on its own scheduled
// court. The one question at the start stands for all of them; the checks of DoMatchToCourt are
// not made.
void TCourtAssignment::AllMatchesOnCourt(TMatch* match)
{
    if (!match || !::Tournament)
        return;
    if (MessageDlg(
            QStringLiteral("Are you sure you want to put all matches of %1 on court?").arg(match->PlayTimeAsString()),
            TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The matches are gathered first, so the loop below does not walk through ScheduledMatches
    // while matches are being changed and saved.
    QList<TMatch*> sameTime;
    for (TMatch* scheduled : *::Tournament->ScheduledMatches)
        if (scheduled->FPlayTime == match->FPlayTime)
            sameTime << scheduled;
    if (FLivescore)
        FLivescore->SetMatchesOnCourt_Init(true);
    CallTVHook(FTVHooks.BeginTVUpdate);
    struct TEndTVUpdate {
        const TViewTVHooks& Hooks;
        ~TEndTVUpdate() { CallTVHook(Hooks.EndTVUpdate); }
    };
    {
        // The block ends the television update through the guard's destructor, before the batch
        // and the final feed are sent, and also when the loop is left by an exception.
        TEndTVUpdate end{FTVHooks};
        for (TMatch* m : sameTime) {
            TCourt* court = m->FCourt;
            // A match without a court, or whose court is taken, is passed over without a message.
            // Of two matches planned for the same court and time, the first takes it and the
            // second finds it busy.
            if (!court || court->FMatch)
                continue;
            court->FMatch = m;
            court->Save();
            m->FStartTime = Now();
            SaveMatch(m);
            if (OnOverviewChanged)
                OnOverviewChanged();
            if (FLivescore)
                if (ZJCommon::TCourt* record = FLivescore->FindCourt(court->ID())) {
                    FillLivescoreCourt(m, *record);
                    FLivescore->SetMatchesOnCourt_AddCourt(*record);
                }
        }
    }
    if (FLivescore)
        SendBatch();
    CallTVHook(FTVHooks.SendTournamentTV);
    ::Tournament->InitIsPlaying();
    if (OnScheduledChanged)
        OnScheduledChanged();
}

// Starts from an emptied record, so nothing of the previous match remains; with a null match the
// record simply stays empty. It only fills the record, and sending it is left to the caller.
void TCourtAssignment::FillLivescoreCourt(TMatch* match, ZJCommon::TCourt& court)
{
    court.Clear();
    if (!match)
        return;
    court.FMatchID = match->ID();
    court.FMatchNr = match->FMatchNr;
    const TEvent* event = match->FDraw ? match->FDraw->FEvent : nullptr;
    if (event) {
        court.FEvent = event->FullName();
        court.SetDoubleEvent(event->IsDoubles());
        // Five event genders are brought down to three: 1 and 4 give 1, 2 and 5 give 2, and 3
        // stays 3. Other values leave the field as Clear left it.
        switch (event->FGender) {
        case 1:
        case 4:
            court.FEventGender = 1;
            break;
        case 2:
        case 5:
            court.FEventGender = 2;
            break;
        case 3:
            court.FEventGender = 3;
            break;
        default:
            break;
        }
    }
    if (match->FDraw)
        court.FDraw = match->FDraw->DrawName();
    FillOfficial(match->FOfficial1, court.FOfficial1MemberID, court.FOfficial1Name, court.FOfficial1FirstName,
                 court.FOfficial1NameTypeID, court.FOfficial1Country);
    FillOfficial(match->FOfficial2, court.FOfficial2MemberID, court.FOfficial2Name, court.FOfficial2FirstName,
                 court.FOfficial2NameTypeID, court.FOfficial2Country);
    court.FRound = match->FRoundName;
    court.FPlannedTime = match->FPlayTime;
    // Without a scoring format the three set fields keep what Clear gave them.
    if (const TScoringFormat* format = match->GetMatchScoringFormat()) {
        court.FBestOfSets = format->FNumSets;
        court.FSetFormat = format->FSettype;
        court.FLastSetFormat = format->FLastSettype;
    }
    // The order of the sources decides the sides: FSource1 fills team 1 and FSource2 team 2.
    FillSide(match, match->FSource1, court, 1);
    FillSide(match, match->FSource2, court, 2);
}

// Builds three lines: event and round, the two teams, then the start with the minutes played so
// far. A court without a match gives an empty hint.
QString TCourtAssignment::CourtHint(const TCourt* court)
{
    const TMatch* match = court ? court->FMatch : nullptr;
    if (!match)
        return QString();
    // Without a start time the minutes are 0; otherwise the difference would be counted from the
    // zero date.
    const int minutes = match->FStartTime != 0 ? MatchRules::RoundedMinutes(match->FStartTime, Now()) : 0;
    return EventFullName(match) + QStringLiteral(" - ") + match->FRoundName + QStringLiteral("\n") +
           match->Team1(false, false, false) + QStringLiteral(" - ") + match->Team2(false, false, false) +
           QStringLiteral("\n") + QStringLiteral("Start:") + QStringLiteral(" ") +
           TimeToDisplayText(match->FStartTime) + QStringLiteral(" ") + QStringLiteral("(%1 minutes)").arg(minutes);
}

// Accepts a literal IP address or a host name, without a port, path or scheme: "tv-host" passes,
// "tv-host:80" does not, because a colon is allowed only within an IPv6 literal.
bool IsPlainHostAddress(const QString& address)
{
    if (address.isEmpty() || address.size() > 253)
        return false;
    QHostAddress literal;
    // Qt also accepts an IPv6 literal with a scope after "%". Such an address is refused here and
    // does not go on to the host name test.
    if (literal.setAddress(address))
        return !address.contains(QLatin1Char('%')) && !address.contains(QLatin1Char('/'));
    // A host name: dot-separated labels of letters, digits and inner hyphens.
    static const QRegularExpression hostName(QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])"
                                                            "?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return hostName.match(address).hasMatch();
}

// State 0 only switches the setting off. States 1 and 99 take over the announced address, and 99
// then also applies the setting and sends the data. Any other state changes nothing.
void LivescoreTVServerStateChange(int state, const QString& address, const TTVServerHooks& hooks)
{
    const auto writeBool = [&hooks](bool value) {
        if (hooks.WriteBool)
            hooks.WriteBool(QStringLiteral("LiveTVEnabled"), value);
    };
    switch (state) {
    case 0:
        writeBool(false);
        return;
    case 1:
    case 99:
        break;
    default:
        return;
    }
    // The announced address becomes the TV server's only when it names a host and nothing more.
    if (!IsPlainHostAddress(address)) {
        // A refused address writes neither setting, so the enabled flag and the address stored
        // before remain in force.
        if (hooks.Log)
            hooks.Log(QStringLiteral("Livescore TV server address ignored: not a plain host address"));
    } else {
        writeBool(true);
        if (hooks.WriteString)
            hooks.WriteString(QStringLiteral("LiveTVIP"), address);
    }
    if (state == 99) {
        // The order matters: the server setting is applied before the tournament, the players and
        // the matches are sent. Hooks that are not set are skipped. For state 99 this also runs
        // after a refused address, with the settings as they were.
        for (const auto& hook :
             {hooks.ApplyTVServerSetting, hooks.SendTVTournamentInfo, hooks.SendTVPlayers, hooks.SendTVMatches})
            if (hook)
                hook();
    }
}
