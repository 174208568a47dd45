#pragma once
// Publishing from the main window: "Publish..." with its checks before "Tournament Online" opens, the run
// behind the dialog's Publish button, the results exchanges ("Download Results...", "Submit Tournament
// Results...", "Uitslagen versturen...") and the panel that counts the changes since the last publication.
class TCommandHost;
class QWidget;

void AttachPublicationCommands(TCommandHost& window);

// The panel's texts and colours for the counters; hidden when there is nothing to publish.
void UpdatePublishWarning(TCommandHost& window);
// The panel, once attached; none before.
QWidget* PublishWarningPanel(TCommandHost& window);
