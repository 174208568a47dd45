/*
 * Lets the user pick a player and previews that player's medical certificate. Button8Click sets
 * Player, btnOKClick checks it and calls DoPrintMedical, and that builds the report and hands it
 * to OnPreview. DoPrintMedical can also be called directly, without the window being shown,
 * provided Player has been set.
 */
#include "federation/ui/PrintMedical.h"

#include "federation/ReportMedical.h"
#include "model/OrvaneTournament.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/framework/ReportCommandSteps.h"
#include "views/players/PlayerLaunchers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {
constexpr int PrintMedicalHelpContext = 6500;
} // namespace

TfrmPrintMedical::TfrmPrintMedical(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintMedical"));
    setWindowTitle(QStringLiteral("Print Medical Certificate"));
    setProperty("HelpContext", PrintMedicalHelpContext);

    edtPlayer = new QLineEdit(this);
    edtPlayer->setObjectName(QStringLiteral("edtPlayer"));
    // The name can be changed only through the picker, so the text cannot drift away from the
    // chosen Player.
    edtPlayer->setReadOnly(true);
    edtPlayer->setFocusPolicy(Qt::NoFocus);
    edtPlayer->setMinimumWidth(240);
    Button8 = new QPushButton(QStringLiteral("..."), this);
    Button8->setObjectName(QStringLiteral("Button8"));
    Button8->setFixedWidth(32);
    // Without the picker there is no way to choose a player.
    Button8->setEnabled(Launchers().Has(SelectPlayerName()));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* player = new QHBoxLayout;
    player->addWidget(new QLabel(QStringLiteral("Player:"), this));
    player->addWidget(edtPlayer, 1);
    player->addWidget(Button8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(player);
    layout->addLayout(buttons);

    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The modal preview is the default and can be replaced by assigning OnPreview. If it is set to
    // an empty function, the report is built but not shown.
    OnPreview = [](TQuickRep& report) { TQRCustomPreviewInterface::ShowModal(report); };
}

// Player is passed on unchecked: btnOKClick tests it beforehand, and a direct caller must do the
// same. Exceptions go through to the caller.
void TfrmPrintMedical::DoPrintMedical()
{
    // The certificate is drawn, not listed: its preview offers no data exports.
    TNoDataExports noExports;
    TqrMedical report;
    SetupReportPrinter(report);
    report.Init(Player);
    if (OnPreview)
        OnPreview(report);
}

void TfrmPrintMedical::btnOKClick()
{
    if (!Player) {
        ShowInformation(QStringLiteral("Please choose the player whose medical certificate is printed."));
        return;
    }
    // Both buttons are off during the modal preview, so that the window cannot be confirmed again
    // or cancelled underneath it.
    btnOK->setEnabled(false);
    btnCancel->setEnabled(false);
    // The exception is kept and not reported inside the handler, so that the buttons are enabled
    // again before the message appears, on success and failure alike.
    std::exception_ptr error;
    try {
        DoPrintMedical();
    } catch (...) {
        error = std::current_exception();
    }
    btnOK->setEnabled(true);
    btnCancel->setEnabled(true);
    // A failed print leaves the window open, so that the user can try again or cancel.
    if (error) {
        ShowError(ExceptionText(error));
        return;
    }
    accept();
}

void TfrmPrintMedical::Button8Click()
{
    const auto* picker = Launchers().Find<TSelectPlayerLauncher>(SelectPlayerName());
    // The picker fills a local variable, so a cancelled choice leaves the earlier Player and the
    // shown name as they were.
    TPlayer* chosen = nullptr;
    if (!picker || !(*picker)(this, chosen) || !chosen)
        return;
    Player = chosen;
    edtPlayer->setText(Player->FLName());
}
