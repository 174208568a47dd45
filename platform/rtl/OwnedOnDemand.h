#pragma once
// An owned object made when it is first used, reached as through a pointer to it. The objects of a large
// tournament (players, matches) each own many lists, most of them empty for good: each made at once would
// cost every load thousands of allocations, and every close as many frees.
#include <memory>

template <class T>
class TOwnedOnDemand {
public:
    TOwnedOnDemand() = default;
    TOwnedOnDemand(const TOwnedOnDemand&) = delete;
    TOwnedOnDemand& operator=(const TOwnedOnDemand&) = delete;

    // Reading an owner that is const reaches the same object as writing it would: the object is the
    // owner's part, made on the first look.
    T* get() const
    {
        if (!FObject)
            FObject = std::make_unique<T>();
        return FObject.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Always there, as the object is the owner's part.
    explicit operator bool() const { return true; }

private:
    mutable std::unique_ptr<T> FObject;
};
