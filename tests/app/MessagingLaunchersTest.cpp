// The notes and messages views in the window: the dialogs they open by name, the "Add" of the notes, and
// the messages' status bar after a status is set back.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "model/players/Messages.h"
#include "model/players/PlayerRecords.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/CloseConfirmation.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/messages/MessageLaunchers.h"
#include "views/messages/MessagesView.h"
#include "views/notes/NotesView.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class MessagingWindowTest : public TFileWindowTest<TfrmMain> {
  protected:
    void Open()
    {
        Window->OpenFile(MakeFile(QStringLiteral("messages.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }
};

TEST_F(MessagingWindowTest, NotePropertiesAndOptionsOpenByName)
{
    Open();
    TNote* note = FTournament.Notes->Add();
    bool shown = WithModalDialog(
        "frmNoteProperties",
        [&] { EXPECT_TRUE(Launch<TNotePropertiesLauncher>(NotePropertiesName(), Window.get(), note)); },
        [](QDialog* dialog) {
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("edtNote"))->setPlainText(QStringLiteral("Towels"));
            dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
    EXPECT_TRUE(shown);
    EXPECT_EQ(note->FNote, "Towels");
    int page = -1;
    shown = WithModalDialog(
        "frmOptions", [&] { EXPECT_TRUE(Launch<TProgramOptionsLauncher>(ProgramOptionsName(), Window.get(), 4)); },
        [&](QDialog* dialog) { page = dialog->findChild<QTabWidget*>()->currentIndex(); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(page, 4);
}

// "Add Note" from the window keeps the note only when its dialog is closed with OK: a cancelled note leaves
// neither the list nor the file behind.
TEST_F(MessagingWindowTest, AddNoteKeepsTheNoteOnlyWhenItsDialogIsConfirmed)
{
    const struct {
        const char* button;
        int notes;
    } cases[] = {{"btnCancel", 0}, {"btnOK", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const QString file = MakeFile(QStringLiteral("notes-%1.zj").arg(QLatin1String(c.button)), 202501);
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        Window->ShowView(viNotes);
        const bool shown = WithModalDialog(
            "frmNoteProperties", [&] { Window->Action(QStringLiteral("NotesAdd"))->Run(); },
            [&](QDialog* dialog) {
                dialog->findChild<QPlainTextEdit*>(QStringLiteral("edtNote"))->setPlainText(QStringLiteral("Balls"));
                dialog->findChild<QPushButton*>(QLatin1String(c.button))->click();
            });
        EXPECT_TRUE(shown);
        EXPECT_EQ(FTournament.Notes->Count(), c.notes);
        EXPECT_EQ(MainViews()->NotesView().lvNotes()->topLevelItemCount(), c.notes);
        EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from notes")).toInt(), c.notes);
        Window->CloseTournament();
    }
}

// A command that needs a mail setting opens the options on the page that holds it, in the general edition too
// (where the options otherwise start on "General"); the Options command itself starts where it always did.
TEST_F(MessagingWindowTest, TheOptionsOpenOnThePageACommandAsksFor)
{
    ScopedEdition edition(0);
    Open();
    const struct {
        int Asked;
        int Shown;
    } cases[] = {{4, 4}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked);
        int page = -1;
        EXPECT_TRUE(WithModalDialog(
            "frmOptions", [&] { Launch<TProgramOptionsLauncher>(ProgramOptionsName(), Window.get(), c.Asked); },
            [&](QDialog* dialog) { page = dialog->findChild<QTabWidget*>()->currentIndex(); }));
        EXPECT_EQ(page, c.Shown);
    }
}

TEST_F(MessagingWindowTest, SettingAConfirmedMessageBackToNotSentCountsItAgain)
{
    Open();
    for (int status : {int(mstConfirmed), int(mstSentEmail)}) {
        TTournamentMessage* message = FTournament.TournamentMessages->Add();
        message->FStatus = status;
        message->FSubject = QStringLiteral("Order of play");
        message->Save();
    }
    Window->ShowView(viMessages);
    EXPECT_EQ(Window->StatusText(), "2 message(s), 0 not sent");
    TMessagesView& messages = MainViews()->MessagesView();
    ASSERT_EQ(messages.lvMessage()->topLevelItemCount(), 2);
    messages.lvMessage()->setCurrentItem(messages.lvMessage()->topLevelItem(0));
    messages.lvMessage()->topLevelItem(0)->setSelected(true);
    messages.MessageNotSent();
    EXPECT_EQ(Window->StatusText(), "2 message(s), 1 not sent");
    // The window's right-click menu offers the status items as the selected message allows.
    messages.UpdateStatusItems();
    QAction* notSent =
        Window->Popup(QStringLiteral("PopupMessages"))->findChild<QAction*>(QStringLiteral("dxBarBtnMessageNotSent"));
    ASSERT_NE(notSent, nullptr);
    EXPECT_FALSE(notSent->isEnabled());
}

} // namespace

namespace {

TEST_F(MessagingWindowTest, ClosingOffersTheUnsentMessagesInTheConfirmationWindowOnly)
{
    Open();
    ScopedPrompter prompter;
    // "No" to closing keeps the window.
    auto sendOffered = [](QDialog* dialog) {
        const auto* send = dialog->findChild<QPushButton*>(QStringLiteral("btnSendMessages"));
        return send && send->isEnabled();
    };
    bool offered = true;
    EXPECT_FALSE(CloseAnswering(*Window, false, nullptr, [&](QDialog* d) { offered = sendOffered(d); }));
    EXPECT_TRUE(prompter->Messages.isEmpty()) << "nothing unsent: only the close confirmation";
    EXPECT_FALSE(offered);
    TTournamentMessage* message = FTournament.TournamentMessages->Add();
    message->FStatus = mstNotSent;
    message->Save();
    EXPECT_FALSE(CloseAnswering(*Window, false, nullptr, [&](QDialog* d) { offered = sendOffered(d); }));
    // The confirmation window offers them; no question before it offers them a second time.
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_TRUE(offered);
}

} // namespace
