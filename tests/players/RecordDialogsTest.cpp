/*
 * Checks three record dialogs in the same way: extra entry form items, ranking entries and
 * withdrawals. Each test builds records in the fixture's tournament, loads one into a form through
 * its Set method, changes widgets and clicks OK or Apply, then compares the record's fields. Log
 * shows whether a save callback ran and Prompts holds the messages of a refused entry. The records
 * have to be complete before the Set call, since the forms take their choices and starting values
 * from them.
 */
#include "players/PlayerEntryFormItemProperties.h"
#include "players/RankingEntryProperties.h"
#include "players/WithdrawalProperties.h"

#include "foundation/Helpers.h"
#include "model/players/Officials.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/system/Services.h"
#include "tests/players/PlayersFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace {
// Keeps the order of the combo box, so an expected list also fixes at which index a later
// setCurrentIndex finds its entry.
QStringList Texts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The helpers add records straight to the tournament's lists; T exists only after the inherited
// SetUp has run.
class RecordDialogsTest : public PlayersTest {
  protected:
    // Creates two linked records: the item, with its type, name and fee, and the choice, which
    // holds the quantity or text that the dialog edits. No player is set, as the dialog is tested
    // without one.
    TPlayerEntryFormItem* Choice(int fieldType, const QString& name, Currency fee)
    {
        TEntryFormItem* item = T->EntryFormItems->Add();
        item->FFieldType = fieldType;
        item->FFieldName = name;
        item->FFee = fee;
        TPlayerEntryFormItem* choice = T->PlayerEntryFormItems->Add();
        choice->SetEntryFormItem(item);
        return choice;
    }
    TRankingCategory* Category(const QString& name, int gender)
    {
        TRankingCategory* c = T->RankingCategories->Add();
        c->FName = name;
        c->FGender = gender;
        return c;
    }
    // A null category leaves the entry without one, which is how these tests represent a new
    // entry.
    TRankingEntry* Ranking(TPlayer* player, TRankingCategory* category)
    {
        TRankingEntry* r = T->RankingEntries->Add();
        r->SetPlayer(player);
        if (category)
            r->SetRankingCategory(category);
        return r;
    }
};
} // namespace

TEST_F(RecordDialogsTest, ExtraItemShowsTheControlOfItsTypeAndWritesItsValue)
{
    TPlayerEntryFormItem* number = Choice(efNumber, QStringLiteral("Dinner"), Currency(12));
    number->FQuantity = 2;
    TfrmPlayerEntryFormItemProperties form;
    form.SetPlayerEntryFormItem(number);
    EXPECT_EQ(form.lblName->text(), QStringLiteral("Dinner (%1)").arg(CurrencyToText(Currency(12))));
    // The form is never shown, so isVisible() would be false for all its controls; isHidden()
    // reports the state of the control itself.
    EXPECT_FALSE(form.edtQuantity->isHidden());
    EXPECT_TRUE(form.edtText->isHidden());
    EXPECT_TRUE(form.chkValue->isHidden());
    EXPECT_EQ(form.edtQuantity->value(), 2);
    EXPECT_EQ(form.edtQuantity->maximum(), 100);
    form.edtQuantity->setValue(5);
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(number->FQuantity, 5);

    TPlayerEntryFormItem* text = Choice(efText, QStringLiteral("Shirt size"), Currency());
    text->FText = QStringLiteral("M");
    // A form of its own, so the visibility checked here cannot be left over from the number item.
    TfrmPlayerEntryFormItemProperties textForm;
    textForm.SetPlayerEntryFormItem(text);
    EXPECT_EQ(textForm.lblName->text(), QStringLiteral("Shirt size")); // no fee, no brackets
    EXPECT_FALSE(textForm.edtText->isHidden());
    EXPECT_TRUE(textForm.edtQuantity->isHidden());
    EXPECT_EQ(textForm.edtText->text(), QStringLiteral("M"));
    textForm.edtText->setText(QStringLiteral("XL"));
    textForm.btnApply->click();
    EXPECT_EQ(text->FText, QStringLiteral("XL"));

    // A ticked yes/no item stores 1 whatever it held; unticked stores 0.
    TPlayerEntryFormItem* yesNo = Choice(efYesNo, QStringLiteral("Parking"), Currency(3));
    yesNo->FQuantity = 7;
    TfrmPlayerEntryFormItemProperties yesNoForm;
    yesNoForm.SetPlayerEntryFormItem(yesNo);
    // Any tick here comes from the stored 7, so a quantity other than 1 also counts as yes.
    EXPECT_TRUE(yesNoForm.chkValue->isChecked());
    EXPECT_FALSE(yesNoForm.chkValue->isHidden());
    Log.clear();
    yesNoForm.btnOK->click();
    EXPECT_EQ(yesNo->FQuantity, 1);
    EXPECT_EQ(Log, QStringList{"SavePlayerEntryFormItem"});
    // OK does not detach the form from its item: the same form can still write, and Apply now
    // stores 0 over the 1.
    yesNoForm.chkValue->setChecked(false);
    yesNoForm.btnApply->click();
    EXPECT_EQ(yesNo->FQuantity, 0);
}

TEST_F(RecordDialogsTest, RankingOffersNoCategoryOfTheOtherGenderAndForANewEntryNoneThePlayerRanksIn)
{
    TRankingCategory* ms = Category(QStringLiteral("Men's Singles"), gdMen);
    Category(QStringLiteral("Women's Singles"), gdWomen);
    TRankingCategory* md = Category(QStringLiteral("Men's Doubles"), gdMen);
    Category(QStringLiteral("Mixed"), gdMixed);
    Category(QStringLiteral("Women's Doubles"), gdWomen);
    TPlayer* man = AddPlayer(QStringLiteral("Baker"), gdMen);
    // Has to exist before the form is loaded, because this entry is what removes Men's Singles
    // from the choices of a new one.
    TRankingEntry* existing = Ranking(man, ms);
    existing->FRank = 4;
    existing->FPoints = 12.5;

    TRankingEntry* added = Ranking(man, nullptr);
    TfrmRankingEntryProperties form;
    form.SetRankingEntry(added);
    // Of five categories the two for women go by gender and Men's Singles goes because he already
    // ranks in it. Mixed is open to both genders.
    EXPECT_EQ(Texts(form.cbCategory), (QStringList{"Men's Doubles", "Mixed"}));
    EXPECT_EQ(form.cbCategory->currentIndex(), -1);
    EXPECT_EQ(form.cbCategory->maxVisibleItems(), 15);
    Prompts->Messages.clear();
    form.btnOK->click();
    EXPECT_EQ(Prompts->Messages, QStringList{"Please select a category."});
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(added->FRankingCategory, nullptr);

    // Index 0 is Men's Doubles in this shortened list, hence md below and not ms.
    form.cbCategory->setCurrentIndex(0);
    form.edtRank->setText(QStringLiteral("not a rank"));
    form.edtPoints->setText(QStringLiteral("lots"));
    Log.clear();
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(added->FRankingCategory, md);
    // Unreadable rank and points are stored as 0 without a prompt, unlike a payment amount, which
    // is refused. Only the category is required.
    EXPECT_EQ(added->FRank, 0);
    EXPECT_EQ(added->FPoints, 0);
    EXPECT_EQ(Log, QStringList{"SaveRankingEntry"});

    // Editing an existing entry offers the categories he ranks in too, his own selected.
    TfrmRankingEntryProperties edit;
    edit.SetRankingEntry(existing);
    EXPECT_EQ(Texts(edit.cbCategory), (QStringList{"Men's Singles", "Men's Doubles", "Mixed"}));
    EXPECT_EQ(edit.cbCategory->currentText(), QStringLiteral("Men's Singles"));
    EXPECT_EQ(edit.edtRank->text(), QStringLiteral("4"));
    // Compared with the record's own formatting, so the test does not depend on how 12.5 is
    // written.
    EXPECT_EQ(edit.edtPoints->text(), existing->PointsAsString());
    edit.edtRank->setText(QStringLiteral("3"));
    edit.edtPoints->setText(QStringLiteral("20.25"));
    edit.btnApply->click();
    EXPECT_EQ(existing->FRank, 3);
    EXPECT_DOUBLE_EQ(existing->FPoints, 20.25);

    // A woman is offered no men's category.
    TfrmRankingEntryProperties woman;
    // Her only entry has no category yet, so nothing is left out for being ranked in already and
    // both women's categories remain.
    woman.SetRankingEntry(Ranking(AddPlayer(QStringLiteral("Clark"), gdWomen), nullptr));
    EXPECT_EQ(Texts(woman.cbCategory), (QStringList{"Women's Singles", "Mixed", "Women's Doubles"}));
}

TEST_F(RecordDialogsTest, WithdrawalLoadsItsRecordAndWritesAllButTheRound)
{
    TPlayer* player = AddPlayer(QStringLiteral("Dunn"), gdMen, QStringLiteral("Dora"));
    TWithDrawal* w = T->Withdrawals->Add();
    w->SetPlayer(player);
    // One field holds date and time together; the form splits it over dtDate and dtTime and joins
    // it again on writing.
    w->FDate = EncodeDateTime(2026, 6, 2, 14, 5, 0, 0);
    w->FWithdrawalType = wtRetirement;
    w->FRound = QStringLiteral("MS Round 2");
    w->FReason = QStringLiteral("Ankle");
    w->FFollowUp = true;
    TfrmWithdrawalProperties form;
    form.SetWithdrawal(w);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Withdrawal/Retirement Properties"));
    EXPECT_EQ(Texts(form.cbPlayer), QStringList{player->LFName()});
    EXPECT_EQ(form.cbPlayer->currentIndex(), 0);
    EXPECT_EQ(Texts(form.cbType), (QStringList{"Withdrawal", "Retirement"}));
    EXPECT_EQ(form.cbType->currentText(), QStringLiteral("Retirement"));
    EXPECT_EQ(form.dtDate->date(), QDate(2026, 6, 2));
    EXPECT_EQ(form.dtTime->time(), QTime(14, 5));
    EXPECT_EQ(form.edtRound->text(), QStringLiteral("MS Round 2"));
    EXPECT_TRUE(form.edtRound->isReadOnly());
    EXPECT_TRUE(form.chkFollowup->isChecked());
    EXPECT_FALSE(form.chkMedical->isChecked());
    EXPECT_TRUE(form.btnPrint->isHidden());
    EXPECT_EQ(form.edtReason->maxLength(), 80);

    // Read-only stops typing but not setText, so the widget really holds "changed" when OK is
    // clicked. FRound keeping its old text shows that the form does not write it back.
    form.edtRound->setText(QStringLiteral("changed"));
    // Index 0 is Withdrawal, so the type changes from the stored Retirement.
    form.cbType->setCurrentIndex(0);
    form.edtReason->setText(QStringLiteral("Illness"));
    form.edtNextTournament->setText(QStringLiteral("T-99"));
    form.chkMedical->setChecked(true);
    form.chkFollowup->setChecked(false);
    // The date widget is left alone: 2 June must stay while 14:05 becomes 16:00.
    form.dtTime->setTime(QTime(16, 0));
    Log.clear();
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Log, QStringList{"SaveWithdrawal"});
    EXPECT_EQ(w->FRound, QStringLiteral("MS Round 2"));
    EXPECT_EQ(w->FWithdrawalType, int(wtWithdrawal));
    EXPECT_EQ(w->FReason, QStringLiteral("Illness"));
    EXPECT_EQ(w->FNextTournamentKey, QStringLiteral("T-99"));
    EXPECT_TRUE(w->FMedicalCertificate);
    EXPECT_FALSE(w->FFollowUp);
    EXPECT_EQ(DateTimeToQDateTime(w->FDate), QDateTime(QDate(2026, 6, 2), QTime(16, 0)));
}

TEST_F(RecordDialogsTest, WithdrawalWithoutPlayerOrTypeIsNotWritten)
{
    TWithDrawal* noPlayer = T->Withdrawals->Add();
    // The type is valid, so the missing player is the only reason left for a refusal.
    noPlayer->FWithdrawalType = wtWithdrawal;
    TfrmWithdrawalProperties form;
    form.SetWithdrawal(noPlayer);
    EXPECT_EQ(form.cbPlayer->count(), 0);
    form.btnOK->click();
    EXPECT_EQ(Prompts->Messages, QStringList{"Please select a player."});
    EXPECT_EQ(Prompts->Types.back(), TMsgDlgType::mtInformation);

    TWithDrawal* noType = T->Withdrawals->Add();
    noType->SetPlayer(AddPlayer(QStringLiteral("Eve")));
    // 0 matches neither type in the list, so the combo box starts without a selection.
    noType->FWithdrawalType = 0;
    noType->FReason = QStringLiteral("kept");
    TfrmWithdrawalProperties typeForm;
    typeForm.SetWithdrawal(noType);
    EXPECT_EQ(typeForm.cbType->currentIndex(), -1);
    // Typed so that a write made before the type is checked would show: FReason must still read
    // "kept" after OK.
    typeForm.edtReason->setText(QStringLiteral("typed"));
    Prompts->Messages.clear();
    typeForm.btnOK->click();
    EXPECT_EQ(Prompts->Messages, QStringList{"Please select a type."});
    EXPECT_NE(typeForm.result(), QDialog::Accepted);
    EXPECT_EQ(noType->FReason, QStringLiteral("kept"));
    // Log is not cleared in this test, so this covers both refused clicks. Filtering by name
    // ignores saves of other records.
    EXPECT_TRUE(Log.filter(QStringLiteral("SaveWithdrawal")).isEmpty());
}
