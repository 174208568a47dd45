// A draw sheet's names per edition, its round columns for the draw printer, its element of the
// television feed, and the heading blocks of a printed page read back from a recording.
#include "tests/controls/DrawSheetFixture.h"

#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "tests/draws/DrawFileFixture.h"
#include "tests/support/RecordingPaintDevice.h"

#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

namespace {

using DrawSheetNamesTest = DrawSheetTest;

// --- names

TEST_F(DrawSheetNamesTest, TheConsolationTabIsABonusDrawInTheRegionalAndSeniorsEditions)
{
    TDraw* draw = AddDraw(dtElimination, 32, QStringLiteral("Open"));
    auto v = Sheet(draw, vdConsolation);
    const std::pair<int, const char*> cases[] = {{0, "Open - Consolation"},
                                                 {1, "Open - Consolation"},
                                                 {5, "Open - Bonus Draw"},
                                                 {6, "Open - Bonus Draw"},
                                                 {7, "Open - Consolation"}};
    // One sheet serves all the editions, so TabName has to work the name out at each call. A name
    // kept from when the sheet was made would fail from edition 5 on, where the text changes.
    for (const auto& [edition, tab] : cases) {
        ScopedEdition scoped(edition);
        EXPECT_EQ(v->TabName(), QString::fromLatin1(tab)) << edition;
    }
}

// Only one prefix goes: "Main Draw - Main Draw - A" becomes "Main Draw - A", not "A". Editions 0
// and 1 keep the name whole.
TEST_F(DrawSheetNamesTest, TheFederationEditionsDropTheFirstMainDrawPrefix)
{
    TDraw* draw = AddDraw(dtElimination, 32, QStringLiteral("Main Draw - Main Draw - A"));
    auto v = Sheet(draw);
    for (int edition : {0, 1}) {
        ScopedEdition scoped(edition);
        EXPECT_EQ(v->TabName(), QStringLiteral("Main Draw - Main Draw - A")) << edition;
    }
    for (int edition : {2, 5, 6, 7, 8}) {
        ScopedEdition scoped(edition);
        EXPECT_EQ(v->TabName(), QStringLiteral("Main Draw - A")) << edition;
    }
    // Case counts.
    draw->FName = QStringLiteral("main draw - A");
    // Edition 6 is one of those that drop the prefix above, so the name stays whole here only
    // because "main draw" is in lower case. The sheet made earlier also picks up the new FName.
    ScopedEdition scoped(6);
    EXPECT_EQ(v->TabName(), QStringLiteral("main draw - A"));
}

TEST_F(DrawSheetNamesTest, SheetsNameTheirPlacesAndDirections)
{
    ScopedEdition scoped(0);
    TDraw* draw = AddDraw(dtElimination, 32, QStringLiteral("Open"));
    // The play-off size belongs to the draw, so it is set before the sheets are named. The text
    // does not simply repeat the sub type: with 8 places vdPlate65_128 reads 65-68.
    draw->FPlayOffSize = 8;
    EXPECT_EQ(Sheet(draw, vdPlate5_8)->TabName(), QStringLiteral("Open - Position 5-8"));
    EXPECT_EQ(Sheet(draw, vdPlate17_32)->TabName(), QStringLiteral("Open - Position 17-32"));
    EXPECT_EQ(Sheet(draw, vdPlate65_128)->TabName(), QStringLiteral("Open - Position 65-68"));
    // With a larger play-off the same vdPlate5_8 sheet covers more places, and its range grows
    // from 5-8 to 5-16.
    draw->FPlayOffSize = 32;
    EXPECT_EQ(Sheet(draw, vdPlate5_8)->TabName(), QStringLiteral("Open - Position 5-16"));
    EXPECT_EQ(Sheet(draw, vdConsolationPlayoff)->TabName(), QStringLiteral("Open - Cons.Playoff"));
    EXPECT_EQ(Sheet(draw, vdCompassNE)->TabName(), QStringLiteral("Open - North-East"));
    // A qualifying draw counts its places below the end size.
    TDraw* qualifying = AddDraw(dtQualifying, 32, QStringLiteral("Q"));
    // The end size is taken off both ends of the range: 5-16 less 4 gives 1-12.
    qualifying->FDrawEndSize = 4;
    EXPECT_EQ(Sheet(qualifying, vdPlate5_8)->TabName(), QStringLiteral("Q - Position 1-12"));
    // Other draw types take the draw's display name.
    TDraw* monrad = AddDraw(dtMonrad, 16, QStringLiteral("M"));
    EXPECT_EQ(Sheet(monrad, vdPlate5_8)->TabName(), monrad->DrawName() + QStringLiteral(" - Position 5-16"));
    // The display name of an event's only draw is the event.
    EXPECT_EQ(Sheet(draw)->DrawName(), draw->DrawName());
    // A sheet may exist before it has a draw. Both names must then come back empty instead of
    // reading through the null pointer.
    EXPECT_EQ(Sheet(nullptr)->DrawName(), QString());
    EXPECT_EQ(Sheet(nullptr)->TabName(), QString());
}

// In a compass of 32 the main, W, S and N sheets are named by draw and positions, while NE keeps
// its compass direction.
TEST_F(DrawSheetNamesTest, ACompassOfThirtyTwoNamesItsSheetsByTheirPositions)
{
    ScopedEdition scoped(0);
    TDraw* draw = AddDraw(dtCompass, 32, QStringLiteral("C"));
    EXPECT_EQ(Sheet(draw)->TabName(), QStringLiteral("C - Main Draw"));
    EXPECT_EQ(Sheet(draw, vdCompassW)->TabName(), QStringLiteral("C - Consolation Draw"));
    EXPECT_EQ(Sheet(draw, vdCompassS)->TabName(), QStringLiteral("C - Consolation Draw (Pos 21-32)"));
    EXPECT_EQ(Sheet(draw, vdCompassN)->TabName(), QStringLiteral("C - Main Draw (Pos 5-16)"));
    EXPECT_EQ(Sheet(draw, vdCompassN)->DrawName(), QStringLiteral("C - Main Draw (Pos 5-16)"));
    EXPECT_EQ(Sheet(draw, vdCompassNE)->TabName(), QStringLiteral("C - North-East"));
    // This guard is stacked on the one for edition 0. Both live to the end of the test and are
    // destroyed in reverse order.
    ScopedEdition seniors(6);
    EXPECT_EQ(Sheet(draw, vdCompassN)->TabName(), QStringLiteral("C - Main Draw (Pos 5-16)"));
    // Draw name and sheet name together would read "Main Draw - Main Draw (Pos 5-16)". In edition
    // 6 the doubled part is dropped here too, although the second one comes from the sheet and not
    // from FName.
    draw->FName = QStringLiteral("Main Draw");
    EXPECT_EQ(Sheet(draw, vdCompassN)->TabName(), QStringLiteral("Main Draw (Pos 5-16)"));
}

// --- round columns

struct SheetColumnsCase {
    // Held as int so that the table can list the enumerators directly; it is narrowed to uint8_t
    // when the draw is added.
    int DrawType;
    int Size;
    TOrvaneDrawSubType SubType;
    int Consolation;
    // Only the qualifying case sets this. A draw of 32 down to 4 has columns of 32, 16, 8 and 4
    // places, so 4 in all, while 0 lets a knock-out run on to its winner.
    int EndSize;
    int Expected;
};

// NumCols answers from the draw's settings, without a layout call first. The winner's column
// counts: an elimination of 32 has 32, 16, 8, 4, 2 and 1 places, which makes 6. A first-round
// consolation starts at 16 and has 5, and a draw of size 0 still reports 1.
TEST_F(DrawSheetNamesTest, NumColsCountsTheRoundColumnsOfEverySheet)
{
    const SheetColumnsCase cases[] = {
        {dtElimination, 32, odMain, ctNone, 0, 6},
        {dtElimination, 32, vdConsolation, ctFirstMatch, 0, 6},
        {dtElimination, 32, vdConsolation, ctFirstRound, 0, 5},
        {dtElimination, 32, vdConsolation, ctRepechageAllRounds, 0, 7},
        {dtElimination, 32, vdConsolation, ctFullFeedIn, 0, 7},
        {dtQualifying, 32, odMain, ctNone, 4, 4},
        {dtProgressiveKnockout, 16, odMain, ctNone, 0, 13},
        {dtProgressiveKnockout, 32, odMain, ctNone, 0, 17},
        {dtDoubleElimination, 16, vdConsolation, ctNone, 0, 7},
        {dtDoubleElimination, 16, odMain, ctNone, 0, 7},
        {dtAMT, 16, odMain, ctNone, 0, 7},
        {dtCompass, 64, vdCompassSE, ctNone, 0, 4},
        {dtCompass, 64, vdCompassN, ctNone, 0, 5},
        {dtElimination, 0, odMain, ctNone, 0, 1},
    };
    for (const SheetColumnsCase& c : cases) {
        TDraw* draw = AddDraw(uint8_t(c.DrawType), c.Size);
        // Consolation and end size both change the count, so they are set before the sheet is
        // asked. Each case gets a draw of its own and inherits nothing from the one before.
        draw->FConsolation = c.Consolation;
        draw->FDrawEndSize = c.EndSize;
        EXPECT_EQ(Sheet(draw, c.SubType)->NumCols(), c.Expected)
            << c.DrawType << " " << c.Size << " " << int(c.SubType) << " " << c.Consolation;
    }
}

// --- the feed element

TEST_F(DrawSheetNamesTest, ANameWithMarkupCharactersKeepsTheFeedElementValid)
{
    ScopedEdition scoped(0);
    // Event and draw share the awkward name because DRAWNAME can show the event's name while
    // TABNAME is built from the draw's. This way the markup characters reach both attributes.
    Event->FName = QStringLiteral("Mixed & \"Open\" <35>");
    TDraw* draw = AddDraw(dtElimination, 16, QStringLiteral("Mixed & \"Open\" <35>"));
    draw->SetID(7);
    auto v = Sheet(draw, vdConsolation);
    // The view's ID, its sheet ID and the draw's ID all differ, so a mix-up between the attributes
    // shows in the checks below.
    v->FID = 70002;
    v->FSheetID = 3;
    TStringList xml;
    v->AsXML(&xml);
    ASSERT_EQ(xml.Count(), 1);
    const QString line = xml.Strings(0);
    // The raw text is checked first, since a parser would not reveal the indent, the order of the
    // attributes or the written-out closing tag.
    EXPECT_TRUE(line.startsWith(QStringLiteral("  <ORVANEDRAW ID=\"70002\" SHEETID=\"3\" DRAWNAME=\"")))
        << qPrintable(line);
    EXPECT_TRUE(line.endsWith(QStringLiteral(" DRAWSUBTYPE=\"2\" DRAWID=\"7\"></ORVANEDRAW>"))) << qPrintable(line);
    // The indent is trimmed off before parsing. The reader then undoes the escaping, so the
    // attributes must equal the plain names again.
    QXmlStreamReader reader(line.trimmed());
    ASSERT_TRUE(reader.readNextStartElement()) << qPrintable(reader.errorString());
    EXPECT_EQ(reader.name(), QStringLiteral("ORVANEDRAW"));
    EXPECT_EQ(reader.attributes().value(QStringLiteral("DRAWNAME")).toString(), v->DrawName());
    EXPECT_EQ(reader.attributes().value(QStringLiteral("TABNAME")).toString(),
              QStringLiteral("Mixed & \"Open\" <35> - Consolation"));
    // The token right after the start tag must be the end tag: the element has no content. One
    // more read then brings out anything malformed behind it.
    reader.readNext();
    EXPECT_TRUE(reader.isEndElement());
    reader.readNext();
    EXPECT_FALSE(reader.hasError()) << qPrintable(reader.errorString());
}

TEST_F(DrawSheetNamesTest, ASheetWithoutADrawAddsNoElement)
{
    TStringList xml;
    Sheet(nullptr)->AsXML(&xml);
    EXPECT_EQ(xml.Count(), 0);
}

// Uses the tournament file fixture because the view's ID and sheet ID are given by the data module
// when it makes the views; the tests above set them by hand.
class DrawSheetFeedLoadTest : public DrawFileTest {};

TEST_F(DrawSheetFeedLoadTest, TheMainSheetOfDraw12CarriesItsIdentityInOrder)
{
    ScopedEdition scoped(0);
    // Set before LoadOrvaneDraw, since the views it makes are cast to TOrvaneDraw below.
    FModule.SetDrawViewFactory(OrvaneDrawMaker({}));
    TEvent* event = AddEvent(QStringLiteral("Men's Singles"));
    TStage* main = nullptr;
    for (TStage* stage : *event->FStages)
        if (stage->FStageType == stMainDraw)
            main = stage;
    ASSERT_NE(main, nullptr);
    TDraw* draw = FTournament.Draws->Add();
    // The views of a draw are numbered from its ID: draw 12 starts at 12 * 10000 + 1 = 120001, the
    // ID expected in the element.
    draw->SetID(12);
    draw->SetEvent(event);
    draw->SetStage(main);
    draw->FName = QStringLiteral("A");
    draw->FDrawType = dtElimination;
    draw->FDrawSize = 16;
    FModule.LoadOrvaneDraw(draw);
    ASSERT_FALSE(draw->FOrvaneDraws.empty());
    const auto& v = dynamic_cast<const TOrvaneDraw&>(*draw->FOrvaneDraws.front());
    TStringList xml;
    v.AsXML(&xml);
    ASSERT_EQ(xml.Count(), 1);
    // The event's apostrophe is escaped like every markup character.
    ASSERT_EQ(draw->DrawName(), QStringLiteral("Men's Singles"));
    // The two names have different sources: DRAWNAME is the display name, here the event's, and
    // TABNAME is the draw's own "A".
    const QString expected = QStringLiteral("  <ORVANEDRAW ID=\"120001\" SHEETID=\"1\" DRAWNAME=\"Men&apos;s Singles\" "
                                            "TABNAME=\"A\" DRAWSUBTYPE=\"0\" DRAWID=\"12\"></ORVANEDRAW>");
    // Compared as std::string so that a failure prints both lines as readable text.
    EXPECT_EQ(xml.Strings(0).toStdString(), expected.toStdString());
}

// --- headings

class DrawSheetHeadingTest : public DrawSheetNamesTest {
  protected:
    // The base fixture comes first because it provides T. The name, website and draw set here are
    // the texts the tests look for in the headings.
    void SetUp() override
    {
        DrawSheetNamesTest::SetUp();
        T->TournamentInformations->Init();
        T->TournamentInformation->FTournamentName = QStringLiteral("Spring Open");
        T->FWebsite = QStringLiteral("example.test");
        Draw = AddDraw(dtElimination, 16, QStringLiteral("Open"));
    }
    // The texts of the view's heading painted onto a page 690 wide and 100 high.
    std::vector<RecordedText> Heading(int headerType)
    {
        // Each call makes a new sheet and paints it again, so a test can change the tournament,
        // the event or the edition between two calls and compare the results.
        auto v = Sheet(Draw);
        v->FHeaderType = headerType;
        RecordingPaintDevice page(690, 100);
        QPainter canvas(&page);
        v->PaintHeaderToCanvas(canvas, 0, 0, 690, 100);
        // Painting is ended before the recording is read. The texts are returned by value and so
        // outlive the page.
        canvas.end();
        return page.Texts();
    }
    // Matches the whole text, including leading and trailing blanks, and returns the first in
    // recorded order. The pointer points into the vector passed in, so it is valid only while that
    // vector lives unchanged.
    static const RecordedText* Find(const std::vector<RecordedText>& texts, const QString& text)
    {
        for (const RecordedText& t : texts)
            if (t.Text == text)
                return &t;
        return nullptr;
    }

    TDraw* Draw = nullptr;
};

TEST_F(DrawSheetHeadingTest, TheStandardHeadingNamesTournamentAndDrawAndAsksForAParaphInLeagues)
{
    ScopedEdition scoped(0);
    auto texts = Heading(0);
    const RecordedText* title = Find(texts, QStringLiteral(" Spring Open"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->Font.bold());
    EXPECT_EQ(title->Position.x(), 0);
    const RecordedText* drawLine = Find(texts, QLatin1Char(' ') + Draw->DrawName());
    ASSERT_NE(drawLine, nullptr);
    EXPECT_FALSE(drawLine->Font.bold());
    EXPECT_GT(drawLine->Position.y(), title->Position.y());
    EXPECT_NE(Find(texts, QStringLiteral("example.test ")), nullptr);
    bool paraph = false;
    for (const RecordedText& t : texts)
        paraph = paraph || t.Text.startsWith(QStringLiteral("Paraaf:"));
    EXPECT_FALSE(paraph);
    // The league type is the only change between the two headings, so it alone brings in the
    // field.
    T->FTournamentType = ttRacquetLeague;
    // Assigning the new texts invalidates title and drawLine, which point into the old ones;
    // neither may be used from here on.
    texts = Heading(0);
    const RecordedText* field = nullptr;
    for (const RecordedText& t : texts)
        if (t.Text.startsWith(QStringLiteral("Paraaf:")))
            field = &t;
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Text, QStringLiteral("Paraaf:") + QString(40, QLatin1Char(' ')));
    EXPECT_EQ(field->Font.pointSize(), 6);
}

TEST_F(DrawSheetHeadingTest, AMissingOrUnreadableLogoIsSkippedSilently)
{
    ScopedEdition scoped(0);
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("logo.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // Taken before FLogo is set, as the measure for both cases below: a path with no file, and a
    // file that exists but holds no picture.
    const auto withoutLogo = Heading(0);
    for (const QString& logo : {dir.filePath(QStringLiteral("missing.jpg")), broken}) {
        T->FLogo = logo;
        const auto texts = Heading(0);
        // Stops the test when the counts differ, because the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(texts.size(), withoutLogo.size());
        // The block keeps its full width: nothing moves for a logo that is not drawn.
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].Position, withoutLogo[i].Position) << qPrintable(texts[i].Text);
    }
}

// Header type 0 is asked for throughout, so it is the edition that picks this heading and its
// pairs. Each block has its own guard, which ends before the next edition is set.
TEST_F(DrawSheetHeadingTest, TheFederationHeadingShowsItsPairsByEdition)
{
    TTournamentInformation* info = T->TournamentInformation;
    info->FCircuit = QStringLiteral("Seniors Tour");
    info->FTournamentID = QStringLiteral("K-42");
    info->FReferee = QStringLiteral("R. Umpire");
    // Category 22 prints as "Grade 1" in edition 2. In edition 6 the grade must stay out although
    // the category is set.
    info->FCategory = 22;
    T->FLocation = QStringLiteral("Lyon, France");
    {
        ScopedEdition scoped(6);
        const auto texts = Heading(0);
        const RecordedText* circuit = Find(texts, QStringLiteral("Seniors Tour"));
        ASSERT_NE(circuit, nullptr);
        EXPECT_TRUE(circuit->Font.italic());
        const RecordedText* name = Find(texts, Draw->DrawName());
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->Position.x(), 300);
        const RecordedText* week = Find(texts, QStringLiteral("Week of"));
        ASSERT_NE(week, nullptr);
        EXPECT_EQ(week->Position.x(), 0);
        const RecordedText* city = Find(texts, QStringLiteral("City,Country"));
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(city->Position.x(), 100);
        ASSERT_NE(Find(texts, QStringLiteral("Lyon, France")), nullptr);
        const RecordedText* key = Find(texts, QStringLiteral("Tourn. Key"));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->Position.x(), 400);
        EXPECT_NE(Find(texts, QStringLiteral("R. Umpire ")), nullptr);
        EXPECT_EQ(Find(texts, QStringLiteral("Grade")), nullptr);
        EXPECT_EQ(Find(texts, QStringLiteral("Prize Money US$")), nullptr);
    }
    {
        ScopedEdition scoped(2);
        const auto texts = Heading(0);
        EXPECT_NE(Find(texts, QStringLiteral("Grade")), nullptr);
        EXPECT_NE(Find(texts, QStringLiteral("Grade 1")), nullptr);
        EXPECT_EQ(Find(texts, QStringLiteral("Prize Money US$")), nullptr);
    }
    {
        // The professional edition reads the men's record for a men's event.
        ScopedEdition scoped(1);
        Event->FGender = gdMen;
        // Asked for after the gender is set, as that decides which record is returned. The check
        // below makes sure it is a separate one, so the prize money cannot come from the general
        // record.
        info = T->EventTournamentInformation(Event);
        ASSERT_NE(info, T->TournamentInformation);
        // The label is left out as long as no prize money is set, and appears once the amount is
        // 25000. The temporary vector is fine here because the pointer is only compared within the
        // statement.
        EXPECT_EQ(Find(Heading(0), QStringLiteral("Prize Money US$")), nullptr);
        info->SetPrizeMoney(25000);
        const auto texts = Heading(0);
        const RecordedText* prize = Find(texts, QStringLiteral("Prize Money US$"));
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(prize->Position.x(), 300);
        EXPECT_NE(Find(texts, info->PrizeMoneyAsString()), nullptr);
        EXPECT_EQ(Find(texts, QStringLiteral("Grade")), nullptr);
    }
}

TEST_F(DrawSheetHeadingTest, TheYouthHeadingPrintsItsDutchFieldsAndTheBirthYears)
{
    ScopedEdition scoped(0);
    T->FLocation = QStringLiteral("Utrecht");
    T->FCategory = QStringLiteral("B");
    // The birth years follow from the maximum age and the year of the tournament day: 2026 - 14 =
    // 2012, hence "2012, 2013 en later".
    Event->FMaxAge = 14;
    TTournamentDay* day = T->TournamentDays->Add();
    day->FDate = EncodeDate(2026, 6, 1);
    const auto texts = Heading(1);
    for (const char* label :
         {" Datum Toernooi", " Toernooicategorie", " Plaats", " Leeftijdscategorie", " Geboortejaren"})
        EXPECT_NE(Find(texts, QString::fromLatin1(label)), nullptr) << label;
    const RecordedText* dates = Find(texts, QStringLiteral(" Datum Toernooi"));
    EXPECT_EQ(dates->Position.x(), 230);
    EXPECT_EQ(dates->Font.pointSize(), 6);
    EXPECT_NE(Find(texts, QStringLiteral("2012, 2013 en later")), nullptr);
    EXPECT_NE(Find(texts, QStringLiteral("Utrecht")), nullptr);
    // Find compares whole texts, so a longer text that merely contains a B does not satisfy this.
    EXPECT_NE(Find(texts, QStringLiteral("B")), nullptr);
    EXPECT_NE(Find(texts, Draw->DrawName()), nullptr);
    EXPECT_NE(Find(texts, QStringLiteral(" Spring Open")), nullptr);
}

TEST_F(DrawSheetHeadingTest, TheNationalRatingHeadingPrintsItsDutchRows)
{
    ScopedEdition scoped(0);
    const auto texts = Heading(2);
    // In this heading the draw's name carries a trailing blank, unlike in the youth heading, and
    // the exact match depends on it.
    EXPECT_NE(Find(texts, Draw->DrawName() + QLatin1Char(' ')), nullptr);
    EXPECT_NE(Find(texts, QStringLiteral(" Week")), nullptr);
    const RecordedText* stars = Find(texts, QStringLiteral(" Dames/Heren NRt ........ sterren"));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->Position.x(), 460);
    EXPECT_NE(Find(texts, QStringLiteral(" Datum ranglijst acceptatie")), nullptr);
    const RecordedText* seeding = Find(texts, QStringLiteral(" Datum ranglijst plaatsing"));
    ASSERT_NE(seeding, nullptr);
    EXPECT_EQ(seeding->Position.x(), 345);
}

TEST_F(DrawSheetHeadingTest, ThePrintedHeaderRecordingCarriesTheHeadingAndNothingWithoutADraw)
{
    ScopedEdition scoped(0);
    auto v = Sheet(Draw);
    v->resize(400, 300);
    v->show();
    std::unique_ptr<QPicture> header = v->PaintHeaderToMetaFile();
    RecordingPaintDevice page(690, 100);
    QPainter canvas(&page);
    // The picture is replayed onto a recording page because its texts can be read back only from
    // there.
    header->play(&canvas);
    canvas.end();
    EXPECT_NE(Find(page.Texts(), QStringLiteral(" Spring Open")), nullptr);

    auto empty = Sheet(nullptr);
    // A second page is used because the first already holds the heading's texts.
    RecordingPaintDevice blank(690, 100);
    QPainter blankCanvas(&blank);
    empty->PaintFooterToCanvas(blankCanvas, 0, 0, 690, 100);
    blankCanvas.end();
    EXPECT_TRUE(blank.Texts().empty());
}

} // namespace
