/*
 * Fills a workbook with the match results and the code violations of the global tournament, and
 * supplies the checks and file names that go with it. BuildLTAWorkbook adds both sheets to a
 * writer owned by the caller, and nothing here saves it. The result rows come from
 * ForEachResultMatch, whose callback writes to literal column numbers that must follow the order
 * of the header list. LTAResultsChecks does not touch the workbook and returns its findings as
 * text lines.
 */
#include "exchange/exports/LTAResults.h"
#include "exchange/exports/ResultWorkbook.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "platform/sheet/XlsWriter.h"

namespace {

// A line of the entry counts when it is a match itself or when its winner goes on to a match, so
// an entry's starting line in a draw is enough to find it.
bool EntryHasMatches(const TEntry* entry)
{
    for (const TMatch* row : *entry->FMatches)
        if (row->IsMatch() || (row->FWinnerTo && row->FWinnerTo->IsMatch()))
            return true;
    return false;
}

// "MD", "FIC", "CD", "RO" or "QD" from the stage the match's draw belongs to.
QString DrawCode(const TDraw* draw, const TMatch* m)
{
    // A draw without a stage is tested as type 0.
    const int stageType = draw->FStage ? draw->FStage->FStageType : 0;
    if (stageType == stMainDraw) {
        // Within a main draw stage the match's planning number decides: 100002 still gives "MD",
        // while 100000 and anything from 100003 up give "FIC" or "CD", depending on the draw's
        // consolation type. One draw can therefore hold rows with different codes.
        if (m->FPlanning < 100003 && m->FPlanning != 100000)
            return QStringLiteral("MD");
        return draw->FConsolation == ctFullFeedIn ? QStringLiteral("FIC") : QStringLiteral("CD");
    }
    if (stageType == stConsolation)
        return QStringLiteral("CD");
    if (stageType == stExtra)
        return QStringLiteral("RO");
    return QStringLiteral("QD");
}

// Consolation and extra stages get the fixed numbers 90 and 99 in place of their display order; 0
// stands for a draw without a stage.
int StageNumber(const TStage* stage)
{
    if (!stage)
        return 0;
    if (stage->FStageType == stConsolation)
        return 90;
    if (stage->FStageType == stExtra)
        return 99;
    return stage->FDisplayOrder;
}

// The places of a decided qualifying match: the winner's side p, the loser's p + 1.
void QualifyingPositions(const TMatch* m, int& side1, int& side2)
{
    // Both places are cleared first, so whatever the caller had in them is lost even when the
    // match is undecided; the caller writes no cell for 0.
    side1 = side2 = 0;
    if (!m->FEntry || !m->FSource1)
        return;
    // The last three digits of the first source's planning number are the winner's place. With
    // 2005, p is 5: a win of side 1 gives 5 and 6, a win of side 2 gives 6 and 5.
    const int p = m->FSource1->FPlanning % 1000;
    if (m->FWinner == wnSide1) {
        side1 = p;
        side2 = p + 1;
    } else if (m->FWinner == wnSide2) {
        side2 = p;
        side1 = p + 1;
    }
}

// An empty text leaves the cell unwritten, so callers can pass optional values without testing
// them.
void WriteText(TXlsWriter& book, int sheet, int row, int col, const QString& text)
{
    if (!text.isEmpty())
        book.WriteText(sheet, row, col, text);
}

} // namespace

// Letters and digits are judged by their Unicode class, so accented letters stay, while hyphens,
// dots, underscores and apostrophes go: "St. Mary's" becomes "St Marys".
QString LTACleanName(const QString& text)
{
    QString clean;
    for (const QChar c : text)
        if (c.isLetterOrNumber() || c == QLatin1Char(' '))
            clean += c;
    return clean;
}

QString LTASaveName()
{
    return LTACleanName(ResultTournamentName());
}

// The parts are cleaned one by one because LTACleanName would also drop the underscore and the dot
// added here. The name "Spring-Open" with the number "A/12" gives "SpringOpen_A12.XLS".
QString LTARemoteFileName()
{
    return LTACleanName(ResultTournamentName()) + QLatin1Char('_') +
           LTACleanName(ResultSettingString(QStringLiteral("TournamentNr")).trimmed()) + QStringLiteral(".XLS");
}

QStringList LTAResultsChecks()
{
    QStringList log;
    const TTournament* t = ::Tournament;
    if (!t)
        return log;
    for (const TPlayer* p : *t->Players)
        for (const TEntry* entry : *p->FEntries) {
            // Entries without matches are passed over, so a player who has no others is not
            // checked at all.
            if (!EntryHasMatches(entry))
                continue;
            // Emptiness is judged on the trimmed ID, so an ID of blanks is reported as missing.
            // The validity check below gets the ID untrimmed.
            const QString id = p->FMemberID.trimmed();
            if (id.isEmpty())
                log << QStringLiteral("ERROR: Player %1 has no member-ID").arg(p->FormatName());
            else if (!IsValidMemberID(p->FMemberID, t->FOrganization))
                log << QStringLiteral("ERROR: Player %1 has an invalid member-ID").arg(p->FormatName());
            // The ID belongs to the player, not the entry, so one look is enough; going on would
            // repeat the same line for each further entry with matches.
            break;
        }
    for (const TEvent* event : *t->Events)
        if (event->FEventStatus != esFinished)
            log << QStringLiteral("WARNING: Event %1 is not finished").arg(event->FName);
    return log;
}

// Rows 0 and 1 hold the tournament's details, row 2 the headers, and the matches follow from row
// 3. A header inserted in the middle shifts the later columns, so the numbers in the callback
// below must move with it.
void AddLTAResultsSheet(TXlsWriter& book)
{
    const int sheet = book.AddSheet(QStringLiteral("Results"));
    WriteText(book, sheet, 0, 0, QStringLiteral("Tournament"));
    WriteText(book, sheet, 0, 1, ResultTournamentName());
    WriteText(book, sheet, 0, 2, QStringLiteral("Organizer"));
    WriteText(book, sheet, 0, 3, ResultSettingString(QStringLiteral("director")));
    WriteText(book, sheet, 1, 0, QStringLiteral("Code"));
    WriteText(book, sheet, 1, 1, ResultSettingString(QStringLiteral("TournamentNr")));
    WriteText(book, sheet, 1, 2, QStringLiteral("Email"));
    WriteText(book, sheet, 1, 3, ResultSettingString(QStringLiteral("DirectorEmail")));
    QStringList headers{"Event Name",
                        "Draw Name",
                        "Draw kind",
                        "Draw stage",
                        "Draw Type",
                        "Draw Size",
                        "Round",
                        "Match",
                        "Player 1",
                        "Player 2",
                        "Winner",
                        "Winner Name",
                        "Loser Name",
                        "Winner LTA No",
                        "Loser LTA No",
                        "Score",
                        "Display Score",
                        "Score Code",
                        "Match Date",
                        "Start Time",
                        "End Time",
                        "Duration",
                        "Court",
                        "Match Planning Id",
                        "From Match Planning Id 1",
                        "From Match Planning Id 2",
                        "Winner Planning Id",
                        "Loser Planning Id"};
    // The first number in these headers is the set and the second the side, with the winner's
    // games first. The five pairs take columns 28 to 37.
    for (int set = 1; set <= 5; ++set)
        headers << QStringLiteral("Team%1Set1").arg(set) << QStringLiteral("Team%1Set2").arg(set);
    // The tiebreaks take columns 38 to 42, and the six headers after them 43 to 48.
    for (int set = 1; set <= 5; ++set)
        headers << QStringLiteral("Tiebreak%1").arg(set);
    headers << "Player1 RRPos"
            << "Player2 RRPos"
            << "WinnerPartner"
            << "LoserPartner"
            << "WinnerPartner LTA No"
            << "LoserPartner LTA No";
    TSheetCellStyle header;
    header.Bold = true;
    header.ThinBottomBorder = true;
    for (int col = 0; col < headers.size(); ++col)
        book.WriteText(sheet, 2, col, headers[col], header);

    int row = 3;
    // The null filter takes the matches of all events. The row number is captured by reference and
    // advanced at the end of each call.
    ForEachResultMatch(nullptr, [&](TEvent* event, TDraw* draw, TMatch* m) {
        WriteText(book, sheet, row, 0, event->FName);
        WriteText(book, sheet, row, 1, draw->FName);
        WriteText(book, sheet, row, 2, DrawTypeName(draw->FDrawType));
        book.WriteNumber(sheet, row, 3, StageNumber(draw->FStage));
        WriteText(book, sheet, row, 4, DrawCode(draw, m));
        book.WriteNumber(sheet, row, 5, draw->FDrawSize);
        WriteText(book, sheet, row, 6, m->FRoundName);
        book.WriteNumber(sheet, row, 7, m->FMatchNr);
        const TEntry* entry1 = m->Entry1();
        const TEntry* entry2 = m->Entry2();
        if (entry1 && entry1->FPlayer1)
            WriteText(book, sheet, row, 8, entry1->FPlayer1->FLName());
        if (entry2 && entry2->FPlayer1)
            WriteText(book, sheet, row, 9, entry2->FPlayer1->FLName());
        if (m->FWinner != wnNone)
            book.WriteNumber(sheet, row, 10, m->FWinner);
        // Both stay null while the match has no winner, which leaves the name, member ID and
        // partner columns of winner and loser empty.
        const TEntry* winner = m->FWinner == wnSide1 ? entry1 : m->FWinner == wnSide2 ? entry2 : nullptr;
        const TEntry* loser = m->FWinner == wnSide1 ? entry2 : m->FWinner == wnSide2 ? entry1 : nullptr;
        if (winner && winner->FPlayer1) {
            WriteText(book, sheet, row, 11, winner->FPlayer1->FLName());
            WriteText(book, sheet, row, 13, winner->FPlayer1->FMemberID);
        }
        if (loser && loser->FPlayer1) {
            WriteText(book, sheet, row, 12, loser->FPlayer1->FLName());
            WriteText(book, sheet, row, 14, loser->FPlayer1->FMemberID);
        }
        // The score text is turned to the winner's side like the set columns below, so the two
        // agree within a row.
        WriteText(book, sheet, row, 15, ScoreFromWinnerSide(m));
        // Other score statuses leave the code empty.
        if (m->FScoreStatus == ssWalkover)
            WriteText(book, sheet, row, 17, QStringLiteral("W"));
        else if (m->FScoreStatus == ssRetired)
            WriteText(book, sheet, row, 17, QStringLiteral("R"));
        else if (m->FScoreStatus == ssNotPlayed)
            WriteText(book, sheet, row, 17, QStringLiteral("N"));
        book.WriteNumber(sheet, row, 21, m->FDuration);
        if (m->FCourt)
            WriteText(book, sheet, row, 22, m->FCourt->FName);
        book.WriteNumber(sheet, row, 23, m->FPlanning);
        book.WriteNumber(sheet, row, 24, m->FSource1->FPlanning);
        book.WriteNumber(sheet, row, 25, m->FSource2->FPlanning);
        // A match whose winner or loser goes nowhere further leaves the cell empty rather than 0.
        if (m->FWinnerTo)
            book.WriteNumber(sheet, row, 26, m->FWinnerTo->FPlanning);
        if (m->FLoserTo)
            book.WriteNumber(sheet, row, 27, m->FLoserTo->FPlanning);
        // Without a winner this is false, and the sets are written with side 1 first.
        const bool side2First = m->FWinner == wnSide2;
        for (int set = 1; set <= 5; ++set) {
            if (!m->SetPlayed(set))
                continue;
            const int side1 = m->GetScores(set, 1);
            const int side2 = m->GetScores(set, 2);
            // A third set of 4-6 won by side 2 is written as 6 in column 32 and 4 in column 33.
            book.WriteNumber(sheet, row, 28 + 2 * (set - 1), side2First ? side2 : side1);
            book.WriteNumber(sheet, row, 29 + 2 * (set - 1), side2First ? side1 : side2);
            // A value of -1 means the set had no tiebreak, while 0 is a real score and is written.
            // Set 3 goes to column 40.
            if (m->GetScores(set, 3) != -1)
                book.WriteNumber(sheet, row, 37 + set, m->GetScores(set, 3));
        }
        int pos1 = RoundRobinPosition(draw, entry1);
        int pos2 = RoundRobinPosition(draw, entry2);
        // In a qualifying draw the places come from the match itself and replace both values found
        // above.
        if (draw->FDrawType == dtQualifying)
            QualifyingPositions(m, pos1, pos2);
        // Position 0 means none was found, and the cell stays empty.
        if (pos1)
            book.WriteNumber(sheet, row, 43, pos1);
        if (pos2)
            book.WriteNumber(sheet, row, 44, pos2);
        // Partners exist only for entries with a second player, so singles leave columns 45 to 48
        // empty.
        if (winner && winner->FPlayer2) {
            WriteText(book, sheet, row, 45, winner->FPlayer2->FLName());
            WriteText(book, sheet, row, 47, winner->FPlayer2->FMemberID);
        }
        if (loser && loser->FPlayer2) {
            WriteText(book, sheet, row, 46, loser->FPlayer2->FLName());
            WriteText(book, sheet, row, 48, loser->FPlayer2->FMemberID);
        }
        ++row;
    });
}

// The headers are written before the tournament is looked up, so the sheet exists even without
// one.
void AddLTAOffencesSheet(TXlsWriter& book)
{
    const int sheet = book.AddSheet(QStringLiteral("Offences"));
    const QStringList headers{"ID",     "BTM Number", "Player Name", "Tournament Code", "Tournament Date",
                              "Season", "WD or CV",   "Step",        "Offence",         "Date Issued",
                              "Reason", "Official"};
    TSheetCellStyle header;
    header.Bold = true;
    header.ThinBottomBorder = true;
    for (int col = 0; col < headers.size(); ++col)
        book.WriteText(sheet, 0, col, headers[col], header);
    const TTournament* t = ::Tournament;
    if (!t)
        return;
    // The code is taken from the tournament information, not from the "TournamentNr" setting used
    // on the results sheet, and is empty without that information.
    const QString tournamentCode = t->TournamentInformation ? t->TournamentInformation->FTournamentID : QString();
    const int days = t->TournamentDays->Count();
    int row = 1;
    for (const TCodeViolation* cv : *t->CodeViolations) {
        if (const TPlayer* p = cv->FPlayer) {
            book.WriteNumber(sheet, row, 0, cv->FID);
            WriteText(book, sheet, row, 1, p->FMemberID);
            WriteText(book, sheet, row, 2, p->FormatName());
            WriteText(book, sheet, row, 3, tournamentCode);
            // The date is that of the last item in the list of days. The test on the count keeps
            // the index from becoming -1 when the list is empty.
            if (days > 0)
                book.WriteDateTime(sheet, row, 4, t->TournamentDays->GetItem(days - 1)->FDate);
            // An offence of another type leaves the column empty.
            if (cv->FOffenceType == otCodeViolation)
                WriteText(book, sheet, row, 6, QStringLiteral("CV"));
            else if (cv->FOffenceType == otEntryOffence)
                WriteText(book, sheet, row, 6, QStringLiteral("WD"));
            WriteText(book, sheet, row, 7, CodeViolationPenaltyName(cv->FStep));
            WriteText(book, sheet, row, 8, CodeViolationOffenceCode(cv->FCode));
            book.WriteDateTime(sheet, row, 9, cv->FDate);
            WriteText(book, sheet, row, 10, cv->FDescription);
            if (cv->FOfficial)
                WriteText(book, sheet, row, 11, cv->FOfficial->FLName());
        }
        ++row;
    }
}

// The order of the calls sets the order of the sheets. Each call finds its own sheet number
// through AddSheet, so neither depends on the other's rows.
void BuildLTAWorkbook(TXlsWriter& book)
{
    AddLTAResultsSheet(book);
    AddLTAOffencesSheet(book);
}
