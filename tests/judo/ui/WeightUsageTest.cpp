// The weight usage grid: a row per age class, a column per distinct weight range sorted by weight, the
// rotated headers, and per cell the count of the usage type, coloured where a league lacks the class or
// the count is 0.
#include "judo/ui/WeightUsage.h"
#include "tests/judo/JudoFixture.h"

namespace {

class WeightUsageTest : public JudoTest {
  protected:
    void SetUp() override
    {
        JudoTest::SetUp();
        Grid = std::make_unique<TWeightUsage>();
        Grid->resize(900, 500);
    }
    void TearDown() override
    {
        Grid.reset();
        JudoTest::TearDown();
    }
    // Paints the grid as the screen does, which fills every shown cell from the model.
    void Paint() { Grid->PaintOffScreen(); }
    QString Text(int col, int row) const { return Grid->GetCell(col, row)->Items[0]->Text; }
    TColor Colour(int col, int row) const { return Grid->GetCell(col, row)->Color; }
    int ColumnOf(const QString& header) const
    {
        for (int c = 1; c < Grid->Columns(); ++c)
            if (Text(c, 0) == header)
                return c;
        return -1;
    }

    std::unique_ptr<TWeightUsage> Grid;
};

TEST_F(WeightUsageTest, ColumnsAreTheDistinctWeightRangesSortedByWeight)
{
    TLeague* seniors = AddLeague("Seniors Men", gdMen);
    TEvent* seniors55 = AddClass(seniors, "-60 kg", 55, 60); // same range as the boys' class: same column
    AddClass(seniors, "-60 kg (56)", 56, 60);                // another minimum: a column of its own
    AddClass(seniors, "Open", 0, 0);
    Grid->SetTournament(T.get());
    Paint();

    EXPECT_EQ(Grid->Rows(), 3);
    EXPECT_EQ(Grid->Columns(), 7);
    EXPECT_EQ(Grid->ColWidth(0), 85);
    EXPECT_EQ(Grid->RowHeight(0), 60);
    EXPECT_EQ(Grid->ColWidth(3), 17);
    EXPECT_EQ(Grid->RowHeight(2), 17);
    QStringList headers;
    for (int c = 1; c < Grid->Columns(); ++c) {
        headers << Text(c, 0);
        EXPECT_EQ(Grid->GetCell(c, 0)->Items[0]->FontRotation, 2700) << c;
        EXPECT_EQ(Grid->GetCell(c, 1)->Items[0]->HorizontalAlignment, haCenter) << c;
    }
    // By minimum, then maximum; both limits 0 give a blank alone.
    EXPECT_EQ(headers, QStringList({" ", " -55 kg", " 55-60 kg", " 56-60 kg", " 60-66 kg", " +66 kg"}));
    // The league rows by gender then age: the men's league before the boys'.
    EXPECT_EQ(Text(0, 1), "Seniors Men");
    EXPECT_EQ(Text(0, 2), "U18 Boys");
    EXPECT_EQ(Grid->EventAt(ColumnOf(" 55-60 kg"), 1), seniors55);
    EXPECT_EQ(Grid->EventAt(ColumnOf(" 55-60 kg"), 2), From55);
    EXPECT_EQ(Grid->EventAt(0, 1), nullptr);
    EXPECT_EQ(Grid->EventAt(1, 0), nullptr);
}

// A league's name shows whole on its one line: a name longer than the 85 pixels ("Seniors Women" in the
// grid's 8 points, a veterans' class) widens the column instead of losing its last letters.
TEST_F(WeightUsageTest, TheLeagueColumnHoldsTheLongestLeagueNameWhole)
{
    const QStringList names{QStringLiteral("Seniors Women"), QStringLiteral("Veterans Women M5 (Masters)")};
    for (const QString& name : names)
        AddClass(AddLeague(name, gdWomen), "-48 kg", 0, 48);
    Grid->SetTournament(T.get());
    Paint();
    QFont drawn = Grid->font();
    drawn.setPointSize(Grid->GetCell(0, 1)->Items[0]->FontSize);
    drawn.setBold(Grid->GetCell(0, 1)->Items[0]->FontBold);
    const QFontMetrics metrics(drawn, &Grid->PaintOffScreen());
    QStringList shown;
    for (int r = 1; r < Grid->Rows(); ++r) {
        shown << Text(0, r);
        // The text is written inside one pixel on either side of the cell.
        EXPECT_LE(metrics.horizontalAdvance(Text(0, r)), Grid->ColWidth(0) - 2) << Text(0, r).toStdString();
    }
    for (const QString& name : names)
        EXPECT_TRUE(shown.contains(name)) << name.toStdString();
    EXPECT_GT(Grid->ColWidth(0), 85);
}

TEST_F(WeightUsageTest, TheHeadersFollowTheLimitsSet)
{
    const struct {
        int min, max;
        const char* text;
    } cases[] = {{55, 60, " 55-60 kg"}, {0, 60, " -60 kg"}, {100, 0, " +100 kg"}, {0, 0, " "}};
    for (const auto& c : cases) {
        TEvent event;
        event.FMinWeight = c.min;
        event.FMaxWeight = c.max;
        EXPECT_EQ(TWeightUsage::WeightClassText(event), c.text);
    }
}

TEST_F(WeightUsageTest, CellsCountByUsageTypeAndColourTheGaps)
{
    TLeague* seniors = AddLeague("Seniors Men", gdMen);
    AddClass(seniors, "-55 kg", 0, 55); // the seniors have no 55-60 class
    Judoka("A", 58, From55, false);
    Judoka("B", 57, From55, false);
    Judoka("C", 64, From60, true);
    Grid->SetTournament(T.get());
    Paint();
    const int col55 = ColumnOf(" 55-60 kg");
    const int col60 = ColumnOf(" 60-66 kg");
    const int boys = 2;
    const int men = 1;
    ASSERT_EQ(Text(0, boys), "U18 Boys");

    const struct {
        TWeightUsageType type;
        const char* count55;
        const char* count60;
    } cases[] = {{wuApproved, "0", "1"}, {wuNotApproved, "2", "0"}, {wuEntered, "2", "1"}};
    for (const auto& c : cases) {
        Grid->SetWeightUsageType(c.type);
        Paint();
        EXPECT_EQ(Text(col55, boys), c.count55) << c.type;
        EXPECT_EQ(Text(col60, boys), c.count60) << c.type;
        EXPECT_EQ(Colour(col55, boys), QString(c.count55) == "0" ? RGB(0xA0, 0xFF, 0xA0) : RGB(255, 255, 255));
        EXPECT_EQ(Colour(col55, men), RGB(0x40, 0x40, 0x40)) << "no such class in the league";
        EXPECT_TRUE(Text(col55, men).isEmpty());
    }
    // The counts follow the approvals without a rebuild.
    Grid->SetWeightUsageType(wuApproved);
    T->Players->GetItem(0)->FWeightChecked = true;
    Paint();
    EXPECT_EQ(Text(col55, boys), "1");
    // The painted picture shows the dark grey of the missing class.
    const TTableRect r = Grid->CellRect(col55, men);
    const QImage& image = Grid->PaintOffScreen();
    EXPECT_EQ(image.pixelColor((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), QColor(0x40, 0x40, 0x40));
}

TEST_F(WeightUsageTest, TheUsageTypeFiresTheChangeOnlyWithATournament)
{
    int changes = 0;
    Grid->OnChange = [&](QWidget*) { ++changes; };
    Grid->SetWeightUsageType(wuEntered);
    EXPECT_EQ(changes, 0);
    Grid->SetTournament(T.get());
    Grid->SetWeightUsageType(wuNotApproved);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Grid->WeightUsageType(), wuNotApproved);
}

TEST_F(WeightUsageTest, ATournamentWithoutEventsLeavesTheCellsAsBuilt)
{
    while (T->Events->Count() > 0)
        T->Events->GetItem(0)->Delete();
    Grid->SetTournament(T.get());
    Paint();
    ASSERT_EQ(Grid->Rows(), 2);
    EXPECT_EQ(Grid->Columns(), 1);
    EXPECT_TRUE(Text(0, 1).isEmpty()) << "not even the league's name";
    EXPECT_EQ(Colour(0, 1), clWindow);
    EXPECT_EQ(Grid->EventAt(1, 1), nullptr);
}

} // namespace
