/*
 * Tests the club and district forms, the club properties dialog and the club picker on a small
 * tournament. The fixture fills T with clubs, players and a district; the tests then drive the
 * real widgets and compare lists, model objects and results. Log gathers the names of the save and
 * delete calls, and Prompts records messages and supplies prepared answers. Both keep growing
 * within a test, so they are cleared before a step whose entries are compared as a whole. Dialogs
 * that block are worked from a callback given to WithModalDialogs.
 */
#include "players/Clubs.h"
#include "players/ClubProperties.h"
#include "players/DistrictProperties.h"
#include "players/SelectClub.h"

#include "foundation/Helpers.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/finance/Finance.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "players/PaymentProperties.h"
#include "tests/players/PlayersFixture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {
// The texts come in the order shown, so a comparison with the result checks sorting and filtering
// along with the content.
QStringList Column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// The text must match exactly one row in column 0, case included. The item is made both current
// and selected, as the tests look at each of the two states. A failed ASSERT leaves only this
// helper, not the test that called it.
void SelectText(QTreeWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
}

// Looks a widget up by its object name, so renaming a widget in a dialog breaks these tests.
// EXPECT is used because ASSERT cannot stand in a function that returns a value; after a miss the
// caller receives null.
template <class T> T* Child(QDialog* dialog, const char* name)
{
    T* child = dialog->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Three clubs cover the cases that matter: one with three players, one with one player and a
// district, and one with neither but with an id.
class ClubsTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        // Names are added out of order, with mixed case and an accent. A plain comparison by
        // character code would leave "alder LTC" last, while the forms must list it first.
        Muller = AddClub(QStringLiteral("MÜLLER TC"));
        Muller->FClubID = QStringLiteral("M1");
        Oak = AddClub(QStringLiteral("Oak Park"));
        Alder = AddClub(QStringLiteral("alder LTC"));
        North = T->Districts->Add();
        North->FName = QStringLiteral("North");
        North->FCode = QStringLiteral("N");
        // Links both sides: the club gets the district, and the district's own list gets the club,
        // which later blocks its deletion.
        Oak->SetDistrict(North);
        for (const char* name : {"Ames", "Baker", "Clark"})
            AddPlayer(QString::fromLatin1(name))->SetClub(Alder);
        AddPlayer(QStringLiteral("Dunn"))->SetClub(Oak);
    }
    TClub* Muller;
    TClub* Oak;
    TClub* Alder;
    TDistrict* North;
};
} // namespace

TEST_F(ClubsTest, ListsEveryClubSortedByNameWithIdDistrictAndPlayerCount)
{
    TfrmClub form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Clubs"));
    EXPECT_EQ(form.lvClub->columnCount(), 4);
    EXPECT_EQ(Column(form.lvClub, 0), (QStringList{"alder LTC", "MÜLLER TC", "Oak Park"}));
    EXPECT_EQ(Column(form.lvClub, 1), (QStringList{"", "M1", ""}));
    EXPECT_EQ(Column(form.lvClub, 2), (QStringList{"", "", "N"}));
    EXPECT_EQ(Column(form.lvClub, 3), (QStringList{"3", "0", "1"}));
    // ClubList stands for the rows shown, not the clubs of the tournament; the search test below
    // sees it shrink with the filter.
    EXPECT_EQ(form.ClubList->Count(), 3);
    EXPECT_EQ(Column(form.lvDistrict, 0), QStringList{"North"});
}

TEST_F(ClubsTest, FindsByAnyPartOfTheNameIgnoringCaseAccentsAndSurroundingBlanks)
{
    TfrmClub form;
    struct Case {
        const char* Typed;
        QStringList Shown;
    };
    // Accents are ignored in both directions, blanks around the typed text are dropped, and "tc"
    // is also found inside "LTC". An empty search brings the full list back.
    const Case cases[] = {{"muller", {"MÜLLER TC"}},
                          {"  tc ", {"alder LTC", "MÜLLER TC"}},
                          {"Müll", {"MÜLLER TC"}},
                          {"park", {"Oak Park"}},
                          {"xyz", {}},
                          {"", {"alder LTC", "MÜLLER TC", "Oak Park"}}};
    for (const Case& c : cases) {
        // Setting the text in code emits textChanged but not textEdited, and the filter must
        // already react to that.
        form.edtClub->setText(QString::fromUtf8(c.Typed));
        EXPECT_EQ(Column(form.lvClub, 0), c.Shown) << c.Typed;
        EXPECT_EQ(form.ClubList->Count(), c.Shown.size());
    }
}

TEST_F(ClubsTest, JudoShowsFeeAndDueBlankWhenNothingIsOwed)
{
    T->FSport = spJudo;
    T->FFeeType = feeSumOfEventFees;
    TEvent* event = T->Events->Add();
    event->FFee = Currency(25);
    TEntry* entry = T->Entries->Add();
    entry->SetEvent(event);
    // Oak's only player enters the event, so that club owes 25 and the two others owe nothing.
    // Their cells must then be blank instead of showing a zero amount.
    entry->SetPlayer1(Oak->FPlayers->GetPlayer(0));
    TfrmClub form;
    ASSERT_EQ(form.lvClub->columnCount(), 6);
    EXPECT_EQ(form.lvClub->headerItem()->text(4), QStringLiteral("Fee"));
    EXPECT_EQ(form.lvClub->headerItem()->text(5), QStringLiteral("Due"));
    EXPECT_EQ(Column(form.lvClub, 4), (QStringList{"", "", CurrencyToText(Currency(25))}));
    EXPECT_EQ(Column(form.lvClub, 5), (QStringList{"", "", CurrencyToText(Currency(25))}));
    // The sport is changed before the second form is built. The first keeps the width it got with
    // the columns for fee and amount due, and the difference of 144 is the room they take.
    T->FSport = spTennis;
    TfrmClub tennis;
    EXPECT_EQ(form.width() - tennis.width(), 144);
}

TEST_F(ClubsTest, NewThenCancelLeavesNoClubAndNewWithANameKeepsItSelected)
{
    TfrmClub form;
    // The dialog runs modally inside NewClub, so the callback has to close it; otherwise the call
    // would not return. The result is the number of dialogs that appeared.
    const int dialogs =
        PlayersTest::WithModalDialogs([&] { form.NewClub(); },
                                      [](QDialog* dialog) {
                                          EXPECT_EQ(dialog->objectName(), QStringLiteral("frmClubProperties"));
                                          Child<QPushButton>(dialog, "btnCancel")->click();
                                      });
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(T->Clubs->Count(), 3);
    // Cancelling leaves a deletion in the log and no save: the club is already in the tournament
    // while its dialog is open, and is taken out again.
    EXPECT_EQ(Log, QStringList{"DeleteClub"});

    // An empty name keeps the dialog open; a name lets OK through.
    QStringList messages;
    Log.clear();
    PlayersTest::WithModalDialogs([&] { form.NewClub(); },
                                  [&](QDialog* dialog) {
                                      Child<QPushButton>(dialog, "btnOK")->click();
                                      EXPECT_TRUE(dialog->isVisible());
                                      // The messages are copied while the dialog is still open, to
                                      // show that the refusal came from the first click on OK.
                                      messages = Prompts->Messages;
                                      Child<QLineEdit>(dialog, "edtName")->setText(QStringLiteral("  Birch  "));
                                      Child<QPushButton>(dialog, "btnOK")->click();
                                  });
    EXPECT_EQ(messages, QStringList{"Please enter a name for this club."});
    EXPECT_EQ(T->Clubs->Count(), 4);
    // The refused click must not have saved anything, so a single SaveClub stands in the log. The
    // name was stored without the blanks around it.
    EXPECT_EQ(Log, QStringList{"SaveClub"});
    ASSERT_NE(form.lvClub->currentItem(), nullptr);
    EXPECT_EQ(form.lvClub->currentItem()->text(0), QStringLiteral("Birch"));
    EXPECT_TRUE(form.lvClub->currentItem()->isSelected());
}

TEST_F(ClubsTest, DeleteRefusesAClubWithPlayersAndAsksBeforeDeletingAnother)
{
    TfrmClub form;
    SelectText(form.lvClub, QStringLiteral("alder LTC"));
    // A club with players is refused with an error at once, without a question.
    form.DeleteClub();
    EXPECT_EQ(Prompts->Messages, QStringList{"This club still has players assigned"});
    EXPECT_EQ(Prompts->Types.back(), TMsgDlgType::mtError);
    EXPECT_EQ(T->Clubs->Count(), 3);

    Prompts->Messages.clear();
    // One answer is prepared and used up by the first question. The second call of DeleteClub
    // finds none left and is answered in favour of deleting.
    Prompts->Answers = {mrNo};
    SelectText(form.lvClub, QStringLiteral("MÜLLER TC"));
    form.DeleteClub();
    EXPECT_EQ(Prompts->Messages, QStringList{"Are you sure you want to delete club MÜLLER TC?"});
    EXPECT_EQ(T->Clubs->Count(), 3);
    form.DeleteClub();
    EXPECT_EQ(T->Clubs->Count(), 2);
    EXPECT_EQ(Log, QStringList{"DeleteClub"});
    EXPECT_EQ(Column(form.lvClub, 0), (QStringList{"alder LTC", "Oak Park"}));
}

TEST_F(ClubsTest, MergeMovesAndSavesThePickedClubsPlayersThenDeletesIt)
{
    // A team is a TPlayer too but is held in T->Teams, and its club does not count it among its
    // players. The merge has to look for teams separately.
    TPlayer* team = T->Teams->Add();
    team->FPlayerType = pkTeam;
    team->SetClub(Alder);
    // The payment belongs to the club itself, not to one of its players.
    TPayment* paid = T->Payments->Add();
    paid->SetClub(Alder);
    paid->FAmount = Currency(40);

    TfrmClub form;
    form.MergeClub();
    EXPECT_EQ(Prompts->Messages, QStringList{"Please select a club"});

    SelectText(form.lvClub, QStringLiteral("Oak Park"));
    // Picking the selected club itself changes nothing.
    PlayersTest::WithModalDialogs([&] { form.MergeClub(); },
                                  [&](QDialog* dialog) {
                                      auto* picker = qobject_cast<TfrmSelectClub*>(dialog);
                                      ASSERT_NE(picker, nullptr);
                                      SelectText(picker->lvClub, QStringLiteral("Oak Park"));
                                      picker->btnOK->click();
                                  });
    EXPECT_EQ(T->Clubs->Count(), 3);
    // Choosing the same club must stop before any move, since the merge would otherwise end by
    // deleting the club that should be kept.
    EXPECT_TRUE(Log.isEmpty());

    // The players are noted before the merge, because the merge deletes Alder and its list can no
    // longer be read afterwards.
    const std::vector<TPlayer*> moved{Alder->FPlayers->GetPlayer(0), Alder->FPlayers->GetPlayer(1),
                                      Alder->FPlayers->GetPlayer(2)};
    PlayersTest::WithModalDialogs([&] { form.MergeClub(); },
                                  [&](QDialog* dialog) {
                                      auto* picker = qobject_cast<TfrmSelectClub*>(dialog);
                                      ASSERT_NE(picker, nullptr);
                                      SelectText(picker->lvClub, QStringLiteral("alder LTC"));
                                      picker->btnOK->click();
                                  });
    EXPECT_EQ(T->Clubs->Count(), 2);
    EXPECT_EQ(T->Clubs->FindName(QStringLiteral("alder LTC")), nullptr);
    for (TPlayer* player : moved)
        EXPECT_EQ(player->FClub, Oak);
    // One player of its own plus the three moved ones; the team is not in this count.
    EXPECT_EQ(Oak->FPlayers->Count(), 4);
    EXPECT_EQ(Log.count(QStringLiteral("SavePlayer")), 3);
    EXPECT_EQ(Log.count(QStringLiteral("SaveTeam")), 1);
    // The deletion comes last, after the players and the team have been saved with their new club,
    // so no stored record refers to a club that is already gone.
    EXPECT_EQ(Log.last(), QStringLiteral("DeleteClub"));
    // The team and the payment stay with the kept club instead of losing theirs.
    EXPECT_EQ(team->FClub, Oak);
    EXPECT_EQ(paid->FClub, Oak);
    EXPECT_EQ(Oak->FPayments->Count(), 1);
    // The payment changes its club; deleting it together with the old club would lose the 40 paid.
    EXPECT_FALSE(Log.contains(QStringLiteral("DeletePayment")));
    EXPECT_EQ(Column(form.lvClub, 0), (QStringList{"MÜLLER TC", "Oak Park"}));
    EXPECT_EQ(Column(form.lvClub, 3), (QStringList{"0", "4"}));
}

TEST_F(ClubsTest, OkHandsOverTheSelectedClubOrSaysToSelectOne)
{
    TfrmClub form;
    // Without a selection OK only shows the message and the form is not accepted.
    form.btnOK->click();
    EXPECT_EQ(Prompts->Messages, QStringList{"Please select a club"});
    EXPECT_NE(form.result(), QDialog::Accepted);
    SelectText(form.lvClub, QStringLiteral("Oak Park"));
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The caller takes the choice from the Club field after the form has been accepted.
    EXPECT_EQ(form.Club, Oak);
}

TEST_F(ClubsTest, DistrictsAreFoundByPrefixAddedEditedAndDeletedWhenEmpty)
{
    TDistrict* south = T->Districts->Add();
    south->FName = QStringLiteral("South");
    TfrmClub form;
    form.edtDistrict->setText(QString());
    form.edtDistrict->setText(QStringLiteral("so"));
    // Setting the text in code does not emit textEdited, which stands for typing by the user, so
    // the signal is sent by hand.
    emit form.edtDistrict->textEdited(QStringLiteral("so"));
    ASSERT_NE(form.lvDistrict->currentItem(), nullptr);
    // The search ignores case and moves the current row without filtering, which is why both
    // districts are still listed below.
    EXPECT_EQ(form.lvDistrict->currentItem()->text(0), QStringLiteral("South"));

    // Edited and cancelled: still listed with its stored values.
    SelectText(form.lvDistrict, QStringLiteral("North"));
    PlayersTest::WithModalDialogs([&] { form.EditDistrict(); },
                                  [](QDialog* dialog) {
                                      Child<QLineEdit>(dialog, "edtName")->setText(QStringLiteral("Changed"));
                                      Child<QPushButton>(dialog, "btnCancel")->click();
                                  });
    EXPECT_EQ(Column(form.lvDistrict, 0), (QStringList{"North", "South"}));
    EXPECT_EQ(form.lvDistrict->currentItem()->text(0), QStringLiteral("North"));

    // North has a club: it stays.
    form.DeleteDistrict();
    // Oak belongs to North, so the deletion is refused without a question.
    EXPECT_EQ(Prompts->Messages, QStringList{"This district still has clubs assigned"});
    Prompts->Messages.clear();
    SelectText(form.lvDistrict, QStringLiteral("South"));
    // South has no clubs, so the question is asked. No answer is prepared, and the deletion goes
    // ahead.
    form.DeleteDistrict();
    EXPECT_EQ(Prompts->Messages, QStringList{"Are you sure you want to delete district South?"});
    EXPECT_EQ(T->Districts->Count(), 1);

    // The log still holds entries of the steps above, and the check below expects the save alone.
    Log.clear();
    PlayersTest::WithModalDialogs([&] { form.NewDistrict(); },
                                  [](QDialog* dialog) {
                                      Child<QLineEdit>(dialog, "edtName")->setText(QStringLiteral("East"));
                                      Child<QLineEdit>(dialog, "edtCode")->setText(QStringLiteral("E"));
                                      Child<QLineEdit>(dialog, "edtAbbreviation")->setText(QStringLiteral(" Ea "));
                                      Child<QPushButton>(dialog, "btnOK")->click();
                                  });
    EXPECT_EQ(Log, QStringList{"SaveDistrict"});
    ASSERT_EQ(T->Districts->Count(), 2);
    // The abbreviation is stored without its blanks.
    EXPECT_EQ(T->Districts->FindName(QStringLiteral("East"))->FAbbreviation, QStringLiteral("Ea"));
    EXPECT_EQ(form.lvDistrict->currentItem()->text(0), QStringLiteral("East"));
    PlayersTest::WithModalDialogs([&] { form.NewDistrict(); },
                                  [](QDialog* dialog) { Child<QPushButton>(dialog, "btnCancel")->click(); });
    // The count is 2 as before: the cancelled district does not stay in the tournament.
    EXPECT_EQ(T->Districts->Count(), 2);
}

TEST_F(ClubsTest, ClubDialogLoadsAndWritesItsFieldsAndDistrict)
{
    // Set before the dialog is built, because the caption of the state field is expected to read
    // "County:" for this value.
    T->FOrganization = 17;
    TDistrict* west = T->Districts->Add();
    west->FName = QStringLiteral("west");
    Oak->FAbbreviation = QStringLiteral("OP");
    Oak->FState = QStringLiteral("Kent");
    Oak->FMemo = QStringLiteral("memo");
    TfrmClubProperties form;
    form.SetClub(Oak);
    EXPECT_EQ(form.lblState->text(), QStringLiteral("County:"));
    QStringList districts;
    for (int i = 0; i < form.cbDistrict->count(); ++i)
        districts << form.cbDistrict->itemText(i);
    // The entry for no district stands first and the names follow in order, without capitals
    // taking precedence. Index 2 is therefore west, and index 0 clears the district.
    EXPECT_EQ(districts, (QStringList{"<None>", "North", "west"}));
    EXPECT_EQ(form.cbDistrict->currentText(), QStringLiteral("North"));
    EXPECT_EQ(form.edtAbbreviation->text(), QStringLiteral("OP"));
    EXPECT_EQ(form.edtState->text(), QStringLiteral("Kent"));
    EXPECT_EQ(form.ClubMemo->toPlainText(), QStringLiteral("memo"));
    EXPECT_EQ(form.PageControl1->indexOf(form.tsFee), -1); // not a judo tournament

    // Name and abbreviation lose the blanks around them when stored, while the club id is kept
    // exactly as typed.
    form.edtName->setText(QStringLiteral(" Oak Park 2 "));
    form.edtAbbreviation->setText(QStringLiteral(" O2 "));
    form.edtClubID->setText(QStringLiteral(" 77 "));
    form.cbDistrict->setCurrentIndex(2);
    form.edtCity->setText(QStringLiteral("Leeds"));
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Oak->FName, QStringLiteral("Oak Park 2"));
    EXPECT_EQ(Oak->FAbbreviation, QStringLiteral("O2"));
    EXPECT_EQ(Oak->FClubID, QStringLiteral(" 77 "));
    EXPECT_EQ(Oak->FDistrict, west);
    // Changing the district must also take the club out of the old district's list, or North would
    // still count as in use.
    EXPECT_EQ(North->FClubs->Count(), 0);
    EXPECT_EQ(Oak->FCity, QStringLiteral("Leeds"));

    TfrmClubProperties none;
    // A new dialog loads the club with the district just stored. Apply writes the fields like OK
    // does, without the dialog having to be closed.
    none.SetClub(Oak);
    none.cbDistrict->setCurrentIndex(0);
    none.btnApply->click();
    EXPECT_EQ(Oak->FDistrict, nullptr);
}

TEST_F(ClubsTest, JudoClubPaymentsAreAddedAtTheAmountDueAndDiscardedOnCancel)
{
    T->FSport = spJudo;
    T->FFeeType = feeSumOfEventFees;
    TEvent* event = T->Events->Add();
    event->FFee = Currency(30);
    TEntry* entry = T->Entries->Add();
    entry->SetEvent(event);
    entry->SetPlayer1(Oak->FPlayers->GetPlayer(0));
    TfrmClubProperties form;
    form.SetClub(Oak);
    // A page that is not part of the tab control has the index -1, so this checks that the fee
    // page is present for judo.
    ASSERT_NE(form.PageControl1->indexOf(form.tsFee), -1);
    EXPECT_EQ(form.lblEntryFee->text(), CurrencyToText(Currency(30)));
    EXPECT_EQ(form.lblBalanceDue->text(), CurrencyToText(Currency(30)));

    PlayersTest::WithModalDialogs([&] { form.AddPayment(); },
                                  [](QDialog* dialog) {
                                      auto* payment = qobject_cast<TfrmPaymentProperties*>(dialog);
                                      ASSERT_NE(payment, nullptr);
                                      // A new payment starts with the open balance, here the full
                                      // fee of 30 because nothing has been paid yet.
                                      EXPECT_EQ(payment->edtAmount->text(), QStringLiteral("30.00"));
                                      EXPECT_EQ(payment->cbPaymentType->currentText(), QStringLiteral("Cash"));
                                      EXPECT_EQ(payment->lblPayer->text(), QStringLiteral("Oak Park"));
                                      payment->btnCancel->click();
                                  });
    // A cancelled payment must be gone from the club's list and from the tournament's list.
    EXPECT_EQ(Oak->FPayments->Count(), 0);
    EXPECT_EQ(T->Payments->Count(), 0);

    PlayersTest::WithModalDialogs([&] { form.AddPayment(); },
                                  [](QDialog* dialog) {
                                      auto* payment = qobject_cast<TfrmPaymentProperties*>(dialog);
                                      ASSERT_NE(payment, nullptr);
                                      payment->edtAmount->setText(QStringLiteral("20"));
                                      payment->btnOK->click();
                                  });
    ASSERT_EQ(Oak->FPayments->Count(), 1);
    EXPECT_EQ(form.lvPayments->topLevelItemCount(), 1);
    EXPECT_TRUE(form.lvPayments->topLevelItem(0)->isSelected());
    EXPECT_EQ(form.lvPayments->topLevelItem(0)->text(2), QStringLiteral("Cash"));
    EXPECT_EQ(form.lblPaid->text(), CurrencyToText(Currency(20)));
    // The amount typed replaces the suggested one, and 30 - 20 leaves 10 due.
    EXPECT_EQ(form.lblBalanceDue->text(), CurrencyToText(Currency(10)));

    // The new payment is still selected, so DeletePayment works on it. The prepared No keeps it;
    // the second call has no answer prepared and removes it.
    Prompts->Answers = {mrNo};
    form.DeletePayment();
    EXPECT_EQ(Oak->FPayments->Count(), 1);
    form.DeletePayment();
    EXPECT_EQ(Prompts->Messages.last(), QStringLiteral("Are you sure you want to delete this payment?"));
    EXPECT_EQ(Oak->FPayments->Count(), 0);
    EXPECT_EQ(form.lvPayments->topLevelItemCount(), 0);
    // With the payment gone the full fee is due again, so the balance is worked out anew after a
    // deletion.
    EXPECT_EQ(form.lblBalanceDue->text(), CurrencyToText(Currency(30)));
}

TEST_F(ClubsTest, ClubPickerFindsByPrefixMovesWithTheKeysAndChoosesOnlyASelection)
{
    TfrmSelectClub picker;
    EXPECT_EQ(Column(picker.lvClub, 0), (QStringList{"alder LTC", "MÜLLER TC", "Oak Park"}));
    picker.btnOK->click();
    EXPECT_NE(picker.result(), QDialog::Accepted);
    // OK without a selection leaves the picker unaccepted and Club null, so a caller cannot take a
    // row that was not chosen.
    EXPECT_EQ(picker.Club, nullptr);

    picker.edtFind->setText(QStringLiteral("OA"));
    // As with the district search, the signal for typing is sent by hand. "OA" finds "Oak Park"
    // without regard to case.
    emit picker.edtFind->textEdited(QStringLiteral("OA"));
    EXPECT_EQ(picker.lvClub->currentItem()->text(0), QStringLiteral("Oak Park"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The key goes to the search field, not the list: the field must pass the arrow keys on, so
    // that the user can move through the rows while typing.
    QApplication::sendEvent(picker.edtFind, &down);
    EXPECT_EQ(picker.lvClub->currentItem()->text(0), QStringLiteral("Oak Park")); // the last row stays
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // From the last row, index 2, one step up leads to index 1, MÜLLER TC. The row reached by key
    // counts as selected, so OK accepts it.
    QApplication::sendEvent(picker.edtFind, &up);
    EXPECT_EQ(picker.lvClub->currentItem()->text(0), QStringLiteral("MÜLLER TC"));
    picker.btnOK->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.Club, Muller);
}
