/*
 * Takes one player row through the properties dialog: SetPlayer fills the controls from the
 * database, and OK or Apply checks them and writes them back. The tests then read the columns from
 * the table itself, so they see what was stored and not what the controls show. A refused value
 * must leave the whole row unchanged and the dialog not accepted.
 */
#include "players/database/PlayerDBProperties.h"

#include "model/players/Clubs.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "tests/players/database/PlayerDatabaseFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

class PlayerDBPropertiesTest : public PlayerDatabaseTest {
  protected:
    void SetUp() override
    {
        PlayerDatabaseTest::SetUp();
        // The row stores the code "NED" while the dialog shows the name, so the tournament needs
        // this country to translate one into the other.
        TCountry* nl = T->Countries->Add();
        nl->FName = QStringLiteral("Netherlands");
        nl->FCode = QStringLiteral("NED");
        // AddRow binds each value by its variant type, which is why the date of birth is passed as
        // a double and the gender as an int.
        Row = AddRow({{"name", "Visser"},
                      {"firstname", "Eva"},
                      {"memberid", "V1"},
                      {"gender", 2},
                      {"country", "NED"},
                      {"email", "eva@example.org"},
                      {"dob", double(EncodeDate(1990, 2, 3))}});
    }
    // The id of the row in the database, not a position in a list.
    int Row;
};

TEST_F(PlayerDBPropertiesTest, TheRowFillsTheControlsAndOKWritesThemBack)
{
    TfrmPlayerDBProperties dialog;
    dialog.SetPlayer(Row);
    EXPECT_EQ(dialog.lblMemberID->text(), QStringLiteral("V1"));
    EXPECT_EQ(dialog.edtName->text(), QStringLiteral("Visser"));
    EXPECT_EQ(dialog.cbGender->currentText(), QStringLiteral("Female"));
    EXPECT_EQ(dialog.cbCountry->currentText(), QStringLiteral("Netherlands"));
    EXPECT_EQ(dialog.edtDOB->text(), DateToStr(EncodeDate(1990, 2, 3)));

    dialog.edtName->setText(QStringLiteral("Visser-Bos"));
    dialog.cbCountry->setCurrentIndex(0); // <None>
    dialog.edtDOB->clear();
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_EQ(Column(Row, "name").toString(), QStringLiteral("Visser-Bos"));
    EXPECT_FALSE(Column(Row, "country").isValid()); // NULL
    // An emptied date reads as 0.0 here, the number that stands for no date of birth.
    EXPECT_EQ(Column(Row, "dob").toDouble(), 0.0);
}

TEST_F(PlayerDBPropertiesTest, ARefusedEditLeavesTheRowAsItWas)
{
    struct Case {
        const char* Label;
        std::function<void(TfrmPlayerDBProperties&)> Set;
        QString Message;
    };
    // Each case spoils one field and names the one message it must bring. "31 Apr 2001" has the
    // right form but no such day exists, so reading the parts is not enough.
    const QList<Case> cases = {
        {"empty name", [](auto& d) { d.edtName->setText("  "); }, "Please enter a name."},
        {"no gender", [](auto& d) { d.cbGender->setCurrentIndex(0); }, "Please enter a gender."},
        {"bad e-mail", [](auto& d) { d.edtEmail->setText("eva@"); }, "eva@ is not a valid email address."},
        {"before 1899", [](auto& d) { d.edtDOB->setText(DateToStr(EncodeDate(1890, 1, 1))); },
         "Please enter a valid date of birth."},
        {"not a date", [](auto& d) { d.edtDOB->setText("not a date"); }, "Please enter a valid date of birth."},
        {"no such day", [](auto& d) { d.edtDOB->setText("31 Apr 2001"); }, "Please enter a valid date of birth."},
    };
    for (const Case& c : cases) {
        Prompts->Messages.clear();
        TfrmPlayerDBProperties dialog;
        dialog.SetPlayer(Row);
        // A valid change made beside the refused one. If the dialog wrote field by field,
        // "Changed" would reach the table before the bad value was found.
        dialog.edtFirstName->setText(QStringLiteral("Changed"));
        c.Set(dialog);
        dialog.btnOK->click();
        EXPECT_EQ(Prompts->Messages, QStringList{c.Message}) << c.Label;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.Label;
        EXPECT_EQ(Column(Row, "firstname").toString(), QStringLiteral("Eva")) << c.Label;
        // The dialog has to be on its first page after the refusal.
        EXPECT_EQ(dialog.pcProperties->currentIndex(), 0) << c.Label;
    }
}

TEST_F(PlayerDBPropertiesTest, ADateOfBirthWithTheMonthByNameIsKept)
{
    TfrmPlayerDBProperties dialog;
    dialog.SetPlayer(Row);
    dialog.edtDOB->setText(QStringLiteral("15 Apr 2001"));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    // "15 Apr 2001" must come back as year 2001, month 4, day 15, with the month name understood.
    EXPECT_EQ(Column(Row, "dob").toDouble(), EncodeDate(2001, 4, 15));
}

TEST_F(PlayerDBPropertiesTest, ARowDeletedMeanwhileIsReportedAndNotClaimedSaved)
{
    TfrmPlayerDBProperties dialog;
    dialog.SetPlayer(Row);
    // The dialog has already loaded its values, so its own fields give no hint that the row is
    // gone; the write has to notice.
    FModule.ADOConnection2.Execute(QStringLiteral("delete from players"));
    dialog.btnOK->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Prompts->Messages, QStringList{"This player no longer exists in the player database."});
}

TEST_F(PlayerDBPropertiesTest, FederationEditionsHideTheAddressPageYetKeepItsValues)
{
    ScopedEdition seniors(6);
    // Stored before the dialog loads the row, so the value is among those it has to preserve.
    FModule.ADOConnection2.Execute(QStringLiteral("update players set city = 'Delft'"));
    TfrmPlayerDBProperties dialog;
    dialog.SetPlayer(Row);
    EXPECT_FALSE(dialog.pcProperties->isTabVisible(1));
    EXPECT_EQ(dialog.lblCountry->text(), QStringLiteral("Nationality:"));
    // Apply runs with the address page hidden. The city must come through unchanged, not be
    // emptied because its control was out of sight.
    dialog.btnApply->click();
    EXPECT_EQ(Column(Row, "city").toString(), QStringLiteral("Delft"));
}

} // namespace
