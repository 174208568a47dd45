// The extra items of the entry form: what a player's choices cost, how often an item was chosen, the lookup
// by name and the moves that keep the display order; and a player's online entry per event.
#include "tests/model/ModelFixture.h"

namespace {

// Checks the extra entry-form items and a player's online entries through the lists that link
// them. The helpers add an item or an answer to the tournament, and linking an answer to its
// player and item is what makes it count in the player's total fee and the item's total count.
// Further tests cover name lookup and the moves that renumber items and report changed ones to a
// save callback. The last test runs on the plain model fixture, since it needs no form items.
class EntryFormItemsTest : public ModelTest {
protected:
    TEntryFormItem* AddItem(const QString& name, int fieldType, int64_t feeHundredths = 0)
    {
        TEntryFormItem* item = T->EntryFormItems->Add();
        item->FFieldName = name;
        item->FFieldType = fieldType;
        // Raw currency values count ten-thousandths, so a fee of 250 hundredths is stored as
        // 25000.
        item->FFee = Currency::FromRaw(feeHundredths * 100);
        return item;
    }

    TPlayerEntryFormItem* Answer(TPlayer* player, TEntryFormItem* item, int quantity, const QString& text = {})
    {
        TPlayerEntryFormItem* answer = T->PlayerEntryFormItems->Add();
        answer->SetPlayer(player);
        answer->SetEntryFormItem(item);
        answer->FQuantity = quantity;
        answer->FText = text;
        return answer;
    }
};

TEST_F(EntryFormItemsTest, ChoicesCostQuantityTimesFeeAndTheFeeOfEachYes)
{
    TPlayer* player = AddPlayer("Ames", gdMen);
    TEntryFormItem* meals = AddItem("Meals", efNumber, 250);
    TEntryFormItem* dinner = AddItem("Dinner", efYesNo, 1000);
    TEntryFormItem* shirt = AddItem("Shirt size", efText, 500);
    EXPECT_EQ(player->FPlayerEntryFormItems->TotalFee(), Currency());

    Answer(player, meals, 3);
    TPlayerEntryFormItem* yes = Answer(player, dinner, 1);
    Answer(player, shirt, 4, "XL");  // a text costs nothing
    // Meals cost 3 x 250 = 750 and the dinner 1000, together 1750 hundredths or 175000 raw. The
    // shirt would add 4 x 500 if its quantity counted.
    EXPECT_EQ(player->FPlayerEntryFormItems->TotalFee(), Currency::FromRaw(175000));
    yes->FQuantity = 0;
    EXPECT_EQ(player->FPlayerEntryFormItems->TotalFee(), Currency::FromRaw(75000));
    yes->FQuantity = 5;  // any quantity above 0 is one yes
    EXPECT_EQ(player->FPlayerEntryFormItems->TotalFee(), Currency::FromRaw(175000));
    yes->SetEntryFormItem(nullptr);  // an answer without item adds nothing
    EXPECT_EQ(player->FPlayerEntryFormItems->TotalFee(), Currency::FromRaw(75000));
}

TEST_F(EntryFormItemsTest, TotalCountAddsQuantitiesFilledTextsAndYesAnswers)
{
    TPlayer* a = AddPlayer("Ames", gdMen);
    TPlayer* b = AddPlayer("Baker", gdWomen);
    TEntryFormItem* meals = AddItem("Meals", efNumber);
    TEntryFormItem* shirt = AddItem("Shirt size", efText);
    TEntryFormItem* dinner = AddItem("Dinner", efYesNo);
    Answer(a, meals, 3);
    Answer(b, meals, 2);
    Answer(a, shirt, 7, "");
    Answer(b, shirt, 7, "  \t");
    Answer(AddPlayer("Clark", gdMen), shirt, 0, " L ");
    Answer(a, dinner, 2);
    Answer(b, dinner, 0);
    EXPECT_EQ(meals->TotalCount(), 5);
    // The field type decides what is counted. Quantity 7 does not help the empty text or the one
    // of blanks and a tab, while " L " counts in spite of quantity 0.
    EXPECT_EQ(shirt->TotalCount(), 1);
    // A yes answer counts once whatever its quantity, so 2 and 0 together make 1.
    EXPECT_EQ(dinner->TotalCount(), 1);
    EXPECT_EQ(AddItem("Parking", efYesNo)->TotalCount(), 0);
}

TEST_F(EntryFormItemsTest, ItemByNameIgnoresTheCaseOfAToZAndFindsAnEmptyName)
{
    TEntryFormItem* meals = AddItem("Meals", efNumber);
    // Asked before the unnamed item exists, to show that an empty name is looked up like another
    // name and finds nothing yet.
    EXPECT_EQ(T->EntryFormItems->ItemByName(""), nullptr);
    TEntryFormItem* unnamed = AddItem("", efText);
    AddItem("MEALS", efNumber);
    // "MEALS" would match as well, but the item added first wins.
    EXPECT_EQ(T->EntryFormItems->ItemByName("mEaLs"), meals);
    EXPECT_EQ(T->EntryFormItems->ItemByName("Meals "), nullptr);
    EXPECT_EQ(T->EntryFormItems->ItemByName(""), unnamed);
    EXPECT_EQ(T->EntryFormItems->ItemByName(" "), nullptr);
}

TEST_F(EntryFormItemsTest, MovesSwapNeighboursAndSaveTheItemsWhoseOrderChanged)
{
    QStringList saved;
    // The callback holds a reference to the local list, so it must not be called after this test
    // body has ended.
    T->FOnSaveEntryFormItem = [&](TEntryFormItem* item) { saved << item->FFieldName; };
    TEntryFormItem* first = AddItem("First", efNumber);
    TEntryFormItem* second = AddItem("Second", efText);
    TEntryFormItem* third = AddItem("Third", efYesNo);
    second->FDisplayOrder = 1;
    third->FDisplayOrder = 2;
    // Walks the list itself and prints each stored order number, so a move that changed just one
    // of the two would show up.
    auto names = [&] {
        QStringList order;
        for (TEntryFormItem* item : *T->EntryFormItems)
            order << QString("%1 %2").arg(item->FFieldName).arg(item->FDisplayOrder);
        return order;
    };

    // The first item cannot go up nor the last one down. Nothing is renumbered, so nothing is
    // saved.
    T->EntryFormItems->MoveUp(first);
    T->EntryFormItems->MoveDown(third);
    EXPECT_EQ(saved, QStringList());
    EXPECT_EQ(names(), QStringList({"First 0", "Second 1", "Third 2"}));

    T->EntryFormItems->MoveDown(second);
    // Saving follows the new list order, hence Third before Second. First keeps its number 0 and
    // is not saved.
    EXPECT_EQ(saved, QStringList({"Third", "Second"}));
    EXPECT_EQ(names(), QStringList({"First 0", "Third 1", "Second 2"}));

    // A first item whose display order was off is put right and saved with the moved ones.
    saved.clear();
    first->FDisplayOrder = 5;
    T->EntryFormItems->MoveUp(second);
    EXPECT_EQ(saved, QStringList({"First", "Second", "Third"}));
    EXPECT_EQ(names(), QStringList({"First 0", "Second 1", "Third 2"}));

    saved.clear();
    // This item was never added to the list, so the move finds no place for it and must leave the
    // others alone.
    TEntryFormItem stray;
    T->EntryFormItems->MoveDown(&stray);
    EXPECT_EQ(saved, QStringList());
}

TEST_F(ModelTest, FindEventGivesThePlayersOnlineEntryForTheEvent)
{
    TPlayer* player = AddPlayer("Ames", gdMen);
    TEvent* doubles = T->Events->Add();
    TEvent* mixed = T->Events->Add();
    TOnlineEntry* withoutEvent = T->OnlineEntries->Add();
    withoutEvent->SetPlayer(player);
    // An online entry without an event exists at this point, yet a search for no event must not
    // return it.
    EXPECT_EQ(player->FOnlineEntries->FindEvent(nullptr), nullptr);
    EXPECT_EQ(player->FOnlineEntries->FindEvent(doubles), nullptr);

    TOnlineEntry* entry = T->OnlineEntries->Add();
    entry->SetPlayer(player);
    entry->SetEvent(doubles);
    entry->FPartner = "Baker";
    EXPECT_EQ(player->FOnlineEntries->FindEvent(doubles), entry);
    // SetEvent also links the entry into the event's own list, so the same search works from that
    // side.
    EXPECT_EQ(doubles->FOnlineEntries->FindEvent(doubles), entry);
    EXPECT_EQ(player->FOnlineEntries->FindEvent(mixed), nullptr);
    EXPECT_EQ(player->FOnlineEntries->FindEvent(nullptr), nullptr);
}

} // namespace
