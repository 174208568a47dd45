/*
 * Lets the user pick draws, or rows supplied by the caller, from a searchable list. Without
 * SetRows the list is filled from the tournament when the dialog is shown, and Choose puts the
 * result in Draw or, with MultiSelect, in DrawList. Rows given through SetRows carry no draw, so
 * the caller identifies the choice by SelectedRow. MultiSelect, RoundRobinOnly and Images are read
 * while the rows are built and therefore have to be set before that.
 */
#include "draws/ui/SelectDraw.h"

#include "draws/ui/LotteryWizardParts.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Graphics.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using lottery_wizard::ItemObject;
using lottery_wizard::ObjectData;

TfrmSelectDraw::TfrmSelectDraw(QWidget* parent) : QDialog(parent), DrawList(std::make_unique<TDrawList>())
{
    setObjectName(QStringLiteral("frmSelectDraw"));
    setWindowTitle(QStringLiteral("Select Draw"));
    resize(420, 480);
    edtSearch = new QLineEdit;
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    lvDraws = new QTreeWidget;
    lvDraws->setObjectName(QStringLiteral("lvDraws"));
    lvDraws->setRootIsDecorated(false);
    lvDraws->setHeaderLabels({QStringLiteral("Draw")});
    btnAll = new QPushButton(QStringLiteral("All"));
    btnAll->setObjectName(QStringLiteral("btnAll"));
    btnNone = new QPushButton(QStringLiteral("None"));
    btnNone->setObjectName(QStringLiteral("btnNone"));
    auto* btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Leaves OK as the button that Enter presses.
    for (QPushButton* b : {btnAll, btnNone, btnCancel})
        b->setAutoDefault(false);
    // Hidden until ShowDraws knows whether several draws may be ticked; with SetRows they stay
    // hidden.
    btnAll->hide();
    btnNone->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAll);
    buttons->addWidget(btnNone);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edtSearch);
    layout->addWidget(lvDraws, 1);
    layout->addLayout(buttons);
    connect(btnAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Choose(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvDraws, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });
    connect(edtSearch, &QLineEdit::textEdited, this, &TfrmSelectDraw::Search);
}

TfrmSelectDraw::~TfrmSelectDraw() = default;

// Filling waits until here so that options set after construction still count. FRowsGiven keeps an
// empty list from SetRows from being filled with draws, and a list that already has rows keeps
// them and their ticks when shown again.
void TfrmSelectDraw::showEvent(QShowEvent* event)
{
    if (!FRowsGiven && lvDraws->topLevelItemCount() == 0)
        ShowDraws();
    QDialog::showEvent(event);
}

// The image list may be shorter than the captions, and a negative index means no icon. A
// selectedRow outside the list, such as -1, selects nothing.
void TfrmSelectDraw::SetRows(const QStringList& captions, const QList<int>& imageIndexes, int selectedRow)
{
    FRowsGiven = true;
    lvDraws->clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QTreeWidgetItem(lvDraws, {captions[i]});
        if (Images && i < imageIndexes.size() && imageIndexes[i] >= 0)
            item->setIcon(0, QIcon(Images->Picture(imageIndexes[i])));
    }
    if (QTreeWidgetItem* item = lvDraws->topLevelItem(selectedRow)) {
        lvDraws->setCurrentItem(item);
        lvDraws->scrollToItem(item);
        lvDraws->setFocus();
    }
}

// The current item of a tree can be unselected, so both are tested; -1 means no choice.
int TfrmSelectDraw::SelectedRow() const
{
    QTreeWidgetItem* item = lvDraws->currentItem();
    return item && item->isSelected() ? lvDraws->indexOfTopLevelItem(item) : -1;
}

void TfrmSelectDraw::ShowDraws()
{
    lvDraws->clear();
    btnAll->setVisible(MultiSelect);
    btnNone->setVisible(MultiSelect);
    if (!::Tournament)
        return;
    for (const TEvent* event : *::Tournament->Events)
        for (TDraw* draw : *event->FDraws) {
            if (RoundRobinOnly && !draw->IsRoundRobin())
                continue;
            auto* item = new QTreeWidgetItem(lvDraws, {draw->DrawName()});
            // Choose reads this pointer back through ItemObject, so the draw must still exist when
            // the user confirms.
            item->setData(0, Qt::UserRole, ObjectData(draw));
            // A row shows a check box only once it has a check state, so single selection gets
            // none.
            if (MultiSelect)
                item->setCheckState(0, Qt::Unchecked);
            if (Images)
                item->setIcon(0, QIcon(Images->Picture(DrawImageIndex)));
        }
}

void TfrmSelectDraw::CheckAll(bool checked)
{
    for (int i = 0; i < lvDraws->topLevelItemCount(); ++i)
        lvDraws->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Jumps to the first caption starting with the text, ignoring case; without a match the current
// row stays. Empty text is left out because every caption starts with it, which would jump to the
// first row.
void TfrmSelectDraw::Search(const QString& text)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < lvDraws->topLevelItemCount(); ++i)
        if (lvDraws->topLevelItem(i)->text(0).startsWith(text, Qt::CaseInsensitive)) {
            lvDraws->setCurrentItem(lvDraws->topLevelItem(i));
            lvDraws->scrollToItem(lvDraws->topLevelItem(i));
            return;
        }
}

// Returns false and keeps the dialog open when no row is selected and no draw is ticked. The list
// is cleared first so that a repeated attempt does not add the same draws twice.
bool TfrmSelectDraw::Choose()
{
    DrawList->Clear();
    if (MultiSelect)
        for (int i = 0; i < lvDraws->topLevelItemCount(); ++i)
            if (lvDraws->topLevelItem(i)->checkState(0) == Qt::Checked)
                DrawList->Add(ItemObject<TDraw>(lvDraws->topLevelItem(i)));
    const int row = SelectedRow();
    if (row < 0 && DrawList->Count() == 0)
        return false;
    // With MultiSelect, Draw keeps its earlier value and the ticked draws are in DrawList.
    if (!MultiSelect && row >= 0)
        Draw = ItemObject<TDraw>(lvDraws->topLevelItem(row));
    accept();
    return true;
}
