#include "reports/lists/labels/PrintLabels.h"

#include "platform/system/Folders.h"
#include "reports/framework/LabelManager.h"
#include "reports/framework/QROrvaneLabel.h"

TPrintLabel* TPrintLabels::Add()
{
    return Emplace();
}

void TPrintLabels::SetItem(int index, const TPrintLabel* value)
{
    GetItem(index)->FCaption = value ? value->FCaption : QString();
}

TqrLabels::TqrLabels()
{
    // The sheet overwrites these before anything is printed.
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.Columns = 2;
    Page.TopMargin = 12;
    Page.BottomMargin = 12;
    Page.LeftMargin = 5;
    Page.RightMargin = 5;
    Page.ColumnSpace = 2;
    PrintIfEmpty = true;
    ReportTitle = ApplicationTitle();

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    QROrvaneLabel1 = DetailBand1->Add<TQROrvaneLabel>();
    QROrvaneLabel1->Name = QStringLiteral("QROrvaneLabel1");
    QROrvaneLabel1->Caption = QStringLiteral("Label");
    QROrvaneLabel1->Alignment = Qt::AlignHCenter;
    QROrvaneLabel1->Layout = tlCenter;
    QROrvaneLabel1->WordWrap = true;
    QROrvaneLabel1->AutoSize = false;
    QROrvaneLabel1->Transparent = false;
    QROrvaneLabel1->Color = Qt::white;
    QROrvaneLabel1->ParentFont = false;
    QROrvaneLabel1->Font.setPointSize(10);

    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        ReportTitle = ApplicationTitle();
        QRPrinter().Title = ReportTitle;
        // The printer chosen after the layout may bring another paper width, and with it other columns.
        QROrvaneLabel1->Width = DetailBand1->Width() * 10;
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) { moreData = PrintLabels && index < PrintLabels->Count(); };
    DetailBand1->BeforePrint = [this](TQRBand*, bool&) {
        // The label texts end their lines with CR LF; the canvas breaks lines at LF only.
        QString text = PrintLabels->GetItem(index)->FCaption;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QROrvaneLabel1->Caption = text;
        ++index;
    };
}

void TqrLabels::Init(TPrintLabels* labels)
{
    PrintLabels = labels;
}

void LayoutLabelSheet(TqrLabels& report, const TLabelData& sheet)
{
    report.Page.LeftMargin = sheet.FMarginLeftMM;
    report.Page.RightMargin = sheet.FMarginRightMM;
    report.Page.TopMargin = sheet.FMarginTopMM;
    report.Page.BottomMargin = sheet.FMarginBottomMM;
    report.Page.ColumnSpace = sheet.FSpaceBetweenLabelsHorzMM;
    report.Page.Columns = sheet.FNrHorzLabels;
    report.DetailBand1->Height = sheet.FLabelHeightMM;
    // The cell fills the band: printables measure in tenths of a millimetre.
    report.QROrvaneLabel1->Left = 0;
    report.QROrvaneLabel1->Top = 0;
    report.QROrvaneLabel1->Width = report.DetailBand1->Width() * 10;
    report.QROrvaneLabel1->Height = sheet.FLabelHeightMM * 10.0;
}
