// The list pages of the general tournament dialog on a tournament file: deleting events of a published
// tournament against a loopback online service, the event commands and their log, the formats' refusals,
// locations, divisions, extra items and officials.
#include "setup/tournament/TournamentListPages.h"
#include "database/DatamodSettings.h"
#include "model/core/EnumTexts.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "setup/federation/QVFTournamentProperties.h"
#include "setup/times/DaysTimesPages.h"
#include "setup/times/StringGrid.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/setup/SetupFileFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ModalDialog.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <future>
#include <optional>

namespace {
// The name Boys and the number 2 are fixed in the text, so a test that expects it needs an event
// of that name and a service reporting two entries.
const QString kOnlineRefusal =
    QStringLiteral("You cannot delete event Boys. It has 2 online entries.\r\n\r\nYou can disably the online entry for "
                   "this event on the publish screen.");
const QString kOnlineWarning =
    QStringLiteral("Your tournament has been published online, if you delete the event Boys, any online entry for "
                   "this event cannot be downloaded.\r\n\r\nAre you really sure you want to delete this event?");
// This question belongs to an event with entries, here exactly 3. An event without entries gets a
// shorter question.
const QString kConfirmWithEntries =
    QStringLiteral("The event Boys still has 3 entries. Are you sure you want to delete event Boys?\r\nIf you click "
                   "yes all entries in this event will be deleted.");

// Builds a reply that knows a single event. A test makes the service ignorant of an event by
// passing the ID of another one, which keeps the reply itself well formed.
QByteArray EventsReply(int eventID, int onlineEntries)
{
    return QStringLiteral(R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0"><GROUP ID="Tournament"><GROUP ID="Events">)"
                          R"(<GROUP ID="Event"><ITEM ID="ID" TYPE="Integer">%1</ITEM>)"
                          R"(<ITEM ID="NumOnlineEntries" TYPE="Integer">%2</ITEM></GROUP></GROUP></GROUP></ORVANEXML>)")
        .arg(eventID)
        .arg(onlineEntries)
        .toUtf8();
}
} // namespace

// Base of the tests here: an open tournament file with the edition fixed and two global list
// settings switched off. Tests fill FTournament directly and then open the dialog on it, so what
// is added after opening needs a new dialog or a reload of the page.
class ListPagesTest : public SetupFileTest {
  protected:
    void SetUp() override
    {
        // The edition is set before the file is set up and released after the file is torn down,
        // so both happen under the same edition.
        FEdition.emplace(0);
        SetupFileTest::SetUp();
        // These are globals that outlive the test. Their values are kept for TearDown, and
        // switching them off makes the lists independent of what ran before.
        FSavedTypes = UseTournamentType;
        FSavedStates = UseStateList;
        UseTournamentType = false;
        UseStateList = false;
    }
    void TearDown() override
    {
        UseTournamentType = FSavedTypes;
        UseStateList = FSavedStates;
        SetupFileTest::TearDown();
        FEdition.reset();
    }
    std::unique_ptr<TfrmTournamentProperties> Open() { return std::make_unique<TfrmTournamentProperties>(); }

    // Events made here share gender 4 and type 1 and differ just in name, which the duplicate
    // tests build on. The event is saved before its entries are, so the entry rows can be counted
    // by the event's ID.
    TEvent* AddEvent(const QString& name, int entries = 0)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = name;
        event->FGender = 4;
        event->FEventType = 1;
        event->Save();
        event->CheckStages();
        for (int i = 0; i < entries; ++i) {
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(event);
            entry->Save();
        }
        return event;
    }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with
    // whatever row was chosen before.
    static void SelectObject(TSetupListPage* page, const void* object) { ASSERT_TRUE(page->Select(object)); }
    // Compares addresses and never looks into the event passed in, so it may be asked about an
    // event that has just been deleted.
    bool HasEvent(const TEvent* event) const
    {
        for (TEvent* e : *FTournament.Events)
            if (e == event)
                return true;
        return false;
    }

    // Optional, so that SetUp and TearDown decide when the edition begins and ends instead of the
    // order of the members.
    std::optional<ScopedEdition> FEdition;
    bool FSavedTypes = false;
    bool FSavedStates = false;
};

// --- deleting an event of a published tournament

class OnlineDeleteTest : public ListPagesTest {
  protected:
    // Makes the file a published one by writing its two online codes, and prepares the certificate
    // for the local service. Without these codes a deletion asks no service, as
    // UnpublishedTournamentAsksNoService shows.
    void SetUp() override
    {
        ListPagesTest::SetUp();
        ASSERT_TRUE(FCertDir.isValid());
        FCert = MakeTestCertificate(FCertDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCert.CertFile);
        FSavedBase = SyncBaseAddress();
        WriteSettingString(QStringLiteral("LinkCode"), QStringLiteral("LINK42"));
        WriteSettingString(QStringLiteral("UniCode"), QStringLiteral("UNI-7781"));
    }
    void TearDown() override
    {
        // Trusted certificate and base address are global, so both are put back before the file is
        // closed, or later tests would talk to a service that is gone.
        SetTrustedCertificateFile(QString());
        SetSyncBaseAddress(FSavedBase);
        ListPagesTest::TearDown();
    }
    // Holds the certificate files and removes them when the fixture is destroyed, which is after
    // TearDown has withdrawn the trust in them.
    QTemporaryDir FCertDir;
    TTestCertificate FCert;
    QString FSavedBase;
};

TEST_F(OnlineDeleteTest, EntriesGoOnlyTogetherWithTheEvent)
{
    struct Case {
        const char* what;
        int reported; // -1: the service does not know the event
        // The buttons to press, in the order the questions come. The front one answers the
        // question about the entries.
        std::deque<int> answers;
        QStringList messages;
        bool deleted;
    };
    // The online check comes after the first question: with 2 reported entries the user says Yes
    // and is then refused, while an event the service does not know brings a second question that
    // decides. A reported 0 needs no second question.
    const Case cases[] = {
        {"two online entries refuse", 2, {mrYes}, {kConfirmWithEntries, kOnlineRefusal}, false},
        {"an unknown event warns, No keeps all", -1, {mrYes, mrNo}, {kConfirmWithEntries, kOnlineWarning}, false},
        {"an unknown event warns, Yes deletes", -1, {mrYes, mrYes}, {kConfirmWithEntries, kOnlineWarning}, true},
        {"no online entries delete at once", 0, {mrYes}, {kConfirmWithEntries}, true},
        {"No to the first question keeps all", 0, {mrNo}, {kConfirmWithEntries}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A second event serves the cases with -1: the reply then carries its ID, so Boys is
        // missing from an otherwise normal answer. It also keeps the list from running empty.
        TEvent* other = AddEvent(QStringLiteral("Other"));
        TEvent* event = AddEvent(QStringLiteral("Boys"), 3);
        ASSERT_GT(event->ID(), 0);
        // Copied now, because the event may be gone when its rows are counted below.
        const int id = event->ID();
        // For -1 the count is raised to 0 by std::max, so the reply never contains a negative
        // number. The service is local to the case, which is why the base address is set again
        // each time round.
        HttpsStandIn service(FCert, [&](const TStandInRequest&) {
            return TStandInReply{200, EventsReply(c.reported < 0 ? other->ID() : id, std::max(c.reported, 0))};
        });
        ASSERT_TRUE(service.Listening());
        SetSyncBaseAddress(service.BaseUrl());
        auto dialog = Open();
        SelectObject(dialog->Events, event);
        // The prompter is shared by the cases, so messages of the previous one must go before the
        // lists are compared as a whole.
        Prompter->Messages.clear();
        Prompter->Answers = c.answers;
        dialog->Events->btnDelete->click();
        EXPECT_EQ(Prompter->Messages, c.messages);
        EXPECT_EQ(HasEvent(event), !c.deleted);
        // Memory and file are checked apart: a kept event needs its row and its 3 entry rows, a
        // deleted one must leave neither.
        EXPECT_EQ(Count(QStringLiteral("event where id = %1").arg(id)), c.deleted ? 0 : 1);
        EXPECT_EQ(Count(QStringLiteral("entry where event = %1").arg(id)), c.deleted ? 0 : 3);
        EXPECT_EQ(dialog->Events->List->topLevelItemCount(), FTournament.Events->Count());
        // A refused or declined event is still there, so the test removes it itself and the next
        // case starts without a second Boys.
        if (!c.deleted) {
            EXPECT_EQ(event->FEntries->Count(), 3);
            event->Delete();
        }
        other->Delete();
        const std::vector<TStandInRequest> requests = service.Requests();
        // The service is asked once and not before the user has agreed: No to the first question
        // makes no request at all.
        EXPECT_EQ(requests.size(), c.answers.front() == mrNo ? 0u : 1u);
    }
}

TEST_F(OnlineDeleteTest, RequestCarriesTheTournamentsOnlineCode)
{
    TEvent* event = AddEvent(QStringLiteral("Boys"));
    HttpsStandIn service(FCert, [&](const TStandInRequest&) {
        return TStandInReply{200, EventsReply(event->ID(), 0)};
    });
    SetSyncBaseAddress(service.BaseUrl());
    // Asks the service directly, without the dialog, so that the request itself can be read.
    const TOnlineEntryCount online = GetOnlineEntryCount(event->ID());
    // Reported with a count of 0 is not the same as not reported: the first lets a deletion go on
    // at once, the second leads to the warning.
    EXPECT_TRUE(online.Reported);
    EXPECT_EQ(online.Count, 0);
    const std::vector<TStandInRequest> requests = service.Requests();
    // A fatal check, since the next line reads the first request.
    ASSERT_EQ(requests.size(), 1u);
    const QString body = QString::fromUtf8(requests[0].Body);
    EXPECT_TRUE(body.contains(R"(<ITEM ID="ID" TYPE="String">GETTOURNAMENTINFO</ITEM>)")) << body.toStdString();
    // The code sent is the setting UniCode written in SetUp, not LinkCode.
    EXPECT_TRUE(body.contains(R"(<ITEM ID="XZJCode" TYPE="String">UNI-7781</ITEM>)")) << body.toStdString();
    // Just the presence of the item is checked, as its value does not matter to this test.
    EXPECT_TRUE(body.contains(R"(<ITEM ID="OrganizationID" TYPE="Integer">)")) << "the client header";
}

TEST_F(OnlineDeleteTest, ServiceThatNeverAnswersLeadsToTheWarningAfterTheTimeOut)
{
    // Keeps the service's handler waiting until the test lets it go. It is declared outside the
    // inner block so that it outlives the service.
    std::promise<void> release;
    // The handler is a copyable function object, and a plain future cannot be copied. A shared one
    // can be captured by value.
    std::shared_future<void> released = release.get_future().share();
    TEvent* event = AddEvent(QStringLiteral("Boys"), 3);
    {
        HttpsStandIn service(FCert, [released](const TStandInRequest&) {
            released.wait();
            return TStandInReply{200, QByteArray()};
        });
        SetSyncBaseAddress(service.BaseUrl());
        auto dialog = Open();
        // A short time-out, set before the click, lets the page give up while the handler is still
        // waiting.
        dialog->Events->OnlineTimeout = 300;
        SelectObject(dialog->Events, event);
        Prompter->Answers = {mrYes, mrNo};
        dialog->Events->btnDelete->click();
        // The click has returned by now, so the page gave up by itself. Releasing the handler here
        // lets it finish before the service leaves its block; without this it would wait on.
        release.set_value();
        // No answer at all is treated like an unknown event: the user is warned and may still
        // decide, and No keeps the event with its entries.
        EXPECT_EQ(Prompter->Messages, QStringList({kConfirmWithEntries, kOnlineWarning}));
        EXPECT_TRUE(HasEvent(event));
        EXPECT_EQ(event->FEntries->Count(), 3);
    }
}

TEST_F(ListPagesTest, UnpublishedTournamentAsksNoService)
{
    TEvent* event = AddEvent(QStringLiteral("Boys"), 3);
    auto dialog = Open();
    int asked = 0;
    // Replaces the question to the service. If the page did ask, 5 reported entries would refuse
    // the deletion, so a wrong call shows twice.
    dialog->Events->OnlineEntries = [&](int, int) {
        ++asked;
        return TOnlineEntryCount{true, 5};
    };
    SelectObject(dialog->Events, event);
    // No answer is queued, so the question about the 3 entries gets the prompter's default, which
    // has to let the deletion go on.
    dialog->Events->btnDelete->click();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(HasEvent(event));
    EXPECT_EQ(FTournament.Entries->Count(), 0);
}

// --- other event commands

TEST_F(ListPagesTest, EventsWithDrawsOrChildrenStay)
{
    TEvent* withDraw = AddEvent(QStringLiteral("Drawn"));
    TDraw* draw = FTournament.Draws->Add();
    draw->SetEvent(withDraw);
    TEvent* parent = AddEvent(QStringLiteral("Parent"));
    TEvent* child = AddEvent(QStringLiteral("Child"));
    child->SetParentEvent(parent);
    auto dialog = Open();
    // The rows stand in the order the events were added, so the third one is the child and names
    // its parent.
    EXPECT_EQ(ColumnTexts(dialog->Events->List, 7), QStringList({"", "", "> Parent"}));
    // A draw or a child event is enough for a refusal. It comes as an error and no answer is asked
    // for.
    for (auto [event, text] :
         {std::pair{withDraw, "This event still has draws."}, std::pair{parent, "This event cannot be deleted."}}) {
        SelectObject(dialog->Events, event);
        dialog->Events->btnDelete->click();
        // Messages pile up over the loop, so just the last one is compared.
        EXPECT_EQ(Prompter->Messages.last(), QLatin1String(text));
        EXPECT_EQ(Prompter->Types.back(), TMsgDlgType::mtError);
        EXPECT_TRUE(HasEvent(event));
    }
    // Having a parent does not hold an event back. The Delete key takes the same way as the
    // button, and without entries the short question is asked.
    SelectObject(dialog->Events, child);
    PressKey(dialog->Events->List, Qt::Key_Delete);
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Are you sure you want to delete event Child?"));
    EXPECT_FALSE(HasEvent(child));
}

TEST_F(ListPagesTest, AddLogsTheEventOnOkAndDeletesItOnCancel)
{
    auto dialog = Open();
    // Stands in for the event dialog; returning false is Cancel. The event already exists with its
    // stages at this point, so Cancel has to take it out of the tournament and the file again. No
    // list is passed, as a new event has no neighbours to walk to.
    dialog->Events->OpenEvent = [](TEvent* event, QTreeWidget* list) {
        EXPECT_EQ(list, nullptr);
        EXPECT_GT(event->FStages->Count(), 0) << "the fixed stages come first";
        return false;
    };
    dialog->Events->btnAdd->click();
    EXPECT_EQ(FTournament.Events->Count(), 0);
    EXPECT_EQ(Count(QStringLiteral("event")), 0);
    // The log row is written after OK, so a cancelled event leaves no trace there.
    EXPECT_EQ(Count(QStringLiteral("log where actionid = 19")), 0);

    // The same button once more, now with a dialog that fills the event in, saves it and returns
    // OK.
    dialog->Events->OpenEvent = [](TEvent* event, QTreeWidget*) {
        event->FName = QStringLiteral("Girls 12");
        event->FGender = 5;
        event->FMaxAge = 12;
        event->Save();
        return true;
    };
    dialog->Events->btnAdd->click();
    ASSERT_EQ(FTournament.Events->Count(), 1);
    TEvent* added = FTournament.Events->GetItem(0);
    EXPECT_EQ(dialog->Events->Selected(), added);
    EXPECT_EQ(ColumnTexts(dialog->Events->List, 0), QStringList({"Girls 12"}));
    EXPECT_EQ(ColumnTexts(dialog->Events->List, 5), QStringList({"12"}));
    // The log row must carry the event's ID in data1, which ties it to the event without reading
    // the description.
    EXPECT_EQ(Count(QStringLiteral("log where actiongroupid = 9 and actionid = 19 and data1 = %1").arg(added->ID())),
              1);
    TDBCommand c(&FModule.ADOConnection1);
    c.SetCommandText(QStringLiteral("select description from log where actionid = 19"));
    const QString text = c.ExecuteScalar().toString();
    // Just the beginning of the description is compared, up to where the list of properties
    // starts.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("ADD Event\r\nID:%1\r\nName:Girls 12\r\nForeignID:\r\nProperties:").arg(added->ID())))
        << text.toStdString();
}

TEST_F(ListPagesTest, EditHandsTheParentsPropertiesToItsChildren)
{
    TEvent* parent = AddEvent(QStringLiteral("Boys"));
    TEvent* child = AddEvent(QStringLiteral("Boys B"));
    child->SetParentEvent(parent);
    auto dialog = Open();
    dialog->Events->OpenEvent = [&](TEvent* event, QTreeWidget* list) {
        EXPECT_EQ(list, dialog->Events->List) << "Previous and Next walk the list";
        event->FGender = 5;
        event->FEventType = 2;
        event->FMinAge = 10;
        event->FMaxAge = 14;
        event->SetSeparateSeeding(true);
        event->FFee = Currency::FromDouble(7.5);
        return true;
    };
    SelectObject(dialog->Events, parent);
    // Return on a row does the same as the Edit button.
    PressKey(dialog->Events->List, Qt::Key_Return);
    EXPECT_EQ(child->FGender, 5);
    EXPECT_EQ(child->FEventType, 2);
    EXPECT_EQ(child->FMinAge, 10);
    EXPECT_EQ(child->FMaxAge, 14);
    EXPECT_TRUE(child->FSeparateSeeding);
    EXPECT_EQ(child->FFee, Currency::FromDouble(7.5));
    // The page is filled again after the edit, and the edited event must still be the chosen one.
    EXPECT_EQ(dialog->Events->Selected(), parent);
}

TEST_F(ListPagesTest, DuplicateEventsAreNamed)
{
    TEvent* first = AddEvent(QStringLiteral("Boys"));
    TEvent* second = AddEvent(QStringLiteral("Boys 2"));
    TEvent* third = AddEvent(QStringLiteral("Boys"));
    // An age of its own makes the third event differ from the first in its properties while the
    // name stays the same, so it can meet the name check alone.
    third->FMaxAge = 12;
    auto dialog = Open();
    // Boys and Boys 2 agree in all but the name, which brings the message on properties. The event
    // being checked is named last.
    dialog->Events->CheckDuplicateEvent(second);
    EXPECT_EQ(Prompter->Messages,
              QStringList({"The events Boys and Boys 2 have the same properties.\r\n\r\nPlease note that you can have "
                           "more draws in the same event.\r\nThis way you can organize the qualification and the main "
                           "draw in the same event."}));
    Prompter->Messages.clear();
    // The count includes the event itself: the first and the third make 2.
    dialog->Events->CheckDuplicateEvent(third);
    EXPECT_EQ(Prompter->Messages, QStringList({"You have 2 events with the same name [Boys]."}));
    (void)first;
}

// Sixty alike events: editing one warns once and names the other fifty-nine, as it names one; the events with
// its name but other properties are counted in one warning of their own.
TEST_F(ListPagesTest, EditingOneOfManyAlikeEventsWarnsOnceNamingThemAll)
{
    // Collects the names in the order of adding without number 30, since the warning lists the
    // others in that order.
    QStringList others;
    TEvent* edited = nullptr;
    for (int i = 1; i <= 60; ++i) {
        TEvent* event = AddEvent(QStringLiteral("Boys %1").arg(i));
        if (i == 30)
            edited = event;
        else
            others << event->FName;
    }
    // These two share the edited event's name but have ages that set them apart from it, so they
    // stay out of the first warning and raise the second to 3, the edited event included.
    for (int age : {12, 14})
        AddEvent(QStringLiteral("Boys 30"))->FMaxAge = age;
    auto dialog = Open();
    // OK without any change is enough to start the duplicate check.
    dialog->Events->OpenEvent = [](TEvent*, QTreeWidget*) { return true; };
    SelectObject(dialog->Events, edited);
    PressKey(dialog->Events->List, Qt::Key_Return);
    const QString warning =
        QStringLiteral("The events %1 and Boys 30 have the same properties.\r\n\r\nPlease note that you can have "
                       "more draws in the same event.\r\nThis way you can organize the qualification and the main "
                       "draw in the same event.")
            .arg(others.join(QStringLiteral(", ")));
    // Comparing the whole list proves that there is one message on properties and one on the name,
    // in this order, and not one for each of the alike events.
    EXPECT_EQ(Prompter->Messages,
              QStringList({warning, QStringLiteral("You have 3 events with the same name [Boys 30].")}));
    EXPECT_EQ(dialog->Events->Selected(), edited);
}

TEST_F(ListPagesTest, PickedEventsGetSeparateSeedingByOrganisation)
{
    // Organisation and age decide together: for 0 an event without an age limit gets separate
    // seeding and one for age 12 does not, while 54 refuses it even without an age and 26 grants
    // it even with one.
    struct Case {
        int organization;
        const char* age;
        bool separate;
    } cases[] = {{0, "", true}, {0, "12", false}, {54, "", false}, {26, "12", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.organization);
        FTournament.FOrganization = c.organization;
        // Registers a picker for this round. The button is enabled once a launcher is there, so it
        // has to be registered before the dialog is opened.
        TScopedLauncher<TEventPickerLaunch> picker(
            EventPickerLauncher, [&](QWidget*, QList<TPickedEvent>& rows, QString& fee) {
                // A picked row is all text. The page has to turn "boys" into gender 4 and
                // "SINGLES" into type 1, and to read ages, weights, contest time and sub-grading
                // as numbers.
                rows = {{"Boys 12", "boys", "SINGLES", "", c.age, c.age, "30", "40", "3", "2", "1"}};
                fee = QStringLiteral("abc");
                return true;
            });
        auto dialog = Open();
        ASSERT_TRUE(dialog->Events->btnPick->isEnabled());
        dialog->Events->btnPick->click();
        ASSERT_EQ(FTournament.Events->Count(), 1);
        TEvent* event = FTournament.Events->GetItem(0);
        EXPECT_EQ(event->FSeparateSeeding, c.separate);
        EXPECT_EQ(event->FGender, 4);
        EXPECT_EQ(event->FEventType, 1);
        // An empty age converts to 0, which is the value of an event without a limit.
        EXPECT_EQ(event->FMaxAge, QString::fromLatin1(c.age).toInt());
        EXPECT_EQ(event->FMinWeight, 30);
        EXPECT_EQ(event->FMaxWeight, 40);
        EXPECT_EQ(event->FContestTime, 3);
        EXPECT_EQ(event->FSubGrading, 1);
        EXPECT_TRUE(event->FFee.IsZero()) << "a fee that is no number leaves the fee";
        EXPECT_EQ(dialog->Events->List->topLevelItemCount(), 1);
        // Leaves the tournament empty, so that the next round finds its own event at index 0.
        event->Delete();
    }
    // Each of the four rounds logged its event, and the log rows stay although the events were
    // deleted again.
    EXPECT_EQ(Count(QStringLiteral("log where actionid = 19")), 4);
}

TEST_F(ListPagesTest, FederationFilesRefuseEventCommands)
{
    const QString lta = QStringLiteral("This tournament has been created using the webservice. You are not allowed to "
                                       "add or edit events.");
    const QString knltb =
        QStringLiteral("Dit toernooi is gedownload van de KNLTB. U kunt geen onderdelen aanpassen of verwijderen.");
    TEvent* event = AddEvent(QStringLiteral("Boys"));
    // Both marks are in the file at the same time, so the organisation alone decides which refusal
    // applies: 17 gets the English one, 104 and 1 get the Dutch one, and 0 gets none.
    WriteSettingString(QStringLiteral("LTASiebelID"), QStringLiteral("S-1"));
    WriteSettingBool(QStringLiteral("KNLTBDownload"), true);
    // Counts over the whole loop. Just the last case gets as far as the picker, so the total is 1
    // there.
    int picked = 0;
    TScopedLauncher<TEventPickerLaunch> picker(EventPickerLauncher, [&](QWidget*, QList<TPickedEvent>&, QString&) {
        ++picked;
        return false;
    });
    struct Case {
        int organization;
        const char* command;
        QString refusal; // empty: the command goes on
    } cases[] = {{17, "add", lta},     {17, "pick", lta},  {17, "delete", lta}, {104, "add", knltb},
                 {104, "pick", knltb}, {1, "pick", knltb}, {0, "pick", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.organization) + c.command);
        FTournament.FOrganization = c.organization;
        auto dialog = Open();
        int opened = 0;
        // Counts the opening and then returns false, since the raised counter is never below 0. An
        // event dialog that did open would thus count as cancelled.
        dialog->Events->OpenEvent = [&](TEvent*, QTreeWidget*) { return ++opened < 0; };
        Prompter->Messages.clear();
        // Should a deletion ask instead of refusing, No keeps the event for the cases that follow.
        Prompter->Answers = {mrNo};
        const QString command = QLatin1String(c.command);
        // Delete needs a chosen row, otherwise its message would be the one about selecting an
        // event.
        SelectObject(dialog->Events, event);
        (command == "add"    ? dialog->Events->btnAdd
         : command == "pick" ? dialog->Events->btnPick
                             : dialog->Events->btnDelete)
            ->click();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(Prompter->Messages.isEmpty());
            EXPECT_EQ(picked, 1);
        } else {
            // The refusal must be the single message, so nothing is asked before or after it.
            EXPECT_EQ(Prompter->Messages, QStringList({c.refusal}));
            EXPECT_EQ(opened, 0);
        }
        EXPECT_EQ(FTournament.Events->Count(), 1);
    }

    // A downloaded event of the Dutch federation stays, also in a file that was not downloaded as a whole.
    WriteSettingBool(QStringLiteral("KNLTBDownload"), false);
    // With the setting for the whole file switched off, the link to a tournament information is
    // what marks this event as downloaded. Its ID shows in the last column.
    TTournamentInformation* info = FTournament.TournamentInformations->Add();
    info->FTournamentID = QStringLiteral("T-9");
    event->SetTournamentInformation(info);
    // Both organisation numbers that refused above for the whole file also refuse for the single
    // linked event.
    for (int organization : {1, 104}) {
        FTournament.FOrganization = organization;
        auto dialog = Open();
        EXPECT_EQ(ColumnTexts(dialog->Events->List, 7), QStringList({"Linked T-9"}));
        Prompter->Messages.clear();
        SelectObject(dialog->Events, event);
        dialog->Events->btnDelete->click();
        EXPECT_EQ(Prompter->Messages, QStringList({"Dit toernooi-onderdeel is gedownload van de KNLTB. U kunt dit "
                                                   "onderdeel niet verwijderen."}));
        EXPECT_TRUE(HasEvent(event));
    }
}

// --- formats

TEST_F(ListPagesTest, FormatsKeepTheLastTheDefaultAndThoseInUse)
{
    // The sole scoring format, which is what the first refusal is about.
    TScoringFormat* only = FTournament.ScoringFormats->Add();
    only->FName = QStringLiteral("Best of 3");
    only->Save();
    TDrawFormat* standard = FTournament.DrawFormats->Add();
    standard->FName = QStringLiteral("Standard");
    standard->FIsDefault = true;
    standard->Save();
    TDrawFormat* spare = FTournament.DrawFormats->Add();
    spare->FName = QStringLiteral("Spare");
    spare->Save();
    auto dialog = Open();
    // The default is marked in the shown text only; the format's own name stays as it is.
    EXPECT_EQ(ColumnTexts(dialog->DrawFormats->List, 0), QStringList({"Standard (Default)", "Spare"}));

    SelectObject(dialog->ScoringFormats, only);
    dialog->ScoringFormats->btnDelete->click();
    EXPECT_EQ(Prompter->Messages.last(),
              QStringLiteral("This scoringformat can not be deleted, you need at least 1 scoringformat."));

    // With a second format the rule of at least one no longer applies, so the refusal that follows
    // must come from the event stage using it.
    TScoringFormat* used = FTournament.ScoringFormats->Add();
    used->FName = QStringLiteral("Pro set");
    used->Save();
    TEvent* event = AddEvent(QStringLiteral("Boys"));
    event->FStages->GetStage(0)->SetScoringFormat(used);
    // The format was added behind the dialog's back, so the list has to be read again before its
    // row can be chosen.
    dialog->LoadScoringFormats();
    SelectObject(dialog->ScoringFormats, used);
    dialog->ScoringFormats->btnDelete->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("This scoringformat is still in use."));

    // The default is protected although another draw format would remain.
    SelectObject(dialog->DrawFormats, standard);
    dialog->DrawFormats->btnDelete->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("The default drawformat can not be deleted."));
    EXPECT_EQ(FTournament.DrawFormats->Count(), 2);

    dialog->DrawFormats->btnDefault->click();
    EXPECT_TRUE(standard->FIsDefault) << "Set Default on the default keeps it";
    EXPECT_FALSE(spare->FIsDefault);

    // Making another format the default takes the mark away from the old one, so there is one
    // default at a time.
    SelectObject(dialog->DrawFormats, spare);
    dialog->DrawFormats->btnDefault->click();
    EXPECT_TRUE(spare->FIsDefault);
    EXPECT_FALSE(standard->FIsDefault);
    EXPECT_EQ(dialog->DrawFormats->Selected(), spare);

    // Without the mark the same format can go, after a question. This shows that the earlier
    // refusal hung on the default alone.
    SelectObject(dialog->DrawFormats, standard);
    dialog->DrawFormats->btnDelete->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Are you sure you want to delete drawformat [Standard]?"));
    EXPECT_EQ(FTournament.DrawFormats->Count(), 1);
    EXPECT_EQ(Count(QStringLiteral("drawformat")), 1);
    // The first three messages were the refusals and must be errors. The fourth is the question
    // and is left out.
    for (TMsgDlgType type : {Prompter->Types[0], Prompter->Types[1], Prompter->Types[2]})
        EXPECT_EQ(type, TMsgDlgType::mtError);
}

TEST_F(ListPagesTest, NewFormatsGoAgainWhenTheirDialogIsCancelled)
{
    auto dialog = Open();
    const int before = FTournament.DrawFormats->Count();
    TDrawFormat* seen = nullptr;
    // The new format is already in the tournament with a blank name and its standard items when
    // the dialog opens, so Cancel has to remove it again.
    dialog->DrawFormats->OpenDrawFormat = [&](TDrawFormat* format) {
        seen = format;
        EXPECT_EQ(format->FName, QStringLiteral(" "));
        EXPECT_GT(format->FMainDrawFormatItems->Count(), 0) << "the standard items come before the dialog";
        return false;
    };
    dialog->DrawFormats->btnAdd->click();
    // The pointer just tells that the dialog was opened. The format behind it has been removed, so
    // it must not be read.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(FTournament.DrawFormats->Count(), before);

    dialog->ScoringFormats->OpenScoringFormat = [](TScoringFormat* format) {
        format->FName = QStringLiteral("Short sets");
        format->Save();
        return true;
    };
    dialog->ScoringFormats->btnAdd->click();
    ASSERT_NE(dialog->ScoringFormats->Selected(), nullptr);
    EXPECT_EQ(static_cast<TScoringFormat*>(dialog->ScoringFormats->Selected())->FName, QStringLiteral("Short sets"));
}

// --- locations

TEST_F(ListPagesTest, LocationCancelledAfterAddingCourtsStays)
{
    AddLocation(QStringLiteral("Park"), 2);
    auto dialog = Open();
    EXPECT_EQ(dialog->lvLocations->headerItem()->text(1), QStringLiteral("Courts"));
    int added = 0;
    // The first opening adds a court, the second does not, and both end with Cancel. The court
    // alone makes the difference between staying and going.
    dialog->Locations->OpenLocation = [&](TLocation* location, TStringGrid*) {
        if (++added == 1) {
            TCourt* court = FTournament.Courts->Add();
            court->SetLocation(location);
            court->FName = QStringLiteral("1");
            court->Save();
        }
        return false;
    };
    dialog->Locations->btnAdd->click();
    EXPECT_EQ(FTournament.Locations->Count(), 2);
    // The new name counts on from the locations there are, and the list is sorted by name, so
    // Location 2 stands before Park.
    EXPECT_EQ(ColumnTexts(dialog->lvLocations, 0), QStringList({"Location 2", "Park"}));
    EXPECT_EQ(static_cast<TLocation*>(dialog->Locations->Selected())->FName, QStringLiteral("Location 2"));
    dialog->Locations->btnAdd->click();
    EXPECT_EQ(FTournament.Locations->Count(), 2) << "without courts the cancelled location goes";

    // The capacity column shows only while capacities are entered by hand.
    EXPECT_FALSE(dialog->lvLocations->isColumnHidden(2));
    // Changed through the box as a user would do it, because the page has to react to the choice
    // by hiding the column and filling the list again.
    dialog->cbCourtAvailability->setCurrentIndex(dialog->cbCourtAvailability->findData(caUnlimited));
    EXPECT_TRUE(dialog->lvLocations->isColumnHidden(2));
    EXPECT_EQ(ColumnTexts(dialog->lvLocations, 2), QStringList({"", ""}));
    EXPECT_EQ(dialog->lvLocations->topLevelItemCount(), 2) << "the list was read again";
}

// --- divisions and extra items

TEST_F(ListPagesTest, FirstDivisionUpAndLastExtraItemDownChangeNothing)
{
    // Sport and terminology are set before the dialog is built, so that it is built for judo.
    FTournament.FSport = spJudo;
    SetSportTerminology(spJudo);
    QList<TLeague*> leagues;
    for (const char* name : {"U13", "U15", "U18"}) {
        TLeague* league = FTournament.Leagues->Add();
        league->FName = QLatin1String(name);
        // The size before appending gives the orders 0, 1 and 2.
        league->FDisplayOrder = int(leagues.size());
        league->Save();
        leagues << league;
    }
    auto dialog = Open();
    EXPECT_EQ(ColumnTexts(dialog->Divisions->List, 0), QStringList({"U13", "U15", "U18"}));
    SelectObject(dialog->Divisions, leagues[0]);
    // The first row has nowhere to go: order, list and selection stay as they are.
    dialog->Divisions->btnUp->click();
    EXPECT_EQ(ColumnTexts(dialog->Divisions->List, 0), QStringList({"U13", "U15", "U18"}));
    EXPECT_EQ(leagues[0]->FDisplayOrder, 0);
    EXPECT_EQ(dialog->Divisions->Selected(), leagues[0]);
    SelectObject(dialog->Divisions, leagues[2]);
    // A real move as contrast: U18 trades places with U15, gets order 1 and stays chosen.
    dialog->Divisions->btnUp->click();
    EXPECT_EQ(ColumnTexts(dialog->Divisions->List, 0), QStringList({"U13", "U18", "U15"}));
    EXPECT_EQ(leagues[2]->FDisplayOrder, 1);
    EXPECT_EQ(dialog->Divisions->Selected(), leagues[2]);

    FTournament.FSport = spTennis;
    SetSportTerminology(spTennis);
    QList<TEntryFormItem*> items;
    for (const char* name : {"T-shirt", "Dinner"}) {
        TEntryFormItem* item = FTournament.EntryFormItems->Add();
        item->FFieldName = QLatin1String(name);
        item->FDisplayOrder = int(items.size());
        item->Save();
        items << item;
    }
    // A second dialog is opened, since the first was built for judo.
    auto tennis = Open();
    SelectObject(tennis->EntryFormItems, items[1]);
    // The mirror case: the last item keeps order 1 in the list, in its field and in the
    // tournament.
    tennis->EntryFormItems->btnDown->click();
    EXPECT_EQ(ColumnTexts(tennis->EntryFormItems->List, 0), QStringList({"T-shirt", "Dinner"}));
    EXPECT_EQ(items[1]->FDisplayOrder, 1);
    EXPECT_EQ(FTournament.EntryFormItems->GetItem(1), items[1]);
}

TEST_F(ListPagesTest, DivisionCommandsFollowTheirLaunchers)
{
    FTournament.FSport = spJudo;
    SetSportTerminology(spJudo);
    {
        // No launcher is registered yet, so both commands are switched off. The dialog is closed
        // again and a new one is opened once the launchers exist.
        auto dialog = Open();
        EXPECT_FALSE(dialog->Divisions->btnAdd->isEnabled());
        EXPECT_FALSE(dialog->Divisions->btnPick->isEnabled());
    }
    // Captured by reference, so one launcher can first cancel and later accept.
    bool accept = false;
    TLeague* opened = nullptr;
    TScopedLauncher<TListPagesDivisionPropertiesLaunch> properties(ListPagesDivisionPropertiesLauncher,
                                                                   [&](QWidget*, TLeague* league) {
                                                                       opened = league;
                                                                       league->FName = QStringLiteral("U21");
                                                                       league->FGender = 1;
                                                                       league->FMinAge = 18;
                                                                       league->FContestTime = 4;
                                                                       league->Save();
                                                                       return accept;
                                                                   });
    int picked = 0;
    TScopedLauncher<TListPagesJudoCategoriesLaunch> categories(ListPagesJudoCategoriesLauncher, [&](QWidget*) {
        ++picked;
        return true;
    });
    auto dialog = Open();
    ASSERT_TRUE(dialog->Divisions->btnAdd->isEnabled());
    dialog->Divisions->btnAdd->click();
    EXPECT_EQ(FTournament.Leagues->Count(), 0) << "a cancelled new division goes";
    accept = true;
    dialog->Divisions->btnAdd->click();
    ASSERT_EQ(FTournament.Leagues->Count(), 1);
    // By now the pointer holds the second division, the accepted one.
    EXPECT_EQ(dialog->Divisions->Selected(), opened);
    EXPECT_EQ(ColumnTexts(dialog->Divisions->List, 1), QStringList({GenderName(1)}));
    EXPECT_EQ(ColumnTexts(dialog->Divisions->List, 2), QStringList({"18"}));
    // The highest age was not set and shows as an empty cell, not as 0.
    EXPECT_EQ(ColumnTexts(dialog->Divisions->List, 3), QStringList({""}));
    EXPECT_EQ(ColumnTexts(dialog->Divisions->List, 5), QStringList({"4"}));
    dialog->Divisions->btnPick->click();
    EXPECT_EQ(picked, 1);

    SelectObject(dialog->Divisions, opened);
    PressKey(dialog->Divisions->List, Qt::Key_Delete);
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Are you sure you want to delete division U21?"));
    EXPECT_EQ(FTournament.Leagues->Count(), 0);
}

TEST_F(ListPagesTest, FirstExtraItemComesWithTheWarning)
{
    // The tournament has no extra items yet, which is when the warning appears. It comes even
    // though the item's dialog is cancelled and nothing remains.
    auto dialog = Open();
    dialog->EntryFormItems->OpenItem = [](TEntryFormItem*) { return false; };
    dialog->EntryFormItems->btnAdd->click();
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_EQ(Prompter->Messages[0],
              QStringLiteral("Do not use the extra items for your entry fee.\rThe entry fee can be set in the event "
                             "properties.\rThe extra items can be used for T-shirts or dinners for example."));
    EXPECT_EQ(Prompter->Types[0], TMsgDlgType::mtWarning);
    EXPECT_EQ(FTournament.EntryFormItems->Count(), 0);
}

// --- the buttons on the chosen row

// Edit, Delete, the moves and Set Default of the list pages work on the chosen row: without one they say what
// to choose, or that the list is still empty, and change nothing.
TEST_F(ListPagesTest, TheRowButtonsSayWhatToChooseWithoutARow)
{
    using TPage = TSetupListPage* (*)(TfrmTournamentProperties&);
    using TButton = QPushButton* (*)(TfrmTournamentProperties&);
    // Page and button are functions of the dialog, not pointers into it, because check opens a
    // dialog of its own for each case.
    struct TCase {
        const char* Name;
        TPage Page;
        TButton Button;
        QString Told;
    };
    const TPage events = [](TfrmTournamentProperties& d) -> TSetupListPage* { return d.Events; };
    const TPage items = [](TfrmTournamentProperties& d) -> TSetupListPage* { return d.EntryFormItems; };
    // Runs one case. The flag says whether the list should be empty, which is checked first, as
    // the message depends on it.
    const auto check = [this](const TCase& c, bool empty) {
        SCOPED_TRACE(c.Name);
        auto dialog = Open();
        TSetupListPage* page = c.Page(*dialog);
        ASSERT_EQ(page->List->topLevelItemCount() == 0, empty);
        // Opening may have chosen a row, and the test is about having none.
        page->List->clearSelection();
        const int rows = page->List->topLevelItemCount();
        Prompter->Messages.clear();
        c.Button(*dialog)->click();
        // A single message and the same number of rows: the button explained itself and did
        // nothing else.
        EXPECT_EQ(Prompter->Messages, QStringList{c.Told});
        EXPECT_EQ(page->List->topLevelItemCount(), rows);
    };
    // A tournament without events and extra items.
    const TCase emptyCases[] = {
        {"event Edit", events, [](TfrmTournamentProperties& d) { return d.Events->btnEdit; },
         QStringLiteral("The tournament has no events: add one with Add.")},
        {"extra item Edit", items, [](TfrmTournamentProperties& d) { return d.EntryFormItems->btnEdit; },
         QStringLiteral("There are no extra items: add one with Add.")},
        {"scoring format Edit", [](TfrmTournamentProperties& d) -> TSetupListPage* { return d.ScoringFormats; },
         [](TfrmTournamentProperties& d) { return d.ScoringFormats->btnEdit; },
         QStringLiteral("There are no scoring formats: add one with Add.")},
    };
    for (const TCase& c : emptyCases)
        check(c, true);

    // One object for each of the lists, so they are no longer empty and the message changes from
    // adding something to selecting something.
    AddEvent(QStringLiteral("Boys"));
    TLocation* location = FTournament.Locations->Add();
    location->FName = QStringLiteral("Park");
    location->Save();
    TLeague* division = FTournament.Leagues->Add();
    division->FName = QStringLiteral("U13");
    division->Save();
    TEntryFormItem* item = FTournament.EntryFormItems->Add();
    item->FFieldName = QStringLiteral("Dinner");
    item->Save();
    TScoringFormat* scoring = FTournament.ScoringFormats->Add();
    scoring->FName = QStringLiteral("Best of 3");
    scoring->Save();
    TDrawFormat* format = FTournament.DrawFormats->Add();
    format->FName = QStringLiteral("Standard");
    format->Save();
    const TCase cases[] = {
        {"event Delete", events, [](TfrmTournamentProperties& d) { return d.Events->btnDelete; },
         QStringLiteral("Please select an event")},
        {"location Edit", [](TfrmTournamentProperties& d) -> TSetupListPage* { return d.Locations; },
         [](TfrmTournamentProperties& d) { return d.Locations->btnEdit; }, QStringLiteral("Please select a location")},
        {"location Delete", [](TfrmTournamentProperties& d) -> TSetupListPage* { return d.Locations; },
         [](TfrmTournamentProperties& d) { return d.Locations->btnDelete; },
         QStringLiteral("Please select a location")},
        {"division Move Up", [](TfrmTournamentProperties& d) -> TSetupListPage* { return d.Divisions; },
         [](TfrmTournamentProperties& d) { return d.Divisions->btnUp; }, QStringLiteral("Please select a division")},
        {"extra item Move Down", items, [](TfrmTournamentProperties& d) { return d.EntryFormItems->btnDown; },
         QStringLiteral("Please select an extra item")},
        {"scoring format Set Default", [](TfrmTournamentProperties& d) -> TSetupListPage* { return d.ScoringFormats; },
         [](TfrmTournamentProperties& d) { return d.ScoringFormats->btnDefault; },
         QStringLiteral("Please select a scoring format")},
        {"draw format Delete", [](TfrmTournamentProperties& d) -> TSetupListPage* { return d.DrawFormats; },
         [](TfrmTournamentProperties& d) { return d.DrawFormats->btnDelete; },
         QStringLiteral("Please select a draw format")},
    };
    for (const TCase& c : cases)
        check(c, false);
    // After the whole table nothing may be missing, and no format may have become the default.
    EXPECT_EQ(FTournament.Events->Count(), 1);
    EXPECT_EQ(FTournament.Locations->Count(), 1);
    EXPECT_EQ(FTournament.Leagues->Count(), 1);
    EXPECT_EQ(FTournament.EntryFormItems->Count(), 1);
    EXPECT_EQ(FTournament.DrawFormats->Count(), 1);
    EXPECT_FALSE(scoring->FIsDefault);
}

// --- officials

TEST_F(ListPagesTest, OfficialsShowTheirClubAndAskForASelection)
{
    TCountry* country = FTournament.Countries->Add();
    country->FCode = QStringLiteral("NED");
    TClub* club = FTournament.Clubs->Add();
    club->FName = QStringLiteral("LTC Oost");
    TOfficial* official = FTournament.Officials->Add();
    official->FName = QStringLiteral("Jansen");
    official->FFirstName = QStringLiteral("Piet");
    official->FCountry = country;
    official->FClub = club;
    official->FState = QStringLiteral("UT");
    official->Save();
    {
        // Without registered launchers neither editing nor importing is possible.
        auto dialog = Open();
        EXPECT_FALSE(dialog->Officials->btnEdit->isEnabled()) << "no official dialog";
        EXPECT_FALSE(dialog->Officials->btnImport->isEnabled());
    }
    int edited = 0;
    // These launchers are found by their text, so it has to match the one the page uses.
    TScopedLauncher<bool(TOfficial*)> properties(QStringLiteral("Official Properties"), [&](TOfficial*) {
        ++edited;
        return true;
    });
    int imported = 0;
    TScopedLauncher<void()> import(QStringLiteral("Import Officials"), [&] { ++imported; });
    auto dialog = Open();
    EXPECT_EQ(dialog->Officials->List->objectName(), QStringLiteral("lvOfficials"));
    QStringList row;
    for (int i = 0; i < 4; ++i)
        row << dialog->Officials->List->topLevelItem(0)->text(i);
    // The second cell shows the country's code, and the name cell must agree with what FLName
    // gives.
    EXPECT_EQ(row, QStringList({official->FLName(), "NED", "LTC Oost", "UT"}));
    dialog->Officials->btnEdit->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please select an official"));
    dialog->Officials->btnDelete->click();
    // Two clicks gave two messages, so Delete did not go on to its question after asking for a
    // selection.
    EXPECT_EQ(Prompter->Messages.size(), 2);
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please select an official"));
    SelectObject(dialog->Officials, official);
    PressKey(dialog->Officials->List, Qt::Key_Return);
    EXPECT_EQ(edited, 1);
    dialog->Officials->btnImport->click();
    EXPECT_EQ(imported, 1);
    // Chosen again after the import, so that the Delete key has its row whatever the import did to
    // the list.
    SelectObject(dialog->Officials, official);
    PressKey(dialog->Officials->List, Qt::Key_Delete);
    // The question puts the first name before the surname, which is stored in FName.
    EXPECT_EQ(Prompter->Messages.last(),
              QStringLiteral("Are you sure you want to delete official %1?").arg(QStringLiteral("Piet Jansen")));
    EXPECT_EQ(FTournament.Officials->Count(), 0);
}

// The locations page counts again whenever it is shown and after every location dialog: a day deleted on the
// days page takes its slots' capacities along at once, and a location dialog changes courts even when it is
// cancelled.
TEST_F(ListPagesTest, TheLocationsPageCountsAgainWhenItIsShownAndAfterTheLocationDialog)
{
    FTournament.FCourtAvailability = caByLocationCapacity;
    TLocation* park = AddLocation(QStringLiteral("Park"), 2);
    // Gives each day two slots, which the loop below reads by index.
    FTournament.TournamentDays->SetNrOfTimesPerDay(2);
    for (int date : {8, 9}) {
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = EncodeDate(2026, 5, date);
        day->Save();
        for (int s = 0; s < 2; ++s) {
            TTournamenttime* slot = day->FTournamentTimes->GetItem(s);
            slot->FTime = EncodeTime(9 + s, 0, 0, 0);
            // Two courts on each of 2 slots on 2 days make the capacity of 8 expected first.
            slot->FindLocationCapacity(park)->FNumCourts = 2;
        }
    }
    auto dialog = Open();
    dialog->show();
    dialog->ShowPage(tpLocations);
    EXPECT_EQ(ColumnTexts(dialog->lvLocations, 2), QStringList({"8"}));
    SelectObject(dialog->Locations, park);

    dialog->ShowPage(tpDays);
    QTreeWidget* days = dialog->DaysTimes->lvDays;
    ASSERT_EQ(days->topLevelItemCount(), 2);
    // Deleting the second day leaves 2 slots with 2 courts each, so the count must drop to 4 when
    // the page is shown again.
    days->setCurrentItem(days->topLevelItem(1));
    dialog->DaysTimes->btnDeleteDay->click();
    ASSERT_EQ(FTournament.TournamentDays->Count(), 1);
    dialog->ShowPage(tpLocations);
    EXPECT_EQ(ColumnTexts(dialog->lvLocations, 2), QStringList({"4"}));
    EXPECT_EQ(dialog->Locations->Selected(), park) << "the row stays selected";

    // Stands in for a location dialog that stores a third court and 3 courts per slot and is then
    // cancelled. The page must count again all the same: 2 slots of 3 courts make 6.
    dialog->Locations->OpenLocation = [&](TLocation* location, TStringGrid*) {
        TCourt* court = FTournament.Courts->Add();
        court->SetLocation(location);
        court->FName = QStringLiteral("3");
        court->Save();
        for (TTournamenttime* slot : *FTournament.TournamentDays->GetItem(0)->FTournamentTimes)
            slot->FindLocationCapacity(location)->FNumCourts = 3;
        return false;
    };
    dialog->Locations->btnEdit->click();
    EXPECT_EQ(ColumnTexts(dialog->lvLocations, 1), QStringList({"3"}));
    EXPECT_EQ(ColumnTexts(dialog->lvLocations, 2), QStringList({"6"}));
    EXPECT_EQ(dialog->Locations->Selected(), park);
}

// A day and its times added in the same opening of the dialog count in the capacity as soon as the location
// dialog has stored its courts per slot, for a location edited and for one added: the column counts the slots
// with a time, and those times are stored before the location dialog opens.
TEST_F(ListPagesTest, TheCapacityCountsTheTimesOfADayAddedInTheSameOpening)
{
    FTournament.FCourtAvailability = caByLocationCapacity;
    // Its four courts do not count by themselves: the capacity stays 0 until courts are stored per
    // slot.
    TLocation* park = AddLocation(QStringLiteral("Park"), 4);
    auto dialog = Open();
    dialog->show();
    TDaysTimesPages& days = *dialog->DaysTimes;
    days.MonthCalendar1->setSelectedDate(QDate(2026, 7, 1));
    days.btnAddDay->click();
    days.udTimes->setValue(10);
    // Fills the row of the new day with the hours 09:00 to 18:00: slot 1 gives 8 + 1, padded to
    // two digits.
    for (int slot = 1; slot <= 10; ++slot)
        days.sgTimes->SetCell(slot, 1, QStringLiteral("%1:00").arg(8 + slot, 2, 10, QLatin1Char('0')));
    dialog->ShowPage(tpLocations);
    ASSERT_EQ(ColumnTexts(dialog->lvLocations, 2), QStringList({"0"}));

    // The location dialog's courts on every slot of the day, then its OK.
    const auto everySlot = [](int courts) {
        // The number is captured by value, because the outer function has long returned when the
        // dialog opens and the inner one runs.
        return [courts](QDialog* location) {
            auto* grid = location->findChild<TStringGrid*>(QStringLiteral("sgCapacity"));
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(grid->ColCount(), 11) << "a column per slot of the day";
            // Column 0 is no slot, and row 1 is the one day there is.
            for (int slot = 1; slot < grid->ColCount(); ++slot)
                grid->SetCell(slot, 1, QString::number(courts));
            location->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        };
    };
    SelectObject(dialog->Locations, park);
    // The click does not return while the modal dialog is open, so the cells are filled and OK is
    // pressed by the function passed along. Ten slots of 4 courts give 40.
    ASSERT_TRUE(WithModalDialog(
        "frmLocationProperties", [&] { dialog->Locations->btnEdit->click(); }, everySlot(4)));
    EXPECT_EQ(ColumnTexts(dialog->lvLocations, 2), QStringList({"40"}));

    // The same for a new location: ten slots of 2 courts give 20, and the row stands before Park
    // by name.
    ASSERT_TRUE(WithModalDialog(
        "frmLocationProperties", [&] { dialog->Locations->btnAdd->click(); }, everySlot(2)));
    EXPECT_EQ(ColumnTexts(dialog->lvLocations, 0), QStringList({"Location 2", "Park"}));
    EXPECT_EQ(ColumnTexts(dialog->lvLocations, 2), QStringList({"20", "40"}));

    // What the page counts is what the file keeps.
    dialog.reset();
    // The dialog is closed first, since it works on the objects of the open file. Pointers taken
    // before, such as park, are not used from here on.
    Reopen();
    auto again = Open();
    EXPECT_EQ(ColumnTexts(again->lvLocations, 2), QStringList({"20", "40"}));
}

TEST_F(ListPagesTest, LocationInUseOrAloneStays)
{
    TLocation* park = AddLocation(QStringLiteral("Park"), 1);
    auto dialog = Open();
    SelectObject(dialog->Locations, park);
    // The first rule: the sole location stays, whether its courts are in use or not.
    dialog->Locations->btnDelete->click();
    EXPECT_EQ(Prompter->Messages.last(),
              QStringLiteral("This location can not be deleted, you need at least 1 location."));
    TLocation* hall = AddLocation(QStringLiteral("Hall"), 1);
    TMatch* match = FTournament.Matches->Add();
    // The match has a location but no court set here, and that is enough to keep the location.
    match->FLocation = hall;
    // Hall was added outside the dialog, so its row exists only after reading the list again.
    dialog->LoadLocations();
    SelectObject(dialog->Locations, hall);
    dialog->Locations->btnDelete->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("This location still has courts in use."));
    EXPECT_EQ(FTournament.Locations->Count(), 2);
    // Freed from the match and no longer alone, Hall passes both rules and goes after the
    // question.
    match->FLocation = nullptr;
    SelectObject(dialog->Locations, hall);
    dialog->Locations->btnDelete->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Are you sure you want to delete location Hall?"));
    EXPECT_EQ(FTournament.Locations->Count(), 1);
    EXPECT_EQ(ColumnTexts(dialog->lvLocations, 0), QStringList({"Park"}));
}
