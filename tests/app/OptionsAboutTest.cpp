/*
 * Checks the options dialog and the command that opens it, the about box, and the version report
 * on a program file. The option tests put values into the shared Configuration(), make a dialog
 * that reads them, work its widgets and compare what is stored after the click. Since those values
 * outlive a test, a snapshot taken in SetUp puts them back and saves them. Where a command opens a
 * modal dialog, a timer queued before Execute answers it. The version tests compare texts with the
 * version block of the running program, and one plants a changed block in a copy of the program
 * file.
 */
#include "app/extras/About.h"
#include "app/window/Main.h"
#include "app/extras/Options.h"
#include "app/window/OverviewPage.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "foundation/VersionInfo.h"
#include "platform/system/Edition.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/matches/MatchRowDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Compared as a whole with the prompter's message, so the line ends and blanks count too.
const char* const CountryCodeError =
    "Please enter a correct country code.\r\nCountry codes can not start with a 0\r\nExample: 1 is USA, 31 is "
    "Netherlands,44 is UK, 61 is Australia";

// Pages an edition does not offer are hidden but remain in the tab control, so each has to be
// asked whether it is visible. The titles come in tab order.
QStringList VisiblePages(const TfrmOptions& options)
{
    QStringList pages;
    for (int i = 0; i < options.PageControl1->count(); ++i)
        if (options.PageControl1->isTabVisible(i))
            pages << options.PageControl1->tabText(i);
    return pages;
}

// The options the dialog and the command change, put back (and stored again) when it goes.
class TOptionsSnapshot {
  public:
    TOptionsSnapshot()
    {
        // Each table entry is a pointer to a member, and c.*m reads that member of the
        // configuration. The values are added in table order, so value i of a list belongs to
        // entry i of its table.
        TConfiguration& c = Configuration();
        for (QString TConfiguration::*m : kTexts)
            FTexts << c.*m;
        for (int TConfiguration::*m : kNumbers)
            FNumbers << c.*m;
        for (bool TConfiguration::*m : kSwitches)
            FSwitches << c.*m;
        for (TColor TConfiguration::*m : kColours)
            FColours << c.*m;
    }
    ~TOptionsSnapshot()
    {
        // The same tables are walked by index, which puts each value back into the member it came
        // from.
        TConfiguration& c = Configuration();
        for (int i = 0; i < FTexts.size(); ++i)
            c.*kTexts[i] = FTexts[i];
        for (int i = 0; i < FNumbers.size(); ++i)
            c.*kNumbers[i] = FNumbers[i];
        for (int i = 0; i < FSwitches.size(); ++i)
            c.*kSwitches[i] = FSwitches[i];
        for (int i = 0; i < FColours.size(); ++i)
            c.*kColours[i] = FColours[i];
        // Clicking OK in a test stores the options, so putting them back in memory is not enough:
        // a later Load would bring the test's values back.
        c.Save();
    }
    // A copy would put the options back and save them a second time, at a moment of its own.
    TOptionsSnapshot(const TOptionsSnapshot&) = delete;
    TOptionsSnapshot& operator=(const TOptionsSnapshot&) = delete;

  private:
    using C = TConfiguration;
    // The type of a member pointer includes the type of the member, hence one table for each type.
    // An option that is not in a table is not put back, so a test that changes another option
    // needs it added here.
    static constexpr QString C::*kTexts[] = {
        &C::TournamentFolder,    &C::BackupFolder, &C::Tournament1,         &C::TournamentFileName1, &C::Tournament2,
        &C::TournamentFileName2, &C::Tournament3,  &C::TournamentFileName3, &C::CountryCode,         &C::PhonePrefix,
        &C::PhoneComport,        &C::ProxyAddress, &C::ProxyPort,           &C::FromEmail,           &C::MailServer,
        &C::MailAccount,         &C::MailPassword,
    };
    static constexpr int C::*kNumbers[] = {&C::DatumDisplay, &C::TimeFormat,     &C::ScoreSheetShading,
                                           &C::NaamDisplay,  &C::LastNameFormat, &C::FirstNameFormat,
                                           &C::EmailMethod,  &C::MailPort};
    static constexpr bool C::*kSwitches[] = {&C::SetScreenSize,   &C::WColWidths,     &C::MatchLine,
                                             &C::ShowMatchColors, &C::ShowMatchFlags, &C::ShowMatchSearch,
                                             &C::UseProxy,        &C::MailSSL,        &C::MailLogin};
    static constexpr TColor C::*kColours[] = {
        &C::clWedstrijdPL,  &C::clWedstrijdPLS, &C::clWedstrijdNW,  &C::clWedstrijdNWS, &C::clWedstrijdWS,
        &C::clWedstrijdWSS, &C::clWedstrijdAW,  &C::clWedstrijdAWS, &C::clWedstrijdBT,
    };
    // The saved values, index for index with kTexts; the three lists below go with their tables in
    // the same way.
    QStringList FTexts;
    QList<int> FNumbers;
    QList<bool> FSwitches;
    QList<TColor> FColours;
};

// The options as the tests start them: stored values that differ from what the dialog would store.
class OptionsTest : public MainWindowTest {
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Taken before the first option is changed, or the test's own values would be the ones put
        // back.
        FSnapshot = std::make_unique<TOptionsSnapshot>();
        TConfiguration& options = Configuration();
        // A folder that does not exist shows whether the General page was stored: it stays as it
        // is when the page is hidden, and gives way to the default folder when the page is stored.
        options.TournamentFolder = QStringLiteral("/no/such/folder");
        options.CountryCode = QStringLiteral("44");
        options.DatumDisplay = 1;
        options.MailLogin = false;
        options.MailSSL = false;
        options.UseProxy = false;
    }
    void TearDown() override
    {
        // The snapshot goes first because the two display styles below are set from the options it
        // puts back.
        FSnapshot.reset();
        // The styles are variables of their own beside the configuration, and the tests change
        // them too: one sets the date style to 7.
        DateDisplayStyle = uint8_t(Configuration().DatumDisplay);
        TimeDisplayStyle = uint8_t(Configuration().TimeFormat);
        MainWindowTest::TearDown();
    }
    std::unique_ptr<TOptionsSnapshot> FSnapshot;
    // Stands for the whole test and keeps the messages in a list, where the tests read them.
    ScopedPrompter FPrompter;
};

TEST_F(OptionsTest, TheSeniorsEditionShowsOnlyTheInternetPageAndStoresOnlyProxyAndMail)
{
    // In force before the dialog is made, which shows its pages by the edition.
    ScopedEdition edition(6);
    TfrmOptions options;
    EXPECT_EQ(VisiblePages(options), QStringList({"Internet"}));
    // The dialog must also open on the one visible page, not on a hidden one.
    EXPECT_EQ(options.PageControl1->currentWidget(), options.TabSheet4);
    EXPECT_EQ(options.edtMailPassword->echoMode(), QLineEdit::Password);
    // The proxy boxes follow their switch.
    EXPECT_FALSE(options.edtProxyAddress->isEnabled());
    options.cbUseProxy->setChecked(true);
    EXPECT_TRUE(options.edtProxyAddress->isEnabled());
    options.edtProxyAddress->setText(QStringLiteral("proxy.example"));
    options.edtProxyPort->setText(QStringLiteral("8080"));
    options.edtMailServer->setText(QStringLiteral("smtp.example"));
    // A port that is no number is stored as the standard one.
    options.edtMailPort->setText(QStringLiteral("x"));
    options.btnOK->click();
    EXPECT_EQ(options.result(), QDialog::Accepted);
    // A reference to the live configuration, so the checks below see what OK has just stored.
    const TConfiguration& stored = Configuration();
    EXPECT_TRUE(stored.UseProxy);
    EXPECT_EQ(stored.ProxyAddress, QStringLiteral("proxy.example"));
    EXPECT_EQ(stored.ProxyPort, QStringLiteral("8080"));
    EXPECT_EQ(stored.MailServer, QStringLiteral("smtp.example"));
    EXPECT_EQ(stored.MailPort, 25);
    // The pages not shown keep their values.
    EXPECT_EQ(stored.TournamentFolder, QStringLiteral("/no/such/folder"));
    EXPECT_EQ(stored.CountryCode, QStringLiteral("44"));
    EXPECT_EQ(stored.DatumDisplay, 1);
}

TEST_F(OptionsTest, ACountryCodeStartingWithZeroKeepsTheDialogOpen)
{
    ScopedEdition edition(0);
    TfrmOptions options;
    EXPECT_EQ(VisiblePages(options), QStringList({"General", "Player Names", "Match Colors", "Internet"}));
    EXPECT_EQ(options.edtCountryCode->text(), QStringLiteral("44"));
    options.edtCountryCode->setText(QStringLiteral("031"));
    options.btnOK->click();
    // One message for the one refused click.
    EXPECT_EQ(FPrompter->Messages, QStringList({QLatin1String(CountryCodeError)}));
    // The result is still the 0 it had before the click, and the stored code is still 44: the
    // refused code was not written. The same dialog can then be corrected and accepted.
    EXPECT_EQ(options.result(), 0);
    EXPECT_EQ(Configuration().CountryCode, QStringLiteral("44"));
    options.edtCountryCode->setText(QStringLiteral("31"));
    options.btnOK->click();
    EXPECT_EQ(options.result(), QDialog::Accepted);
    EXPECT_EQ(Configuration().CountryCode, QStringLiteral("31"));
    // A folder that does not exist becomes the documents' tournament folder.
    EXPECT_EQ(Configuration().TournamentFolder, DefaultTournamentFolder());
    // Unlike the folder set in SetUp, the one now stored exists on disk.
    EXPECT_TRUE(QFileInfo(Configuration().TournamentFolder).isDir());
}

TEST_F(OptionsTest, AFormatWithoutAChoiceKeepsTheStoredValue)
{
    ScopedEdition edition(0);
    // With 3 stored, the box has no such item and shows none (-1). Clicking OK then leaves 3 in
    // place and does not store the -1. With 1 stored, item 1 is shown and stored again. In the
    // last case the stored 3 again shows nothing, but item 2 is chosen, so 2 is stored.
    struct TCase {
        int Stored;
        int Shown;  // -1: no item
        int Chosen; // -1: none chosen
        int Kept;
    } cases[] = {
        {3, -1, -1, 3},
        {1, 1, -1, 1},
        {3, -1, 2, 2},
    };
    for (const TCase& c : cases) {
        // Gives each case its own number in a failure message: 29, 9 and 32. The stored value
        // alone would not do, since 3 occurs twice.
        SCOPED_TRACE(c.Stored * 10 + c.Chosen);
        // Both options are set before the dialog is made, because it chooses the items of its
        // boxes from them.
        Configuration().DatumDisplay = c.Stored;
        Configuration().TimeFormat = c.Stored;
        TfrmOptions options;
        EXPECT_EQ(options.cbDatumDisplay->currentIndex(), c.Shown);
        EXPECT_EQ(options.cbTimeFormat->currentIndex(), c.Shown);
        if (c.Chosen >= 0) {
            options.cbDatumDisplay->setCurrentIndex(c.Chosen);
            options.cbTimeFormat->setCurrentIndex(c.Chosen);
        }
        options.btnOK->click();
        EXPECT_EQ(Configuration().DatumDisplay, c.Kept);
        EXPECT_EQ(Configuration().TimeFormat, c.Kept);
        // OK also brings the running program's date style in line with the stored option.
        EXPECT_EQ(DateDisplayStyle, c.Kept);
    }
}

TEST_F(OptionsTest, UncheckingAuthenticationEmptiesAccountAndPassword)
{
    // The account data is in place before the dialog is made, so the boxes start enabled and
    // filled.
    Configuration().MailLogin = true;
    Configuration().MailAccount = QStringLiteral("ann");
    Configuration().MailPassword = QStringLiteral("s3cret");
    TfrmOptions options;
    EXPECT_TRUE(options.edtMailAccount->isEnabled());
    EXPECT_EQ(options.edtMailAccount->text(), QStringLiteral("ann"));
    EXPECT_EQ(options.edtMailPassword->text(), QStringLiteral("s3cret"));
    // Unticking works on the boxes at once: they are disabled and the account is emptied before OK
    // is clicked. What OK then stores is empty, so the old account data does not stay behind in
    // the options.
    options.cbMailLogin->setChecked(false);
    EXPECT_FALSE(options.edtMailAccount->isEnabled());
    EXPECT_FALSE(options.edtMailPassword->isEnabled());
    EXPECT_TRUE(options.edtMailAccount->text().isEmpty());
    options.btnOK->click();
    EXPECT_FALSE(Configuration().MailLogin);
    EXPECT_TRUE(Configuration().MailAccount.isEmpty());
    EXPECT_TRUE(Configuration().MailPassword.isEmpty());
}

TEST_F(OptionsTest, OnlySMTPShowsTheServerPanel)
{
    // The stored method is the index in the box: 2 selects the third item here, and index 1,
    // chosen further down, is stored as 1.
    Configuration().EmailMethod = 2;
    TfrmOptions options;
    EXPECT_EQ(options.cbEmailMethod->currentText(), QStringLiteral("Office 365 : Hotmail/Outlook/Live"));
    // The dialog is not shown in this test, so isVisible would be false for the panel in any case.
    // isHidden tells whether the dialog itself has hidden it.
    EXPECT_TRUE(options.pnlSMTP->isHidden());
    options.cbEmailMethod->setCurrentIndex(0);
    EXPECT_FALSE(options.pnlSMTP->isHidden());
    options.cbEmailMethod->setCurrentIndex(1);
    options.btnOK->click();
    EXPECT_EQ(Configuration().EmailMethod, 1);
}

TEST_F(OptionsTest, EncryptionWithoutSupportIsUncheckedAndTheHelpPageOpens)
{
    ScopedOpener opener;
    // The dialog asks a replaceable function whether encryption is available. The real one is
    // kept, to be put back below.
    const std::function<bool()> saved = TfrmOptions::SslAvailable();
    TfrmOptions::SslAvailable() = [] { return false; };
    TfrmOptions options;
    // The tick is handled at once: the dialog finds no support, gives the message, opens the help
    // page and takes the tick away.
    options.cbMailSSL->setChecked(true);
    // Put back before the first check. The last tick of this test then asks the real function, so
    // that check needs encryption support where the test runs.
    TfrmOptions::SslAvailable() = saved;
    EXPECT_FALSE(options.cbMailSSL->isChecked());
    EXPECT_EQ(FPrompter->Messages,
              QStringList({QStringLiteral("The SSL add-on files are missing. Please check the online FAQ.")}));
    options.btnSSLHelp->click();
    // Two openings of the same address: the first came with the refused tick, the second with the
    // help button.
    EXPECT_EQ(opener->Urls, QList<QUrl>({QUrl(TfrmOptions::SslHelpAddress()), QUrl(TfrmOptions::SslHelpAddress())}));
    EXPECT_TRUE(TfrmOptions::SslHelpAddress().endsWith(QStringLiteral("/link/redirect.aspx?id=sslmail")));
    // With support the box stays checked.
    options.cbMailSSL->setChecked(true);
    EXPECT_TRUE(options.cbMailSSL->isChecked());
}

TEST_F(OptionsTest, DefaultResetsTheColoursButThoseOfPlayersOnCourt)
{
    ScopedEdition edition(0);
    TConfiguration& stored = Configuration();
    // Grey is none of the default colours checked below, so a colour that is still grey was not
    // reset.
    const TColor grey = RGB(128, 128, 128);
    for (TColor* colour : {&stored.clWedstrijdPL, &stored.clWedstrijdPLS, &stored.clWedstrijdNW, &stored.clWedstrijdNWS,
                           &stored.clWedstrijdWS, &stored.clWedstrijdWSS, &stored.clWedstrijdAW, &stored.clWedstrijdAWS,
                           &stored.clWedstrijdBT})
        *colour = grey;
    stored.SetScreenSize = true;
    TfrmOptions options;
    EXPECT_TRUE(options.cbSetScreenSize->isChecked());
    // The sample shows the dialog's own copy of the colour, which started from the stored one.
    EXPECT_EQ(options.SampleColor("clWedstrijdNW"), grey);
    options.btnDefault->click();
    // Nothing is stored before OK.
    EXPECT_EQ(stored.clWedstrijdNW, grey);
    // OK stores the colours as the button left them. The first two, for players on court, are
    // still grey; the other seven have their defaults.
    options.btnOK->click();
    EXPECT_EQ(stored.clWedstrijdPL, grey);
    EXPECT_EQ(stored.clWedstrijdPLS, grey);
    EXPECT_EQ(stored.clWedstrijdNW, RGB(0, 0, 255));
    EXPECT_EQ(stored.clWedstrijdNWS, RGB(0, 255, 255));
    EXPECT_EQ(stored.clWedstrijdWS, RGB(0, 128, 0));
    EXPECT_EQ(stored.clWedstrijdWSS, RGB(0, 255, 0));
    EXPECT_EQ(stored.clWedstrijdAW, RGB(0, 0, 0));
    EXPECT_EQ(stored.clWedstrijdAWS, RGB(255, 255, 255));
    EXPECT_EQ(stored.clWedstrijdBT, RGB(255, 0, 0));
    // The button resets the General page's screen size option as well, which was switched on above
    // for this check.
    EXPECT_FALSE(stored.SetScreenSize);
}

TEST_F(OptionsTest, BrowseAsksTheChooserForAFolder)
{
    ScopedEdition edition(0);
    QTemporaryDir chosen;
    ScopedFileChooser chooser;
    // One answer for two requests: the first gets the folder, and the second finds no answer left,
    // which counts as cancelled.
    chooser->Answers.push_back(chosen.path());
    TfrmOptions options;
    options.btnBrowseBackupFolder->click();
    ASSERT_EQ(chooser->Requests.size(), 1);
    EXPECT_EQ(chooser->Requests[0].Kind, QStringLiteral("folder"));
    EXPECT_EQ(options.edtBackupFolder->text(), chosen.path());
    // Cancelled: the box keeps its text.
    options.btnBrowseBackupFolder->click();
    EXPECT_EQ(options.edtBackupFolder->text(), chosen.path());
    options.btnOK->click();
    EXPECT_EQ(Configuration().BackupFolder, chosen.path());
}

TEST_F(OptionsTest, TheCommandAppliesTheOptionsAlsoAfterCancel)
{
    QTemporaryDir dir;
    const QString recent = dir.filePath(QStringLiteral("recent.zj"));
    // Creates the file, so that the recent tournament added below is one that exists on disk.
    QFile(recent).open(QIODevice::WriteOnly);
    QAction* find = Window->findChild<QAction*>(QStringLiteral("dxBarBtnSearchMatch"));
    ASSERT_NE(find, nullptr);
    // Changed behind the window's back: the command applies them, whichever button closes the dialog.
    Configuration().ShowMatchSearch = !find->isChecked();
    Configuration().AddRecentFile(QStringLiteral("Changed Meanwhile"), recent);
    // Differs from the date option, which SetUp put at 1. The two can agree afterwards only if the
    // command applied the option.
    DateDisplayStyle = 7;
    QString shownPage;
    bool modal = false;
    // Queued before Execute, as that call does not return while the dialog is open; the timer
    // fires in the dialog's own event loop. If another window were the modal one, the cast would
    // give null, "modal" would stay false and the check below would fail.
    QTimer::singleShot(0, [&] {
        if (auto* options = qobject_cast<TfrmOptions*>(QApplication::activeModalWidget())) {
            modal = options->isModal();
            shownPage = options->PageControl1->tabText(options->PageControl1->currentIndex());
            options->btnCancel->click();
        }
    });
    EXPECT_TRUE(Action("ExtraOptions")->Execute());
    EXPECT_TRUE(modal);
    EXPECT_EQ(shownPage, QStringLiteral("Internet"));
    // The option was set to the opposite of the button's state, so their agreement proves that the
    // button was changed although the dialog was cancelled.
    EXPECT_EQ(find->isChecked(), Configuration().ShowMatchSearch);
    EXPECT_EQ(DateDisplayStyle, Configuration().DatumDisplay);
    EXPECT_TRUE(Window->OverviewPage()->HTMLViewer1->PageText().contains(QStringLiteral("Changed Meanwhile")));
}

TEST_F(OptionsTest, TheStatusSquaresChosenInTheOptionsShowAfterTheNextStart)
{
    // The general edition offers the "Match Colors" page.
    ScopedEdition general(0);
    // Both directions are run, each from the opposite value, so that neither passes on an option
    // that was right from the start.
    for (const bool shown : {true, false}) {
        Configuration().ShowMatchColors = !shown;
        bool offered = false;
        QTimer::singleShot(0, [&] {
            if (auto* options = qobject_cast<TfrmOptions*>(QApplication::activeModalWidget())) {
                // Asked because a box on a hidden page can be ticked from code as well; without
                // this the test would pass on a page the user cannot reach.
                offered = options->PageControl1->isTabVisible(options->PageControl1->indexOf(options->TabMatchColors));
                options->cbShowMatchColors->setChecked(shown);
                options->btnOK->click();
            }
        });
        EXPECT_TRUE(Action("ExtraOptions")->Execute());
        EXPECT_TRUE(offered);
        // The next start reads the options again; the match lists paint by them.
        Configuration().Load(Configuration().SportName);
        // The first check is on what was stored and read back, the second on the settings the
        // match lists paint with.
        EXPECT_EQ(Configuration().ShowMatchColors, shown);
        EXPECT_EQ(CurrentMatchPaintSettings().ShowMatchColors, shown);
    }
}

TEST_F(MainWindowTest, AboutNamesTheProductAndReadsTheProgramsVersionBlock)
{
    QString caption;
    QString version;
    QSize size;
    QSize picture;
    // The texts and sizes are copied out while the box is open, since Execute returns after it has
    // closed.
    QTimer::singleShot(0, [&] {
        if (auto* about = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget())) {
            caption = about->windowTitle();
            version = about->lblVersion->text();
            size = about->size();
            picture = about->Image1->pixmap().size();
            about->close();
        }
    });
    EXPECT_TRUE(Action("HelpAbout")->Execute());
    EXPECT_EQ(caption, QStringLiteral("About QVF Masters Brackora"));
    // The expected line is built from the program's own block, so a new build number does not
    // break the test. The start of the version is checked separately against 2025.3.
    const TVSFixedFileInfo& block = ProgramFixedFileInfo();
    EXPECT_EQ(version, QStringLiteral("Version %1 (%2)").arg(FileVersionText(block), BuildTimeText(block)));
    EXPECT_TRUE(version.startsWith(QStringLiteral("Version 2025.3."))) << version.toStdString();
    // The window is exactly as large as its picture, with no margin around it.
    EXPECT_EQ(size, picture);
    EXPECT_EQ(picture, QSize(400, 300));

    // A program file without a version block leaves the version empty.
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QFile file(plain);
    file.open(QIODevice::WriteOnly);
    // Two hundred equal bytes hold nothing that could be read as a version block.
    file.write(QByteArray(200, 'x'));
    file.close();
    // The second argument names the file to read the version from, here in place of the program's
    // own.
    TfrmAbout without(Window.get(), plain);
    EXPECT_TRUE(without.lblVersion->text().isEmpty());
    EXPECT_TRUE(without.lblCopyright->text().endsWith(QStringLiteral("-2025 Orvane Lumetry")));
}

TEST(About, TheVersionReportSaysTheProgramsLineOrWhyItHasNone)
{
    // The build time is written with a month name, so fixed format settings keep the texts
    // independent of the machine's locale.
    ScopedFormatSettings fs(TFormatSettings::Invariant());
    const TVSFixedFileInfo& block = ProgramFixedFileInfo();
    const QString line = QStringLiteral("Version %1 (%2)").arg(FileVersionText(block), BuildTimeText(block));
    // Returns the exit code and splits what was said from what was complained. Both strings are
    // cleared first because the streams append to them, and the text of an earlier call would
    // remain.
    const auto report = [](const QString& file, QString& said, QString& complained) {
        said.clear();
        complained.clear();
        QTextStream out(&said);
        QTextStream err(&complained);
        return ReportProgramVersion(file, out, err);
    };
    QString said, complained;
    EXPECT_EQ(report(ProgramVersionFileName(), said, complained), 0);
    EXPECT_EQ(said, line + "\n");
    EXPECT_TRUE(complained.isEmpty()) << complained.toStdString();
    EXPECT_EQ(ProgramVersionLine(ProgramVersionFileName()), line);

    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(200, 'x'));
    file.close();
    // A failure gives code 1, leaves the normal output empty and writes the reason to the error
    // output. A caller can thus tell the cases apart by the code alone.
    EXPECT_EQ(report(plain, said, complained), 1);
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(complained, QStringLiteral("No version block was found in %1.\n").arg(plain));
    EXPECT_TRUE(ProgramVersionLine(plain).isEmpty());

    // A program file whose block is not the one this program was built with: what a reader that takes
    // other bytes for the block would give.
    QFile own(ProgramVersionFileName());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    QByteArray program = own.readAll();
    // The block's bytes as they lie in memory, which is also how they stand in the program file;
    // that is what lets the search below find them.
    const QByteArray bytes(reinterpret_cast<const char*>(&block), sizeof block);
    const qsizetype at = program.indexOf(bytes);
    // A search without a result gives -1, and a replacement at that place would mean nothing, so
    // the test stops here.
    ASSERT_GE(at, 0);
    TVSFixedFileInfo other = block;
    // The high half is the first number of the version and the low half the second: 1 and 2 give
    // "1.2". The rest of the block stays as it was.
    other.dwFileVersionMS = (1u << 16) | 2u;
    // The new block has the same size as the old one, so all that follows it in the file keeps its
    // place.
    program.replace(at, sizeof other, QByteArray(reinterpret_cast<const char*>(&other), sizeof other));
    const QString copy = dir.filePath(QStringLiteral("zj"));
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::WriteOnly));
    copied.write(program);
    copied.close();
    EXPECT_EQ(report(copy, said, complained), 1);
    EXPECT_TRUE(said.isEmpty());
    // The complaint has to name both versions, the 1.2 found in the file and the one this program
    // was built with, so the reader can see how they differ.
    EXPECT_TRUE(complained.contains(QStringLiteral("(Version 1.2.")) && complained.contains("(" + line + ")"))
        << complained.toStdString();
}

TEST(About, BuildTimeCountsDaysFrom2000AndTwoSecondSteps)
{
    TVSFixedFileInfo info;
    // Each field packs two numbers of 16 bits. This one holds 2025 and 3, the next 9485 and 18566,
    // and the version text lists the four in that order.
    info.dwFileVersionMS = (2025u << 16) | 3u;
    info.dwFileVersionLS = (9485u << 16) | 18566u;
    EXPECT_EQ(FileVersionText(info), QStringLiteral("2025.3.9485.18566"));
    // From 1 January 2000 to 1 January 2025 is 9132 days, so day 9485 lies 353 days further on, at
    // 20 December 2025. The last number counts steps of two seconds: 18566 is 37132 seconds, or
    // 10:18:52, and the text leaves out the seconds.
    EXPECT_EQ(BuildTimeText(info), QStringLiteral("20-Dec-2025 10:18"));
}
} // namespace
