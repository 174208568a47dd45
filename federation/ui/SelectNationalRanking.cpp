/*
 * Builds the dialog that shares out qualifying places by nation and keeps its grid, total and
 * buttons in step. SetEvent comes after construction: it fills the grid from the event's selection
 * and adds the check questions. Ticks then decide whether the buttons are enabled, and edits in
 * the third column refresh the total. Set QA reads those typed cells back and applies them per
 * nation to the same EntryList the grid was built from, so FRows, EntryList and the grid rows have
 * to stay matched.
 */
#include "federation/ui/SelectNationalRanking.h"

#include "federation/ui/ChipList.h"

#include "federation/ui/PrintQVFList.h"
#include "model/OrvaneTournament.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The cell is enabled but neither selectable nor editable, so the grid's edit triggers open no
// editor on it.
QTableWidgetItem* FixedCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

bool MenOrWomenSinglesEvent(const TEvent& event)
{
    const int matchType = event.MatchType();
    return matchType == mtcMenSingles || matchType == mtcWomenSingles;
}

} // namespace

TfrmSelectNationalRanking::TfrmSelectNationalRanking(QWidget* parent)
    : QDialog(parent), EntryList(std::make_unique<TEntryList>())
{
    setObjectName(QStringLiteral("frmSelectNationalRanking"));
    setWindowTitle(QStringLiteral("Selection on national ranking"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Check before selecting national ranking"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    lvChip = MakeQuestionList(this);
    layout->addWidget(lvChip);
    btnPrint = new QPushButton(QStringLiteral("Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setEnabled(false);
    // A push button in a QDialog is auto-default otherwise, and Enter pressed while typing chips
    // could click it. The other two buttons are set the same way.
    btnPrint->setAutoDefault(false);
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(btnPrint);
    printRow->addStretch(1);
    layout->addLayout(printRow);
    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(16);
    for (int c = 0; c < 3; ++c)
        StringGrid1->setColumnWidth(c, 80);
    // All triggers are on for the whole grid; the item flags confine editing to the drawn chips of
    // the nation rows.
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(StringGrid1, 1);
    auto* bottom = new QHBoxLayout;
    lblPositions = new QLabel(this);
    lblPositions->setObjectName(QStringLiteral("lblPositions"));
    btnQA = new QPushButton(QStringLiteral("Set QA"), this);
    btnQA->setObjectName(QStringLiteral("btnQA"));
    btnQA->setEnabled(false);
    btnQA->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    bottom->addWidget(lblPositions);
    bottom->addStretch(1);
    bottom->addWidget(btnQA);
    bottom->addWidget(Button1);
    layout->addLayout(bottom);
    resize(380, 460);

    connect(lvChip, &QTreeWidget::itemChanged, this, [this] { lvChipChange(); });
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only the nation rows count. With 3 nations the grid has 5 rows: 0 is the heading, 1 to 3
        // are nations and 4 is the total, so rows 1 to 5 - 2 = 3 pass.
        if (item->column() == 2 && item->row() >= 1 && item->row() <= StringGrid1->rowCount() - 2)
            UpdateChipTotal();
    });
    connect(btnQA, &QPushButton::clicked, this, &TfrmSelectNationalRanking::btnQAClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmSelectNationalRanking::btnPrintClick);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares TEntryList, and unique_ptr needs the
// complete type to delete it.
TfrmSelectNationalRanking::~TfrmSelectNationalRanking() = default;

void TfrmSelectNationalRanking::SetEvent(TEvent* aEvent)
{
    Event = aEvent;
    FillNationGrid();
    // For no event or another match type the list stays without questions, which keeps Set QA and
    // Print disabled; the grid has been filled all the same.
    if (!aEvent || !MenOrWomenSinglesEvent(*aEvent))
        return;
    // Setting a check state emits itemChanged, which would run lvChipChange for a list still being
    // built.
    const QSignalBlocker quiet(lvChip);
    // The questions name the acceptance methods as the roster's method column shows them.
    for (const char* question :
         {"Player(s) moved to Main Draw?", "Not accepted players (A/B/C/D1/D2/E/F/G/H) moved to Exclude?",
          "Sorted on Qual Draw status?", "Accepted players (A/B/C/D1/D2/E/F/G/H) set to QA?",
          " Ties on Nat.Rank. (I1) resolved?"}) {
        auto* item = new QTreeWidgetItem(lvChip, {QString::fromLatin1(question)});
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void TfrmSelectNationalRanking::GetNatRankEntries(TEvent* aEvent, TEntryList& list)
{
    Selection.GetNatRankEntries(aEvent, list);
}

void TfrmSelectNationalRanking::FillNationGrid()
{
    // The selection runs first: the positions label and the nation rows below are both taken from
    // its outcome.
    GetNatRankEntries(Event, *EntryList);
    lblPositions->setText(QStringLiteral("Positions: ") + QString::number(Selection.NumPositions));
    FRows = NationRows(*EntryList);
    // Keeps itemChanged from running UpdateChipTotal on a half-filled grid; the total is worked
    // out once at the end instead.
    const QSignalBlocker quiet(StringGrid1);
    StringGrid1->clearContents();
    // One row per nation plus the heading and the total, so FRows[r] sits in grid row r + 1.
    // btnQAClick relies on the same offset.
    StringGrid1->setRowCount(int(FRows.size()) + 2);
    StringGrid1->setItem(0, 0, FixedCell(QStringLiteral("Nation")));
    StringGrid1->setItem(0, 1, FixedCell(QStringLiteral("Chip(s) #")));
    StringGrid1->setItem(0, 2, FixedCell(QStringLiteral("Chips Drawn")));
    for (int r = 0; r < FRows.size(); ++r) {
        StringGrid1->setItem(r + 1, 0, FixedCell(FRows[r].Nation()));
        StringGrid1->setItem(r + 1, 1, FixedCell(FRows[r].Chips()));
        auto* drawn = new QTableWidgetItem;
        drawn->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        StringGrid1->setItem(r + 1, 2, drawn);
    }
    const int last = StringGrid1->rowCount() - 1;
    StringGrid1->setItem(last, 0, FixedCell(QStringLiteral("Total chips")));
    StringGrid1->setItem(last, 1, FixedCell(QString()));
    StringGrid1->setItem(last, 2, FixedCell(QString()));
    UpdateChipTotal();
}

void TfrmSelectNationalRanking::UpdateChipTotal()
{
    QStringList drawn;
    const int last = StringGrid1->rowCount() - 1;
    // Skips the heading and the total row, so the old total is never added to itself. A missing
    // item counts as empty text.
    for (int r = 1; r < last; ++r)
        drawn << (StringGrid1->item(r, 2) ? StringGrid1->item(r, 2)->text() : QString());
    const QSignalBlocker quiet(StringGrid1);
    if (QTableWidgetItem* total = StringGrid1->item(last, 2))
        total->setText(QString::number(ChipTotal(drawn)));
}

void TfrmSelectNationalRanking::lvChipChange()
{
    // With no question (an event without the selection) there is nothing to confirm and nothing to set.
    bool all = lvChip->topLevelItemCount() > 0;
    // One unticked question is enough to disable both buttons again, also after they had been
    // enabled.
    for (int i = 0; i < lvChip->topLevelItemCount(); ++i)
        all = all && lvChip->topLevelItem(i)->checkState(0) == Qt::Checked;
    btnQA->setEnabled(all);
    btnPrint->setEnabled(all);
}

void TfrmSelectNationalRanking::btnQAClick()
{
    // Each nation is passed on, including those whose cell was left empty. The dialog stays open
    // afterwards.
    for (int r = 0; r < FRows.size(); ++r) {
        const QTableWidgetItem* drawn = StringGrid1->item(r + 1, 2);
        SetQualifyingAcceptance(*EntryList, FRows[r].Country, ChipsDrawn(drawn ? drawn->text() : QString()));
    }
}

void TfrmSelectNationalRanking::btnPrintClick()
{
    TfrmPrintQVFList list(this);
    list.PrintEntryList(true, 99, Event);
}
