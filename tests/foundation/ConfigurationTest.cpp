/*
 * Exercises TConfiguration, which loads and saves one sport's options in the edition's ini file,
 * and ReadSettingsFiles, which gathers read-only settings from several ini files. Most tests write
 * through one object or a raw options store, let it go out of scope, and then read with a new
 * object, so the values must have passed through the file. The order Load, change, Save matters,
 * since Load chooses the sport whose group is used. Edition and program folder are global state,
 * so the tests set them and put them back.
 */
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "foundation/ShellHelpers.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/OptionsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The test framework builds a new fixture for each test, so each one starts with an empty folder
// under edition 0, whose file is ZJ.ini.
class ConfigurationTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    ScopedEdition edition{0};

    // The options file as another program run would find it.
    std::unique_ptr<TOptionsStore> FileStore() { return std::make_unique<TOptionsStore>("ZJ", dir.path()); }
    // Gives an empty array when the file does not exist, so a test that expects some text to be
    // absent should also check for a text that must be there.
    QByteArray FileText(const QString& name)
    {
        QFile file(QDir(dir.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST(ConfigurationEditions, EachEditionHasItsOwnFile)
{
    // Editions 0 and 3 have the same code and therefore the same file name, ZJ.ini. Changing a
    // code would make that edition look for its options in another file.
    const std::pair<int, const char*> codes[] = {{0, "ZJ"},   {1, "QVFZJ"},  {2, "QVFJZJ"}, {3, "ZJ"},
                                                 {5, "VDZJ"}, {6, "QVFSZJ"}, {7, "QVFWZJ"}, {8, "QVFBZJ"}};
    QTemporaryDir dir;
    for (const auto& [edition, code] : codes) {
        ScopedEdition scoped(edition);
        EXPECT_EQ(EditionCode(edition), code);
        TConfiguration config(dir.path());
        EXPECT_EQ(QFileInfo(config.OptionsFileName()).fileName(), QString(code) + ".ini") << edition;
    }
}

TEST_F(ConfigurationTest, FirstStartWithoutAFileGivesTheDefaultsAndWritesNothing)
{
    // Set to something other than 3 first, so that the 3 found below can only come from Load.
    DateDisplayStyle = 0;
    TConfiguration config(dir.path());
    config.Load("Tennis");
    EXPECT_EQ(config.SportName, "Tennis");
    EXPECT_EQ(config.Event4, "2,4,0,0,0,0,0");
    EXPECT_EQ(config.Event6, "1,4,0,0,2,2,3");
    EXPECT_EQ(config.Event256, "1,256,0,0,0,0,0");
    EXPECT_TRUE(config.Maximized);
    EXPECT_EQ(config.PrintSectionsSingles, 64);
    EXPECT_EQ(config.RestTime, 120);
    EXPECT_EQ(config.clWedstrijdPLS, RGB(255, 128, 0));
    EXPECT_EQ(config.PhoneComport, "COM1");
    EXPECT_EQ(config.CableNewsPort, 13333);
    EXPECT_EQ(config.MailPort, 25);
    // The match lists show their status squares unless the user turns them off.
    EXPECT_TRUE(config.ShowMatchColors);
    // The styles every load fixes.
    EXPECT_EQ(config.DatumDisplay, 3);
    EXPECT_EQ(config.TimeFormat, 3);
    EXPECT_EQ(config.NaamDisplay, 0);
    EXPECT_EQ(config.LastNameFormat, 2);
    EXPECT_EQ(config.FirstNameFormat, 0);
    EXPECT_TRUE(config.UnderlinePaymentDue);
    EXPECT_EQ(DateDisplayStyle, 3);
    // Loading by itself must not create the file; it appears with the first Save.
    EXPECT_FALSE(QFile::exists(config.OptionsFileName()));
    // -1 means that no sport has been recorded, as opposed to 0, which could be a real index.
    EXPECT_EQ(config.GetLastUsedSport(), -1);
    // While there is no options file the last used sport is not stored, and asking for it to be
    // stored does not create the file. The next test calls this after Save, and there the value is
    // kept.
    config.SetLastUsedSport(2);
    EXPECT_FALSE(QFile::exists(config.OptionsFileName()));
}

TEST_F(ConfigurationTest, ValuesRoundTripThroughTheSportsGroup)
{
    {
        // The inner block destroys this object before the file is examined, so the second object
        // below has nothing but the files to go by.
        TConfiguration config(dir.path());
        config.Load("Squash");
        config.TournamentFolder = "/data/tournaments";
        config.RestTime = 90;
        config.SinglesBeforeDoubles = true;
        config.clWedstrijdNW = RGB(255, 128, 0);
        config.clWedstrijdAW = RGB(0, 0, 255);
        config.FormWidth = 1024;
        // Set to 1 just to show that it is lost: Load puts the fixed style 3 back.
        config.DatumDisplay = 1;
        config.CountryCode = "31";
        config.MailPassword = "s3cret";
        config.Save();
        EXPECT_FALSE(config.Changed());
        config.SetLastUsedSport(1);
    }
    const QByteArray text = FileText("ZJ.ini");
    // A colour is written as hexadecimal with blue first and red last: RGB(255, 128, 0) has blue
    // 00, green 80 and red FF, which gives $000080FF.
    EXPECT_TRUE(text.contains("clWedstrijdNW=$000080FF")) << text.constData();
    // A colour that has a name is written by that name instead of in hexadecimal, so the reader
    // must accept both forms.
    EXPECT_TRUE(text.contains("clWedstrijdAW=clBlue")) << text.constData();
    EXPECT_TRUE(text.contains("formWidth=1024")) << text.constData();
    // This option was not touched above, which shows that Save writes defaults as well as changed
    // values.
    EXPECT_TRUE(text.contains("ScoreSheetShading=2")) << text.constData();
    EXPECT_TRUE(text.contains("SinglesBeforeDoubles=1")) << text.constData();
    // The password is kept apart, in a file only the user may read.
    EXPECT_FALSE(text.contains("s3cret"));
    EXPECT_TRUE(FileText("ZJ.secrets").contains("s3cret"));
    // Qt reports the owner's rights also as those of the current user, so both pairs of flags are
    // expected; rights for group or others would make the comparison fail.
    EXPECT_EQ(QFile::permissions(QDir(dir.path()).filePath("ZJ.secrets")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    TConfiguration config(dir.path());
    // Read before Load, because the last used sport belongs to the file as a whole and is what a
    // program needs in order to choose the sport to load.
    EXPECT_EQ(config.GetLastUsedSport(), 1);
    // The capitals are deliberate: the group was written as Squash and must be found whatever its
    // case.
    config.Load("SQUASH");
    EXPECT_EQ(config.TournamentFolder, "/data/tournaments");
    EXPECT_EQ(config.RestTime, 90);
    EXPECT_TRUE(config.SinglesBeforeDoubles);
    EXPECT_EQ(config.clWedstrijdNW, RGB(255, 128, 0));
    EXPECT_EQ(config.clWedstrijdAW, RGB(0, 0, 255));
    EXPECT_EQ(config.FormWidth, 1024);
    EXPECT_EQ(config.CountryCode, "31");
    EXPECT_EQ(config.MailPassword, "s3cret");
    // The date style chosen in the options dialog does not survive a load.
    EXPECT_EQ(config.DatumDisplay, 3);
}

TEST_F(ConfigurationTest, TheStatusSquaresKeepTheUsersChoiceOverALoad)
{
    // False comes first because the default is true, so it can only be read back if it was really
    // stored. The second round uses the same folder and must replace that false with true.
    for (const bool shown : {false, true}) {
        {
            TConfiguration config(dir.path());
            config.Load("Tennis");
            config.ShowMatchColors = shown;
            config.Save();
        }
        TConfiguration config(dir.path());
        config.Load("Tennis");
        EXPECT_EQ(config.ShowMatchColors, shown);
    }
}

TEST_F(ConfigurationTest, FirstUseOfASportCopiesFromTheEditionTop)
{
    {
        auto store = FileStore();
        // An empty group name addresses the top of the file, outside any sport. These values are
        // the fallback for a sport that has no group yet.
        store->Write(QString(), "SportID", 0);
        store->Write(QString(), "RestTime", 45);
        store->Write(QString(), "Tournament1", "Club Open");
        store->WriteSecret(QString(), "MailPassword", "old");
    }
    TConfiguration config(dir.path());
    config.Load("Tennis");
    // The object takes the values from the top of the file, including the password from the
    // secrets file. Event8 is not present there, so it keeps its default.
    EXPECT_EQ(config.RestTime, 45);
    EXPECT_EQ(config.Tournament1, "Club Open");
    EXPECT_EQ(config.MailPassword, "old");
    EXPECT_EQ(config.Event8, "1,8,0,0,0,0,0");
    // The sport's group was made with what the object held before: the defaults.
    auto store = FileStore();
    // The group is created during Load, before the top values reach the object. So the file holds
    // RestTime 120 for Tennis while the object holds 45, and they agree only after a Save.
    EXPECT_TRUE(store->GroupExists("Tennis"));
    EXPECT_EQ(store->ReadInteger("Tennis", "RestTime"), 120);
    EXPECT_EQ(store->Read("Tennis", "Tournament1"), "");
}

TEST_F(ConfigurationTest, AnotherSportStartsWithThePreviousSportsValues)
{
    TConfiguration config(dir.path());
    config.Load("Tennis");
    config.RestTime = 60;
    config.Save();
    // The same object is used on purpose. Badminton has no group, so it takes over what the object
    // holds from Tennis, RestTime 60.
    config.Load("Badminton");
    EXPECT_EQ(config.RestTime, 60);
    // No Save follows the second Load, so the 60 in the file was written by Load itself when it
    // made the group.
    EXPECT_EQ(FileStore()->ReadInteger("Badminton", "RestTime"), 60);
}

TEST_F(ConfigurationTest, AnUnreadableValueEndsTheFirstBlockButSkipsOnlyItselfAfterIt)
{
    {
        auto store = FileStore();
        // The values are read in a fixed order, in blocks. PrintSectionsSingles is read as 50;
        // then Blue, which lacks the cl of a stored colour name, ends the first block. The yellow
        // and the RestTime of 30 come later in that block and are not used, although they are
        // readable. In the part after it a bad CableNewsPort costs just itself, and MailPort is
        // still read as 587.
        store->Write("Tennis", "PrintSectionsSingles", 50);
        store->Write("Tennis", "clWedstrijdNW", "Blue");
        store->Write("Tennis", "clWedstrijdWS", "clYellow");
        store->Write("Tennis", "RestTime", 30);
        store->Write("Tennis", "CableNewsPort", "port 80");
        store->Write("Tennis", "MailPort", 587);
    }
    TConfiguration config(dir.path());
    config.Load("Tennis");
    EXPECT_EQ(config.PrintSectionsSingles, 50);
    EXPECT_EQ(config.clWedstrijdNW, RGB(0, 0, 255));
    EXPECT_EQ(config.clWedstrijdWS, RGB(0, 128, 0));
    // The default, not the 30 in the file, since the block ended before this value was reached.
    EXPECT_EQ(config.RestTime, 120);
    EXPECT_EQ(config.CableNewsPort, 13333);
    EXPECT_EQ(config.MailPort, 587);
    // The fixed styles are applied even when reading a block was broken off.
    EXPECT_EQ(config.DatumDisplay, 3);
}

TEST_F(ConfigurationTest, NamesReadIgnoringCase)
{
    {
        auto store = FileStore();
        // Group and key are both in capitals here, unlike the names the program writes, so the
        // lookup has to ignore case for each.
        store->Write("TENNIS", "FORMHEIGHT", 700);
        store->Write("TENNIS", "ltausername", "ignored while not LTA");
        store->Write("TENNIS", "scoresheetshading", 3);
    }
    TConfiguration config(dir.path());
    config.Load("Tennis");
    EXPECT_EQ(config.FormHeight, 700);
    EXPECT_EQ(config.ScoreSheetShading, 3);
    // No organisation source was set on this object, so the stored account name is passed over
    // even though it is in the file.
    EXPECT_EQ(config.LTAUsername, "");
}

TEST_F(ConfigurationTest, TheLTAAccountIsKeptOnlyForItsOrganisation)
{
    // The lambdas below capture this variable by reference, so a new value counts from the next
    // call. It is declared before the configurations because they hold those lambdas and must not
    // outlive it.
    int organization = 17;
    {
        TConfiguration config(dir.path());
        config.SetOrganizationSource([&] { return organization; });
        config.Load("Tennis");
        config.LTAUsername = "umpire";
        config.LTAPassword = "pa55";
        config.LTARemember = true;
        config.Save();
    }
    EXPECT_TRUE(FileText("ZJ.ini").contains("LTAUserName=umpire"));
    // As with the mail password, the account's password must stay out of the readable options
    // file.
    EXPECT_FALSE(FileText("ZJ.ini").contains("pa55"));

    organization = 104;
    {
        TConfiguration config(dir.path());
        config.SetOrganizationSource([&] { return organization; });
        config.Load("Tennis");
        // Under organisation 104 the stored account stays hidden, and the fields keep their empty
        // defaults.
        EXPECT_EQ(config.LTAUsername, "");
        EXPECT_FALSE(config.LTARemember);
        config.LTAUsername = "someone else";
        // Saving under another organisation must leave the stored account alone. If it wrote the
        // field, the last part of this test would find the name someone else, or an empty one,
        // instead of umpire.
        config.Save();
    }
    organization = 17;
    TConfiguration config(dir.path());
    config.SetOrganizationSource([&] { return organization; });
    config.Load("Tennis");
    EXPECT_EQ(config.LTAUsername, "umpire");
    EXPECT_EQ(config.LTAPassword, "pa55");
    EXPECT_TRUE(config.LTARemember);
}

TEST_F(ConfigurationTest, SaveWithoutASportDoesNothing)
{
    TConfiguration config(dir.path());
    config.RestTime = 10;
    // Without a Load there is no sport and so no group to write to; Save returns quietly and
    // creates no file.
    config.Save();
    EXPECT_FALSE(QFile::exists(config.OptionsFileName()));
}

TEST(ConfigurationRecentFiles, TheFileGoesToTheTopAndNoFileIsListedTwice)
{
    struct RecentCase {
        const char* file;
        const char* expected[3];
    };
    // Starting from a.zj, b.zj, c.zj each time.
    const RecentCase cases[] = {
        {"A.ZJ", {"A.ZJ", "b.zj", "c.zj"}},
        {"b.zj", {"b.zj", "a.zj", "c.zj"}},
        {"C.zj", {"C.zj", "a.zj", "b.zj"}},
        {"d.zj", {"d.zj", "a.zj", "b.zj"}},
    };
    QTemporaryDir dir;
    for (const RecentCase& c : cases) {
        // Each case gets a new object, so the list starts from a, b, c again and not from the
        // previous result.
        TConfiguration config(dir.path());
        config.Tournament1 = "A";
        config.TournamentFileName1 = "a.zj";
        config.Tournament2 = "B";
        config.TournamentFileName2 = "b.zj";
        config.Tournament3 = "C";
        config.TournamentFileName3 = "c.zj";
        config.AddRecentFile("New name", c.file);
        EXPECT_EQ(config.TournamentFileName1, c.expected[0]) << c.file;
        EXPECT_EQ(config.TournamentFileName2, c.expected[1]) << c.file;
        EXPECT_EQ(config.TournamentFileName3, c.expected[2]) << c.file;
        EXPECT_EQ(config.Tournament1, "New name");
    }
    // Names travel with their files.
    TConfiguration config(dir.path());
    config.AddRecentFile("One", "1.zj");
    config.AddRecentFile("Two", "2.zj");
    config.AddRecentFile("Three", "3.zj");
    // The list was Three, Two, One. 2.ZJ matches 2.zj in the middle, so that entry is taken out
    // and comes back on top with its new name, Three moves down one place, and One stays where it
    // was.
    config.AddRecentFile("Two again", "2.ZJ");
    EXPECT_EQ(config.Tournament1, "Two again");
    EXPECT_EQ(config.Tournament2, "Three");
    EXPECT_EQ(config.TournamentFileName2, "3.zj");
    EXPECT_EQ(config.Tournament3, "One");
}

TEST(SettingsFiles, DefaultsWithoutFilesAndNamesIgnoringCase)
{
    QTemporaryDir program;
    // The program folder is global and is cleared again at the end; with the empty temporary
    // folder the first reading finds no files there.
    SetProgramFolder(program.path());
    {
        ScopedEdition edition(6);
        const TSettingsFileValues values = ReadSettingsFiles();
        EXPECT_EQ(values.SplashTime, 3000);
        EXPECT_EQ(values.LiveScoresServer, "127.0.0.1");
        EXPECT_FALSE(values.OrvaneDebug);
        EXPECT_FALSE(values.ShowMatchID);
        EXPECT_FALSE(values.AllowCourtPlan);
        EXPECT_EQ(values.Organization, 0);
    }
    // The file is closed when the lambda returns, so its text is on disk before the next reading.
    auto write = [](const QString& fileName, const char* text) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The group names are spelt in differing case, and Orvane appears twice with one key in each;
    // both keys must be found, as if the two were a single group.
    write(QDir(program.path()).filePath("zj.ini"), "[main]\nsplashtime=0\nExternalFeed=1\n"
                                                   "[Orvane]\nOrvaneDebug=1\n[ORVANE]\nTestversion=1\n"
                                                   "[LiveScores]\nServer=10.0.0.5\n");
    write(QDir(program.path()).filePath("qvf.ini"), "[QVF]\nShowMatchID=1\n");
    // The organisation and the court plan come from a third file, in another folder function's
    // care, so the result combines values from three files.
    write(GetMakerDataFolder() + "zjsettings.ini", "[Main]\nAllowCourtPlan=1\nOrganization=31\n");
    {
        ScopedEdition edition(6);
        const TSettingsFileValues values = ReadSettingsFiles();
        EXPECT_EQ(values.SplashTime, 0);
        EXPECT_TRUE(values.ExternalFeed);
        EXPECT_TRUE(values.OrvaneDebug);
        EXPECT_TRUE(values.TestVersion);
        EXPECT_EQ(values.LiveScoresServer, "10.0.0.5");
        EXPECT_TRUE(values.ShowMatchID);
        EXPECT_TRUE(values.AllowCourtPlan);
        EXPECT_EQ(values.Organization, 31);
    }
    {
        // The general edition has no federation match ids.
        ScopedEdition edition(0);
        // qvf.ini still says ShowMatchID=1 at this point; the edition alone decides that it does
        // not count.
        EXPECT_FALSE(ReadSettingsFiles().ShowMatchID);
    }
    // An organisation that is not a number is none in particular.
    write(GetMakerDataFolder() + "zjsettings.ini", "[MAIN]\nOrganization=LTA\n");
    EXPECT_EQ(ReadSettingsFiles().Organization, 0);
    // Removed so that a later test in the same run does not pick up this organisation.
    QFile::remove(GetMakerDataFolder() + "zjsettings.ini");
    SetProgramFolder(QString());
}

// The organisation is a whole number at or above 0. Any other value counts as 0, and the reading gives one
// line for the log naming the value set aside; a valid value, or none, gives no line.
TEST(SettingsFiles, AnOrganisationThatIsNoWholeNumberAtOrAbove0CountsAs0AndIsNamedForTheLog)
{
    QTemporaryDir program;
    SetProgramFolder(program.path());
    const QString settings = GetMakerDataFolder() + "zjsettings.ini";
    struct TCase {
        const char* Text; // nullptr: no Organization line
        int Organization;
        bool Ignored;
    };
    // Spaces around a number are allowed, so "17 " is 17, and hexadecimal is too: 0x1F is 16 + 15
    // = 31. 99999999999 does not fit in an int and is set aside. An empty value counts as invalid
    // and is reported, while a missing line is simply 0 without a report.
    for (const TCase& c :
         {TCase{"-5", 0, true}, TCase{"-1", 0, true}, TCase{"LTA", 0, true}, TCase{"2.5", 0, true},
          TCase{"17 ", 17, false}, TCase{"", 0, true}, TCase{"99999999999", 0, true}, TCase{"0", 0, false},
          TCase{"31", 31, false}, TCase{"0x1F", 31, false}, TCase{nullptr, 0, false}}) {
        // The missing line is a null pointer, so it needs a text of its own for the trace.
        SCOPED_TRACE(c.Text ? c.Text : "(none)");
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Opening for writing alone empties the file, so nothing of the previous case remains.
        file.write(QByteArray("[MAIN]\nAllowCourtPlan=1\n") +
                   (c.Text ? QByteArray("Organization=") + c.Text + "\n" : QByteArray()));
        // Closed explicitly, because the object lives on to the end of the round and buffered text
        // might otherwise not be on disk when the settings are read.
        file.close();
        const TSettingsFileValues values = ReadSettingsFiles();
        EXPECT_EQ(values.Organization, c.Organization);
        EXPECT_TRUE(values.AllowCourtPlan) << "the other values are read as before";
        if (c.Ignored)
            EXPECT_EQ(values.IgnoredSettings,
                      QStringList({QStringLiteral("zjsettings.ini: Organization=%1 is not a whole number at or "
                                                  "above 0; organisation 0 is used")
                                       .arg(QLatin1String(c.Text).trimmed())}));
        else
            EXPECT_TRUE(values.IgnoredSettings.isEmpty()) << values.IgnoredSettings.join(" | ").toStdString();
    }
    QFile::remove(settings);
    SetProgramFolder(QString());
}
