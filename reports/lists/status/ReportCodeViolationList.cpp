/*
 * Collects the code violations of the players into one list and prints them as a landscape table,
 * one line each. GatherPlayerOffences fills the list first; the report gets only a pointer to it
 * through Init, so the list must outlive the printing. RecordCount and FillRecord then read that
 * list, and a null entry in it stands for the line that says nothing was recorded.
 */
#include "reports/lists/status/ReportCodeViolationList.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "reports/lists/status/OffenceReports.h"

void GatherPlayerOffences(const TTournament& tournament, TCodeViolationList& list)
{
    for (const TPlayer* player : *tournament.Players)
        for (int i = 0; i < player->FCodeViolations->Count(); ++i)
            list.Add(player->FCodeViolations->Get(i));
    // Sorting comes before the null entry below is added, so with a list that starts out empty the
    // sort handles real violations only.
    if (tournament.FOrganization == 72)
        list.SortCode();
    else
        list.Sort();
    if (list.Count() == 0)
        list.Add(nullptr);
}

TqrCodeViolationList::TqrCodeViolationList()
    : TListReportBase(QStringLiteral("OFFENCES REPORT"), QPageLayout::Landscape)
{
    PageHeaderBand1->Height = 25.4;
    PageHeaderBand1->Frame.DrawBottom = true;
    ColumnHeaderBand1->Height = 4.2;
    const auto heading = [this](const char* caption, double left) {
        AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeading") + QLatin1String(caption), left, 0, 40,
                  QLatin1String(caption), Qt::AlignLeft, true);
    };
    heading("MemberID", 1.1);
    heading("Name", 19.3);
    heading("Date", 66.4);
    heading("Code", 86.5);
    heading("Step", 102.4);
    heading("Method + Notes", 147.9);
    DetailBand1->Height = 4.2;
    DetailBand1->Frame.DrawBottom = true;
    lblMemberID = AddMMCell(DetailBand1, QStringLiteral("lblMemberID"), 1.1, 0, 18.3);
    lblName = AddMMCell(DetailBand1, QStringLiteral("lblName"), 19.3, 0, 33.9);
    lblDate = AddMMCell(DetailBand1, QStringLiteral("lblDate"), 66.4, 0, 18.8);
    lblCode = AddMMCell(DetailBand1, QStringLiteral("lblCode"), 86.5, 0, 14.3);
    lblStep = AddMMCell(DetailBand1, QStringLiteral("lblStep"), 102.4, 0, 39.7);
    memNotes = DetailBand1->Add<TQRMemo>();
    memNotes->Name = QStringLiteral("memNotes");
    // The memo is placed in tenths of a millimetre, unlike the millimetres AddMMCell takes: 1479
    // lines the notes up with the heading at 147.9, and a height of 42 matches the 4.2 of the
    // band.
    memNotes->Left = 1479;
    memNotes->Height = 42;
    memNotes->AutoStretch = true;
    memNotes->WordWrap = true;
    PageFooterBand1->Height = 7.4;
}

void TqrCodeViolationList::StartRecords()
{
    // The notes reach the band's right edge, less a pixel.
    memNotes->Width = DetailBand1->Width() * 10 - memNotes->Left - LayoutTenths(1);
}

int TqrCodeViolationList::RecordCount() const
{
    return CodeViolationList ? CodeViolationList->Count() : 0;
}

void TqrCodeViolationList::FillRecord(int index)
{
    const TCodeViolation* violation = CodeViolationList->Get(index);
    if (!violation) {
        lblName->Caption = QStringLiteral("No offences recorded");
        // The labels are reused for each record, so without clearing they would keep the text of
        // an earlier one.
        for (TQRCustomLabel* label : {lblMemberID, lblCode, lblStep, lblDate})
            label->Caption.clear();
        memNotes->Caption.clear();
        return;
    }
    // A violation without a player still gets its line, with name and member ID blank.
    lblName->Caption = violation->FPlayer ? violation->FPlayer->LFName() : QString();
    lblMemberID->Caption = violation->FPlayer ? violation->FPlayer->FMemberID : QString();
    lblCode->Caption = CodeViolationOffenceCode(violation->FCode);
    lblStep->Caption = CodeViolationPenaltyName(violation->FStep);
    lblDate->Caption = DateToDisplayText(violation->FDate);
    memNotes->Caption = violation->FDescription;
}
