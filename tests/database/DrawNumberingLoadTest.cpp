// After the rows of a draw are loaded: rounds and matches are numbered (and the numbers stored) when
// the draw needs it, and the rounds are named.
#include "MatchFixture.h"

namespace {

class DrawNumberingLoadTest : public MatchTableFixture {
  protected:
    void SetUp() override
    {
        MatchTableFixture::SetUp();
        Draw->FDrawSize = 4;
    }

    // A knock-out of four lines: two semi-finals and the final, with the given round and match number
    // on the first semi-final.
    void InsertKnockOut(int semiFinalRound, int semiFinalNumber = 0)
    {
        for (int line : {3001, 3002})
            Insert(Draw5(line) + ",wn=2001");
        for (int line : {3003, 3004})
            Insert(Draw5(line) + ",wn=2002");
        Semi1 = Insert(Draw5(2001) + QStringLiteral(",van1=3001,van2=3002,wn=1001,roundnr=%1,matchnr=%2")
                                         .arg(semiFinalRound)
                                         .arg(semiFinalNumber));
        Semi2 = Insert(Draw5(2002) + ",van1=3003,van2=3004,wn=1001");
        Final = Insert(Draw5(1001) + ",van1=2001,van2=2002");
    }

    int Stored(int id, const char* column) { return Row(id)[QLatin1String(column)].toInt(); }

    int Semi1 = 0, Semi2 = 0, Final = 0;
};

TEST_F(DrawNumberingLoadTest, DrawsThatNeedNumbersAreNumberedAndStored)
{
    struct Case {
        const char* Name;
        int FileVersion;
        int SemiFinalRound;
        bool NeedInit;
    };
    const Case cases[] = {
        {"no round numbers", 201103, 0, false},
        {"old file", 201102, 7, false},
        {"numbering asked for", 201200, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("delete from playermatch"));
        InsertKnockOut(c.SemiFinalRound);
        OpenedFileVersion = c.FileVersion;
        Draw->FNeedInit = c.NeedInit;
        FModule.LoadDraw(Draw);

        TMatch* semi1 = FTournament.Matches->ItemByID(Semi1);
        TMatch* final = FTournament.Matches->ItemByID(Final);
        ASSERT_TRUE(semi1 && final);
        EXPECT_EQ(semi1->FRoundNr, 1);
        EXPECT_EQ(final->FRoundNr, 2);
        EXPECT_EQ(semi1->FMatchNr, 1);
        EXPECT_EQ(FTournament.Matches->ItemByID(Semi2)->FMatchNr, 2);
        EXPECT_EQ(final->FMatchNr, 3);
        EXPECT_EQ(Stored(Semi1, "roundnr"), 1);
        EXPECT_EQ(Stored(Semi1, "matchnr"), 1);
        EXPECT_EQ(Stored(Final, "roundnr"), 2);
        EXPECT_EQ(Stored(Final, "matchnr"), 3);
        EXPECT_EQ(semi1->FRoundName, "SF");
        EXPECT_EQ(final->FRoundName, "Final");
        EXPECT_EQ(FTournament.Transaction()->FUpdateCount, 0);
        EXPECT_EQ(FTournament.Transaction()->MatchListSave->Count(), 0);
    }
}

TEST_F(DrawNumberingLoadTest, NumbersAreStoredOnceAndALaterLoadWritesNothing)
{
    // A file from before round numbers is numbered at every load while it is open, a file of the
    // current structure only while its draws have no numbers: either way the rows are written once.
    struct Case {
        const char* Name;
        int FileVersion;
    };
    const Case cases[] = {{"old file", 201102}, {"current file without numbers", 201103}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("delete from playermatch"));
        InsertKnockOut(0);
        OpenedFileVersion = c.FileVersion;
        const int64_t before = FModule.ADOConnection1.TotalChanges();
        FModule.LoadDraw(Draw);
        // The two semi-finals and the final get round and match numbers; the lines keep theirs.
        EXPECT_EQ(FModule.ADOConnection1.TotalChanges() - before, 3);
        EXPECT_EQ(Stored(Final, "roundnr"), 2);

        const int64_t numbered = FModule.ADOConnection1.TotalChanges();
        FModule.LoadDraw(Draw);
        EXPECT_EQ(FModule.ADOConnection1.TotalChanges(), numbered);
        EXPECT_EQ(FTournament.Matches->ItemByID(Final)->FRoundNr, 2);
        EXPECT_EQ(FTournament.Transaction()->MatchListSave->Count(), 0);
    }
}

TEST_F(DrawNumberingLoadTest, NumberedDrawsOfCurrentFilesKeepTheirNumbers)
{
    InsertKnockOut(7, 12);
    OpenedFileVersion = 201103;
    FModule.LoadDraw(Draw);
    TMatch* semi1 = FTournament.Matches->ItemByID(Semi1);
    ASSERT_TRUE(semi1);
    EXPECT_EQ(semi1->FRoundNr, 7);
    EXPECT_EQ(semi1->FMatchNr, 12);
    EXPECT_EQ(FTournament.Matches->ItemByID(Final)->FRoundNr, 0);
    EXPECT_EQ(Stored(Semi1, "roundnr"), 7);
    EXPECT_EQ(Stored(Semi1, "matchnr"), 12);
    // Names are given at every load all the same.
    EXPECT_EQ(semi1->FRoundName, "R4");
}

} // namespace
