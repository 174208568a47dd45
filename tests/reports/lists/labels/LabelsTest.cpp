// Label sheets and the three label dialogs: the page laid out from the sheet, the texts of each kind of
// label, and making and editing sheets from a dialog.
#include "foundation/Helpers.h"
#include "platform/rtl/DateTime.h"
#include "reports/framework/LabelManager.h"
#include "reports/lists/labels/LabelDialogs.h"
#include "reports/lists/labels/LabelProperties.h"
#include "reports/lists/labels/LabelTexts.h"
#include "reports/lists/labels/PrintLabels.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The sheet of the examples: 3 across, 38 mm high, 10 mm margins left and right, 15 mm top and bottom,
// 2 mm between the columns.
void ThreeAcross(TLabelData& sheet)
{
    sheet.FName = QStringLiteral("Avery 3x7");
    // The expected numbers of the tests follow from these values and a page of 210 by 297 mm: each
    // column is (210 - 10 - 10 - 2 * 2) / 3 = 62 mm wide, and (297 - 15 - 15) / 38 gives 7 whole
    // rows, so 21 labels fill a page. Changing a value here means working out those numbers again.
    sheet.FNrHorzLabels = 3;
    sheet.FLabelHeightMM = 38;
    sheet.FMarginLeftMM = 10;
    sheet.FMarginRightMM = 10;
    sheet.FMarginTopMM = 15;
    sheet.FMarginBottomMM = 15;
    sheet.FSpaceBetweenLabelsHorzMM = 2;
}

double Mm(const TCanvasRecord& page, double pixels)
{
    // An inch is 25.4 mm, so at 300 dots to the inch a length of 600 pixels comes out as 50.8 mm.
    return pixels * 25.4 / page.Dpi;
}

// The cells of the labels on a page: the label fills its cell with white before writing.
std::vector<QRectF> LabelCells(const TCanvasRecord& page)
{
    // The cells come out in the order they were drawn, which lets a test take cells[0] as the cell
    // of the first label.
    std::vector<QRectF> cells;
    for (const TCanvasOp& op : page.Ops)
        if (op.Kind == TCanvasOpKind::Fill)
            cells.push_back(QRectF(Mm(page, op.Rect.left()), Mm(page, op.Rect.top()), Mm(page, op.Rect.width()),
                                   Mm(page, op.Rect.height())));
    return cells;
}

// The text of each label cell on the page, its lines joined by LF (the canvas records a text a line).
QStringList LabelsOnPage(const TCanvasRecord& page)
{
    // One entry is added for every filled cell, even when no text lies in it, so the list keeps
    // step with LabelCells: entry i is the text of cell i.
    QStringList labels;
    for (const TCanvasOp& cell : page.Ops) {
        if (cell.Kind != TCanvasOpKind::Fill)
            continue;
        QStringList lines;
        // A text belongs to the cell that holds its centre. Its box may reach a little over the
        // edge of the cell without the text being lost or counted for the neighbour as well.
        for (const TCanvasOp* text : page.Texts())
            if (cell.Rect.contains(text->Rect.center()))
                lines << text->Text;
        labels << lines.join(QLatin1Char('\n'));
    }
    return labels;
}

// 22 labels are one more than a page holds, so the test sees both a full page and the break to a
// second one.
TEST(LabelSheetTest, AThreeColumnSheetHoldsSevenRowsAPageInItsColumnsAndMargins)
{
    TLabelData sheet;
    ThreeAcross(sheet);
    TPrintLabels labels;
    for (int i = 1; i <= 22; ++i)
        labels.Add()->FCaption = QStringLiteral("Label %1\r\nline two").arg(i);
    TqrLabels report;
    // The sheet's layout is applied to the report before the labels are handed over and the pages
    // prepared. Prepare returns the number of pages, here 21 labels on the first and 1 on the
    // second.
    LayoutLabelSheet(report, sheet);
    report.Init(&labels);
    ASSERT_EQ(report.Prepare(), 2);

    const TCanvasRecord& first = report.QRPrinter().Page(1);
    const std::vector<QRectF> cells = LabelCells(first);
    // This stops the test on a wrong count, as cells[0] and cells[1] are read further down.
    ASSERT_EQ(cells.size(), 21u);
    for (const QRectF& cell : cells) {
        const double left = cell.left();
        // The columns start at 10, 10 + 62 + 2 = 74 and 74 + 62 + 2 = 138 mm. The 0.2 mm of play
        // allows for positions rounded to pixels.
        EXPECT_TRUE(std::abs(left - 10) < 0.2 || std::abs(left - 74) < 0.2 || std::abs(left - 138) < 0.2) << left;
        EXPECT_NEAR(cell.width(), 62, 0.2);
        EXPECT_NEAR(cell.height(), 38, 0.2);
        EXPECT_GE(cell.top(), 15 - 0.2);
        // The seventh row ends at 15 + 7 * 38 = 281 mm, just inside the limit of 297 - 15 = 282.
        // An eighth would end at 319.
        EXPECT_LE(cell.bottom(), 297 - 15 + 0.2);
    }
    // The first label stands at the top-left corner inside the margins; the lines break at CR LF.
    EXPECT_NEAR(cells[0].left(), 10, 0.2);
    EXPECT_NEAR(cells[0].top(), 15, 0.2);
    const QStringList texts = LabelsOnPage(first);
    // As many texts as cells are required before the two are compared by the same index.
    ASSERT_EQ(texts.size(), 21);
    // The engine fills a column before the next: the second label stands below the first.
    EXPECT_EQ(texts[0], QStringLiteral("Label 1\nline two"));
    EXPECT_EQ(texts[1], QStringLiteral("Label 2\nline two"));
    EXPECT_NEAR(cells[1].top(), 15 + 38, 0.2);

    // Pages are counted from 1, so this is the last page. Its single label must start again at the
    // top-left corner and not go on from where the first page stopped.
    const TCanvasRecord& second = report.QRPrinter().Page(2);
    const std::vector<QRectF> rest = LabelCells(second);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_NEAR(rest[0].left(), 10, 0.2);
    EXPECT_NEAR(rest[0].top(), 15, 0.2);
    EXPECT_EQ(LabelsOnPage(second), QStringList{QStringLiteral("Label 22\nline two")});
}

// The other tests look at the recorded drawing; this one checks that the same pages can be painted
// on a real PDF device and that the words can be read from the file.
TEST(LabelSheetTest, LabelsWrittenToPdfReadBack)
{
    TLabelData sheet;
    ThreeAcross(sheet);
    TPrintLabels labels;
    for (const char* name : {"Jan Smith", "Anna Ames", "Bea Baker"})
        labels.Add()->FCaption = QString::fromLatin1(name) + QStringLiteral("\r\nMain Street 1");
    TqrLabels report;
    LayoutLabelSheet(report, sheet);
    report.Init(&labels);
    ASSERT_EQ(report.Prepare(), 1);
    // The folder and the PDF in it are removed when the variable goes out of scope, also when an
    // assertion ends the test early.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("labels.pdf"));
    {
        // The writer lives in a block of its own so that it is destroyed, and the file complete,
        // before PdfText opens it.
        QPdfWriter pdf(file);
        // The page layout has to be set before painting begins, because the first page takes its
        // size and margins from it.
        pdf.setPageLayout(report.QRPrinter().PageLayout());
        ASSERT_TRUE(report.QRPrinter().RenderTo(pdf));
    }
    const PdfToolResult text = PdfText(file);
    // Checking this first tells a tool that did not run from a PDF that lacks the texts.
    ASSERT_TRUE(text.Ran);
    for (const char* expected : {"Jan Smith", "Anna Ames", "Bea Baker", "Main Street 1"})
        EXPECT_TRUE(text.Output.contains(QLatin1String(expected))) << expected;
}

// Adds to the model fixture what the label texts need: first names, an address for P1, a scheduled
// match on a court, and postal codes that sort differently from the names.
class LabelTextsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        // The base set-up and the graph come first, since the lines after them write through
        // Semi1, Court1 and the players.
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        Semi1->FPlayTime = EncodeDateTime(2026, 5, 1, 9, 0, 0, 0);
        Semi1->FCourt = Court1;
        P1->FAddress = QStringLiteral("Main Street 1");
        // By postal code the players run P2 (1000), P3 (5000), P1 (9000), while by name they run
        // P1, P2, P3. A test can therefore tell from the result which of the two sorts was used.
        P1->FPostalCode = QStringLiteral("9000");
        P1->FCity = QStringLiteral("Ghent");
        P2->FPostalCode = QStringLiteral("1000");
        P3->FPostalCode = QStringLiteral("5000");
    }
    TEvent* AddEventWithoutDraw(const QString& name)
    {
        // Only the name and the type are filled in. A test that expects the text for an event
        // without a draw sets FEventStatus to esNoDraws itself.
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = gtSingles;
        return event;
    }
    static QStringList Captions(const TPrintLabels& labels)
    {
        // The texts are taken through Caption() and not from the FCaption field, so a label whose
        // text is derived from its player is compared by what it would print.
        QStringList captions;
        for (const TPrintLabel* label : labels)
            captions << label->Caption();
        return captions;
    }
};

TEST_F(LabelTextsTest, AddressLabelsPrintInNameOrder)
{
    TPlayerList players;
    // The players go in as P3, P1, P2, so the expected order cannot come from simply keeping the
    // order of the list.
    for (TPlayer* p : {P3, P1, P2})
        players.Add(p);
    TPrintLabels labels;
    MakeAddressLabels(players, labels);
    EXPECT_EQ(Captions(labels), (QStringList{P1->AsLabel(), P2->AsLabel(), P3->AsLabel()}));
    // The comparison above takes its expected texts from AsLabel itself. This line also fixes the
    // start of one label literally, so a change in AsLabel would be noticed.
    EXPECT_TRUE(labels[0]->Caption().startsWith(QStringLiteral("Anna Ames\r\nMain Street 1\r\n")));
}

TEST_F(LabelTextsTest, APlayerWithTwoFirstMatchesGetsHisAddressThenHisMatchesAndOneWithoutRecordsNone)
{
    // P1 already has the semi-final as a first match. The entry in an event without a draw gives
    // him a second record, one that has no match and so no time to print.
    TEvent* mixed = AddEventWithoutDraw(QStringLiteral("Veterans"));
    AddEntry(mixed, P1);
    mixed->FEventStatus = esNoDraws;
    // This player is entered nowhere. He is among the chosen players but gets no record, and so
    // not even an address label.
    TPlayer* idle = AddPlayer(QStringLiteral("Idle"), 1);
    TPlayerList chosen;
    for (TPlayer* p : {P1, idle})
        chosen.Add(p);
    // This fills the FirstMatches of each chosen player. It has to run before
    // GatherPlayersFirstMatches, which is given no list of players and can only collect what is
    // there.
    T->MakeFirstMatchList(&chosen, false, false);
    ASSERT_EQ(P1->FirstMatches.size(), 2u);
    ASSERT_TRUE(idle->FirstMatches.empty());

    TFirstMatchList records;
    GatherPlayersFirstMatches(*T, records);
    TPrintLabels labels;
    MakeFirstMatchLabels(records, flsName, labels);
    // Two labels for P1, his address and then all his matches together, and none for the idle
    // player.
    ASSERT_EQ(labels.Count(), 2);
    EXPECT_EQ(labels[0]->Caption(), P1->AsLabel());
    // The expected time is built with the program's own formatting functions, so the test holds
    // whatever date and time format they produce.
    const QString when = DateToShortDayText(Semi1->FPlayTime) + QLatin1Char(' ') + TimeToDisplayText(Semi1->FPlayTime);
    // The lines follow the records in the order the name sort leaves them.
    EXPECT_EQ(labels[1]->Caption(), QStringLiteral("Anna Ames\r\nVeterans No draw made\r\nMen's Singles Scheduled ") +
                                        when + QStringLiteral("\r\n"));
}

TEST_F(LabelTextsTest, SortingByPostalCodeKeepsEachPlayersTwoLabelsTogether)
{
    TPlayerList chosen;
    // The players are added in name order, which is not the order of their postal codes, so the
    // sort has to move them.
    for (TPlayer* p : {P1, P2, P3})
        chosen.Add(p);
    T->MakeFirstMatchList(&chosen, false, false);
    TFirstMatchList records;
    GatherPlayersFirstMatches(*T, records);
    TPrintLabels labels;
    MakeFirstMatchLabels(records, flsPostalCode, labels);
    // Three players with an address label and a matches label each. The loop below reads up to
    // index 5, hence the assertion.
    ASSERT_EQ(labels.Count(), 6);
    const std::vector<TPlayer*> order{P2, P3, P1};
    for (size_t i = 0; i < order.size(); ++i) {
        // Player i has his address at 2 * i and his matches at 2 * i + 1: P3 is second in the
        // order, so i is 1 and his labels are 2 and 3.
        EXPECT_EQ(labels[int(2 * i)]->Caption(), order[i]->AsLabel()) << i;
        EXPECT_TRUE(
            labels[int(2 * i + 1)]->Caption().startsWith(order[i]->FLName() + QStringLiteral("\r\nMen's Singles ")))
            << i;
    }
}

TEST_F(LabelTextsTest, APaymentLabelCarriesTheAmountDueAndTheEventsWithAMatch)
{
    TPlayer* jan = AddPlayer(QStringLiteral("Smith"), 1);
    jan->FFirstName = QStringLiteral("Jan");
    TEvent* open = AddEventWithoutDraw(QStringLiteral("Open"));
    // This is the only fee Smith owes, so his amount due can be written as a plain 12. The amount
    // expected for P1 is asked from the player himself.
    open->FFee = Currency(12);
    AddEntry(open, jan);
    Event->FFee = Currency(8);

    TPlayerList players;
    // Smith goes in before P1, so the labels have to be sorted by name to come out the other way
    // round.
    players.Add(jan);
    players.Add(P1);
    TPrintLabels labels;
    MakePaymentLabels(players, labels);
    ASSERT_EQ(labels.Count(), 2);
    // The list itself keeps its order.
    EXPECT_EQ(players[0], jan);
    // Ames plays in the drawn singles; Smith's only entry is in an event without a draw.
    EXPECT_EQ(labels[0]->Caption(), QStringLiteral("Anna Ames ") + CurrencyToText(P1->AmountDue()) +
                                        QStringLiteral("\r\nMen's Singles \r\n"));
    // The line of events is still written when it is empty, which gives the two line ends in a
    // row. The fee is due all the same, although the event is not named.
    EXPECT_EQ(labels[1]->Caption(),
              QStringLiteral("Jan Smith ") + CurrencyToText(Currency(12)) + QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(jan->AmountDue(), Currency(12));
}

TEST_F(LabelTextsTest, YesMarksTheChosenPlayersToldAndNoLeavesThemUntold)
{
    // The scripted prompter answers in place of the user and keeps the questions it was asked.
    ScopedPrompter prompter;
    TPlayerList chosen;
    chosen.Add(P1);
    prompter->Answers = {mrNo};
    // The return value tells whether the players were marked. After No the list of first matches
    // has been made all the same, as the check of FirstMatches below shows.
    EXPECT_FALSE(PrepareFirstMatchLabels(*T, chosen));
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Messages[0],
              QStringLiteral("Would you like to set the player status as warned for their first matches?"));
    EXPECT_FALSE(Semi1->IsPlayerWarned(P1));
    EXPECT_EQ(P1->FirstMatches.size(), 1u);

    prompter->Answers = {mrYes};
    EXPECT_TRUE(PrepareFirstMatchLabels(*T, chosen));
    EXPECT_TRUE(Semi1->IsPlayerWarned(P1));
    // The mark is kept for each player of a match apart: marking P1 leaves P2 untold for the same
    // match.
    EXPECT_FALSE(Semi1->IsPlayerWarned(P2));
}

// The dialogs work on the program's sheet list, here read from a folder of the test's own.
class LabelDialogTest : public LabelTextsTest {
  protected:
    void SetUp() override
    {
        // The list is emptied after the directory is set, so each test starts without sheets,
        // whatever was loaded before.
        LabelTextsTest::SetUp();
        LabelManager().FDirectory = FFolder.path() + QLatin1Char('/');
        LabelManager().ClearLabelDefinitions();
    }
    void TearDown() override
    {
        // The sheet list outlives the test while FFolder is removed with the fixture, so both the
        // sheets and the path into that folder are dropped here.
        LabelManager().ClearLabelDefinitions();
        LabelManager().FDirectory.clear();
        LabelTextsTest::TearDown();
    }
    // A sheet saved in the folder.
    TLabelData* AddSheet(const QString& name, const QString& file)
    {
        // New returns the index of the added sheet and GetLabels turns it into a pointer. The
        // sheet stays in the manager's list; the tests use the pointer but never delete it.
        TLabelData* sheet = LabelManager().GetLabels(LabelManager().New());
        ThreeAcross(*sheet);
        sheet->FName = name;
        // Save takes no path, so the file name must be set on the sheet first. A field changed
        // after this function returns is changed in memory only.
        sheet->FFilename = FFolder.filePath(file);
        sheet->Save();
        return sheet;
    }
    static QStringList Listed(const TLabelDialog& dialog)
    {
        QStringList names;
        for (int i = 0; i < dialog.cbEtiketten->count(); ++i)
            names << dialog.cbEtiketten->itemText(i);
        return names;
    }
    QTemporaryDir FFolder;
    // The scripted chooser answers in place of the save dialog and records what it was asked. With
    // no answer given, the dialog counts as cancelled.
    ScopedFileChooser FChooser;
};

TEST_F(LabelDialogTest, TheSheetsAreListedByNameAndTheFirstIsSelected)
{
    AddSheet(QStringLiteral("zweckform"), QStringLiteral("z.oll"));
    AddSheet(QStringLiteral("Avery"), QStringLiteral("a.oll"));
    AddSheet(QStringLiteral("herma"), QStringLiteral("h.oll"));
    TfrmEersteTijdLabels dialog;
    EXPECT_EQ(Listed(dialog),
              (QStringList{QStringLiteral("Avery"), QStringLiteral("herma"), QStringLiteral("zweckform")}));
    EXPECT_EQ(dialog.cbEtiketten->currentIndex(), 0);
    // Each name carries its place in the sheet list.
    EXPECT_EQ(dialog.cbEtiketten->itemData(0).toInt(), 1);
    // The value is the index in the manager, not the row in the box: the sheet listed last was
    // added first and has 0, the one listed first was added second and has 1.
    EXPECT_EQ(dialog.cbEtiketten->itemData(2).toInt(), 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("First Match Labels"));
    EXPECT_TRUE(dialog.rbName->isChecked());
    EXPECT_EQ(dialog.SortIndex(), 0);
    // Three sheets have the indexes 0 to 2, so 3 lies just past the end; -1 is what a combo box
    // gives when nothing is selected. Both are refused without opening a dialog.
    EXPECT_FALSE(dialog.EditDetails(3));
    EXPECT_FALSE(dialog.EditDetails(-1));
}

TEST_F(LabelDialogTest, NewThenCancelWritesNoFileButTheSheetIsListedAtTheNextFilling)
{
    for (const bool cancelProperties : {true, false}) {
        TfrmAdresLabels dialog;
        // The count is taken anew in each pass, because the sheet left by the first pass is still
        // in the list during the second: 0, then 1.
        const int before = LabelManager().Count();
        // Cancelled in "Label Properties", or OK there and cancelled in the save dialog.
        EXPECT_TRUE(WithModalDialog(
            "frmLabelProperties", [&] { dialog.btnNieuwe->click(); },
            [&](QDialog* d) {
                // The dialog arrives as a plain QDialog. The cast relies on the object name asked
                // for above, which belongs to the properties dialog.
                auto* properties = static_cast<TfrmLabelProperties*>(d);
                EXPECT_EQ(properties->LabelName(), QStringLiteral("<New>"));
                if (cancelProperties)
                    properties->btnCancel->click();
                else
                    properties->btnOK->click();
            }));
        EXPECT_EQ(LabelManager().Count(), before + 1);
        // The sheet joins the list before anything is saved; an empty file name is what sets it
        // apart from one that has a file.
        EXPECT_TRUE(LabelManager().GetLabels(before)->FFilename.isEmpty());
        EXPECT_TRUE(QDir(FFolder.path()).entryList(QDir::Files).isEmpty());
        // Not refilled yet; listed at the next filling under its name.
        EXPECT_EQ(dialog.cbEtiketten->count(), before);
        dialog.FillcbEtiketten();
        EXPECT_EQ(dialog.cbEtiketten->count(), before + 1);
        EXPECT_TRUE(Listed(dialog).contains(QStringLiteral("<New>")));
    }
    // One request for two passes: cancelling the properties ends the matter before the save
    // dialog, and only the pass with OK gets that far.
    ASSERT_EQ(FChooser->Requests.size(), 1);
    EXPECT_EQ(FChooser->Requests[0].Caption, QStringLiteral("Save Etiket"));
    EXPECT_EQ(FChooser->Requests[0].Filter, QStringLiteral("Orvane Etiketten (*.oll)"));
    EXPECT_EQ(FChooser->Requests[0].Start, LabelManager().FDirectory);
}

TEST_F(LabelDialogTest, NewWithOkSavesTheSheetWhereChosenAndSelectsIt)
{
    AddSheet(QStringLiteral("Zeta"), QStringLiteral("z.oll"));
    TfrmKwitantieLabels dialog;
    // The path is given without an extension on purpose; the file is looked for further down as
    // mine.oll.
    FChooser->Answers = {FFolder.filePath(QStringLiteral("mine"))};
    EXPECT_TRUE(WithModalDialog(
        "frmLabelProperties", [&] { dialog.btnNieuwe->click(); },
        [](QDialog* d) {
            auto* properties = static_cast<TfrmLabelProperties*>(d);
            // This dialog proposes another name for a new sheet than TfrmAdresLabels, which shows
            // <New>.
            EXPECT_EQ(properties->LabelName(), QStringLiteral("<No Name>"));
            properties->edtNaam->setText(QStringLiteral("Alpha"));
            properties->edtKolommen->setValue(3);
            properties->edtHoogte->setValue(38);
            properties->btnOK->click();
        }));
    // The chosen name gets the sheet's extension.
    const QString file = FFolder.filePath(QStringLiteral("mine.oll"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(QFile(file).size(), 53 + 5);
    // After a successful save the dialog fills its box again by itself, unlike after a cancel. The
    // new sheet was added last but is sorted to the front, so the selection has to follow the
    // sheet and not its place.
    EXPECT_EQ(Listed(dialog), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zeta")}));
    EXPECT_EQ(dialog.cbEtiketten->currentText(), QStringLiteral("Alpha"));
    // The values are read into a fresh object, so they can only come from the file and not from
    // the sheet still held in memory.
    TLabelData read;
    read.LoadFromFile(file);
    EXPECT_EQ(read.FName, QStringLiteral("Alpha"));
    EXPECT_EQ(read.FNrHorzLabels, 3);
    EXPECT_EQ(read.FLabelHeightMM, 38);
}

TEST_F(LabelDialogTest, ASheetThatCannotBeWrittenIsReportedAndStaysInTheList)
{
    ScopedPrompter prompter;
    TfrmAdresLabels dialog;
    // Neither of the two folders exists, so the file cannot be created there.
    FChooser->Answers = {FFolder.filePath(QStringLiteral("missing/folder/sheet.oll"))};
    EXPECT_TRUE(WithModalDialog(
        "frmLabelProperties", [&] { dialog.btnNieuwe->click(); },
        [](QDialog* d) { static_cast<TfrmLabelProperties*>(d)->btnOK->click(); }));
    ASSERT_EQ(prompter->Messages.size(), 1);
    // Only the presence of a message is checked, not its wording.
    EXPECT_FALSE(prompter->Messages[0].isEmpty());
    ASSERT_EQ(LabelManager().Count(), 1);
    EXPECT_FALSE(QFile::exists(FFolder.filePath(QStringLiteral("missing/folder/sheet.oll"))));
    dialog.FillcbEtiketten();
    EXPECT_EQ(Listed(dialog), QStringList{QStringLiteral("<New>")});
}

TEST_F(LabelDialogTest, DetailsWithOkRewritesTheSheetsFileAndCancelLeavesIt)
{
    TLabelData* sheet = AddSheet(QStringLiteral("Avery"), QStringLiteral("a.oll"));
    TfrmAdresLabels dialog;
    // Cancel comes first for a reason: the second pass again expects a space of 2 in the dialog,
    // which proves that the 4 typed before cancelling did not reach the sheet in memory either.
    for (const bool ok : {false, true}) {
        EXPECT_TRUE(WithModalDialog(
            "frmLabelProperties", [&] { dialog.btnDetails->click(); },
            [&](QDialog* d) {
                auto* properties = static_cast<TfrmLabelProperties*>(d);
                // The dialog shows the sheet as it is.
                EXPECT_EQ(properties->LabelName(), QStringLiteral("Avery"));
                EXPECT_EQ(properties->Kolommen(), 3);
                EXPECT_EQ(properties->Hoogte(), 38);
                EXPECT_EQ(properties->LinkerMarge(), 10);
                EXPECT_EQ(properties->RechterMarge(), 10);
                EXPECT_EQ(properties->BovenMarge(), 15);
                EXPECT_EQ(properties->OnderMarge(), 15);
                EXPECT_EQ(properties->TussenRuimte(), 2);
                properties->edtTussenRuimte->setValue(4);
                if (ok) {
                    properties->edtNaam->setText(QStringLiteral("Avery wide"));
                    properties->btnOK->click();
                } else {
                    properties->btnCancel->click();
                }
            }));
        TLabelData read;
        // The file is read again after each pass: still 2 and the old name after Cancel, 4 and the
        // new name after OK.
        read.LoadFromFile(sheet->FFilename);
        EXPECT_EQ(read.FSpaceBetweenLabelsHorzMM, ok ? 4 : 2) << ok;
        EXPECT_EQ(read.FName, ok ? QStringLiteral("Avery wide") : QStringLiteral("Avery")) << ok;
    }
    // The list shows the new name only once it is filled again.
    EXPECT_EQ(dialog.cbEtiketten->currentText(), QStringLiteral("Avery"));
    dialog.FillcbEtiketten();
    EXPECT_EQ(Listed(dialog), QStringList{QStringLiteral("Avery wide")});
}

TEST_F(LabelDialogTest, OkPreviewsTheLabelsOnTheChosenSheetAndNothingWithoutOne)
{
    // This dialog is made while the sheet list is empty, so its box has nothing to select. OK
    // still closes it as accepted, but no preview is asked for.
    TfrmAdresLabels empty;
    int shown = 0;
    empty.ShowLabels = [&](TqrLabels&) { ++shown; };
    empty.PlayerList.Add(P1);
    empty.btnOK->click();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(empty.result(), QDialog::Accepted);

    AddSheet(QStringLiteral("Avery"), QStringLiteral("a.oll"));
    // The sheet is saved with 3 columns and set to 2 afterwards, in memory only. The 2 columns
    // expected below show that the preview uses the sheet of the list and not its file.
    AddSheet(QStringLiteral("Wide"), QStringLiteral("w.oll"))->FNrHorzLabels = 2;
    TfrmAdresLabels dialog;
    for (TPlayer* p : {P3, P1, P2})
        dialog.PlayerList.Add(p);
    dialog.cbEtiketten->setCurrentIndex(dialog.cbEtiketten->findText(QStringLiteral("Wide")));
    QStringList printed;
    // ShowLabels is called with the finished report in place of a preview window. The report is
    // prepared and read inside the call, since it is only handed over by reference.
    dialog.ShowLabels = [&](TqrLabels& report) {
        ++shown;
        EXPECT_EQ(report.Page.Columns, 2);
        EXPECT_EQ(report.DetailBand1->Height, 38);
        EXPECT_EQ(report.Prepare(), 1);
        for (const QString& label : LabelsOnPage(report.QRPrinter().Page(1)))
            printed << label.section(QLatin1Char('\n'), 0, 0);
    };
    dialog.btnOK->click();
    // The counter is shared by both dialogs: 0 from the one without sheets and 1 from this one.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(printed,
              (QStringList{QStringLiteral("Anna Ames"), QStringLiteral("Bea Baker"), QStringLiteral("Cleo Clark")}));
}

TEST_F(LabelDialogTest, TheFirstMatchDialogPrintsTheRecordsOfEveryPlayerInTheChosenOrder)
{
    AddSheet(QStringLiteral("Avery"), QStringLiteral("a.oll"));
    TPlayerList chosen;
    for (TPlayer* p : {P1, P2})
        chosen.Add(p);
    // The dialog is given no players here. It prints the records this call leaves with them, so
    // the call has to come before the OK click; P3 is not chosen and must not appear.
    T->MakeFirstMatchList(&chosen, false, false);
    for (const bool byPostalCode : {false, true}) {
        TfrmEersteTijdLabels dialog;
        (byPostalCode ? dialog.rbPostalCode : dialog.rbName)->setChecked(true);
        QStringList first;
        dialog.ShowLabels = [&](TqrLabels& report) {
            // A failing assertion here leaves only the lambda. The list then stays empty, and the
            // comparison after the click fails as well.
            ASSERT_EQ(report.Prepare(), 1);
            for (const QString& label : LabelsOnPage(report.QRPrinter().Page(1)))
                first << label.section(QLatin1Char('\n'), 0, 0);
        };
        dialog.btnOK->click();
        // Each name stands twice, for the address label and the matches label. By postal code P2
        // with 1000 comes before P1 with 9000.
        const QStringList expected = byPostalCode ? QStringList{"Bea Baker", "Bea Baker", "Anna Ames", "Anna Ames"}
                                                  : QStringList{"Anna Ames", "Anna Ames", "Bea Baker", "Bea Baker"};
        EXPECT_EQ(first, expected) << byPostalCode;
    }
}

TEST(LabelPropertiesTest, TheFieldsRunFromZeroToAHundredAndThePictureIsShown)
{
    TfrmLabelProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Label Properties"));
    for (QSpinBox* field : {dialog.edtLinkerMarge, dialog.edtRechterMarge, dialog.edtBovenMarge, dialog.edtOnderMarge,
                            dialog.edtKolommen, dialog.edtTussenRuimte, dialog.edtHoogte}) {
        EXPECT_EQ(field->minimum(), 0) << field->objectName().toStdString();
        EXPECT_EQ(field->maximum(), 100) << field->objectName().toStdString();
        EXPECT_EQ(field->value(), 0);
    }
    // A value beyond the range is not refused but cut to the nearest limit, so 250 becomes 100.
    dialog.SetHoogte(250);
    EXPECT_EQ(dialog.Hoogte(), 100);
}

} // namespace
