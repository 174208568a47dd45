/*
 * Sorts an event's entries in a chosen acceptance order and writes the acceptance that follows
 * from the list sizes. SetEvent collects the entries into EntryList; RefreshList counts the wild
 * cards, sorts that vector in place and has ShowRows redraw the tree from it. Settings reads the
 * sorting choices afresh from the controls, so the order shown and the lists assigned rest on the
 * same input. AcceptOrder follows the combo box, while the three size boxes feed both the reserve
 * count and Assign. Assign and Clear run as undoable commands and redraw once the command reports
 * success.
 */
#include "draws/ui/AutoAcceptDialog.h"

#include "controls/UndoneCommand.h"
#include "draws/ui/EntryColumns.h"
#include "draws/ui/EntryRowDelegate.h"
#include "draws/ui/LotteryWizardParts.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

using lottery_wizard::ObjectData;

namespace {


// The range caps a list at 1024 places; 0 means that the list takes nobody. The start value is set
// before the constructor connects the box, so it triggers no recount.
QSpinBox* SizeBox(const char* name, int start)
{
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 1024);
    box->setValue(start);
    return box;
}

// A count of 0 gives an empty string, which blanks the label; 3 gives "3 WC".
QString WildCardText(int count)
{
    return count ? QStringLiteral("%1 WC").arg(count) : QString();
}

} // namespace

// Fills and preselects the controls first and connects the signals last, so that building the
// dialog does not run RefreshList before there is an event.
TfrmAutoAccept::TfrmAutoAccept(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAutoAccept"));
    setWindowTitle(QStringLiteral("Automatic Acceptance"));
    resize(820, 540);
    const int organization = TournamentOrganization();

    cbAcceptOrder = new QComboBox;
    cbAcceptOrder->setObjectName(QStringLiteral("cbAcceptOrder"));
    const auto offer = [this](const char* caption, TAcceptOrder order) {
        cbAcceptOrder->addItem(QLatin1String(caption), int(order));
    };
    if (UseRanking)
        offer("Ranking", acceptRanking);
    if (UsePoints)
        offer("Points", acceptPoints);
    if (UseRating)
        offer("Rating", acceptRating);
    if (UseQVR && organization != KOrganizationLTA)
        offer("QVR", acceptQVR);
    if (UseUTR)
        offer("UTR", acceptUTR);
    // The first order offered becomes the default. With none offered the index is -1 and
    // AcceptOrder keeps the acceptRanking it is declared with.
    cbAcceptOrder->setCurrentIndex(cbAcceptOrder->count() > 0 ? 0 : -1);
    // findData gives -1 when UTR was not offered above; the box then has no selection and
    // AcceptOrder is left alone below.
    if (organization == 31)
        cbAcceptOrder->setCurrentIndex(cbAcceptOrder->findData(int(acceptUTR)));
    // These come after the default is set, so one of the orders above stays selected when there is
    // one. Plain QVR was left out for this organisation and appears here combined with the
    // ranking.
    if (organization == KOrganizationLTA) {
        offer("QVR & Ranking", acceptQVRRanking);
        offer("Recent Form", acceptRecentForm);
        offer("Entry Date/Time", acceptEntryDateTime);
    }
    // The combo box is not connected yet, so the preselected order has to be copied by hand.
    if (cbAcceptOrder->currentIndex() >= 0)
        AcceptOrder = TAcceptOrder(cbAcceptOrder->currentData().toInt());
    // Both check boxes start hidden and unchecked; SetEvent shows one of them for the LTA.
    // Settings reads them even while hidden, and they then count as off.
    chkOAG = new QCheckBox(QStringLiteral("Own age group priority"));
    chkOAG->setObjectName(QStringLiteral("chkOAG"));
    chkOAG->hide();
    chkAcceptMethod = new QCheckBox(QStringLiteral("AcceptMethod"));
    chkAcceptMethod->setObjectName(QStringLiteral("chkAcceptMethod"));
    chkAcceptMethod->hide();
    udMain = SizeBox("udMain", 24);
    udQual = SizeBox("udQual", 32);
    udPreQual = SizeBox("udPreQual", 32);
    lblQual = new QLabel(QStringLiteral("Qualifying:"));
    lblPreQual = new QLabel(QStringLiteral("Pre-Qualifying:"));
    lblNumEntries = new QLabel(QStringLiteral("Entries:"));
    lblNumEntries->setObjectName(QStringLiteral("lblNumEntries"));
    lblNumReserves = new QLabel(QStringLiteral("Reserves:"));
    lblNumReserves->setObjectName(QStringLiteral("lblNumReserves"));
    lblMainWC = new QLabel;
    lblMainWC->setObjectName(QStringLiteral("lblMainWC"));
    lblQualWC = new QLabel;
    lblQualWC->setObjectName(QStringLiteral("lblQualWC"));
    lblPreQualWC = new QLabel;
    lblPreQualWC->setObjectName(QStringLiteral("lblPreQualWC"));

    lvEntries = new QTreeWidget;
    lvEntries->setObjectName(QStringLiteral("lvEntries"));
    lvEntries->setRootIsDecorated(false);
    // ShowRows casts the list's delegate back to TEntryRowDelegate, so a replacement has to be of
    // that type.
    lvEntries->setItemDelegate(new TEntryRowDelegate(lvEntries));
    // The order of the ids is the order of the columns. ShowRows fills the cells by id, with 1 as
    // the running place and 2 left without text.
    QList<int> ids{1, 2, 4, 29};
    if (organization == KOrganizationLTA)
        ids << 28;
    ids << 207 << 208;
    if (UseQVR)
        ids << 115;
    if (UseUTR)
        ids << 117;
    if (UseRanking)
        ids << 11;
    if (UsePoints)
        ids << 12;
    if (UseRating)
        ids << 10;
    if (organization == KOrganizationLTA)
        ids << 84 << 20;
    QList<TEntryListColumn> columns;
    for (int id : ids)
        columns << CatalogueEntryColumn(id);
    SetEntryColumns(lvEntries, columns);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Order:")), 0, 0);
    grid->addWidget(cbAcceptOrder, 0, 1);
    grid->addWidget(chkOAG, 0, 2);
    grid->addWidget(chkAcceptMethod, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Main:")), 1, 0);
    grid->addWidget(udMain, 1, 1);
    grid->addWidget(lblMainWC, 1, 2);
    grid->addWidget(lblQual, 2, 0);
    grid->addWidget(udQual, 2, 1);
    grid->addWidget(lblQualWC, 2, 2);
    grid->addWidget(lblPreQual, 3, 0);
    grid->addWidget(udPreQual, 3, 1);
    grid->addWidget(lblPreQualWC, 3, 2);
    grid->addWidget(lblNumEntries, 4, 0);
    grid->addWidget(lblNumReserves, 4, 1);
    auto* buttons = new QHBoxLayout;
    auto makeButton = [buttons](const char* name, const QString& text) {
        auto* button = new QPushButton(text);
        button->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default; without this, Enter in a size box could
        // press Assign.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    auto* btnAssign = makeButton("btnAssign", QStringLiteral("Assign"));
    auto* btnClear = makeButton("btnClear", QStringLiteral("Clear"));
    buttons->addStretch();
    auto* btnClose = makeButton("btnClose", QStringLiteral("Close"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lvEntries, 1);
    layout->addLayout(buttons);

    connect(btnAssign, &QPushButton::clicked, this, &TfrmAutoAccept::Assign);
    connect(btnClear, &QPushButton::clicked, this, &TfrmAutoAccept::Clear);
    // Assign and Clear have already written their changes, so closing has nothing to accept and
    // rejects.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // An index of -1 keeps the last order, since there is no item data to read.
    connect(cbAcceptOrder, &QComboBox::currentIndexChanged, this, [this] {
        if (cbAcceptOrder->currentIndex() >= 0)
            AcceptOrder = TAcceptOrder(cbAcceptOrder->currentData().toInt());
        RefreshList();
    });
    // clicked comes from the user and not from setChecked, so setting a box in code does not sort
    // the list again.
    connect(chkOAG, &QCheckBox::clicked, this, &TfrmAutoAccept::RefreshList);
    connect(chkAcceptMethod, &QCheckBox::clicked, this, &TfrmAutoAccept::RefreshList);
    // The sizes play no part in the sort, so a change needs a new reserve count and no refill.
    for (QSpinBox* box : {udMain, udQual, udPreQual})
        connect(box, &QSpinBox::valueChanged, this, &TfrmAutoAccept::CountReserves);
}

TfrmAutoAccept::~TfrmAutoAccept() = default;

TAcceptSettings TfrmAutoAccept::Settings() const
{
    TAcceptSettings settings;
    settings.Order = AcceptOrder;
    settings.Organization = TournamentOrganization();
    settings.Doubles = Event && Event->IsDoubles();
    settings.OwnAgeGroup = chkOAG->isChecked();
    settings.AcceptMethod = chkAcceptMethod->isChecked();
    return settings;
}

// An order that the combo box does not offer is ignored and the present one stays. The blocker
// keeps the index change from running RefreshList, so the caller has to refresh afterwards.
void TfrmAutoAccept::SelectOrder(TAcceptOrder order)
{
    const int index = cbAcceptOrder->findData(int(order));
    if (index < 0)
        return;
    const QSignalBlocker block(cbAcceptOrder);
    cbAcceptOrder->setCurrentIndex(index);
    AcceptOrder = order;
}

// Values outside 0 to 1024 are clamped by the boxes, and each value that changes recounts the
// reserves. SetEvent zeroes the box of a stage the event lacks, so a size set after it counts
// again although that box is hidden.
void TfrmAutoAccept::SetSizes(int mainSize, int qualSize, int preQualSize)
{
    udMain->setValue(mainSize);
    udQual->setValue(qualSize);
    udPreQual->setValue(preQualSize);
}

// Expects one call per dialog: the event name is appended to the title, and the rows of missing
// stages are hidden without being shown again.
void TfrmAutoAccept::SetEvent(TEvent* event)
{
    Event = event;
    if (!event)
        return;
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + event->FName);
    if (!event->FStages->ItemByStageType(stQualifying)) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblQual, udQual, lblQualWC})
            w->hide();
        // The hidden box is still read by CountReserves and Assign, so it has to be 0 for the
        // missing stage to take no entries.
        udQual->setValue(0);
    }
    if (!event->FStages->ItemByStageType(stPreQualifying)) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblPreQual, udPreQual, lblPreQualWC})
            w->hide();
        udPreQual->setValue(0);
    }
    EntryList = CollectAcceptEntries(event);
    RefreshList();
    if (TournamentOrganization() == KOrganizationLTA) {
        chkAcceptMethod->setVisible(event->IsDoubles());
        chkOAG->setVisible(!event->IsDoubles());
        // The tests run in sequence and a later match replaces an earlier one. FMaxAge 10 with
        // grading 3 gives Recent Form, FMaxAge 14 with grading 2 gives Ranking, and grading 5
        // gives Entry Date/Time at any age. FMaxAge 8 with FMinAge 0 and grading 2 matches nothing
        // and keeps the order in force.
        const int g = event->FGrading;
        const bool graded = g >= 1 && g <= 4;
        if ((event->FMaxAge == 9 || event->FMaxAge == 10) && graded)
            SelectOrder(acceptRecentForm);
        if (event->FMaxAge >= 11 && event->FMaxAge <= 18 && graded)
            SelectOrder(acceptRanking);
        if ((event->FMaxAge == 0 || (event->FMinAge >= 30 && event->FMinAge <= 99)) && graded)
            SelectOrder(acceptQVRRanking);
        if (g == 5)
            SelectOrder(acceptEntryDateTime);
        if (g == 6 || g == 7)
            SelectOrder(acceptQVRRanking);
        // SelectOrder blocks the signal of the combo box, so the list is sorted again here for the
        // order just chosen.
        RefreshList();
    }
}

void TfrmAutoAccept::RefreshList()
{
    // The counters are members that the loop only increments, so they restart at zero on each
    // refresh.
    MainWC = QualWC = PreQualWC = 0;
    for (const TEntry* entry : EntryList)
        for (const TStageEntry* stageEntry : *entry->FStageEntries) {
            // The stage is tested here because the switch below reads its type. An entry with wild
            // cards in two stages counts once in each.
            if (stageEntry->FStatus != escWildCard || !stageEntry->FStage)
                continue;
            switch (stageEntry->FStage->FStageType) {
            case stMainDraw:
                ++MainWC;
                break;
            case stQualifying:
                ++QualWC;
                break;
            case stPreQualifying:
                ++PreQualWC;
                break;
            default:
                break;
            }
        }
    lblMainWC->setText(WildCardText(MainWC));
    lblQualWC->setText(WildCardText(QualWC));
    lblPreQualWC->setText(WildCardText(PreQualWC));
    SortAccept(EntryList, Settings());
    ShowRows();
    CountReserves();
}

// With 70 entries and sizes 24, 32 and 8 there are 70 - 64 = 6 reserves. With 40 entries and 24,
// 32 and 32 the result would be -48, which is shown as 0.
void TfrmAutoAccept::CountReserves()
{
    const int entries = int(EntryList.size());
    lblNumEntries->setText(QStringLiteral("Entries: %1").arg(entries));
    lblNumReserves->setText(QStringLiteral("Reserves: %1")
                                .arg(std::max(0, entries - udMain->value() - udQual->value() - udPreQual->value())));
}

// Draws EntryList in its present order without sorting, so the place numbers are right only after
// RefreshList has sorted it.
void TfrmAutoAccept::ShowRows()
{
    static_cast<TEntryRowDelegate*>(lvEntries->itemDelegate())->SetRowHeight(TEntryRowDelegate::RowHeightFor(Event));
    lvEntries->clear();
    int place = 0;
    for (TEntry* entry : EntryList) {
        auto* item = new QTreeWidgetItem(lvEntries);
        item->setData(0, Qt::UserRole, ObjectData(entry));
        for (int c = 0; c < lvEntries->columnCount(); ++c) {
            // Cells are chosen by tag and not by position, because the columns differ with the
            // organisation and the measures in use.
            const int tag = EntryColumnTag(lvEntries, c);
            QString text;
            if (tag == 1)
                text = QString::number(++place);
            else if (tag != 2)
                text = EntryCellText(entry, tag, nullptr, tag == 28 || tag == 29);
            item->setText(c, text);
            if (lvEntries->headerItem()->textAlignment(c) & Qt::AlignRight)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        if (Images)
            item->setIcon(1, QIcon(Images->Picture(EntryImageIndex)));
    }
}

// Sorts before assigning, because MakeAcceptLists gets EntryList as it stands together with the
// sizes. When the command returns false the rows keep the state of that first refresh.
void TfrmAutoAccept::Assign()
{
    if (cbAcceptOrder->currentIndex() >= 0)
        AcceptOrder = TAcceptOrder(cbAcceptOrder->currentData().toInt());
    RefreshList();
    if (!RunUndoableCommand(
            [this] {
                AssignAcceptance(
                    MakeAcceptLists(EntryList, udMain->value(), udQual->value(), udPreQual->value(), Settings()));
            },
            this))
        return;
    // The assignment can change the stage entries that the wild card counts are taken from, so
    // everything is counted and sorted again.
    RefreshList();
}

// Redraws the rows alone; the order and the wild card labels stay as the last RefreshList left
// them.
void TfrmAutoAccept::Clear()
{
    if (!RunUndoableCommand([this] { ClearAcceptance(EntryList); }, this))
        return;
    ShowRows();
}
