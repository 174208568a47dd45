// Link names shown on target lines: the source draw's name and the place, qualifying draws naming
// qualifiers and their losers.
#include "model/core/Organizations.h"
#include "tests/model/ModelFixture.h"

namespace {

struct LinkNameCase {
    int DrawType;
    int Organization;
    int SourceRanking;
    int InternalSourceRanking;
    const char* Name;
};

class LinkNameTest : public ModelTest, public ::testing::WithParamInterface<LinkNameCase> {};

TEST_P(LinkNameTest, NamesTheLinkAfterItsSourceDrawAndPlace)
{
    const LinkNameCase& c = GetParam();
    T->FOrganization = c.Organization;
    TDraw* draw = T->Draws->Add();
    draw->FName = QStringLiteral("Group %1");  // a marker in the name is taken as it is
    draw->FDrawType = TDrawType(c.DrawType);
    TLink* link = T->Links->Add();
    link->SetSourceDraw(draw);
    link->FSourceRanking = c.SourceRanking;
    link->FInternalSourceRanking = c.InternalSourceRanking;
    link->GenerateName();
    EXPECT_EQ(link->FName, QString::fromUtf8(c.Name));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Places, LinkNameTest, ::testing::Values(
    LinkNameCase{2, 0, 3, 3, "Group %1 #3"},
    LinkNameCase{1, KOrganizationTennisAustralia, 1, 1, "Group %1 #1"},
    LinkNameCase{6, 0, 2, 2, "Group %1 - Q2"},
    LinkNameCase{6, 0, -2, -2, "Group %1 - Loser Q2"},
    LinkNameCase{6, KOrganizationTennisAustralia, 0, 2, "Qualifier"},
    LinkNameCase{6, KOrganizationTennisAustralia, 0, -2, "Group %1 - Loser"}));
// clang-format on

TEST(LinkNameWithoutDraw, KeepsTheName)
{
    TLink link;
    link.FName = QStringLiteral("Kept");
    link.GenerateName();
    EXPECT_EQ(link.FName, QStringLiteral("Kept"));
}

} // namespace
