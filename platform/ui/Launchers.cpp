/*
 * Swaps launchers by name in the program's single registry.
 */
#include "platform/ui/Launchers.h"

std::any TLaunchers::Exchange(const QString& name, std::any launcher)
{
    std::any previous;
    auto found = FLaunchers.find(name);
    if (found != FLaunchers.end()) {
        previous = std::move(found->second);
        FLaunchers.erase(found);
    }
    // An empty launcher leaves the name unregistered instead of storing an empty entry.
    if (launcher.has_value())
        FLaunchers.emplace(name, std::move(launcher));
    return previous;
}

TLaunchers& Launchers()
{
    static TLaunchers launchers;
    return launchers;
}
