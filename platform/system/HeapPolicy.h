#pragma once
// How the program's heap grows. Opening a large tournament makes tens of megabytes of objects at once; each
// new page of memory costs the system a fault, which on a virtual machine takes microseconds. Called once,
// first thing in main.

// The heap grows in large steps and keeps what it frees for the next file, and its reserve asks the system
// for huge pages, so that a page fault brings two megabytes instead of four kilobytes. Without the C
// library's settings (another platform) nothing changes.
void PrepareHeapForLargeModels();
