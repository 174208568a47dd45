/*
 * Fills the day, time and location controls of a match form dialog and turns what is picked in
 * them into a list of matches. The constructor builds and loads the controls; a derived dialog's
 * Print calls ChooseMatches, which reads the day, parses both times, stores the settings and then
 * filters. Days and locations travel as raw pointers in the items' data, so the global tournament
 * must stay loaded while a dialog is open.
 */
#include "reports/matches/forms/MatchFormChoices.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "reports/framework/ScoreSheetShow.h"
#include "reports/framework/DayChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

namespace {

constexpr double MsPerDay = 86400000.0;

// Milliseconds since midnight of a value whose fraction is the time of day: 0.5 gives 43200000,
// noon. Rounding removes the floating-point error that could put a match just outside an inclusive
// limit, and the remainder turns a fraction rounded up to 86400000 into 0.
int MsOfDay(double value)
{
    return int(std::lround((value - std::floor(value)) * MsPerDay)) % int(MsPerDay);
}

} // namespace

bool ParseFormTime(const QString& text, QTime& time)
{
    const QString trimmed = text.trimmed();
    // The edits' input mask lets the second hour digit stay blank and text() leaves blanks out, so
    // "9:30" arrives as well as "09:30". The mask does not check ranges; "27:80" fails here.
    time = QTime::fromString(trimmed, QStringLiteral("H:mm"));
    if (!time.isValid())
        time = QTime::fromString(trimmed, QStringLiteral("HH:mm"));
    return time.isValid();
}

void FillFormDays(QTreeWidget& list)
{
    list.clear();
    if (!::Tournament)
        return;
    const double today = std::floor(Now());
    for (TTournamentDay* day : *::Tournament->TournamentDays) {
        auto* item = new QTreeWidgetItem(&list);
        item->setText(0, DateToShortDayText(day->FDate));
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(day));
        if (std::floor(day->FDate) == today)
            list.setCurrentItem(item);
    }
}

TTournamentDay* FormDay(const QTreeWidget& list)
{
    const QTreeWidgetItem* item = list.currentItem();
    // An item can be current without being selected, and then no day counts as chosen.
    return item && item->isSelected() ? static_cast<TTournamentDay*>(item->data(0, Qt::UserRole).value<void*>())
                                      : nullptr;
}

void FillFormLocations(QComboBox& list)
{
    list.clear();
    list.addItem(QStringLiteral("<All>"), QVariant::fromValue<void*>(nullptr));
    if (::Tournament)
        for (TLocation* location : *::Tournament->Locations)
            list.addItem(location->FName, QVariant::fromValue<void*>(location));
    list.setCurrentIndex(0);
}

const TLocation* FormLocation(const QComboBox& list)
{
    // Null for "<All>", which SelectFormMatches takes as no limit on the location.
    return static_cast<const TLocation*>(list.currentData().value<void*>());
}

void LoadFormTimes(QLineEdit& from, QLineEdit& to)
{
    const auto text = [](double value) {
        return QTime(0, 0).addMSecs(MsOfDay(value)).toString(QStringLiteral("HH:mm"));
    };
    from.setText(text(ReadSettingFloat(QStringLiteral("MatchFormTime1"), 0)));
    // 1439 of 1440 minutes, which MsOfDay turns into 86340000 ms, or 23:59.
    to.setText(text(ReadSettingFloat(QStringLiteral("MatchFormTime2"), (23 * 60 + 59) / 1440.0)));
}

void SaveFormTimes(const QTime& from, const QTime& to)
{
    // Kept as a fraction of a day, the form LoadFormTimes reads: 09:30 is 34200000 ms, about
    // 0.3958.
    WriteSettingFloat(QStringLiteral("MatchFormTime1"), from.msecsSinceStartOfDay() / MsPerDay);
    WriteSettingFloat(QStringLiteral("MatchFormTime2"), to.msecsSinceStartOfDay() / MsPerDay);
}

void SelectFormMatches(const TTournamentDay* day, const QTime& from, const QTime& to, const TLocation* location,
                       TMatchList& matches)
{
    matches.Clear();
    if (!::Tournament || !day)
        return;
    ::Tournament->GetMatchesPerDay(day, &matches);
    const int start = from.msecsSinceStartOfDay();
    const int end = to.msecsSinceStartOfDay();
    // Backwards, because a deletion moves the later matches down and a forward loop would skip
    // one.
    for (int i = matches.Count() - 1; i >= 0; --i) {
        const TMatch* m = matches.Get(i);
        const int at = MsOfDay(m->FPlayTime);
        // A play time without a time part counts as 00:00 and stays only if the window starts
        // there. A window that starts after its end leaves nothing.
        if (m->Completed() || at < start || at > end || (location && m->CalcLocation() != location))
            matches.Delete(i);
    }
}

TMatchFormDialog::TMatchFormDialog(QWidget* parent, const QString& name, const QString& caption) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    FGrid = new QGridLayout(this);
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
    auto* Button1 = new QPushButton(QStringLiteral("Print"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    FPrintButton = Button1;
    auto* Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    // The days take rows 0 to 4 of the first column. Row 3 at the right stays free for
    // AddOwnChoice, and the buttons fill row 5 across all three columns.
    FGrid->addWidget(lvDay, 0, 0, 5, 1);
    auto* times = new QHBoxLayout;
    times->addWidget(new QLabel(QStringLiteral("Time :"), this));
    times->addWidget(Time1);
    times->addWidget(new QLabel(QStringLiteral("to"), this));
    times->addWidget(Time2);
    FGrid->addLayout(times, 0, 1, 1, 2);
    FGrid->addWidget(new QLabel(QStringLiteral("Location:"), this), 1, 1);
    FGrid->addWidget(cbLocation, 1, 2);
    FGrid->addWidget(new QLabel(QStringLiteral("Show:"), this), 2, 1);
    FGrid->addWidget(cbShow, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    FGrid->addLayout(buttons, 5, 0, 1, 3);
    // Print is virtual and runs on the click, when the derived dialog is complete. Its result is
    // dropped here.
    connect(Button1, &QPushButton::clicked, this, [this] { Print(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    FillFormDays(*lvDay);
    FillFormLocations(*cbLocation);
    LoadScoreSheetShow(*cbShow);
    LoadFormTimes(*Time1, *Time2);
}

// Meant for one call from the derived constructor: a second one would put its widgets into the
// same cells. Without a label the choice spans both columns.
void TMatchFormDialog::AddOwnChoice(QWidget* label, QWidget* choice)
{
    if (label) {
        FGrid->addWidget(label, 3, 1);
        FGrid->addWidget(choice, 3, 2);
    } else {
        FGrid->addWidget(choice, 3, 1, 1, 2);
    }
    // Tabbed to where it stands: after "Show", before the buttons.
    setTabOrder(cbShow, choice);
    setTabOrder(choice, FPrintButton);
}

bool TMatchFormDialog::ChooseMatches(TMatchList& matches)
{
    const TTournamentDay* day = FormDay(*lvDay);
    if (!CheckDayChosen(day))
        return false;
    QTime from;
    QTime to;
    // Both times are checked before anything is saved, so a bad second time does not leave a new
    // first one stored.
    for (auto [edit, time] : {std::make_pair(Time1, &from), std::make_pair(Time2, &to)})
        if (!ParseFormTime(edit->text(), *time)) {
            MessageDlg(QStringLiteral("Not a valid time"), TMsgDlgType::mtError, mbOK);
            edit->setFocus();
            return false;
        }
    // Saved before the filtering, so the choices are kept even if no match fits; the result is
    // then true with an empty list.
    SaveFormTimes(from, to);
    SaveScoreSheetShow(*cbShow);
    SelectFormMatches(day, from, to, FormLocation(*cbLocation), matches);
    return true;
}
