// The junior matching dialog on a copy of the empty player database the build makes: its search with the
// ticked criteria, the status of each member, OK and Cancel, and its place in the master-list update of the
// juniors edition.
#include "federation/ui/ImportJuniorValidate.h"

#include "database/Datamod.h"
#include "federation/MasterListUpdate.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ModalDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Tests how a junior is matched to a member of the player database. The fixture opens a private
// copy of that database, inserts four members by SQL and points the global DM at it while a test
// runs. Tests pass a player made by Junior to Init, tick criteria or choose a row, and read the
// selected ids. The last test goes through UpdatePlayerFromMasterList, with the dialog registered
// as the matcher. This date ties the data together: it is the birth day of the player and of three
// members.
const TDateTime Birth = EncodeDate(2010, 3, 4);

// Owns the tournament, the folder with the database copy and the data module. Players and
// countries handed out as plain pointers belong to the tournament's lists.
class ImportJuniorValidateTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        T->TournamentInformations->Init();
        T->MensInformation->FTournamentID = QStringLiteral("M-200");
        T->WomensInformation->FTournamentID = QStringLiteral("W-300");
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("zj.pd"));
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        // QFile::copy carries over the permissions of its source, which may be read-only. The
        // inserts below need a writable file.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FModule.ADOConnection2.Open(file, DatabasePassword());
        DM = &FModule;
        // Plays the part of the store that numbers players: the first save of a player with id 0
        // gives it the next number, starting at 1, and later saves leave the number as it is.
        T->FOnSavePlayer = [this](TPlayer* p) {
            if (p->ID() == 0)
                p->SetID(++FLastID);
        };
        NL = T->Countries->Add();
        // The two codes matter separately: the member rows hold the ISO code "NL", while the
        // dialog shows the tournament's code "NED".
        NL->FCode = QStringLiteral("NED");
        NL->FISOCode = QStringLiteral("NL");
        BE = T->Countries->Add();
        BE->FCode = QStringLiteral("BEL");
        BE->FISOCode = QStringLiteral("BE");
        // The members: two O'Briens born the same day (one with the time of day stored), another family of
        // that day, and an O'Brien of another day.
        AddMember("J1", "O'Brien", "Sean", Birth + 0.5, "membershipcompleted, qvf18ranking", "1, 12");
        AddMember("J2", "O'Brien", "Liam", Birth, "membershipcompleted, onsiteiosfee", "1, 25");
        AddMember("J3", "Smith", "Sean", Birth, "membershipcompleted, concurrency", "1, 'M-999'");
        // 400 days after Birth is 8 April 2011, so a search on the birth day leaves this member
        // out, although family and given name equal those of J1.
        AddMember("J4", "O'Brien", "Sean", Birth + 400, "membershipcompleted, historicfines, middlename", "1, 5, 'B'");
    }
    void TearDown() override
    {
        // The global pointer is cleared before the connection closes, so it does not go on
        // pointing at a module whose database is shut.
        DM = nullptr;
        FModule.ADOConnection2.Close();
    }
    // Inserts a Dutch member of gender 1. The player id is "P" plus the member id, so J1 gets PJ1.
    // Extra columns and their values go into the statement as written, so text among them needs
    // its own quotes, while an apostrophe in the family name is doubled here. Six decimals keep
    // the half day of J1's birth date.
    void AddMember(const char* id, const char* name, const char* firstName, TDateTime dob, const char* columns,
                   const char* values)
    {
        FModule.ADOConnection2.Execute(
            QStringLiteral("insert into players (memberid, playerid, name, firstname, country, gender, dob, %1) values "
                           "('%2', 'P%2', '%3', '%4', 'NL', 1, %5, %6)")
                .arg(QLatin1String(columns), QLatin1String(id),
                     QString::fromLatin1(name).replace(u'\'', QLatin1String("''")), QLatin1String(firstName),
                     QString::number(dob, 'f', 6), QLatin1String(values)));
    }
    // Makes a player who is in the tournament but matched to no member: Dutch, gender 1, born on
    // Birth. Tests change these fields afterwards to steer which criteria the search can use.
    TPlayer* Junior(const char* name, const char* firstName)
    {
        TPlayer* p = T->Players->Add();
        p->FPlayerType = pkPerson;
        p->FName = QLatin1String(name);
        p->FFirstName = QLatin1String(firstName);
        p->FGender = 1;
        p->FCountry = NL;
        p->FDateOfBirth = Birth;
        p->FMemberID = QStringLiteral("UNKNOWN");
        return p;
    }
    static QStringList Names(const TfrmImportJuniorValidate& dialog)
    {
        QStringList names;
        for (int row = 0; row < dialog.MemberCount(); ++row)
            names << dialog.MemberCells(row).value(1);
        return names;
    }

    std::unique_ptr<TTournament> T;
    QTemporaryDir FDir;
    TDM FModule;
    TCountry* NL = nullptr;
    TCountry* BE = nullptr;
    int FLastID = 0;
};
} // namespace

TEST_F(ImportJuniorValidateTest, TheSearchFollowsTheCriteriaAndTakesAnExactMatchByItself)
{
    TfrmImportJuniorValidate dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Validation"));
    EXPECT_EQ(dialog.property("HelpContext").toInt(), 12100);
    TPlayer* sean = Junior("O'Brien", "Sean");
    dialog.Init(sean, true);
    auto* name = dialog.findChild<QCheckBox*>("chkName");
    auto* firstName = dialog.findChild<QCheckBox*>("chkFirstName");
    auto* country = dialog.findChild<QCheckBox*>("chkCountry");
    auto* dob = dialog.findChild<QCheckBox*>("chkDOB");
    ASSERT_TRUE(name && firstName && country && dob);
    EXPECT_TRUE(dialog.InitFinished);
    // Nationality, birth day and gender: three members, the one with the player's names selected.
    EXPECT_EQ(Names(dialog), (QStringList{QStringLiteral("O'BRIEN, Liam"), QStringLiteral("O'BRIEN, Sean"),
                                          QStringLiteral("SMITH, Sean")}));
    // Row 1 is preselected because its names are equal, but no id is taken while the list still
    // holds several members. With the family name ticked two rows remain and the id stays empty;
    // with the given name as well one remains, and J1 is taken.
    EXPECT_TRUE(dialog.SelectedMemberID.isEmpty());
    EXPECT_EQ(dialog.AutoSelectItem, 1);
    EXPECT_EQ(dialog.lvMasterlist->currentIndex().row(), 1);
    auto* top = dialog.findChild<QTreeWidget*>("lvPlayer");
    ASSERT_EQ(top->topLevelItemCount(), 1);
    EXPECT_EQ(top->topLevelItem(0)->text(1), sean->LFName());
    EXPECT_EQ(top->topLevelItem(0)->text(2), QStringLiteral("NED"));
    EXPECT_EQ(top->topLevelItem(0)->text(3), QStringLiteral("04 Mar 2010"));

    // The family name with its apostrophe, then the given name: one member with equal names is taken.
    name->setChecked(true);
    EXPECT_EQ(Names(dialog), (QStringList{QStringLiteral("O'BRIEN, Liam"), QStringLiteral("O'BRIEN, Sean")}));
    EXPECT_TRUE(dialog.SelectedMemberID.isEmpty());
    firstName->setChecked(true);
    EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("O'BRIEN, Sean")});
    EXPECT_EQ(dialog.SelectedMemberID, QStringLiteral("J1"));
    EXPECT_EQ(dialog.SelectedForeignID, QStringLiteral("PJ1"));
    // The date column shows the day alone, although J1 is stored with half a day added. The 12 is
    // the ranking inserted with the member.
    EXPECT_EQ(dialog.MemberCells(0), (QStringList{QString(), QStringLiteral("O'BRIEN, Sean"), QStringLiteral("NED"),
                                                  QStringLiteral("04 Mar 2010"), QStringLiteral("12"), QString()}));

    // Without a member of the player's nationality the search drops nationality and given name.
    TfrmImportJuniorValidate other;
    TPlayer* belgian = Junior("O'Brien", "Sean");
    // No member is from this country, so nationality finds nobody. Family name and birth day
    // together then keep J1 and J2, drop J3 for the name and J4 for the day.
    belgian->FCountry = BE;
    other.Init(belgian, true);
    EXPECT_TRUE(other.findChild<QCheckBox*>("chkName")->isChecked());
    EXPECT_FALSE(other.findChild<QCheckBox*>("chkFirstName")->isChecked());
    EXPECT_FALSE(other.findChild<QCheckBox*>("chkCountry")->isChecked());
    EXPECT_TRUE(other.findChild<QCheckBox*>("chkDOB")->isChecked());
    EXPECT_EQ(Names(other), (QStringList{QStringLiteral("O'BRIEN, Liam"), QStringLiteral("O'BRIEN, Sean")}));
}

TEST_F(ImportJuniorValidateTest, EachMemberShowsItsStatusIconAndText)
{
    ScopedEdition edition(2);
    TfrmImportJuniorValidate dialog;
    TPlayer* sean = Junior("O'Brien", "Sean");
    // Without a birth date the day is no criterion, so J4 joins the three others and the list has
    // four rows.
    sean->FDateOfBirth = 0;
    dialog.Init(sean, false);
    ASSERT_EQ(dialog.MemberCount(), 4);
    // The rows come sorted by name, not in the order of insertion. A fee gives image 182, fines
    // 181, a commitment to another tournament 183, and the member with none of these 180. M-999 is
    // reported because it is neither of the open tournament's ids, M-200 and W-300.
    const struct {
        const char* Name;
        int Image;
        const char* Text;
    } members[] = {
        {"O'BRIEN, Liam", 182, "Not endorsed\rQVFID Fee: 25.00\r"},
        {"O'BRIEN, Sean", 180, "Not endorsed\r"},
        {"O'BRIEN, Sean B", 181, "Not endorsed\rHistoric Fines: 5.00\r"},
        {"SMITH, Sean", 183, "Concurrency: M-999\rNot endorsed\r"},
    };
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(dialog.MemberCells(row).value(1), QLatin1String(members[row].Name)) << row;
        EXPECT_EQ(dialog.MemberImageIndex(row), members[row].Image) << row;
        EXPECT_EQ(dialog.MemberStatusText(row), QLatin1String(members[row].Text)) << row;
        const QModelIndex index = dialog.lvMasterlist->model()->index(row, 0);
        // The view's model has to give the same image and text as the dialog's own methods. The
        // tooltip is compared trimmed, since the status text ends in a line break.
        EXPECT_EQ(index.data(Qt::UserRole + 1).toInt(), members[row].Image) << row;
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), QString::fromLatin1(members[row].Text).trimmed()) << row;
    }

    // A woman without completed membership and without fines, committed to the open tournament's women's
    // event: only her membership counts against her.
    FModule.ADOConnection2.Execute(QStringLiteral("insert into players (memberid, name, firstname, gender, "
                                                  "membershipcompleted, concurrency) values ('G1', 'Smith', 'Ann', "
                                                  "2, 0, 'w-300')"));
    TPlayer* ann = Junior("Smith", "Ann");
    ann->FGender = 2;
    // With neither country nor birth date to go by, gender still narrows the search: Ann is the
    // one member with gender 2.
    ann->FCountry = nullptr;
    ann->FDateOfBirth = 0;
    TfrmImportJuniorValidate girls;
    girls.Init(ann, false);
    ASSERT_EQ(girls.MemberCount(), 1);
    EXPECT_EQ(girls.MemberImageIndex(0), 183);
    // Her commitment is written as "w-300" and the tournament's id as "W-300". No concurrency line
    // appears, so the two are compared without regard to case.
    EXPECT_EQ(girls.MemberStatusText(0), QStringLiteral("QVFID not registered\rNot endorsed\r"));
}

TEST_F(ImportJuniorValidateTest, OkNeedsASelectedMemberAndCancelChoosesNone)
{
    TfrmImportJuniorValidate dialog;
    // Nationality, birth day and gender still find J1, J2 and J3, but none has these names. No row
    // is preselected, which is why the first OK has nothing to take and the dialog stays open.
    dialog.Init(Junior("Nobody", "Known"), false);
    ASSERT_EQ(dialog.MemberCount(), 3);
    dialog.show();
    auto* ok = dialog.findChild<QPushButton*>("btnOK");
    ok->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.SelectedMemberID.isEmpty());

    // Row 2 is Smith, after the two O'Briens, hence J3 and PJ3 below.
    dialog.lvMasterlist->setCurrentIndex(dialog.lvMasterlist->model()->index(2, 0));
    ok->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.SelectedMemberID, QStringLiteral("J3"));
    EXPECT_EQ(dialog.SelectedForeignID, QStringLiteral("PJ3"));

    // The same dialog is opened again with J3 still held from the OK, so Cancel has to clear both
    // ids and not merely leave them unset.
    dialog.show();
    dialog.findChild<QPushButton*>("Button2")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_TRUE(dialog.SelectedMemberID.isEmpty());
    EXPECT_TRUE(dialog.SelectedForeignID.isEmpty());
}

TEST_F(ImportJuniorValidateTest, TheJuniorsMasterListUpdateOpensItWithTheProgressWindowHidden)
{
    // The matcher and the progress callback are set for the whole program, so both are put back at
    // the end of the test.
    RegisterJuniorMatcher();
    QList<bool> progress;
    const TImportProgressVisibility saved = SetImportProgressVisibility([&](bool visible) { progress << visible; });
    {
        ScopedEdition edition(2);
        TPlayer* liam = Junior("Unknown", "Liam");
        // The first function opens the dialog and does not return until it closes. The second runs
        // while it is open, presses OK and so lets the first go on. The result says whether the
        // dialog appeared at all.
        const bool shown = WithModalDialog(
            "frmImportJuniorValidate", [&] { UpdatePlayerFromMasterList(liam); },
            [&](QDialog* dialog) {
                // At this moment the progress window has been hidden and not yet shown again. The
                // second value, true, arrives after the dialog has closed.
                EXPECT_EQ(progress, QList<bool>{false});
                auto* form = static_cast<TfrmImportJuniorValidate*>(dialog);
                // Row 0 is O'BRIEN, Liam, which is why the player ends up with member id J2.
                form->lvMasterlist->setCurrentIndex(form->lvMasterlist->model()->index(0, 0));
                form->findChild<QPushButton*>("btnOK")->click();
            });
        EXPECT_TRUE(shown);
        EXPECT_EQ(progress, (QList<bool>{false, true}));
        EXPECT_EQ(liam->FMemberID, QStringLiteral("J2"));
        EXPECT_EQ(liam->FFirstName, QStringLiteral("Liam"));
        EXPECT_TRUE(liam->FValidated);

        // One member with the player's names is taken without asking.
        progress.clear();
        TPlayer* sean = Junior("O'Brien", "Sean");
        // J4 is the one member born on this day and has the same names, so the dialog does not
        // open and the progress window is not touched.
        sean->FDateOfBirth = Birth + 400;
        EXPECT_FALSE(WithModalDialog(
            "frmImportJuniorValidate", [&] { UpdatePlayerFromMasterList(sean); }, [](QDialog*) {}));
        EXPECT_EQ(sean->FMemberID, QStringLiteral("J4"));
        EXPECT_TRUE(progress.isEmpty());
    }
    {
        // The matcher is still registered, but in this edition the update neither opens the dialog
        // nor validates the player.
        ScopedEdition edition(6);
        TPlayer* liam = Junior("Unknown", "Liam");
        EXPECT_FALSE(WithModalDialog(
            "frmImportJuniorValidate", [&] { UpdatePlayerFromMasterList(liam); }, [](QDialog*) {}));
        EXPECT_FALSE(liam->FValidated);
    }
    SetImportProgressVisibility(saved);
    SetJuniorMatcher(nullptr);
}
