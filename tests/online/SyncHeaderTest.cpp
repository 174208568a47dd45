// The client group of a request's header: the open tournament's organisation and sport, and whether it is
// an official tournament.
#include "online/SyncHeader.h"
#include "model/OrvaneTournament.h"
#include "online/XZJSync.h"

#include <gtest/gtest.h>

// Tests IsOfficialTournament and the Client group that AddSyncHeader writes. Neither function is
// handed a tournament: they read the TTournament that the test has just created, so it must exist
// and be filled in before they are called. The header's OfficialTournament item depends on the
// flag given to AddSyncHeader as well as on the tournament.
TEST(SyncHeaderTest, OfficialTournamentNeedsTheFederationsRecordOnlyForOrganisation104)
{
    TTournament t;
    t.FOrganization = 104;
    EXPECT_FALSE(IsOfficialTournament());
    TTournamentInformation* info = t.TournamentInformations->Add();
    info->FTournamentInformationType = 5;
    info->FOrganization = 17;
    EXPECT_FALSE(IsOfficialTournament()) << "a record of another organisation";
    info->FOrganization = 104;
    EXPECT_TRUE(IsOfficialTournament());
    // Organisation 17 is official even though the record now has type 1 and names organisation
    // 104, so no matching record is needed here.
    t.FOrganization = 17;
    info->FTournamentInformationType = 1;
    EXPECT_TRUE(IsOfficialTournament());
}

TEST(SyncHeaderTest, ClientGroupFollowsTheVersionGroupInTheHeader)
{
    TTournament t;
    t.FOrganization = 104;
    t.FSport = 2;
    // With the check on, organisation 104 without a record gives "false"; with it off, the same
    // tournament is written as "true".
    for (const auto& [check, official] : {std::pair{true, "false"}, std::pair{false, "true"}}) {
        TXZJSync sync(QStringLiteral("GETTOURNAMENTINFO"));
        AddSyncHeader(sync, check);
        const QString text = sync.AsUnicodeString();
        // The expected text runs unbroken from the end of the group before to the close of Client,
        // so an added, missing or moved item fails the test.
        EXPECT_TRUE(text.contains(QStringLiteral(R"(<ITEM ID="Lo" TYPE="Integer">1</ITEM></GROUP><GROUP ID="Client">)"
                                                 R"(<ITEM ID="OrganizationID" TYPE="Integer">104</ITEM>)"
                                                 R"(<ITEM ID="SportID" TYPE="Integer">2</ITEM>)"
                                                 R"(<ITEM ID="LanguageID" TYPE="Integer">1</ITEM>)"
                                                 R"(<ITEM ID="VersionHi" TYPE="Integer">2025</ITEM>)"
                                                 R"(<ITEM ID="VersionLo" TYPE="Integer">3</ITEM>)"
                                                 R"(<ITEM ID="OfficialTournament" TYPE="Bool">%1</ITEM></GROUP>)")
                                      .arg(QLatin1String(official))))
            << text.toStdString();
    }
}
