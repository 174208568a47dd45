/*
 * Lets the user give draws a fixed location and court, and writes the choice to the draws only on
 * OK. The constructor fills one row per draw and adds that draw's location and court to FLocations
 * and FCourts in the same order, so the row number links all three. Assign and Clear change the
 * row texts and these two lists, never the draws, which is why Cancel has nothing to undo. OK
 * compares the lists with the draws and saves those that differ. The court list follows the
 * selected location through FillCourts.
 */
#include "scheduling/ui/courts/DrawLocation.h"

#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int DrawLocLocationImage = 49;
constexpr int DrawLocDrawImage = 57;
constexpr int DrawLocObjectRole = Qt::UserRole + 1;

// The pointer is kept as a number in column 0. A missing item and a row stored with null both give
// null, so callers cannot tell them apart. T has to be the type the row was filled with, as
// nothing checks it.
template <class T> T* DrawLocItemObject(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<T*>(item->data(0, DrawLocObjectRole).value<quintptr>()) : nullptr;
}

void DrawLocSetItemObject(QTreeWidgetItem* item, const void* object)
{
    item->setData(0, DrawLocObjectRole, QVariant::fromValue<quintptr>(quintptr(object)));
}

// The text with its first "Court" (case-sensitive) replaced by the sport's word.
QString DrawLocCourtTerm(QString text, const char* word, const QString& term)
{
    // Only the word itself is exchanged and the rest stays: "<All Courts>" with the term "Table"
    // becomes "<All Tables>". Callers pass "Court" or "court" to match the case in their text; a
    // text without the word comes back unchanged.
    const int at = text.indexOf(QLatin1String(word));
    if (at >= 0)
        text.replace(at, int(qstrlen(word)), term);
    return text;
}

QTreeWidget* DrawLocList(QWidget* parent, const char* name, const QStringList& captions)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels(captions);
    return list;
}

} // namespace

TfrmDrawLocation::TfrmDrawLocation(QWidget* owner, TTournament* tournament, TImageList* images)
    : QDialog(owner), FTournament(tournament), FImages(images), FLocations(std::make_unique<TLocationList>()),
      FCourts(std::make_unique<TCourtList>())
{
    setObjectName(QStringLiteral("frmDrawLocation"));
    setWindowTitle(QStringLiteral("Draw Location"));
    resize(760, 480);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    lvDraw = DrawLocList(this, "lvDraw", {QStringLiteral("Draw"), QStringLiteral("Location"), CourtTerms[0]});
    // Several draws can be selected, so that one Assign or Clear handles them together; the
    // location and court lists allow a single choice.
    lvDraw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDraw->setColumnWidth(0, 200);
    lvDraw->setColumnWidth(1, 120);
    lvDraw->setColumnWidth(2, 80);
    lists->addWidget(lvDraw, 2);
    auto* middle = new QVBoxLayout;
    auto* btnAssign = new QPushButton(QStringLiteral("<<"), this);
    btnAssign->setObjectName(QStringLiteral("btnAssign"));
    auto* btnClear = new QPushButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    // Without this, a focused button of a dialog becomes its default, and Enter would assign or
    // clear instead of pressing OK.
    for (QPushButton* b : {btnAssign, btnClear})
        b->setAutoDefault(false);
    middle->addStretch();
    middle->addWidget(btnAssign);
    middle->addWidget(btnClear);
    middle->addStretch();
    lists->addLayout(middle);
    auto* right = new QVBoxLayout;
    lvLocation = DrawLocList(this, "lvLocation", {QStringLiteral("Location")});
    lvLocation->setSelectionMode(QAbstractItemView::SingleSelection);
    lvLocation->setColumnWidth(0, 200);
    lvCourt = DrawLocList(this, "lvCourt", {CourtTerms[0]});
    lvCourt->setSelectionMode(QAbstractItemView::SingleSelection);
    lvCourt->setColumnWidth(0, 200);
    right->addWidget(lvLocation);
    right->addWidget(lvCourt);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    if (FTournament) {
        for (TEvent* event : *FTournament->Events)
            for (TDraw* draw : *event->FDraws) {
                auto* item = new QTreeWidgetItem(lvDraw);
                if (FImages)
                    item->setIcon(0, QIcon(FImages->Picture(DrawLocDrawImage)));
                item->setText(0, draw->DrawName());
                item->setText(1, draw->FLocation ? draw->FLocation->FName : QString());
                item->setText(2, draw->FCourt ? draw->FCourt->FName : QString());
                DrawLocSetItemObject(item, draw);
                // Added for every draw, also when it has no location or court, to keep the list
                // index equal to the row. Sorting, inserting or removing rows in lvDraw alone
                // would make OK write to the wrong draws.
                FLocations->Add(draw->FLocation);
                FCourts->Add(draw->FCourt);
            }
        for (TLocation* location : *FTournament->Locations) {
            auto* item = new QTreeWidgetItem(lvLocation, {location->FName});
            if (FImages)
                item->setIcon(0, QIcon(FImages->Picture(DrawLocLocationImage)));
            DrawLocSetItemObject(item, location);
        }
    }
    // Connected before the first location is selected below, so that this selection already fills
    // the courts.
    connect(lvLocation, &QTreeWidget::itemSelectionChanged, this, [this] { FillCourts(); });
    if (lvLocation->topLevelItemCount() > 0) {
        lvLocation->setCurrentItem(lvLocation->topLevelItem(0));
        lvLocation->topLevelItem(0)->setSelected(true);
    }
    // Running this again after the selection does no harm, since FillCourts empties the list
    // before it fills it.
    FillCourts();
    connect(btnAssign, &QPushButton::clicked, this, [this] { Assign(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { Clear(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDrawLocation::~TfrmDrawLocation() = default;

// A row outside the list gives null, because the tree returns no item for it.
TDraw* TfrmDrawLocation::RowDraw(int row) const
{
    return DrawLocItemObject<TDraw>(lvDraw->topLevelItem(row));
}

TLocation* TfrmDrawLocation::SelectedLocation() const
{
    const QList<QTreeWidgetItem*> selected = lvLocation->selectedItems();
    return selected.isEmpty() ? nullptr : DrawLocItemObject<TLocation>(selected.first());
}

// Rebuilds the court list for the selected location and leaves it empty when none is selected. The
// row for all courts is selected at the end, so Assign can be used without choosing a court.
void TfrmDrawLocation::FillCourts()
{
    lvCourt->clear();
    TLocation* location = SelectedLocation();
    if (!location)
        return;
    auto* all = new QTreeWidgetItem(lvCourt, {DrawLocCourtTerm(QStringLiteral("<All Courts>"), "Court", CourtTerms[0])});
    // Null stands for no particular court: Assign reads it from this row and stores the location
    // with a null court.
    DrawLocSetItemObject(all, nullptr);
    for (TCourt* court : *location->FCourts) {
        auto* item = new QTreeWidgetItem(lvCourt, {court->FName});
        if (FImages)
            item->setIcon(0, QIcon(FImages->Picture(SportCourtImage)));
        DrawLocSetItemObject(item, court);
    }
    lvCourt->setCurrentItem(all);
    all->setSelected(true);
}

// All three choices are checked before the first row is changed, so a message means that nothing
// has been assigned.
void TfrmDrawLocation::Assign()
{
    if (lvDraw->selectedItems().isEmpty()) {
        ShowInformation(QStringLiteral("Please select a draw."));
        return;
    }
    TLocation* location = SelectedLocation();
    if (!location) {
        ShowInformation(QStringLiteral("Please select a location."));
        return;
    }
    const QList<QTreeWidgetItem*> courtRows = lvCourt->selectedItems();
    if (courtRows.isEmpty()) {
        ShowInformation(DrawLocCourtTerm(QStringLiteral("Please select a court."), "court", CourtTerms[1]));
        return;
    }
    TCourt* court = DrawLocItemObject<TCourt>(courtRows.first());
    // Goes by row number instead of over the selected items, because the row is also the index
    // into FLocations and FCourts. Text and lists are set together so that the screen shows what
    // OK will store.
    for (int row = 0; row < lvDraw->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvDraw->topLevelItem(row);
        if (!item->isSelected())
            continue;
        item->setText(1, location->FName);
        FLocations->SetLocation(row, location);
        item->setText(2, courtRows.first()->text(0));
        FCourts->SetCourt(row, court);
    }
}

// Takes both location and court from the selected draws, in the row and in the lists. Without a
// selection it does nothing and, unlike Assign, shows no message.
void TfrmDrawLocation::Clear()
{
    for (int row = 0; row < lvDraw->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvDraw->topLevelItem(row);
        if (!item->isSelected())
            continue;
        item->setText(1, QString());
        item->setText(2, QString());
        FLocations->SetLocation(row, nullptr);
        FCourts->SetCourt(row, nullptr);
    }
}

// The only place where the draws themselves change. Saving runs under the wait cursor, which is
// restored before the dialog closes.
void TfrmDrawLocation::OK()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int row = 0; row < lvDraw->topLevelItemCount(); ++row) {
        TDraw* draw = RowDraw(row);
        TLocation* location = FLocations->GetLocation(row);
        TCourt* court = FCourts->GetCourt(row);
        // Draws whose location and court are both the same objects as before are skipped, so a
        // draw that was assigned and then set back is not saved.
        if (!draw || (draw->FLocation == location && draw->FCourt == court))
            continue;
        // Both fields are set before Save, so that one save carries the new pair.
        draw->FLocation = location;
        draw->FCourt = court;
        draw->Save();
    }
    QApplication::restoreOverrideCursor();
    accept();
}
