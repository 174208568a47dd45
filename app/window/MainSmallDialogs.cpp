// The main window's side of its small dialogs: the court surface check when a file opens, the warning
// about the winner's next match, a new note, and the matches the live-score courts reported finished.
#include "app/window/Main.h"
#include "views/MainViews.h"
#include "views/notes/NotesView.h"

#include "app/matches/FinishedMatches.h"
#include "app/window/NextMatchWarned.h"
#include "app/players/NoteProperties.h"
#include "app/window/SelectSurface.h"
#include "model/core/EnumTexts.h"
#include "model/matches/Matches.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "model/players/PlayerRecords.h"
#include "model/schedule/Schedule.h"
#include "network/ZJLivescore.h"
#include "platform/system/Services.h"

namespace {
// The pictures of the dialogs, at the size of a dialog's page.
constexpr int kSmallDialogPictureSize = 32;
} // namespace

void TfrmMain::AttachSmallDialogCommands()
{
    FActions.Attach(QStringLiteral("ExtraFinishedMatches"), [this] { FinishedMatchesExecute(); });
    FActions.Attach(QStringLiteral("NotesAdd"), [this] { NotesAddExecute(); });
}

bool TfrmMain::CheckCourtSurfaces()
{
    TTournament& t = *::Tournament;
    if (!AsksCourtSurface(t.FSport))
        return true;
    bool all = true;
    for (const TCourt* court : *t.Courts)
        if (court->FCourtSurface == 0)
            all = false;
    if (all)
        return true;
    TfrmSelectSurface form(t.FOrganization, this);
    if (form.exec() == QDialog::Accepted) {
        for (TCourt* court : *t.Courts)
            if (court->FCourtSurface == 0) {
                court->FCourtSurface = form.SelectedSurface;
                court->Save();
            }
        MessageDlg(QStringLiteral("All court surfaces have been set to %1. You can change individual courts to other "
                                  "surfaces if needed in tournament properties.")
                       .arg(SurfaceName(form.SelectedSurface, t.FOrganization)),
                   TMsgDlgType::mtInformation, mbOK);
    }
    return false;
}

void TfrmMain::MatchOffCourt(TMatch* match)
{
    // ==== The matches view ==== (its court handling clears the court devices too)
    if (!match || !::Tournament)
        return;
    FViews->MatchOffCourt(match);
}

void TfrmMain::FinishedMatchesExecute()
{
    TfrmFinishedMatches form(*this);
    form.ZJClient = FZJClient.get();
    form.exec();
    Action(QStringLiteral("ExtraFinishedMatches"))->setVisible(FZJClient && FZJClient->FinishedMatches().Count() > 0);
}

void TfrmMain::ShowNextMatchWarning(TMatch* match)
{
    TMatch* next = match ? match->FWinnerTo : nullptr;
    if (!next || next->FPlayTime == 0 || !::Tournament || !::Tournament->FCheckNextMatchWarned)
        return;
    TfrmNextMatchWarned form(
        this, FAtlas.Picture(Action(QStringLiteral("MatchPropertiesLV"))->ImageIndex(), kSmallDialogPictureSize));
    form.SetMatch(match);
    form.exec();
}

void TfrmMain::NotesAddExecute()
{
    if (!::Tournament || !::Tournament->Active())
        return;
    // ==== Notes view ==== (the view adds its row, selects it and opens the note)
    if (FViews) {
        FViews->NotesView().NotesAdd();
        return;
    }
    TNote* note = ::Tournament->Notes->Add();
    note->FTimeStamp = Now();
    note->FDueDate = Date();
    note->Save();
    TfrmNoteProperties form(this,
                            FAtlas.Picture(Action(QStringLiteral("NotesAdd"))->ImageIndex(), kSmallDialogPictureSize));
    form.SetNote(note);
    // A cancelled new note was never wanted.
    if (form.exec() != QDialog::Accepted)
        note->Delete();
    // The notes view shows the note as it now is.
    if (FViewRefresh[viNotes])
        FViewRefresh[viNotes]();
}
