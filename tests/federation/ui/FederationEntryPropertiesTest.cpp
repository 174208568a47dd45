// The federation editions' entry dialogs: the acceptance choices of each edition, what OK stores (and what
// junk in an edit leaves), the seniors' partner change and their ranking entries.
#include "federation/ui/FederationEntryProperties.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/draws/DrawFileFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Drives the entry dialogs of the federation editions against a tournament built by the draw
// fixture. A test enters its players through Enter, overrides the edition before it constructs the
// dialog, loads the entry with SetEntry, works the widgets and reads the entry and its player
// back. Widget changes reach the model through OK or Apply, so checks made before that click look
// at the dialog and checks after it look at the entry. Questions the dialogs ask go to the
// scripted prompter, and one test puts its own function in place of the ranking dialog.
class FederationEntryPropertiesTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        Singles = AddEvent(QStringLiteral("Men's Singles"));
        Doubles = AddEvent(QStringLiteral("Men's Doubles"));
        // AddEvent is given just a name, so the doubles type is set by hand. The singles event
        // keeps the type AddEvent leaves it with.
        Doubles->FEventType = gtDoubles;
    }

    // Adds a main-draw entry for the named player and returns the tournament entry behind it. With
    // a partner name it also creates and saves a second player, attaches it as player 2 and saves
    // the entry again. Without one it leaves player 2 alone, which is how the singles entries are
    // made.
    TEntry* Enter(TEvent* event, const QString& name, const QString& partnerName = QString())
    {
        TStageEntry* stageEntry = AddStageEntry(event->FStages->ItemByStageType(stMainDraw), name);
        TEntry* entry = stageEntry->FEntry;
        if (!partnerName.isEmpty()) {
            TPlayer* partner = FTournament.Players->Add();
            partner->FName = partnerName;
            partner->Save();
            entry->SetPlayer2(partner);
            entry->Save();
        }
        return entry;
    }

    static QStringList Texts(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    // Gives -1 when the box has no such text. setCurrentIndex(-1) then clears the choice without
    // complaint, so a misspelt text shows up in a later check and not here.
    static int IndexOf(const QComboBox* box, const QString& text) { return box->findText(text); }

    TEvent* Singles = nullptr;
    TEvent* Doubles = nullptr;
    ScopedPrompter Prompter;
};

TEST_F(FederationEntryPropertiesTest, EachSeniorsEditionOffersItsOwnAcceptanceTypesAndSignInStatuses)
{
    TEntry* pair = Enter(Doubles, "Adams", "Brown");
    struct TCase {
        int Edition;
        TEntry* Entry;
        QStringList Accept;
        QStringList SignIn;
    };
    TEntry* single = Enter(Singles, "Clark");
    const QStringList common{"<None>", "Main", "Qual", "Alt", "OSA"};
    // The lists are compared whole, so order counts as well as content. Edition 8 adds one
    // acceptance type to the common five, edition 7 adds three, and edition 6 adds the same three
    // plus "Do". Edition 6 is also the one that offers "Not Req." as a sign-in status.
    const TCase cases[] = {
        {8, pair, common + QStringList{"OSWC"}, {"<None>", "Signed-in", "Phone", "SupRef"}},
        {6,
         pair,
         common + QStringList{"Q WCM", "A WCM", "A WCQ", "Do"},
         {"<None>", "Not Req.", "Signed-in", "Phone", "SupRef"}},
        {7, single, common + QStringList{"Q WCM", "A WCM", "A WCQ"}, {"<None>", "Signed-in", "Phone", "SupRef"}},
    };
    for (const TCase& c : cases) {
        // The override lasts for one turn of the loop and the dialog is built under it, so no
        // choices carry over from the case before.
        ScopedEdition edition(c.Edition);
        TfrmQVFSeniorsEntryProperties dialog;
        dialog.SetEntry(c.Entry);
        EXPECT_EQ(Texts(dialog.cbAccept), c.Accept) << "edition " << c.Edition;
        EXPECT_EQ(Texts(dialog.cbSignedIn), c.SignIn) << "edition " << c.Edition;
    }
}

TEST_F(FederationEntryPropertiesTest, ASinglesEntryShowsOnlyItsPlayerAndOKStoresTheEntry)
{
    ScopedEdition seniors(6);
    TEntry* entry = Enter(Singles, "Adams");
    // The rating starts above zero so that junk kept out and junk stored as 0 can be told apart
    // after OK.
    entry->FPlayer1->FTPlayerQVR->FQVRSinglesPoints = 7.5;
    TfrmQVFSeniorsEntryProperties dialog;
    dialog.SetEntry(entry);
    dialog.show();
    EXPECT_FALSE(dialog.cbPartner->isEnabled());
    EXPECT_FALSE(dialog.edtName->isEnabled());
    EXPECT_FALSE(dialog.grpPlayer1->isHidden());
    EXPECT_TRUE(dialog.grpPlayer2->isHidden());
    EXPECT_EQ(dialog.grpPlayer1->title(), entry->FPlayer1->FLName());

    dialog.cbAccept->setCurrentIndex(IndexOf(dialog.cbAccept, "Qual"));
    dialog.edtAcceptPosition->setValue(12);
    dialog.chkEntered->setChecked(true);
    dialog.cbSignedIn->setCurrentIndex(IndexOf(dialog.cbSignedIn, "Phone"));
    dialog.edtAcceptTB->setValue(3);
    // One OK gets a bad and a good number together: "abc" has to leave the singles rating at 7.5
    // while "4" beside it is stored, so one unreadable edit does not hold up the rest.
    dialog.findChild<QLineEdit*>("edtQVRSingles1")->setText("abc");
    dialog.findChild<QLineEdit*>("edtQVRDoubles1")->setText("4");
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(entry->FAcceptType, 2);
    EXPECT_EQ(entry->FAcceptPosition, 12);
    EXPECT_TRUE(entry->FEntered);
    // "Phone" stands at index 3 in edition 6, yet 10 is stored. The sign-in status is therefore
    // saved as a code of its own and not as the position in the box.
    EXPECT_EQ(entry->FSignedIn, 10);
    EXPECT_EQ(entry->FAcceptTieBreak, 3);
    EXPECT_EQ(entry->FPlayer1->FTPlayerQVR->FQVRSinglesPoints, 7.5) << "junk keeps the rating";
    EXPECT_EQ(entry->FPlayer1->FTPlayerQVR->FQVRDoublesPoints, 4);
}

TEST_F(FederationEntryPropertiesTest, BreakingUpATeamAsksAndNoKeepsThePartner)
{
    ScopedEdition seniors(6);
    TEntry* pair = Enter(Doubles, "Adams", "Brown");
    TPlayer* partner = pair->FPlayer2;
    TfrmQVFSeniorsEntryProperties dialog;
    dialog.SetEntry(pair);
    ASSERT_TRUE(dialog.cbPartner->isEnabled());
    ASSERT_EQ(dialog.SelectedPartner, partner);
    dialog.cbAccept->setCurrentIndex(IndexOf(dialog.cbAccept, "Main"));
    dialog.chkEntered->setChecked(true);

    // One answer is scripted, for the first change of partner. The second change further down gets
    // the prompter's reply to an unscripted question, which lets the break-up go ahead.
    Prompter->Answers = {mrNo};
    dialog.cbPartner->setCurrentIndex(0);
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_EQ(Prompter->Messages[0], "Are you sure you want to break up this team?");
    // The box already stood at index 0 when the question came up, so a No has to put the partner's
    // name back as well as keep SelectedPartner and the Entered tick.
    EXPECT_EQ(dialog.cbPartner->currentText(), partner->LFName());
    EXPECT_EQ(dialog.SelectedPartner, partner);
    EXPECT_TRUE(dialog.chkEntered->isChecked());

    dialog.cbPartner->setCurrentIndex(0);
    EXPECT_EQ(Prompter->Messages.size(), 2);
    EXPECT_EQ(dialog.SelectedPartner, nullptr);
    EXPECT_FALSE(dialog.chkEntered->isChecked()) << "a new team is accepted afresh";
    EXPECT_EQ(dialog.cbAccept->currentIndex(), 0);
    EXPECT_TRUE(dialog.grpPlayer2->isHidden());
    EXPECT_EQ(pair->FPlayer2, partner) << "the entry changes only on OK or Apply";
}

TEST_F(FederationEntryPropertiesTest, ARankingEntryAddedAndCancelledLeavesNoneAndOKKeepsIt)
{
    ScopedEdition seniors(6);
    TEntry* entry = Enter(Singles, "Adams");
    bool confirm = false;
    int opened = 0;
    // Takes the place of the ranking dialog. It changes the rank before it answers, so the
    // cancelled round discards an entry that was already edited, and confirm decides which button
    // was "pressed".
    Launchers().Register<bool(QWidget*, TRankingEntry*)>(QStringLiteral("RankingEntryProperties"),
                                                         [&](QWidget*, TRankingEntry* ranking) {
                                                             ++opened;
                                                             ranking->FRank = 4;
                                                             return confirm;
                                                         });
    TfrmQVFSeniorsEntryProperties dialog;
    dialog.SetEntry(entry);
    dialog.btnAddRanking[0]->click();
    EXPECT_EQ(opened, 1);
    // A cancelled entry has to be gone from three places: the player's own list, the tournament's
    // list and the tree in the dialog.
    EXPECT_EQ(entry->FPlayer1->FRankingEntries->Count(), 0);
    EXPECT_EQ(FTournament.RankingEntries->Count(), 0);
    EXPECT_EQ(dialog.lvRankings[0]->topLevelItemCount(), 0);

    confirm = true;
    dialog.btnAddRanking[0]->click();
    EXPECT_EQ(entry->FPlayer1->FRankingEntries->Count(), 1);
    ASSERT_EQ(dialog.lvRankings[0]->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lvRankings[0]->topLevelItem(0)->text(1), "4");
    dialog.lvRankings[0]->setCurrentItem(dialog.lvRankings[0]->topLevelItem(0));
    dialog.btnDeleteRanking[0]->click();
    EXPECT_EQ(entry->FPlayer1->FRankingEntries->Count(), 0);
    // The registered function refers to locals of this test, so it must leave the registry before
    // they go out of scope.
    Launchers().Unregister(QStringLiteral("RankingEntryProperties"));
}

TEST_F(FederationEntryPropertiesTest, TheJuniorDialogStoresZeroForJunkNumbersAndTheProfessionalKeepsTheType)
{
    TEntry* entry = Enter(Singles, "Adams");
    entry->FPlayer1->FSeedRankingJunior = 8;
    // Set to a value other than the "Main" picked later, so that the professional dialog's leaving
    // it alone can be seen.
    entry->FAcceptType = 3;
    {
        ScopedEdition juniors(2);
        TfrmQVFJuniorsEntryProperties dialog;
        dialog.SetEntry(entry);
        auto* seed = dialog.findChild<QLineEdit*>("edtSeedRankingJunior1");
        ASSERT_NE(seed, nullptr);
        EXPECT_EQ(seed->text(), "8");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("edtAcceptRankingPro1")->text(), "") << "0 shows empty";
        seed->setText("x1");
        dialog.findChild<QLineEdit*>("edtAcceptRankingPro1")->setText("25");
        dialog.btnApply->click();
        // "x1" becomes 0 here, where 8 stood before. The seniors' rating edits behave differently
        // and keep the old number.
        EXPECT_EQ(entry->FPlayer1->FSeedRankingJunior, 0);
        EXPECT_EQ(entry->FPlayer1->FAcceptRankingPro, 25);
    }
    {
        ScopedEdition professional(1);
        TfrmQVFEntryProperties dialog;
        dialog.SetEntry(entry);
        dialog.show();
        EXPECT_FALSE(dialog.cbAccept->isEnabled());
        // A disabled box still accepts a change from code. This makes the dialog hold a different
        // choice from the entry, so an OK that stored it would turn the 3 into something else.
        dialog.cbAccept->setCurrentIndex(IndexOf(dialog.cbAccept, "Main"));
        dialog.chkProtectedRanking[0]->setChecked(true);
        dialog.btnOK->click();
        EXPECT_EQ(entry->FAcceptType, 3) << "the professional dialog stores no acceptance type";
        EXPECT_TRUE(entry->FProtectedRanking1);
    }
}

} // namespace
