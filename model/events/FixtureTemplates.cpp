// Fixture templates applied to league round robins: the check of a template's rows, the rounds,
// legs, numbers and locations they give a draw's cells, and the dates a fixture adds.
#include "model/OrvaneTournament.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

using namespace model;

namespace {

using TFixturePair = std::pair<int, int>;

// Weekdays counted Monday = 1 to Sunday = 7, as teams store their weekday.
int MondayBasedWeekday(TDateTime value)
{
    return (DayOfWeek(value) + 5) % 7 + 1;
}

// Draws whose grid repeats its columns once per further leg: a pair that meets again lies one
// draw size further right each time.
bool RepeatsColumnsPerLeg(int drawType)
{
    switch (drawType) {
    case dtRoundRobin3Times: case dtRoundRobin4Times: case dtRoundRobin5Times: case dtRoundRobin6Times:
        return true;
    default:
        return false;
    }
}

void SetFixtureCellValues(TMatch* match, const TFixtureTemplateItem* row, bool reverseHomeAway)
{
    match->SetPlayTime(0);
    match->FStage = row->FStage;
    match->FFixtureMatchNr = row->FMatchNr;
    match->FMatchNr = row->FMatchNr;
    match->FTeamLocation = row->FLocation;
    match->FRoundNr = row->FRound;
    match->FReverseHomeAway = reverseHomeAway;
}

// Gives the row's cell and its mirror the row's round, leg and numbers; Repeats counts the ordered
// pairs of the rows before. Nil when the draw has no such cell.
TMatch* ApplyFixtureTemplateRow(TDraw& draw, const TFixtureTemplateItem* row, std::map<TFixturePair, int>& repeats)
{
    const int repeat = repeats[{row->FTeam1, row->FTeam2}]++;
    int64_t planning = int64_t(row->FTeam1) * 1000 + row->FTeam2;
    if (RepeatsColumnsPerLeg(draw.FDrawType))
        planning += int64_t(repeat) * draw.FDrawSize;
    // A number beyond the range of planning numbers names no cell of the draw.
    if (planning < std::numeric_limits<int>::min() || planning > std::numeric_limits<int>::max())
        return nullptr;
    TMatch* match = draw.FMatches->ItemByDrawPlanning(draw.FID, int(planning));
    if (!match)
        return nullptr;
    SetFixtureCellValues(match, row, false);
    if (TMatch* reverse = match->GetReverseMatch())
        SetFixtureCellValues(reverse, row, true);
    return match;
}

// Without its own location value a match is played at the draw's location, else at the home team's
// first preferred location, else at its club's.
void ChooseFixtureLocation(const TDraw& draw, TMatch* match)
{
    if (draw.FLocation) {
        match->SetLocation(draw.FLocation);
        return;
    }
    const TPlayer* home = match->Player1();
    if (!home)
        return;
    if (home->FPreferredLocation1)
        match->SetLocation(home->FPreferredLocation1);
    else if (home->FClub)
        match->SetLocation(home->FClub->FLocation);
}

void FinishFixtureDraw(TDraw& draw)
{
    draw.InitRoundNames();
    if (TTournament* t = draw.GetTournament())
        t->ClassifyMatches(draw.FMatches.get());
}

int CountOfFixturePair(const std::map<TFixturePair, int>& counts, int team1, int team2)
{
    const auto it = counts.find({team1, team2});
    return it == counts.end() ? 0 : it->second;
}

// Appends the 1-based positions of the rows that match, each after two blanks.
template <class Predicate>
QString FixtureRowNumbers(const TFixtureTemplateItemsList& rows, Predicate predicate)
{
    QString text;
    for (int i = 0; i < rows.Count(); ++i)
        if (predicate(rows.Get(i)))
            text += QStringLiteral("  ") + QString::number(i + 1);
    return text;
}

template <class Records>
auto RecordWithName(const Records& records, const QString& name) -> std::remove_cvref_t<decltype(*records.begin())>
{
    if (Trim(name).isEmpty())
        return nullptr;
    for (auto* record : records)
        if (SameText(record->FName, name))
            return record;
    return nullptr;
}

} // namespace

// --- validation

bool TFixtureTemplate::Validate()
{
    const int n = FDrawSize;
    const int legs = FStages;
    // An odd group plays as one more line, the free place.
    const int lines = n % 2 != 0 ? n + 1 : n;
    const int rounds = legs * (lines - 1);
    const int perRound = n / 2;
    const int perTeam = (n - 1) * legs;
    const TFixtureTemplateItemsList& rows = *FFixtureTemplateItems;

    ValidationLog.clear();
    ValidationErrors = 0;
    const auto note = [this](const QString& text) { ValidationLog += text + QLatin1Char('\r'); };
    const auto error = [&](const QString& text) {
        note(text);
        ++ValidationErrors;
    };

    std::vector<int> roundMatches(size_t(std::max(rounds, 0)) + 1);
    std::vector<int> teamMatches(size_t(std::max(n, 0)) + 1);
    std::map<TFixturePair, int> home;  // rows per ordered pair (home team, away team)
    std::map<TFixturePair, int> teamInRound;  // matches per (team, round)
    for (int i = 0; i < rows.Count(); ++i) {
        const TFixtureTemplateItem* row = rows.Get(i);
        const int nr = i + 1;
        const bool roundValid = row->FRound >= 1 && row->FRound <= rounds;
        if (roundValid)
            ++roundMatches[size_t(row->FRound)];
        else
            note(QString::asprintf("Row %d has invalid round nr. (%d)", nr, row->FRound));
        if (row->FStage < 1 || row->FStage > legs)
            note(QString::asprintf("Row %d has invalid stage nr. (%d)", nr, row->FStage));
        const bool teamsValid = row->FTeam1 >= 1 && row->FTeam1 <= n && row->FTeam2 >= 1 && row->FTeam2 <= n;
        if (!teamsValid) {
            error(QString::asprintf("Row %d has invalid team1 or team2", nr));
            continue;
        }
        ++home[{row->FTeam1, row->FTeam2}];
        ++teamMatches[size_t(row->FTeam1)];
        ++teamMatches[size_t(row->FTeam2)];
        if (roundValid)
            for (int team : {row->FTeam1, row->FTeam2})
                if (++teamInRound[{team, row->FRound}] > 1)
                    error(QString::asprintf("Team %d has more than 1 match in round %d", team, row->FRound));
    }

    for (int round = 1; round <= rounds; ++round)
        if (roundMatches[size_t(round)] != perRound)
            note(QString::asprintf("Round %d has %d matches (%d expected).", round, roundMatches[size_t(round)],
                                   perRound));
    for (int team = 1; team <= n; ++team)
        if (teamMatches[size_t(team)] != perTeam)
            note(QString::asprintf("Team %d has %d matches (%d expected).", team, teamMatches[size_t(team)], perTeam));

    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b) {
            const int ab = CountOfFixturePair(home, a, b), ba = CountOfFixturePair(home, b, a);
            if (ab + ba == legs) {
                // Legs are shared out home and away as evenly as they can be.
                for (const auto& [x, y, times] : {std::tuple{a, b, ab}, std::tuple{b, a, ba}})
                    if (times != legs / 2 && times != (legs + 1) / 2)
                        error(QString::asprintf("Team %d plays team %d home %d times. Lines: ", x, y, times) +
                              FixtureRowNumbers(rows, [x = x, y = y](const TFixtureTemplateItem* r) {
                                  return r->FTeam1 == x && r->FTeam2 == y;
                              }));
            } else {
                error(QString::asprintf("Team %d and team %d play each other %d times (%d expected) Lines: ", a, b,
                                        ab + ba, legs) +
                      FixtureRowNumbers(rows, [a, b](const TFixtureTemplateItem* r) {
                          return (r->FTeam1 == a && r->FTeam2 == b) || (r->FTeam1 == b && r->FTeam2 == a);
                      }));
            }
        }
    return ValidationErrors == 0;
}

// --- applying templates and fixtures

int TFixtureTemplate::LegsOfDrawType(int drawType)
{
    switch (drawType) {
    case dtRoundRobin: return 1;
    case dtRoundRobinHomeAndAway: return 2;
    case dtRoundRobin3Times: return 3;
    case dtRoundRobin4Times: return 4;
    case dtRoundRobin5Times: return 5;
    case dtRoundRobin6Times: return 6;
    // Swiss ladders pair by standings, never by a template.
    case dtSwissLadder: return -999;
    default: return 0;
    }
}

bool TFixtureTemplate::FitsDraw(const TDraw* draw) const
{
    return draw && draw->IsRoundRobin() && FDrawSize == draw->FDrawSize &&
           FStages == LegsOfDrawType(draw->FDrawType);
}

void TFixtureTemplate::Execute(TDraw* draw)
{
    if (!draw)
        return;
    std::map<TFixturePair, int> repeats;
    for (const TFixtureTemplateItem* row : *FFixtureTemplateItems) {
        TMatch* match = ApplyFixtureTemplateRow(*draw, row, repeats);
        if (match && row->FLocation == 0)
            ChooseFixtureLocation(*draw, match);
    }
    FinishFixtureDraw(*draw);
}

void TFixture::Execute(TDraw* draw)
{
    TFixture* fixture = draw ? draw->FFixture : nullptr;
    TFixtureTemplate* fixtureTemplate = fixture ? fixture->FFixtureTemplate : nullptr;
    if (!fixtureTemplate)
        return;
    std::map<TFixturePair, int> repeats;
    for (const TFixtureTemplateItem* row : *fixtureTemplate->FFixtureTemplateItems) {
        TMatch* match = ApplyFixtureTemplateRow(*draw, row, repeats);
        if (!match)
            continue;
        for (const TFixtureItem* item : *fixture->FFixtureItems) {
            if (item->FRound != row->FRound)
                continue;
            TDateTime date = DateOf(item->FPlayTime);
            TDateTime time = TimeOf(item->FPlayTime);
            const TPlayer* home = FDateSetting == 1 ? match->Player1() : nullptr;
            if (home) {
                // A team without a weekday plays on the round's own date, not on the Sunday before
                // the round's week.
                if (home->FDayOfWeek != 0)
                    date += home->FDayOfWeek - MondayBasedWeekday(date);
                if (FTimeSetting == 1)
                    time = TimeOf(home->FPlanTime);
            }
            match->SetPlayTime(date + time);
            if (TMatch* reverse = match->GetReverseMatch())
                reverse->SetPlayTime(date + time);
        }
    }
    FinishFixtureDraw(*draw);
}

// --- look-ups

TFixtureTemplate* TFixtureTemplates::FindName(const QString& name) const
{
    return RecordWithName(*this, name);
}

TFixture* TFixtures::FindName(const QString& name) const
{
    return RecordWithName(*this, name);
}
