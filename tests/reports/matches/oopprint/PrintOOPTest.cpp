// The order-of-play print dialog: which days and locations it offers, the grid and the two lists it previews
// (print courts by location, the layout page of the properties first, the print state only while the
// preview is open), and the grid pages it writes into a PDF document for publishing.
#include "reports/matches/oopprint/PrintOOP.h"

#include "platform/rtl/DateTime.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/DrawPrinterPreview.h"
#include "reports/framework/QROrvaneLabel.h"
#include "reports/matches/qrOOP.h"
#include "reports/matches/qrOOPMatchList.h"
#include "tests/reports/matches/OOPReportFixture.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <stdexcept>

namespace {

// What a preview saw while it was open.
struct TOOPPreviewed {
    int Count = 0;
    // True for the grid report and left false for either list.
    bool Grid = false;
    // Set to -1 when the grid came without a section list, which keeps that apart from an empty
    // list.
    int Sections = 0;
    int PrintCourts = 0;
    bool Landscape = false;
    QPageSize Paper;
    bool IsPrinting = false;
    bool PrintOfficials = false;
    bool ShowHeader = false;
    bool ShowScore = false;
    // Filled by the two lists only; a grid leaves all four at zero.
    double Team1Left = 0, Team1Width = 0, Team2Left = 0, Team2Width = 0;
    // Borrowed pointers, compared by identity. The items belong to the order of play, not to this
    // record.
    std::vector<const TOrderOfPlayItem*> Items;
};

// Tests drive a real dialog, but its Preview callback copies the report's state into Seen instead
// of opening a window. Values that hold only during the preview, such as the print state, have to
// be captured there; what must hold afterwards is read from Oop directly.
class PrintOOPTest : public OOPReportTest {
  protected:
    void SetUp() override
    {
        OOPReportTest::SetUp();
        // The link is needed in both directions: the view knows its order of play, and the order
        // of play has to point back to its view.
        Oop->FOrvaneOrderOfPlay = &View;
        auto printer = std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), Dir.filePath("job.pdf"), 96);
        // Letter is set on purpose, so that the paper seen in a report can be traced back to this
        // printer.
        printer->Paper = QPageSize(QPageSize::Letter);
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(printer);
        // The test service is in use for as long as this object lives, so it is a member and not a
        // local of SetUp.
        Printers = std::make_unique<ScopedPrinterService>(service);
    }

    // A dialog on the fixture's day whose preview records what it was shown.
    std::unique_ptr<TfrmPrintOOP> Dialog()
    {
        auto dialog = std::make_unique<TfrmPrintOOP>();
        dialog->SelectOOP(&View);
        // The callback holds on to the fixture and adds to Seen without clearing it. A test that
        // prints more than once resets Seen before each print whose values it checks afresh.
        dialog->Preview = [this](TQuickRep& report) {
            ++Seen.Count;
            Seen.Landscape = report.Page.Orientation == QPageLayout::Landscape;
            Seen.Paper = report.Page.PaperSize;
            Seen.IsPrinting = Oop->FIsPrinting;
            Seen.PrintOfficials = Oop->FPrintOfficials;
            Seen.PrintCourts = Oop->FPrintCourts->Count();
            // The type of the report tells which layout was printed. Both lists share one class
            // and are told apart by ShowScore.
            if (auto* grid = dynamic_cast<TqrOOP*>(&report)) {
                Seen.Grid = true;
                Seen.Sections = grid->OOPSectionList ? grid->OOPSectionList->Count() : -1;
                Seen.ShowHeader = grid->ShowHeader;
            } else if (auto* list = dynamic_cast<TqrOOPMatchList*>(&report)) {
                Seen.ShowHeader = list->ShowHeader;
                Seen.ShowScore = list->ShowScore;
                Seen.Team1Left = list->lblTeam1->Left;
                Seen.Team1Width = list->lblTeam1->Width;
                Seen.Team2Left = list->lblTeam2->Left;
                Seen.Team2Width = list->lblTeam2->Width;
                for (int i = 0; list->OOPItemList && i < list->OOPItemList->Count(); ++i)
                    Seen.Items.push_back(list->OOPItemList->GetOrderOfPlayItem(i));
            }
            // Thrown only after everything is recorded, and out of the callback, so it passes
            // through the dialog's own printing code.
            if (PreviewError)
                throw std::runtime_error("preview failed");
        };
        return dialog;
    }

    // A location with one court of its own, shown as the day's last column (its name sorts after "Centre").
    TCourt* AnnexCourt()
    {
        Annex = T->Locations->Add();
        Annex->FName = QStringLiteral("West");
        TCourt* court = T->Courts->Add();
        court->FID = 9;
        court->FName = QStringLiteral("West 1");
        court->SetLocation(Annex);
        // Being in FCourts is what makes the court a column of the day. With the fixture's three
        // courts the day then has four.
        Oop->FCourts->Add(court);
        return court;
    }

    // Returns nothing because ASSERT_GE needs a void function. A failed assertion leaves only this
    // helper, so the calling test carries on with the location unchanged.
    static void ChooseLocation(TfrmPrintOOP& dialog, const QString& name)
    {
        const int index = dialog.cbLocation->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        dialog.cbLocation->setCurrentIndex(index);
    }

    QTemporaryDir Dir;
    std::unique_ptr<ScopedPrinterService> Printers;
    TLocation* Annex = nullptr;
    TOOPPreviewed Seen;
    // Set to true to make the next preview fail after it has recorded the report.
    bool PreviewError = false;
};

TEST_F(PrintOOPTest, ListsEachDayWithAnOrderOfPlayAndSelectsTheViewsDay)
{
    TOrvaneOrderOfPlay view2;
    TOrderOfPlay* second = DayOrder(Day2);
    view2.SetOrderOfPlay(second);
    second->FOrvaneOrderOfPlay = &view2;
    TOrvaneOrderOfPlay dayless;
    // It has a view like the others but no day, so the missing day is the only reason for leaving
    // it out of the list.
    TOrderOfPlay* withoutDay = T->OrderOfPlays->Add();
    dayless.SetOrderOfPlay(withoutDay);
    withoutDay->FOrvaneOrderOfPlay = &dayless;

    TfrmPrintOOP dialog;
    ASSERT_EQ(dialog.lvOrderOfPlay->topLevelItemCount(), 2) << "the order of play without a day is left out";
    EXPECT_EQ(dialog.lvOrderOfPlay->topLevelItem(0)->text(0), FormatDateTime(QStringLiteral("ddd ddddd"), Day1->FDate));
    EXPECT_EQ(dialog.lvOrderOfPlay->topLevelItem(1)->text(0), FormatDateTime(QStringLiteral("ddd ddddd"), Day2->FDate));
    // Filling the list selects nothing by itself; a selection comes only from SelectOOP or the
    // user.
    EXPECT_EQ(dialog.SelectedView(), nullptr);
    // SelectOOP takes either an order of play or its view. Here the order of play is passed and
    // its view is expected back.
    dialog.SelectOOP(second);
    EXPECT_EQ(dialog.SelectedView(), &view2);
    dialog.SelectOOP(&dayless);
    EXPECT_EQ(dialog.SelectedView(), &view2) << "a day not listed changes nothing";

    // Nothing chosen: OK prints nothing.
    TfrmPrintOOP none;
    // This dialog is made without the Dialog helper, because that one would select the fixture's
    // day.
    none.Preview = [this](TQuickRep&) { ++Seen.Count; };
    none.btnOKClick();
    EXPECT_EQ(Seen.Count, 0);
}

TEST_F(PrintOOPTest, TheLocationIsOfferedExceptInTheProfessionalAndJuniorEditions)
{
    // Adds the third entry, so the box holds "<All>", "Centre" and "West", and gives a location
    // with a single court that is easy to tell from all four.
    AnnexCourt();
    const struct {
        int Edition;
        bool Shown;
    } cases[] = {{0, true}, {1, false}, {2, false}, {5, true}, {6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edition);
        // Set before the dialog is made and ended with each pass, so one edition does not leak
        // into the next case.
        ScopedEdition edition(c.Edition);
        auto dialog = Dialog();
        // Qt reports a child widget as visible only when its window is shown, so without this
        // every case would look hidden.
        dialog->show();
        EXPECT_EQ(dialog->cbLocation->isVisible(), c.Shown);
        EXPECT_EQ(dialog->lblLocation->isVisible(), c.Shown);
        ASSERT_EQ(dialog->cbLocation->count(), 3);
        EXPECT_EQ(dialog->cbLocation->currentText(), QStringLiteral("<All>"));
        EXPECT_EQ(dialog->cbLocation->itemText(2), QStringLiteral("West"));
        // A hidden choice prints every court, whatever it holds.
        dialog->cbLocation->setCurrentIndex(2);
        // Cleared so that the number of courts can only come from the print that follows.
        Seen = {};
        dialog->PrintOOPGrid();
        // "West" is selected in every case. Where the box is shown this gives its one court; where
        // it is hidden the selection is ignored and all four are printed.
        EXPECT_EQ(Seen.PrintCourts, c.Shown ? 1 : 4);
    }
}

TEST_F(PrintOOPTest, TheGridPrintsTheCourtsOfTheChosenLocationInColumnOrder)
{
    TCourt* annex = AnnexCourt();
    // Three courts to a page make the sections countable: all four courts need two pages, the
    // three of "Centre" fill one, and the single court of "West" takes one as well.
    Oop->FMaxCourtsPerPage = 3;
    const struct {
        QString Location;
        int Courts, Sections;
        TCourt* First;
    } cases[] = {{"<All>", 4, 2, Court1}, {"Centre", 3, 1, Court1}, {"West", 1, 1, annex}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Location.toStdString());
        Seen = {};
        auto dialog = Dialog();
        ChooseLocation(*dialog, c.Location);
        dialog->btnOKClick();
        EXPECT_EQ(Seen.Count, 1);
        EXPECT_TRUE(Seen.Grid);
        EXPECT_EQ(Seen.PrintCourts, c.Courts);
        EXPECT_EQ(Seen.Sections, c.Sections);
        // The chosen courts stay in FPrintCourts after printing, so the first column can still be
        // checked here.
        EXPECT_EQ(Oop->FPrintCourts->GetCourt(0), c.First);
        EXPECT_EQ(Seen.Paper.id(), QPageSize::Letter) << "the printer's paper";
    }
}

TEST_F(PrintOOPTest, ALocationWithoutCourtsOfTheDayShowsTheMessageAndNoPreview)
{
    // A location of the tournament is offered even when none of the day's courts belongs to it,
    // which is how this case can arise.
    TLocation* empty = T->Locations->Add();
    empty->FName = QStringLiteral("Outside");
    ScopedPrompter prompter;
    auto dialog = Dialog();
    ChooseLocation(*dialog, QStringLiteral("Outside"));
    dialog->btnOKClick();
    EXPECT_EQ(Seen.Count, 0);
    // Asserted rather than expected, because the next line reads the first entry of the types.
    ASSERT_EQ(prompter->Messages, QStringList{QStringLiteral("No courts to be printed.")});
    EXPECT_EQ(prompter->Types.front(), TMsgDlgType::mtError);
    EXPECT_FALSE(Oop->FIsPrinting);

    // The list has no such message: an empty list is previewed.
    dialog->RadioButton2->setChecked(true);
    dialog->btnOKClick();
    EXPECT_EQ(Seen.Count, 1);
    EXPECT_TRUE(Seen.Items.empty());
    // Still the one message from the grid; the list added none.
    EXPECT_EQ(prompter->Messages.size(), 1);
}

TEST_F(PrintOOPTest, TheGridIsInItsPrintStateOnlyWhileThePreviewIsOpen)
{
    for (const bool officials : {false, true}) {
        SCOPED_TRACE(officials);
        Seen = {};
        // Starts from the opposite of the check box, so the value seen in the preview must have
        // come from the dialog.
        Oop->FPrintOfficials = !officials;
        // The header is shown only when there is a text for it: the pass with "Finals day" expects
        // it and the pass with an empty text does not.
        Oop->FHeaderText = officials ? QStringLiteral("Finals day") : QString();
        auto dialog = Dialog();
        dialog->chkOfficials->setChecked(officials);
        dialog->btnOKClick();
        EXPECT_TRUE(Seen.IsPrinting);
        EXPECT_EQ(Seen.PrintOfficials, officials);
        EXPECT_EQ(Seen.ShowHeader, officials);
        EXPECT_FALSE(Oop->FIsPrinting);
    }
    // A failing preview leaves the print state, the buttons enabled again, and reaches the caller.
    PreviewError = true;
    auto dialog = Dialog();
    // The exception has to travel through the dialog's clean-up, so the checks below see the state
    // that was restored on the way out.
    EXPECT_THROW(dialog->btnOKClick(), std::runtime_error);
    EXPECT_FALSE(Oop->FIsPrinting);
    EXPECT_TRUE(dialog->btnOK->isEnabled());
    EXPECT_TRUE(dialog->btnCancel->isEnabled());
}

TEST_F(PrintOOPTest, TheLayoutPageOpensFirstAndThePreviewTurnsAsTheOrderOfPlayIsThen)
{
    // What the user does on the layout page: cancel, turn the page to portrait or to landscape, or no
    // properties dialog at all.
    enum TAnswer { Cancel, Portrait, Landscape, NoDialog };
    const struct {
        bool LandscapeBefore;
        TAnswer Answer;
        bool GridLandscape;
    } cases[] = {
        {true, Cancel, true},   {true, Portrait, false}, {false, Landscape, true},
        {false, Cancel, false}, {true, NoDialog, true},  {false, NoDialog, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Answer));
        Oop->FLandscape = c.LandscapeBefore;
        int opened = 0;
        // Declared outside the condition so that the registration lasts for all three layouts of
        // the case and ends with it.
        std::unique_ptr<TScopedLauncher<TOOPLayoutPropertiesLauncher>> launcher;
        if (c.Answer != NoDialog)
            launcher = std::make_unique<TScopedLauncher<TOOPLayoutPropertiesLauncher>>(
                OOPLayoutPropertiesLauncherName(), [&](QWidget*, TOrderOfPlay* oop) {
                    ++opened;
                    EXPECT_EQ(oop, Oop);
                    // Seen is cleared before each print, so a count of zero here proves that the
                    // layout page opens ahead of the preview.
                    EXPECT_EQ(Seen.Count, 0) << "before the preview";
                    // Cancelling leaves the orientation as it was. It does not stop the print,
                    // which the count after btnOKClick confirms.
                    if (c.Answer == Cancel)
                        return false;
                    // The change is made on the order of play itself, and the report has to read
                    // it after the launcher returns. In the second case the page starts as
                    // landscape and the grid must come out as portrait.
                    oop->FLandscape = c.Answer == Landscape;
                    return true;
                });
        else
            Launchers().Unregister(OOPLayoutPropertiesLauncherName());
        // Pointers to members let one loop press each of the three radio buttons on a dialog that
        // is made anew for every pass.
        for (QRadioButton* TfrmPrintOOP::*layout :
             {&TfrmPrintOOP::RadioButton1, &TfrmPrintOOP::RadioButton2, &TfrmPrintOOP::RadioButton3}) {
            Seen = {};
            auto dialog = Dialog();
            ((*dialog).*layout)->setChecked(true);
            dialog->btnOKClick();
            ASSERT_EQ(Seen.Count, 1) << "printed whatever the dialog's answer";
            // The grid follows the order of play; both lists are always landscape.
            EXPECT_EQ(Seen.Landscape, layout == &TfrmPrintOOP::RadioButton1 ? c.GridLandscape : true);
        }
        // One opening for each layout, so the lists ask for the layout page too although they
        // ignore its orientation.
        EXPECT_EQ(opened, c.Answer == NoDialog ? 0 : 3);
    }
}

TEST_F(PrintOOPTest, TheListWithResultsWidensTheSidesAndFillsTheScores)
{
    TCourt* annex = AnnexCourt();
    TOrderOfPlayItem* late = Place(2, Court1, Final);
    TOrderOfPlayItem* second = Place(1, Court2, Semi2);
    TOrderOfPlayItem* first = Place(1, Court1, Semi1);
    Place(1, Court3); // text only
    TOrderOfPlayItem* away = Place(1, annex, Lines[0]);
    const struct {
        QRadioButton* TfrmPrintOOP::*Layout;
        QString Location;
        bool Score;
        // With results each side is 847 wide instead of 667. The first side always starts at 855,
        // so it ends at 1702 and the second starts at 1723; without results it ends at 1522 and
        // the second starts at 1537.
        double Team1Width, Team2Left;
        std::vector<const TOrderOfPlayItem*> Items;
    } cases[] = {
        {&TfrmPrintOOP::RadioButton3, "<All>", true, 847, 855 + 868, {first, second, away, late}},
        {&TfrmPrintOOP::RadioButton2, "<All>", false, 667, 1537, {first, second, away, late}},
        {&TfrmPrintOOP::RadioButton3, "Centre", true, 847, 855 + 868, {first, second, late}},
    };
    // "Centre" drops only the annex match, and the remaining three keep their order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Location.toStdString());
        Seen = {};
        auto dialog = Dialog();
        ((*dialog).*c.Layout)->setChecked(true);
        ChooseLocation(*dialog, c.Location);
        dialog->btnOKClick();
        ASSERT_EQ(Seen.Count, 1);
        EXPECT_FALSE(Seen.Grid);
        EXPECT_EQ(Seen.ShowScore, c.Score);
        EXPECT_NEAR(Seen.Team1Left, 855, 1e-9);
        EXPECT_NEAR(Seen.Team1Width, c.Team1Width, 1e-9);
        EXPECT_NEAR(Seen.Team2Width, c.Team1Width, 1e-9);
        EXPECT_NEAR(Seen.Team2Left, c.Team2Left, 1e-9);
        EXPECT_EQ(Seen.Items, c.Items) << "matches only, by line and then court";
        EXPECT_EQ(Seen.Paper.id(), QPageSize::Letter);
        // Recorded while the list was open: only the grid puts the order of play into its print
        // state.
        EXPECT_FALSE(Seen.IsPrinting);
    }
}

// Writes real PDF files through PrintPDF and checks them with the PDF tools, so neither the
// Preview callback nor Seen takes part.
class PrintPDFTest : public PrintOOPTest {
  protected:
    void SetUp() override
    {
        PrintOOPTest::SetUp();
        auto service = std::make_shared<TTestPrinterService>();
        // This printer is not given the Letter paper of the base fixture.
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), Dir.filePath("job.pdf"), 96));
        // The old scope must end before the new one begins. Assigning alone would build the new
        // scope first and end the old one afterwards, so the two would overlap.
        Printers.reset();
        Printers = std::make_unique<ScopedPrinterService>(service);
    }

    // The day shows courts 1 to count (made as needed) and no other.
    void ShowCourts(int count)
    {
        // At least one court is asked for even when count is 0; the loop below then leaves it out,
        // so the day itself has no courts.
        UsePrintCourts(std::max(count, 1));
        // Cleared first so that the fixture's own courts do not add to the count.
        Oop->FCourts->Clear();
        for (TCourt* court : *Oop->FPrintCourts)
            if (count > 0)
                Oop->FCourts->Add(court);
    }

    // The day with that many courts written by the dialog into a new PDF file set up as publishing does.
    int Write(int courts, const QString& file)
    {
        ShowCourts(courts);
        // Set up as publishing does, on portrait paper: the order of play turns its own pages.
        QPdfWriter pdf(file);
        // The document has to be set up before PrintPDF, which draws into a writer it is given and
        // does not own.
        InitPdfDocument(pdf);
        TfrmPrintOOP dialog;
        // Returns the number of pages written. The writer goes out of scope here, so the file is
        // closed before a test reads it.
        return dialog.PrintPDF(&View, &pdf);
    }
};

TEST_F(PrintPDFTest, OnePagePerSectionOfAllCourtsTurnedAsTheOrderOfPlay)
{
    // The pages are the courts divided by the courts per page, rounded up: 10 by 4 gives 3, 3 by 4
    // gives 1 and 7 by 6 gives 2. The sizes are A4 in points, upright or turned.
    const struct {
        int Courts;
        int PerPage;
        bool Landscape;
        int Pages;
        QString PageSize;
    } cases[] = {
        {10, 4, false, 3, "595 x 842 pts"},
        {10, 4, true, 3, "842 x 595 pts"},
        {3, 4, true, 1, "842 x 595 pts"},
        {7, 6, false, 2, "595 x 842 pts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Courts);
        Oop->FMaxCourtsPerPage = c.PerPage;
        Oop->FLandscape = c.Landscape;
        Oop->FPrintOfficials = true;
        // The orientation is written as 0 or 1 after the number of courts, so ten courts give
        // oop100.pdf in portrait and oop101.pdf in landscape, and no case overwrites another's
        // file.
        const QString file = Dir.filePath(QStringLiteral("oop%1%2.pdf").arg(c.Courts).arg(c.Landscape));
        EXPECT_EQ(Write(c.Courts, file), c.Pages);
        EXPECT_EQ(Oop->FPrintCourts->Count(), c.Courts);
        EXPECT_FALSE(Oop->FIsPrinting);
        EXPECT_TRUE(Oop->FPrintOfficials) << "the stored choice is kept";
        const PdfToolResult info = PdfInfo(file);
        ASSERT_TRUE(info.Ran);
        EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QString::number(c.Pages));
        // Only the beginning is compared, so anything the tool prints after the size does not
        // matter.
        EXPECT_TRUE(PdfInfoField(info, QStringLiteral("Page size")).startsWith(c.PageSize))
            << PdfInfoField(info, QStringLiteral("Page size")).toStdString();
    }
    // The court names of the last page: courts 9 and 10, then two empty columns.
    const PdfToolResult text = PdfText(Dir.filePath(QStringLiteral("oop100.pdf")));
    ASSERT_TRUE(text.Ran);
    // Ten courts at four to a page leave courts 9 and 10 for the third page, so finding this name
    // shows that the incomplete last section was drawn too.
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Court 10")));
}

TEST_F(PrintPDFTest, NoCourtAddsNoPageAndAFailedDocumentLeavesThePrintState)
{
    const QString file = Dir.filePath(QStringLiteral("none.pdf"));
    EXPECT_EQ(Write(0, file), 0);
    // The writer creates its file only once drawing begins, so a missing file shows that no
    // drawing was started for an empty day.
    EXPECT_FALSE(QFile::exists(file)) << "nothing was written";
    EXPECT_FALSE(PdfInfo(file).Ran);
    EXPECT_FALSE(Oop->FIsPrinting);

    // A document that cannot be written: the error reaches the caller after the clean-up.
    ShowCourts(3);
    // The folder does not exist, so the document cannot be opened for drawing. There are three
    // courts to print, so the case does not end early as the one without courts does.
    QPdfWriter pdf(Dir.filePath(QStringLiteral("missing/folder/oop.pdf")));
    TfrmPrintOOP dialog;
    // Any exception will do: what counts is that the failure is reported and not returned as a
    // number of pages.
    EXPECT_ANY_THROW(dialog.PrintPDF(&View, &pdf));
    EXPECT_FALSE(Oop->FIsPrinting);
}

} // namespace
