/*
 * Finds rules and stats by ID with a linear scan, where 0 means no reference and gives null, and
 * starts a statistic's minimums at 9999.
 */
#include "model/OrvaneTournament.h"

TEventStatistic::TEventStatistic(TModelCollectionBase* collection)
{
    (void)collection;
    Minimum.fill(9999);
}

TRule* TRules::ItemByID(int id) const
{
    if (id == 0)
        return nullptr;
    for (TRule* r : *this)
        if (r->FRuleID == id)
            return r;
    return nullptr;
}

TStat* TStats::ItemByID(int id) const
{
    if (id == 0)
        return nullptr;
    for (TStat* s : *this)
        if (s->FStatID == id)
            return s;
    return nullptr;
}
