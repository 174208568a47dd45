/*
 * Turns a stage's complete entries into made, seeded and drawn draws. MakeStages wraps the event
 * stages in makers. Calculate then picks the draw-format and seeding items for the entry count and
 * leaves them in the maker with the seed and match numbers. Execute relies on those stored
 * results: it translates the format item into event settings for MakeDraws, writes the seeds and
 * runs the lottery. Calculate therefore has to come before Execute, and again after the entries
 * change. Deleting draws and clearing seeds are separate calls that Execute does not make.
 */
#include "draws/MakeAllDraws.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "draws/DrawMakerEngine.h"
#include "draws/DrawWizard.h"
#include "model/core/NumberTexts.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

// Make-all draws knock-outs of at most this many lines; a larger draw comes only through a plan.
constexpr int MakeAllLargestDraw = 256;
constexpr int GroupNamesAsNumbers = 2;
constexpr int DrawOptimizationOptimal = 2;

// The power-of-two draw for a number of places, at least the smallest size; 0 beyond make-all's
// largest draw or without places.
int PowerOfTwoDrawFor(int places, int smallest)
{
    // Callers take 0 as "make no draw", so 257 places give 0 while 5 places with a smallest size
    // of 4 give 8.
    if (places < 1 || places > MakeAllLargestDraw)
        return 0;
    return std::max(NextPowerOfTwo(places), smallest);
}

// Every stage type other than the main draw, pre-qualifying included, looks up its format among
// the qualifying items.
int DrawFormatKind(const TStage* stage)
{
    return stage->FStageType == stMainDraw ? stMainDraw : stQualifying;
}

// Matches, seeds and draw settings all take their groups from here, so the numbers shown
// beforehand agree with the groups that are made.
TGroupDivision ItemGroups(const TDrawFormatItem* item, int numEntries)
{
    return DivideIntoGroups(item->FGroupMethod, numEntries, item->FMaxGroupSize);
}

int GroupCount(const TGroupDivision& groups)
{
    return groups.FullGroups + groups.SmallerGroups;
}

// Each group plays everyone against everyone, and a smaller group has exactly one player fewer.
// Two groups of 4 and one of 3 give 2 * 4 * 3 / 2 + 1 * 3 * 2 / 2 = 15 matches.
int GroupMatches(const TGroupDivision& groups)
{
    const int g = groups.GroupSize;
    return groups.FullGroups * g * (g - 1) / 2 + groups.SmallerGroups * (g - 1) * (g - 2) / 2;
}

// The consolations that the make-all count knows; the others count no matches there.
bool CountsConsolation(int consolation)
{
    return consolation == ctFirstRound || consolation == ctFirstMatch || consolation == ctFullFeedIn ||
           consolation == ctCustom;
}

// Whether an entry has a value for the seed method; one without keeps no seed.
bool HasSeedValue(const TEntry* entry, TSeedMethod method)
{
    // Level and QVR are read from the first player alone, so an entry without one has no value for
    // these two methods. The other methods ask the entry itself.
    const TPlayer* first = entry->FPlayer1;
    switch (method) {
    case smRanking:
        return entry->Ranking() <= 999998;
    case smRating:
        return entry->Rating() < 999999;
    case smPoints:
        return entry->Points() > 0;
    case smLevel:
        return first && first->EventLevel(entry->FEvent);
    case smRecentForm:
        return entry->FRecentForm != 0;
    case smQVR:
        return first && first->EventQVR(entry->FEvent) > 0;
    // A method without a value test lets every entry be seeded, in the order the list already has.
    default:
        return true;
    }
}

void SortForSeeding(TStageEntryList& list, TSeedMethod method)
{
    switch (method) {
    case smRanking: list.SortSeedRanking(); break;
    case smRating: list.SortSeedRating(); break;
    case smPoints: list.SortSeedPoints(); break;
    case smLevel: list.SortSeedLevel(); break;
    case smRecentForm: list.SortRecentForm(); break;
    case smQVR: list.SortSeedQVR(); break;
    default: break;
    }
}

// Saves only entries that carried a seed, so clearing a stage without seeds writes nothing. It
// opens no transaction; both callers wrap it in one.
void ClearStageSeeds(const TStage* stage)
{
    for (TStageEntry* stageEntry : *stage->FStageEntryList)
        if (stageEntry->FSeed1 != 0 || stageEntry->FSeed2 != 0) {
            stageEntry->FSeed1 = 0;
            stageEntry->FSeed2 = 0;
            stageEntry->Save();
        }
}

// Runs the changes in one model transaction: all of them reach the file, or none when they raise.
template <class Changes>
void InModelTransaction(TTournament* tournament, Changes changes)
{
    TTransactionGuard transaction(tournament);
    changes();
    transaction.Commit();
}

void DeleteDrawsOf(const TStage* stage)
{
    // Counts down so that the indexes still to be visited stay valid when a deleted draw leaves
    // the list.
    for (int i = stage->FDrawList->Count() - 1; i >= 0; --i)
        stage->FDrawList->GetDraw(i)->Delete();
}

// The outgoing places of the event's one qualifying draw, which the lottery places into the main draw.
void AddQualifierLinks(const TStage* mainStage, TLinkList& links)
{
    // Links are added only when there is exactly one qualifying draw and it is of the qualifying
    // type. With several draws, or with qualifying groups, the lottery gets no links from here.
    const TStage* qualifying = mainStage->FEvent->FStages->ItemByStageType(stQualifying);
    if (!qualifying || qualifying->FDrawList->Count() != 1)
        return;
    const TDraw* draw = qualifying->FDrawList->GetDraw(0);
    if (draw->FDrawType != dtQualifying)
        return;
    for (TLink* link : *draw->FLinks)
        if (link->FSourceRanking > 0)
            links.Add(link);
}

} // namespace

// No entries count as one, so an empty stage still gets a draw of 4; only more than 256 entries
// give 0.
int MakeAllDrawSize(int numEntries)
{
    return PowerOfTwoDrawFor(std::max(numEntries, 1), 4);
}

int DrawFormatItemMatches(const TDrawFormatItem* item, int numEntries)
{
    if (!item)
        return 0;
    const int n = numEntries;
    switch (item->FDrawComposition) {
    case dcElimination: {
        const int s = NextPowerOfTwo(n);
        // With 13 entries the draw is 16 with 3 byes, and the main part has 12 matches, since each
        // match puts one entry out. The byes matter only to the consolation count.
        const int byes = std::max(s - n, 0);
        const int consolation = CountsConsolation(item->FConsolation) ? ConsolationMatchCount(item->FConsolation, n, s, byes) : 0;
        return n - 1 + consolation;
    }
    case dcRoundRobinPlayoff:
    case dcRoundRobinCompass: {
        const TGroupDivision groups = ItemGroups(item, n);
        // The playoff is a knock-out of all promoted places, so it adds one match fewer than
        // places. Three groups with 15 matches and 2 promoted each give 15 + 6 - 1 = 20.
        return GroupMatches(groups) + GroupCount(groups) * item->FNumToPlayoff - 1;
    }
    case dcRoundRobin:
        return GroupMatches(ItemGroups(item, n));
    case dcQualifyingDraw:
        return n - item->FNumQualifiers;
    default:
        return 0;
    }
}

// Fills the fields that Execute reads later. Without a format item or a seeding item the number of
// seeds is 0, and without a format item the matches are 0 too.
void TStageDrawMaker::Calculate(TDrawFormat* drawFormat, TSeedingRule* seedingRule)
{
    FNumEntries = FStage->FStageEntryList->NumCompleteEntries();
    FDrawFormatItem = drawFormat ? drawFormat->FindItem(FNumEntries, DrawFormatKind(FStage)) : nullptr;
    FSeedingRuleItem = seedingRule ? seedingRule->FindItem(FNumEntries) : nullptr;
    FNumSeeds = 0;
    if (FDrawFormatItem && FSeedingRuleItem) {
        const TSeedingRule& rule = *FSeedingRuleItem->FSeedingRule;
        // The rule's fixed number holds unless it seeds per group or per section and the format
        // has them. Three groups with 2 seeds each then give 6, whatever the fixed number says.
        FNumSeeds = FSeedingRuleItem->FNumSeeds;
        if (FDrawFormatItem->IsRoundRobin() && rule.FSeedPerGroup)
            FNumSeeds = GroupCount(ItemGroups(FDrawFormatItem, FNumEntries)) * rule.FNumSeedsPerGroup;
        else if (FDrawFormatItem->FDrawComposition == dcQualifyingDraw && rule.FSeedPerSection)
            FNumSeeds = rule.FNumSeedsPerSection * FDrawFormatItem->FNumQualifiers;
    }
    FNumMatches = DrawFormatItemMatches(FDrawFormatItem, FNumEntries);
}

// Translates one format item into the settings MakeDraws works from. A main draw size left at 0
// tells MakeStageDraws to make nothing, except where only qualifying groups are wanted.
void TStageDrawMaker::FillEventSettings(TEventSettings& settings, const TDrawFormatItem* item, int numEntries,
                                        TEvent* event) const
{
    const int n = numEntries;
    settings.FColumns = ReadSettingInteger(QStringLiteral("DefaultDrawColumns"), 0);
    settings.FNumPreQualifications = 0;
    settings.FNumQualifications = 0;
    settings.FMainDrawName = event->FullName();
    settings.FMainDrawSize = 0;
    settings.FNumMainDraws = 1;
    settings.FNumLinks = 1;
    settings.FNumbers = ReadSettingInteger(QStringLiteral("GroupNames"), 1) == GroupNamesAsNumbers;
    settings.FSelectedDrawStructure = item->FDrawComposition;
    // The draws go into the stage being made; a group stage's play-off into the event's play-off stage.
    switch (item->FDrawComposition) {
    case dcElimination:
        settings.FMainDrawType = dtElimination;
        settings.FConsolation = item->FConsolation;
        settings.FMainDrawSize = MakeAllDrawSize(n);
        settings.FMainDrawStage = FStage;
        break;
    case dcRoundRobinPlayoff:
    case dcRoundRobinCompass: {
        const TGroupDivision groups = ItemGroups(item, n);
        settings.FSelectedDrawStructure = dsGroupsEliminationPlayoff;
        settings.FNumQualifications = GroupCount(groups);
        settings.FQualificationType = dtRoundRobin;
        settings.FQualificationSize = groups.GroupSize;
        settings.FQualificationName = QStringLiteral("Group");
        settings.FQualificationStage = FStage;
        settings.FMainDrawType = item->FDrawComposition == dcRoundRobinCompass ? dtCompass : dtElimination;
        settings.FConsolation = ctNone;
        settings.FNumLinks = item->FNumToPlayoff == 2 ? 2 : 1;
        settings.FMainDrawStage = event->FStages->ItemByStageType(stPlayoff);
        // The playoff must hold every promoted place: 3 groups with 2 each give 6 places and a
        // playoff of 8. The smallest playoff is 2, not the 4 of an ordinary draw.
        settings.FMainDrawSize = PowerOfTwoDrawFor(GroupCount(groups) * item->FNumToPlayoff, 2);
        if (settings.FMainDrawSize == 0)
            return;
        break;
    }
    case dcRoundRobin:
        // Outside the main draw the round robin is split into numbered groups with no main draw
        // behind them. In the main draw all entries form one single group.
        if (FStage->FStageType != stMainDraw) {
            const TGroupDivision groups = ItemGroups(item, n);
            settings.FNumQualifications = GroupCount(groups);
            settings.FQualificationType = dtRoundRobin;
            settings.FQualificationSize = groups.GroupSize;
            settings.FQualificationName = QStringLiteral("Qualification");
            settings.FNumbers = true;
            settings.FQualificationStage = FStage;
            settings.FNumMainDraws = 0;
        } else {
            settings.FMainDrawType = dtRoundRobin;
            settings.FMainDrawSize = n;
            settings.FMainDrawStage = FStage;
        }
        break;
    case dcQualifyingDraw: {
        settings.FMainDrawType = dtQualifying;
        settings.FMainDrawStage = FStage;
        // Doubling from twice the qualifiers keeps the sections equal in size: 3 qualifiers and 20
        // entries go 6, 12, 24, so each section has 8 lines. The test for a positive size ends the
        // loop when there are no qualifiers, as doubling 0 would never reach the entries.
        int size = item->FNumQualifiers * 2;
        while (size > 0 && size < n)
            size *= 2;
        settings.FMainDrawSize = size <= MakeAllLargestDraw ? size : 0;
        settings.FMainDrawEndSize = item->FNumQualifiers;
        if (FStage->FStageType == stQualifying)
            settings.FMainDrawName = QStringLiteral("Qualification");
        break;
    }
    case dcCompass:
        settings.FMainDrawType = dtCompass;
        settings.FMainDrawSize = MakeAllDrawSize(n);
        settings.FMainDrawStage = FStage;
        break;
    default:
        break;
    }
    // The playoff size becomes 4 or 8 and never exceeds the draw: a wish for 8 in a draw of 4
    // gives 4. The second test must come last, because it overrides the first.
    if (settings.FMainDrawType == dtElimination && item->FPlayoffSize > 0) {
        if (item->FPlayoffSize > 3 && settings.FMainDrawSize > 3)
            settings.FPlayOffSize = 4;
        if (item->FPlayoffSize > 7 && settings.FMainDrawSize > 7)
            settings.FPlayOffSize = 8;
    }
}

void TStageDrawMaker::MakeStageDraws()
{
    if (!FDrawFormatItem)
        return;
    TEventSettings settings;
    FillEventSettings(settings, FDrawFormatItem, FStage->FStageEntryList->NumCompleteEntries(), FStage->FEvent);
    // Groups without a main draw have a main size of 0 by design, so this case must pass the size
    // check below.
    const bool qualifyingOnly = settings.FNumMainDraws == 0 && settings.FNumQualifications > 0;
    if (settings.FMainDrawSize <= 0 && !qualifyingOnly)
        return;
    DM->SetOnDrawProgressUpdate(nullptr);
    MakeDraws(FStage->FEvent, &settings);
}

void TStageDrawMaker::SeedStage()
{
    if (!FSeedingRuleItem || !FSeedingRuleItem->FSeedingRule)
        return;
    const TSeedMethod method = FSeedingRuleItem->FSeedingRule->FSeedType;
    // Old seeds are cleared in the same transaction that sets the new ones, so a failure leaves
    // the stage with its former seeding.
    InModelTransaction(FStage->GetTournament(), [&] {
        ClearStageSeeds(FStage);
        TStageEntryList list;
        for (TStageEntry* stageEntry : *FStage->FStageEntryList)
            list.Add(stageEntry);
        SortForSeeding(list, method);
        for (int k = 1; k <= list.Count(); ++k) {
            TStageEntry* stageEntry = list.GetStageEntry(k - 1);
            // An entry within the seed count but without a value gets no seed, and its number is
            // not passed on to the next entry.
            const bool seeded = k <= FNumSeeds && stageEntry->FEntry && HasSeedValue(stageEntry->FEntry, method);
            const int seed = seeded ? k : 0;
            if (stageEntry->FSeed1 != seed) {
                stageEntry->FSeed1 = seed;
                stageEntry->Save();
            }
        }
    });
}

void TStageDrawMaker::LotteryStage()
{
    if (FStage->FDrawList->Count() == 0 || FStage->FStageEntryList->Count() == 0)
        return;
    const TTournament* t = FStage->GetTournament();
    TDrawMaker maker;
    maker.Stage = FStage;
    maker.SeparationType = ReadSettingInteger(QStringLiteral("DrawSeparation"), 0);
    maker.SeparationOptimization = ReadSettingInteger(QStringLiteral("DrawOptimization"), DrawOptimizationOptimal);
    // For tennis and padel these two options are not read and the maker keeps its own values.
    if (t && t->FSport != spTennis && t->FSport != spPadel) {
        maker.SeparateTopX = ReadSettingInteger(QStringLiteral("DrawSeparateTop2"), 0);
        maker.SeparateTopXType = ReadSettingInteger(QStringLiteral("DrawSeparateTop2Type"), 0);
    }
    if (FStage->FStageType == stMainDraw)
        AddQualifierLinks(FStage, *maker.LinkList);
    maker.Execute();
    maker.SaveLottery();
}

// The order matters: the lottery returns at once when the stage has no draws, and the seeds are
// stored before it runs. Seeding commits its own transaction and none is opened around the three
// steps here.
void TStageDrawMaker::Execute()
{
    if (!FStage || !FStage->FEvent)
        return;
    MakeStageDraws();
    SeedStage();
    LotteryStage();
    FStage->FEvent->UpdateStatus();
}

TStageDrawMakers MakeStages(const TTournament* tournament)
{
    TStageDrawMakers makers;
    for (TEvent* event : *tournament->Events) {
        // Sorts a list of its own, so the order of the event's stages stays as it is. Makers come
        // out in reverse sort order, event by event. Playoff stages get none, because their draws
        // are made along with the group stage.
        TStageList stages;
        for (TStage* stage : *event->FStages)
            stages.Add(stage);
        stages.Sort();
        for (int i = stages.Count() - 1; i >= 0; --i) {
            TStage* stage = stages.GetStage(i);
            if (stage->FStageType == stMainDraw || stage->FStageType == stQualifying ||
                stage->FStageType == stPreQualifying)
                makers.push_back(std::make_unique<TStageDrawMaker>(stage));
        }
    }
    return makers;
}

void DeleteStageDraws(TStage* stage)
{
    if (!stage || !stage->FEvent)
        return;
    DeleteDrawsOf(stage);
    // A main stage's groups put their playoff into the playoff stage, so those draws have to go
    // with them.
    if (stage->FStageType == stMainDraw)
        if (const TStage* playoff = stage->FEvent->FStages->ItemByStageType(stPlayoff))
            DeleteDrawsOf(playoff);
    stage->FEvent->UpdateStatus();
}

void ResetStageSeeds(const std::vector<TStage*>& stages)
{
    if (stages.empty())
        return;
    // One transaction covers all the stages and is taken from the first, so they must belong to
    // the same tournament.
    InModelTransaction(stages.front()->GetTournament(), [&] {
        for (const TStage* stage : stages)
            ClearStageSeeds(stage);
    });
}

// Prepares every maker for Execute as well as adding up the matches; a stage without a fitting
// format item adds 0.
int CalculateStages(const TStageDrawMakers& makers, TDrawFormat* drawFormat, TSeedingRule* seedingRule)
{
    int total = 0;
    for (const auto& maker : makers) {
        maker->Calculate(drawFormat, seedingRule);
        total += maker->FNumMatches;
    }
    return total;
}
