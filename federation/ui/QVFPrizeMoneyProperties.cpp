/*
 * Shows and edits the prize money of one player in a dialog of two round lists and a grid.
 * SetPlayer copies the player into the input cells, CalculateGrid turns those cells into the two
 * calculated columns and keeps the result in Grid, and SavePlayer writes Grid and the text cells
 * back to the player. FFilling is raised while the code itself writes cells, so that only the
 * user's edits start a calculation. FEditRow and FEditText hold text still being typed, which the
 * cell does not have yet. SetPlayer has to run before the dialog is shown, as the constructor
 * knows no player.
 */
#include "federation/ui/QVFPrizeMoneyProperties.h"

#include "database/DatamodSettings.h"
#include "federation/ReportPrizeMoneyReceipt.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "views/players/PlayerLaunchers.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These positions also index KColumnWidths, and the grid is created and walked with a literal 5,
// so a new column needs changes in all of these places.
constexpr int ColCaption = 0;
constexpr int ColUnit = 1;
constexpr int ColInput = 2;
constexpr int ColTable = 3;
constexpr int ColLocal = 4;

// Indexed by grid row, so the order must follow the pg row constants. Row 0 is empty here because
// SetPlayer writes the column headings there.
const char* const KCaptions[PrizeMoneyGridRowCount] = {"",
                                                       "Singles",
                                                       "Doubles",
                                                       "Prize Money Total",
                                                       "Tax %",
                                                       "Fixed Tax Amount",
                                                       "Entry Fee",
                                                       "Total After Taxes and Fees",
                                                       "Fines Deductions",
                                                       "Other Items Paid by Player",
                                                       "Description",
                                                       "Other Items Collected by Player",
                                                       "Description",
                                                       "Total Amount",
                                                       "Total Paid",
                                                       "Comment"};

// Pixels per column. For the captions and units this is a minimum that FitGrid may widen; the
// other three stay at 78.
const int KColumnWidths[] = {160, 36, 78, 78, 78};

// Green marks the two amounts that the round lists fill in, yellow the remaining input cells.
const QColor KRoundInput(153, 255, 153);
const QColor KOtherInput(255, 255, 153);

bool BoldRow(int row)
{
    return row == pgTotal || row == pgAfterTaxesAndFee || row == pgGrandTotal || row == pgTotalPaid;
}

// Used for the tax percentages, which are plain doubles; the money amounts go through
// PrizeMoneyText instead.
QString GridNumber(double value)
{
    return FloatToStrFixed(value, 15, 2);
}

// What the player still owes in fines beyond what was taken from the prize money.
Currency FinesBalance(const TPlayer& p)
{
    // With fines of 100, a further 50 due, 30 paid in cash and 20 deducted, 100 + 50 - 30 - 20
    // leaves 100. The deduction is the one stored in the player, not the text of the grid cell.
    return p.FCodeViolations->TotalFines() + p.FTotalAmountDue - p.FPaidInCash - p.FPrizeMoneyDeductionUSD;
}

// Reports every keystroke in a cell's editor, so that the figures follow the typing and not only the end
// of the edit.
class TGridEditDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The row alone identifies the cell, because only cells of the input column are made editable.
    std::function<void(int row, const QString& text)> OnEdit;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int row = index.row();
            // textEdited is emitted for typing but not for setText, so loading the cell's text
            // into the editor reports nothing. With the editor as context, the connection ends
            // when the editor is destroyed.
            QObject::connect(line, &QLineEdit::textEdited, line, [this, row](const QString& text) {
                if (OnEdit)
                    OnEdit(row, text);
            });
        }
        return editor;
    }
};

} // namespace

// Builds the widgets, gives every grid cell an item and connects the signals. Everything that
// depends on the player, including the entries of the round lists, is left to SetPlayer.
TfrmQVFPrizeMoneyProperties::TfrmQVFPrizeMoneyProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQVFPrizeMoneyProperties"));
    setWindowTitle(QStringLiteral("Prize Money Properties"));

    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    lblMemberID = new QLabel(this);
    lblMemberID->setObjectName(QStringLiteral("lblMemberID"));
    lblSingles = new QLabel(QStringLiteral("Singles:"), this);
    lblSingles->setObjectName(QStringLiteral("lblSingles"));
    lblDoubles = new QLabel(QStringLiteral("Doubles:"), this);
    lblDoubles->setObjectName(QStringLiteral("lblDoubles"));
    lblSinglesDraws = new QLabel(this);
    lblSinglesDraws->setObjectName(QStringLiteral("lblSinglesDraws"));
    lblDoublesDraws = new QLabel(this);
    lblDoublesDraws->setObjectName(QStringLiteral("lblDoublesDraws"));
    cbSinglesRound = new QComboBox(this);
    cbSinglesRound->setObjectName(QStringLiteral("cbSinglesRound"));
    cbDoublesRound = new QComboBox(this);
    cbDoublesRound->setObjectName(QStringLiteral("cbDoublesRound"));

    StringGrid1 = new QTableWidget(PrizeMoneyGridRowCount, 5, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers include a change of the current cell, so moving to an input cell is enough to
    // start editing it.
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The unit column is wide enough for a currency code in the 8 point cells.
    for (int c = 0; c < 5; ++c)
        StringGrid1->setColumnWidth(c, KColumnWidths[c]);
    for (int r = 0; r < PrizeMoneyGridRowCount; ++r) {
        // The two taller rows make room for the 10 point font that PaintCells gives them.
        StringGrid1->setRowHeight(r, r == pgGrandTotal || r == pgTotalPaid ? 20 : 16);
        for (int c = 0; c < 5; ++c) {
            // No cell may be left without an item: PaintCells uses the items without testing for
            // null. The table owns them once they are set.
            auto* item = new QTableWidgetItem;
            // Cells without input stay enabled so that they can still become current;
            // StringGrid1SelectCell then passes the move on to an input cell.
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (c == ColInput && IsPrizeMoneyInputRow(r))
                flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
            item->setFlags(flags);
            item->setTextAlignment((c <= ColUnit ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            StringGrid1->setItem(r, c, item);
        }
    }
    // The whole grid shows at once: no scrolling.
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitGrid();

    Button4 = new QPushButton(QStringLiteral("Auto Result"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    // The caption shows one ampersand.
    Button1 = new QPushButton(QStringLiteral("Flags && Fines"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("OK"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button5 = new QPushButton(QStringLiteral("Preview"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button6 = new QPushButton(QStringLiteral("Print"), this);
    Button6->setObjectName(QStringLiteral("Button6"));

    auto* rounds = new QGridLayout;
    rounds->addWidget(lblSingles, 0, 0);
    rounds->addWidget(cbSinglesRound, 0, 1);
    rounds->addWidget(lblSinglesDraws, 1, 1);
    rounds->addWidget(lblDoubles, 0, 2);
    rounds->addWidget(cbDoublesRound, 0, 3);
    rounds->addWidget(lblDoublesDraws, 1, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(Button4);
    side->addWidget(Button1);
    side->addStretch();
    side->addWidget(Button5);
    side->addWidget(Button6);
    side->addWidget(Button3);
    side->addWidget(Button2);
    auto* body = new QHBoxLayout;
    body->addWidget(StringGrid1, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(lblMemberID);
    layout->addLayout(rounds);
    layout->addLayout(body);

    // activated is emitted only for a choice by the user, not for setCurrentIndex. SetPlayer can
    // therefore select the stored rounds without replacing the stored amounts by those of the
    // table. Both lists share one handler, which works out both amounts.
    connect(cbSinglesRound, &QComboBox::activated, this, [this] { cbSinglesRoundChange(); });
    connect(cbDoublesRound, &QComboBox::activated, this, [this] { cbSinglesRoundChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Cancel drops what is in the cells, but not what Preview or Print has already saved to the
    // player.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button5, &QPushButton::clicked, this, [this] { PrintReceipt(true); });
    connect(Button6, &QPushButton::clicked, this, [this] { PrintReceipt(false); });
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                StringGrid1SelectCell(row, column, previousRow, previousColumn);
            });
    // itemChanged also comes for fonts and colours and for the calculated texts. Without the
    // FFilling test, CalculateGrid would set itself off again through its own writes.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (FFilling || item->column() != ColInput)
            return;
        // The cell now holds the finished text, so the typed copy must no longer take its place.
        FEditRow = -1;
        CalculateGrid();
    });
    // setItemDelegate does not take ownership; the grid as parent is what deletes the delegate.
    auto* delegate = new TGridEditDelegate(StringGrid1);
    // While the editor is open the cell still holds the old text, so the typed text is kept aside
    // for CalculateGrid to use for this row.
    delegate->OnEdit = [this](int row, const QString& text) {
        FEditRow = row;
        FEditText = text;
        CalculateGrid();
    };
    // An edit given up leaves the cell as it was.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
        // A commit that changed the text has already reset FEditRow through itemChanged. What
        // remains is an edit that was cancelled or that ended with the same text as before, for
        // which no itemChanged comes.
        if (FEditRow < 0)
            return;
        FEditRow = -1;
        CalculateGrid();
    });
    StringGrid1->setItemDelegate(delegate);
    // Without the flags dialog there is nothing to open.
    Button1->setEnabled(Launchers().Has(PlayerQVFFlagsName()));
}

// Runs the dialog modally. The result is not passed on: the player is changed in place by
// SavePlayer, so a caller cannot tell from here whether anything was saved.
void TfrmQVFPrizeMoneyProperties::Execute(QWidget* parent, TPlayer* player)
{
    TfrmQVFPrizeMoneyProperties dialog(parent);
    dialog.SetPlayer(player);
    dialog.exec();
}

// Takes the column first and then the row, the reverse of QTableWidget::item. A cell without an
// item reads as empty text.
QString TfrmQVFPrizeMoneyProperties::Cell(int column, int row) const
{
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

// Column first, as in Cell. Changing a text emits itemChanged, so code that writes the input
// column raises FFilling around the call and calculates once afterwards.
void TfrmQVFPrizeMoneyProperties::SetCell(int column, int row, const QString& text)
{
    if (QTableWidgetItem* item = StringGrid1->item(row, column))
        item->setText(text);
}

// Falls back to US dollars when the player has no tournament information.
TPrizeMoneyCurrency TfrmQVFPrizeMoneyProperties::TableCurrency() const
{
    return TournamentInformation ? TournamentInformation->FPrizeMoneyCurrency : pmUSD;
}

// Loads the player into the dialog: first the lists and headings, then the stored values, and one
// calculation at the end. Without a player it stops early and leaves the cells as they are.
void TfrmQVFPrizeMoneyProperties::SetPlayer(TPlayer* player)
{
    Player = player;
    // Cleared before the test for a player, so that the information of an earlier player cannot
    // remain in use.
    TournamentInformation = nullptr;
    if (!Player)
        return;
    const TTournament* t = Player->GetTournament();
    if (t)
        TournamentInformation = Player->FGender == gdWomen ? t->WomensInformation : t->MensInformation;
    // Stays raised until all cells are filled; otherwise each input cell written below would start
    // a calculation on half-loaded values.
    FFilling = true;
    QString name = Player->LFName();
    if (Player->FCountry)
        name += QLatin1Char(' ') + Player->FCountry->FCode;
    lblName->setText(name);
    lblMemberID->setText(Player->FMemberID);

    // Emptied first, so that a second call does not add the rounds twice.
    cbSinglesRound->clear();
    for (const TPrizeRoundItem& item : SinglesRoundItems())
        cbSinglesRound->addItem(QString::fromLatin1(item.Text), item.Code);
    cbDoublesRound->clear();
    for (const TPrizeRoundItem& item : DoublesRoundItems())
        cbDoublesRound->addItem(QString::fromLatin1(item.Text), item.Code);
    StringGrid1->setCurrentCell(pgEntryFee, ColInput);

    const QString currency = TournamentInformation ? TournamentInformation->FCurrency : QString();
    const QString table = TableCurrency() == pmEUR ? QStringLiteral("EUR") : QStringLiteral("USD");
    SetCell(ColInput, 0, QStringLiteral("INPUT"));
    SetCell(ColTable, 0, QStringLiteral("USD"));
    SetCell(ColLocal, 0, currency);
    for (int r = 1; r < PrizeMoneyGridRowCount; ++r)
        SetCell(ColCaption, r, QString::fromLatin1(KCaptions[r]));
    for (int r : {int(pgSingles), int(pgDoubles)})
        SetCell(ColUnit, r, table);
    SetCell(ColUnit, pgTaxPercentage, QStringLiteral("%"));
    for (int r :
         {int(pgTaxAmount), int(pgEntryFee), int(pgOtherItemsPaid), int(pgOtherItemsCollected), int(pgTotalPaid)})
        SetCell(ColUnit, r, currency);
    SetCell(ColUnit, pgFinesDeduction, QStringLiteral("USD"));
    SetCell(ColInput, pgComment, Player->FPrizeMoneyComment);

    // The draws the player has played in, by kind.
    QStringList singles, doubles;
    // Entries without an event or without matches do not count. The names are read match by match,
    // so an entry with matches in two draws lists both, while three matches in one draw give a
    // single line.
    for (const TEntry* entry : *Player->FEntries) {
        if (!entry->FEvent || !entry->FMatches || entry->FMatches->Count() == 0)
            continue;
        QStringList& codes = entry->FEvent->IsDoubles() ? doubles : singles;
        for (const TMatch* m : *entry->FMatches)
            if (!codes.contains(m->ShortEventName()))
                codes << m->ShortEventName();
    }
    lblSinglesDraws->setText(singles.join(QLatin1Char('\n')));
    lblDoublesDraws->setText(doubles.join(QLatin1Char('\n')));
    // A list without draws is only disabled. Its stored round is still selected below and
    // ReadRounds still reads it, so saving does not lose the code.
    lblSingles->setEnabled(!singles.isEmpty());
    cbSinglesRound->setEnabled(!singles.isEmpty());
    lblDoubles->setEnabled(!doubles.isEmpty());
    cbDoublesRound->setEnabled(!doubles.isEmpty());

    SelectRound(cbSinglesRound, Player->FSinglesRound);
    SelectRound(cbDoublesRound, Player->FDoublesRound);

    SetCell(ColInput, pgSingles, PrizeMoneyText(Player->FPrizeMoneySinglesInput));
    SetCell(ColInput, pgDoubles, PrizeMoneyText(Player->FPrizeMoneyDoublesInput));
    SetCell(ColInput, pgTaxPercentage, GridNumber(Player->FTaxPercentage));
    SetCell(ColInput, pgTaxAmount, PrizeMoneyText(Player->FTaxAmount));
    SetCell(ColInput, pgEntryFee, PrizeMoneyText(Player->FQVFEntryFee));
    SetCell(ColInput, pgFinesDeduction, PrizeMoneyText(Player->FPrizeMoneyDeductionUSD));
    SetCell(ColInput, pgOtherItemsPaid, PrizeMoneyText(Player->FOtherItemsPaid));
    SetCell(ColInput, pgOtherItemsPaidDescription, Player->FOtherItemsPaidDescription);
    SetCell(ColInput, pgOtherItemsCollected, PrizeMoneyText(Player->FOtherItemsCollected));
    SetCell(ColInput, pgOtherItemsCollectedDescription, Player->FOtherItemsCollectedDescription);
    SetCell(ColInput, pgTotalPaid, PrizeMoneyText(Player->FTotalPrizeMoneyPaid));

    // A fresh player with a nationality is proposed the tax of residents or of foreigners; the player keeps
    // his stored percentage until the dialog is saved.
    if (Player->FTaxPercentage == 0 && cbSinglesRound->currentIndex() < 1 && cbDoublesRound->currentIndex() < 1 &&
        Player->FTotalPrizeMoneyPaid.IsZero() && Player->FCountry && TournamentInformation) {
        // The nationality is compared without regard to case: with "SUI" as the host nation, a
        // player with the code "sui" gets the resident tax. The proposal goes into the cell only,
        // yet the calculation below already uses it.
        const QString host = ReadSettingString(QStringLiteral("HostNation"), QString());
        const bool resident = Player->FCountry->FCode.compare(host, Qt::CaseInsensitive) == 0;
        SetCell(ColInput, pgTaxPercentage,
                GridNumber(resident ? TournamentInformation->FResidentTax : TournamentInformation->FNonResidentTax));
    }
    FFilling = false;
    // Must come before FitGrid: PaintCells, called from here, sets the fonts with which FitGrid
    // measures the texts.
    CalculateGrid();
    FitGrid();
}

// Widens the first two columns where needed, then makes the sum of columns, rows and frame the
// minimum size of the grid. As the scroll bars are off, a smaller grid would hide cells. At the
// design widths the columns take 160 + 36 + 3 * 78 = 430 pixels.
void TfrmQVFPrizeMoneyProperties::FitGrid()
{
    // The captions and units keep their design widths unless a text needs more: "Total After Taxes and
    // Fees" in bold, or the currency code of the 10 point total rows, shows whole instead of ending in "...".
    for (int c : {ColCaption, ColUnit}) {
        // Starts from the design width on each call, so a column widened for one player can shrink
        // again for the next. With the 12 pixels of margin, a caption 175 wide needs 187, while
        // one of 140 stays at 160.
        int needed = KColumnWidths[c];
        for (int r = 0; r < PrizeMoneyGridRowCount; ++r) {
            const QTableWidgetItem* item = StringGrid1->item(r, c);
            if (item && !item->text().isEmpty())
                needed = std::max(needed, QFontMetrics(item->font()).horizontalAdvance(item->text()) + 12);
        }
        StringGrid1->setColumnWidth(c, needed);
    }
    int gridWidth = 2 * StringGrid1->frameWidth() + 2;
    for (int c = 0; c < 5; ++c)
        gridWidth += StringGrid1->columnWidth(c);
    int gridHeight = 2 * StringGrid1->frameWidth() + 2;
    for (int r = 0; r < PrizeMoneyGridRowCount; ++r)
        gridHeight += StringGrid1->rowHeight(r);
    StringGrid1->setMinimumSize(gridWidth, gridHeight);
}

// A code that is not in the list gives index -1, which leaves nothing selected; ReadRounds then
// reads it as 0.
void TfrmQVFPrizeMoneyProperties::SelectRound(QComboBox* list, int code)
{
    list->setCurrentIndex(list->findData(code));
}

// Takes the round codes from the lists, with 0 standing for no selection.
void TfrmQVFPrizeMoneyProperties::ReadRounds()
{
    SinglesRound = cbSinglesRound->currentIndex() >= 0 ? cbSinglesRound->currentData().toInt() : 0;
    DoublesRound = cbDoublesRound->currentIndex() >= 0 ? cbDoublesRound->currentData().toInt() : 0;
}

// Fills both amounts from the tournament's table, whichever list changed, so an amount typed by
// hand in either cell is replaced. A table amount of 3000 for a doubles round puts 1500 in the
// cell. Without tournament information or a selection the amount is 0.
void TfrmQVFPrizeMoneyProperties::cbSinglesRoundChange()
{
    ReadRounds();
    const double singles = TournamentInformation && cbSinglesRound->currentIndex() >= 0
                               ? TournamentInformation->RoundMoney(SinglesRound)
                               : 0;
    // A doubles amount of the table is the team's: each partner gets half.
    const double doubles = TournamentInformation && cbDoublesRound->currentIndex() >= 0
                               ? TournamentInformation->RoundMoney(DoublesRound) / 2
                               : 0;
    // Keeps the first of the two writes from starting a calculation with the old doubles amount.
    FFilling = true;
    SetCell(ColInput, pgSingles, PrizeMoneyText(Currency::FromDouble(singles)));
    SetCell(ColInput, pgDoubles, PrizeMoneyText(Currency::FromDouble(doubles)));
    FFilling = false;
    CalculateGrid();
}

// Reads the input column, lets the free function of the same name do the arithmetic, and writes
// its texts into the table and local columns. Grid keeps the result for SavePlayer.
void TfrmQVFPrizeMoneyProperties::CalculateGrid()
{
    TPrizeMoneyGridColumn input;
    // The row being edited supplies the typed text, so the totals follow each keystroke before the
    // cell is updated.
    for (int r = 0; r < PrizeMoneyGridRowCount; ++r)
        input[size_t(r)] = r == FEditRow ? FEditText : Cell(ColInput, r);
    // The leading :: is needed because the member function hides the free one. Without a player a
    // default Currency is passed as the exchange rate.
    Grid = ::CalculateGrid(input, TableCurrency(), Player ? Player->FExchangeRate : Currency());
    // The earlier state is restored at the end rather than set to false, so a caller that has
    // raised the flag itself keeps its protection.
    const bool filling = FFilling;
    FFilling = true;
    for (int r = 1; r < PrizeMoneyGridRowCount; ++r) {
        SetCell(ColTable, r, Grid.TableCurrency[size_t(r)]);
        SetCell(ColLocal, r, Grid.Local[size_t(r)]);
    }
    // Stays inside the guarded stretch, since new fonts and colours also emit itemChanged.
    PaintCells();
    FFilling = filling;
}

// Sets colours and fonts of all cells anew after each calculation. The round amounts are tested
// before the general input rows, or they would get the yellow of the others.
void TfrmQVFPrizeMoneyProperties::PaintCells()
{
    const QPalette palette = StringGrid1->palette();
    const bool owing = Player && !FinesBalance(*Player).IsZero();
    for (int r = 0; r < PrizeMoneyGridRowCount; ++r)
        for (int c = 0; c < 5; ++c) {
            QTableWidgetItem* item = StringGrid1->item(r, c);
            QColor background = palette.color(QPalette::Base);
            if (r == 0)
                background = palette.color(QPalette::Button);
            else if (c == ColInput && (r == pgSingles || r == pgDoubles))
                background = KRoundInput;
            else if (c == ColInput && IsPrizeMoneyInputRow(r))
                background = KOtherInput;
            item->setBackground(background);
            QFont font = StringGrid1->font();
            font.setPointSize(r == pgGrandTotal || r == pgTotalPaid ? 10 : 8);
            font.setBold(BoldRow(r));
            QColor text = palette.color(QPalette::Text);
            // Comes after BoldRow has set the weight, so that an open balance makes this caption
            // bold and red although its row is not a bold one.
            if (r == pgFinesDeduction && c == ColCaption && owing) {
                font.setBold(true);
                text = Qt::red;
            }
            item->setFont(font);
            item->setForeground(text);
        }
}

// Keeps the current cell in the input column. A click on the caption of an input row goes to that
// row's input cell; a move down from Doubles onto the total row goes on to the next row that takes
// input.
void TfrmQVFPrizeMoneyProperties::StringGrid1SelectCell(int row, int column, int previousRow, int previousColumn)
{
    (void)previousColumn;
    // Also ends the recursion: setCurrentCell below calls this method again, this time with an
    // input cell. A negative row means that no cell is current.
    if (row < 0 || (column == ColInput && IsPrizeMoneyInputRow(row)))
        return;
    // A row that takes no input is passed over in the direction of the move.
    const int step = previousRow >= 0 && row < previousRow ? -1 : 1;
    int target = row;
    while (target >= 0 && target < PrizeMoneyGridRowCount && !IsPrizeMoneyInputRow(target))
        target += step;
    // The search ran off the grid. Going up from Singles into the heading row reaches -1, and the
    // selection returns to Singles, the row it came from.
    if (target < 0 || target >= PrizeMoneyGridRowCount)
        target = previousRow >= 0 && IsPrizeMoneyInputRow(previousRow) ? previousRow : int(pgSingles);
    StringGrid1->setCurrentCell(target, ColInput);
}

// The flags dialog is given the player itself, so its deduction is read back into the cell
// afterwards. The calculation also repaints the fines caption, whose colour depends on the
// player's balance.
void TfrmQVFPrizeMoneyProperties::Button1Click()
{
    if (!Player)
        return;
    Launch<TPlayerFlagsLauncher>(PlayerQVFFlagsName(), this, Player);
    FFilling = true;
    SetCell(ColInput, pgFinesDeduction, PrizeMoneyText(Player->FPrizeMoneyDeductionUSD));
    FFilling = false;
    CalculateGrid();
    StringGrid1->viewport()->update();
}

void TfrmQVFPrizeMoneyProperties::MarkCaption(QLabel* caption, bool marked)
{
    QFont font = caption->font();
    font.setBold(marked);
    caption->setFont(font);
    caption->setStyleSheet(marked ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

// Sets the rounds from the player's results, entry by entry. An undecided or unlisted round is
// reported and skipped, and the remaining entries are still handled. If two entries of the same
// kind give a listed round, the later one stands. Only the dialog changes; the player is written
// when it is saved.
void TfrmQVFPrizeMoneyProperties::Button4Click()
{
    if (!Player)
        return;
    for (const TEntry* entry : *Player->FEntries) {
        const TAutoResultRound round = AutoResultRound(*entry);
        if (!round.HasMatch)
            continue;
        const QString event = entry->FEvent ? entry->FEvent->FName : QString();
        if (!round.Decided) {
            ShowInformation(QStringLiteral("%1 still has matches to play in %2.").arg(Player->LFName(), event));
            continue;
        }
        // A round the lists do not offer has no amount: the list stays as it was rather than silently
        // falling back to nothing.
        if (!IsListedRoundCode(round.Code, round.Doubles)) {
            ShowInformation(
                QStringLiteral("No prize money round %1 for %2.").arg(QString::number(round.Code), Player->LFName()));
            continue;
        }
        // Selecting by code does not emit activated, so the handler that fetches the amounts has
        // to be called directly.
        SelectRound(round.Doubles ? cbDoublesRound : cbSinglesRound, round.Code);
        cbSinglesRoundChange();
        MarkCaption(round.Doubles ? lblDoubles : lblSingles, round.Marked);
    }
    if (StringGrid1->isVisible() && StringGrid1->isEnabled())
        StringGrid1->setFocus();
}

// Writes the dialog back to the player and saves him. The fines deduction is not among the values
// written: its cell is filled from the player, in SetPlayer and after the flags dialog.
void TfrmQVFPrizeMoneyProperties::SavePlayer()
{
    if (!Player)
        return;
    // Rounds and Grid are brought up to date first, because the assignments below take the codes
    // and amounts from them and not from the widgets.
    ReadRounds();
    CalculateGrid();
    Player->FSinglesRound = SinglesRound;
    Player->FDoublesRound = DoublesRound;
    Player->FPrizeMoneySinglesInput = Grid.Inputs.Singles;
    Player->FPrizeMoneyDoublesInput = Grid.Inputs.Doubles;
    Player->FTaxPercentage = Grid.Inputs.TaxPercentage;
    Player->FTaxAmount = Grid.Inputs.TaxAmount;
    Player->FQVFEntryFee = Grid.Inputs.EntryFee;
    Player->FOtherItemsPaid = Grid.Inputs.OtherPaid;
    // The descriptions and the comment are plain texts and are taken straight from their cells.
    Player->FOtherItemsPaidDescription = Cell(ColInput, pgOtherItemsPaidDescription);
    Player->FOtherItemsCollected = Grid.Inputs.OtherCollected;
    Player->FOtherItemsCollectedDescription = Cell(ColInput, pgOtherItemsCollectedDescription);
    Player->FTotalPrizeMoneyPaid = Grid.TotalPaid;
    Player->FPrizeMoneyComment = Cell(ColInput, pgComment);
    Player->Save();
}

void TfrmQVFPrizeMoneyProperties::Button3Click()
{
    SavePlayer();
    accept();
}

// Saves first because the receipt is made from the player and not from the grid. A later Cancel
// does not take this back.
void TfrmQVFPrizeMoneyProperties::PrintReceipt(bool preview)
{
    SavePlayer();
    PrintPrizeMoneyReceipt(Player, preview, OnOutput);
}

// Gives the grid the keyboard focus, so that typing goes to the current cell, which SetPlayer has
// placed on the entry fee.
void TfrmQVFPrizeMoneyProperties::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (StringGrid1->isEnabled())
        StringGrid1->setFocus();
}
