// The federation's references of a match and of a team match, and finding a match by the
// reference the federation sends back.
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// The cases vary one match, Row, whose reference is M2026-S-M-1-QF-006-C0DE: tournament ID, game
// type, stage, round number, round code, position and match code, joined by hyphens. Men's and
// women's events have different tournament IDs here, so the first part shows which record was
// read.
class QVFMatchIdTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        T->MensInformation = T->TournamentInformations->Add();
        T->MensInformation->FTournamentID = "M2026";
        T->WomensInformation = T->TournamentInformations->Add();
        T->WomensInformation->FTournamentID = "W2026";
        Row = T->Matches->Add();
        // The thousands give the level of the row and the rest its position: 3006 is level 3,
        // written QF, and position 6, written 006.
        Row->FPlanning = 3006;
        Row->FRoundNr = 1;
        Row->FCode = "C0DE";
        Row->SetDraw(Draw);
    }

    // The general edition unless a case says otherwise: the build's own edition may add parts.
    ScopedEdition General{0};
    TMatch* Row = nullptr;
};

}  // namespace

TEST_F(QVFMatchIdTest, AQuarterFinalOfTheMainDrawCarriesQFAndItsPosition)
{
    EXPECT_EQ(Row->QVFMatchID().toStdString(), "M2026-S-M-1-QF-006-C0DE");
}

TEST_F(QVFMatchIdTest, ARoundRobinMatchHasRoundZeroAndItsMatchNumber)
{
    // In a round robin the round number 3 is not used: the round part is 0, the round code is left
    // out altogether, and the match number 12, padded to 012, replaces the position taken from
    // FPlanning.
    Draw->FDrawType = dtRoundRobin;
    Row->FRoundNr = 3;
    Row->FMatchNr = 12;
    EXPECT_EQ(Row->QVFMatchID().toStdString(), "M2026-S-M-0-012-C0DE");
}

TEST_F(QVFMatchIdTest, EditionGenderAgeAndGameTypeParts)
{
    struct Case {
        int edition;
        int gender;
        int eventType;
        int minAge;
        int grading;
        const char* expected;
    };
    // The optional parts stand between the tournament ID and the stage, in the order age, grading,
    // gender, game type. The last row shows them all: 25, MD, W, S. Which of them appear depends
    // on the edition; grading is written only in the rows of edition 7, where 4 gives SD and 0 and
    // 3 give MD. X needs gender 3 together with event type 2, as gender 3 with type 1 still gives
    // S.
    const Case cases[] = {
        {0, 1, 1, 0, 0, "M2026-S-M-1-QF-006-C0DE"},
        {0, 2, 1, 0, 0, "W2026-S-M-1-QF-006-C0DE"},       // women's events take the women's record
        {0, 5, 1, 0, 0, "M2026-S-M-1-QF-006-C0DE"},       // girls are not women here
        {0, 1, 2, 0, 0, "M2026-D-M-1-QF-006-C0DE"},
        {0, 3, 2, 0, 0, "M2026-X-M-1-QF-006-C0DE"},
        {0, 3, 1, 0, 0, "M2026-S-M-1-QF-006-C0DE"},
        {0, 1, 0, 0, 0, "M2026--M-1-QF-006-C0DE"},        // no game type: an empty part
        {0, 1, 1, 35, 0, "M2026-35-S-M-1-QF-006-C0DE"},
        {0, 1, 1, 20, 0, "M2026-S-M-1-QF-006-C0DE"},       // age limits up to 20 are not written
        {1, 1, 1, 0, 0, "M2026-S-M-1-QF-006-C0DE"},        // professional: no gender letter
        {5, 2, 1, 0, 0, "W2026-S-M-1-QF-006-C0DE"},
        {2, 1, 1, 0, 0, "M2026-M-S-M-1-QF-006-C0DE"},
        {2, 2, 1, 0, 0, "W2026-W-S-M-1-QF-006-C0DE"},
        {2, 4, 1, 0, 0, "M2026-B-S-M-1-QF-006-C0DE"},
        {2, 5, 2, 0, 0, "M2026-G-D-M-1-QF-006-C0DE"},
        {2, 0, 1, 0, 0, "M2026--S-M-1-QF-006-C0DE"},       // no gender: an empty part
        {6, 3, 2, 60, 0, "M2026-60-U-X-M-1-QF-006-C0DE"},
        {6, 6, 1, 0, 0, "M2026-U-S-M-1-QF-006-C0DE"},
        {8, 7, 1, 0, 0, "M2026-Q-S-M-1-QF-006-C0DE"},
        {7, 1, 1, 0, 4, "M2026-SD-M-S-M-1-QF-006-C0DE"},
        {7, 7, 2, 0, 0, "M2026-MD-Q-D-M-1-QF-006-C0DE"},
        {7, 2, 1, 25, 3, "W2026-25-MD-W-S-M-1-QF-006-C0DE"},
    };
    for (const Case& c : cases) {
        // This edition lives for one pass of the loop and overrides the fixture's general one for
        // that time.
        ScopedEdition edition(c.edition);
        // All four event fields are set in each pass, so nothing carries over from the row before.
        Event->FGender = c.gender;
        Event->FEventType = c.eventType;
        Event->FMinAge = c.minAge;
        Event->FGrading = c.grading;
        EXPECT_EQ(Row->QVFMatchID().toStdString(), c.expected)
            << "edition " << c.edition << " gender " << c.gender << " type " << c.eventType;
    }
}

TEST_F(QVFMatchIdTest, TheStagePartComesFromTheClassificationElseFromTheStageType)
{
    struct Case {
        int classification;
        int stageType;
        const char* expected;
    };
    // A classification that has a code wins over the stage type: 2 gives Q although stage type 1
    // alone gives M. With classification 0 the stage type decides, and when that has no code
    // either, as with 5, the part stays empty and two hyphens meet.
    const Case cases[] = {
        {2, 1, "M2026-S-Q-1-QF-006-C0DE"},     {100, 1, "M2026-S-KOPO-1-QF-006-C0DE"},
        {0, 1, "M2026-S-M-1-QF-006-C0DE"},     {0, 2, "M2026-S-Q-1-QF-006-C0DE"},
        {0, 8, "M2026-S-PO-1-QF-006-C0DE"},    {0, 5, "M2026-S--1-QF-006-C0DE"},
        {106, 2, "M2026-S-Q-1-QF-006-C0DE"},  // a number without a code falls back as well
    };
    for (const Case& c : cases) {
        Draw->FQVFClassification = c.classification;
        Stage->FStageType = c.stageType;
        EXPECT_EQ(Row->QVFMatchID().toStdString(), c.expected) << c.classification << "/" << c.stageType;
    }
}

TEST_F(QVFMatchIdTest, TheRoundCodeFollowsTheLevelOfTheRow)
{
    struct Case {
        int planning;
        const char* expected;
    };
    // Levels 1 to 7 have a round code, from FR for 1 to 128 for 7, so 7128 gives 128-128: first
    // the code, then the position. Level 8 has none and leaves an empty part. The round number
    // stays 1 throughout, because it comes from FRoundNr and not from FPlanning.
    const Case cases[] = {
        {1001, "M2026-S-M-1-FR-001-C0DE"},   {2002, "M2026-S-M-1-SF-002-C0DE"},
        {3004, "M2026-S-M-1-QF-004-C0DE"},   {4016, "M2026-S-M-1-16-016-C0DE"},
        {5032, "M2026-S-M-1-32-032-C0DE"},   {6064, "M2026-S-M-1-64-064-C0DE"},
        {7128, "M2026-S-M-1-128-128-C0DE"},  {8001, "M2026-S-M-1--001-C0DE"},
        {103005, "M2026-S-M-1--005-C0DE"},  // a consolation row has no round code
    };
    for (const Case& c : cases) {
        Row->FPlanning = c.planning;
        EXPECT_EQ(Row->QVFMatchID().toStdString(), c.expected) << c.planning;
    }
}

TEST_F(QVFMatchIdTest, WithoutTheInformationRecordTheTournamentPartIsEmpty)
{
    // Only the ID is lost; its hyphen stays, so the remaining parts keep their places.
    T->MensInformation = nullptr;
    EXPECT_EQ(Row->QVFMatchID().toStdString(), "-S-M-1-QF-006-C0DE");
}

TEST_F(QVFMatchIdTest, ItemByQVFREFFindsTheMatchIgnoringCase)
{
    TMatch* other = T->Matches->Add();
    // Differs from Row in level, position, round and code, so each reference fits only one of the
    // two matches.
    other->FPlanning = 2001;
    other->FRoundNr = 2;
    other->FCode = "abcd";
    other->SetDraw(Draw);
    TMatches& all = *T->Matches;
    EXPECT_EQ(all.ItemByQVFREF("M2026-S-M-1-QF-006-C0DE"), Row);
    EXPECT_EQ(all.ItemByQVFREF("m2026-s-m-1-qf-006-c0de"), Row);
    // The match stores its code as abcd and the reference carries ABCD, so case is ignored for the
    // stored side as well as for the text passed in.
    EXPECT_EQ(all.ItemByQVFREF("M2026-S-M-2-SF-001-ABCD"), other);
    // One differing digit in the position is enough to find nothing; there is no nearest match.
    EXPECT_EQ(all.ItemByQVFREF("M2026-S-M-1-QF-007-C0DE"), nullptr);
    EXPECT_EQ(all.ItemByQVFREF(""), nullptr);
    // Text made up only of white space finds no match, just like an empty text.
    EXPECT_EQ(all.ItemByQVFREF("   "), nullptr);
    EXPECT_EQ(all.ItemByQVFREF("\t\r\n"), nullptr);
}

// --- team matches

namespace {

// Adds what a team match's reference needs to the base graph: a record with the federation's key
// type, a record with the event's own ID, and a country for each side. The base SetUp must run
// first, since Draw and Event are changed here.
class QVFTeamMatchIdTest : public QVFMatchIdTest {
protected:
    void SetUp() override
    {
        QVFMatchIdTest::SetUp();
        Keys = T->TournamentInformations->Add();
        // Type 4 marks the record that holds the key type; records of other types are passed over
        // when the key type is looked up.
        Keys->FTournamentInformationType = 4;
        Keys->FQVFKeyType = 1;
        EventInfo = T->TournamentInformations->Add();
        EventInfo->FTournamentID = "E55";
        Event->SetTournamentInformation(EventInfo);
        Draw->FQVFClassification = 1;
        TCountry* esp = T->Countries->Add();
        esp->FCode = "ESP";
        TCountry* fra = T->Countries->Add();
        fra->FCode = "FRA";
        // The team codes in the reference are read from the players' countries, so P1 and P2 stand
        // for their teams.
        P1->FCountry = esp;
        P2->FCountry = fra;
        TeamMatch = Semi1;  // Ames (ESP) against Baker (FRA)
    }

    TTournamentInformation* Keys = nullptr;
    TTournamentInformation* EventInfo = nullptr;
    TMatch* TeamMatch = nullptr;
};

}  // namespace

TEST_F(QVFTeamMatchIdTest, KeyTypesDecideWhatFollowsTheTournament)
{
    struct Case {
        int keyType;
        int minAge;
        int gender;
        const char* expected;
    };
    // Key type 8 gives the event's ID alone. Type 9 puts age and gender before the stage, so age
    // 45 and gender 2 give 45-W. Age 20 is not written, while a missing gender leaves an empty
    // part. Type 1 leaves out the age even when it is 45.
    const Case cases[] = {
        {0, 0, 1, ""},  // no federation key
        {8, 45, 1, "E55"},
        {1, 45, 1, "E55-M-ESP-FRA-01"},
        {9, 0, 1, "E55-M-M-ESP-FRA-01"},
        {9, 45, 2, "E55-45-W-M-ESP-FRA-01"},
        {9, 20, 0, "E55--M-ESP-FRA-01"},
    };
    for (const Case& c : cases) {
        Keys->FQVFKeyType = c.keyType;
        Event->FMinAge = c.minAge;
        Event->FGender = c.gender;
        EXPECT_EQ(TeamMatch->QVFTeamMatchID().toStdString(), c.expected) << c.keyType;
    }
}

TEST_F(QVFTeamMatchIdTest, TheLastKeyRecordCountsAndAnEventWithoutRecordHasNoReference)
{
    TTournamentInformation* later = T->TournamentInformations->Add();
    later->FTournamentInformationType = 4;
    later->FQVFKeyType = 8;
    EXPECT_EQ(TeamMatch->QVFTeamMatchID().toStdString(), "E55");
    // A key type of 0 in the last key record means no reference at all; the first record's key
    // type 1 is not used instead.
    later->FQVFKeyType = 0;
    EXPECT_EQ(TeamMatch->QVFTeamMatchID().toStdString(), "");
    later->FTournamentInformationType = 3;  // no longer a key record: the first one counts again
    EXPECT_EQ(TeamMatch->QVFTeamMatchID().toStdString(), "E55-M-ESP-FRA-01");
    // E55 comes from the event's own record, so without it the whole reference is empty, not just
    // its first part.
    Event->SetTournamentInformation(nullptr);
    EXPECT_EQ(TeamMatch->QVFTeamMatchID().toStdString(), "");
}

TEST_F(QVFTeamMatchIdTest, AMissingSideIsABye)
{
    Lines[1]->SetEntry(nullptr);
    // The empty second side is written as BYE in its usual place.
    EXPECT_EQ(TeamMatch->QVFTeamMatchID().toStdString(), "E55-M-ESP-BYE-01");
    Lines[0]->SetEntry(nullptr);
    EXPECT_EQ(TeamMatch->QVFTeamMatchID().toStdString(), "");  // neither side known
    Lines[0]->SetEntry(EntryList[2]);  // Clark has no country: nothing is written for him
    // A known side without a country is not a BYE. Its part is left out together with the hyphen,
    // so only the BYE of the other side remains.
    EXPECT_EQ(TeamMatch->QVFTeamMatchID().toStdString(), "E55-M-BYE-01");
}

TEST_F(QVFTeamMatchIdTest, RoundRobinGroupsAreNamedAfterTheSubGroup)
{
    Draw->FDrawType = dtRoundRobin;
    struct Case {
        int subGroup;
        const char* expected;
    };
    // Sub-groups 5 and 12 give the letters A and H, 15 and 18 give RR1 and RR4. For 13 and 0
    // nothing is written, not even an empty part, so the reference looks like that of a draw
    // without groups.
    const Case cases[] = {
        {5, "E55-M-A-ESP-FRA-01"},   {12, "E55-M-H-ESP-FRA-01"}, {15, "E55-M-RR1-ESP-FRA-01"},
        {18, "E55-M-RR4-ESP-FRA-01"}, {13, "E55-M-ESP-FRA-01"},  {0, "E55-M-ESP-FRA-01"},
    };
    for (const Case& c : cases) {
        Draw->FQVFSubGroup = c.subGroup;
        EXPECT_EQ(TeamMatch->QVFTeamMatchID().toStdString(), c.expected) << c.subGroup;
    }
    // In a knock-out draw the sub-group is not written.
    Draw->FDrawType = dtElimination;
    // The same value 5 gives the part A in a round robin.
    Draw->FQVFSubGroup = 5;
    EXPECT_EQ(TeamMatch->QVFTeamMatchID().toStdString(), "E55-M-ESP-FRA-01");
}
