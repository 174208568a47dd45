#include "network/TVFeed.h"

namespace {
int TVUpdateNesting = 0;

std::function<void()>& PendingSender()
{
    static std::function<void()> sender;
    return sender;
}

std::function<void()>& TournamentSender()
{
    static std::function<void()> sender;
    return sender;
}
} // namespace

void BeginTVUpdate()
{
    ++TVUpdateNesting;
}

void EndTVUpdate()
{
    if (TVUpdateNesting <= 0)
        return;
    if (--TVUpdateNesting == 0 && PendingSender())
        PendingSender()();
}

int TVUpdateCount()
{
    return TVUpdateNesting;
}

void SetTVPendingSender(std::function<void()> sender)
{
    PendingSender() = std::move(sender);
}

void SendTournamentTV()
{
    if (TournamentSender())
        TournamentSender()();
}

void SetTournamentTVSender(std::function<void()> sender)
{
    TournamentSender() = std::move(sender);
}
