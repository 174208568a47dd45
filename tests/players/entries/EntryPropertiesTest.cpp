/*
 * Drives the entry dialog through its widgets and checks what it writes to the entry. SetEntry
 * loads an entry into the fields, and OK, Apply, the previous and next buttons or the page keys
 * write them back. A change of partner is not carried out here: it goes to the handler installed
 * by the base fixture, which records it in PartnerCalls, while saves show up in Log. The dialogs
 * are never shown, except for the stage dialog opened by a double click, which runs modally.
 */
#include "players/entries/EntryProperties.h"

#include "platform/system/Services.h"
#include "tests/players/entries/EntryDialogsFixture.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {

class EntryPropertiesTest : public EntryDialogsTest {
  protected:
    void SetUp() override
    {
        // Comes first because the base class sets up the tournament that the events, players and
        // entries below are added to.
        EntryDialogsTest::SetUp();
        Doubles = AddEvent(QStringLiteral("Doubles"), gdMixed, gtDoubles);
        Ann = NewPlayer(QStringLiteral("Lee"), gdWomen);
        Bob = NewPlayer(QStringLiteral("Bay"), gdMen);
        Cid = NewPlayer(QStringLiteral("Cox"), gdMen);
        Pair = Enter(Doubles, Ann, Bob);
        // Cid's entry has no partner, which is what makes him a candidate when the partner list of
        // Pair is filled.
        Alone = Enter(Doubles, Cid);
    }
    TEvent* Doubles;
    TPlayer *Ann, *Bob, *Cid;
    TEntry *Pair, *Alone;
    // The odd 15 seconds show whether the Now button keeps seconds or drops them.
    ScopedClock Clock{QDateTime(QDate(2026, 5, 2), QTime(9, 30, 15))};
};
} // namespace

TEST_F(EntryPropertiesTest, LoadsTheEntryAndOffersItsPartners)
{
    Pair->FAcceptType = 12;
    Pair->FAcceptPosition = 7;
    TfrmEntryProperties d;
    d.SetEntry(Pair);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Entry Properties"));
    EXPECT_EQ(d.edtName->text(), Ann->FormatName());
    EXPECT_EQ(d.edtEvent->text(), Doubles->FullName());
    EXPECT_EQ(ChoiceTexts(d.cbAccept), QStringList({"<None>", "Main", "Qual", "PreQ", "Res"}));
    EXPECT_EQ(d.cbAccept->currentText(), QStringLiteral("PreQ"));
    EXPECT_EQ(d.edtAcceptPosition->value(), 7);
    // The lone player and the current partner, by name; the current partner chosen.
    EXPECT_EQ(ChoiceTexts(d.cbPartner), QStringList({"<None>", "<Partner Wanted>", Bob->LFName(), Cid->LFName()}));
    EXPECT_EQ(d.cbPartner->currentText(), Bob->LFName());
    EXPECT_TRUE(d.cbPartner->isEnabled());
    ASSERT_EQ(d.lvStageEntries->topLevelItemCount(), 1);
    // isHidden reads the widget's own flag. isVisible would be false for every widget here, since
    // the dialog itself is not on screen.
    EXPECT_TRUE(d.btnPrevious->isHidden());
    EXPECT_TRUE(d.btnNext->isHidden());

    // An accept type that is no item shows no order and writes 0.
    Pair->FAcceptType = 5;
    // Loading the same entry again must refresh the fields, so the changed accept type is picked
    // up without a new dialog.
    d.SetEntry(Pair);
    EXPECT_EQ(d.cbAccept->currentIndex(), -1);
    d.btnApply->click();
    EXPECT_EQ(Pair->FAcceptType, 0);
    // Apply also handles the partner box, but Bob is still chosen there, and an unchanged partner
    // must not be reported.
    EXPECT_TRUE(PartnerCalls.empty());
}

TEST_F(EntryPropertiesTest, AWithdrawalMomentIsWrittenOnlyWhenOneIsSet)
{
    TfrmEntryProperties d;
    d.SetEntry(Pair);
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // A withdrawal moment of 0.0 means none is set. Opening and accepting the dialog must not turn
    // the pickers' contents into a withdrawal.
    EXPECT_EQ(Pair->FWithDrawDate, 0.0);
    EXPECT_TRUE(Log.contains(QStringLiteral("SaveEntry")));

    TfrmEntryProperties now;
    now.SetEntry(Pair);
    now.btnNow->click();
    now.btnOK->click();
    // A TDateTime counts days, with the time of day as the fraction, so date and time are simply
    // added.
    EXPECT_EQ(Pair->FWithDrawDate, EncodeDate(2026, 5, 2) + EncodeTime(9, 30, 15, 0));

    // A stored moment is written back from the pickers.
    TfrmEntryProperties again;
    again.SetEntry(Pair);
    // Only the time picker is touched. The date has to come from the stored 2 May, and the seconds
    // go from 15 to 0 because the new time has none.
    again.dtWithdrawTime->setTime(QTime(11, 0));
    again.btnOK->click();
    EXPECT_EQ(Pair->FWithDrawDate, EncodeDate(2026, 5, 2) + EncodeTime(11, 0, 0, 0));
}

TEST_F(EntryPropertiesTest, PartnerChoicesReachTheMainWindowOnlyForANewPartner)
{
    // "<Partner Wanted>" (any case) for an entry without partner sets only the flag.
    TfrmEntryProperties alone;
    alone.SetEntry(Alone);
    // Item 1 is "<Partner Wanted>" in the list as filled. Rewriting its text in lower case shows
    // that the choice is recognised whatever its case.
    alone.cbPartner->setItemText(1, QStringLiteral("<partner wanted>"));
    alone.cbPartner->setCurrentIndex(1);
    alone.btnOK->click();
    EXPECT_TRUE(PartnerCalls.empty());
    EXPECT_TRUE(Alone->FPartnerWanted);

    // "<None>" for a pair takes the partner away.
    TfrmEntryProperties pair;
    pair.SetEntry(Pair);
    // Item 0 is "<None>". Pair has Bob, so this is a real change and must be reported with a null
    // new partner.
    pair.cbPartner->setCurrentIndex(0);
    pair.btnOK->click();
    ASSERT_EQ(PartnerCalls.size(), 1u);
    EXPECT_EQ(PartnerCalls[0].Entry, Pair);
    EXPECT_EQ(PartnerCalls[0].Player, Ann);
    EXPECT_FALSE(PartnerCalls[0].PartnerWanted);
    EXPECT_EQ(PartnerCalls[0].NewPartner, nullptr);

    // A new partner goes with the wanted flag of the choice.
    TfrmEntryProperties other;
    other.SetEntry(Pair);
    // The recorded calls add up over the dialogs of one test, so this one is expected at index 1.
    // Cid can be found because his own entry has no partner.
    other.cbPartner->setCurrentIndex(other.cbPartner->findText(Cid->LFName()));
    other.btnApply->click();
    ASSERT_EQ(PartnerCalls.size(), 2u);
    EXPECT_EQ(PartnerCalls[1].NewPartner, Cid);
}

TEST_F(EntryPropertiesTest, PreviousAndNextSaveAndWalkTheHandedList)
{
    TEntry* third = Enter(Doubles, NewPlayer(QStringLiteral("Dee"), gdWomen));
    QTreeWidget list;
    for (TEntry* e : {Pair, Alone, third}) {
        auto* item = new QTreeWidgetItem(&list);
        // The dialog gets the entry of a row from this role, as a pointer stored in an integer.
        // Role and type have to match what the dialog reads.
        item->setData(0, Qt::UserRole + 1, QVariant::fromValue(reinterpret_cast<quintptr>(e)));
    }
    // Walking starts from the list's current row, so that row must be the one whose entry is
    // loaded.
    list.setCurrentItem(list.topLevelItem(0));
    TfrmEntryProperties d;
    d.SetEntry(Pair);
    d.SetListview(&list);
    EXPECT_FALSE(d.btnNext->isHidden());
    d.edtAcceptPosition->setValue(3);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and be sent again to the plain dialog further down.
    QApplication::sendEvent(&d, &down);
    // The value 3 lands in Pair, not in Alone: the fields are saved before the next entry is
    // loaded.
    EXPECT_EQ(Pair->FAcceptPosition, 3);
    EXPECT_EQ(d.Entry, Alone);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(1));
    d.btnNext->click();
    EXPECT_EQ(d.Entry, third);
    // The last row: saved, and the dialog stays.
    d.edtAcceptPosition->setValue(9);
    d.btnNext->click();
    EXPECT_EQ(d.Entry, third);
    EXPECT_EQ(third->FAcceptPosition, 9);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(&d, &up);
    // From the third row, page up goes back one row to Alone, and the list's selection moves along
    // with it.
    EXPECT_EQ(d.Entry, Alone);
    EXPECT_TRUE(list.topLevelItem(1)->isSelected());

    // Without a list the keys only save.
    TfrmEntryProperties plain;
    plain.SetEntry(Pair);
    plain.edtAcceptPosition->setValue(5);
    QApplication::sendEvent(&plain, &down);
    EXPECT_EQ(plain.Entry, Pair);
    EXPECT_EQ(Pair->FAcceptPosition, 5);
}

TEST_F(EntryPropertiesTest, RecentFormReplacesTheWithdrawalInItsOrganisation)
{
    // Set before the dialog is built, since the dialog chooses between the recent form panel and
    // the withdrawal page by organisation.
    T->FOrganization = KOrganizationLTA;
    Pair->FRecentForm = 0;
    TfrmEntryProperties d;
    d.SetEntry(Pair);
    EXPECT_FALSE(d.pnlRecentForm->isHidden());
    EXPECT_FALSE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.tsWithdrawal)));
    // A recent form of 0 is shown as an empty field. The other way round, text that is no number
    // is stored as 0, as "many" shows below.
    EXPECT_EQ(d.edtRecentForm->text(), QString());
    d.edtRecentForm->setText(QStringLiteral("42"));
    d.btnApply->click();
    EXPECT_EQ(Pair->FRecentForm, 42);
    d.edtRecentForm->setText(QStringLiteral("many"));
    d.btnApply->click();
    EXPECT_EQ(Pair->FRecentForm, 0);

    T->FOrganization = 0;
    TfrmEntryProperties other;
    // No entry is loaded into this dialog, so the layout must already be settled by its
    // constructor.
    EXPECT_TRUE(other.pnlRecentForm->isHidden());
    EXPECT_TRUE(other.PageControl1->isTabVisible(other.PageControl1->indexOf(other.tsWithdrawal)));
}

TEST_F(EntryPropertiesTest, ADoubleClickOnAStageOpensItsDialogAndTheListFollows)
{
    TStageEntry* place = Pair->FStageEntries->GetStageEntry(0);
    TfrmEntryProperties d;
    d.SetEntry(Pair);
    ASSERT_EQ(d.lvStageEntries->topLevelItemCount(), 1);
    EXPECT_EQ(d.lvStageEntries->topLevelItem(0)->text(2), QString());
    // The double click opens a modal dialog and would block, so the second function operates that
    // dialog while the first is still waiting. The result is the number of dialogs opened.
    const int opened = WithModalDialogs(
        [&] { emit d.lvStageEntries->itemDoubleClicked(d.lvStageEntries->topLevelItem(0), 0); },
        [](QDialog* dialog) {
            ASSERT_EQ(dialog->objectName(), QStringLiteral("frmStageEntryProperties"));
            dialog->findChild<QLineEdit*>(QStringLiteral("edtSeed1"))->setText(QStringLiteral("2"));
            dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(place->FSeed1, 2);
    // Column 2 shows the seed, empty while there is none. It has to be refreshed after the inner
    // dialog closes, without loading the entry again.
    EXPECT_EQ(d.lvStageEntries->topLevelItem(0)->text(2), QStringLiteral("2"));
}
