/*
 * Shows the tournament definitions in a list and lets the user delete one after a confirmation.
 * FillList makes a line per definition and stores a pointer to the model object in it;
 * btnDeleteClick takes that pointer back from the selected line, deletes the definition and fills
 * the list again. The dialog holds no copy of the data, so the list is only as current as its last
 * FillList.
 */
#include "exchange/ui/copies/TournamentDefinitions.h"

#include "exchange/copies/TournamentDefinitions.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmTournamentDefinitions::TfrmTournamentDefinitions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTournamentDefinitions"));
    setWindowTitle(QStringLiteral("Tournament Definitions"));
    setProperty("HelpContext", 10450);
    auto* layout = new QVBoxLayout(this);
    lvDefinition = new QTreeWidget(this);
    lvDefinition->setObjectName(QStringLiteral("lvDefinition"));
    lvDefinition->setHeaderLabels(
        {QStringLiteral("Tournament Key"), QStringLiteral("Download date"), QStringLiteral("Events")});
    lvDefinition->setColumnWidth(0, 100);
    lvDefinition->setColumnWidth(1, 120);
    lvDefinition->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    lvDefinition->setRootIsDecorated(false);
    layout->addWidget(lvDefinition);
    auto* buttons = new QHBoxLayout;
    // Buttons join the row in the order of the calls, so the stretch added before the last call
    // pushes Close to the right. autoDefault is off for all of them, which leaves Enter to Close,
    // the one made default.
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnLoad = button("btnLoad", "Add");
    Button1 = button("Button1", "Edit");
    btnDelete = button("btnDelete", "Delete");
    btnReset = button("btnReset", "Reset");
    buttons->addStretch();
    Button3 = button("Button3", "Close");
    Button3->setDefault(true);
    layout->addLayout(buttons);
    // Adding and editing are not offered, and the reset is only shown for support; none of them acts.
    btnLoad->hide();
    Button1->hide();
    btnReset->hide();

    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 300);
    FillList();
}

void TfrmTournamentDefinitions::FillList()
{
    lvDefinition->clear();
    for (TTournamentInformation* def : TournamentDefinitions()) {
        auto* item = new QTreeWidgetItem(lvDefinition, {def->FTournamentID, DateTimeToStr(def->FDownloadDate),
                                                        QString::number(def->FEvents->Count())});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // A plain pointer: the line does not own the definition, and the pointer must not be used
        // once the definition is gone.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(def));
    }
}

void TfrmTournamentDefinitions::btnDeleteClick()
{
    QTreeWidgetItem* item = lvDefinition->currentItem();
    // The current line may be unselected, so the selection is tested as well before anything is
    // deleted.
    if (!item || !item->isSelected()) {
        MessageDlg(QStringLiteral("Selecteer een toernooi definitie."), TMsgDlgType::mtError, mbOK);
        return;
    }
    // Any answer but Yes, closing the message included, keeps the definition.
    if (MessageDlg(QStringLiteral("Weet u zeker dat u deze toernooidefinitie wilt verwijderen?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    DeleteTournamentDefinition(static_cast<TTournamentInformation*>(item->data(0, Qt::UserRole).value<void*>()));
    // Rebuilds all lines, so that none is left pointing at the deleted definition.
    FillList();
}

void TfrmTournamentDefinitions::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 &&
        event->modifiers() == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        btnReset->show();
        return;
    }
    QDialog::keyPressEvent(event);
}
