#pragma once
// The catalogues of standings tie-break rules and of standings table columns, as the tournament builds them
// when it is created, and the reading of a stored rule order.
#include <QList>
#include <QString>
#include <functional>

class TTournament;

struct TRuleDefinition {
    int RuleID;
    const char* Caption;
    bool Active; // active when the tournament is created
};

struct TStatDefinition {
    int StatID;
    const char* Title;   // long name shown when choosing columns
    const char* Caption; // column heading
    int Columns;         // 1 single value, 3 combined for-and-against
    int Width;
    int StatIDLeft; // the two columns a combined column joins, 0 otherwise
    int StatIDRight;
};

// The rules in catalogue order (25 rules; there is no rule 20).
const QList<TRuleDefinition>& RuleDefinitions();
// The columns in catalogue order (28 columns).
const QList<TStatDefinition>& StatDefinitions();

// The catalogue caption of a rule or column, empty for an ID the catalogue does not hold. Sports change some
// captions; these are the texts to return to.
QString DefaultRuleCaption(int ruleID);
QString DefaultStatCaption(int statID);

// The per-file setting that holds the order of the active rules, and its value for a file that has none.
inline constexpr const char* StandingRulesSettingName = "StandingRules";
inline constexpr const char* DefaultStandingRules = "1,5,6,7,10";

// Reads one per-file setting: name and default, giving the stored text or the default.
using TReadSetting = std::function<QString(const QString& name, const QString& defaultValue)>;
// When a file has been loaded: the stored rule order of the file, or the default one, becomes the
// tournament's rule order.
void LoadStandingRulesSetting(TTournament& tournament, const TReadSetting& readSetting);

// The new rule order after writing a stored comma text: the rules named in the text that exist, each once, in
// the order of their first mention; then the rules of the current order that the text did not name, in their
// current order. The first ActiveCount rules of the result are the ones to activate. find gives the rule of
// an ID, or a value equal to T{} when there is none.
template <class T> struct TRuleOrder {
    QList<T> Rules;
    int ActiveCount = 0;
};

// The numbers of a comma text, 0 for an item that is not a number.
QList<int> StandingRuleNumbers(const QString& value);

template <class T, class Find> TRuleOrder<T> StandingRuleOrder(const QString& value, const QList<T>& current, Find find)
{
    TRuleOrder<T> order;
    for (int id : StandingRuleNumbers(value)) {
        const T rule = find(id);
        if (rule != T{} && !order.Rules.contains(rule))
            order.Rules.append(rule);
    }
    order.ActiveCount = int(order.Rules.size());
    for (const T& rule : current)
        if (!order.Rules.contains(rule))
            order.Rules.append(rule);
    return order;
}
