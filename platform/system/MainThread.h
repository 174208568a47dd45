#pragma once
// Hands a piece of work to the main thread and waits for it: the network servers serve each connection on
// a thread of its own, and what they do to the tournament must happen on the main thread, where the model
// and the windows live.
#include <atomic>
#include <functional>

// Runs the work on the main thread (through its event loop) and waits until it has run; called on the main
// thread, it runs the work at once. The wait for the main thread to take the work up is bounded by
// timeoutMs and ends early once *cancel becomes true: work not begun by then never runs, and the call
// returns false. Work that has begun is waited for to its end. An exception thrown by the work is raised
// again in the caller. Without an application object there is no main thread to hand to, and the work runs
// in the caller.
bool SynchronizeWithMainThread(const std::function<void()>& work, int timeoutMs,
                               const std::atomic<bool>* cancel = nullptr);
