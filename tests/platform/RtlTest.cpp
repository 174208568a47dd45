/*
 * Checks the runtime routines the rest of the program builds on: rounding, text and code pages,
 * dates, currency, collections, string lists and streams. Many expectations fix exact conventions,
 * such as one-based positions, ties to even or the order of equal keys after a sort, because
 * callers can depend on them. The date tests install format settings for a scope, so that neither
 * the machine's locale nor another test decides the result. The collection tests count destructor
 * calls to follow ownership, and the stream tests write to temporary folders and read the bytes
 * back.
 */
#include "platform/rtl/Collection.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/QuickSort.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Rounding, TiesGoToEvenAndTruncGoesTowardZero)
{
    struct Case { double v; int64_t round, trunc; };
    // Halves are exact in binary, so 0.5, 1.5 and 2.5 are true ties and go to the even neighbour:
    // 0, 2 and 2. 2.51 is past the tie and becomes 3. Trunc just drops the fraction, so -3.5 gives
    // -3 where Round gives -4.
    const Case cases[] = {{0.5, 0, 0}, {1.5, 2, 1}, {2.5, 2, 2}, {-2.5, -2, -2}, {-3.5, -4, -3}, {2.51, 3, 2}, {-0.4, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Round(c.v), c.round) << c.v;
        EXPECT_EQ(Trunc(c.v), c.trunc) << c.v;
    }
}

TEST(Text, CaseFoldingAsciiOnlyVersusLocale)
{
    // The plain functions change only the letters A to Z and leave é alone; the Ansi ones fold
    // accented letters too. Text compared with CompareText therefore keeps é and É apart, while
    // AnsiCompareText treats them as equal.
    EXPECT_EQ(UpperCase(QStringLiteral("abc é")), QStringLiteral("ABC é"));
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("abc é")), QStringLiteral("ABC É"));
    EXPECT_EQ(LowerCase(QStringLiteral("ÉA")), QStringLiteral("Éa"));
    EXPECT_EQ(CompareText(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_NE(CompareText(QStringLiteral("é"), QStringLiteral("É")), 0);
    EXPECT_EQ(AnsiCompareText(QStringLiteral("é"), QStringLiteral("É")), 0);
    EXPECT_LT(CompareText(QStringLiteral("ab"), QStringLiteral("abc")), 0);
}

TEST(Text, PositionsAreOneBasedAndCopyClips)
{
    // Zero means not found, which is free because the first character has position 1.
    EXPECT_EQ(Pos(QStringLiteral("c"), QStringLiteral("abc")), 3);
    EXPECT_EQ(Pos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    EXPECT_EQ(Copy(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    // A count beyond the end is cut to what is there, and a start beyond the end gives an empty
    // text, so callers need no length check first.
    EXPECT_EQ(Copy(QStringLiteral("abc"), 3, 10), QStringLiteral("c"));
    EXPECT_EQ(Copy(QStringLiteral("abc"), 5, 1), QString());
    EXPECT_EQ(Trim(QStringLiteral("\t a b \r\n")), QStringLiteral("a b"));
    // One stray character spoils the whole number: "12x" is not read as 12 but yields the default.
    EXPECT_EQ(StrToIntDef(QStringLiteral("12x"), -1), -1);
    EXPECT_THROW(StrToInt(QStringLiteral("")), EConvertError);
}

TEST(Text, Windows1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Windows-1252 leaves a few byte values without a character. They too must come back
    // unchanged, or binary or damaged text would be altered by loading and saving it.
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
    // Straight to UTF-8, as a list's fields are bound, gives the same as through the text.
    QByteArray utf8(all.size() * 3, '\0');
    // The function returns the position after the last byte written, so the difference is the
    // length. Three bytes per input byte are enough room, because no character of this code page
    // needs more in UTF-8; the euro sign takes all three.
    utf8.truncate(Windows1252ToUtf8(all, utf8.data()) - utf8.constData());
    EXPECT_EQ(utf8, FromWindows1252(all).toUtf8());
    EXPECT_EQ(FromWindows1252(QByteArray("\x80\x93", 2)), QString(QChar(0x20AC)) + QChar(0x201C));
    // A character outside the code page becomes a question mark, so that conversion loses
    // information without failing.
    EXPECT_EQ(ToWindows1252(QString(QChar(0x4E2D))), QByteArray("?"));
}

TEST(Text, GuidHasTheFixedShape)
{
    const QString g = NewGuidString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(g).hasMatch()) << g.toStdString();
    EXPECT_NE(g, NewGuidString());
    // Random GUIDs: version nibble 4, variant 10xx, and no repeats over many.
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString bare = NewBareGuidString();
        ASSERT_EQ(bare.size(), 36);
        // Without braces the hyphens stand at 8, 13, 18 and 23. The digit after the second one,
        // index 14, holds the version, and the one after the third, index 19, holds the variant,
        // whose bits 10xx allow 8, 9, A or B.
        EXPECT_EQ(bare[14], QChar(u'4')) << bare.toStdString();
        EXPECT_TRUE(QStringLiteral("89AB").contains(bare[19])) << bare.toStdString();
        seen.insert(bare);
    }
    // The set drops repeats, so a smaller size would reveal a duplicate.
    EXPECT_EQ(seen.size(), 2000);
}

TEST(DateTimeValues, EpochAndConversions)
{
    // A date is the number of days since 30 December 1899, and the time of day is the fraction.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2026, 1, 1), 46023.0);
    const TDateTime t = EncodeDateTime(2026, 5, 3, 14, 30, 15, 250);
    int h, n, s, ms;
    DecodeTime(t, h, n, s, ms);
    // Each part gets its own decimal digits, so one comparison checks all four: 14:30:15.250
    // becomes 143015250.
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 14 * 10000000 + 30 * 100000 + 15 * 1000 + 250);
    EXPECT_EQ(DateTimeToQDateTime(t), QDateTime(QDate(2026, 5, 3), QTime(14, 30, 15, 250)));
    EXPECT_DOUBLE_EQ(QDateTimeToDateTime(QDateTime(QDate(2026, 5, 3), QTime(14, 30, 15, 250))), t);
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 13)), 1);  // a Sunday
    EXPECT_THROW(EncodeDate(2026, 2, 30), EConvertError);
    // Before the epoch the fraction is still the time of day, counted away from zero.
    const TDateTime early = EncodeDateTime(1899, 12, 29, 6, 0, 0, 0);
    // Day -1 at six o'clock is -1 with 0.25 added to its size, hence -1.25. Plain subtraction from
    // the epoch would read that value as 18:00 on 28 December, so code must not treat dates before
    // the epoch as a linear scale.
    EXPECT_DOUBLE_EQ(early, -1.25);
    EXPECT_EQ(DateTimeToQDateTime(early), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

TEST(DateTimeValues, FormatPatterns)
{
    ScopedFormatSettings fs(TFormatSettings::Invariant());
    const TDateTime t = EncodeDateTime(2026, 5, 3, 9, 5, 7, 42);
    struct Case { const char* pattern; const char* text; };
    // Text in single or double quotes is copied as it stands, and AM/PM switches the hours to the
    // twelve-hour clock. Repeating a letter goes from plain number to padded number to short and
    // then long name.
    const Case cases[] = {
        {"yyyymmdd", "20260503"},
        {"yyyy/mm/dd hh:nn:ss.zzz", "2026/05/03 09:05:07.042"},
        {"dd-mmm-yyyy", "03-May-2026"},
        {"ddd dd mmm yyyy", "Sun 03 May 2026"},
        {"dddd", "Sunday"},
        {"hh:mm", "09:05"},
        {"h:nn AM/PM", "9:05 AM"},
        {"d/m/yy", "3/5/26"},
        {"'at' hh\"h\"", "at 09h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.pattern), t), QString::fromLatin1(c.text)) << c.pattern;

    TFormatSettings dutch = TFormatSettings::Invariant();
    dutch.DateSeparator = QLatin1Char('-');
    dutch.TimeSeparator = QLatin1Char('.');
    // The slash and colon in a pattern are placeholders for the separators in the settings, so the
    // same pattern gives 03-05-2026 09.05 here.
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), t, dutch), QStringLiteral("03-05-2026 09.05"));
    // The first hour after midnight is shown as 12 on the twelve-hour clock, not as 0.
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn AM/PM"), EncodeTime(0, 15, 0, 0), dutch), QStringLiteral("12.15 AM"));
}

TEST(DateTimeValues, EveryShownDateFormReadsBackAndNothingElse)
{
    // The invariant settings read day before month. The American ones differ only in the short
    // date format, and that alone makes 4/15/01 valid and 15/4/01 a refusal.
    TFormatSettings english = TFormatSettings::Invariant();
    TFormatSettings american = TFormatSettings::Invariant();
    american.ShortDateFormat = QStringLiteral("m/d/yy");
    TFormatSettings german = TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    const TDateTime april15 = EncodeDate(2001, 4, 15);
    struct Case {
        const TFormatSettings* Settings;
        QString Text;
        TDateTime Date; // 0: refused
    };
    // Separators are interchangeable whatever the settings say, but the order of numbers is not. A
    // day name has to fit the date, and extra parts or unknown month names refuse the whole text
    // instead of being skipped.
    const Case cases[] = {
        // What the program writes: the short date, the date pickers' "d MMM yyyy", "dd mmm yyyy", a day name.
        {&english, "15/04/2001", april15},
        {&english, "15 Apr 2001", april15},
        {&english, "15-Apr-2001", april15},
        {&english, "Sun 15 Apr 2001", april15},
        {&english, "Sunday, 15 April 2001", april15},
        {&english, "15 APR 2001", april15},
        {&english, "April 15, 2001", april15},
        {&english, "2001 Apr 15", april15},
        {&english, " 15-04-2001 ", april15},
        {&english, "15.4.2001", april15},
        {&english, "15/04/01", april15},
        {&english, "15/04/80", EncodeDate(1980, 4, 15)}, // fifty years around 2026
        {&american, "4/15/01", april15},
        {&american, "Apr 15, 2001", april15},
        {&german, FormatDateTime(QStringLiteral("ddddd"), april15, german), april15},
        {&german, QStringLiteral("15. ") + german.LongMonthNames[3] + QStringLiteral(" 2001"), april15},
        {&german, "15 Apr 2001", april15}, // English names are read in every locale
        // Not a date: refused.
        {&english, "", 0},
        {&english, "abc", 0},
        {&english, "15/04", 0},
        {&english, "15/04/2001/3", 0},
        {&english, "31/04/2001", 0},
        {&english, "29/02/2001", 0},
        {&english, "15 Apx 2001", 0},
        {&english, "Mon 15 Apr 2001", 0}, // 15 April 2001 was a Sunday
        {&english, "15 Apr 04 2001", 0},
        {&english, "15th Apr 2001", 0},
        {&english, "15/04/20011", 0},
        {&american, "15/4/01", 0},
    };
    for (const Case& c : cases) {
        ScopedFormatSettings fs(*c.Settings);
        // A value that no case expects: after a refusal it must still be there, so callers can
        // keep their old date when the input is bad.
        TDateTime value = -7;
        // The year 2026 is passed in to place two-digit years, so the results do not change with
        // the clock: 01 becomes 2001, and 80 becomes 1980 because 2080 would be 54 years ahead.
        const bool read = TryStrToDate(c.Text, value, 2026);
        EXPECT_EQ(read, c.Date != 0) << c.Text.toStdString();
        EXPECT_EQ(value, c.Date != 0 ? c.Date : -7) << c.Text.toStdString() << " (a refusal leaves the value)";
    }
    // Whatever the locale, the short date the program writes reads back as the same day.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Dutch), QLocale(QLocale::French), QLocale(QLocale::Japanese)}) {
        // Writing and reading share these settings. The pattern "ddddd" stands for their short
        // date format, so its order and separators vary from locale to locale.
        ScopedFormatSettings fs(TFormatSettings::FromLocale(locale));
        TDateTime value = 0;
        for (const char* pattern : {"ddddd", "dd mmm yyyy", "d mmmm yyyy", "ddd ddddd"}) {
            const QString shown = FormatDateTime(QString::fromLatin1(pattern), april15);
            EXPECT_TRUE(TryStrToDate(shown, value, 2026) && value == april15)
                << locale.name().toStdString() << " " << pattern << " " << shown.toStdString();
        }
    }
}

TEST(CurrencyValues, ExactSumsAndRounding)
{
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += Currency::FromDouble(0.1);
    // Ten times 0.1 in doubles falls just short of 1. Currency holds whole ten-thousandths, so the
    // sum is 10 * 1000 = 10000, exactly one.
    EXPECT_EQ(sum, Currency(1));
    // 1.23456 is 12345.6 ten-thousandths, which is rounded to 12346 and not cut off.
    EXPECT_EQ(Currency::FromDouble(1.23456).Raw(), 12346);
    EXPECT_EQ(Currency::FromDouble(-1.5).Raw(), -15000);
    Currency c;
    // A comma is accepted as the decimal sign: "12,5" is 125000 ten-thousandths.
    ASSERT_TRUE(Currency::TryParse(QStringLiteral("12,5"), c));
    EXPECT_EQ(c.Raw(), 125000);
    EXPECT_FALSE(Currency::TryParse(QStringLiteral("1x"), c));
    EXPECT_EQ(Currency::FromRaw(12345).ToString(2), QStringLiteral("1.23"));
    // Ties go to the even digit in text as well: -1.2350 becomes -1.24 and 1.2250 becomes 1.22.
    EXPECT_EQ(Currency::FromRaw(-12350).ToString(2), QStringLiteral("-1.24"));
    EXPECT_EQ(Currency::FromRaw(12250).ToString(2), QStringLiteral("1.22"));
}

namespace {
// A collection item that adds one to a caller's counter when destroyed, so a test can see who
// freed it and when. Without a counter it is silent. The counter must outlive the item.
struct Item : TCollectionItem {
    explicit Item(int v, int* freed = nullptr) : V(v), Freed(freed) {}
    ~Item() override { if (Freed) ++*Freed; }
    int V;
    int* Freed;
};
}  // namespace

TEST(Collections, ItemsKnowTheirIndexAndAreFreedByTheOwner)
{
    int freed = 0;
    {
        TOwnedCollection<Item> c;
        Item* a = c.Emplace(1, &freed);
        Item* b = c.Emplace(2, &freed);
        Item* d = c.Emplace(3, &freed);
        EXPECT_EQ(b->Index(), 1);
        EXPECT_EQ(b->Collection(), &c);
        // Deleting frees the first item at once and shifts the others down, so their indexes drop
        // by one. An index kept by a caller is stale after any delete or move.
        c.Delete(0);
        EXPECT_EQ(freed, 1);
        EXPECT_EQ(b->Index(), 0);
        EXPECT_EQ(d->Index(), 1);
        c.Move(1, 0);
        EXPECT_EQ(d->Index(), 0);
        // Extract hands ownership to the caller: the item is alive but belongs to no collection,
        // hence index -1 and a count that does not include it.
        auto owned = c.Extract(b);
        EXPECT_EQ(b->Index(), -1);
        EXPECT_EQ(c.Count(), 1);
        EXPECT_THROW(c.GetItem(5), EListError);
        (void)a;
    }
    // One was freed by Delete, one by the extracted pointer and one by the collection as the block
    // ended: three in all, with none freed twice.
    EXPECT_EQ(freed, 3);
}

TEST(Collections, IndexOfFindsOnlyItsOwnItemsByAddress)
{
    TOwnedCollection<Item> c, other;
    Item* a = c.Emplace(1);
    Item* b = c.Emplace(2);
    Item* stranger = other.Emplace(3);
    EXPECT_EQ(c.IndexOf(a), 0);
    EXPECT_EQ(c.IndexOf(b), 1);
    // The stranger has index 0 in its own collection, so a lookup that trusted the item's index
    // alone would wrongly find it here.
    EXPECT_EQ(c.IndexOf(stranger), -1);
    EXPECT_EQ(c.IndexOf(nullptr), -1);
    c.Move(1, 0);
    EXPECT_EQ(c.IndexOf(b), 0);
    // The extracted item is kept in a variable so that the pointer used in the next lookup still
    // refers to a living object.
    auto taken = c.Extract(a);
    EXPECT_EQ(c.IndexOf(a), -1);
    // Removing an item of another collection must do nothing, neither here nor in the collection
    // that owns it.
    EXPECT_FALSE(c.Remove(stranger));
    EXPECT_EQ(other.Count(), 1);
    EXPECT_TRUE(c.Remove(b));
    EXPECT_EQ(c.Count(), 0);
}

TEST(Collections, TypedListExchangeSortKeepsItsTieOrder)
{
    Item a(2), b(1), c(2), d(1);
    // The list only points to its items. They live on the stack here, so a list that freed them
    // would be an error.
    TTypedList<Item> list;
    for (Item* i : {&a, &b, &c, &d})
        list.Add(i);
    // Comparing each place with the later ones leads to this order: a (2) swaps with b (1), and
    // then a swaps with d, which jumps it over the equal c. The result is b, d, c, a.
    list.ExchangeSort([](Item* x, Item* y) { return x->V - y->V; });
    // The exchange sort is not stable: the procedure itself decides where equal keys end up.
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list[1], &d);
    EXPECT_EQ(list[2], &c);
    EXPECT_EQ(list[3], &a);
    EXPECT_THROW(list.Get(4), EListError);
    // Remove returns the index at which the item stood, here 2, and leaves the item itself alone.
    EXPECT_EQ(list.Remove(&c), 2);
    EXPECT_EQ(list.IndexOf(&c), -1);
}

TEST(Collections, RuntimeQuickSortLeavesTiesWhereItsPartitionPutsThem)
{
    Item a(2), b(1), c(2), d(1);
    std::vector<Item*> items{&a, &b, &c, &d};
    RtlQuickSort(items, [](Item* x, Item* y) { return x->V - y->V; });
    // Not stable: the first exchange around the middle pivot puts d before b, the second a before c.
    EXPECT_EQ(items, (std::vector<Item*>{&d, &b, &a, &c}));

    // The same procedure on a string list with its own comparison.
    TStringList l;
    for (const char* s : {"b2", "a1", "c2", "d1"})
        l.Add(QString::fromLatin1(s));
    // The comparison receives the list and two positions, not the items. The digits 2, 1, 2, 1
    // repeat the keys sorted above, so the same permutation must come out.
    l.CustomSort([](const TStringList& list, int x, int y) {
        return list.Strings(x).at(1).unicode() - list.Strings(y).at(1).unicode();
    });
    EXPECT_EQ(l.ToQStringList(), QStringList({"d1", "a1", "b2", "c2"}));
}

TEST(StringLists, CommaTextQuotesAndSplits)
{
    TStringList l;
    // A doubled quote inside quotes stands for one quote, blanks around an item are dropped, and
    // two commas in a row give an empty item.
    l.SetCommaText(QStringLiteral("a,\"b c\",\"d\"\"e\", f ,,g"));
    EXPECT_EQ(l.ToQStringList(), QStringList({"a", "b c", "d\"e", "f", "", "g"}));
    // Quotes are written only where reading back needs them, around a blank or a quote, so f loses
    // its blanks and stays bare.
    EXPECT_EQ(l.CommaText(), QStringLiteral("a,\"b c\",\"d\"\"e\",f,,g"));
    TStringList blanks;
    blanks.SetCommaText(QStringLiteral("x y"));
    EXPECT_EQ(blanks.Count(), 2);  // a blank separates items too unless quoted
}

TEST(StringLists, SortedDuplicatesAndValues)
{
    TStringList l;
    l.SetSorted(true);
    l.Add(QStringLiteral("pear"));
    l.Add(QStringLiteral("Apple"));
    l.Add(QStringLiteral("apple"));
    // The spelling added first stays: "apple" is dropped in favour of "Apple", which sorts before
    // "pear".
    EXPECT_EQ(l.Count(), 2);  // duplicates ignored, case-insensitive
    EXPECT_EQ(l.Strings(0), QStringLiteral("Apple"));
    l.SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(l.Add(QStringLiteral("PEAR")), EListError);

    TStringList v;
    v.Add(QStringLiteral("Name=Smith"));
    // Setting a name that is not there appends a line "club=TC". Names are looked up without
    // regard to case.
    v.SetValue(QStringLiteral("club"), QStringLiteral("TC"));
    EXPECT_EQ(v.Values(QStringLiteral("NAME")), QStringLiteral("Smith"));
    EXPECT_EQ(v.Names(1), QStringLiteral("club"));
    // Setting an empty value removes the line "Name=Smith" altogether, so only the club is left.
    v.SetValue(QStringLiteral("name"), QString());
    EXPECT_EQ(v.Count(), 1);
    // CR LF, LF and CR each end a line on input; on output every line, the last one included, ends
    // with CR LF.
    v.SetText(QStringLiteral("a\r\nb\nc\r"));
    EXPECT_EQ(v.Text(), QStringLiteral("a\r\nb\r\nc\r\n"));
}

TEST(Streams, MemoryAndFileStreamsRefuseShortReads)
{
    TMemoryStream m;
    m.WriteValue<uint32_t>(0x01020304);
    // Values are stored with the lowest byte first, whatever the notation in the source, so the
    // bytes are 04 03 02 01.
    EXPECT_EQ(m.Data(), QByteArray("\x04\x03\x02\x01", 4));
    m.SetPosition(0);
    EXPECT_EQ(m.ReadValue<uint32_t>(), 0x01020304u);
    EXPECT_THROW(m.ReadValue<uint8_t>(), EReadError);
    m.SetPosition(0);
    // A count far larger than the four bytes present must end in the same read error, for instance
    // when a damaged file states a huge length.
    EXPECT_THROW(m.ReadBytes(1000000000), EReadError);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    EXPECT_THROW(TFileStream(path, fmOpenRead), EFOpenError);
    {
        TFileStream f(path, fmCreate);
        // A count of zero means the whole source stream, not nothing: all four bytes arrive in the
        // file. The block then closes the file before it is loaded again.
        f.CopyFrom(m, 0);
        EXPECT_TRUE(f.FlushToDisk());
    }
    TMemoryStream back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.Data(), m.Data());
}

TEST(Streams, FileStreamCopiesInTheSystemFromEachPosition)
{
    QTemporaryDir dir;
    const QString sourcePath = dir.filePath(QStringLiteral("source.bin"));
    QByteArray data;
    // The factor 13 is odd, so the bytes run through all 256 values before repeating, and a copy
    // that starts a little too early or late does not match.
    for (int i = 0; i < 70000; ++i)
        data.append(char(i * 13));
    {
        QFile file(sourcePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    const QString targetPath = dir.filePath(QStringLiteral("target.bin"));
    {
        TFileStream source(sourcePath, fmOpenRead);
        TFileStream target(targetPath, fmCreate);
        target.WriteBuffer("head", 4);
        source.Seek(100, TSeekOrigin::soBeginning);
        // False means that the system offers no such copy, and the caller has to fall back to
        // copying through a buffer; the test is then skipped, not failed.
        if (!target.CopyInSystem(source, 60000))
            GTEST_SKIP() << "this system copies through the program's buffer only";
        // Both positions moved past the bytes, so the streams go on where the copy ended.
        EXPECT_EQ(source.Seek(0, TSeekOrigin::soCurrent), 60100);
        EXPECT_EQ(target.Seek(0, TSeekOrigin::soCurrent), 60004);
        target.WriteBuffer("tail", 4);
        // A source that ends before the count is a short read, as through a buffer.
        EXPECT_THROW(target.CopyInSystem(source, 20000), EReadError);
    }
    QFile copy(targetPath);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray written = copy.readAll();
    // 4 + 60000 + 4 = 60008 bytes are certain. The check is a lower bound because the refused copy
    // may have written some bytes before it threw.
    ASSERT_GE(written.size(), 60008);
    EXPECT_EQ(written.left(4), QByteArray("head"));
    EXPECT_EQ(written.mid(4, 60000), data.mid(100, 60000));
    EXPECT_EQ(written.mid(60004, 4), QByteArray("tail"));
}
