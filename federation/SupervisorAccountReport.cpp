/*
 * Builds a landscape report of players grouped by payment code, and fills it while the report
 * engine runs. The constructor creates the bands and cells and installs callbacks. One resets the
 * run, one supplies a row at a time, and the band callbacks write totals just before their band
 * prints. Derived classes add the money columns, fill the rows in PrepareRow and tell through
 * Totals which sub-total value belongs in which column. Init has to be called before printing,
 * with Gender already set, because it picks the tournament record and exchange rate from it.
 */
#include "federation/SupervisorAccountReport.h"

#include "database/DatamodSettings.h"
#include "federation/SupervisorReportParts.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

namespace {

constexpr double HeaderHeight = 15;
constexpr double DetailHeight = 4.5;
constexpr double GroupFooterHeight = 5;
constexpr double SummaryHeight = 6;
constexpr double FooterHeight = 50;
// Left edge in millimetres of the footer's right block. The left block stops 2 mm short of it, at
// 134, and the right block is 135.6 wide, so the footer ends at 271.6.
constexpr double RightBlock = 136;

} // namespace

TSupervisorAccountReport::TSupervisorAccountReport(const QString& title, const QString& noCollection,
                                                   const QString& instructionsCaption)
    : FTitle(title), FNoCollection(noCollection)
{
    QROrvaneHeader1 = SetUpFormReport(*this, PageHeaderBand1);
    Page.Orientation = QPageLayout::Landscape;
    Font = QFont(QStringLiteral("Arial"), 8);
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    // Band sizes are in millimetres while the printables on a band are sized in tenths, hence the
    // factor 10.
    QROrvaneHeader1->Height = PageHeaderBand1->Height * 10;

    ColumnHeaderBand1 = AddBand(rbColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = HeaderHeight;
    ColumnHeaderBand1->Frame.DrawBottom = true;

    // The group follows the payment-collected code of the row being prepared.
    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = 7;
    // OnNeedData has already advanced index past the row it prepared, so the current row is index
    // - 1: after the first row index is 1 and the key comes from entry 0. Before the first row, or
    // for an empty entry, the key is an empty string.
    GroupHeaderBand1->OnGroupKey = [this] {
        const TPlayer* player = PlayerList && index > 0 ? PlayerList->Get(index - 1) : nullptr;
        return player ? QString::number(player->FPaymentIssued) : QString();
    };
    lblGroupTitle =
        AddMMCell(GroupHeaderBand1, QStringLiteral("lblGroupTitle"), 0.5, 1.5, 180, {}, Qt::AlignLeft, true, 11);
    // 5.5 mm from a top of 1.5 mm, which reaches exactly to the bottom of the 7 mm band.
    lblGroupTitle->Height = 55;

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = DetailHeight;

    GroupFooterBand1 = GroupHeaderBand1->FooterBand();
    GroupFooterBand1->Name = QStringLiteral("GroupFooterBand1");
    GroupFooterBand1->Height = GroupFooterHeight;
    GroupFooterBand1->Frame.DrawTop = true;
    // Sub-totals are matched to groups by position, not by code. The records in SubTotals must
    // therefore stand in the order in which the groups print, and the index moves on once per
    // printed footer.
    GroupFooterBand1->BeforePrint = [this](TQRBand*, bool&) {
        FillTotals(SubTotals.Get(SubTotalIndex), true);
        ++SubTotalIndex;
    };

    SummaryBand1 = AddBand(rbSummary);
    SummaryBand1->Name = QStringLiteral("SummaryBand1");
    SummaryBand1->Height = SummaryHeight;
    SummaryBand1->Frame.DrawTop = true;
    SummaryBand1->BeforePrint = [this](TQRBand*, bool&) {
        // FillTotals reads the record only during the call, so passing the address of this local
        // is enough.
        const TCashSubTotal total = SubTotals.Total();
        FillTotals(&total, false);
    };
    lblNoCollection = AddMMCell(SummaryBand1, QStringLiteral("lblNoCollection"), 0.5, 1, 90, {}, Qt::AlignLeft, true);

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = FooterHeight;
    PageFooterBand1->Frame.DrawTop = PageFooterBand1->Frame.DrawBottom = true;
    AddBox(PageFooterBand1, 0, 1.5, RightBlock - 2, 5);
    AddMMCell(PageFooterBand1, QStringLiteral("lblInstructionsCaption"), 0.5, 2, RightBlock - 3, instructionsCaption,
              Qt::AlignLeft, true);
    memInstructions =
        AddMMMemo(PageFooterBand1, QStringLiteral("memInstructions"), 1, 8, RightBlock - 4, 41, {}, false, 7);
    AddBox(PageFooterBand1, RightBlock, 1.5, 135.6, 5);
    AddMMCell(PageFooterBand1, QStringLiteral("lblTotalsCaption"), RightBlock + 0.5, 2, 130,
              QStringLiteral(" TOTALS TO TRANSFER, PERSON RESPONSIBLE, SIGNATURE"), Qt::AlignLeft, true);
    // The boxes tile the right block: 70 + 65.6 gives the 135.6 of the strip above, in rows
    // starting at 8, 16 and 24 mm.
    lblPerson = AddFooterBox(QStringLiteral(" Person responsible for the transfer"), RightBlock, 8, 70, 8);
    lblTelephone = AddFooterBox(QStringLiteral(" Telephone"), RightBlock + 70, 8, 65.6, 8);
    lblFax = AddFooterBox(QStringLiteral(" Fax Number"), RightBlock, 16, 70, 8);
    lblEmail = AddFooterBox(QStringLiteral(" Email address"), RightBlock + 70, 16, 65.6, 8);
    lblTotalTransfer =
        AddFooterBox(QStringLiteral(" Total to transfer USD"), RightBlock, 24, 45, 12, Qt::AlignHCenter, true);

    // Puts back everything a previous run changed, so the same report object can be run again from
    // its first row. HeaderEvent and StartRun are called here and not in the constructor, where
    // the derived class's overrides could not be reached yet.
    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        SubTotals.Clear();
        SubTotalIndex = 0;
        // Has to be set again for each run, because OnNeedData clears it as soon as a real player
        // turns up.
        lblNoCollection->Caption = FNoCollection;
        QROrvaneHeader1->ReportTitle = FTitle + QStringLiteral("\r\n") + SubTitle;
        QROrvaneHeader1->QVFEvent = HeaderEvent();
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        const QString blank(QLatin1Char(' '));
        lblPerson->Caption = blank + ReadSettingString(QStringLiteral("FinesPerson"), QString());
        lblTelephone->Caption = blank + ReadSettingString(QStringLiteral("FinesTelephone"), QString());
        lblFax->Caption = blank + ReadSettingString(QStringLiteral("FinesFax"), QString());
        lblEmail->Caption = blank + ReadSettingString(QStringLiteral("FinesEmail"), QString());
        // Summed over the whole list up front, so the footer amount does not depend on how many
        // rows have been prepared when a page ends.
        lblTotalTransfer->Caption = MoneyPlain(TransferTotal());
        StartRun();
        QRPrinter().Title = ApplicationTitle();
        ReportTitle = ApplicationTitle();
    };
    // Supplies one row per call and ends the run when index reaches the count, or at once without
    // a list. The index moves last, after the row's cells are filled.
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = PlayerList && index < PlayerList->Count();
        if (!moreData)
            return;
        const TPlayer* player = PlayerList->Get(index);
        lblGroupTitle->Caption = player ? PaymentIssuedTitle(player->FPaymentIssued, FFeesTitles) : QStringLiteral(" ");
        // The no-collection text survives to the summary only if no real player was listed. With a
        // list of one empty entry, a blank row prints, the group title is a space and the text
        // stays.
        if (player)
            lblNoCollection->Caption.clear();
        PrepareRow(player);
        ++index;
    };
}

void TSupervisorAccountReport::Init(const TPlayerList* players)
{
    // Only the pointer is kept, so the list must outlive the printing.
    PlayerList = players;
    // Cleared first so that a second call without a tournament does not keep the earlier record;
    // the rate then falls back to a default Currency.
    TournamentInformation = nullptr;
    if (::Tournament)
        TournamentInformation = Gender == gdWomen ? ::Tournament->WomensInformation : ::Tournament->MensInformation;
    ExchangeRate = TournamentInformation ? Currency::FromDouble(TournamentInformation->FExchangeRate) : Currency();
}

TSupervisorAccountReport::TMoneyColumn TSupervisorAccountReport::AddMoneyColumn(const QString& name,
                                                                                const QString& heading, double left,
                                                                                double width, bool detail, bool totals)
{
    // Cells that are not asked for stay null. FillTotals writes to the group and summary cells
    // without checking them, so Totals may return only columns created with totals set.
    TMoneyColumn column;
    column.Heading =
        AddMMMemo(ColumnHeaderBand1, QStringLiteral("lblHead") + name, left, 4, width, 8, heading, false, 0, true);
    column.Heading->Alignment = Qt::AlignRight;
    if (detail)
        column.Detail = AddMMCell(DetailBand1, QStringLiteral("lbl") + name, left, 0.3, width, {}, Qt::AlignRight);
    if (totals) {
        column.Group =
            AddMMCell(GroupFooterBand1, QStringLiteral("lblGroup") + name, left, 0.5, width, {}, Qt::AlignRight, true);
        column.Summary =
            AddMMCell(SummaryBand1, QStringLiteral("lblTotal") + name, left, 1, width, {}, Qt::AlignRight, true);
    }
    return column;
}

void TSupervisorAccountReport::AddColumnRule(double left)
{
    // Each piece is as high as its band, so the pieces join into one unbroken line when the bands
    // print below each other.
    AddVRule(ColumnHeaderBand1, left, 0, HeaderHeight);
    AddVRule(DetailBand1, left, 0, DetailHeight);
    AddVRule(GroupFooterBand1, left, 0, GroupFooterHeight);
    AddVRule(SummaryBand1, left, 0, SummaryHeight);
}

TQRCustomLabel* TSupervisorAccountReport::AddFooterBox(const QString& caption, double left, double top, double width,
                                                       double height, Qt::Alignment alignment, bool bold)
{
    // Draws the frame, a 6 point caption at its top and the value 3 mm lower. Both names come from
    // the caption without its spaces, so " Fax Number" gives lblCaptionFaxNumber and
    // lblValueFaxNumber. The caption is copied first because remove changes the string in place.
    AddBox(PageFooterBand1, left, top, width, height);
    AddMMCell(PageFooterBand1, QStringLiteral("lblCaption") + QString(caption).remove(QLatin1Char(' ')), left, top,
              width, caption, Qt::AlignLeft, false, 6);
    return AddMMCell(PageFooterBand1, QStringLiteral("lblValue") + QString(caption).remove(QLatin1Char(' ')), left,
                     top + 3, width, {}, alignment, bold, 8);
}

Currency TSupervisorAccountReport::TransferTotal() const
{
    // Empty entries are skipped, and without a list the total stays at its initial value.
    Currency total;
    if (PlayerList)
        for (const TPlayer* player : *PlayerList)
            if (player)
                total += player->QVFCollectedFines();
    return total;
}

void TSupervisorAccountReport::FillTotals(const TCashSubTotal* values, bool group)
{
    // Totals is called even when there is no record, with a default one, because it also tells
    // which columns have cells to blank. With a record, zero amounts print as nothing.
    for (const TColumnTotal& total : Totals(values ? *values : TCashSubTotal()))
        (group ? total.Column.Group : total.Column.Summary)->Caption = values ? MoneyBlankZero(total.Value) : QString();
}
