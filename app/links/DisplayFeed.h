#pragma once
// The main window's part of the Zizevizero RI feed: the senders behind the views' and draw dialogs' sends,
// the display hosts read from the options, the structure file switched on by the settings file, and the
// "Zizevizero RI..." command.
class TCommandHost;
struct TSettingsFileValues;

// At window creation.
void AttachDisplayFeed(TCommandHost& window);
// Once the options and the settings files are read.
void ApplyDisplayFeedSettings(const TSettingsFileValues& settings);
// "Zizevizero RI...": the settings dialog, then the feed, unless the dialog's "Close" sent it already.
void ShowDisplayFeedSettings(TCommandHost& window);
