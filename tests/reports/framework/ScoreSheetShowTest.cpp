// "Show:" of the score sheets and the other match papers: the choices by organisation, selecting the stored
// value and storing the chosen one.
#include "database/DatamodSettings.h"
#include "model/core/Tournament.h"
#include "reports/framework/ScoreSheetShow.h"
#include "tests/support/SettingsFile.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Keeps the list's order, because the tests compare positions as well as captions.
QStringList Captions(const QComboBox& list)
{
    QStringList captions;
    for (int i = 0; i < list.count(); ++i)
        captions << list.itemText(i);
    return captions;
}

class ScoreSheetShowTest : public ::testing::Test {
  protected:
    // The functions under test are given only the list, so they reach this tournament through
    // shared state. It has to exist before they are called.
    void SetUp() override { T = std::make_unique<TTournament>(); }
    std::unique_ptr<TTournament> T;
};

TEST_F(ScoreSheetShowTest, OrganisationSeventeenOffersCountyTheOthersState)
{
    struct Case {
        int Organisation;
        int Stored;
        QStringList Captions;
        int Selected; // -1: nothing
    };
    // The stored value is not the position in the list. County is 2 and State is 3, yet both stand
    // at position 2, and Club is 4 at position 3. A value the organisation does not offer selects
    // nothing, rather than falling back to "<None>".
    const Case cases[] = {
        {17, 2, {"<None>", "Country", "County", "Club"}, 2},
        {17, 3, {"<None>", "Country", "County", "Club"}, -1},
        {0, 3, {"<None>", "Country", "State", "Club"}, 2},
        {0, 2, {"<None>", "Country", "State", "Club"}, -1},
        {5, 4, {"<None>", "Country", "State", "Club"}, 3},
        {5, 0, {"<None>", "Country", "State", "Club"}, 0},
    };
    for (const Case& c : cases) {
        T->FOrganization = c.Organisation;
        T->FScoreSheetInfo = c.Stored;
        QComboBox list;
        LoadScoreSheetShow(list);
        EXPECT_EQ(Captions(list), c.Captions) << c.Organisation;
        EXPECT_EQ(list.currentIndex(), c.Selected) << c.Organisation << " " << c.Stored;
    }
    EXPECT_EQ(ScoreSheetShowChoices(17).at(2), (QPair<QString, int>(QStringLiteral("County"), 2)));
    EXPECT_EQ(ScoreSheetShowChoices(1).at(2), (QPair<QString, int>(QStringLiteral("State"), 3)));
}

TEST_F(ScoreSheetShowTest, TheChosenValueIsKeptAndStoredNothingWithoutAChoice)
{
    // The settings file must be in place before the first save, since the test reads the stored
    // value back from it.
    ScopedSettingsFile file;
    T->FOrganization = 0;
    T->FScoreSheetInfo = 2; // not offered here
    QComboBox list;
    LoadScoreSheetShow(list);
    ASSERT_EQ(list.currentIndex(), -1);
    SaveScoreSheetShow(list);
    EXPECT_EQ(T->FScoreSheetInfo, 2);
    // The default of -1 coming back shows that the setting was not written at all.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), -1), -1);

    list.setCurrentIndex(list.findText(QStringLiteral("Club")));
    SaveScoreSheetShow(list);
    // The choice at position 3 is stored as its value 4, both in the tournament and in the
    // settings.
    EXPECT_EQ(T->FScoreSheetInfo, 4);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), -1), 4);
}

} // namespace
