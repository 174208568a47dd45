/*
 * Builds a workbook with one sheet of singles and one of doubles events, a row per match. Both
 * sheets come from WriteIttfSheet, whose column numbers are fixed offsets into the list made by
 * IttfHeaders, so the two must change together. The cells go to a TResultWorkbook, which replaces
 * the target in Save, the last step of ExportITTFResults. The tournament is the global one, and
 * its draw and match lists are sorted in place on the way.
 */
#include "exchange/exports/ResultExports.h"
#include "exchange/exports/ResultWorkbook.h"

#include "model/OrvaneTournament.h"

namespace {

// The side letter replaces %1, so 'A' gives "plAplExtID", "plApsLast", "plApsFirst" and
// "plAnaName". WriteIttfPlayer fills its four cells in this same order.
QStringList IttfPlayerHeaders(QChar side)
{
    return {QStringLiteral("pl%1plExtID").arg(side), QStringLiteral("pl%1psLast").arg(side),
            QStringLiteral("pl%1psFirst").arg(side), QStringLiteral("pl%1naName").arg(side)};
}

QStringList IttfHeaders(bool doubles)
{
    QStringList headers{"mtDateTime", "mtNr", "cpName", "mtRound", "mtMatch"};
    headers << IttfPlayerHeaders(QLatin1Char('A'));
    if (doubles)
        headers << IttfPlayerHeaders(QLatin1Char('B'));
    headers << IttfPlayerHeaders(QLatin1Char('X'));
    if (doubles)
        headers << IttfPlayerHeaders(QLatin1Char('Y'));
    headers << "mtBestOf";
    // Eight pairs, although at most seven games are written: the last pair takes SetsFor and
    // SetsAgainst.
    for (int game = 0; game < 8; ++game)
        headers << "mtResA"
                << "mtResX";
    headers << "mtWalkOverA"
            << "mtWalkOverX";
    return headers;
}

void WriteIttfPlayer(TResultWorkbook& book, int sheet, int row, int col, const TPlayer* p)
{
    if (!p)
        return;
    book.Text(sheet, row, col, p->FMemberID);
    book.Text(sheet, row, col + 1, p->FName);
    book.Text(sheet, row, col + 2, p->FFirstName);
    book.Text(sheet, row, col + 3, CountryCodeOf(p));
}

// One sheet of the singles or the doubles events. Both sheets mark in "mtWalkOverA"/"mtWalkOverX" the side
// that gave the walkover, so that a reader takes the flags of both sheets alike.
void WriteIttfSheet(TResultWorkbook& book, bool doubles)
{
    const int sheet =
        book.AddSheet(doubles ? QStringLiteral("Doubles") : QStringLiteral("Singles"), IttfHeaders(doubles));
    TTournament* t = ::Tournament;
    if (!t)
        return;
    // Five match columns and two players of four columns make 13; in doubles four players make 5 +
    // 16 = 21. The result columns are counted from here.
    const int bestOfCol = doubles ? 21 : 13;
    int row = 1;
    for (TEvent* event : *t->Events) {
        if (event->IsDoubles() != doubles)
            continue;
        event->FDraws->Sort();
        for (TDraw* draw : *event->FDraws) {
            QString competition = draw->DrawName();
            if (draw->FStage && draw->FStage->FStageType == stQualifying)
                competition += QStringLiteral("-Q");
            draw->FMatches->SortTimeMatchOrder();
            for (TMatch* m : *draw->FMatches) {
                // Lines that are no match are passed over without advancing the row, so the sheet
                // has no gaps.
                if (!m->IsMatch())
                    continue;
                book.DateTime(sheet, row, 0, m->FPlayTime);
                book.Int(sheet, row, 1, m->FID);
                book.Text(sheet, row, 2, competition);
                book.Int(sheet, row, 3, m->FRoundNr);
                book.Int(sheet, row, 4, m->FMatchNr);
                if (doubles) {
                    WriteIttfPlayer(book, sheet, row, 5, m->Player1());
                    WriteIttfPlayer(book, sheet, row, 9, m->Player2());
                    WriteIttfPlayer(book, sheet, row, 13, m->Player3());
                    WriteIttfPlayer(book, sheet, row, 17, m->Player4());
                } else {
                    WriteIttfPlayer(book, sheet, row, 5, m->Player1());
                    // Player1 and Player2 are the A and B of one doubles side, so the opponent in
                    // singles is Player3, not Player2.
                    WriteIttfPlayer(book, sheet, row, 9, m->Player3());
                    // The singles points are the completed score under the match's format.
                    m->InitCalcSore();
                }
                if (const TScoringFormat* format = m->GetMatchScoringFormat())
                    book.Int(sheet, row, bestOfCol, format->FNumSets);
                for (int game = 1; game <= 7; ++game)
                    if (m->SetPlayed(game)) {
                        // Game 3 in singles goes to 13 + 1 + 4 = 18 and to 19; a game not played
                        // leaves its pair empty.
                        const int col = bestOfCol + 1 + 2 * (game - 1);
                        book.Int(sheet, row, col, doubles ? m->GetScores(game, 1) : m->GetCalcScores(game, 1));
                        book.Int(sheet, row, col + 1, doubles ? m->GetScores(game, 2) : m->GetCalcScores(game, 2));
                    }
                book.Int(sheet, row, bestOfCol + 15, m->SetsFor());
                book.Int(sheet, row, bestOfCol + 16, m->SetsAgainst());
                // The side that gave the walkover is the one that did not win, so a win of side 2
                // flags A, in column 30 for singles and 38 for doubles.
                if (m->FScoreStatus == ssWalkover && m->FWinner == wnSide2)
                    book.Int(sheet, row, bestOfCol + 17, 1);
                if (m->FScoreStatus == ssWalkover && m->FWinner == wnSide1)
                    book.Int(sheet, row, bestOfCol + 18, 1);
                ++row;
            }
        }
    }
}

} // namespace

void WriteITTFSinglesSheet(TResultWorkbook& book)
{
    WriteIttfSheet(book, false);
}

void WriteITTFDoublesSheet(TResultWorkbook& book)
{
    WriteIttfSheet(book, true);
}

// When a sheet raises an exception, Save is not reached and the workbook's destructor removes the
// temporary file.
void ExportITTFResults(const QString& fileName)
{
    TResultWorkbook book(fileName);
    WriteITTFSinglesSheet(book);
    WriteITTFDoublesSheet(book);
    book.Save();
}
