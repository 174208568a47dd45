/*
 * Builds a modal dialog that lists six statements with check boxes and keeps OK disabled until
 * each of them is ticked. The constructor makes the widgets and wires them, after which a tick in
 * the list reaches RowChanged, which decides on the state of OK. The outcome is passed on through
 * the dialog's result alone: accept for OK, reject for Cancel.
 */
#include "online/ui/Incasso.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmIncasso::TfrmIncasso(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmIncasso"));
    setWindowTitle(QStringLiteral("Incasso"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblText = new QLabel(QStringLiteral("U heeft gekozen voor het gebruik van incasso.\r\n\r\nLees de onderstaande punten "
                                        "voordat u verder gaat.\r\nU dient overal een vinkje te plaatsen ter goedkeuring."),
                         this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    layout->addWidget(lblText);
    lvStatements = new QListWidget(this);
    lvStatements->setObjectName(QStringLiteral("lvStatements"));
    for (const char* statement :
         {"Wij hebben een SEPA-incasso contract met onze bank voor EENMALIGE incasso's.",
          "Wij weten dat er geen handtekening is, omdat de machtiging via internet wordt ingevuld.",
          "Wij weten dat een incasso zonder reden teruggeboekt kan worden.",
          "Als een deelnemer te kort saldo heeft, wordt de incasso geweigerd.",
          "Als een incasso wordt geweigerd dient u zelf contact op te nemen met de speler.",
          "Aan incasso's zijn kosten verbonden. U kunt deze opvragen bij uw bank."}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(statement), lvStatements);
        // Without the selectable flag a row reacts to its check box only, so no highlighted row
        // can be taken for a consent.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(lvStatements);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // Wired after everything is built: RowChanged uses btnOK, which does not exist yet while the
    // rows are being filled above.
    connect(lvStatements, &QListWidget::itemChanged, this, [this] { RowChanged(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmIncasso::RowChanged()
{
    bool all = true;
    // Goes over all rows again at each change, so taking one tick away disables OK again. Five
    // ticks out of six leave it disabled.
    for (int i = 0; i < lvStatements->count(); ++i)
        all = all && lvStatements->item(i)->checkState() == Qt::Checked;
    btnOK->setEnabled(all);
}
