/*
 * Offers the prize money list either as a report preview or as a workbook, both taken from the
 * global Tournament and both obeying the same check box. Printing collects the players here and
 * gives them to the report, while the export passes the tournament and the flag on. Neither does
 * anything while no tournament is open.
 */
#include "federation/ui/PrintPrizeMoney.h"

#include "model/OrvaneTournament.h"
#include "model/players/Players.h"
#include "platform/report/QuickRep.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/FileChooser.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/money/PrizeMoneyLists.h"
#include "reports/lists/money/ReportPrizeMoney.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPrintPrizeMoney::TfrmPrintPrizeMoney(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintPrizeMoney"));
    setWindowTitle(QStringLiteral("Print Prize Money"));
    auto* layout = new QVBoxLayout(this);
    chkOnlyPrizeMoney = new QCheckBox(QStringLiteral("Only players with prize money"), this);
    chkOnlyPrizeMoney->setObjectName(QStringLiteral("chkOnlyPrizeMoney"));
    layout->addWidget(chkOnlyPrizeMoney);

    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Print"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    btnExcel = new QPushButton(QStringLiteral("Excel"), this);
    btnExcel->setObjectName(QStringLiteral("btnExcel"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(btnExcel);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TfrmPrintPrizeMoney::Button1Click);
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExportWorkbook(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPrintPrizeMoney::Button1Click()
{
    // Without a tournament the click has no effect and the window stays open, since accept is not
    // reached.
    if (!::Tournament)
        return;
    RunReportCommand({}, [this](THourglass& hourglass) {
        // Declared before the report, so the list is destroyed after it; the report is given only
        // its address.
        TPlayerList players;
        CollectPlayers(*::Tournament, chkOnlyPrizeMoney->isChecked(), players);
        std::unique_ptr<TPrizeMoneyListReport> report = CreatePrizeMoneyReport();
        SetupReportPrinter(*report);
        report->Init(&players);
        // The building is done at this point; what follows may wait for the user.
        hourglass.Reset();
        if (OnPreview)
            OnPreview(*report);
        else
            PreviewReport(*report);
    });
    accept();
}

// The file is asked for before RunReportCommand starts, so cancelling costs no work. The window is
// not closed on any path.
bool TfrmPrintPrizeMoney::ExportWorkbook()
{
    if (!::Tournament)
        return false;
    const QString fileName = SaveFileNameWithExtension(this, QStringLiteral("Excel"),
                                                       PrizeMoneyWorkbookName(*::Tournament),
                                                       QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
    if (fileName.isEmpty())
        return false;
    bool written = false;
    RunReportCommand({}, [&](THourglass&) {
        ExportPrizeMoneyWorkbook(fileName, *::Tournament, chkOnlyPrizeMoney->isChecked());
        // Set only after the export has returned, so the result stays false when the export breaks
        // off before its end.
        written = true;
    });
    return written;
}
