/*
 * Holds the built-in tables of standing rules and statistics and loads them into a tournament.
 * InitRules and InitStats rebuild the tournament's catalogues from the tables and leave the order
 * lists empty. SetStandingRules then turns a settings text into an ordered rule list with active
 * flags, looking up rule IDs in the catalogue, so InitRules has to run first.
 * LoadStandingRulesSetting feeds that step from a settings reader passed in by the caller.
 */
#include "model/draws/StandingRules.h"

#include "model/finance/Summaries.h"
#include "model/core/Tournament.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

// Row order is the order in which InitRules adds the rules, and it doesn't follow the IDs: 16
// comes second. Find a rule by its ID, not by its position. The table is built on the first call
// and lives until the program ends, so the reference stays valid.
const QList<TRuleDefinition>& RuleDefinitions()
{
    static const QList<TRuleDefinition> rules = {
        {1, "Match-Points", true},
        {16, "Matches Won", true},
        {18, "Rubbers Won", true},
        {2, "Set Difference", true},
        {17, "Sets For", true},
        {3, "Game Difference", true},
        {4, "Games For", true},
        {5, "Relative Match-Points", false},
        {15, "Head To Head", false},
        {13, "Set Percentage", false},
        {14, "Game Percentage", false},
        {6, "Relative Set Difference", false},
        {7, "Relative Game Difference", false},
        {8, "Set Ratio", false},
        {9, "Game Ratio", false},
        {10, "Do not use results of retired players", false},
        {19, "Team Retired", false},
        {21, "All matches won", false},
        {11, "Rubber Points Difference", true},
        {12, "Relative Rubber Points", true},
        {22, "Rubber Percentage", true},
        {23, "Relative Set Ratio", false},
        {24, "Relative Game Ratio", false},
        {25, "Relative Set Percentage", false},
        {26, "Relative Game Percentage", false},
    };
    return rules;
}

// Rows 51 to 55 pair two other stats, named by their last two numbers: 51 refers to 7 and 8, Sets
// For and Sets Against. Rows for single stats have 0 in both places.
const QList<TStatDefinition>& StatDefinitions()
{
    // 7 to 10 and 17 to 20 count the same quantities over the group's matches and over the rubbers of team
    // matches, hence the repeated titles.
    static const QList<TStatDefinition> stats = {
        {2, "Match Points", "Pts", 1, 45, 0, 0},     {3, "Num. Played", "Pl.", 1, 30, 0, 0},
        {4, "Matches Won", "Won", 1, 30, 0, 0},      {23, "BHZ", "BHZ", 1, 30, 0, 0},
        {5, "Matches Draw", "Drw", 1, 30, 0, 0},     {6, "Matches Lost", "Lst", 1, 30, 0, 0},
        {7, "Sets For", "S+", 1, 45, 0, 0},          {8, "Sets Against", "S-", 1, 45, 0, 0},
        {9, "Games For", "G+", 1, 45, 0, 0},         {10, "Games Against", "G-", 1, 45, 0, 0},
        {11, "Set Difference", "SD", 1, 45, 0, 0},   {12, "Game Difference", "GD", 1, 45, 0, 0},
        {13, "Set Ratio", "SRatio", 1, 45, 0, 0},    {14, "Game Ratio", "GRatio", 1, 45, 0, 0},
        {24, "Match Percentage", "M%", 1, 45, 0, 0}, {21, "Set Percentage", "S%", 1, 45, 0, 0},
        {22, "Game Percentage", "G%", 1, 45, 0, 0},  {15, "Games For", "M+", 1, 45, 0, 0},
        {16, "Games Against", "M-", 1, 45, 0, 0},    {19, "Games For", "G+", 1, 45, 0, 0},
        {20, "Games Against", "G-", 1, 45, 0, 0},    {17, "Sets For", "S+", 1, 45, 0, 0},
        {18, "Sets Against", "S-", 1, 45, 0, 0},     {51, "Sets", "Sets", 3, 70, 7, 8},
        {52, "Games", "Games", 3, 70, 9, 10},        {53, "Matches", "Matches", 3, 70, 15, 16},
        {54, "Sets", "Sets", 3, 70, 17, 18},         {55, "Games", "Games", 3, 70, 19, 20},
    };
    return stats;
}

// An ID that is not in the table gives a null string.
QString DefaultRuleCaption(int ruleID)
{
    for (const TRuleDefinition& rule : RuleDefinitions())
        if (rule.RuleID == ruleID)
            return QString::fromUtf8(rule.Caption);
    return {};
}

QString DefaultStatCaption(int statID)
{
    for (const TStatDefinition& stat : StatDefinitions())
        if (stat.StatID == statID)
            return QString::fromUtf8(stat.Caption);
    return {};
}

// An entry that is not a number becomes 0 and keeps its place, so "1,x,3" gives 1, 0, 3. No rule
// in the table has ID 0.
QList<int> StandingRuleNumbers(const QString& value)
{
    TStringList items;
    items.SetCommaText(value);
    QList<int> numbers;
    for (int i = 0; i < items.Count(); ++i)
        numbers.append(StrToIntDef(items.Strings(i), 0));
    return numbers;
}

void TTournament::InitRules()
{
    // The rule order points into the catalogue: it must not outlive it.
    RuleList->Clear();
    Rules->Clear();
    for (const TRuleDefinition& definition : RuleDefinitions()) {
        TRule* rule = Rules->Add();
        rule->FActive = definition.Active;
        rule->FRuleID = definition.RuleID;
        rule->FCaption = QString::fromUtf8(definition.Caption);
    }
}

void TTournament::InitStats()
{
    // Both lists are emptied before the catalogue is, and nothing here refills them.
    StatList->Clear();
    SwissStatList->Clear();
    Stats->Clear();
    for (const TStatDefinition& definition : StatDefinitions()) {
        TStat* stat = Stats->Add();
        stat->FVisible = true;
        stat->FStatID = definition.StatID;
        stat->FTitle = QString::fromUtf8(definition.Title);
        stat->FCaption = QString::fromUtf8(definition.Caption);
        stat->FColumns = definition.Columns;
        stat->FWidth = definition.Width;
        stat->FStatIDLeft = definition.StatIDLeft;
        stat->FStatIDRight = definition.StatIDRight;
    }
}

void TTournament::SetStandingRules(const QString& value)
{
    FStandingRules = value;
    // This copy keeps the previous order available independently of RuleList, which is emptied
    // below.
    const QList<TRule*> current(RuleList->begin(), RuleList->end());
    // Resetting comes before the new flags are set; otherwise a rule dropped from the active part
    // would stay active.
    for (TRule* rule : current)
        rule->FActive = false;
    const TRuleOrder<TRule*> order = StandingRuleOrder(value, current, [this](int id) { return Rules->ItemByID(id); });
    // The active rules lead the list: with ActiveCount 3, positions 0 to 2 are switched on.
    for (int i = 0; i < order.ActiveCount; ++i)
        order.Rules[i]->FActive = true;
    // The same rule objects may be added straight back, so RuleList must not destroy its items
    // when cleared.
    RuleList->Clear();
    for (TRule* rule : order.Rules)
        RuleList->Add(rule);
}

// Going through SetStandingRules keeps the stored text, the flags and the order in step.
void LoadStandingRulesSetting(TTournament& tournament, const TReadSetting& readSetting)
{
    tournament.SetStandingRules(
        readSetting(QString::fromUtf8(StandingRulesSettingName), QString::fromUtf8(DefaultStandingRules)));
}
