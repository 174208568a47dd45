/*
 * Prints the court schedule as a banded report with one section of the day on each page. Init
 * hands over the list; before printing, the bands are sized and the title is set, and then each
 * request for data gives the next section to the printable in the detail band. That printable
 * reloads the day's matches and slots, and when drawn it works out the grid row by row and fills
 * the cells from the current row. A row comes from a time slot or, when the section carries a
 * running order, from the contests on the mats.
 */
#include "reports/matches/courtschedule/qrCourtSchedule.h"

#include "foundation/Helpers.h"
#include "model/core/SportTerminology.h"
#include "model/core/Tournament.h"
#include "model/draws/Draws.h"
#include "model/events/Events.h"
#include "model/matches/Matches.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/matches/OOPGrid.h"
#include "reports/matches/OOPReportParts.h"
#include "reports/matches/courtschedule/CourtScheduleSections.h"

namespace {

// The cell of a match: its time, its draw and round, the two sides and its score.
constexpr int ScheduleCellLines = 8;

} // namespace

QString CourtScheduleCaption()
{
    return QStringLiteral("%1 Schedule").arg(CourtTerms[0]);
}

// --- TQRCourtScheduleSection ---

TQRCourtScheduleSection::TQRCourtScheduleSection()
    : DayMatchList(std::make_unique<TMatchList>()), TournamentTimeList(std::make_unique<TTournamentTimeList>())
{
    Name = QStringLiteral("QRCourtScheduleSection");
}

TQRCourtScheduleSection::~TQRCourtScheduleSection() = default;

void TQRCourtScheduleSection::SetCourtScheduleSection(TCourtScheduleSection* section)
{
    FSection = section;
    // Cleared before the early return, so that without a section or a tournament nothing of the
    // previous page's day is left.
    DayMatchList->Clear();
    TournamentTimeList->Clear();
    if (!section || !::Tournament)
        return;
    ::Tournament->GetMatchesPerDay(section->TournamentDay, DayMatchList.get());
    GetCourtScheduleTimes(section->TournamentDay, *TournamentTimeList);
}

void TQRCourtScheduleSection::Print(double ofsX, double ofsY)
{
    TQRPrintable::Print(ofsX, ofsY);
    if (!Drawing() || !FSection)
        return;
    DrawCourtScheduleSection(PrintRect(ofsX, ofsY));
}

void TQRCourtScheduleSection::DrawCourtScheduleSection(const QRect& r)
{
    const TCourtList& courts = *FSection->CourtList;
    TMatchList slotMatches;
    std::vector<TMatch*> row;
    // Fills row for the cell callback below, so it has to run before the cells of line i are
    // drawn. Clearing first leaves a line past the last slot empty instead of repeating the one
    // above.
    const auto startLine = [&](int i) {
        row.clear();
        if (const TMatRunningOrder* order = FSection->MatOrder) {
            // A judo day's row: the i-th contest of each mat.
            for (const std::vector<TMatch*>& contests : order->Contests)
                row.push_back(i <= int(contests.size()) ? contests[size_t(i - 1)] : nullptr);
        } else if (i <= TournamentTimeList->Count()) {
            GetSlotMatches(*DayMatchList, TournamentTimeList->GetTournamentTime(i - 1)->FTime, slotMatches);
            row = AssignSlotMatchesToColumns(courts, slotMatches);
        }
    };
    DrawCourtGrid(
        *this, r, {FSection->X1, FSection->X2, FSection->Y1, FSection->Y2},
        [&](int j) -> const TCourt* { return j <= courts.Count() ? courts.GetCourt(j - 1) : nullptr; }, startLine,
        [&](int, int j, const QRect& cell) {
            // Here j counts over all the day's columns, not from the page's left edge: a page with
            // X1 = 4 and X2 = 6 shows row[3] to row[5]. The size check covers columns past the
            // row's end.
            DrawCourtScheduleCell(cell, j <= int(row.size()) ? row[size_t(j - 1)] : nullptr);
        });
}

void TQRCourtScheduleSection::DrawCourtScheduleCell(const QRect& cell, const TMatch* match)
{
    TCanvas& canvas = QRPrinter().Canvas();
    // The frame comes before the test for a match, so a free place still prints as an empty box.
    FrameGridCell(canvas, cell);
    // Whole division: a cell 100 units high gives lines of 12 and leaves 4 units over.
    const int lineHeight = cell.height() / ScheduleCellLines;
    const int cellPoints = FitGridCellPoints(canvas, lineHeight);
    if (!match)
        return;
    const int extra = ::Tournament ? ::Tournament->FOOPExtra : oeNone;
    const bool judo = ::Tournament && ::Tournament->FSport == spJudo;

    for (int line = 1; line <= ScheduleCellLines; ++line) {
        // Reset on each pass, or the bold of the first line would carry over to the ones after it.
        bool bold = false;
        bool italic = false;
        QString text;
        switch (line) {
        case 1:
            text = match->FPlayTime != 0 ? TimeToDisplayText(match->FPlayTime) : QString();
            // Judo names its draws "Group A" and the like in every category: the cell names the category.
            if (judo && match->FDraw && match->FDraw->FEvent)
                text = (text.isEmpty() ? QString() : text + QLatin1Char(' ')) + match->FDraw->FEvent->FullName();
            bold = true;
            break;
        case 2:
            text = (match->FDraw ? match->FDraw->FName : QString()) + QLatin1Char(' ') + match->FRoundName +
                   QLatin1Char(' ') + match->MatchNrStr();
            italic = true;
            break;
        case 3:
            text = match->OOPLine(2, bold, italic, extra, vsNormal);
            break;
        case 4:
            text = match->OOPLine(1, bold, italic, extra, vsNormal);
            break;
        case 5:
            text = QStringLiteral("vs.");
            break;
        case 6:
            text = match->OOPLine(3, bold, italic, extra, vsNormal);
            break;
        case 7:
            text = match->OOPLine(4, bold, italic, extra, vsNormal);
            break;
        default:
            // Without a winner, a score that is already there belongs to a match still to be
            // played out and prints after "To finish"; no score leaves the line blank. When side 2
            // has won, the reversed score is printed.
            if (match->FWinner == wnNone) {
                const QString score = match->GetScore();
                text = score.isEmpty() ? QString() : QStringLiteral("To finish ") + score;
            } else {
                text = match->FWinner == wnSide2 ? match->GetReverseScore() : match->GetScore();
            }
            break;
        }
        PrintGridCellLine(canvas, cell, lineHeight, line, text, bold, italic, cellPoints);
    }
}

// --- TqrCourtSchedule2 ---

TqrCourtSchedule2::TqrCourtSchedule2()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Landscape;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = OOPReportMargin;
    Font = OOPReportFont(10, false);
    FirstPageHeader = true;
    LastPageFooter = true;

    PageHeaderBand1 = AddOOPPageHeader(*this, QROrvaneHeader1);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    QRCourtScheduleSection1 = DetailBand1->Add<TQRCourtScheduleSection>();
    QRCourtScheduleSection1->Name = QStringLiteral("QRCourtScheduleSection1");

    PageFooterBand1 = AddOOPPageFooter(*this, OOPFooterLineHeight);
    QROrvaneFooter1 = AddOOPFooterLine(*PageFooterBand1, 0);

    BeforePrint = [this](TQuickRep*, bool&) { QuickRepBeforePrint(); };
    OnNeedData = [this](TQuickRep*, bool& moreData) { QuickRepNeedData(moreData); };
    // Comes last because it uses the three bands and the section created above.
    SizeBands();
}

void TqrCourtSchedule2::UseFontFamily(const QString& family)
{
    Font.setFamily(family);
    QROrvaneHeader1->Font1.setFamily(family);
    QROrvaneHeader1->Font2.setFamily(family);
}

void TqrCourtSchedule2::SizeBands()
{
    FillOOPDetailBand(*DetailBand1, *QRCourtScheduleSection1,
                      OOPDetailHeight(*this, *PageHeaderBand1, *PageFooterBand1));
}

void TqrCourtSchedule2::Init(TCourtScheduleSectionList* sections)
{
    // Only the pointer is kept, so the list and its sections have to live until the last preview
    // or print is done.
    CourtScheduleSectionList = sections;
    SizeBands();
}

void TqrCourtSchedule2::QuickRepBeforePrint()
{
    // Starts again at the first section, so the same report can be run more than once, for example
    // previewed and then printed.
    FIndex = 0;
    // The page may have turned since Init (a printer chosen in the preview).
    SizeBands();
    QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
    QROrvaneHeader1->Height = PageHeaderBand1->Height * 10;
    QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
    ReportTitle = ApplicationTitle();
    // The title takes its date from the first section alone, so the sections of one list have to
    // belong to the same day for it to hold on every page.
    if (CourtScheduleSectionList && CourtScheduleSectionList->Count() > 0) {
        const TTournamentDay* day = CourtScheduleSectionList->OOPSections(0)->TournamentDay;
        QROrvaneHeader1->ReportTitle = CourtScheduleCaption() + QLatin1Char(' ') +
                                       FormatDateTime(QStringLiteral("dddd ddddd"), day ? day->FDate : 0);
    }
}

void TqrCourtSchedule2::QuickRepNeedData(bool& moreData)
{
    // With three sections, the first three calls hand over one each and the fourth ends the
    // report. A missing list ends it at the first call.
    moreData = CourtScheduleSectionList && FIndex < CourtScheduleSectionList->Count();
    if (!moreData)
        return;
    QRCourtScheduleSection1->SetCourtScheduleSection(CourtScheduleSectionList->OOPSections(FIndex));
    ++FIndex;
}
