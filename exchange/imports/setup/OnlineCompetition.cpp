/*
 * Loads played league matches from a sheet into loose-match draws of a singles and a doubles
 * event. Import picks the two events, then takes the sheet row by row: it checks the winner, the
 * kind and the score before it looks up or makes players, entries and match rows. In a draw, an
 * entry has a line of its own, and a match is a further row pointing to the two lines as its
 * sources. Rows made on the way are gathered through NewRows, a file-wide pointer that is set only
 * while Import runs, and are saved in that order by the closing step of the transaction.
 */
#include "exchange/imports/setup/OnlineCompetition.h"

#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "model/matches/RefusedResults.h"
#include "platform/sheet/Workbook.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"

#include <cmath>

namespace {
// Columns of the export, counted from 0.
constexpr int KindColumn = 4;
constexpr int FirstMemberColumn = 6; // side 1's player and partner, then side 2's
constexpr int WinnerColumn = 10;
constexpr int FirstScoreColumn = 12; // set 1 of side 1 and side 2, then sets 2 and 3
// A draw that is a plain list of loose matches; the draw types do not name its stored code.
constexpr int MatchListDrawTypeCode = 16;

// A numeric cell is rounded to the nearest whole number, so 5.9999 gives 6. Other cells go through
// their text, where an empty or unreadable one gives 0; a set that was not played therefore reads
// as 0-0.
int WholeNumber(const TSheet& sheet, int row, int col)
{
    const TSheetCell& cell = sheet.Cell(row, col);
    if (cell.Kind == TSheetCellKind::Number)
        return int(std::lround(cell.Number));
    return sheet.Text(row, col).trimmed().toInt();
}

// Returns the event's first draw, of whatever type, or makes a match list when the event has none.
// Null for a null event, which lets Import call it for an event the tournament lacks.
TDraw* DrawOf(TEvent* event)
{
    if (!event)
        return nullptr;
    if (event->FDraws->Count() > 0)
        return event->FDraws->Get(0);
    TDraw* draw = ::Tournament->Draws->Add();
    draw->FDrawType = TDrawType(MatchListDrawTypeCode);
    draw->FDrawSize = 1;
    draw->SetEvent(event);
    draw->Save();
    return draw;
}

// A new player gets nothing but the member id; no name is read from the sheet. An empty id gives
// null, which is how the empty partner cells of a singles match come through.
TPlayer* PlayerOf(const QString& memberId)
{
    if (memberId.isEmpty())
        return nullptr;
    TTournament& t = *::Tournament;
    if (TPlayer* found = t.Players->ItemByMemberID(memberId))
        return found;
    TPlayer* player = t.Players->Add();
    player->SetMemberID(memberId);
    player->Save();
    return player;
}

// The two players are compared in both orders, so a pair written as A/B in one row and B/A in
// another shares one entry. For singles second is null and matches an entry without a partner.
// Without a first player there is no entry, even when a partner is given.
TEntry* EntryOf(TEvent* event, TPlayer* first, TPlayer* second)
{
    if (!first)
        return nullptr;
    for (int i = 0; i < event->FEntries->Count(); ++i) {
        TEntry* e = event->FEntries->Get(i);
        if ((e->FPlayer1 == first && e->FPlayer2 == second) || (e->FPlayer1 == second && e->FPlayer2 == first))
            return e;
    }
    TEntry* entry = ::Tournament->Entries->Add();
    entry->SetEvent(event);
    entry->SetPlayer1(first);
    entry->SetPlayer2(second);
    entry->Save();
    return entry;
}

// The rows made by the run, in order: the batch write of a transaction only updates match rows, so new rows
// are written one by one once the rest is committed.
QList<TMatch*>* NewRows = nullptr;

// Rows of the run are to be made through here: one added in another way would not reach NewRows
// and would miss the save after the transaction.
TMatch* NewRow(TDraw* draw)
{
    TMatch* row = ::Tournament->Matches->Add();
    row->SetDraw(draw);
    row->FPlanning = draw->FMatches->Count();
    row->FStoreDrawInfo = true;
    if (NewRows)
        NewRows->append(row);
    return row;
}

// The format the draw's loose matches are counted under: its stage's, else the tournament's default.
const TScoringFormat* FormatOf(const TDraw* draw)
{
    if (draw->FStage && draw->FStage->FScoringFormat)
        return draw->FStage->FScoringFormat;
    return ::Tournament->ScoringFormats->FindDefaultScoring();
}

// Finds the entry's line in the draw or makes it, so an entry that plays five matches still has
// one line. The test on FSource1 is needed because a played match also carries an entry, that of
// its winner, and would otherwise be taken for a line.
TMatch* LineOf(TDraw* draw, TEntry* entry)
{
    for (int i = 0; i < draw->FMatches->Count(); ++i) {
        TMatch* row = draw->FMatches->Get(i);
        if (!row->FSource1 && row->FEntry == entry)
            return row;
    }
    TMatch* line = NewRow(draw);
    line->SetEntry(entry);
    line->Save();
    return line;
}
} // namespace

bool TOnlineCompetitionImport::Import(const TSheet& sheet)
{
    MatchesAdded = 0;
    Refused.clear();
    TTournament& t = *::Tournament;
    TEvent* singles = nullptr;
    TEvent* doubles = nullptr;
    // The loop does not stop at a find, so with several events of a type the last one is used. One
    // of the two may stay null; rows of that kind are then skipped.
    for (int i = 0; i < t.Events->Count(); ++i) {
        TEvent* e = t.Events->GetItem(i);
        if (e->FEventType == gtSingles)
            singles = e;
        else if (e->FEventType == gtDoubles)
            doubles = e;
    }
    const int lastRow = sheet.RowCount() - 1;
    if (!singles && !doubles) {
        MessageDlg(QStringLiteral("The tournament has no singles or doubles event to import the matches into."),
                   TMsgDlgType::mtError, mbOK);
        return false;
    }
    // Row 0 is the heading, so a sheet needs at least two rows: with one row lastRow is 0 and the
    // import is refused.
    if (lastRow < 1) {
        MessageDlg(QStringLiteral("The sheet has no matches to import."), TMsgDlgType::mtError, mbOK);
        return false;
    }

    QList<TMatch*> newRows;
    NewRows = &newRows;
    // newRows is a local list, so the pointer to it must be cleared on every way out, an exception
    // included.
    struct TForget {
        ~TForget() { NewRows = nullptr; }
    } forget;
    const bool written = RunImportTransaction(
        [&] {
            TDraw* singlesDraw = DrawOf(singles);
            TDraw* doublesDraw = DrawOf(doubles);
            for (int r = 1; r <= lastRow; ++r) {
                if (OnProgress)
                    OnProgress(r, lastRow);
                bool numeric = false;
                // A heading, an empty cell or a match without a decided winner fails this test and
                // the row is passed over without a log line.
                const int winner = sheet.Text(r, WinnerColumn).trimmed().toInt(&numeric);
                if (!numeric || (winner != wnSide1 && winner != wnSide2))
                    continue;
                const QString kind = sheet.Text(r, KindColumn).trimmed();
                TEvent* event = nullptr;
                TDraw* draw = nullptr;
                if (kind.compare(QLatin1String("Enkel"), Qt::CaseInsensitive) == 0) {
                    event = singles;
                    draw = singlesDraw;
                } else if (kind.compare(QLatin1String("Dubbel"), Qt::CaseInsensitive) == 0) {
                    event = doubles;
                    draw = doublesDraw;
                }
                if (!event)
                    continue;
                // The score is read and judged before any player or entry is made, so a refused
                // row leaves nothing behind in the tournament.
                TScore score = TScore::Cleared();
                for (int set = 1; set <= 3; ++set) {
                    // The columns go in pairs by set: set 1 is in 12 and 13, set 2 in 14 and 15,
                    // set 3 in 16 and 17.
                    score.Set(set, 1, WholeNumber(sheet, r, FirstScoreColumn + 2 * (set - 1)));
                    score.Set(set, 2, WholeNumber(sheet, r, FirstScoreColumn + 2 * (set - 1) + 1));
                }
                // A mistyped game would count for the side that did not win it: the row is left out and named.
                if (const QString why = ImpossibleScoreText(FormatOf(draw), winner, ssNormal, score); !why.isEmpty()) {
                    const auto side = [&](int first) {
                        const QString partner = sheet.Text(r, first + 1).trimmed();
                        const QString player = sheet.Text(r, first).trimmed();
                        return partner.isEmpty() ? player : player + QLatin1Char('/') + partner;
                    };
                    // Sheet rows are counted from 1 for the user, so r = 1, the first match, is
                    // named as row 2.
                    const QString line = QStringLiteral("Row %1 (%2 - %3) not imported: %4")
                                             .arg(r + 1)
                                             .arg(side(FirstMemberColumn), side(FirstMemberColumn + 2), why);
                    Refused << line;
                    Log(line);
                    continue;
                }
                TPlayer* players[4];
                // Columns 6 and 7 fill players 0 and 1 for side 1, columns 8 and 9 fill players 2
                // and 3 for side 2.
                for (int p = 0; p < 4; ++p)
                    players[p] = PlayerOf(sheet.Text(r, FirstMemberColumn + p).trimmed());
                TEntry* side1 = EntryOf(event, players[0], players[1]);
                TEntry* side2 = EntryOf(event, players[2], players[3]);
                if (!side1 || !side2)
                    continue;
                TMatch* line1 = LineOf(draw, side1);
                TMatch* line2 = LineOf(draw, side2);
                // Made after both lines, so that in NewRows the lines stand before the match that
                // refers to them and are saved first.
                TMatch* match = NewRow(draw);
                match->FSource1 = line1;
                match->FSource2 = line2;
                // The play time is the moment of the import; no date is read from the sheet.
                match->SetPlayTime(Now());
                match->SetWinner(winner);
                for (int set = 1; set <= 3; ++set) {
                    match->SetScores(set, 1, score.Get(set, 1));
                    match->SetScores(set, 2, score.Get(set, 2));
                }
                // The match row carries the winner's entry, which must agree with the winner set
                // above.
                match->SetEntry(winner == wnSide1 ? side1 : side2);
                match->Save();
                ++MatchesAdded;
                ProcessMessages();
            }
            TOrvaneTransaction& tr = *t.Transaction();
            Log(QStringLiteral("save players"));
            tr.PlayerListType = pltImport;
            Log(QStringLiteral("save entries"));
            tr.EntryListType = eltImport;
            Log(QStringLiteral("save matches"));
            tr.MatchListType = mltBatch;
        },
        [&newRows] {
            for (TMatch* row : newRows)
                row->Save();
        });
    if (written)
        Log(QStringLiteral("FINISHED ! ****************************************************************"));
    return written;
}
