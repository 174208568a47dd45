// The federation's list dialog: its lists and choices by edition and profile, the sign-in sheets filled to
// the pages asked for, the chip list by chip, the sign-in order, the checks before printing, the Show choice
// kept in the file at Print and Preview, the workbook export's refusals, and the withdrawal report.
#include "federation/ui/PrintQVFList.h"
#include "database/DatamodSettings.h"
#include "federation/ReportQVFList.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/SettingsFile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The fixture puts a scripted prompter and file chooser in place of the installed ones, so
// messages and file requests can be read instead of opening windows. Tests build events, stages
// and entries with the helpers, run a list, and then look at the lists the dialog keeps. Reports
// and LastPreview are written by the OnReport hooks.
class PrintQVFListTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The setter hands back the prompter that was installed before; it is kept so that
        // TearDown can put it back.
        SavedPrompter = SetPrompter(Prompts);
        SavedChooser = SetFileChooser(Chooser);
        T->TournamentInformations->Init();
        T->TournamentInformation->FTournamentName = "Seniors Open";
    }
    void TearDown() override
    {
        // Both settings reach beyond this fixture, so later tests would otherwise go on using
        // these scripted objects.
        SetPrompter(SavedPrompter);
        SetFileChooser(SavedChooser);
    }
    // The new event has no stage; a test that needs entries adds one with NewStage first.
    TEvent* NewEvent(const QString& name, int gender, int eventType)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FGender = gender;
        event->FEventType = eventType;
        return event;
    }
    TStage* NewStage(TEvent* event, int stageType)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stageType;
        return stage;
    }
    // Entries named "E01", "E02", ... in the stage, in reverse name order.
    QList<TEntry*> Fill(TEvent* event, TStage* stage, int count)
    {
        QList<TEntry*> entries;
        // Counting down creates the players as E03, E02, E01 for a count of 3, so a list that
        // comes out in name order was really sorted and did not just keep the order of creation.
        for (int i = count; i >= 1; --i) {
            // Two digits with a leading zero keep text order equal to number order: E09 comes
            // before E10. A second call for the same event starts again at E01, so names can
            // repeat.
            TPlayer* p1 = AddPlayer(QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0')), event->FGender);
            TPlayer* p2 = event->IsDoubles() ? AddPlayer(QStringLiteral("F%1").arg(i), event->FGender) : nullptr;
            TEntry* entry = AddEntry(event, p1, p2);
            OnStage(entry, stage);
            // Putting each entry in front turns the order round again: the result starts with E01,
            // so index i belongs to the name with number i + 1.
            entries.prepend(entry);
        }
        return entries;
    }
    // Runs the list for the event and gives back the report's title; the rows stay in the dialog's list.
    QString Run(TfrmPrintQVFList& dialog, int type, TEvent* event)
    {
        QString title;
        // The hook writes to this call's local title, so it is set anew on every run. If a check
        // stops the list before the report, the hook is not called and the title stays empty.
        dialog.OnReport = [&](TQuickRep& report, bool preview) {
            ++Reports;
            LastPreview = preview;
            // The cast is unchecked and relies on the dialog handing over a TQVFListReport for
            // these lists.
            title = static_cast<TQVFListReport&>(report).Title;
        };
        dialog.PrintEntryList(true, type, event);
        return title;
    }
    static int Empty(const TEntryList& list)
    {
        // A null entry is a blank row to write in; the comparison adds 1 for each of them.
        int empty = 0;
        for (TEntry* entry : list)
            empty += entry == nullptr;
        return empty;
    }
    static QStringList Names(const TEntryList& list)
    {
        // Blank rows give an empty name instead of being skipped, so positions in the result match
        // the rows of the list.
        QStringList names;
        for (TEntry* entry : list)
            names << (entry ? entry->FPlayer1->FName : QString());
        return names;
    }

    // The fixture shares ownership with the installed prompter, so a test can still read the
    // messages after the dialog is gone.
    std::shared_ptr<ScriptedPrompter> Prompts = std::make_shared<ScriptedPrompter>();
    std::shared_ptr<ScriptedFileChooser> Chooser = std::make_shared<ScriptedFileChooser>();
    std::shared_ptr<IPrompter> SavedPrompter;
    std::shared_ptr<IFileChooser> SavedChooser;
    // Lives as long as the fixture, so a value stored by one dialog can be read by the next one in
    // the same test.
    ScopedSettingsFile Settings;
    int Reports = 0;
    bool LastPreview = false;
};

// Reads the type number stored with each row of the list, top to bottom, so a comparison covers
// the order as well as the choice.
QList<int> ReportTypes(const TfrmPrintQVFList& dialog)
{
    QList<int> types;
    for (int i = 0; i < dialog.lvReport->topLevelItemCount(); ++i)
        types << dialog.lvReport->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return types;
}

} // namespace

TEST_F(PrintQVFListTest, TheSeniorsDialogAtCreation)
{
    // The edition has to be set before the dialog is constructed, as the lists are already filled
    // when the constructor returns.
    ScopedEdition seniors(6);
    NewEvent("MS", gdMen, gtSingles);
    NewEvent("WS", gdWomen, gtSingles);
    TfrmPrintQVFList dialog;
    EXPECT_EQ(dialog.objectName(), "frmPrintQVFList");
    EXPECT_EQ(dialog.windowTitle(), "Print Entry Lists");
    EXPECT_EQ(ReportTypes(dialog), (QList<int>{11, 13, 12, 106, 107, 17, 18, 7, 8, 5, 6, 9}));
    EXPECT_EQ(dialog.lvEvent->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.lvEvent->topLevelItem(1)->text(0), "WS");
    // The dialog is never shown, so isVisible would be false for every control; isHidden tells
    // whether this one was hidden on purpose.
    EXPECT_TRUE(dialog.cbShow->isHidden());
    EXPECT_EQ(dialog.cbShow->currentText(), "Country");
    EXPECT_EQ(dialog.edtPlace->text(), QString::fromUtf8("Referee\u2019s Office"));
    EXPECT_EQ(dialog.cbSignInOrder->itemText(0), "QVF Order");
    EXPECT_EQ(dialog.edtSignInPages->value(), 1);

    // Each list enables what it uses.
    dialog.SetReportType(11);
    EXPECT_TRUE(dialog.edtSignInPages->isEnabled());
    EXPECT_TRUE(dialog.edtPlace->isEnabled());
    EXPECT_FALSE(dialog.edtFreeText->isEnabled());
    dialog.SetReportType(5);
    EXPECT_FALSE(dialog.edtSignInPages->isEnabled());
    EXPECT_TRUE(dialog.edtFreeText->isEnabled());
    dialog.SetReportType(7);
    EXPECT_FALSE(dialog.edtPlace->isEnabled());
    // A type the edition does not list stays unselected.
    dialog.SetReportType(2);
    // Type 2 is missing from the edition's list above, so the selection is still the 7 from the
    // call before.
    EXPECT_EQ(dialog.SelectedReportType(), 7);
}

// A stored Show choice that the profile does not offer selects nothing, and no Show column follows.
TEST_F(PrintQVFListTest, TheShowChoiceComesFromTheFileAndGoesBackAtPrint)
{
    ScopedEdition general(0);
    T->FOrganization = 17;
    // Stored before the dialog exists, because the dialog takes its Show choice from the file
    // while it is constructed.
    WriteSettingInteger("EntryListShow", 3);
    TEvent* event = NewEvent("MS", gdMen, gtSingles);
    Fill(event, NewStage(event, stMainDraw), 3);
    TfrmPrintQVFList dialog;
    EXPECT_EQ(dialog.windowTitle(), "Print Sign In Lists");
    EXPECT_FALSE(dialog.cbShow->isHidden());
    EXPECT_EQ(dialog.cbShow->findText("County"), 2);
    EXPECT_EQ(dialog.cbShow->findText("State"), -1);
    // The stored 3 has no entry in this profile's list, so the box is left without a selection
    // rather than falling back to the first entry.
    EXPECT_EQ(dialog.cbShow->currentIndex(), -1);
    EXPECT_EQ(dialog.cbSignInOrder->itemText(0), "Acceptance Order");

    dialog.SetEvent(event);
    dialog.SetReportType(11);
    dialog.OnReport = [&](TQuickRep&, bool preview) {
        ++Reports;
        LastPreview = preview;
    };
    // The Excel export does not keep the choice; Print and Preview do (-1 for none).
    Chooser->Answers = {};
    // The event has entries, so this click is not the empty-list case. The stored 3 must still be
    // there afterwards.
    dialog.Button8->click();
    EXPECT_EQ(ReadSettingInteger("EntryListShow", 0), 3);
    dialog.BtnPrint->click();
    EXPECT_EQ(Reports, 1);
    EXPECT_FALSE(LastPreview);
    // The default of 0 differs from both the old 3 and the new -1, so a missing value would be
    // noticed as well.
    EXPECT_EQ(ReadSettingInteger("EntryListShow", 0), -1);
    // With nothing selected in Show, neither of the two columns may be in the list built for the
    // print.
    for (TReportColumn* column : *dialog.ReportColumnList)
        EXPECT_FALSE(column->FColumnID == 17 || column->FColumnID == 18) << column->FColumnID;
    dialog.cbShow->setCurrentIndex(dialog.cbShow->findText("County"));
    dialog.BtnPreview->click();
    EXPECT_TRUE(LastPreview);
    // County is stored as 2, which is also its index in the box.
    EXPECT_EQ(ReadSettingInteger("EntryListShow", 0), 2);
    EXPECT_TRUE(dialog.BtnPrint->isEnabled());
    EXPECT_TRUE(dialog.BtnPreview->isEnabled());

    // A second dialog proves the round trip: it reads the stored 2 and selects County without
    // being told.
    TfrmPrintQVFList again;
    EXPECT_EQ(again.cbShow->currentText(), "County");
}

// The checks run in a fixed order, the list first and then the event. The tournament has an event,
// but a new dialog does not select it by itself, so both messages can be brought up one after the
// other.
TEST_F(PrintQVFListTest, PrintAndPreviewWantAListAndAnEvent)
{
    ScopedEdition seniors(6);
    NewEvent("MS", gdMen, gtSingles);
    TfrmPrintQVFList dialog;
    dialog.OnReport = [&](TQuickRep&, bool) { ++Reports; };
    dialog.BtnPreview->click();
    dialog.SetReportType(11);
    dialog.BtnPrint->click();
    EXPECT_EQ(Prompts->Messages, (QStringList{"Please select a report", "Please select an event"}));
    EXPECT_EQ(Reports, 0);
}

// The list is filled up with blank rows to the pages asked for. A singles page holds 20 rows: 7
// entries leave 13 blank, and 25 entries on two pages leave 40 - 25 = 15. A doubles page holds 10
// rows.
TEST_F(PrintQVFListTest, SignInSheetsHoldThePagesAskedFor)
{
    ScopedEdition seniors(6);
    TEvent* singles = NewEvent("MS", gdMen, gtSingles);
    TStage* main = NewStage(singles, stMainDraw);
    Fill(singles, main, 7);
    TfrmPrintQVFList dialog;
    // An event without a minimum age has no age category to name.
    EXPECT_EQ(Run(dialog, 11, singles), "MEN'S SINGLES\rMAIN DRAW SIGN-IN");
    EXPECT_EQ(dialog.EntryList->Count(), 20);
    EXPECT_EQ(Empty(*dialog.EntryList), 13);
    // Shows that the entries were taken from the main draw stage made above.
    EXPECT_EQ(dialog.EntryList->FStage, main);

    Fill(singles, main, 18); // 25 now
    dialog.edtSignInPages->setValue(2);
    Run(dialog, 11, singles);
    EXPECT_EQ(dialog.EntryList->Count(), 40);
    EXPECT_EQ(Empty(*dialog.EntryList), 15);

    TEvent* doubles = NewEvent("MD", gdMen, gtDoubles);
    Fill(doubles, NewStage(doubles, stMainDraw), 3);
    // The same dialog is still set to two pages, so the number has to go back to 1 before the
    // doubles sheet.
    dialog.edtSignInPages->setValue(1);
    EXPECT_EQ(Run(dialog, 11, doubles), "MEN'S DOUBLES\rSIGN-IN");
    EXPECT_EQ(dialog.EntryList->Count(), 10);
    EXPECT_EQ(Reports, 3);
}

// Entries E01 to E04 get the chips 3, 0, 1 and 2. The one with 0 counts as having none and drops
// out, and the rest sort upwards by chip: E03 (1), E04 (2), E01 (3).
TEST_F(PrintQVFListTest, TheChipListLeavesOutEntriesWithoutChipAndSortsByChip)
{
    // Type 3 is not among the lists the seniors' edition offers, so this test uses another
    // edition.
    ScopedEdition professional(1);
    TEvent* event = NewEvent("WS", gdWomen, gtSingles);
    TStage* qualifying = NewStage(event, stQualifying);
    const QList<TEntry*> entries = Fill(event, qualifying, 4);
    const int chips[] = {3, 0, 1, 2};
    for (int i = 0; i < 4; ++i)
        entries[i]->FStageEntries->FindStageType(stQualifying)->FChip = chips[i];
    TfrmPrintQVFList dialog;
    EXPECT_EQ(Run(dialog, 3, event), "WOMEN'S SINGLES\rQUALIFYING CHIP LIST");
    EXPECT_EQ(Names(*dialog.EntryList), (QStringList{"E03", "E04", "E01"}));
    EXPECT_EQ(dialog.EntryList->FStage, qualifying);
}

TEST_F(PrintQVFListTest, AlphabeticalSignInOrderGivesNameOrder)
{
    ScopedEdition seniors(6);
    TEvent* event = NewEvent("MS", gdMen, gtSingles);
    const QList<TEntry*> entries = Fill(event, NewStage(event, stMainDraw), 3);
    // The federation order puts them the other way round.
    for (int i = 0; i < 3; ++i) {
        // All three share one accept type, so only the position can decide: E01 gets 3, E02 gets 2
        // and E03 gets 1.
        entries[i]->FAcceptType = 1;
        entries[i]->FAcceptPosition = 3 - i;
    }
    TfrmPrintQVFList dialog;
    Run(dialog, 11, event);
    // Only the first three rows matter here; the remaining 17 of the page's 20 are blank.
    EXPECT_EQ(Names(*dialog.EntryList).mid(0, 3), (QStringList{"E03", "E02", "E01"}));
    dialog.cbSignInOrder->setCurrentIndex(1);
    Run(dialog, 11, event);
    EXPECT_EQ(Names(*dialog.EntryList).mid(0, 3), (QStringList{"E01", "E02", "E03"}));
}

// Each dialog lives in its own block together with its edition, so the first edition has ended
// before the second begins. The singles-only list gets a doubles event, and the consolation sheet
// an event without any stage; neither reaches the report.
TEST_F(PrintQVFListTest, ChecksStopTheListsThatCannotPrint)
{
    TEvent* doubles = NewEvent("MD", gdMen, gtDoubles);
    TEvent* singles = NewEvent("MS", gdMen, gtSingles);
    {
        ScopedEdition professional(1);
        TfrmPrintQVFList dialog;
        Run(dialog, 4, doubles);
    }
    {
        ScopedEdition seniors(6);
        TfrmPrintQVFList dialog;
        Run(dialog, 13, singles);
    }
    EXPECT_EQ(Prompts->Messages,
              (QStringList{"Please select a singles event for this report.", "This event has no consolation."}));
    EXPECT_EQ(Reports, 0);
}

// The stage exists but holds no entries, so it is the missing rows that stop the export and not a
// missing stage or event.
TEST_F(PrintQVFListTest, AnEmptyListIsNotExported)
{
    ScopedEdition seniors(6);
    TEvent* event = NewEvent("MS", gdMen, gtSingles);
    NewStage(event, stMainDraw);
    TfrmPrintQVFList dialog;
    dialog.SetEvent(event);
    dialog.SetReportType(7);
    dialog.Button8->click();
    // The player lists have no entries to export either.
    dialog.SetReportType(106);
    dialog.Button8->click();
    // Two copies of the same message, one for each click. No file name was asked for, so the check
    // comes before the chooser.
    EXPECT_EQ(Prompts->Messages, QStringList(2, "This list has no entries."));
    EXPECT_TRUE(Chooser->Requests.isEmpty());
}

TEST_F(PrintQVFListTest, TheExportProposesTheListAndEventAsItsFile)
{
    ScopedEdition seniors(6);
    TEvent* event = NewEvent("MD 50/55", gdMen, gtDoubles);
    Fill(event, NewStage(event, stMainDraw), 2);
    // The folder and the workbook in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath("roster.xlsx");
    Chooser->Answers = {file};
    TfrmPrintQVFList dialog;
    dialog.SetEvent(event);
    dialog.SetReportType(7);
    dialog.Button8->click();
    // Stops the test here if nothing was requested, since the lines below read the first request.
    ASSERT_EQ(Chooser->Requests.size(), 1);
    // The proposed name is the list's name followed by the event's. The slash in "MD 50/55" is
    // left out, as it cannot be part of a file name.
    EXPECT_EQ(Chooser->Requests[0].Start, "Main Draw Roster MD 5055");
    EXPECT_EQ(Chooser->Requests[0].Filter, "XLSX (*.xlsx)");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(Prompts->Messages.isEmpty());
}

TEST_F(PrintQVFListTest, TheWithdrawalReportListsTheTournamentsWithdrawals)
{
    ScopedEdition seniors(6);
    TPlayer* man = AddPlayer("Ames", gdMen);
    TPlayer* woman = AddPlayer("Baker", gdWomen);
    for (TPlayer* p : {man, woman})
        T->Withdrawals->Add()->SetPlayer(p);
    TfrmPrintQVFList dialog;
    QString title;
    // The same hook as in Run, written out here because player lists go through PrintPlayerList
    // and take no event.
    dialog.OnReport = [&](TQuickRep& report, bool preview) {
        ++Reports;
        LastPreview = preview;
        title = static_cast<TQVFListReport&>(report).Title;
    };
    dialog.PrintPlayerList(true, 104);
    EXPECT_EQ(Reports, 1);
    EXPECT_TRUE(LastPreview);
    EXPECT_EQ(title, "WITHDRAWAL / RETIREMENT REPORT");
    EXPECT_EQ(dialog.WithdrawalList->Count(), 2);
    // The men's report keeps only the men, and a row to write in when there are none.
    dialog.PrintPlayerList(true, 101);
    EXPECT_EQ(dialog.WithdrawalList->Count(), 1);
    // The filtered list points to the man's own withdrawal and not to a copy of it.
    EXPECT_EQ(dialog.WithdrawalList->GetWithdrawal(0), man->FWithdrawals->GetWithdrawal(0));
    // Item 0 was the man's. Handing it to the woman leaves no man with a withdrawal, and the men's
    // report then consists of one null row.
    T->Withdrawals->GetItem(0)->SetPlayer(woman);
    dialog.PrintPlayerList(true, 101);
    ASSERT_EQ(dialog.WithdrawalList->Count(), 1);
    EXPECT_EQ(dialog.WithdrawalList->GetWithdrawal(0), nullptr);
}
