// Whether a player fits an event (age, gender, level), the federation's standard draw sizes of an
// event, and the extra rosters its acceptance view shows; plus the player's level for an event.
#include "model/OrvaneTournament.h"

#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"

using namespace model;

namespace {

// Grading of the season events whose autumn tournaments count ages from the next year.
constexpr int KSeasonGrading = 11;
// Organisations (and the judo sport) that count ages from 1 January after the year of the tournament.
bool CountsFromNewYear(const TTournament* t)
{
    switch (t->FOrganization) {
    case 83:
    case 90:
    case 91:
    case 93:
    case 102:
    case 126:
    case 141:
        return true;
    default:
        // This test runs whatever the organisation, and MaxDOB and MinDOB apply it after their
        // organisation and edition rules, so for judo it replaces those.
        return t->FSport == spJudo;
    }
}

bool IsVendraOrBeachEdition(int edition)
{
    return edition == 5 || edition == 8;
}

// The latest date of birth when nothing limits it.
TDateTime NoLowerAgeLimit()
{
    // Lies beyond any real birth date, so the "born too late" test in CompareBirthWithLimits does
    // not fire. MaxDOB marks its own open end with 0 instead.
    return EncodeDate(3000, 12, 31);
}

// Same date in another year. A 29 February falls on the 28th in a year without one, where the bare
// recoding would fail.
TDateTime RecodeBoundaryYear(TDateTime value, int year)
{
    int oldYear, month, day;
    DecodeDate(value, oldYear, month, day);
    // One day off is still inside the old leap year, so the recoding then meets a 28 February. 29
    // February 2024 moved to 2013 gives 28 February 2013; moved to 2012 it stays the 29th.
    if (month == 2 && day == 29 && !IsLeapYear(year))
        value -= 1;
    return RecodeYear(value, year);
}

TDateTime YearsBack(TDateTime value, int years)
{
    // IncMonth shortens the day to the length of the target month, so 29 February needs no special
    // case here.
    return IncMonth(value, -12 * years);
}

// The end of the reference day's year, moved on a season when the event is graded as a season event
// and the tournament is in its last quarter.
TDateTime SeasonEndOfYear(const TEvent* event, TDateTime reference, bool onlyUntil2018)
{
    // With grading 11 and a last day of 15 November 2017 the result is the end of 2018. The year
    // limit tests the year before the move: October 2018 still moves to 2019, October 2019 stays
    // in 2019 when onlyUntil2018 is set.
    TDateTime result = EndOfTheYear(reference);
    const bool lastQuarter = MonthOf(reference) >= 10;
    if (event->FGrading == KSeasonGrading && lastQuarter && (!onlyUntil2018 || YearOf(result) <= 2018))
        result = IncMonth(result, 12);
    return result;
}

// -1 born after the latest admitted date of birth, 1 before the earliest, else 0; a birth on a boundary fits.
int CompareBirthWithLimits(const TEvent* event, TDateTime dateOfBirth)
{
    // The names run crosswise: MinDOB comes from the minimum age and is the latest birth date
    // admitted, MaxDOB comes from the maximum age and is the earliest.
    if (dateOfBirth > event->MinDOB())
        return -1;
    if (dateOfBirth < event->MaxDOB())
        return 1;
    return 0;
}

bool HasCustomConsolation(const TEvent* event, bool qualifying)
{
    for (const TDraw* draw : *event->FDraws) {
        // A draw without a stage counts as not qualifying, so it can answer the main roster's
        // question but not the qualifying one's.
        const bool inQualifying = draw->FStage && draw->FStage->FStageType == stQualifying;
        if (inQualifying == qualifying && draw->FConsolation == ctCustom)
            return true;
    }
    return false;
}

}  // namespace

// Returns the earliest birth date admitted, or 0 for no limit: no maximum age, no tournament days,
// or no rule that applies. The rules below are not exclusive. Each one that applies overwrites the
// result, so their order is their precedence, with squash last.
TDateTime TEvent::MaxDOB() const
{
    if (FMaxAge == 0)
        return 0;
    const TTournament* t = GetTournament();
    if (!t || t->TournamentDays->Count() == 0)
        return 0;
    const TDateTime reference = t->TournamentDays->GetItem(t->TournamentDays->Count() - 1)->FDate;
    const int edition = Edition();
    TDateTime result = 0;
    // The day is added before going back, so the length of February in the target year plays no
    // part. Maximum age 14 and a last day of 15 March 2024 give 1 April 2009: that player is still
    // 14 when March ends.
    if (t->FOrganization == KOrganizationTennisAustralia)
        result = YearsBack(EndOfTheMonth(reference) + 1, FMaxAge + 1);
    if (t->FOrganization == 1 || t->FOrganization == 104)
        result = YearsBack(SeasonEndOfYear(this, reference, true), FMaxAge + 1);
    if (IsVendraOrBeachEdition(edition))
        result = YearsBack(EncodeDate(YearOf(reference), 1, 1), FMaxAge);
    // Maximum age 14 in 2024 gives 31 December 2009 and, with the extra day, 1 January 2010.
    if (CountsFromNewYear(t))
        result = DateOf(YearsBack(EndOfTheYear(reference), FMaxAge + 1)) + 1;
    // Counts to the last day itself: with maximum age 14 and 10 May 2024 the limit is 11 May 2009,
    // since a player born on 10 May turns 15 that day.
    if (t->FSport == spSquash)
        result = DateOf(YearsBack(reference, FMaxAge + 1)) + 1;
    return DateOf(result);
}

// Returns the latest birth date admitted. As in MaxDOB, a later rule that applies replaces the
// result of an earlier one.
TDateTime TEvent::MinDOB() const
{
    if (FMinAge == 0)
        return NoLowerAgeLimit();
    const TTournament* t = GetTournament();
    if (!t || t->TournamentDays->Count() == 0)
        return NoLowerAgeLimit();
    const TDateTime reference = t->TournamentDays->GetItem(t->TournamentDays->Count() - 1)->FDate;
    const TDateTime firstDay = t->TournamentDays->GetItem(0)->FDate;
    const int edition = Edition();
    TDateTime result = NoLowerAgeLimit();
    if (t->FOrganization == KOrganizationTennisAustralia)
        result = YearsBack(EndOfTheMonth(reference), FMinAge);
    if (t->FOrganization == 1 || t->FOrganization == 104) {
        const TDateTime endOfYear = SeasonEndOfYear(this, reference, t->FOrganization == 104);
        // 31 December exists in every year, so the plain RecodeYear is enough for year ends; the
        // dates taken from the calendar of the tournament go through RecodeBoundaryYear.
        result = RecodeYear(endOfYear, YearOf(endOfYear) - FMinAge);
    }
    if (IsVendraOrBeachEdition(edition)) {
        const TDateTime endOfYear = EndOfTheYear(reference);
        result = RecodeYear(endOfYear, YearOf(endOfYear) - FMinAge);
        // For maximum ages 12 and 14 the tournament's FWeekOf date replaces the year end. At 14
        // the minimum age is a fixed 11, whatever FMinAge holds: a week of 6 May 2024 gives 6 May
        // 2013.
        if (FMaxAge == 12)
            result = RecodeBoundaryYear(t->FWeekOf, YearOf(t->FWeekOf) - FMinAge);
        else if (FMaxAge == 14)
            result = RecodeBoundaryYear(t->FWeekOf, YearOf(t->FWeekOf) - 11);
    }
    if (CountsFromNewYear(t)) {
        const TDateTime endOfYear = EndOfTheYear(reference);
        result = RecodeYear(endOfYear, YearOf(endOfYear) - FMinAge);
    }
    // Squash measures the minimum age on the first day but the maximum age on the last, so a
    // player has to fit throughout the tournament.
    if (t->FSport == spSquash)
        result = RecodeBoundaryYear(firstDay, YearOf(firstDay) - FMinAge);
    // The extra year means the minimum age must be reached before the year starts: minimum 15 in
    // 2024 gives 31 December 2008.
    if (t->FSport == spBadminton) {
        const TDateTime endOfYear = EndOfTheYear(firstDay);
        result = RecodeYear(endOfYear, YearOf(endOfYear) - FMinAge - 1);
    }
    // Year and month ends carry a time of day; dropping it leaves the bare boundary date for the
    // comparison.
    return DateOf(result);
}

int TEvent::CheckPlayerAge(const TPlayer* player) const
{
    // An unknown date of birth passes here, unlike in CheckVendraAge.
    if (player->FDateOfBirth == 0)
        return 0;
    return CompareBirthWithLimits(this, player->FDateOfBirth);
}

// Same result codes as CheckPlayerAge, but events with a maximum age other than 12 or 14 are left
// unchecked and give 0.
int TEvent::CheckVendraAge(const TPlayer* player) const
{
    const TTournament* t = GetTournament();
    if (!t || t->TournamentDays->Count() == 0)
        return 0;
    if (FMaxAge != 12 && FMaxAge != 14)
        return 0;
    // A missing date of birth (0) lies before every boundary: the player counts as too old.
    return CompareBirthWithLimits(this, player->FDateOfBirth);
}

// Returns 1 for a man in a women's or girls' event, 2 for a woman in a men's or boys' event, and 0
// otherwise, which includes mixed and open events.
int TEvent::CheckPlayerGender(const TPlayer* player) const
{
    if (player->FGender == gdMen && (FGender == gdWomen || FGender == gdGirls))
        return 1;
    if (player->FGender == gdWomen && (FGender == gdMen || FGender == gdBoys))
        return 2;
    return 0;
}

// Levels compare by their place in the tournament's list, the strongest first. With A, B, C, D,
// maximum B and minimum C, both A and D give 1, so the result does not tell which limit was
// broken. A player without a level passes.
int TEvent::CheckPlayerLevel(const TPlayer* player) const
{
    const TPlayerLevel* level = player->EventLevel(this);
    const TTournament* t = GetTournament();
    if (!level || !t)
        return 0;
    const TPlayerLevels& levels = *t->PlayerLevels;
    const int position = levels.IndexOf(level);
    // An unset limit does not limit.
    if (FMaxLevel && position < levels.IndexOf(FMaxLevel))
        return 1;
    if (FMinLevel && position > levels.IndexOf(FMinLevel))
        return 1;
    // Here the IDs must also lie within the limits, a lower ID being the higher level.
    if (t->FOrganization == 104 && level->FLevelType == 3) {
        if (FMaxLevel && level->FID < FMaxLevel->FID)
            return 1;
        if (FMinLevel && level->FID > FMinLevel->FID)
            return 1;
    }
    return 0;
}

void TEvent::InitQVFDrawSize()
{
    const TTournament* t = GetTournament();
    if (FGender == gdWomen && FEventType == gtSingles && t && t->WomensInformation &&
        t->WomensInformation->FPrizeMoney >= 50000)
        FQualEndSize = 4;
    if (FGender == gdMen && FEventType == gtDoubles) {
        FMainDrawSize = 16;
        FQualDrawSize = 0;
        FQualEndSize = 0;
    }
    if (FGender == gdWomen && FEventType == gtDoubles) {
        FMainDrawSize = 16;
        FQualDrawSize = 4;
        FQualEndSize = 2;
    }
    // The edition rules overwrite all three sizes set above, so they have to stay after the gender
    // and event type rules.
    const int edition = Edition();
    if (edition == 6 || edition == 8) {
        FMainDrawSize = IsDoubles() ? 16 : 32;
        FQualDrawSize = 0;
        FQualEndSize = 0;
    }
    if (edition == 7) {
        FMainDrawSize = 16;
        FQualDrawSize = 0;
        FQualEndSize = 0;
        if (FGender == gdBoys || FGender == gdGirls || FGender == gdAnyGender)
            FMainDrawSize = IsDoubles() ? 4 : 8;
    }
}

void TEvent::CheckQVFDrawSize()
{
    NormalizeMainDrawSize(FMainDrawSize, FMainMaxEntries);
    NormalizeQualDrawSize(FQualDrawSize, FQualEndSize, FQualMaxEntries);
}

bool TEvent::ShowConsolationRoster() const
{
    const int edition = Edition();
    const bool federationEdition = edition == 2 || edition == 5 || edition == 6 || edition == 7 || edition == 8;
    if (federationEdition && FConsolationSize > 0)
        return true;
    const TTournament* t = GetTournament();
    return t && t->FOrganization == KOrganizationTennisAustralia && HasCustomConsolation(this, false);
}

bool TEvent::ShowQualConsolationRoster() const
{
    const TTournament* t = GetTournament();
    return t && t->FOrganization == KOrganizationTennisAustralia && HasCustomConsolation(this, true);
}

bool TEvent::ShowPreQualificationRoster() const
{
    const TTournament* t = GetTournament();
    return t && t->FOrganization == 69;
}

// maxEntries receives the size as it came in, and the draw grows to the next power of two: 24
// becomes 32 with 24 entries. A second call on the result would set the entries to 32.
void NormalizeMainDrawSize(int& drawSize, int& maxEntries)
{
    maxEntries = drawSize;
    switch (drawSize) {
    case 12:
        drawSize = 16;
        break;
    case 24:
        drawSize = 32;
        break;
    case 48:
        drawSize = 64;
        break;
    case 96:
        drawSize = 128;
        break;
    default:
        break;
    }
}

// Unlike the main draw, a pair of size and qualifiers that is not in the table keeps its size and
// gets maxEntries 0. Size 24 with 4 qualifiers becomes 32 with 24 entries.
void NormalizeQualDrawSize(int& drawSize, int& numQualifiers, int& maxEntries)
{
    struct QualDrawSizeRow {
        int drawSize;
        int qualifiers;
        int newDrawSize;
    };
    // In this order, each row seeing what the rows before left; no row's result meets a later row.
    static constexpr QualDrawSizeRow rows[] = {
        {12, 2, 16}, {16, 6, 24}, {24, 2, 32}, {24, 4, 32}, {24, 8, 32},
        {32, 6, 48}, {48, 8, 64}, {48, 4, 64}, {96, 8, 128},
    };
    maxEntries = 0;
    for (const QualDrawSizeRow& row : rows)
        if (drawSize == row.drawSize && numQualifiers == row.qualifiers) {
            maxEntries = drawSize;
            drawSize = row.newDrawSize;
        }
}

// --- the player's level for an event

TPlayerLevel* TPlayer::FindPlayerLevel(int levelType, int matchType) const
{
    const TPlayerLevelEntry* record = FPlayerLevelEntries->FindPlayerLevelType(levelType);
    if (!record)
        return nullptr;
    switch (matchType) {
    case 1:
        return record->FLevel1;
    case 2:
        return record->FLevel2;
    case 3:
        return record->FLevel3;
    default:
        return nullptr;
    }
}

// The cases of organisation 104 come first and ignore whether the event is doubles. Otherwise
// level type 1 serves, with match type 1 for singles, 2 for doubles and 3 for mixed when the
// tournament keeps a mixed level. The result is null when the player has no entry for the level
// type.
TPlayerLevel* TPlayer::EventLevel(const TEvent* event) const
{
    const TTournament* t = GetTournament();
    if (t && t->FOrganization == 104) {
        const int sub = event->FSubGrading;
        if ((sub >= 110 && sub <= 112) || (sub >= 1103 && sub <= 1105))
            return FindPlayerLevel(2, 1);
        if (event->FGrading == 14)
            return FindPlayerLevel(3, 2);
    }
    if (!event->IsDoubles())
        return FindPlayerLevel(1, 1);
    if (t && t->FUseMixedLevel && event->FGender == gdMixed)
        return FindPlayerLevel(1, 3);
    return FindPlayerLevel(1, 2);
}
