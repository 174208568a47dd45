/*
 * Prints one form per code violation: the match data, a table with a single row for the offence,
 * and a legend of the abbreviations. The constructor hangs the table heading, the table row and
 * the legend below the detail band as a chain of child bands, so they follow it for each record.
 * StartRecords takes the referee from the settings, and FillRecord sets the captions for the
 * current violation, reading the match data from its match or, for a rubber, from the team match
 * that the rubber belongs to.
 */
#include "reports/lists/status/ReportCodeViolation.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/lists/status/OffenceReports.h"

namespace {

// A table cell with lines along its left, right and bottom.
template <class Cell = TQRCustomLabel>
Cell* TableCell(TQRBand* band, const QString& name, double left, double width, const QString& caption,
                Qt::Alignment alignment)
{
    // Left and width come in millimetres and are stored in tenths; the height of 37 equals the 3.7
    // mm of the table bands.
    auto* cell = band->Add<Cell>();
    cell->Name = name;
    cell->Left = left * 10;
    cell->Top = 0;
    cell->Width = width * 10;
    cell->Height = 37;
    cell->AutoSize = false;
    cell->WordWrap = false;
    cell->Caption = caption;
    cell->Alignment = alignment;
    // There is no top line because the band above supplies it: for the heading it is the bottom
    // line of the detail band.
    cell->Frame.DrawLeft = cell->Frame.DrawRight = cell->Frame.DrawBottom = true;
    return cell;
}

// Left and Width are in millimetres. LeftAligned concerns the value cell alone, as the headings
// are centred.
struct TColumn {
    const char* Name;
    const char* Caption;
    double Left;
    double Width;
    bool LeftAligned;
};
// The order is tied to the constructor: the first seven entries fill its cells array in turn, and
// the eighth becomes the description memo. A column starts about where the one before it ends: Set
// at 18.0 with a width of 10.6 puts Game at 28.6.
const TColumn TableColumns[] = {
    {"Step", "Step", 0.3, 18.0, false},         {"Set", "Set", 18.0, 10.6, false},
    {"Game", "Game", 28.6, 10.6, false},        {"Pts", "Pts", 39.2, 18.5, false},
    {"Player", "Player", 57.7, 29.1, true},     {"MemberID", "MemberID", 86.8, 16.4, false},
    {"Code", "Code", 103.2, 10.6, false},       {"Description", "Description", 113.2, 71.4, true},
};

} // namespace

TqrCodeViolation::TqrCodeViolation() : TListReportBase(QStringLiteral("Code Violation Report"), QPageLayout::Portrait)
{
    ColumnHeaderBand1->Height = 13.0;
    lblReferee = AddMMCell(ColumnHeaderBand1, QStringLiteral("lblReferee"), 0, 0, 150, {}, Qt::AlignLeft, true);
    AddMMCell(ColumnHeaderBand1, QStringLiteral("lblSignature"), 151.6, 9.5, 30, QStringLiteral("Signature"));

    DetailBand1->Height = 30.4;
    DetailBand1->Frame.DrawBottom = true;
    // end is the right edge of a caption 20 mm wide and value the left edge of the text after it:
    // "Event:" runs from 2.5 to 22.5 and its value starts at 23.5. The new cell is handed to the
    // label member through the reference.
    const auto pair = [this](const char* caption, double end, double value, double width, TQRCustomLabel*& label,
                             const QString& name) {
        AddMMCell(DetailBand1, name + QStringLiteral("Caption"), end - 20, 2.1, 20, QString::fromLatin1(caption),
                  Qt::AlignRight);
        label = AddMMCell(DetailBand1, name, value, 2.1, width);
    };
    pair("Event:", 22.5, 23.5, 24, lblEvent, QStringLiteral("lblEvent"));
    pair("Round:", 69.1, 70.1, 15, lblRound, QStringLiteral("lblRound"));
    pair("Court:", 106.1, 107.2, 22, lblCourt, QStringLiteral("lblCourt"));
    pair("Date:", 150.5, 151.6, 33, lblDate, QStringLiteral("lblDate"));
    lblSide1 = AddMMCell(DetailBand1, QStringLiteral("lblSide1"), 0, 11.6, 89.2, {}, Qt::AlignRight);
    AddMMCell(DetailBand1, QStringLiteral("lblVs"), 90.0, 11.6, 5.5, QStringLiteral("vs"), Qt::AlignHCenter);
    lblSide2 = AddMMCell(DetailBand1, QStringLiteral("lblSide2"), 96.6, 11.6, 88);
    AddMMCell(DetailBand1, QStringLiteral("lblOfficialCaption"), 1.3, 16.9, 15, QStringLiteral("Official:"));
    lblOfficial = AddMMCell(DetailBand1, QStringLiteral("lblOfficial"), 16.7, 16.9, 100);
    AddMMCell(DetailBand1, QStringLiteral("lblTableTitle"), 1.1, 24.3, 120,
              QStringLiteral("CODE VIOLATIONS (POINT PENALTY SCHEDULE)"));

    // Each band is the child of the one before, which fixes the print order: detail, heading, row,
    // legend.
    TableHeading = DetailBand1->ChildBand();
    TableHeading->Name = QStringLiteral("TableHeading");
    TableHeading->Height = 3.7;
    TableRow = TableHeading->ChildBand();
    TableRow->Name = QStringLiteral("TableRow");
    TableRow->Height = 3.7;
    // The addresses of the label members in the order of TableColumns, so that the loop can store
    // each new cell in its member.
    TQRCustomLabel** cells[] = {&lblStep, &lblSet, &lblGame, &lblPts, &lblPlayer, &lblMemberID, &lblCode};
    int i = 0;
    for (const TColumn& c : TableColumns) {
        auto* heading = TableCell(TableHeading, QStringLiteral("lblHeading") + QLatin1String(c.Name), c.Left, c.Width,
                                  QLatin1String(c.Caption), Qt::AlignHCenter);
        // The cell needs a font of its own to be bold while the values below keep the normal one.
        heading->ParentFont = false;
        heading->Font = Font;
        heading->Font.setBold(true);
        const Qt::Alignment alignment = c.LeftAligned ? Qt::AlignLeft : Qt::AlignHCenter;
        if (i < 7) {
            *cells[i] = TableCell(TableRow, QStringLiteral("lbl") + QLatin1String(c.Name), c.Left, c.Width, {},
                                  alignment);
        } else {
            // A description can be longer than its 71.4 mm column, so this cell is a memo that
            // wraps and grows. TableCell switches wrapping off, so it has to be switched on
            // afterwards.
            memDescription = TableCell<TQRMemo>(TableRow, QStringLiteral("memDescription"), c.Left, c.Width, {},
                                                alignment);
            memDescription->WordWrap = true;
            memDescription->AutoStretch = true;
        }
        ++i;
    }

    Legend = TableRow->ChildBand();
    Legend->Name = QStringLiteral("Legend");
    Legend->Height = 31.2;
    AddMMCell(Legend, QStringLiteral("lblLegendTitle"), 1.1, 2.1, 120, QStringLiteral("ABBREVIATIONS (CODE OF CONDUCT)"));
    // Three columns with up to four entries, where null marks an unused place; the third column
    // alone uses the fourth row.
    const char* const legend[3][4][2] = {
        {{"Del", "Unreasonable delay"}, {"AOb", "Audible onscenity"}, {"VOb", "Visible obscenity"}, {nullptr, nullptr}},
        {{"BA", "Ball abuse"}, {"RA", "Racket abuse"}, {"VA", "Verbal abuse"}, {nullptr, nullptr}},
        {{"PhA", "Physical abuse"}, {"CC", "Coaching"}, {"BE", "Best Efforts"}, {"UnC", "Unsportsmanlike conduct"}}};
    const double lefts[3] = {3.2, 69.9, 131.2};
    const double tops[4] = {8.5, 13.8, 19.1, 24.3};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 4; ++row) {
            if (!legend[column][row][0])
                continue;
            // Column and row make the names unique: "UnC" in column 2, row 3 becomes
            // lblAbbreviation2_3.
            const QString key = QStringLiteral("%1_%2").arg(column).arg(row);
            AddMMCell(Legend, QStringLiteral("lblAbbreviation") + key, lefts[column], tops[row], 6.4,
                      QLatin1String(legend[column][row][0]));
            // The meaning starts 6.6 mm to the right, just past the abbreviation's 6.4 mm: at 9.8
            // in the first column.
            AddMMCell(Legend, QStringLiteral("lblMeaning") + key, lefts[column] + 6.6, tops[row], 55,
                      QLatin1String(legend[column][row][1]));
        }
}

void TqrCodeViolation::StartRecords()
{
    // Read at the start of a run, so a changed setting shows without building the report again.
    lblReferee->Caption = ReadSettingString(QStringLiteral("Referee"), QString()) + QLatin1Char(' ');
}

int TqrCodeViolation::RecordCount() const
{
    // A missing list counts as no records, so FillRecord uses the pointer without a test.
    return CodeViolationList ? CodeViolationList->Count() : 0;
}

void TqrCodeViolation::FillRecord(int index)
{
    CodeViolation = CodeViolationList->Get(index);
    // A null entry in the list is allowed for: both pointers become null and the match cells are
    // cleared below.
    Match = CodeViolation ? CodeViolation->FMatch : nullptr;
    SubMatch = CodeViolation ? CodeViolation->FSubMatch : nullptr;
    SubIndex = 0;
    // A rubber takes its team match's data, but its own court.
    const TMatch* match = Match ? Match : (SubMatch ? SubMatch->FMatch : nullptr);
    if (match) {
        const TEvent* event = match->FDraw ? match->FDraw->FEvent : nullptr;
        lblEvent->Caption = event ? event->FName : QString();
        lblRound->Caption = match->FRoundName;
        // If Match is null here, match came from SubMatch, so the other branch can use SubMatch
        // without a test.
        if (Match)
            lblCourt->Caption = match->FCourt ? match->FCourt->FName : QString();
        else
            lblCourt->Caption = SubMatch->FCourt ? SubMatch->FCourt->FName : QStringLiteral(" ");
        lblDate->Caption = DateToShortDayText(match->FPlayTime);
        lblSide1->Caption = match->Team1(false, false, true);
        lblSide2->Caption = match->Team2(false, false, true);
    } else {
        // The labels keep their captions between records, so a violation without a match would
        // otherwise show the match data of the one before.
        for (TQRCustomLabel* label : {lblEvent, lblRound, lblCourt, lblDate, lblSide1, lblSide2})
            label->Caption.clear();
    }
    lblOfficial->Caption = CodeViolation && CodeViolation->FOfficial ? CodeViolation->FOfficial->FLName() : QString();
    if (CodeViolation) {
        lblStep->Caption = CodeViolationPenaltyName(CodeViolation->FStep);
        lblSet->Caption = CodeViolation->FSetScore;
        lblGame->Caption = CodeViolation->FGameScore;
        lblPts->Caption = CodeViolation->FPointsScore;
        // A violation without a player still prints, with the name and member ID empty.
        lblPlayer->Caption = CodeViolation->FPlayer ? CodeViolation->FPlayer->LFName() : QString();
        lblMemberID->Caption = CodeViolation->FPlayer ? CodeViolation->FPlayer->FMemberID : QString();
        lblCode->Caption = CodeViolationOffenceCode(CodeViolation->FCode);
        memDescription->Caption = CodeViolation->FDescription;
    }
}
