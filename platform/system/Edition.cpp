#include "platform/system/Edition.h"

#ifndef ZJ_EDITION
#define ZJ_EDITION 6
#endif

namespace {
int gOverride = -1;
}

int BuildEdition() { return ZJ_EDITION; }

int Edition() { return gOverride >= 0 ? gOverride : ZJ_EDITION; }

ScopedEdition::ScopedEdition(int edition) : FSaved(gOverride) { gOverride = edition; }

ScopedEdition::~ScopedEdition() { gOverride = FSaved; }
