/*
 * Prints one violation as a report with a single detail: the constructor places the header and the
 * form, and two callbacks then size them and supply the record.
 */
#include "dialogs/ReportCodeViolationReceipt.h"

#include "dialogs/QRCodeViolation.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

TqrCodeviolationReceipt::TqrCodeviolationReceipt()
{
    QROrvaneHeader1 = SetUpFormReport(*this, PageHeaderBand1);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 245.3;
    QRCodeViolation1 = DetailBand1->Add<TQRCodeViolation>();
    QRCodeViolation1->Height = 2405;
    QRCodeViolation1->Width = 1844;

    BeforePrint = [this](TQuickRep*, bool&) {
        // Starting over here lets the same report be printed again.
        index = 0;
        // Bands measure in millimetres, printables in tenths: 184.4 becomes 1844.
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QRCodeViolation1->Width = DetailBand1->Width() * 10;
        QRPrinter().Title = ApplicationTitle();
        ReportTitle = ApplicationTitle();
        QROrvaneHeader1->ReportTitle = QStringLiteral("Code Violation Record");
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        // True on the first call alone; the raised index ends the report on the second.
        moreData = index == 0;
        if (moreData) {
            QRCodeViolation1->CodeViolation = CodeViolation;
            ++index;
        }
    };
}
