// What the views, the draw maker, the planning and the reports ask of a draw: its state, the rows of
// its lines, matches by their sides, and the clearing, consolation removal and fixture numbering that
// work on all of its rows at once.
#include "model/OrvaneTournament.h"

#include "model/draws/DrawGeneratorRows.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <functional>
#include <vector>

using namespace model;

namespace {

// The draw's rows as they stand now: the actions below save, delete or rewire rows while they walk.
std::vector<TMatch*> RowsOf(const TDraw& draw)
{
    // The copy keeps a walk steady while the list changes, but it holds bare pointers: a row
    // deleted during the walk would be left dangling in it. For that reason RemoveRows uses the
    // copy for rewiring only and deletes by index.
    return draw.FMatches->Items();
}

TMatch* FirstRowOf(const TDraw& draw, int planning)
{
    // Planning 0 means "no such row", so a row whose own planning is still 0 is never returned by
    // accident.
    if (planning == 0)
        return nullptr;
    for (TMatch* m : *draw.FMatches)
        if (m->FPlanning == planning)
            return m;
    return nullptr;
}

// Takes every loser destination that `removed` picks off its row, then deletes those rows.
void RemoveRows(TDraw& draw, const std::function<bool(const TMatch*)>& removed)
{
    // FDrawLoading makes UpdateDrawStructure and SetPrintModified return at once, so nothing
    // rewires the draw while it is half taken apart. The guard resets both flags on every way out,
    // exceptions included.
    draw.FDrawLoading = true;
    draw.RemovingConsolation = true;
    struct TQuiet {
        TDraw& D;
        ~TQuiet()
        {
            D.FDrawLoading = false;
            D.RemovingConsolation = false;
        }
    } quiet{draw};
    // This pass has to finish before the first deletion: `removed` reads the planning of the
    // destination row, and a pointer left behind would refer to a deleted row.
    for (TMatch* m : RowsOf(draw))
        if (m->FLoserTo && removed(m->FLoserTo)) {
            m->FLoserTo = nullptr;
            m->Save();
        }
    int i = 0;
    // Delete takes the row out of FMatches and the next one moves into its index, so the index
    // advances only past rows that are kept.
    while (i < draw.FMatches->Count()) {
        TMatch* m = draw.FMatches->Get(i);
        if (removed(m))
            m->Delete();
        else
            ++i;
    }
}

// A round-robin match is cleared with its mirror cell.
void ClearMatchesAndTwins(TDraw& draw, void (TMatch::*clear)())
{
    for (TMatch* m : RowsOf(draw))
        if (m->IsMatch()) {
            // The mirror cell is looked up before anything is cleared, so finding it doesn't
            // depend on what the clear leaves behind.
            TMatch* reverse = m->GetReverseMatch();
            (m->*clear)();
            if (reverse)
                (reverse->*clear)();
        }
}

} // namespace

// --- clearing

void TDraw::Clear()
{
    for (TMatch* m : RowsOf(*this))
        m->ClearAll();
}

void TDraw::ClearPlanning()
{
    ClearMatchesAndTwins(*this, &TMatch::ClearPlanning);
}

void TDraw::ClearSchedule()
{
    ClearMatchesAndTwins(*this, &TMatch::ClearSchedule);
}

void TDraw::ClearOptions(bool clearTimes, bool clearResults, bool clearCourts, bool clearPlayers, bool clearLinks,
                         bool clearOfficials)
{
    // Unlike ClearPlanning and ClearSchedule this has no IsMatch filter, so draw lines are cleared
    // too; the player and link options need that.
    for (TMatch* m : RowsOf(*this)) {
        TMatch* reverse = m->GetReverseMatch();
        m->ClearMatch(clearTimes, clearResults, clearCourts, clearPlayers, clearLinks, clearOfficials);
        if (reverse)
            reverse->ClearMatch(clearTimes, clearResults, clearCourts, clearPlayers, clearLinks, clearOfficials);
    }
}

// --- predicates

bool TDraw::IsEmpty() const
{
    // Links don't count here. A draw whose lines hold only links is empty by this test, yet
    // HasEntries returns true for it.
    for (TMatch* m : *FMatches)
        if (m->FEntry)
            return false;
    return true;
}

bool TDraw::HasEntries() const
{
    for (TMatch* m : *FMatches)
        if (m->FEntry || m->FLink)
            return true;
    return false;
}

bool TDraw::Ready() const
{
    bool counted = false;
    for (TMatch* m : *FMatches) {
        // Matches that can't be played and have no winner are passed over, so they neither block
        // the draw nor make it ready. Of the others, one without a winner still counts as decided
        // when its score status is not normal. If every match is passed over, the result is false.
        if (!m->IsMatch() || (!m->IsPlayable() && m->FWinner == wnNone))
            continue;
        counted = true;
        if (m->FWinner == wnNone && m->FScoreStatus == ssNormal)
            return false;
    }
    return counted;
}

bool TDraw::IsRoundCompleted(int roundNr) const
{
    // Stricter than Ready: the score status is not looked at, and an unplayable match without a
    // winner keeps the round open. A round number that no match carries counts as completed.
    for (TMatch* m : *FMatches)
        if (m->IsMatch() && m->FRoundNr == roundNr && m->FWinner == wnNone)
            return false;
    return true;
}

bool TDraw::IsSameStage(const TDraw* otherDraw) const
{
    // Two draws that both lack a stage compare as the same stage.
    return otherDraw && FStage == otherDraw->FStage;
}

bool TDraw::ShowAsQualification() const
{
    return FStage && (FStage->FStageType == stQualifying || FStage->FStageType == stPreQualifying);
}

bool TDraw::IsConsolationPlayoff(int planning)
{
    switch (planning) {
    // Consolation plannings are 100000 + level * 1000 + number, so these are numbers 2 to 4 of
    // level 1 and 3 and 4 of level 2. 101001, 102001 and 102002 are not among them and survive
    // RemoveConsolationPlayoff.
    case 101002: case 101003: case 101004: case 102003: case 102004:
        return true;
    default:
        return false;
    }
}

int TDraw::UnforwardedLinks() const
{
    int count = 0;
    for (TLink* link : *FLinks)
        if (link->Linked() && !link->Forwarded())
            ++count;
    return count;
}

int TDraw::InCorrectLinks() const
{
    int count = 0;
    // Only forwarded links are checked, so a link is never counted both here and in
    // UnforwardedLinks; one without target rows is in neither count.
    for (TLink* link : *FLinks)
        if (link->Linked() && link->Forwarded() && !link->IsCorrect())
            ++count;
    return count;
}

bool TDraw::LinksTo(const TDraw* aDraw) const
{
    // FLinks holds the links that start from this draw; with none there, no row elsewhere can be
    // fed by it and the scan is spared.
    if (FLinks->IsEmpty() || !aDraw)
        return false;
    for (TMatch* m : *aDraw->FMatches)
        if (m->FLink && m->FLink->FSourceDraw == this)
            return true;
    return false;
}

// --- look-ups

TMatch* TDraw::EntryMatchByLineNr(int lineNr) const
{
    if (lineNr > FDrawSize)
        return nullptr;
    if (IsRoundRobin())
        return FirstRowOf(*this, lineNr * 1000);
    const int level = DrawLineLevel();
    return level > 0 ? FirstRowOf(*this, level * 1000 + lineNr) : nullptr;
}

TMatch* TDraw::EntryConsolationMatchByLineNr(int lineNr) const
{
    const int size = IsFederationEdition(Edition()) ? FConsolationSize : FDrawSize / 2;
    if (lineNr > FDrawSize || (FDrawType != dtElimination && FDrawType != dtQualifying) || size < 1)
        return nullptr;
    return FirstRowOf(*this, 100000 + (drawgen::RoundLog2(size) + 1) * 1000 + lineNr);
}

void TDraw::FindMatches(const QString& t1, const QString& t2, TMatchList* matchList) const
{
    // The list is emptied before the blank check, so a caller never keeps matches from an earlier
    // search.
    matchList->Clear();
    if (Trim(t1).isEmpty() || Trim(t2).isEmpty())
        return;
    // The order of the sides matters: a search for A against B doesn't return a row that shows B
    // against A.
    for (TMatch* m : *FMatches)
        if (m->IsMatch() && AnsiSameText(m->Team1(false, false, false), t1) &&
            AnsiSameText(m->Team2(false, false, false), t2))
            matchList->Add(m);
}

TMatch* TDraw::FindMatch(const QString& t1, const QString& t2) const
{
    TMatchList found;
    FindMatches(t1, t2, &found);
    return found.IsEmpty() ? nullptr : found.First();
}

TMatch* TDraw::FindMatchHomeAway(const TPlayer* team1, const TPlayer* team2) const
{
    if (!team1 || !team2)
        return nullptr;
    // Sides are compared by player identity, not by text as in FindMatches, and the reverse
    // fixture doesn't match.
    for (TMatch* m : *FMatches)
        if (m->IsMatch() && m->Player1() == team1 && m->Player3() == team2)
            return m;
    return nullptr;
}

TMatch* TDraw::LastScheduledMatch() const
{
    TMatch* last = nullptr;
    // Starting from 0 with a strict comparison leaves out matches without a play time. Of several
    // at the same latest time, the first in row order is returned.
    TDateTime latest = 0;
    for (TMatch* m : *FMatches)
        if (m->IsMatch() && m->FWinner == wnNone && m->FPlayTime > latest) {
            last = m;
            latest = m->FPlayTime;
        }
    return last;
}

void TDraw::GetMatchForEachRound(TMatchList* matchList) const
{
    // The list is not cleared first: rounds the caller already put in it count as known, as do
    // those added during this walk.
    for (TMatch* m : *FMatches) {
        if (!m->IsMatch())
            continue;
        bool known = false;
        for (TMatch* held : *matchList)
            known = known || held->FRoundNr == m->FRoundNr;
        if (!known)
            matchList->Add(m);
    }
}

int TDraw::FreeTeamInRound(int roundNr) const
{
    // With an even number of lines nobody has to sit out, so there is no free line to look for.
    if (!IsRoundRobin() || FDrawSize % 2 == 0)
        return 0;
    std::vector<bool> playing(size_t(FDrawSize) + 1, false);
    const auto mark = [&](const TMatch* line) {
        // A line's planning is its number times 1000, so 3000 gives 3; a missing source gives 0,
        // which the range check drops.
        const int nr = line ? line->FPlanning / 1000 : 0;
        if (nr >= 1 && nr <= FDrawSize)
            playing[size_t(nr)] = true;
    };
    for (TMatch* m : *FMatches)
        if (m->IsMatch() && m->FRoundNr == roundNr) {
            mark(m->FSource1);
            mark(m->FSource2);
        }
    // Searching downwards returns the highest free line. In a group of 5 where a round has 1
    // against 4 and 2 against 3, that is 5; a round without matches also gives 5.
    for (int line = FDrawSize; line >= 1; --line)
        if (!playing[size_t(line)])
            return line;
    return 0;
}

// --- actions

void TDraw::ForwardByes()
{
    if (IsRoundRobin())
        return;
    {
        // The inner block makes the deferral end before the check below it. The counter, rather
        // than a flag, lets calls nest: only the outermost one finds it back at 0 and computes the
        // ranking.
        ++FRankingDeferred;
        struct TDeferral {
            int& Count;
            ~TDeferral() { --Count; }
        } deferral{FRankingDeferred};
        for (TMatch* m : RowsOf(*this))
            if (m->IsMatch())
                m->ForwardBye();
    }
    if (FRankingDeferred == 0 && FRankingDue)
        CalculateRanking();
}

void TDraw::CreateSubMatches()
{
    for (TMatch* m : RowsOf(*this))
        if (m->IsMatch())
            m->CreateSubMatches();
}

void TDraw::RemoveConsolation()
{
    // The second and third plates of a triple plate, numbered from 200000 and 300000, also lie
    // above this limit and go too.
    RemoveRows(*this, [](const TMatch* m) { return m->FPlanning > 100000; });
}

void TDraw::RemoveConsolationPlayoff()
{
    RemoveRows(*this, [](const TMatch* m) { return IsConsolationPlayoff(m->FPlanning); });
}

void TDraw::RemoveLinks()
{
    DeleteAll(*FLinks);
}

void TDraw::GenerateScheduledFixture()
{
    // The size check also protects the divisions below: a size of 0 would make `half` zero.
    if (!IsRoundRobin() || FDrawSize < 1)
        return;
    const int n = FDrawSize % 2 == 1 ? FDrawSize + 1 : FDrawSize;
    const int half = n / 2;
    TMatchList matches;
    for (TMatch* m : *FMatches)
        if (m->IsMatch())
            matches.Add(m);
    // Position in this order becomes the match number. Sorting a separate list leaves the order of
    // FMatches alone.
    matches.SortTime();
    for (int i = 0; i < matches.Count(); ++i) {
        TMatch* m = matches.Get(i);
        m->FFixtureMatchNr = i + 1;
        m->FMatchNr = i + 1;
        // In a group of 4, `half` is 2 and n - 1 is 3: matches 1 and 2 form round 1, matches 5 and
        // 6 round 3. Rounds 1 to 3 are stage 1, and round 4 starts stage 2, as (4 + 2) / 3 = 2.
        m->FRoundNr = i / half + 1;
        m->FStage = (m->FRoundNr + n - 2) / (n - 1);
        m->Save();
        // The mirror cell shows the same match, so it must carry the same numbers and be saved as
        // well.
        if (TMatch* reverse = m->GetReverseMatch()) {
            reverse->FStage = m->FStage;
            reverse->FFixtureMatchNr = m->FFixtureMatchNr;
            reverse->FMatchNr = m->FMatchNr;
            reverse->FRoundNr = m->FRoundNr;
            reverse->Save();
        }
    }
}

// --- texts

QString TDraw::FullDrawName() const
{
    return (FEvent ? FEvent->FullName() : QString()) + QStringLiteral(" - ") + FName;
}

QString TDraw::DrawSizeString() const
{
    // A maximum of 0 means none is set, and the real size is shown. A qualifying draw of 32 that
    // plays down to 8 reads "32 > 8".
    const int shown = IsFederationEdition(Edition()) && FMaxEntries != 0 ? FMaxEntries : FDrawSize;
    QString text = QString::number(shown);
    if (FDrawType == dtQualifying)
        text += QString::asprintf(" > %d", FDrawEndSize);
    return text;
}

void TDraw::AsHTML(TStringList* html) const
{
    html->Add(QStringLiteral("not implemented"));
}

// --- the tournament's draws

TDraw* TDraws::ItemByForeignID(const QString& foreignID) const
{
    return ItemWithText(*this, foreignID, &TDraw::FForeignID);
}

void TDraws::CalculateRanking()
{
    for (TDraw* draw : *this)
        draw->CalculateRanking();
}
