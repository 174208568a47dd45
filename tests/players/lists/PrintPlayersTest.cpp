/*
 * Takes the print-players dialog from stored settings to finished output. A test ticks fields and
 * fills PlayerList, then follows one of two paths: MakeReport returns a report whose bands and
 * texts are examined, or ExcelClick writes a workbook that is read back from disk. The ticked
 * positions and the sort order live in the global Configuration, read when a dialog is built and
 * stored by its Close button. The order choices depend on the edition in force, so a test sets
 * that before building the dialog.
 */
#include "players/lists/PrintPlayers.h"

#include "foundation/Configuration.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/finance/TournamentInformation.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/rtl/DateTime.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/system/Edition.h"
#include "tests/players/PlayersFixture.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class PrintPlayersTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        // Configuration is shared by the whole process, and a test that closes the dialog leaves
        // its choices behind. Clearing both values gives each test a first use.
        Configuration().PlayerFields.clear();
        Configuration().PlayerOrder = 0;
        T->TournamentInformation = T->TournamentInformations->Add();
        // The colon is there for the sheet test, where the tournament name becomes part of a
        // suggested file name and has to lose it.
        T->TournamentInformation->FTournamentName = QStringLiteral("Spring: Open");
        Ann = AddPlayer(QStringLiteral("Lee"), gdWomen, QStringLiteral("Ann"));
        Bob = AddPlayer(QStringLiteral("Baker"), gdMen, QStringLiteral("Bob"));
        Cas = AddPlayer(QStringLiteral("Cole"), gdMen, QStringLiteral("Cas"));
        Ann->FID = 1;
        Bob->FID = 2;
        Cas->FID = 3;
        // The players are added as Lee, Baker, Cole. Sorting by birth date has to bring Baker to
        // the front and Lee to the end.
        Ann->FDateOfBirth = EncodeDate(1990, 5, 1);
        Bob->FDateOfBirth = EncodeDate(1970, 5, 1);
        Cas->FDateOfBirth = EncodeDate(1980, 5, 1);
        Doubles = T->Events->Add();
        Doubles->FName = QStringLiteral("Men's Doubles");
        Doubles->FEventType = gtDoubles;
        // Bob and Ann share this entry, so each one's events line names the other as partner. Cas
        // has no entry and stands for the empty case.
        TEntry* entry = T->Entries->Add();
        entry->SetEvent(Doubles);
        entry->SetPlayer1(Bob);
        entry->SetPlayer2(Ann);
    }

    // Sets the ticks to exactly the given field IDs and clears the others. Row i of lvFields
    // belongs to Fields[i], so an ID is found through its position. IDs that are not in Fields are
    // ignored.
    void Tick(TfrmPrintPlayers& form, std::initializer_list<int> ids)
    {
        for (int i = 0; i < form.Fields.size(); ++i)
            form.lvFields->item(i)->setCheckState(
                std::find(ids.begin(), ids.end(), form.Fields[i].ID) != ids.end() ? Qt::Checked : Qt::Unchecked);
    }

    // Hands players to the dialog in the given order. The list gets the pointers of players that
    // belong to the tournament.
    static void Fill(TfrmPrintPlayers& form, std::initializer_list<TPlayer*> players)
    {
        for (TPlayer* p : players)
            form.PlayerList->Add(p);
    }

    // Collects the texts drawn on one page, in drawing order. Pages count from 1, and the report
    // must have been prepared before there is anything to read.
    static QStringList Texts(const TQuickRep& report, int page = 1)
    {
        QStringList texts;
        for (const TCanvasOp* op : report.QRPrinter().Page(page).Texts())
            texts << op->Text;
        return texts;
    }

    // Gives the vertical position of the first drawn text that matches exactly. A smaller value is
    // higher on the page, and -1 means that the text was not drawn on page 1.
    static double TopOf(const TQuickRep& report, const QString& text)
    {
        for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
            if (op->Text == text)
                return op->Rect.top();
        return -1;
    }

    TPlayer *Ann, *Bob, *Cas;
    TEvent* Doubles;
};

TEST_F(PrintPlayersTest, FirstUseTicksEveryFieldAndStoredPositionsTickOnlyThoseThatExist)
{
    {
        TfrmPrintPlayers form;
        ASSERT_GT(form.Fields.size(), 20);
        EXPECT_EQ(form.TickedFields().size(), form.Fields.size());
        EXPECT_EQ(form.Fields[0].Name, QStringLiteral("No."));
    }
    // The stored numbers are positions in the field list, not field IDs. "x" is no number and 200
    // lies beyond the list, so of the four parts only positions 1 and 3 are ticked.
    Configuration().PlayerFields = QStringLiteral("1,x,3,200");
    TfrmPrintPlayers form;
    const QList<TPlayerField> ticked = form.TickedFields();
    ASSERT_EQ(ticked.size(), 2);
    EXPECT_EQ(ticked[0].ID, form.Fields[1].ID);
    EXPECT_EQ(ticked[1].ID, form.Fields[3].ID);
}

TEST_F(PrintPlayersTest, CloseStoresTheTickedPositionsAndTheOrder)
{
    TfrmPrintPlayers form;
    // With no stored fields everything starts ticked, so the ticks are cleared first. What is
    // stored afterwards is then just the two positions set here, "0,4".
    form.btnNone->click();
    form.lvFields->item(0)->setCheckState(Qt::Checked);
    form.lvFields->item(4)->setCheckState(Qt::Checked);
    form.cbOrder->setCurrentIndex(2);
    form.btnClose->click();
    EXPECT_EQ(Configuration().PlayerFields, QStringLiteral("0,4"));
    EXPECT_EQ(Configuration().PlayerOrder, 2);
    // Close counts as accepting the dialog, since it is the button that keeps the settings.
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // A second dialog shows that the stored values are really read back, the order as well as the
    // two ticks.
    TfrmPrintPlayers again;
    EXPECT_EQ(again.cbOrder->currentIndex(), 2);
    EXPECT_EQ(again.TickedFields().size(), 2);
}

TEST_F(PrintPlayersTest, OrderItemsFollowTheEdition)
{
    // Builds a new dialog for each call, because the order box is filled for the edition in force
    // at that moment.
    auto items = [] {
        TfrmPrintPlayers form;
        QStringList captions;
        for (int i = 0; i < form.cbOrder->count(); ++i)
            captions << form.cbOrder->itemText(i);
        return captions;
    };
    {
        // The inner block ends this edition before the next one is set, so the two do not overlap.
        ScopedEdition general(0);
        EXPECT_EQ(items(), (QStringList{"Name", "No.", "Postal Code", "Club", "Country"}));
    }
    ScopedEdition seniors(6);
    EXPECT_EQ(items(), (QStringList{"Name", "No.", "Country", "DOB"}));
}

TEST_F(PrintPlayersTest, ManyFieldsWrapOntoFurtherLinesWithABottomLinePerPlayer)
{
    TfrmPrintPlayers form; // every field ticked
    Fill(form, {Ann, Bob});
    std::unique_ptr<TqrPlayers> report = form.MakeReport();
    // Every field together is too wide for one line, so the columns continue on further lines of
    // the same band.
    EXPECT_GT(report->LineCount(), 1);
    EXPECT_TRUE(report->PrintEvents);
    // Events print under the player, so the bottom line belongs to the last events line instead.
    EXPECT_FALSE(report->DetailBand1->Frame.DrawBottom);
    ASSERT_EQ(report->Prepare(), 1);
    const QStringList texts = Texts(*report);
    EXPECT_TRUE(texts.contains(QStringLiteral("Players")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Ev.  "))); // right-aligned header with two trailing blanks
    // The events get no column header, because they are printed as lines under the player and not
    // in a column.
    EXPECT_FALSE(texts.contains(QStringLiteral("Events")));
    // The first header line holds "No.", a later one the memo's header.
    EXPECT_LT(TopOf(*report, QStringLiteral("No.")), TopOf(*report, QStringLiteral("Memo")));

    // The same wrapping without the events field, 99. With no events line below it, the player's
    // own band has to draw the bottom line.
    Tick(form, {1, 39, 40, 3, 91, 92, 5, 11, 12, 26});
    std::unique_ptr<TqrPlayers> withoutEvents = form.MakeReport();
    EXPECT_GT(withoutEvents->LineCount(), 1);
    EXPECT_TRUE(withoutEvents->DetailBand1->Frame.DrawBottom);

    // Three fields fit on one line. A single line per player needs no separator, so the bottom
    // line is off even without events.
    Tick(form, {1, 39, 40});
    EXPECT_EQ(form.MakeReport()->LineCount(), 1);
    EXPECT_FALSE(form.MakeReport()->DetailBand1->Frame.DrawBottom);
}

TEST_F(PrintPlayersTest, OnlyEventsGivesNoColumnsButOneLinePerEntryAndAnEmptyLineWithoutEntries)
{
    TfrmPrintPlayers form;
    Tick(form, {99});
    Fill(form, {Ann, Bob, Cas});
    std::unique_ptr<TqrPlayers> report = form.MakeReport();
    QList<QPair<QString, QString>> lines;
    // Notes the player and the events line each time the band is really printed. The report may
    // run through its data more than once, and counting only the final pass keeps lines from
    // appearing twice.
    report->SubDetailBand1->AfterPrint = [&](TQRBand*, bool printed) {
        if (printed && report->QRPrinter().FinalPass())
            lines << qMakePair(report->Player->FName, report->lblEvent->Caption);
    };
    ASSERT_EQ(report->Prepare(), 1);
    // Without any column the line count is still 1 and not 0.
    EXPECT_EQ(report->LineCount(), 1);
    const QString withAnn = QStringLiteral("Men's Doubles with ") + Ann->FormatName();
    const QString withBob = QStringLiteral("Men's Doubles with ") + Bob->FormatName();
    // Name order: Baker, Cole, Lee.
    EXPECT_EQ(lines, (QList<QPair<QString, QString>>{{"Baker", withAnn}, {"Cole", QString()}, {"Lee", withBob}}));
    const QStringList texts = Texts(*report);
    EXPECT_FALSE(texts.contains(QStringLiteral("No.")));
    EXPECT_TRUE(texts.contains(withAnn));
}

TEST_F(PrintPlayersTest, AnEntryWithoutPartnerAsksForOne)
{
    TEntry* alone = T->Entries->Add();
    alone->SetEvent(Doubles);
    alone->SetPlayer1(Cas);
    // The second argument is the index of the player's entry. Without a partner the line is just
    // the event name, and the request for one appears only when the flag is set.
    EXPECT_EQ(TqrPlayers::EventLine(Cas, 0), QStringLiteral("Men's Doubles"));
    alone->FPartnerWanted = true;
    EXPECT_EQ(TqrPlayers::EventLine(Cas, 0), QStringLiteral("Men's Doubles <Partner Wanted>"));
    // Cas has one entry, so index 1 is past the end and gives an empty text instead of failing.
    EXPECT_EQ(TqrPlayers::EventLine(Cas, 1), QString());
}

TEST_F(PrintPlayersTest, ExportModeLeavesOutThePageFurniture)
{
    // A minimal export target that keeps the texts it is given, so the export can be checked
    // without writing a file.
    struct Collect : TQRExportFilter {
        QStringList Texts;
        void AddText(const TQRExportText& text) override { Texts << text.Text; }
    } filter;
    TfrmPrintPlayers form;
    Tick(form, {39, 40});
    Fill(form, {Ann});
    std::unique_ptr<TqrPlayers> report = form.MakeReport();
    report->ExportToFilter(filter);
    EXPECT_TRUE(filter.Texts.contains(QStringLiteral("Lee")));
    // Lee comes through as data, while the column header and the report title are left out.
    EXPECT_FALSE(filter.Texts.contains(QStringLiteral("Name")));
    EXPECT_FALSE(filter.Texts.contains(QStringLiteral("Players")));
    // A preview afterwards has them again.
    report->Prepare();
    EXPECT_TRUE(Texts(*report).contains(QStringLiteral("Name")));
}

TEST_F(PrintPlayersTest, EntryFormItemsAreExtraFieldsWithTheirChoices)
{
    TEntryFormItem* shirt = T->EntryFormItems->Add();
    // The extra field's ID is 100000 plus the item's own ID, so 7 becomes 100007. The offset keeps
    // these IDs apart from those of the built-in fields.
    shirt->FID = 7;
    shirt->FFieldName = QStringLiteral("T-shirt");
    shirt->FFieldType = efYesNo;
    TPlayerEntryFormItem* choice = T->PlayerEntryFormItems->Add();
    choice->SetEntryFormItem(shirt);
    choice->SetPlayer(Ann);
    // For a yes/no item a quantity of 1 reads as "Yes". Bob has made no choice, so his cell stays
    // empty.
    choice->FQuantity = 1;
    // Built after the item was added, since the field list is already complete when the
    // constructor returns. Extra items come at its end.
    TfrmPrintPlayers form;
    EXPECT_EQ(form.Fields.last().ID, 100007);
    EXPECT_EQ(form.Fields.last().Name, QStringLiteral("T-shirt"));
    EXPECT_EQ(TqrPlayers::CellText(Ann, 100007), QStringLiteral("Yes"));
    EXPECT_EQ(TqrPlayers::CellText(Bob, 100007), QString());
    // A null player is allowed and gives a single blank, not an empty text.
    EXPECT_EQ(TqrPlayers::CellText(nullptr, 39), QStringLiteral(" "));
}

TEST_F(PrintPlayersTest, TheSheetHasTitlesBoldHeadersAndOneRowPerPlayerInTheChosenOrder)
{
    // "DOB" is among the order choices of edition 6 and not of edition 0, so the edition has to be
    // set before the dialog is built.
    ScopedEdition seniors(6);
    QTemporaryDir dir;
    ScopedFileChooser chooser;
    const QString file = dir.filePath(QStringLiteral("players.xlsx"));
    // Answers the save dialog in advance with a path in the temporary folder, which is removed
    // together with dir when the test ends.
    chooser->Answers.push_back(file);
    Bob->FMemo = QStringLiteral("line one\r\nline two");
    TfrmPrintPlayers form;
    // The order of the IDs here has no meaning: the columns appear in the order of the dialog's
    // field list.
    Tick(form, {1, 39, 12, 13, 28, 26, 99});
    form.cbOrder->setCurrentIndex(form.cbOrder->findText(QStringLiteral("DOB")));
    Fill(form, {Ann, Bob, Cas});
    ASSERT_TRUE(form.ExcelClick());
    ASSERT_EQ(chooser->Requests.size(), 1);
    // The suggested name is "Players" followed by the tournament name. A colon is not allowed in
    // Windows file names, so "Spring: Open" becomes "Spring Open", while the title inside the
    // sheet keeps it.
    EXPECT_EQ(chooser->Requests[0].Start, QStringLiteral("Players Spring Open"));
    EXPECT_EQ(chooser->Requests[0].Filter, QStringLiteral("XLSX (*.xlsx)"));

    const TWorkbook book = ReadXlsxWorkbook(file);
    ASSERT_EQ(book.SheetNames(), QStringList{QStringLiteral("Players")});
    const TSheet& sheet = book.Sheet(0);
    EXPECT_EQ(sheet.Text(0, 0), QStringLiteral("Spring: Open"));
    EXPECT_TRUE(sheet.Cell(0, 0).Bold);
    EXPECT_EQ(sheet.Text(1, 0), QStringLiteral("Players"));
    // Rows and columns count from 0. The titles are in rows 0 and 1, the headers in row 3 and the
    // players from row 4 on.
    EXPECT_EQ(sheet.Text(3, 0), QStringLiteral("No."));
    EXPECT_EQ(sheet.Text(3, 1), QStringLiteral("Name"));
    EXPECT_TRUE(sheet.Cell(3, 1).Bold);
    EXPECT_FALSE(sheet.Cell(4, 1).Bold);
    // Born 1970, 1980, 1990: Bob, Cas, Ann.
    EXPECT_EQ(sheet.Text(4, 1), QStringLiteral("Baker"));
    EXPECT_EQ(sheet.Text(5, 1), QStringLiteral("Cole"));
    EXPECT_EQ(sheet.Text(6, 1), QStringLiteral("Lee"));
    // Numbers and dates are stored as numeric cells rather than text, so the spreadsheet can sort
    // and calculate with them. The birth date is written as its TDateTime day count.
    EXPECT_EQ(sheet.Cell(4, 0).Kind, TSheetCellKind::Number);
    EXPECT_EQ(sheet.Cell(4, 0).Number, 2);
    EXPECT_EQ(sheet.Cell(4, 2).Kind, TSheetCellKind::Number);
    EXPECT_EQ(sheet.Cell(4, 2).Number, EncodeDate(1970, 5, 1));
    EXPECT_EQ(sheet.Text(4, 3), QStringLiteral("M"));
    EXPECT_EQ(sheet.Text(6, 3), QStringLiteral("F"));
    // The columns follow the field list: events, then fee, then memo.
    EXPECT_EQ(sheet.Text(3, 4), QStringLiteral("Events"));
    // The sheet names only the event, unlike the printed line, which adds "with" and the partner.
    EXPECT_EQ(sheet.Text(4, 4), QStringLiteral("Men's Doubles"));
    // A player without entries leaves the cell truly empty instead of holding an empty text.
    EXPECT_EQ(sheet.Cell(5, 4).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(sheet.Text(3, 5), QStringLiteral("Fee"));
    EXPECT_EQ(sheet.Cell(4, 5).Kind, TSheetCellKind::Empty); // no fee
    // The carriage return and the line feed each become one blank, so two blanks stand between the
    // lines and the cell stays on one line.
    EXPECT_EQ(sheet.Text(4, 6), QStringLiteral("line one  line two"));
}

TEST_F(PrintPlayersTest, TheDOBOrderSortsThePreviewToo)
{
    ScopedEdition seniors(6);
    TfrmPrintPlayers form;
    Tick(form, {39});
    // findText is used because the position of "DOB" in the box differs between editions.
    form.cbOrder->setCurrentIndex(form.cbOrder->findText(QStringLiteral("DOB")));
    Fill(form, {Ann, Bob, Cas});
    std::unique_ptr<TqrPlayers> report = form.MakeReport();
    ASSERT_EQ(report->Prepare(), 1);
    // The positions on the page prove the order: Baker, born 1970, above Cole, 1980, and Cole
    // above Lee, 1990.
    EXPECT_LT(TopOf(*report, QStringLiteral("Baker")), TopOf(*report, QStringLiteral("Cole")));
    EXPECT_LT(TopOf(*report, QStringLiteral("Cole")), TopOf(*report, QStringLiteral("Lee")));
}

TEST_F(PrintPlayersTest, ACancelledSaveDialogWritesNothing)
{
    // No answer is queued, so the chooser behaves like a cancelled dialog. ExcelClick must have
    // asked once and then report false.
    ScopedFileChooser chooser;
    TfrmPrintPlayers form;
    Fill(form, {Ann});
    EXPECT_FALSE(form.ExcelClick());
    EXPECT_EQ(chooser->Requests.size(), 1);
}

} // namespace
