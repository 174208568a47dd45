/*
 * Checks the open tournament for anything that keeps its results from being sent, writes the
 * findings to a log and sends the results on request. The first showing runs the check, which
 * picks the events to send, goes through their players and draws, and ends by switching the upload
 * button on or off. The sending step repeats none of these checks and relies on that button, so
 * code that calls it directly has to run the check first.
 */
#include "online/ui/UploadResults.h"

#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "online/PublishTournament.h"
#include "online/SyncServices.h"
#include "online/XZJSync.h"
#include "online/ui/PublicationRun.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Forms.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kSubmitDownloadedDefinition = 5;
// A definition of this category covers the whole tournament: every event goes.
constexpr int kWholeTournamentCategory = 6;
constexpr int kResultsStatus = 101;

// An event counts as linked through its own foreign ID or that of its direct parent; a
// grandparent's ID is not looked at.
bool LinkedToFederation(const TEvent* event)
{
    return !event->FForeignID.isEmpty() || (event->FParentEvent && !event->FParentEvent->FForeignID.isEmpty());
}
} // namespace

TfrmUploadResults::TfrmUploadResults(QWidget* owner, TImageList* images) : QDialog(owner), FImages(images)
{
    setObjectName(QStringLiteral("frmUploadResults"));
    setWindowTitle(QStringLiteral("Submit Results"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lvLog = new QTreeWidget(this);
    lvLog->setObjectName(QStringLiteral("lvLog"));
    lvLog->setHeaderLabels({QStringLiteral("Log")});
    lvLog->setRootIsDecorated(false);
    layout->addWidget(lvLog);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnUpload = new QPushButton(QStringLiteral("Upload"), this);
    btnUpload->setObjectName(QStringLiteral("btnUpload"));
    btnUpload->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnUpload);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnUpload, &QPushButton::clicked, this, [this] { SubmitResults(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(600, 420);
}

// The check runs at the first showing only: hiding and showing the window again keeps the list and
// the button as they were, and a fresh check needs a direct call of Verify.
void TfrmUploadResults::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FVerified) {
        FVerified = true;
        Verify();
    }
}

void TfrmUploadResults::AddLogLine(const QString& text, bool error)
{
    auto* row = new QTreeWidgetItem(lvLog, {text});
    // The image number is kept on the row even when there are no pictures, so an error line can
    // still be told from an ordinary one.
    row->setData(0, Qt::UserRole, error ? ErrorImage : LogImage);
    if (FImages)
        row->setIcon(0, QIcon(FImages->Picture(error ? ErrorImage : LogImage)));
    if (error)
        lvLog->scrollToItem(row);
}

void TfrmUploadResults::Verify()
{
    lvLog->clear();
    // Switched off before the early returns below, so a missing tournament or a missing definition
    // leaves the button disabled.
    btnUpload->setEnabled(false);
    TTournament* t = ::Tournament;
    if (!t)
        return;
    const int org = t->FOrganization;
    bool allEvents = !UseTournamentImport;
    if (org == KOrganizationKNLTB) {
        bool any = false;
        bool whole = false;
        for (TTournamentInformation* info : *t->TournamentInformations) {
            if (info->FTournamentInformationType != kSubmitDownloadedDefinition)
                continue;
            any = true;
            AddLogLine(QStringLiteral("%1: %2 - %3")
                           .arg(QStringLiteral("Tournament"), info->FTournamentID, info->FTournamentName),
                       false);
            // One whole-tournament definition is enough, and from then on the counts per
            // definition stop; the file's own event count follows once after the loop. Two partial
            // definitions of 3 and 2 events log both counts and no total.
            whole = whole || info->FCategory == kWholeTournamentCategory;
            if (!whole)
                AddLogLine(QStringLiteral("%1 Events").arg(info->FEvents->Count()), false);
        }
        if (!any) {
            AddLogLine(QStringLiteral("Er zijn geen toernooi definities in dit bestand gevonden."), true);
            AddLogLine(QStringLiteral("Zonder toernooi definitie kun je geen uitslagen versturen."), true);
            return;
        }
        if (whole)
            AddLogLine(QStringLiteral("%1 Events").arg(t->Events->Count()), false);
        allEvents = whole;
    } else {
        AddLogLine(QStringLiteral("%1 Events").arg(t->Events->Count()), false);
    }

    QSet<const TPlayer*> withoutMemberID;
    int incomplete = 0;
    int completed = 0;
    for (TEvent* event : *t->Events) {
        if (!allEvents && !LinkedToFederation(event))
            continue;
        AddLogLine(QStringLiteral("Event %1").arg(event->FName), false);
        for (TEntry* entry : *event->FEntries) {
            // Entries without matches are passed over, so a missing member number there does not
            // hold up the upload.
            if (entry->FMatches->Count() == 0)
                continue;
            for (const TPlayer* player : {entry->FPlayer1, entry->FPlayer2}) {
                if (!player || (!player->FMemberID.isEmpty() && IsValidMemberID(player->FMemberID, org)))
                    continue;
                AddLogLine(QStringLiteral("ERROR: Player %1 has no memberID.").arg(player->FormatName()), true);
                // The set counts a player once however many entries he has: without a number in
                // both singles and doubles he gets two error lines but adds 1 to the total.
                withoutMemberID.insert(player);
            }
        }
        for (TDraw* draw : *event->FDraws) {
            // An empty draw counts neither as completed nor as incomplete. Beside a finished draw
            // it does not hold up the upload, but a file with nothing but empty draws ends at 0
            // completed and keeps the button off.
            if (draw->IsEmpty()) {
                AddLogLine(QStringLiteral("*** Draw %1 is empty.").arg(draw->FName), false);
            } else if (draw->Ready()) {
                ++completed;
            } else {
                AddLogLine(QStringLiteral("ERROR: Draw %1 has matches without winners.").arg(draw->FName), true);
                ++incomplete;
            }
        }
    }
    // These lines are logged as errors but play no part in the condition for the button: unlinked
    // events are left out and the rest can still go.
    if (!allEvents)
        for (TEvent* event : *t->Events)
            if (!LinkedToFederation(event))
                AddLogLine(QStringLiteral("Onderdeel: %1 is niet gekoppeld aan dit toernooi en wordt niet verstuurd.")
                               .arg(event->FName),
                           true);
    if (!withoutMemberID.isEmpty()) {
        AddLogLine(QStringLiteral("This tournament has %1 player(s) without a memberID.").arg(withoutMemberID.size()),
                   true);
        AddLogLine(QStringLiteral("Before you can submit results you need to complete all memberID's."), true);
    }
    if (incomplete > 0) {
        AddLogLine(QStringLiteral("This tournament has %1 draws with missing results.").arg(incomplete), true);
        AddLogLine(QStringLiteral("HINT: if a match was not played due to rain, you can set the match status to [not "
                                  "played]."),
                   true);
    }
    if (completed == 0)
        AddLogLine(QStringLiteral("This tournament has 0 completed draws."), true);
    btnUpload->setEnabled(withoutMemberID.isEmpty() && incomplete == 0 && completed > 0);
}

bool TfrmUploadResults::SubmitResults()
{
    TXZJSync sync(QStringLiteral("PUBLISHTOURNAMENT"));
    {
        TScreenWaitCursor wait;
        WriteTournament(sync, kResultsStatus);
        if (sync.Synchronize() != 0) {
            // The wait cursor's scope has not ended yet, so the arrow is set by hand before the
            // error is shown.
            SetScreenCursor(Qt::ArrowCursor);
            ShowSyncError(sync);
            return true;
        }
        // Reached only after a successful exchange, so a failed one sends no backup.
        UploadTournamentBackup();
    }
    ShowInformation(QStringLiteral("Your tournament results have been uploaded."));
    return true;
}
