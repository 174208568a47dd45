/*
 * Prints the outstanding fines list, one row per entry of the PlayerList handed over through Init.
 * The constructor builds the bands and installs two callbacks that do the work during printing:
 * BeforePrint resets the row position and the titles, and OnNeedData fills the labels for one
 * player and moves on. The callbacks share index, FPreviousGender and FTitle, which together
 * decide the header title and where a new page starts.
 */
#include "federation/ReportFinesList.h"

#include "federation/SupervisorReportParts.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

namespace {

// Stands in the header until the first men's or women's row sets a title of its own.
const QString FirstTitle = QStringLiteral("Outstanding Fines, USD");

} // namespace

// Joins the paragraphs with a blank line between them, so a paragraph can be added or dropped
// without touching the separators.
QString TqrFinesList::InformationText()
{
    return QStringList{
        QStringLiteral("The following players at this tournament have outstanding fines or fees to pay."),
        QStringLiteral("The Minimum Payment Before Play column shows the amount of fines/fees that a player must pay "
                       "before they are allowed to play their first match."),
        QStringLiteral(
            "The Total Amount column shows the sum of a player's outstanding fines/fees (including the "
            "Minimum Payment amount). This amount can either be paid to the Supervisor in cash or it will be "
            "deducted from a player's Prize Money (if any) to the maximum amount possible."),
        QStringLiteral("If you wish to view the details of your fines/fees please login to your QVFID account and "
                       "visit the Code of Conduct page. Note: fines can also be paid through the Code of Conduct page "
                       "using a credit card."),
        QStringLiteral("If you do not agree with a fine you should contact the QVF directly. The QVF Supervisor is "
                       "not able to help with fine appeals and is responsible for collecting the amounts shown below, "
                       "unless otherwise informed by the QVF."),
    }
        .join(QStringLiteral("\r\n\r\n"));
}

TqrFinesList::TqrFinesList()
{
    QROrvaneHeader1 = SetUpFormReport(*this, PageHeaderBand1);
    Font = QFont(QStringLiteral("Arial"), 8);
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    // Band heights are in millimetres and the parts on a band in tenths of that, hence the factor
    // 10 here and for the widths in BeforePrint.
    QROrvaneHeader1->Height = PageHeaderBand1->Height * 10;

    // Printed on every page right under the header, so each page explains itself to the players.
    ChildBand1 = PageHeaderBand1->ChildBand();
    ChildBand1->Name = QStringLiteral("ChildBand1");
    ChildBand1->Height = 8;
    ChildBand1->Frame.DrawTop = ChildBand1->Frame.DrawBottom = true;
    // The memo is 6 high at an offset of 1, which leaves 1 free above and below it in the band of
    // 8.
    memInformation = AddMMMemo(ChildBand1, QStringLiteral("memInformation"), 1, 1, 182, 6, InformationText());

    ColumnHeaderBand1 = AddBand(rbColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = 10;
    ColumnHeaderBand1->Frame.DrawBottom = true;
    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 4.5;

    // Cell points at the member that receives the detail label, so one table keeps heading, label
    // and position of a column in step.
    struct Column {
        const char* Heading;
        TQRCustomLabel** Cell;
        double Left;
        double Width;
    };
    const Column columns[] = {
        {"Name", &lblName, 1, 42},
        {"Nat", &lblNat, 44, 9},
        {"Current Year Process Fee", &lblCurrentYearPF, 54, 20},
        {"QVFID Fee", &lblQVFIDFee, 76, 20},
        {"Historic Fines", &lblHistoricFines, 98, 20},
        {"Current Fines", &lblCurrentFines, 120, 20},
        {"Total Amount", &lblTotalAmount, 142, 20},
        {"Min.Payment Before Play", &lblMinimumPayment, 164, 20},
    };
    for (const Column& c : columns) {
        const QString heading = QString::fromLatin1(c.Heading);
        // Position decides the alignment: Name at 1 and Nat at 44 are text, everything from 54 on
        // is money and is set to the right. A text column placed beyond 50 would be aligned as
        // money too.
        const bool money = c.Left > 50;
        TQRMemo* head = AddMMMemo(ColumnHeaderBand1, QStringLiteral("lblHead") + heading, c.Left, 0.5, c.Width, 8,
                                  heading, false, 0, true);
        // Heading and detail cell share the same left edge, width and alignment, so amounts stand
        // under their heading. The detail cell's name drops the blanks, as in "lblQVFIDFee".
        head->Alignment = money ? Qt::AlignRight : Qt::AlignLeft;
        *c.Cell = AddMMCell(DetailBand1, QStringLiteral("lbl") + QString(heading).remove(QLatin1Char(' ')), c.Left, 0.3,
                            c.Width, {}, money ? Qt::AlignRight : Qt::AlignLeft);
    }

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = 8.5;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Top = 10;
    QROrvaneFooter1->Height = 63;

    // Runs before each printing, so the same report object can be printed again from its first
    // row.
    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        FPreviousGender = -1;
        FTitle = FirstTitle;
        QROrvaneHeader1->ReportTitle = FTitle;
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        // Takes off 20 tenths, 1 mm on each side of the memo: a band 190 mm wide gives 1880.
        memInformation->Width = ChildBand1->Width() * 10 - 20;
        QRPrinter().Title = ApplicationTitle();
        ReportTitle = ApplicationTitle();
    };
    // Delivers one row per call and ends the report when the list is used up. Without a list
    // nothing is printed.
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = PlayerList && index < PlayerList->Count();
        if (!moreData)
            return;
        const TPlayer* player = PlayerList->Get(index);
        const int gender = player ? player->FGender : 0;
        // A row of any other gender keeps the title of the row before it. The title is set ahead
        // of the page break below, so that the new page can carry it.
        if (gender == gdMen)
            FTitle = QStringLiteral("Men's Outstanding Fines, USD");
        else if (gender == gdWomen)
            FTitle = QStringLiteral("Women's Outstanding Fines, USD");
        QROrvaneHeader1->ReportTitle = FTitle;
        // The list is sorted by gender: each gender starts on a page of its own, under its own title.
        DetailBand1->ForceNewPage = index > 0 && gender != FPreviousGender;
        FPreviousGender = gender;
        // The labels keep their texts between rows, so an empty entry has to clear them all.
        if (!player) {
            for (TQRCustomLabel* cell : {lblName, lblNat, lblCurrentYearPF, lblQVFIDFee, lblHistoricFines,
                                         lblCurrentFines, lblTotalAmount, lblMinimumPayment})
                cell->Caption.clear();
        } else {
            lblName->Caption = player->LFName();
            lblNat->Caption = player->FCountry ? player->FCountry->FCode : QString();
            // The amounts come straight from the player's record; the total and the minimum
            // payment are not worked out here.
            lblCurrentYearPF->Caption = MoneyBlankZero(player->FCurrentYearPF);
            lblQVFIDFee->Caption = MoneyBlankZero(player->FQVFIDFee);
            lblHistoricFines->Caption = MoneyBlankZero(player->FHistoricFines);
            lblCurrentFines->Caption = MoneyBlankZero(player->FCurrentYearFines);
            lblTotalAmount->Caption = MoneyBlankZero(player->FTotalAmountDue);
            lblMinimumPayment->Caption = MoneyBlankZero(player->FMinimumPayment);
        }
        // Moves on only at the end, because the page break test needs the index of the current
        // row.
        ++index;
    };
}
