/*
 * Asks for the match card options, stores them as settings and shows the report. The constructor
 * builds the form and fills it from the settings; OK runs Print, which stores the choices,
 * configures a report and passes it to Preview. The caller sets the match list and the grouping
 * fields before the dialog is confirmed.
 */
#include "reports/matches/cards/MatchCardsDialog.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/matches/cards/MatchCards.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TfrmMatchCards::TfrmMatchCards(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMatchCards"));
    setWindowTitle(QStringLiteral("Match Cards"));
    auto* grid = new QGridLayout(this);
    cbShow = new QComboBox(this);
    cbShow->setObjectName(QStringLiteral("cbShow"));
    rbSix = new QRadioButton(QStringLiteral("6 per page"), this);
    rbSix->setObjectName(QStringLiteral("rbSix"));
    rbEight = new QRadioButton(QStringLiteral("8 per page"), this);
    rbEight->setObjectName(QStringLiteral("rbEight"));
    chkShowMatchNr = new QCheckBox(QStringLiteral("Show matchnr"), this);
    chkShowMatchNr->setObjectName(QStringLiteral("chkShowMatchNr"));
    auto* btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    grid->addWidget(new QLabel(QStringLiteral("Show:"), this), 0, 0);
    grid->addWidget(cbShow, 0, 1);
    grid->addWidget(rbSix, 1, 0);
    grid->addWidget(rbEight, 1, 1);
    grid->addWidget(chkShowMatchNr, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Print comes first, so the dialog stays open until Preview has returned.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        Print();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Preview = [](TqrMatchCards& report) { TQRCustomPreviewInterface::ShowModal(report); };

    // Either County or State is offered, never both. The choice travels as item data, not as list
    // position: Club is the fourth entry but carries 4, and County and State share a position
    // while carrying 2 and 3.
    const bool county = ::Tournament && ::Tournament->FOrganization == 17;
    cbShow->addItem(QStringLiteral("<None>"), 0);
    cbShow->addItem(QStringLiteral("Country"), 1);
    cbShow->addItem(county ? QStringLiteral("County") : QStringLiteral("State"), county ? 2 : 3);
    cbShow->addItem(QStringLiteral("Club"), 4);
    // A stored choice this file's organisation does not offer leaves the list without one.
    cbShow->setCurrentIndex(cbShow->findData(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0)));
    (ReadSettingInteger(QStringLiteral("NrMatchCards"), 6) == 8 ? rbEight : rbSix)->setChecked(true);
    chkShowMatchNr->setChecked(ReadSettingBool(QStringLiteral("MatchSignMatchNr"), false));
}

void TfrmMatchCards::StoreSettings()
{
    WriteSettingInteger(QStringLiteral("NrMatchCards"), rbEight->isChecked() ? 8 : 6);
    // With nothing selected, the stored choice and the tournament's copy are both left as they
    // were, rather than overwritten with an invalid value.
    if (cbShow->currentIndex() >= 0) {
        WriteSettingInteger(QStringLiteral("ScoreSheetShow"), cbShow->currentData().toInt());
        if (::Tournament)
            ::Tournament->FScoreSheetInfo = ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0);
    }
    WriteSettingBool(QStringLiteral("MatchSignMatchNr"), chkShowMatchNr->isChecked());
}

// The order matters. StoreSettings must run first because the detail choice is read back from the
// tournament, and the printer must be set up before SetCardsPerPage, which computes the band from
// the paper length. Six cards need no call, as that is how the report is constructed. The report
// is a local, so Preview must be done with it on return.
void TfrmMatchCards::Print()
{
    StoreSettings();
    TqrMatchCards report;
    SetupReportPrinter(report);
    report.ShowExtraInfo = ::Tournament ? ::Tournament->FScoreSheetInfo : 0;
    report.GroupType = GroupType;
    report.NewPageAfterGroup = NewPageAfterGroup;
    if (rbEight->isChecked())
        report.SetCardsPerPage(8);
    report.ShowMatchNr = chkShowMatchNr->isChecked();
    report.Init(MatchList);
    Preview(report);
}
