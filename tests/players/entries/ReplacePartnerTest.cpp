/*
 * Checks the dialog that swaps one player of a doubles pair for a player whose entry has no
 * partner. SetEntry loads the pair, picking in cbPartners compares the match times of both sides
 * and enables or disables OK, and OK or Replace carries out the exchange. The exchange touches two
 * entries: the new partner joins the pair, and the replaced player takes over the entry left
 * behind. Any match used for a clash comes from the base fixture's MatchAt.
 */
#include "players/entries/ReplacePartner.h"

#include "tests/players/entries/EntryDialogsFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {
class ReplacePartnerTest : public EntryDialogsTest {
  protected:
    void SetUp() override
    {
        EntryDialogsTest::SetUp();
        Doubles = AddEvent(QStringLiteral("Doubles"), gdMen, gtDoubles);
        Ann = NewPlayer(QStringLiteral("Abe"));
        Bob = NewPlayer(QStringLiteral("Bay"));
        Cid = NewPlayer(QStringLiteral("Cox"));
        Pair = Enter(Doubles, Ann, Bob);
        Opponents = Enter(Doubles, NewPlayer(QStringLiteral("Oak")), NewPlayer(QStringLiteral("Orr")));
        Alone = Enter(Doubles, Cid);
    }
    // The lone player's match in a singles event of its own, at that moment.
    void CidPlaysAt(TDateTime when)
    {
        // A separate event gives Cid a match without touching his entry in Doubles, which must
        // stay without a partner for him to be offered.
        TEvent* singles = AddEvent(QStringLiteral("Singles"), gdMen);
        MatchAt(singles, Enter(singles, Cid), Enter(singles, NewPlayer(QStringLiteral("Ray"))), when);
    }
    TEvent* Doubles;
    TPlayer *Ann, *Bob, *Cid;
    TEntry *Pair, *Opponents, *Alone;
};
} // namespace

TEST_F(ReplacePartnerTest, APartnerPlayingAtTheSameMomentCannotBeChosen)
{
    // This makes the first draw. The loop below relies on that count to know whether Cid's match
    // exists yet.
    MatchAt(Doubles, Pair, Opponents, May(3, 10));
    struct Case {
        TDateTime PartnerTime;
        bool Clash;
    };
    // Only the exact moment clashes: 10:30 against 10:00 is accepted, and so is 3 May without a
    // time of day, which is midnight.
    const Case cases[] = {{May(3, 10, 30), false}, {May(3, 0), false}, {May(3, 10), true}};
    for (const Case& c : cases) {
        // A new prompter in each pass starts with no messages, so a warning from one case cannot
        // count for another.
        ScopedPrompter prompts;
        // Moves Cid's match to the time of this case. Planning 1001 is the match itself, while
        // 2001 and 2002 are the lines feeding it. In the first pass nothing matches, as the match
        // is made just below.
        for (TMatch* m : *T->Matches)
            if (m->FDraw && m->FDraw->FEvent != Doubles && m->FPlanning == 1001)
                m->FPlayTime = c.PartnerTime;
        if (T->Draws->Count() == 1)
            CidPlaysAt(c.PartnerTime);
        TfrmReplacePartner d;
        d.SetEntry(Pair);
        ASSERT_EQ(d.lvPlayerMatch->topLevelItemCount(), 1);
        EXPECT_FALSE(d.btnOK->isEnabled());
        d.cbPartners->setCurrentIndex(0);
        EXPECT_EQ(d.lblPartnerMatch->text(), QStringLiteral("Matches Of %1").arg(Cid->LFName()));
        ASSERT_EQ(d.lvPartnerMatch->topLevelItemCount(), 1);
        EXPECT_EQ(d.btnOK->isEnabled(), !c.Clash);
        // On a clash the conflicting match is selected in both lists, so the user sees which two
        // collide.
        EXPECT_EQ(d.lvPlayerMatch->topLevelItem(0)->isSelected(), c.Clash);
        EXPECT_EQ(d.lvPartnerMatch->topLevelItem(0)->isSelected(), c.Clash);
        if (c.Clash) {
            ASSERT_EQ(prompts->Messages.size(), 1);
            EXPECT_EQ(prompts->Messages[0],
                      QStringLiteral("The new partner already plays a match at %1 en can not be selected.\r\nSelect "
                                     "another player or re-schedule the conflicting match.")
                          .arg(DateTimeToDisplayText(May(3, 10))));
            // Replace refuses by itself as well, so the rule does not depend on the disabled
            // button, and Pair keeps Bob.
            EXPECT_FALSE(d.Replace());
            EXPECT_EQ(Pair->FPlayer2, Bob);
        } else {
            EXPECT_TRUE(prompts->Messages.isEmpty());
        }
    }
}

TEST_F(ReplacePartnerTest, TheReplacedPlayerTakesTheNewPartnersSingleEntry)
{
    TStageEntry* place = Alone->FStageEntries->GetStageEntry(0);
    place->FSeed1 = 3;
    place->FSeed2 = 4;
    place->FStatus = escWildCard;
    Alone->FPartnerWanted = true;
    TfrmReplacePartner d;
    d.SetEntry(Pair);
    EXPECT_EQ(d.rbPlayer1->text(), Ann->FormatName());
    EXPECT_EQ(d.rbPlayer2->text(), Bob->FormatName());
    // The second player is the one replaced by default, so Bob leaves and Ann stays.
    EXPECT_TRUE(d.rbPlayer2->isChecked());
    // The current partner is never offered.
    ASSERT_EQ(d.cbPartners->count(), 1);
    EXPECT_EQ(d.cbPartners->itemText(0), Cid->LFName());
    d.cbPartners->setCurrentIndex(0);
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Either order of the two players is accepted, since the pair may be rearranged when it is
    // rebuilt.
    EXPECT_TRUE((Pair->FPlayer1 == Ann && Pair->FPlayer2 == Cid) || (Pair->FPlayer1 == Cid && Pair->FPlayer2 == Ann));
    EXPECT_EQ(Alone->FPlayer1, Bob);
    EXPECT_EQ(Alone->FPlayer2, nullptr);
    // Seeds, status and the partner wish belonged to Cid's place and must not pass to Bob with the
    // entry.
    EXPECT_EQ(place->FSeed1, 0);
    EXPECT_EQ(place->FSeed2, 0);
    EXPECT_EQ(place->FStatus, escNone);
    EXPECT_FALSE(Alone->FPartnerWanted);
    EXPECT_TRUE(Log.contains(QStringLiteral("SaveStageEntry")));
    // The players' own entry lists have to follow the exchange: Bob is now listed under Alone and
    // no longer under Pair.
    EXPECT_TRUE(Bob->FEntries->IndexOf(Alone) >= 0);
    EXPECT_TRUE(Bob->FEntries->IndexOf(Pair) < 0);
}

TEST_F(ReplacePartnerTest, NoPartnerMeansNoReplacing)
{
    TfrmReplacePartner d;
    d.SetEntry(Pair);
    // Nothing is chosen after loading, although Cid is on offer, so there is nobody to swap in and
    // both entries stay as they are.
    EXPECT_FALSE(d.Replace());
    d.btnCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(Pair->FPlayer2, Bob);
    EXPECT_EQ(Alone->FPlayer1, Cid);
}
