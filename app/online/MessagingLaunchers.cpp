// The main window's dialogs that the notes and messages views open by name, and the match dialog's message
// buttons, which compose through the messages view once the mail dialog is there.
#include "app/commands/CommandHost.h"
#include "app/commands/ImageAtlas.h"
#include "app/players/NoteProperties.h"
#include "dialogs/match/MatchProperties.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/messages/MessageLaunchers.h"
#include "views/messages/PlayerMessages.h"
#include "views/notes/NotesView.h"

namespace {
constexpr int NoteDialogPictureSize = 32;

TCommandHost* Window()
{
    return MainCommandHost();
}
} // namespace

void RegisterMessagingLaunchers()
{
    Launchers().Register<TNotePropertiesLauncher>(NotePropertiesName(), [](QWidget* parent, TNote* note) {
        TCommandHost* window = Window();
        const QPixmap picture = window
                                    ? window->Atlas().Picture(window->Action(QStringLiteral("NotesAdd"))->ImageIndex(),
                                                              NoteDialogPictureSize)
                                    : QPixmap();
        TfrmNoteProperties form(parent, picture);
        form.SetNote(note);
        return form.exec() == QDialog::Accepted;
    });
    Launchers().Register<TProgramOptionsLauncher>(ProgramOptionsName(), [](QWidget*, int page) {
        if (TCommandHost* window = Window())
            window->ShowOptions(page);
    });
}

void ConnectMatchMessages()
{
    // Without the mail dialog the match dialog's message buttons stay disabled.
    if (!Launchers().Has(MailPlayersName()))
        return;
    MatchDialogHooks().SendMatchMessage = [](TPlayer* player, TMatch* match, bool showMailDialog, TEmailType emailType,
                                             TMessageType messageType) {
        if (TMainViews* views = MainViews())
            views->PlayerMessages().SendMatchMessage(player, match, !showMailDialog, emailType, messageType);
    };
}
