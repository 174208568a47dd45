#pragma once
// The dialogs that print or plan one day of the tournament take the day from a list. Without one there is
// nothing to do, and the user is told which of the two things is missing: a choice, or days at all.
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

inline const QString& NoTournamentDaysText()
{
    static const QString text =
        QStringLiteral("The tournament has no days. Add them in the tournament's properties first.");
    return text;
}

inline const QString& NoDayChosenText()
{
    static const QString text = QStringLiteral("Please select a day.");
    return text;
}

// True with a day; otherwise the reason is shown and the result is false.
inline bool CheckDayChosen(const void* day)
{
    if (day)
        return true;
    const TTournament* t = ::Tournament;
    ShowInformation(!t || t->TournamentDays->Count() == 0 ? NoTournamentDaysText() : NoDayChosenText());
    return false;
}
