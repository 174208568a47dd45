// Stages for tournament files made before stages existed: each event's draw groups become classified
// stages, every event gains its fixed stages, and every entry a stage entry per stage it belongs to.
#include "database/StageConversion.h"

#include "database/Datamod.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelTypes.h"
#include "model/core/Organizations.h"

#include <algorithm>

// ---- working objects

TTempEntry* TTempEntryList::FindID(int id) const
{
    // Walks the list and returns the first match. ReadDrawEntries relies on the null for an
    // unknown id to pass over rows that belong to no entry of the event.
    for (TTempEntry* entry : *this)
        if (entry->EntryID == id)
            return entry;
    return nullptr;
}

// The first type given stays; later calls change nothing. The order in which the rules run is
// therefore their priority: a stage typed as consolation by CheckConsolation cannot become an
// extra stage in CheckPositionNot1.
void TTempStage::SetStageType(int stageType)
{
    if (StageType == 0)
        StageType = stageType;
}

int TTempStage::MainDraws() const
{
    return int(std::count_if(DrawList.begin(), DrawList.end(), [](const auto& d) { return !d->Qualification; }));
}

int TTempStage::QualificationDraws() const
{
    return int(DrawList.size()) - MainDraws();
}

// Goes by the names of the draws, not by their schema; IsPlayOff looks at the schema. Both are
// true for an empty draw list, as all_of is, but Convert only asks this of stages made from at
// least one draw.
bool TTempStage::IsElimination() const
{
    return std::all_of(DrawList.begin(), DrawList.end(), [](const auto& d) {
        const QString name = d->Name.toLower();
        return name.contains(QLatin1String("playoff")) || name.contains(QLatin1String("play-off"));
    });
}

bool TTempStage::IsPlayOff() const
{
    return std::all_of(DrawList.begin(), DrawList.end(), [](const auto& d) {
        switch (d->SchemaType) {
        case dtElimination:
        case dtMonrad:
        case dtCompass:
        case dtQualifying:
            return true;
        default:
            return false;
        }
    });
}

// One draw of another schema is enough to make this false. For a stage that has draws, this and
// IsPlayOff are never both true, since their schema types do not overlap.
bool TTempStage::IsRoundRobin() const
{
    return std::all_of(DrawList.begin(), DrawList.end(), [](const auto& d) {
        switch (d->SchemaType) {
        case dtRoundRobin:
        case dtRoundRobinHomeAndAway:
        case dtRoundRobin3Times:
        case dtRoundRobin4Times:
        case dtRoundRobin5Times:
        case dtRoundRobin6Times:
            return true;
        default:
            return false;
        }
    });
}

bool TTempStage::TakesQualificationValues() const
{
    // A stage without draws has nothing to go by but its type; otherwise a draw of another stage would
    // decide which seeds its entries take.
    if (StageType == stQualifying || StageType == stPreQualifying)
        return true;
    // In a stage with mixed draws the last one read decides. A round robin stage that was typed as
    // main draw because a play-off follows it still takes the qualification values here, since its
    // draws keep their Qualification flag.
    return !DrawList.empty() && DrawList.back()->Qualification;
}

bool TTempStage::UsesQualifyingFormat() const
{
    // Counting draws would give every stage without draws, the fixed main draw among them, the
    // qualifying format; such a stage goes by its type as its entries do.
    if (DrawList.empty())
        return StageType == stQualifying || StageType == stPreQualifying;
    // A tie takes the qualifying format: one qualification draw and one main draw compare as 1 >=
    // 1.
    return QualificationDraws() >= MainDraws();
}

// An entry can reach a stage through several draws and through its list bits, but is held and
// counted once. NumStages must count exactly the stages holding the entry, because WriteEvent
// gives a main stage entry to those left at 0.
void TTempStage::AddEntry(TTempEntry* entry)
{
    if (EntryList.Contains(entry))
        return;
    EntryList.Add(entry);
    ++entry->NumStages;
}

// Entries owns the object and EntryList only refers to it. The returned pointer stays valid as
// more entries are added, because growing the list moves the owning pointers and not the objects.
TTempEntry* TTempEvent::AddEntry()
{
    Entries.push_back(std::make_unique<TTempEntry>());
    EntryList.Add(Entries.back().get());
    return Entries.back().get();
}

// The stage is appended, so StageList keeps the draw group order of the reading pass, with stages
// made later behind it. Its type is left open for the classification or for the caller to set.
TTempStage* TTempEvent::AddStage(int drawGroup)
{
    StageList.push_back(std::make_unique<TTempStage>());
    TTempStage* stage = StageList.back().get();
    stage->EventID = EventID;
    stage->DrawGroup = drawGroup;
    return stage;
}

// First means first in StageList, so among several main draw stages the one with the lowest draw
// group is found, ahead of stages added after reading.
TTempStage* TTempEvent::FirstStageOfType(int stageType) const
{
    for (const auto& stage : StageList)
        if (stage->StageType == stageType)
            return stage.get();
    return nullptr;
}

// ---- classification

namespace {

bool IsConsolationDrawGroup(int drawGroup)
{
    return drawGroup >= 90 && drawGroup <= 200;
}

bool HasConsolationName(const TTempDraw& draw)
{
    // The words are in lower case, so the name is lowered before the search. A word may stand
    // anywhere in the name, also inside a longer word.
    const QString name = draw.Name.toLower();
    for (const char* word : {"cons", "troost", "verlie", "verl.ronde", "plate"})
        if (name.contains(QLatin1String(word)))
            return true;
    return false;
}

// Gives the stages the type and the display orders first, first + 1, ... in their order.
void ClassifyStagesInOrder(const std::vector<TTempStage*>& stages, int stageType, int first)
{
    // The display order is set even when the stage has a type already and keeps it.
    // LastStageMainOnly depends on this to number a stage it typed as main draw along with the
    // qualifying ones.
    for (TTempStage* stage : stages) {
        stage->SetStageType(stageType);
        stage->DisplayOrder = first++;
    }
}

// The stages of u other than the one given, in their order.
std::vector<TTempStage*> OtherStages(const std::vector<TTempStage*>& u, const TTempStage* stage)
{
    std::vector<TTempStage*> others;
    for (TTempStage* s : u)
        if (s != stage)
            others.push_back(s);
    return others;
}

void ClassifyStage(TTempStage* stage, int stageType, int displayOrder)
{
    stage->SetStageType(stageType);
    stage->DisplayOrder = displayOrder;
}

// The stage of the one draw of all the stages that meets the test; null when none or several do.
template <class Test> TTempStage* StageOfTheOnlyDraw(const std::vector<TTempStage*>& u, Test test)
{
    // Counts draws, not stages: two matching draws in the same stage also give null, although the
    // stage itself would be clear.
    TTempStage* found = nullptr;
    int count = 0;
    for (TTempStage* stage : u)
        for (const auto& d : stage->DrawList)
            if (test(*d)) {
                ++count;
                found = stage;
            }
    return count == 1 ? found : nullptr;
}

} // namespace

// Runs before the other rules so that consolation stages are out of the way when the rest are
// compared. The draw group alone is enough; otherwise every draw must have a consolation name, so
// a single plate draw among others does not turn the whole stage.
void TTempEvent::CheckConsolation()
{
    for (const auto& stage : StageList) {
        // The empty list is ruled out first, because all_of would be true for it and would make a
        // stage without draws a consolation.
        if (IsConsolationDrawGroup(stage->DrawGroup))
            stage->SetStageType(stConsolation);
        else if (!stage->DrawList.empty() && std::all_of(stage->DrawList.begin(), stage->DrawList.end(),
                                                         [](const auto& d) { return HasConsolationName(*d); }))
            stage->SetStageType(stConsolation);
    }
}

// A stage in which no draw plays for position 1 becomes an extra stage, but only when another
// stage has a main draw. Example: group 1 holds a main draw for position 1 and group 2 only a draw
// for position 5; group 2 becomes extra. Without such another stage it stays open for the rules
// that follow.
void TTempEvent::CheckPositionNot1()
{
    for (const auto& stage : StageList) {
        if (IsConsolationDrawGroup(stage->DrawGroup)) {
            stage->SetStageType(stConsolation);
            continue;
        }
        const bool hasPosition1 =
            std::any_of(stage->DrawList.begin(), stage->DrawList.end(), [](const auto& d) { return d->Position == 1; });
        if (hasPosition1)
            continue;
        const bool otherHasMain = std::any_of(StageList.begin(), StageList.end(), [&](const auto& other) {
            return other != stage && other->MainDraws() > 0;
        });
        if (otherHasMain)
            stage->SetStageType(stExtra);
    }
}

// Handles one or two open stages. One stage is always settled here, so the rules tried after this
// one can count on at least two stages. With two, a stage that mixes main and qualification draws
// matches no branch, and both are left untouched for those rules.
bool TTempEvent::ConvertOneOrTwo(const TStageRefs& u)
{
    if (u.size() == 1) {
        // One main draw is enough to make the only stage the main draw, even beside qualification
        // draws.
        ClassifyStage(u[0], u[0]->MainDraws() > 0 ? stMainDraw : stQualifying, 1);
        return true;
    }
    if (u.size() != 2)
        return false;
    TTempStage* s1 = u[0];
    TTempStage* s2 = u[1];
    if (s1->MainOnly() && s2->QualificationOnly()) {
        // Round robins under knock-out draws are the main draw with its play-off, not a qualifying.
        if (s2->IsRoundRobin() && (s1->IsElimination() || s1->IsPlayOff())) {
            // The knock-out stage is shown first although it is played on the results of the round
            // robins: play-off gets 1 and main draw 2. The mirrored branch below gives the same
            // numbers when the draw groups come in the other order.
            ClassifyStage(s1, stPlayoff, 1);
            s2->SetStageType(stMainDraw);
        } else {
            ClassifyStage(s1, stMainDraw, 1);
            s2->SetStageType(stQualifying);
        }
        s2->DisplayOrder = 2;
    } else if (s2->MainOnly() && s1->QualificationOnly()) {
        if (s1->IsRoundRobin() && (s2->IsElimination() || s2->IsPlayOff())) {
            ClassifyStage(s1, stMainDraw, 2);
            s2->SetStageType(stPlayoff);
        } else {
            ClassifyStage(s1, stQualifying, 2);
            s2->SetStageType(stMainDraw);
        }
        s2->DisplayOrder = 1;
    } else if (s1->MainOnly() && s2->MainOnly()) {
        ClassifyStage(s1, stMainDraw, 1);
        ClassifyStage(s2, stMainDraw, 2);
    }
    // Each branch above types both stages, so looking at the first one tells whether any branch
    // was taken.
    return s1->Classified();
}

// Applies to exactly three open stages of this one organization. Only the outer stages are tested:
// a main draw in the first reads the list as main, qualifying, pre-qualifying, and one in the last
// reads it backwards. When both have main draws the first wins. The display orders put the main
// draw first either way.
bool TTempEvent::LTAPQM(const TStageRefs& u)
{
    if (OrganizationID != KOrganizationLTA || u.size() != 3)
        return false;
    if (u[0]->MainDraws() > 0) {
        ClassifyStage(u[0], stMainDraw, 1);
        ClassifyStage(u[1], stQualifying, 2);
        ClassifyStage(u[2], stPreQualifying, 3);
        return true;
    }
    if (u[2]->MainDraws() > 0) {
        ClassifyStage(u[0], stPreQualifying, 3);
        ClassifyStage(u[1], stQualifying, 2);
        ClassifyStage(u[2], stMainDraw, 1);
        return true;
    }
    return false;
}

bool TTempEvent::FirstStageMainOnly(const TStageRefs& u)
{
    // At least two stages reach this rule, so the list of others is not empty and the test on it
    // means something.
    const TStageRefs others(u.begin() + 1, u.end());
    if (!u[0]->MainOnly() || !std::all_of(others.begin(), others.end(), [](auto* s) { return s->QualificationOnly(); }))
        return false;
    ClassifyStage(u[0], stMainDraw, 1);
    ClassifyStagesInOrder(others, stQualifying, 2);
    return true;
}

bool TTempEvent::LastStageMainOnly(const TStageRefs& u)
{
    TTempStage* last = u.back();
    const TStageRefs others(u.begin(), u.end() - 1);
    if (!last->MainOnly() || !std::all_of(others.begin(), others.end(), [](auto* s) { return s->QualificationOnly(); }))
        return false;
    // Safe to take because Convert passes at least two stages here, so one is left in front of the
    // last.
    TTempStage* beforeLast = others.back();
    // These types are set before the general ones below, which then leave them alone and only add
    // display orders. Example: groups A (qualifying), B (qualifying round robins) and C (main,
    // named play-off) end as C play-off 1, A qualifying 2 and B main draw 3.
    if (last->IsElimination() && beforeLast->IsRoundRobin()) {
        last->SetStageType(stPlayoff);
        beforeLast->SetStageType(stMainDraw);
    }
    ClassifyStage(last, stMainDraw, 1);
    ClassifyStagesInOrder(others, stQualifying, 2);
    return true;
}

// Takes the pair that ConvertOneOrTwo left open: one stage free of qualification draws, the other
// mixing both kinds. When both or neither are free of them, nothing tells the stages apart and the
// rule declines.
bool TTempEvent::TwoStage1MainOnly(const TStageRefs& u)
{
    if (u.size() != 2)
        return false;
    const bool firstWithout = u[0]->QualificationDraws() == 0;
    const bool secondWithout = u[1]->QualificationDraws() == 0;
    if (firstWithout == secondWithout)
        return false;
    TTempStage* main = firstWithout ? u[0] : u[1];
    ClassifyStage(main, stMainDraw, 1);
    ClassifyStage(firstWithout ? u[1] : u[0], stQualifying, 2);
    return true;
}

bool TTempEvent::OneStageMainPosition1(const TStageRefs& u)
{
    TTempStage* main = StageOfTheOnlyDraw(u, [](const TTempDraw& d) { return !d.Qualification && d.Position == 1; });
    if (!main)
        return false;
    ClassifyStage(main, stMainDraw, 1);
    TStageRefs qualifying, extra;
    // Only a stage without a single main draw counts as qualifying here; a mixed one becomes
    // extra. With two extra stages the orders are main 1, extra 2 and 3, and qualifying from 4.
    for (TTempStage* stage : OtherStages(u, main))
        (stage->MainDraws() == 0 ? qualifying : extra).push_back(stage);
    ClassifyStagesInOrder(extra, stExtra, 2);
    // After the main and extra stages, so that no two stages share a display order.
    ClassifyStagesInOrder(qualifying, stQualifying, 2 + int(extra.size()));
    return true;
}

bool TTempEvent::OneStage1Elimination(const TStageRefs& u)
{
    TTempStage* main = StageOfTheOnlyDraw(u, [](const TTempDraw& d) { return d.SchemaType == dtNone; });
    if (!main)
        return false;
    ClassifyStage(main, stMainDraw, 1);
    ClassifyStagesInOrder(OtherStages(u, main), stQualifying, 2);
    return true;
}

// Reached only when the more exact rules found no single main stage, so all stages become main
// draws, numbered in draw group order. NameStages tells them apart by a number.
bool TTempEvent::AllStagesMain(const TStageRefs& u)
{
    if (std::any_of(u.begin(), u.end(), [](auto* s) { return s->QualificationDraws() > 0; }))
        return false;
    ClassifyStagesInOrder(u, stMainDraw, 1);
    return true;
}

// The first stage holds only qualification draws and the later ones none. The second is taken as
// the main draw and shown before the qualifying; the third and later become extra without a
// display order, which FillDisplayOrders gives them afterwards.
bool TTempEvent::FirstQThenM(const TStageRefs& u)
{
    if (u.size() < 3 || u[0]->MainDraws() > 0 ||
        std::any_of(u.begin() + 1, u.end(), [](auto* s) { return s->QualificationDraws() > 0; }))
        return false;
    ClassifyStage(u[0], stQualifying, 2);
    ClassifyStage(u[1], stMainDraw, 1);
    for (auto it = u.begin() + 2; it != u.end(); ++it)
        (*it)->SetStageType(stExtra);
    return true;
}

// No stage has a main draw, so none is typed as one. AddFixedStages then finds no main draw stage
// and adds it without draws.
bool TTempEvent::AllQual(const TStageRefs& u)
{
    if (std::any_of(u.begin(), u.end(), [](auto* s) { return s->MainDraws() > 0; }))
        return false;
    ClassifyStagesInOrder(u, stQualifying, 1);
    return true;
}

// Looks for the one stage with a draw named like the event, in any letter case. Stages are counted
// here, not draws, so two such draws within one stage still settle it.
bool TTempEvent::DrawIsEventName(const TStageRefs& u)
{
    TTempStage* main = nullptr;
    int found = 0;
    for (TTempStage* stage : u)
        if (std::any_of(stage->DrawList.begin(), stage->DrawList.end(),
                        [&](const auto& d) { return d->Name.compare(EventName, Qt::CaseInsensitive) == 0; })) {
            ++found;
            main = stage;
        }
    if (found != 1)
        return false;
    main->SetStageType(stMainDraw);
    TStageRefs qualifying, extra;
    // A single qualification draw makes a stage qualifying here, unlike in OneStageMainPosition1.
    // With two qualifying stages the orders are 1 and 2, then main 3, then extra from 4.
    for (TTempStage* stage : OtherStages(u, main))
        (stage->QualificationDraws() > 0 ? qualifying : extra).push_back(stage);
    ClassifyStagesInOrder(qualifying, stQualifying, 1);
    main->DisplayOrder = int(qualifying.size()) + 1;
    ClassifyStagesInOrder(extra, stExtra, int(qualifying.size()) + 2);
    return true;
}

// The last resort, which settles whatever is left by majority. A tie gives a main draw: two
// qualification and two main draws compare as 2 > 2, which is false.
void TTempEvent::DoRemaining(const TStageRefs& u)
{
    int position = 0;
    for (TTempStage* stage : u)
        ClassifyStage(stage, stage->QualificationDraws() > stage->MainDraws() ? stQualifying : stMainDraw, ++position);
}

// Consolation and extra stages are typed first, and only the stages still open go on to the rules,
// in draw group order.
void TTempEvent::Convert()
{
    CheckConsolation();
    CheckPositionNot1();
    TStageRefs u;
    for (const auto& stage : StageList)
        if (!stage->Classified())
            u.push_back(stage.get());
    if (u.empty() || ConvertOneOrTwo(u))
        return;
    // The first rule that returns true ends the search, so the exact patterns stand before the
    // loose ones. Each rule tests everything before it changes a stage; one that set a type and
    // then returned false would block the rules after it, since a type once set stays.
    if (LTAPQM(u) || FirstStageMainOnly(u) || LastStageMainOnly(u) || TwoStage1MainOnly(u) ||
        OneStageMainPosition1(u) || OneStage1Elimination(u) || AllStagesMain(u) || FirstQThenM(u) || AllQual(u) ||
        DrawIsEventName(u))
        return;
    DoRemaining(u);
}

// ---- completion

void TTempEvent::AddFixedStages()
{
    const bool hasMain = FirstStageOfType(stMainDraw) != nullptr;
    const bool hasQualifying = FirstStageOfType(stQualifying) != nullptr;
    const bool hasLuckyLosers = FirstStageOfType(stLuckyLosers) != nullptr;
    const auto addFixed = [&](int stageType) {
        TTempStage* stage = AddStage(0);
        stage->StageType = stageType;
        stage->Name = StageTypeName(stageType);
        stage->DisplayOrder = stageType;
    };
    if (!hasMain)
        addFixed(stMainDraw);
    if (SeparateSeeding) {
        if (!hasQualifying)
            addFixed(stQualifying);
        if (!hasLuckyLosers)
            addFixed(stLuckyLosers);
    }
    // Added without a test, because the classification gives no stage either of these types.
    addFixed(stAlternates);
    addFixed(stExclude);
}

// Replaces the names by the type name, numbered from the second stage of a type on: three main
// draw stages get the plain name, the name with 2 and the name with 3. Alternates and exclude keep
// the name they got in AddFixedStages.
void TTempEvent::NameStages()
{
    std::vector<std::pair<int, int>> counts; // stage type, stages of it named so far
    for (const auto& stage : StageList) {
        switch (stage->StageType) {
        case stMainDraw:
        case stQualifying:
        case stLuckyLosers:
        case stPreQualifying:
        case stConsolation:
        case stPlayoff:
        case stExtra:
            break;
        default:
            continue;
        }
        auto it =
            std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == stage->StageType; });
        // The position returned by insert is used from here on, because inserting can move the
        // vector and leave the old iterator invalid.
        if (it == counts.end())
            it = counts.insert(counts.end(), {stage->StageType, 0});
        const int number = ++it->second;
        stage->Name = StageTypeName(stage->StageType);
        if (number > 1)
            stage->Name += QLatin1Char(' ') + QString::number(number);
    }
}

// Numbers the stages that no rule gave a display order. Orders from stAlternates up are left out
// of the maximum, so that the new numbers go on from the ordinary stages: with 3 as the highest
// order below stAlternates, two open stages get 4 and 5.
void TTempEvent::FillDisplayOrders()
{
    int next = 1;
    for (const auto& stage : StageList)
        if (stage->DisplayOrder < stAlternates)
            next = std::max(next, stage->DisplayOrder);
    for (const auto& stage : StageList)
        if (stage->DisplayOrder == 0)
            stage->DisplayOrder = ++next;
}

// The order of the steps matters. The fixed stages depend on the types found by the
// classification, the names on all the types, and the display orders come last so that every
// number already given is known.
void TStageConverter::Convert()
{
    for (const auto& event : EventList) {
        event->Convert();
        event->AddFixedStages();
        event->NameStages();
        event->FillDisplayOrders();
    }
}

// ---- reading and writing the file

namespace {

// The statements of the reading pass, prepared once for every event.
struct TStageConversionReader {
    explicit TStageConversionReader(TDBConnection* connection)
        : StageCheck(connection), Entries(connection), Draws(connection), DrawEntries(connection)
    {
        StageCheck.SetCommandText(QStringLiteral("select * from stage where event=@event"));
        Entries.SetSQL(QStringLiteral("select * from entry where event=@event"));
        Draws.SetSQL(QStringLiteral("select * from draw where event = @event order by drawgroup, [position], name"));
        DrawEntries.SetSQL(QStringLiteral("select distinct entry from playermatch where draw=@draw"));
    }

    void ReadEntries(TTempEvent& event)
    {
        Entries.Parameters().ParamByName(QStringLiteral("@event")).SetAsInteger(event.EventID);
        Entries.Open();
        // The fields are looked up once after opening, not at each row; they then give the values
        // of the current row.
        TDBField& id = FieldOf(Entries, "id");
        TDBField& seed1 = FieldOf(Entries, "seed1");
        TDBField& seed2 = FieldOf(Entries, "seed2");
        TDBField& status = FieldOf(Entries, "status");
        TDBField& qseed1 = FieldOf(Entries, "qseed1");
        TDBField& qseed2 = FieldOf(Entries, "qseed2");
        TDBField& qstatus = FieldOf(Entries, "qstatus");
        TDBField& seedtb = FieldOf(Entries, "seedtb");
        TDBField& qseedtb = FieldOf(Entries, "qseedtb");
        TDBField& alternatetb = FieldOf(Entries, "alternatetb");
        TDBField& lltb = FieldOf(Entries, "lltb");
        TDBField& chip = FieldOf(Entries, "chip");
        TDBField& qchip = FieldOf(Entries, "qchip");
        TDBField& entrylist = FieldOf(Entries, "entrylist");
        for (; !Entries.Eof(); Entries.Next()) {
            TTempEntry* e = event.AddEntry();
            e->EntryID = id.AsInteger();
            e->Seed1 = seed1.AsInteger();
            e->Seed2 = seed2.AsInteger();
            e->Status = status.AsInteger();
            e->QSeed1 = qseed1.AsInteger();
            e->QSeed2 = qseed2.AsInteger();
            e->QStatus = qstatus.AsInteger();
            e->SeedTB = seedtb.AsInteger();
            e->QSeedTB = qseedtb.AsInteger();
            e->AlternateTB = alternatetb.AsInteger();
            e->LLTB = lltb.AsInteger();
            e->Chip = chip.AsInteger();
            e->QChip = qchip.AsInteger();
            e->EntryList = entrylist.AsInteger();
        }
        Entries.Close();
    }

    // Each change of draw group starts a provisional stage; the entries playing in a draw join its stage.
    void ReadDraws(TTempEvent& event)
    {
        Draws.Parameters().ParamByName(QStringLiteral("@event")).SetAsInteger(event.EventID);
        Draws.Open();
        TDBField& id = FieldOf(Draws, "id");
        TDBField& drawgroup = FieldOf(Draws, "drawgroup");
        TDBField& name = FieldOf(Draws, "name");
        TDBField& qualification = FieldOf(Draws, "qualification");
        TDBField& position = FieldOf(Draws, "position");
        TDBField& drawtype = FieldOf(Draws, "drawtype");
        TDBField& drawsize = FieldOf(Draws, "drawsize");
        TTempStage* stage = nullptr;
        for (; !Draws.Eof(); Draws.Next()) {
            auto draw = std::make_unique<TTempDraw>();
            draw->DrawID = id.AsInteger();
            draw->DrawGroup = drawgroup.AsInteger();
            draw->Name = name.AsString();
            draw->Qualification = qualification.AsBoolean();
            draw->Position = position.AsInteger();
            draw->SchemaType = drawtype.AsInteger();
            draw->SchemaSize = drawsize.AsInteger();
            // The query sorts by draw group, so all draws of a group come together and make one
            // stage. Without that order a group could be split over several stages.
            if (!stage || stage->DrawGroup != draw->DrawGroup)
                stage = event.AddStage(draw->DrawGroup);
            stage->DrawList.push_back(std::move(draw));
        }
        Draws.Close();
        // Done after the draws are all read and their query is closed. The entries must have been
        // read before, since ReadDrawEntries looks them up in the event.
        for (const auto& s : event.StageList)
            for (const auto& d : s->DrawList)
                ReadDrawEntries(event, *s, d->DrawID);
    }

    // Ids that are no entry of the event (byes, rows of other events) are passed over.
    void ReadDrawEntries(TTempEvent& event, TTempStage& stage, int drawID)
    {
        DrawEntries.Parameters().ParamByName(QStringLiteral("@draw")).SetAsInteger(drawID);
        DrawEntries.Open();
        TDBField& entry = FieldOf(DrawEntries, "entry");
        for (; !DrawEntries.Eof(); DrawEntries.Next())
            if (TTempEntry* e = event.EntryList.FindID(entry.AsInteger()))
                stage.AddEntry(e);
        DrawEntries.Close();
    }

    bool HasStages(int eventID)
    {
        // One row is enough; the value itself is not used, only whether there is one.
        ParamOf(StageCheck, "@event").SetAsInteger(eventID);
        return StageCheck.ExecuteScalar().isValid();
    }

    TDBCommand StageCheck;
    TDBQuery Entries;
    TDBQuery Draws;
    TDBQuery DrawEntries;
};

// The events without any stage row, with their entries, draws and provisional stages.
void ReadStagelessEvents(TDBConnection* connection, TStageConverter& converter)
{
    TStageConversionReader reader(connection);
    TDBQuery events(connection);
    events.SetSQL(QStringLiteral("select * from event"));
    events.Open();
    const int organization = TournamentOrganization();
    for (; !events.Eof(); events.Next()) {
        const int eventID = FieldOf(events, "id").AsInteger();
        // Events that have a stage already are left as they are, which also keeps converted events
        // from being converted twice.
        if (reader.HasStages(eventID))
            continue;
        converter.EventList.push_back(std::make_unique<TTempEvent>());
        TTempEvent& event = *converter.EventList.back();
        event.OrganizationID = organization;
        event.EventID = eventID;
        event.EventName = FieldOf(events, "name").AsString();
        event.SeparateSeeding = FieldOf(events, "separateseeding").AsBoolean();
        event.ScoringFormatMain = FieldOf(events, "scoringformatmain").AsInteger();
        event.ScoringFormatQual = FieldOf(events, "scoringformatqual").AsInteger();
        event.ScoringFormatCons = FieldOf(events, "scoringformatcons").AsInteger();
        // Entries go first: ReadDraws puts them into stages by id and would find none in an empty
        // list.
        reader.ReadEntries(event);
        reader.ReadDraws(event);
    }
}

// The stage type each list bit puts an entry into, in the order the bits are handled.
constexpr std::pair<int, int> ListBitStageTypes[] = {
    {elbMainDraw, stMainDraw},         {elbQualifying, stQualifying},
    {elbLuckyLosers, stLuckyLosers},   {elbAlternates, stAlternates},
    {elbExclude, stExclude},           {elbConsolation, stConsolation},
    {elbQConsolation, stQConsolation}, {elbPreQualifying, stPreQualifying},
};

// Puts the entry into the event's first stage of the type, making that stage when there is none yet.
// A stage made here has no draws, so it carries draw group 0 like the fixed stages.
void AddEntryToStageType(TTempEvent& event, TTempEntry* entry, int stageType)
{
    // Stages made from draws stand first in the list, so an entry on the main list joins the first
    // main draw stage that has draws, when there is one, and a fixed stage otherwise.
    TTempStage* stage = event.FirstStageOfType(stageType);
    if (!stage) {
        stage = event.AddStage(0);
        stage->StageType = stageType;
        if (stageType == stLuckyLosers || stageType == stConsolation)
            stage->Name = StageTypeName(stageType);
    }
    stage->AddEntry(entry);
}

// The statements of the writing pass, prepared once for every event.
struct TStageConversionWriter {
    explicit TStageConversionWriter(TDBConnection* connection)
        : Connection(connection), InsertStage(connection), SetDrawStage(connection), FindStageEntry(connection),
          InsertStageEntry(connection), InsertMainStageEntry(connection)
    {
        InsertStage.SetCommandText(
            QStringLiteral("INSERT INTO stage (event, name, stagetype, displayorder, drawgroup, scoringformat, "
                           "scoringformatcons) VALUES (@event, @name, @stagetype, @displayorder, @drawgroup, "
                           "@scoringformat, @scoringformatcons)"));
        SetDrawStage.SetCommandText(QStringLiteral("UPDATE draw SET stage = @stage WHERE id = @id"));
        FindStageEntry.SetCommandText(
            QStringLiteral("select id from stageentry where entry = @entry and stage = @stage"));
        InsertStageEntry.SetCommandText(
            QStringLiteral("INSERT INTO stageentry (entry, stage, seed1, seed2, status, seedtb, chip) VALUES "
                           "(@entry, @stage, @seed1, @seed2, @status, @seedtb, @chip)"));
        InsertMainStageEntry.SetCommandText(
            QStringLiteral("INSERT INTO stageentry (entry, stage, seed1, seed2, status) VALUES "
                           "(@entry, @stage, @seed1, @seed2, @status)"));
    }

    void WriteEvent(TTempEvent& event)
    {
        // All list bits are handled before any stage is written, because this can still add stages
        // and entries, and WriteStage stores each stage with the entries it has at that moment. An
        // entry with two bits set joins two stages.
        for (TTempEntry* entry : event.EntryList)
            for (const auto& [bit, stageType] : ListBitStageTypes)
                if (entry->EntryList & bit)
                    AddEntryToStageType(event, entry, stageType);
        int mainStageID = 0;
        for (const auto& stage : event.StageList) {
            WriteStage(event, *stage);
            // The first main draw stage is remembered for the entries without a stage.
            // AddFixedStages has made sure that there is one, so the id is set by the end of the
            // loop.
            if (stage->StageType == stMainDraw && mainStageID == 0)
                mainStageID = stage->StageID;
        }
        // Entries that play in no draw and have no handled list bit would otherwise have no stage
        // entry. They go to the main draw with their main seeds and status; seedtb and chip are
        // not written for them.
        for (TTempEntry* entry : event.EntryList) {
            if (entry->NumStages != 0)
                continue;
            ParamOf(InsertMainStageEntry, "@entry").SetAsInteger(entry->EntryID);
            ParamOf(InsertMainStageEntry, "@stage").SetAsInteger(mainStageID);
            ParamOf(InsertMainStageEntry, "@seed1").SetAsInteger(entry->Seed1);
            ParamOf(InsertMainStageEntry, "@seed2").SetAsInteger(entry->Seed2);
            ParamOf(InsertMainStageEntry, "@status").SetAsInteger(entry->Status);
            InsertMainStageEntry.Execute();
        }
    }

    void WriteStage(const TTempEvent& event, TTempStage& stage)
    {
        stage.ScoringFormatCons = event.ScoringFormatCons;
        stage.ScoringFormat = stage.UsesQualifyingFormat() ? event.ScoringFormatQual : event.ScoringFormatMain;
        // These stages are lists of entries without draws to play, so the formats just chosen are
        // set back to 0.
        if (stage.StageType == stLuckyLosers || stage.StageType == stAlternates || stage.StageType == stExclude) {
            stage.ScoringFormat = 0;
            stage.ScoringFormatCons = 0;
        }
        ParamOf(InsertStage, "@event").SetAsInteger(event.EventID);
        ParamOf(InsertStage, "@name").SetAsString(stage.Name);
        ParamOf(InsertStage, "@stagetype").SetAsInteger(stage.StageType);
        ParamOf(InsertStage, "@displayorder").SetAsInteger(stage.DisplayOrder);
        ParamOf(InsertStage, "@drawgroup").SetAsInteger(stage.DrawGroup);
        ParamOf(InsertStage, "@scoringformat").SetAsInteger(stage.ScoringFormat);
        ParamOf(InsertStage, "@scoringformatcons").SetAsInteger(stage.ScoringFormatCons);
        InsertStage.Execute();
        // Must be read straight after the insert, before another insert changes it. The draws and
        // stage entries written below refer to the stage by this id.
        stage.StageID = int(Connection->LastInsertId());

        for (const auto& draw : stage.DrawList) {
            ParamOf(SetDrawStage, "@stage").SetAsInteger(stage.StageID);
            ParamOf(SetDrawStage, "@id").SetAsInteger(draw->DrawID);
            SetDrawStage.Execute();
        }

        const bool qualification = stage.TakesQualificationValues();
        for (const TTempEntry* entry : stage.EntryList) {
            ParamOf(FindStageEntry, "@entry").SetAsInteger(entry->EntryID);
            ParamOf(FindStageEntry, "@stage").SetAsInteger(stage.StageID);
            if (FindStageEntry.ExecuteScalar().isValid())
                continue;
            int seedTB = qualification ? entry->QSeedTB : entry->SeedTB;
            // Alternates and lucky losers have their own value for this column, which replaces the
            // one chosen above. Seeds, status and chip still follow the qualification test.
            if (stage.StageType == stAlternates)
                seedTB = entry->AlternateTB;
            else if (stage.StageType == stLuckyLosers)
                seedTB = entry->LLTB;
            ParamOf(InsertStageEntry, "@entry").SetAsInteger(entry->EntryID);
            ParamOf(InsertStageEntry, "@stage").SetAsInteger(stage.StageID);
            ParamOf(InsertStageEntry, "@seed1").SetAsInteger(qualification ? entry->QSeed1 : entry->Seed1);
            ParamOf(InsertStageEntry, "@seed2").SetAsInteger(qualification ? entry->QSeed2 : entry->Seed2);
            ParamOf(InsertStageEntry, "@status").SetAsInteger(qualification ? entry->QStatus : entry->Status);
            ParamOf(InsertStageEntry, "@seedtb").SetAsInteger(seedTB);
            ParamOf(InsertStageEntry, "@chip").SetAsInteger(qualification ? entry->QChip : entry->Chip);
            InsertStageEntry.Execute();
        }
    }

    TDBConnection* Connection;
    TDBCommand InsertStage;
    TDBCommand SetDrawStage;
    TDBCommand FindStageEntry;
    TDBCommand InsertStageEntry;
    TDBCommand InsertMainStageEntry;
};

} // namespace

void TDM::UpdateStagesDB2020()
{
    // One transaction for the whole conversion: the file already carries the new version when this
    // runs, so events converted in part would stay that way for good.
    RunInTransaction([&] {
        // Everything is read and classified in memory before the first write, so the reading
        // queries never see half-written stages. A converted event ends with at least a main draw,
        // an alternates and an exclude stage, so a second run would skip it.
        TStageConverter converter;
        ReadStagelessEvents(&ADOConnection1, converter);
        converter.Convert();
        TStageConversionWriter writer(&ADOConnection1);
        for (const auto& event : converter.EventList)
            writer.WriteEvent(*event);
    });
}
