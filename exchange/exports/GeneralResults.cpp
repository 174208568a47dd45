/*
 * Writes the matches of the tournament to a workbook with a single "Results" sheet, one row per
 * match. ForEachResultMatch picks the matches and calls the lambda for each, which fills the row
 * and then moves the row counter on. The columns are tied to the heading list only by their
 * numbers, so a heading that is added or moved means renumbering the cells below it. The workbook
 * is saved once, after the last row.
 */
#include "exchange/exports/ResultExports.h"
#include "exchange/exports/ResultWorkbook.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"

namespace {
// Member ID, last name and first name of a player from the given column on; nothing without a player.
void WriteGeneralPlayer(TResultWorkbook& book, int sheet, int row, int col, const TPlayer* player)
{
    // Returning early leaves the three cells empty, as for the partners in singles.
    if (!player)
        return;
    book.Text(sheet, row, col, player->FMemberID);
    book.Text(sheet, row, col + 1, player->FName);
    book.Text(sheet, row, col + 2, player->FFirstName);
}
} // namespace

void ExportResultsXLS(const QString& fileName)
{
    TResultWorkbook book(fileName);
    const int sheet = book.AddSheet(QStringLiteral("Results"), {"Event Name",
                                                                "Category",
                                                                "Draw Name",
                                                                "Draw Kind",
                                                                "Draw Stage",
                                                                "Round",
                                                                "Match",
                                                                "Player1ID",
                                                                "Player1Lastname",
                                                                "Player1Firstname",
                                                                "Partner1ID",
                                                                "Partner1Lastname",
                                                                "Partner1Firstname",
                                                                "Player2ID",
                                                                "Player2lastname",
                                                                "Player2Firstname",
                                                                "Partner2ID",
                                                                "Partner2lastname",
                                                                "Partner2firstname",
                                                                "Winner",
                                                                "Score",
                                                                "ScoreStatus",
                                                                "Player1 RRPos",
                                                                "Player2 RRPos",
                                                                "Time"});
    // Data starts in row 1, leaving row 0 to the headings.
    int row = 1;
    ForEachResultMatch(nullptr, [&](TEvent* event, TDraw* draw, TMatch* m) {
        book.Text(sheet, row, 0, event->FullName());
        book.Text(sheet, row, 1, MatchTypeCode(event->MatchType()));
        book.Text(sheet, row, 2, draw->FName);
        book.Text(sheet, row, 3, DrawTypeName(draw->FDrawType));
        book.Text(sheet, row, 4, draw->FStage ? draw->FStage->FName : QString());
        book.Text(sheet, row, 5, m->FRoundName);
        book.Int(sheet, row, 6, m->FMatchNr);
        // Each player takes three columns, hence the steps of three from 7 to 16. The headings
        // count by side and the model by player: "Partner1" is Player2(), "Player2" is Player3()
        // and "Partner2" is Player4().
        WriteGeneralPlayer(book, sheet, row, 7, m->Player1());
        WriteGeneralPlayer(book, sheet, row, 10, m->Player2());
        WriteGeneralPlayer(book, sheet, row, 13, m->Player3());
        WriteGeneralPlayer(book, sheet, row, 16, m->Player4());
        book.Int(sheet, row, 19, m->FWinner);
        book.Text(sheet, row, 20, ScoreFromWinnerSide(m));
        // The status is written only when it differs from a normal result, so a filled cell marks
        // a special case.
        if (m->FScoreStatus != ssNormal)
            book.Text(sheet, row, 21, ScoreStatusName(m->FScoreStatus));
        // A position of 0 counts as none and leaves the cell empty; the same holds for the second
        // side below.
        if (const int pos = RoundRobinPosition(draw, m->Entry1()))
            book.Int(sheet, row, 22, pos);
        if (const int pos = RoundRobinPosition(draw, m->Entry2()))
            book.Int(sheet, row, 23, pos);
        // A play time of 0 means that no time is set; writing it would show a date that was never
        // planned.
        if (m->FPlayTime != 0)
            book.DateTime(sheet, row, 24, m->FPlayTime);
        // Raised once per match, whichever optional cells were filled, so an empty cell does not
        // shift the rows.
        ++row;
    });
    book.Save();
}
