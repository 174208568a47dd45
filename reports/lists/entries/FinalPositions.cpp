/*
 * Lets the user pick events in a dialog and turns them into a printed report or a workbook of the
 * places their entries reached. Both outputs get their data the same way: an event adds its
 * entries to a TEntryList through CalculateFinalPositions, and SortFinalPosition then orders the
 * list. The report gathers all chosen events in one list and groups it by event ID, while the
 * workbook uses a fresh list for each sheet. Before the report prints, LayoutColumns must have
 * built the cells and Init must have filled the list; the cells then show whichever entry
 * FillRecord last made current.
 */
#include "reports/lists/entries/FinalPositions.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Edition.h"
#include "platform/ui/FileChooser.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

// Collects column IDs first and looks them up last, so the order of the IDs is the order on paper.
// With the member ID on, show = 2 and one para event among the events, the list becomes 199, 211,
// 4, 7, 18, 50, 51.
QList<TPrintColumn> FinalPositionColumns(const TTournament& t, bool memberID, int show, const QList<TEvent*>& events)
{
    QList<int> ids{199, 211, 4};
    if (memberID)
        ids << 7;
    // These cases must match the data values the dialog gives the "Show:" items. Zero or an
    // unlisted value adds no location column.
    switch (show) {
    case 1: ids << 19; break;
    case 2: ids << 18; break;
    case 3: ids << 17; break;
    case 4: ids << 15; break;
    default: break;
    }
    for (const TEvent* event : events)
        if (event->FParaClass) {
            ids << 50 << 51;
            // One para event is enough for the whole report; going on would add the pair again for
            // the next one.
            break;
        }
    QList<TPrintColumn> columns;
    // An ID that the tournament's catalogue does not hold is skipped, so the result can be shorter
    // than the list of IDs.
    for (const int id : ids)
        if (const TReportColumn* c = t.EntryColumns->ItemByID(id))
            columns.append({id, c->FCaption, c->PrintCaption(), c->FPrintWidth, c->FAlignment});
    return columns;
}

// --- report

namespace {
constexpr int PositionLinePixels = 16;
}

TqrFinalPositions::TqrFinalPositions()
    : TListReportBase(QStringLiteral("Final Positions"), QPageLayout::Portrait), EntryList(std::make_unique<TEntryList>())
{
    // The headings repeat for each event in its group band instead.
    ColumnHeaderBand1->Enabled = false;
    QRGroup1 = AddBand(rbGroupHeader);
    QRGroup1->Name = QStringLiteral("QRGroup1");
    QRGroup1->Frame.DrawBottom = true;
    // Together with the group key this starts each event on a new page.
    QRGroup1->ForceNewPage = true;
    QRGroup1->OnGroupKey = [this] { return GROUPFINALPOSITION(); };
    QRSubDetail1 = DetailBand1;
    QRSubDetail1->Name = QStringLiteral("QRSubDetail1");
    lblPosition = AddCell(QRSubDetail1, QStringLiteral("lblPosition"), 0, 10);
    // As a child of the row band this prints directly under the same entry's row, giving the
    // second player of a pair a line of its own.
    QRSubDetail2 = QRSubDetail1->ChildBand();
    QRSubDetail2->Name = QStringLiteral("QRSubDetail2");
    QRSubDetail2->BeforePrint = [this](TQRBand*, bool& print) {
        // Decided anew for each entry: singles, and entries without an event, get no partner line.
        print = Entry && Entry->FEvent && Entry->FEvent->IsDoubles();
        if (print)
            ++PartnerNr;
    };
}

// Defined here because the header only forward-declares TEntryList, and unique_ptr needs the
// complete type to delete it.
TqrFinalPositions::~TqrFinalPositions() = default;

void TqrFinalPositions::Init(const QList<TEvent*>& eventList)
{
    EventList = eventList;
    // The events append to one shared list, so it is emptied first; otherwise a second Init would
    // print the earlier entries again.
    EntryList->Clear();
    for (TEvent* event : eventList)
        event->CalculateFinalPositions(EntryList.get());
    // Sorting waits until all events have added their entries, and has to keep an event's entries
    // together, since the group band breaks whenever the event ID changes.
    EntryList->SortFinalPosition();
}

void TqrFinalPositions::LayoutColumns(const QList<TPrintColumn>& columns)
{
    TColumnLayoutBands bands;
    bands.Heading = QRGroup1;
    bands.Row = QRSubDetail1;
    bands.Partner = QRSubDetail2;
    // The printable width: what remains of the page between its left and right margins.
    bands.RowWidth = Page.Width() - Page.LeftMargin - Page.RightMargin;
    bands.LineHeight = PositionLinePixels;
    bands.FontSize = 8;
    Layout = LayoutEntryColumns(columns, bands);
    // The callback reads Entry when a cell asks for its source, not now, so the cells connected
    // once here follow FillRecord from record to record.
    ConnectEntryCells(Layout, [this] { return TEntryCellSource{Entry, nullptr}; });
}

void TqrFinalPositions::StartRecords()
{
    // Forgets the entry of an earlier pass, so that nothing reads it before the first FillRecord.
    Entry = nullptr;
}

int TqrFinalPositions::RecordCount() const
{
    return EntryList->Count();
}

// Moves the report to one entry. The cells, the partner band and the group band all take their
// data from what is set here.
void TqrFinalPositions::FillRecord(int index)
{
    Entry = EntryList->GetEntry(index);
    lblPosition->Caption.clear();
    PartnerNr = 0;
    // The ID rather than the name separates the groups, so two events with the same name stay
    // apart. An entry without an event gets an empty key.
    FGroupKey = Entry && Entry->FEvent ? QString::number(Entry->FEvent->FID) : QString();
    QROrvaneHeader1->ReportTitle =
        QStringLiteral("Final Positions of ") + (Entry && Entry->FEvent ? Entry->FEvent->FullName() : QString());
}

// --- workbook

void WriteFinalPositionsWorkbook(const QString& fileName, const QList<TEvent*>& events)
{
    TXlsxWriter book(fileName);
    // Holds the sheet names handed out so far, so that SheetNameFor can take them into account for
    // the next event.
    QStringList names;
    TSheetCellStyle heading;
    heading.Bold = true;
    heading.ThinBottomBorder = true;
    for (TEvent* event : events) {
        const QString name = TXlsxWriter::SheetNameFor(
            CleanSheetName(event->FullName() + QStringLiteral(" - ") + event->FName), names);
        names << name;
        const int sheet = book.AddSheet(name);
        const QStringList headings{QStringLiteral("Member ID1"), QStringLiteral("Member ID2"),
                                   QStringLiteral("Player1"),    QStringLiteral("Player2"),
                                   QStringLiteral("Position"),   QStringLiteral("Position2")};
        for (int c = 0; c < headings.size(); ++c)
            book.WriteText(sheet, 0, c, headings[c], heading);
        // A list per event keeps the other events' entries off this sheet.
        TEntryList entries;
        event->CalculateFinalPositions(&entries);
        entries.SortFinalPosition();
        for (int i = 0; i < entries.Count(); ++i) {
            const TEntry* entry = entries.GetEntry(i);
            // Row 0 holds the headings, so entry 0 goes to row 1.
            const int row = i + 1;
            // The players alternate in the columns: the first fills 0 and 2, the second 1 and 3. A
            // missing player leaves both cells blank, while the positions are still written.
            if (const TPlayer* p1 = entry->FPlayer1) {
                book.WriteText(sheet, row, 0, p1->FMemberID);
                book.WriteText(sheet, row, 2, p1->FormatName());
            }
            if (const TPlayer* p2 = entry->FPlayer2) {
                book.WriteText(sheet, row, 1, p2->FMemberID);
                book.WriteText(sheet, row, 3, p2->FormatName());
            }
            book.WriteNumber(sheet, row, 4, entry->FPosition1);
            book.WriteNumber(sheet, row, 5, entry->FPosition2);
        }
        book.AutoFitColumns(sheet, 1, 5);
    }
    if (book.SheetCount() == 0)
        book.AddSheet(QStringLiteral("Sheet1"));
    book.Save();
}

// --- dialog

namespace {
QPushButton* PositionsButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Qt makes push buttons in a dialog auto-default, so Enter would press the one with the focus.
    // With that off, Enter goes to the button marked default, which is Preview.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TfrmPrintFinalPositions::TfrmPrintFinalPositions(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrintFinalPositions"));
    setWindowTitle(QStringLiteral("Print Final Positions"));
    auto* grid = new QGridLayout(this);
    lvEvents = new QTreeWidget(this);
    lvEvents->setObjectName(QStringLiteral("lvEvents"));
    lvEvents->setHeaderHidden(true);
    lvEvents->setRootIsDecorated(false);
    grid->addWidget(lvEvents, 0, 0, 1, 3);
    btnAll = PositionsButton(this, "btnAll", QStringLiteral("All"));
    btnNone = PositionsButton(this, "btnNone", QStringLiteral("None"));
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(btnAll);
    listButtons->addWidget(btnNone);
    listButtons->addStretch();
    grid->addLayout(listButtons, 1, 0, 1, 3);
    chkMemberID = new QCheckBox(QStringLiteral("Show Member-ID"), this);
    chkMemberID->setObjectName(QStringLiteral("chkMemberID"));
    grid->addWidget(chkMemberID, 2, 0, 1, 3);
    lblShow = new QLabel(QStringLiteral("Show:"), this);
    lblShow->setObjectName(QStringLiteral("lblShow"));
    cbShow = new QComboBox(this);
    cbShow->setObjectName(QStringLiteral("cbShow"));
    lblShow->setBuddy(cbShow);
    grid->addWidget(lblShow, 3, 0);
    grid->addWidget(cbShow, 3, 1);
    auto* buttons = new QHBoxLayout;
    btnPreview = PositionsButton(this, "btnPreview", QStringLiteral("Preview"));
    btnPreview->setDefault(true);
    btnPrint = PositionsButton(this, "btnPrint", QStringLiteral("Print"));
    btnExcel = PositionsButton(this, "btnExcel", QStringLiteral("Excel"));
    btnClose = PositionsButton(this, "btnClose", QStringLiteral("Close"));
    buttons->addStretch();
    for (QPushButton* b : {btnPreview, btnPrint, btnExcel, btnClose})
        buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 3);

    // Captured by value in the connections below, because this local is gone once the constructor
    // returns.
    const auto tick = [this](bool on) {
        for (int i = 0; i < lvEvents->topLevelItemCount(); ++i)
            lvEvents->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    };
    connect(btnAll, &QPushButton::clicked, this, [tick] { tick(true); });
    connect(btnNone, &QPushButton::clicked, this, [tick] { tick(false); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { Print(true); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Print(false); });
    connect(btnExcel, &QPushButton::clicked, this, &TfrmPrintFinalPositions::ExportToExcel);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // Creation
    const TTournament& t = *::Tournament;
    for (TEvent* event : *t.Events) {
        auto* item = new QTreeWidgetItem(lvEvents);
        item->setText(0, event->FullName());
        // The item keeps a bare pointer to the tournament's event, so the events must outlive the
        // dialog. CheckedEvents casts it back, so the type stored here and the one named there
        // must stay the same.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(event));
        item->setCheckState(0, Qt::Checked);
    }
    chkMemberID->setChecked(ReadSettingBool(QStringLiteral("FinalPositionsMemberID"), false));
    cbShow->addItem(QStringLiteral("<None>"), 0);
    cbShow->addItem(QStringLiteral("Country"), 1);
    // Either County or State is offered, never both, each with its own value, so a stored choice
    // may have no item in this list.
    if (t.FOrganization == KOrganizationLTA)
        cbShow->addItem(QStringLiteral("County"), 2);
    else
        cbShow->addItem(QStringLiteral("State"), 3);
    cbShow->addItem(QStringLiteral("Club"), 4);
    // findData gives -1 for a stored value that is not offered, such as 2 where the list has
    // State. The box then has no selection, ShowValue reports 0, and StoreSettings leaves the
    // stored value alone.
    cbShow->setCurrentIndex(cbShow->findData(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0)));
    if (IsFederationEdition(Edition())) {
        lblShow->hide();
        cbShow->hide();
        cbShow->setCurrentIndex(0);
    }
}

// Goes through the items from top to bottom, so the events come out in the tournament's order.
QList<TEvent*> TfrmPrintFinalPositions::CheckedEvents() const
{
    QList<TEvent*> events;
    for (int i = 0; i < lvEvents->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvEvents->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            events << static_cast<TEvent*>(item->data(0, Qt::UserRole).value<void*>());
    }
    return events;
}

int TfrmPrintFinalPositions::ShowValue() const
{
    return cbShow->currentIndex() < 0 ? 0 : cbShow->currentData().toInt();
}

// Called from Print only, so closing the dialog or exporting does not save the choices.
void TfrmPrintFinalPositions::StoreSettings()
{
    WriteSettingBool(QStringLiteral("FinalPositionsMemberID"), chkMemberID->isChecked());
    // The federation editions hide "Show:" with "<None>" in it: storing that would take the location off
    // every score sheet, which share the setting.
    if (cbShow->isHidden() || cbShow->currentIndex() < 0)
        return;
    // The open tournament keeps its own copy of this setting, which is refreshed here to match
    // what was just stored.
    WriteSettingInteger(QStringLiteral("ScoreSheetShow"), ShowValue());
    ::Tournament->FScoreSheetInfo = ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0);
}

void TfrmPrintFinalPositions::Print(bool preview)
{
    StoreSettings();
    RunReportCommand({}, [this, preview](THourglass& hourglass) {
        // Read once, so that the columns and the entries are built from the same selection.
        const QList<TEvent*> events = CheckedEvents();
        TqrFinalPositions report;
        report.LayoutColumns(FinalPositionColumns(*::Tournament, chkMemberID->isChecked(), ShowValue(), events));
        SetupReportPrinter(report);
        report.Init(events);
        // The slow part, working out the positions, is over by now; the preview or the printing
        // follows.
        hourglass.Reset();
        if (preview)
            PreviewReport(report);
        else
            report.Print();
    });
}

void TfrmPrintFinalPositions::ExportToExcel()
{
    const TTournament& t = *::Tournament;
    const QString proposed = RemoveInvalidFileNameChars(
        QStringLiteral("Final Positions of ") +
        (t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString()));
    const QString file = SaveFileNameWithExtension(this, QStringLiteral("Excel"), proposed,
                                                   QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
    // No file was chosen, so nothing is written.
    if (file.isEmpty())
        return;
    // The file name is captured by reference, which relies on the command running before this
    // method returns.
    RunReportCommand({}, [this, &file](THourglass&) { WriteFinalPositionsWorkbook(file, CheckedEvents()); });
}
