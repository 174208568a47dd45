// The standings rule and column catalogues and the reading of a stored rule order.
#include "model/draws/StandingRules.h"

#include <gtest/gtest.h>

namespace {

// Pins the contents and order of the rule and column catalogues, then the reading of a stored rule
// order, first as a plain function and then through a tournament. StandingRuleOrder moves the
// rules named in the text to the front, lets the rest of the sport's list follow in its own order,
// and counts the active ones. SetStandingRules shows the same result in RuleList and the FActive
// flags, and LoadStandingRulesSetting feeds it from a callback. The tournament tests call
// InitSport first, so that there is a sport's list to reorder.
TEST(StandingCatalogues, RulesInCatalogueOrder)
{
    const QList<TRuleDefinition>& rules = RuleDefinitions();
    // The ids run from 1 to 26 without 20, which makes 25; their order is not numeric.
    ASSERT_EQ(rules.size(), 25);
    QList<int> ids;
    for (const TRuleDefinition& r : rules)
        ids << r.RuleID;
    EXPECT_EQ(ids,
              QList<int>({1, 16, 18, 2, 17, 3, 4, 5, 15, 13, 14, 6, 7, 8, 9, 10, 19, 21, 11, 12, 22, 23, 24, 25, 26}));
    EXPECT_FALSE(ids.contains(20));
    QList<int> active;
    for (const TRuleDefinition& r : rules)
        if (r.Active)
            active << r.RuleID;
    // This flag is separate from DefaultStandingRules, which names 5, 6, 7 and 10 although they
    // are not flagged here.
    EXPECT_EQ(active, QList<int>({1, 16, 18, 2, 17, 3, 4, 11, 12, 22}));
    EXPECT_EQ(DefaultRuleCaption(1), "Match-Points");
    EXPECT_EQ(DefaultRuleCaption(10), "Do not use results of retired players");
    EXPECT_EQ(DefaultRuleCaption(26), "Relative Game Percentage");
    EXPECT_EQ(DefaultRuleCaption(20), "");
}

TEST(StandingCatalogues, ColumnsInCatalogueOrder)
{
    const QList<TStatDefinition>& stats = StatDefinitions();
    ASSERT_EQ(stats.size(), 28);
    QList<int> ids;
    for (const TStatDefinition& s : stats)
        ids << s.StatID;
    EXPECT_EQ(ids, QList<int>({2,  3,  4,  23, 5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                               24, 21, 22, 15, 16, 19, 20, 17, 18, 51, 52, 53, 54, 55}));
    struct Expect {
        // Position in the catalogue, not the id: index 3 holds id 23.
        int index;
        int id;
        const char* title;
        const char* caption;
        int columns;
        int width;
        // A three-column entry names the two statistics it combines, as 51 does with 7 and 8; the
        // single columns in this table have 0 for both.
        int left;
        int right;
    };
    const Expect expected[] = {
        {0, 2, "Match Points", "Pts", 1, 45, 0, 0},
        {1, 3, "Num. Played", "Pl.", 1, 30, 0, 0},
        {3, 23, "BHZ", "BHZ", 1, 30, 0, 0},
        {5, 6, "Matches Lost", "Lst", 1, 30, 0, 0},
        {6, 7, "Sets For", "S+", 1, 45, 0, 0},
        {14, 24, "Match Percentage", "M%", 1, 45, 0, 0},
        {17, 15, "Games For", "M+", 1, 45, 0, 0},
        {20, 20, "Games Against", "G-", 1, 45, 0, 0},
        {23, 51, "Sets", "Sets", 3, 70, 7, 8},
        {24, 52, "Games", "Games", 3, 70, 9, 10},
        {25, 53, "Matches", "Matches", 3, 70, 15, 16},
        {26, 54, "Sets", "Sets", 3, 70, 17, 18},
        {27, 55, "Games", "Games", 3, 70, 19, 20},
    };
    for (const Expect& e : expected) {
        const TStatDefinition& s = stats[e.index];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(s.StatID, e.id);
        EXPECT_STREQ(s.Title, e.title);
        EXPECT_STREQ(s.Caption, e.caption);
        EXPECT_EQ(s.Columns, e.columns);
        EXPECT_EQ(s.Width, e.width);
        EXPECT_EQ(s.StatIDLeft, e.left);
        EXPECT_EQ(s.StatIDRight, e.right);
    }
    EXPECT_EQ(DefaultStatCaption(21), "S%");
    EXPECT_EQ(DefaultStatCaption(1), "");
}

TEST(StandingRuleOrder, StoredTextOrdersAndActivates)
{
    const QList<int> tennis = {1, 2, 3, 4, 5, 6, 7, 10, 15, 13, 14, 25, 26};
    // A known id is returned as itself and 0 means not found, so 0, 20 and 99 drop out of the
    // order.
    auto find = [](int id) { return id >= 1 && id <= 26 && id != 20 ? id : 0; };
    struct Case {
        const char* text;
        QList<int> order;
        int active;
    };
    // In "15,1" the named pair leads, the other eleven keep their order and 2 are active. A
    // repeated id counts once, a blank separates like a comma, and text without a known id leaves
    // the sport's order with nothing active.
    const QList<Case> cases = {
        {"15,1", {15, 1, 2, 3, 4, 5, 6, 7, 10, 13, 14, 25, 26}, 2},
        {"1,1,1", tennis, 1},
        {"20", tennis, 0},
        {"abc", tennis, 0},
        {"", tennis, 0},
        {"1,5,6,7,10", {1, 5, 6, 7, 10, 2, 3, 4, 15, 13, 14, 25, 26}, 5},
        // A rule the sport does not use becomes active when named, and is applied.
        {"21,3", {21, 3, 1, 2, 4, 5, 6, 7, 10, 15, 13, 14, 25, 26}, 2},
        {"0,99,15", {15, 1, 2, 3, 4, 5, 6, 7, 10, 13, 14, 25, 26}, 1},
        {"15 1", {15, 1, 2, 3, 4, 5, 6, 7, 10, 13, 14, 25, 26}, 2},
    };
    for (const Case& c : cases) {
        const TRuleOrder<int> order = StandingRuleOrder(QString::fromUtf8(c.text), tennis, find);
        EXPECT_EQ(order.Rules, c.order) << c.text;
        EXPECT_EQ(order.ActiveCount, c.active) << c.text;
    }
    EXPECT_STREQ(DefaultStandingRules, "1,5,6,7,10");
    EXPECT_STREQ(StandingRulesSettingName, "StandingRules");
}

} // namespace

#include "model/OrvaneTournament.h"

namespace {

QList<int> ListIDs(const TTournament& t)
{
    QList<int> ids;
    for (TRule* rule : *t.RuleList)
        ids << rule->FRuleID;
    return ids;
}

// Keeps the list order, so comparing with {15, 1} also checks that 15 stands before 1.
QList<int> ActiveIDs(const TTournament& t)
{
    QList<int> ids;
    for (TRule* rule : *t.RuleList)
        if (rule->FActive)
            ids << rule->FRuleID;
    return ids;
}

TEST(TournamentStandingRules, WritingTheStoredOrder)
{
    const QList<int> tennis = {1, 2, 3, 4, 5, 6, 7, 10, 15, 13, 14, 25, 26};
    struct Case {
        const char* text;
        QList<int> order;
        QList<int> active;
    };
    const QList<Case> cases = {
        {"15,1", {15, 1, 2, 3, 4, 5, 6, 7, 10, 13, 14, 25, 26}, {15, 1}},
        {"1,1,1", tennis, {1}},
        {"20", tennis, {}},
        {"x", tennis, {}},
        {"", tennis, {}},
        {"21,3", {21, 3, 1, 2, 4, 5, 6, 7, 10, 15, 13, 14, 25, 26}, {21, 3}},
    };
    for (const Case& c : cases) {
        // A new tournament for each case, so that no order or active flag carries over from the
        // case before.
        TTournament t;
        t.InitSport(0, ttRacquet);
        t.SetStandingRules(QString::fromUtf8(c.text));
        SCOPED_TRACE(c.text);
        // The text is kept as written, even where it repeats a rule or names none that is known.
        EXPECT_EQ(t.FStandingRules, QString::fromUtf8(c.text));
        EXPECT_EQ(ListIDs(t), c.order);
        EXPECT_EQ(ActiveIDs(t), c.active);
    }
}

TEST(TournamentStandingRules, SettingsHookReadsTheFileOrTheDefault)
{
    TTournament t;
    t.InitSport(0, ttRacquet);
    QStringList asked;
    LoadStandingRulesSetting(t, [&](const QString& name, const QString& def) {
        asked << name << def;
        return def;
    });
    // One pair of name and default also shows that the callback was asked once.
    EXPECT_EQ(asked, QStringList({"StandingRules", "1,5,6,7,10"}));
    EXPECT_EQ(ListIDs(t), QList<int>({1, 5, 6, 7, 10, 2, 3, 4, 15, 13, 14, 25, 26}));
    EXPECT_EQ(ActiveIDs(t), QList<int>({1, 5, 6, 7, 10}));
    // Second load on the same tournament: 5, 6, 7 and 10 were active and have to be switched off,
    // because the new text does not name them.
    LoadStandingRulesSetting(t, [](const QString&, const QString&) { return QStringLiteral("15,1"); });
    EXPECT_EQ(t.FStandingRules, "15,1");
    EXPECT_EQ(ActiveIDs(t), QList<int>({15, 1}));
}

} // namespace
