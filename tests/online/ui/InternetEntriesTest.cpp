// The online entries wizard against the online service's stand-in: the seven lists the reply is sorted into,
// the ticks and colours, the paid test, the take-in of the ticked items, and the sign-in download.
#include "online/ui/InternetEntries.h"

#include "database/DatamodSettings.h"
#include "online/HttpsTransfer.h"
#include "online/SyncDump.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/ProgressBar.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/online/OnlineEntryFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/SyncServiceHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {
using namespace reply;

// A registration and an ordinary entrant travel in the same Result group; what tells them apart is
// inside the record.
QByteArray ReplyBytes(std::initializer_list<QString> records)
{
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            Join(records) + QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// An entrant record with one event line.
QString Entrant(int onlineID, const QString& memberID, const QString& last, const QString& first,
                std::initializer_list<QString> more = {}, const QString& eventCode = QStringLiteral("R-MS"))
{
    // The entry date equals the one StoreOnlinePlayer writes, so a stored player and his record
    // agree on it. The event line has ID 0 and is found by its remote code. Extra fields come
    // last, which lets a test add a status, a collection or payments to an otherwise ordinary
    // entrant.
    return Record({I("OnlineEntryID", onlineID), S("MemberID", memberID), S("LastName", last), S("FirstName", first),
                   I("GenderID", 1), D("EntryDate", 2026, 5, 1, 10, 0),
                   G("Events", {Line({I("ID", 0), S("RemoteCode", eventCode)})}), Join(more)});
}

// The amount is passed as text, as it stands in the reply. The time is fixed, so that two payments
// made here with the same amount differ in their code and nothing else.
QString Payment(const QString& code, const QString& amount)
{
    return Line({I("PaymentProviderID", 2), F("Amount", amount), S("TransactionCode", code),
                 D("TimeStamp", 2026, 5, 1, 10, 0)});
}

class InternetEntriesTest : public OnlineEntryTest {
  protected:
    void SetUp() override
    {
        OnlineEntryTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        FData.emplace(FDir.path());
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        FSavedBase = SyncBaseAddress();
        SetSyncBaseAddress(FHttps->BaseUrl());
        // The wizard does not pick up for a tournament without a site code, so the fixture
        // provides one and a single test clears it again.
        WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("T-9"));
    }
    void TearDown() override
    {
        SetSyncBaseAddress(FSavedBase);
        SetTrustedCertificateFile(QString());
        FHttps.reset();
        FData.reset();
        OnlineEntryTest::TearDown();
    }
    // The wizard after "Next >" on its first page, with the reply given.
    std::unique_ptr<TfrmInternetEntries> Pickup(std::initializer_list<QString> records)
    {
        // The reply has to be in place before the click, since the click itself sends the request
        // and sorts the answer.
        FService.SetReply(QString::fromLatin1(OnlineEntriesAction), ReplyBytes(records));
        auto wizard = std::make_unique<TfrmInternetEntries>();
        // Set before the click as well: the sorting compares the member IDs with this list to tell
        // a deleted player from a new one.
        wizard->DeletedInternetPlayers = &FDeleted;
        wizard->btnNext->click();
        return wizard;
    }
    // Rows are read from top to bottom, so a comparison with the result also checks the order in
    // which they are displayed.
    static QStringList Captions(const TfrmInternetEntries& wizard, TInternetEntryList list)
    {
        QStringList captions;
        QTreeWidget* view = wizard.List(list);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            captions << view->topLevelItem(i)->text(0);
        return captions;
    }
    // The caption must match the first column exactly. The result is null when no row has it, and
    // the first row when several do.
    static QTreeWidgetItem* Row(const TfrmInternetEntries& wizard, TInternetEntryList list, const QString& caption)
    {
        const QList<QTreeWidgetItem*> found = wizard.List(list)->findItems(caption, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Tabs of empty lists are hidden rather than removed, so the index of a tab still equals its
    // value in TInternetEntryList.
    static QStringList VisibleTabs(const TfrmInternetEntries& wizard)
    {
        QStringList tabs;
        for (int i = 0; i < wizard.pcEntries->count(); ++i)
            if (wizard.pcEntries->isTabVisible(i))
                tabs << wizard.pcEntries->tabText(i);
        return tabs;
    }
    static QStringList LogLines(const TfrmInternetEntries& wizard)
    {
        QStringList lines;
        for (int i = 0; i < wizard.lvLog->count(); ++i)
            lines << wizard.lvLog->item(i)->text();
        return lines;
    }
    // A player already taken in online, with his online entrant number and entry date.
    void StoreOnlinePlayer(int id, const QString& memberID, const QString& last, int onlineID)
    {
        StorePlayer(id, memberID, last, QStringLiteral("X"), {MensSingles}, onlineID);
        // The date is written with 17 significant digits, enough for a double to come back from
        // the database unchanged. 10:00 is 10/24 of a day, a fraction without an exact decimal
        // form, and a shorter number could make the stored date differ from the one in the record.
        Exec(QStringLiteral("update player set onlineentrantdate = %1, entrymethod = 1 where id = %2")
                 .arg(EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0), 0, 'g', 17)
                 .arg(id));
    }

    QTemporaryDir FDir;
    std::optional<ScopedDataDir> FData;
    TTestCertificate FCertificate;
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
    QString FSavedBase;
    QStringList FDeleted;
};

TEST_F(InternetEntriesTest, ThePickupSortsEachRecordIntoItsListWithItsTick)
{
    // Each of the five records meets one condition: 501 is stored here, M-GONE is on the deleted
    // list, 503 has status 100, 504 has payment status 7, and 500 has none of these and so counts
    // as new.
    StoreOnlinePlayer(1, QStringLiteral("M-OLD"), QStringLiteral("Olds"), 501);
    FDeleted << QStringLiteral("M-GONE");
    Reload();
    auto wizard = Pickup(
        {Entrant(500, QStringLiteral("M-NEW"), QStringLiteral("Newman"), QStringLiteral("Nora")),
         Entrant(501, QStringLiteral("M-OLD"), QStringLiteral("Olds"), QStringLiteral("X")),
         Entrant(502, QStringLiteral("M-GONE"), QStringLiteral("Gone"), QStringLiteral("Gus")),
         Entrant(503, QStringLiteral("M-WDN"), QStringLiteral("Walker"), QStringLiteral("Wim"), {I("Status", 100)}),
         Entrant(504, QStringLiteral("M-UNP"), QStringLiteral("Unpaid"), QStringLiteral("Ute"),
                 {G("Incasso", {I("PaymentStatus", 7)})})});

    EXPECT_EQ(wizard->ActivePage(), 1);
    EXPECT_EQ(Captions(*wizard, ielNew), QStringList{"Newman, Nora"});
    EXPECT_EQ(Captions(*wizard, ielExisting), QStringList{"Olds, X"});
    EXPECT_EQ(Captions(*wizard, ielDeleted), QStringList{"Gone, Gus"});
    EXPECT_EQ(Captions(*wizard, ielWithdrawn), QStringList{"Walker, Wim"});
    EXPECT_EQ(Captions(*wizard, ielNotPaid), QStringList{"Unpaid, Ute"});
    EXPECT_TRUE(Captions(*wizard, ielGroupEntries).isEmpty());
    // New and withdrawn entrants start ticked, so they are processed unless the organiser objects.
    // Existing, deleted and unpaid ones have to be ticked by hand.
    const struct {
        TInternetEntryList list;
        const char* caption;
        Qt::CheckState tick;
    } ticks[] = {{ielNew, "Newman, Nora", Qt::Checked},
                 {ielExisting, "Olds, X", Qt::Unchecked},
                 {ielDeleted, "Gone, Gus", Qt::Unchecked},
                 {ielWithdrawn, "Walker, Wim", Qt::Checked},
                 {ielNotPaid, "Unpaid, Ute", Qt::Unchecked}};
    for (const auto& c : ticks) {
        QTreeWidgetItem* row = Row(*wizard, c.list, QLatin1String(c.caption));
        ASSERT_TRUE(row) << c.caption;
        EXPECT_EQ(row->checkState(0), c.tick) << c.caption;
    }
    const QTreeWidgetItem* fresh = Row(*wizard, ielNew, QStringLiteral("Newman, Nora"));
    EXPECT_EQ(fresh->text(1), "M-NEW");
    // The event column puts a space after each event name, so a single event ends with one too.
    EXPECT_EQ(fresh->text(2), "MS ");
    EXPECT_EQ(fresh->text(3), "M");
    // The group entries list received nothing, so its tab stays hidden.
    EXPECT_EQ(VisibleTabs(*wizard), QStringList({"New", "Existing", "Deleted", "Withdrawn", "Not Paid"}));
    const QStringList log = LogLines(*wizard);
    EXPECT_EQ(log.mid(0, 3), QStringList({"Connecting to server", "Retreiving entries (This may take several minutes)",
                                          "5 entries on the server"}));
    // Four of the five entries are counted in this line. The fifth, the unpaid one, has a line of
    // its own.
    EXPECT_TRUE(
        log.contains("1 new players added, 1 players already in the tournament, 1 deleted players, 1 withdrawn"));
    EXPECT_TRUE(log.contains("1 players have not paid, these will not be added automatically to your tournament."));
    EXPECT_EQ(log.last(), "Connection ended");
    // Next to its text, a log line stores its kind under this role.
    EXPECT_EQ(wizard->lvLog->item(0)->data(Qt::UserRole + 1).toInt(), InternetLogProgress);
    EXPECT_GT(ReadSettingFloat(QStringLiteral("LastEntryPickup"), 0), 0);
    // The lists show on the next page.
    wizard->btnNext->click();
    EXPECT_EQ(wizard->ActivePage(), 2);
    EXPECT_EQ(wizard->btnNext->text(), "Finish");
    EXPECT_TRUE(wizard->btnBack->isEnabled());
}

TEST_F(InternetEntriesTest, ARegistrationAloneShowsTheGroupEntriesInFront)
{
    Reload();
    // One record holds several lines here. A line names its event by EventID instead of a remote
    // code, and carries its players as nested groups, the second of which may be absent.
    const QString registration = Record(
        {I("OnlineEntryMethodID", 2),
         G("GroupEntries", {Line({I("EventID", MensDoubles), I("AcceptTypeID", 1),
                                  G("Player1", {S("LastName", "Ames"), S("FirstName", "Al"), I("GenderID", 1)}),
                                  G("Player2", {S("LastName", "Baker"), S("FirstName", "Bo")})}),
                            Line({I("EventID", WomensSingles), I("AcceptTypeID", 100),
                                  G("Player1", {S("LastName", "Cole"), S("FirstName", "Cy"), I("GenderID", 2)})}),
                            Line({I("EventID", MensDoubles), I("PartnerStatus", 3),
                                  G("Player1", {S("LastName", "Dunn"), S("FirstName", "Di"), I("GenderID", 1)})})})});
    auto wizard = Pickup({registration});

    EXPECT_EQ(VisibleTabs(*wizard), QStringList{"Group Entries"});
    // With no other list filled, the wizard brings this tab to the front, so the user does not
    // land on a hidden one.
    EXPECT_EQ(wizard->pcEntries->currentIndex(), int(ielGroupEntries));
    // Accept type 100 adds the (WDN) mark to the caption and to the event. The rows keep the order
    // of the lines.
    EXPECT_EQ(Captions(*wizard, ielGroupEntries), QStringList({"Ames, Al", "Cole, Cy(WDN)", "Dunn, Di"}));
    QTreeWidgetItem* ames = Row(*wizard, ielGroupEntries, QStringLiteral("Ames, Al"));
    EXPECT_EQ(ames->checkState(0), Qt::Checked);
    EXPECT_EQ(ames->text(1), "Baker, Bo");
    EXPECT_EQ(ames->text(2), "MD");
    EXPECT_EQ(Row(*wizard, ielGroupEntries, QStringLiteral("Cole, Cy(WDN)"))->text(2), "WS (WDN)");
    // The row keeps its marker for the player's gender under this role; GenderID 2 gives the
    // female one.
    EXPECT_EQ(Row(*wizard, ielGroupEntries, QStringLiteral("Cole, Cy(WDN)"))->data(0, Qt::UserRole + 1).toInt(),
              InternetEntryFemale);
    // No second player was sent, and PartnerStatus 3 fills the partner column with this text
    // instead of leaving it blank.
    EXPECT_EQ(Row(*wizard, ielGroupEntries, QStringLiteral("Dunn, Di"))->text(1), "<Partner Wanted>");
    // The count follows the three lines and not the single record that holds them.
    EXPECT_TRUE(LogLines(*wizard).contains("3 entries on the server"));
}

TEST_F(InternetEntriesTest, APaymentWithAnotherCodeListsTheExistingPlayerAsNewTickedAndRed)
{
    StoreOnlinePlayer(1, QStringLiteral("M-PAY"), QStringLiteral("Payne"), 700);
    // The stored payment has the amount and time of the one that Payment() puts in the record,
    // which leaves the code as the sole difference.
    Exec(QStringLiteral("insert into payment (id, player, amount, paymentdate, paymenttype, code) "
                        "values (1, 1, 15, %1, 6, 'TX-1')")
             .arg(EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0), 0, 'g', 17));
    Reload();
    // Checked first, because without the loaded payment both pickups below would look like a new
    // payment and the first comparison would mean nothing.
    ASSERT_EQ(Player(QStringLiteral("M-PAY"))->FPayments->Count(), 1);
    // Both pickups send the same entrant with the same amount of 15; only the transaction code
    // changes.
    const auto pickup = [this](const char* code) {
        return Pickup({Entrant(700, QStringLiteral("M-PAY"), QStringLiteral("Payne"), QStringLiteral("X"),
                               {G("OnlinePayments", {Payment(QLatin1String(code), QStringLiteral("15"))})})});
    };
    // The same payment: nothing changed.
    auto same = pickup("TX-1");
    EXPECT_EQ(Captions(*same, ielExisting), QStringList{"Payne, X"});
    EXPECT_EQ(Row(*same, ielExisting, QStringLiteral("Payne, X"))->foreground(0).color(), QColor(Qt::black));

    // TX-2 is not among the player's payments, so there is something to take in. The player moves
    // from the existing list to the new one, already ticked, and the red colour sets him apart
    // from a truly new entrant.
    auto other = pickup("TX-2");
    EXPECT_TRUE(Captions(*other, ielExisting).isEmpty());
    QTreeWidgetItem* row = Row(*other, ielNew, QStringLiteral("Payne, X"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->checkState(0), Qt::Checked);
    EXPECT_EQ(row->foreground(0).color(), QColor(Qt::red));
}

TEST_F(InternetEntriesTest, AFeeCoveredByPaymentsRecordedEarlierIsPaidInEveryNumberFormat)
{
    // The fee is 12.5. Early has 12.5 recorded and is covered; Short has 12 and lacks 0.5. The
    // records themselves carry no payments, so the stored ones decide the outcome.
    Exec("update event set fee = 12.5 where id = 1");
    StoreOnlinePlayer(1, QStringLiteral("M-EARLY"), QStringLiteral("Early"), 801);
    StoreOnlinePlayer(2, QStringLiteral("M-SHORT"), QStringLiteral("Short"), 802);
    Exec("insert into payment (id, player, amount, paymenttype) values (1, 1, 12.5, 1), (2, 2, 12, 1)");
    WriteSettingInteger(QStringLiteral("OnlinePaymentType"), 1);
    WriteSettingInteger(QStringLiteral("OnlinePaymentMethod"), 2);
    Reload();
    // Both separators are tried because a fee turned into text with a comma and read back with a
    // point, or the reverse, would upset the comparison for one group of users.
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('.')}) {
        TFormatSettings format = FormatSettings();
        format.DecimalSeparator = separator;
        // The thousand separator takes the other character, so the two are never the same and a
        // number can be read in one way only.
        format.ThousandSeparator = separator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        // The format holds for this pass of the loop and is restored at its end. The wizard is
        // declared later and so is destroyed first, with the format still in force.
        ScopedFormatSettings scoped(format);
        auto wizard = Pickup({Entrant(801, QStringLiteral("M-EARLY"), QStringLiteral("Early"), QStringLiteral("X")),
                              Entrant(802, QStringLiteral("M-SHORT"), QStringLiteral("Short"), QStringLiteral("X"))});
        EXPECT_EQ(Captions(*wizard, ielNotPaid), QStringList{"Short, X"}) << separator.toLatin1();
        EXPECT_EQ(Captions(*wizard, ielExisting), QStringList{"Early, X"}) << separator.toLatin1();
        // The fee went into the record with a point whatever the user's separator.
        const QTreeWidgetItem* row = Row(*wizard, ielExisting, QStringLiteral("Early, X"));
        ASSERT_TRUE(row);
        // The row stores the address of its record as an integer. It is used here while the wizard
        // is still alive and must not be kept beyond that.
        auto* record = reinterpret_cast<TXMLNode*>(row->data(0, Qt::UserRole).value<quintptr>());
        // This object is made for its item reader alone; no request is sent with it.
        TXZJSync probe(QString::fromLatin1(OnlineEntriesAction));
        EXPECT_EQ(probe.GetItemAsString(record, QStringLiteral("TotalEntryFee")), "12.5");
    }
}

TEST_F(InternetEntriesTest, FinishingWithNothingTickedAsksAndYesImportsNothing)
{
    StoreOnlinePlayer(1, QStringLiteral("M-OLD"), QStringLiteral("Olds"), 501);
    Reload();
    auto wizard = Pickup({Entrant(501, QStringLiteral("M-OLD"), QStringLiteral("Olds"), QStringLiteral("X")),
                          Entrant(600, QStringLiteral("M-NEW"), QStringLiteral("Newman"), QStringLiteral("N"))});
    wizard->btnNext->click();
    // New entrants start ticked and existing ones do not, so clearing this one tick leaves nothing
    // selected in any list.
    Row(*wizard, ielNew, QStringLiteral("Newman, N"))->setCheckState(0, Qt::Unchecked);
    const int players = Count(QStringLiteral("player"));

    // No must leave the wizard on the lists, so that the same button can be pressed again with Yes
    // as the answer.
    FPrompter->Answers = {mrNo};
    wizard->btnNext->click();
    EXPECT_EQ(wizard->ActivePage(), 2) << "No stays with the lists";
    FPrompter->Answers = {mrYes};
    wizard->btnNext->click();
    // The question comes once for each of the two clicks, and no other message appears between
    // them.
    EXPECT_EQ(FPrompter->Messages,
              QStringList(2, "You did not select any entries, are you sure you want to continue?"));
    EXPECT_EQ(wizard->ActivePage(), 4);
    EXPECT_EQ(wizard->btnNext->text(), "Close");
    // The work is finished by now, so there is nothing left to cancel or go back to, and the
    // remaining button closes the wizard.
    EXPECT_FALSE(wizard->btnCancel->isEnabled());
    EXPECT_FALSE(wizard->btnBack->isEnabled());
    EXPECT_EQ(Count(QStringLiteral("player")), players);
    EXPECT_FALSE(Player(QStringLiteral("M-NEW")));
}

TEST_F(InternetEntriesTest, TheTickedItemsAreTakenInListByListInDisplayedOrder)
{
    Reload();
    // The records arrive as Bravo, Whisky, Alpha. The new list shows Alpha before Bravo, and the
    // log must follow that displayed order rather than the order of the reply.
    auto wizard =
        Pickup({Entrant(901, QStringLiteral("M-B"), QStringLiteral("Bravo"), QStringLiteral("B")),
                Entrant(902, QStringLiteral("M-W"), QStringLiteral("Whisky"), QStringLiteral("W"), {I("Status", 100)}),
                Entrant(903, QStringLiteral("M-A"), QStringLiteral("Alpha"), QStringLiteral("A"))});
    int reloads = 0;
    // The callback counts its calls. Two players are added and one call is expected, so the
    // listener is told once for the whole take-in and not once per player.
    wizard->OnPlayersChanged = [&] { ++reloads; };
    wizard->btnNext->click();
    // Withdrawn entrants start ticked. With the tick cleared, Whisky must appear neither in the
    // log nor among the players.
    Row(*wizard, ielWithdrawn, QStringLiteral("Whisky, W"))->setCheckState(0, Qt::Unchecked);
    wizard->btnNext->click();
    ASSERT_EQ(wizard->ActivePage(), 4);
    const QStringList log = LogLines(*wizard);
    // The pickup ends its part of the log with "Connection ended", so what follows that line comes
    // from the take-in.
    EXPECT_EQ(log.mid(log.indexOf("Connection ended") + 1),
              QStringList({"Alpha, A (M-A) added", "Bravo, B (M-B) added"}));
    EXPECT_TRUE(Player(QStringLiteral("M-A")));
    EXPECT_TRUE(Player(QStringLiteral("M-B")));
    EXPECT_FALSE(Player(QStringLiteral("M-W")));
    // Two items were taken in and the bar ends at 1 of 1, as it does when the items are counted
    // from 0. The unticked row is not included.
    EXPECT_EQ(wizard->pbProgress->Max(), 1);
    EXPECT_EQ(wizard->pbProgress->Position(), 1);
    EXPECT_EQ(reloads, 1);
}

TEST_F(InternetEntriesTest, PrintingAllOnlineEntriesLeavesOutAnEntrantNotTakenIn)
{
    Reload();
    auto wizard = Pickup({Entrant(911, QStringLiteral("M-1"), QStringLiteral("First"), QStringLiteral("F")),
                          Entrant(912, QStringLiteral("M-2"), QStringLiteral("Second"), QStringLiteral("S")),
                          Entrant(913, QStringLiteral("M-3"), QStringLiteral("Third"), QStringLiteral("T"))});
    wizard->btnNext->click();
    // Third stays in the wizard's list but never becomes a player, so there is no card to print
    // for him.
    Row(*wizard, ielNew, QStringLiteral("Third, T"))->setCheckState(0, Qt::Unchecked);
    wizard->btnNext->click();
    ASSERT_EQ(wizard->ActivePage(), 4);
    EXPECT_TRUE(wizard->rbAllOnline->isChecked());
    // With one card per page, the number of pages equals the number of cards: 2 for the three
    // entrants picked up.
    wizard->cbOnePerPage->setChecked(true);
    int pages = 0;
    // The click on Print does not return until the preview is closed, so the test cannot close it
    // in the next statement. The timer runs inside the preview's own event loop and does it from
    // there.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The test has no pointer to the preview, so it is searched for among the top-level
        // windows. It is left alone until it is visible, no longer busy and has pages; closing it
        // earlier would give a wrong count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TQROrvanePreview*>(w);
                preview && preview->isVisible() && !preview->Busy() && preview->PageCount() > 0) {
                // The count is taken before the preview is closed, while its pages are certain to
                // exist.
                pages = preview->PageCount();
                preview->close();
            }
    });
    poll.start();
    wizard->btnPrint->click();
    poll.stop();
    EXPECT_EQ(pages, 2);
}

TEST_F(InternetEntriesTest, AnUnpublishedTournamentCannotPickUp)
{
    // SetUp stored a site code, which has to be cleared before the wizard is made.
    WriteSettingString(QStringLiteral("SiteCode"), QString());
    Reload();
    auto wizard = Pickup({});
    EXPECT_EQ(FPrompter->Messages, QStringList{"Your tournament has not been published. You can not pickup entries."});
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    // The refusal comes before any traffic: the service has received no request for entries.
    EXPECT_TRUE(FService.Requests(QString::fromLatin1(OnlineEntriesAction)).empty());
}

TEST_F(InternetEntriesTest, SignInMarksTheEntriesSignedInOnlineAndKeepsNoCopyUnasked)
{
    StoreOnlinePlayer(1, QStringLiteral("M-1"), QStringLiteral("One"), 11);
    StoreOnlinePlayer(2, QStringLiteral("M-2"), QStringLiteral("Two"), 12);
    StoreOnlinePlayer(3, QStringLiteral("M-3"), QStringLiteral("Three"), 13);
    // The third player was marked as signed in before the download, with status 1. That must be
    // neither overwritten nor counted.
    Exec("update entry set signedin = 1 where player1 = 3");
    Reload();
    // All three records carry the same sign-in date, accept type 1 and position 4, so a difference
    // in the outcome can only come from what was stored beforehand.
    const auto signedIn = [](int id, const QString& member) {
        return Record({I("OnlineEntryID", id), S("MemberID", member),
                       G("Events", {Line({S("RemoteCode", "R-MS"), D("SignInDate", 2026, 5, 2, 9, 0),
                                          I("AcceptTypeID", 1), I("AcceptPosition", 4)})})});
    };
    FService.SetReply(QString::fromLatin1(OnlineEntriesAction),
                      ReplyBytes({signedIn(11, QStringLiteral("M-1")), signedIn(12, QStringLiteral("M-2")),
                                  signedIn(13, QStringLiteral("M-3"))}));
    // A static call that needs no wizard; its outcome shows in the message, the model and the
    // database.
    TfrmInternetEntries::GetSignIn();
    // Three records came back, but M-3 already had a status, which leaves two.
    EXPECT_EQ(FPrompter->Messages, QStringList{"2 Players set to signed-in online."});
    EXPECT_EQ(EntryOf(QStringLiteral("M-1"), MensSingles)->FSignedIn, OnlineSignedIn);
    EXPECT_EQ(EntryOf(QStringLiteral("M-3"), MensSingles)->FSignedIn, 1) << "a status set before stays";
    // The accept type and position on the line are taken over together with the sign-in.
    EXPECT_EQ(EntryOf(QStringLiteral("M-2"), MensSingles)->FAcceptType, 1);
    EXPECT_EQ(EntryOf(QStringLiteral("M-2"), MensSingles)->FAcceptPosition, 4);
    // The status must reach the database as well as the model; OnlineSignedIn is stored as 9.
    EXPECT_EQ(Rows("select signedin from entry where player1 = 1"), QList<QStringList>{{"9"}});
    // Two players were changed, yet a single log row is written for the download as a whole.
    EXPECT_EQ(Rows("select actiongroupid, actionid from log"), QList<QStringList>({{"8", "16"}}));
    EXPECT_FALSE(QFile::exists(SyncDumpFileName(QStringLiteral("entries-signin"))));

    TfrmInternetEntries::GetSignIn(true);
    EXPECT_TRUE(QFile::exists(SyncDumpFileName(QStringLiteral("entries-signin"))));
}

} // namespace
