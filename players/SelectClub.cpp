/*
 * Lists the clubs of the global tournament, one row each, and leaves the chosen one in Club for
 * the caller. The constructor reads the clubs once, so a tournament change while the dialog is
 * open does not reach the list. Typed text goes to FindPrefix and the arrow keys to eventFilter;
 * both move the list's selection, which Choose then turns into the result.
 */
#include "players/SelectClub.h"

#include "model/OrvaneTournament.h"
#include "model/players/Clubs.h"
#include "players/ListItems.h"
#include "players/PlayerImages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSelectClub::TfrmSelectClub(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectClub"));
    setProperty("HelpContext", 9600);
    setWindowTitle(QStringLiteral("Select Club"));
    auto* layout = new QVBoxLayout(this);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    layout->addWidget(edtFind);
    lvClub = new QTreeWidget(this);
    lvClub->setObjectName(QStringLiteral("lvClub"));
    lvClub->setRootIsDecorated(false);
    lvClub->setSelectionMode(QAbstractItemView::SingleSelection);
    lvClub->setHeaderLabels({QStringLiteral("Club")});
    lvClub->setColumnWidth(0, 215);
    layout->addWidget(lvClub, 1);
    AddOkCancelRow(this, layout, btnOK, btnCancel);

    if (::Tournament)
        for (TClub* club : *::Tournament->Clubs) {
            auto* item = new TListItem(lvClub);
            item->SetRecord(club);
            item->setText(0, club->FName);
            item->setIcon(0, PlayersImage(KImageClub));
        }
    // Sorting is switched on after the fill, so that rows are not moved about while their texts
    // are still being set. FindPrefix walks the rows in this sorted order.
    lvClub->setSortingEnabled(true);
    lvClub->sortByColumn(0, Qt::AscendingOrder);

    edtFind->installEventFilter(this);
    connect(edtFind, &QLineEdit::textEdited, this, &TfrmSelectClub::FindPrefix);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectClub::Choose);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvClub, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });
    resize(260, 380);
}

void TfrmSelectClub::Choose()
{
    TClub* club = SelectedRecord<TClub>(lvClub);
    if (!club)
        return;
    // Club is set before accept(), so it is ready when the caller's exec() returns.
    Club = club;
    accept();
}

void TfrmSelectClub::FindPrefix(const QString& text)
{
    // Every name starts with an empty text, so clearing the field would otherwise jump to the
    // first row.
    if (text.isEmpty())
        return;
    for (int i = 0; i < lvClub->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvClub->topLevelItem(i);
        if (item->text(0).startsWith(text, Qt::CaseInsensitive)) {
            lvClub->setCurrentItem(item);
            item->setSelected(true);
            lvClub->scrollToItem(item);
            return;
        }
    }
}

bool TfrmSelectClub::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int count = lvClub->topLevelItemCount();
            if (count > 0) {
                QTreeWidgetItem* current = lvClub->currentItem();
                int row = current ? lvClub->indexOfTopLevelItem(current) : -1;
                // The row is clamped to the list: with 5 rows, Down on row 4 stays at min(5, 4) =
                // 4. Without a current row the start is -1, and both keys land on row 0.
                row = key == Qt::Key_Down ? std::min(row + 1, count - 1) : std::max(row - 1, 0);
                QTreeWidgetItem* item = lvClub->topLevelItem(row);
                lvClub->setCurrentItem(item);
                item->setSelected(true);
                lvClub->scrollToItem(item);
            }
            // Both arrow keys are swallowed here, even when the list is empty.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
