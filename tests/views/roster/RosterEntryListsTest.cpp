// The roster's stage lists as drawn and used: the warning rules per cell, the painted partner band, tips,
// the right-click menu's submenus, moves between stages with their questions and refusals, the entry
// offence after the withdrawal deadline, and sign-in in one commit.
#include "tests/views/roster/RosterFixture.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "model/core/EnumTexts.h"
#include "model/core/Transaction.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "views/roster/RosterEntryLists.h"
#include "views/roster/RosterEntryPaint.h"
#include "views/roster/RosterLaunchers.h"

#include <QMenu>
#include <QTemporaryDir>

namespace {

// Fixture for driving the roster's entry lists. A test builds an event, shows its roster, selects
// rows, then calls the list handlers directly and reads the result from the model, from the
// scripted prompts and from the recorded commits. The active list is looked up again on each use,
// so a test must switch to the wanted tab before it selects rows.
class RosterEntryListsTest : public RosterViewTest {
  protected:
    void SetUp() override
    {
        RosterViewTest::SetUp();
        // Each commit adds one number, so comparing Commits with a list checks both how many
        // commits ran and of which type. Clearing the queues here keeps the work of one commit
        // from being carried into the next one of the same test.
        T->FOnCommitTransaction = [this] {
            Commits << T->Transaction()->EntryListType;
            T->Transaction()->ClearQueues();
        };
    }
    TRosterEntryLists& Lists() const { return Views->RosterEntryLists(); }
    TOrvaneListview* List() const { return Roster().GetActiveEntryListview(); }
    void Select(std::initializer_list<TEntry*> entries)
    {
        // Rows are matched by entry pointer, so the order of the arguments does not matter. An
        // entry that is not on the active list is passed over without a failure, and the earlier
        // selection is gone either way.
        TOrvaneListview* list = List();
        list->clearSelection();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            for (TEntry* entry : entries)
                if (TRosterView::ItemEntry(list->topLevelItem(row)) == entry)
                    list->topLevelItem(row)->setSelected(true);
    }
    // The texts of a submenu as the popup offered them.
    QMap<QString, QStringList> OpenPopup()
    {
        QMap<QString, QStringList> offered;
        // The texts have to be read while the menu is shown, because the built items are removed
        // once it closes. A hidden submenu gets no key, so contains() tells whether a submenu was
        // offered at all.
        Host->OnPopup = [&offered](QMenu* menu) {
            for (QMenu* sub : menu->findChildren<QMenu*>()) {
                QStringList texts;
                for (QAction* action : sub->actions())
                    texts << action->text();
                if (sub->menuAction()->isVisible())
                    offered[sub->objectName()] = texts;
            }
        };
        Lists().lvEntriesMouseDown(List(), QPoint());
        // The handler holds a reference to the local map, so it must be taken off the host before
        // this method returns.
        Host->OnPopup = nullptr;
        return offered;
    }
    // Runs the item of the submenu with that text while the popup is shown.
    void RunPopupItem(const QString& submenu, const QString& text)
    {
        // Triggering inside the handler is needed for the same reason: the items exist only while
        // the popup is up. If the submenu or the text is not found, nothing runs and nothing fails
        // here, so the caller has to check the effect.
        Host->OnPopup = [&](QMenu* menu) {
            if (QMenu* sub = menu->findChild<QMenu*>(submenu))
                for (QAction* action : sub->actions())
                    if (action->text() == text)
                        action->trigger();
        };
        Lists().lvEntriesMouseDown(List(), QPoint());
        Host->OnPopup = nullptr;
    }

    // Answers are used up in the order the questions come, and Messages keeps the texts shown
    // until a test clears it.
    ScopedPrompter Prompts;
    QList<int> Commits;
};

// ==== The cell rules ====

TRosterCellLook Look(int edition, TEvent* event, TEntry* entry, TStage* stage, int columnID, int line = 1)
{
    TRosterCellInput in;
    in.Edition = edition;
    in.Event = event;
    in.Entry = entry;
    in.Stage = stage;
    // Looked up anew on each call, so a status that a test has just changed on the stage entry
    // counts in the next look.
    in.StageEntry = entry->FStageEntries->FindStage(stage);
    in.ColumnID = columnID;
    in.Line = line;
    return RosterCellLook(in);
}

TEST_F(RosterEntryListsTest, DateOfBirthRulesOfTheProfessionalAndJuniorEditions)
{
    TEvent* event = AddEventWithStages("Women's Singles", {stMainDraw}, gtSingles, gdWomen);
    TStage* main = StageOf(event, stMainDraw);
    TEntry* entry = Enter(event, main, "Young");
    TPlayer* player = entry->FPlayer1;
    player->FGender = gdWomen;
    // The professional tour counts a woman's age up to the start of the women's main draw.
    TTournamentInformation* women = T->TournamentInformations->Add();
    // With the start set to now, the age counted up to the main draw is the same as the age
    // yearsAgo builds.
    women->FMainDrawStart = Now();
    T->WomensInformation = women;
    // A year is taken as 365.25 days, so 15.5 gives about 5661 days. The ages in the table sit at
    // half years, where being off by a leap day cannot push a player over a birthday.
    const auto yearsAgo = [](double years) { return Now() - years * 365.25; };
    // In edition 1 a flagged 15.5 is amber, and either the 1024 bit in the handled flags or a
    // missing age flag leaves it plain, while 13.5 is light red without a flag. In edition 2 the
    // same 13.5 is plain and 11.5 is light red, so the red limit lies lower there.
    const struct {
        int Edition;
        double Age;
        bool AgeFlag;
        int Handled;
        std::optional<QColor> Fill;
    } cases[] = {
        {1, 15.5, true, 0, RosterAmber},     {1, 15.5, true, 1024, std::nullopt}, {1, 15.5, false, 0, std::nullopt},
        {1, 13.5, false, 0, RosterLightRed}, {2, 11.5, false, 0, RosterLightRed}, {2, 13.5, false, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        ScopedEdition edition(c.Edition);
        player->SetDateOfBirth(yearsAgo(c.Age));
        player->FAgeFlag = c.AgeFlag;
        player->FQVFFlagsHandled = c.Handled;
        const TRosterCellLook look = Look(c.Edition, event, entry, main, 14);
        EXPECT_EQ(look.Fill, c.Fill) << c.Edition << " " << c.Age;
        // The extent is compared just for rows that expect a fill.
        if (c.Fill) {
            EXPECT_EQ(look.Extent, TRosterFillExtent::UpperBand);
        }
    }
}

TEST_F(RosterEntryListsTest, QualifyingStatusColumnLetsTheLaterRuleWin)
{
    UseEdition(1);
    TEvent* event = AddEventWithStages("Men's Singles", {stQualifying});
    TStage* qual = StageOf(event, stQualifying);
    TEntry* entry = Enter(event, qual, "Player");
    TStageEntry* placed = entry->FStageEntries->FindStage(qual);
    // The wild card rows show the order of the rules: sign-in 1 alone gives light blue, but with
    // WCQual at 1 as well the light red rule comes later and replaces it. For a qualifying
    // acceptance, sign-in 0 is light red and 8 is amber, and 7 is amber with a protected ranking.
    const struct {
        int Status, SignIn, WCQual;
        bool Protected;
        std::optional<QColor> Fill;
    } cases[] = {
        {escQualifyingAcceptance, 8, 0, false, RosterAmber}, {escQualifyingAcceptance, 0, 0, false, RosterLightRed},
        {escQualifyingAcceptance, 7, 0, true, RosterAmber},  {escWildCard, 1, 0, false, RosterLightBlue},
        {escWildCard, 1, 1, false, RosterLightRed},          {escWildCard, 2, 0, false, RosterLightRed},
        {escToMainDraw, 2, 0, false, RosterLightBlue},       {escAlternate, 5, 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        placed->FStatus = c.Status;
        entry->FSignedIn = c.SignIn;
        entry->FProtectedRanking1 = c.Protected;
        entry->FPlayer1->FWCSinglesQual = c.WCQual;
        const TRosterCellLook look = Look(1, event, entry, qual, 208);
        EXPECT_EQ(look.Fill, c.Fill) << c.Status << " " << c.SignIn;
        // The extent stays Cell even for the alternate row, which has no fill.
        EXPECT_EQ(look.Extent, TRosterFillExtent::Cell);
    }
    // Other editions leave the column plain.
    placed->FStatus = escWildCard;
    EXPECT_FALSE(Look(6, event, entry, qual, 208).Fill);
}

// The professional edition's warnings on a signed-in qualifying acceptance follow the codes the acceptance
// method really gives: every entered category but the reserved places.
TEST_F(RosterEntryListsTest, QualifyingAcceptanceWarningsFollowTheEnteredAcceptanceMethods)
{
    UseEdition(1);
    TEvent* event = AddEventWithStages("Men's Singles", {stQualifying});
    TStage* qual = StageOf(event, stQualifying);
    TEntry* entry = Enter(event, qual, "Player");
    TStageEntry* placed = entry->FStageEntries->FindStage(qual);
    TPlayer* player = entry->FPlayer1;
    // Acceptance type and sign-in stay fixed for all rows, so a change of colour can come just
    // from the fields in the table.
    entry->FAcceptType = acQual;
    entry->FSignedIn = 7;
    // The fields are chosen to produce the method code. D1 and D2 differ in the national ranking
    // alone, 12 against 0. E has the same ranking of 80 as A but the junior reserved status, which
    // turns the code into E and drops the warning. I2 is the row that was not entered.
    const struct {
        const char* Method;
        bool Entered;
        int ProRanking, Ranking, National, Status;
        bool Warned;
    } cases[] = {
        {"A", true, 80, 0, 0, escQualifyingAcceptance, true},
        {"B", true, 0, 40, 0, escQualifyingAcceptance, true},
        {"D1", true, 0, 0, 12, escQualifyingAcceptance, true},
        {"D2", true, 0, 0, 0, escQualifyingAcceptance, true},
        {"E", true, 80, 0, 0, escJuniorReserved, false},
        {"I2", false, 0, 0, 0, escQualifyingAcceptance, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Method);
        entry->FEntered = c.Entered;
        player->FAcceptProRanking = c.ProRanking;
        player->FAcceptRanking = c.Ranking;
        player->FAcceptNationalRanking = c.National;
        placed->FStatus = c.Status;
        // Stops the test if the fields give another code than the row names, since the colours
        // below would then prove nothing about that method.
        ASSERT_EQ(entry->AcceptMethod(stQualifying), c.Method);
        // The same condition marks two columns in different colours, amber in 22 and light blue in
        // 109. The optional is spelled out because a colour and nullopt have no common type for
        // the conditional operator.
        EXPECT_EQ(Look(1, event, entry, qual, 22).Fill, c.Warned ? std::optional<QColor>(RosterAmber) : std::nullopt);
        EXPECT_EQ(Look(1, event, entry, qual, 109).Fill,
                  c.Warned ? std::optional<QColor>(RosterLightBlue) : std::nullopt);
    }
}

TEST_F(RosterEntryListsTest, PlayerRulesFollowTheLineAndAPartnerlessPairShowsTheWantedBand)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Doubles", {stMainDraw}, gtDoubles);
    TStage* main = StageOf(event, stMainDraw);
    TEntry* pair = Enter(event, main, "First");
    TPlayer* second = AddPlayer("Second", "Player");
    pair->SetPlayer2(second);
    pair->FPlayer1->FValidated = true;
    second->FValidated = false;
    second->FMemo = QStringLiteral("  remark ");
    // Player 2's validation band is the lower one; the first line stays plain.
    EXPECT_FALSE(Look(6, event, pair, main, 4, 1).Fill && Look(6, event, pair, main, 4, 1).Fill == RosterAmber);
    const TRosterCellLook lower = Look(6, event, pair, main, 4, 2);
    ASSERT_TRUE(lower.Fill);
    EXPECT_EQ(lower.Extent, TRosterFillExtent::LowerBand);
    EXPECT_EQ(Look(6, event, pair, main, 3, 2).Image, 104);
    EXPECT_EQ(Look(6, event, pair, main, 3, 1).Image, -1);
    // Values of the entry show once.
    EXPECT_TRUE(Look(6, event, pair, main, 202, 2).Text.isEmpty());

    // Without a partner: the amber band under the name, the wanted text, or the online partner in grey.
    pair->SetPlayer2(nullptr);
    pair->FPartnerWanted = true;
    TRosterCellLook wanted = Look(6, event, pair, main, 4, 2);
    EXPECT_EQ(wanted.Fill, RosterAmber);
    EXPECT_EQ(wanted.Extent, TRosterFillExtent::LowerBand);
    EXPECT_EQ(wanted.Text, "<Partner Wanted>");
    EXPECT_FALSE(wanted.GreyText);
    // The wanted flag is still set, so this also checks the precedence: a named online partner
    // replaces the wanted text and is drawn grey in brackets.
    pair->FOnlinePartner = QStringLiteral("Ann Lee");
    wanted = Look(6, event, pair, main, 4, 2);
    EXPECT_EQ(wanted.Text, "(Ann Lee)");
    EXPECT_TRUE(wanted.GreyText);
    // The band belongs to the name column; another column of the same empty line stays plain.
    EXPECT_FALSE(Look(6, event, pair, main, 13, 2).Fill);
}

TEST_F(RosterEntryListsTest, PartnerlessPairIsPaintedWithTheAmberLowerBandAndTipsFollowTheLine)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Doubles", {stMainDraw}, gtDoubles);
    TEntry* pair = Enter(event, StageOf(event, stMainDraw), "Alone");
    pair->FPartnerWanted = true;
    // A validated first player gives the upper line no warning of its own that could be mistaken
    // for the partner band.
    pair->FPlayer1->FValidated = true;
    pair->FPlayer1->FMemo = QStringLiteral("first note");
    ShowRosterOf(event);
    TOrvaneListview* list = List();
    list->resize(1200, 300);
    // A selected row is drawn with the highlight, which would hide the colours sampled below.
    list->clearSelection();
    const int name = ColumnOf(list, 4);
    ASSERT_GE(name, 0);
    // visualItemRect covers the whole row, so it is cut down to the name column's section. The
    // height of 10000 is merely larger than the row, leaving the row's own top and bottom in
    // force.
    const QRect cell = list->visualItemRect(list->topLevelItem(0))
                           .intersected(QRect(list->header()->sectionViewportPosition(name), 0,
                                              list->header()->sectionSize(name), 10000));
    const QImage picture = list->viewport()->grab().toImage();
    // The lower band is amber, the upper line is not.
    EXPECT_EQ(QColor(picture.pixel(cell.right() - 3, cell.bottom() - 2)), RosterAmber);
    EXPECT_NE(QColor(picture.pixel(cell.right() - 3, cell.top() + 2)), RosterAmber);

    const int note = ColumnOf(list, 3);
    // The tip checks run only if the list shows the note column; otherwise they are skipped
    // without a failure.
    if (note >= 0) {
        const int x = list->header()->sectionViewportPosition(note) + 2;
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        EXPECT_EQ(Lists().lvEntriesInfoTip(list, QPoint(x, row.top() + 4)), "first note");
        const QString lower = Lists().lvEntriesInfoTip(list, QPoint(x, row.top() + 20));
        // An empty but non-null text differs from a null one: the handler has answered for the
        // partner's line and there is nothing to show, whereas null leaves the tip to the list.
        EXPECT_FALSE(lower.isNull());
        EXPECT_TRUE(lower.isEmpty());
    }
    // Elsewhere the list's own tip stands.
    EXPECT_TRUE(Lists().lvEntriesInfoTip(list, QPoint(cell.left() + 5, cell.top() + 4)).isNull());
}

// ==== The popup ====

TEST_F(RosterEntryListsTest, LuckyLosersListOffersNoListsItMayNotMoveOrCopyTo)
{
    UseEdition(6);
    TEvent* event =
        AddEventWithStages("Men's Singles", {stMainDraw, stQualifying, stLuckyLosers, stAlternates, stExclude});
    TEntry* entry = Enter(event, StageOf(event, stLuckyLosers), "Lucky");
    ShowRosterOf(event);
    // Tabs follow the order in which the stages were added, so index 2 is the lucky losers list.
    Roster().TabSetEntries()->setCurrentIndex(2);
    Select({entry});
    const QMap<QString, QStringList> offered = OpenPopup();
    // The event also has alternates and exclude stages, yet neither is offered from here, and the
    // list the entry is on is left out as well.
    EXPECT_EQ(offered.value("dxBarSubEntryMoveTo"), QStringList({"Main Draw", "Qualifying"}));
    EXPECT_EQ(offered.value("dxBarSubEntryCopyTo"), QStringList({"Main Draw", "Qualifying"}));
    EXPECT_EQ(offered.value("dxBarSubEntrySeedTB").size(), 9);
    EXPECT_FALSE(offered.contains("dxBarSubEntryStatus"));
    // The built items are gone once the menu closed.
    EXPECT_TRUE(Host->Popup("PopupEntry")->findChild<QMenu*>("dxBarSubEntryMoveTo")->actions().isEmpty());
}

TEST_F(RosterEntryListsTest, GeneralEditionStatusMenuListsTheTournamentsStatusSetInNumberOrder)
{
    UseEdition(0);
    // The set is emptied first so that the menu can hold just the three statuses chosen here. They
    // are set out of order, 23 first, while the menu is expected in ascending number order.
    T->MainStatus.reset();
    for (int status : {23, int(escWildCard), int(escDirectAcceptance)})
        T->MainStatus.set(size_t(status));
    TEvent* event = AddEventWithStages("Open Singles", {stMainDraw});
    TEntry* entry = Enter(event, StageOf(event, stMainDraw), "Adams");
    ShowRosterOf(event);
    Select({entry});
    const QMap<QString, QStringList> offered = OpenPopup();
    EXPECT_EQ(offered.value("dxBarSubEntryStatus"),
              QStringList({EntryStatusName(escWildCard), EntryStatusName(escDirectAcceptance), EntryStatusName(23)}));
    EXPECT_FALSE(offered.contains("dxBarSubEntrySignIn"));
    RunPopupItem("dxBarSubEntryStatus", EntryStatusName(escWildCard));
    EXPECT_EQ(entry->FStageEntries->FindStage(StageOf(event, stMainDraw))->FStatus, escWildCard);
    // One commit in all, although the popup was opened twice: showing the menu commits nothing.
    EXPECT_EQ(Commits, QList<int>({eltStatusListType}));
}

TEST_F(RosterEntryListsTest, MovingLuckyLosersToTheMainDrawAsksForTheirStatusAndKeepsAPlaceThere)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw, stLuckyLosers});
    TStage* main = StageOf(event, stMainDraw);
    TStage* lucky = StageOf(event, stLuckyLosers);
    TEntry* first = Enter(event, lucky, "First");
    TEntry* second = Enter(event, lucky, "Second");
    TEntry* copied = Enter(event, lucky, "Copied");
    // This entry is on both lists, and its main draw place already has a status of its own.
    Place(copied, main)->FStatus = escQualifier;
    ShowRosterOf(event);
    Roster().TabSetEntries()->setCurrentIndex(1);
    Select({first, second});
    // One question comes per moved entry, and the rows are walked from the bottom up, so the No
    // goes to Second and the Yes to First.
    Prompts->Answers = {mrNo, mrYes};
    Lists().MoveEntriesToStage(main->ID());
    EXPECT_EQ(Prompts->Messages, QStringList({"Do you also want to set the status to [Lucky Loser]?",
                                              "Do you also want to set the status to [Lucky Loser]?"}));
    ASSERT_NE(first->FStageEntries->FindStage(main), nullptr);
    ASSERT_NE(second->FStageEntries->FindStage(main), nullptr);
    // From the last selected row to the first: the second entry got the No.
    const int firstStatus = first->FStageEntries->FindStage(main)->FStatus;
    const int secondStatus = second->FStageEntries->FindStage(main)->FStatus;
    EXPECT_EQ(QList<int>({firstStatus, secondStatus}), QList<int>({escLuckyLoser, escNone}));
    EXPECT_EQ(first->FStageEntries->FindStage(lucky), nullptr);

    Select({copied});
    // A Yes is ready, but the existing main draw place keeps its Qualifier status; the move just
    // takes away the lucky losers place.
    Prompts->Answers = {mrYes};
    Lists().MoveEntriesToStage(main->ID());
    EXPECT_EQ(copied->FStageEntries->FindStage(main)->FStatus, escQualifier);
    EXPECT_EQ(copied->FStageEntries->FindStage(lucky), nullptr);
}

TEST_F(RosterEntryListsTest, AnEntryStillInADrawOfTheQualifyingStaysWhileTheOthersMove)
{
    UseEdition(0);
    TEvent* event = AddEventWithStages("Open Singles", {stQualifying, stMainDraw});
    TStage* qual = StageOf(event, stQualifying);
    TStage* main = StageOf(event, stMainDraw);
    TEntry* a = Enter(event, qual, "A");
    TEntry* drawn = Enter(event, qual, "Drawn");
    TEntry* c = Enter(event, qual, "C");
    // Being in a match of a draw tied to this event and the qualifying stage is what holds Drawn
    // back. The other two entries are on the same stage but in no match.
    TDraw* draw = MakeEliminationDraw8(T.get());
    draw->SetEvent(event);
    draw->SetStage(qual);
    (*draw->FMatches)[0]->SetEntry(drawn);
    ShowRosterOf(event);
    Roster().TabSetEntries()->setCurrentIndex(0);
    Select({a, drawn, c});
    Lists().MoveEntriesToStage(main->ID());
    EXPECT_EQ(Prompts->Messages, QStringList({drawn->Caption(false) +
                                              " is still in a draw and cannot be moved from the Qualifying stage."}));
    EXPECT_NE(a->FStageEntries->FindStage(main), nullptr);
    EXPECT_NE(c->FStageEntries->FindStage(main), nullptr);
    EXPECT_EQ(drawn->FStageEntries->FindStage(main), nullptr);
    EXPECT_NE(drawn->FStageEntries->FindStage(qual), nullptr);
    // Three entries started in qualifying. One refusal does not end the run, so the two others
    // arrive and the tab captions are recounted to 1 and 2.
    EXPECT_EQ(TabTexts(), QStringList({"Qualifying - 1", "Main Draw - 2"}));
}

TEST_F(RosterEntryListsTest, AfterTheWithdrawalDeadlineAnExistingOffenceIsReviewedAndCancelKeepsItAndTheEntry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("t.zj"));
    // The withdrawal deadline is read from the tournament's settings, so this test needs a real
    // database file. The three tables differ in the type of their Value column, and the block
    // closes the connection before the module opens the same file.
    TDBConnection::CreateDatabase(file, DatabasePassword());
    {
        TDBConnection c;
        c.Open(file, DatabasePassword());
        const TDBColumnDef id(QStringLiteral("id"), TFieldType::ftAutoInc);
        const TDBColumnDef name(QStringLiteral("name"), TFieldType::ftWideString, 50);
        c.CreateTable(QStringLiteral("Settings"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideString, 20)});
        c.CreateTable(QStringLiteral("SettingsMemo"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideMemo)});
        c.CreateTable(QStringLiteral("SettingsFloat"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftFloat)});
    }
    TDM module;
    module.SetTournamentFileName(file);
    module.Open();
    DM = &module;
    // Date and time are stored apart, the time as a fraction of a day. Two days back plus 0.5 puts
    // the deadline at noon the day before yesterday, at least a day and a half ago whenever the
    // test runs.
    WriteSettingFloat(QStringLiteral("WithdrawalDate"), Date() - 2);
    WriteSettingFloat(QStringLiteral("WithdrawalTime"), 0.5);

    UseEdition(0);
    T->FOrganization = 17;
    TEvent* event = AddEventWithStages("Open Singles", {stMainDraw, stExclude});
    TEntry* entry = Enter(event, StageOf(event, stMainDraw), "Late");
    TCodeViolation* offence = T->CodeViolations->Add();
    offence->FOffenceType = otEntryOffence;
    offence->FEvent = event;
    offence->SetPlayer(entry->FPlayer1);
    QList<TCodeViolation*> opened;
    // Returning false stands for Cancel in the offence dialog. The list records which offence the
    // dialog was opened on.
    TScopedLauncher<TEntryOffenceLauncher> dialog(EntryOffenceLauncherName(), [&](QWidget*, TCodeViolation* v) {
        opened << v;
        return false;
    });
    ShowRosterOf(event);
    Select({entry});
    Lists().MoveEntriesToStage(StageOf(event, stExclude)->ID());
    EXPECT_EQ(Prompts->Messages, QStringList({entry->Caption(true) +
                                              ": There is already an Entry Offence for this event. Please review"}));
    EXPECT_EQ(opened, QList<TCodeViolation*>({offence}));
    EXPECT_EQ(entry->FPlayer1->FCodeViolations->Count(), 1);
    EXPECT_EQ(entry->FStageEntries->FindStage(StageOf(event, stExclude)), nullptr);
    EXPECT_NE(entry->FStageEntries->FindStage(StageOf(event, stMainDraw)), nullptr);

    // Without one, Yes makes one and Cancel deletes only that one.
    offence->SetPlayer(nullptr);
    // With its player taken away, the old offence no longer counts for this entry, so the next
    // move has to make a new one.
    Prompts->Messages.clear();
    Prompts->Answers = {mrYes};
    Lists().MoveEntriesToStage(StageOf(event, stExclude)->ID());
    EXPECT_EQ(Prompts->Messages, QStringList({entry->Caption(true) + ": Automatic code violation to follow"}));
    // Just the size is compared, because the second pointer refers to an offence that Cancel has
    // deleted.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(entry->FPlayer1->FCodeViolations->Count(), 0);
    EXPECT_EQ(entry->FStageEntries->FindStage(StageOf(event, stExclude)), nullptr);
    // The module is a local, so the global pointer must be cleared before it is destroyed. An
    // ASSERT added after DM is set could return early and skip this line.
    DM = nullptr;
}

TEST_F(RosterEntryListsTest, SignInOnThreeEntriesCommitsOnceAndRepaintsWithoutResorting)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw});
    TStage* main = StageOf(event, stMainDraw);
    TEntry* a = Enter(event, main, "A");
    TEntry* b = Enter(event, main, "B");
    TEntry* c = Enter(event, main, "C");
    ShowRosterOf(event);
    ASSERT_GE(ColumnOf(List(), 22), 0);
    Select({a, b, c});
    const QMap<QString, QStringList> offered = OpenPopup();
    EXPECT_EQ(offered.value("dxBarSubEntrySignIn"),
              QStringList({"<None>", "Signed-in", "Not Req.", "Phone", "SupRef"}));
    EXPECT_EQ(offered.value("dxBarSubEntryStatus"),
              QStringList({"<None>", "Direct Acceptance", "Qualifier", "Lucky Loser", "Alternate", "Wild Card"}));
    RunPopupItem("dxBarSubEntrySignIn", "Phone");
    // Phone is stored as 10 although it is the fourth item, so the value comes from the item and
    // not from its position in the menu.
    EXPECT_EQ(QList<int>({a->FSignedIn, b->FSignedIn, c->FSignedIn}), QList<int>({10, 10, 10}));
    // A commit per entry would give three numbers here instead of one.
    EXPECT_EQ(Commits, QList<int>({eltSignIn}));
}

TEST_F(RosterEntryListsTest, DoubleClickOnAPlainCellOpensTheEntryProperties)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw});
    TEntry* entry = Enter(event, StageOf(event, stMainDraw), "Adams");
    QList<TEntry*> opened;
    // Records the entry in place of opening a dialog.
    T->FOnEntryProperties = [&opened](TEntry* e) { opened << e; };
    ShowRosterOf(event);
    Select({entry});
    List()->setCurrentItem(List()->topLevelItem(0));
    const QRect row = List()->visualItemRect(List()->topLevelItem(0));
    // The point lies three pixels inside the name column and the row, taken from the header so
    // that it holds for whatever column layout is shown.
    Lists().lvEntriesDblClick(
        List(), QPoint(List()->header()->sectionViewportPosition(ColumnOf(List(), 4)) + 3, row.top() + 3));
    EXPECT_EQ(opened, QList<TEntry*>({entry}));
}

} // namespace

namespace {

TEST_F(RosterEntryListsTest, FederationMovesRefuseByAcceptanceAndAnExistingOffenceKeepsASinglesEntryOffExclude)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw, stQualifying, stAlternates, stExclude});
    TStage* main = StageOf(event, stMainDraw);
    TEntry* accepted = Enter(event, main, "Accepted");
    // Acceptance for the main draw is what blocks both the alternates and the qualifying move in
    // this edition.
    accepted->FAcceptType = acMain;
    TCodeViolation* offence = T->CodeViolations->Add();
    offence->FOffenceType = otEntryOffence;
    offence->FEvent = event;
    offence->SetPlayer(accepted->FPlayer1);
    int dialogs = 0;
    TScopedLauncher<TEntryOffenceLauncher> dialog(EntryOffenceLauncherName(), [&](QWidget*, TCodeViolation*) {
        ++dialogs;
        return true;
    });
    ShowRosterOf(event);
    Select({accepted});
    // The three moves can share one selection because each is refused and the entry never leaves
    // the list. Their messages pile up in Prompts in this order.
    Lists().MoveEntriesToStage(StageOf(event, stAlternates)->ID());
    Lists().MoveEntriesToStage(StageOf(event, stQualifying)->ID());
    Lists().MoveEntriesToStage(StageOf(event, stExclude)->ID());
    EXPECT_EQ(Prompts->Messages,
              QStringList(
                  {accepted->Caption(false) + " has QVF Order Main or Qual and cannot be moved to the alternates list.",
                   accepted->Caption(false) + " has QVF Order Main and cannot be moved to the qualifying list.",
                   accepted->Caption(true) + ": There is already an Entry Offence for this event. Please review"}));
    // Here the existing offence is only reported and the dialog stays shut, unlike the edition 0
    // case above, where it opens for review.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(accepted->FStageEntries->Count(), 1);
    EXPECT_NE(accepted->FStageEntries->FindStage(main), nullptr);

    // Without one the singles entry is told, the offence made and confirmed, and the entry moves.
    offence->SetPlayer(nullptr);
    Prompts->Messages.clear();
    // No answer is scripted, since this message informs and does not ask. The dialog returns true
    // this time, so the new offence is kept and the entry changes its main draw place for one on
    // the exclude list.
    Lists().MoveEntriesToStage(StageOf(event, stExclude)->ID());
    EXPECT_EQ(Prompts->Messages,
              QStringList({accepted->FPlayer1->FormatName() + ": Automatic code violation to follow"}));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(accepted->FPlayer1->FCodeViolations->Count(), 1);
    EXPECT_NE(accepted->FStageEntries->FindStage(StageOf(event, stExclude)), nullptr);
    EXPECT_EQ(accepted->FStageEntries->FindStage(main), nullptr);
}

} // namespace
