// The courts an order-of-play view shows and the cells made behind them.
#include "tests/model/OrderOfPlayFixture.h"

namespace {

// Fixture that adds a second location, "annex", with court "A" of ID 4, and fills the day's court
// list out of order, so that a sorted list must come from the call under test. CellSaves counts
// the runs of the save hook.
class VisibleCourtsTest : public OrderOfPlayTest {
  protected:
    void SetUp() override
    {
        OrderOfPlayTest::SetUp();
        Annex = T->Locations->Add();
        Annex->FName = "annex";
        AnnexCourt = T->Courts->Add();
        AnnexCourt->FID = 4;
        AnnexCourt->FName = "A";
        AnnexCourt->SetLocation(Annex);
        // Within the centre the sort order comes before the name.
        Court1->FSortOrder = 2;
        Court2->FSortOrder = 1;
        Court3->FSortOrder = 1;
        Oop->FCourts->Clear();
        for (TCourt* c : {Court1, AnnexCourt, Court3, Court2})
            Oop->FCourts->Add(c);
        Oop->FNumRounds = 2;
        T->FOnSaveOrderOfPlayItem = [this](TOrderOfPlayItem*) { ++CellSaves; };
    }

    TLocation* Annex = nullptr;
    TCourt* AnnexCourt = nullptr;
    int CellSaves = 0;
};

TEST_F(VisibleCourtsTest, CourtsByLocationNameSortOrderAndNameLimitedToTheLocation)
{
    TCourtList shown;
    Oop->InitVisibleCourts(nullptr, &shown);
    // The annex precedes "Centre" although a lower-case a has a higher character code than a
    // capital C, so case must not count. Court2 and Court3 tie on sort order 1 and go by name;
    // Court1 has 2 and comes last.
    EXPECT_EQ(shown.Items(), (std::vector<TCourt*>{AnnexCourt, Court2, Court3, Court1}));
    EXPECT_EQ(Oop->FCourts->Items(), shown.Items()) << "the day's own court list is sorted too";
    Oop->InitVisibleCourts(Location, &shown);
    EXPECT_EQ(shown.Items(), (std::vector<TCourt*>{Court2, Court3, Court1}));
}

TEST_F(VisibleCourtsTest, EveryShownCellGetsOneUnsavedItem)
{
    // Placed before the call, so 2003 is already taken and just the five other cells may be made.
    TOrderOfPlayItem* existing = Place(2, Court3, Final);
    TCourtList shown;
    Oop->InitVisibleCourts(Location, &shown);
    EXPECT_EQ(Oop->FOrderOfPlayItems->Count(), 6) << "two lines of three courts";
    for (int line : {1, 2})
        for (TCourt* court : {Court1, Court2, Court3}) {
            const TOrderOfPlayItem* item = Oop->FOrderOfPlayItems->ItemByPlanning(line * 1000 + court->FID);
            ASSERT_NE(item, nullptr) << line << " " << court->FName.toStdString();
            EXPECT_EQ(item->FOrderOfPlay, Oop);
        }
    EXPECT_EQ(Oop->FOrderOfPlayItems->ItemByPlanning(2003), existing);
    EXPECT_EQ(existing->FMatch, Final);
    EXPECT_EQ(Oop->FOrderOfPlayItems->ItemByPlanning(1004), nullptr) << "the annex is not shown";
    // Asking again adds nothing; nothing was saved.
    Oop->InitVisibleCourts(nullptr, &shown);
    // With all locations shown, the annex court adds 1004 and 2004 to the six cells.
    EXPECT_EQ(Oop->FOrderOfPlayItems->Count(), 8);
    Oop->InitVisibleCourts(nullptr, &shown);
    EXPECT_EQ(Oop->FOrderOfPlayItems->Count(), 8);
    EXPECT_EQ(T->OrderOfPlayItems->Count(), 8);
    EXPECT_EQ(CellSaves, 0);
}

} // namespace
