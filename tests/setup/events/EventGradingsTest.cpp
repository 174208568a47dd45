/*
 * Checks the grading codes of an event at three levels: the list classes that hold them, the fixed
 * vocabulary of each organisation, and the dialog page that offers them. The first tests need no
 * dialog and compare whole lists, so order and blanks count as much as the codes. The page tests
 * set the organisation and the event's codes first and then call Open, because the boxes are
 * filled and locked from those values. They then choose, apply and read back the event. Choosing a
 * grading narrows the second list, and choosing there narrows the third.
 */
#include "setup/events/EventGradings.h"
#include "setup/events/GradingVocabularies.h"
#include "tests/setup/events/EventDialogFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QShortcut>

namespace {

// The defaulted comparison lets EXPECT_EQ compare whole vectors of codes, so a wrong order or a
// lost trailing blank fails the test.
struct Code {
    int ID;
    QString Name;
    bool operator==(const Code&) const = default;
};
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Code. The quotes make trailing blanks visible in a failure message.
void PrintTo(const Code& c, std::ostream* os)
{
    *os << c.ID << " \"" << c.Name.toStdString() << '"';
}

// An organisation without a vocabulary gives an empty vector, so a caller must check the size
// before it takes front() or back(). The names are stored as UTF-8 and are converted here.
std::vector<Code> Gradings(int organization)
{
    std::vector<Code> codes;
    if (const TGradingVocabulary* v = FindGradingVocabulary(organization))
        for (const TGradingRow& row : v->Gradings)
            codes.push_back({row.ID, QString::fromUtf8(row.Name)});
    return codes;
}

// The items of a box as ID and text.
std::vector<Code> Items(const QComboBox* box)
{
    // An item without data would read as ID 0, the same as "<None>"; the text tells the two apart.
    std::vector<Code> codes;
    for (int i = 0; i < box->count(); ++i)
        codes.push_back({box->itemData(i).toInt(), box->itemText(i)});
    return codes;
}

// Serves the checks on narrowed lists, where the codes and their order matter and the names would
// only add bulk.
std::vector<int> IDs(const QComboBox* box)
{
    std::vector<int> ids;
    for (int i = 0; i < box->count(); ++i)
        ids.push_back(box->itemData(i).toInt());
    return ids;
}

// IDs need not be unique within a list. Find goes by insertion order and returns the first match,
// or null when the ID is absent.
TEST(EventGradingListTest, ListsKeepTheirOrderAndFindTheFirstOfAnID)
{
    TEventGradings gradings;
    // Both this entry and the next carry ID 0, so Find(0) can only be right if it returns the
    // earlier one. The page relies on this to show "<None>" for a stored 0.
    TEventGrading* none = gradings.AddGrading(0, QStringLiteral("<None>"));
    TEventGrading* normal = gradings.AddGrading(0, QStringLiteral("Normal"));
    gradings.AddGrading(7, QStringLiteral("Seven"));
    EXPECT_EQ(gradings.Count(), 3);
    EXPECT_EQ(gradings.Items(1), normal);
    EXPECT_EQ(gradings.Find(0), none);
    EXPECT_EQ(gradings.Find(7)->Name(), QStringLiteral("Seven"));
    EXPECT_EQ(gradings.Find(8), nullptr);

    TEventSubGradings subs;
    // The arguments are the code's own ID, then the grading it belongs to: 405 stands under
    // grading 2.
    TEventSubGrading* sub = subs.AddSubGrading(405, 2, QStringLiteral("WJC"));
    EXPECT_EQ(sub->ID(), 405);
    EXPECT_EQ(sub->GradingID(), 2);
    EXPECT_EQ(subs.Find(405), sub);

    TEventSubGrading2s seconds;
    // The third level names both parents: 410 belongs to grading 2 and to sub-grading 405.
    TEventSubGrading2* second = seconds.AddSubGrading2(410, 2, 405, QStringLiteral("1e A-circuit"));
    EXPECT_EQ(second->GradingID(), 2);
    EXPECT_EQ(second->SubGradingID(), 405);
    EXPECT_EQ(seconds.Find(410), second);
    seconds.Clear();
    EXPECT_EQ(seconds.Count(), 0);
}

// Size, first and last code of every organisation's lists, and which organisations have one at all.
TEST(GradingVocabularyTest, EveryOrganisationsListsHaveTheirSizeAndEnds)
{
    // First and Last are ends in list order, not the lowest and highest ID: organisation 31 starts
    // with 6 and ends with 4. The two lower levels are checked by size alone.
    struct Case {
        int Organization;
        int Gradings;
        Code First;
        Code Last;
        int SubGradings;
        int SubGrading2s;
    };
    const Case cases[] = {
        {1, 1, {11, "Jeugd Ranglijst Toernooi"}, {11, "Jeugd Ranglijst Toernooi"}, 0, 0},
        {2, 73, {1, "1- WK/OG"}, {146, "46: 13 - Regulier"}, 0, 0},
        {17, 7, {1, "Grade 1"}, {7, "Grade 7"}, 0, 0},
        {18, 2, {1, "<Automatic>"}, {99, "No Ranking"}, 0, 0},
        {24, 2, {0, "<Automatic>"}, {99, "No Ranking"}, 0, 0},
        {26, 8, {1, "1"}, {8, "8"}, 0, 0},
        {27, 16, {101, "Level 1"}, {1011, "Level 11 - 2021"}, 0, 0},
        {31, 7, {6, "Open"}, {4, "U18 (Not in use)"}, 19, 0},
        {34, 11, {1, "10*"}, {11, "A"}, 0, 0},
        {54, 24, {1, "U11"}, {14, "Int. Elite (Not Used)"}, 14, 0},
        {63, 9, {1, "T1"}, {9, "C3"}, 0, 0},
        {64, 17, {1, "Normal"}, {112, "Kansainväliset kilpailut"}, 6, 0},
        {69, 34, {11, "JTT-1"}, {98, "Zero Points"}, 0, 0},
        {72, 45, {0, "Normal"}, {32, "Local (Not in use)"}, 0, 0},
        {99, 11, {12, "Sommartour"}, {23, "Paratennis"}, 5, 0},
        {104, 13, {1, "Open toernooi"}, {17, "Beach Tennis"}, 46, 19},
        {106, 14, {1, "Gold"}, {999, "No Grading"}, 0, 0},
        {121, 2, {0, "<Automatic>"}, {99, "No Ranking"}, 0, 0},
        {129, 13, {0, "<Automatic>"}, {999, "No Ranking"}, 0, 0},
        {130, 5, {1, "National Championships"}, {99, "No Ranking"}, 3, 0},
        {134, 5, {1, "Pro"}, {5, "Beach Junior U14"}, 23, 3},
        {138, 8, {1, "Open"}, {9, "Club Masters"}, 0, 0},
        {140, 6, {1, "Adult"}, {6, "Mixed"}, 0, 0},
        {145, 3, {1, "Open"}, {4, "Category C"}, 0, 0},
    };
    // Ties the table to the vocabularies one to one. A new vocabulary fails here until it gets a
    // row, and the loop would not run with a row too few.
    ASSERT_EQ(GradingVocabularies().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Organization);
        const TGradingVocabulary* v = FindGradingVocabulary(c.Organization);
        // An assertion that ends the test, because v is dereferenced below.
        ASSERT_NE(v, nullptr);
        const std::vector<Code> gradings = Gradings(c.Organization);
        // Has to stop the test on a wrong size, since front() and back() on an empty vector are
        // undefined. Each row expects at least one grading.
        ASSERT_EQ(int(gradings.size()), c.Gradings);
        EXPECT_EQ(gradings.front(), c.First);
        EXPECT_EQ(gradings.back(), c.Last);
        EXPECT_EQ(int(v->SubGradings.size()), c.SubGradings);
        EXPECT_EQ(int(v->SubGrading2s.size()), c.SubGrading2s);
    }
    // An organisation without gradings must give null rather than an empty vocabulary, as callers
    // such as Gradings test the pointer.
    for (int organization : {0, 28, 41, 57, 85, 200})
        EXPECT_EQ(FindGradingVocabulary(organization), nullptr) << organization;
}

// Compares complete lists where the order does not follow the IDs, and then single names whose
// inner or trailing blanks are easily lost in an edit.
TEST(GradingVocabularyTest, NamesKeepTheirBlanksAndOrder)
{
    struct Case {
        int Organization;
        std::vector<Code> Gradings;
    };
    // In organisation 54 code 24 stands between 6 and 7, and in 104 the codes 4, 12, 13 and 16 are
    // absent. Sorting the rows or closing the gaps would break these comparisons.
    const Case cases[] = {
        {54,
         {{1, "U11"},         {2, "U13"},         {3, "U15"},         {4, "U17"},
          {5, "U19"},         {6, "U22 "},        {24, "D"},          {7, "C"},
          {8, "B"},           {9, "A"},           {11, "Elite"},      {15, "V35"},
          {16, "V40"},        {17, "V45"},        {18, "V50"},        {19, "V55"},
          {20, "V60"},        {21, "V65"},        {22, "V70"},        {23, "V75"},
          {10, "U19/Elite (Not Used)"}, {12, "SGP/-SM (Not Used)"}, {13, "U9 (Not Used)"},
          {14, "Int. Elite (Not Used)"}}},
        {104,
         {{1, "Open toernooi"}, {2, "Junioren Tour"}, {3, "Nationaal Ranglijsttoernooi"}, {5, "Minitennistoernooi"},
          {6, "Clubkampioenschap"}, {7, "Speciaal evenement"}, {8, "Rolstoeltennis Ranglijsttoernooi"},
          {9, "Senioren Ranglijsttoernooi"}, {10, "Internationaal in NL"}, {11, "Open dagtoernooi"},
          {14, "Padel toernooi"}, {15, "Padel competitie"}, {17, "Beach Tennis"}}},
        {31,
         {{6, "Open"}, {7, "Junior"}, {8, "Master"}, {1, "U12 (Not in use)"}, {2, "U14 (Not in use)"},
          {3, "U16 (Not in use)"}, {4, "U18 (Not in use)"}}},
        {99,
         {{12, "Sommartour"}, {13, "Vintertour"}, {14, "SM"}, {15, "Riksklass"}, {16, "Next Generation Cup"},
          {17, "RM"}, {18, "Nationell/Regional klass"}, {19, "SO Tour"}, {20, "Rullstolsklass"},
          {22, "Lagtävlingsklass"}, {23, "Paratennis"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Organization);
        EXPECT_EQ(Gradings(c.Organization), c.Gradings);
    }
    // Single names with blanks the organisations keep.
    const std::vector<Code> org2 = Gradings(2);
    // The index counts from zero, so row 7 holds ID 8. The blank before the closing quote is part
    // of the name.
    EXPECT_EQ(org2[7], (Code{8, "8 - G3:Int. Challenge "}));
    EXPECT_EQ(org2[9], (Code{10, "10 -G3: Int. Series / NK  / Jun. Int. GP"}));
    EXPECT_EQ(org2[12], (Code{13, "13 - Master "}));
    EXPECT_EQ(Gradings(72)[2], (Code{2, "National "}));
    EXPECT_EQ(Gradings(64)[5], (Code{101, "SM-kilpailut, juniorit  "}));
    // Read from the vocabulary directly, because Gradings() returns only the first level. Index 9
    // is the tenth row, "Level 10 " with its blank.
    EXPECT_EQ(QString::fromUtf8(FindGradingVocabulary(54)->SubGradings[9].Name), QStringLiteral("Level 10 "));
}

// --- the Grading page of the dialog

class GradingPageTest : public EventDialogTest {
  protected:
    // Keeps edition 0 in force for the whole test. A test that needs another one declares its own
    // ScopedEdition in its body, which ends before this member does.
    ScopedEdition General{0};
};

// Each organisation decides which of the three boxes appear, whether they can be changed and what
// their labels say. The same word can move: for 26 the first box is "Strength:" and the second
// "Grading:".
TEST_F(GradingPageTest, EachOrganisationShowsItsBoxesAndLabels)
{
    struct Box {
        bool Shown;
        bool Enabled;
        QString Label;
    };
    struct Case {
        int Organization;
        Box Grading, SubGrading, SubGrading2;
    };
    // A box that is not used is also disabled, and its label reads "Grading:" whichever of the
    // three it is.
    const Box hidden{false, false, "Grading:"};
    const Case cases[] = {
        {1, {true, true, "Grading:"}, hidden, hidden},
        {2, {true, true, "Grading:"}, hidden, hidden},
        {17, {true, false, "Grading:"}, hidden, hidden},
        {26, {true, true, "Strength:"}, {true, true, "Grading:"}, hidden},
        {31, {true, false, "Category:"}, {true, false, "Grading:"}, hidden},
        {54, {true, true, "Grading:"}, {true, true, "Sub-Grading:"}, hidden},
        {63, {true, true, "Grading:"}, hidden, hidden},
        {64, {true, true, "Grading:"}, {true, true, "SubGrading:"}, hidden},
        {99, {true, true, "Grading:"}, {true, true, "Grading:"}, hidden},
        {104, {true, false, "Type:"}, {true, false, "Zwaarte:"}, {true, false, "Onderdeel:"}},
        {130, {true, true, "Grading:"}, {true, true, "Sub-Grading:"}, hidden},
        {134, {true, true, "Grading:"}, {true, true, "Category:"}, {true, true, "Drawtype:"}},
        {41, hidden, hidden, hidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Organization);
        FTournament.FOrganization = c.Organization;
        auto dialog = Open();
        EXPECT_EQ(PageShown(*dialog, dialog->TabGrading), c.Grading.Shown);
        // Pairs each expectation with its widgets so that one loop checks all three. Want is a
        // reference into c, which outlives the array.
        const struct {
            const Box& Want;
            QComboBox* Combo;
            QLabel* Label;
        } boxes[] = {{c.Grading, dialog->cbGrading, dialog->lblGrading},
                     {c.SubGrading, dialog->cbSubGrading, dialog->lblSubGrading},
                     {c.SubGrading2, dialog->cbSubGrading2, dialog->lblSubGrading2}};
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.Combo->objectName().toStdString());
            // isVisibleTo asks whether the box would show if its page did. isVisible would be
            // false here for every box as long as the dialog itself is not on screen.
            EXPECT_EQ(b.Combo->isVisibleTo(dialog->TabGrading), b.Want.Shown);
            EXPECT_EQ(b.Label->isVisibleTo(dialog->TabGrading), b.Want.Shown);
            EXPECT_EQ(b.Combo->isEnabled(), b.Want.Enabled);
            EXPECT_EQ(b.Label->text(), b.Want.Label);
        }
        const bool points = c.Organization == 72;
        EXPECT_EQ(dialog->edtPoints1->isVisibleTo(dialog->TabGrading), points);
    }
}

// The page is hidden, yet its boxes are still filled, so code that reads a selection finds
// "<None>" with ID 0 instead of an empty box.
TEST_F(GradingPageTest, AnOrganisationWithoutGradingsOffersOnlyNone)
{
    FTournament.FOrganization = 41;
    auto dialog = Open();
    EXPECT_FALSE(PageShown(*dialog, dialog->TabGrading));
    for (QComboBox* box : {dialog->cbGrading, dialog->cbSubGrading, dialog->cbSubGrading2})
        EXPECT_EQ(Items(box), (std::vector<Code>{{0, "<None>"}})) << box->objectName().toStdString();
    // "<None>" is an entry of the dialog's own list and not just a text in the box, hence 1 and
    // not 0.
    EXPECT_EQ(dialog->EventGradings.Count(), 1);
}

TEST_F(GradingPageTest, ChoosingAGradingNarrowsTheNextList)
{
    FTournament.FOrganization = 104;
    auto dialog = Open();
    dialog->cbGrading->setCurrentIndex(dialog->cbGrading->findData(2));
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test calls the
    // handler itself.
    dialog->cbGradingSelect();
    // "<None>" is followed by the seven sub-gradings that belong to grading 2.
    EXPECT_EQ(IDs(dialog->cbSubGrading), (std::vector<int>{0, 205, 210, 215, 220, 225, 230, 405}));
    // Refilling leaves nothing selected, not even "<None>", so an old choice cannot seem to belong
    // to the new grading.
    EXPECT_EQ(dialog->cbSubGrading->currentIndex(), -1);
    // The second list's grading is not looked at: grading 8's codes stand under every sub-grading.
    dialog->cbSubGrading->setCurrentIndex(dialog->cbSubGrading->findData(405));
    dialog->cbSubGradingSelect();
    EXPECT_EQ(Items(dialog->cbSubGrading2),
              (std::vector<Code>{{0, "<None>"},
                                 {10, "MD"},
                                 {20, "SD"},
                                 {30, "BD"},
                                 {40, "CD"},
                                 {50, "DD"},
                                 {410, "1e A-circuit"},
                                 {415, "2e A-circuit"},
                                 {420, "1e B-circuit"},
                                 {425, "2e B-circuit"},
                                 {430, "Masters"},
                                 {435, "NVT"}}));

    // The first dialog still exists but is not used again, so the change of organisation matters
    // only to the one opened next.
    FTournament.FOrganization = 31;
    auto other = Open();
    other->cbGrading->setCurrentIndex(other->cbGrading->findData(6));
    other->cbGradingSelect();
    // The narrowed list keeps the vocabulary's order: 60 to 64 come before 8 to 14.
    EXPECT_EQ(IDs(other->cbSubGrading), (std::vector<int>{0, 60, 61, 62, 63, 64, 8, 9, 10, 11, 12, 13, 14}));
    // Nothing happens without a choice.
    other->cbGrading->setCurrentIndex(-1);
    // With index -1 the handler leaves the next list as it was: "<None>" and the twelve codes of
    // grading 6 make 13.
    other->cbGradingSelect();
    EXPECT_EQ(other->cbSubGrading->count(), 13);
}

// Opening has to narrow the lists from the event's own codes before it selects them, without any
// choice by the user.
TEST_F(GradingPageTest, TheEventsCodesAreShownAndStored)
{
    FTournament.FOrganization = 104;
    Event->FGrading = 14;
    Event->FSubGrading = 1204;
    Event->FSubGrading2 = 560;
    auto dialog = Open();
    EXPECT_EQ(dialog->cbGrading->currentText(), QStringLiteral("Padel toernooi"));
    EXPECT_EQ(dialog->cbSubGrading->currentText(), QStringLiteral("Padel 100"));
    EXPECT_EQ(dialog->cbSubGrading2->currentText(), QStringLiteral("Padel 100 B"));
    // Sub-grading 1204 leaves its own codes 550 to 580, and the codes 10 to 50 that appear under
    // every sub-grading.
    EXPECT_EQ(IDs(dialog->cbSubGrading2), (std::vector<int>{0, 10, 20, 30, 40, 50, 550, 560, 570, 580}));
    dialog->cbSubGrading2->setCurrentIndex(dialog->cbSubGrading2->findData(580));
    dialog->btnApply->click();
    EXPECT_EQ(Event->FGrading, 14);
    EXPECT_EQ(Event->FSubGrading, 1204);
    EXPECT_EQ(Event->FSubGrading2, 580);
    // The event object alone would not prove that Apply wrote the row, so the file is read as
    // well.
    EXPECT_EQ(Scalar(QStringLiteral("select subgrading2 from event where id = %1").arg(Event->ID())).toInt(), 580);
}

// An information record of type 5 with category 6 cuts the first list to two types and unlocks it.
// "<None>" is left out, so one of the two has to be taken.
TEST_F(GradingPageTest, TheDutchClubChampionshipOffersTwoTypesWithoutNone)
{
    FTournament.FOrganization = 104;
    TTournamentInformation* info = FTournament.TournamentInformations->Add();
    info->FTournamentInformationType = 5;
    info->FCategory = 6;
    auto dialog = Open();
    EXPECT_EQ(Items(dialog->cbGrading), (std::vector<Code>{{6, "Clubkampioenschap"}, {14, "Padel toernooi"}}));
    EXPECT_TRUE(dialog->cbGrading->isEnabled());
    EXPECT_FALSE(dialog->cbSubGrading->isEnabled());

    // With another category the same record has no effect: the box is locked again and holds the
    // 13 gradings of organisation 104 plus "<None>", which makes 14.
    info->FCategory = 5;
    auto plain = Open();
    EXPECT_EQ(plain->cbGrading->count(), 14);
    EXPECT_FALSE(plain->cbGrading->isEnabled());
}

// For organisation 72 both "<None>" and "Normal" have ID 0. The check must go by the position in
// the box, as the ID cannot tell a missing grading from a normal one.
TEST_F(GradingPageTest, CanadaRefusesNoneAndStoresZeroForNormal)
{
    FTournament.FOrganization = 72;
    Event->FGrading = 0;
    Event->FPoints1 = 12.6;
    auto dialog = Open();
    // Focus and visibility are checked below, and both need a dialog that is on screen.
    dialog->show();
    // Grading 0 finds "<None>" first.
    EXPECT_EQ(dialog->cbGrading->currentIndex(), 0);
    EXPECT_EQ(dialog->edtPoints1->text(), QStringLiteral("13"));
    // Leaves the Grading page first, so that the refusal has to bring it back.
    dialog->PageControl1->setCurrentIndex(0);
    dialog->btnOK->click();
    EXPECT_EQ(Prompter->Messages, QStringList{"Please set a grading for this event."});
    EXPECT_EQ(dialog->PageControl1->currentWidget(), dialog->TabGrading);
    EXPECT_EQ(dialog->focusWidget(), dialog->cbGrading);
    EXPECT_TRUE(dialog->isVisible());

    // A value other than 0 makes it visible that OK really stores the 0 of "Normal".
    Event->FGrading = 5;
    dialog->cbGrading->setCurrentIndex(1);
    EXPECT_EQ(dialog->cbGrading->currentText(), QStringLiteral("Normal"));
    // Text that is no number does not stop the confirmation; it is stored as 0.
    dialog->edtPoints2->setText(QStringLiteral("x"));
    dialog->btnOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Event->FGrading, 0);
    // The box showed 12.6 as 13, and confirming stores what the box shows, so the fraction is
    // gone.
    EXPECT_EQ(Event->FPoints1, 13.0);
    EXPECT_EQ(Event->FPoints2, 0.0);
}

// Without a sub-grading this organisation would not be the point: here a chosen sub-grading under
// "<None>" makes Apply refuse and store neither code.
TEST_F(GradingPageTest, ASubGradingNeedsAGrading)
{
    FTournament.FOrganization = 99;
    auto dialog = Open();
    dialog->show();
    dialog->cbGrading->setCurrentIndex(0);
    dialog->cbSubGrading->setCurrentIndex(2);
    dialog->btnApply->click();
    EXPECT_EQ(Prompter->Messages, QStringList{"Please set a grading for this event."});
    EXPECT_EQ(Event->FSubGrading, 0);
    // Index 1 is the first grading after "<None>", ID 12. Setting the index from code does not run
    // the handler, so the sub-grading chosen above stays selected.
    dialog->cbGrading->setCurrentIndex(1);
    dialog->btnApply->click();
    EXPECT_EQ(Event->FGrading, 12);
    EXPECT_EQ(Event->FSubGrading, 2);
}

TEST_F(GradingPageTest, TheEditionsDecideWhetherGradingsAreShownAndStored)
{
    FTournament.FOrganization = 99;
    Event->FGrading = 14;
    // Shown means that the event's grading is selected in the box, and Stored that Apply writes
    // the box back.
    struct Case {
        int Edition;
        bool Shown;
        bool Stored;
    };
    for (const Case& c : {Case{0, true, true}, Case{7, true, false}, Case{6, false, false}, Case{1, false, false}}) {
        SCOPED_TRACE(c.Edition);
        ScopedEdition edition(c.Edition);
        // The pass for edition 0 stores 15, so each pass has to start from 14 again.
        Event->FGrading = 14;
        auto dialog = Open();
        EXPECT_EQ(dialog->cbGrading->currentIndex() >= 0, c.Shown);
        if (c.Shown) {
            EXPECT_EQ(dialog->cbGrading->currentText(), QStringLiteral("SM"));
        }
        // What is shown but not stored cannot be changed.
        EXPECT_EQ(dialog->cbGrading->isEnabled(), c.Stored || !c.Shown);
        // A disabled box still accepts an index from code. This way Apply itself must decide not
        // to store: in edition 7 the box holds 15 and the event keeps 14.
        dialog->cbGrading->setCurrentIndex(dialog->cbGrading->findData(15));
        dialog->btnApply->click();
        EXPECT_EQ(Event->FGrading, c.Stored ? 15 : 14);
    }
}

TEST_F(GradingPageTest, TheUnlockKeyTogglesTheLockedBoxes)
{
    FTournament.FOrganization = 31;
    auto dialog = Open();
    EXPECT_EQ(dialog->scUnlock->key(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E));
    // Emitting the signal runs the handler without real key presses, which would need an active
    // window. The key itself is checked above.
    emit dialog->scUnlock->activated();
    EXPECT_TRUE(dialog->cbGrading->isEnabled());
    EXPECT_TRUE(dialog->cbSubGrading->isEnabled());
    emit dialog->scUnlock->activated();
    EXPECT_FALSE(dialog->cbGrading->isEnabled());
    EXPECT_FALSE(dialog->cbSubGrading->isEnabled());
}

} // namespace
