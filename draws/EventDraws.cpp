/*
 * Brings the main, playoff, consolation and qualifying draws of an event in line with the draw
 * settings stored on it, and leaves draws alone that already fit. Deciding is kept apart from
 * doing: the decision functions compare the settings with the existing draws and change nothing,
 * and the builders then delete, make and link. DrawsReplacedByEventDraws asks the same decisions,
 * so it can name the draws a build would cost before one is run. A new draw goes through AddDraw,
 * gets its remaining fields, and is then saved, filled and loaded by MakeRows.
 */
#include "draws/EventDraws.h"

#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "model/draws/Byes.h"
#include "platform/system/Edition.h"

#include <vector>

namespace {

// These values are compared with Edition(); they choose draw names, columns and, for the regional
// edition, the playoff measure.
constexpr int kJuniors = 2;
constexpr int kRegional = 5;
constexpr int kSeniors = 6;
constexpr int kWheelchair = 7;
constexpr int kBeach = 8;

// Main draw compositions as the event's Draws page stores them.
constexpr int kElimination = 0;
constexpr int kRoundRobinPlayoff = 1;
constexpr int kMonrad = 2;
constexpr int kRoundRobin = 3;
constexpr int kRoundRobinAllPositions = 4;
constexpr int kEliminationThirdPlace = 8;
constexpr int kRoundRobinTwoPerGroup = 12;
// Qualifying compositions.
constexpr int kQualElimination = 0;
constexpr int kQualRoundRobin = 1;

constexpr int kAllColumns = 280;    // status, ranking and country
constexpr int kSeniorColumns = 264; // status and country

using TDrawVector = std::vector<TDraw*>;

int Organization(const TEvent* event)
{
    // An event without a tournament gives 0, which matches none of the organisations tested below.
    const TTournament* t = event->GetTournament();
    return t ? t->FOrganization : 0;
}

QString GameText(const TEvent* event)
{
    return event->IsDoubles() ? QStringLiteral("Doubles") : QStringLiteral("Singles");
}

// The prefix that replaces a main draw's whole name; false for a match type without one.
bool MainPrefix(int matchType, QString& prefix)
{
    switch (matchType) {
    case mtcMenSingles:
    case mtcMenDoubles:
        prefix = QStringLiteral("Men's");
        return true;
    case mtcWomenSingles:
    case mtcWomenDoubles:
        prefix = QStringLiteral("Women's");
        return true;
    case mtcMixedDoubles:
        prefix = QStringLiteral("Mixed");
        return true;
    case mtcQuadSingles:
    case mtcQuadDoubles:
        prefix = QStringLiteral("Quad");
        return true;
    case mtcBoysSingles:
    case mtcBoysDoubles:
        prefix = QStringLiteral("Boys");
        return true;
    case mtcGirlsSingles:
    case mtcGirlsDoubles:
        prefix = QStringLiteral("Girls");
        return true;
    case mtcSingles:
    case mtcDoubles:
        prefix = QString();
        return true;
    default:
        return false;
    }
}

// The regional edition's draws carry the age their category ends at; an event without a maximum age has no
// category, which a "0" in the name would invent.
QString AgeText(const TEvent* event)
{
    return Edition() == kRegional && event->FMaxAge > 0 ? QStringLiteral(" ") + QString::number(event->FMaxAge)
                                                         : QString();
}

QString MainDrawName(const TEvent* event)
{
    // For a boys' singles event with maximum age 14, the regional edition gives "Boys Singles 14
    // Main Draw" and the juniors edition "Boys Singles Main Draw". Editions outside the four
    // tested here use the base name, "Singles Main Draw".
    const QString base = GameText(event) + QStringLiteral(" Main Draw");
    const int edition = Edition();
    if (edition != kJuniors && edition != kRegional && edition != kWheelchair && edition != kBeach)
        return base;
    QString name = base;
    MainPrefix(event->MatchType(), name);
    return name + QStringLiteral(" ") + GameText(event) + AgeText(event) + QStringLiteral(" Main Draw");
}

// The playoff, consolation and qualifying names of the juniors and regional editions: a boys' or girls'
// event starts afresh, any other keeps its base name and has the parts appended.
QString OtherDrawName(const TEvent* event, const QString& base, const QString& juniorsTail, const QString& regionalTail)
{
    const int edition = Edition();
    if (edition != kJuniors && edition != kRegional)
        return base;
    // A girls' doubles event with maximum age 16 gets "Girls Doubles 16" plus the regional tail in
    // the regional edition, and "Girls Doubles" plus the juniors tail in the juniors edition.
    QString name = base;
    switch (event->MatchType()) {
    case mtcBoysSingles:
    case mtcBoysDoubles:
        name = QStringLiteral("Boys");
        break;
    case mtcGirlsSingles:
    case mtcGirlsDoubles:
        name = QStringLiteral("Girls");
        break;
    default:
        break;
    }
    return name + QStringLiteral(" ") + GameText(event) + AgeText(event) +
           (edition == kRegional ? regionalTail : juniorsTail);
}

QString PlayoffName(const TEvent* event)
{
    return OtherDrawName(event, GameText(event) + QStringLiteral(" Playoff"), QStringLiteral(" Knock-Out"),
                         QStringLiteral(" Playoff"));
}

QString ConsolationName(const TEvent* event)
{
    // The seniors wording has to be in the base, because OtherDrawName returns the base untouched
    // for that edition; the regional edition gets the same words through its tail.
    const QString base =
        GameText(event) + (Edition() == kSeniors ? QStringLiteral(" Bonus Draw") : QStringLiteral(" Consolation"));
    return OtherDrawName(event, base, QStringLiteral(" Consolation"), QStringLiteral(" Bonus Draw"));
}

QString QualifyingName(const TEvent* event)
{
    return OtherDrawName(event, GameText(event) + QStringLiteral(" Qualifying"), QStringLiteral(" Qualifying"),
                         QStringLiteral(" Qualifying"));
}

int Columns(bool compact)
{
    return compact ? kSeniorColumns : kAllColumns;
}

TDrawVector DrawsOfStageType(const TEvent* event, int stageType)
{
    // The draws keep the order they have in the event, and callers rely on it: the front draw
    // stands for its stage, and group sizes and group links are matched by index. Draws without a
    // stage are left out.
    TDrawVector draws;
    for (TDraw* draw : *event->FDraws)
        if (draw->FStage && draw->FStage->FStageType == stageType)
            draws.push_back(draw);
    return draws;
}

void DeleteDraws(const TDrawVector& draws)
{
    // The loop runs over a collected vector and not over the event's own list, so deleting a draw
    // cannot upset the iteration.
    for (TDraw* draw : draws)
        draw->Delete();
}

// A new, saved draw of the event with the fields every draw of the set shares.
TDraw* AddDraw(TEvent* event, TStage* stage, TDrawType type, int size, int columns, bool footer, const QString& name)
{
    // No Save is called here. Callers first set what differs between draws, such as play-off size,
    // end size and maximum of entries, and MakeRows saves after that; a field set later would need
    // a Save of its own.
    TDraw* draw = event->GetTournament()->Draws->Add();
    draw->SetEvent(event);
    draw->SetStage(stage);
    draw->FDrawType = type;
    draw->FDrawSize = size;
    draw->FPlayOffSize = 0;
    draw->FConsolation = ctNone;
    draw->FConsolationSize = 0;
    draw->FConsolationPlayOffSize = 0;
    draw->SetColumns(columns);
    if (footer)
        draw->FFooter = 1;
    draw->FName = name;
    return draw;
}

// The rows of a saved draw (after its links where it has them), loaded as matches; no progress shows.
void MakeRows(TDraw* draw, bool links, bool removeConsolation)
{
    // The draw's own record is saved before anything that hangs on it, and loading comes last, so
    // that the matches in memory show the rows as they are after the consolation has been removed.
    // Callers that mark byes or set links need those loaded matches.
    draw->Save();
    if (links)
        DM->AddLinks(draw);
    // The handler is not put back afterwards, so a caller that wants progress for later work has
    // to set it again.
    DM->SetOnDrawProgressUpdate(nullptr);
    DM->CreateDraw(draw);
    if (removeConsolation)
        draw->RemoveConsolation();
    DM->LoadDraw(draw);
}

bool IsByeSize(int size, int maxEntries, bool withSixteen)
{
    // Only these pairs of size and maximum get bye marks, for instance 32 lines for 24 entries.
    // The pair of 16 and 12 counts for main draws but not for qualifying draws, which pass false.
    return (size == 128 && maxEntries == 96) || (size == 64 && maxEntries == 48) || (size == 48 && maxEntries == 32) ||
           (size == 32 && maxEntries == 24) || (withSixteen && size == 16 && maxEntries == 12);
}

// --- main draws and playoff

// What a composition makes of the event's settings.
struct TMainPlan {
    TDrawType MainType = dtNone;
    std::vector<int> GroupSizes; // one size per main draw, in the order they are made
    int PlayOffSize = 0;         // of the main draws
    int MaxEntries = 0;          // of the main draws
    TDrawType PlayoffType = dtNone;
    int PlayoffMeasure = 0; // what the state test compares
    int PlayoffSize = 0;    // the lines the playoff is made with
    int PlayoffEndSize = 0;
};

int GroupCount(int n)
{
    // Together with the group size chosen in PlanMain, 24 entries make eight groups of 3, 16 make
    // four groups of 4, and 6 make two groups of 3. A result of 0 means that no group is planned,
    // and then PlanMain drops the playoff too.
    switch (n) {
    case 32:
    case 24:
        return 8;
    case 16:
    case 12:
        return 4;
    case 6:
    case 7:
    case 8:
        return 2;
    case 4:
        return 1;
    default:
        return 0;
    }
}

TMainPlan PlanMain(const TEvent* event)
{
    TMainPlan plan;
    const int composition = event->FMainDrawComposition;
    const int size = event->FMainDrawSize;
    // A maximum of 0 means that none is set, and the draw size stands in for it.
    const int entries = event->FMainMaxEntries != 0 ? event->FMainMaxEntries : size;
    int groups = 0;
    int groupSize = 0;
    switch (composition) {
    case kElimination:
    case kEliminationThirdPlace:
        plan.MainType = dtElimination;
        break;
    case kMonrad:
        plan.MainType = dtMonrad;
        break;
    case kRoundRobinPlayoff:
    case kRoundRobin:
    case kRoundRobinAllPositions:
    case kRoundRobinTwoPerGroup:
        plan.MainType = dtRoundRobin;
        break;
    default:
        break;
    }
    switch (composition) {
    case kElimination:
    case kMonrad:
    case kRoundRobin:
    case kEliminationThirdPlace:
        plan.GroupSizes = {size};
        break;
    case kRoundRobinPlayoff:
    case kRoundRobinTwoPerGroup:
        // One composition counts its groups from the entries and the other from the draw size,
        // while the group size comes from the entries in both. With size 32 and a maximum of 24,
        // either way gives eight groups of 3.
        groups = GroupCount(composition == kRoundRobinPlayoff ? entries : size);
        groupSize = (entries == 6 || entries == 12 || entries == 24 || entries == 48) ? 3 : 4;
        break;
    case kRoundRobinAllPositions:
        // Playing for all positions pairs two groups place by place, so sizes other than 6, 7 and
        // 8 plan no groups.
        groups = (size == 6 || size == 7 || size == 8) ? 2 : 0;
        groupSize = entries == 6 ? 3 : 4;
        break;
    default:
        break;
    }
    // Seven players are split into a first group of 3 and a second of 4. The order matters:
    // MatchesPlan compares sizes by index, and LinkGroupPlaces reads the number of places from the
    // last group.
    for (int g = 0; g < groups; ++g)
        plan.GroupSizes.push_back(groups == 2 && size == 7 && g == 0 ? 3 : groupSize);
    plan.PlayOffSize = composition == kEliminationThirdPlace ? 4 : 0;
    // Only the round robins among the main draw types keep no maximum of entries.
    plan.MaxEntries = plan.MainType != dtRoundRobin ? entries : 0;

    switch (composition) {
    case kRoundRobinPlayoff:
        plan.PlayoffType = dtElimination;
        // Measure and size can differ. Size 4 with no maximum gives one group, so the measure is
        // 1, but the playoff has 2 lines for the winner and the runner-up. In the regional edition
        // size 16 gives 4 * 2 = 8 for both, while size 8 gives a measure of 2 * 4 = 8 and still a
        // playoff of 2 lines.
        plan.PlayoffMeasure = groups;
        if (Edition() == kRegional && size == 16)
            plan.PlayoffMeasure = groups * 2;
        if (Edition() == kRegional && size == 8)
            plan.PlayoffMeasure = groups * 4;
        plan.PlayoffSize = plan.PlayoffMeasure;
        if (size == 32)
            plan.PlayoffSize = 8;
        else if (size == 4 || size == 6 || size == 7 || size == 8)
            plan.PlayoffSize = 2;
        break;
    case kRoundRobinTwoPerGroup:
        plan.PlayoffType = dtElimination;
        // Two players go on from each group, so size 16 with its four groups needs a playoff of 8
        // lines.
        plan.PlayoffMeasure = plan.PlayoffSize = groups * 2;
        break;
    case kRoundRobinAllPositions:
        // A qualifying draw that ends in half as many places as it has lines gives one match per
        // place: 8 lines end in 4, and 6 lines end in 3. The measure stays 0 here, as PlayoffSize
        // does in the state for this composition, so the state test compares only the playoff's
        // type.
        plan.PlayoffType = dtQualifying;
        if (size == 7 || size == 8) {
            plan.PlayoffSize = 8;
            plan.PlayoffEndSize = 4;
        } else if (size == 6) {
            plan.PlayoffSize = 6;
            plan.PlayoffEndSize = 3;
        }
        break;
    default:
        break;
    }
    // Without groups there is nothing to play off, and a draw of no lines cannot be made.
    if (plan.PlayoffType != dtNone && plan.PlayoffSize < 1) {
        plan.PlayoffType = dtNone;
        plan.PlayoffMeasure = plan.PlayoffSize = plan.PlayoffEndSize = 0;
    }
    return plan;
}

// The composition the existing draws show, and the measures the new settings are held against.
struct TMainState {
    // Without a main draw these defaults stand, so an empty event reads as an elimination of size
    // 0.
    int Composition = kElimination;
    TDrawType MainType = dtElimination;
    int MainSize = 0;
    TDrawType PlayoffType = dtNone;
    int PlayoffSize = 0;
};

int SizeSum(const TDrawVector& draws)
{
    int sum = 0;
    for (const TDraw* draw : draws)
        sum += draw->FDrawSize;
    return sum;
}

TMainState ExistingMainState(const TDrawVector& mains, const TDrawVector& playoffs)
{
    // Only the first draw of each stage is looked at to recognise the composition; the other
    // groups count only towards the sum of sizes.
    const TDraw* main = mains.empty() ? nullptr : mains.front();
    const TDraw* playoff = playoffs.empty() ? nullptr : playoffs.front();
    TMainState state;
    if (main) {
        // The tests run from general to special, and a later one overrides an earlier one. A round
        // robin first reads as kRoundRobin, and becomes kRoundRobinPlayoff when an elimination
        // playoff stands beside it, or kRoundRobinAllPositions when the playoff is a qualifying
        // draw.
        if (main->FDrawType == dtElimination && main->FPlayOffSize > 0)
            state.Composition = kEliminationThirdPlace;
        if (main->FDrawType == dtRoundRobin)
            state.Composition = kRoundRobin;
        if (main->FDrawType == dtMonrad)
            state.Composition = kMonrad;
        if (main->FDrawType == dtRoundRobin && playoff && playoff->FDrawType == dtQualifying)
            state.Composition = kRoundRobinAllPositions;
        if (main->FDrawType == dtRoundRobin && playoff && playoff->FDrawType == dtElimination)
            state.Composition = kRoundRobinPlayoff;
        if (main->FDrawType == dtElimination && playoff && playoff->FDrawType == dtQualifying)
            state.Composition = kEliminationThirdPlace;
    }
    switch (state.Composition) {
    case kElimination:
        state.MainSize = main ? main->FDrawSize : 0;
        break;
    case kRoundRobinPlayoff:
        state.MainType = dtRoundRobin;
        state.MainSize = SizeSum(mains);
        state.PlayoffType = dtElimination;
        // The playoff cannot be null here, because this composition is only set above when there
        // is one.
        state.PlayoffSize = playoff->FDrawSize;
        break;
    case kMonrad:
        // Monrad and the single round robin leave MainSize at 0, so the size comparison in
        // DecideMain would find a difference for any real size. MatchesPlan has to recognise these
        // draws before it gets that far.
        state.MainType = dtMonrad;
        break;
    case kRoundRobin:
        state.MainType = dtRoundRobin;
        break;
    case kRoundRobinAllPositions:
        state.MainType = dtRoundRobin;
        state.MainSize = SizeSum(mains);
        state.PlayoffType = dtQualifying;
        break;
    case kEliminationThirdPlace:
        // The main draw cannot be null here, because this composition is only set when there is
        // one.
        state.MainSize = main->FDrawSize;
        state.PlayoffType = dtQualifying;
        break;
    default:
        break;
    }
    return state;
}

// The existing main draws and playoff are exactly what the plan makes. The state test alone misses the
// routine's own draws of some compositions (Monrad, a single round robin, two per group, a two-line
// playoff made for a different measure), which every call would then remake, losing their contents.
bool MatchesPlan(const TMainPlan& plan, const TDrawVector& mains, const TDrawVector& playoffs)
{
    if (mains.size() != plan.GroupSizes.size())
        return false;
    // Sizes are compared position by position: groups of 4 and 3 do not match a plan of 3 and 4.
    for (size_t i = 0; i < mains.size(); ++i) {
        const TDraw* draw = mains[i];
        if (draw->FDrawType != plan.MainType || draw->FDrawSize != plan.GroupSizes[i] ||
            draw->FPlayOffSize != plan.PlayOffSize || draw->FMaxEntries != plan.MaxEntries)
            return false;
    }
    // A plan without a playoff is met only when the event has none, so a leftover playoff counts
    // as a difference.
    if (plan.PlayoffType == dtNone)
        return playoffs.empty();
    if (playoffs.size() != 1)
        return false;
    const TDraw* playoff = playoffs.front();
    return playoff->FDrawType == plan.PlayoffType && playoff->FDrawSize == plan.PlayoffSize &&
           playoff->FDrawEndSize == plan.PlayoffEndSize;
}

// The composition the plan's draws are recognised as: the state's own, or two per group, whose draws the
// state test takes for round robins with a playoff.
bool RecognisedAs(int composition, const TMainState& state)
{
    return composition == state.Composition ||
           (composition == kRoundRobinTwoPerGroup && state.Composition == kRoundRobinPlayoff);
}

bool HasConsolation(const TDraw* draw)
{
    if (draw->FConsolation != ctNone || draw->FConsolationSize != 0)
        return true;
    // The fields alone do not settle it: a loaded row with a planning number above 100000 also
    // counts as consolation, even when both fields say there is none.
    for (const TMatch* row : *draw->FMatches)
        if (row->FPlanning > 100000)
            return true;
    return false;
}

void SetLink(TDraw* target, int line, TLink* link)
{
    // Callers pass on whatever FindRanking returned, so a null link is simply ignored. A row that
    // already has this link is not saved again.
    if (!link || line < 1)
        return;
    // A line that already holds a participant keeps him: linking it would drop him from the draw.
    if (TMatch* row = target->EntryMatchByLineNr(line); row && !row->FEntry && row->FLink != link) {
        row->SetLink(link);
        row->Save();
    }
}

void LinkGroupPlaces(int composition, const TDrawVector& groups, TDraw* playoff)
{
    if (groups.empty() || !playoff)
        return;
    if (composition == kRoundRobinPlayoff) {
        // Group winners are spread over the playoff by ByePosition, with the group number as the
        // second argument. Winners of groups beyond the number of lines are left out.
        const int size = playoff->FDrawSize;
        for (int g = 1; g <= int(groups.size()); ++g)
            if (g <= size)
                SetLink(playoff, ByePosition(size, g), groups[size_t(g - 1)]->FLinks->FindRanking(1));
        // A single group has no second winner to send, so its runner-up takes the second position.
        // This is the case of size 4, with one group and a playoff of 2 lines.
        if (groups.size() == 1 && size >= 2)
            SetLink(playoff, ByePosition(size, 2), groups.front()->FLinks->FindRanking(2));
    } else if (composition == kRoundRobinAllPositions) {
        // Group sizes of 3 and 4 have the larger group last, so reading its size covers place 4 as
        // well. The lines run A1, B1, A2, B2: place 2 of the second group goes to 2 * (2 - 1) + 1
        // + 1 = 4. Equal places thus meet each other.
        const int places = groups.back()->FDrawSize;
        for (int p = 1; p <= places; ++p)
            for (int g = 0; g < int(groups.size()) && g < 2; ++g)
                SetLink(playoff, 2 * (p - 1) + g + 1, groups[size_t(g)]->FLinks->FindRanking(p));
    }
}

// What BuildMainDraws does with the event's present settings.
struct TMainDecision {
    // Both lists are taken before anything is changed. A delete flag together with its make flag
    // means that the draws are replaced; with all flags false everything is kept.
    TDrawVector Mains;
    TDrawVector Playoffs;
    TMainPlan Plan;
    bool DeleteMain = false;
    bool MakeMain = false;
    bool DeletePlayoff = false;
    bool MakePlayoff = false;
};

TMainDecision DecideMain(const TEvent* event)
{
    TMainDecision d;
    const int composition = event->FMainDrawComposition;
    const int mainSize = event->FMainDrawSize;
    const int entries = event->FMainMaxEntries != 0 ? event->FMainMaxEntries : mainSize;
    d.Mains = DrawsOfStageType(event, stMainDraw);
    d.Playoffs = DrawsOfStageType(event, stPlayoff);
    d.Plan = PlanMain(event);
    const TMainPlan& plan = d.Plan;
    const TDrawVector& mains = d.Mains;
    const TDrawVector& playoffs = d.Playoffs;
    const TMainState state = ExistingMainState(mains, playoffs);
    // This comes before the state test because that test does not recognise all draws made here.
    // Returning now leaves all four flags false.
    if (RecognisedAs(composition, state) && MatchesPlan(plan, mains, playoffs))
        return d;
    // The main draws are judged as one block: if size, type or composition differs, all of them
    // are replaced, and a size of 0 deletes them without replacement. The maximum of entries is
    // compared for eliminations only, since round robins are stored with 0.
    if (mains.empty()) {
        d.MakeMain = mainSize > 0;
    } else if (mainSize == 0) {
        d.DeleteMain = true;
    } else if (plan.MainType != state.MainType || mainSize != state.MainSize ||
               (plan.MainType == dtElimination && mains.front()->FMaxEntries != entries) ||
               composition != state.Composition) {
        d.DeleteMain = d.MakeMain = true;
    }
    // The playoff is judged on its own, so it can be replaced while the main draws stay, and the
    // other way round. BuildMainDraws then links the kept side to the new one.
    if (playoffs.empty()) {
        d.MakePlayoff = plan.PlayoffType != dtNone;
    } else if (plan.PlayoffType == dtNone) {
        d.DeletePlayoff = true;
    } else if (plan.PlayoffType != state.PlayoffType || plan.PlayoffMeasure != state.PlayoffSize) {
        d.DeletePlayoff = d.MakePlayoff = true;
    }
    // A change of composition overrides the flags set above and replaces both sides. Two per group
    // is never reported by ExistingMainState, so once its draws stop matching the plan they end up
    // here and are remade together with their playoff.
    if (composition != state.Composition) {
        d.DeleteMain = !mains.empty();
        d.MakeMain = mainSize > 0;
        d.DeletePlayoff = !playoffs.empty();
        d.MakePlayoff = plan.PlayoffType != dtNone;
    }
    return d;
}

// The kept main draw that loses its consolation rows, as the event's consolation is a draw of its own.
TDraw* KeptMainLosingConsolation(const TEvent* event, const TMainDecision& d)
{
    // When main draws are deleted or made, the new ones have no consolation and there is nothing
    // to strip. Otherwise only the first main draw is considered.
    if (d.DeleteMain || d.MakeMain || d.Mains.empty())
        return nullptr;
    TDraw* main = d.Mains.front();
    return main->FConsolationSize != event->FConsolationSize && HasConsolation(main) ? main : nullptr;
}

// The consolation draws BuildConsolationDraw deletes, and whether it makes one.
TDrawVector ConsolationsToDelete(const TEvent* event, bool& make)
{
    const int size = event->FConsolationSize;
    const TDrawVector draws = DrawsOfStageType(event, stConsolation);
    make = false;
    // There are four outcomes: nothing exists and one is made if a size is set; size 0 deletes
    // all; a different size replaces all; an equal size keeps them. Only the first draw's size is
    // compared.
    if (draws.empty()) {
        make = size > 0;
        return {};
    }
    if (size == 0)
        return draws;
    if (draws.front()->FDrawSize != size) {
        make = true;
        return draws;
    }
    return {};
}

// What BuildQualifyingDraws does with the event's present settings.
struct TQualifyingDecision {
    TDrawVector Draws;
    TDrawType Type = dtNone;
    int Count = 0;
    int DrawSize = 0;
    bool Remove = false;
    bool Make = false;
};

TQualifyingDecision DecideQualifying(const TEvent* event)
{
    TQualifyingDecision d;
    const int composition = event->FQualComposition;
    const int qualSize = event->FQualDrawSize;
    d.Draws = DrawsOfStageType(event, stQualifying);
    const TDrawVector& draws = d.Draws;
    const TDraw* first = draws.empty() ? nullptr : draws.front();

    d.DrawSize = qualSize;
    if (composition == kQualElimination) {
        // The elimination composition is stored as a draw of type dtQualifying, not dtElimination,
        // because it ends in several places instead of one winner.
        d.Type = dtQualifying;
        d.Count = 1;
    } else if (composition == kQualRoundRobin) {
        d.Type = dtRoundRobin;
        // Size 16 gives four groups of 4 and size 8 gives two; any other size gives a single group
        // of 4. From here on DrawSize is the size of one group, not of the whole qualifying.
        d.Count = qualSize == 16 ? 4 : qualSize == 8 ? 2 : 1;
        d.DrawSize = 4;
    }

    const bool roundRobin = first && first->FDrawType == dtRoundRobin;
    // The 3 equals neither of the two qualifying compositions, so existing round robins that fail
    // the test below are taken as changed and remade.
    const int stateComposition = roundRobin ? 3 : kQualElimination;
    const TDrawType stateType = roundRobin ? dtRoundRobin : dtQualifying;

    // The routine's own round robins are recognised by their count and fields; the state test would take
    // them for another composition and remake them on every call.
    bool own =
        qualSize > 0 && !draws.empty() && roundRobin && composition == kQualRoundRobin && int(draws.size()) == d.Count;
    // One differing group is enough to replace the whole set. End size and maximum of entries are
    // compared too, which is why BuildQualifyingDraws stores both on round robins as well.
    for (const TDraw* draw : draws)
        own = own && draw->FDrawType == d.Type && draw->FDrawSize == d.DrawSize &&
              draw->FDrawEndSize == event->FQualEndSize && draw->FMaxEntries == event->FQualMaxEntries;
    if (own)
        return d;
    if (draws.empty()) {
        // Round robins are not covered by this line. For an event without qualifying draws the
        // state reads as elimination, so the composition test below is what sets Make for them.
        d.Make = d.Type == dtQualifying && qualSize > 0;
    } else if (d.Type == dtQualifying && qualSize == 0) {
        d.Remove = true;
    } else if (d.Type != stateType || first->FDrawSize != qualSize || first->FDrawEndSize != event->FQualEndSize ||
               first->FMaxEntries != event->FQualMaxEntries) {
        d.Remove = d.Make = true;
    }
    // A different composition overrides the flags above: whatever exists goes, and new draws
    // follow only when a size is set.
    if (composition != stateComposition) {
        d.Remove = !draws.empty();
        d.Make = qualSize > 0;
    }
    return d;
}

} // namespace

TEventDrawSettings TEventDrawSettings::Of(const TEvent* event)
{
    // These eight fields are the event settings that the decisions read. A setting added to a
    // decision belongs here and in StoreIn, or restoring the settings would leave it behind.
    TEventDrawSettings s;
    s.MainDrawSize = event->FMainDrawSize;
    s.MainMaxEntries = event->FMainMaxEntries;
    s.MainDrawComposition = event->FMainDrawComposition;
    s.QualComposition = event->FQualComposition;
    s.QualDrawSize = event->FQualDrawSize;
    s.QualEndSize = event->FQualEndSize;
    s.QualMaxEntries = event->FQualMaxEntries;
    s.ConsolationSize = event->FConsolationSize;
    return s;
}

void TEventDrawSettings::StoreIn(TEvent* event) const
{
    // Only the event in memory is changed; nothing is saved here.
    event->FMainDrawSize = MainDrawSize;
    event->FMainMaxEntries = MainMaxEntries;
    event->FMainDrawComposition = MainDrawComposition;
    event->FQualComposition = QualComposition;
    event->FQualDrawSize = QualDrawSize;
    event->FQualEndSize = QualEndSize;
    event->FQualMaxEntries = QualMaxEntries;
    event->FConsolationSize = ConsolationSize;
}

std::vector<TDraw*> DrawsReplacedByEventDraws(const TEvent* event)
{
    std::vector<TDraw*> replaced;
    if (!event || !event->GetTournament())
        return replaced;
    // The decisions are those the builders take, so the list agrees with them as long as neither
    // the settings nor the draws change in between. Main, playoff, consolation and qualifying
    // draws come from different stage types, so no draw is listed twice.
    const TMainDecision main = DecideMain(event);
    // A main draw that stays but loses its consolation rows is listed too, since part of its
    // contents goes.
    if (main.DeleteMain)
        replaced.insert(replaced.end(), main.Mains.begin(), main.Mains.end());
    else if (TDraw* kept = KeptMainLosingConsolation(event, main))
        replaced.push_back(kept);
    if (main.DeletePlayoff)
        replaced.insert(replaced.end(), main.Playoffs.begin(), main.Playoffs.end());
    bool makeConsolation = false;
    const TDrawVector consolations = ConsolationsToDelete(event, makeConsolation);
    replaced.insert(replaced.end(), consolations.begin(), consolations.end());
    const TQualifyingDecision qualifying = DecideQualifying(event);
    if (qualifying.Remove)
        replaced.insert(replaced.end(), qualifying.Draws.begin(), qualifying.Draws.end());
    return replaced;
}

void BuildEventDraws(TEvent* event)
{
    if (!event)
        return;
    // Each builder takes its own decision from the event as it stands when called, so each can
    // also be run alone.
    BuildMainDraws(event);
    BuildConsolationDraw(event);
    BuildQualifyingDraws(event);
}

void BuildMainDraws(TEvent* event)
{
    if (!event || !event->GetTournament())
        return;
    const int composition = event->FMainDrawComposition;
    const int edition = Edition();
    const int organization = Organization(event);
    // The decision has to be taken before the first deletion, because it rests on the draws that
    // are about to go.
    const TMainDecision decision = DecideMain(event);
    const TDrawVector& mains = decision.Mains;
    const TDrawVector& playoffs = decision.Playoffs;
    const TMainPlan& plan = decision.Plan;
    const bool deleteMain = decision.DeleteMain;
    const bool makeMain = decision.MakeMain;
    const bool deletePlayoff = decision.DeletePlayoff;
    const bool makePlayoff = decision.MakePlayoff;

    if (deleteMain)
        DeleteDraws(mains);
    if (deletePlayoff)
        DeleteDraws(playoffs);

    TStage* mainStage = event->FStages->ItemByStageType(stMainDraw);
    TDrawVector groups;
    if (makeMain) {
        // Letters are used only when there are several groups, starting at "Group A" for index 0.
        // A single round robin gets the ordinary main draw name.
        const bool severalGroups = plan.MainType == dtRoundRobin && plan.GroupSizes.size() > 1;
        const bool footer = organization == 83 || organization == 102 || organization == 126;
        for (size_t g = 0; g < plan.GroupSizes.size(); ++g) {
            const QString name =
                severalGroups ? QStringLiteral("Group ") + QChar(QLatin1Char(char('A' + g))) : MainDrawName(event);
            TDraw* draw = AddDraw(event, mainStage, plan.MainType, plan.GroupSizes[g], Columns(edition == kSeniors),
                                  footer, name);
            // Both fields must be set before MakeRows, which saves the draw and creates its rows.
            draw->FPlayOffSize = plan.PlayOffSize;
            draw->FMaxEntries = plan.MaxEntries;
            // Round robins need their outgoing links, because LinkGroupPlaces later looks up the
            // places of each group among them.
            MakeRows(draw, draw->IsRoundRobin(), true);
            // Marking works on loaded rows, so it can only follow MakeRows.
            if (draw->FDrawType == dtElimination && IsByeSize(draw->FDrawSize, draw->FMaxEntries, true))
                MarkByePositions(draw);
            groups.push_back(draw);
        }
    }

    // The event's consolation is a draw of its own: a main draw carries none.
    TDraw* atHand = !groups.empty() ? groups.back() : KeptMainLosingConsolation(event, decision);
    // A draw that carries no consolation already is left alone: the reload would change nothing.
    if (atHand && (deleteMain || atHand->FConsolationSize != event->FConsolationSize) && HasConsolation(atHand)) {
        // The fields are cleared and saved before the rows are removed, and the reload then brings
        // the matches in memory into line with what is left.
        atHand->FConsolation = ctNone;
        atHand->FConsolationSize = 0;
        atHand->Save();
        atHand->RemoveConsolation();
        DM->LoadDraw(atHand);
    }

    TDraw* playoff = nullptr;
    if (makePlayoff) {
        // Deleting the playoff draws does not delete their stage here, so a stage that is still
        // there is used again. A new one goes directly after the main draw stage.
        TStage* stage = event->FStages->ItemByStageType(stPlayoff);
        if (!stage)
            stage = event->InsertStageTypeAfter(stPlayoff, mainStage);
        playoff = AddDraw(event, stage, plan.PlayoffType, plan.PlayoffSize,
                          Columns(edition == kSeniors || edition == kBeach), organization == 83, PlayoffName(event));
        // The end size is 0 for an elimination playoff and counts only for the playoff for all
        // positions; it must be set before the rows are made.
        playoff->FDrawEndSize = plan.PlayoffEndSize;
        MakeRows(playoff, false, false);
    }

    // Whichever side was made again, the group places go into the playoff: a playoff made for kept groups, or
    // groups made for a kept playoff, would otherwise wait for players that nothing ever sends (in every
    // edition: a knock-out after groups is filled by their places alone).
    if (makeMain || makePlayoff) {
        // Groups made in this call are already collected. Kept ones have to be read from the
        // event, in the same order in which their letters were given.
        if (!makeMain)
            groups = DrawsOfStageType(event, stMainDraw);
        if (!playoff) {
            // No playoff was made in this call, so the first one in the event is used if there is
            // one; LinkGroupPlaces does nothing with a null playoff.
            const TDrawVector kept = DrawsOfStageType(event, stPlayoff);
            playoff = kept.empty() ? nullptr : kept.front();
        }
        LinkGroupPlaces(composition, groups, playoff);
    }
}

void BuildConsolationDraw(TEvent* event)
{
    if (!event || !event->GetTournament())
        return;
    const int size = event->FConsolationSize;
    bool make = false;
    const TDrawVector draws = ConsolationsToDelete(event, make);
    DeleteDraws(draws);
    // The stage is deleted only when the consolation is switched off altogether. When just the
    // size changes, the stage stays and takes the new draw.
    if (!draws.empty() && size == 0)
        if (TStage* stage = event->FStages->ItemByStageType(stConsolation))
            stage->Delete();
    if (!make)
        return;
    TStage* stage = event->FStages->ItemByStageType(stConsolation);
    if (!stage) {
        // The stage is placed before the main draw stage. The insertion may give no stage, so the
        // name is set only when there is one.
        stage = event->InsertStageTypeBefore(stConsolation, event->FStages->ItemByStageType(stMainDraw));
        if (stage) {
            stage->FName = QStringLiteral("Consolation");
            stage->Save();
        }
    }
    TDraw* draw = AddDraw(event, stage, dtElimination, size, Columns(Edition() == kSeniors), Organization(event) == 83,
                          ConsolationName(event));
    MakeRows(draw, false, false);
}

void BuildQualifyingDraws(TEvent* event)
{
    if (!event || !event->GetTournament())
        return;
    const TQualifyingDecision decision = DecideQualifying(event);
    const TDrawVector& draws = decision.Draws;
    const TDrawType type = decision.Type;
    const int count = decision.Count;
    const int drawSize = decision.DrawSize;
    const bool remove = decision.Remove;
    const bool make = decision.Make;
    // Removal comes before the test of make, so that a size of 0 or an unknown composition still
    // clears the old draws without making new ones.
    if (remove)
        DeleteDraws(draws);
    if (!make || type == dtNone)
        return;

    TStage* stage = event->FStages->ItemByStageType(stQualifying);
    if (!stage)
        stage = event->AddStageType(stQualifying);
    const bool several = type == dtRoundRobin && count > 1;
    for (int n = 0; n < count; ++n) {
        const QString name =
            several ? QStringLiteral("Qual ") + QChar(QLatin1Char(char('A' + n))) : QualifyingName(event);
        TDraw* draw =
            AddDraw(event, stage, type, drawSize, Columns(Edition() == kSeniors), Organization(event) == 83, name);
        // Both fields are set for round robins too: DecideQualifying compares them, and without
        // them it would remake its own groups on the next call.
        draw->FDrawEndSize = event->FQualEndSize;
        draw->FMaxEntries = event->FQualMaxEntries;
        MakeRows(draw, true, false);
        if (IsByeSize(draw->FDrawSize, draw->FMaxEntries, false))
            MarkByePositions(draw);
    }
}

void MarkByePositions(TDraw* draw)
{
    if (!draw)
        return;
    // Callers check IsByeSize first, so the maximum of entries is set and below the size; 32 lines
    // for 24 entries leave 8 byes.
    const int byes = draw->FDrawSize - draw->FMaxEntries;
    const auto mark = [](TMatch* row) {
        // Marks are only ever added here and none is cleared, which fits rows that have just been
        // made.
        row->FShowBye = true;
        row->Save();
    };
    if (draw->FDrawEndSize > 0) {
        // A draw with several end places is a row of equal sections, one per place, and the byes
        // are shared out among them. With 32 lines, 8 end places and 24 entries, a section has 4
        // lines and 8 / 8 = 1 bye.
        const int section = draw->FDrawSize / draw->FDrawEndSize;
        if (section < 1)
            return;
        // A draw of 48 lines for 32 entries has three byes in its first four sections and two in the rest.
        const bool fortyEight = draw->FDrawSize == 48 && draw->FMaxEntries == 32;
        const int perSection = fortyEight ? 3 : byes / draw->FDrawEndSize;
        std::vector<TMatch*> lines;
        // Rows without a first source match are the entry lines; the matches of later rounds are
        // left out.
        for (TMatch* row : *draw->FMatches)
            if (!row->FSource1)
                lines.push_back(row);
        for (TMatch* row : lines) {
            // The last three digits of the planning number give the line in the draw.
            const int line = row->FPlanning % 1000;
            for (int k = 1; k <= perSection && k <= section; ++k) {
                if (fortyEight && line > 32 && k == 3)
                    continue;
                // The remainder turns the line into a position within its section, and the numbers
                // passed to ByePosition run down from the section's size: k = 1 asks for the last
                // number, k = 2 for the one before.
                if (line % section == ByePosition(section, section + 1 - k)) {
                    mark(row);
                    break;
                }
            }
        }
        return;
    }
    // Without end places the whole draw is treated as one section. For 32 lines and 24 entries, k
    // runs from 1 to 8 and asks ByePosition for the numbers 32 down to 25. The second limit keeps
    // the number from falling below 1.
    for (int k = 1; k <= byes && k <= draw->FDrawSize; ++k)
        if (TMatch* row = draw->EntryMatchByLineNr(ByePosition(draw->FDrawSize, draw->FDrawSize + 1 - k)))
            mark(row);
}
