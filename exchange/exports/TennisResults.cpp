/*
 * Writes the finished matches of the open tournament into one-sheet workbooks, one column layout
 * per receiving body. Each export builds a TResultWorkbook, adds its headers, lets
 * ForEachResultMatch call a lambda per match, and saves last. The lambda writes one row and then
 * advances a row counter captured by reference, so the counter must start just below the header
 * row. An exception or early exit before Save leaves an existing target file as it was. Column
 * numbers are 0-based positions in the header list, so inserting a header means renumbering the
 * cells behind it.
 */
#include "exchange/exports/ResultExports.h"
#include "exchange/exports/ResultWorkbook.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Services.h"

namespace {

// A side without a player gives an empty text, and Text writes no cell for that, so callers pass
// player pointers unchecked.
QString MemberIDOf(const TPlayer* p)
{
    return p ? p->FMemberID : QString();
}

QString FirstLastName(const TPlayer* p)
{
    return p ? p->FLName() : QString();
}

// The first player of the side's source row, when the row holds an entry.
const TPlayer* SideFirstPlayer(const TMatch* source)
{
    // Either link may be missing: no source row, or a row without an entry yet. Both come out as
    // null, which callers have to test or pass on to a helper that accepts null.
    return source && source->FEntry ? source->FEntry->FPlayer1 : nullptr;
}

} // namespace

// One row per match with the set scores in side order: Team1 is side 1 whoever won, unlike the
// Tennis Australia layout, which turns the scores towards the winner.
void ExportTennisFinlandResults(const QString& fileName)
{
    TResultWorkbook book(fileName);
    const int sheet = book.AddSheet(QStringLiteral("Results"),
                                    {"TournamentID", "EventID",   "Event",     "DrawID",    "Draw",      "DrawType",
                                     "DrawGroup",    "DrawSize",  "Round",     "MatchNr",   "MatchType", "Player1ID",
                                     "Player2ID",    "Player3ID", "Player4ID", "Winner",    "Score",     "Team1Set1",
                                     "Team2Set1",    "Team1Set2", "Team2Set2", "Team1Set3", "Team2Set3"});
    // Read once before the walk, since the value is the same in each row.
    const QString tournamentNr = ResultSettingString(QStringLiteral("TournamentNr"));
    // The headers take row 0, the default header row of AddSheet, so the data begin at index 1.
    int row = 1;
    // A null filter takes the matches of all events.
    ForEachResultMatch(nullptr, [&](TEvent* event, TDraw* draw, TMatch* m) {
        book.Text(sheet, row, 0, tournamentNr);
        book.Text(sheet, row, 1, event->FForeignID);
        book.Text(sheet, row, 2, event->FName);
        book.Int(sheet, row, 3, draw->FID);
        book.Text(sheet, row, 4, draw->FName);
        book.Text(sheet, row, 5, DrawTypeName(draw->FDrawType));
        book.Text(sheet, row, 6, draw->FStage ? draw->FStage->FName : QString());
        book.Text(sheet, row, 7, draw->DrawSizeString());
        book.Text(sheet, row, 8, m->FRoundName);
        book.Int(sheet, row, 9, m->FMatchNr);
        book.Int(sheet, row, 10, m->MatchDrawType());
        book.Text(sheet, row, 11, MemberIDOf(m->Player1()));
        book.Text(sheet, row, 12, MemberIDOf(m->Player2()));
        book.Text(sheet, row, 13, MemberIDOf(m->Player3()));
        book.Text(sheet, row, 14, MemberIDOf(m->Player4()));
        book.Int(sheet, row, 15, m->FWinner);
        book.Text(sheet, row, 16, m->GetScore());
        // Each set owns two neighbouring columns from 17 on: set 1 fills 17 and 18, set 3 fills 21
        // and 22. A set not played leaves its pair empty, so it can't be mistaken for a 0-0 set.
        // The layout ends at the third set.
        for (int set = 1; set <= 3; ++set)
            if (m->SetPlayed(set)) {
                book.Int(sheet, row, 17 + 2 * (set - 1), m->GetScores(set, 1));
                book.Int(sheet, row, 18 + 2 * (set - 1), m->GetScores(set, 2));
            }
        ++row;
    });
    book.Save();
}

// Puts two lines of tournament details above the headers and one row per match below them. Scores
// are written from the winner's side, while players and round-robin positions keep the order of
// the match.
void ExportTennisAustraliaResults(const QString& fileName)
{
    TResultWorkbook book(fileName);
    QStringList headers{"Event Name",   "Draw Name",  "Draw Type",  "Draw stage",  " ",         "Draw Size",
                        "Round",        "Match",      "Player 1",   "MemberID 1",  "Partner 2", "MemberID 2P",
                        "Player 3",     "MemberID 3", "Partner 4",  "MemberID 4P", "Winner",    "Score",
                        "Score Status", "Match Date", "Start Time", "Duration",    "Court"};
    // The appended headers fix the column arithmetic further down: the 23 fixed ones fill 0 to 22,
    // the set pairs 23 to 32, the tie-breaks 33 to 37 and the round-robin positions 38 and 39.
    for (int set = 1; set <= 5; ++set)
        headers << QStringLiteral("Team%1Set1").arg(set) << QStringLiteral("Team%1Set2").arg(set);
    for (int set = 1; set <= 5; ++set)
        headers << QStringLiteral("Tiebreak%1").arg(set);
    headers << "Player1 RRPos"
            << "Player2 RRPos";
    // The header row is index 2 because rows 0 and 1 hold the tournament's name and code; the data
    // therefore start at 3.
    const int sheet = book.AddSheet(QStringLiteral("Results"), headers, 2);
    book.Text(sheet, 0, 0, QStringLiteral("Tournament"));
    book.Text(sheet, 0, 1, ResultTournamentName());
    book.Text(sheet, 1, 0, QStringLiteral("Code"));
    book.Text(sheet, 1, 1, ResultSettingString(QStringLiteral("TournamentNr")));
    int row = 3;
    ForEachResultMatch(nullptr, [&](TEvent* event, TDraw* draw, TMatch* m) {
        book.Text(sheet, row, 0, event->FName);
        book.Text(sheet, row, 1, draw->FName);
        book.Text(sheet, row, 2, DrawTypeName(draw->FDrawType));
        book.Text(sheet, row, 3, draw->FStage ? draw->FStage->FName : QString());
        book.Int(sheet, row, 5, draw->FDrawSize);
        book.Text(sheet, row, 6, m->FRoundName);
        book.Int(sheet, row, 7, m->FMatchNr);
        // Name and member ID alternate from column 8: player index 0 goes to 8 and 9, index 3 to
        // 14 and 15. Singles leave the unused pairs empty, because both helpers turn a null player
        // into an empty text.
        const TPlayer* players[] = {m->Player1(), m->Player2(), m->Player3(), m->Player4()};
        for (int i = 0; i < 4; ++i) {
            book.Text(sheet, row, 8 + 2 * i, FirstLastName(players[i]));
            book.Text(sheet, row, 9 + 2 * i, MemberIDOf(players[i]));
        }
        // A drawn match is reported as 1, the same as a win of side 1. A match with no winner gets
        // no cell.
        if (m->FWinner == wnSide1 || m->FWinner == wnDrawn)
            book.Int(sheet, row, 16, 1);
        else if (m->FWinner == wnSide2)
            book.Int(sheet, row, 16, 2);
        book.Text(sheet, row, 17, ScoreFromWinnerSide(m));
        // Walkovers and retirements are the two statuses with a letter here; any other status
        // leaves the cell empty.
        if (m->FScoreStatus == ssWalkover)
            book.Text(sheet, row, 18, QStringLiteral("W"));
        else if (m->FScoreStatus == ssRetired)
            book.Text(sheet, row, 18, QStringLiteral("R"));
        // The date is the whole part of the value and the time its fraction, so a value of 1 or
        // less is taken as no scheduled day, and both cells stay empty.
        if (m->FPlayTime > 1) {
            book.Date(sheet, row, 19, m->FPlayTime);
            book.Time(sheet, row, 20, m->FPlayTime);
        }
        book.Int(sheet, row, 21, m->FDuration);
        if (m->FCourt)
            book.Text(sheet, row, 22, m->FCourt->FName);
        // Turns the set scores the same way ScoreFromWinnerSide turns the score text, so the two
        // agree. If side 2 wins a set 6-4, side1 is 4 and side2 is 6, and the cells read 6, then
        // 4. Without a winner or in a draw side 1 comes first.
        const bool side2First = m->FWinner == wnSide2;
        for (int set = 1; set <= 5; ++set) {
            if (!m->SetPlayed(set))
                continue;
            const int side1 = m->GetScores(set, 1);
            const int side2 = m->GetScores(set, 2);
            book.Int(sheet, row, 23 + 2 * (set - 1), side2First ? side2 : side1);
            book.Int(sheet, row, 24 + 2 * (set - 1), side2First ? side1 : side2);
            // Index 3 asks for the set's tie-break value, with -1 for none; a 0 is a real value
            // and is written. Set 1 lands in column 33, set 5 in 37.
            if (m->GetScores(set, 3) != -1)
                book.Int(sheet, row, 32 + set, m->GetScores(set, 3));
        }
        // RoundRobinPosition gives 0 for an unranked entry or a draw of another type, and the
        // condition then skips the cell. Column 38 belongs to the first entry even when the second
        // one won.
        if (const int pos = RoundRobinPosition(draw, m->Entry1()))
            book.Int(sheet, row, 38, pos);
        if (const int pos = RoundRobinPosition(draw, m->Entry2()))
            book.Int(sheet, row, 39, pos);
        ++row;
    });
    book.Writer().AutoFitColumns(sheet, 1, 39);
    book.Save();
}

// Names the first player of each side only, taken from the match's source rows, so a doubles
// partner doesn't appear.
void ExportLFSResults(const QString& fileName)
{
    TResultWorkbook book(fileName);
    // Header row 1 leaves the sheet's first row empty, and the data follow from index 2.
    const int sheet = book.AddSheet(QStringLiteral("Results"),
                                    {"Tournament", "Event", "Draw", "Round", "Player1 ID", "Player1 Name", "Player2 ID",
                                     "Player2 Name", "Winner", "Score", "MatchID"},
                                    1);
    const QString tournament = ResultSettingString(QStringLiteral("Tournament"));
    int row = 2;
    ForEachResultMatch(nullptr, [&](TEvent* event, TDraw* draw, TMatch* m) {
        book.Text(sheet, row, 0, tournament);
        book.Text(sheet, row, 1, event->FName);
        book.Text(sheet, row, 2, draw->FName);
        book.Text(sheet, row, 3, m->FRoundName);
        // Without a player on this side both its cells stay empty, but the match still gets its
        // row.
        if (const TPlayer* p = SideFirstPlayer(m->FSource1)) {
            book.Text(sheet, row, 4, p->FMemberID);
            book.Text(sheet, row, 5, p->FLName());
        }
        if (const TPlayer* p = SideFirstPlayer(m->FSource2)) {
            book.Text(sheet, row, 6, p->FMemberID);
            book.Text(sheet, row, 7, p->FLName());
        }
        book.Int(sheet, row, 8, m->FWinner);
        book.Text(sheet, row, 9, m->GetScore());
        book.Int(sheet, row, 10, m->FID);
        ++row;
    });
    book.Writer().AutoFitColumns(sheet, 1, 50);
    book.Save();
}

// Lists the playable matches that have a result, with the first player of each side and the sets
// each side won.
void ExportSquashNLResults(const QString& fileName)
{
    TResultWorkbook book(fileName);
    const int sheet = book.AddSheet(QStringLiteral("Sheet1"),
                                    {"tijd", "match#", "speler A", "speler B", "categorie", "ronde", "SBN nr \"A\"",
                                     "SBN nr \"B\"", "sets won by \"A\"", "sets won by \"B\""});
    int row = 1;
    ForEachResultMatch(nullptr, [&](TEvent*, TDraw*, TMatch* m) {
        // Returning before the row counter moves keeps the rows contiguous: a skipped match leaves
        // no blank line.
        if (!m->IsPlayable() || m->FWinner == wnNone)
            return;
        const TPlayer* a = SideFirstPlayer(m->FSource1);
        const TPlayer* b = SideFirstPlayer(m->FSource2);
        book.Text(sheet, row, 2, a ? a->LFName() : QString());
        book.Text(sheet, row, 3, b ? b->LFName() : QString());
        book.Text(sheet, row, 6, MemberIDOf(a));
        book.Text(sheet, row, 7, MemberIDOf(b));
        book.Int(sheet, row, 8, m->SetsFor());
        book.Int(sheet, row, 9, m->SetsAgainst());
        ++row;
    });
    book.Save();
}

// Writes one row per match about its umpire and event, repeating the tournament's details in each
// row. Men's and women's events can carry different details, so these are looked up per match.
void ExportUSTAResults(const QString& fileName)
{
    TResultWorkbook book(fileName);
    const int sheet = book.AddSheet(QStringLiteral("Results"),
                                    {"Tournament", "Key", "Tournament Date", "Supervisor", "Match Date", "Umpire",
                                     "Country", "Badge", "Event", "Round"},
                                    1);
    // Falls back to the present moment when the setting is missing. Date shows whole days only, so
    // the time of day doesn't matter.
    const TDateTime weekOf = ResultSettingFloat(QStringLiteral("WeekOf"), Now());
    const TTournament* t = ::Tournament;
    int row = 2;
    ForEachResultMatch(nullptr, [&](TEvent* event, TDraw*, TMatch* m) {
        // Stays null for an event that is neither men's nor women's, such as mixed, and when no
        // tournament is open. The first four cells are then left empty and the rest of the row is
        // still written.
        const TTournamentInformation* info = nullptr;
        if (t && event->FGender == gdMen)
            info = t->MensInformation;
        else if (t && event->FGender == gdWomen)
            info = t->WomensInformation;
        if (info) {
            book.Text(sheet, row, 0, info->FTournamentName);
            book.Text(sheet, row, 1, info->FTournamentID);
            book.Date(sheet, row, 2, weekOf);
            book.Text(sheet, row, 3, info->FReferee);
        }
        book.Date(sheet, row, 4, m->FPlayTime);
        // Only the match's first official is reported; without one the umpire, country and badge
        // cells stay empty.
        if (const TOfficial* umpire = m->FOfficial1) {
            book.Text(sheet, row, 5, umpire->FLName());
            book.Text(sheet, row, 6, umpire->FCountry ? umpire->FCountry->FCode : QString());
            book.Text(sheet, row, 7, OfficialBadgeName(umpire->FCertification));
        }
        book.Text(sheet, row, 8, m->ShortEventName());
        book.Text(sheet, row, 9, m->FRoundName);
        ++row;
    });
    book.Writer().AutoFitColumns(sheet, 1, 50);
    book.Save();
}
