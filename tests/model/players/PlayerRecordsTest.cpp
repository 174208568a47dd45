// The finders of ratings, levels and para classes, the notes' orders, and the two rating records that live
// with their player.
#include "tests/model/ModelFixture.h"

// Looks up ratings, levels and para classes by type or name, orders notes and queues the saves of
// the two rating records, all through the fixture's T. Records are created by the lists on T, and
// SetPlayer links them to the player whose own lists are then searched. The notes tests share one
// list that AddNote fills in call order, which Sort rearranges while the static comparisons take
// single pairs from it. The last test works inside an open transaction, because that is where the
// queued saves are counted.
TEST_F(ModelTest, RatingAndLevelFindersTakeTheFirstRecordOfAType)
{
    TPlayer* player = AddPlayer("Ames", gdMen);
    auto addRating = [&](int type, double value) {
        TRatingEntry* r = T->RatingEntries->Add();
        r->SetPlayer(player);
        r->FRatingType = type;
        r->FRating1 = value;
        return r;
    };
    // Type 2 is added first, so a search for type 1 has to pass over it. Of the two type 1
    // records, 7.25 is found rather than 9: the order of adding decides, not the higher rating.
    TRatingEntry* second = addRating(2, 4.5);
    TRatingEntry* general = addRating(1, 7.25);
    addRating(1, 9);
    EXPECT_EQ(player->FRatingEntries->FindRatingType(1), general);
    EXPECT_EQ(player->FRatingEntries->FindRatingType(2), second);
    EXPECT_EQ(player->FRatingEntries->FindRatingType(3), nullptr);

    TPlayerLevelEntry* entry = T->PlayerLevelEntries->Add();
    entry->SetPlayer(player);
    entry->FLevelType = 2;
    EXPECT_EQ(player->FPlayerLevelEntries->FindPlayerLevelType(2), entry);
    EXPECT_EQ(player->FPlayerLevelEntries->FindPlayerLevelType(1), nullptr);
    EXPECT_TRUE(entry->IsEmpty());
    // A level type alone leaves the entry empty; one level set in FLevel2 is enough to fill it.
    entry->FLevel2 = T->PlayerLevels->AddLevel(1, 2, "B");
    EXPECT_FALSE(entry->IsEmpty());
}

TEST_F(ModelTest, BlankNamesFindNoLevelOrParaClass)
{
    // A level and a para class with empty names are really present, so a plain comparison would
    // match them. The nullptr results below therefore show that blank names are refused, not
    // merely absent.
    T->PlayerLevels->AddLevel(1, 1, "");
    TPlayerLevel* a = T->PlayerLevels->AddLevel(2, 1, "A");
    TParaClass* unnamed = T->ParaClasses->Add();
    TParaClass* wh1 = T->ParaClasses->Add();
    wh1->FID = 1;
    wh1->FName = "WH1";
    ASSERT_EQ(unnamed->FName, QString());

    for (const char* blank : {"", " ", "   "}) {
        EXPECT_EQ(T->PlayerLevels->FindName(1, blank), nullptr) << '"' << blank << '"';
        EXPECT_EQ(T->ParaClasses->FindName(blank), nullptr) << '"' << blank << '"';
    }
    EXPECT_EQ(T->PlayerLevels->FindName(1, "a"), a);
    // Letter case is ignored, but spaces are not trimmed: "a" finds "A", while " A" and "WH1 "
    // find nothing.
    EXPECT_EQ(T->PlayerLevels->FindName(1, " A"), nullptr);
    EXPECT_EQ(T->ParaClasses->FindName("wh1"), wh1);
    EXPECT_EQ(T->ParaClasses->FindName("WH1 "), nullptr);
    EXPECT_EQ(T->ParaClasses->FindName("WH2"), nullptr);
}

namespace {

class Notes : public ModelTest {
protected:
    // Puts the note both into T and into List, whose order the tests read back. A due date left at
    // 0 compares as earlier than the real dates used here.
    TNote* AddNote(const QString& subject, TPlayer* player, bool done, TDateTime written, TDateTime due = 0)
    {
        TNote* n = T->Notes->Add();
        n->FNote = subject;
        n->FPlayer = player;
        n->FChecked = done;
        n->FTimeStamp = written;
        n->FDueDate = due;
        List.Add(n);
        return n;
    }

    QStringList Subjects() const
    {
        QStringList subjects;
        for (TNote* n : List)
            subjects << n->FNote;
        return subjects;
    }

    TNoteList List;
};

} // namespace

TEST_F(Notes, SortPutsNotesWithoutPlayerFirstAndDoneNotesLast)
{
    TPlayer* baker = AddPlayer("Baker", gdMen);
    TPlayer* ames = AddPlayer("ames", gdWomen);
    const TDateTime day = EncodeDate(2026, 5, 1);
    AddNote("done early", nullptr, true, day);
    AddNote("baker late", baker, false, day + 0.5);
    AddNote("general", nullptr, false, day + 0.9);
    AddNote("ames", ames, false, day + 0.1);
    AddNote("baker early", baker, false, day + 0.2);
    AddNote("done ames", ames, true, day + 0.3);
    List.Sort();
    // Open or done is compared first, then the player's name without regard to case, with no
    // player leading, then the time written. So "general" comes first although it is the latest
    // open note, and "done early" follows the open notes although it is the oldest of all.
    EXPECT_EQ(Subjects(), (QStringList{"general", "ames", "baker early", "baker late", "done early", "done ames"}));
}

TEST_F(Notes, ColumnComparisonsPutOpenNotesFirst)
{
    TPlayer* baker = AddPlayer("Baker", gdMen);
    TPlayer* ames = AddPlayer("ames", gdWomen);
    const TDateTime day = EncodeDate(2026, 5, 1);
    const TNote* open = AddNote("Zeta", baker, false, day + 1, day + 3);
    const TNote* done = AddNote("alpha", ames, true, day, day);
    const TNote* noDue = AddNote("beta", nullptr, false, day + 2);
    const TNote* other = AddNote("ZETA", ames, false, day + 1, day + 3);

    // On its own column the done note would win: "alpha" before "Zeta", ames before Baker, and
    // earlier dates. A negative result for the open note thus shows that the done mark is compared
    // before the column.
    for (auto compare : {&TNoteList::CompareChecked, &TNoteList::ComparePlayer, &TNoteList::CompareSubject,
                         &TNoteList::CompareTimeStamp, &TNoteList::CompareDateDue}) {
        EXPECT_LT(compare(open, done), 0);
        EXPECT_GT(compare(done, open), 0);
    }
    // Equal values give 0 with no second column to break the tie.
    EXPECT_EQ(TNoteList::CompareChecked(open, noDue), 0);
    EXPECT_LT(TNoteList::ComparePlayer(noDue, open), 0);
    EXPECT_LT(TNoteList::ComparePlayer(other, open), 0);  // ames before Baker, ignoring case
    EXPECT_EQ(TNoteList::CompareSubject(open, other), 0);
    EXPECT_LT(TNoteList::CompareSubject(noDue, open), 0);
    EXPECT_LT(TNoteList::CompareTimeStamp(open, noDue), 0);
    EXPECT_EQ(TNoteList::CompareTimeStamp(open, other), 0);
    EXPECT_LT(TNoteList::CompareDateDue(noDue, open), 0);
    EXPECT_EQ(TNoteList::CompareDateDue(open, other), 0);
}

TEST_F(ModelTest, RatingRecordsOfAPlayerAreQueuedPerSaveAndLeaveTheQueueWhenDeleted)
{
    TPlayer* player = AddPlayer("Ames", gdMen);
    TPlayerQVR* qvr = player->FTPlayerQVR.get();
    TPlayerUTR* utr = player->FTPlayerUTR.get();
    qvr->FQVRSinglesPoints = 12.5;
    utr->FSinglesPoints = 9.75;
    int qvrDeleted = 0, utrDeleted = 0;
    // Adds 1 only when the callback receives this very record, so a count of 1 means exactly one
    // matching call.
    T->FOnDeletePlayerQVR = [&](TPlayerQVR* r) { qvrDeleted += r == qvr; };
    T->FOnDeletePlayerUTR = [&](TPlayerUTR* r) { utrDeleted += r == utr; };
    TOrvaneTransaction* tr = T->Transaction();

    tr->BeginTransaction();
    // Saving the same record twice leaves two queue entries; they are not merged.
    qvr->Save();
    qvr->Save();
    utr->Save();
    utr->Save();
    EXPECT_EQ(tr->PlayerQVRListSave->Count(), 2);
    EXPECT_EQ(tr->PlayerUTRListSave->Count(), 2);

    // Delete has to take out both queued entries, not just one, or the commit would still hold a
    // save for a deleted record. The callback still runs once per deletion.
    qvr->Delete();
    utr->Delete();
    EXPECT_EQ(tr->PlayerQVRListSave->Count(), 0);
    EXPECT_EQ(tr->PlayerUTRListSave->Count(), 0);
    EXPECT_EQ(qvrDeleted, 1);
    EXPECT_EQ(utrDeleted, 1);
    // The records stay with their player, values and all.
    EXPECT_EQ(player->FTPlayerQVR.get(), qvr);
    EXPECT_DOUBLE_EQ(qvr->FQVRSinglesPoints, 12.5);
    EXPECT_DOUBLE_EQ(utr->FSinglesPoints, 9.75);
    tr->Commit();
}
