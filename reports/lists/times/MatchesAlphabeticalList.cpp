/*
 * A dialog that prints players by name, for one day, the whole tournament or those still active.
 * The constructor fills the choices from the open tournament and the saved settings; btnPrintClick
 * reads them back, has GatherAlphabeticalListPlayers build the list and passes it to the report's
 * preview. Day, location and show code travel as item data, not as text. The header and the
 * release moment are saved only after a preview.
 */
#include "reports/lists/times/MatchesAlphabeticalList.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/matches/QROOPPrintables.h"
#include "reports/matches/qrOOPPlayerList.h"
#include "reports/framework/DayChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>

#include <cmath>

namespace {

// Day 0 is 30 December 1899, and the fraction is the part of the day gone by: 45000.75 becomes 15
// March 2023, 18:00, as 0.75 * 86400000 is 64800000 milliseconds.
QDateTime AlphaToQDateTime(TDateTime value)
{
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(std::floor(value))),
                     QTime(0, 0).addMSecs(int(std::llround((value - std::floor(value)) * 86400000.0)) % 86400000));
}

TDateTime AlphaFromQDate(const QDate& date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

// The way back for the time: 18:00 is 64800000 / 86400000 = 0.75 of a day.
TDateTime AlphaFromQTime(const QTime& time)
{
    return time.msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

// A show of 2 takes every player, 3 those with an active event, and any other value the players of
// matches still to be played on the day. The day and location count only in that last case.
void GatherAlphabeticalListPlayers(const TTournament& tournament, int show, TDateTime day, const TLocation* location,
                                   TPlayerList& players)
{
    players.Clear();
    if (show == 2) {
        for (TPlayer* player : *tournament.Players)
            players.Add(player);
    } else if (show == 3) {
        for (TPlayer* player : *tournament.Players)
            if (player->ActiveEvents() > 0)
                players.Add(player);
    } else {
        TPlayerList found;
        // Finished matches are searched too, but one with a winner is passed over below, so only
        // those without a winner add players.
        for (const TMatchList* list : {tournament.ScheduledMatches.get(), tournament.FinishedMatches.get()})
            for (const TMatch* match : *list) {
                if (!IsSameDay(match->FPlayTime, day) || match->FWinner != wnNone)
                    continue;
                // A null location lets the matches of every location through.
                if (location && match->CalcLocation() != location)
                    continue;
                match->FindMatchPlayers(&found);
            }
        // The same player can turn up in several matches of the day; this keeps each one once and
        // drops nulls.
        for (TPlayer* player : found)
            if (player && !players.Contains(player))
                players.Add(player);
    }
    players.SortName();
}

// Falls back to the first day when today is not a tournament day. With no days, -1 leaves the list
// without a current row, and btnPrintClick then stops at CheckDayChosen.
int DefaultAlphabeticalListDay(const TTournamentDays& days, TDateTime today)
{
    for (int i = 0; i < days.Count(); ++i)
        if (IsSameDay(days.GetItem(i)->FDate, today))
            return i;
    return days.Count() > 0 ? 0 : -1;
}

TfrmMatchesAlphabeticalList::TfrmMatchesAlphabeticalList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMatchesAlphabeticalList"));
    setWindowTitle(QStringLiteral("Alphabetical List"));
    auto* form = new QFormLayout(this);

    lvDays = new QListWidget(this);
    lvDays->setObjectName(QStringLiteral("lvDays"));
    form->addRow(QStringLiteral("Day"), lvDays);
    const TTournament* t = ::Tournament;
    if (t) {
        for (const TTournamentDay* day : *t->TournamentDays) {
            auto* item = new QListWidgetItem(DateToShortDayText(day->FDate), lvDays);
            // The date itself is stored, so that btnPrintClick need not parse the shown text.
            item->setData(Qt::UserRole, day->FDate);
        }
        lvDays->setCurrentRow(DefaultAlphabeticalListDay(*t->TournamentDays, Now()));
    }

    cbLocation = new QComboBox(this);
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    // The entry for all holds a null pointer, which the gathering takes as no restriction. The
    // stored type must be void* here and for the locations below, because btnPrintClick reads the
    // value back as void*.
    cbLocation->addItem(QStringLiteral("<All>"), QVariant::fromValue<void*>(nullptr));
    if (t)
        for (TLocation* location : *t->Locations)
            cbLocation->addItem(location->FName, QVariant::fromValue<void*>(location));
    form->addRow(QStringLiteral("Location:"), cbLocation);

    cbShowLocation = new QCheckBox(QStringLiteral("Show Location"), this);
    cbShowLocation->setObjectName(QStringLiteral("cbShowLocation"));
    const int edition = Edition();
    // The box is unticked as well as hidden, because btnPrintClick reads its state even when it
    // cannot be seen.
    if (edition == 1 || edition == 2 || edition == 5) {
        cbShowLocation->setChecked(false);
        cbShowLocation->setVisible(false);
    } else {
        cbShowLocation->setChecked(t && t->Locations->Count() > 0);
    }
    form->addRow(cbShowLocation);

    edHeader = new QLineEdit(ReadSettingString(QStringLiteral("AlphaListHeader"), QString()), this);
    edHeader->setObjectName(QStringLiteral("edHeader"));
    form->addRow(QStringLiteral("Header:"), edHeader);

    const TDateTime released = ReadSettingFloat(QStringLiteral("AlphaListReleased"), Now());
    dtpReleasedDate = new QDateEdit(AlphaToQDateTime(released).date(), this);
    dtpReleasedDate->setObjectName(QStringLiteral("dtpReleasedDate"));
    dtpReleasedTime = new QTimeEdit(AlphaToQDateTime(released).time(), this);
    dtpReleasedTime->setObjectName(QStringLiteral("dtpReleasedTime"));
    auto* btnNow = new QPushButton(QStringLiteral("Now"), this);
    btnNow->setObjectName(QStringLiteral("btnNow"));
    connect(btnNow, &QPushButton::clicked, this, [this] { btnNowClick(); });
    auto* releasedRow = new QHBoxLayout;
    releasedRow->addWidget(dtpReleasedDate);
    releasedRow->addWidget(dtpReleasedTime);
    releasedRow->addWidget(btnNow);
    form->addRow(QStringLiteral("Released:"), releasedRow);

    cbShow = new QComboBox(this);
    cbShow->setObjectName(QStringLiteral("cbShow"));
    // The data values are the show codes that GatherAlphabeticalListPlayers tests.
    cbShow->addItem(QStringLiteral("All players on selected day"), 1);
    cbShow->addItem(QStringLiteral("All players in tournament"), 2);
    cbShow->addItem(QStringLiteral("All players still active"), 3);
    form->addRow(QStringLiteral("Show:"), cbShow);

    auto* buttons = new QDialogButtonBox(this);
    // The action role leaves the dialog open after printing, so another list can follow.
    auto* btnPrint = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    auto* btnClose = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

TDateTime TfrmMatchesAlphabeticalList::Released() const
{
    return AlphaFromQDate(dtpReleasedDate->date()) + AlphaFromQTime(dtpReleasedTime->time());
}

void TfrmMatchesAlphabeticalList::btnNowClick()
{
    const QDateTime now = AlphaToQDateTime(Now());
    dtpReleasedDate->setDate(now.date());
    dtpReleasedTime->setTime(now.time());
}

void TfrmMatchesAlphabeticalList::btnPrintClick()
{
    // A day is required for every show code, since it also becomes the report's date.
    const QListWidgetItem* dayItem = lvDays->currentItem();
    if (!::Tournament || !CheckDayChosen(dayItem))
        return;
    const TDateTime day = dayItem->data(Qt::UserRole).toDouble();
    const auto* location = static_cast<const TLocation*>(cbLocation->currentData().value<void*>());
    const int show = cbShow->currentIndex() >= 0 ? cbShow->currentData().toInt() : 1;
    TPlayerList players;
    GatherAlphabeticalListPlayers(*::Tournament, show, day, location, players);
    // A list without players would only be headings: say why instead.
    if (players.Count() == 0) {
        // Both texts go into one arg call, so a location name that holds "%1" is not itself
        // replaced.
        ShowInformation(show == 2   ? QStringLiteral("There is nobody to list: the tournament has no players.")
                        : show == 3 ? QStringLiteral("There is nobody to list: no player is still active in an event.")
                                    : QStringLiteral("There is nobody to list: no match still to be played on %1%2 "
                                                     "has its players yet.")
                                          .arg(DateToLongDayText(day),
                                               location ? QStringLiteral(" at ") + location->FName : QString()));
        return;
    }
    const TDateTime released = Released();
    {
        // The report is given the address of players, which is declared outside this block and so
        // outlives the report.
        TqrOOPPlayerList report;
        report.HeaderText = edHeader->text();
        report.ShowLocation = cbShowLocation->isChecked();
        report.ReportDate = day;
        report.Init(&players, nullptr);
        report.QROOPFooter1->Released = released;
        PreviewReport(report);
    }
    WriteSettingString(QStringLiteral("AlphaListHeader"), edHeader->text());
    WriteSettingFloat(QStringLiteral("AlphaListReleased"), released);
}
