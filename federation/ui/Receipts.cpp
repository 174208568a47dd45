/*
 * Turns a chosen set of players into printed entry-fee receipts. The dialog holds its own player
 * list and two layout choices; pressing OK puts the players into print order for the number of
 * receipts that fit on a page, hands that order to the report and previews it. The dialog closes
 * once the report command has returned.
 */
#include "federation/ui/Receipts.h"

#include "model/players/Players.h"
#include "platform/report/QuickRep.h"
#include "players/ReportReceipt.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/money/ReportPayments.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmReceipts::TfrmReceipts(const QList<TPlayer*>& players, QWidget* parent)
    : QDialog(parent), PlayerList(std::make_unique<TPlayerList>())
{
    for (TPlayer* p : players)
        PlayerList->Add(p);
    setObjectName(QStringLiteral("frmReceipts"));
    setWindowTitle(QStringLiteral("Receipts"));
    auto* layout = new QVBoxLayout(this);
    chkOnePerPage = new QCheckBox(QStringLiteral("1 player per page"), this);
    chkOnePerPage->setObjectName(QStringLiteral("chkOnePerPage"));
    chkCollate = new QCheckBox(QStringLiteral("Sort collating"), this);
    chkCollate->setObjectName(QStringLiteral("chkCollate"));
    layout->addWidget(chkOnePerPage);
    layout->addWidget(chkCollate);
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
    connect(btnOK, &QPushButton::clicked, this, &TfrmReceipts::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where TPlayerList is complete: the header only forward declares it, and the
// unique_ptr needs the full type to delete it.
TfrmReceipts::~TfrmReceipts() = default;

void TfrmReceipts::btnOKClick()
{
    RunReportCommand({}, [this](THourglass& hourglass) {
        TqrReceipt report;
        // Comes before the count below, which is worked out from this report's page length,
        // margins and band height.
        SetupReportPrinter(report);
        const int perPage = ReceiptsPerPage(report.Page.Length(), report.Page.TopMargin, report.Page.BottomMargin,
                                            report.DetailBand->Height);
        TPlayerList printList;
        ReceiptPrintOrder(*PlayerList, perPage, chkCollate->isChecked(), printList);
        // Init is given the address of a local list, so printList has to stay in scope until the
        // preview has returned.
        report.Init(&printList);
        report.SetNewPagePerReceipt(chkOnePerPage->isChecked());
        hourglass.Reset();
        if (OnPreview)
            OnPreview(report);
        else
            PreviewReport(report);
    });
    accept();
}
