// Orders the user sets by hand read back after the file is closed and opened again: a pair of partners
// switched against the partner order rules, and the weights of a judo league moved up and down.
#include "TableFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QStringList>

namespace {

class HandSetOrderTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
    }
    // Closes the file and the model, then opens the file as the program does.
    void Reopen()
    {
        FModule.Close();
        FTournament.Clear();
        FModule.Open();
        ASSERT_EQ(FModule.OpenTournament(1), 0);
    }
    TPlayer* Person(const char* name, int gender)
    {
        TPlayer* p = FTournament.Players->Add();
        p->FName = QLatin1String(name);
        p->FGender = gender;
        p->Save();
        return p;
    }
    TEvent* NewEvent(const char* name, int type, int gender, TLeague* league = nullptr, int maxWeight = 0)
    {
        TEvent* e = FTournament.Events->Add();
        e->FName = QLatin1String(name);
        e->FEventType = type;
        e->FGender = gender;
        e->FMaxWeight = maxWeight;
        e->SetLeague(league);
        e->Save();
        return e;
    }
    static QString Pair(const TEntry* e)
    {
        return (e->FPlayer1 ? e->FPlayer1->FName : QStringLiteral("-")) + QLatin1Char('/') +
               (e->FPlayer2 ? e->FPlayer2->FName : QStringLiteral("-"));
    }
    // The pair of each entry of the event, in the order the event lists them.
    QStringList Pairs(const QString& event)
    {
        QStringList pairs;
        if (TEvent* e = FTournament.Events->ItemByName(event))
            for (TEntry* entry : *e->FEntries)
                pairs << Pair(entry);
        return pairs;
    }
    // The league's weights as its window lists them.
    QStringList Weights(const QString& league)
    {
        QStringList names;
        TLeague* l = FTournament.Leagues->ItemByName(league);
        if (!l)
            return names;
        l->FEvents->SortDisplayOrder();
        for (TEvent* e : *l->FEvents)
            names << e->FName;
        return names;
    }

    ScopedPrompter FPrompter;
};

} // namespace

TEST_F(HandSetOrderTest, APartnerSwitchTheUserMadeSurvivesReopenWhileANewPairTakesThePartnerOrder)
{
    const struct {
        const char* Name;
        int WomenFirst;
        bool Alpha;
        int Gender;
        const char* Made;     // the pair as the rules order it when it is made
        const char* Switched; // after the user's switch
    } cases[] = {
        {"doubles, alphabetical", 0, true, gdMen, "Adams/Zeller", "Zeller/Adams"},
        {"mixed, women first", 1, false, gdMixed, "Young/Brown", "Brown/Young"},
        {"mixed, men first", 2, false, gdMixed, "Brown/Young", "Young/Brown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FTournament.FShowWomenFirst = c.WomenFirst;
        FTournament.FShowPartnersAlpha = c.Alpha;
        TEvent* event = NewEvent(c.Name, gtDoubles, c.Gender);
        const bool mixed = c.Gender == gdMixed;
        TPlayer* first = Person(mixed ? "Brown" : "Zeller", gdMen);
        TPlayer* second = Person(mixed ? "Young" : "Adams", mixed ? gdWomen : gdMen);
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(first);
        entry->SetPlayer2(second);
        entry->Save();
        ASSERT_EQ(Pair(entry), QLatin1String(c.Made));
        entry->Switch();
        ASSERT_EQ(Pair(entry), QLatin1String(c.Switched));

        Reopen();
        EXPECT_EQ(Pairs(QLatin1String(c.Name)), QStringList(QLatin1String(c.Switched)));
        EXPECT_EQ(FTournament.Transaction()->EntryListSave->Count(), 0) << "loading saves no entry";

        // A pair made now still takes the order of the rules.
        TEvent* reread = FTournament.Events->ItemByName(QLatin1String(c.Name));
        ASSERT_TRUE(reread);
        TEntry* made = FTournament.Entries->Add();
        made->SetEvent(reread);
        made->SetPlayer1(Person(mixed ? "Brown" : "Zeller", gdMen));
        made->SetPlayer2(Person(mixed ? "Young" : "Adams", mixed ? gdWomen : gdMen));
        EXPECT_EQ(Pair(made), QLatin1String(c.Made));
        made->Delete();
    }
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(HandSetOrderTest, TheWeightOrderOfAJudoLeagueSetByMovingWeightsSurvivesReopen)
{
    FTournament.FSport = spJudo;
    TLeague* league = FTournament.Leagues->Add();
    league->FName = QStringLiteral("Men");
    league->Save();
    NewEvent("-60 kg", gtSingles, gdMen, league, 60);
    TEvent* w66 = NewEvent("-66 kg", gtSingles, gdMen, league, 66);
    TEvent* w73 = NewEvent("-73 kg", gtSingles, gdMen, league, 73);
    NewEvent("-81 kg", gtSingles, gdMen, league, 81);
    ASSERT_EQ(Weights("Men"), QStringList({"-60 kg", "-66 kg", "-73 kg", "-81 kg"}));
    // Moved one by one, each move saving the weights whose place changed; one of them inside a
    // transaction, written by the commit.
    league->FEvents->MoveUp(w73);
    FTournament.Transaction()->BeginTransaction();
    league->FEvents->MoveDown(w66);
    FTournament.Transaction()->Commit();
    const QStringList moved = Weights("Men");
    ASSERT_EQ(moved, QStringList({"-60 kg", "-73 kg", "-81 kg", "-66 kg"}));

    Reopen();
    EXPECT_EQ(Weights("Men"), moved);
    // The events of the tournament take the same order within the league.
    FTournament.Events->Sort(false);
    QStringList events;
    for (TEvent* e : *FTournament.Events)
        events << e->FName;
    EXPECT_EQ(events, moved);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
}
