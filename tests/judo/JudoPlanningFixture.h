/*
 * Builds a small judo tournament before a test runs and gives the tests helpers to fill it
 * further. SetUp creates the objects from the outside in, because later ones point to earlier
 * ones: the mats need the hall, the schedule needs the day and the block needs the schedule.
 * AddCategory ties an event to the shared age class, draw format and block, AddJudokas fills its
 * main draw, and Place puts its parts on mats. The helpers read the pointers SetUp stores, so they
 * must not be called before it. The static helpers at the end read finished draws and matches back
 * for comparison.
 */
#pragma once
// A judo tournament file for the mat schedule: one day at 09:00 with one block, the hall "Dojo" with four mats,
// categories of the age class "U12" (with a match break) using a draw format the test gives rules, judokas
// entered in a category's main draw, and the category's parts placed side by side on the mats.
#include "database/DatamodSettings.h"
#include "judo/JudoPlanning.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "tests/draws/DrawFileFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <algorithm>
#include <vector>

class JudoPlanningTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        // The base goes first: the lines below already add to FTournament.
        DrawFileTest::SetUp();
        FTournament.FSport = spJudo;
        U12 = FTournament.Leagues->Add();
        U12->FName = QStringLiteral("U12");
        U12->FMinAge = 10;
        U12->FMaxAge = 11;
        U12->FMatchBreak = 60;
        U12->Save();
        Format = FTournament.DrawFormats->Add();
        Format->FName = QStringLiteral("Judo");
        Format->Save();
        Dojo = FTournament.Locations->Add();
        Dojo->FName = QStringLiteral("Dojo");
        Dojo->Save();
        // Names and sort orders count from 1 but Mats counts from 0, so Mats[0] is the mat named
        // "1".
        for (int k = 1; k <= 4; ++k) {
            TCourt* mat = FTournament.Courts->Add();
            mat->FName = QString::number(k);
            mat->SetLocation(Dojo);
            mat->FSortOrder = k;
            mat->Save();
            Mats.push_back(mat);
        }
        Day = FTournament.TournamentDays->Add();
        Day->FDate = EncodeDate(2026, 3, 14);
        Day->Save();
        Schedule = FTournament.EventSchedules->Add();
        Schedule->FTournamentDay = Day;
        // Equal to the number of mats made above, so generating asks about missing mats only after
        // a test changes one of the two.
        Schedule->FNumCourts = 4;
        Schedule->Save();
        // AddBlock links the new block to Schedule, so this has to follow the schedule's creation.
        Block = AddBlock(EncodeTime(9, 0, 0, 0));
    }

    // The start is a time of day without a date; the day comes from the schedule.
    TEventScheduleBlock* AddBlock(TDateTime start)
    {
        TEventScheduleBlock* block = FTournament.EventScheduleBlocks->Add();
        block->SetEventSchedule(Schedule);
        block->FStartTime = start;
        block->FMaxDuration = 90;
        block->Save();
        return block;
    }

    // A rule of the test's draw format up to that many entries.
    TDrawFormatItem* AddRule(int composition, int maxEntries, int maxGroupSize = 5, int groupMethod = 1)
    {
        TDrawFormatItem* item = FTournament.DrawFormatItems->Add();
        item->SetDrawFormat(Format);
        // The rule is for the main draw, the same stage AddJudoka enters players in.
        item->SetStageType(stMainDraw);
        item->FDrawComposition = composition;
        item->FMaxEntries = maxEntries;
        item->FMaxGroupSize = maxGroupSize;
        item->SetGroupMethod(groupMethod);
        item->Save();
        return item;
    }

    // Without a league the category joins U12. Contests last 4 minutes, and with the 60-second
    // break of U12 seven contests take 7 * 4 + 6 = 34 minutes. The block is the 09:00 one; a test
    // that wants another calls SetBlock afterwards.
    TEvent* AddCategory(const QString& name, TLeague* league = nullptr)
    {
        TEvent* event = AddEvent(name);
        event->SetLeague(league ? league : U12);
        event->SetDrawFormat(Format);
        event->SetBlock(Block);
        event->FContestTime = 4;
        event->Save();
        return event;
    }

    TEntry* AddJudoka(TEvent* event, const QString& name, double weight, TClub* club = nullptr, bool approved = true)
    {
        TStageEntry* stageEntry = AddStageEntry(event->FStages->ItemByStageType(stMainDraw), name, club);
        TPlayer* player = stageEntry->FEntry->FPlayer1;
        player->FWeight = weight;
        player->FWeightChecked = approved;
        player->Save();
        return stageEntry->FEntry;
    }
    void AddJudokas(TEvent* event, int count, double firstWeight = 30)
    {
        // The number is padded to two digits, "Judoka 01" to "Judoka 10", so names sort as text in
        // the order of entry. Weights rise by one from firstWeight: 30, 31, 32.
        for (int k = 0; k < count; ++k)
            AddJudoka(event, QStringLiteral("Judoka %1").arg(k + 1, 2, 10, QLatin1Char('0')), firstWeight + k);
    }

    TClub* AddClub(const QString& name)
    {
        TClub* club = FTournament.Clubs->Add();
        club->FName = name;
        club->Save();
        return club;
    }

    // The category's parts, each in an item of its own at the start on the mats from the first one on.
    std::vector<TEventScheduleItem*> Place(TEvent* event, int parts, int firstMat = 0, TDateTime start = 0)
    {
        // Zero means "not given", so a start at midnight cannot be asked for.
        if (start == 0)
            start = Block->FStartTime;
        std::vector<TEventScheduleItem*> items;
        for (int k = 0; k < parts; ++k) {
            TEventScheduleItem* item = FTournament.EventScheduleItems->Add();
            item->SetBlock(Block);
            // The index is not checked: firstMat + parts may be at most 4.
            item->SetCourt(Mats[size_t(firstMat + k)]);
            item->FStartTime = start;
            // One hour whatever the category's duration; a test that needs real lengths sets the
            // times itself.
            item->FEndTime = start + EncodeTime(1, 0, 0, 0);
            item->Save();
            AddPart(event, item, k + 1, parts);
            items.push_back(item);
        }
        return items;
    }
    TEventPart* AddPart(TEvent* event, TEventScheduleItem* item, int partNr, int totalParts)
    {
        TEventPart* part = FTournament.EventParts->Add();
        part->SetBlock(Block);
        part->SetEvent(event);
        part->FPartNr = partNr;
        part->FTotalParts = totalParts;
        part->SetEventScheduleItem(item);
        part->Save();
        return part;
    }

    // DateOf drops a time of day from the date before the item's start is added.
    TDateTime PlayTimeOf(const TEventScheduleItem* item) const { return DateOf(Day->FDate) + item->FStartTime; }

    // The real, playable matches of the draw in match-number order.
    static std::vector<TMatch*> RealMatches(const TDraw* draw)
    {
        TMatchList list;
        for (TMatch* match : *draw->FMatches)
            if (match->IsMatch() && match->IsPlayable())
                list.Add(match);
        list.SortMatchNrTime();
        return list.Items();
    }
    // The matches in running order on their mat.
    static std::vector<TMatch*> InMatchOrder(std::vector<TMatch*> matches)
    {
        // Stable, so matches with the same FMatchOrder stay in the order they came in. The vector
        // is a copy and the caller's order is untouched.
        std::stable_sort(matches.begin(), matches.end(),
                         [](const TMatch* a, const TMatch* b) { return a->FMatchOrder < b->FMatchOrder; });
        return matches;
    }
    static std::vector<TMatch*> Joined(std::vector<TMatch*> a, const std::vector<TMatch*>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    TDraw* DrawNamed(const TEvent* event, const QString& name) const
    {
        // Names are compared without surrounding blanks, and the first hit wins; null when no draw
        // has the name.
        for (TDraw* draw : *event->FDraws)
            if (draw->FName.trimmed() == name)
                return draw;
        return nullptr;
    }
    static int EntriesIn(const TDraw* draw)
    {
        int count = 0;
        // A row adds one if it has no FSource1, has an entry, and its FPlanning is a multiple of
        // 1000: 3000 counts, 3001 does not.
        for (const TMatch* row : *draw->FMatches)
            count += !row->FSource1 && row->FPlanning % 1000 == 0 && row->FEntry;
        return count;
    }

    TLeague* U12 = nullptr;
    TDrawFormat* Format = nullptr;
    TLocation* Dojo = nullptr;
    // Filled once by SetUp and not updated when a test deletes courts.
    std::vector<TCourt*> Mats;
    TTournamentDay* Day = nullptr;
    TEventSchedule* Schedule = nullptr;
    TEventScheduleBlock* Block = nullptr;
    TJudoPlanning Planning;
    // Records the questions in Messages and replies from Answers; once those are used up, the
    // tests count on a question being agreed to.
    ScopedPrompter Prompter;
    // A fixed seed makes random choices the same on each run.
    ScopedRandomSeed Seed{11};
};
