#include "reports/matches/forms/MatchForm.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/framework/ScoreSheetShow.h"
#include "reports/matches/forms/MatchFormChoices.h"
#include "reports/matches/forms/MatchFormLabel.h"
#include "model/core/SportTerminology.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

TfrmMatchForm::TfrmMatchForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMatchForm"));
    setWindowTitle(QStringLiteral("Match Form"));
    auto* grid = new QGridLayout(this);
    lvDay = new QTreeWidget(this);
    lvDay->setObjectName(QStringLiteral("lvDay"));
    lvDay->setRootIsDecorated(false);
    lvDay->setHeaderLabels({QStringLiteral("Day")});
    lvDay->header()->resizeSection(0, 220);
    Time1 = new QLineEdit(this);
    Time1->setObjectName(QStringLiteral("Time1"));
    Time1->setInputMask(QStringLiteral("90:00;_"));
    Time2 = new QLineEdit(this);
    Time2->setObjectName(QStringLiteral("Time2"));
    Time2->setInputMask(QStringLiteral("90:00;_"));
    cbLocation = new QComboBox(this);
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    cbShow = new QComboBox(this);
    cbShow->setObjectName(QStringLiteral("cbShow"));
    cbSortering = new QComboBox(this);
    cbSortering->setObjectName(QStringLiteral("cbSortering"));
    auto* Button1 = new QPushButton(QStringLiteral("Print"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    auto* Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    grid->addWidget(lvDay, 0, 0, 5, 1);
    auto* times = new QHBoxLayout;
    times->addWidget(new QLabel(QStringLiteral("Time :"), this));
    times->addWidget(Time1);
    times->addWidget(new QLabel(QStringLiteral("to"), this));
    times->addWidget(Time2);
    grid->addLayout(times, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Location:"), this), 1, 1);
    grid->addWidget(cbLocation, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Show:"), this), 2, 1);
    grid->addWidget(cbShow, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Order:"), this), 3, 1);
    grid->addWidget(cbSortering, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 5, 0, 1, 3);
    connect(Button1, &QPushButton::clicked, this, [this] { Print(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    Preview = [](TqrMatchForm& report) { TQRCustomPreviewInterface::ShowModal(report); };

    FillFormDays(*lvDay);
    FillFormLocations(*cbLocation);
    LoadScoreSheetShow(*cbShow);
    cbSortering->addItems({QStringLiteral("Time"), CourtTerms[0]});
    cbSortering->setCurrentIndex(0);
    LoadFormTimes(*Time1, *Time2);
}

bool TfrmMatchForm::Print()
{
    const TTournamentDay* day = FormDay(*lvDay);
    if (!day)
        return false;
    QTime from;
    QTime to;
    for (auto [edit, time] : {std::make_pair(Time1, &from), std::make_pair(Time2, &to)})
        if (!ParseFormTime(edit->text(), *time)) {
            MessageDlg(QStringLiteral("Not a valid time"), TMsgDlgType::mtError, mbOK);
            edit->setFocus();
            return false;
        }
    SaveFormTimes(from, to);
    SaveScoreSheetShow(*cbShow);
    TMatchList matches;
    SelectFormMatches(day, from, to, FormLocation(*cbLocation), matches);
    if (cbSortering->currentIndex() == 1)
        matches.SortCourt();
    else
        matches.SortTimeMatchOrder();
    TqrMatchForm report;
    SetupReportPrinter(report);
    // The printer's paper, always across.
    report.Page.Orientation = QPageLayout::Landscape;
    report.ShowExtraInfo = ::Tournament ? ::Tournament->FScoreSheetInfo : 0;
    report.Init(&matches);
    Preview(report);
    return true;
}
