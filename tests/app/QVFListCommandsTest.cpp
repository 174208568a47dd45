// The federation's paper lists from the main window of the seniors edition: "Entry Lists..." opens the list
// dialog after the printer test; the roster's launchers open the list dialog on the event, the chip list
// check and the national-ranking selection; the withdrawals overview's "Print" previews its report. The
// regional edition's rosters are printed and read back.
#include "app/window/Main.h"
#include "federation/ui/ChipList.h"
#include "federation/ui/PrintQVFList.h"
#include "federation/ui/SelectNationalRanking.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "players/WithdrawalsOverview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/StageEntries.h"
#include "tests/federation/AcceptedOnQualifying.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/roster/RosterLaunchers.h"
#include "views/roster/RosterView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <optional>

namespace {

// Runs the list commands of edition 6 on a small tournament with one singles event and two
// entrants. Printing goes to a service whose only printer writes a PDF, so a test can do without a
// real printer and read the result back. WithPrinter swaps that service for an empty one, and
// FirstWindow tells which window a command brings up.
class QVFListCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        // Set before the base class makes the window, so the window is made under edition 6 from
        // the start.
        FEdition.emplace(6);
        TFileWindowTest<TfrmMain>::SetUp();
        const QString file =
            MakeFile(QStringLiteral("lists.zj"), 202501,
                     {QStringLiteral("insert into event (id, name, eventtype, gender) values (1, 'Singles', 1, 1)"),
                      QStringLiteral("insert into player (id, name, firstname, gender) values (1, 'Ames', 'Ann', 1), "
                                     "(2, 'Baker', 'Bo', 1)"),
                      QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        ASSERT_EQ(FTournament.Events->Count(), 1);
        // The event belongs to FTournament and to the file opened here; a test that opens another
        // file has to fetch its event anew.
        Event = FTournament.Events->GetItem(0);
        WithPrinter(true);
    }
    void WithPrinter(bool any)
    {
        auto service = std::make_shared<TTestPrinterService>();
        // Without this the service exists but has no printers, which is the state the printer test
        // has to notice.
        if (any)
            service->Add(Pdf);
        // Ends the old scope before the new one begins. Assigning directly would make the new
        // service while the old one was still in place, and the old one would end last.
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    // The object name of the first window the call opens (a modal dialog or the report preview), which is
    // then closed; empty when none.
    static QString FirstWindow(const std::function<void()>& call)
    {
        QString first;
        // A timer with interval 0 fires whenever the event loop is idle, also in the nested loop
        // of a modal dialog. This is how a window can be closed while the call that opened it is
        // still waiting for it.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            // The report preview is not found as an active modal widget, so it is looked for by
            // name among the top-level windows; it must also be visible, as a hidden one does not
            // count as opened.
            if (!shown)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible())
                        shown = w;
            if (!shown)
                return;
            // Only the first name is kept. Later windows are closed too, so the call can return,
            // but they do not change the answer.
            if (first.isEmpty())
                first = shown->objectName();
            // done ends a dialog's exec with a refusal. The preview need not be a dialog and is
            // simply closed.
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->done(QDialog::Rejected);
            else
                shown->close();
        });
        // Started before the call, which may not return until the poll has closed its window. A
        // window that opens without an event loop running is not seen, because the poll stops as
        // soon as the call is back.
        poll.start();
        call();
        poll.stop();
        return first;
    }

    // An optional, so that a test can end this edition and start another within its own run.
    std::optional<ScopedEdition> FEdition;
    TEvent* Event = nullptr;
    QTemporaryDir FPdf;
    // The initializer uses FPdf, so the folder has to stay declared above the printer; members are
    // initialized in the order of their declaration.
    std::shared_ptr<TPdfFilePrinter> Pdf =
        std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath(QStringLiteral("out.pdf")));
    std::unique_ptr<ScopedPrinterService> FService;
};

} // namespace

TEST_F(QVFListCommandsTest, EntryListsOpensTheListDialogAfterThePrinterTest)
{
    TCommandAction* lists = Window->Action(QStringLiteral("ReportQVFList"));
    ASSERT_TRUE(lists);
    EXPECT_TRUE(lists->isVisible());
    EXPECT_TRUE(lists->isEnabled());
    // With a printer present the dialog comes up; the run without one below uses the same command,
    // so the printer is the only difference.
    EXPECT_EQ(FirstWindow([&] { lists->Execute(); }), "frmPrintQVFList");

    WithPrinter(false);
    EXPECT_EQ(FirstWindow([&] { lists->Execute(); }), QString());
    // The whole list is compared, so this one message also shows that the first run, with a
    // printer, had nothing to say.
    EXPECT_EQ(FPrompter->Messages, QStringList{"No printers are installed on this computer"});
}

TEST_F(QVFListCommandsTest, TheRostersLaunchersOpenTheirDialogs)
{
    // Starting values that the dialog should not give back, so steps that did not run cannot look
    // like a match.
    int selected = -1;
    TEvent* shownEvent = nullptr;
    EXPECT_TRUE(WithModalDialog(
        "frmPrintQVFList", [&] { Launch<TPrintQVFListLauncher>(PrintQVFListLauncherName(), Window.get(), Event, 17); },
        [&](QDialog* dialog) {
            // The static_cast relies on WithModalDialog having matched the object name; there is
            // no check of the type here.
            auto* lists = static_cast<TfrmPrintQVFList*>(dialog);
            shownEvent = lists->SelectedEvent();
            selected = lists->SelectedReportType();
        }));
    EXPECT_EQ(shownEvent, Event);
    EXPECT_EQ(selected, 17);

    TStage* main = Event->FStages->ItemByStageType(stMainDraw);
    // The file has no stage rows, so the main draw stage may be missing and is then added. The
    // chip list launcher needs a stage as well as an entry.
    if (!main)
        main = Event->AddStageType(stMainDraw);
    ASSERT_TRUE(main);
    TEntry* first = FTournament.Entries->GetItem(0);
    int questions = -1;
    EXPECT_TRUE(WithModalDialog(
        "frmChipList", [&] { Launch<TChipListLauncher>(ChipListLauncherName(), Window.get(), main, first); },
        [&](QDialog* dialog) { questions = static_cast<TfrmChipList*>(dialog)->lvChip->topLevelItemCount(); }));
    // One row for each question of the check; the test fixes their number at five and not their
    // text.
    EXPECT_EQ(questions, 5);

    EXPECT_EQ(FirstWindow([&] {
                  Launch<TSelectNationalRankingLauncher>(SelectNationalRankingLauncherName(), Window.get(), Event);
              }),
              "frmSelectNationalRanking");
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(QVFListCommandsTest, TheWithdrawalsOverviewPreviewsTheSeniorsWithdrawalReport)
{
    // Gives the report one withdrawal to show, that of the first player in the file.
    TWithDrawal* withdrawal = FTournament.Withdrawals->Add();
    withdrawal->SetPlayer(FTournament.Players->GetItem(0));
    withdrawal->FFollowUp = false;
    TfrmWithdrawalsOverview overview(Window.get());
    // Checked before the click: exactly one report type, 104, is on offer in this edition.
    ASSERT_EQ(TfrmWithdrawalsOverview::WithdrawalReportTypes(), QList<int>{104});
    // The preview is found through FirstWindow's search of the top-level windows, which then
    // closes it.
    EXPECT_EQ(FirstWindow([&] { overview.btnPrint->click(); }), "QROrvanePreview");
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

namespace {

// The seniors' window on the roster of a singles event with a qualifying list of accepted, validated players.
class QVFListRosterTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest<TfrmMain>::SetUp();
        // The window from the base class is ended before the new one is made, so the two do not
        // exist side by side.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->show();
        Window->OpenFile(MakeFile(QStringLiteral("roster.zj"), TfrmMain::CurrentStructureVersion), false);
        ASSERT_TRUE(FTournament.Active());
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(Pdf);
        FService = std::make_unique<ScopedPrinterService>(service);
        Event = FTournament.Events->Add();
        Event->FName = QStringLiteral("Men's Singles 45");
        Event->FEventType = gtSingles;
        Event->FGender = gdMen;
        Event->FMainDrawSize = 16;
        Event->FQualDrawSize = 8;
        Event->Save();
        Event->CheckStages();
        Qualifying = Event->FStages->ItemByStageType(stQualifying);
        // The draw sizes are set and CheckStages is called first; the stage is added by hand only
        // if that left none for qualifying.
        if (!Qualifying)
            Qualifying = Event->AddStageType(stQualifying);
        // Six entrants, which is why the chips in the test below run from 1 to 6.
        for (int i = 0; i < 6; ++i)
            AddValidatedEntrant(FTournament, Qualifying, QStringLiteral("Player %1").arg(i + 1),
                                escQualifyingAcceptance);
        // The event and its entrants were added straight to the model after the file was opened,
        // so the views are told of the tournament now. The event is selected before the roster is
        // shown, so that the roster has an event to show.
        Window->Views().TournamentOpened();
        Window->Views().SelectEventInTrees(Event);
        Window->ShowView(viRoster);
    }

    // As a member it is set before SetUp runs and lasts for the whole test, so both windows are
    // made under edition 6.
    ScopedEdition FSeniors{6};
    TEvent* Event = nullptr;
    TStage* Qualifying = nullptr;
    QTemporaryDir FPdf;
    std::shared_ptr<TPdfFilePrinter> Pdf =
        std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath(QStringLiteral("out.pdf")));
    std::unique_ptr<ScopedPrinterService> FService;
};

} // namespace

TEST_F(QVFListRosterTest, TheRostersPrintOpensTheListDialogOnItsEvent)
{
    TCommandAction* print = Window->Action(QStringLiteral("EntryPrintThis"));
    ASSERT_TRUE(print);
    ASSERT_TRUE(print->isEnabled());
    TEvent* shown = nullptr;
    EXPECT_TRUE(WithModalDialog(
        "frmPrintQVFList", [&] { print->Run(); },
        [&](QDialog* dialog) { shown = static_cast<TfrmPrintQVFList*>(dialog)->SelectedEvent(); }));
    // The command gets no event from the test: the dialog has to take it from what is selected in
    // the roster.
    EXPECT_EQ(shown, Event);
}

TEST_F(QVFListRosterTest, ChipListOnTheQualifyingListNumbersItAndOpensTheListDialog)
{
    TRosterView& roster = Window->Views().RosterView();
    // Steps through the tabs until the view reports the qualifying stage, so the test does not
    // depend on the tab's position. If no tab leads there the loop runs out, and the ASSERT after
    // it stops the test.
    for (int tab = 0; tab < roster.TabSetEntries()->count() && Window->Views().GetSelectedStage() != Qualifying; ++tab)
        roster.TabSetEntries()->setCurrentIndex(tab);
    ASSERT_EQ(Window->Views().GetSelectedStage(), Qualifying);
    TOrvaneListview* list = roster.GetActiveEntryListview();
    ASSERT_TRUE(list);
    int seedColumn = -1;
    // Takes the first column whose ID is one of the five; the index stays at -1 if the roster has
    // none of them, and the ASSERT catches that before it is used.
    for (int c = 0; c < list->columnCount() && seedColumn < 0; ++c)
        if (QList<int>{11, 25, 43, 109, 202}.contains(TRosterView::ColumnID(list, c)))
            seedColumn = c;
    ASSERT_GE(seedColumn, 0);
    list->SetSortColumn(seedColumn);
    TCommandAction* chips = Window->Action(QStringLiteral("EntryChipNumbers"));
    ASSERT_TRUE(chips && chips->isEnabled());

    QStringList windows;
    TEvent* listed = nullptr;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The timer may fire again while the same dialog is still open. Comparing with the last
        // name handles each dialog once and keeps the list to one entry per window.
        if (!dialog || (!windows.isEmpty() && windows.last() == dialog->objectName()))
            return;
        windows << dialog->objectName();
        // The check is answered by ticking each question and pressing OK, which lets the command
        // go on; the list dialog that follows is only asked for its event and then refused.
        if (auto* check = qobject_cast<TfrmChipList*>(dialog)) {
            for (int i = 0; i < check->lvChip->topLevelItemCount(); ++i)
                check->lvChip->topLevelItem(i)->setCheckState(0, Qt::Checked);
            check->btnOK->click();
        } else {
            if (auto* lists = qobject_cast<TfrmPrintQVFList*>(dialog))
                listed = lists->SelectedEvent();
            dialog->done(QDialog::Rejected);
        }
    });
    poll.start();
    chips->Run();
    poll.stop();
    // The order counts as well: the check comes first, and the list dialog opens only after it has
    // been accepted.
    EXPECT_EQ(windows, (QStringList{"frmChipList", "frmPrintQVFList"}));
    EXPECT_EQ(listed, Event);
    QList<int> numbers;
    for (TStageEntry* stageEntry : *Qualifying->FStageEntryList)
        numbers << stageEntry->FChip;
    // Who gets which chip is left open. Sorted, the numbers must be 1 to 6, so each is given once,
    // with no gap and no repeat.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(FPrompter->Messages.contains("Do you want to print the chip list?"));
}

namespace {

// The professional edition's window on the qualifying list of a men's singles event whose entries carry the
// acceptance methods the entries' own rule gives them.
class NationalRankingCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest<TfrmMain>::SetUp();
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->show();
        Window->OpenFile(MakeFile(QStringLiteral("ranking.zj"), TfrmMain::CurrentStructureVersion), false);
        ASSERT_TRUE(FTournament.Active());
        Event = FTournament.Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = gtSingles;
        Event->FGender = gdMen;
        Event->FMainDrawSize = 16;
        Event->FQualDrawSize = 8;
        Event->Save();
        Event->CheckStages();
        Qualifying = Event->FStages->ItemByStageType(stQualifying);
        if (!Qualifying)
            Qualifying = Event->AddStageType(stQualifying);
        // The order matters to the test: Countries[0] is GER and Countries[1] is ITA, and the grid
        // is expected in that order.
        for (const QString& code : {QStringLiteral("GER"), QStringLiteral("ITA")}) {
            TCountry* country = FTournament.Countries->Add();
            country->FCode = code;
            country->Save();
            Countries << country;
        }
    }
    // Makes a player, an entry and a place on the qualifying list, linked to each other. Without a
    // country and rank the player takes no part as a member of a nation, which suits the entrant
    // accepted directly.
    TEntry* Accepted(const QString& method, TCountry* country = nullptr, int nationalRank = 0)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = QStringLiteral("Player %1").arg(FTournament.Players->Count());
        player->FGender = gdMen;
        player->FRankingCountry = country;
        player->FNationalRanking = nationalRank;
        player->Save();
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(Event);
        entry->SetPlayer1(player);
        TStageEntry* stageEntry = FTournament.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(Qualifying);
        // Called when the entry already has its event, its player and its stage entry, and before
        // either is saved, so the saved records carry the method.
        GiveAcceptMethod(entry, method);
        entry->Save();
        stageEntry->Save();
        return entry;
    }

    ScopedEdition FProfessional{1};
    TEvent* Event = nullptr;
    TStage* Qualifying = nullptr;
    QList<TCountry*> Countries;
};

} // namespace

TEST_F(NationalRankingCommandTest, TheRostersSelectionSharesTheFreePlacesOutAndGivesTheDrawnChipsQA)
{
    // A draw of 8 less four wild cards and the accepted professional: three free places.
    Accepted(QStringLiteral("A"));
    QList<TEntry*> germans;
    // The ranks are out of order on purpose of the checks below: germans[1] has rank 1, germans[0]
    // rank 2, germans[3] rank 3 and germans[2] rank 4. A selection that went by order of entry
    // would pick the wrong players.
    for (int rank : {2, 1, 4, 3})
        germans << Accepted(QStringLiteral("I1"), Countries[0], rank);
    TEntry* italian = Accepted(QStringLiteral("I1"), Countries[1], 1);
    Window->Views().TournamentOpened();
    Window->Views().SelectEventInTrees(Event);
    Window->ShowView(viRoster);
    TRosterView& roster = Window->Views().RosterView();
    for (int tab = 0; tab < roster.TabSetEntries()->count() && Window->Views().GetSelectedStage() != Qualifying; ++tab)
        roster.TabSetEntries()->setCurrentIndex(tab);
    ASSERT_EQ(Window->Views().GetSelectedStage(), Qualifying);
    TCommandAction* command = Window->Action(QStringLiteral("EntrySelectNationalRanking"));
    ASSERT_TRUE(command && command->isEnabled());

    QStringList grid;
    QString positions;
    EXPECT_TRUE(WithModalDialog(
        "frmSelectNationalRanking", [&] { command->Run(); },
        [&](QDialog* dialog) {
            auto* selection = static_cast<TfrmSelectNationalRanking*>(dialog);
            positions = selection->lblPositions->text();
            // Leaves out row 0 and the last row, so only the rows of the nations are collected.
            for (int r = 1; r < selection->StringGrid1->rowCount() - 1; ++r)
                grid << selection->StringGrid1->item(r, 0)->text() + QLatin1Char(' ') +
                            selection->StringGrid1->item(r, 1)->text();
            for (int i = 0; i < selection->lvChip->topLevelItemCount(); ++i)
                selection->lvChip->topLevelItem(i)->setCheckState(0, Qt::Checked);
            // Shares out the three free places: two for GER in row 1 and one for ITA in row 2. The
            // chips were ticked before this.
            selection->StringGrid1->item(1, 2)->setText(QStringLiteral("2"));
            selection->StringGrid1->item(2, 2)->setText(QStringLiteral("1"));
            selection->btnQA->click();
            selection->Button1->click();
        }));
    EXPECT_EQ(positions, "Positions: 3");
    // Each nation keeps its best three; the chips run on from one nation to the next.
    EXPECT_EQ(grid, (QStringList{"GER (3) 1-3", "ITA (1) 4"}));
    const auto status = [](TEntry* entry) { return entry->FStageEntries->FindStageType(stQualifying)->FStatus; };
    // The two best Germans and the Italian got their chips drawn.
    EXPECT_EQ(status(germans[1]), escQualifyingAcceptance);
    EXPECT_EQ(status(germans[0]), escQualifyingAcceptance);
    // The third German had a chip, but only two places went to GER, so his status stays as it was.
    EXPECT_EQ(status(germans[3]), escNone);
    EXPECT_EQ(status(italian), escQualifyingAcceptance);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(QVFListCommandsTest, TheSignInSheetNamesTheAgeCategoryOnlyWhenTheEventHasOne)
{
    // Item 11, the main draw sign-in, printed from the list dialog to the PDF printer; the title is read back
    // from the written file.
    const struct {
        int MinAge;
        QString Title;
        QString NotThere;
    } cases[] = {
        {45, "MEN'S SINGLES 45", ""},
        {0, "MEN'S SINGLES", "MEN'S SINGLES 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.MinAge);
        // The event's name is unlike either expected title, so a title of "MEN'S SINGLES" can only
        // have been put together from the event's type, gender and age.
        Event->FName = QStringLiteral("Event 10");
        Event->FMinAge = c.MinAge;
        Event->Save();
        // Removes the previous round's output; otherwise a print that failed would be judged by
        // the older file.
        QFile::remove(FPdf.filePath(QStringLiteral("out.pdf")));
        TCommandAction* lists = Window->Action(QStringLiteral("ReportQVFList"));
        ASSERT_TRUE(lists);
        EXPECT_TRUE(WithModalDialog(
            "frmPrintQVFList", [&] { lists->Execute(); },
            [&](QDialog* dialog) {
                auto* form = static_cast<TfrmPrintQVFList*>(dialog);
                // The event is chosen before the list, and the ASSERT makes sure that item 11 was
                // really selected before it is printed.
                form->SetEvent(Event);
                form->SetReportType(11);
                ASSERT_EQ(form->SelectedReportType(), 11);
                form->BtnPrint->click();
            }));
        const PdfToolResult text = PdfText(FPdf.filePath(QStringLiteral("out.pdf")));
        ASSERT_TRUE(text.Ran);
        EXPECT_TRUE(text.Output.contains(c.Title)) << text.Output.toStdString();
        EXPECT_TRUE(text.Output.contains(QStringLiteral("MAIN DRAW SIGN-IN"))) << text.Output.toStdString();
        // "MEN'S SINGLES" is also found within "MEN'S SINGLES 0", so the title check alone would
        // not notice a printed zero. The empty string is left out, because every text contains it.
        if (!c.NotThere.isEmpty())
            EXPECT_FALSE(text.Output.contains(c.NotThere)) << text.Output.toStdString();
    }
}

// The regional edition's "Print Sign In Lists" (Report > Entry Lists...), printed to the PDF printer and read
// back: the title names the age category only when the event has one, and the rosters print the acceptance
// method the roster shows, the regional federation's (an entered player without a ranking is "B"; the
// juniors' rule would give "C").
TEST_F(QVFListCommandsTest, TheRegionalRostersNameTheAgeCategoryAndPrintTheRostersAcceptanceMethod)
{
    // Both age cases are run for both lists. Ames is only on the main draw and Baker only on the
    // qualifying list, so the player expected also shows that the right list was printed.
    const struct {
        int MaxAge;
        int Report;
        QString Title;
        QString List;
        QString Player;
    } cases[] = {
        {0, 7, "BOYS SINGLES", "MAIN DRAW ROSTER", "AMES"},
        {0, 8, "BOYS SINGLES", "QUALIFYING ROSTER", "BAKER"},
        {14, 7, "BOYS SINGLES 14", "MAIN DRAW ROSTER", "AMES"},
        {14, 8, "BOYS SINGLES 14", "QUALIFYING ROSTER", "BAKER"},
    };
    // The seniors' edition ends before the regional one begins. The window made in SetUp still
    // belongs to the former, so each round makes its own.
    FEdition.reset();
    FEdition.emplace(5);
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "maximum age " << c.MaxAge << ", list " << c.Report);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->show();
        // Both entrants are signed in and entered but have no ranking, which is the case for
        // method "B". They differ in accepttype and stage: entry 1 stands in stage 1, the main
        // draw, and entry 2 in stage 2, the qualifying.
        Window->OpenFile(
            MakeFile(QStringLiteral("regional%1.zj").arg(++file), 202501,
                     {QStringLiteral("insert into event (id, name, eventtype, gender, max_age) values "
                                     "(1, 'Men''s Singles', 1, 1, %1)")
                          .arg(c.MaxAge),
                      QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values "
                                     "(1, 'Main Draw', 1, 1, 1), (2, 'Qualifying', 1, 2, 2)"),
                      QStringLiteral("insert into player (id, name, firstname, gender) values (1, 'Ames', 'Ann', 1), "
                                     "(2, 'Baker', 'Bo', 1)"),
                      QStringLiteral("insert into entry (id, event, player1, signedin, entered, accepttype) values "
                                     "(1, 1, 1, 1, 1, 1), (2, 1, 2, 1, 1, 2)"),
                      QStringLiteral("insert into stageentry (id, entry, stage) values (1, 1, 1), (2, 2, 2)")}),
            false);
        ASSERT_TRUE(FTournament.Active());
        // Taken from the file just opened; the fixture's Event came from the file of SetUp and
        // must not be used here.
        TEvent* event = FTournament.Events->GetItem(0);
        // The event counts as men's singles, yet the title expected is "BOYS SINGLES": the wording
        // comes from the list and not from the event's name or match type.
        ASSERT_EQ(event->MatchType(), mtcMenSingles);
        // The roster's own code for each entrant.
        for (const TEntry* entry : *event->FEntries)
            ASSERT_EQ(entry->VendraAcceptMethod(), "B");
        QFile::remove(FPdf.filePath(QStringLiteral("out.pdf")));
        TCommandAction* lists = Window->Action(QStringLiteral("ReportQVFList"));
        ASSERT_TRUE(lists && lists->isVisible() && lists->isEnabled());
        EXPECT_TRUE(WithModalDialog(
            "frmPrintQVFList", [&] { lists->Execute(); },
            [&](QDialog* dialog) {
                auto* form = static_cast<TfrmPrintQVFList*>(dialog);
                form->SetEvent(event);
                form->SetReportType(c.Report);
                ASSERT_EQ(form->SelectedReportType(), c.Report);
                form->BtnPrint->click();
            }));
        const PdfToolResult text = PdfText(FPdf.filePath(QStringLiteral("out.pdf")));
        ASSERT_TRUE(text.Ran);
        const QStringList lines = text.Output.split(QLatin1Char('\n'));
        // A title line stands alone or to the right of the header's own texts.
        const auto titled = [&](const QString& title) {
            // A plain search would find "BOYS SINGLES" inside "BOYS SINGLES 14" and miss a wrong
            // age. Here the title has to end the line and either fill it or follow at least two
            // spaces, the gap between columns.
            return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                const QString text = line.trimmed();
                return text == title || text.endsWith(QStringLiteral("  ") + title);
            });
        };
        EXPECT_TRUE(titled(c.Title)) << text.Output.toStdString();
        EXPECT_TRUE(titled(c.List)) << text.Output.toStdString();
        EXPECT_FALSE(text.Output.contains(QStringLiteral("SINGLES 0"))) << text.Output.toStdString();
        const auto row = std::find_if(lines.begin(), lines.end(),
                                      [&](const QString& line) { return line.contains(c.Player); });
        // Stops the test if the player is not in the list, as the iterator is read on the next
        // line.
        ASSERT_NE(row, lines.end()) << text.Output.toStdString();
        // Split at the spaces so that "B" must be a cell of its own; searching the line for the
        // letter would find the one in BAKER.
        const QStringList cells = row->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_TRUE(cells.contains(QStringLiteral("B"))) << row->toStdString();
        EXPECT_FALSE(cells.contains(QStringLiteral("C"))) << row->toStdString();
    }
}
