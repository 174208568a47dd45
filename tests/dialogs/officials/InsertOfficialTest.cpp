// The master-list picker on a copy of the empty player database the build makes: the search with every value
// bound, the inserted official, "Create New", and a row deleted meanwhile.
#include "dialogs/officials/InsertOfficial.h"

#include "database/Datamod.h"
#include "model/players/Clubs.h"
#include "model/players/Officials.h"
#include "platform/db/Command.h"
#include "platform/rtl/DateTime.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Runs the picker against a real database file: SetUp copies the empty one, opens it through a
// data module, points DM at that module and adds six officials. The dialog lists them from there,
// and a chosen one is copied into the tournament T. DM has to be set before a dialog is built and
// is cleared again in TearDown. The rows are picked so that names, IDs, quotes and a wildcard
// character can be told apart in the search.
class InsertOfficialTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("zj.pd"));
        // The tests insert and delete rows, so they work on a copy in a temporary directory and
        // leave the built file as it was.
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        // QFile::copy takes over the permissions of the source. If that is read-only, the inserts
        // below would fail without this.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FModule.ADOConnection2.Open(file, DatabasePassword());
        DM = &FModule;
        // The master list stores the ISO code "NL", while the tournament shows its own code "NED".
        // The dialog needs this country to get from one to the other.
        TCountry* nl = T->Countries->Add();
        nl->FCode = QStringLiteral("NED");
        nl->FISOCode = QStringLiteral("NL");
        Netherlands = nl;
        Add("Q1", "van Dijk", "Jan", "NL", 2);
        Add("Q2", "Vanderbilt", "Cora", "", 0);
        Add("X-van-9", "Adams", "Ben", "", 0);
        Add("Q4", "O'Brien", "Pat", "", 0);
        Add("Q\"5", "Quote", "Quinn", "", 0);
        Add("Q6", "Zeller", "Ute", "", 0);
    }
    void TearDown() override
    {
        DM = nullptr;
        FModule.ADOConnection2.Close();
    }
    void Add(const char* id, const char* name, const char* first, const char* country, int chair)
    {
        // The values are bound as parameters, so the apostrophe in O'Brien and the quote in the ID
        // Q"5 reach the table unchanged.
        TDBCommand c(&FModule.ADOConnection2);
        c.SetCommandText(QStringLiteral("insert into officials (officialid, name, firstname, country, "
                                        "chairumpirecertification) values (:i, :n, :f, :c, :u)"));
        c.ParamByName(QStringLiteral("i")).SetAsString(QString::fromUtf8(id));
        c.ParamByName(QStringLiteral("n")).SetAsString(QString::fromUtf8(name));
        c.ParamByName(QStringLiteral("f")).SetAsString(QString::fromUtf8(first));
        c.ParamByName(QStringLiteral("c")).SetAsString(QString::fromUtf8(country));
        c.ParamByName(QStringLiteral("u")).SetAsInteger(chair);
        c.Execute();
    }
    static QStringList Names(const TfrmInsertOfficial& dialog)
    {
        QStringList names;
        for (int i = 0; i < dialog.RowCount(); ++i)
            names << dialog.lvOfficial->topLevelItem(i)->text(1);
        return names;
    }

    QTemporaryDir FDir;
    // Declared after FDir and so destroyed before it: the module has let go of the file by the
    // time the directory is removed.
    TDM FModule;
    TCountry* Netherlands;
    ScopedPrompter Prompts;
    ScopedClock Clock{QDateTime(QDate(2025, 3, 10), QTime(8, 30))};
};

TEST_F(InsertOfficialTest, TheSearchFindsLastNamesStartingWithTheTextAndIDsContainingIt)
{
    TfrmInsertOfficial dialog;
    EXPECT_EQ(Names(dialog), (QStringList{"ADAMS, Ben", "O'BRIEN, Pat", "QUOTE, Quinn", "VAN DIJK, Jan",
                                          "VANDERBILT, Cora", "ZELLER, Ute"}));
    EXPECT_EQ(dialog.lvOfficial->topLevelItem(3)->text(2), QStringLiteral("NED"));
    struct Case {
        const char* Text;
        QStringList Expected;
    };
    // "van" finds Adams through his ID X-van-9 and the other two by name. A single quote and a
    // double quote are plain text, and "%" finds nothing because it must not act as a wildcard.
    const Case cases[] = {
        {"van", {"ADAMS, Ben", "VAN DIJK, Jan", "VANDERBILT, Cora"}},
        {"o'brien", {"O'BRIEN, Pat"}},
        {"\"", {"QUOTE, Quinn"}},
        {"%", {}},
    };
    for (const Case& c : cases) {
        // Setting the text is enough to search again; no button is pressed.
        dialog.edtSearch->setText(QString::fromUtf8(c.Text));
        EXPECT_EQ(Names(dialog), c.Expected) << c.Text;
    }
}

TEST_F(InsertOfficialTest, InsertCopiesTheChosenOfficialWithTheWeekDates)
{
    TfrmInsertOfficial dialog;
    // The blank counts: "van d" fits van Dijk but not Vanderbilt, so one row is left.
    dialog.edtSearch->setText(QStringLiteral("van d"));
    ASSERT_EQ(dialog.RowCount(), 1);
    dialog.btnInsert->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(dialog.Official, nullptr);
    EXPECT_EQ(dialog.Official->FOfficialID, QStringLiteral("Q1"));
    EXPECT_EQ(dialog.Official->FName, QStringLiteral("van Dijk"));
    EXPECT_EQ(dialog.Official->FCountry, Netherlands);
    EXPECT_EQ(dialog.Official->FChairUmpireCertification, 2);
    // No file to read "WeekOf" from: the week starts now.
    EXPECT_EQ(dialog.Official->FStartDate, EncodeDateTime(2025, 3, 10, 8, 30, 0, 0));
    EXPECT_EQ(dialog.Official->FEndDate, dialog.Official->FStartDate);
    EXPECT_EQ(T->Officials->Count(), 1);
}

TEST_F(InsertOfficialTest, AnOfficialGoneFromTheMasterListIsReportedAndTheDialogStaysOpen)
{
    TfrmInsertOfficial dialog;
    dialog.edtSearch->setText(QStringLiteral("Q\""));
    ASSERT_EQ(dialog.RowCount(), 1);
    // The list still shows the row that was read before, so Insert has to look the official up
    // again and notice that he is gone.
    FModule.ADOConnection2.Execute(QStringLiteral("delete from officials"));
    dialog.btnInsert->click();
    EXPECT_EQ(Prompts->Messages, QStringList{"This official can no longer be found in the master list."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Official, nullptr);
    EXPECT_EQ(T->Officials->Count(), 0);
}

TEST_F(InsertOfficialTest, CreateNewAsksFirstAndEndsWithCancel)
{
    TfrmInsertOfficial dialog;
    // Only the first question is cancelled. The second click finds no scripted answer and goes
    // ahead.
    Prompts->Answers.push_back(mrCancel);
    dialog.btnCreateNew->click();
    EXPECT_FALSE(dialog.CreateNewOfficial);
    EXPECT_EQ(Prompts->Messages.size(), 1);
    EXPECT_TRUE(Prompts->Messages[0].startsWith(QStringLiteral("Are you sure you cannot find the official")));
    dialog.btnCreateNew->click();
    EXPECT_TRUE(dialog.CreateNewOfficial);
    // The dialog ends as rejected although the user chose to go on, so a caller has to look at
    // CreateNewOfficial and not at the result alone.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Official, nullptr);
}

// A last name typed key by key into the search edit: every key reaches the edit, the first official found is
// the list's current row, and Enter inserts that one.
TEST_F(InsertOfficialTest, TheSearchEditKeepsTheKeysAndEnterInsertsTheFirstFound)
{
    TfrmInsertOfficial dialog;
    dialog.show();
    dialog.activateWindow();
    // Focus arrives with the window's activation events, which have to be handled before the check
    // that the search edit holds it.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), dialog.edtSearch);
    const auto press = [](int key, const QString& text) {
        // The key goes to whichever widget has the focus now. If the search moved it to the list,
        // the next letters would go astray and the text check would fail.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(focus, &event);
        QApplication::processEvents();
    };
    for (const QChar c : QStringLiteral("vand"))
        press(Qt::Key_A + (c.unicode() - u'a'), QString(c));
    EXPECT_EQ(dialog.edtSearch->text(), QStringLiteral("vand"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.edtSearch);
    // Without a blank "vand" does not fit van Dijk, and the ID X-van-9 does not contain it either.
    ASSERT_EQ(Names(dialog), QStringList{"VANDERBILT, Cora"});
    EXPECT_EQ(dialog.lvOfficial->currentItem(), dialog.lvOfficial->topLevelItem(0));
    press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(dialog.Official, nullptr);
    EXPECT_EQ(dialog.Official->FOfficialID, QStringLiteral("Q2"));
}

} // namespace
