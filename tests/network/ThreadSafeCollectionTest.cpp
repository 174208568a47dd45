// The locked streamable collection, the locked dictionary and the packet-number file of the court client.
#include "network/ThreadSafeCollection.h"
#include "network/ThreadDict.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// An item with a form of its own: one byte.
class TByteItem : public Collection::TThreadSafeCollectionItem {
  public:
    void SaveToStream(TStream& AStream) override { AStream.WriteValue<uint8_t>(Value); }
    void LoadFromStream(TStream& AStream) override { Value = AStream.ReadValue<uint8_t>(); }
    void Assign(const TThreadSafeCollectionItem& ASource) override
    {
        // The cast is not checked, so the source must be a TByteItem. That holds here because the
        // collections that receive such items are built with ByteItems.
        Value = static_cast<const TByteItem&>(ASource).Value;
    }
    uint8_t Value = 0;
};

Collection::TThreadSafeCollection::TItemClass ByteItems()
{
    // The collection calls this function whenever it needs a new item, both in Add and while
    // loading, where the item must exist before it can read its byte.
    return [] { return std::make_unique<TByteItem>(); };
}

TEST(ThreadSafeCollectionTest, ThreeBaseItemsStreamAsTheirCountAlone)
{
    // Without an item function the collection makes base items, which write nothing of their own.
    // What remains is the count as four bytes, lowest first: 3 becomes 03 00 00 00.
    Collection::TThreadSafeCollection collection;
    for (int i = 0; i < 3; ++i)
        collection.Add();
    TMemoryStream stream;
    collection.SaveToStream(stream);
    EXPECT_EQ(stream.Data(), QByteArray::fromHex("03000000"));
}

TEST(ThreadSafeCollectionTest, LoadingAppendsToTheItemsAlreadyThere)
{
    Collection::TThreadSafeCollection source(ByteItems());
    for (uint8_t v : {7, 8, 9})
        static_cast<TByteItem*>(source.Add())->Value = v;
    TMemoryStream stream;
    source.SaveToStream(stream);
    EXPECT_EQ(stream.Data(), QByteArray::fromHex("03000000070809"));

    Collection::TThreadSafeCollection target(ByteItems());
    static_cast<TByteItem*>(target.Add())->Value = 1;
    static_cast<TByteItem*>(target.Add())->Value = 2;
    // Saving left the position at the end of the stream. Without going back to 0 the load would
    // find no count to read.
    stream.SetPosition(0);
    target.LoadFromStream(stream);
    ASSERT_EQ(target.Count(), 5);
    std::vector<int> values;
    for (int i = 0; i < target.Count(); ++i)
        values.push_back(static_cast<TByteItem*>(target.GetItem(i))->Value);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 7, 8, 9}));
}

TEST(ThreadSafeCollectionTest, AStreamThatEndsEarlyRaisesAndKeepsWhatWasRead)
{
    Collection::TThreadSafeCollection target(ByteItems());
    // The count promises three items, but only the bytes 05 and 06 follow, so the third read
    // raises.
    TMemoryStream stream(QByteArray::fromHex("030000000506"));
    EXPECT_THROW(target.LoadFromStream(stream), EReadError);
    // Two complete items are certain. Whether the third, unread one stays in the list is left
    // open, hence "at least".
    EXPECT_GE(target.Count(), 2);
    EXPECT_EQ(static_cast<TByteItem*>(target.GetItem(1))->Value, 6);
}

TEST(ThreadSafeCollectionTest, SetItemCopiesTheGivenItemAndFilesRoundTrip)
{
    QTemporaryDir dir;
    Collection::TThreadSafeCollection collection(ByteItems());
    collection.Add();
    TByteItem given;
    given.Value = 42;
    collection.SetItem(0, given);
    EXPECT_EQ(static_cast<TByteItem*>(collection.GetItem(0))->Value, 42);
    // The collection must keep an object of its own, since the given one is a local variable that
    // dies with the test.
    EXPECT_NE(collection.GetItem(0), &given);

    const QString file = dir.filePath(QStringLiteral("actions.bin"));
    collection.SaveToFile(file);
    Collection::TThreadSafeCollection loaded(ByteItems());
    loaded.LoadFromFile(file);
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(static_cast<TByteItem*>(loaded.GetItem(0))->Value, 42);

    TByteItem single;
    single.Value = 5;
    single.SaveToFile(dir.filePath(QStringLiteral("item.bin")));
    TByteItem back;
    back.LoadFromFile(dir.filePath(QStringLiteral("item.bin")));
    EXPECT_EQ(back.Value, 5);
    // A missing file raises for an item, unlike the packet-number list, which just ends up empty.
    EXPECT_THROW(back.LoadFromFile(dir.filePath(QStringLiteral("missing.bin"))), EFOpenError);
}

TEST(ThreadSafeCollectionTest, TheLockIsReentrantForItsHolder)
{
    Collection::TThreadSafeCollection collection;
    collection.Lock();
    // A lock that is not re-entrant would block its own thread here. Each Lock needs its own
    // Unlock, and Add takes place while the lock is held twice.
    collection.Lock();
    collection.Add();
    collection.Unlock();
    collection.Unlock();
    // Another thread gets it once the holder has released it fully.
    bool taken = false;
    std::thread other([&] {
        auto guard = collection.LockGuard();
        taken = true;
    });
    // The join makes the plain bool fit to read afterwards. If the lock were still held, the test
    // would hang here and not fail with a message.
    other.join();
    EXPECT_TRUE(taken);
}

TEST(ThreadDictTest, AddSetValueAndTheirFailures)
{
    TThreadDict<int, int> dict;
    dict.Add(1, 10);
    // The three writers differ in what they accept: Add wants a new key, SetValue an existing one,
    // and AddOrSetValue takes either.
    EXPECT_THROW(dict.Add(1, 11), EListError);
    EXPECT_THROW(dict.SetValue(2, 20), EListError);
    // The refused SetValue must not have created the key on its way out.
    EXPECT_FALSE(dict.ContainsKey(2));
    dict.AddOrSetValue(2, 20);
    dict.SetValue(1, 12);
    int value = 0;
    EXPECT_TRUE(dict.TryGetValue(1, value));
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(dict.TryGetValue(3, value));
    EXPECT_TRUE(dict.ContainsValue(20));
    // Key 1 went from 10 to 12, so the old value may no longer be found.
    EXPECT_FALSE(dict.ContainsValue(10));
    EXPECT_EQ(dict.Count(), 2);

    // The copy is a snapshot: after the removal the dictionary has one entry, while the copy still
    // has both.
    auto copy = dict.ItemsCopy();
    dict.Remove(1);
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_EQ(copy->size(), 2u);
    EXPECT_EQ(copy->at(1), 12);
    dict.Clear();
    EXPECT_EQ(dict.Count(), 0);
}

TEST(ThreadDictTest, StepsThroughLockPointerAreSeenByTheOperations)
{
    TThreadDict<int, int> dict;
    // The lock stays held from here until UnlockPointer, so the direct writes cannot mix with
    // operations of other threads.
    auto* inner = dict.LockPointer();
    (*inner)[5] = 50;
    (*inner)[6] = 60;
    EXPECT_EQ(dict.Count(), 2); // the lock is re-entrant: the holder may still use the operations
    dict.UnlockPointer();
    int value = 0;
    // Reading from another thread also proves that the lock was released; otherwise the join would
    // wait forever.
    std::thread reader([&] { dict.TryGetValue(6, value); });
    reader.join();
    EXPECT_EQ(value, 60);
}

TEST(ThreadDictTest, ConcurrentWritersLoseNoEntry)
{
    TThreadDict<int, int> dict;
    std::vector<std::thread> threads;
    // Thread t uses the keys from t * 1000 to t * 1000 + 499, so the ranges never meet. That
    // matters because Add raises on a duplicate, and an exception leaving a thread function ends
    // the program.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&dict, t] {
            for (int i = 0; i < 500; ++i)
                dict.Add(t * 1000 + i, i);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(dict.Count(), 2000);
}

TEST(PacketIDListTest, OnlyLinesWithTwoNumbersAreTaken)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("packets.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Only the first line counts: the second has no number before the comma, and the third has no
    // comma at all.
    out.write("12,4\r\nx,1\r\n7\r\n");
    out.close();

    TPacketIDList list;
    list.Add(99, 1); // emptied by the load
    list.LoadFromFile(file);
    EXPECT_EQ(list.Count(), 1);
    int value = 0;
    ASSERT_TRUE(list.TryGetValue(12, value));
    EXPECT_EQ(value, 4);
}

TEST(PacketIDListTest, ALaterLineReplacesAndAMissingFileLeavesTheListEmpty)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("packets.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // These lines end in a bare line feed, which the loader takes as well as CR LF. Key 3 goes
    // from 1 to 2, and the line with x as its value is skipped.
    out.write("3,1\n3,2\n4,x\n");
    out.close();
    TPacketIDList list;
    list.LoadFromFile(file);
    EXPECT_EQ(list.Count(), 1);
    int value = 0;
    ASSERT_TRUE(list.TryGetValue(3, value));
    EXPECT_EQ(value, 2);

    list.LoadFromFile(dir.filePath(QStringLiteral("none.txt")));
    EXPECT_EQ(list.Count(), 0);
}

TEST(PacketIDListTest, SavedFileHasOneCrLfLinePerEntryAndReadsBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("packets.txt"));
    TPacketIDList list;
    list.Add(12, 4);
    // A negative key and a value close to the upper limit of a 32-bit int test the sign and the
    // full width.
    list.Add(-3, 2000000000);
    list.SaveToFile(file);

    QFile in(file);
    // Opened without text mode, so the carriage returns stay in the data and can be checked.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = in.readAll().split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray()); // the last line ends too
    // The order of entries in the file is not part of the promise, so the lines are sorted first.
    // The minus sign sorts before the digit 1.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<QByteArray>{"-3,2000000000\r", "12,4\r"}));

    TPacketIDList back;
    back.LoadFromFile(file);
    EXPECT_EQ(back.Count(), 2);
    int value = 0;
    ASSERT_TRUE(back.TryGetValue(-3, value));
    EXPECT_EQ(value, 2000000000);
}

TEST(PacketIDListTest, AFileThatCannotBeWrittenRaises)
{
    QTemporaryDir dir;
    TPacketIDList list;
    list.Add(1, 1);
    // The folders in the path do not exist and are not created, so the caller learns that the
    // numbers were not saved.
    EXPECT_THROW(list.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/packets.txt"))), EFCreateError);
}

} // namespace
