// "Tournament Online": its pages by edition, the settings it reads with their defaults, the checks that keep
// a wrong value out of the file, the payment providers and the commands of its buttons.
#include "online/ui/Publish.h"

#include "foundation/Helpers.h"
#include "online/PublishTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/online/ui/OnlineDialogFixture.h"
#include "tests/support/RecordingOpener.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Builds the dialog on a tournament held in memory and works its controls directly, mostly without
// showing it. Tests set the edition, organisation, feature switches and settings first, because
// the dialog fills its lists and picks its defaults from them while it is constructed.
class PublishDialogTest : public OnlineDialogTest {
  protected:
    void SetUp() override
    {
        OnlineDialogTest::SetUp();
        // Switched on after the base setup and before a dialog is made, so the dialogs of these
        // tests start with the three features on.
        UseEarlyBird = true;
        UseWithdrawalDeadline = true;
        UseOnlineResults = true;
    }
    // Gives the entries in list order, so a comparison checks their sequence as well as their
    // presence.
    static QStringList Items(const QComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
    // Asks the tab widget and not the page, because a page of a dialog that was never shown
    // reports itself invisible whatever its tab does.
    static bool Visible(const TfrmPublish& dialog, QWidget* page)
    {
        return dialog.pcPublish->isTabVisible(dialog.pcPublish->indexOf(page));
    }
};

TEST_F(PublishDialogTest, TheFederationEditionsHideFivePages)
{
    for (const int edition : {5, 6, 7, 8, 0}) {
        ScopedEdition scoped(edition);
        TfrmPublish dialog;
        // Holds for the editions in this list, where 0 is the single general one.
        const bool federation = edition != 0;
        for (QWidget* page : {dialog.tsPayments, dialog.tsAvailability, dialog.tsRegulations, dialog.tsEvents,
                              dialog.tsOnlineEntry})
            EXPECT_EQ(Visible(dialog, page), !federation) << edition << page->objectName().toStdString();
        EXPECT_TRUE(Visible(dialog, dialog.tsGeneral)) << edition;
        EXPECT_TRUE(Visible(dialog, dialog.tsOnlineResults)) << edition;
        EXPECT_FALSE(Visible(dialog, dialog.tsFactsheet)) << edition;
        // The federation editions offer neither state nor club, and always show flags.
        QStringList options;
        for (int i = 0; i < dialog.lvDisplayOptions->count(); ++i)
            options << dialog.lvDisplayOptions->item(i)->text();
        EXPECT_EQ(options.contains("Show State"), !federation) << edition;
        EXPECT_EQ(options.contains("Show Club"), !federation) << edition;
        // "Show Flags" comes first in both kinds of edition. With nothing stored it is ticked for
        // the federation editions and clear for edition 0.
        EXPECT_EQ(dialog.lvDisplayOptions->item(0)->text(), "Show Flags");
        EXPECT_EQ(dialog.lvDisplayOptions->item(0)->checkState() == Qt::Checked, federation) << edition;
    }
}

// A file that never stored the choice: the dialog shows online results off, the choice the document sends.
TEST_F(PublishDialogTest, OnlineResultsNeverChosenShowOffAsTheyAreSent)
{
    ScopedEdition edition(0);
    // Getting the fallback -1 back proves that the setting is absent, which is the situation under
    // test.
    ASSERT_EQ(ReadSettingInteger("OnlineResults", -1), -1);
    TfrmPublish dialog;
    EXPECT_EQ(dialog.cbOnlineResults->currentText(), "Off");
    // Compares the list position with the function that supplies the choice for the document, so
    // screen and document cannot drift apart unnoticed.
    EXPECT_EQ(dialog.cbOnlineResults->currentIndex(), OnlineResultsChoice());
}

TEST_F(PublishDialogTest, AShortOnlineResultsPasswordWritesNothing)
{
    ScopedEdition edition(0);
    TfrmPublish dialog;
    Choose(dialog.cbOnlineResults, "On");
    // Seven characters, one short of the minimum of eight.
    dialog.edtOnlineResultsPassword->setText("1234567");
    // Counted before the attempt. An equal count afterwards shows that the refused store added no
    // setting, so the check comes before the writing.
    const int rows = SettingRows();
    EXPECT_FALSE(dialog.StoreSettings());
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"You have enabled online results, but your password should be at least 8 characters long."});
    EXPECT_EQ(SettingRows(), rows);

    // Eight characters pass; with online results off any password does.
    dialog.edtOnlineResultsPassword->setText("12345678");
    // The same dialog stores after a refusal, so correcting the field is enough.
    EXPECT_TRUE(dialog.StoreSettings());
    EXPECT_EQ(ReadSettingInteger("OnlineResults", -1), 1);
    Choose(dialog.cbOnlineResults, "Off");
    dialog.edtOnlineResultsPassword->clear();
    EXPECT_TRUE(dialog.StoreSettings());
    // The password is masked on the screen.
    EXPECT_EQ(dialog.edtOnlineResultsPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.edtPaypalCertificate->echoMode(), QLineEdit::Password);
}

TEST_F(PublishDialogTest, AllDaysNotAvailableStoresZero)
{
    ScopedEdition edition(0);
    // Three days give the choices 1 to 3 behind "All", which makes the position in the list equal
    // to the number stored.
    for (int d : {1, 2, 3}) {
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = EncodeDate(2026, 6, d);
    }
    WriteSettingInteger("MaxDaysNotAvailable", 2);
    // Online entry is off so that the checks on the entry dates cannot stop StoreSettings.
    WriteSettingInteger("OnlineEntry", 0);
    {
        TfrmPublish dialog;
        EXPECT_EQ(Items(dialog.cbMaxDaysNotAvailable), QStringList({"All", "1", "2", "3"}));
        EXPECT_EQ(dialog.cbMaxDaysNotAvailable->currentText(), "2");
        Choose(dialog.cbMaxDaysNotAvailable, "All");
        ASSERT_TRUE(dialog.StoreSettings());
    }
    // "All" is position 0 and is stored as 0. The fallback of -1 tells a stored zero from a
    // missing setting, and the second dialog reads that zero back as "All".
    EXPECT_EQ(ReadSettingInteger("MaxDaysNotAvailable", -1), 0);
    TfrmPublish again;
    EXPECT_EQ(again.cbMaxDaysNotAvailable->currentText(), "All");
}

TEST_F(PublishDialogTest, ChoosingIdealLocksSepaAtNone)
{
    ScopedEdition edition(0);
    // Organisation and switches come before the dialog, since they decide which payment methods it
    // offers.
    FTournament.FOrganization = KOrganizationKNLTB;
    UseIdeal = true;
    UseStripe = false;
    TfrmPublish dialog;
    EXPECT_EQ(Items(dialog.cbOnlinePaymentMethod), QStringList({"None", "iDEAL"}));
    // isHidden is used because the dialog is not on screen: it tells whether the control itself
    // was hidden, where isVisible would be false in either case.
    EXPECT_FALSE(dialog.cbSEPAIncasso->isHidden());
    // Set to something other than "None" first, so that the check after choosing iDEAL shows a
    // real reset.
    Choose(dialog.cbSEPAIncasso, "Required");
    Choose(dialog.cbOnlinePaymentMethod, "iDEAL");
    EXPECT_EQ(dialog.cbSEPAIncasso->currentText(), "None");
    EXPECT_FALSE(dialog.cbSEPAIncasso->isEnabled());
    EXPECT_EQ(dialog.cbCurrency->currentText(), "EUR");
    // Leaving iDEAL unlocks the list again; the lock lasts only as long as the provider is chosen.
    Choose(dialog.cbOnlinePaymentMethod, "None");
    EXPECT_TRUE(dialog.cbSEPAIncasso->isEnabled());
}

TEST_F(PublishDialogTest, LeavingCyberSourceRestoresEveryCurrencyAndKeepsTheChosenOne)
{
    ScopedEdition edition(0);
    FTournament.FOrganization = 106;
    TfrmPublish dialog;
    EXPECT_GT(dialog.cbCurrency->count(), 30);
    Choose(dialog.cbOnlinePaymentMethod, "CyberSource");
    // This provider narrows the list to two currencies but leaves the choice between them open.
    EXPECT_EQ(Items(dialog.cbCurrency), QStringList({"LBP", "USD"}));
    // USD is in the short list and in the full one, so it can survive the change of provider that
    // puts the 33 currencies back.
    Choose(dialog.cbCurrency, "USD");
    Choose(dialog.cbOnlinePaymentMethod, "Paypal");
    EXPECT_EQ(dialog.cbCurrency->count(), 33);
    EXPECT_EQ(dialog.cbCurrency->currentText(), "USD");
    EXPECT_TRUE(dialog.cbCurrency->isEnabled());
    EXPECT_FALSE(dialog.edtPaypalEmail->isHidden());
}

TEST_F(PublishDialogTest, ProvidersWithAFixedCurrencyLockTheList)
{
    ScopedEdition edition(0);
    // A null account marks a provider for which the account field stays hidden. Where a text is
    // given, the field is shown under that label.
    const struct {
        int organization;
        const char* provider;
        const char* currency;
        const char* account;
    } cases[] = {{99, "PayEx", "SEK", "Payex Merchant Account:"},
                 {64, "Paytrail", "EUR", "Paytrail Merchant ID:"},
                 {69, "GMO", "JPY", nullptr},
                 {84, "MTC", "MAD", nullptr},
                 {98, "Quickpay", "DKK", nullptr},
                 {108, "PayDollar", "HKD", nullptr}};
    for (const auto& c : cases) {
        // The provider is offered by organisation, so each case sets its organisation before
        // building a new dialog.
        FTournament.FOrganization = c.organization;
        TfrmPublish dialog;
        Choose(dialog.cbOnlinePaymentMethod, c.provider);
        EXPECT_EQ(dialog.cbCurrency->currentText(), c.currency) << c.provider;
        EXPECT_FALSE(dialog.cbCurrency->isEnabled()) << c.provider;
        EXPECT_EQ(!dialog.edtPaypalEmail->isHidden(), c.account != nullptr) << c.provider;
        if (c.account) {
            EXPECT_EQ(dialog.lblPaypalEmail->text(), c.account);
        }
    }
}

TEST_F(PublishDialogTest, AStoredMidnightIsAValueAndOnlyAnAbsentTimeTakesTheDefault)
{
    ScopedEdition edition(0);
    {
        TfrmPublish dialog;
        // With nothing stored, entry starts at midnight and ends at 23:59, and the withdrawal time
        // takes over the final entry time.
        EXPECT_EQ(dialog.edtStartEntryTime->text(), "00:00");
        EXPECT_EQ(dialog.edtFinalEntryTime->text(), "23:59");
        EXPECT_EQ(dialog.edtWithdrawalTime->text(), "23:59") << "the final entry time";
    }
    // Times are stored as a fraction of a day, so midnight is 0 and must not be taken for a
    // missing value. The withdrawal time is still absent and follows to 00:00.
    WriteSettingFloat("FinalEntryTime", 0);
    {
        TfrmPublish dialog;
        EXPECT_EQ(dialog.edtFinalEntryTime->text(), "00:00");
        EXPECT_EQ(dialog.edtWithdrawalTime->text(), "00:00");
    }
    // Now both are stored: 18:00, which is 0.75, and 0. The withdrawal time keeps its own midnight
    // and no longer follows the final entry time.
    WriteSettingFloat("FinalEntryTime", EncodeTime(18, 0, 0, 0));
    WriteSettingFloat("WithdrawalTime", 0);
    TfrmPublish dialog;
    EXPECT_EQ(dialog.edtFinalEntryTime->text(), "18:00");
    EXPECT_EQ(dialog.edtWithdrawalTime->text(), "00:00");
}

TEST_F(PublishDialogTest, ANegativeEarlyBirdAmountWritesNothing)
{
    ScopedEdition edition(0);
    TfrmPublish dialog;
    dialog.chkEarlyBird->setChecked(true);
    // A negative number and a text that is no number are refused with the same message.
    for (const char* amount : {"-5", "five"}) {
        dialog.edtEarlyBirdAmount->setText(amount);
        FPrompter->Messages.clear();
        const int rows = SettingRows();
        EXPECT_FALSE(dialog.StoreSettings()) << amount;
        EXPECT_EQ(FPrompter->Messages, QStringList{"Invalid early bird amount entered"}) << amount;
        EXPECT_EQ(SettingRows(), rows) << amount;
    }
    // The same dialog accepts a valid amount after the refusals, and the tick is stored along with
    // it.
    dialog.edtEarlyBirdAmount->setText("7.50");
    ASSERT_TRUE(dialog.StoreSettings());
    EXPECT_EQ(ReadSettingCurrency("EarlyBirdAmount", Currency()), Currency::FromDouble(7.5));
    EXPECT_TRUE(ReadSettingBool("SettingEarlyBirdEnabled", false));
}

TEST_F(PublishDialogTest, EntryDatesAreCheckedAgainstEachOtherAndTheFirstDay)
{
    ScopedEdition edition(0);
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 6, 10);
    TfrmPublish dialog;
    // 10 June less 14 days is 27 May.
    EXPECT_EQ(dialog.edtFinalEntry->date(), QDate(2026, 5, 27)) << "two weeks before the first day";
    Choose(dialog.cbOnlineEntry, "On");
    // These dates break four rules at once. The final entry on 11 June is before the start on 12
    // June, the withdrawal on 1 June is before the final entry, and both the start and the final
    // entry are after the first day, 10 June.
    dialog.edtStartEntry->setDate(QDate(2026, 6, 12));
    dialog.edtFinalEntry->setDate(QDate(2026, 6, 11));
    dialog.edtWithdrawal->setDate(QDate(2026, 6, 1));
    const int rows = SettingRows();
    EXPECT_FALSE(dialog.StoreSettings());
    // The complaints are gathered into one message, each ending in a carriage return, and not
    // shown one at a time.
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"The final entry date cannot be before the start entry date.\r"
                          "The withdraw date cannot be before the final entry date.\r"
                          "The start entry date cannot be after the start of the tournament.\r"
                          "The close entry date cannot be after the start of the tournament.\r"});
    EXPECT_EQ(SettingRows(), rows);
    // A refusal also brings the page with the dates to the front.
    EXPECT_EQ(dialog.pcPublish->currentWidget(), dialog.tsOnlineEntry);

    // With online entry off the dates are not checked; a start after the final entry date moves back to it.
    Choose(dialog.cbOnlineEntry, "Off");
    EXPECT_FALSE(dialog.edtStartEntry->isEnabled());
    FPrompter->Messages.clear();
    ASSERT_TRUE(dialog.StoreSettings());
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    // The start was 12 June and the final entry 11 June, so 11 June is stored as the start without
    // a message.
    EXPECT_EQ(ReadSettingFloat("StartEntry", 0), EncodeDate(2026, 6, 11));
    EXPECT_EQ(ReadSettingInteger("OnlineEntry", -1), 0);
}

TEST_F(PublishDialogTest, AnOfficialTournamentRequiresTheMemberID)
{
    ScopedEdition edition(0);
    FTournament.FTournamentType = 1;
    // The stored value says no, yet the tournament type wins: the box is ticked and locked.
    WriteSettingBool("OnlineMemberID", false);
    TfrmPublish dialog;
    EXPECT_TRUE(dialog.chkMemberID->isChecked());
    EXPECT_FALSE(dialog.chkMemberID->isEnabled());
}

TEST_F(PublishDialogTest, SepaCollectionOutsideTheDutchOrganisationsBecomesIdealOnce)
{
    ScopedEdition edition(0);
    FTournament.FOrganization = 5;
    UseIdeal = true;
    // The old setting is present before the dialog opens. Constructing the dialog does the
    // conversion and writes both settings; StoreSettings is not called in this test.
    WriteSettingInteger("OnlineSEPAIncasso", 1);
    {
        TfrmPublish dialog;
        // Asserted, because the next line reads the first message.
        ASSERT_EQ(FPrompter->Messages.size(), 1);
        EXPECT_TRUE(FPrompter->Messages[0].startsWith("LET OP!!!"));
        EXPECT_EQ(dialog.cbOnlinePaymentMethod->currentText(), "iDEAL");
    }
    EXPECT_EQ(ReadSettingInteger("OnlineSEPAIncasso", -1), 0);
    EXPECT_EQ(ReadSettingInteger("OnlinePaymentMethod", -1), 5);
    TfrmPublish again;
    // The count stays at one: with the old setting now 0, the second dialog has nothing to convert
    // and gives no notice.
    EXPECT_EQ(FPrompter->Messages.size(), 1);
}

TEST_F(PublishDialogTest, CloseStoresAndTheCloseBoxDoesNot)
{
    ScopedEdition edition(0);
    {
        TfrmPublish dialog;
        // Shown first, so that isVisible can tell afterwards whether the dialog was really closed.
        dialog.show();
        dialog.memDescription->setPlainText("Welcome");
        // This is the route of the window's close box. The text typed just before is dropped, as
        // the empty setting below shows.
        dialog.close();
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_TRUE(ReadSettingMemoString("PublishDescription").isEmpty());
    TfrmPublish dialog;
    dialog.show();
    dialog.memDescription->setPlainText("Welcome");
    dialog.btnClose->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ReadSettingMemoString("PublishDescription"), "Welcome");
    // Escape is the Close button's key.
    TfrmPublish escaped;
    escaped.show();
    escaped.memRegulations->setPlainText("Rule one");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Delivered straight to the dialog and handled before the call returns, so the test does not
    // depend on keyboard focus.
    QApplication::sendEvent(&escaped, &escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(ReadSettingMemoString("Regulations"), "Rule one");
}

TEST_F(PublishDialogTest, PublishWaitsForThePublicationAndTheDayListOpensTheDay)
{
    ScopedEdition edition(0);
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 6, 10);
    {
        TfrmPublish dialog;
        // No publication run is registered yet, and the button is disabled for that reason.
        EXPECT_FALSE(dialog.btnPublish->isEnabled());
    }
    int runs = 0;
    // Registered before the second dialog is built, which then finds the run and enables its
    // button.
    TScopedLauncher<TPublicationRunLauncher> run(PublicationRunName(), [&](TfrmPublish*) { ++runs; });
    QList<TTournamentDay*> opened;
    // Stands in for the day's properties dialog: it notes the day it was given, allows
    // availability on it and reports acceptance with true.
    TScopedLauncher<TDayPropertiesLauncher> properties(DayPropertiesName(), [&](QWidget*, TTournamentDay* d) {
        opened << d;
        d->FAllowAvailability = true;
        return true;
    });
    TfrmPublish dialog;
    ASSERT_TRUE(dialog.btnPublish->isEnabled());
    dialog.btnPublish->click();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(dialog.lvDay->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lvDay->topLevelItem(0)->text(1), "No");
    dialog.lvDay->setCurrentItem(dialog.lvDay->topLevelItem(0));
    emit dialog.lvDay->itemDoubleClicked(dialog.lvDay->topLevelItem(0), 0);
    EXPECT_EQ(opened, QList<TTournamentDay*>{day});
    // The row read "No" before the double click, so the list was refreshed from the day after the
    // launcher returned.
    EXPECT_EQ(dialog.lvDay->topLevelItem(0)->text(1), "Yes");
}

TEST_F(PublishDialogTest, TheInformationLinksOpenTheServicePagesOverHttps)
{
    ScopedEdition edition(0);
    ScopedOpener opener;
    TfrmPublish dialog;
    // The payment link follows the chosen provider, which gives paypal_en in the address; the
    // online results link has an address of its own.
    Choose(dialog.cbOnlinePaymentMethod, "Paypal");
    emit dialog.lblInfo->linkActivated(QStringLiteral("info"));
    emit dialog.lblInfoOnlineResults->linkActivated(QStringLiteral("info"));
    ASSERT_EQ(opener->Urls.size(), 2);
    EXPECT_EQ(opener->Urls[0].scheme(), "https");
    EXPECT_EQ(opener->Urls[0].path(), "/link/redirect.aspx");
    EXPECT_EQ(opener->Urls[0].query(), "id=paypal_en");
    EXPECT_EQ(opener->Urls[1].query(), "id=onlineresults_en");
}

TEST_F(PublishDialogTest, EventTicksAreSavedOnlyWhereTheyChanged)
{
    ScopedEdition edition(0);
    TEvent* open = FTournament.Events->Add();
    open->FName = "Open";
    // One event starts unticked and one ticked, so after ticking the first both end up the same
    // and only the save list shows which one was changed.
    open->FAllowOnlineEntry = false;
    TEvent* closed = FTournament.Events->Add();
    closed->FName = "Closed";
    closed->FAllowOnlineEntry = true;
    TEvent* child = FTournament.Events->Add();
    child->FName = "Child";
    child->FParentEvent = open;
    QList<TEvent*> saved;
    // Records each event the tournament is asked to save. It is set after the events are prepared,
    // so it sees only what the dialog does.
    FTournament.FOnSaveEvent = [&](TEvent* e) { saved << e; };
    TfrmPublish dialog;
    ASSERT_EQ(dialog.lvEvents->topLevelItemCount(), 2) << "events with a parent are left out";
    dialog.lvEvents->topLevelItem(0)->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(dialog.StoreSettings());
    EXPECT_EQ(saved, QList<TEvent*>{open});
    EXPECT_TRUE(open->FAllowOnlineEntry);
    EXPECT_TRUE(closed->FAllowOnlineEntry);
}

TEST_F(PublishDialogTest, OnlineEntryIsStoredAsItsNumberAndReadBackByPlaceWithoutSign)
{
    ScopedEdition edition(0);
    WriteSettingInteger("OnlineEntry", 0);
    // The sign is dropped and the rest is the position in the list. A stored -1 becomes position
    // 1, which is "On" without group entries and "Individual" with them; 2 is "Group".
    const struct {
        bool groups;
        int stored;
        const char* shown;
    } cases[] = {{false, -1, "On"}, {false, 0, "Off"}, {true, 2, "Group"}, {true, -1, "Individual"}};
    for (const auto& c : cases) {
        // Set before the dialog is built, as it decides which entries the list holds.
        UseGroupEntries = c.groups;
        WriteSettingInteger("OnlineEntry", c.stored);
        TfrmPublish dialog;
        EXPECT_EQ(dialog.cbOnlineEntry->currentText(), c.shown) << c.stored;
        ASSERT_TRUE(dialog.StoreSettings());
        // Storing without a change writes the number without its sign, so -1 comes back as 1. The
        // fallback -9 is none of the expected values and would expose a missing setting.
        EXPECT_EQ(ReadSettingInteger("OnlineEntry", -9), std::abs(c.stored)) << c.stored;
    }
}

TEST_F(PublishDialogTest, DontCountUntilStoresTheDaysDate)
{
    ScopedEdition edition(0);
    WriteSettingInteger("OnlineEntry", 0);
    for (int d : {3, 4}) {
        TTournamentDay* day = FTournament.TournamentDays->Add();
        // The days carry a time of 9:00, so the date stored later can be told from the day's full
        // value.
        day->FDate = EncodeDate(2026, 7, d) + EncodeTime(9, 0, 0, 0);
    }
    {
        TfrmPublish dialog;
        EXPECT_EQ(dialog.cbFreeUntil->currentText(), "None");
        ASSERT_EQ(dialog.cbFreeUntil->count(), 3);
        // Position 0 is "None", so position 2 is the second day, 4 July.
        dialog.cbFreeUntil->setCurrentIndex(2);
        ASSERT_TRUE(dialog.StoreSettings());
    }
    // Only the date is stored, without the 9:00. The next dialog must therefore match days by date
    // alone to find position 2 again.
    EXPECT_EQ(ReadSettingFloat("AvailabilityFreeUntil", -1), EncodeDate(2026, 7, 4));
    {
        TfrmPublish dialog;
        EXPECT_EQ(dialog.cbFreeUntil->currentIndex(), 2);
    }
    // A date of no tournament day selects "None".
    WriteSettingFloat("AvailabilityFreeUntil", EncodeDate(2026, 8, 1));
    TfrmPublish dialog;
    EXPECT_EQ(dialog.cbFreeUntil->currentText(), "None");
}

TEST_F(PublishDialogTest, TennisAustraliaIsAskedAboutAWithdrawalOnTheFinalEntryDay)
{
    ScopedEdition edition(0);
    FTournament.FOrganization = KOrganizationTennisAustralia;
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 6, 10);
    TfrmPublish dialog;
    // A single provider is offered and locked, and it brings its currency with it.
    EXPECT_EQ(Items(dialog.cbOnlinePaymentMethod), QStringList{"Stripe"});
    EXPECT_FALSE(dialog.cbOnlinePaymentMethod->isEnabled());
    EXPECT_EQ(dialog.cbCurrency->currentText(), "AUD");
    EXPECT_TRUE(dialog.cbOnlineEntry->isHidden());
    // The list is hidden for this organisation but still holds the choice, so online entry is
    // switched on through its position.
    dialog.cbOnlineEntry->setCurrentIndex(1);
    // Start, final entry and withdrawal are in order and before 10 June, so the date rules pass
    // and only the question about equal dates remains.
    dialog.edtStartEntry->setDate(QDate(2026, 5, 1));
    dialog.edtFinalEntry->setDate(QDate(2026, 5, 20));
    dialog.edtWithdrawal->setDate(QDate(2026, 5, 20));
    dialog.edtWithdrawalTime->setText("23:59");
    // Answering no counts as a refusal: StoreSettings returns false and adds no setting. With yes,
    // the same dates are accepted.
    FPrompter->Answers = {mrNo};
    const int rows = SettingRows();
    EXPECT_FALSE(dialog.StoreSettings());
    EXPECT_EQ(FPrompter->Messages, QStringList{"Your withdrawal date is the same as the final entry date. Are you "
                                               "sure you want to publish now?"});
    EXPECT_EQ(SettingRows(), rows);
    FPrompter->Answers = {mrYes};
    EXPECT_TRUE(dialog.StoreSettings());
}

} // namespace
