#pragma once
// Making, seeding and drawing whole stages at once: one stage draw maker per main, qualifying and
// pre-qualifying stage picks the draw-format item and the seeding-rule item that fit the stage's
// complete entries, counts the seeds and matches they give, makes the stage's draws from a plan,
// seeds the best entries by the rule and runs the lottery with the tournament's draw-making settings.
#include <memory>
#include <vector>

class TDrawFormat;
class TDrawFormatItem;
class TEvent;
class TEventSettings;
class TSeedingRule;
class TSeedingRuleItem;
class TStage;
class TTournament;

class TStageDrawMaker {
public:
    explicit TStageDrawMaker(TStage* stage) : FStage(stage) {}

    // Makes the stage's draws (with a draw-format item), seeds the stage (with a seeding-rule item),
    // draws and saves the lottery when the stage has draws and entries, and updates the event's status.
    // Needs the open tournament file. The caller shows the busy cursor.
    void Execute();
    // Picks the items of the format and the rule (either may be nil) for the stage's complete entries
    // and counts the seeds and matches they give.
    void Calculate(TDrawFormat* drawFormat, TSeedingRule* seedingRule);

    // The plan that makes the draws of an item for N entries of the stage; a plan without a main draw
    // size (and without qualifying draws of its own) makes no draw.
    void FillEventSettings(TEventSettings& settings, const TDrawFormatItem* item, int numEntries,
                           TEvent* event) const;

    TStage* FStage = nullptr;
    int FNumEntries = 0;
    TDrawFormatItem* FDrawFormatItem = nullptr;
    TSeedingRuleItem* FSeedingRuleItem = nullptr;
    int FNumSeeds = 0;
    int FNumMatches = 0;  // shown only

private:
    void MakeStageDraws();
    void SeedStage();
    void LotteryStage();
};

using TStageDrawMakers = std::vector<std::unique_ptr<TStageDrawMaker>>;

// One maker per stage of type main draw, qualifying or pre-qualifying: events in the tournament's
// order, each event's stages sorted and then taken from the last to the first.
TStageDrawMakers MakeStages(const TTournament* tournament);
// Calculate for every maker; the total matches of all of them.
int CalculateStages(const TStageDrawMakers& makers, TDrawFormat* drawFormat, TSeedingRule* seedingRule);

// Deletes every draw of the stage, for a main-draw stage also those of the event's play-off stage, and
// updates the event's status.
void DeleteStageDraws(TStage* stage);
// Clears both seeds of every seeded stage entry of the stages, in one model transaction.
void ResetStageSeeds(const std::vector<TStage*>& stages);

// The matches a draw-format item plays with N entries (0 without an item).
int DrawFormatItemMatches(const TDrawFormatItem* item, int numEntries);
// The elimination draw of make-all for N entries: 4 up to 4 entries, then the next power of two up
// to 256; 0 above 256.
int MakeAllDrawSize(int numEntries);
