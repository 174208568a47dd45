#pragma once
// Publishing the open tournament on the online service from "Tournament Online": the checks of the Publish
// button, the run that sends the whole tournament (PUBLISHTOURNAMENT) and stores the identity the service
// gives it, the backup of the tournament file and the PDFs of the draws and the order of play that follow,
// and the exchanges with the payment providers that the run and the dialog's buttons need.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TfrmPublish;
class TXZJSync;

// The service's result when it refuses because the tournament was changed online since.
constexpr int PublishChangedOnline = 4023;

// The Publish button: the checks, then the run; a refusal for changes made online asks once whether to
// overwrite them and then runs again. The button is disabled meanwhile and enabled again however it ends.
void PublishButtonClick(TfrmPublish& ADialog);
// The checks of the button, in order; false (with the reason shown) when one fails.
bool PublishPreChecks(TfrmPublish& ADialog);
// The run: 0 when the tournament was published or a check stopped it, else the service's refusal.
int PublishTournamentNew(TfrmPublish& ADialog);

// The file name the backup goes online under: the tournament's name without the characters a file name
// may not hold, then ".ZJBACKUP".
QString TournamentBackupName();
// The tournament file archived (the database closed meanwhile and opened again however it ends) and
// uploaded as file type 1. False, with the reason shown, when either failed. The archive's temporary file
// is removed in every case.
bool UploadTournamentBackup();
// One PDF per draw (type 2) or per day with an order of play up to the last published day (type 4), all in
// one request; with save-locally written into the folder given instead (the program's folder when none is
// given), and the files written added to AWritten. False, with the reason shown, when the upload failed.
bool UploadDrawPDFs(TfrmPublish& ADialog, bool ASaveLocally, const QString& AFolder = QString(),
                    QStringList* AWritten = nullptr);
bool UploadOrderOfPlayPDFs(TfrmPublish& ADialog, bool ASaveLocally, const QString& AFolder = QString(),
                           QStringList* AWritten = nullptr);
// The dialog's hidden keys: the draw PDFs, and with AOrderOfPlay the order-of-play PDFs too, written into the
// program's folder, or into the tournament's folder where the program's cannot be written (an installed
// program's folder usually cannot); says where they went, or why nothing was written.
void SavePublishedPDFsLocally(TfrmPublish& ADialog, bool AOrderOfPlay);
// The last tournament day whose scheduled matches are published; none for "None" or without days.
std::optional<TDateTime> ScheduledMatchesLastDay(const TfrmPublish& ADialog);

// The Stripe account the service knows for the tournament.
struct TStripeSubscription {
    bool Enabled = false;
    QString ConnectLink;
    QString AccountCode;
    QString AccountName;
};
bool GetStripeSubscription(bool ARequestLink, bool AShowErrors, TStripeSubscription& AResult);
void CheckStripeStatus(TfrmPublish& ADialog, bool AShowMessages);
void OpenStripeConnectLink(TfrmPublish& ADialog);
// The iDEAL account and contract as the service knows them, told to the organiser where they need action.
// False when the request failed (its error shown).
bool CheckIdealSubscription();

// The start-up switch that lets a tournament without a sanction be published after a warning.
void SetPublishOverRuleSwitch(std::function<bool()> overRule);

// Attaches the run to the dialog's Publish button and the Stripe exchanges to its buttons.
void RegisterPublicationLaunchers();
