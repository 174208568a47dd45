/*
 * Lets the user pick one sport from a list. Each row carries its sport's number as item data, and
 * both preselection and choice go by that number, so the order of rows does not matter. OK and a
 * double click end in ChooseSelected, which stores the number before it accepts the dialog; Cancel
 * leaves SelectedSport untouched.
 */
#include "app/SelectSport.h"

#include "model/core/SportTerminology.h"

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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectSport::ChooseSelected);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectSport::reject);
    connect(lvSport, &QListWidget::itemDoubleClicked, this, &TfrmSelectSport::ChooseSelected);
    // Has to follow the loop that fills the list, since it searches the rows. An unlisted sport is
    // simply not preselected.
    SelectSport(currentSport);
    resize(260, 300);
}

// Makes the first row with this sport's number current. Returns false, with the selection as it
// was, when no row has it.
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
    // The current item can be unselected, for example after a Ctrl+click on it, so both are
    // tested; without a selection the dialog stays open.
    if (!item || !item->isSelected())
        return;
    SelectedSport = item->data(Qt::UserRole).toInt();
    accept();
}
