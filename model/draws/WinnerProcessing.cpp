// How a result moves a draw on: the winner takes the row, the loser goes to the row that waits for
// it (or is held back for the user), the twin row takes the mirrored result, and rows that face a
// bye are decided at once. Also the count of rounds a participant still has to play.
#include "model/OrvaneTournament.h"
#include "model/matches/MatchByes.h"

#include "platform/system/Services.h"

#include <algorithm>
#include <utility>

using namespace model;

namespace {

// Takes the participant out of a row.
void ClearRow(TMatch* row)
{
    row->SetEntry(nullptr);
    row->SetLink(nullptr);
}

// The participant of a source row goes on to that source's loser row.
void ForwardSide(const TMatch* source)
{
    TMatch* loserRow = source->FLoserTo;
    loserRow->SetEntry(source->FEntry);
    loserRow->SetLink(source->FLink);
}

bool HoldsSomeone(const TMatch* row)
{
    return row->FEntry || row->FLink;
}

// A result that was not played out leaves a loser that leads on to the user instead of to its row. A side
// that holds nobody has no loser to hold back: a walkover given because a held-back loser will not come
// sends the bye on.
bool HoldsLoserBack(const TMatch* match)
{
    const int status = match->FScoreStatus;
    if (status <= 0 || status == 5 || status == 14 || match->FForwardLoser || !match->ManualForwardLoser())
        return false;
    const TMatch* lost = match->FWinner == wnSide1   ? match->FSource2
                         : match->FWinner == wnSide2 ? match->FSource1
                                                     : nullptr;
    return !lost || HoldsSomeone(lost);
}

// A triple plate wires its empty slots as results come in: the first plate's slots from the main draw's first
// two rounds, the second plate's from its second and third, the consolation plate's from the first plate's first
// two rounds. Until those are decided, a slot without feeding rows may still get a loser.
bool TriplePlateStillWiring(const TMatch* slot)
{
    const TDraw* draw = slot->FDraw;
    const int levels = draw->MainLevels();
    const int slotPart = slot->FPlanning / 100000;
    const int fromPart = slotPart == 3 ? 1 : 0;
    const int lowest = slotPart == 1 ? levels - 1 : levels - 2;
    const int highest = slotPart == 2 ? levels - 1 : slotPart == 1 ? levels : levels - 1;
    for (const TMatch* m : *draw->FMatches) {
        const int level = m->FPlanning % 100000 / 1000;
        // A loser comes only out of a match between two participants.
        if (m->FPlanning / 100000 == fromPart && level >= lowest && level <= highest && m->FWinner == wnNone &&
            m->IsMatch() && (HoldsSomeone(m->FSource1) || m->FSource1->WaitsForParticipant()) &&
            (HoldsSomeone(m->FSource2) || m->FSource2->WaitsForParticipant()))
            return true;
    }
    return false;
}

// An empty row that still waits for a loser looks like a bye but is none, so the row next to it must
// not go on without a match. Three kinds wait:
// - a row of a semi-finalist repechage without feeding match: it is wired to the match of a player
//   beaten by a semi-finalist only once the semi-finalist is known;
// - a slot of a triple plate without feeding rows, while the rounds that wire the slots are played;
// - the loser row of a result that holds its loser back: it is left empty but carries the mirrored
//   result, which looks like a bye winner, until the user places the loser or gives him up
//   (AwaitsHeldBackLoser).
// HasBye itself stays plain: clearing a score asks it to withdraw whatever a bye carried on.
bool AwaitsLoser(const TMatch* row)
{
    if (!row->FSource1 && row->MatchDrawType() == mdtConsolation && row->FDraw &&
        (row->FDraw->FConsolation == ctRepechageSemiFinalist ||
         (row->FDraw->FConsolation == ctTriplePlate && TriplePlateStillWiring(row))))
        return true;
    return AwaitsHeldBackLoser(*row);
}

// A bye for good: nobody will ever stand on the row.
bool NeverGetsParticipant(const TMatch* row)
{
    return row->HasBye() && !AwaitsLoser(row);
}

// One step back along the path a row's participant came by: the source that holds the same entry;
// none where the participant entered.
const TMatch* CameFrom(const TMatch* row)
{
    if (row->FSource1 && row->FSource1->FEntry == row->FEntry)
        return row->FSource1;
    if (row->FSource2 && row->FSource2->FEntry == row->FEntry)
        return row->FSource2;
    return nullptr;
}

// Real matches that the participant of a row has won, going back along the path it came by. A
// first-match consolation only takes players who have not won one yet; walkovers and the like do
// not count, retirements do.
int RealMatchesWon(const TMatch* row)
{
    int count = 0;
    for (const TMatch* x = row; x; x = CameFrom(x))
        if (x->IsMatch() && x->FWinner != wnNone && x->FSource1->FEntry && x->FSource2->FEntry &&
            (x->FScoreStatus == ssNormal || x->FScoreStatus == ssRetired))
            ++count;
    return count;
}

// A later result that a bye alone decided: nobody played it, so it follows the rows that feed it.
bool DecidedByBye(const TMatch* match)
{
    return match->FWinner != wnNone && match->FScoreStatus == ssNormal && match->FSource1 && match->FSource2 &&
           (match->FSource1->HasBye() || match->FSource2->HasBye());
}

// The link carries on the participant of the row: its place, or (a negative place) the loser of the
// qualifier the row is.
bool CarriesOn(const TLink* link, const TMatch* row)
{
    const TMatch* source = link->SourceMatch();
    return source && (source == row || (link->FSourceRanking < 0 && source->FWinnerTo == row));
}

// A bye-decided result counts as the row's own step: what matters is where its participant went on.
const TMatch* LaterResultThrough(const TMatch* next)
{
    if (!next->HasResult())
        return nullptr;
    return DecidedByBye(next) || next->IsDecidedByFinal() ? next->PlayedOnIn() : next;
}

// The targets of the links past the end of a draw: a target that holds an entry has taken it on. A loser's
// place the Lucky Losers list fills carries on whoever that list brought, not the loser of the final it names:
// for one final, where its own participants went on is asked of them (LaterStagePlayedOn).
const TMatch* LaterResultOfRows(const TLinkList& links, const TMatch* row)
{
    for (const TLink* link : links) {
        if (row && (!CarriesOn(link, row) || link->FillsFromLuckyLosers()))
            continue;
        for (const TMatch* target : *link->FMatches)
            if (target->FEntry)
                if (const TMatch* later = target->PlayedOnIn())
                    return later;
    }
    return nullptr;
}

// A result in a draw of a stage the event plays after the row's own, where the entry stands on a line: he went
// on there whatever brought him (a link, a placeholder, the Lucky Losers list, the referee's hand).
const TMatch* LaterStagePlayedOn(const TMatch* row, const TEntry* entry)
{
    const TStage* stage = row->FDraw ? row->FDraw->FStage : nullptr;
    if (!entry || !stage || stage->IsExclusive())
        return nullptr;
    for (const TMatch* line : *entry->FMatches) {
        const TDraw* draw = line->FDraw;
        // A smaller display order is a stage played later.
        if (line->FSource1 || !draw || draw->FEvent != row->FDraw->FEvent || !draw->FStage ||
            draw->FStage->IsExclusive() || draw->FStage->FDisplayOrder >= stage->FDisplayOrder)
            continue;
        if (const TMatch* later = line->PlayedOnIn())
            return later;
    }
    return nullptr;
}

// What a side of a match holds, `changed` taken to hold `entry` and `link` instead.
struct TSideHolds {
    const TEntry* Entry;
    const TLink* Link;
    bool Bye;
};

TSideHolds SideHolds(const TMatch* side, const TMatch* changed, const TEntry* entry, const TLink* link)
{
    if (side != changed)
        return {side->FEntry, side->FLink, side->HasBye()};
    return {entry, link, !entry && !link && (!side->FSource1 || side->FWinner != wnNone)};
}

// A result a bye alone decided stands while its winning side holds the participant it carried on and the
// other side is still a bye; `changed` is taken to hold `entry` and `link` (none: the rows as they are).
bool ByeResultStands(const TMatch* next, const TMatch* changed = nullptr, const TEntry* entry = nullptr,
                     const TLink* link = nullptr)
{
    const TMatch* side = next->FWinner == wnSide1   ? next->FSource1
                         : next->FWinner == wnSide2 ? next->FSource2
                                                    : nullptr;
    const TMatch* other = side == next->FSource1 ? next->FSource2 : next->FSource1;
    if (!side || !other)
        return false;
    const TSideHolds won = SideHolds(side, changed, entry, link);
    // Two byes give a bye winner, which stands while both are byes.
    if (won.Bye && !next->FEntry && !next->FLink)
        return SideHolds(other, changed, entry, link).Bye;
    // The row takes the winning side's entry, or its link where it holds no entry (a qualifier's place keeps
    // its link beside the entry that came through it).
    const bool carried = won.Entry ? won.Entry == next->FEntry : won.Link && won.Link == next->FLink && !next->FEntry;
    return carried && SideHolds(other, changed, entry, link).Bye;
}

// Takes back a result that a bye alone decided and that no longer stands, with all it carried on: the
// winner's row, the twin loser row (which a consolation counted as a bye), and what byes decided from
// those; a bye still facing one side decides the match again.
void TakeBackByeResult(TMatch* match)
{
    // The twin loser row stops being a bye once the result goes: a consolation result that bye alone
    // decided must be known now, while the bye still shows.
    TMatch* reverse = match->GetReverseMatch();
    TMatch* consolation = reverse && reverse->HasBye() ? reverse->FWinnerTo : nullptr;
    if (consolation &&
        !(DecidedByBye(consolation) && (consolation->FSource1 == reverse) != (consolation->FWinner == wnSide1)))
        consolation = nullptr;
    match->SetWinner(wnNone);
    match->ProcessWinner();
    if (consolation && consolation->HasResult())
        TakeBackByeResult(consolation);
    match->ForwardBye();
}

// The next match a bye alone decided is decided again when the rows feeding it changed; any other next
// match is left alone (its own result stands, or it has none yet and a bye may now decide it).
void FollowBye(TMatch* next)
{
    if (!next)
        return;
    if (DecidedByBye(next)) {
        if (!ByeResultStands(next))
            TakeBackByeResult(next);
        return;
    }
    next->ForwardBye();
}

// A result without score or score status that nobody can have played any more: a side of it waits for a
// participant again (the bye it was decided by is gone, a loser row's match was taken back). A result a
// referee gave without a score between two participants still on their rows stands.
bool UnplayedResultLost(const TMatch* match)
{
    if ((match->FWinner != wnSide1 && match->FWinner != wnSide2) || match->FScoreStatus != ssNormal ||
        !match->FSource1 || !match->FSource2 || match->HasScore() || match->IsDecidedByFinal())
        return false;
    if (DecidedByBye(match))
        return !ByeResultStands(match);
    return match->FSource1->WaitsForParticipant() || match->FSource2->WaitsForParticipant();
}

void SettleDraw(TDraw& draw, const std::vector<const TMatch*>& byeDecided);

// Counts a change that works through the draw; the outermost one settles the draw's byes when it ends. It notes
// the results byes decided when it began: a road may put a participant where a bye was (a loser sent on, a slot
// wired anew), and such a result no longer stands.
class TByeSettling {
  public:
    explicit TByeSettling(TDraw* draw) : FDraw(draw)
    {
        if (!FDraw)
            return;
        if (FDraw->FByesSettling == 0 && !FDraw->FDrawLoading && !FDraw->IsRoundRobin())
            for (const TMatch* m : *FDraw->FMatches)
                if (m->IsMatch() && DecidedByBye(m))
                    FByeDecided.push_back(m);
        ++FDraw->FByesSettling;
    }
    ~TByeSettling()
    {
        if (FDraw)
            --FDraw->FByesSettling;
    }
    TByeSettling(const TByeSettling&) = delete;
    TByeSettling& operator=(const TByeSettling&) = delete;
    void Settle()
    {
        TDraw* draw = std::exchange(FDraw, nullptr);
        if (draw && --draw->FByesSettling == 0)
            SettleDraw(*draw, FByeDecided);
    }

  private:
    TDraw* FDraw;
    std::vector<const TMatch*> FByeDecided;
};

} // namespace

bool TMatch::HasResult() const
{
    return FWinner != wnNone || FScoreStatus != ssNormal;
}

const TMatch* TMatch::PlayedOnIn() const
{
    if (!FDraw)
        return nullptr;
    if (FDraw->IsRoundRobin()) {
        // Only a group's line plays on within the group; its standings go on through the draw's links,
        // which ResultChangeBlocker looks at for a changed group result.
        if (FSource1)
            return nullptr;
        for (const TMatch* m : *FDraw->FMatches)
            if (m->IsMatch() && (m->FSource1 == this || m->FSource2 == this) && m->HasResult())
                return m;
        return nullptr;
    }
    if (FWinnerTo)
        if (const TMatch* later = LaterResultThrough(FWinnerTo))
            return later;
    return LaterResultOfRows(*FDraw->FLinks, this);
}

const TMatch* TMatch::ResultChangeBlocker(int newWinner) const
{
    // A result given where there was none carries nobody on yet.
    if (newWinner == FWinner || FWinner == wnNone || !FDraw)
        return nullptr;
    if (FDraw->IsRoundRobin()) {
        // Any changed result of a group may move every place of its standings.
        if (const TMatch* later = LaterResultOfRows(*FDraw->FLinks, nullptr))
            return later;
        for (const TMatch* line : *FDraw->FMatches)
            if (!line->FSource1)
                if (const TMatch* later = LaterStagePlayedOn(line, line->FEntry))
                    return later;
        return nullptr;
    }
    if (FWinner != wnSide1 && FWinner != wnSide2)
        return nullptr;
    if (const TMatch* later = PlayedOnIn())
        return later;
    // Either side may have gone on into a later stage by another road than this draw's links: a lucky loser
    // brought by the list or a placeholder would win his own final, or a qualifier placed by hand lose his.
    for (const TMatch* side : {FSource1, FSource2})
        if (side)
            if (const TMatch* later = LaterStagePlayedOn(this, side->FEntry))
                return later;
    // The twin takes the change too: the loser row of a match, or the match of a loser row.
    const TMatch* reverse = GetReverseMatch();
    return reverse ? reverse->PlayedOnIn() : nullptr;
}

namespace {

// A match as a message names it: event and draw, round, number, and its two sides.
QString MatchWhere(const TMatch* match)
{
    QString where = match->FDraw ? match->FDraw->FullDrawName() : QString();
    const QString round = match->FRoundName.isEmpty() && match->FRoundNr > 0
                              ? QStringLiteral("Round %1").arg(match->FRoundNr)
                              : match->FRoundName;
    for (const QString& part : {round, match->MatchNrStr()})
        if (!part.isEmpty())
            where += (where.isEmpty() ? QString() : QStringLiteral(", ")) + part;
    return where + QStringLiteral(": ") + match->Team1(false, false, false) + QStringLiteral(" - ") +
           match->Team2(false, false, false);
}

} // namespace

QString TMatch::PlayedOnMessage(const TMatch* later)
{
    if (!later)
        return QString();
    const QString score = later->GetScore().trimmed();
    return QStringLiteral("This result cannot be changed or cleared: its players have already played on in "
                          "%1%2.\r\nClear the result of that match first.")
        .arg(MatchWhere(later), score.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(score));
}

bool TMatch::SayPlayedOn(const TMatch* later)
{
    if (!later)
        return false;
    MessageDlg(PlayedOnMessage(later), TMsgDlgType::mtError, TMsgDlgButtons(mbOK));
    return true;
}

namespace {

// The match the row feeds, when a bye alone decided it.
TMatch* ByeDecidedNext(const TMatch* row)
{
    TMatch* next = row->FWinnerTo;
    return next && (next->FSource1 == row || next->FSource2 == row) && DecidedByBye(next) ? next : nullptr;
}

// That match, when its result no longer stands once the row holds `entry` and `link`.
TMatch* ByeResultLost(const TMatch* row, const TEntry* entry, const TLink* link)
{
    TMatch* next = ByeDecidedNext(row);
    return next && !ByeResultStands(next, row, entry, link) ? next : nullptr;
}

} // namespace

namespace {

// The match an empty row leads to, when it took a result that no bye gave: a held-back loser given up, his
// opponent winning by walkover. Nobody can be put on the row without changing who lost that match.
const TMatch* DecidedWithoutRow(const TMatch* row)
{
    const TMatch* next = row->FWinnerTo;
    if (HoldsSomeone(row) || !next || (next->FSource1 != row && next->FSource2 != row) || !next->HasResult() ||
        DecidedByBye(next) || next->IsDecidedByFinal())
        return nullptr;
    return next;
}

} // namespace

const TMatch* TMatch::PlacementBlocker() const
{
    if (FEntry)
        if (const TMatch* later = PlayedOnIn())
            return later;
    if (const TMatch* decided = DecidedWithoutRow(this))
        return decided;
    const TMatch* next = ByeDecidedNext(this);
    return next ? next->ResultChangeBlocker(wnNone) : nullptr;
}

const TMatch* TMatch::PlacementBlocker(const TEntry* entry, const TLink* link) const
{
    if (FEntry && FEntry != entry)
        if (const TMatch* later = PlayedOnIn())
            return later;
    if (const TMatch* decided = DecidedWithoutRow(this); decided && (entry || link))
        return decided;
    const TMatch* next = ByeResultLost(this, entry, link);
    return next ? next->ResultChangeBlocker(wnNone) : nullptr;
}

void TMatch::PlaceParticipant(TEntry* entry, TLink* link)
{
    // A link newly put on an empty line brings the participant its source has already decided: the line would
    // otherwise show the link, and its match wait, until a new result of the source forwarded him.
    if (!entry && link && link != FLink && !FSource1)
        entry = link->ArrivalFor(this);
    // The settling notes the results byes decided before the row changes: a bye line that takes someone is no
    // bye any more, and the result it gave is taken back when the change ends.
    TByeSettling settling(FDraw);
    SetEntry(entry);
    SetLink(link);
    Save();
    settling.Settle();
}

namespace {

// The empty loser row of a result that held its loser back, whatever became of the match the row leads to.
bool IsHeldBackLoserRow(const TMatch& row)
{
    if (HoldsSomeone(&row) || !row.IsLoser())
        return false;
    const TMatch* match = row.GetReverseMatch();
    return match && (match->FWinner == wnSide1 || match->FWinner == wnSide2) && HoldsLoserBack(match);
}

} // namespace

bool AwaitsHeldBackLoser(const TMatch& row)
{
    if (!IsHeldBackLoserRow(row))
        return false;
    // The match the row leads to was given a result without the loser: he was given up, and the row is a bye.
    const TMatch* next = row.FWinnerTo;
    return !next || next->FWinner == wnNone;
}

bool HeldBackLoserGivenUp(const TMatch& row)
{
    return IsHeldBackLoserRow(row) && row.FWinnerTo && row.FWinnerTo->FWinner != wnNone;
}

bool TMatch::WaitsForParticipant() const
{
    if (HoldsSomeone(this))
        return false;
    if (AwaitsLoser(this))
        return true;
    // An empty knock-out line and a row a bye decided are byes; an empty line of a group may still be filled.
    if (!FSource1)
        return FDraw && FDraw->IsRoundRobin();
    if (FWinner != wnNone)
        return false;
    const bool side1 = HoldsSomeone(FSource1) || FSource1->WaitsForParticipant();
    // A row fed by one row alone takes its participant from there (a double elimination's place of the
    // losers' side winner).
    if (!FSource2)
        return side1;
    const bool side2 = HoldsSomeone(FSource2) || FSource2->WaitsForParticipant();
    // A loser comes only out of a match between two participants; a winner out of any match with one.
    return IsLoser() ? side1 && side2 : side1 || side2;
}

std::vector<const TMatch*> TMatch::MatchesToDecideFirst() const
{
    std::vector<const TMatch*> first;
    const auto add = [&first](const TMatch* match) {
        if (match && std::find(first.begin(), first.end(), match) == first.end())
            first.push_back(match);
    };
    for (const TMatch* side : {FSource1, FSource2}) {
        // A held-back loser's match is decided: the referee places the loser, nothing is to be decided.
        if (!side || !side->WaitsForParticipant() || !side->FSource1 || AwaitsHeldBackLoser(*side))
            continue;
        // A loser row waits on the match whose loser it takes, a row fed by one row alone on that row, and a
        // match row on its own result.
        if (side->IsLoser())
            add(side->GetReverseMatch());
        else if (!side->FSource2)
            add(side->FSource1);
        else
            add(side);
    }
    return first;
}

namespace {

// Double elimination's deciding match once the final went to the winners' side player.
bool IsMatchDecidedByFinal(const TMatch* match)
{
    const TMatch* theFinal = match->FSource1;
    return match->FDraw && match->FDraw->FDrawType == dtDoubleElimination && match->FPlanning == 1001 && theFinal &&
           theFinal->FPlanning == 2001 && theFinal->FWinnerTo == match && theFinal->FWinner == wnSide1 &&
           theFinal->FSource1 && theFinal->FEntry && theFinal->FEntry == theFinal->FSource1->FEntry;
}

} // namespace

bool TMatch::IsDecidedByFinal() const
{
    return IsMatchDecidedByFinal(this);
}

bool TMatch::SideCanWin(int side) const
{
    const TMatch* row = side == wnSide1 ? FSource1 : side == wnSide2 ? FSource2 : nullptr;
    // A held-back loser who is not on his row cannot win: his row is no participant yet.
    return row && (HoldsSomeone(row) || (row->WaitsForParticipant() && !AwaitsHeldBackLoser(*row)));
}

namespace {

// The name of the participant on a row, for the refusals.
QString ParticipantName(const TMatch* row)
{
    return row->FEntry ? row->FEntry->Caption(false) : row->FLink ? row->FLink->FName : QString();
}

// Why a match whose side waits for a held-back loser takes no result, and what the referee can do: place the
// loser, or give the present player a walkover.
QString HeldBackLoserRefusal(const TMatch* match, const TMatch* held, const TMatch* present)
{
    const TMatch* lostIn = held->GetReverseMatch();
    QString message = QStringLiteral("This match cannot take a result yet: the loser of %1 was held back and is "
                                     "not on the row yet.\r\nTo place the loser, tick Forward Loser in the "
                                     "result of that match, or use Select Entry on the empty row.")
                          .arg(MatchWhere(lostIn));
    if (HoldsSomeone(present)) {
        const QString name = ParticipantName(present);
        message += QStringLiteral("\r\nIf the loser will not come, give %1 the match by walkover.").arg(name);
    } else {
        QStringList decide;
        for (const TMatch* first : match->MatchesToDecideFirst())
            decide << MatchWhere(first);
        if (!decide.isEmpty())
            message += QStringLiteral("\r\nThe other side is not known either: decide first %1.")
                           .arg(decide.join(QStringLiteral("; ")));
    }
    return message;
}

} // namespace

QString TMatch::ResultRefusal(int newWinner, int newScoreStatus, bool withScore) const
{
    if (!FSource1 || !FSource2)
        return QString();
    if (IsDecidedByFinal()) {
        // Only the result the final gave stands; the final's own result is where a change goes.
        if (newWinner == wnSide1 && newScoreStatus == ssNormal && !withScore)
            return QString();
        return QStringLiteral("This match is not played: the winners' side player won the final, %1, and with "
                              "it the draw.\r\nChange or clear the result of the final instead.")
            .arg(MatchWhere(FSource1));
    }
    const bool result = newWinner != wnNone || newScoreStatus != ssNormal || withScore;
    if (!result)
        return QString();
    if (HeldBackLoserGivenUp(*FSource1) || HeldBackLoserGivenUp(*FSource2)) {
        // The referee gave the match away for a loser who will not come: it keeps that walkover until it is
        // cleared, and the loser can be placed again.
        const bool givenUp1 = HeldBackLoserGivenUp(*FSource1);
        const TMatch* present = givenUp1 ? FSource2 : FSource1;
        if (newWinner == (givenUp1 ? wnSide2 : wnSide1) && newScoreStatus == ssWalkover)
            return QString();
        return QStringLiteral("This match went to %1 by walkover: the loser of %2 was held back and given up.\r\n"
                              "To place the loser after all, clear this result first; then tick Forward Loser in "
                              "the result of that match, or use Select Entry on the empty row.")
            .arg(ParticipantName(present), MatchWhere((givenUp1 ? FSource1 : FSource2)->GetReverseMatch()));
    }
    const bool waits1 = FSource1->WaitsForParticipant();
    const bool waits2 = FSource2->WaitsForParticipant();
    const bool held1 = AwaitsHeldBackLoser(*FSource1);
    const bool held2 = AwaitsHeldBackLoser(*FSource2);
    if (held1 != held2) {
        // The held-back loser will not come: his opponent, once on the row, wins by walkover.
        const TMatch* held = held1 ? FSource1 : FSource2;
        const TMatch* present = held1 ? FSource2 : FSource1;
        const int presentSide = held1 ? wnSide2 : wnSide1;
        if (HoldsSomeone(present) && newWinner == presentSide && newScoreStatus == ssWalkover)
            return QString();
        return HeldBackLoserRefusal(this, held, present);
    }
    if (held1 && held2)
        return HeldBackLoserRefusal(this, FSource1, FSource2);
    if (waits1 || waits2) {
        QString message = QStringLiteral("This match cannot take a result yet: not both of its players are known.");
        QStringList decide;
        for (const TMatch* match : MatchesToDecideFirst())
            decide << MatchWhere(match);
        if (!decide.isEmpty())
            message += QStringLiteral("\r\nDecide first: %1.").arg(decide.join(QStringLiteral("; ")));
        else if (FDraw && FDraw->IsRoundRobin())
            message += QStringLiteral("\r\nPut a participant on its empty line first.");
        else
            message += QStringLiteral("\r\nPut the participant that is still missing on its row first.");
        return message;
    }
    const bool bye1 = !HoldsSomeone(FSource1);
    const bool bye2 = !HoldsSomeone(FSource2);
    // A line that shows a link stands for a participant who has not come yet: a result now would be a result
    // for nobody known. Against a bye the link still goes on, carried by the bye's own result.
    if (!bye1 && !bye2) {
        for (const TMatch* side : {FSource1, FSource2})
            if (side->FLink && !side->FEntry)
                return QStringLiteral("This match cannot take a result yet: not both of its players are known.\r\n"
                                      "%1 has not come yet: decide the match that sends this participant, or "
                                      "bring it with Links > Forward.")
                    .arg(side->FLink->FName);
    }
    if (FDraw && FDraw->IsRoundRobin())
        return QString();
    if (bye1 && bye2)
        return QStringLiteral("Both sides of this match are byes: nobody can win it.");
    if (bye1 || bye2) {
        // A bye only loses, and nobody plays it: the one result is the one the bye gives.
        const int player = bye1 ? wnSide2 : wnSide1;
        if (newWinner == player && newScoreStatus == ssNormal && !withScore)
            return QString();
        const TMatch* side = bye1 ? FSource2 : FSource1;
        const QString name = ParticipantName(side);
        return QStringLiteral("%1 plays a bye in this match: a bye cannot win, and a match against a bye takes "
                              "no score, walkover or retirement.\r\n%1 goes on by the bye.")
            .arg(name);
    }
    return QString();
}

bool TMatch::SayResultRefused(int newWinner, int newScoreStatus, bool withScore) const
{
    const QString why = ResultRefusal(newWinner, newScoreStatus, withScore);
    if (why.isEmpty())
        return false;
    MessageDlg(why, TMsgDlgType::mtError, TMsgDlgButtons(mbOK));
    return true;
}

bool TDraw::LosersPlayOn() const
{
    if (FConsolation > ctNone || FPlayOffSize > 0)
        return true;
    // The event's consolation draw of its own is where the losers of the main draw play on: drawn once from
    // the losers at hand, its empty lines stay empty, and two that meet must not hold a player back.
    if (FStage && (FStage->FStageType == stConsolation || FStage->FStageType == stQConsolation))
        return true;
    return std::any_of(FMatches->begin(), FMatches->end(), [](const TMatch* m) { return m->FLoserTo; });
}

namespace {

// A result a bye decided when the change began, which the change has left standing without its bye: the side
// that was a bye holds someone now.
bool ByeGone(const TMatch* match, const std::vector<const TMatch*>& byeDecided)
{
    return (match->FWinner == wnSide1 || match->FWinner == wnSide2) && match->FScoreStatus == ssNormal &&
           std::find(byeDecided.begin(), byeDecided.end(), match) != byeDecided.end() && !ByeResultStands(match);
}

// A side nobody will ever stand on: a bye line, a row a bye decided, or a row between such sides.
bool NeverComes(const TMatch* side)
{
    return !HoldsSomeone(side) && !side->WaitsForParticipant();
}

// A match between two byes, or one a side of which is a row nobody will reach.
bool FacesEmptyRow(const TMatch* m)
{
    return (NeverComes(m->FSource1) && NeverComes(m->FSource2)) || (m->FSource1->FSource1 && NeverComes(m->FSource1)) ||
           (m->FSource2->FSource1 && NeverComes(m->FSource2));
}

void SettleDraw(TDraw& draw, const std::vector<const TMatch*>& byeDecided)
{
    if (draw.IsRoundRobin() || draw.FDrawLoading || draw.FByesSettling > 0)
        return;
    TByeSettling settling(&draw);
    const std::vector<TMatch*> rows(draw.FMatches->begin(), draw.FMatches->end());
    // Once the draw is under way (its byes forwarded or a match decided), byes that arrive late are forwarded
    // where losers play on, and rows that can never get a participant in every knock-out: two byes side by
    // side would otherwise leave a row that never ends, and the player facing it waiting for ever. A plain
    // knock-out's first-round byes are the referee's to forward; a draw still being filled line by line is left
    // for the referee to finish before its byes go on.
    const bool underWay =
        std::any_of(rows.begin(), rows.end(), [](const TMatch* m) { return m->IsMatch() && m->FWinner != wnNone; });
    const bool losersPlayOn = draw.LosersPlayOn();
    const auto forward = [&](const TMatch* m) {
        return underWay && m->FWinner == wnNone && (losersPlayOn || FacesEmptyRow(m));
    };
    // Each pass may free rows further on; a draw settles in fewer passes than it has rows.
    for (size_t pass = 0; pass <= rows.size(); ++pass) {
        bool changed = false;
        for (TMatch* m : rows) {
            if (!m->IsMatch())
                continue;
            if (UnplayedResultLost(m) || ByeGone(m, byeDecided)) {
                TakeBackByeResult(m);
                changed = true;
            } else if (forward(m) && m->ForwardBye()) {
                changed = true;
            }
        }
        if (!changed)
            break;
    }
}

} // namespace

void TDraw::SettleByes()
{
    SettleDraw(*this, {});
}

bool TLink::IsLaterStage(const TMatch* linkMatch) const
{
    const TStage* source = FSourceDraw ? FSourceDraw->FStage : nullptr;
    const TStage* target = linkMatch && linkMatch->FDraw ? linkMatch->FDraw->FStage : nullptr;
    return source && target && source->FDisplayOrder > target->FDisplayOrder;
}

bool TMatch::ManualForwardLoser() const
{
    return FScoreStatus > ssNormal && FSource1 && FSource1->FLoserTo && FSource1->FLoserTo->FWinnerTo;
}

void TMatch::ProcessWinner()
{
    TMatch* const s1 = FSource1;
    TMatch* const s2 = FSource2;
    if (!s1)
        return;
    TByeSettling settling(FDraw);

    switch (FWinner) {
    case wnSide1:
    case wnSide2: {
        const TMatch* side = FWinner == wnSide1 ? s1 : s2;
        if (!side)
            break;
        SetEntry(side->FEntry);
        if (!side->FEntry)
            SetLink(side->FLink);
        break;
    }
    case wnNone:
    case wnDrawn:
        ClearRow(this);
        break;
    default:
        break;
    }

    TMatch* const reverse = GetReverseMatch();
    // A loser who has already played on in the consolation stays there whatever the status now says (a result
    // corrected to a walkover that would hold its loser back): the consolation's result stands on that row.
    TMatch* playedOnRow = nullptr;
    TEntry* playedOnEntry = nullptr;
    if (reverse) {
        for (const TMatch* side : {s1, s2})
            if (side && side->FLoserTo) {
                if (side->FLoserTo->FEntry && side->FLoserTo->PlayedOnIn()) {
                    playedOnRow = side->FLoserTo;
                    playedOnEntry = playedOnRow->FEntry;
                }
                ClearRow(side->FLoserTo);
            }
    }
    // The new participant may change where the losers of a result-dependent consolation go.
    if (FDraw)
        FDraw->UpdateDrawStructure();

    if (reverse) {
        const bool manualStop = HoldsLoserBack(this);
        const bool firstMatchConsolation = reverse->FDraw && reverse->FDraw->FConsolation == ctFirstMatch;
        // The loser of the side that lost goes to its loser row. A first-match consolation turns away
        // a loser with a real win behind it; whether those wins are asked differs by side.
        const auto sendLoser = [&](TMatch* loser, bool askWins) {
            if (!loser || !loser->FLoserTo)
                return;
            TMatch* loserRow = loser->FLoserTo;
            const int kind = loserRow->MatchDrawType();
            if (manualStop)
                ClearRow(loserRow);
            else if (kind == mdtMain || kind == mdtPlayOff)
                ForwardSide(loser);
            else if (firstMatchConsolation) {
                if (!askWins || RealMatchesWon(loser) == 0)
                    ForwardSide(loser);
                else
                    ClearRow(loserRow);
            } else
                loserRow->SetEntry(loser->FEntry);
        };
        switch (FWinner) {
        case wnNone:
        case wnDrawn:
            reverse->SetWinner(FWinner);
            if (s1->FLoserTo)
                ClearRow(s1->FLoserTo);
            break;
        case wnSide1:
            reverse->SetWinner(wnSide2);
            sendLoser(s2, MatchDrawType() != mdtConsolation);
            break;
        case wnSide2:
            reverse->SetWinner(wnSide1);
            sendLoser(s1, MatchDrawType() == mdtMain && reverse->MatchDrawType() == mdtConsolation);
            break;
        default:
            break;
        }
        const TMatch* losingSide = FWinner == wnSide1 ? s2 : FWinner == wnSide2 ? s1 : nullptr;
        if (playedOnRow && !playedOnRow->FEntry && losingSide && losingSide->FEntry == playedOnEntry)
            playedOnRow->SetEntry(playedOnEntry);

        reverse->SetPlayTime(FPlayTime);
        reverse->SetCourt(FCourt);
        if (reverse->FEntry || (reverse->FDraw && reverse->FDraw->IsRoundRobin())) {
            reverse->SetScoreStatus(FScoreStatus);
            reverse->SetDuration(FDuration);
            for (int s = 1; s <= 7; ++s) {
                reverse->SetScores(s, 1, GetScores(s, 2));
                reverse->SetScores(s, 2, GetScores(s, 1));
                reverse->SetScores(s, 3, GetScores(s, 3));
            }
        } else {
            reverse->ClearSets();
        }
        reverse->Save();
    }

    Save();
    if (FDraw)
        FDraw->CalculateRanking();

    if (FDraw && FDraw->FDrawType == dtDoubleElimination) {
        // Double elimination: the winner of the consolation meets the main winner again.
        TMatch* follow = nullptr;
        if (FPlanning == 101001)
            follow = FDraw->FMatches->ItemByDrawPlanning(FDraw->FID, 3002);
        else if (FPlanning == 2001 && FEntry == s1->FEntry)
            follow = FWinnerTo;
        if (follow && follow->FEntry != FEntry) {
            follow->SetEntry(FEntry);
            follow->Save();
        }
        // The winners' side player who wins the final has lost no match: the final decides the draw and the
        // deciding match is not played. Its decision is stored, so that the file reads as memory does, and
        // goes again when the final is taken back or won by the losers' side player.
        if (TMatch* deciding = FPlanning == 2001 ? FWinnerTo : nullptr; deciding && deciding->FSource1 == this) {
            if (IsMatchDecidedByFinal(deciding)) {
                if (deciding->FWinner != wnSide1 || deciding->FScoreStatus != ssNormal || deciding->HasScore()) {
                    deciding->SetWinner(wnSide1);
                    deciding->SetScoreStatus(ssNormal);
                    deciding->ClearSets();
                    deciding->Save();
                }
            } else if (deciding->FWinner == wnSide1 && deciding->FEntry != FEntry) {
                deciding->SetWinner(wnNone);
                ClearRow(deciding);
                deciding->Save();
            }
        }
    }
    // A triple plate's slots are wired anew after each result: its byes are left to the draw's settling,
    // which sees the structure as it now is.
    if (!FDraw || FDraw->FConsolation != ctTriplePlate) {
        FollowBye(FWinnerTo);
        if (s1->FLoserTo)
            FollowBye(s1->FLoserTo->FWinnerTo);
        if (s2 && s2->FLoserTo && s2->FLoserTo != s1->FLoserTo)
            FollowBye(s2->FLoserTo->FWinnerTo);
    }
    settling.Settle();
}

bool TMatch::ForwardBye()
{
    if (FWinner != wnNone || !FDraw || FDraw->IsRoundRobin() || !FSource1 || !FSource2)
        return false;
    // A side between byes that was left undecided (a file written before such rows were decided) is decided
    // first, so that the participant facing it goes on by it.
    for (TMatch* side : {FSource1, FSource2})
        if (side->IsMatch() && side->FWinner == wnNone && !HoldsSomeone(side) && !side->WaitsForParticipant())
            side->ForwardBye();
    // The settling of those rows may have decided this match already.
    if (FWinner != wnNone)
        return true;
    const auto holdsSomeone = HoldsSomeone;
    const auto isBye = NeverGetsParticipant;
    int winner = wnNone;
    if (holdsSomeone(FSource1) && isBye(FSource2))
        winner = wnSide1;
    else if (holdsSomeone(FSource2) && isBye(FSource1))
        winner = wnSide2;
    if (winner != wnNone) {
        SetWinner(winner);
        ProcessWinner();
        if (FWinnerTo)
            FWinnerTo->ForwardBye();
        if (FLoserTo)
            FLoserTo->ForwardBye();
        return true;
    }
    // Every row of a draw that holds someone must end: a match between two byes gives a bye winner, which
    // counts as a bye for the next row. A line filled later takes it back. A draw with nobody on it has
    // nothing to forward.
    if (isBye(FSource1) && isBye(FSource2) &&
        std::any_of(FDraw->FMatches->begin(), FDraw->FMatches->end(),
                    [](const TMatch* m) { return !m->FSource1 && HoldsSomeone(m); })) {
        // A bye winner: the row stays empty and counts as a bye for the next row.
        SetWinner(wnSide1);
        ProcessWinner();
        return true;
    }
    return false;
}

int TMatch::RoundsToPlay(bool countFinishedMatches) const
{
    if (!FDraw || !FDraw->IsElimination())
        return 0;
    const int own = IsPlayable() && (countFinishedMatches || FWinner == wnNone) ? 1 : 0;
    const int onWin = FWinnerTo ? FWinnerTo->RoundsToPlay(countFinishedMatches) : 0;
    const int onLoss = FLoserTo ? FLoserTo->RoundsToPlay(countFinishedMatches) : 0;
    return own + std::max(onWin, onLoss);
}

int TMatch::MaxRoundsToFinal(bool countFinishedMatches, bool rrLink1Only, bool countForwardLinks) const
{
    int rounds = 0;
    if (FDraw && FDraw->IsRoundRobin()) {
        for (const TMatch* m : *FDraw->FMatches)
            if (m->IsMatch() && (m->FSource1 == this || m->FSource2 == this) &&
                !(countFinishedMatches && m->FWinner != wnNone))
                ++rounds;
    } else {
        rounds = RoundsToPlay(countFinishedMatches);
    }
    if (countForwardLinks && FDraw) {
        int further = 0;
        for (const TLink* link : *FDraw->FLinks) {
            if (rrLink1Only && link->FSourceDraw && link->FSourceDraw->IsRoundRobin() && link->FSourceRanking != 1)
                continue;
            for (const TMatch* target : *link->FMatches)
                if (link->IsLaterStage(target) && !target->FEntry && target->FLink && target->FLink->FSourceRanking > 0)
                    further = std::max(further, target->MaxRoundsToFinal(countFinishedMatches, false, true));
        }
        rounds += further;
    }
    return rounds;
}

int TMatch::EntryMatchesPlayedInTriplePlate() const
{
    int played = 0;
    for (const TMatch* x = this; x;) {
        if (const TMatch* next = x->FWinnerTo) {
            if (next->FSource1 == x && next->FSource2 && next->FSource2->FEntry)
                ++played;
            else if (next->FSource2 == x && next->FSource1 && next->FSource1->FEntry)
                ++played;
        }
        // The path ends where the participant entered this part of the draw.
        if (!x->FSource1 || x->FSource1->FLoserTo == x)
            break;
        x = CameFrom(x);
    }
    return played;
}

void TMatch::ReplacePartner()
{
    const TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    if (!event || !event->IsDoubles() || !FEntry || !FEntry->FPlayer2)
        return;
    if (TTournament* t = GetTournament())
        Fire(t->FOnReplacePartner, this);
    FDraw->Invalidate();
}

bool TEntry::IsInStageDraw(const TStage* stage) const
{
    for (const TMatch* m : *FMatches)
        if (!m->FSource1 && m->FDraw && m->FDraw->FStage == stage && m->FDraw->FEvent == FEvent)
            return true;
    return false;
}

void TMatch::SelectEntry()
{
    TTournament* t = GetTournament();
    if (!FDraw || !t)
        return;
    const TStage* stage = FDraw->FStage;
    const TEvent* event = FDraw->FEvent;
    const bool doubles = event && event->IsDoubles();
    // Complete (a partner in doubles) and not yet on a line of this stage's draws.
    const auto available = [&](const TStageEntry* se) {
        return se->FEntry && (!doubles || se->FEntry->FPlayer2) && !se->FEntry->IsInStageDraw(stage);
    };
    TStageEntryList stageEntries;
    TStageEntryList allEntries;
    TLinkList links;
    if (stage)
        for (TStageEntry* se : *stage->FStageEntryList)
            if (available(se))
                stageEntries.Add(se);
    if (event)
        for (const TStage* other : *event->FStages) {
            if (other->FStageType == stLuckyLosers || other->FStageType == stExclude)
                continue;
            for (TStageEntry* se : *other->FStageEntryList) {
                if (!available(se))
                    continue;
                bool listed = false;
                for (const TStageEntry* known : allEntries)
                    listed = listed || known->FEntry == se->FEntry;
                if (!listed)
                    allEntries.Add(se);
            }
        }
    for (TLink* link : *t->Links) {
        const TDraw* source = link->FSourceDraw;
        if (source && source->FEvent == event && source->FStage != stage && link->FMatches->IsEmpty() &&
            link->IsLaterStage(this))
            links.Add(link);
    }
    Fire(t->FOnSelectEntry, this, &stageEntries, &allEntries, &links);
    FDraw->CalculateRanking();
    FDraw->Invalidate();
}

void TMatch::SelectConsolationEntry()
{
    TTournament* t = GetTournament();
    if (!FDraw || !t)
        return;
    const TEvent* event = FDraw->FEvent;
    const bool doubles = event && event->IsDoubles();
    TStageEntryList stageEntries;
    TStageEntryList allEntries;
    if (const TStage* stage = FDraw->FStage)
        for (TStageEntry* se : *stage->FStageEntryList) {
            const TEntry* e = se->FEntry;
            if (!e || (doubles && !e->FPlayer2 && !e->FPartnerWanted))
                continue;
            bool inConsolation = false;
            for (const TMatch* m : *FDraw->FMatches)
                inConsolation = inConsolation || (m->FPlanning > 100000 && m->FEntry == e);
            if (!inConsolation)
                stageEntries.Add(se);
        }
    Fire(t->FOnSelectConsolationEntry, this, &stageEntries, &allEntries, nullptr);
    FDraw->CalculateRanking();
    FDraw->Invalidate();
}
