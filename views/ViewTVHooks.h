#pragma once
// The television and Zizevizero RI feeds as the views call them. The feeds live in the network layer and
// decide themselves whether they are on; the window connects these hooks to them. An empty hook does
// nothing, as a feed that is switched off.
#include <functional>

class TMatch;

struct TViewTVHooks {
    std::function<void()> SendTournamentTV;
    std::function<void()> BeginTVUpdate;
    std::function<void()> EndTVUpdate;
    std::function<void(TMatch*)> TVMatchChanged;
};

template <class Hook, class... Args> void CallTVHook(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}
