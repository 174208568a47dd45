// Captions and pair values of entries, and the entry's element of the draw feed.
#include "foundation/SimpleXML.h"
#include "platform/rtl/StringList.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Checks the texts an entry builds from its players: captions in several name orders, pair values
// joined with a slash, and the single ENTRY line of the feed. The fixture prepares a doubles
// event, a singles event and two players; a test then puts an entry together, changes fields on
// the players or the entry and reads the text again. Edition and organization defaults are fixed
// at 0 around the tests, since they are set apart from the model. The feed tests compare the raw
// line, except the last one, which sends it through the XML reader.
class EntryCaptionsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        SetOrganizationDefaults(0, 0);
        Doubles = T->Events->Add();
        Doubles->FEventType = gtDoubles;
        Singles = T->Events->Add();
        Singles->FEventType = gtSingles;
        Smith = NamedPlayer("Smith", "John");
        Young = NamedPlayer("Young", "Anna");
    }

    TPlayer* NamedPlayer(const QString& name, const QString& firstName)
    {
        TPlayer* p = AddPlayer(name, gdMen);
        p->FFirstName = firstName;
        return p;
    }

    TCountry* Country(const QString& code)
    {
        TCountry* c = T->Countries->Add();
        c->FCode = code;
        return c;
    }

    static QString FeedLine(const TEntry* entry)
    {
        TStringList list;
        entry->DrawXML(&list);
        EXPECT_EQ(list.Count(), 1);
        return list.Count() == 1 ? list.Strings(0) : QString();
    }

    TEvent* Doubles = nullptr;
    TEvent* Singles = nullptr;
    TPlayer* Smith = nullptr;
    TPlayer* Young = nullptr;
    void TearDown() override { SetOrganizationDefaults(0, 0); }

    // As a member it is constructed before SetUp runs, so edition 0 already applies while the
    // model is being filled.
    ScopedEdition GeneralEdition{0};
};

TEST_F(EntryCaptionsTest, WantedPartnerStandsAfterInCaptionAndBeforeInReversedCaption)
{
    TEntry* e = AddEntry(Doubles, Smith);
    e->FPartnerWanted = true;
    EXPECT_EQ(e->Caption(false), "Smith, John+<Partner Wanted>");
    EXPECT_EQ(e->LFCaption21(), "<Partner Wanted>+Smith, John");
    e->FPartnerWanted = false;
    // With the flag cleared the plus sign goes too, not just the placeholder text.
    EXPECT_EQ(e->LFCaption21(), "Smith, John");
}

TEST_F(EntryCaptionsTest, NameOrdersOfAPair)
{
    TEntry* pair = AddEntry(Doubles, Smith, Young);
    EXPECT_EQ(pair->FLCaption(), "John Smith+Anna Young");
    EXPECT_EQ(pair->LFCaption(), "Smith, John+Young, Anna");
    EXPECT_EQ(pair->LFCaption21(), "Young, Anna+Smith, John");
    Smith->FCountry = Country("NED");
    EXPECT_EQ(pair->LFCaption(), "Smith, John+Young, Anna") << "no countries in the plain name orders";
    TEntry* single = AddEntry(Singles, NamedPlayer("Brown", "Tom"));
    EXPECT_EQ(single->LFCaption21(), single->LFCaption());
}

TEST_F(EntryCaptionsTest, CountryCodeOfAPair)
{
    TCountry* ned = Country("NED");
    TCountry* bel = Country("BEL");
    TEntry* pair = AddEntry(Doubles, Smith, Young);
    struct Case {
        TCountry* first;
        TCountry* second;
        const char* expected;
    };
    // Equal codes shrink to one and different codes are joined. A missing first code keeps the
    // slash, so "/BEL" still tells that the code belongs to the second player, while a missing
    // second code leaves no slash behind. The same pair serves all rows, so the code has to follow
    // the players' current countries.
    const Case cases[] = {
        {ned, ned, "NED"}, {ned, bel, "NED/BEL"}, {nullptr, bel, "/BEL"}, {ned, nullptr, "NED"}, {nullptr, nullptr, ""}};
    for (const Case& c : cases) {
        Smith->FCountry = c.first;
        Young->FCountry = c.second;
        EXPECT_EQ(pair->CountryCode(), c.expected);
    }
}

TEST_F(EntryCaptionsTest, StateAndClubFollowTheSameRuleAndMemberIDRepeats)
{
    TEntry* pair = AddEntry(Doubles, Smith, Young);
    Smith->FState = "UT";
    Young->FState = "UT";
    EXPECT_EQ(pair->StateCode(), "UT");
    Smith->FState = "";
    EXPECT_EQ(pair->StateCode(), "/UT");
    TClub* club = T->Clubs->Add();
    club->FName = "Riverside";
    Young->FClub = club;
    EXPECT_EQ(pair->Club(), "/Riverside");
    Smith->FMemberID = "123";
    Young->FMemberID = "123";
    // Unlike state codes, equal member IDs are not merged, so "123" twice gives "123/123".
    EXPECT_EQ(pair->MemberID(), "123/123");
    Young->FMemberID = "";
    EXPECT_EQ(pair->MemberID(), "123");
    Smith->FMemberID = "";
    Young->FMemberID = "9";
    EXPECT_EQ(pair->MemberID(), "/9");
}

TEST_F(EntryCaptionsTest, FeedElementOfAnUnseededSinglesEntry)
{
    Smith->FMemberID = "123";
    TEntry* e = AddEntry(Singles, Smith);
    e->FID = 7;
    PutOnStage(e, stMainDraw, 0);
    // The whole line is compared, which fixes the indentation and the attribute order. A singles
    // entry keeps empty attributes for the second player, and a missing seed gives an empty SEED,
    // but status, club and country are left out when there is nothing to show.
    EXPECT_EQ(FeedLine(e), "    <ENTRY ID=\"7\" SEED=\"\" NAME1=\"Smith, John\" SHORTNAME1=\"Smith, J\" "
                           "MEMBERID1=\"123\" NAME2=\"\" SHORTNAME2=\"\" MEMBERID2=\"\" />");
}

TEST_F(EntryCaptionsTest, FeedElementWithStatusClubsAndCountries)
{
    TEntry* e = AddEntry(Doubles, Smith, Young);
    e->FID = 3;
    TStageEntry* se = PutOnStage(e, stMainDraw, escWildCard);
    se->FSeed1 = 2;
    TClub* club = T->Clubs->Add();
    club->FName = "Riverside";
    Young->FClub = club;
    TCountry* ned = Country("NED");
    ned->FImageIndex = 4;
    Smith->FCountry = ned;
    const QString line = FeedLine(e);
    EXPECT_TRUE(line.contains(" SEED=\"2\" STATUS=\"")) << qPrintable(line);
    EXPECT_FALSE(line.contains("CLUB1=")) << qPrintable(line);
    // The closing " />" in the expected text proves that nothing follows FLAG1, so the second
    // player without a country gets no FLAG2 either.
    EXPECT_TRUE(line.contains(" CLUB2=\"Riverside\" COUNTRY1=\"NED\" FLAG1=\"4\" />")) << qPrintable(line);
    EXPECT_FALSE(line.contains("COUNTRY2=")) << qPrintable(line);
    TEntry* unstaged = AddEntry(Singles, NamedPlayer("Brown", "Tom"));
    EXPECT_FALSE(FeedLine(unstaged).contains("SEED=")) << "no main-draw stage entry, no seed attribute";
}

TEST_F(EntryCaptionsTest, FeedValuesWithMarkupReadBackUnchanged)
{
    TPlayer* odd = AddPlayer("A & \"B\" <C>", gdMen);
    odd->FMemberID = "x'y";
    TEntry* e = AddEntry(Singles, odd);
    TSimpleXML xml;
    xml.LoadFromString(FeedLine(e));
    const TXMLNode* entry = xml.FindNode("ENTRY");
    // A fatal check, because the lines below dereference the node.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AttributeAsString("NAME1"), odd->FormatName());
    EXPECT_EQ(entry->AttributeAsString("MEMBERID1"), "x'y");
    EXPECT_EQ(entry->AttributeAsString("NAME2"), "");
}

} // namespace
