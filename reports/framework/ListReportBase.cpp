/*
 * Builds the fixed frame of a list report and drives its run over the records. The constructor
 * creates the bands with the header and footer, and a derived report then adds its columns, which
 * make matching cells in the heading and detail bands. In a run, BeforePrint resets the record
 * position, then OnNeedData has FillRecord fill the same detail cells again for each record until
 * RecordCount is reached. Cells are measured in tenths of a millimetre, bands in whole
 * millimetres.
 */
#include "reports/framework/ListReportBase.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

// An inch is 254 tenths of a millimetre and 96 pixels. The result is not rounded: 16 pixels give
// 42.33.
double LayoutTenths(int pixels)
{
    return pixels * 254.0 / 96.0;
}

namespace {

constexpr int LineHeight = 16;

QFont ListFont(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return font;
}

} // namespace

TListReportBase::TListReportBase(const QString& title, QPageLayout::Orientation orientation) : Title(title)
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = orientation;
    // Half an inch, in millimetres.
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
    Font = ListFont(8, false);
    // The job title is taken when a run starts, before the report's own before-print step.
    ReportTitle = ApplicationTitle();

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Font1 = ListFont(16, true);
    QROrvaneHeader1->Font2 = ListFont(12, true);

    ColumnHeaderBand1 = AddBand(rbColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    // Divided by 10 because band heights are millimetres: 20 pixels are 52.9 tenths, so 5.29 mm.
    ColumnHeaderBand1->Height = LayoutTenths(LineHeight + 4) / 10;

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = LayoutTenths(LineHeight) / 10;

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = LayoutTenths(32) / 10;
    PageFooterBand1->Frame.DrawTop = true;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    // 4 pixels above and 24 of height leave 4 free at the bottom of the 32-pixel band.
    QROrvaneFooter1->Top = LayoutTenths(4);
    QROrvaneFooter1->Height = LayoutTenths(24);

    // Runs at the start of each pass, so a second pass begins at the first record again and a
    // Title changed after construction still reaches the header.
    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        ReportTitle = ApplicationTitle();
        QROrvaneHeader1->ReportTitle = Title;
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        // Comes last, so a derived report finds index at 0 and can still replace the header values
        // set above.
        StartRecords();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        // With three records the fourth call ends the run; with none the first call does.
        moreData = index < RecordCount();
        if (!moreData)
            return;
        FillRecord(index);
        // From here on index is one ahead of the record just filled; later code must not take it
        // for the current row.
        ++index;
    };
}

TQRCustomLabel* TListReportBase::AddCell(TQRBand* band, const QString& name, int left, int width,
                                         const QString& caption, bool right, bool bold, int top)
{
    auto* label = band->Add<TQRCustomLabel>();
    label->Name = name;
    label->Left = LayoutTenths(left);
    label->Top = LayoutTenths(top);
    label->Width = LayoutTenths(width);
    label->Height = LayoutTenths(LineHeight);
    // The box keeps the given width, which right-aligned text needs to line up down the column.
    label->AutoSize = false;
    label->WordWrap = false;
    label->Caption = caption;
    label->Alignment = right ? Qt::AlignRight : Qt::AlignLeft;
    if (bold) {
        // The cell leaves the band's font for its own bold copy of Font, so a later change to Font
        // does not reach it; UseFontFamily therefore visits each label.
        label->ParentFont = false;
        label->Font = Font;
        label->Font.setBold(true);
    }
    return label;
}

TQRCustomLabel* TListReportBase::AddHeading(const QString& name, int left, int width, const QString& caption,
                                            bool right)
{
    return AddCell(ColumnHeaderBand1, name, left, width, caption, right, true);
}

void TListReportBase::AddColumns(std::span<const TListColumn> columns, TQRBand* secondBand,
                                 const QString& secondPattern, bool secondBold, int secondTop)
{
    // Cell must point to a variable, as it is written without a test. A column named "Club" gives
    // "lblClubHeading" and "lblClub", and with the pattern "lbl%1Total" also "lblClubTotal".
    for (const TListColumn& c : columns) {
        const QString name = QString::fromLatin1(c.Name);
        AddHeading(QStringLiteral("lbl%1Heading").arg(name), c.Left, c.Width, QString::fromLatin1(c.Caption), c.Right);
        *c.Cell = AddCell(DetailBand1, QStringLiteral("lbl") + name, c.Left, c.Width, {}, c.Right);
        // Without a second band the SecondCell variable is left as it was.
        if (c.SecondCell && secondBand)
            *c.SecondCell =
                AddCell(secondBand, secondPattern.arg(name), c.Left, c.Width, {}, c.Right, secondBold, secondTop);
    }
}

void TListReportBase::UseFontFamily(const QString& family)
{
    Font.setFamily(family);
    QROrvaneHeader1->Font1.setFamily(family);
    QROrvaneHeader1->Font2.setFamily(family);
    // Changes the labels that exist at this moment, so call it after the columns are added. Sizes
    // and bold stay. Labels on a band type outside this list are not reached.
    for (TQRBandType type : {rbPageHeader, rbColumnHeader, rbGroupHeader, rbDetail, rbSummary, rbPageFooter})
        if (TQRBand* band = Band(type))
            for (const auto& printable : band->Printables())
                if (auto* label = dynamic_cast<TQRCustomLabel*>(printable.get()))
                    label->Font.setFamily(family);
}

// The buttons belong to the dialog, but the returned layout has no parent yet: the caller must add
// it to the dialog's own layout.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("Button2"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}
