// What a set of entries costs, and the age group of a birth date in this tournament.
#include "model/OrvaneTournament.h"

#include "model/core/ModelRoutines.h"
#include "platform/system/Services.h"

Currency TTournament::CalculateEntryFee(const TEntryList& entries) const
{
    Currency result;
    int position = 0;
    for (const TEntry* e : entries) {
        if (FFeeCalculation != fcBasedOnEntry && e->FMatches->IsEmpty())
            continue;
        ++position;
        if (FFeeType == feeSumOfEventFees) {
            if (e->FEvent)
                result += e->FEvent->FFee;
        } else if (FFeeType == feeNumberOfEvents) {
            result += position == 1 ? FFee1 : (position == 2 ? FFee2 : FFee3);
        }
    }
    return result;
}

Currency TTournament::CalculateFee(const TEntryList& entries, const TPlayerEntryFormItemList& choices) const
{
    return CalculateEntryFee(entries) + choices.TotalFee();
}

namespace {

int AgeGroupOfAge(int age, int gender)
{
    if (age >= 1 && age <= 12)
        return 12;
    if (age >= 13 && age <= 14)
        return 14;
    if (age >= 15 && age <= 16)
        return 16;
    if (age >= 17 && age <= 18)
        return 18;
    if (age >= 19 && age <= 21)
        return 21;
    if (age >= 30 && age <= 89)
        return age / 5 * 5;
    if (age >= 90 && age <= 120)
        return gender == gdMen || gender == gdWomen ? 90 : 0;
    return 0;
}

} // namespace

int TTournament::CalcEntryAgeGroup(TDateTime dob, int gender) const
{
    TDateTime reference = TournamentDays->Count() > 0 ? TournamentDays->GetItem(TournamentDays->Count() - 1)->FDate
                                                      : ::Now();
    int year, month, day;
    DecodeDate(reference, year, month, day);
    // Veterans play in the age they reach within the year, not on the day of the tournament.
    if (YearOf(dob) < year - 25) {
        month = 12;
        day = 31;
    }
    if (FTournamentYear > 2000)
        year = FTournamentYear;
    // A last day on 29 February moved into a common year would be no date: take 28 February.
    if (!TryEncodeDate(year, month, day, reference))
        reference = EncodeDate(year, month, 28);
    return AgeGroupOfAge(AgeOnDate(dob, reference), gender);
}
