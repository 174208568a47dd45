#include "reports/matches/forms/MatchFormChoices.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <cmath>

namespace {

constexpr double MsPerDay = 86400000.0;

int MsOfDay(double value)
{
    return int(std::lround((value - std::floor(value)) * MsPerDay)) % int(MsPerDay);
}

} // namespace

bool ParseFormTime(const QString& text, QTime& time)
{
    const QString trimmed = text.trimmed();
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
    return static_cast<const TLocation*>(list.currentData().value<void*>());
}

void LoadFormTimes(QLineEdit& from, QLineEdit& to)
{
    const auto text = [](double value) { return QTime(0, 0).addMSecs(MsOfDay(value)).toString(QStringLiteral("HH:mm")); };
    from.setText(text(ReadSettingFloat(QStringLiteral("MatchFormTime1"), 0)));
    to.setText(text(ReadSettingFloat(QStringLiteral("MatchFormTime2"), (23 * 60 + 59) / 1440.0)));
}

void SaveFormTimes(const QTime& from, const QTime& to)
{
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
    for (int i = matches.Count() - 1; i >= 0; --i) {
        const TMatch* m = matches.Get(i);
        const int at = MsOfDay(m->FPlayTime);
        if (m->Completed() || at < start || at > end || (location && m->CalcLocation() != location))
            matches.Delete(i);
    }
}
