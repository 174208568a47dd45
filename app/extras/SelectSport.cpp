/*
 * Shows the sports as a list and hands back the number of the one picked. Each line carries its
 * sport's number as user data, and both the preselection and the result go by that number, so the
 * order and wording of the lines do not matter. SelectedSport is written just before the dialog
 * accepts, so cancelling leaves it as it was.
 */
#include "app/extras/SelectSport.h"

#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "players/ListItems.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelectSport::TfrmSelectSport(int currentSport, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectSport"));
    setWindowTitle(QStringLiteral("Select Sport"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    lvSport = new QListWidget(this);
    lvSport->setObjectName(QStringLiteral("lvSport"));
    lvSport->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const TSportChoice& choice : SportsWithTerms()) {
        auto* item = new QListWidgetItem(choice.Name, lvSport);
        item->setData(Qt::UserRole, int(choice.Sport));
    }
    layout->addWidget(lvSport, 1);

    AddOkCancelRow(this, layout, btnOK, btnCancel);

    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectSport::ChooseSelected);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectSport::reject);
    connect(lvSport, &QListWidget::itemDoubleClicked, this, &TfrmSelectSport::ChooseSelected);
    // Needs the filled list. The false for a sport without a line is ignored: the dialog then
    // opens with no line preselected.
    SelectSport(currentSport);
    resize(260, 300);
}

bool TfrmSelectSport::SelectSport(int sport)
{
    for (int i = 0; i < lvSport->count(); ++i)
        if (lvSport->item(i)->data(Qt::UserRole).toInt() == sport) {
            lvSport->setCurrentRow(i);
            return true;
        }
    return false;
}

void TfrmSelectSport::ChooseSelected()
{
    QListWidgetItem* item = lvSport->currentItem();
    // In Qt a line can be current without being selected, so both are tested.
    if (!item || !item->isSelected()) {
        // OK stays put until a sport is chosen: the user is told so.
        ShowInformation(QStringLiteral("Please select a sport"));
        return;
    }
    SelectedSport = item->data(Qt::UserRole).toInt();
    accept();
}
