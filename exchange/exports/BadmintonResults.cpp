/*
 * Writes the open tournament's results to workbooks in three layouts. The BWF layout has one row
 * per place of a draw, seen from that place and looking ahead to its next match, so a match with
 * two filled sides appears in two rows; the other two have one row per match, supplied by
 * ForEachResultMatch. Cells are addressed by column number, so each heading list and the numbers
 * used with it must change together. Each export fills its sheets first and saves the workbook
 * last.
 */
#include "exchange/exports/ResultExports.h"
#include "exchange/exports/ResultWorkbook.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"

namespace {

// Ten headings, in pairs by set: Game_1_1, Game_1_2, Game_2_1 and so on. The column sums of the
// writers below rely on this order and number.
QStringList GameHeaders()
{
    QStringList headers;
    for (int set = 1; set <= 5; ++set)
        headers << QStringLiteral("Game_%1_1").arg(set) << QStringLiteral("Game_%1_2").arg(set);
    return headers;
}

// Member ID (as a number), last name, first name and country code of a player from the given columns.
struct TBwfPlayerColumns {
    // Column numbers counted from 0. The structure is filled by position, so the order of these
    // four matters.
    int ID, Last, First, Nation;
};

// Without a player the four cells are left untouched.
void WriteBwfPlayer(TResultWorkbook& book, int sheet, int row, const TBwfPlayerColumns& cols, const TPlayer* p)
{
    if (!p)
        return;
    book.Int(sheet, row, cols.ID, MemberIDNumber(p->FMemberID));
    book.Text(sheet, row, cols.Last, p->FName);
    book.Text(sheet, row, cols.First, p->FFirstName);
    book.Text(sheet, row, cols.Nation, CountryCodeOf(p));
}

// The place's next match seen from the place: winner mark, status and the games of sets 1 to 5.
struct TBwfNextMatch {
    // Null when the place leads to no further match, as at the end of a draw.
    const TMatch* Next = nullptr;
    const TEntry* Opponent = nullptr;
    QString Winner;
    QString Status;
    // By set, counted from 0, then own games before the opponent's; sets not played stay 0.
    int Games[5][2] = {};
};

// Follows the place to the match its winner goes to and works out which side the place is there.
// An undecided next match still gives the opponent, but no winner mark, status or games.
TBwfNextMatch BwfNextMatch(const TMatch* place)
{
    TBwfNextMatch result;
    const TMatch* next = place->FWinnerTo;
    if (!next)
        return result;
    result.Next = next;
    const bool firstSide = next->FSource1 == place;
    const TMatch* other = firstSide ? next->FSource2 : next->FSource1;
    result.Opponent = other ? other->FEntry : nullptr;
    if (next->FWinner == wnNone)
        return result;
    // R is the starting value and stays for a loser and for a draw, even when the match ended by
    // walkover or retirement; only the winner's row gets one of the other letters.
    result.Status = QStringLiteral("R");
    const bool drawn = next->FWinner == wnDrawn;
    if (!drawn) {
        // True when the side that won is the side of this place. If side 2 won and the place is
        // the second source, both comparisons are false, and false equals false: won.
        const bool won = (next->FWinner == wnSide1) == firstSide;
        // The bye is tested last, so for a first-round place without an opponent B replaces a W or
        // T set just before.
        if (won) {
            result.Winner = QStringLiteral("W");
            if (next->FScoreStatus == ssWalkover || next->FScoreStatus == ssNoMatch)
                result.Status = QStringLiteral("W");
            else if (next->FScoreStatus == ssRetired)
                result.Status = QStringLiteral("T");
            // A first-round place that met an empty place went on by a bye.
            if (!place->FSource1 && !place->FSource2 && !(other && other->FEntry))
                result.Status = QStringLiteral("B");
        } else {
            result.Winner = QStringLiteral("L");
        }
    }
    // Games are turned to the view of the place: a set of 21-15 for side 1 reads 15, 21 in the row
    // of side 2. In a drawn match both rows keep side 1 first.
    const bool ownFirst = drawn || firstSide;
    for (int set = 1; set <= 5; ++set)
        if (next->SetPlayed(set)) {
            const int side1 = next->GetScores(set, 1);
            const int side2 = next->GetScores(set, 2);
            result.Games[set - 1][0] = ownFirst ? side1 : side2;
            result.Games[set - 1][1] = ownFirst ? side2 : side1;
        }
    return result;
}

// One BWF sheet: every place of every draw of the events of one kind.
void WriteBwfSheet(TResultWorkbook& book, bool doubles)
{
    QStringList headers{"CategoryCode", "QualifyingID", "RoundCode"};
    if (doubles)
        headers << "PairID"
                << "CompetitorID_1"
                << "Lastname_1"
                << "Firstname_1"
                << "Nationcode_1"
                << "OpponentPairIDcode"
                << "CompetitorID_2"
                << "Lastname_2"
                << "Firstname_2"
                << "Nationcode_2";
    else
        headers << "CompetitorID"
                << "Lastname"
                << "Firstname"
                << "Nationcode"
                << "OpponentIDcode";
    headers << "Winner"
            << "MatchID" << GameHeaders() << "Status";
    if (doubles)
        headers << "OCompetitorID_1"
                << "OLastname_1"
                << "OFirstname_1"
                << "ONationcode_1"
                << "OCompetitorID_2"
                << "OLastname_2"
                << "OFirstname_2"
                << "ONationcode_2";
    else
        headers << "Olastname"
                << "Ofirstname"
                << "Onationcode";
    // The sheet is added before the tournament is looked at, so without one the workbook still has
    // its headings.
    const int sheet = book.AddSheet(doubles ? QStringLiteral("Doubles") : QStringLiteral("Singles"), headers);

    // Column positions of the two layouts.
    const TBwfPlayerColumns player1 = doubles ? TBwfPlayerColumns{4, 5, 6, 7} : TBwfPlayerColumns{3, 4, 5, 6};
    const TBwfPlayerColumns player2{9, 10, 11, 12};
    // Singles have the winner in column 8, the match number in 9, games in 10 to 19 and the status
    // in 20; doubles have them in 13, 14, 15 to 24 and 25. The opponent's columns follow the
    // status.
    const int winnerCol = doubles ? 13 : 8;
    const int gamesCol = winnerCol + 2;
    const int statusCol = gamesCol + 10;

    TTournament* t = ::Tournament;
    if (!t)
        return;
    // Row 0 belongs to the headings.
    int row = 1;
    for (TEvent* event : *t->Events) {
        if (event->IsDoubles() != doubles)
            continue;
        // Numbers the qualifying draws within their event in sorted order: two of them get 1 and
        // 2. Rows of other draws leave the cell empty.
        int qualifying = 0;
        // This sorts the event's own collection, not a copy of it.
        event->FDraws->Sort();
        for (TDraw* draw : *event->FDraws) {
            const QString category = BadmintonCategoryCode(draw);
            const bool isQualifying = draw->FStage && draw->FStage->FStageType == stQualifying;
            if (isQualifying)
                ++qualifying;
            for (TMatch* place : *draw->FMatches) {
                book.Text(sheet, row, 0, category);
                if (isQualifying)
                    book.Int(sheet, row, 1, qualifying);
                // Planning holds two numbers in one: 3002 gives round code 3 and match number 2.
                book.Int(sheet, row, 2, place->FPlanning / 1000);
                book.Int(sheet, row, winnerCol + 1, place->FPlanning % 1000);
                // An empty place is called a bye only when no earlier line feeds it. One that
                // still waits for a winner is left blank.
                if (const TEntry* entry = place->FEntry) {
                    WriteBwfPlayer(book, sheet, row, player1, entry->FPlayer1);
                    if (doubles)
                        WriteBwfPlayer(book, sheet, row, player2, entry->FPlayer2);
                } else if (!place->FSource1 && !place->FSource2) {
                    book.Text(sheet, row, player1.Last, QStringLiteral("Bye"));
                }
                const TBwfNextMatch next = BwfNextMatch(place);
                // Steps through sets and sides together: g = 5 is set 3, opponent's games. All ten
                // cells are written, with 0 for sets not played.
                for (int g = 0; g < 10; ++g)
                    book.Int(sheet, row, gamesCol + g, next.Games[g / 2][g % 2]);
                if (next.Opponent) {
                    if (doubles) {
                        WriteBwfPlayer(book, sheet, row, {statusCol + 1, statusCol + 2, statusCol + 3, statusCol + 4},
                                       next.Opponent->FPlayer1);
                        WriteBwfPlayer(book, sheet, row, {statusCol + 5, statusCol + 6, statusCol + 7, statusCol + 8},
                                       next.Opponent->FPlayer2);
                    } else if (const TPlayer* o = next.Opponent->FPlayer1) {
                        // In singles the opponent's ID stands apart from the name, in the
                        // OpponentIDcode column just before the winner.
                        book.Int(sheet, row, 7, MemberIDNumber(o->FMemberID));
                        book.Text(sheet, row, statusCol + 1, o->FName);
                        book.Text(sheet, row, statusCol + 2, o->FFirstName);
                        book.Text(sheet, row, statusCol + 3, CountryCodeOf(o));
                    }
                }
                book.Text(sheet, row, winnerCol, next.Winner);
                // A place without a next match gets no status cell.
                if (next.Next)
                    book.Text(sheet, row, statusCol, next.Status);
                ++row;
            }
        }
    }
}

// Member ID, last name and first name of a player as text from the given column on.
void WritePlayerText(TResultWorkbook& book, int sheet, int row, int col, const TPlayer* player)
{
    if (!player)
        return;
    // Written as text, unlike the BWF sheets, so an ID such as 00123 keeps its zeros.
    book.Text(sheet, row, col, player->FMemberID);
    book.Text(sheet, row, col + 1, player->FName);
    book.Text(sheet, row, col + 2, player->FFirstName);
}

} // namespace

// Singles and doubles are two sheets of the same workbook, in that order.
void ExportIBFResults(const QString& fileName)
{
    TResultWorkbook book(fileName);
    WriteBwfSheet(book, false);
    WriteBwfSheet(book, true);
    book.Save();
}

// One sheet, one row per match. The headings make players 1 and 2 the competitor's side and
// players 3 and 4 the opponent's, each taking three columns from 7, 10, 13 and 16 on.
void ExportBadmintonFinlandResults(const QString& fileName)
{
    TResultWorkbook book(fileName);
    const int sheet =
        book.AddSheet(QStringLiteral("Results"),
                      {"Event Name",  "Category",     "Draw Name", "Draw Kind",     "Draw Stage",    "Round",
                       "Match",       "CompetitorID", "Lastname",  "Firstname",     "Competitor2ID", "Lastname2",
                       "Firstname2",  "OpponentID",   "Olastname", "Ofirstname",    "Opponent2ID",   "Olastname2",
                       "Ofirstname2", "Winner",       "Score",     "Player1 RRPos", "Player2 RRPos"});
    int row = 1;
    ForEachResultMatch(nullptr, [&](TEvent* event, TDraw* draw, TMatch* m) {
        book.Text(sheet, row, 0, event->FName);
        book.Text(sheet, row, 1, BadmintonCategoryCode(draw));
        book.Text(sheet, row, 2, draw->FName);
        book.Text(sheet, row, 3, DrawTypeName(draw->FDrawType));
        if (draw->FStage)
            book.Int(sheet, row, 4, draw->FStage->FID);
        book.Text(sheet, row, 5, m->FRoundName);
        book.Int(sheet, row, 6, m->FMatchNr);
        WritePlayerText(book, sheet, row, 7, m->Player1());
        WritePlayerText(book, sheet, row, 10, m->Player2());
        WritePlayerText(book, sheet, row, 13, m->Player3());
        WritePlayerText(book, sheet, row, 16, m->Player4());
        book.Int(sheet, row, 19, m->FWinner);
        book.Text(sheet, row, 20, m->GetScore());
        // A position of 0 leaves the cell empty.
        if (const int pos = RoundRobinPosition(draw, m->Entry1()))
            book.Int(sheet, row, 21, pos);
        if (const int pos = RoundRobinPosition(draw, m->Entry2()))
            book.Int(sheet, row, 22, pos);
        ++row;
    });
    book.Save();
}

// Two sheets: the matches, and a list of the events they belong to. The event ID in the first
// column of both ties them together.
void ExportBadmintonUSAResults(const QString& fileName)
{
    TResultWorkbook book(fileName);
    const int results = book.AddSheet(QStringLiteral("Results"),
                                      QStringList{"Event ID",
                                                  "Event Name",
                                                  "Category",
                                                  "Draw Name",
                                                  "Draw Type",
                                                  "Consolation Type",
                                                  "Draw Stage",
                                                  "Round",
                                                  "Match",
                                                  "Time",
                                                  "Player1ID",
                                                  "Player1Name",
                                                  "Player1FirstName",
                                                  "Player2ID",
                                                  "Player2Name",
                                                  "Player2FirstName",
                                                  "Player3ID",
                                                  "Player3Name",
                                                  "Player3FirstName",
                                                  "Player4ID",
                                                  "Player4Name",
                                                  "Player4FirstName",
                                                  "Winner",
                                                  "Score"}
                                          << GameHeaders() << QStringList{"Status", "Team1 RRPos", "Team2 RRPos"});
    int row = 1;
    ForEachResultMatch(nullptr, [&](TEvent* event, TDraw* draw, TMatch* m) {
        book.Int(results, row, 0, event->FID);
        book.Text(results, row, 1, event->FName);
        book.Text(results, row, 2, BadmintonCategoryCode(draw));
        book.Text(results, row, 3, draw->FName);
        book.Text(results, row, 4, DrawTypeName(draw->FDrawType));
        book.Text(results, row, 5, ConsolationTypeName(draw->FConsolation));
        book.Text(results, row, 6, draw->FStage ? draw->FStage->FName : QString());
        book.Text(results, row, 7, m->FRoundName);
        book.Int(results, row, 8, m->FMatchNr);
        book.DateTime(results, row, 9, m->FPlayTime);
        WritePlayerText(book, results, row, 10, m->Player1());
        WritePlayerText(book, results, row, 13, m->Player2());
        WritePlayerText(book, results, row, 16, m->Player3());
        WritePlayerText(book, results, row, 19, m->Player4());
        book.Int(results, row, 22, m->FWinner);
        book.Text(results, row, 23, m->GetScore());
        // Side 2's points come first in each pair, as the federation's format has them.
        for (int set = 1; set <= 5; ++set)
            if (m->SetPlayed(set)) {
                // Set 1 goes to columns 24 and 25, set 3 to 28 and 29. Cells of sets not played
                // stay empty here, where the BWF sheets show 0.
                book.Int(results, row, 24 + 2 * (set - 1), m->GetScores(set, 2));
                book.Int(results, row, 25 + 2 * (set - 1), m->GetScores(set, 1));
            }
        if (const int pos = RoundRobinPosition(draw, m->Entry1(), true))
            book.Int(results, row, 35, pos);
        if (const int pos = RoundRobinPosition(draw, m->Entry2(), true))
            book.Int(results, row, 36, pos);
        ++row;
    });

    const int events =
        book.AddSheet(QStringLiteral("Events"), {"Event ID", "Event Name", "Gender", "Type", "Min age", "Max age"});
    // The counter is used again for the second sheet and must go back to the first row below the
    // headings. This sheet lists every event, also one without any match on the first sheet.
    row = 1;
    if (TTournament* t = ::Tournament)
        for (TEvent* event : *t->Events) {
            book.Int(events, row, 0, event->FID);
            book.Text(events, row, 1, event->FName);
            book.Text(events, row, 2, GenderName(event->FGender));
            book.Text(events, row, 3, GameTypeName(event->FEventType));
            // An age of 0 is left blank, so that it does not read as a limit.
            if (event->FMinAge != 0)
                book.Int(events, row, 4, event->FMinAge);
            if (event->FMaxAge != 0)
                book.Int(events, row, 5, event->FMaxAge);
            ++row;
        }
    book.Save();
}
