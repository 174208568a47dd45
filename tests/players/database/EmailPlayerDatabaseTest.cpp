/*
 * Takes the e-mail wizard from its list of database rows to the messages it stores in the
 * tournament. The first page filters the rows, and Next leads to the page with subject and body,
 * where the same button finishes. Finishing checks the subject, then the body, and then makes one
 * message for each row with a valid address. Listing and validating are separate steps, so a
 * listed row may still yield no message.
 */
#include "players/database/EmailPlayerDatabase.h"

#include "model/finance/TournamentInformation.h"
#include "model/players/Messages.h"
#include "platform/system/Folders.h"
#include "players/database/PlayerDatabase.h"
#include "tests/players/database/PlayerDatabaseFixture.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Four rows cover the address cases: a plain one, one of blanks, one with blanks around it and
// none at all.
class EmailPlayerDatabaseTest : public PlayerDatabaseTest {
  protected:
    void SetUp() override
    {
        PlayerDatabaseTest::SetUp();
        SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
        T->TournamentInformation = T->TournamentInformations->Add();
        T->TournamentInformation->FTournamentName = QStringLiteral("Spring Open");
        AddRow({{"name", "Adams"}, {"email", "ann@example.org"}, {"gender", 2}, {"club", "TC O'Hare"}});
        AddRow({{"name", "Baker"}, {"email", "   "}, {"gender", 1}});
        AddRow({{"name", "Clark"}, {"email", " a@b.nl "}, {"gender", 1}});
        AddRow({{"name", "Dunn"}, {"gender", 1}});
    }
    void TearDown() override
    {
        // The program folder is a global setting, so it is emptied again for the tests that
        // follow.
        SetProgramFolder(QString());
        PlayerDatabaseTest::TearDown();
    }
};

TEST_F(EmailPlayerDatabaseTest, ListsTheRowsWithAnAddressAndFiltersTheClubAsTyped)
{
    TfrmEmailPlayerDatabase wizard;
    EXPECT_EQ(wizard.edtSubject->text(), QStringLiteral("Spring Open"));
    // Blanks count as an address for the list; the messages check them.
    EXPECT_EQ(wizard.RowCount(), 3);
    EXPECT_EQ(wizard.lblCount->text(), QStringLiteral("3 players selected"));
    // Ticking both genders has to list the same three rows as ticking neither.
    wizard.chkMen->setChecked(true);
    wizard.chkWomen->setChecked(true);
    EXPECT_EQ(wizard.RowCount(), 3);
    // The apostrophe must reach the query as data, and the match ignores case and position: "o'h"
    // is found inside "TC O'Hare".
    wizard.edtClub->setText(QStringLiteral("o'h"));
    ASSERT_EQ(wizard.RowCount(), 1);
    EXPECT_EQ(wizard.Row(0).Name, QStringLiteral("Adams"));
}

TEST_F(EmailPlayerDatabaseTest, OneMessagePerValidAddressStoredAsItStands)
{
    TfrmEmailPlayerDatabase wizard;
    wizard.btnNext->click();
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("Finish"));
    // Blanks alone count as no subject.
    wizard.edtSubject->setText(QStringLiteral("  "));
    wizard.btnNext->click();
    EXPECT_EQ(Prompts->Messages.last(), QStringLiteral("Please enter a subject."));
    wizard.edtSubject->setText(QStringLiteral("Draws"));
    wizard.btnNext->click();
    EXPECT_EQ(Prompts->Messages.last(), QStringLiteral("You cannot send a blank email."));
    EXPECT_EQ(T->TournamentMessages->Count(), 0);

    wizard.MemoBody->setPlainText(QStringLiteral("Hello\nThe draws are out\nBye"));
    wizard.btnNext->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // Three rows were listed but two messages are made, because the address of blanks fails the
    // check.
    EXPECT_EQ(Prompts->Messages.last(), QStringLiteral("2 message(s) created."));
    ASSERT_EQ(T->TournamentMessages->Count(), 2);
    const TTournamentMessage* first = T->TournamentMessages->GetItem(0);
    const TTournamentMessage* second = T->TournamentMessages->GetItem(1);
    EXPECT_EQ(first->FEmail, QStringLiteral("ann@example.org"));
    // The blanks around the address do not make it invalid, and they are stored with it.
    EXPECT_EQ(second->FEmail, QStringLiteral(" a@b.nl "));
    EXPECT_EQ(second->FSubject, QStringLiteral("Draws"));
    EXPECT_EQ(second->FMessageType, mtEmail);
    EXPECT_EQ(second->FEmailType, emailOther);
    EXPECT_EQ(second->FPlayer, nullptr);
    EXPECT_EQ(second->FPlainText, QStringLiteral("Hello\r\nThe draws are out\r\nBye"));
    // In the HTML each line of the body gets a break, the last one included.
    EXPECT_TRUE(second->FHTML.contains(QStringLiteral("Hello<BR>\r\nThe draws are out<BR>\r\nBye<BR>")));
    EXPECT_TRUE(second->FHTML.contains(QStringLiteral("Spring Open")));
    EXPECT_FALSE(second->FHTML.contains(QStringLiteral("<TAG:")));
}

TEST_F(EmailPlayerDatabaseTest, NoValidAddressCreatesNothingAndSaysNothing)
{
    // Leaves two listed rows, Adams and Baker, neither with a valid address.
    FModule.ADOConnection2.Execute(QStringLiteral("update players set email = 'not-an-address' where name = 'Adams'"));
    FModule.ADOConnection2.Execute(QStringLiteral("delete from players where name = 'Clark'"));
    TfrmEmailPlayerDatabase wizard;
    wizard.MemoBody->setPlainText(QStringLiteral("Hello"));
    // Called directly, so the return value shows the count without the wizard's buttons and
    // prompts.
    EXPECT_EQ(wizard.CreateMessages(), 0);
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_EQ(T->TournamentMessages->Count(), 0);
}

} // namespace
