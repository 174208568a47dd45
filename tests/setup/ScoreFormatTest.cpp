/*
 * Checks the dialog for a scoring format: which set types a sport offers, when the last set and
 * the score can be seen, and what is stored. Set types are number codes kept as item data, and the
 * tests select by code, not by position. The sport decides the lists, so it is set before the
 * dialog is built. While the last set is hidden after a listed type is chosen, the set type is
 * stored for the last set too.
 */
#include "setup/ScoreFormatProperties.h"
#include "tests/setup/SetupFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Tests make a format first, open it in a sport through Open and then pick codes through
// SelectCode.
class ScoreFormatTest : public SetupTest {
  protected:
    // A dialog for the format in the sport, shown so that visibility and focus are real.
    std::unique_ptr<TfrmScoreFormatProperties> Open(TScoringFormat* format, int sport)
    {
        T->FSport = sport;
        auto dialog = std::make_unique<TfrmScoreFormatProperties>();
        dialog->SetScoreFormat(format);
        dialog->show();
        return dialog;
    }
    // Returns void because ASSERT_GE needs that. A missing code ends only this helper, not the
    // calling test, and it ends before index -1 could clear the selection.
    static void SelectCode(QComboBox* box, int code)
    {
        const int index = box->findData(code);
        ASSERT_GE(index, 0) << code;
        box->setCurrentIndex(index);
    }
};

TEST_F(ScoreFormatTest, TheSetTypesAndTheCaptionOfTypeZeroFollowTheSport)
{
    struct Case {
        int Sport;
        QString Normal;
        QList<int> Codes;
    };
    // The tennis list is 0, then 101 to 113, then 1000 and 999: sixteen codes in display order.
    // Padel is expected to offer the same.
    QList<int> tennis = {0};
    for (int code = 101; code <= 113; ++code)
        tennis << code;
    tennis << 1000 << 999;
    const Case cases[] = {
        {spTennis, QStringLiteral("Normal set (Tie-break at 6-6)"), tennis},
        {spPadel, QStringLiteral("Normal set (Tie-break at 6-6)"), tennis},
        {spSquash, QStringLiteral("Par 11"), {0, 299, 1000, 999}},
        {spBadminton, QStringLiteral("21 points (30)"), {0, 301, 304, 305, 306, 351, 1000, 999}},
        {spTableTennis, QStringLiteral("Game to 11"), {0, 1000, 999}},
        {spPickleball, QStringLiteral("Default"), {0, 1601, 1602, 1603, 1000, 999}},
        {spJudo, QStringLiteral("Default"), {0, 1000, 999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sport);
        // The format gets the same name in each round. That does no harm, since a double name is
        // refused only on Apply or OK.
        TScoringFormat* format = AddScoringFormat(QStringLiteral("Format"));
        auto dialog = Open(format, c.Sport);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Scoringformat Properties"));
        QList<int> codes;
        for (int i = 0; i < dialog->cbSetType->count(); ++i)
            codes << dialog->cbSetType->itemData(i).toInt();
        EXPECT_EQ(codes, c.Codes);
        EXPECT_EQ(dialog->cbSetType->itemText(0), c.Normal);
        // Code 999 ends each of the lists above, so the last text is Custom in all the sports.
        EXPECT_EQ(dialog->cbSetType->itemText(dialog->cbSetType->count() - 1), QStringLiteral("Custom"));
    }
    // The last set offers the tie-break sets first, then the normal set and anything.
    const auto last = TfrmScoreFormatProperties::LastSetTypes(spPadel);
    // The 13 codes from 101 to 113 come first, then 0 at index 13 and 1000 at index 14. Custom is
    // not offered for a last set.
    ASSERT_EQ(last.size(), 15);
    EXPECT_EQ(last[0], std::make_pair(101, QStringLiteral("Match Tie-break (10)")));
    EXPECT_EQ(last[13], std::make_pair(0, QStringLiteral("Normal set (Tie-break at 6-6)")));
    EXPECT_EQ(last[14], std::make_pair(1000, QStringLiteral("Accept Anything")));
    // An empty list means that the sport has no separate last set.
    EXPECT_TRUE(TfrmScoreFormatProperties::LastSetTypes(spBadminton).isEmpty());
}

TEST_F(ScoreFormatTest, TennisStoresTheLastSetWhileItShows)
{
    TScoringFormat* format = AddScoringFormat(QStringLiteral("Best of three"));
    auto dialog = Open(format, spTennis);
    dialog->edtNumSets->setValue(3);
    SelectCode(dialog->cbSetType, 0);
    // With the normal set chosen, tennis lets the last set differ: here a normal set of type 0 and
    // a last set of type 101.
    EXPECT_TRUE(dialog->cbLastSetType->isVisible());
    SelectCode(dialog->cbLastSetType, 101);
    dialog->btnApply->click();
    EXPECT_EQ(format->FNumSets, 3);
    EXPECT_EQ(format->FSettype, 0);
    EXPECT_EQ(format->FLastSettype, 101);

    // Accept Anything hides the last set. The 101 stored before must then give way to 1000, or the
    // hidden choice would still count.
    SelectCode(dialog->cbSetType, 1000);
    EXPECT_FALSE(dialog->cbLastSetType->isVisible());
    EXPECT_FALSE(dialog->lblLastSetType->isVisible());
    dialog->btnOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(format->FSettype, 1000);
    EXPECT_EQ(format->FLastSettype, 1000);
    EXPECT_EQ(Log, (QStringList{"SaveScoringFormat", "SaveScoringFormat"}));
}

TEST_F(ScoreFormatTest, CustomShowsTheScoreAndHidesTheLastSet)
{
    TScoringFormat* format = AddScoringFormat(QStringLiteral("Pro set"));
    format->FSettype = 108;
    format->FLastSettype = 101;
    // Differs from the 15 entered later, so the final check cannot pass on the old score.
    format->FScore = 9;
    auto dialog = Open(format, spTennis);
    EXPECT_EQ(dialog->cbLastSetType->currentData().toInt(), 101);
    EXPECT_FALSE(dialog->edtScore->isVisible());
    EXPECT_FALSE(dialog->lblScore->isVisible());
    // Custom swaps the two fields: the score appears and the last set goes. The last set is then
    // stored as 999, replacing 101.
    SelectCode(dialog->cbSetType, 999);
    EXPECT_TRUE(dialog->edtScore->isVisible());
    EXPECT_TRUE(dialog->lblScore->isVisible());
    EXPECT_FALSE(dialog->cbLastSetType->isVisible());
    dialog->edtScore->setValue(15);
    dialog->btnApply->click();
    EXPECT_EQ(format->FSettype, 999);
    EXPECT_EQ(format->FLastSettype, 999);
    EXPECT_EQ(format->FScore, 15);
}

TEST_F(ScoreFormatTest, OtherSportsStoreTheSetTypeAsTheLastSet)
{
    TScoringFormat* format = AddScoringFormat(QStringLiteral("Eleven"));
    // Starts at 0, so the 304 found at the end must have been written by Apply.
    format->FLastSettype = 0;
    auto dialog = Open(format, spBadminton);
    EXPECT_FALSE(dialog->cbLastSetType->isVisible());
    SelectCode(dialog->cbSetType, 304);
    EXPECT_FALSE(dialog->cbLastSetType->isVisible());
    dialog->btnApply->click();
    EXPECT_EQ(format->FSettype, 304);
    EXPECT_EQ(format->FLastSettype, 304);
}

TEST_F(ScoreFormatTest, ACodeTheSportDoesNotListIsKept)
{
    // A badminton code in a tennis tournament: no selection, no last set, and OK keeps the code.
    TScoringFormat* format = AddScoringFormat(QStringLiteral("Imported"));
    format->FSettype = 301;
    format->FLastSettype = 301;
    auto dialog = Open(format, spTennis);
    // 301 is not among the tennis codes, so nothing is selected. OK must not take that for a new
    // choice, and both stored codes stay.
    EXPECT_EQ(dialog->cbSetType->currentIndex(), -1);
    EXPECT_FALSE(dialog->cbLastSetType->isVisible());
    dialog->btnOK->click();
    EXPECT_EQ(format->FSettype, 301);
    EXPECT_EQ(format->FLastSettype, 301);
}

TEST_F(ScoreFormatTest, NamesAreTrimmedAndMustDifferIgnoringCase)
{
    AddScoringFormat(QStringLiteral("Best of 3"));
    TScoringFormat* format = AddScoringFormat(QStringLiteral("New"));
    format->FNumSets = 3;
    auto dialog = Open(format, spTennis);
    struct Case {
        QString Name;
        QString Message;
    };
    // The second name equals "Best of 3" after trimming and without regard to case.
    const Case refused[] = {
        {QStringLiteral("  "), QStringLiteral("Please enter a name for this scoring format.")},
        {QStringLiteral(" BEST OF 3 "), QStringLiteral("You already have a scoringformat with this name.")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Name.toStdString());
        Prompter->Messages.clear();
        // A valid change made along with the bad name. The stored number of sets must stay 3,
        // which shows that the name is checked before anything is written.
        dialog->edtNumSets->setValue(5);
        dialog->edtName->setText(c.Name);
        dialog->btnOK->click();
        EXPECT_EQ(Prompter->Messages, QStringList{c.Message});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), dialog->edtName);
        EXPECT_EQ(format->FName, QStringLiteral("New"));
        EXPECT_EQ(format->FNumSets, 3);
        EXPECT_TRUE(Log.isEmpty());
    }
    // Its own name in another case is no clash.
    dialog->edtName->setText(QStringLiteral("  nEW  "));
    dialog->btnApply->click();
    EXPECT_EQ(format->FName, QStringLiteral("nEW"));
    EXPECT_EQ(Log, QStringList{"SaveScoringFormat"});
}

} // namespace
