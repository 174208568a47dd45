/*
 * Gathers the entries to weigh and prints them as a two-column list with a tick box and two ruled
 * cells for weights on each row. The constructor lays out the bands once and installs the
 * handlers, so Init only has to supply the list before a run. At the start of a run the position
 * and the group key are reset; then each request for data takes one entry and fills the labels,
 * the page title and the key from it. The gathering functions and the font family also serve the
 * weigh cards.
 */
#include "judo/ReportWeighList.h"

#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "platform/system/Folders.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"

#include <QSet>
#include <vector>

namespace {

// Lengths in tenths of a millimetre.
constexpr double NameLeft = 98;
// The positions across must stay within 913: A4 less its margins is 184.6 mm wide, less 2 mm
// between the columns, halved, is 91.3 mm. The second weight label ends exactly there, at 765 +
// 148.
constexpr double WeightLeft = 492;
constexpr double WeightRight = 587;
constexpr double Weighing1Left = 603;
constexpr double Weighing2Left = 757;
constexpr double ColumnHeaderHeight = 64;
// Must hold the tick box, which ends at 11 + 66 = 77, and the club line, which ends at 45 + 36 =
// 81.
constexpr double DetailHeight = 93;

// The vertical rules of the weighing cells and, on a judoka's row, the box ticked at the weigh-in.
class TQRWeighListRules : public TQRPrintable {
  public:
    // Offsets from the left edge of this element, in tenths of a millimetre; Print turns them into
    // printer units.
    std::vector<double> Lines;
    bool TickBox = false;

    void Print(double ofsX, double ofsY) override
    {
        if (!Drawing())
            return;
        TQRPrinter& printer = QRPrinter();
        TCanvas& canvas = printer.Canvas();
        const QRect r = PrintRect(ofsX, ofsY);
        canvas.Pen = QPen(Qt::black);
        // Without this the tick box would be filled with whatever brush was last set on the
        // canvas.
        canvas.Brush = Qt::NoBrush;
        SetReportPen(&printer, canvas, psSolid, 2);
        for (double x : Lines) {
            const int at = r.left() + printer.XSize(x);
            canvas.MoveTo(at, r.top());
            canvas.LineTo(at, r.top() + r.height());
        }
        // The box spans 21 to 87 across, which keeps it clear of the name starting at 98.
        if (TickBox)
            canvas.Rectangle(QRectF(r.left() + printer.XSize(21), r.top() + printer.YSize(11), printer.XSize(66),
                                    printer.YSize(66)));
    }
};

QFont WeighListFont(int points, bool bold)
{
    QFont font(JudoFormFontFamily(), points);
    font.setBold(bold);
    return font;
}

TQRCustomLabel* AddLabel(TQRBand* band, const QString& name, double left, double top, double width, int points,
                         bool bold, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = band->Add<TQRCustomLabel>();
    label->Name = name;
    label->Left = left;
    label->Top = top;
    label->Width = width;
    // A point is about 3.5 tenths of a millimetre, so 4.5 leaves some room around the line: 10
    // points give a label 4.5 mm high.
    label->Height = points * 4.5;
    label->AutoSize = false;
    label->WordWrap = false;
    label->ParentFont = false;
    label->Font = WeighListFont(points, bold);
    label->Alignment = alignment;
    return label;
}

TQRWeighListRules* AddRules(TQRBand* band, double height, bool tickBox)
{
    auto* rules = band->Add<TQRWeighListRules>();
    rules->Name = tickBox ? QStringLiteral("QRShapeTick") : QStringLiteral("QRShapeWeighing");
    // No width is set, as Print uses only the left, top and height of its rectangle.
    rules->Height = height;
    rules->Lines = {Weighing1Left, Weighing2Left};
    rules->TickBox = tickBox;
    return rules;
}

} // namespace

QString JudoFormFontFamily()
{
    // The list and the cards both take their font from here, so another family changes the fit of
    // the text in both.
    return QStringLiteral("DejaVu Sans");
}

// The set starts with what the list already holds and grows with each addition, so repeats within
// the source are dropped too. With A listed and a source of A, a gap, B and B, only one B is
// added. Gaps in the source are skipped, while those already in the list stay.
void AddEntriesNotListed(const TEntryList& source, TEntryList& entries)
{
    QSet<const TEntry*> listed;
    for (const TEntry* entry : entries)
        listed.insert(entry);
    // Passing the same list as source and target adds nothing, so it is not changed while the loop
    // runs over it.
    for (TEntry* entry : source)
        if (entry && !listed.contains(entry)) {
            entries.Add(entry);
            listed.insert(entry);
        }
}

void AddWeighEntries(const TEvent* event, TEntryList& entries)
{
    if (event)
        AddEntriesNotListed(*event->FEntries, entries);
}

TqrWeighList::TqrWeighList()
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
    Page.Columns = 2;
    Page.ColumnSpace = 2;
    Font = WeighListFont(8, false);
    ReportTitle = ApplicationTitle();

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    PageHeaderBand1->Frame.DrawBottom = true;
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Font1 = WeighListFont(16, true);
    QROrvaneHeader1->Font2 = WeighListFont(12, true);
    // Bands measure in millimetres and the elements on them in tenths, hence the factors of 10
    // here and below.
    QROrvaneHeader1->Height = TQROrvaneHeader::HeaderHeight() * 10;

    ColumnHeaderBand1 = AddBand(rbColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = ColumnHeaderHeight / 10;
    ColumnHeaderBand1->Frame.DrawTop = ColumnHeaderBand1->Frame.DrawBottom = true;
    ColumnHeaderBand1->Frame.DrawLeft = ColumnHeaderBand1->Frame.DrawRight = true;
    ColumnHeaderBand1->Frame.Width = 2;
    AddRules(ColumnHeaderBand1, ColumnHeaderHeight, false);
    AddLabel(ColumnHeaderBand1, QStringLiteral("QRLabelName"), NameLeft, 12, WeightLeft - NameLeft, 10, true)->Caption =
        QStringLiteral("Name");
    AddLabel(ColumnHeaderBand1, QStringLiteral("QRLabelWeight1"), 609, 15, Weighing2Left - 609, 8, true)->Caption =
        QStringLiteral("Weight 1");
    AddLabel(ColumnHeaderBand1, QStringLiteral("QRLabelWeight2"), 765, 15, 148, 8, true)->Caption =
        QStringLiteral("Weight 2");

    // Every category on a page of its own: the key changes with the category unless the list is merged.
    QRGroup1 = AddBand(rbGroupHeader);
    QRGroup1->Name = QStringLiteral("QRGroup1");
    // The band takes no room; it is there for its key and the page break.
    QRGroup1->Height = 0;
    QRGroup1->ForceNewPage = true;
    QRGroup1->OnGroupKey = [this] { return GroupWeighList(); };

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = DetailHeight / 10;
    DetailBand1->Frame.DrawLeft = DetailBand1->Frame.DrawRight = DetailBand1->Frame.DrawBottom = true;
    DetailBand1->Frame.Width = 2;
    AddRules(DetailBand1, DetailHeight, true);
    lblName = AddLabel(DetailBand1, QStringLiteral("lblName"), NameLeft, 5, WeightLeft - NameLeft, 10, true);
    // Runs on below the weight: 603 - 98 - 10 = 495 wide, ending 1 mm before the first rule.
    lblClub = AddLabel(DetailBand1, QStringLiteral("lblClub"), NameLeft, 45, Weighing1Left - NameLeft - 10, 8, false);
    lblWeight = AddLabel(DetailBand1, QStringLiteral("lblWeight"), WeightLeft, 5, WeightRight - WeightLeft, 10, false,
                         Qt::AlignRight);

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = 8.5;
    PageFooterBand1->Frame.DrawTop = true;
    // The footer names the page and the printing time: nothing an exported list should hold.
    PageFooterBand1->BeforePrint = [this](TQRBand*, bool& printBand) {
        printBand = QRPrinter().ExportFilter() == nullptr;
    };
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Top = 10;
    QROrvaneFooter1->Height = 64;

    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        // The same key that a merged list and entries without an event get.
        FGroupKey = QStringLiteral("0");
        // Read at each run, so header and footer take the width their bands have at that moment.
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        // A missing list prints no rows. A gap in the list still counts as a row, with name, club
        // and weight left empty.
        moreData = EntryList && index < EntryList->Count();
        if (!moreData)
            return;
        const TEntry* entry = EntryList->GetEntry(index++);
        const TEvent* event = entry ? entry->FEvent : nullptr;
        const TPlayer* player = entry ? entry->FPlayer1 : nullptr;
        // The entries of a category must follow one another in the list: events 7, 7, 9 change the
        // key once between rows, but 7, 9, 7 change it twice and split category 7.
        FGroupKey = MergeList || !event ? QStringLiteral("0") : QString::number(event->ID());
        QROrvaneHeader1->ReportTitle = QStringLiteral("Weighlist %1").arg(event ? event->FullName() : QString());
        lblName->Caption = player ? player->LFName() : QString();
        lblWeight->Caption = player ? WeightToText(player->FEntryWeight) : QString();
        lblClub->Caption = player && player->FClub ? player->FClub->FName : QString();
    };
}

void TqrWeighList::Init(const TEntryList* entryList)
{
    // The list is not copied, so it must stay alive until the printing is done.
    EntryList = entryList;
}
