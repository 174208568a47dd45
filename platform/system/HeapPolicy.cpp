#include "platform/system/HeapPolicy.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

void PrepareHeapForLargeModels()
{
#if defined(__GLIBC__)
    // A large file's objects take some tens of megabytes; the reserve is reached only by larger ones, which
    // then grow the heap in further steps of the same size.
    constexpr std::size_t Reserve = std::size_t(64) << 20;
    // Memory freed by a closed tournament stays for the next one up to twice the reserve.
    constexpr std::size_t KeptFreed = 2 * Reserve;
    // The row copies and lists of a load stay in the heap, where freed pages are used again, instead of
    // being mapped and unmapped one by one.
    constexpr std::size_t OwnMapping = std::size_t(32) << 20;
    if (mallopt(M_TOP_PAD, int(Reserve)) != 1 || mallopt(M_TRIM_THRESHOLD, int(KeptFreed)) != 1 ||
        mallopt(M_MMAP_THRESHOLD, int(OwnMapping)) != 1)
        return;
#if defined(MADV_HUGEPAGE)
    // A block larger than the heap's free top grows the heap by the reserve; the untouched part above the
    // block's start is offered huge pages. A system that gives none on request (or none at all) keeps small
    // pages: the advice only fails.
    constexpr std::uintptr_t Huge = std::uintptr_t(2) << 20;
    void* first = std::malloc(Huge);
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto from = reinterpret_cast<std::uintptr_t>(first);
    std::free(first);
    const std::uintptr_t start = (from + Huge - 1) & ~(Huge - 1);
    if (top != std::uintptr_t(-1) && top > start && top - start >= Huge)
        (void)madvise(reinterpret_cast<void*>(start), (top - start) & ~(Huge - 1), MADV_HUGEPAGE);
#endif
#endif
}
