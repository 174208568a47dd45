/*
 * Gives a collection and its items a plain binary form, written to streams and files. The
 * collection writes its count and then lets each item write itself; loading makes each new item
 * through the factory given at construction and lets it read its own part. No lock is taken here,
 * so a caller sharing the collection holds it around the whole call.
 */
#include "network/ThreadSafeCollection.h"

namespace Collection {

void TThreadSafeCollectionItem::SaveToStream(TStream&) {}

void TThreadSafeCollectionItem::LoadFromStream(TStream&) {}

void TThreadSafeCollectionItem::Assign(const TThreadSafeCollectionItem&) {}

void TThreadSafeCollectionItem::SaveToFile(const QString& AFileName)
{
    TFileStream stream(AFileName, fmCreate);
    SaveToStream(stream);
}

void TThreadSafeCollectionItem::LoadFromFile(const QString& AFileName)
{
    TFileStream stream(AFileName, fmOpenRead);
    LoadFromStream(stream);
}

// The fallback factory keeps FItemClass callable, which Add relies on without checking.
TThreadSafeCollection::TThreadSafeCollection(TItemClass AItemClass) : FItemClass(std::move(AItemClass))
{
    if (!FItemClass)
        FItemClass = [] { return std::make_unique<TThreadSafeCollectionItem>(); };
}

TThreadSafeCollectionItem* TThreadSafeCollection::Add()
{
    return static_cast<TThreadSafeCollectionItem*>(AddItem(FItemClass()));
}

TThreadSafeCollectionItem* TThreadSafeCollection::GetItem(int AIndex) const
{
    // The cast relies on the collection holding only items of this class, as those made by Add
    // are.
    return static_cast<TThreadSafeCollectionItem*>(TCollection::GetItem(AIndex));
}

void TThreadSafeCollection::SetItem(int AIndex, const TThreadSafeCollectionItem& AItem)
{
    GetItem(AIndex)->Assign(AItem);
}

void TThreadSafeCollection::SaveToStream(TStream& AStream)
{
    // The count is written before the items and must still match them at the end, so no other
    // thread may add or remove items meanwhile. Item lengths are not stored: each item has to read
    // back exactly the bytes it wrote, or all items after it are misread.
    AStream.WriteValue<int32_t>(Count());
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SaveToStream(AStream);
}

void TThreadSafeCollection::LoadFromStream(TStream& AStream)
{
    const int32_t count = AStream.ReadValue<int32_t>();
    // The item joins the collection before it reads, so one whose read fails stays in it, perhaps
    // partly filled.
    for (int32_t i = 0; i < count; ++i)
        Add()->LoadFromStream(AStream);
}

void TThreadSafeCollection::LoadFromRegistry(const QString&) {}

void TThreadSafeCollection::SaveToRegistry(const QString&) {}

void TThreadSafeCollection::SaveToFile(const QString& AFileName)
{
    TFileStream stream(AFileName, fmCreate);
    SaveToStream(stream);
}

void TThreadSafeCollection::LoadFromFile(const QString& AFileName)
{
    TFileStream stream(AFileName, fmOpenRead);
    LoadFromStream(stream);
}

} // namespace Collection
