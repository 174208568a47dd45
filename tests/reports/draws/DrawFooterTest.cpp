// The draw-sheet footer: the seeded players it lists, the replacement rows each edition allows, the lucky
// losers' title, the protected rankings, the draw date, the referee and the national logo.
#include "tests/reports/draws/DrawReportFixture.h"

#include "foundation/Helpers.h"
#include "model/finance/TournamentInformation.h"
#include "reports/draws/DrawFooter.h"
#include "reports/draws/DrawPictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A report of one page whose detail band holds only the footer.
class TFooterReport : public TQuickRep {
  public:
    // The footer is sized to fill the band, and the event handlers supply exactly one detail row,
    // so a prepared report draws the footer once.
    explicit TFooterReport(const TDraw* draw)
    {
        Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
        TQRBand* detail = AddBand(rbDetail);
        detail->Height = 28.05;
        Footer = detail->Add<TQRDrawFooter>();
        // Footer sizes are ten times the band's figures: a band height of 28.05 becomes 280.5.
        // Changing one without the other would leave the footer too small or too large for its
        // band.
        Footer->Width = detail->Width() * 10;
        Footer->Height = detail->Height * 10;
        Footer->Draw = draw;
        // Resetting the flag at the start of each print lets the same report be prepared more than
        // once; otherwise a second run would find no data.
        BeforePrint = [this](TQuickRep*, bool&) { FDone = false; };
        OnNeedData = [this](TQuickRep*, bool& more) {
            // The first request answers true and sets the flag, the second answers false and ends
            // the report.
            more = !FDone;
            FDone = true;
        };
    }
    TQRDrawFooter* Footer = nullptr;

  private:
    bool FDone = false;
};

// What the footer selects is checked on TDrawFooterInfo directly, and what it prints is checked
// through the texts of a one-page report. Most settings, such as edition, gender and stages, are
// changed between prints of the same draw.
class DrawFooterTest : public DrawReportTest {
  protected:
    QStringList FooterTexts(const TDraw* draw)
    {
        // A new report is built for each call, so changes made to the draw, event or edition since
        // the last call take effect. The texts come back untrimmed, which is why expected values
        // below carry their leading blanks.
        TFooterReport report(draw);
        report.Prepare();
        return PageOps(report.QRPrinter().Page(1)).Texts();
    }
    // The rows of the replacements box: the numbers written in the "#" column right of the seeds.
    TReplacement* AddReplacement(TDraw* draw, const QString& in, const QString& out)
    {
        TReplacement* r = FTournament.Replacements->Add();
        r->SetDraw(draw);
        // Both players come from new main stage entries, so each replacement also adds two entries
        // to the event.
        r->FPlayer1 = NewEntry(in, MainStage)->FPlayer1;
        r->FReplacing1 = NewEntry(out, MainStage)->FPlayer1;
        return r;
    }
};

TEST_F(DrawFooterTest, TheFirstSixteenSeedsThatPlayAreListedBestFirst)
{
    TDraw* draw = LoadedDraw(dtElimination, 32);
    // Seeds 20 down to 1 on lines 1 to 20, and seed 21 without a line.
    std::vector<TEntry*> seeded;
    for (int line = 1; line <= 20; ++line) {
        TEntry* entry = NewEntry(QStringLiteral("Seeded %1").arg(line), MainStage, 21 - line);
        draw->EntryMatchByLineNr(line)->SetEntry(entry);
        seeded.push_back(entry);
    }
    // This entry has seed 1 but is put on no line. Choosing by seed number alone would list it
    // near the top.
    TEntry* idle = NewEntry(QStringLiteral("Idle"), MainStage, 1);
    draw->EntryMatchByLineNr(21)->SetEntry(NewEntry(QStringLiteral("Unseeded"), MainStage));

    const TDrawFooterInfo info(draw, false);
    ASSERT_EQ(info.Seeds->Count(), 16);
    EXPECT_FALSE(info.Seeds->Contains(idle));
    // Seed 1 (line 20) first, seed 16 (line 5) last.
    EXPECT_EQ(info.Seeds->Get(0), seeded[19]);
    EXPECT_EQ(info.Seeds->Get(15), seeded[4]);

    const QStringList texts = FooterTexts(draw);
    EXPECT_TRUE(texts.contains(QStringLiteral("Seeded Players")));
    for (int line = 5; line <= 20; ++line)
        EXPECT_TRUE(texts.contains(seeded[size_t(line - 1)]->FPlayer1->FormatName())) << line;
    for (int line = 1; line <= 4; ++line)
        EXPECT_FALSE(texts.contains(seeded[size_t(line - 1)]->FPlayer1->FormatName())) << line;
    EXPECT_FALSE(texts.contains(idle->FPlayer1->FormatName()));
    EXPECT_TRUE(texts.contains(QStringLiteral("16")));
}

TEST_F(DrawFooterTest, EachEditionPrintsItsNumberOfReplacementRows)
{
    TDraw* draw = LoadedDraw(dtElimination, 16);
    std::vector<TReplacement*> replacements;
    // Nine is one more than the largest limit tested below, so even an edition with eight rows has
    // one replacement to leave out.
    for (int i = 1; i <= 9; ++i)
        replacements.push_back(AddReplacement(draw, QStringLiteral("In %1").arg(i), QStringLiteral("Out %1").arg(i)));
    const struct {
        int Edition;
        int Rows;
    } cases[] = {{6, 8}, {1, 6}, {2, 8}, {0, 9}};
    for (const auto& c : cases) {
        // The edition holds for this pass of the loop only, and the report has to be built and
        // printed while it is in force.
        ScopedEdition edition(c.Edition);
        const QStringList texts = FooterTexts(draw);
        for (int i = 1; i <= 9; ++i) {
            const bool printed = i <= c.Rows;
            // With edition 1, for example, replacement 6 is printed and 7 is not. The incoming and
            // the replaced player are checked separately, so half a row would be noticed.
            EXPECT_EQ(texts.contains(replacements[size_t(i - 1)]->FPlayer1->LFName()), printed)
                << c.Edition << " " << i;
            EXPECT_EQ(texts.contains(replacements[size_t(i - 1)]->FReplacing1->LFName()), printed)
                << c.Edition << " " << i;
        }
    }
}

TEST_F(DrawFooterTest, LuckyLosersOnlyOnAMainDrawWhoseEventHasAQualifyingDraw)
{
    TDraw* main = LoadedDraw(dtElimination, 16);
    EXPECT_TRUE(FooterTexts(main).contains(QStringLiteral("Alternates")));
    EXPECT_FALSE(FooterTexts(main).contains(QStringLiteral("Lucky Losers")));

    // The main draw itself is not touched from here on. Its title changes only because its event
    // now has a qualifying stage with a draw.
    TStage* qualifying = FTournament.Stages->Add();
    qualifying->FStageType = stQualifying;
    qualifying->SetEvent(Event);
    qualifying->Save();
    TDraw* qualifyingDraw = LoadedDraw(dtQualifying, 16, ctNone, qualifying, QStringLiteral("Qualifying"));
    EXPECT_TRUE(FooterTexts(main).contains(QStringLiteral("Lucky Losers")));
    // The qualifying draw belongs to the same event but keeps the ordinary title, so having a
    // qualifying draw in the event is not enough by itself.
    EXPECT_TRUE(FooterTexts(qualifyingDraw).contains(QStringLiteral("Alternates")));
    EXPECT_FALSE(FooterTexts(qualifyingDraw).contains(QStringLiteral("Lucky Losers")));
}

TEST_F(DrawFooterTest, DateAcceptanceRepresentativesAndTheGeneralReferee)
{
    Event->FGender = gdMen;
    TDraw* draw = LoadedDraw(dtElimination, 16);
    // A date is a whole number of days and a time a fraction of one, so adding them gives one
    // value holding both; 14:30 adds about 0.604.
    draw->FDrawDate = EncodeDate(2026, 5, 12) + EncodeTime(14, 30, 0, 0);
    draw->FLastDirectAcceptance = QStringLiteral("412");
    draw->FRepresentative1 = NewEntry(QStringLiteral("Rep One"), MainStage)->FPlayer1;
    FTournament.TournamentInformation = FTournament.TournamentInformations->Add();
    FTournament.TournamentInformation->FReferee = QStringLiteral("Rita Referee");
    // The men's record is the one the federation header shows for this event; the footer keeps the general.
    FTournament.MensInformation = FTournament.TournamentInformations->Add();
    FTournament.MensInformation->FReferee = QStringLiteral("Men's Referee");

    for (int edition : {6, 1, 0}) {
        ScopedEdition scoped(edition);
        const QStringList texts = FooterTexts(draw);
        // The whole text has to match, including the leading blank, the month in capitals and the
        // blank after the time.
        const QString date = QStringLiteral(" 12 MAY 2026 ") + TimeToDisplayText(draw->FDrawDate) + QLatin1Char(' ');
        EXPECT_TRUE(texts.contains(date)) << edition << " " << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral(" 412"))) << edition;
        EXPECT_TRUE(texts.contains(QStringLiteral(" Rita Referee"))) << edition;
        EXPECT_FALSE(texts.contains(QStringLiteral(" Men's Referee"))) << edition;
        EXPECT_TRUE(texts.contains(QLatin1Char(' ') + draw->FRepresentative1->FormatName())) << edition;
    }
    // A date without a time keeps two blanks at the end; no date leaves a blank.
    draw->FDrawDate = EncodeDate(2026, 5, 12);
    EXPECT_TRUE(FooterTexts(draw).contains(QStringLiteral(" 12 MAY 2026  ")));
    draw->FDrawDate = 0;
    EXPECT_TRUE(FooterTexts(draw).contains(QStringLiteral(" ")));
}

TEST_F(DrawFooterTest, ProtectedRankingsComeFromTheFirstRoundLines)
{
    Event->FEventType = gtDoubles;
    Event->FGender = gdWomen;
    TDraw* draw = LoadedDraw(dtElimination, 8);
    TEntry* pair = NewEntry(QStringLiteral("First"), MainStage);
    // The second player is borrowed from an entry of their own, since NewEntry is used here to
    // make one player at a time.
    pair->SetPlayer2(NewEntry(QStringLiteral("Partner"), MainStage)->FPlayer1);
    pair->FProtectedRanking1 = true;
    pair->FProtectedRanking2D = true; // a doubles flag counts in men's doubles only
    draw->EntryMatchByLineNr(3)->SetEntry(pair);

    const TDrawFooterInfo info(draw, false);
    EXPECT_EQ(info.PR1, pair->FPlayer1);
    // The partner's only flag is the doubles one, so in a women's event just the first player is
    // reported.
    EXPECT_EQ(info.PR2, nullptr);

    Event->FGender = gdMen;
    // The selection is made when the object is built, so the changed gender needs a new one.
    const TDrawFooterInfo men(draw, false);
    EXPECT_EQ(men.PR1, pair->FPlayer1);
    EXPECT_EQ(men.PR2, pair->FPlayer2);

    // From here the heading is tested: the same draw says Protected for men and Special for women
    // under this edition.
    ScopedEdition professional(1);
    const QStringList texts = FooterTexts(draw);
    EXPECT_TRUE(texts.contains(QStringLiteral("Protected Ranking: Name")));
    EXPECT_TRUE(texts.contains(pair->FPlayer1->LFName()));
    Event->FGender = gdWomen;
    EXPECT_TRUE(FooterTexts(draw).contains(QStringLiteral("Special Ranking: Name")));
}

TEST_F(DrawFooterTest, TheNationalLogoIsReadOnlyFromARasterPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString png = QDir(folder.path()).filePath(QStringLiteral("logo.png"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(png));
    // The name contains .png but ends in .svg, and the content is real SVG, so a search for .png
    // anywhere in the name would let it through.
    const QString svg = QDir(folder.path()).filePath(QStringLiteral("logo.png.svg"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\"><rect width=\"30\" "
               "height=\"20\"/></svg>");
    // Closing writes out buffered data, so the footer reads a complete file.
    file.close();

    TDraw* draw = LoadedDraw(dtElimination, 8);
    // Each call prints a new report with the logo set at that moment and counts the images drawn
    // on its page.
    const auto images = [&] {
        TFooterReport report(draw);
        report.Prepare();
        return PageOps(report.QRPrinter().Page(1)).Of(TCanvasOpKind::Image).size();
    };
    FTournament.FDrawNationalLogo = png;
    EXPECT_EQ(images(), 1u);
    FTournament.FDrawNationalLogo = svg;
    EXPECT_EQ(images(), 0u);
    // Loading the file directly gives a null image too, so the missing logo comes from the loader
    // refusing the file and not from the footer's layout.
    EXPECT_TRUE(LoadRasterPicture(svg).isNull());
    // Without a file of its own the tournament's logo stands in.
    FTournament.FDrawNationalLogo.clear();
    // The tournament logo is set only now. Set earlier, it could have supplied an image of its own
    // and blurred the count for the SVG file.
    FTournament.FLogoPicture = std::make_unique<QImage>(picture);
    EXPECT_EQ(images(), 1u);
}

} // namespace
