// The event pickers by code and by category on a small tournament.
#include "foundation/Helpers.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "setup/events/pickers/EventPicker.h"
#include "setup/events/pickers/EventPicker2.h"
#include "tests/setup/SetupFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Tests of two dialogs that add events: TfrmPickEvent lists candidates by code, and TfrmPickEvent2
// adds a grid with one row per category and one column per match type. The tests call the handlers
// directly with row and column, then read cells, the tournament T and the Log of saves.
class EventPickersTest : public SetupTest {
  protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // Writes a line for each event that is saved, so a test can count saves as well as the
        // events in the list.
        T->FOnSaveEvent = [this](TEvent*) { Log << "SaveEvent"; };
        SavedSeniorAge = SeniorAgeFrom;
        // A global setting, fixed here because the grid tests expect 35 as the first age after 18.
        // TearDown puts the old value back for the tests that follow.
        SeniorAgeFrom = 35;
    }
    void TearDown() override
    {
        SeniorAgeFrom = SavedSeniorAge;
        SetupTest::TearDown();
    }
    // Sets only the three fields the tests vary; the others keep their defaults.
    static TEventCandidateInputs Inputs(int edition, int organization, int sport = 0)
    {
        TEventCandidateInputs in;
        in.Edition = edition;
        in.Organization = organization;
        in.Sport = sport;
        return in;
    }
    // The upper bound is inclusive: column 0 is the caption and the sub texts follow it, which
    // makes eleven strings with ten sub texts.
    static QStringList Row(const QTreeWidget* list, int row)
    {
        QStringList texts;
        for (int column = 0; column <= EventPickerSubTexts; ++column)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }
    // Column 0 of each grid row, with the leading space that every category except OPEN has.
    QStringList GridRows(const TfrmPickEvent2& form) const
    {
        QStringList rows;
        for (int i = 0; i < form.ListView1->topLevelItemCount(); ++i)
            rows << form.CellText(i, 0);
        return rows;
    }
    int SavedSeniorAge = 35;
};

TEST_F(EventPickersTest, TheCodePickerRowsCarryTheTenSubTexts)
{
    TfrmPickEvent wheelchair(nullptr, Inputs(7, 0));
    ASSERT_EQ(wheelchair.lvEvent->topLevelItemCount(), 26);
    EXPECT_EQ(Row(wheelchair.lvEvent, 4), QStringList({"QS", "Quad", "Singles", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(wheelchair.lvEvent->topLevelItem(6)->text(1), QStringLiteral("Any Gender"));

    TfrmPickEvent padel(nullptr, Inputs(0, 104));
    // The last two columns differ between kinds of row: a rating row has only 605 in the last one,
    // while a padel row has 14 and 1206.
    EXPECT_EQ(Row(padel.lvEvent, 5), QStringList({"HE Rating", "Men", "Singles", "", "", "", "", "", "", "", "605"}));
    EXPECT_EQ(Row(padel.lvEvent, 10), QStringList({"HE Padel", "Men", "Singles", "", "", "", "", "", "", "14", "1206"}));
    // Only the first six columns are compared here; the 8 in the sixth is the age in the caption
    // "BS 8".
    EXPECT_EQ(Row(padel.lvEvent, 15).mid(0, 6), QStringList({"BS 8", "Boys", "Singles", "", "", "8"}));
    EXPECT_FALSE(padel.lvEvent->isColumnHidden(3));

    TfrmPickEvent seniors(nullptr, Inputs(6, 0));
    EXPECT_TRUE(seniors.lvEvent->isColumnHidden(3)) << "no Level column";
    // The form is never shown, so isVisible would be false for every field. isHidden is true only
    // for one that was hidden itself.
    EXPECT_TRUE(seniors.edtFee->isHidden());
    EXPECT_EQ(seniors.lvEvent->topLevelItemCount(), 55);
}

// Shown, the candidates' columns hold their longest texts: the wheelchair list's "Any Gender" was cut to
// "Any Gen…" in a column made for "Women".
TEST_F(EventPickersTest, TheCandidatesColumnsHoldTheirTextsWhenShown)
{
    TfrmPickEvent wheelchair(nullptr, Inputs(7, 0));
    QTreeWidget* list = wheelchair.lvEvent;
    // Read before show, because showing the form is what widens the column.
    const int designed = list->columnWidth(1);
    wheelchair.show();
    // Lets the pending show and layout events run before the width is measured.
    QApplication::processEvents();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    QString longest;
    // The longest text is found by its width in pixels in the list's font, not by its number of
    // characters.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (const int w = metrics.horizontalAdvance(list->topLevelItem(i)->text(1)); w > widest) {
            widest = w;
            longest = list->topLevelItem(i)->text(1);
        }
    EXPECT_EQ(longest, QStringLiteral("Any Gender"));
    // The text with the margins the style keeps each side of a cell's text.
    const int needed = widest + 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    ASSERT_LT(designed, needed) << "the design's width already held the text: the case shows nothing";
    EXPECT_GE(list->header()->sectionSize(1), needed);
    wheelchair.reject();
}

TEST_F(EventPickersTest, AFeeThatIsNoAmountKeepsThePickerOpen)
{
    for (const bool category : {false, true}) {
        Prompter->Messages.clear();
        // Owns either form through the common base. Each branch keeps its own typed pointer just
        // long enough to reach the fee field, which QDialog does not have.
        std::unique_ptr<QDialog> form;
        QLineEdit* fee = nullptr;
        if (category) {
            auto* f = new TfrmPickEvent2(nullptr, T.get(), 0);
            fee = f->edtFee;
            form.reset(f);
        } else {
            auto* f = new TfrmPickEvent(nullptr, Inputs(0, 0));
            fee = f->edtFee;
            form.reset(f);
        }
        // Needed for the check below: a form that was never shown would not be visible either way.
        form->show();
        fee->setText(QStringLiteral("abc"));
        if (category)
            static_cast<TfrmPickEvent2*>(form.get())->Button1Click();
        else
            static_cast<TfrmPickEvent*>(form.get())->Button1Click();
        EXPECT_EQ(Prompter->Messages, QStringList{"Invalid amount entered"});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(T->Events->Count(), 0);
    }
}

TEST_F(EventPickersTest, TheCategoryGridRowsAndTheirCells)
{
    // The level is added before the form is built, so that the grid gets a row for it directly
    // after OPEN.
    T->PlayerLevels->AddLevel(1, 1, QStringLiteral("A"));
    TfrmPickEvent2 form(nullptr, T.get(), 0);
    // With the six ages 8 to 18 and the eleven ages 35 to 85 the grid has 19 rows.
    QStringList expected = {"OPEN", " A"};
    for (int age = 8; age <= 18; age += 2)
        expected << QStringLiteral(" %1").arg(age);
    for (int age = 35; age <= 85; age += 5)
        expected << QStringLiteral(" %1").arg(age);
    EXPECT_EQ(GridRows(form), expected);
    const auto cells = [&form](int row) {
        QStringList texts;
        for (int column = 1; column <= 6; ++column)
            texts << form.CellText(row, column);
        return texts;
    };
    // An open row offers men's and women's events. Row 2 is age 8, where the same columns show
    // boys' and girls' codes and only the mixed doubles keep theirs.
    EXPECT_EQ(cells(0), QStringList({"MS", "WS", "MD", "WD", "XD", "All"}));
    EXPECT_EQ(cells(2), QStringList({"BS", "GS", "BD", "GD", "XD", "All"}));
    // Category 1 is grid row 1. The event's name joins the code and the category without the row's
    // leading space.
    EXPECT_EQ(form.EventCategoryList->Items(1)->EventByMatychType(1)->Name, QStringLiteral("MS A"));
}

TEST_F(EventPickersTest, AllTicksTheRowAndOneCellUnticksIt)
{
    TfrmPickEvent2 form(nullptr, T.get(), 0);
    // Shows columns 1 to 6 of row 0 as one string, x for ticked and a dot for not; the last
    // character is All.
    const auto ticks = [&form] {
        QString text;
        for (int column = 1; column <= 6; ++column)
            text += form.CellTicked(0, column) ? QLatin1Char('x') : QLatin1Char('.');
        return text;
    };
    form.ListView1MouseDown(0, 6);
    EXPECT_EQ(ticks(), QStringLiteral("xxxxxx"));
    // Taking one cell away also clears All, hence two dots.
    form.ListView1MouseDown(0, 3);
    EXPECT_EQ(ticks(), QStringLiteral("xx.xx."));
    // Ticking the last missing cell sets All again without a click on it.
    form.ListView1MouseDown(0, 3);
    EXPECT_EQ(ticks(), QStringLiteral("xxxxxx"));
    form.ListView1MouseDown(0, 0);
    EXPECT_EQ(ticks(), QStringLiteral("xxxxxx")) << "the name column ticks nothing";
    // All is ticked at this point, so a click on it clears the whole row.
    form.ListView1MouseDown(0, 6);
    EXPECT_EQ(ticks(), QStringLiteral("......"));
    // One cell in another row must not tick All there.
    form.ListView1MouseDown(1, 2);
    EXPECT_EQ(form.CellTicked(1, 2), true);
    EXPECT_EQ(form.CellTicked(1, 6), false);
}

TEST_F(EventPickersTest, OKAddsTheTickedEventsByTheirStandardNames)
{
    // The edition applies for the length of this test, and the form is given the same number.
    ScopedEdition beach(8);
    T->PlayerLevels->AddLevel(1, 1, QStringLiteral("A"));
    TfrmPickEvent2 form(nullptr, T.get(), 8);
    // The row is searched by its text, so the test does not depend on how many rows come before
    // it. indexOf gives -1 when it is missing, which the next line catches before the row is used.
    const int row = int(GridRows(form).indexOf(QStringLiteral(" 35")));
    ASSERT_GE(row, 0);
    EXPECT_EQ(form.CellText(row, 3), QStringLiteral("MD"));
    // Column 3 is ticked before column 2 on purpose: the events must come out in match type order,
    // not in the order of the clicks.
    form.ListView1MouseDown(row, 3);
    form.ListView1MouseDown(row, 2);
    // Formatted by the program's own function, so that the text can be read back as an amount.
    form.edtFee->setText(AmountToText(Currency(12)));
    form.Button1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(T->Events->Count(), 2);
    TEvent* women = T->Events->GetItem(0);
    TEvent* men = T->Events->GetItem(1);
    EXPECT_EQ(women->FName, QStringLiteral("WS 35")) << "match type 2 comes before 3";
    EXPECT_EQ(men->FName, QStringLiteral("MD 35")) << "the standard name, not the caption MD35";
    EXPECT_EQ(men->FMinAge, 35);
    EXPECT_EQ(men->FFee, Currency(12));
    EXPECT_FALSE(men->FSeparateSeeding) << "men's doubles has no separate seeding";
    EXPECT_TRUE(women->FSeparateSeeding);
    // One save per event, and no stage save in the log.
    EXPECT_EQ(Log.count(QStringLiteral("SaveEvent")), 2);
    EXPECT_FALSE(Log.contains(QStringLiteral("SaveStage")));
}

TEST_F(EventPickersTest, TheWheelchairAndJudoFederationGridsStayEmpty)
{
    // The grid has no rows for this edition, but the candidate list beside it is still filled.
    TfrmPickEvent2 wheelchair(nullptr, T.get(), 7);
    EXPECT_EQ(wheelchair.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(wheelchair.lvEvent->topLevelItemCount(), 26);
    // Set after the wheelchair form is built, so it affects only the judo form.
    T->FOrganization = 91;
    TEventCandidate row;
    row.Gender = 1;
    row.EventType = 1;
    row.Caption = QStringLiteral("Heren -60");
    // The function supplies the candidates. It holds its own copy of the row, and its single entry
    // must be the first one in the list.
    TfrmPickEvent2 judo(nullptr, T.get(), 0, nullptr, [row] { return std::vector<TEventCandidate>{row}; });
    EXPECT_EQ(judo.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(judo.lvEvent->topLevelItem(0)->text(0), QStringLiteral("Heren -60"));
    // The test has ticked and selected nothing, so OK must add no event.
    judo.Button1Click();
    EXPECT_EQ(T->Events->Count(), 0);
}

TEST_F(EventPickersTest, CategoriesMatchCaseSensitivelyAndTheLaterItemTakesTheCell)
{
    TEventCategoryList list;
    // Men's and boys' singles share match type 1, so the first two events compete for the same
    // cell of one category.
    TEventItem* first = list.AddEvent(QStringLiteral("Rating"), QString(), 1, 1, 0, 0, 0, 0, 0, 0, 0);
    TEventItem* second = list.AddEvent(QStringLiteral("Rating"), QString(), 4, 1, 0, 12, 0, 0, 0, 0, 0);
    list.AddEvent(QStringLiteral("rating"), QString(), 2, 1, 0, 0, 0, 0, 0, 0, 0);
    list.AddEvent(QString(), QString(), 3, 2, 0, 0, 0, 0, 0, 0, 0);
    // Four events make three categories: "rating" does not join "Rating", and the empty name
    // becomes OPEN.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0)->EventItemList->Count(), 2);
    EXPECT_EQ(list.Items(1)->Name, QStringLiteral("rating"));
    EXPECT_EQ(list.Items(2)->Name, QStringLiteral("OPEN"));
    // The cell gives the later event, but the earlier one stays in the category's list, which
    // therefore counts 2.
    EXPECT_EQ(list.Items(0)->EventByMatychType(1), second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(list.Items(0)->HasMatchType(1));
    EXPECT_FALSE(list.Items(0)->HasMatchType(2));
    // Built from the boys' singles code and the age 12; the category's name "Rating" plays no part
    // in it.
    EXPECT_EQ(second->Name, QStringLiteral("BS 12"));
    TEventItem mixedSingles;
    // Gender 3 is mixed and type 1 singles, a pair without a column, so the match type is 0 and
    // the short name empty.
    mixedSingles.EventGender = 3;
    mixedSingles.EventType = 1;
    EXPECT_EQ(mixedSingles.MatchType(), 0);
    EXPECT_EQ(mixedSingles.ShortName(), QString());
}

} // namespace
