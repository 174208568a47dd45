#pragma once
// The note and options dialogs the notes and messages views open by name; the match dialog's message hook.
void RegisterMessagingLaunchers();
// After the views exist.
void ConnectMatchMessages();
