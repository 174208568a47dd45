// The weigh-in's printed aids read from their recorded pages and from PDF files written from them: the weigh
// list (a page per category unless merged, the judoka's row), and the weigh cards (four a page, the stacked
// order, the card's rows, values shrunk until they fit, mnemonics, and the logo only from a raster picture).
#include "judo/ReportWeighCards.h"
#include "judo/ReportWeighList.h"
#include "judo/qrWeightCardLabel.h"
#include "model/core/NumberTexts.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/judo/JudoPlanningFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Adds to the planning fixture a named tournament, short helpers to enter judoka, and helpers that
// read back the drawing operations recorded for a page.
class WeighPrintsTest : public JudoPlanningTest {
  protected:
    void SetUp() override
    {
        JudoPlanningTest::SetUp();
        FTournament.TournamentInformations->Init();
        // A failed ASSERT in SetUp keeps the test body from running, so neither the next line nor
        // a test works with a null pointer.
        ASSERT_NE(FTournament.TournamentInformation, nullptr);
        FTournament.TournamentInformation->FTournamentName = QStringLiteral("Dojo Cup");
    }

    // Every judoka gets the same first name, so the last name alone decides the order wherever a
    // test sorts by name.
    TEntry* Judoka(TEvent* event, const QString& name, TClub* club = nullptr, double entryWeight = 0)
    {
        TEntry* entry = AddJudoka(event, name, 30, club);
        entry->FPlayer1->FFirstName = QStringLiteral("Kim");
        entry->FPlayer1->FEntryWeight = entryWeight;
        return entry;
    }

    // Stacked weigh cards leave null entries in the list as gaps. They come out as null strings
    // here, so that a test can check their places too.
    static QStringList Names(const TEntryList& entries)
    {
        QStringList names;
        for (const TEntry* entry : entries)
            names << (entry ? entry->FPlayer1->FName : QString());
        return names;
    }

    // The texts of a page that are one of the given ones, in drawing order.
    static QStringList Among(const QStringList& texts, const QStringList& wanted)
    {
        QStringList found;
        for (const QString& text : texts)
            if (wanted.contains(text))
                found << text;
        return found;
    }

    // The recorded text op of a page whose text is exactly the text; none when there is none.
    static const TCanvasOp* TextOp(const TQRPrinter& printer, int page, const QString& text)
    {
        // The result points into the recorded page, so read it before the report is prepared
        // again.
        for (const TCanvasOp* op : printer.Page(page).Texts())
            if (op->Text == text)
                return op;
        return nullptr;
    }

    // Removes itself and the files in it when the fixture is destroyed, which happens after each
    // test.
    QTemporaryDir Dir;
};

// Prepares the same report twice, first with a page break at each category and then merged, and
// compares the names on each page with the order of the entry list.
TEST_F(WeighPrintsTest, EveryCategoryStartsOnAPageOfItsOwnWithItsTitleUnlessTheListIsMerged)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TEvent* heavy = AddCategory(QStringLiteral("-40 kg"));
    const QStringList lightNames{QStringLiteral("Abe"), QStringLiteral("Cruz"), QStringLiteral("Endo")};
    const QStringList heavyNames{QStringLiteral("Baker"), QStringLiteral("Diaz")};
    for (const QString& name : lightNames)
        Judoka(light, name);
    for (const QString& name : heavyNames)
        Judoka(heavy, name);

    TEntryList entries;
    AddWeighEntries(light, entries);
    AddWeighEntries(heavy, entries);
    // Adding the first category again must not duplicate its entries: 3 + 2 stay 5.
    AddWeighEntries(light, entries);
    EXPECT_EQ(entries.Count(), 5) << "each entry once";
    // The slices below rely on this sort: it puts the three entries of -30 kg before the two of
    // -40 kg, so positions 0 to 2 belong to the first page and 3 to 4 to the second.
    entries.SortName();

    const QString lightTitle = QStringLiteral("Weighlist ") + light->FullName();
    const QString heavyTitle = QStringLiteral("Weighlist ") + heavy->FullName();
    QStringList allNames;
    for (const TEntry* entry : entries)
        allNames << entry->FPlayer1->LFName();
    QStringList lightLines = allNames.mid(0, 3);
    QStringList heavyLines = allNames.mid(3, 2);

    TqrWeighList report;
    // The report gets the address of the list and reads it anew in each Prepare. The list must
    // therefore outlive the report's use, and sorting it later needs no second Init.
    report.Init(&entries);
    EXPECT_EQ(report.GroupWeighList(), QStringLiteral("0"));
    ASSERT_EQ(report.Prepare(), 2);
    const QStringList first = PageTexts(report.QRPrinter(), 1);
    const QStringList second = PageTexts(report.QRPrinter(), 2);
    EXPECT_TRUE(first.contains(lightTitle));
    EXPECT_FALSE(first.contains(heavyTitle));
    EXPECT_EQ(Among(first, allNames), lightLines);
    EXPECT_TRUE(second.contains(heavyTitle));
    EXPECT_EQ(Among(second, allNames), heavyLines);
    for (const QStringList& page : {first, second})
        EXPECT_EQ(Among(page, {QStringLiteral("Name"), QStringLiteral("Weight 1"), QStringLiteral("Weight 2")}),
                  (QStringList{"Name", "Weight 1", "Weight 2"}));
    // The group value decides the page breaks. It is "0" before a run and afterwards holds the ID
    // of the category printed last.
    EXPECT_EQ(report.GroupWeighList(), QString::number(heavy->ID()));

    const QString file = Dir.filePath(QStringLiteral("weighlist.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    // Checked first, so that a missing tool is reported as such and not as missing text in the
    // PDF.
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(text.Output.contains(lightTitle));
    EXPECT_TRUE(text.Output.contains(heavyTitle));
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Weight 2")));
    EXPECT_EQ(PdfInfoField(PdfInfo(file), QStringLiteral("Pages")), QStringLiteral("2"));

    report.MergeList = true;
    // The new order mixes the categories. The group value stays "0" in a merged list, so there is
    // no break and the five rows share one page.
    entries.SortPlayerName();
    ASSERT_EQ(report.Prepare(), 1);
    QStringList merged;
    for (const TEntry* entry : entries)
        merged << entry->FPlayer1->LFName();
    EXPECT_EQ(Among(PageTexts(report.QRPrinter(), 1), allNames), merged);
    EXPECT_EQ(report.GroupWeighList(), QStringLiteral("0"));
}

// One judoka has a club and an entry weight, the other neither, so the two rows show the filled
// and the empty form of the same cells.
TEST_F(WeighPrintsTest, AListRowShowsTheEntryWeightAndTheClubOrAnEmptyLineWithoutClub)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TClub* club = AddClub(QStringLiteral("Kodokan"));
    TEntry* member = Judoka(light, QStringLiteral("Abe"), club, 29.5);
    TEntry* loner = Judoka(light, QStringLiteral("Baker"));
    TEntryList entries;
    AddWeighEntries(light, entries);
    TqrWeighList report;
    report.Init(&entries);
    ASSERT_EQ(report.Prepare(), 1);
    // A row draws the name, the club below it and the weight, in that order.
    const QStringList texts = PageTexts(report.QRPrinter(), 1);
    // A missing name gives -1. The two ASSERTs below catch that before the position is used to cut
    // out the row.
    const int memberAt = int(texts.indexOf(member->FPlayer1->LFName()));
    const int lonerAt = int(texts.indexOf(loner->FPlayer1->LFName()));
    ASSERT_GE(memberAt, 0);
    ASSERT_GE(lonerAt, 0);
    EXPECT_EQ(texts.mid(memberAt, 3), (QStringList{member->FPlayer1->LFName(), "Kodokan", WeightToText(29.5)}));
    // The empty club and weight are still drawn, as empty texts, so a row always consists of three
    // texts here and the next row does not move up.
    EXPECT_EQ(texts.mid(lonerAt, 3), (QStringList{loner->FPlayer1->LFName(), QString(), QString()}));
    // The weight stands right-aligned in its cell, left of the weighing cells.
    const TCanvasOp* weight = TextOp(report.QRPrinter(), 1, WeightToText(29.5));
    ASSERT_NE(weight, nullptr);
    EXPECT_TRUE(weight->Flags & Qt::AlignRight);
}

// Keeps the texts a report hands over in export mode.
class TCollectedTexts : public TQRExportFilter {
  public:
    void AddText(const TQRExportText& text) override { Texts << text.Text; }
    QStringList Texts;
};

// The same report is first printed and then exported, so the footer's absence in the second run
// can come only from the export mode.
TEST_F(WeighPrintsTest, TheListsFooterIsLeftOutOfExports)
{
    // The general edition's footer writes the page number.
    ScopedEdition general(0);
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TEntryList entries;
    entries.Add(Judoka(light, QStringLiteral("Abe")));
    TqrWeighList report;
    report.Init(&entries);
    // Reads page 1 anew at each call, so after the export it looks at the page recorded by that
    // run.
    const auto footerPrinted = [&report] {
        return !PageTexts(report.QRPrinter(), 1).filter(QRegularExpression(QStringLiteral("^Page 1 "))).isEmpty();
    };
    ASSERT_EQ(report.Prepare(), 1);
    EXPECT_TRUE(footerPrinted());
    TCollectedTexts filter;
    ASSERT_EQ(report.ExportToFilter(filter), 1);
    EXPECT_FALSE(footerPrinted());
    EXPECT_TRUE(filter.Texts.contains(entries.GetEntry(0)->FPlayer1->LFName()));
    EXPECT_TRUE(filter.Texts.contains(QStringLiteral("Weight 1")));
}

// Nine cards at four a page need three pages and leave three places empty. The test follows them
// from the ordering of the entries through the recorded pages to the PDF.
TEST_F(WeighPrintsTest, NineStackedCardsPrintThreePagesWhoseCutStacksComeOutInOrder)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TClub* club = AddClub(QStringLiteral("Kodokan"));
    QStringList names;
    // The numbers have one digit, so sorting the names as text gives the numeric order.
    for (int k = 1; k <= 9; ++k) {
        names << QStringLiteral("Judoka %1").arg(k);
        Judoka(light, names.back(), club);
    }
    TEntryList entries;
    for (TPlayer* player : *FTournament.Players)
        AddPlayerWeighEntries(player, entries);
    // Adding the first player a second time must not give him a second card.
    AddPlayerWeighEntries(FTournament.Players->GetItem(0), entries);
    ASSERT_EQ(entries.Count(), 9);
    // The first flag chooses event order instead of club order, the second turns on stacking.
    OrderWeighCards(entries, true, true);
    const QString gap;
    // Neighbours in a pile are three apart in this list of pages: page 1 holds judoka 1, 4 and 7,
    // page 2 holds 2, 5 and 8, page 3 holds 3, 6 and 9. Cutting the whole stack gives piles 1-2-3,
    // 4-5-6 and 7-8-9, which laid on each other are in order. The gap fills the fourth place of
    // each page.
    EXPECT_EQ(Names(entries), (QStringList{names[0], names[3], names[6], gap, names[1], names[4], names[7], gap,
                                           names[2], names[5], names[8], gap}));

    TqrWeighCards report;
    report.Init(&entries);
    ASSERT_EQ(report.Prepare(), 3);
    QStringList shown;
    for (const TEntry* entry : entries)
        if (entry)
            shown << WeightCardRows(entry->FPlayer1)[1].Value;
    // The gaps are not in the list of shown names, so each page has three of them: page 2 takes
    // the slice from 3, which is judoka 2, 5 and 8. The captions and the title still count four,
    // because an empty card is printed as a blank form.
    for (int page = 1; page <= 3; ++page) {
        const QStringList texts = PageTexts(report.QRPrinter(), page);
        EXPECT_EQ(texts.count(QStringLiteral(" Player ID")), 4) << "four cards, the last one empty, page " << page;
        EXPECT_EQ(texts.count(QStringLiteral("Dojo Cup")), 4) << page;
        EXPECT_EQ(Among(texts, shown), shown.mid((page - 1) * 3, 3)) << page;
    }

    const QString file = Dir.filePath(QStringLiteral("cards.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Dojo Cup")));
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Weigh Time")));
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Kodokan")));
    EXPECT_EQ(PdfInfoField(PdfInfo(file), QStringLiteral("Pages")), QStringLiteral("3"));
}

// The clubs are created in reverse alphabetical order and the judoka in neither expected order, so
// both results must come from sorting.
TEST_F(WeighPrintsTest, CardsInClubOrderWithoutStackingFollowEachOther)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TEvent* heavy = AddCategory(QStringLiteral("-40 kg"));
    TClub* zen = AddClub(QStringLiteral("Zen"));
    TClub* budo = AddClub(QStringLiteral("Budo"));
    Judoka(light, QStringLiteral("Abe"), zen);
    Judoka(heavy, QStringLiteral("Baker"), budo);
    Judoka(light, QStringLiteral("Cruz"), budo);
    TEntryList entries;
    AddWeighEntries(light, entries);
    AddWeighEntries(heavy, entries);
    OrderWeighCards(entries, false, false);
    // Budo comes before Zen, and within Budo the name decides, not the category: Baker of -40 kg
    // stands before Cruz of -30 kg.
    EXPECT_EQ(Names(entries), (QStringList{"Baker", "Cruz", "Abe"}));
    // Orders the same list again, which shows that the result does not depend on the order left by
    // the first call.
    OrderWeighCards(entries, true, false);
    EXPECT_EQ(Names(entries), (QStringList{"Abe", "Cruz", "Baker"})) << "event order, then name";
}

TEST_F(WeighPrintsTest, ACardShowsTheJudokasRowsAndOnlyClubCountryEventAndTimeTakeMnemonics)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    // The weigh-in time is read from the block of the judoka's event, not from the event or the
    // player.
    Block->FWeighStart = EncodeTime(8, 0, 0, 0);
    Block->FWeighFinish = EncodeTime(9, 15, 0, 0);
    TCountry* country = FTournament.Countries->Add();
    country->FCode = QStringLiteral("NED");
    TClub* club = AddClub(QStringLiteral("Smith & Sons"));
    // Both the name and the club contain an ampersand, so the difference in how the two rows treat
    // it can be seen.
    TEntry* entry = Judoka(light, QStringLiteral("O&Neil"), club);
    TPlayer* player = entry->FPlayer1;
    player->FCountry = country;

    // Prefix tells whether an ampersand in the value is taken as a mnemonic mark. Without it the
    // ampersand is ordinary text.
    struct Row {
        const char* Caption;
        QString Value;
        bool Prefix;
    };
    const Row expected[] = {
        {"Player ID", QString::number(player->ID()), false},
        {"Name", player->FormatName(), false},
        {"Club", QStringLiteral("Smith & Sons"), true},
        {"Country", QStringLiteral("NED"), true},
        {"Event", light->FullName(), true},
        {"Weigh Time", QStringLiteral("08:00 - 09:15"), true},
    };
    const QList<TWeightCardRow> rows = WeightCardRows(player);
    // The loop indexes six rows, so a shorter list has to stop the test here.
    ASSERT_EQ(rows.size(), 6);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(rows[k].Caption, QLatin1String(expected[k].Caption));
        EXPECT_EQ(rows[k].Value, expected[k].Value) << expected[k].Caption;
        EXPECT_EQ(rows[k].Prefix, expected[k].Prefix) << expected[k].Caption;
    }
    // Without a player the rows keep their captions and have empty values. The empty cards on a
    // stacked page need this.
    for (const TWeightCardRow& row : WeightCardRows(nullptr))
        EXPECT_TRUE(row.Value.isEmpty()) << row.Caption.toStdString();
    light->SetBlock(nullptr);
    EXPECT_EQ(WeightCardRows(player)[5].Value, QString()) << "no block, no weigh-in time";
    // The block is put back because the printed card below must show the time again.
    light->SetBlock(Block);

    TEntryList entries;
    entries.Add(entry);
    TqrWeighCards report;
    report.Init(&entries);
    ASSERT_EQ(report.Prepare(), 1);
    const TCanvasOp* name = TextOp(report.QRPrinter(), 1, player->FormatName());
    const TCanvasOp* clubOp = TextOp(report.QRPrinter(), 1, QStringLiteral("Smith & Sons"));
    const TCanvasOp* time = TextOp(report.QRPrinter(), 1, QStringLiteral("08:00 - 09:15"));
    const TCanvasOp* title = TextOp(report.QRPrinter(), 1, QStringLiteral("Dojo Cup"));
    // The four operations are dereferenced below, so the test stops if one was not drawn.
    ASSERT_TRUE(name && clubOp && time && title);
    // The flag is checked and not the text, because the recorded text keeps its ampersands either
    // way. Name and title must not carry the flag, or "O&Neil" would lose its ampersand on paper.
    EXPECT_FALSE(name->Flags & Qt::TextShowMnemonic);
    EXPECT_FALSE(title->Flags & Qt::TextShowMnemonic);
    EXPECT_TRUE(clubOp->Flags & Qt::TextShowMnemonic);
    EXPECT_TRUE(time->Flags & Qt::TextShowMnemonic);
    EXPECT_EQ(name->Font.family(), JudoFormFontFamily());
    EXPECT_EQ(name->Font.pointSize(), 12);
    EXPECT_TRUE(name->Font.bold());

    // A judoka without a club: the club row stays empty.
    player->SetClub(nullptr);
    // The report reads the player again in this run, so the change shows without a new Init.
    ASSERT_EQ(report.Prepare(), 1);
    EXPECT_EQ(TextOp(report.QRPrinter(), 1, QStringLiteral("Smith & Sons")), nullptr);
    // The caption is still there, which proves that the row was printed and just its value is
    // missing.
    EXPECT_NE(TextOp(report.QRPrinter(), 1, QStringLiteral(" Club")), nullptr);
}

// Measuring and drawing have to agree on the ampersands. If they were measured but not shown, a
// text would shrink without need.
TEST(WeightCardTextTest, MnemonicsAreNeitherShownNorMeasured)
{
    struct Case {
        const char* Text;
        const char* Shown;
    };
    // A single ampersand disappears and a doubled one leaves one behind: "A&&B" becomes "A&B".
    const Case cases[] = {{"Smith & Sons", "Smith  Sons"}, {"A&&B", "A&B"}, {"&Club&", "Club"}, {"Plain", "Plain"}};
    for (const Case& c : cases)
        EXPECT_EQ(WithoutMnemonics(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Shown)) << c.Text;

    TRecordingCanvas canvas(QSizeF(4000, 4000), 600);
    canvas.Font = QFont(JudoFormFontFamily(), 12);
    canvas.Font.setBold(true);
    // A text that fits only without its ampersands keeps its size; measured with them it would shrink.
    QString letters;
    // Builds the longest run of M that fits in 1000, the width of the box below, so one more
    // letter would already be too wide.
    while (canvas.TextWidth(letters + QLatin1Char('M')) <= 1000)
        letters += QLatin1Char('M');
    QString marked;
    for (QChar letter : letters)
        marked += QLatin1Char('&') + letter;
    // Makes sure that the ampersands really push the text over the width. Otherwise the second
    // drawing below would not have to shrink and would prove nothing.
    ASSERT_GT(canvas.TextWidth(marked), 1000);
    const QRect box(0, 0, 1000, 200);
    // With prefix processing the marked text measures like the bare letters and fits at size 12.
    // The next call draws the same text without it, the third a text twice as wide, and the last
    // an empty one.
    DrawTextFitted(canvas, marked, box, true);
    DrawTextFitted(canvas, marked, box, false);
    DrawTextFitted(canvas, letters + letters, box, false);
    DrawTextFitted(canvas, QString(), box, false);
    const std::vector<const TCanvasOp*> texts = canvas.Record().Texts();
    ASSERT_EQ(texts.size(), size_t(3)) << "an empty value draws nothing";
    EXPECT_EQ(texts[0]->Font.pointSize(), 12);
    EXPECT_TRUE(texts[0]->Flags & Qt::TextShowMnemonic);
    EXPECT_LT(texts[1]->Font.pointSize(), 12) << "without prefix processing the ampersands count";
    EXPECT_FALSE(texts[1]->Flags & Qt::TextShowMnemonic);
    EXPECT_LT(texts[2]->Font.pointSize(), 12);
    // The canvas font is shared by whatever is drawn next, so a shrunk size must not remain in it.
    EXPECT_EQ(canvas.Font.pointSize(), 12) << "the size is set back";
}

TEST_F(WeighPrintsTest, ALongTournamentNameShrinksUntilItFitsTheTitleBox)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TEntryList entries;
    entries.Add(Judoka(light, QStringLiteral("Abe")));
    TqrWeighCards report;
    report.Init(&entries);
    const QString longName = QStringLiteral("International Judo Championships of the North");
    // The short name is the control: it keeps size 12, so the smaller size of the long one comes
    // from its width.
    for (const QString& name : {QStringLiteral("Dojo Cup"), longName}) {
        FTournament.TournamentInformation->FTournamentName = name;
        ASSERT_EQ(report.Prepare(), 1);
        const TCanvasOp* title = TextOp(report.QRPrinter(), 1, name);
        ASSERT_NE(title, nullptr);
        // Text width depends on the resolution, so the name is measured at the printer's own, with
        // the font that was actually recorded. Only then can it be compared with the recorded box.
        TRecordingCanvas measure(QSizeF(100, 100), report.QRPrinter().Resolution());
        measure.Font = title->Font;
        EXPECT_LE(measure.TextWidth(name), title->Rect.width()) << name.toStdString();
        if (name == longName) {
            EXPECT_LT(title->Font.pointSize(), 12);
            EXPECT_GE(title->Font.pointSize(), 5) << "it still fits above the smallest size";
        } else {
            EXPECT_EQ(title->Font.pointSize(), 12);
        }
    }
}

// Drawing the picture and making room for it are separate decisions. The SVG case shows the
// difference: the title moves aside, yet no image is drawn.
TEST_F(WeighPrintsTest, TheLogoIsDrawnOnlyFromARasterPictureAndAFileMovesTheTitleAside)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TEntryList entries;
    entries.Add(Judoka(light, QStringLiteral("Abe")));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString png = Dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(picture.save(png, "PNG"));
    const QString svg = Dir.filePath(QStringLiteral("logo.svg"));
    {
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20"/></svg>)");
    }
    // Images is the number of image operations expected on the page, Moved whether the title gives
    // way to the logo.
    struct Case {
        QString Logo;
        int Images;
        bool Moved;
    };
    // The PNG path has blanks around it, which must be ignored. The missing file behaves like no
    // logo at all: no image, and the title stays.
    const Case cases[] = {{QString(), 0, false},
                          {QStringLiteral("  ") + png + QStringLiteral(" "), 1, true},
                          {svg, 0, true},
                          {Dir.filePath(QStringLiteral("missing.png")), 0, false}};
    TqrWeighCards report;
    report.Init(&entries);
    // Negative means not yet measured. The first case, without a logo, sets it, so that case has
    // to stay first: the others are compared with its title position.
    double plainLeft = -1;
    for (const Case& c : cases) {
        FTournament.FLogo = c.Logo;
        ASSERT_EQ(report.Prepare(), 1);
        const TCanvasRecord& page = report.QRPrinter().Page(1);
        int images = 0;
        QRectF image;
        for (const TCanvasOp& op : page.Ops)
            if (op.Kind == TCanvasOpKind::Image) {
                ++images;
                image = op.Rect;
            }
        EXPECT_EQ(images, c.Images) << c.Logo.toStdString();
        const TCanvasOp* title = TextOp(report.QRPrinter(), 1, QStringLiteral("Dojo Cup"));
        ASSERT_NE(title, nullptr);
        if (plainLeft < 0)
            plainLeft = title->Rect.left();
        // Converts the logo's width on the form to the printer's units, in which the recorded
        // rectangles are given. The comparisons allow a difference of 1 for rounding.
        const double logoWidth = report.QRPrinter().XSize(200);
        EXPECT_NEAR(title->Rect.left() - plainLeft, c.Moved ? logoWidth : 0, 1) << c.Logo.toStdString();
        if (c.Images) {
            EXPECT_LE(image.width(), logoWidth + 1);
            // The logo takes the place where the title starts when there is none, so its left edge
            // must match the position kept from the first case.
            EXPECT_NEAR(image.left(), plainLeft, 1) << "at the card's top left";
        }
    }
}

} // namespace
