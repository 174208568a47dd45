/*
 * Offers a check list of statuses, gathers the finished matches or stage entries that have a
 * checked one, and previews them as a report grouped by event. Each dialog takes its rows from the
 * global tournament's organisation or sport; OK passes the checked codes to a gather function,
 * hands the resulting list to a report by pointer and opens the preview. For each record the
 * report fills its labels and also the group key, which the group band's callback reads. The
 * records of one event therefore have to arrive together.
 */
#include "reports/lists/status/StatusReports.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <unordered_set>

// --- rows and records

QList<TStatusRow> MatchStatusRows(int organisation)
{
    // The first part of each pair is the dialog's text, the second the code that CheckedStatuses
    // gives back. The order here is the order on screen.
    if (organisation == KOrganizationTennisAustralia)
        return {{QStringLiteral("w.o."), ssWalkover},         {QStringLiteral("Ret."), ssRetired},
                {QStringLiteral("Withdrawal"), ssWithdrawal}, {QStringLiteral("Def."), ssDefault},
                {QStringLiteral("Abandoned"), ssAbandoned},   {QStringLiteral("Not Played"), ssNotPlayed},
                {QStringLiteral("No Show"), ssNoShow}};
    return {{QStringLiteral("Walkovers"), ssWalkover},
            {QStringLiteral("Ret."), ssRetired},
            {QStringLiteral("Dis."), ssDisqualified}};
}

QList<TStatusRow> EntryStatusRows(int sport)
{
    QList<TStatusRow> rows;
    if (sport == spTennis)
        rows.append({QStringLiteral("Direct Acceptance"), escDirectAcceptance});
    rows.append({{QStringLiteral("Wild Card"), escWildCard},
                 {QStringLiteral("Lucky Loser"), escLuckyLoser},
                 {QStringLiteral("Qualifier"), escQualifier},
                 {QStringLiteral("Withdrawn"), escWithdrawn}});
    if (sport == spBadminton)
        rows.append({{QStringLiteral("Substitution"), escSubstitution},
                     {QStringLiteral("Promoted to main draw"), escPromotedToMainDraw},
                     {QStringLiteral("Promoted from reserves"), escPromotedFromReserves},
                     {QStringLiteral("Promoted from qualifying"), escPromotedFromQualifying},
                     {QStringLiteral("Did not show"), escDidNotShow},
                     {QStringLiteral("Forced Withdrawal"), escForcedWithdrawal}});
    if (sport == spTennis)
        rows.append({QStringLiteral("Qualifying Acceptance"), escQualifyingAcceptance});
    return rows;
}

void GatherStatusMatches(const TTournament& tournament, const QList<int>& statuses, TMatchList& matches)
{
    for (TMatch* match : *tournament.FinishedMatches) {
        // Works on a copy, so the match keeps its own status: with ssWalkover checked, a match
        // with ssWalkoverMedical is taken, and the report still looks up the name of
        // ssWalkoverMedical.
        int status = match->FScoreStatus;
        // The walkover kinds are listed with the walkovers.
        if (status == ssWalkoverUnacceptable || status == ssWalkoverMedical)
            status = ssWalkover;
        if (statuses.contains(status))
            matches.Add(match);
    }
    // The event has to come first in the order, because the report's group key is the event ID.
    matches.SortEventDrawTime();
}

void GatherStatusEntries(const TTournament& tournament, const QList<int>& statuses, TStageEntryList& entries)
{
    // Remembers the entries already added; insert gives true in second only for a pointer not yet
    // in the set. The status is tested first, so only matching entries are stored here.
    std::unordered_set<const TStageEntry*> taken;
    for (const TEvent* event : *tournament.Events)
        for (const TStage* stage : *event->FStages)
            for (TStageEntry* stageEntry : *stage->FStageEntryList)
                if (statuses.contains(stageEntry->FStatus) && taken.insert(stageEntry).second)
                    entries.Add(stageEntry);
}

// --- match status report

namespace {

constexpr int StatusLine = 16;

// Two lines give 32 pixels, scaled to the screen resolution and then converted, as band heights
// are in millimetres.
double StatusRowHeight(int lines)
{
    return PixelsToMM(ScaleToScreenDpi(lines * StatusLine));
}

// The first and second player of a side, each on its line; blanks for what is missing.
void SideNames(const TEntry* entry, TQRCustomLabel* first, TQRCustomLabel* second)
{
    first->Caption = entry && entry->FPlayer1 ? entry->FPlayer1->LFName() : QString();
    second->Caption = entry && entry->FPlayer2 ? entry->FPlayer2->LFName() : QString();
}

// Builds the group header both reports use and hands its label back through the reference, so that
// FillRecord can set the event name. The key callback is only stored here; when called later it
// returns the key of the record filled last.
TQRBand* EventGroupBand(TQuickRep& report, TQRCustomLabel*& label, const std::function<QString()>& key)
{
    TQRBand* band = report.AddBand(rbGroupHeader);
    band->Name = QStringLiteral("GroupBand");
    band->Height = LayoutTenths(22) / 10;
    band->OnGroupKey = key;
    label = band->Add<TQRCustomLabel>();
    label->Name = QStringLiteral("lblEvent");
    label->Left = LayoutTenths(16);
    label->Top = LayoutTenths(3);
    label->Width = LayoutTenths(600);
    label->Height = LayoutTenths(18);
    label->AutoSize = false;
    label->WordWrap = false;
    label->ParentFont = false;
    label->Font = report.Font;
    label->Font.setPointSize(10);
    label->Font.setBold(true);
    return band;
}

} // namespace

TqrWalkovers::TqrWalkovers() : TListReportBase(QStringLiteral("Walkovers"), QPageLayout::Portrait)
{
    PageHeaderBand1->Frame.DrawBottom = true;
    AddHeading(QStringLiteral("lblDrawHeading"), 16, 100, QStringLiteral("Draw"));
    AddHeading(QStringLiteral("lblRoundHeading"), 123, 40, QStringLiteral("Round"), true);
    AddHeading(QStringLiteral("lblTeamHeading"), 167, 40, QStringLiteral("Team"), true);
    AddHeading(QStringLiteral("lblOpponentHeading"), 328, 140, QStringLiteral("Opponent"));
    AddHeading(QStringLiteral("lblTimeHeading"), 476, 120, QStringLiteral("Time"));
    AddHeading(QStringLiteral("lblResultHeading"), 604, 100, QStringLiteral("Result"));
    GroupBand = EventGroupBand(*this, lblEvent, [this] { return GROUPWALKOVERS(); });
    lblDraw = AddCell(DetailBand1, QStringLiteral("lblDraw"), 16, 105);
    lblRound = AddCell(DetailBand1, QStringLiteral("lblRound"), 123, 42);
    lblTeam1a = AddCell(DetailBand1, QStringLiteral("lblTeam1a"), 167, 158, {}, false, true);
    lblTeam1b = AddCell(DetailBand1, QStringLiteral("lblTeam1b"), 167, 158, {}, false, true, StatusLine);
    lblTeam2a = AddCell(DetailBand1, QStringLiteral("lblTeam2a"), 328, 145);
    lblTeam2b = AddCell(DetailBand1, QStringLiteral("lblTeam2b"), 328, 145, {}, false, false, StatusLine);
    lblTime = AddCell(DetailBand1, QStringLiteral("lblTime"), 475, 125);
    lblResult = AddCell(DetailBand1, QStringLiteral("lblResult"), 603, 100);
}

int TqrWalkovers::RecordCount() const
{
    return MatchList ? MatchList->Count() : 0;
}

void TqrWalkovers::FillRecord(int index)
{
    const TMatch* match = MatchList->Get(index);
    const TEvent* event = match->FDraw ? match->FDraw->FEvent : nullptr;
    lblDraw->Caption = match->FDraw ? match->FDraw->FName : QString();
    lblRound->Caption = match->FRoundName;
    // Doubles need a second line for the partners. With an export filter set, singles get two
    // lines as well, so the rows are all equally high.
    const bool twoLines = (event && event->IsDoubles()) || QRPrinter().ExportFilter();
    DetailBand1->Height = StatusRowHeight(twoLines ? 2 : 1);
    DetailBand1->Frame.DrawBottom = twoLines;
    // "Team" is the side that did not win.
    const bool side1Won = match->FWinner == wnSide1;
    // Only wnSide1 swaps the sides; with any other value of FWinner side 1 stands under Team and
    // side 2 under Opponent.
    SideNames(side1Won ? match->Entry2() : match->Entry1(), lblTeam1a, lblTeam1b);
    SideNames(side1Won ? match->Entry1() : match->Entry2(), lblTeam2a, lblTeam2b);
    lblTime->Caption = DateTimeToDisplayText(match->FPlayTime);
    lblResult->Caption = ScoreStatusName(match->FScoreStatus);
    // The ID, not the name, is the key, so two events with the same name keep different keys.
    // Matches without an event share the empty key and a blank event name.
    FGroupKey = event ? QString::number(event->FID) : QString();
    lblEvent->Caption = event ? event->FullName() : QString();
}

// --- entry status report

QString WithdrawnEntryText(const TEntry& entry)
{
    QString ids = entry.FPlayer1 ? entry.FPlayer1->FMemberID : QString();
    // The slash depends on whether there is a partner, not on the IDs: a single player gives 123,
    // a pair 123/456, and a pair whose first player has no ID /456.
    if (entry.FPlayer2)
        ids += QLatin1Char('/') + entry.FPlayer2->FMemberID;
    return entry.InitialCaption(true) + QLatin1Char(' ') + ids;
}

QString WithdrawnListText(const TStageEntry& stageEntry)
{
    const TStage* stage = stageEntry.FStage;
    QString text = stage ? stage->FName : QString();
    if (!stageEntry.FEntry || !stage)
        return text;
    for (const TMatch* match : *stageEntry.FEntry->FMatches)
        if (match->FDraw && match->FDraw->FStage == stage && !match->FSource1)
            return text + QString::number(match->LineNr());
    return text;
}

TqrWithdrawn::TqrWithdrawn() : TListReportBase(QStringLiteral("Withdrawn"), QPageLayout::Landscape)
{
    PageHeaderBand1->Frame.DrawBottom = true;
    AddHeading(QStringLiteral("lblDrawHeading"), 16, 350, QStringLiteral("Draw"));
    AddHeading(QStringLiteral("lblListHeading"), 372, 56, QStringLiteral("List"));
    AddHeading(QStringLiteral("lblMStatusHeading"), 431, 64, QStringLiteral("M-Status"));
    AddHeading(QStringLiteral("lblQStatusHeading"), 497, 62, QStringLiteral("Q-Status"));
    AddHeading(QStringLiteral("lblWDNDateHeading"), 561, 108, QStringLiteral("WDN Date"));
    AddHeading(QStringLiteral("lblReasonHeading"), 672, 330, QStringLiteral("Reason"));
    GroupBand = EventGroupBand(*this, lblEvent, [this] { return GROUPWITHDRAWN(); });
    DetailBand1->Frame.DrawBottom = true;
    lblEntry = AddCell(DetailBand1, QStringLiteral("lblEntry"), 16, 350);
    lblList = AddCell(DetailBand1, QStringLiteral("lblList"), 372, 56);
    lblMStatus = AddCell(DetailBand1, QStringLiteral("lblMStatus"), 431, 64);
    lblQStatus = AddCell(DetailBand1, QStringLiteral("lblQStatus"), 497, 62);
    lblWithdrawDate = AddCell(DetailBand1, QStringLiteral("lblWithdrawDate"), 561, 108);
    lblReason = AddCell(DetailBand1, QStringLiteral("lblReason"), 672, 330);
}

int TqrWithdrawn::RecordCount() const
{
    return StageEntryList ? StageEntryList->Count() : 0;
}

void TqrWithdrawn::FillRecord(int index)
{
    const TStageEntry* stageEntry = StageEntryList->GetStageEntry(index);
    const TEntry* entry = stageEntry->FEntry;
    // The entry's own event is preferred; the stage supplies it when there is no entry, so the row
    // can still fall under an event header.
    const TEvent* event = entry ? entry->FEvent : (stageEntry->FStage ? stageEntry->FStage->FEvent : nullptr);
    lblEntry->Caption = entry ? WithdrawnEntryText(*entry) : QString();
    lblList->Caption = WithdrawnListText(*stageEntry);
    lblMStatus->Caption = stageEntry->StatusString();
    lblQStatus->Caption.clear();
    // Date and reason belong to the two withdrawal statuses. A date of 0 counts as none, and then
    // the reason is left out as well.
    const bool withdrawn = stageEntry->FStatus == escWithdrawn || stageEntry->FStatus == escForcedWithdrawal;
    if (withdrawn && entry && entry->FWithDrawDate != 0) {
        const QDateTime at = DateTimeToQDateTime(entry->FWithDrawDate);
        const QLocale locale = QLocale::system();
        lblWithdrawDate->Caption = locale.toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                   locale.toString(at.time(), QLocale::LongFormat);
        lblReason->Caption = entry->FWithDrawReason;
    } else {
        lblWithdrawDate->Caption.clear();
        lblReason->Caption.clear();
    }
    FGroupKey = event ? QString::number(event->FID) : QString();
    lblEvent->Caption = event ? event->FullName() : QString();
}

// --- dialogs

TfrmStatusList::TfrmStatusList(const char* objectName, const QList<TStatusRow>& rows, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(QStringLiteral("Print"));
    auto* layout = new QVBoxLayout(this);
    lvStatus = new QTreeWidget(this);
    lvStatus->setObjectName(QStringLiteral("lvStatus"));
    lvStatus->setHeaderLabels({QStringLiteral("Status")});
    lvStatus->setColumnWidth(0, 170);
    lvStatus->setRootIsDecorated(false);
    layout->addWidget(lvStatus);
    for (const TStatusRow& row : rows) {
        auto* item = new QTreeWidgetItem(lvStatus);
        item->setText(0, row.first);
        // The code travels with the item as hidden data, so CheckedStatuses need not look at the
        // caption.
        item->setData(0, Qt::UserRole, row.second);
        // Setting a state, even unchecked, is what makes Qt draw a check box for the item.
        item->setCheckState(0, Qt::Unchecked);
    }
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // OKClick is pure virtual here, so it is reached through a lambda that calls it on a click,
    // when the derived dialog is complete.
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QList<int> TfrmStatusList::CheckedStatuses() const
{
    // With nothing checked the result is empty; the gather functions then add nothing and the
    // report has no records.
    QList<int> statuses;
    for (int i = 0; i < lvStatus->topLevelItemCount(); ++i)
        if (lvStatus->topLevelItem(i)->checkState(0) == Qt::Checked)
            statuses << lvStatus->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return statuses;
}

// The global tournament is dereferenced while the base class is being built, so it must be set
// before the dialog is created.
TfrmPrintWalkovers::TfrmPrintWalkovers(QWidget* owner)
    : TfrmStatusList("frmPrintWalkovers", MatchStatusRows(::Tournament->FOrganization), owner)
{
}

void TfrmPrintWalkovers::OKClick()
{
    RunReportCommand({}, [this](THourglass& hourglass) {
        // The report keeps only a pointer to the list. Declared first, the list is destroyed last
        // and stays valid as long as the report.
        TMatchList matches;
        GatherStatusMatches(*::Tournament, CheckedStatuses(), matches);
        TqrWalkovers report;
        report.Init(&matches);
        hourglass.Reset();
        PreviewReport(report);
    });
    // The dialog is closed after the command, since the lambda still reads its check boxes.
    accept();
}

TfrmPrintWithdrawn::TfrmPrintWithdrawn(QWidget* owner)
    : TfrmStatusList("frmPrintWithdrawn", EntryStatusRows(::Tournament->FSport), owner)
{
}

void TfrmPrintWithdrawn::OKClick()
{
    RunReportCommand({}, [this](THourglass& hourglass) {
        TStageEntryList entries;
        GatherStatusEntries(*::Tournament, CheckedStatuses(), entries);
        TqrWithdrawn report;
        // The type of the pointer picks the overload of Init that sets StageEntryList, the list
        // RecordCount and FillRecord read.
        report.Init(&entries);
        hourglass.Reset();
        PreviewReport(report);
    });
    accept();
}
