// The live-score court's lock: the court network's connection threads and the main thread share a court.
#include "network/ZJCommon.h"

#include <gtest/gtest.h>

#include <future>

namespace {
// Whether another thread could take the item's lock now; it releases it again when it could.
bool OtherThreadCanLock(ZJCommon::TThreadSafeCollectionItem& item)
{
    return std::async(std::launch::async, [&item] {
               const bool taken = item.TryLock();
               if (taken)
                   item.Unlock();
               return taken;
           })
        .get();
}
} // namespace

TEST(LiveScoreLock, TheHolderMayTakeItAgainAndOthersWaitUntilEveryLockIsUndone)
{
    ZJCommon::TThreadSafeCollectionItem item;
    EXPECT_TRUE(OtherThreadCanLock(item));
    item.Lock();
    // Taking it again on the same thread must not wait for itself.
    EXPECT_TRUE(item.TryLock());
    EXPECT_FALSE(OtherThreadCanLock(item));
    item.Unlock();
    EXPECT_FALSE(OtherThreadCanLock(item));
    item.Unlock();
    EXPECT_TRUE(OtherThreadCanLock(item));
}
