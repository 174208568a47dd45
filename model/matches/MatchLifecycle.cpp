// A match row's life: the write paths of its plain values, its scores, the clearing operations,
// the questions asked about a row, and the lookups of the match collection.
#include "model/OrvaneTournament.h"
#include "model/matches/Score.h"
#include "model/matches/StatusWins.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>

using namespace model;

namespace {

// 2 to the power n as a double, so that level 0 and very deep levels stay defined.
double PowerOfTwo(int n)
{
    return std::ldexp(1.0, n);
}

// The items are unhooked from the match and saved one by one, so the stored order of play no
// longer refers to it; saving the match itself is left to the caller.
void DetachOrderOfPlayItems(TMatch* match)
{
    DetachAll(*match->FOrderOfPlayItems, [](TOrderOfPlayItem* item) {
        item->SetMatch(nullptr);
        item->Save();
    });
}

// With once set, a player already in the list is skipped; otherwise the list may hold duplicates.
// A missing partner is passed over, so an entry of one player adds one.
void AddPlayersOf(const TEntry* entry, TPlayerList* list, bool once)
{
    if (!entry)
        return;
    for (TPlayer* p : {entry->FPlayer1, entry->FPlayer2})
        if (p && (!once || !list->Contains(p)))
            list->Add(p);
}

} // namespace

// --- the match collection

TMatch* TMatches::ItemByForeignID(const QString& foreignID) const
{
    return ItemWithText(*this, foreignID, &TMatch::FForeignID);
}

TMatch* TMatches::MatchByDrawPlanning(int drawID, int planning) const
{
    // A planning of zero or less identifies no row, so it must not match rows that have no
    // planning yet.
    if (planning <= 0)
        return nullptr;
    for (TMatch* m : *this)
        if (m->FDraw && m->FDraw->FID == drawID && m->FPlanning == planning)
            return m;
    return nullptr;
}

// --- write paths

void TMatch::SetWinner(int value)
{
    // Setting the same value again leaves the end time alone and marks nothing as modified.
    // ClearResult therefore calls ClearFinish itself.
    if (value == FWinner)
        return;
    // A winner taken back (in the result dialog, by a live-score court, from another workstation, an import
    // or a clear) leaves a match that has not ended.
    if (value == wnNone)
        ClearFinish();
    FWinner = value;
    SetModified(true);
}

void TMatch::SetScoreStatus(int value)
{
    if (value == FScoreStatus)
        return;
    FScoreStatus = value;
    SetModified(true);
}

void TMatch::SetPlayTime(TDateTime value)
{
    if (value == FPlayTime)
        return;
    // A time of 0 is not remembered as a previous one. So a match at 10:00 that is unscheduled
    // keeps 10:00 as its previous time, and when it is put back at 10:00 the test below drops that
    // again.
    if (FPlayTime != 0 && FUpdatePreviousPlayTime)
        FPrevPlayTime = FPlayTime;
    FPlayTime = value;
    // Back at its former time the match has no previous time to show.
    if (FPlayTime == FPrevPlayTime)
        FPrevPlayTime = 0;
    SetModified(true);
}

void TMatch::SetModified(bool value)
{
    // Setting the flag also marks the draw for printing; resetting it leaves the draw's mark in
    // place, because other rows may still need it.
    FModified = value;
    if (value && FDraw)
        FDraw->SetPrintModified(true);
}

void TMatch::SetLivescore(int value)
{
    FLivescore = value;
    // The status goes out on every call, even for an unchanged value: 90 when the value is
    // positive, 91 otherwise. SetVideoStreaming does the same with 92 and 93.
    if (TTournament* t = GetTournament())
        t->UpdateStatus(value > 0 ? 90 : 91, this);
}

void TMatch::SetVideoStreaming(int value)
{
    FVideoStreaming = value;
    if (TTournament* t = GetTournament())
        t->UpdateStatus(value > 0 ? 92 : 93, this);
}

// --- scores

int TMatch::GetScores(int setNr, int valueNr) const
{
    return FScores.Get(setNr, valueNr);
}

void TMatch::SetScores(int setNr, int valueNr, int value)
{
    // Without this test, ClearSets would mark the draw for printing even when the scores were
    // already clear.
    if (FScores.Get(setNr, valueNr) == value)
        return;
    FScores.Set(setNr, valueNr, value);
    if (FDraw)
        FDraw->SetPrintModified(true);
}

int TMatch::GetCalcScores(int setNr, int valueNr) const
{
    return FCalcScores.Get(setNr, valueNr);
}

void TMatch::SetCalcScores(int setNr, int valueNr, int value)
{
    FCalcScores.Set(setNr, valueNr, value);
}

// SideGames reads FCalcScores and not FScores, so the game counts follow a changed score, status
// or winner once this has run again.
void TMatch::InitCalcSore()
{
    CountedScores(GetMatchScoringFormat(), GetTournament(), FScoreStatus, FWinner, FScores, FCalcScores);
}

TScoringFormat* TMatch::GetMatchScoringFormat() const
{
    // The default is asked for when the search finds no format. Without a tournament the result
    // can still be null, so callers have to test it as SideGames does.
    if (TScoringFormat* format = FindMatchScoringFormat())
        return format;
    TTournament* t = GetTournament();
    return t ? t->ScoringFormats->DefaultScoring() : nullptr;
}

// The match's own format wins, then the stage's, then the tournament default. A play-off without a
// consolation format uses the stage's main format, while a consolation match in the same position
// goes on to the tournament default.
TScoringFormat* TMatch::FindMatchScoringFormat() const
{
    if (FScoringFormat)
        return FScoringFormat;
    TScoringFormat* format = nullptr;
    if (TStage* stage = FDraw ? FDraw->FStage : nullptr) {
        switch (MatchDrawType()) {
        case mdtMain:
            format = stage->FScoringFormat;
            break;
        case mdtPlayOff:
            format = stage->FScoringFormatCons ? stage->FScoringFormatCons : stage->FScoringFormat;
            break;
        default:
            format = stage->FScoringFormatCons;
            break;
        }
    }
    if (!format)
        if (const TTournament* t = GetTournament())
            format = t->ScoringFormats->FindDefaultScoring();
    return format;
}

// The third value of a set is cleared to -1 and not 0, so that a 0 there can be told from no
// value.
void TMatch::ClearSets()
{
    for (int s = 1; s <= 7; ++s) {
        SetScores(s, 1, 0);
        SetScores(s, 2, 0);
        SetScores(s, 3, -1);
    }
}

// --- clearing

void TMatch::ClearAll()
{
    SetPlayTime(0);
    FStatus = 0;
    SetEntry(nullptr);
    SetLink(nullptr);
    SetCourt(nullptr);
    SetLocation(nullptr);
    ClearResult();
    FShowBye = false;
    Save();
}

void TMatch::ClearResult()
{
    SetWinner(wnNone);
    SetScoreStatus(ssNormal);
    // Needed although SetWinner clears the finish too: on a row without a winner SetWinner returns
    // early and would leave an end time or duration behind. Saving is left to the caller.
    ClearFinish();
    ClearSets();
}

void TMatch::ClearFinish()
{
    // Returning here keeps a row with nothing to clear from being marked as modified.
    if (FEndTime == 0 && FDuration == 0)
        return;
    FEndTime = 0;
    FDuration = 0;
    SetModified(true);
}

// Standings follow every clear that can change what a round robin counts.
static void Recalculate(TDraw* draw)
{
    if (draw) {
        draw->CalculateRanking();
        draw->Invalidate();
    }
}

void TMatch::Clear()
{
    TMatch* reverse = GetReverseMatch();
    void (TMatch::*clear)();
    // The operation is chosen once, from this row's state, and used for the reverse row as well.
    // Choosing again after the clear would see no winner and take ClearPlanning where ClearScore
    // was meant.
    if (IsMatch())
        clear = FWinner != wnNone || FScoreStatus != ssNormal ? &TMatch::ClearScore : &TMatch::ClearPlanning;
    else
        clear = FEntry ? &TMatch::ClearEntry : &TMatch::ClearLink;
    (this->*clear)();
    if (reverse)
        (reverse->*clear)();
    Recalculate(FDraw);
}

void TMatch::ClearEntry()
{
    // Takes the entry out and passes the link on unchanged; ClearLink does the opposite.
    PlaceParticipant(nullptr, FLink);
    Recalculate(FDraw);
}

void TMatch::ClearLink()
{
    PlaceParticipant(FEntry, nullptr);
    Recalculate(FDraw);
}

// Goes further than ClearScore, which leaves the time, court, location and order of play in place.
// Standings are recalculated after the row has been emptied and saved.
void TMatch::ClearPlanning()
{
    SetPlayTime(0);
    SetCourt(nullptr);
    SetLocation(nullptr);
    DetachOrderOfPlayItems(this);
    FStatus = 0;
    FMatchOrder = 0;
    SetEntry(nullptr);
    SetLink(nullptr);
    ClearResult();
    Save();
    Recalculate(FDraw);
}

void TMatch::ClearScore()
{
    // Remembered before the row is emptied, because the loop below must recognise the following
    // matches that still hold the same entry.
    TEntry* held = FEntry;
    // A deciding match that the final made needless is decided by nothing once the final's result goes.
    TMatch* decided = FWinnerTo && FWinnerTo->FSource1 == this && FWinnerTo->IsDecidedByFinal() ? FWinnerTo : nullptr;
    SetEntry(nullptr);
    SetLink(nullptr);
    ClearResult();
    Save();
    Recalculate(FDraw);
    if (decided)
        decided->ClearScore();
    // A result that byes alone carried on from here goes with it.
    for (TMatch* next : {FWinnerTo, FLoserTo}) {
        // A following match that holds another entry was not decided by what came from here, so
        // its result stays.
        if (!next || next->FEntry != held)
            continue;
        // Suppose A wins here and the other side of the next match is a bye, so A was carried
        // through it. Clearing this result then clears that match too, and the recursion goes on
        // through a chain of byes until a match has a real opponent or a different entry.
        if ((next->FSource1 == this && next->FSource2 && next->FSource2->HasBye()) ||
            (next->FSource2 == this && next->FSource1 && next->FSource1->HasBye()))
            next->ClearScore();
    }
}

void TMatch::ClearSchedule()
{
    // A match with a winner keeps its time and court, since they record when and where it was
    // played. The row is saved and the draw redrawn in either case.
    if (FPlayTime != 0 && FWinner == wnNone) {
        SetPlayTime(0);
        SetCourt(nullptr);
        SetLocation(nullptr);
        DetachOrderOfPlayItems(this);
    }
    Save();
    if (FDraw)
        FDraw->Invalidate();
}

// The order of the steps matters: the result goes before the time, because the time step looks at
// the winner. Clearing the players implies clearing the result. The row is saved once, at the end.
void TMatch::ClearMatch(bool clearTime, bool clearResult, bool clearCourt, bool clearPlayer, bool clearLink,
                        bool clearOfficials)
{
    if (clearPlayer) {
        SetEntry(nullptr);
        FStatus = 0;
    }
    if (clearLink)
        SetLink(nullptr);
    if (clearResult || clearPlayer) {
        // A match row holds its winner; so does a triple-plate consolation row.
        if (IsMatch() || (FPlanning > 100000 && FDraw && FDraw->FConsolation == ctTriplePlate))
            SetEntry(nullptr);
        ClearResult();
        // Reset to before the match went on court, not only to before its result.
        FStartTime = 0;
        FShuttles = 0;
        FScoreSheetPrinted = false;
        FMatchFormPrinted = false;
        FShowBye = false;
        FStatus = 0;
        FTeam1PenaltyPoints = 0;
        FTeam2PenaltyPoints = 0;
        FTeam1PenaltyPointsRubbers = 0;
        FTeam2PenaltyPointsRubbers = 0;
        // Clear on a rubber does not save, so each one is saved here.
        for (TSubMatch* rubber : *FSubMatches) {
            rubber->Clear();
            rubber->Save();
        }
    }
    if (clearTime) {
        // Asked for alone, clearing the time leaves a decided match at its time and court.
        // Together with the result it takes effect, as the winner is already gone by now.
        if (FWinner == wnNone) {
            SetPlayTime(0);
            SetCourt(nullptr);
            SetLocation(nullptr);
            DetachOrderOfPlayItems(this);
        }
        FStatus = 0;
    }
    if (clearOfficials) {
        SetOfficial1(nullptr);
        SetOfficial2(nullptr);
        DeleteAll(*FMatchOfficials);
    }
    // Unlike the time step, this takes the court away even from a match that has a winner.
    if (clearCourt) {
        SetCourt(nullptr);
        SetLocation(nullptr);
    }
    Save();
}

// --- requests to the window

void TMatch::Show()
{
    if (TTournament* t = GetTournament())
        Fire(t->FShowMatchEvent, this);
}

void TMatch::Properties()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnMatchProperties, this);
    // Runs after the request, since the result may have been changed in answer to it.
    Recalculate(FDraw);
}

void TMatch::ShowOOP()
{
    if (TTournament* t = GetTournament())
        Fire(t->FShowOOPMatchEvent, this);
}

void TMatch::ShowInDraw()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnShowMatchInDraw, this);
}

void TMatch::SwapHomeAway()
{
    FReverseHomeAway = !FReverseHomeAway;
    Save();
    // The reverse row is toggled and not set to this row's value, so two rows that differed before
    // still differ afterwards.
    if (TMatch* reverse = GetReverseMatch()) {
        reverse->FReverseHomeAway = !reverse->FReverseHomeAway;
        reverse->Save();
    }
}

// --- questions about a row

int TMatch::MatchDrawType() const
{
    // Planning is level * 1000 + position, with consolation rows above 100000.
    if (FPlanning > 100000)
        return mdtConsolation;
    const int type = FDraw ? FDraw->FDrawType : TDrawType(dtNone);
    const int level = FPlanning / 1000;
    const int position = FPlanning % 1000;
    // Level n has 2^(n - 1) main positions: on level 3 the rows 3001 to 3004 belong to the main
    // draw, and 3005 lies beyond it.
    const bool beyondMain = position > PowerOfTwo(level - 1);
    if (type == dtRankingSystem16_5 && beyondMain)
        return mdtConsolation;
    // In a qualifying draw without play-offs the further positions are ordinary main rows. FDraw
    // can be used here, because without a draw the type is dtNone.
    if ((type == dtElimination || type == dtMonrad || type == dtQualifying) && beyondMain)
        return type == dtQualifying && FDraw->FPlayOffSize == 0 ? mdtMain : mdtPlayOff;
    return mdtMain;
}

bool TMatch::IsBye() const
{
    // A bye is a row that nothing feeds and nobody fills. HasBye also accepts a fed row that was
    // decided without producing an entry, as when two byes meet.
    return !FSource1 && !FEntry && !FLink;
}

bool TMatch::HasBye() const
{
    return !FEntry && !FLink && (!FSource1 || FWinner != wnNone);
}

bool TMatch::IsByeWinner() const
{
    return FWinner != wnNone && !FEntry;
}

int TMatch::LineNr() const
{
    if (FDraw && FDraw->IsRoundRobin())
        return FPlanning / 1000;
    return FPlanning % 1000;
}

int TMatch::EliminationSection() const
{
    if (FDraw && FDraw->IsRoundRobin())
        return 1;
    // Dropping the consolation offset lets both kinds of row share the formula: 2005 and 102005
    // both give (5 - 1) / 4 = 1. Sections count from 0 here, while a round robin is reported as
    // section 1.
    const int p = FPlanning % 100000;
    return int((p % 1000 - 1) / PowerOfTwo(p / 1000));
}

QString TMatch::PlayoffTitle() const
{
    // Row 2005 has size 4 and block (5 - 1) / 4 = 1, which gives the title 5-8.
    const int size = int(PowerOfTwo(FPlanning / 1000));
    const int block = (FPlanning % 1000 - 1) / size;
    return QStringLiteral("%1-%2").arg(size * block + 1).arg(size * (block + 1));
}

QString TMatch::MatchNrStr() const
{
    return FMatchNr == 0 ? QString() : QStringLiteral("#%1").arg(FMatchNr);
}

TEntry* TMatch::Entry1() const
{
    return FSource1 ? FSource1->FEntry : nullptr;
}

TEntry* TMatch::Entry2() const
{
    return FSource2 ? FSource2->FEntry : nullptr;
}

// Players 1 and 2 are the first side's pair, 3 and 4 the second side's. A singles match therefore
// uses 1 and 3, which IsComplete relies on.
TPlayer* TMatch::Player1() const
{
    return Entry1() ? Entry1()->FPlayer1 : nullptr;
}

TPlayer* TMatch::Player2() const
{
    return Entry1() ? Entry1()->FPlayer2 : nullptr;
}

TPlayer* TMatch::Player3() const
{
    return Entry2() ? Entry2()->FPlayer1 : nullptr;
}

TPlayer* TMatch::Player4() const
{
    return Entry2() ? Entry2()->FPlayer2 : nullptr;
}

bool TMatch::IsPlayerConfirmed(const TPlayer* player) const
{
    // Null is refused first, because an empty place also returns null and would count as a match.
    return player && (player == Player1() || player == Player2() || player == Player3() || player == Player4());
}

void TMatch::GetEntryPlayers(TPlayerList* playerList) const
{
    AddPlayersOf(FEntry, playerList, true);
}

// Where a side is not known yet, the entries of the two rows feeding it stand in, one round back
// and no further. Duplicates are kept, unlike in GetEntryPlayers.
void TMatch::GetPotentialPlayers(TPlayerList* playerList) const
{
    for (const TMatch* side : {FSource1, FSource2}) {
        if (!side)
            continue;
        if (side->FEntry) {
            AddPlayersOf(side->FEntry, playerList, false);
            continue;
        }
        for (const TMatch* feeder : {side->FSource1, side->FSource2})
            if (feeder)
                AddPlayersOf(feeder->FEntry, playerList, false);
    }
}

int TMatch::NumPlayersPreviouwWeek() const
{
    TPlayerList players;
    GetPotentialPlayers(&players);
    int count = 0;
    for (TPlayer* p : players)
        if (p->FPlaysPreviousWeek)
            ++count;
    return count;
}

bool TMatch::IsEntryWinner(const TEntry* entry) const
{
    // Entry1 and Entry2 can be null, so a null entry would otherwise pass as the winner of an
    // empty side.
    if (!entry)
        return false;
    return (entry == Entry1() && FWinner == wnSide1) || (entry == Entry2() && FWinner == wnSide2);
}

bool TMatch::HasSeed() const
{
    const TStageEntry* se = FDraw && FDraw->FStage ? DrawStageEntry() : nullptr;
    return se && se->FSeed1 != 0;
}

bool TMatch::SetPlayed(int setNr) const
{
    if (setNr > 7)
        return false;
    // A set standing at 0-0 counts as not played.
    return FScores.Get(setNr, 1) != 0 || FScores.Get(setNr, 2) != 0;
}

int TMatch::GamesFor() const
{
    return SideGames(1);
}

int TMatch::GamesAgainst() const
{
    return SideGames(2);
}

int TMatch::SideGames(int side) const
{
    const TScoringFormat* format = GetMatchScoringFormat();
    int games = 0;
    for (int s = 1; s <= 7; ++s) {
        const int own = FCalcScores.Get(s, side);
        // 3 - side turns 1 into 2 and 2 into 1. For 6-4, 3-6 and a match tie-break of 10-7 the
        // first side gets 6 + 3 + 1 = 10 and the second 4 + 6 + 0 = 10.
        const int other = FCalcScores.Get(s, 3 - side);
        // A match tie-break decides the match as one game.
        if (format && IsDecidingTieBreakType(format->SetTypeForSet(s)))
            games += own > other ? 1 : 0;
        else
            games += own;
    }
    return games;
}

bool TMatch::HasScore() const
{
    return GamesFor() != 0 || GamesAgainst() != 0;
}

bool TMatch::Completed() const
{
    // Some matches end without a winner, so these statuses complete a match as well.
    return FWinner != wnNone || FScoreStatus == ssNoMatch || FScoreStatus == ssAbandoned || FScoreStatus == ssNotPlayed;
}

bool TMatch::TeamMatchCompleted() const
{
    // True for a match without rubbers. A rubber that ended without a winner passes here but not
    // in SubMatchesFinished, which asks for a winner in each.
    for (TSubMatch* rubber : *FSubMatches)
        if (!rubber->Completed())
            return false;
    return true;
}

bool TMatch::SubMatchesInProgress() const
{
    // In progress means that at least one rubber is won while the team match is still undecided.
    if (FWinner != wnNone)
        return false;
    for (TSubMatch* rubber : *FSubMatches)
        if (rubber->FWinner != wnNone)
            return true;
    return false;
}

bool TMatch::SubMatchesFinished() const
{
    for (TSubMatch* rubber : *FSubMatches)
        if (rubber->FWinner == wnNone)
            return false;
    return true;
}

bool TMatch::SubMatchesComplete() const
{
    for (TSubMatch* rubber : *FSubMatches)
        if (!rubber->PlayersComplete())
            return false;
    return true;
}

bool TMatch::IsComplete() const
{
    const TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    const bool doubles = event && event->FEventType == gtDoubles;
    const TTournament* t = GetTournament();
    // With this check-in type the players' own flags decide and FStatus is ignored; a missing
    // player counts as not checked in.
    if (t && t->FCheckInType == 1) {
        const auto checkedIn = [](const TPlayer* p) { return p && p->FCheckedIn; };
        if (!checkedIn(Player1()) || !checkedIn(Player3()))
            return false;
        return !doubles || (checkedIn(Player2()) && checkedIn(Player4()));
    }
    // One status bit per player: singles need 1 and 4, so 5, and doubles need 15. A doubles match
    // with status 5 still lacks both partners.
    const int needed = doubles ? (1 | 2 | 4 | 8) : (1 | 4);
    return (FStatus & needed) == needed;
}

bool TMatch::OnCourt() const
{
    // A court can be assigned before play, so the court must also point back to this match.
    return FCourt && FCourt->FMatch == this;
}

bool TMatch::SubMatchOnCourt() const
{
    if (!FCourt)
        return false;
    for (TSubMatch* rubber : *FSubMatches)
        if (rubber->OnCourt())
            return true;
    return false;
}

bool TMatch::ReadyToPlay() const
{
    if (!IsComplete() || FWinner != wnNone || OnCourt())
        return false;
    // IsComplete has already dealt with presence; this holds the match back while one of its
    // players is on another match.
    for (const TPlayer* p : {Player1(), Player2(), Player3(), Player4()})
        if (p && p->FIsPlaying)
            return false;
    return true;
}

QString TMatch::AsCSV() const
{
    return QString();
}

// Finds the row that mirrors this one, or null where the draw type has none. Clear and
// SwapHomeAway use it to keep the two rows in step.
TMatch* TMatch::GetReverseMatch() const
{
    if (!FDraw)
        return nullptr;
    const int line = FPlanning / 1000;
    const int column = FPlanning % 1000;
    const int size = FDraw->FDrawSize;
    const auto row = [this](int planning) -> TMatch* {
        for (TMatch* m : *FDraw->FMatches)
            if (m->FPlanning == planning)
                return m;
        return nullptr;
    };
    switch (FDraw->FDrawType) {
    case dtRoundRobin:
        // Line and column change places: the reverse of 2003 is 3002.
        return row(column * 1000 + line);
    case dtRoundRobin3Times:
        // Only the columns beyond the first size are mirrored, with the offset taken off and put
        // back. With size 4, row 1006 gives (6 - 4) * 1000 + 1 + 4 = 2005, and 2005 leads back to
        // 1006.
        return column > size ? row((column - size) * 1000 + line + size) : nullptr;
    case dtRoundRobin5Times:
        return column > 2 * size ? row((column - 2 * size) * 1000 + line + 2 * size) : nullptr;
    case dtSwissLadder:
        if (!FSource1 || !FSource2)
            return nullptr;
        // One source lies on this row's own line; the other one's planning plus this column gives
        // the opponent's row.
        if (FSource1->FPlanning / 1000 == line)
            return row(FSource2->FPlanning + column);
        if (FSource2->FPlanning / 1000 == line)
            return row(FSource1->FPlanning + column);
        return nullptr;
    case dtNone:
    case dtRoundRobinHomeAndAway:
    case dtRoundRobin4Times:
    case dtRoundRobin6Times:
    case 16:
        return nullptr;
    default:
        if (FDraw->FDrawType > dtDoubleElimination || !FSource1)
            return nullptr;
        // In these draws the pair is the two rows fed by the same match, one taking its winner and
        // the other its loser.
        if (FSource1->FWinnerTo == this)
            return FSource1->FLoserTo;
        if (FSource1->FLoserTo == this)
            return FSource1->FWinnerTo;
        return nullptr;
    }
}

// --- rubbers, as far as the team match asks them

bool TSubMatch::Completed() const
{
    // Narrower than TMatch::Completed: an abandoned rubber without a winner is not complete here.
    return FWinner != wnNone || FScoreStatus == ssNoMatch || FScoreStatus == ssNotPlayed;
}

bool TSubMatch::IsDoubles() const
{
    switch (FMatchType) {
    case mtcMenDoubles:
    case mtcWomenDoubles:
    case mtcMixedDoubles:
    case mtcBoysDoubles:
    case mtcGirlsDoubles:
    case mtcQuadDoubles:
    case mtcDoubles:
        return true;
    default:
        return false;
    }
}

bool TSubMatch::IsTriples() const
{
    return FMatchType == mtcTriples;
}

int TSubMatch::NumPlayersPerTeam() const
{
    return IsTriples() ? 3 : (IsDoubles() ? 2 : 1);
}

bool TSubMatch::PlayersComplete() const
{
    const int needed = NumPlayersPerTeam();
    const TPlayer* side1[] = {FTeam1Player1, FTeam1Player2, FTeam1Player3};
    const TPlayer* side2[] = {FTeam2Player1, FTeam2Player2, FTeam2Player3};
    // Only the places this kind of rubber needs are looked at, so a singles rubber is complete
    // without partners.
    for (int i = 0; i < needed; ++i)
        if (!side1[i] || !side2[i])
            return false;
    return true;
}

bool TSubMatch::OnCourt() const
{
    // The court keeps its rubber apart from its match, so a rubber on court does not by itself
    // make TMatch::OnCourt true.
    return FCourt && FCourt->FSubMatch == this;
}

void TSubMatch::Clear()
{
    SetTeam1Player1(nullptr);
    SetTeam1Player2(nullptr);
    SetTeam2Player1(nullptr);
    SetTeam2Player2(nullptr);
    // Winner, status and times are written directly and nothing is saved, so the caller has to
    // save the rubber afterwards, as ClearMatch does.
    FWinner = wnNone;
    FScoreStatus = ssNormal;
    FStartTime = 0;
    FEndTime = 0;
    FDuration = 0;
    FShuttles = 0;
    SetCourt(nullptr);
    FScores = TScore::Cleared();
    FScoreSheetPrinted = false;
    SetOfficial1(nullptr);
    SetOfficial2(nullptr);
}
