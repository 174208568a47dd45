// Links between draws: which row and entry of the source draw stand at a link's place, whether the
// target lines hold that entry, and forwarding it; the orders of link and draw lists.
#include "model/OrvaneTournament.h"

#include "foundation/DebugLog.h"
#include "foundation/Helpers.h"
#include "model/draws/DrawGeneratorRows.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <cstdlib>
#include <vector>

using namespace model;

namespace {

// The last of the draw's rows with the planning number: a draw may carry a row twice.
TMatch* LastRowOf(const TDraw& draw, int planning)
{
    TMatch* found = nullptr;
    for (TMatch* m : *draw.FMatches)
        if (m->FPlanning == planning)
            found = m;
    return found;
}

// The draw and line of a link's row, as the user reads them.
QString LineName(const TMatch* row)
{
    const TDraw* draw = row->FDraw;
    const int line = draw && draw->IsRoundRobin() ? row->FPlanning / 1000 : row->FPlanning % 1000;
    return (draw ? draw->DrawName() : QString()) + QStringLiteral(" Line ") + QString::number(line);
}

bool IsGroupDraw(int drawType)
{
    switch (drawType) {
    case dtRoundRobin: case dtRoundRobinHomeAndAway: case dtRoundRobin3Times: case dtRoundRobin4Times:
    case dtRoundRobin5Times: case dtRoundRobin6Times:
        return true;
    default:
        return false;
    }
}

// The place of a standings row within its group, 1 for the group's first.
int GroupPlace(const TDraw& draw, const TMatch* line)
{
    return line->FEntryStats ? line->FEntryStats->Ranking() - draw.FirstPosition() + 1 : 0;
}

int StageTypeOf(const TDraw* draw)
{
    return draw && draw->FStage ? draw->FStage->FStageType : 0;
}

int EventIDOf(const TDraw* draw)
{
    return draw->FEvent ? draw->FEvent->ID() : 0;
}

// By size (direction 1 ascending, -1 descending), then event and name.
void SortBySize(TDrawList& list, int direction)
{
    list.ExchangeSort([direction](const TDraw* a, const TDraw* b) {
        if (int c = direction * CompareValues(a->FDrawSize, b->FDrawSize))
            return c;
        if (int c = CompareValues(EventIDOf(a), EventIDOf(b)))
            return c;
        return CompareText(a->FName, b->FName);
    });
}

} // namespace

bool TLink::Linked() const
{
    return !FMatches->IsEmpty();
}

bool TLink::Forwarded() const
{
    if (!Linked())
        return false;
    for (TMatch* m : *FMatches)
        if (!m->FEntry)
            return false;
    return true;
}

TLinkStatus TLink::Status() const
{
    if (!Linked())
        return lsNotLinked;
    return Forwarded() ? lsForwarded : lsLinked;
}

TMatch* TLink::SourceMatch() const
{
    if (!FSourceDraw)
        return nullptr;
    const TDraw& draw = *FSourceDraw;
    const int place = FSourceRanking;
    switch (int(draw.FDrawType)) {
    case dtElimination: case dtCompass: case dtContinuousFeedIn: case dtAMT:
        return place == 1 ? LastRowOf(draw, 1001) : nullptr;
    case dtMatchplay:
        // A matchplay draw decides its single places 1, 5, 9 and 13 in the rows 3001 to 3004; the
        // other places are shared.
        return place >= 1 && place % 4 == 1 ? LastRowOf(draw, 3000 + (place + 3) / 4) : nullptr;
    case dtMonrad:
        return place >= 1 ? LastRowOf(draw, 1000 + place) : nullptr;
    case dtQualifying: {
        if (draw.FDrawEndSize < 1)
            return nullptr;
        const int level = drawgen::CeilLog2(draw.FDrawEndSize) + 1;
        if (place >= 1)
            return LastRowOf(draw, level * 1000 + place);
        TMatch* qualifier = LastRowOf(draw, level * 1000 + std::abs(place));
        if (!qualifier || !qualifier->FEntry)
            return qualifier;
        // The qualifier's loser stands on the source row that did not go through.
        for (TMatch* source : {qualifier->FSource1, qualifier->FSource2})
            if (source && source->FEntry != qualifier->FEntry)
                return source->FEntry ? source : nullptr;
        return nullptr;
    }
    default:
        return nullptr;
    }
}

int TLink::RankedEntry(TEntry*& entry) const
{
    entry = nullptr;
    if (!FSourceDraw)
        return 0;
    const int type = int(FSourceDraw->FDrawType);
    if (IsGroupDraw(type)) {
        int count = 0;
        for (TMatch* line : *FSourceDraw->FRankingList)
            if (GroupPlace(*FSourceDraw, line) == FSourceRanking) {
                ++count;
                entry = line->FEntry;
            }
        if (count > 1)
            entry = nullptr;
        return count;
    }
    if (type == dtNone || type >= dtProgressiveKnockout)
        return 0;
    TMatch* source = SourceMatch();
    if (!source || !source->FEntry)
        return 0;
    entry = source->FEntry;
    return 1;
}

bool TLink::IsCorrect() const
{
    if (FSourceRanking < 1)
        return true;
    if (!Forwarded() || !FSourceDraw)
        return false;
    const TEntry* forwarded = FMatches->First()->FEntry;
    if (!forwarded)
        return false;
    if (!FSourceDraw->IsRoundRobin()) {
        TEntry* ranked = nullptr;
        RankedEntry(ranked);
        return ranked && ranked == forwarded;
    }
    for (TMatch* line : *FSourceDraw->FRankingList)
        if (GroupPlace(*FSourceDraw, line) == FSourceRanking && line->FEntry == forwarded)
            return true;
    return false;
}

bool TLink::IsLoserLink() const
{
    // A loser link of organisation 31 keeps its place only as the one it was made for.
    return FSourceRanking < 0 || (FSourceRanking == 0 && FInternalSourceRanking < 0);
}

TEntry* TLink::DecidedEntry() const
{
    TEntry* entry = nullptr;
    return RankedEntry(entry) == 1 ? entry : nullptr;
}

void TLink::AdmitToStage(TEntry* entry, const TMatch* row) const
{
    TStage* stage = row->FDraw ? row->FDraw->FStage : nullptr;
    TStageEntry* stageEntry = entry->AddToStage(stage);
    if (!stageEntry)
        return;
    const int sourceStageType = StageTypeOf(FSourceDraw);
    const int targetStageType = StageTypeOf(row->FDraw);
    if (sourceStageType == stMainDraw && targetStageType == stPlayoff && stageEntry->FSeed1 == 0) {
        // A play-off keeps the seeds of the main draw.
        if (const TStageEntry* seeded = entry->FStageEntries->FindStage(FSourceDraw->FStage)) {
            stageEntry->FSeed1 = seeded->FSeed1;
            stageEntry->FSeed2 = seeded->FSeed2;
            stageEntry->Save();
        }
    }
    // A beaten qualifying finalist is in the main draw as a lucky loser, not as a qualifier; one whose final was
    // corrected comes the other way and takes the other status.
    const int status = IsLoserLink() ? escLuckyLoser : escQualifier;
    const int held = stageEntry->FStatus;
    if (sourceStageType != stMainDraw && targetStageType == stMainDraw && held != status &&
        (held == escNone || held == escLuckyLoser || held == escQualifier)) {
        stageEntry->FStatus = status;
        stageEntry->Save();
    }
}

namespace {

// The entry's other lines of the row's stage that hold a link give him up, unless he played on from there: each
// takes who its place brings now (the Lucky Losers list's next, where the event keeps one), or keeps only its
// placeholder. A line without a link is the referee's and stays.
void ReleaseLuckyLoserLines(const TEntry* entry, const TMatch* row)
{
    const TDraw* draw = row->FDraw;
    const TStage* stage = draw ? draw->FStage : nullptr;
    if (!stage)
        return;
    std::vector<TMatch*> lines;
    for (TMatch* line : *entry->FMatches)
        if (line != row && !line->FSource1 && line->FLink && line->FDraw && line->FDraw->FStage == stage &&
            line->FDraw->FEvent == draw->FEvent)
            lines.push_back(line);
    const TEvent* event = draw->FEvent;
    const bool fromList = event && event->FStages->ItemByStageType(stLuckyLosers);
    for (TMatch* line : lines) {
        // A lucky loser who has played on from his line stays there until that result is cleared.
        if (line->PlacementBlocker(nullptr, line->FLink))
            continue;
        TLink* placeholder = line->FLink;
        line->PlaceParticipant(nullptr, placeholder);
        // The line takes who its place brings now; with nobody to bring, it waits with its placeholder.
        TEntry* next = fromList ? event->NextLuckyLoser(stage) : placeholder->ComingEntry(stage);
        if (!next || next->IsInStageDraw(stage) || line->PlacementBlocker(next, placeholder))
            continue;
        if (!fromList) {
            placeholder->AdmitToStage(next, line);
        } else if (TStageEntry* admitted = next->AddToStage(line->FDraw->FStage);
                   admitted && (admitted->FStatus == escNone || admitted->FStatus == escQualifier)) {
            // The list's lucky loser is one whatever placeholder holds his line.
            admitted->FStatus = escLuckyLoser;
            admitted->Save();
        }
        line->PlaceParticipant(next, placeholder);
    }
}

} // namespace

void TLink::PlaceComing(TEntry* entry, TMatch* row) const
{
    const TStage* stage = row->FDraw ? row->FDraw->FStage : nullptr;
    const TStageEntry* listed = stage ? entry->FStageEntries->FindStage(stage) : nullptr;
    // Taken before his status follows the link: a lucky loser who now comes as a qualifier (his own final was
    // corrected) leaves the lucky loser's line he held, and stands on one line of the stage.
    const bool wasLuckyLoser = !IsLoserLink() && listed && listed->FStatus == escLuckyLoser;
    AdmitToStage(entry, row);
    row->PlaceParticipant(entry, row->FLink);
    if (wasLuckyLoser)
        ReleaseLuckyLoserLines(entry, row);
}

bool TLink::FillsFromLuckyLosers() const
{
    const TEvent* event = FSourceDraw ? FSourceDraw->FEvent : nullptr;
    return FSourceRanking < 0 && event && event->FStages->ItemByStageType(stLuckyLosers);
}

TEntry* TLink::ComingEntry(const TStage* stage) const
{
    TEntry* decided = DecidedEntry();
    if (!decided || !FillsFromLuckyLosers())
        return decided;
    // The list orders the lucky losers (by the round they lost in, their ranking, the referee's tie-breaks):
    // the loser of this final comes only when the list puts him first.
    return FSourceDraw->FEvent->NextLuckyLoser(stage);
}

TEntry* TLink::ArrivalFor(const TMatch* row) const
{
    TEntry* entry = row && row->FDraw ? ComingEntry(row->FDraw->FStage) : nullptr;
    if (!entry || entry->IsInStageDraw(row->FDraw->FStage))
        return nullptr;
    AdmitToStage(entry, row);
    return entry;
}

void TLink::AutoForward(bool supressMessages)
{
    if (!Linked())
        return;
    TEntry* entry = nullptr;
    if (RankedEntry(entry) != 1 || !entry)
        return;
    const bool fromList = FillsFromLuckyLosers();
    // Saving a row may take it off the link; the rows are the link's lines when forwarding began. A row a bye
    // carried the link to takes the entry from its line, and keeps the link when the line is refused.
    for (TMatch* row : Lines()) {
        if (fromList) {
            // A lucky loser who came in stays: a new result of the final only fills a line still empty.
            if (row->FEntry)
                continue;
            entry = ComingEntry(row->FDraw ? row->FDraw->FStage : nullptr);
            if (!entry)
                continue;
        }
        // An entry that has played on from the target row stays until that result is cleared: replacing it
        // would leave the later match with a winner who no longer stands on its row. So does a result a bye
        // alone decided for the row's link once its winner has played on.
        if (const TMatch* later = row->PlacementBlocker(entry, row->FLink)) {
            if (!supressMessages) {
                TMatch::SayPlayedOn(later);
            } else {
                // Nobody is there to be told: the daily log keeps why the line still waits.
                QString reason = TMatch::PlayedOnMessage(later);
                reason.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                WriteDebugLog(QStringLiteral("%1 not forwarded to %2: %3").arg(FName, LineName(row), reason));
            }
            continue;
        }
        TEntry* replaced = row->FEntry != entry ? row->FEntry : nullptr;
        if (replaced && !supressMessages) {
            const QString question =
                QString::asprintf("Line %d of draw %s already has entry %s.", row->LineNr(),
                                  qUtf8Printable(row->FDraw ? row->FDraw->DrawName() : QString()),
                                  qUtf8Printable(row->FEntry->Caption(false))) +
                QStringLiteral("\r\n") +
                QString::asprintf("Do you want to replace this by %s?", qUtf8Printable(entry->Caption(false)));
            if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
                continue;
        }
        PlaceComing(entry, row);
        // Without anyone to ask, the replaced entry stays on the stage's list, as it always did.
        if (replaced && !supressMessages && row->FDraw)
            replaced->AskWithdrawnFromStage(row->FDraw->FStage);
    }
}

QString TLink::Target() const
{
    const std::vector<TMatch*> lines = Lines();
    return lines.empty() ? QString() : LineName(lines.back());
}

std::vector<TMatch*> TLink::Lines() const
{
    const auto holdsLink = [this](const TMatch* row) { return row && row->FLink == this; };
    std::vector<TMatch*> lines;
    for (TMatch* row : *FMatches)
        if (!holdsLink(row->FSource1) && !holdsLink(row->FSource2))
            lines.push_back(row);
    return lines;
}

// --- lists

TLink* TLinkList::FindRanking(int ranking) const
{
    for (TLink* link : *this)
        if (link->FSourceRanking == ranking)
            return link;
    return nullptr;
}

void TLinkList::SortPosition()
{
    // Places first, then the links without a place, then the losers of qualifiers.
    const auto kind = [](const TLink* link) { return link->FSourceRanking > 0 ? 0 : link->FSourceRanking == 0 ? 1 : 2; };
    const auto drawName = [](const TLink* link) { return link->FSourceDraw ? link->FSourceDraw->FName : QString(); };
    ExchangeSort([&](const TLink* a, const TLink* b) {
        if (int c = CompareValues(kind(a), kind(b)))
            return c;
        if (int c = CompareValues(std::abs(a->FSourceRanking), std::abs(b->FSourceRanking)))
            return c;
        return CompareText(drawName(a), drawName(b));
    });
}

TDraw* TDrawList::ItemByName(const QString& name) const
{
    for (TDraw* draw : *this)
        if (SameText(draw->FName, name))
            return draw;
    return nullptr;
}

void TDrawList::SortFinalPositions()
{
    Sort();
}

void TDrawList::SortPlayOrder()
{
    ExchangeSort([](const TDraw* a, const TDraw* b) {
        if (int c = CompareValues(EventIDOf(a), EventIDOf(b)))
            return c;
        // A draw that feeds the other is played first.
        if (a->LinksTo(b))
            return -1;
        if (b->LinksTo(a))
            return 1;
        if (int c = CompareValues(a->FStage ? a->FStage->FDisplayOrder : 0, b->FStage ? b->FStage->FDisplayOrder : 0))
            return c;
        return CompareText(a->FName, b->FName);
    });
}

void TDrawList::SortSize()
{
    SortBySize(*this, 1);
}

void TDrawList::SortSizeDesc()
{
    SortBySize(*this, -1);
}
