// Scoring formats: the shape of a match (number of sets, set types) and the tournament's lookups.
#include "model/matches/Matches.h"
#include "model/matches/Score.h"
#include "model/core/Tournament.h"

#include "platform/rtl/SysUtils.h"

// An integer division that asks for more than half of the sets: five sets need 5 / 2 + 1 = 3, and
// four also need 3, so 2-2 has no winner.
int TScoringFormat::NumSetsToWin() const
{
    return FNumSets == 1 ? 1 : FNumSets / 2 + 1;
}

// In a format of one set that set is also the last one, so FLastSettype decides it and FSettype is
// not used.
int TScoringFormat::SetTypeForSet(int setNr) const
{
    return setNr == FNumSets ? FLastSettype : FSettype;
}

int TScoringFormat::SetScore(int setNr) const
{
    return SetTypeTarget(GetTournament(), SetTypeForSet(setNr), FScore);
}

void TScoringFormat::MakeDefault()
{
    // Clears the flag on the other formats first, saving just those that carried it, so the
    // collection keeps a single default.
    if (auto* formats = static_cast<TScoringFormats*>(Collection()))
        for (TScoringFormat* other : *formats)
            if (other != this && other->FIsDefault) {
                other->FIsDefault = false;
                other->Save();
            }
    FIsDefault = true;
    Save();
}

TScoringFormat* TScoringFormats::DefaultScoring()
{
    return DefaultOrNewItem();
}

TScoringFormat* TScoringFormats::ItemByName(const QString& name) const
{
    return FirstWithText(*this, name, &TScoringFormat::FName);
}

TScoringFormat* TScoringFormats::ItemByType(int numSets, int setType, int lastSetType) const
{
    for (TScoringFormat* format : *this)
        if (format->FNumSets == numSets && format->FSettype == setType && format->FLastSettype == lastSetType)
            return format;
    return nullptr;
}
