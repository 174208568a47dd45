// The standard event candidates per edition and organisation, their names, their categories and the event-list
// workbook, without windows.
#include "platform/sheet/XlsxReader.h"
#include "platform/sheet/XlsxWriter.h"
#include "setup/events/pickers/StandardEvents.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the inputs for one list. The senior start age is fixed at 35, so the senior rows expected
// below begin at 35; sport 0 and no levels are the defaults.
TEventCandidateInputs Inputs(int edition, int organization, int sport = 0, QStringList levels = {})
{
    TEventCandidateInputs in;
    in.Edition = edition;
    in.Organization = organization;
    in.Sport = sport;
    in.Levels = levels;
    in.SeniorStartAge = 35;
    return in;
}

// Takes each name through CandidateCaption instead of reading the Caption field, so the same
// helper serves rows with a fixed caption and rows named from their fields. Names depend on the
// organisation, so a list built for 17 must also be captioned with 17.
QStringList Captions(const std::vector<TEventCandidate>& list, int organization = 0, int sport = 0)
{
    QStringList out;
    for (const TEventCandidate& c : list)
        out << CandidateCaption(organization, sport, c);
    return out;
}

// An age left at 0 means no limit and an empty level means none, so Candidate(1, 1) is the open
// men's singles.
TEventCandidate Candidate(int gender, int type, int minAge = 0, int maxAge = 0, const QString& level = QString())
{
    TEventCandidate c;
    c.Gender = gender;
    c.EventType = type;
    c.MinAge = minAge;
    c.MaxAge = maxAge;
    c.Level = level;
    return c;
}

TEST(StandardEventsTest, TheGeneralListHasTheFiveLevelsYouthAndSeniorClasses)
{
    // The 100 rows add up as 5 open events, 2 levels of 5, 30 youth rows for the ages 8 to 18 and
    // 55 senior rows for 35 to 85. Youth therefore starts at index 15 and the last youth row is
    // index 44.
    const auto list = EventCandidates(Inputs(0, 0, 0, {"A", "B"}), TEventPickerKind::Codes);
    ASSERT_EQ(list.size(), 100u);
    const QStringList names = Captions(list);
    EXPECT_EQ(names.mid(0, 10), QStringList({"MS", "WS", "MD", "WD", "XD", "MS A", "WS A", "MD A", "WD A", "XD A"}));
    EXPECT_EQ(names.mid(15, 5), QStringList({"BS 8", "GS 8", "BD 8", "GD 8", "XD 8"}));
    EXPECT_EQ(names[44], QStringLiteral("XD 18"));
    EXPECT_EQ(names.mid(45, 5), QStringList({"MS 35", "WS 35", "MD 35", "WD 35", "XD 35"}));
    EXPECT_EQ(names.last(), QStringLiteral("XD 85"));

    // The seniors edition keeps only the senior classes.
    const auto seniors = EventCandidates(Inputs(6, 0, 0, {"A", "B"}), TEventPickerKind::Codes);
    // Eleven ages from 35 to 85 in steps of five, with five events each, make 55. The levels A and
    // B are passed in here too and add no row.
    ASSERT_EQ(seniors.size(), 55u);
    EXPECT_EQ(Captions(seniors).first(), QStringLiteral("MS 35"));
}

TEST(StandardEventsTest, TheWheelchairAndBeachEditionsListTheirCodes)
{
    const auto wheelchair = EventCandidates(Inputs(7, 0), TEventPickerKind::Codes);
    ASSERT_EQ(wheelchair.size(), 26u);
    EXPECT_EQ(wheelchair.front().Caption, QStringLiteral("MS"));
    EXPECT_EQ(wheelchair.back().Caption, QStringLiteral("GSC"));
    EXPECT_EQ(wheelchair[4].Gender, 7) << "QS is a quad event";

    const auto beach = EventCandidates(Inputs(8, 0), TEventPickerKind::Codes);
    ASSERT_EQ(beach.size(), 46u);
    EXPECT_EQ(beach.front().Caption, QStringLiteral("QVF MD"));
    EXPECT_EQ(beach.back().Caption, QStringLiteral("XD [Non-QVF]"));
    // The row is looked up by its caption because its position is not part of the check. The
    // assertion below must come before the dereference, since a failed search gives end().
    const auto ms = std::find_if(beach.begin(), beach.end(), [](const auto& c) { return c.Caption == "MS"; });
    ASSERT_NE(ms, beach.end());
    EXPECT_EQ(ms->MaxAge, 99);

    // The same edition gives another list for the category picker: the caption MD Promo must stay
    // out of it, and the age groups follow in threes, so index 12 opens the fifth group.
    const auto categories = EventCandidates(Inputs(8, 0), TEventPickerKind::Categories);
    const QStringList captions = Captions(categories);
    EXPECT_EQ(captions.mid(0, 3), QStringList({"MD", "WD", "XD"}));
    EXPECT_EQ(captions.mid(12, 3), QStringList({"BD18", "GD18", "XD18"})) << "after XD16";
    EXPECT_FALSE(captions.contains(QStringLiteral("MD Promo")));
}

TEST(StandardEventsTest, OrganisationsAddTheirOwnRows)
{
    // 17: youth classes 8 to 18 in steps of 1, mixed singles up to 10, then 21U.
    const auto o17 = EventCandidates(Inputs(0, 17), TEventPickerKind::Codes);
    const QStringList names = Captions(o17, 17);
    // A missing caption would give -1, which the comparison with 9 also catches, so the slice
    // taken from this index cannot start at a wrong row unnoticed.
    const int firstYouth = int(names.indexOf(QStringLiteral("8U Boys Singles")));
    ASSERT_EQ(firstYouth, 5 + 4) << "after the five and the four rating rows";
    // At the age of 8 there are six rows, with mixed singles standing before mixed doubles. The
    // checks on 10U and 11U pin the age at which mixed singles stop.
    EXPECT_EQ(names.mid(firstYouth, 6),
              QStringList({"8U Boys Singles", "8U Girls Singles", "8U Boys Doubles", "8U Girls Doubles",
                           "8U Mixed Singles", "8U Mixed Doubles"}));
    EXPECT_TRUE(names.contains(QStringLiteral("10U Mixed Singles")));
    EXPECT_FALSE(names.contains(QStringLiteral("11U Mixed Singles")));
    EXPECT_TRUE(names.contains(QStringLiteral("18U Girls Doubles")));
    EXPECT_TRUE(names.contains(QStringLiteral("21U Men's Singles")));
    EXPECT_EQ(names.last(), QStringLiteral("Mixed Doubles (70/65)"));
    // The pairs with two ages, such as 70/65, are offered as codes only; the category list for the
    // same organisation must lack them.
    EXPECT_FALSE(Captions(EventCandidates(Inputs(0, 17), TEventPickerKind::Categories), 17)
                     .contains(QStringLiteral("Mixed Doubles (70/65)")));

    // 104: rating rows with their sub-grading, padel rows with grading and sub-grading.
    const auto o104 = EventCandidates(Inputs(0, 104, 0, {"A"}), TEventPickerKind::Codes);
    // The fixed positions rest on the single level passed in. Rating rows start at 10 and padel
    // rows at 15, so five rating rows lie between the two.
    EXPECT_EQ(o104[10].Caption, QStringLiteral("HE Rating"));
    EXPECT_EQ(o104[10].SubGrading, 605);
    EXPECT_EQ(o104[15].Caption, QStringLiteral("HE Padel"));
    EXPECT_EQ(o104[15].Grading, 14);
    EXPECT_EQ(o104[15].SubGrading, 1206);

    // 27: youth 10 to 19 by one, seniors to 70.
    const QStringList o27 = Captions(EventCandidates(Inputs(0, 27), TEventPickerKind::Codes));
    // No levels are passed, so the youth rows follow directly on the five open events and begin at
    // index 5.
    EXPECT_EQ(o27[5], QStringLiteral("BS 10"));
    EXPECT_TRUE(o27.contains(QStringLiteral("XD 19")));
    EXPECT_EQ(o27.last(), QStringLiteral("XD 70"));

    // 33 writes its levels after a blank.
    EXPECT_EQ(EventCandidates(Inputs(0, 33, 0, {"A"}), TEventPickerKind::Codes)[5].Level, QStringLiteral(" A"));
}

TEST(StandardEventsTest, NamesFollowTheSportAndOrganisation)
{
    // Each case gives organisation, sport, candidate and expected name. The same upper age is
    // written in different ways: 12 becomes BS 12 for sport 0 but BS U13 for sport 2, which counts
    // one up to the first age that is too old. Sport 13 also counts up and drops the discipline,
    // and organisation 17 writes the age unchanged, as in 10U. Mixed singles have no name under
    // organisation 0, so the last case expects an empty text.
    const struct {
        int organization;
        int sport;
        TEventCandidate candidate;
        const char* name;
    } cases[] = {
        {0, 0, Candidate(1, 1), "MS"},
        {0, 0, Candidate(4, 1, 0, 12), "BS 12"},
        {0, 2, Candidate(4, 1, 0, 12), "BS U13"},
        {0, 1, Candidate(5, 2, 0, 14), "GD U15"},
        {0, 13, Candidate(4, 1, 10, 12), "Boys 13"},
        {0, 0, Candidate(1, 2, 45), "MD 45"},
        {54, 0, Candidate(1, 1), "HS Elit"},
        {54, 0, Candidate(1, 1, 35), "HS V35"},
        {54, 0, Candidate(3, 2, 0, 0, "A"), "MD A"},
        {17, 0, Candidate(4, 1, 0, 10), "10U Boys Singles"},
        {17, 0, Candidate(1, 1, 35), "Men's 35 Singles"},
        {17, 0, Candidate(3, 2), "Mixed Doubles"},
        {17, 0, Candidate(6, 1, 35), "35 Singles"},
        {17, 0, Candidate(7, 2, 0, 12), "12U Quad Doubles"},
        {0, 0, Candidate(3, 1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandardEventName(c.organization, c.sport, c.candidate), QLatin1String(c.name)) << c.name;

    // A weight of 0 is an open end: both limits give a range, only an upper limit gives a minus
    // sign, and only a lower limit gives a plus sign.
    TEventCandidate weights = Candidate(1, 1);
    weights.MinWeight = 60;
    weights.MaxWeight = 66;
    EXPECT_EQ(StandardEventName(0, 13, weights), QStringLiteral("Men 60-66 kg"));
    weights.MinWeight = 0;
    EXPECT_EQ(StandardEventName(0, 13, weights), QStringLiteral("Men -66 kg"));
    weights.MinWeight = 100;
    weights.MaxWeight = 0;
    EXPECT_EQ(StandardEventName(0, 13, weights), QStringLiteral("Men +100 kg"));
}

// The blank lets the category follow directly on an event code, as " 12" after BS gives BS 12. A
// candidate without age or level gives an empty text, not a lone blank.
TEST(StandardEventsTest, CategoryNamesStartWithABlank)
{
    EXPECT_EQ(EventCategoryName(0, 0, Candidate(4, 1, 0, 12)), QStringLiteral(" 12"));
    EXPECT_EQ(EventCategoryName(0, 0, Candidate(1, 2, 0, 0, "A")), QStringLiteral(" A"));
    EXPECT_EQ(EventCategoryName(0, 0, Candidate(1, 2, 35)), QStringLiteral(" 35"));
    EXPECT_EQ(EventCategoryName(0, 0, Candidate(1, 1)), QString());
}

// Writes a small workbook, reads it back through ReadXlsxWorkbook and ReadEventListSheet, and then
// hands the rows to EventCandidates in place of a built-in list.
TEST(StandardEventsTest, TheEventListWorkbookGivesOneCandidatePerDataRow)
{
    // The directory and the workbook in it are removed when this object goes out of scope, so it
    // has to outlive the reading below.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("events.xlsx"));
    {
        // The writer lives in its own block, so it is saved and destroyed before the file is read.
        TXlsxWriter writer(file);
        const int sheet = writer.AddSheet(QStringLiteral("Events"));
        const char* heading[] = {"Name", "Gender", "Type", "Level", "Min", "Max", "MinKg", "MaxKg", "Time"};
        // The heading takes sheet row 0, so rows[0] below comes from sheet row 1, and so on.
        for (int col = 0; col < 9; ++col)
            writer.WriteText(sheet, 0, col, QLatin1String(heading[col]));
        // The blanks at both ends must be gone after reading, while the one inside the name stays.
        writer.WriteText(sheet, 1, 0, QStringLiteral(" Jongens -12 "));
        // The gender letter depends on its case: this w is read as 1, the W of the next row as 2.
        writer.WriteText(sheet, 1, 1, QStringLiteral("w"));
        writer.WriteText(sheet, 1, 2, QStringLiteral("S"));
        writer.WriteText(sheet, 1, 5, QStringLiteral("12"));
        writer.WriteNumber(sheet, 1, 7, 30);
        writer.WriteNumber(sheet, 1, 8, 2);
        writer.WriteText(sheet, 2, 0, QStringLiteral("Dames"));
        writer.WriteText(sheet, 2, 1, QStringLiteral("W"));
        writer.WriteText(sheet, 2, 2, QStringLiteral("D"));
        writer.WriteText(sheet, 2, 4, QStringLiteral("abc"));
        // This row has only a name and a gender; the cells left out must not cost the row its
        // place in the result.
        writer.WriteText(sheet, 3, 0, QStringLiteral("Gemengd"));
        writer.WriteText(sheet, 3, 1, QStringLiteral("X"));
        writer.WriteText(sheet, 4, 0, QStringLiteral("Last"));
        writer.WriteText(sheet, 4, 1, QStringLiteral("F"));
        writer.Save();
    }
    const TWorkbook book = ReadXlsxWorkbook(file);
    const auto rows = ReadEventListSheet(book.Sheet(0));
    ASSERT_EQ(rows.size(), 4u) << "every data row through the last";
    EXPECT_EQ(rows[0].Caption, QStringLiteral("Jongens -12"));
    EXPECT_EQ(rows[0].Gender, 1) << "a lower-case w is men";
    EXPECT_EQ(rows[0].EventType, 1);
    EXPECT_EQ(rows[0].MaxAge, 12) << "a text cell holding a number";
    EXPECT_EQ(rows[0].MaxWeight, 30);
    EXPECT_EQ(rows[0].ContestTime, 2);
    EXPECT_EQ(rows[1].Gender, 2);
    EXPECT_EQ(rows[1].EventType, 2);
    EXPECT_EQ(rows[1].MinAge, 0) << "a text that is no number";
    EXPECT_EQ(rows[2].Gender, 3);
    EXPECT_EQ(rows[3].Gender, 2);

    // The judo federation's profiles take these rows as their list, without categories.
    for (int organization : {91, 93}) {
        // The last argument supplies the workbook rows when the list is built. Their captions come
        // back unchanged, so the names are not rebuilt from gender, type and age.
        const auto list = EventCandidates(Inputs(0, organization), TEventPickerKind::Categories, [&rows] { return rows; });
        EXPECT_EQ(Captions(list, organization), QStringList({"Jongens -12", "Dames", "Gemengd", "Last"}));
    }
    // With no rows supplied, no standard events step in as a substitute.
    EXPECT_TRUE(EventCandidates(Inputs(0, 91), TEventPickerKind::Codes, [] { return std::vector<TEventCandidate>(); })
                    .empty())
        << "a missing workbook gives an empty list";
}

} // namespace
