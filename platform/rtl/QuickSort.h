#pragma once
// The runtime's list quicksort. Lists whose order of equal items is part of the behaviour sort with
// exactly this procedure, so ties come out as the original program's did.
#include <utility>
#include <vector>

// Sorts the index range [l, r]. compare(a, b) compares the items at two indexes (<0, 0, >0);
// exchange(a, b) swaps them. Hoare partition around the middle element, following the pivot's index
// through the exchanges, recursing on the left part and looping on the right.
template <class Compare, class Exchange>
void RtlQuickSort(int l, int r, Compare compare, Exchange exchange)
{
    int i;
    do {
        i = l;
        int j = r;
        int p = (l + r) >> 1;
        do {
            while (compare(i, p) < 0)
                ++i;
            while (compare(j, p) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    exchange(i, j);
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j)
            RtlQuickSort(l, j, compare, exchange);
        l = i;
    } while (i < r);
}

// The whole vector; compare(a, b) takes two items.
template <class T, class Compare>
void RtlQuickSort(std::vector<T>& items, Compare compare)
{
    if (items.size() < 2)
        return;
    RtlQuickSort(
        0, int(items.size()) - 1, [&](int a, int b) { return compare(items[size_t(a)], items[size_t(b)]); },
        [&](int a, int b) { std::swap(items[size_t(a)], items[size_t(b)]); });
}
