#pragma once
// Keeps the test thread's events flowing until a condition holds, within a bound: the network links hand
// their outcomes back through the event loop.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

inline bool ProcessEventsUntil(const std::function<bool()>& condition, int boundMs = 10000)
{
    const QDeadlineTimer deadline(boundMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::yieldCurrentThread();
    }
    return true;
}
