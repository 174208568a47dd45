/*
 * Prints one day's order of play, either through a dialog with a preview or straight into a PDF
 * document. The dialog path goes through EditLayout, which may change the day's settings, so
 * courts and items are collected only afterwards. The grid and the PDF share FillPrintCourts and
 * BuildOOPSections and put the order of play into a print state that TPrintingScope ends. The list
 * does without both and works on its own filtered and sorted items. PrintPDF opens no dialog: it
 * prepares the report, and WritePages replays the recorded pages.
 */
#include "reports/matches/oopprint/PrintOOP.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "model/OrvaneTournament.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/QROrvaneLabel.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/matches/OOPSections.h"
#include "reports/matches/qrOOP.h"
#include "reports/matches/qrOOPMatchList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Indexes into the image list given to the constructor. Both are checked against Count before use,
// so a shorter list just leaves the pictures out.
constexpr int OOPImage = 83;
constexpr int LocationImage = 49;

// The list columns of "List with results": the names take the room the scores leave, in millimetres.
constexpr double ResultTeamWidth = 84.7;
// Counted from the left edge of the first team, so 86.8 - 84.7 leaves a gap of 2.1 mm between the
// two names.
constexpr double ResultTeam2Offset = 86.8;

// The cell texts take the print options (officials) only while a grid print runs; this keeps that true for
// exactly as long as the print, also when it ends in an error.
class TPrintingScope {
  public:
    // Does not set FIsPrinting: the caller does that later, so the scope can stand ahead of early
    // returns. The order of play must not be null and must outlive the scope.
    explicit TPrintingScope(TOrderOfPlay* oop) : FOOP(oop) {}
    ~TPrintingScope() { FOOP->FIsPrinting = false; }
    // A copy going out of scope would end the print state while the original still stands for it.
    TPrintingScope(const TPrintingScope&) = delete;
    TPrintingScope& operator=(const TPrintingScope&) = delete;

  private:
    TOrderOfPlay* FOOP;
};

// Keeps a button row disabled while the print runs.
class TDisabledScope {
  public:
    // The destructor enables both widgets whatever their state was before, so this suits only
    // buttons that are enabled when the print starts.
    TDisabledScope(QWidget* a, QWidget* b) : FA(a), FB(b)
    {
        FA->setEnabled(false);
        FB->setEnabled(false);
    }
    ~TDisabledScope()
    {
        FA->setEnabled(true);
        FB->setEnabled(true);
    }
    TDisabledScope(const TDisabledScope&) = delete;
    TDisabledScope& operator=(const TDisabledScope&) = delete;

  private:
    QWidget* FA;
    QWidget* FB;
};

// Without a location everything matches, even a null court; with one, a null court never does.
bool AtLocation(const TCourt* court, const TLocation* location)
{
    return !location || (court && court->FLocation == location);
}

// The print courts: the day's courts in their column order, of the location only when one is chosen.
void FillPrintCourts(TOrderOfPlay& oop, const TLocation* location)
{
    // The list belongs to the order of play and still holds the courts of an earlier print, so it
    // is emptied first.
    oop.FPrintCourts->Clear();
    for (TCourt* court : *oop.FCourts)
        if (AtLocation(court, location))
            oop.FPrintCourts->Add(court);
}

// The cast is unchecked: T must be exactly the type whose pointer was stored as void*. A variant
// without a pointer gives null, as the "<All>" entry does.
template <class T> T* DataOf(const QVariant& value)
{
    return static_cast<T*>(value.value<void*>());
}

// Replays the recorded pages onto the document, each at its own size from the paper's corner.
int WritePages(const TQRPrinter& printer, QPdfWriter& pdf, QPageLayout::Orientation orientation)
{
    const int pages = printer.RecordedPages();
    if (pages == 0)
        return 0;
    // The whole paper is the page's: the recorded pages carry their own margins.
    pdf.setPageLayout(QPageLayout(printer.PageLayout().pageSize(), orientation, QMarginsF()));
    // The layout is set before the painter begins, because begin opens the first page with the
    // layout then in force.
    QPainter painter;
    if (!painter.begin(&pdf))
        throw Exception(QStringLiteral("The order of play cannot be written into the PDF document."));
    for (int page = 1; page <= pages; ++page) {
        // The first page is already open after begin; a new page here for page 1 would put a blank
        // sheet in front.
        if (page > 1)
            pdf.newPage();
        // Scales from the record's resolution to that of the document, which keeps the physical
        // size: 2480 dots recorded at 300 dpi become 2480 * 1200 / 300 = 9920 on a 1200 dpi
        // document.
        const TCanvasRecord& record = printer.Page(page);
        const QRectF target(0, 0, record.Size.width() * pdf.logicalDpiX() / record.Dpi,
                            record.Size.height() * pdf.logicalDpiY() / record.Dpi);
        printer.PaintPage(page, painter, target);
    }
    // The document is completed here, so a failure at this point counts as much as one at begin.
    if (!painter.end())
        throw Exception(QStringLiteral("The order of play cannot be written into the PDF document."));
    return pages;
}

} // namespace

TfrmPrintOOP::TfrmPrintOOP(QWidget* parent, TImageList* images) : QDialog(parent), FImages(images)
{
    setObjectName(QStringLiteral("frmPrintOOP"));
    setWindowTitle(QStringLiteral("Print Order of Play"));
    setProperty("HelpContext", 6500);
    QFont face(QStringLiteral("Tahoma"));
    face.setPointSize(8);
    setFont(face);

    lvOrderOfPlay = new QTreeWidget(this);
    lvOrderOfPlay->setObjectName(QStringLiteral("lvOrderOfPlay"));
    lvOrderOfPlay->setRootIsDecorated(false);
    lvOrderOfPlay->setHeaderLabels({QStringLiteral("Date")});
    lvOrderOfPlay->setColumnWidth(0, 180);
    lvOrderOfPlay->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvOrderOfPlay->setSelectionMode(QAbstractItemView::SingleSelection);
    lvOrderOfPlay->setEditTriggers(QAbstractItemView::NoEditTriggers);

    lblLocation = new QLabel(QStringLiteral("Location:"), this);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    cbLocation = new QComboBox(this);
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    lblLocation->setBuddy(cbLocation);

    RadioButton1 = new QRadioButton(QStringLiteral("Grid"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("List"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("List with results"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    chkOfficials = new QCheckBox(QStringLiteral("Show Officials"), this);
    chkOfficials->setObjectName(QStringLiteral("chkOfficials"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->addWidget(lvOrderOfPlay, 0, 0, 6, 1);
    grid->addWidget(lblLocation, 0, 1);
    grid->addWidget(cbLocation, 1, 1);
    grid->addWidget(RadioButton1, 2, 1);
    grid->addWidget(RadioButton2, 3, 1);
    grid->addWidget(RadioButton3, 4, 1);
    grid->addWidget(chkOfficials, 5, 1, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 6, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    connect(btnOK, &QPushButton::clicked, this, [this] {
        // An error of the print is shown here: it must not run into the dialog's event loop.
        try {
            btnOKClick();
        } catch (...) {
            // The text is taken inside the handler, as current_exception is null outside it. The
            // buttons are enabled again by now, since the scope in btnOKClick ended while the
            // error travelled up.
            MessageDlg(ExceptionText(std::current_exception()), TMsgDlgType::mtError, mbOK);
            return;
        }
        // Reached only without an error; after one the dialog stays open for another try.
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Preview = [](TQuickRep& report) { TQRCustomPreviewInterface::ShowModal(report); };

    FillOrderOfPlayList();
    FillLocations();
    resize(360, 220);
}

TfrmPrintOOP::~TfrmPrintOOP() = default;

void TfrmPrintOOP::FillOrderOfPlayList()
{
    if (!::Tournament)
        return;
    for (TOrderOfPlay* oop : *::Tournament->OrderOfPlays) {
        // The cast gives null both for a missing view and for one of another type; such orders of
        // play, and those without a day, are not listed.
        auto* view = dynamic_cast<TOrvaneOrderOfPlay*>(oop->FOrvaneOrderOfPlay);
        if (!oop->FTournamentDay || !view)
            continue;
        auto* item = new QTreeWidgetItem(lvOrderOfPlay);
        item->setText(0, FormatDateTime(QStringLiteral("ddd ddddd"), oop->FTournamentDay->FDate));
        // The row keeps a bare pointer, which SelectOOP compares and SelectedView returns, so the
        // view must outlive the dialog's use of it.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(view));
        if (FImages && OOPImage < FImages->Count())
            item->setIcon(0, QIcon(FImages->Picture(OOPImage)));
    }
}

void TfrmPrintOOP::FillLocations()
{
    // Must stay the first entry: SelectedLocation takes index 0, or no index, as every court.
    cbLocation->addItem(QStringLiteral("<All>"), QVariant::fromValue<void*>(nullptr));
    if (::Tournament)
        for (TLocation* location : *::Tournament->Locations) {
            if (FImages && LocationImage < FImages->Count())
                cbLocation->addItem(QIcon(FImages->Picture(LocationImage)), location->FName,
                                    QVariant::fromValue<void*>(location));
            else
                cbLocation->addItem(location->FName, QVariant::fromValue<void*>(location));
        }
    cbLocation->setCurrentIndex(0);
    // The professional and junior editions print every court.
    const bool offered = Edition() != 1 && Edition() != 2;
    lblLocation->setVisible(offered);
    cbLocation->setVisible(offered);
}

void TfrmPrintOOP::SelectOOP(TOrvaneOrderOfPlay* view)
{
    // A null view ends the loop before its first step. When no row matches, the selection stays as
    // it was.
    for (int i = 0; view && i < lvOrderOfPlay->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvOrderOfPlay->topLevelItem(i);
        if (DataOf<TOrvaneOrderOfPlay>(item->data(0, Qt::UserRole)) != view)
            continue;
        lvOrderOfPlay->setCurrentItem(item);
        item->setSelected(true);
        lvOrderOfPlay->scrollToItem(item);
        return;
    }
}

void TfrmPrintOOP::SelectOOP(const TOrderOfPlay* orderOfPlay)
{
    // An order of play without a suitable view passes null on, which selects nothing.
    if (orderOfPlay)
        SelectOOP(dynamic_cast<TOrvaneOrderOfPlay*>(orderOfPlay->FOrvaneOrderOfPlay));
}

TOrvaneOrderOfPlay* TfrmPrintOOP::SelectedView() const
{
    const QList<QTreeWidgetItem*> selected = lvOrderOfPlay->selectedItems();
    // The list allows a single selection, so the first item is the only one. Null when no day is
    // selected, which both print methods check.
    return selected.isEmpty() ? nullptr : DataOf<TOrvaneOrderOfPlay>(selected.front()->data(0, Qt::UserRole));
}

// Asks isHidden because that follows the setVisible call in FillLocations even before the dialog
// is shown, while isVisible would still be false then.
TLocation* TfrmPrintOOP::SelectedLocation() const
{
    // A hidden choice prints every court.
    if (cbLocation->isHidden() || cbLocation->currentIndex() <= 0)
        return nullptr;
    return DataOf<TLocation>(cbLocation->currentData());
}

void TfrmPrintOOP::btnOKClick()
{
    // The scope needs a name: an unnamed one would end with this statement and enable the buttons
    // before the print.
    TDisabledScope disabled(btnOK, btnCancel);
    if (RadioButton1->isChecked())
        PrintOOPGrid();
    else
        PrintOOPList();
}

void TfrmPrintOOP::EditLayout(TOrvaneOrderOfPlay* view)
{
    // Whatever the user answers there, the print goes on with what the order of play holds afterwards.
    Launch<TOOPLayoutPropertiesLauncher>(OOPLayoutPropertiesLauncherName(), this, view->OrderOfPlay());
    // Brings the view in line with the edited settings, so callers read its order of play and
    // courts after this call, not before.
    view->InitOrderOfPlay();
}

void TfrmPrintOOP::PrintOOPGrid()
{
    TOrvaneOrderOfPlay* view = SelectedView();
    if (!view || !view->OrderOfPlay())
        return;
    EditLayout(view);
    TOrderOfPlay* oop = view->OrderOfPlay();
    // Comes before the sections, which are built for the number of courts found here.
    FillPrintCourts(*oop, SelectedLocation());
    if (oop->FPrintCourts->Count() == 0) {
        MessageDlg(QStringLiteral("No courts to be printed."), TMsgDlgType::mtError, mbOK);
        return;
    }
    // The report keeps just a pointer to this list, so it has to live until the preview returns.
    TOOPSectionList sections;
    TOOPSectionStore store;
    TqrOOP report;
    SetupReportPrinter(report);
    // Stands before the flag goes on, so no error can slip in between. As the last local it also
    // ends first, while the report still exists.
    TPrintingScope printing(oop);
    BuildOOPSections(sections, store, view, report, oop->FPrintCourts->Count());
    oop->FIsPrinting = true;
    oop->FPrintOfficials = chkOfficials->isChecked();
    // Set ahead of Init, which sizes the detail band and leaves room for the header text only when
    // this is true.
    report.ShowHeader = !oop->FHeaderText.isEmpty();
    report.Init(&sections);
    Preview(report);
}

void TfrmPrintOOP::PrintOOPList()
{
    TOrvaneOrderOfPlay* view = SelectedView();
    if (!view || !view->OrderOfPlay())
        return;
    EditLayout(view);
    TOrderOfPlay* oop = view->OrderOfPlay();
    TqrOOPMatchList report;
    SetupReportPrinter(report);
    // Both lists are too wide for a portrait page, on whatever paper the printer has.
    report.Page.Orientation = QPageLayout::Landscape;
    if (RadioButton3->isChecked()) {
        // Printables measure in tenths of a millimetre: 84.7 mm becomes 847, and the second team
        // starts 868 after the first.
        report.lblTeam1->Width = ResultTeamWidth * 10;
        report.lblTeam2->Width = ResultTeamWidth * 10;
        report.lblTeam2->Left = report.lblTeam1->Left + ResultTeam2Offset * 10;
        report.ShowScore = true;
    } else
        report.ShowScore = false;

    const TLocation* location = SelectedLocation();
    // A separate list, so sorting by round leaves the day's own item order alone. Items without a
    // match are dropped; those without a court stay only when no location is chosen.
    TOrderOfPlayItemList items;
    for (TOrderOfPlayItem* item : *oop->FOrderOfPlayItems)
        if (item->FMatch && (!location || AtLocation(item->Court(), location)))
            items.Add(item);
    items.SortRound();
    report.ShowHeader = !oop->FHeaderText.isEmpty();
    report.Init(&items);
    Preview(report);
}

int TfrmPrintOOP::PrintPDF(TOrvaneOrderOfPlay* view, QPdfWriter* pdf)
{
    if (!view || !view->OrderOfPlay())
        return 0;
    TOrderOfPlay* oop = view->OrderOfPlay();
    TqrOOP report;
    TOOPSectionList sections;
    TOOPSectionStore store;
    SetupReportPrinter(report);
    TPrintingScope printing(oop);
    // A null location takes every court, whatever the dialog's combo box says.
    FillPrintCourts(*oop, nullptr);
    if (oop->FPrintCourts->Count() == 0)
        return 0;
    BuildOOPSections(sections, store, view, report, oop->FPrintCourts->Count());
    report.ShowHeader = !oop->FHeaderText.isEmpty();
    report.Init(&sections);
    oop->FIsPrinting = true;
    // Without sections or a document it stops before the costly preparation; the scope clears the
    // flag just set.
    if (sections.Count() == 0 || !pdf)
        return 0;
    // Records the pages without showing them. WritePages reads them from the report's own printer,
    // so the report must still be alive there.
    report.Prepare();
    return WritePages(report.QRPrinter(), *pdf, report.Page.Orientation);
}
