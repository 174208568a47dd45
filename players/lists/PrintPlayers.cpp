/*
 * Offers the player fields a tournament can list, writes chosen ones to a spreadsheet and runs the
 * dialog that picks them. A field's numeric ID ties the parts together: PlayerFieldRows hands it
 * out, and WriteCell and the printed report turn it back into a player's value. In the dialog a
 * row of lvFields, an index into Fields and a position in the stored options are the same number,
 * so the three have to stay in step. PlayerList starts out as a new list and must be filled before
 * a preview or an export; both sort it in place first and then read the ticked fields.
 */
#include "players/lists/PrintPlayers.h"

#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Countries.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "model/finance/TournamentInformation.h"
#include "model/players/Clubs.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Organisations that write City, State, PostalCode.
bool PostalCodeLast(int organization)
{
    return organization == 17 || organization == 31 || organization == 138 || organization == 145;
}

// Without tournament information the name is empty, so the sheet's title cell gets empty text and
// the proposed file name starts from "Players " alone.
QString TournamentName(const TTournament& t)
{
    return t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString();
}

// Takes the code kept as item data in cbOrder, not the row number: "DOB" can stand in row 3 and
// still carry code 5. The list itself is reordered, and a code without a case leaves it as it was.
void SortByCode(TPlayerList& list, int code)
{
    switch (code) {
    case 0:
        list.SortName();
        break;
    case 1:
        list.SortNr();
        break;
    case 2:
        list.SortPostalCode();
        break;
    case 3:
        list.SortClub();
        break;
    case 4:
        list.SortCountry();
        break;
    case 5:
        list.SortDOB();
        break;
    default:
        break;
    }
}

// Gives the player's first answer to the entry form item, or null when there is none. Answers
// without a form item are passed over, so a returned one has FEntryFormItem set and WriteCell
// reads it without asking again.
const TPlayerEntryFormItem* ChoiceOf(const TPlayer& player, int itemID)
{
    for (const TPlayerEntryFormItem* choice : *player.FPlayerEntryFormItems)
        if (choice->FEntryFormItem && choice->FEntryFormItem->FID == itemID)
            return choice;
    return nullptr;
}

// One player's cell of the field in the sheet.
void WriteCell(TXlsxWriter& book, int sheet, int row, int col, const TPlayer& p, int id)
{
    // Zero leaves the cell untouched, so a player without entries or without anything due shows a
    // blank. Fields where zero should be seen call WriteNumber directly.
    auto numberOrEmpty = [&](double value) {
        if (value != 0)
            book.WriteNumber(sheet, row, col, value);
    };
    // A date value of 0 counts as no date; written out, it would appear as a real day.
    auto dateOrEmpty = [&](TDateTime value) {
        if (value != 0)
            book.WriteDate(sheet, row, col, value);
    };
    // IDs above 100000 stand for entry form items: 100007 is the item whose FID is 7. A player who
    // gave no answer to it keeps an empty cell.
    if (id > 100000) {
        const TPlayerEntryFormItem* choice = ChoiceOf(p, id - 100000);
        if (!choice)
            return;
        // The item's type decides the kind of cell, so numbers and yes/no answers stay usable as
        // such in the sheet. The printed list shows the same yes/no answer as the words "Yes" or
        // "No". Other types write nothing.
        switch (choice->FEntryFormItem->FFieldType) {
        case efNumber:
            book.WriteNumber(sheet, row, col, choice->FQuantity);
            break;
        case efText:
            book.WriteText(sheet, row, col, choice->FText);
            break;
        case efYesNo:
            book.WriteBoolean(sheet, row, col, choice->FQuantity != 0);
            break;
        default:
            break;
        }
        return;
    }
    // Cases are needed just for fields that should become real numbers or dates, or that are put
    // together here; the rest fall to the default and go in as text.
    switch (id) {
    case 1:
        book.WriteNumber(sheet, row, col, p.FID);
        return;
    case 12:
        dateOrEmpty(p.FDateOfBirth);
        return;
    case 27:
        numberOrEmpty(p.FEntries->Count());
        return;
    case 28:
        numberOrEmpty(p.TotalFee().ToDouble());
        return;
    case 29:
        numberOrEmpty(p.AmountDue().ToDouble());
        return;
    case 30:
        dateOrEmpty(p.FEntryDate);
        return;
    case 43:
        book.WriteNumber(sheet, row, col, p.NotAvailablePercentage(false));
        return;
    case 45:
        numberOrEmpty(p.FBackNr);
        return;
    case 52:
        book.WriteNumber(sheet, row, col, p.CurrentWeight());
        return;
    case 99: {
        // Sorts the player's own entry list, which p being const does not prevent because FEntries
        // is a pointer. The new order stays after the export.
        p.FEntries->SortEventOrder();
        QStringList names;
        for (const TEntry* entry : *p.FEntries)
            if (entry->FEvent)
                names << entry->FEvent->FullName();
        // All events share one cell here, while the printed list gives each entry its own line and
        // names the partner. Entries without an event are left out, so two events give "A, B".
        book.WriteText(sheet, row, col, names.join(QStringLiteral(", ")));
        return;
    }
    case 125:
        // A player without a QVR record gets a written 0, not a blank.
        book.WriteNumber(sheet, row, col, p.FTPlayerQVR ? p.FTPlayerQVR->FQVRSinglesPoints : 0);
        return;
    case 126:
        book.WriteNumber(sheet, row, col, p.FTPlayerQVR ? p.FTPlayerQVR->FQVRDoublesPoints : 0);
        return;
    default: {
        // Gender gives "M"/"F", the memo its line breaks as blanks, the rest the column's text.
        const QString text = p.GetStringValue(id);
        if (!text.isEmpty())
            book.WriteText(sheet, row, col, text);
        return;
    }
    }
}

} // namespace

// Builds the rows from the tournament's sport, organisation and options. Their order matters
// beyond display: the dialog stores ticks as positions in this list, so a row added in the middle
// shifts the meaning of the positions after it. The IDs must match those known to WriteCell and to
// the report.
QList<TPlayerField> PlayerFieldRows(const TTournament& t)
{
    const int organization = t.FOrganization;
    const bool judo = t.FSport == spJudo;
    const bool postalLast = PostalCodeLast(organization);
    QList<TPlayerField> rows;
    // The name appears in the dialog's list, the header above the column; "same" serves fields
    // where both are equal.
    auto add = [&rows](int id, const QString& name, const QString& header, int width) {
        rows << TPlayerField{id, name, header, width};
    };
    auto same = [&add](int id, const QString& name, int width) { add(id, name, name, width); };
    same(1, QStringLiteral("No."), 37);
    if (t.FUseBackNr)
        add(45, QStringLiteral("BackNr"), QStringLiteral("Back nr"), 40);
    same(39, QStringLiteral("Name"), 100);
    same(40, QStringLiteral("Firstname"), 80);
    add(41, QStringLiteral("Middle name"), QStringLiteral("Middlename"), 40);
    same(3, QStringLiteral("Address"), 200);
    add(91, QStringLiteral("Address 2"), QStringLiteral("Address2"), 150);
    add(92, QStringLiteral("Address 3"), QStringLiteral("Address3"), 150);
    // The postal code enters once, either here before the city or below after the state.
    // Organisation 17, for example, gets City, State, Postal Code. Both places use ID 4, so the
    // value shown does not depend on the position.
    if (!postalLast)
        add(4, QStringLiteral("Postal Code"), QStringLiteral("Postalcode"), 60);
    same(5, QStringLiteral("City"), 130);
    same(6, organization == KOrganizationLTA ? QStringLiteral("County") : QStringLiteral("State"), 37);
    if (postalLast)
        add(4, QStringLiteral("Postal Code"), QStringLiteral("Postalcode"), 60);
    same(7, QStringLiteral("Country"), 100);
    same(8, QStringLiteral("Phone Home"), 90);
    same(9, QStringLiteral("Phone Work"), 90);
    same(10, QStringLiteral("Mobile"), 90);
    add(11, QStringLiteral("E-mail"), QStringLiteral("Email"), 200);
    same(12, QStringLiteral("DOB"), 80);
    same(13, QStringLiteral("Gender"), 20);
    same(14, IsFederationEdition(Edition()) ? QStringLiteral("QVFID") : QStringLiteral("Member ID"), 80);
    if (t.FShowForeignID)
        same(53, QStringLiteral("ForeignID"), 120);
    if (ShowClubColumns) {
        same(15, QStringLiteral("Club"), 130);
        same(16, QStringLiteral("District"), 40);
    }
    if (organization == KOrganizationLTA)
        add(35, QStringLiteral("Play County"), QStringLiteral("Pl.Cty"), 40);
    // The level options nest: the second and third level appear only when levels are in use at all
    // and the tournament has switched them on. The ratings below work the same way.
    if (UseLevel) {
        if (judo)
            same(17, LevelTerm, 20);
        else
            add(17, QStringLiteral("SL"), QStringLiteral("Level1"), 20);
        if (t.FUseDoublesLevel)
            add(18, QStringLiteral("DL"), QStringLiteral("Level2"), 20);
        if (t.FUseMixedLevel)
            add(19, QStringLiteral("ML"), QStringLiteral("Level3"), 20);
    }
    if (UseRating) {
        add(20, QStringLiteral("Rating 1"), QStringLiteral("Rating1"), 40);
        if (t.FUseDoublesRating)
            add(21, QStringLiteral("Rating 2"), QStringLiteral("Rating2"), 40);
        if (t.FUseMixedRating)
            add(22, QStringLiteral("Rating 3"), QStringLiteral("Rating3"), 40);
        if (organization == KOrganizationKNLTB)
            add(63, QStringLiteral("Rating P"), QStringLiteral("RatingP"), 40);
    }
    if (UseQVR) {
        same(125, QStringLiteral("QVR S"), 40);
        same(126, QStringLiteral("QVR D"), 40);
    }
    add(27, QStringLiteral("Num. Events"), QStringLiteral("Ev."), 30);
    // In the printed list this row makes no column but turns on the events band, so its width is
    // not used there. In the sheet it is an ordinary column.
    same(99, QStringLiteral("Events"), 30);
    add(43, QStringLiteral("Availability"), QStringLiteral("Av."), 30);
    if (organization == 1 || organization == KOrganizationKNLTB)
        add(47, QStringLiteral("Play prev. week"), QStringLiteral("PrWk"), 40);
    same(30, QStringLiteral("Entry Date"), 100);
    same(42, QStringLiteral("Entry Info"), 250);
    same(61, QStringLiteral("Entry Method"), 80);
    same(28, QStringLiteral("Fee"), 50);
    same(29, QStringLiteral("Due"), 50);
    same(26, QStringLiteral("Memo"), 250);
    if (UsePlayerValidation)
        same(103, QStringLiteral("Validation"), 160);
    if (judo)
        same(52, QStringLiteral("Weight"), 60);
    if (UseParaClasses) {
        same(59, QStringLiteral("Para Class"), 50);
        same(60, QStringLiteral("Para Status"), 50);
    }
    // The offset keeps form items clear of the built-in IDs. WriteCell and TqrPlayers::CellText
    // subtract the same 100000 and test for greater than it, so the three places must change
    // together.
    for (const TEntryFormItem* item : *t.EntryFormItems)
        same(100000 + item->FID, item->FFieldName, 80);
    return rows;
}

// Rows 0 to 2 hold the tournament, the title and the program with the website, row 3 the headers,
// and the players follow from row 4. Players are written in the order they arrive, so the caller
// sorts first.
void WritePlayersWorkbook(const QString& fileName, const TTournament& t, const TPlayerList& players,
                          const QList<TPlayerField>& fields)
{
    TXlsxWriter book(fileName);
    const int sheet = book.AddSheet(QStringLiteral("Players"));
    TSheetCellStyle title;
    title.Bold = true;
    title.FontSize = 12;
    book.WriteText(sheet, 0, 0, TournamentName(t), title);
    title.FontSize = 16;
    book.WriteText(sheet, 1, 0, QStringLiteral("Players"), title);
    book.WriteText(sheet, 2, 0, ApplicationTitle() + QStringLiteral(" - ") + t.FWebsite);
    TSheetCellStyle header;
    header.Bold = true;
    header.ThinBottomBorder = true;
    for (int col = 0; col < fields.size(); ++col)
        book.WriteText(sheet, 3, col, fields[col].Header, header);
    // Player 0 lands in row 4, player 1 in row 5. The column is the field's place in the list
    // passed in, which keeps values under their headers even where WriteCell leaves a cell empty.
    for (int i = 0; i < players.Count(); ++i)
        for (int col = 0; col < fields.size(); ++col)
            WriteCell(book, sheet, 4 + i, col, *players.GetPlayer(i), fields[col].ID);
    book.AutoFitColumns(sheet, 1, 40);
    book.Save();
}

TfrmPrintPlayers::TfrmPrintPlayers(QWidget* parent) : QDialog(parent), PlayerList(std::make_unique<TPlayerList>())
{
    setObjectName(QStringLiteral("frmPrintPlayers"));
    setWindowTitle(QStringLiteral("Print Players"));
    setProperty("HelpContext", 16040);

    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("Select Fields"), this));
    lvFields = new QListWidget(this);
    lvFields->setObjectName(QStringLiteral("lvFields"));
    root->addWidget(lvFields, 1);
    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(new QLabel(QStringLiteral("Order:"), this));
    cbOrder = new QComboBox(this);
    cbOrder->setObjectName(QStringLiteral("cbOrder"));
    orderRow->addWidget(cbOrder, 1);
    root->addLayout(orderRow);
    // Takes the member pointer by reference, so one call both sets the member and returns the
    // button for the layout.
    auto button = [this](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default in Qt, and Enter would press whichever has the
        // focus. With that off, Enter goes to Preview, the default set below.
        b->setAutoDefault(false);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(btnAll, "btnAll", QStringLiteral("All")));
    buttons->addWidget(button(btnNone, "btnNone", QStringLiteral("None")));
    buttons->addStretch(1);
    buttons->addWidget(button(btnPreview, "btnPreview", QStringLiteral("Preview")));
    buttons->addWidget(button(btnExcel, "btnExcel", QStringLiteral("Excel")));
    buttons->addWidget(button(btnClose, "btnClose", QStringLiteral("Close")));
    btnPreview->setDefault(true);
    // Escape on its own would reject the dialog and store nothing. As the button's shortcut it
    // runs CloseClick, so the fields and the order are saved.
    btnClose->setShortcut(Qt::Key_Escape);
    root->addLayout(buttons);

    auto setAll = [this](bool checked) {
        for (int i = 0; i < lvFields->count(); ++i)
            lvFields->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    };
    connect(btnAll, &QPushButton::clicked, this, [setAll] { setAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [setAll] { setAll(false); });
    connect(btnPreview, &QPushButton::clicked, this, &TfrmPrintPlayers::PreviewClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmPrintPlayers::ExcelClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmPrintPlayers::CloseClick);

    // FormCreate
    if (::Tournament)
        Fields = PlayerFieldRows(*::Tournament);
    // One item per field in the same order, since TickedFields uses the row as an index into
    // Fields. Without a tournament both stay empty.
    for (const TPlayerField& field : Fields) {
        auto* item = new QListWidgetItem(field.Name, lvFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The number beside each caption is the code for SortByCode. It travels as item data because
    // the rows differ between editions.
    const QList<QPair<QString, int>> orders = Edition() == 0
                                                  ? QList<QPair<QString, int>>{{QStringLiteral("Name"), 0},
                                                                               {QStringLiteral("No."), 1},
                                                                               {QStringLiteral("Postal Code"), 2},
                                                                               {QStringLiteral("Club"), 3},
                                                                               {QStringLiteral("Country"), 4}}
                                                  : QList<QPair<QString, int>>{{QStringLiteral("Name"), 0},
                                                                               {QStringLiteral("No."), 1},
                                                                               {QStringLiteral("Country"), 4},
                                                                               {QStringLiteral("DOB"), 5}};
    for (const auto& [caption, code] : orders)
        cbOrder->addItem(caption, code);
    cbOrder->setCurrentIndex(0);
    // The stored order is a row, not a sort code: 3 means Club in edition 0 and DOB in the others.
    // A row the list does not have leaves Name selected.
    const int stored = Configuration().PlayerOrder;
    if (stored >= 0 && stored < cbOrder->count())
        cbOrder->setCurrentIndex(stored);
    // Positions count from 0 and are separated by commas. With "0, 3,x" the rows 0 and 3 are
    // ticked and the x is skipped, as is any position beyond the list.
    for (const QString& part : Configuration().PlayerFields.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int position = part.trimmed().toInt(&ok);
        if (ok && position >= 0 && position < lvFields->count())
            lvFields->item(position)->setCheckState(Qt::Checked);
    }
    // Nothing ticked, whether from a first start or because "None" was stored, becomes everything
    // ticked.
    if (TickedFields().isEmpty())
        setAll(true);
    resize(360, 520);
}

// Defined here because the header only forward-declares TPlayerList, and unique_ptr needs the full
// type to delete it.
TfrmPrintPlayers::~TfrmPrintPlayers() = default;

// Returns the fields in list order, whatever order they were ticked in.
QList<TPlayerField> TfrmPrintPlayers::TickedFields() const
{
    QList<TPlayerField> ticked;
    for (int i = 0; i < lvFields->count(); ++i)
        if (lvFields->item(i)->checkState() == Qt::Checked)
            ticked << Fields[i];
    return ticked;
}

void TfrmPrintPlayers::SortPlayers()
{
    if (cbOrder->currentIndex() >= 0)
        SortByCode(*PlayerList, cbOrder->currentData().toInt());
}

// The printer is set up before LayoutFields, which reads the page width and margins to decide
// where columns wrap. The report keeps a bare pointer to PlayerList, so it must not outlive the
// dialog's list.
std::unique_ptr<TqrPlayers> TfrmPrintPlayers::MakeReport()
{
    SortPlayers();
    auto report = std::make_unique<TqrPlayers>();
    SetupReportPrinter(*report);
    report->LayoutFields(TickedFields());
    report->Init(PlayerList.get());
    return report;
}

void TfrmPrintPlayers::PreviewClick()
{
    // Each preview builds a new report, because LayoutFields adds cells to those already there and
    // would double the columns of a used one.
    RunReportCommand({}, [this](THourglass& hourglass) {
        std::unique_ptr<TqrPlayers> report = MakeReport();
        hourglass.Reset();
        PreviewReport(*report);
    });
}

// False covers three cases: no tournament, no file chosen, and a sheet error, which is shown to
// the user first. Sorting waits until a file is chosen, so cancelling leaves the list's order
// alone.
bool TfrmPrintPlayers::ExcelClick()
{
    if (!::Tournament)
        return false;
    const QString fileName = SaveFileNameWithExtension(
        this, QStringLiteral("Excel"),
        RemoveInvalidFileNameChars(QStringLiteral("Players") + QStringLiteral(" ") + TournamentName(*::Tournament)),
        QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
    if (fileName.isEmpty())
        return false;
    SortPlayers();
    try {
        WritePlayersWorkbook(fileName, *::Tournament, *PlayerList, TickedFields());
    } catch (const ESheetError& error) {
        ShowError(error.Message());
        return false;
    }
    return true;
}

// Writes what the constructor reads back: ticked rows 0, 2 and 5 become "0,2,5", and the order is
// kept as the combo box row. Closing the window by its frame does not come through here and stores
// nothing.
void TfrmPrintPlayers::CloseClick()
{
    QStringList positions;
    for (int i = 0; i < lvFields->count(); ++i)
        if (lvFields->item(i)->checkState() == Qt::Checked)
            positions << QString::number(i);
    Configuration().PlayerFields = positions.join(QLatin1Char(','));
    Configuration().PlayerOrder = cbOrder->currentIndex();
    Configuration().Save();
    accept();
}
