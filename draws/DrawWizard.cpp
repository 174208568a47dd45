#include "draws/DrawWizard.h"

#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "model/draws/Byes.h"
#include "platform/rtl/SysUtils.h"

namespace {

// This organisation names its (at most two) main draws "Main Draw" and "Second Draw", the second one
// played in a play-off stage of its own.
constexpr int OrganizationMainAndSecondDraw = 126;

bool IsGroupStructure(int structure)
{
    return structure == dsGroupsEliminationPlayoff || structure == dsGroupsRoundRobinPlayoff ||
           structure == dsGroupsCompassPlayoff;
}

struct TDrawWizardLists {
    TDrawList PreQualifications;
    TDrawList Qualifications;
    TDrawList MainDraws;
    TLink* BestNr2 = nullptr;
    TLink* BestNr3 = nullptr;
};

QString NumberedDrawName(const TEventSettings& plan, int number, int total)
{
    return plan.FQualificationName + QLatin1Char(' ') +
           (plan.FNumbers ? PadNumber(number, total) : GroupLetters(number, total));
}

// The header, footer and columns every draw of the plan gets; pre-qualifying and qualifying draws play
// no play-off and no consolation.
void SetPlanLayout(TDraw* draw, const TEventSettings& plan)
{
    draw->FHeader = plan.FHeader;
    draw->FFooter = plan.FFooter;
    draw->SetColumns(plan.FColumns);
}

// The rounds a Swiss ladder is made with when the plan names none: the draw wizard's own default.
constexpr int DefaultSwissLadderRounds = 4;

TDraw* AddPlanDraw(TEvent* event, const QString& name, int drawType, int drawSize)
{
    TDraw* draw = event->GetTournament()->Draws->Add();
    draw->FName = name;
    draw->SetEvent(event);
    draw->FDrawType = TDrawType(drawType);
    draw->FDrawSize = drawSize;
    // A Swiss ladder is paired and scored in the cells of its rounds, which the skeleton makes from the
    // number of rounds: without one, the ladder would have its lines only.
    if (draw->FDrawType == dtSwissLadder)
        draw->FDrawRounds = DefaultSwissLadderRounds;
    return draw;
}

TLink* AddBestNrLink(TDraw* draw, const QString& name)
{
    TLink* link = draw->GetTournament()->Links->Add();
    link->SetSourceDraw(draw);
    link->FSourceRanking = 0;
    link->FName = name;
    link->Save();
    return link;
}

void LoadPlanDraw(TDraw* draw)
{
    DM->LoadDraw(draw);
    draw->GetTournament()->ClassifyMatches(draw->FMatches.get());
}

// A group or qualifying draw of steps one and two: its rows, its links, the best-number links on the
// first one, then loaded.
void MakeEarlyDraw(TDraw* draw, const TEventSettings& plan, bool first, TDrawWizardLists& lists, TDrawList& list)
{
    draw->FPlayOffSize = 0;
    draw->FConsolation = ctNone;
    draw->FConsolationPlayOffSize = 0;
    SetPlanLayout(draw, plan);
    draw->Save();
    DM->CreateDraw(draw);
    DM->AddLinks(draw);
    if (first) {
        if (plan.FLinkBestNr2)
            lists.BestNr2 = AddBestNrLink(draw, QStringLiteral("Best Nr. 2"));
        if (plan.FLinkBestNr3)
            lists.BestNr3 = AddBestNrLink(draw, QStringLiteral("Best Nr. 3"));
    }
    list.Add(draw);
    LoadPlanDraw(draw);
}

void MakePreQualifyingDraws(TEvent* event, TEventSettings& plan, int& counter, TDrawWizardLists& lists)
{
    const int total = plan.FNumPreQualifications;
    for (int n = 0; n < total; ++n) {
        TDraw* draw = AddPlanDraw(event, NumberedDrawName(plan, counter, total), plan.FPreQualificationType,
                                  plan.FPreQualificationSize);
        ++counter;
        if (!plan.FPreQualificationStage)
            plan.FPreQualificationStage = event->AddStageType(stPreQualifying);
        draw->SetStage(plan.FPreQualificationStage);
        MakeEarlyDraw(draw, plan, n == 0, lists, lists.PreQualifications);
    }
}

void MakeQualifyingDraws(TEvent* event, TEventSettings& plan, int& counter, TDrawWizardLists& lists)
{
    const int total = plan.FNumPreQualifications + plan.FNumQualifications;
    for (int n = 0; n < plan.FNumQualifications; ++n) {
        const QString name =
            plan.FNumQualifications == 1 ? plan.FQualificationName : NumberedDrawName(plan, counter, total);
        TDraw* draw = AddPlanDraw(event, name, plan.FQualificationType, plan.FQualificationSize);
        ++counter;
        draw->FDrawEndSize = plan.FQualificationEndSize;
        if (!plan.FQualificationStage) {
            const int stageType = IsGroupStructure(plan.FSelectedDrawStructure) ? stGroupStage : stQualifying;
            plan.FQualificationStage = plan.FMainDrawStage
                                           ? event->InsertStageTypeBefore(stageType, plan.FMainDrawStage)
                                           : event->InsertStageTypeAfter(stageType, nullptr);
        }
        draw->SetStage(plan.FQualificationStage);
        MakeEarlyDraw(draw, plan, n == 0, lists, lists.Qualifications);
    }
}

TStage* NewMainDrawStage(TEvent* event, const TEventSettings& plan)
{
    switch (plan.FSelectedDrawStructure) {
    case dsGroupsEliminationPlayoff:
    case dsGroupsRoundRobinPlayoff:
    case dsRoundRobinWithPlayoffs:
    case dsGroupsCompassPlayoff:
        return event->InsertStageTypeAfter(stPlayoff, plan.FQualificationStage);
    case dsQualifying:
        if (!event->FStages->ItemByStageType(stQualifying))
            return event->InsertStageTypeBefore(stQualifying, plan.FQualificationStage);
        break;
    default:
        break;
    }
    return event->InsertStageTypeAfter(stExtra, plan.FQualificationStage);
}

void MakeMainDraws(TEvent* event, TEventSettings& plan, TDrawWizardLists& lists)
{
    const bool mainAndSecond = TournamentOrganization() == OrganizationMainAndSecondDraw && plan.FNumMainDraws <= 2;
    const int size = plan.FMainDrawSize;
    const int lastEntrant = plan.FNumQualifications * plan.FQualificationSize;
    for (int j = 1; j <= plan.FNumMainDraws; ++j) {
        QString name;
        int first = plan.FMainDrawPosition;
        if (plan.FNumMainDraws == 1) {
            name = plan.FMainDrawName.isEmpty() ? event->FullName() : plan.FMainDrawName;
        } else {
            first = plan.FMainDrawPosition + (j - 1) * size;
            name = QStringLiteral("Position") + QStringLiteral(" %1-%2").arg(PadNumber(first, lastEntrant),
                                                                             PadNumber(first + size - 1, lastEntrant));
        }
        if (mainAndSecond)
            name = j == 1 ? QStringLiteral("Main Draw") : QStringLiteral("Second Draw");
        TDraw* draw = AddPlanDraw(event, name, plan.FMainDrawType, size);
        draw->SetPosition(first);
        draw->FDrawEndSize = plan.FMainDrawEndSize;
        if (plan.FMainDrawType == dtSwissLadder && plan.FMainDrawRounds > 0)
            draw->FDrawRounds = plan.FMainDrawRounds;
        if (!plan.FMainDrawStage)
            plan.FMainDrawStage = NewMainDrawStage(event, plan);
        draw->SetStage(mainAndSecond && j == 2 ? event->GetEmptyStage(stPlayoff) : plan.FMainDrawStage);
        draw->FPlayOffSize = plan.FPlayOffSize;
        draw->FConsolation = plan.FConsolation;
        draw->FConsolationPlayOffSize = plan.FConsolationPlayOffSize;
        draw->FLastFeedInRound = plan.FLastFeedInRound;
        SetPlanLayout(draw, plan);
        draw->Save();
        lists.MainDraws.Add(draw);
        DM->CreateDraw(draw);
        if (draw->FConsolation > ctNone) {
            DM->AddConsolation(draw);
            if (draw->FConsolationPlayOffSize > 0)
                DM->AddConsolationPlayoff(draw);
        }
        DM->AddLinks(draw);
        LoadPlanDraw(draw);
    }
}

// A line beyond the draw has no row, and its link is left out.
void PlaceLink(TLink* link, TDraw* draw, int lineNr)
{
    if (!link || !draw)
        return;
    if (TMatch* row = draw->EntryMatchByLineNr(lineNr)) {
        row->SetLink(link);
        row->Save();
    }
}

TLink* GroupLink(const TDraw* group, int place)
{
    return group->FLinks->FindRanking(place);
}

void LinkGroupsOnePerGroup(const TEventSettings& plan, const TDrawWizardLists& lists)
{
    const int groups = lists.Qualifications.Count();
    const int size = plan.FMainDrawSize;
    for (int j = 1; j <= lists.MainDraws.Count(); ++j)
        for (int k = 1; k <= groups; ++k)
            PlaceLink(GroupLink(lists.Qualifications.GetDraw(k - 1), j), lists.MainDraws.GetDraw(j - 1),
                      ByePosition(size, k));
    TDraw* first = lists.MainDraws.Count() > 0 ? lists.MainDraws.GetDraw(0) : nullptr;
    if (groups < size)
        PlaceLink(lists.BestNr2, first, ByePosition(size, groups + 1));
    if (groups + 1 < size)
        PlaceLink(lists.BestNr3, first, ByePosition(size, groups + 2));
}

// The winners and runners-up share one draw; taking the qualifier lines as a list (not a fixed table)
// serves every number of groups the wizard allows, and lines beyond the draw are skipped.
void LinkGroupsTwoPerGroup(const TEventSettings& plan, const TDrawWizardLists& lists)
{
    const int groups = lists.Qualifications.Count();
    const std::vector<int> lines = GroupQualifierLines(groups);
    if (lists.MainDraws.Count() == 0 || int(lines.size()) < 2 * groups)
        return;
    const auto placeTwo = [&](TDraw* draw, int winnerPlace) {
        for (int k = 1; k <= groups; ++k) {
            const TDraw* group = lists.Qualifications.GetDraw(k - 1);
            PlaceLink(GroupLink(group, winnerPlace), draw, lines[size_t(k - 1)]);
            PlaceLink(GroupLink(group, winnerPlace + 1), draw, lines[size_t(2 * groups - k)]);
        }
    };
    placeTwo(lists.MainDraws.GetDraw(0), 1);
    if (2 * groups + 1 < plan.FMainDrawSize)
        PlaceLink(lists.BestNr3, lists.MainDraws.GetDraw(0), ByePosition(plan.FMainDrawSize, 2 * groups + 1));
    if (plan.FExtraPlayoffs && lists.MainDraws.Count() == 2)
        placeTwo(lists.MainDraws.GetDraw(1), 3);
}

void LinkGroupsToRoundRobins(const TDrawWizardLists& lists)
{
    for (int j = 1; j <= lists.MainDraws.Count(); ++j)
        for (int k = 1; k <= lists.Qualifications.Count(); ++k)
            PlaceLink(GroupLink(lists.Qualifications.GetDraw(k - 1), j), lists.MainDraws.GetDraw(j - 1), k);
}

// Two groups into a qualifying draw: the lines read A1, B1, A2, B2, ...
void LinkTwoGroupsToQualifying(const TDrawWizardLists& lists)
{
    const int groups = lists.Qualifications.Count();
    TDraw* draw = lists.MainDraws.Count() > 0 ? lists.MainDraws.GetDraw(0) : nullptr;
    for (int k = 1; k <= groups; ++k) {
        const TLinkList& links = *lists.Qualifications.GetDraw(k - 1)->FLinks;
        for (int m = 0; m < links.Count(); ++m)
            PlaceLink(links.GetLink(m), draw, k + m * groups);
    }
}

void LinkGroups(const TEventSettings& plan, const TDrawWizardLists& lists)
{
    const int groups = lists.Qualifications.Count();
    if (!plan.FSetupLinks || groups > plan.FMainDrawSize || plan.FQualificationType != dtRoundRobin)
        return;
    switch (plan.FMainDrawType) {
    case dtElimination:
    case dtCompass:
        if (plan.FNumLinks == 2)
            LinkGroupsTwoPerGroup(plan, lists);
        else
            LinkGroupsOnePerGroup(plan, lists);
        break;
    case dtRoundRobin:
        if (lists.PreQualifications.Count() == 0)
            LinkGroupsToRoundRobins(lists);
        break;
    case dtQualifying:
        if (groups == 2)
            LinkTwoGroupsToQualifying(lists);
        break;
    default:
        break;
    }
}

// The whole plan is one transaction of the file: each draw's row, skeleton rows, links and stored round
// numbers would otherwise each wait for the disk on their own, and a failure part-way would leave the
// draws made so far in the file. The model is not held back: every save still reaches the file at once
// (inside the transaction), so the draws load their rows as before. When the plan raises, the file gets
// back what it held, and, when no command's transaction was open around it, the tournament is told, so
// that the program reads the file again rather than keep the draws the file no longer has. Inside a
// command's transaction the error travels on to that command, which undoes all of it.
template <class Plan> void InFileTransaction(TTournament* tournament, Plan plan)
{
    TDBConnection& file = DM->ADOConnection1;
    if (!file.Connected()) {
        plan();
        return;
    }
    const bool outermost =
        file.TransactionLevel() == 0 && !(tournament && tournament->Transaction()->InTransaction());
    const int level = file.BeginTrans();
    try {
        plan();
        file.CommitTrans();
    } catch (...) {
        try {
            // A statement error, or the failed commit itself, may have ended the transaction already.
            while (file.Connected() && file.TransactionLevel() >= level)
                file.RollbackTrans();
        } catch (...) {
        }
        if (outermost && tournament && tournament->FOnRollbackTransaction) {
            try {
                tournament->FOnRollbackTransaction();
            } catch (...) {
                // The error that ended the plan is the one reported.
            }
        }
        throw;
    }
}

// Why the plan cannot be made; empty when it can. A draw of no lines has no rows (an elimination tree of
// none cannot even be built), and a qualifying draw cannot end in more places than it starts with. Each is
// refused before anything is made, so that neither the tournament nor the file keeps part of the plan: a
// plan that fails in the file after its draws are in the tournament leaves the two apart until the file is
// read again.
QString PlanFault(const TEventSettings& plan)
{
    struct TPlanDraws {
        const char* Kind;
        int Count;
        int Type;
        int Size;
        int EndSize;
    };
    const TPlanDraws draws[] = {
        {"pre-qualifying", plan.FNumPreQualifications, plan.FPreQualificationType, plan.FPreQualificationSize, 0},
        {"qualifying", plan.FNumQualifications, plan.FQualificationType, plan.FQualificationSize,
         plan.FQualificationEndSize},
        {"main", plan.FNumMainDraws, plan.FMainDrawType, plan.FMainDrawSize, plan.FMainDrawEndSize},
    };
    for (const TPlanDraws& d : draws) {
        if (d.Count <= 0)
            continue;
        if (d.Size < 1)
            return QStringLiteral("The draws are not made: the %1 draw size is %2, and a draw needs at least one "
                                  "line.")
                .arg(QLatin1String(d.Kind))
                .arg(d.Size);
        if (d.Type == dtQualifying && d.EndSize > d.Size)
            return QStringLiteral("The draws are not made: the %1 draw of %2 lines cannot end in %3 places.")
                .arg(QLatin1String(d.Kind))
                .arg(d.Size)
                .arg(d.EndSize);
    }
    return QString();
}

} // namespace

void MakeDraws(TEvent* event, TEventSettings* settings)
{
    if (!settings || !event)
        return;
    if (const QString fault = PlanFault(*settings); !fault.isEmpty())
        throw Exception(fault);
    InFileTransaction(event->GetTournament(), [&] {
        TEventSettings& plan = *settings;
        TDrawWizardLists lists;
        int counter = 1;
        MakePreQualifyingDraws(event, plan, counter, lists);
        MakeQualifyingDraws(event, plan, counter, lists);
        MakeMainDraws(event, plan, lists);
        LinkGroups(plan, lists);
    });
}
