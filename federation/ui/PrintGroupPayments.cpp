/*
 * Prints the payments of chosen players grouped by club or country. OK first asks for the players
 * through the registered picker, then collects their groups, hands players and groups to the
 * report and previews it. The report receives the group list by address, so list and report share
 * one block that also contains the preview.
 */
#include "federation/ui/PrintGroupPayments.h"

#include "model/OrvaneTournament.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/money/ReportPayments.h"
#include "views/messages/MessageLaunchers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each chosen player's club (country) once, sorted by name; the players without one as an empty place first,
// since an empty name sorts before every other.
template <class TList, class TItem>
void CollectGroups(const QList<TPlayer*>& players, TItem* TPlayer::*field, TList& groups)
{
    bool none = false;
    for (TPlayer* p : players) {
        // The field to group by comes in as a pointer to member, so one loop serves both clubs and
        // countries.
        TItem* item = p->*field;
        if (!item)
            none = true;
        else if (groups.IndexOf(item) < 0)
            groups.Add(item);
    }
    // Sorting comes before the empty place is inserted, so Sort never meets a null item. Players
    // with clubs B, none, A and B give B, A, then A, B, and finally the empty place, A, B.
    groups.Sort();
    if (none)
        groups.Insert(0, nullptr);
}

} // namespace

TfrmPrintGroupPayments::TfrmPrintGroupPayments(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintGroupPayments"));
    setWindowTitle(QStringLiteral("Payments"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    rbClub = new QRadioButton(QStringLiteral("Club"), group);
    rbClub->setObjectName(QStringLiteral("rbClub"));
    rbClub->setChecked(true);
    rbCountry = new QRadioButton(QStringLiteral("Country"), group);
    rbCountry->setObjectName(QStringLiteral("rbCountry"));
    groupLayout->addWidget(rbClub);
    groupLayout->addWidget(rbCountry);
    layout->addWidget(group);
    chkOnePerPage = new QCheckBox(QStringLiteral("One per page"), this);
    chkOnePerPage->setObjectName(QStringLiteral("chkOnePerPage"));
    chkOnePerPage->setChecked(true);
    layout->addWidget(chkOnePerPage);

    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // OK is not wired to accept, because btnOKClick has to keep the window open when no players
    // are chosen.
    connect(btnOK, &QPushButton::clicked, this, &TfrmPrintGroupPayments::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPrintGroupPayments::btnOKClick()
{
    const auto* picker = Launchers().Find<TSelectPlayersLauncher>(SelectPlayersName());
    QList<TPlayer*> chosen;
    // A picker that is not registered counts the same as a cancelled one.
    if (!picker || !(*picker)(this, chosen))
        return;
    RunReportCommand({}, [&](THourglass& hourglass) {
        TqrGroupPayments report;
        for (TPlayer* p : chosen)
            report.SelectedPlayers->Add(p);
        report.GroupHeaderBand1->ForceNewPage = chkOnePerPage->isChecked();
        // Both lists are declared outside the branches because the report keeps working with the
        // address it is given until the preview ends.
        TClubList clubs;
        TCountryList countries;
        if (rbCountry->isChecked()) {
            CollectGroups(chosen, &TPlayer::FCountry, countries);
            report.InitCountry(&countries);
        } else {
            CollectGroups(chosen, &TPlayer::FClub, clubs);
            report.InitClub(&clubs);
        }
        SetupReportPrinter(report);
        // Reset comes before the preview, which stays open as long as the user wants.
        hourglass.Reset();
        if (OnPreview)
            OnPreview(report);
        else
            PreviewReport(report);
    });
    // Reached only once players were chosen.
    accept();
}
