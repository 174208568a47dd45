#include "scheduling/DailyMatchList.h"

#include "model/OrvaneTournament.h"
#include "model/core/OrvaneViews.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "scheduling/CourtShortage.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/PlanOOPEngine.h"
#include "scheduling/PlanningBatch.h"

#include <cmath>

namespace {

int DailyPlanning(const TDailyMatch* d)
{
    return d->FMatch->FPlanning;
}

// Match order 4, second pass: within one draw the earlier round first; other draws compare as equal, so
// every draw keeps the positions the first pass gave it.
int CompareShuffledWithinDraw(const TDailyMatch* p, const TDailyMatch* q)
{
    if (p->FMatch->FDraw != q->FMatch->FDraw)
        return 0;
    if (const int c = p->FMatch->FRoundNr - q->FMatch->FRoundNr)
        return c;
    if (const int c = q->FHighestPriority - p->FHighestPriority)
        return c;
    if (const int c = p->FRandomValue - q->FRandomValue)
        return c;
    if (const int c = q->FTotalPriority - p->FTotalPriority)
        return c;
    return DailyPlanning(p) - DailyPlanning(q);
}

} // namespace

// --- the list

TDailyMatch* TDailyMatchList::Add(std::unique_ptr<TDailyMatch> item)
{
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

template <class Compare> void TDailyMatchList::ExchangeSortDaily(Compare compare)
{
    for (size_t i = 0; i + 1 < FItems.size(); ++i)
        for (size_t j = i + 1; j < FItems.size(); ++j)
            if (compare(FItems[i].get(), FItems[j].get()) > 0)
                std::swap(FItems[i], FItems[j]);
}

void TDailyMatchList::SortSchedule()
{
    switch (FMatchOrder) {
    case mroTopToBottom:
    case mroBottomToTop: {
        // Row by row; within a row by draw position, from the top or from the bottom.
        const int direction = FMatchOrder == mroTopToBottom ? 1 : -1;
        ExchangeSortDaily([direction](const TDailyMatch* p, const TDailyMatch* q) {
            if (const int c = p->FScheduleRoundOrder - q->FScheduleRoundOrder)
                return c;
            return direction * (DailyPlanning(p) - DailyPlanning(q));
        });
        break;
    }
    case mroPrioNumMatchesPerPlayer:
        ExchangeSortDaily([](const TDailyMatch* p, const TDailyMatch* q) {
            if (const int c = int(q->FHighestPriority > 1) - int(p->FHighestPriority > 1))
                return c;
            if (const int c = p->FScheduleRoundOrder - q->FScheduleRoundOrder)
                return c;
            if (const int c = q->FHighestPriority - p->FHighestPriority)
                return c;
            if (const int c = q->FTotalPriority - p->FTotalPriority)
                return c;
            return DailyPlanning(p) - DailyPlanning(q);
        });
        break;
    case mroShuffle:
        ExchangeSortDaily([](const TDailyMatch* p, const TDailyMatch* q) {
            if (const int c = q->FHighestPriority - p->FHighestPriority)
                return c;
            return p->FRandomValue - q->FRandomValue;
        });
        ExchangeSortDaily(CompareShuffledWithinDraw);
        break;
    default:
        break;
    }
}

TPlayerMatchInfo* TPlayerMatchInfoList::FindPlayer(TPlayer* player)
{
    if (!player)
        return nullptr;
    for (const auto& info : FItems)
        if (info->FPlayer == player)
            return info.get();
    auto info = std::make_unique<TPlayerMatchInfo>();
    info->FPlayer = player;
    FItems.push_back(std::move(info));
    return FItems.back().get();
}

// --- generation

TGenerateTournamentSchedule::TGenerateTournamentSchedule(TTournament* tournament, TTournamentDay* day,
                                                         const TDailyScheduleSettings& settings)
    : FTournament(tournament), FTournamentDay(day), TournamentScheduleList(std::make_unique<TTournamentScheduleList>()),
      DailyMatchList(std::make_unique<TDailyMatchList>()), MatchList(std::make_unique<TMatchList>()),
      FSettings(settings)
{
    if (!tournament)
        return;
    std::vector<const TLocation*> locations;
    for (TTournamentSchedule* row : *tournament->TournamentSchedules) {
        if (row->FTournamentDay != day)
            continue;
        TournamentScheduleList->Add(row);
        if (std::find(locations.begin(), locations.end(), row->FLocation) == locations.end())
            locations.push_back(row->FLocation);
    }
    NumLocations = int(locations.size());
    if (NumLocations >= 2)
        FSettings.AssignLocation = true;
}

TGenerateTournamentSchedule::~TGenerateTournamentSchedule() = default;

void TGenerateTournamentSchedule::BuildDailyMatchList()
{
    DailyMatchList = std::make_unique<TDailyMatchList>();
    MatchList->Clear();
    if (!FTournament)
        return;
    TPlayerMatchInfoList counts;
    TPlayerList players;
    std::unordered_set<const TMatch*> taken;
    FTournament->TournamentSchedules->Sort();
    int roundOrder = 0;
    for (TTournamentSchedule* row : *FTournament->TournamentSchedules) {
        if (row->FTournamentDay != FTournamentDay)
            continue;
        ++roundOrder;
        TMatchList rowMatches;
        row->GetMatches(&rowMatches);
        rowMatches.ExchangeSort([](const TMatch* a, const TMatch* b) { return a->FPlanning - b->FPlanning; });
        for (TMatch* m : rowMatches) {
            // A match that two rows of the day cover (a round and its top half) is taken once.
            if (!m->IsPlayable() || m->FWinner != wnNone || !taken.insert(m).second)
                continue;
            MatchList->Add(m);
            auto daily = std::make_unique<TDailyMatch>();
            daily->FMatch = m;
            daily->FTournamentSchedule = row;
            daily->FScheduleRoundOrder = roundOrder;
            daily->FRandomValue = 1 + Random(10000);
            DailyMatchList->Add(std::move(daily));
            players.Clear();
            m->GetPotentialPlayers(&players);
            for (TPlayer* p : players)
                if (TPlayerMatchInfo* info = counts.FindPlayer(p))
                    ++info->FNumMatches;
        }
    }
    for (const auto& daily : *DailyMatchList) {
        players.Clear();
        daily->FMatch->GetPotentialPlayers(&players);
        for (TPlayer* p : players)
            if (const TPlayerMatchInfo* info = counts.FindPlayer(p)) {
                daily->FHighestPriority = std::max(daily->FHighestPriority, info->FNumMatches);
                daily->FTotalPriority += info->FNumMatches;
            }
    }
    DailyMatchList->FMatchOrder = FSettings.MatchOrder;
    DailyMatchList->SortSchedule();
}

bool TGenerateTournamentSchedule::PlanDailyMatchOnTimes(const TDailyMatch* dailyMatch)
{
    TMatch* match = dailyMatch->FMatch;
    // Its twin's planning placed it already in this run.
    if (FPlannedOnTimes.count(match))
        return true;
    TLocation* location = dailyMatch->FTournamentSchedule->FLocation;
    TMatch* twin = MirroredTwin(match);
    // A new engine builds no row before its search: the limits below are only stored.
    TPlanEngine engine;
    engine.SetTournament(FTournament);
    engine.SetMatch(match);
    // The courts of the row's location, no fixed court.
    engine.UpdatePlanCourts(location, nullptr, nullptr);
    engine.FMaxMatchesPerTimeSlotType = match->FDraw && match->FDraw->IsRoundRobin() ? 1 : 0;
    // The per-slot limit the user set is honoured here too, counted per draw round as the round planner does.
    engine.FMaxMatchesPerTimeSlot = FSettings.MaxMatchesPerTimeSlot;
    engine.SetForceTournamentDay(dailyMatch->FTournamentSchedule->FTournamentDay);
    engine.SetRestTime(FSettings.RestTime);
    engine.SetMaxMatchesPerDay(99);
    engine.SetMaxMatchesPerEvent(99);
    engine.SetEventMaxMatchesPeriod(empPerDay);
    engine.SetMaxSinglesPerDay(99);
    // A match planned again keeps no slot or court from itself; when nothing else is found it keeps what it had.
    engine.BackupPlanning();
    bool found = engine.GotoFirstAvailableTime() && engine.PlanningValid();
    // The engine leaves a player's played matches out of its rest rows, and knows a late round's players only
    // as far as they are decided: every possible player's matches of the day keep their rest time here, by
    // trying the slots after a clash in turn.
    while (found && ClashesWithPlayers(match, twin, engine.SelectedTime())) {
        const TTournamenttime* slot = engine.GetTournamentTime();
        const TTournamentTimes* times =
            slot && slot->FTournamentDay ? slot->FTournamentDay->FTournamentTimes.get() : nullptr;
        if (!times || slot->Index() + 1 >= times->Count()) {
            found = false;
            break;
        }
        engine.SetMatchNotBefore(times->GetItem(slot->Index() + 1)->DateTime());
        found = engine.GotoFirstAvailableTime() && engine.PlanningValid();
    }
    engine.RestorePlanning();
    if (!found)
        return false;
    match->SetPlayTime(engine.SelectedTime());
    match->CalculateMatchOrder();
    if (location && (FSettings.AssignLocation || FSettings.AssignCourts))
        match->SetLocation(location);
    if (FSettings.AssignCourts && location) {
        // Nor does the court it or its twin held, which would otherwise be busy with them at their own time.
        match->SetCourt(nullptr);
        if (twin)
            twin->SetCourt(nullptr);
        TCourt* chosen = nullptr;
        for (TCourt* court : *location->FCourts)
            if (court->Available(match->FPlayTime) && !court->Busy(match->FPlayTime)) {
                chosen = court;
                break;
            }
        match->SetCourt(chosen);
    }
    MoveTwinWithMatch(match);
    match->Save();
    FPlannedOnTimes.insert(match);
    if (twin)
        FPlannedOnTimes.insert(twin);
    return true;
}

bool TGenerateTournamentSchedule::PlanDailyMatchOnOOP(TOrderOfPlay* orderOfPlay, const TDailyMatch* dailyMatch)
{
    TMatch* match = dailyMatch->FMatch;
    // A match generated before holds a cell already: empty it first, so that a second run does not leave
    // the match in two cells.
    const std::vector<TOrderOfPlayItem*> former = match->FOrderOfPlayItems->Items();
    for (TOrderOfPlayItem* item : former) {
        item->SetMatch(nullptr);
        item->Save();
    }
    TOrderOfPlayItem* cell = FirstFreeOOPItem(
        FTournament, orderOfPlay, match, dailyMatch->FTournamentSchedule->FLocation, FSettings.RoundsBetweenMatches);
    if (!cell) {
        // Without a cell the match keeps no date or court of the cell it lost.
        if (!former.empty())
            match->SetPlayTimeFromOOP();
        return false;
    }
    PlaceMatchInOOPItem(match, cell);
    return true;
}

void TGenerateTournamentSchedule::CollectDayMatches()
{
    FDayMatches.clear();
    if (!FTournament || !FTournamentDay)
        return;
    const TDateTime day = DateOf(FTournamentDay->FDate);
    std::unordered_set<const TMatch*> run;
    for (const TMatch* m : *MatchList)
        run.insert(m);
    TPlayerList players;
    for (const TMatch* m : *FTournament->Matches) {
        if (!m->IsMatch() || (!run.count(m) && (m->FPlayTime == 0 || DateOf(m->FPlayTime) != day)))
            continue;
        players.Clear();
        m->GetPotentialPlayers(&players);
        if (players.IsEmpty())
            continue;
        FDayMatches.push_back({m, std::vector<const TPlayer*>(players.begin(), players.end())});
    }
}

bool TGenerateTournamentSchedule::ClashesWithPlayers(const TMatch* match, const TMatch* twin, TDateTime time) const
{
    if (time == 0)
        return false;
    TPlayerList players;
    match->GetPotentialPlayers(&players);
    if (players.IsEmpty())
        return false;
    // Without a rest time two matches of a player may follow each other, but never share a time.
    const int rest = std::max(FSettings.RestTime, 1);
    for (const TDayMatch& other : FDayMatches) {
        const TMatch* m = other.Match;
        // The times are read as they are now: a match this run placed counts at its new time.
        if (m == match || m == twin || m->FPlayTime == 0 || DateOf(m->FPlayTime) != DateOf(time))
            continue;
        if (Round(std::fabs(m->FPlayTime - time) * 24 * 60) >= rest)
            continue;
        for (const TPlayer* player : other.Players)
            if (players.Contains(player))
                return true;
    }
    return false;
}

int TGenerateTournamentSchedule::GenerateOnTimes()
{
    if (!FTournament)
        return 0;
    int placed = 0;
    int total = 0;
    QString shortage;
    FPlannedOnTimes.clear();
    RunInPlanningBatch(FTournament, [this, &placed, &total, &shortage] {
        BuildDailyMatchList();
        CollectDayMatches();
        for (const auto& daily : *DailyMatchList)
            placed += PlanDailyMatchOnTimes(daily.get());
        UpdateEventsStatus(MatchList.get());
        total = MatchList->Count();
        // Nothing placed because no court is offered that day: the message names the setting to change.
        if (placed == 0 && total > 0)
            shortage = DayCourtShortage();
    });
    // Told once the run is written: a user who answers late, or starts another command from the message,
    // finds no half-made change of this one open.
    if (placed == total)
        MessageDlg(QStringLiteral("%1 of %2 matches scheduled.").arg(placed).arg(total), TMsgDlgType::mtInformation,
                   mbOK);
    else if (!shortage.isEmpty())
        MessageDlg(QStringLiteral("%1 of %2 matches scheduled.\r\n\r\n%3").arg(placed).arg(total).arg(shortage),
                   TMsgDlgType::mtError, mbOK);
    else
        MessageDlg(QStringLiteral("%1 of %2 matches scheduled.\r\n\r\nPlease change your settings and schedule "
                                  "again.")
                       .arg(placed)
                       .arg(total),
                   TMsgDlgType::mtError, mbOK);
    return placed;
}

QString TGenerateTournamentSchedule::DayCourtShortage() const
{
    // The day's rows may name several locations: only when none of them offers a court is that the reason.
    QString reason;
    for (const TTournamentSchedule* row : *TournamentScheduleList) {
        const QString rowReason = CourtShortageReason(*FTournament, row->FLocation, FTournamentDay);
        if (rowReason.isEmpty())
            return QString();
        if (reason.isEmpty() || !row->FLocation)
            reason = rowReason;
    }
    return reason;
}

int TGenerateTournamentSchedule::GenerateOnOOP()
{
    if (!FTournament)
        return -1;
    TOrderOfPlay* orderOfPlay = FTournament->OrderOfPlays->ItemByDay(FTournamentDay);
    if (!orderOfPlay) {
        ShowMessage(
            QStringLiteral("No OOP found for %1.").arg(FTournamentDay ? FTournamentDay->AsString() : QString()));
        return -1;
    }
    TOrderOfPlayViewBase* view = orderOfPlay->FOrvaneOrderOfPlay;
    if (!view)
        return -1;
    int placed = 0;
    RunInPlanningBatch(FTournament, [&] {
        BuildDailyMatchList();
        for (const auto& daily : *DailyMatchList)
            placed += PlanDailyMatchOnOOP(orderOfPlay, daily.get());
        UpdateEventsStatus(MatchList.get());
        view->CheckConflicts();
    });
    // After the commit, as on times.
    if (placed < MatchList->Count())
        MessageDlg(QStringLiteral("%1 of %2 matches scheduled on the order of play.\r\n\r\nPlease add more rounds "
                                  "to your order of play and schedule again.")
                       .arg(placed)
                       .arg(MatchList->Count()),
                   TMsgDlgType::mtError, mbOK);
    return placed;
}

void UpdateEventsStatus(const TMatchList* matchList)
{
    if (!matchList)
        return;
    TEventList events;
    for (const TMatch* m : *matchList)
        if (m->FDraw && m->FDraw->FEvent)
            model::AddOnce(events, m->FDraw->FEvent);
    for (TEvent* event : events)
        event->UpdateStatus();
}
