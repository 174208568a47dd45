#pragma once
// Holds a live-score item's own lock (a court's) for a scope.
#include "network/ZJCommon.h"

namespace ZJCommon {

class TItemLock {
  public:
    explicit TItemLock(TThreadSafeCollectionItem& AItem) : FItem(AItem) { FItem.Lock(); }
    ~TItemLock() { FItem.Unlock(); }
    TItemLock(const TItemLock&) = delete;
    TItemLock& operator=(const TItemLock&) = delete;

  private:
    TThreadSafeCollectionItem& FItem;
};

} // namespace ZJCommon
