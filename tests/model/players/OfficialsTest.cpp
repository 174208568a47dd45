// Officials: their name texts, look-ups by name and identification, comparers and list orders.
#include "tests/model/ModelFixture.h"
#include "platform/system/Services.h"

class OfficialsTest : public ModelTest {
protected:
    TOfficial* AddOfficial(const QString& last, const QString& first = QString(), const QString& middle = QString())
    {
        TOfficial* o = T->Officials->Add();
        o->FName = last;
        o->FFirstName = first;
        o->FMiddleName = middle;
        return o;
    }

    static QStringList Names(const TOfficialList& list)
    {
        QStringList names;
        for (const TOfficial* o : list)
            names << o->FFirstName + QLatin1Char(' ') + o->FName;
        return names;
    }
};

TEST_F(OfficialsTest, NameTextsWithAndWithoutAsianOrder)
{
    struct OfficialNameCase {
        const char* last;
        const char* first;
        const char* middle;
        bool asian;
        const char* flName;
        const char* lfName;
        const char* initialName;
    };
    // Stray blanks show which parts are trimmed. FLName trims the first name but keeps the blank
    // before Berg, which gives two blanks after Jan. LFName does the reverse: it trims the last
    // name and keeps the first name as stored. The middle name is trimmed in both, and one of
    // blanks adds no separator. In Asian order InitialName ends with a blank, even when there is
    // no first name.
    const OfficialNameCase cases[] = {
        {"Lee", "Ann", "", false, "Ann Lee", "Lee, Ann", "A. Lee"},
        {"Lee", "Ann", "", true, "Lee Ann", "Lee Ann", "Lee A. "},
        {"Lee", "", "", false, "Lee", "Lee", "Lee"},
        {"Lee", "", "", true, "Lee", "Lee", "Lee "},
        {"Berg", " Jan\t", " van ", false, "Jan van Berg", "Berg,  Jan\t van", "J. van Berg"},
        {" Berg", "Jan", "  ", false, "Jan  Berg", "Berg, Jan", "J.  Berg"},
        // A first name of blanks is present (stored, untrimmed) but has no initial.
        {"Lee", "  ", "", false, " Lee", "Lee,   ", ". Lee"},
    };
    for (const OfficialNameCase& c : cases) {
        TOfficial* o = AddOfficial(c.last, c.first, c.middle);
        o->FHasAsianName = c.asian;
        SCOPED_TRACE(c.flName);
        EXPECT_EQ(o->FLName(), c.flName);
        EXPECT_EQ(o->FormatName(), c.flName);
        EXPECT_EQ(o->LFName(), c.lfName);
        EXPECT_EQ(o->InitialName(), c.initialName);
    }
    // AsianName puts the last name first without FHasAsianName being set; the other three texts
    // follow the flag.
    TOfficial* o = AddOfficial("Lee", "Ann", "Mei");
    EXPECT_EQ(o->AsianName(), "Lee Ann Mei");
    EXPECT_EQ(o->FLName(), "Ann Mei Lee");
    EXPECT_EQ(o->LFName(), "Lee, Ann Mei");
    EXPECT_EQ(o->InitialName(), "A. Mei Lee");
}

TEST_F(OfficialsTest, ANewOfficialWorksTodayAndAZeroDateMeansToday)
{
    // The clock has to be fixed before the official is added, because a new official already has
    // both dates. It stands at 15:30 while the dates equal EncodeDate alone, so the time of day is
    // dropped.
    ScopedClock clock(QDateTime(QDate(2026, 5, 3), QTime(15, 30)));
    TOfficial* o = AddOfficial("Lee");
    const TDateTime today = EncodeDate(2026, 5, 3);
    EXPECT_EQ(o->FStartDate, today);
    EXPECT_EQ(o->FEndDate, today);
    // Other dates go in first, so that the zeros below visibly bring back today instead of leaving
    // the initial values alone.
    o->SetStartDate(EncodeDate(2026, 5, 1));
    o->SetEndDate(EncodeDate(2026, 5, 9));
    EXPECT_EQ(o->FStartDate, EncodeDate(2026, 5, 1));
    o->SetStartDate(0);
    o->SetEndDate(0);
    EXPECT_EQ(o->FStartDate, today);
    EXPECT_EQ(o->FEndDate, today);
}

TEST_F(OfficialsTest, ItemByNameComparesUntrimmedNamesIgnoringCase)
{
    TOfficial* unnamed = AddOfficial("", "Ann");
    TOfficial* lee = AddOfficial("Lee", "Ann");
    TOfficial* spaced = AddOfficial("Lee ", "Ann");
    EXPECT_EQ(T->Officials->ItemByName("LEE", "ann"), lee);
    EXPECT_EQ(T->Officials->ItemByName("Lee ", "Ann"), spaced);
    EXPECT_EQ(T->Officials->ItemByName("Lee", "Bob"), nullptr);
    EXPECT_EQ(T->Officials->ItemByName("", "Ann"), nullptr) << "even though an official has an empty last name";
    EXPECT_EQ(T->Officials->ItemByName(" \t", "Ann"), nullptr);
    (void)unnamed;
}

TEST_F(OfficialsTest, ItemByOfficialIDTrimsOnlyInTheList)
{
    TOfficial* blank = AddOfficial("Blank");
    blank->FOfficialID = "  ";
    TOfficial* coded = AddOfficial("Coded");
    coded->FOfficialID = "QV123";
    // Holds the same two officials as the tournament's collection, in the same order, so a
    // different answer comes from the look-up and not from the data.
    TOfficialList list;
    list.Add(blank);
    list.Add(coded);

    EXPECT_EQ(T->Officials->ItemByOfficialID("qv123"), coded);
    EXPECT_EQ(list.ItemByOfficialID("qv123"), coded);
    EXPECT_EQ(T->Officials->ItemByOfficialID(""), nullptr);
    // A trimmed "  " would equal the empty text, so blank must not turn up as a match here.
    EXPECT_EQ(list.ItemByOfficialID(""), nullptr);
    EXPECT_EQ(T->Officials->ItemByOfficialID("  "), blank) << "the collection compares blanks as they are";
    EXPECT_EQ(list.ItemByOfficialID("  "), nullptr) << "the list finds nothing for blanks";
    EXPECT_EQ(T->Officials->ItemByOfficialID("QV124"), nullptr);
}

TEST_F(OfficialsTest, ComparersIgnoreCase)
{
    // The values are chosen so that character codes would give the opposite order: 'B' comes
    // before 'a', 'Z' before 'a' and 'X' before 'x'.
    TOfficial* a = AddOfficial("adams");
    TOfficial* b = AddOfficial("Baker");
    a->FEmail = "Z@x";
    b->FEmail = "a@x";
    a->FMobile = b->FMobile = "0612";
    a->FPhoneHome = "020";
    b->FPhoneHome = "010";
    a->FPhoneOffice = "x1";
    b->FPhoneOffice = "X2";
    EXPECT_LT(TOfficialList::CompareName(a, b), 0);
    EXPECT_GT(TOfficialList::CompareEmail(a, b), 0);
    EXPECT_EQ(TOfficialList::CompareMobile(a, b), 0);
    EXPECT_GT(TOfficialList::ComparePhoneHome(a, b), 0);
    EXPECT_LT(TOfficialList::ComparePhoneOffice(a, b), 0);
    b->FName = "ADAMS";
    EXPECT_EQ(TOfficialList::CompareName(a, b), 0);
}

TEST_F(OfficialsTest, SortFunctionOrdersByFunctionCertificationAndNames)
{
    struct OfficialSortRow {
        const char* last;
        const char* first;
        int function;
        int certification;
    };
    // Function counts first, then certification, both ascending: function 1 gives Cole (2) before
    // the two Bakers (3), and function 2 gives Adams (0) before Young (1). The Bakers' last names
    // are equal apart from case, so amy comes before Zed by first name.
    const OfficialSortRow rows[] = {
        {"Young", "Al", 2, 1}, {"baker", "Zed", 1, 3}, {"Baker", "amy", 1, 3}, {"Cole", "Bo", 1, 2}, {"Adams", "Cy", 2, 0},
    };
    TOfficialList list;
    for (const OfficialSortRow& r : rows) {
        TOfficial* o = AddOfficial(r.last, r.first);
        o->FQVFfunction = r.function;
        o->FCertification = r.certification;
        list.Add(o);
    }
    list.SortFunction();
    EXPECT_EQ(Names(list), QStringList({"Bo Cole", "amy Baker", "Zed baker", "Cy Adams", "Al Young"}));
    // The exchange sort does not keep ties in place: the two Bakers change places.
    list.SortName();
    // SortName starts from the order SortFunction left, with amy before Zed, and compares last
    // names only. Sorting the rows as they were added could leave the Bakers the other way round,
    // so the two calls have to stay in this order.
    EXPECT_EQ(Names(list), QStringList({"Cy Adams", "Zed baker", "amy Baker", "Bo Cole", "Al Young"}));
}
