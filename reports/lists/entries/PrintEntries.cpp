/*
 * Prints and exports the entries of tournament stages. The dialog lists the stages that have
 * entries, the columns offered for the tournament and the sort orders; Preview and Print sort the
 * checked stages, lay out the checked columns and run the report, while Excel hands the same
 * choices to the workbook writer. Both paths sort the stage's own entry list in place, so the
 * chosen order outlives the output. Column IDs tie the parts together: they decide how a value is
 * fetched, whether the sheet gets a number or text, and whether the availability grid is added.
 */
#include "reports/lists/entries/PrintEntries.h"

#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/ui/FileChooser.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

// --- columns and orders

QList<TPrintColumn> OfferedEntryColumns(const TTournament& t)
{
    // The order of the add calls is the order of the dialog's field list and of the checked
    // columns taken from it. CloseClick stores the ticked fields as positions in this list, so a
    // column inserted in the middle shifts the meaning of positions already stored. TSheetWriter
    // and ExportStage match some of these IDs by number and must stay in step with them.
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    const int organisation = t.FOrganization;
    QList<TPrintColumn> c;
    // Where the two captions differ, as with Gender and G, the dialog and the workbook show the
    // first one.
    const auto add = [&c](int id, const QString& caption, const QString& printCaption, int width, char align) {
        c.append({id, caption, printCaption, width, align});
    };
    add(4, QStringLiteral("Name"), QStringLiteral("Name"), 180, 'L');
    add(13, QStringLiteral("Gender"), QStringLiteral("G"), 20, 'L');
    add(14, QStringLiteral("DOB"), QStringLiteral("DOB"), 80, 'L');
    if (UseLevel)
        add(9, t.FSport == spJudo ? LevelTerm : QStringLiteral("Level"), QStringLiteral("L"), 20, 'L');
    if (UseRating)
        add(10, QStringLiteral("Rating"), QStringLiteral("RT"), 40, 'R');
    add(11, QStringLiteral("Ranking"), QStringLiteral("Rnk"), 40, 'R');
    if (UseQVR)
        add(115, QStringLiteral("QVR"), QStringLiteral("QVR"), 40, 'R');
    if (UseUTR)
        add(117, QStringLiteral("UTR"), QStringLiteral("UTR"), 50, 'R');
    if (organisation == KOrganizationLTA)
        add(84, QStringLiteral("Recent form"), QStringLiteral("Recent form"), 50, 'R');
    // The line breaks stack the words of the heading above a narrow column. FormCreate turns them
    // into spaces for the dialog, while the workbook's caption keeps them.
    if (organisation == KOrganizationTennisAustralia) {
        add(63, QStringLiteral("Seed\nRank\nPro"), QStringLiteral("Seed\nRank\nPro"), 40, 'R');
        add(62, QStringLiteral("Seed\nRank\nJunior"), QStringLiteral("Seed\nRank\nJunior"), 40, 'R');
    }
    if (UsePoints)
        add(12, QStringLiteral("Points"), QStringLiteral("Pts"), 60, 'R');
    const QString memberID = federation ? QStringLiteral("QVFID") : QStringLiteral("Member ID");
    add(7, memberID, memberID, 80, 'L');
    if (ShowClubColumns) {
        add(15, QStringLiteral("Club"), QStringLiteral("Club"), 120, 'L');
        add(16, QStringLiteral("District"), QStringLiteral("Dis"), 30, 'L');
    }
    // LTA tournaments get two county columns in place of the state. Both print as Cty, so the IDs
    // 18 and 59, not the print caption, tell them apart.
    if (organisation == KOrganizationLTA) {
        add(18, QStringLiteral("County"), QStringLiteral("Cty"), 30, 'L');
        add(59, QStringLiteral("Play County"), QStringLiteral("Cty"), 30, 'L');
    } else {
        add(17, QStringLiteral("State"), QStringLiteral("St"), 30, 'L');
    }
    // The ID is 19 either way, so the value is fetched alike; the caption and the width are what
    // change.
    if (federation)
        add(19, QStringLiteral("Nat"), QStringLiteral("Nat"), 33, 'L');
    else
        add(19, QStringLiteral("Country"), QStringLiteral("Cnty"), 45, 'L');
    if (t.FSport == spBadminton)
        add(204, QStringLiteral("Nat #."), QStringLiteral("Nat #."), 30, 'R');
    add(20, QStringLiteral("Date"), QStringLiteral("Date"), 100, 'L');
    add(52, QStringLiteral("Phone Home"), QStringLiteral("Phone Home"), 90, 'L');
    add(53, QStringLiteral("Phone Work"), QStringLiteral("Phone Work"), 90, 'L');
    add(54, QStringLiteral("Mobile"), QStringLiteral("Mobile"), 90, 'L');
    add(58, QStringLiteral("Email"), QStringLiteral("Email"), 150, 'L');
    add(202, QStringLiteral("Seed"), QStringLiteral("Seed"), 40, 'R');
    add(203, QStringLiteral("Status"), QStringLiteral("Status"), 50, 'L');
    const QString order = IsQVFEdition(edition) ? QStringLiteral("QVF\nOrder") : QStringLiteral("Order");
    add(29, order, order, 55, 'L');
    add(3, QStringLiteral("Note"), QStringLiteral("Note"), 200, 'L');
    add(98, QStringLiteral("Entry Info"), QStringLiteral("Entry Info"), 200, 'L');
    // Choosing this column also makes ExportStage add the grid of time slots to the right of the
    // last field.
    add(299, QStringLiteral("Availability"), QStringLiteral("Av."), 30, 'R');
    if (organisation == KOrganizationKNLTBRule1 || organisation == KOrganizationKNLTB)
        add(114, QStringLiteral("Play Prev. Week"), QStringLiteral("Play Prev. Week"), 40, 'L');
    if (t.FSport == spJudo)
        add(49, QStringLiteral("Weight"), QStringLiteral("Weight"), 50, 'L');
    if (UseParaClasses) {
        add(50, QStringLiteral("Para Class"), QStringLiteral("P.CL"), 40, 'L');
        add(51, QStringLiteral("Para Status"), QStringLiteral("P.St"), 30, 'L');
    }
    return c;
}

QList<TEntryOrder> OfferedEntryOrders(const TTournament& t)
{
    // Number is the value SortStageEntries switches on, not the position in the list. The two
    // drift apart where an order is left out: for the LTA there is no Level (4), so Club stands at
    // position 4 with number 5; elsewhere there is no County (6), so District stands at position 6
    // with number 7.
    const bool lta = t.FOrganization == KOrganizationLTA;
    QList<TEntryOrder> orders{{QStringLiteral("Name"), 0},
                              {QStringLiteral("Rating"), 1},
                              {QStringLiteral("Ranking"), 2},
                              {QStringLiteral("Points"), 3}};
    if (!lta)
        orders.append({t.FSport == spJudo ? LevelTerm : QStringLiteral("Level"), 4});
    orders.append({QStringLiteral("Club"), 5});
    if (lta)
        orders.append({QStringLiteral("County"), 6});
    else
        orders.append({{QStringLiteral("District"), 7}, {QStringLiteral("State"), 8}});
    orders.append({{QStringLiteral("Country"), 9},
                   {QStringLiteral("Number"), 10},
                   {QStringLiteral("Entry Date"), 11},
                   {QStringLiteral("Accept Order"), 12}});
    return orders;
}

void SortStageEntries(TStageEntryList& list, int sortNumber)
{
    // Reorders the list it is given, not a copy. The numbers are those of OfferedEntryOrders; 0
    // has no case of its own and reaches the name order through default.
    switch (sortNumber) {
    case 1: list.SortSeedRating(); break;
    case 2: list.SortSeedRanking(); break;
    case 3: list.SortSeedPoints(); break;
    case 4: list.SortLevel(); break;
    case 5: list.SortClub(); break;
    case 6: list.SortCounty(); break;
    case 7: list.SortDistrict(); break;
    case 8: list.SortState(); break;
    case 9: list.SortCountry(); break;
    case 10: list.SortNr(); break;
    case 11: list.SortEntryDate(); break;
    case 12: list.SortAcceptType(); break;
    default: list.SortName(); break;
    }
}

// --- report

namespace {

constexpr int EntryLinePixels = 16;

double ScreenMM(int pixels)
{
    // Band heights are set in millimetres, hence the division of the tenths; the width of lblNr
    // takes ScreenTenths directly.
    return ScreenTenths(pixels) / 10;
}

} // namespace

TqrEntries::TqrEntries() : TListReportBase(QStringLiteral("Entries"), QPageLayout::Landscape)
{
    Font = QFont(QStringLiteral("Tahoma"), 8);
    PageHeaderBand1->Frame.DrawBottom = true;
    ColumnHeaderBand1->Frame.DrawBottom = true;
    // This band has no height and shows nothing; it is there for its key. When FillRecord changes
    // the key at the next stage, ForceNewPage starts that stage on a new page.
    GroupBand = AddBand(rbGroupHeader);
    GroupBand->Name = QStringLiteral("GroupBand");
    GroupBand->Height = 0;
    GroupBand->ForceNewPage = true;
    GroupBand->OnGroupKey = [this] { return GROUPENTRIES(); };
    // The base report's detail band becomes the entry row and its child band the partner row, so
    // both belong to one record.
    QRSubDetail1 = DetailBand1;
    QRSubDetail1->Name = QStringLiteral("QRSubDetail1");
    QRSubDetail1->Height = ScreenMM(ScaleToScreenDpi(EntryLinePixels));
    lblNr = AddCell(QRSubDetail1, QStringLiteral("lblNr"), 0, 33);
    lblNr->Width = ScreenTenths(ScaleToScreenDpi(33));
    QRSubDetail2 = QRSubDetail1->ChildBand();
    QRSubDetail2->Name = QStringLiteral("QRSubDetail2");
    QRSubDetail2->Height = ScreenMM(ScaleToScreenDpi(EntryLinePixels));
    // The callback reads Entry when the band is about to print, so FillRecord must have set it for
    // the current record by then. PartnerNr rises to 1 here and goes back to 0 with the next
    // record.
    QRSubDetail2->BeforePrint = [this](TQRBand*, bool& print) {
        // The partner row follows a doubles entry once, never a singles one.
        print = Entry && Entry->FEvent && Entry->FEvent->IsDoubles();
        if (print)
            ++PartnerNr;
    };
}

void TqrEntries::Init(const QList<TStage*>& stageList, const TEntryListList* entryListList)
{
    // The stages are held by pointer and not owned, so they must stay alive until the report has
    // finished. The records are built later, in StartRecords.
    StageList = stageList;
    EntryListList = entryListList;
}

void TqrEntries::BuildColumns(const QList<TPrintColumn>& columns)
{
    TColumnLayoutBands bands;
    bands.Heading = ColumnHeaderBand1;
    bands.Row = QRSubDetail1;
    bands.Partner = QRSubDetail2;
    // The row gets what the page leaves between its margins, so the page size and margins have to
    // be final before the columns are built.
    bands.RowWidth = Page.Width() - Page.LeftMargin - Page.RightMargin;
    bands.StartX = 30;
    bands.LineHeight = EntryLinePixels;
    bands.FontSize = 8;
    bands.Memos = true;
    Layout = LayoutEntryColumns(columns, bands);
    // Kept for FillRecord, which makes a singles row this many lines high.
    NumLines = Layout.NumLines;
    // The lambda looks up Entry and Stage whenever it is called. Copying the pointers here would
    // tie the cells to the null values that hold before the first record.
    ConnectEntryCells(Layout, [this] { return TEntryCellSource{Entry, Stage}; });
}

void TqrEntries::StartRecords()
{
    // Flattens the stages into one run of records: stages with two, no and one entries give (0,0),
    // (0,1), (2,0). An empty stage thus gets no record and no page. Resetting the counter and the
    // current pointers lets a second run of the same report start like the first. The positions
    // come from the lists' present lengths, so no list may shrink while the report runs.
    FRecords.clear();
    for (int s = 0; s < StageList.size(); ++s)
        for (int e = 0; e < StageList[s]->FStageEntryList->Count(); ++e)
            FRecords.emplace_back(s, e);
    FRowCounter = 0;
    Stage = nullptr;
    Entry = nullptr;
}

int TqrEntries::RecordCount() const
{
    return int(FRecords.size());
}

void TqrEntries::FillRecord(int record)
{
    // The index must lie between 0 and RecordCount() - 1. Records have to come in ascending order,
    // because the row number is counted up and not computed: (0,0), (0,1), (1,0) are numbered 1,
    // 2, 1.
    const auto [stageIndex, entryIndex] = FRecords[size_t(record)];
    // Every stage is numbered from 1.
    if (entryIndex == 0)
        FRowCounter = 0;
    ++FRowCounter;
    lblNr->Caption = QString::number(FRowCounter);
    Stage = StageList[stageIndex];
    const TStageEntry* stageEntry = Stage->FStageEntryList->GetStageEntry(entryIndex);
    // A position without a stage entry leaves Entry null. The row still gets its number, and the
    // tests on Entry here and in the partner band's callback then treat it as a singles row.
    Entry = stageEntry ? stageEntry->FEntry : nullptr;
    PartnerNr = 0;
    // The key is the stage's position and not its name, so two stages with the same title still
    // start on separate pages.
    FGroupKey = QString::number(stageIndex);
    const bool doubles = Entry && Entry->FEvent && Entry->FEvent->IsDoubles();
    // For doubles the line belongs under the partner row, where it closes the pair.
    QRSubDetail2->Frame.DrawBottom = doubles;
    if (!doubles)
        QRSubDetail1->Height = ScreenMM(NumLines * ScaleToScreenDpi(EntryLinePixels));
    // Without an entry the stage's event supplies the title, and without either the event's name
    // stays empty. Setting the title with every record keeps it in step with the stage.
    const TEvent* event = Entry ? Entry->FEvent : Stage->FEvent;
    QROrvaneHeader1->ReportTitle =
        QStringLiteral("Entries of ") + (event ? event->FullName() : QString()) + QStringLiteral(" - ") + Stage->FName;
}

// --- workbook

QStringList EntrySheetNames(const QList<TStage*>& stages)
{
    // Returns one name per stage in the same order, because WriteEntriesWorkbook pairs the two
    // lists by index. The names given so far are passed along so that a repeated title can be told
    // from a new one.
    QStringList names;
    for (const TStage* stage : stages) {
        const QString title = (stage->FEvent ? stage->FEvent->FullName() : QString()) + QStringLiteral(" - ") +
                              stage->FName;
        names << TXlsxWriter::SheetNameFor(CleanSheetName(title), names);
    }
    return names;
}

namespace {

struct TSheetWriter {
    // The writer borrows the workbook, the tournament and the fields by reference, so it must not
    // outlive the ExportStage call that creates it. Rows and columns count from 0. GridColumn is
    // the first column right of the fields and has to be set before either grid method runs.
    TXlsxWriter& Book;
    const TTournament& T;
    int Sheet;
    const QList<TPrintColumn>& Fields;
    bool Grid = false;
    int GridColumn = 0;

    // The cell of a field for a player of the entry (the second row: the partner).
    void WriteField(int row, int col, const TPrintColumn& field, const TEntry& entry, const TPlayer* player,
                    const TStage* stage, bool partnerRow)
    {
        // The player must not be null: several cases read it directly, and ExportStage tests it
        // before calling. Columns such as ranking, points and weight are written as numbers so
        // that a spreadsheet can sort and calculate with them; an ID without a case goes out as
        // text.
        const TEvent* event = entry.FEvent;
        switch (field.ColumnID) {
        case 11:
        case 84:
        case 204:
        case 299: Book.WriteNumber(Sheet, row, col, entry.GetIntegerValue(field.ColumnID, player, stage)); return;
        case 12: Book.WriteNumber(Sheet, row, col, player->EventPoints(event)); return;
        case 49: Book.WriteNumber(Sheet, row, col, player->CurrentWeight()); return;
        case 115: Book.WriteNumber(Sheet, row, col, player->EventQVR(event)); return;
        case 10:
            if (partnerRow)
                Book.WriteNumber(Sheet, row, col, player->EventRating(event));
            else
                Book.WriteText(Sheet, row, col, player->EventRatingAsString(event));
            return;
        default: Book.WriteText(Sheet, row, col, entry.GetStringValue(field.ColumnID, player, stage)); return;
        }
    }

    // The availability grid's headings: each day above its first slot, each slot's time, turned.
    void WriteGridHeadings()
    {
        // Take GridColumn 6 and a day with an untimed slot, 10:00 and 11:00: the day goes to row
        // 2, column 6, the times to row 3, columns 6 and 7, and the next day starts at column 8.
        // WriteGridRow must skip the same slots, or its marks would slide away from their
        // headings.
        TSheetCellStyle style;
        style.FontSize = 7;
        style.Rotation = -90;
        style.AlignTop = true;
        style.Align = TSheetCellStyle::alCenter;
        int col = GridColumn;
        for (const TTournamentDay* day : *T.TournamentDays) {
            // Stays true past slots without a time, so the day's caption and left border land on
            // its first visible column. A day without timed slots takes up no column.
            bool first = true;
            for (const TTournamenttime* slot : *day->FTournamentTimes) {
                if (!slot->HasTime())
                    continue;
                TSheetCellStyle s = style;
                s.ThinLeftBorder = first;
                if (first)
                    Book.WriteText(Sheet, 2, col, day->AsString(), s);
                Book.WriteText(Sheet, 3, col, slot->AsString(), s);
                Book.SetColumnWidth256(Sheet, col, 500);
                first = false;
                ++col;
            }
        }
    }

    void WriteGridRow(int row, const TPlayer& player, bool secondRow)
    {
        // ConvertedBits is read further down, so this has to be done for the player's
        // availabilities first. The player is const, yet the availability objects it points to are
        // changed.
        for (int i = 0; i < player.FAvailability->Count(); ++i)
            player.FAvailability->GetAvailability(i)->SetConvertedBits(false);
        int col = GridColumn;
        for (const TTournamentDay* day : *T.TournamentDays) {
            // Null when the player has nothing recorded for the day; its cells are then written
            // without a fill.
            const TAvailability* away = player.FAvailability->ItemByDate(day->FDate);
            bool first = true;
            // The slot index counts untimed slots too and is the bit that gets tested, while col
            // advances for timed slots only. With slot 0 untimed, bit 1 colours the day's first
            // column.
            for (int slot = 0; slot < day->FTournamentTimes->Count(); ++slot) {
                if (!day->FTournamentTimes->GetItem(slot)->HasTime())
                    continue;
                TSheetCellStyle s;
                s.ThinLeftBorder = first;
                // The partner's row closes the pair with a line.
                s.ThinBottomBorder = secondRow;
                s.RedFill = away && AvailabilityBitSet(away->ConvertedBits, slot);
                Book.WriteBlank(Sheet, row, col, s);
                first = false;
                ++col;
            }
        }
    }
};

void ExportStage(TXlsxWriter& book, const TTournament& t, TStage& stage, const QString& sheetName,
                 const QList<TPrintColumn>& fields, int sortNumber)
{
    // Rows 0 to 3 hold the tournament, the stage, the application with the website, and the
    // captions; entries start at row 4. Column 0 is the number and field f stands in column f + 1,
    // so with five fields the grid starts at column 6.
    TSheetWriter w{book, t, book.AddSheet(sheetName), fields};
    const QString title =
        (stage.FEvent ? stage.FEvent->FullName() : QString()) + QStringLiteral(" - ") + stage.FName;
    TSheetCellStyle name;
    name.Bold = true;
    name.FontSize = 12;
    book.WriteText(w.Sheet, 0, 0, t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString(),
                   name);
    TSheetCellStyle heading = name;
    heading.FontSize = 16;
    book.WriteText(w.Sheet, 1, 0, CleanSheetName(title), heading);
    book.WriteText(w.Sheet, 2, 0, ApplicationTitle() + QStringLiteral(" - ") + t.FWebsite);
    TSheetCellStyle captions;
    captions.Bold = true;
    captions.ThinBottomBorder = true;
    book.WriteText(w.Sheet, 3, 0, QStringLiteral("No."), captions);
    bool availability = false;
    for (int f = 0; f < fields.size(); ++f) {
        book.WriteText(w.Sheet, 3, f + 1, fields[f].Caption, captions);
        availability = availability || fields[f].ColumnID == 299;
    }
    w.GridColumn = int(fields.size()) + 1;

    // Has to come before the loop, which numbers the entries by their position in the list.
    SortStageEntries(*stage.FStageEntryList, sortNumber);
    const bool doubles = stage.FEvent && stage.FEvent->IsDoubles();
    // A doubles entry takes two rows, so entry i starts at row 4 + 2 * i: the third one at row 8.
    int row = 4;
    for (int i = 0; i < stage.FStageEntryList->Count(); ++i) {
        const TEntry* entry = stage.FStageEntryList->GetStageEntry(i)->FEntry;
        book.WriteNumber(w.Sheet, row, 0, i + 1);
        // Done once, at the first position and ahead of the null check, so that a missing first
        // entry does not cost the sheet its grid headings.
        if (availability && i == 0)
            w.WriteGridHeadings();
        // A missing entry keeps its number and leaves its one or two rows otherwise blank, so the
        // numbers after it still match the positions in the list.
        if (!entry) {
            row += doubles ? 2 : 1;
            continue;
        }
        for (int f = 0; f < fields.size(); ++f)
            if (entry->FPlayer1)
                w.WriteField(row, f + 1, fields[f], *entry, entry->FPlayer1, &stage, false);
        if (availability && entry->FPlayer1)
            w.WriteGridRow(row, *entry->FPlayer1, false);
        // The partner's row fills the player columns and leaves the others blank, since their
        // values already stand on the first row. A wanted partner is announced in the name column
        // (ID 4), so the remark does not appear when that column was not chosen.
        if (doubles) {
            for (int f = 0; f < fields.size(); ++f) {
                if (!IsPlayerColumn(fields[f].ColumnID))
                    continue;
                if (entry->FPlayer2)
                    w.WriteField(row + 1, f + 1, fields[f], *entry, entry->FPlayer2, &stage, true);
                else if (fields[f].ColumnID == 4 && entry->FPartnerWanted)
                    book.WriteText(w.Sheet, row + 1, f + 1, QStringLiteral("<Partner Wanted>"));
            }
            if (availability && entry->FPlayer2)
                w.WriteGridRow(row + 1, *entry->FPlayer2, true);
            row += 2;
        } else {
            ++row;
        }
    }
}

QList<TStage*> StagesWithEntries(const QList<TStage*>& stages)
{
    QList<TStage*> kept;
    for (TStage* stage : stages)
        if (stage && stage->FStageEntryList->Count() > 0)
            kept << stage;
    return kept;
}

} // namespace

void WriteEntriesWorkbook(const QString& fileName, const TTournament& tournament, const QList<TStage*>& stages,
                          const QList<TPrintColumn>& fields, int sortNumber)
{
    // The names are made from the filtered list, because names[s] must belong to kept[s]. Dropping
    // null or empty stages after the naming would shift the pairs.
    const QList<TStage*> kept = StagesWithEntries(stages);
    const QStringList names = EntrySheetNames(kept);
    TXlsxWriter book(fileName);
    for (int s = 0; s < kept.size(); ++s)
        ExportStage(book, tournament, *kept[s], names[s], fields, sortNumber);
    if (book.SheetCount() == 0)
        book.AddSheet(QStringLiteral("Sheet1"));
    book.Save();
}

// --- dialog

namespace {

QPushButton* EntriesButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Qt makes push buttons in a dialog auto-default, so a focused one would take the Enter key.
    // With that switched off, Enter goes to btnPreview, which the constructor marks as the
    // default.
    b->setAutoDefault(false);
    return b;
}

void CheckAll(QTreeWidget* list, bool checked)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

TStage* StageOf(const QTreeWidgetItem* item)
{
    // Reads back the pointer that FormCreate stored as void*. The cast is unchecked, so both
    // places must agree on the type. The row does not own the stage, which has to exist as long as
    // the dialog uses it.
    return static_cast<TStage*>(item->data(0, Qt::UserRole).value<void*>());
}

} // namespace

TfrmPrintEntries::TfrmPrintEntries(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrintEntries"));
    setWindowTitle(QStringLiteral("Print Entries"));
    auto* grid = new QGridLayout(this);

    auto* events = new QGroupBox(QStringLiteral("Select Events"), this);
    auto* eventsLayout = new QVBoxLayout(events);
    lvEvent = new QTreeWidget(events);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    lvEvent->setHeaderLabels({QStringLiteral("Event"), QStringLiteral("Entries")});
    lvEvent->headerItem()->setTextAlignment(1, Qt::AlignRight);
    lvEvent->setColumnWidth(0, 180);
    lvEvent->setColumnWidth(1, 90);
    // Both columns whole: a narrower list cut the count's heading to "Entri".
    lvEvent->setMinimumWidth(180 + 90 + lvEvent->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                             2 * lvEvent->frameWidth() + 4);
    lvEvent->setRootIsDecorated(false);
    eventsLayout->addWidget(lvEvent);
    auto* eventButtons = new QHBoxLayout;
    btnAllEvents = EntriesButton(events, "btnAllEvents", QStringLiteral("All"));
    btnNoneEvents = EntriesButton(events, "btnNoneEvents", QStringLiteral("None"));
    eventButtons->addWidget(btnAllEvents);
    eventButtons->addWidget(btnNoneEvents);
    eventButtons->addStretch();
    eventsLayout->addLayout(eventButtons);

    auto* fields = new QGroupBox(QStringLiteral("Select Fields"), this);
    auto* fieldsLayout = new QVBoxLayout(fields);
    lvFields = new QTreeWidget(fields);
    lvFields->setObjectName(QStringLiteral("lvFields"));
    lvFields->setHeaderLabels({QStringLiteral("Field")});
    lvFields->setColumnWidth(0, 150);
    lvFields->setRootIsDecorated(false);
    fieldsLayout->addWidget(lvFields);
    auto* fieldButtons = new QHBoxLayout;
    btnAllFields = EntriesButton(fields, "btnAllFields", QStringLiteral("All"));
    btnNoneFields = EntriesButton(fields, "btnNoneFields", QStringLiteral("None"));
    fieldButtons->addWidget(btnAllFields);
    fieldButtons->addWidget(btnNoneFields);
    fieldButtons->addStretch();
    fieldsLayout->addLayout(fieldButtons);

    grid->addWidget(events, 0, 0);
    grid->addWidget(fields, 0, 1);
    auto* orderRow = new QHBoxLayout;
    auto* orderLabel = new QLabel(QStringLiteral("Order:"), this);
    cbOrder = new QComboBox(this);
    cbOrder->setObjectName(QStringLiteral("cbOrder"));
    cbOrder->setMaxVisibleItems(15);
    orderLabel->setBuddy(cbOrder);
    orderRow->addWidget(orderLabel);
    orderRow->addWidget(cbOrder);
    orderRow->addStretch();
    grid->addLayout(orderRow, 1, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    btnPreview = EntriesButton(this, "btnPreview", QStringLiteral("Preview"));
    btnPreview->setDefault(true);
    btnPrint = EntriesButton(this, "btnPrint", QStringLiteral("Print"));
    btnExcel = EntriesButton(this, "btnExcel", QStringLiteral("Excel"));
    btnClose = EntriesButton(this, "btnClose", QStringLiteral("Close"));
    buttons->addStretch();
    for (QPushButton* b : {btnPreview, btnPrint, btnExcel, btnClose})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(btnAllEvents, &QPushButton::clicked, this, [this] { CheckAll(lvEvent, true); });
    connect(btnNoneEvents, &QPushButton::clicked, this, [this] { CheckAll(lvEvent, false); });
    connect(btnAllFields, &QPushButton::clicked, this, [this] { CheckAll(lvFields, true); });
    connect(btnNoneFields, &QPushButton::clicked, this, [this] { CheckAll(lvFields, false); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { PrintInschrijvingsLijsten(true); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintInschrijvingsLijsten(false); });
    connect(btnExcel, &QPushButton::clicked, this, &TfrmPrintEntries::ExportToExcel);
    connect(btnClose, &QPushButton::clicked, this, &TfrmPrintEntries::CloseClick);
    // Comes last because it fills the two lists and the order box created above.
    FormCreate();
}

void TfrmPrintEntries::FormCreate()
{
    // ::Tournament must be set before the dialog is created.
    const TTournament& t = *::Tournament;
    for (const TEvent* event : *t.Events) {
        for (int s = 0; s < event->FStages->Count(); ++s) {
            TStage* stage = event->FStages->GetStage(s);
            if (stage->FStageEntryList->Count() == 0)
                continue;
            auto* item = new QTreeWidgetItem(lvEvent);
            item->setText(0, event->FullName() + QStringLiteral(" - ") + stage->FName);
            item->setText(1, QString::number(stage->FStageEntryList->Count()));
            item->setTextAlignment(1, Qt::AlignRight);
            item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(stage));
            item->setData(1, Qt::UserRole, s);
            item->setCheckState(0, Qt::Unchecked);
        }
    }
    // FColumns and the rows of lvFields are filled in step. CheckedFields uses a row's position as
    // the index into FColumns, so the rows must not be sorted or filtered on their own.
    FColumns = OfferedEntryColumns(t);
    for (const TPrintColumn& column : FColumns) {
        auto* item = new QTreeWidgetItem(lvFields);
        item->setText(0, QString(column.Caption).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        item->setData(0, Qt::UserRole, column.ColumnID);
        item->setCheckState(0, Qt::Unchecked);
    }
    for (const TEntryOrder& order : OfferedEntryOrders(t))
        cbOrder->addItem(order.Caption, order.Number);
    cbOrder->setCurrentIndex(0);
    // A stored position outside the list leaves no order chosen.
    const int stored = Configuration().EntryOrder;
    cbOrder->setCurrentIndex(stored >= 0 && stored < cbOrder->count() ? stored : -1);
    bool any = false;
    // Each stored position is tested, as the list offered now can be shorter than the one it was
    // saved from. "0,3,x,99" ticks rows 0 and 3: x is not a number and 99 lies past the end.
    for (const QString& part : Configuration().EntryFields.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int position = part.trimmed().toInt(&ok);
        if (!ok || position < 0 || position >= lvFields->topLevelItemCount())
            continue;
        lvFields->topLevelItem(position)->setCheckState(0, Qt::Checked);
        any = true;
    }
    // With nothing usable stored the whole list is ticked, which is also the case after a close
    // with no field ticked.
    if (!any)
        CheckAll(lvFields, true);
}

void TfrmPrintEntries::SetEvent(const TEvent* event)
{
    // An event without a row, such as one whose stages have no entries, leaves the selection and
    // the focus as they were.
    for (int i = 0; i < lvEvent->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvEvent->topLevelItem(i);
        if (StageOf(item)->FEvent != event)
            continue;
        lvEvent->setCurrentItem(item);
        item->setSelected(true);
        lvEvent->scrollToItem(item);
        lvEvent->setFocus();
        return;
    }
}

QList<TStage*> TfrmPrintEntries::CheckedStages() const
{
    QList<TStage*> stages;
    for (int i = 0; i < lvEvent->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvEvent->topLevelItem(i);
        TStage* stage = StageOf(item);
        // The count is tested again because the rows date from the opening of the dialog, and a
        // stage may have lost its entries since then.
        if (item->checkState(0) == Qt::Checked && stage->FStageEntryList->Count() > 0)
            stages << stage;
    }
    return stages;
}

QList<TPrintColumn> TfrmPrintEntries::CheckedFields() const
{
    QList<TPrintColumn> fields;
    for (int i = 0; i < lvFields->topLevelItemCount(); ++i)
        if (lvFields->topLevelItem(i)->checkState(0) == Qt::Checked)
            fields << FColumns[i];
    return fields;
}

int TfrmPrintEntries::OrderNumber() const
{
    // No choice gives 0, the name order. The item's data is read because the position and the sort
    // number can differ.
    return cbOrder->currentIndex() < 0 ? 0 : cbOrder->currentData().toInt();
}

void TfrmPrintEntries::PrintInschrijvingsLijsten(bool preview)
{
    RunReportCommand({}, [this, preview](THourglass& hourglass) {
        const QList<TPrintColumn> fields = CheckedFields();
        const QList<TStage*> stages = CheckedStages();
        // The new order stays in the model: the roster shows it too.
        for (TStage* stage : stages)
            SortStageEntries(*stage->FStageEntryList, OrderNumber());
        // The report is built after the sorting, since it numbers and prints the entries as they
        // stand in the lists. The printer setup comes ahead of BuildColumns, which reads the
        // page's width and margins.
        TqrEntries report;
        SetupReportPrinter(report);
        report.BuildColumns(fields);
        report.Init(stages);
        hourglass.Reset();
        if (preview)
            PreviewReport(report);
        else
            report.Print();
    });
}

void TfrmPrintEntries::ExportToExcel()
{
    const TTournament& t = *::Tournament;
    const QString proposed = RemoveInvalidFileNameChars(
        QStringLiteral("Entries ") + (t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString()));
    const QString file = SaveFileNameWithExtension(this, QStringLiteral("Excel"), proposed,
                                                   QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
    // An empty name means that no file was chosen; nothing is sorted or written then.
    if (file.isEmpty())
        return;
    RunReportCommand({}, [this, &t, &file](THourglass&) {
        WriteEntriesWorkbook(file, t, CheckedStages(), CheckedFields(), OrderNumber());
    });
}

void TfrmPrintEntries::CloseClick()
{
    // Runs for the Close button alone: Escape and the window's own close button go through reject
    // and leave the stored choices as they were. Ticks in rows 0, 2 and 5 are stored as "0,2,5".
    QStringList positions;
    for (int i = 0; i < lvFields->topLevelItemCount(); ++i)
        if (lvFields->topLevelItem(i)->checkState(0) == Qt::Checked)
            positions << QString::number(i);
    Configuration().EntryFields = positions.join(QLatin1Char(','));
    // May be -1, in which case FormCreate leaves the order box without a choice next time.
    Configuration().EntryOrder = cbOrder->currentIndex();
    Configuration().Save();
    accept();
}
