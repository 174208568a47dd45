/*
 * Prints a form as a single record: the constructor builds the header and the detail band and
 * installs two handlers that do the rest. BeforePrint resets the record counter and refits the
 * widths to the page; OnNeedData then delivers one record, passing the current player to the form
 * and, if asked, his event to the header.
 */
#include "federation/PlayerFormReport.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

const TEvent* ReceiptEvent(const TPlayer* player)
{
    if (!player || player->FEntries->Count() == 0)
        return nullptr;
    return player->FEntries->Get(0)->FEvent;
}

TPlayerFormReport::TPlayerFormReport(const QString& title, double detailHeight, THeaderEvent headerEvent)
{
    GraphicReport = true;
    QROrvaneHeader1 = SetUpFormReport(*this, PageHeaderBand1);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = detailHeight;

    BeforePrint = [this](TQuickRep*, bool&) {
        // A second run of the same report object delivers its record again only because of this
        // reset.
        index = 0;
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        for (TQRPrintable* printable : FSpanning) {
            printable->Left = 0;
            printable->Width = DetailBand1->Width() * 10;
        }
        QRPrinter().Title = ApplicationTitle();
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this, title, headerEvent](TQuickRep*, bool& moreData) {
        moreData = index == 0;
        if (!moreData)
            return;
        if (FShowPlayer)
            FShowPlayer(Player);
        if (headerEvent == THeaderEvent::FirstEntry)
            QROrvaneHeader1->QVFEvent = ReceiptEvent(Player);
        QROrvaneHeader1->ReportTitle = title;
        ++index;
    };
}
