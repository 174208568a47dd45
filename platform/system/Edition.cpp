/*
 * Gives the edition fixed at build time unless a ScopedEdition has put another in its place;
 * nested scopes restore the value they found.
 */
#include "platform/system/Edition.h"

#ifndef ZJ_EDITION
#define ZJ_EDITION 6
#endif

namespace {
// Negative means no override, as 0 is an edition itself.
int gOverride = -1;
}

int BuildEdition() { return ZJ_EDITION; }

int Edition() { return gOverride >= 0 ? gOverride : ZJ_EDITION; }

bool IsQVFEdition(int edition)
{
    return edition == 1 || edition == 2 || edition == 6 || edition == 7 || edition == 8;
}

bool IsFederationEdition(int edition) { return IsQVFEdition(edition) || edition == 5; }

ScopedEdition::ScopedEdition(int edition) : FSaved(gOverride) { gOverride = edition; }

ScopedEdition::~ScopedEdition() { gOverride = FSaved; }
