// The player dialog's Fee page, ranking-category panel, Messages page and Code Violations page: the figures,
// the records the pages add through their dialogs (answered here by scoped launchers), and what a cancelled
// dialog leaves behind.
#include "dialogs/DialogLaunchers.h"
#include "foundation/Helpers.h"
#include "platform/ui/Launchers.h"
#include "platform/system/Edition.h"
#include "players/RankingEntryProperties.h"
#include "players/properties/MedicalCertificateLauncher.h"
#include "tests/players/properties/PlayerDialogFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// The row must exist: topLevelItem returns null past the end and the result is dereferenced below.
// The tests assert the row count first for that reason.
QStringList PageRowTexts(const QTreeWidget* list, int row)
{
    QStringList texts;
    const QTreeWidgetItem* item = list->topLevelItem(row);
    // The width comes from the list and not from the item, so a cell without text still gives an
    // entry. The "Parking" row reads as {"Parking", "", ""}.
    for (int c = 0; c < list->columnCount(); ++c)
        texts << item->text(c);
    return texts;
}

// Takes whole units. Expected captions are built from it through CurrencyToText, so the checks
// compare amounts and don't spell out how money is written.
Currency PageMoney(int units)
{
    return Currency::FromDouble(units);
}
} // namespace

// Adds to the base fixture the log handlers for code violations and ranking entries, and the
// builders for a player whose fees are known in advance. GoogleTest makes a new object for each
// test, so nothing a test puts into the members carries over to the next.
class PlayerPagesTest : public PlayerDialogTest {
  protected:
    void SetUp() override
    {
        // The base goes first, so the handlers assigned below can't be replaced by anything it
        // sets on T.
        PlayerDialogTest::SetUp();
        // The handlers note a name and ignore the record, so Log proves that a save or delete was
        // requested, not which record it concerned.
        T->FOnSaveCodeViolation = [this](TCodeViolation*) { Log << "SaveCodeViolation"; };
        T->FOnDeleteCodeViolation = [this](TCodeViolation*) { Log << "DeleteCodeViolation"; };
        T->FOnDeleteRankingEntry = [this](TRankingEntry*) { Log << "DeleteRankingEntry"; };
    }
    // The field type decides how an answer is shown, as the summary test reads it back: 1 gives
    // the quantity, 2 the text, 3 a yes or no.
    TEntryFormItem* AddItem(const QString& name, int fieldType, int fee)
    {
        TEntryFormItem* item = T->EntryFormItems->Add();
        item->FFieldName = name;
        item->FFieldType = fieldType;
        item->FFee = PageMoney(fee);
        return item;
    }
    // Links one item to one player. Quantity and text are both stored, whatever the item's type;
    // type 3 with quantity 0 shows "No", whereas an item without such a record shows an empty
    // cell.
    void Answer(TPlayer* player, TEntryFormItem* item, int quantity, const QString& text = QString())
    {
        TPlayerEntryFormItem* answer = T->PlayerEntryFormItems->Add();
        answer->SetEntryFormItem(item);
        answer->SetPlayer(player);
        answer->FQuantity = quantity;
        answer->FText = text;
    }
    // Fee type 1 counted by matches: four entries, the first and third with a match; fees 10, 7, 5.
    TPlayer* PlayerWithFees()
    {
        T->FFeeType = feeNumberOfEvents;
        T->FFeeCalculation = fcBasedOnParticipation;
        // With two entries counted the fee is 10 + 7 = 17. The 5 belongs to a third counted entry,
        // so a count that took in the entries without a match would miss 17.
        T->FFee1 = PageMoney(10);
        T->FFee2 = PageMoney(7);
        T->FFee3 = PageMoney(5);
        TPlayer* p = NewPlayer(QStringLiteral("Baker"));
        for (int i = 0; i < 4; ++i) {
            TEntry* e = Enter(AddEvent(QStringLiteral("E%1").arg(i), gdMen), p);
            // True for i = 0 and i = 2. The match needs no players or score; its presence in the
            // entry's list is enough for the entry to count.
            if (i % 2 == 0)
                e->FMatches->Add(T->Matches->Add());
        }
        // The extra items come to 6: two shirts at 3 each. The note's 4 is not charged for a text,
        // the dinner's 20 not for quantity 0, and the parking's 2 not without an answer.
        Answer(p, AddItem(QStringLiteral("Shirts"), 1, 3), 2);
        Answer(p, AddItem(QStringLiteral("Note"), 2, 4), 0, QStringLiteral("vegetarian"));
        Answer(p, AddItem(QStringLiteral("Dinner"), 3, 20), 0);
        // Left without an answer on purpose: it is row 3 of the list, and the double-click test
        // needs an item whose answer has yet to be made.
        AddItem(QStringLiteral("Parking"), 3, 2);
        return p;
    }
    // As a member it is in force before SetUp runs and lasts for the whole test. A test that needs
    // another edition declares its own ScopedEdition in an inner scope.
    ScopedEdition Plain{0};
};

TEST_F(PlayerPagesTest, FeeSummaryCountsEntriesWithMatchesAndTheExtraItems)
{
    TPlayer* p = PlayerWithFees();
    auto d = Open(p);
    EXPECT_EQ(d->lblEntryFeeValue->text(), CurrencyToText(PageMoney(17))); // first fee + second fee
    EXPECT_EQ(d->lblExtraItemsValue->text(), CurrencyToText(PageMoney(6)));
    EXPECT_EQ(d->lblTotalFeeValue->text(), CurrencyToText(PageMoney(23)));
    // With no discount and no payment the balance equals the total, 17 + 6 = 23. The later tests
    // subtract from this figure.
    EXPECT_EQ(d->lblBalanceDueValue->text(), CurrencyToText(PageMoney(23)));
    ASSERT_EQ(d->lvEntryFormItems->topLevelItemCount(), 4);
    EXPECT_EQ(PageRowTexts(d->lvEntryFormItems, 0), (QStringList{"Shirts", "2", CurrencyToText(PageMoney(6))}));
    // The price column stays empty for an item that adds nothing, although this one has a fee of
    // 4.
    EXPECT_EQ(PageRowTexts(d->lvEntryFormItems, 1), (QStringList{"Note", "vegetarian", ""}));
    EXPECT_EQ(PageRowTexts(d->lvEntryFormItems, 2), (QStringList{"Dinner", "No", ""}));
    EXPECT_EQ(PageRowTexts(d->lvEntryFormItems, 3), (QStringList{"Parking", "", ""}));
}

// Follows one discount through the dialog: the typed figure drives the balance, the proposed
// payment and the receipt at once, while the player's own record keeps 3 throughout.
TEST_F(PlayerPagesTest, TypedDiscountStandsInUntilTheSaveStep)
{
    TPlayer* p = PlayerWithFees();
    // Set before Open, because the dialog takes its field texts from the player when it loads him.
    p->FDiscount = PageMoney(3);
    auto d = Open(p);
    EXPECT_EQ(d->edtDiscount->text(), QStringLiteral("3.00"));
    EXPECT_EQ(d->lblBalanceDueValue->text(), CurrencyToText(PageMoney(20)));

    d->edtDiscount->setText(QStringLiteral("100"));
    // 23 - 100 = -77. The balance is not cut off at zero, so a discount above the total shows as
    // money owed to the player.
    EXPECT_EQ(d->lblBalanceDueValue->text(), CurrencyToText(PageMoney(-77)));
    EXPECT_EQ(p->FDiscount, PageMoney(3));

    // "Add" proposes the negative due, as cash, for this player; cancelled, the payment goes again.
    Currency proposed;
    int method = 0;
    // Returning false plays the cancelled dialog. The amount and type are copied out during the
    // call, because the payment is deleted once the launcher has returned.
    TScopedLauncher<bool(QWidget*, TPayment*)> payment(PaymentPropertiesLauncher, [&](QWidget*, TPayment* pay) {
        proposed = pay->FAmount;
        method = pay->FPaymentType;
        EXPECT_EQ(pay->FPlayer, p);
        return false;
    });
    d->btnAddPayment->click();
    EXPECT_EQ(proposed, PageMoney(-77));
    EXPECT_EQ(method, 1);
    EXPECT_TRUE(p->FPayments->IsEmpty());
    // The payment exists before its dialog opens, so cancelling has to delete it again; the empty
    // list alone would not show that the delete handler was reached.
    EXPECT_TRUE(Log.contains("DeletePayment"));

    // The receipt prints with the typed discount and the stored one comes back afterwards.
    Currency printed;
    TScopedLauncher<void(const TPlayerList&, bool)> receipt(ReceiptLauncher, [&](const TPlayerList& players, bool) {
        // A failed ASSERT leaves just this lambda, not the test. printed would then keep its
        // initial value and the comparison after the click would fail too.
        ASSERT_EQ(players.Count(), 1);
        // Read while the receipt is being made: by the time the click returns, the player's
        // discount is 3 again.
        printed = players.Get(0)->FDiscount;
    });
    d->btnReceipt->click();
    EXPECT_EQ(printed, PageMoney(100));
    EXPECT_EQ(p->FDiscount, PageMoney(3));

    // Text that is no number counts as a discount of zero, giving 23. Falling back to the stored 3
    // would give 20.
    d->edtDiscount->setText(QStringLiteral("no number"));
    EXPECT_EQ(d->lblBalanceDueValue->text(), CurrencyToText(PageMoney(23)));

    d->btnCancel->click();
    EXPECT_EQ(p->FDiscount, PageMoney(3));
}

// The counterpart of the cancelled case: the same field, left through OK, reaches the player, and
// its decimal part survives.
TEST_F(PlayerPagesTest, OkWritesTheTypedDiscount)
{
    TPlayer* p = NewPlayer(QStringLiteral("Baker"));
    auto d = Open(p);
    d->edtDiscount->setText(QStringLiteral("12.5"));
    d->btnOK->click();
    EXPECT_EQ(p->FDiscount, Currency::FromDouble(12.5));
}

TEST_F(PlayerPagesTest, PaymentsAreListedAddedAndDeletedAfterConfirmation)
{
    TPlayer* p = PlayerWithFees();
    auto d = Open(p);
    // Plays a dialog left with OK. It sets the amount but not the payment type, so the "Cash" in
    // the row below is what the page itself proposed.
    TScopedLauncher<bool(QWidget*, TPayment*)> payment(PaymentPropertiesLauncher, [](QWidget*, TPayment* pay) {
        pay->FAmount = PageMoney(5);
        pay->Save();
        return true;
    });
    d->btnAddPayment->click();
    ASSERT_EQ(p->FPayments->Count(), 1);
    ASSERT_EQ(d->lvPayments->topLevelItemCount(), 1);
    EXPECT_TRUE(d->lvPayments->topLevelItem(0)->isSelected());
    // The first two columns are skipped; what remains is the payment type and the amount.
    EXPECT_EQ(PageRowTexts(d->lvPayments, 0).mid(2), (QStringList{"Cash", CurrencyToText(PageMoney(5))}));
    EXPECT_EQ(d->lblPaidValue->text(), CurrencyToText(PageMoney(5)));
    // 23 - 5 = 18: a payment lowers the balance as a discount does, and the label follows without
    // the dialog being reopened.
    EXPECT_EQ(d->lblBalanceDueValue->text(), CurrencyToText(PageMoney(18)));

    // Holds one answer, so it settles the first question. The second click finds the list used up
    // and the deletion goes ahead, which makes the same button show both outcomes.
    Prompts->Answers = {mrNo};
    d->btnDeletePayment->click();
    EXPECT_EQ(p->FPayments->Count(), 1);
    d->btnDeletePayment->click();
    EXPECT_EQ(Prompts->Messages.last(), QStringLiteral("Are you sure you want to delete this payment?"));
    EXPECT_TRUE(p->FPayments->IsEmpty());
    EXPECT_EQ(d->lvPayments->topLevelItemCount(), 0);
    EXPECT_EQ(d->lblPaidValue->text(), CurrencyToText(PageMoney(0)));
}

// Unlike a payment or a ranking entry, an answer made for the dialog is kept when the dialog is
// cancelled.
TEST_F(PlayerPagesTest, DoubleClickOnAnExtraItemMakesTheAnswerThatStaysAfterCancel)
{
    TPlayer* p = PlayerWithFees();
    auto d = Open(p);
    TPlayerEntryFormItem* opened = nullptr;
    TScopedLauncher<bool(QWidget*, TPlayerEntryFormItem*)> dialog(
        QStringLiteral("PlayerEntryFormItemProperties"), [&](QWidget*, TPlayerEntryFormItem* answer) {
            opened = answer;
            return false;
        });
    // The signal is emitted directly, so no mouse event or visible window is needed. Row 3 is
    // "Parking", the one item without an answer.
    emit d->lvEntryFormItems->itemDoubleClicked(d->lvEntryFormItems->topLevelItem(3), 0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->FPlayer, p);
    EXPECT_EQ(opened->FEntryFormItem->FFieldName, QStringLiteral("Parking"));
    // Three answers came from PlayerWithFees; the fourth was made by the double click, although
    // the launcher returned false.
    EXPECT_EQ(p->FPlayerEntryFormItems->Count(), 4);
    EXPECT_TRUE(Log.contains("SavePlayerEntryFormItem"));
}

TEST_F(PlayerPagesTest, RankingAddOffersTheGendersCategoriesAndCancelLeavesNone)
{
    // Set before Open, since the dialog chooses between the ranking fields and the category list
    // while it is being built.
    UseRankingCategories = true;
    for (const auto& [name, gender] : {std::pair{"Men", gdMen}, std::pair{"Women", gdWomen}}) {
        TRankingCategory* c = T->RankingCategories->Add();
        c->FName = QLatin1String(name);
        c->FGender = gender;
    }
    TPlayer* p = NewPlayer(QStringLiteral("Baker"), gdMen);
    auto d = Open(p);
    QStringList offered;
    bool ok = false;
    TScopedLauncher<bool(QWidget*, TRankingEntry*)> dialog(QStringLiteral("RankingEntryProperties"),
                                                          [&](QWidget*, TRankingEntry* entry) {
                                                              // Builds the real form without running it, so the
                                                              // choices offered are those the form itself fills in
                                                              // for this entry's player.
                                                              TfrmRankingEntryProperties form;
                                                              form.SetRankingEntry(entry);
                                                              // The launcher runs twice in this test; without
                                                              // clearing, the second run would add to the first
                                                              // run's names.
                                                              offered.clear();
                                                              for (int i = 0; i < form.cbCategory->count(); ++i)
                                                                  offered << form.cbCategory->itemText(i);
                                                              // ok is captured by reference, so one launcher plays
                                                              // the cancelled dialog first and the accepted one
                                                              // later.
                                                              if (ok) {
                                                                  entry->SetRankingCategory(
                                                                      T->RankingCategories->GetItem(0));
                                                                  entry->FRank = 4;
                                                              }
                                                              return ok;
                                                          });
    d->btnAddRanking->click();
    EXPECT_FALSE(offered.contains("Women"));
    EXPECT_TRUE(offered.contains("Men"));
    EXPECT_TRUE(p->FRankingEntries->IsEmpty());
    EXPECT_EQ(d->lvRankings->topLevelItemCount(), 0);

    ok = true;
    d->btnAddRanking->click();
    ASSERT_EQ(d->lvRankings->topLevelItemCount(), 1);
    EXPECT_EQ(PageRowTexts(d->lvRankings, 0).mid(0, 2), (QStringList{"Men", "4"}));

    d->lvRankings->topLevelItem(0)->setSelected(true);
    d->btnDeleteRanking->click();
    // Deleting a ranking entry asks nothing, unlike deleting a payment or a code violation.
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_TRUE(p->FRankingEntries->IsEmpty());
    EXPECT_EQ(d->lvRankings->topLevelItemCount(), 0);
}

TEST_F(PlayerPagesTest, MessagesNewestFirstWithTheirTypesAndOpenInTheMessageDialog)
{
    TPlayer* p = NewPlayer(QStringLiteral("Baker"));
    // Added in the order old, new, middle, so neither the order of adding nor its reverse matches
    // the expected new, middle, old. Created is a day number; the larger, the newer.
    const struct {
        const char* Subject;
        TMessageType Type;
        double Created;
    } messages[] = {{"old", mtEmail, 45000}, {"new", mtSMS, 45002}, {"middle", mtEmail, 45001}};
    for (const auto& m : messages) {
        TTournamentMessage* message = T->TournamentMessages->Add();
        message->FSubject = QLatin1String(m.Subject);
        message->FMessageType = m.Type;
        message->FCreated = m.Created;
        message->SetPlayer(p);
    }
    auto d = Open(p);
    ASSERT_EQ(d->lvMessage->topLevelItemCount(), 3);
    // Column 1 holds the message type and column 3 the subject.
    EXPECT_EQ(PageRowTexts(d->lvMessage, 0)[1], QStringLiteral("SMS"));
    EXPECT_EQ(PageRowTexts(d->lvMessage, 0)[3], QStringLiteral("new"));
    EXPECT_EQ(PageRowTexts(d->lvMessage, 1)[3], QStringLiteral("middle"));
    EXPECT_EQ(PageRowTexts(d->lvMessage, 2)[1], QStringLiteral("E-mail"));

    TTournamentMessage* shown = nullptr;
    QAbstractItemView* list = nullptr;
    TScopedLauncher<TMessageDialogLauncher> dialog(MessagePropertiesLauncher,
                                                   [&](QWidget*, TTournamentMessage* m, QAbstractItemView* view) {
                                                       shown = m;
                                                       list = view;
                                                   });
    // Row 1 is "middle" in the sorted list, but "new" in the order of adding, so this also proves
    // that a row leads to its own message.
    emit d->lvMessage->itemDoubleClicked(d->lvMessage->topLevelItem(1), 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->FSubject, QStringLiteral("middle"));
    // The dialog is handed the list view along with the message, and it has to be the one the user
    // clicked in.
    EXPECT_EQ(list, d->lvMessage);
}

// Both add buttons share one list and one numbering but open different dialogs. The launchers
// record what each new record holds at the moment its dialog opens.
TEST_F(PlayerPagesTest, CodeViolationsTakeTheNextSortOrderAndCancelLeavesNone)
{
    UseCodeViolations = true;
    TPlayer* p = NewPlayer(QStringLiteral("Baker"));
    auto d = Open(p);
    QList<int> sortOrders;
    QList<int> offenceTypes;
    QStringList dialogs;
    bool ok = true;
    auto record = [&](const QString& name) {
        // name is copied because the parameter is gone by the time the launcher runs; the other
        // variables outlive the launchers and are captured by reference.
        return [&, name](QWidget*, TCodeViolation* cv) {
            dialogs << name;
            sortOrders << cv->FSortOrder;
            offenceTypes << cv->FOffenceType;
            EXPECT_EQ(cv->FPlayer, p);
            EXPECT_EQ(cv->FMatch, nullptr);
            if (ok)
                cv->Save();
            return ok;
        };
    };
    TScopedLauncher<TViolationDialogLauncher> violation(CodeViolationPropertiesLauncher, record("violation"));
    TScopedLauncher<TViolationDialogLauncher> offence(EntryOffencePropertiesLauncher, record("offence"));

    d->btnAddCodeViolation->click();
    ASSERT_EQ(p->FCodeViolations->Count(), 1);
    EXPECT_EQ(d->lvCodeViolation->topLevelItemCount(), 1);
    EXPECT_TRUE(d->lvCodeViolation->topLevelItem(0)->isSelected());
    // Separates the highest sort order from the count: the next record must get 5 + 1 = 6, where
    // counting would give 2.
    p->FCodeViolations->Get(0)->FSortOrder = 5;
    d->btnAddEntryOffence->click();
    EXPECT_EQ(sortOrders, (QList<int>{1, 6}));
    // The type is already set when the dialog opens: 0 for a code violation, 1 for an entry
    // offence.
    EXPECT_EQ(offenceTypes, (QList<int>{0, 1}));
    EXPECT_EQ(dialogs, (QStringList{"violation", "offence"}));

    // Edit opens the entry offence in its own dialog.
    d->btnEditCodeViolation->click();
    EXPECT_EQ(dialogs.last(), QStringLiteral("offence"));

    ok = false;
    d->btnAddCodeViolation->click();
    // The record made for the cancelled dialog is gone again, leaving the violation and the
    // offence from before.
    EXPECT_EQ(p->FCodeViolations->Count(), 2);
    EXPECT_EQ(d->lvCodeViolation->topLevelItemCount(), 2);
    EXPECT_TRUE(Log.contains("DeleteCodeViolation"));

    // One refusal for the first click; the second click has no prepared answer left and deletes.
    Prompts->Answers = {mrNo};
    d->lvCodeViolation->topLevelItem(0)->setSelected(true);
    d->btnDeleteCodeViolation->click();
    EXPECT_EQ(Prompts->Messages.last(), QStringLiteral("Are you sure you want to delete this code violation?"));
    EXPECT_EQ(p->FCodeViolations->Count(), 2);
    d->btnDeleteCodeViolation->click();
    EXPECT_EQ(p->FCodeViolations->Count(), 1);
    EXPECT_EQ(d->lvCodeViolation->topLevelItemCount(), 1);
}

TEST_F(PlayerPagesTest, OffenceCaptionsOfTheOrganisation)
{
    const struct {
        int Organization;
        const char* Add;
        const char* Offence;
        bool OffenceShown;
    } cases[] = {{KOrganizationLTA, "Add Code V.", "Withdrawal", true}, {0, "Add", "Add Entry Off", false}};
    for (const auto& c : cases) {
        T->FOrganization = c.Organization;
        // Built anew for each case, after the organisation is set, because the captions are
        // decided during construction. No player is needed for them.
        TfrmPlayerProperties d;
        EXPECT_EQ(d.btnAddCodeViolation->text(), QLatin1String(c.Add));
        EXPECT_EQ(d.btnAddEntryOffence->text(), QLatin1String(c.Offence));
        // isVisibleTo asks whether the button would show if its page did. The dialog is not on
        // screen here, so isVisible would be false in both cases.
        EXPECT_EQ(d.btnAddEntryOffence->isVisibleTo(d.tsCodeViolations), c.OffenceShown);
        EXPECT_FALSE(d.btnMedicalCert->isVisibleTo(d.tsCodeViolations));
    }
}

TEST_F(PlayerPagesTest, TheMedicalCertificateButtonOfTheJuniorsEdition)
{
    TPlayer* p = NewPlayer(QStringLiteral("Baker"));
    QList<TPlayer*> printed;
    TScopedLauncher<TMedicalCertificateLauncher> medical(MedicalCertificateName(),
                                                         [&](QWidget*, TPlayer* player) { printed << player; });
    const struct {
        int Edition;
        bool Shown;
    } cases[] = {{2, true}, {6, false}, {1, false}, {0, false}};
    for (const auto& c : cases) {
        // Must come before Open, and ends with the round, so each case starts from the fixture's
        // edition 0.
        const ScopedEdition edition(c.Edition);
        auto d = Open(p);
        EXPECT_EQ(d->btnMedicalCert->isVisibleTo(d->tsCodeViolations), c.Shown) << c.Edition;
        EXPECT_EQ(d->btnMedicalCert->text(), QStringLiteral("Medical Cert."));
        if (c.Shown) {
            EXPECT_TRUE(d->btnMedicalCert->isEnabled());
            d->btnMedicalCert->click();
        }
        d->btnCancel->click();
    }
    // One entry for four rounds: the button was pressed just in the round with edition 2, and it
    // passed on the dialog's player.
    EXPECT_EQ(printed, QList<TPlayer*>{p});
}

TEST_F(PlayerPagesTest, TheMedicalCertificateButtonIsDisabledWithoutItsWindow)
{
    const ScopedEdition edition(2);
    // Makes sure no launcher is registered under this name, for example by another test; otherwise
    // the disabled button below would prove nothing.
    ASSERT_FALSE(Launchers().Has(MedicalCertificateName()));
    auto d = Open(NewPlayer(QStringLiteral("Baker")));
    EXPECT_TRUE(d->btnMedicalCert->isVisibleTo(d->tsCodeViolations));
    EXPECT_FALSE(d->btnMedicalCert->isEnabled());
}
