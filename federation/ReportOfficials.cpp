/*
 * Prints the record of officials, grouped by function. Init supplies the list and the footer type,
 * the constructor sets up the bands, and during printing OnNeedData passes one official at a time
 * to the QROfficial1 label. It also sets FFunctionName, which the group band reads as its key to
 * tell when a new heading is due.
 */
#include "federation/ReportOfficials.h"

#include "federation/qrOfficialLabel.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

TqrOfficials::TqrOfficials()
{
    QROrvaneHeader1 = SetUpFormReport(*this, PageHeaderBand1);
    PageHeaderBand1->Height = 25.4;
    PageHeaderBand1->Frame.DrawBottom = true;
    QROrvaneHeader1->Height = 254;

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = 14.0;
    PageFooterBand1->Frame.DrawTop = true;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Top = 10;
    QROrvaneFooter1->Height = 120;

    ColumnHeaderBand1 = AddBand(rbColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = 3.7;

    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = 5.3;
    GroupHeaderBand1->Frame.DrawTop = true;
    // Only a change of key starts a group, so officials with the same function must stand next to
    // each other in the list, or their heading is printed again.
    GroupHeaderBand1->OnGroupKey = [this] { return FFunctionName; };
    lblFunction = GroupHeaderBand1->Add<TQRCustomLabel>();
    lblFunction->Name = QStringLiteral("lblFunction");
    lblFunction->Top = 5;
    lblFunction->Width = 1000;
    lblFunction->Height = 48;
    lblFunction->AutoSize = false;
    lblFunction->WordWrap = false;
    // Lets the label use its own font instead of the one inherited from its parent.
    lblFunction->ParentFont = false;
    lblFunction->Font = QFont(QStringLiteral("Tahoma"));
    lblFunction->Font.setPointSizeF(12);
    lblFunction->Font.setBold(true);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 15.1;
    QROfficial1 = DetailBand1->Add<TQROfficialLabel>();
    QROfficial1->Name = QStringLiteral("QROfficial1");

    // Resets the position and the group key, so that a second printing starts afresh.
    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        FFunctionName.clear();
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        QROfficial1->Width = DetailBand1->Width() * 10;
        QROrvaneHeader1->ReportTitle = QStringLiteral("RECORD OF OFFICIALS");
        QRPrinter().Title = ApplicationTitle();
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = OfficialList && index < OfficialList->Count();
        if (!moreData)
            return;
        const TOfficial* official = OfficialList->Get(index);
        QROfficial1->FOfficial = official;
        // An empty entry gets an empty function name and so forms a group without a heading text.
        FFunctionName = official ? OfficialFunctionName(official->FQVFfunction) : QString();
        lblFunction->Caption = FFunctionName;
        ++index;
    };
}

// Must be called before printing: without a list OnNeedData delivers no rows. Only the pointer is
// kept, so the list has to outlive the printing.
void TqrOfficials::Init(const TOfficialList* officials)
{
    OfficialList = officials;
    QROrvaneFooter1->FFooterType = ftQVFSignature;
}
