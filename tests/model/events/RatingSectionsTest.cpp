// Rating sections of an event: finding the section of a rating, ordering the sections and taking the
// range from the entries put into a section.
#include "tests/model/ModelFixture.h"

namespace {

class RatingSectionsTest : public ModelTest {
protected:
    TRatingSection* Section(double rating1, double rating2, int id = 0)
    {
        TRatingSection* section = T->RatingSections->Add();
        section->SetRating1(rating1);
        section->SetRating2(rating2);
        section->FID = id;
        section->SetEvent(Event);
        return section;
    }

    void SetUp() override
    {
        ModelTest::SetUp();
        Event = T->Events->Add();
    }
};

TEST_F(RatingSectionsTest, FindSectionIncludesBothEnds)
{
    TRatingSection* single = Section(4.25, 4.25);
    TRatingSection* lower = Section(3.0, 4.0);
    TRatingSection* upper = Section(4.0, 5.0);
    const TRatingSectionList& list = *Event->FRatingSections;
    EXPECT_EQ(list.FindSection(4.25), single);
    // On the shared end of two sections the first in the list wins.
    EXPECT_EQ(list.FindSection(4.0), lower);
    EXPECT_EQ(list.FindSection(5.0), upper);
    EXPECT_EQ(list.FindSection(2.99), nullptr);
    EXPECT_EQ(list.FindSection(5.01), nullptr);
}

TEST_F(RatingSectionsTest, SectionsSortByTheirLowerEnd)
{
    TRatingSection* c = Section(6.0, 7.0, 3);
    TRatingSection* a = Section(2.0, 3.0, 1);
    TRatingSection* b = Section(4.0, 5.0, 2);

    TRatingSectionList& list = *Event->FRatingSections;
    list.Sort();
    EXPECT_EQ(list.Items(), (std::vector<TRatingSection*>{a, b, c}));
    EXPECT_EQ(list.ItemByID(2), b);
    EXPECT_EQ(list.ItemByID(0), nullptr);
    EXPECT_EQ(list.ItemByID(9), nullptr);

    // The tournament's collection is reordered in place; its items keep knowing their index.
    T->RatingSections->Sort();
    ASSERT_EQ(T->RatingSections->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(T->RatingSections->GetItem(i), list.Get(i));
        EXPECT_EQ(T->RatingSections->GetItem(i)->Index(), i);
    }
}

TEST_F(RatingSectionsTest, RecalculateTakesTheRangeFromTheFirstAndLastEntry)
{
    const auto ratedEntry = [&](double rating) {
        TPlayer* p = T->Players->Add();
        RateSingles(p, rating);
        return AddEntry(Event, p);
    };
    TRatingSection* single = Section(1.0, 2.0);
    ratedEntry(4.25)->SetRatingSection(single);
    single->Recalculate();
    EXPECT_DOUBLE_EQ(single->FRating1, 4.25);
    EXPECT_DOUBLE_EQ(single->FRating2, 4.25);
    EXPECT_EQ(Event->FRatingSections->FindSection(4.25), single);

    // The range runs from the first entry put in to the last, in the order they were put in.
    TRatingSection* filled = Section(0, 0);
    for (double rating : {5.5, 6.75, 6.0})
        ratedEntry(rating)->SetRatingSection(filled);
    filled->Recalculate();
    EXPECT_DOUBLE_EQ(filled->FRating1, 5.5);
    EXPECT_DOUBLE_EQ(filled->FRating2, 6.0);

    TRatingSection* empty = Section(3.0, 3.5);
    empty->Recalculate();
    EXPECT_DOUBLE_EQ(empty->FRating1, 3.0);
    EXPECT_DOUBLE_EQ(empty->FRating2, 3.5);
}

} // namespace
