/*
 * Lets the user choose a day and the two numbers of the coach rule, and shows the clubs that
 * result. A changed number is stored and handed to the tournament first, and only then is the club
 * list filled again, because the counts are asked of the tournament's clubs. A changed day only
 * refills the list. The two report buttons save once more, gather the clubs afresh and pass a
 * report on the stack to ShowReport.
 */
#include "reports/lists/coaches/PrintCoachList.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/coaches/CoachReports.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Used when the setting has no stored value, for both numbers.
constexpr int DefaultCoachNumber = 5;

// A stored number below 1 (typed into the file by hand, or from an older file) reads as 1: the rule divides
// by the players per coach.
int ReadCoachSetting(const QString& name)
{
    return std::max(1, ReadSettingInteger(name, DefaultCoachNumber));
}

} // namespace

TfrmPrintCoachList::TfrmPrintCoachList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintCoachList"));
    setWindowTitle(QStringLiteral("Coach List"));
    // Replaceable, so that the button handlers can run without opening the preview.
    ShowReport = [](TQuickRep& report) { PreviewReport(report); };

    cbDay = new QComboBox(this);
    cbDay->setObjectName(QStringLiteral("cbDay"));
    seMaxCoaches = new QSpinBox(this);
    seMaxCoaches->setObjectName(QStringLiteral("seMaxCoaches"));
    // The lower limit matches ReadCoachSetting. A stored number above 9999 is cut to 9999 by the
    // spin box, and the next save writes that back.
    seMaxCoaches->setRange(1, 9999);
    sePlayersPerCoach = new QSpinBox(this);
    sePlayersPerCoach->setObjectName(QStringLiteral("sePlayersPerCoach"));
    sePlayersPerCoach->setRange(1, 9999);

    lvClubs = new QTreeWidget(this);
    lvClubs->setObjectName(QStringLiteral("lvClubs"));
    lvClubs->setHeaderLabels({QStringLiteral("Club"), QStringLiteral("Coaches")});
    lvClubs->setRootIsDecorated(false);
    // The last column stretches by default; switching that off leaves the spare width to the club
    // names in column 0.
    lvClubs->header()->setStretchLastSection(false);
    lvClubs->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    btnReport = new QPushButton(QStringLiteral("Report"), this);
    btnReport->setObjectName(QStringLiteral("btnReport"));
    btnCards = new QPushButton(QStringLiteral("Cards"), this);
    btnCards->setObjectName(QStringLiteral("btnCards"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Day:"), cbDay);
    form->addRow(QStringLiteral("Max coaches:"), seMaxCoaches);
    form->addRow(QStringLiteral("Players per coach:"), sePlayersPerCoach);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnReport);
    buttons->addWidget(btnCards);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lvClubs);
    layout->addLayout(buttons);
    resize(420, 420);

    // The signals are connected further down, so nothing here triggers a save or a refill; that is
    // why FillClubs is called by hand once the day and the numbers are in place.
    FLoading = true;
    if (const TTournament* t = ::Tournament)
        for (TTournamentDay* day : *t->TournamentDays)
            cbDay->addItem(DateToShortDayText(day->FDate), QVariant::fromValue(static_cast<void*>(day)));
    LoadSettings();
    if (cbDay->count() > 0)
        cbDay->setCurrentIndex(0);
    FLoading = false;
    FillClubs();

    connect(cbDay, &QComboBox::currentIndexChanged, this, [this] { FillClubs(); });
    const auto numberChanged = [this] {
        // LoadSettings changes the boxes one after the other; without this check the first change
        // would save the new value together with the old value of the second box.
        if (FLoading)
            return;
        SaveSettings();
        FillClubs();
    };
    connect(seMaxCoaches, &QSpinBox::valueChanged, this, numberChanged);
    connect(sePlayersPerCoach, &QSpinBox::valueChanged, this, numberChanged);
    connect(btnReport, &QPushButton::clicked, this, [this] { btnReportClick(); });
    connect(btnCards, &QPushButton::clicked, this, [this] { btnCardsClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

const TTournamentDay* TfrmPrintCoachList::Day() const
{
    // Without a current item the data is an invalid QVariant, which yields a null pointer.
    return static_cast<const TTournamentDay*>(cbDay->currentData().value<void*>());
}

void TfrmPrintCoachList::LoadSettings()
{
    // The earlier state is restored, not simply set to false, because the constructor calls this
    // while it is still loading itself.
    const bool loading = FLoading;
    FLoading = true;
    seMaxCoaches->setValue(ReadCoachSetting(QStringLiteral("MaxCoaches")));
    sePlayersPerCoach->setValue(ReadCoachSetting(QStringLiteral("PlayersPerCoach")));
    FLoading = loading;
}

void TfrmPrintCoachList::SaveSettings()
{
    WriteSettingInteger(QStringLiteral("MaxCoaches"), seMaxCoaches->value());
    WriteSettingInteger(QStringLiteral("PlayersPerCoach"), sePlayersPerCoach->value());
    // The settings alone would not change the counts of the open tournament, so it gets the same
    // two numbers at once.
    if (TTournament* t = ::Tournament) {
        t->FMaxCoaches = seMaxCoaches->value();
        t->FPlayersPerCoach = sePlayersPerCoach->value();
    }
}

void TfrmPrintCoachList::FillClubs()
{
    lvClubs->clear();
    const TTournament* t = ::Tournament;
    if (!t)
        return;
    TClubList clubs;
    GatherCoachClubs(*t, Day(), clubs);
    // The tree owns the item through its parent argument and deletes it at the next clear().
    for (const TClub* club : clubs)
        new QTreeWidgetItem(lvClubs, {club->FName, QString::number(club->CoachCards(Day()))});
}

void TfrmPrintCoachList::btnReportClick()
{
    // LoadSettings fills only the spin boxes; saving here makes sure the tournament holds the
    // numbers on screen before the clubs are gathered.
    SaveSettings();
    TClubList clubs;
    GatherCoachClubs(*::Tournament, Day(), clubs);
    if (clubs.Count() == 0)
        return;
    TqrCoachList report;
    // The report keeps a pointer to the local list, which is declared first and therefore
    // destroyed last. ShowReport must be finished with both when it returns.
    report.Init(&clubs);
    report.TournamentDay = Day();
    ShowReport(report);
}

void TfrmPrintCoachList::btnCardsClick()
{
    SaveSettings();
    TClubList clubs;
    GatherCoachCards(*::Tournament, Day(), clubs);
    // No club has a card that day, so no empty preview is opened.
    if (clubs.Count() == 0)
        return;
    TqrCoachCards report;
    report.Init(&clubs);
    report.TournamentDay = Day();
    ShowReport(report);
}
