// The official dialogs: the plain dialog's name check and lists by organisation and sport, the federation
// dialog's functions by edition, its master-list protection and the duplicate check.
#include "dialogs/officials/OfficialProperties.h"

#include "model/core/Organizations.h"
#include "model/players/Clubs.h"
#include "model/players/Officials.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Reads the texts in index order, so one comparison checks the wording and the order of a whole
// list. An empty combo gives an empty list.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

class OfficialPropertiesTest : public ModelTest {
  protected:
    // The base SetUp has to run first, because T is used right after it. The hook ignores its
    // official and adds one to Saves, which lets a test tell a refused OK from an accepted one.
    void SetUp() override
    {
        ModelTest::SetUp();
        T->FOnSaveOfficial = [this](TOfficial*) { ++Saves; };
        Official = T->Officials->Add();
    }
    TOfficial* Official;
    int Saves = 0;
    ScopedPrompter Prompts;
    // Holds the current date at 14 July 2025, which the first test expects as the start and end
    // date of an official without dates.
    ScopedClock Clock{QDateTime(QDate(2025, 7, 14), QTime(9, 0))};
};

TEST_F(OfficialPropertiesTest, ThePlainDialogRefusesABlankNameAndStoresTheNameAsTyped)
{
    TfrmOfficialProperties dialog;
    dialog.SetOfficial(Official);
    // Three spaces instead of an empty text: the check has to treat a name of blanks as missing,
    // although the name is stored untrimmed later on.
    dialog.edtName->setText(QStringLiteral("   "));
    dialog.btnOK->click();
    // Comparing the whole list also proves that exactly one message was shown.
    EXPECT_EQ(Prompts->Messages, QStringList{"Please enter a name for this official."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Saves, 0);

    dialog.edtName->setText(QStringLiteral("  Ann "));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Official->FName, QStringLiteral("  Ann "));
    // One save for two clicks: the refused click added nothing.
    EXPECT_EQ(Saves, 1);
    // A date never set is today.
    EXPECT_EQ(Official->FStartDate, EncodeDate(2025, 7, 14));
    EXPECT_EQ(Official->FEndDate, EncodeDate(2025, 7, 14));
}

TEST_F(OfficialPropertiesTest, CertificationsShowOnlyForTennisAustralia)
{
    {
        // The organisation must be set before the dialog is built, since the lists are checked
        // straight after construction, before an official is given.
        T->FOrganization = KOrganizationTennisAustralia;
        TfrmOfficialProperties dialog;
        EXPECT_EQ(Items(dialog.cbChairUmpire), (QStringList{"<None>", "TA Level A", "TA Level B", "TA Level C", "White",
                                                            "Bronze", "Silver", "Gold"}));
        // This list has its own order: index 1 is "TA Level B" here but "TA Level A" for the chair
        // umpire, so an index cannot be carried from one list to the other.
        EXPECT_EQ(Items(dialog.cbReferee),
                  (QStringList{"<None>", "TA Level B", "TA Level A", "White", "Silver", "Gold"}));
        // The dialog is never shown, so isVisible() would be false for each combo; isHidden()
        // tells whether the combo itself was hidden.
        EXPECT_FALSE(dialog.cbChairUmpire->isHidden());
        EXPECT_TRUE(dialog.cbChiefUmpire->isHidden());
        EXPECT_EQ(Items(dialog.cbFunction),
                  (QStringList{"Chair Umpire", "Referee", "Assistant Referee", "Court Supervisor", "Linesperson",
                               "Physiotherapist", "Doctor"}));
        dialog.SetOfficial(Official);
        dialog.edtName->setText(QStringLiteral("Lee"));
        // Index 2 is "TA Level B", and what reaches the official is the code 102, not the index.
        dialog.cbChairUmpire->setCurrentIndex(2);
        ASSERT_TRUE(dialog.ApplyChanges());
        EXPECT_EQ(Official->FChairUmpireCertification, 102);
    }
    T->FOrganization = 0;
    TfrmOfficialProperties dialog;
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.cbChairUmpire, dialog.cbChiefUmpire, dialog.cbReferee})
        EXPECT_TRUE(w->isHidden());
}

TEST_F(OfficialPropertiesTest, FederationFunctionsFollowTheEdition)
{
    struct Case {
        int Edition;
        QStringList Functions;
    };
    const Case cases[] = {
        {1,
         {"Referee", "QVF Supervisor", "Qualifying Supervisor", "Assistant Referee", "End-of-Week Referee",
          "Chair Umpire", "Chief Umpire", "Review Official"}},
        {5, {"Chair Umpire", "Referee", "Assistant Referee", "Chief Umpire"}},
        {6, {"Referee", "Assistant Referee", "End-of-Week Referee", "Chair Umpire", "Chief Umpire"}},
    };
    for (const Case& c : cases) {
        // Set before the dialog is built and restored after the dialog is gone, as locals are
        // destroyed in reverse order.
        ScopedEdition edition(c.Edition);
        TfrmOfficialPropertiesQVF dialog;
        EXPECT_EQ(Items(dialog.cbFunction), c.Functions) << c.Edition;
    }
}

TEST_F(OfficialPropertiesTest, AMasterListOfficialKeepsItsDataAndTheSameFunctionIsRefusedOnce)
{
    ScopedEdition edition(1);
    TOfficial* other = T->Officials->Add();
    other->FOfficialID = QStringLiteral("Q7");
    other->FQVFfunction = 1; // Referee
    TOfficial* noID = T->Officials->Add();
    // 10 is the value stored for "Chair Umpire", the function that Official takes further down.
    noID->FQVFfunction = 10;
    Official->FOfficialID = QStringLiteral("Q7");
    Official->FName = QStringLiteral("Master");

    TfrmOfficialPropertiesQVF dialog;
    dialog.SetOfficial(Official);
    EXPECT_FALSE(dialog.edtName->isEnabled());
    EXPECT_FALSE(dialog.cbCountry->isEnabled());
    EXPECT_FALSE(dialog.cbChairUmpire->isEnabled());
    EXPECT_TRUE(dialog.cbFunction->isEnabled());

    // The index is looked up by text because position and stored value differ: with edition 1
    // "Chair Umpire" is at index 5 but is stored as 10.
    dialog.cbFunction->setCurrentIndex(dialog.cbFunction->findText(QStringLiteral("Referee")));
    dialog.btnOK->click();
    // The other official holds the same ID, Q7, with function 1, so choosing "Referee" would make
    // a second Q7 referee.
    EXPECT_EQ(Prompts->Messages, QStringList{"This official already exists with this function."});
    EXPECT_EQ(Saves, 0);

    dialog.cbFunction->setCurrentIndex(dialog.cbFunction->findText(QStringLiteral("Chair Umpire")));
    dialog.memRemarks->setPlainText(QStringLiteral("Evening only"));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Official->FQVFfunction, 10);
    EXPECT_EQ(Official->FRemarks, QStringLiteral("Evening only"));
    EXPECT_EQ(Official->FName, QStringLiteral("Master"));

    // Officials without an ID are never compared.
    TfrmOfficialPropertiesQVF plain;
    // Official now holds function 10 as well, so an equal function alone does not count as a
    // duplicate.
    plain.SetOfficial(noID);
    plain.cbFunction->setCurrentIndex(plain.cbFunction->findText(QStringLiteral("Chair Umpire")));
    EXPECT_TRUE(plain.ApplyChanges());
}

} // namespace
