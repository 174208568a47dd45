/*
 * Shows two mutually exclusive buttons for the kind of tournament and returns the choice as a
 * number. Both buttons lead to Choose(), which keeps Selection and the pressed states in step;
 * OKClick() lets the dialog close with OK only once something is chosen. AskStartTournament()
 * wraps this for callers and turns every other way of closing into 0.
 */
#include "online/ui/StartTournament.h"

#include "model/core/Organizations.h"
#include "platform/system/Services.h"

#include <QCommandLinkButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmStartTournament::TfrmStartTournament(int organization, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmStartTournament"));
    setWindowTitle(QStringLiteral("Start Tournament"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblQuestion = new QLabel(QStringLiteral("What type of tournament do you want to start?"), this);
    lblQuestion->setObjectName(QStringLiteral("lblQuestion"));
    layout->addWidget(lblQuestion);
    const bool dutch = organization == KOrganizationKNLTB;
    btnOfficial = new QCommandLinkButton(
        dutch ? QStringLiteral("Officieel KNLTB toernooi") : QStringLiteral("Official tournament"), this);
    btnOfficial->setObjectName(QStringLiteral("btnOfficial"));
    if (dutch)
        btnOfficial->setDescription(
            QStringLiteral("U kunt de toernooidefinitie downloaden van een Open/NRT/JRT toernooi."));
    btnOfficial->setCheckable(true);
    btnClub = new QCommandLinkButton(dutch ? QStringLiteral("Club toernooi") : QStringLiteral("Club tournament"), this);
    btnClub->setObjectName(QStringLiteral("btnClub"));
    btnClub->setDescription(dutch ? QStringLiteral("Niet-officieel toernooi zonder toernooidefinitie.")
                                  : QStringLiteral("local or club tournament (non-sanctioned)"));
    btnClub->setCheckable(true);
    layout->addWidget(btnOfficial);
    layout->addWidget(btnClub);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOfficial, &QPushButton::clicked, this, [this] { Choose(1); });
    connect(btnClub, &QPushButton::clicked, this, [this] { Choose(2); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A click on a checkable button has already flipped it when this runs. Setting both states from
// the number puts that right, so clicking the chosen button twice leaves it pressed.
void TfrmStartTournament::Choose(int selection)
{
    Selection = selection;
    btnOfficial->setChecked(selection == 1);
    btnClub->setChecked(selection == 2);
}

void TfrmStartTournament::OKClick()
{
    // 0 is the starting value; the dialog stays open so that the user can still choose.
    if (Selection == 0) {
        ShowError(QStringLiteral("Please select a tournament type."));
        return;
    }
    accept();
}

int AskStartTournament(QWidget* owner, int organization)
{
    TfrmStartTournament dialog(organization, owner);
    // Selection keeps its value on Cancel, so the dialog result decides: choosing the club button
    // and then cancelling gives 0, not 2.
    return dialog.exec() == QDialog::Accepted ? dialog.Selection : 0;
}
