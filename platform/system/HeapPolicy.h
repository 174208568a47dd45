#pragma once
// How the program's heap grows. Opening a large tournament makes tens of megabytes of objects at once; each
// new page of memory costs the system a fault, which on a virtual machine takes microseconds. Called once,
// first thing in main.
#include <cstddef>

struct THeapPolicy {
    bool Applied = false;        // the C library took the settings
    bool HugePages = false;      // the heap's reserve is backed by huge pages where the system has them
    std::size_t Reserve = 0;     // bytes the heap grows by beyond each request
};

// The heap grows in large steps and keeps what it frees for the next file, and its reserve asks the system
// for huge pages, so that a page fault brings two megabytes instead of four kilobytes. Without the C
// library's settings (another platform) nothing changes.
THeapPolicy PrepareHeapForLargeModels();
