#pragma once
// The rating sections window, registered by name with the launcher registry (platform/ui/Launchers.h) for
// the Draw menu's "Rating Sections..." (views/draws/DrawCommandLaunchers.h).
void RegisterRatingLaunchers();
