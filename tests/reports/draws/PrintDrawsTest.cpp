// The draw print dialogs of both editions: which views print scaled and which in sections, jobs grouped by
// event and stage, the federation cutting, the print state after printing (also after a failure), the
// settings kept between openings, a real PDF and the preview.
#include "tests/reports/draws/DrawReportFixture.h"

#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "reports/draws/DrawFooterProperties.h"
#include "reports/draws/DrawPictures.h"
#include "reports/draws/PrintDraws.h"
#include "reports/draws/PrintDrawsQVF.h"
#include "reports/draws/qrDraw.h"
#include "reports/framework/DrawPageSetup.h"
#include "reports/framework/DrawPrinter.h"
#include "reports/framework/DrawPrinterPreview.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Runs act on the first visible top-level window of the kind once the event loop of a modal window turns.
template <class W> void WhenShown(std::function<void(W*)> act, int* seen = nullptr)
{
    // A zero timer fires only when an event loop turns, so WhenShown has to be called before the
    // click that opens the modal window; after the click it would come too late. The action is
    // captured by value because WhenShown has returned by then.
    QTimer::singleShot(0, [act, seen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) {
                // The count goes up before the action runs, and stays untouched when no window of
                // the kind is visible, so 0 tells a test that nothing opened.
                if (seen)
                    ++*seen;
                act(window);
                return;
            }
    });
}

using Job = QList<TOrvaneDraw*>;

// Reads the views of a job back in print order. The static_cast has no run-time check: it relies
// on each printable of the job being a TOrvaneDrawPrintView.
Job JobViews(TDrawPrinter& printer)
{
    Job views;
    for (int i = 0; i < printer.Count(); ++i)
        views << static_cast<TOrvaneDrawPrintView*>(printer.Draw(i).OrvaneTable())->View();
    return views;
}

// Lists each view once, in the order of its first section, however many sections it was cut into:
// a draw of 128 cut into three sections gives one entry.
QList<TOrvaneDraw*> SectionViews(TqrDraw& report)
{
    QList<TOrvaneDraw*> views;
    for (int i = 0; i < report.DrawSectionList->Count(); ++i)
        if (!views.contains(report.DrawSectionList->Get(i)->OrvaneDraw))
            views << report.DrawSectionList->Get(i)->OrvaneDraw;
    return views;
}

// Runs the dialogs against a printer that writes job.pdf in a temporary folder and counts its
// jobs. The dialogs' two callbacks record what was about to be printed, so most expectations
// compare lists of views rather than pages.
class PrintDrawsTest : public DrawReportTest {
  protected:
    void SetUp() override
    {
        DrawReportTest::SetUp();
        ASSERT_TRUE(FFolder.isValid());
        Printer = std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FFolder.filePath(QStringLiteral("job.pdf")), 96);
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(Printer);
        // Plain assignment would construct the new guard before destroying the old one. Emptying
        // the pointer first keeps two guards from overlapping.
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    void TearDown() override
    {
        // The printer service goes before the base class tears down the tournament, the reverse of
        // the order in SetUp.
        FService.reset();
        DrawReportTest::TearDown();
    }
    // Ticks the rows that stand for the view and leaves all other ticks as they are, so it can be
    // called once per draw. Rows are matched by view, not by position, so a test need not know the
    // order of the list.
    static void Check(QTreeWidget* list, TOrvaneDraw* view)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (RowDrawView(list->topLevelItem(i)) == view)
                list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // Checks the two fields of a view that a print with a day limit changes: scheduled matches are
    // shown again and no date limit is left. A leftover value would carry over into the next print
    // of the same view.
    static void ExpectReset(const QList<TOrvaneDraw*>& views)
    {
        for (TOrvaneDraw* view : views) {
            EXPECT_TRUE(view->FPrintScheduledMatches) << view->DrawName().toStdString();
            EXPECT_EQ(view->FPrintScheduledDate, NoScheduledDateLimit()) << view->DrawName().toStdString();
        }
    }
    // Gives the main draw stage of a second event. A null result must not reach LoadedDraw, which
    // takes null to mean MainStage and would put the draw in the first event after all.
    TStage* OtherStage()
    {
        TEvent* other = AddEvent(QStringLiteral("Women's Singles"));
        for (TStage* stage : *other->FStages)
            if (stage->FStageType == stMainDraw)
                return stage;
        return nullptr;
    }

    // Declared before the printer and the service, so it is destroyed after them and the folder is
    // removed last.
    QTemporaryDir FFolder;
    std::shared_ptr<TPdfFilePrinter> Printer;
    std::unique_ptr<ScopedPrinterService> FService;
    // One inner list per job. The lists grow over all dialogs of a test, so a test that counts per
    // dialog has to clear them itself.
    std::vector<Job> ScaledJobsSeen;
    std::vector<Job> SectionJobsSeen;
    // Holds both kinds of job in one sequence, since the two lists above cannot show which kind
    // was printed first.
    std::vector<QString> Order;
    // A template because it needs nothing from a dialog but the two callback members. The views
    // are copied out during the callback, so the lists stay usable after the report or printer is
    // gone.
    template <class Dialog> void Observe(Dialog& dialog)
    {
        dialog.OnScaledJob = [this](TDrawPrinter& printer) {
            ScaledJobsSeen.push_back(JobViews(printer));
            Order.push_back(QStringLiteral("scaled"));
        };
        dialog.OnSectionReport = [this](TqrDraw& report) {
            SectionJobsSeen.push_back(SectionViews(report));
            Order.push_back(QStringLiteral("sections"));
        };
    }
};

// The AMT draw is the only one of the three that IsGeneralSectionable accepts. The feed-in and the
// round robin therefore print scaled although sections are chosen.
TEST_F(PrintDrawsTest, InSectionsTheScaledDrawsPrintFirstThenTheSectionableOnesAndEveryViewIsReset)
{
    ScopedEdition general(0);
    TOrvaneDraw* feedIn = ViewOf(LoadedDraw(dtContinuousFeedIn, 16, ctNone, nullptr, QStringLiteral("Feed")));
    TOrvaneDraw* group = ViewOf(LoadedDraw(dtRoundRobin, 4, ctNone, nullptr, QStringLiteral("Group")));
    TOrvaneDraw* amt = ViewOf(LoadedDraw(dtAMT, 16, ctNone, nullptr, QStringLiteral("AMT")));
    ASSERT_TRUE(feedIn && group && amt);
    // One tournament day gives the day list its third entry: "All", "None" and one "Until ...".
    FTournament.TournamentDays->Add()->FDate = EncodeDate(2026, 5, 1);

    auto dialog = std::make_unique<TfrmPrintDraws>();
    Observe(*dialog);
    dialog->rbSections->setChecked(true);
    // Both scaled draws are in the same event and stage, so with grouping on they would share one
    // job. With it off they make two, and the section report makes the third.
    dialog->chkGroupDraws->setChecked(false);
    dialog->cbDays->setCurrentIndex(1); // "None"
    ASSERT_EQ(dialog->cbDays->count(), 3);
    EXPECT_TRUE(dialog->cbDays->itemText(2).startsWith(QStringLiteral("Until ")));
    for (TOrvaneDraw* view : {feedIn, group, amt})
        Check(dialog->lvDraw, view);
    dialog->btnOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Order, (std::vector<QString>{"scaled", "scaled", "sections"}));
    ASSERT_EQ(ScaledJobsSeen.size(), 2u);
    EXPECT_EQ(ScaledJobsSeen[0], Job{feedIn});
    EXPECT_EQ(ScaledJobsSeen[1], Job{group});
    ASSERT_EQ(SectionJobsSeen.size(), 1u);
    EXPECT_EQ(SectionJobsSeen[0], Job{amt});
    EXPECT_EQ(Printer->Jobs, 3);
    ExpectReset({feedIn, group, amt});
}

TEST_F(PrintDrawsTest, GroupedScaledJobsJoinViewsOfOneEventAndStage)
{
    ScopedEdition general(0);
    TOrvaneDraw* a = ViewOf(LoadedDraw(dtRoundRobin, 4, ctNone, nullptr, QStringLiteral("Group A")));
    TOrvaneDraw* other = ViewOf(LoadedDraw(dtRoundRobin, 4, ctNone, OtherStage(), QStringLiteral("Group W")));
    TOrvaneDraw* b = ViewOf(LoadedDraw(dtRoundRobin, 4, ctNone, nullptr, QStringLiteral("Group B")));
    ASSERT_TRUE(a && b && other);

    // The view of the other event stands between the two that belong together, so grouping has to
    // reach past it. The groups follow their first view: a brings b along, then comes the other.
    QList<TOrvaneDraw*> views{a, other, b};
    EXPECT_EQ(ScaledJobs(views, true), (QList<Job>{{a, b}, {other}}));
    // ScaledJobs takes the views out of the list it is given, which is why the list is filled
    // again before the second call.
    EXPECT_TRUE(views.isEmpty());
    views = {a, other, b};
    EXPECT_EQ(ScaledJobs(views, false), (QList<Job>{{a}, {other}, {b}}));

    TfrmPrintDraws dialog;
    Observe(dialog);
    dialog.chkGroupDraws->setChecked(true);
    dialog.rbScaled->setChecked(true);
    // Starts from no ticks, so the jobs hold only the views ticked below.
    dialog.btnNone->click();
    for (TOrvaneDraw* view : {a, b, other})
        Check(dialog.lvDraw, view);
    dialog.btnOK->click();
    ASSERT_EQ(ScaledJobsSeen.size(), 2u);
    EXPECT_EQ(ScaledJobsSeen[0], (Job{a, b}));
    EXPECT_EQ(ScaledJobsSeen[1], Job{other});
    EXPECT_TRUE(SectionJobsSeen.empty());
}

// Size matters only for the compass draws: 32 and 64 can be cut, 16 cannot. In this table the
// federation dialog accepts fewer types than the general one and none that the general one
// refuses.
TEST_F(PrintDrawsTest, SectionableDrawsOfEachDialog)
{
    struct Case {
        int Type;
        int Size;
        bool General;
        bool Federation;
    } cases[] = {{dtElimination, 16, true, true},     {dtMonrad, 16, true, true},
                 {dtQualifying, 16, true, true},      {dtAMT, 16, true, false},
                 {dtRankingSystem16_5, 16, true, false}, {dtProgressiveKnockout, 16, true, false},
                 {dtDoubleElimination, 16, true, false}, {dtCompass, 32, true, false},
                 {dtCompass, 64, true, false},        {dtCompass, 16, false, false},
                 {dtContinuousFeedIn, 16, false, false}, {dtRoundRobin, 4, false, false}};
    for (const Case& c : cases) {
        // A bare draw with a type and a size is enough, as both functions decide without rows,
        // sheets or a stored draw.
        TDraw draw;
        draw.FDrawType = uint8_t(c.Type);
        draw.FDrawSize = c.Size;
        EXPECT_EQ(IsGeneralSectionable(&draw), c.General) << c.Type << " " << c.Size;
        EXPECT_EQ(IsFederationSectionable(&draw), c.Federation) << c.Type << " " << c.Size;
    }
}

TEST_F(PrintDrawsTest, FederationCuttingByEventKindAndSubSheet)
{
    // Holds for the whole test. The inner blocks switch to another edition only for their own
    // scope, and the doubles cases at the end rely on this one being back.
    ScopedEdition seniors(6);
    struct Expected {
        int X1, X2, Q1, Q2;
        bool Wrap;
    };
    // Cuts into a list of its own, so the fixture's Sections stay empty. The numbers are copied
    // before FreeSections, because the section pointers are not to be used after it.
    auto cut = [](TOrvaneDraw* view) {
        std::vector<Expected> got;
        TDrawSectionList list;
        AddFederationDrawSections(view, list);
        for (int i = 0; i < list.Count(); ++i) {
            const TDrawSection* s = list.Get(i);
            got.push_back({s->X1, s->X2, s->Q1, s->Q2, s->WrapLastColumn});
        }
        list.FreeSections();
        return got;
    };
    // Order counts as well as content. The sizes are compared first, which keeps the index into b
    // within range.
    auto same = [](const std::vector<Expected>& a, const std::vector<Expected>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].X1 != b[i].X1 || a[i].X2 != b[i].X2 || a[i].Q1 != b[i].Q1 || a[i].Q2 != b[i].Q2 ||
                a[i].Wrap != b[i].Wrap)
                return false;
        return true;
    };
    // Column 4 ends the first band and starts the second, so the reader can join the sheets. The
    // second band wraps here, while the general cutting of the same draw at 64 lines leaves it
    // unwrapped.
    EXPECT_TRUE(same(cut(ViewOf(LoadedDraw(dtElimination, 128))),
                     {{1, 4, 1, 2, false}, {1, 4, 2, 2, false}, {4, 8, 1, 1, true}}));
    TDraw* qualifying = LoadedDraw(dtQualifying, 32, ctNone, nullptr, QStringLiteral("Qualifying"));
    // Set after the view was made, so the cutting has to read the draw as it is now. From 32 lines
    // down to 4 there are the columns 32, 16, 8 and 4, hence 1 to 4; an end size of 1 would give
    // six.
    qualifying->FDrawEndSize = 4;
    EXPECT_TRUE(same(cut(ViewOf(qualifying)), {{1, 4, 1, 1, false}}));

    // The consolation is cut by the consolation size in a federation edition, by half the draw elsewhere.
    TDraw* withConsolation = LoadedDraw(dtElimination, 32, ctFirstRound, nullptr, QStringLiteral("Main Draw B"));
    withConsolation->FConsolationSize = 8;
    TOrvaneDraw* consolation = ViewOf(withConsolation, vdConsolation);
    ASSERT_NE(consolation, nullptr);
    // A consolation of 8 has the columns 8, 4, 2 and 1, which gives 1 to 4.
    EXPECT_TRUE(same(cut(consolation), {{1, 4, 1, 1, false}}));
    // The sheet's name follows the draw's name with no space between them, and its wording depends
    // on the edition.
    EXPECT_EQ(TfrmPrintDrawsQVF::DrawText(consolation), QStringLiteral("Main Draw BBonus Draw"));
    {
        ScopedEdition general(0);
        // Half of 32 is 16, so the columns are 16, 8, 4, 2 and 1, one more than by the consolation
        // size.
        EXPECT_TRUE(same(cut(consolation), {{1, 5, 1, 1, true}}));
        EXPECT_EQ(TfrmPrintDrawsQVF::DrawText(consolation), QStringLiteral("Main Draw BConsolation"));
    }
    {
        ScopedEdition regional(5);
        // This edition drops the words "Main Draw" from the front of the name but keeps the rest,
        // including the space before the B.
        EXPECT_EQ(TfrmPrintDrawsQVF::DrawText(consolation), QStringLiteral(" BBonus Draw"));
    }

    // All draws here share this event, so the change must come after the singles cases. The draws
    // loaded below are cut as doubles.
    Event->FEventType = gtDoubles;
    EXPECT_TRUE(same(cut(ViewOf(LoadedDraw(dtElimination, 32, ctNone, nullptr, QStringLiteral("D32")))),
                     {{1, 6, 1, 1, true}}));
    // Seven columns in two bands that share column 4: the first in two slices, the second whole
    // and, unlike the single band of the 32 draw, not wrapped.
    EXPECT_TRUE(same(cut(ViewOf(LoadedDraw(dtElimination, 64, ctNone, nullptr, QStringLiteral("D64")))),
                     {{1, 4, 1, 2, false}, {1, 4, 2, 2, false}, {4, 7, 1, 1, false}}));
}

// Print, Preview and OK with no draw ticked say so and leave the dialog open, rather than close as if the
// draws had been printed or show nothing.
TEST_F(PrintDrawsTest, PrintingWithNothingTickedSaysSoAndPrintsNothing)
{
    // The list has a draw to tick, so the messages are about the missing tick and not about an
    // empty tournament.
    ViewOf(LoadedDraw(dtElimination, 16));
    ScopedPrompter prompter;
    {
        ScopedEdition seniors(6);
        TfrmPrintDrawsQVF dialog;
        Observe(dialog);
        dialog.btnPrint->click();
        dialog.btnPreview->click();
        // A QDialog that was not closed has the result 0, which is Rejected, so this shows that
        // neither click accepted the dialog.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.btnPrint->isEnabled());
    }
    {
        ScopedEdition general(0);
        TfrmPrintDraws dialog;
        Observe(dialog);
        // The general dialog needs its ticks cleared first; the federation dialog above is used as
        // it opens.
        dialog.btnNone->click();
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(Order.empty());
    EXPECT_EQ(Printer->Jobs, 0);
    EXPECT_EQ(prompter->Messages,
              (QStringList{QStringLiteral("Tick the draws to print first."), QStringLiteral("Tick the draws to preview first."),
                           QStringLiteral("Tick the draws to print first.")}));
}

// Edition 1 shows the footer dialog before printing and edition 6 does not. Cancelling the footer
// does not cancel the print: both editions give one section job.
TEST_F(PrintDrawsTest, TheFooterDialogOpensFirstOnlyInTheEditionsThatAskForIt)
{
    TOrvaneDraw* view = ViewOf(LoadedDraw(dtElimination, 16));
    for (const auto& [edition, opens] : {std::pair{1, 1}, std::pair{6, 0}}) {
        ScopedEdition scoped(edition);
        TfrmPrintDrawsQVF dialog;
        Observe(dialog);
        dialog.CheckOnly(view);
        int seen = 0;
        WhenShown<TfrmDrawFooterProperties>([](TfrmDrawFooterProperties* footer) { footer->btnCancel->click(); },
                                            &seen);
        dialog.btnPrint->click();
        // Where no dialog opened, the timer may still be waiting. It has to run here, while seen
        // exists, because it holds a pointer to that local variable and would otherwise fire in a
        // later round.
        QApplication::processEvents();
        EXPECT_EQ(seen, opens) << edition;
        EXPECT_EQ(SectionJobsSeen.size(), 1u) << edition;
        SectionJobsSeen.clear();
    }
}

TEST_F(PrintDrawsTest, AFailedPrintStillResetsThePrintStateAndReenablesTheButtons)
{
    ScopedEdition seniors(6);
    TOrvaneDraw* knockout = ViewOf(LoadedDraw(dtElimination, 16));
    TOrvaneDraw* group = ViewOf(LoadedDraw(dtRoundRobin, 4, ctNone, nullptr, QStringLiteral("Group")));
    FTournament.TournamentDays->Add()->FDate = EncodeDate(2026, 5, 1);
    TfrmPrintDrawsQVF dialog;
    // Picks the "Until ..." entry of the one day added above, so the print sets a date limit that
    // the failure path has to take back.
    dialog.cbDays->setCurrentIndex(2);
    // The callbacks throw in place of recording, which makes the print fail after the view's state
    // has been set up and the buttons disabled.
    dialog.OnSectionReport = [](TqrDraw&) { throw std::runtime_error("printer gone"); };
    dialog.OnScaledJob = [](TDrawPrinter&) { throw std::runtime_error("printer gone"); };
    dialog.CheckOnly(knockout);
    EXPECT_THROW(dialog.btnPrint->click(), std::runtime_error);
    ExpectReset({knockout});
    EXPECT_TRUE(dialog.btnPrint->isEnabled());
    EXPECT_TRUE(dialog.btnPreview->isEnabled());

    // PrintScaled is called directly here, without the button click, so the state to be reset is
    // set by hand.
    group->FPrintScheduledMatches = false;
    QList<TOrvaneDraw*> scaled{group};
    EXPECT_THROW(dialog.PrintScaled(scaled, nullptr), std::runtime_error);
    ExpectReset({group, knockout});
}

TEST_F(PrintDrawsTest, SettingsReturnOnReopening)
{
    ScopedEdition general(0);
    FTournament.TournamentDays->Add()->FDate = EncodeDate(2026, 5, 1);
    FTournament.TournamentDays->Add()->FDate = EncodeDate(2026, 5, 2);
    {
        TfrmPrintDraws dialog;
        // Two days give the entries 0 to 3, so this is the limit at the second day. No button is
        // clicked in this block: the choices must be stored by the time the dialog is destroyed.
        dialog.cbDays->setCurrentIndex(3);
        dialog.chkPrintColorDraw->setChecked(true);
        dialog.chkGroupDraws->setChecked(true);
        dialog.rbScaled->setChecked(true);
        dialog.cbMaxSingles->setCurrentIndex(0);
        dialog.cbMaxDoubles->setCurrentIndex(0);
    }
    EXPECT_EQ(ReadSettingInteger(ScheduledMatchesSetting(), -1), 3);
    {
        TfrmPrintDraws dialog;
        EXPECT_EQ(dialog.cbDays->currentIndex(), 3);
        EXPECT_TRUE(dialog.chkPrintColorDraw->isChecked());
        EXPECT_TRUE(dialog.chkGroupDraws->isChecked());
        EXPECT_TRUE(dialog.rbScaled->isChecked());
        EXPECT_EQ(dialog.cbMaxSingles->currentText(), QStringLiteral("16"));
        EXPECT_EQ(dialog.cbMaxDoubles->currentText(), QStringLiteral("16"));
        dialog.rbSections->setChecked(true);
    }
    // The last dialog closed with sections chosen, so 0 is the stored value for sections.
    EXPECT_EQ(Configuration().PrintSections, 0);
    // A stored number that is not an item leaves the choice empty; it is written back as the default.
    Configuration().PrintSectionsSingles = 48;
    {
        TfrmPrintDraws dialog;
        EXPECT_EQ(dialog.cbMaxSingles->currentIndex(), -1);
    }
    EXPECT_EQ(Configuration().PrintSectionsSingles, 64);

    ScopedEdition seniors(6);
    // The path is 10 + 60 + 4 = 74 characters, longer than the 50 that the website field accepts,
    // so a similar limit on the logo field would cut it.
    const QString longPath = QStringLiteral("/pictures/") + QString(60, QLatin1Char('x')) + QStringLiteral(".jpg");
    {
        TfrmPrintDrawsQVF dialog;
        // The day choice was made in the general dialog; both dialogs read the same setting.
        EXPECT_EQ(dialog.cbDays->currentIndex(), 3);
        EXPECT_EQ(dialog.edtWebsite->maxLength(), 50);
        dialog.SetLogoText(longPath);
        dialog.edtWebsite->setText(QStringLiteral("www.example.org"));
        dialog.cbDays->setCurrentIndex(1);
    }
    {
        TfrmPrintDrawsQVF dialog;
        EXPECT_EQ(dialog.edtLogo->text(), longPath);
        EXPECT_EQ(dialog.edtWebsite->text(), QStringLiteral("www.example.org"));
        EXPECT_EQ(dialog.cbDays->currentIndex(), 1);
    }
    // The day list shrank: the stored choice cannot be applied and "All" is selected.
    WriteSettingInteger(ScheduledMatchesSetting(), 9);
    // The list has only the entries 0 to 3, so 9 lies past its end.
    TfrmPrintDrawsQVF dialog;
    EXPECT_EQ(dialog.cbDays->currentIndex(), 0);
}

TEST_F(PrintDrawsTest, BrowseOffersReadablePicturesAndKeepsALongPathWhole)
{
    ScopedEdition seniors(6);
    auto chooser = std::make_shared<ScriptedFileChooser>();
    const QString longPath = QStringLiteral("/logos/") + QString(70, QLatin1Char('y')) + QStringLiteral(".png");
    chooser->Answers.push_back(longPath);
    const auto previous = SetFileChooser(chooser);
    TfrmPrintDrawsQVF dialog;
    dialog.btnBrowse->click();
    // The former chooser is put back before the checks, so a failing ASSERT, which leaves the test
    // at once, cannot leave the scripted one in place for later tests.
    SetFileChooser(previous);
    EXPECT_EQ(dialog.edtLogo->text(), longPath);
    ASSERT_EQ(chooser->Requests.size(), 1);
    EXPECT_FALSE(chooser->Requests.front().Filter.contains(QStringLiteral("emf")));
    EXPECT_TRUE(chooser->Requests.front().Filter.contains(QStringLiteral("*.jpg")));
}

TEST_F(PrintDrawsTest, PrintSectionsIntoAPdfDocumentWritesTheDrawAndPreviewShowsPageOne)
{
    ScopedEdition seniors(6);
    TDraw* draw = LoadedDraw(dtElimination, 128);
    FillLines(draw, 8);
    TOrvaneDraw* view = ViewOf(draw);
    const QString file = FFolder.filePath(QStringLiteral("draw.pdf"));
    {
        TfrmPrintDrawsQVF dialog; // publishing never shows it
        QPdfWriter pdf(file);
        // With a document given, the sections are painted into it and the printer gets no job. The
        // PDF is complete only when the writer is destroyed at the end of this block, so the file
        // is read after it.
        dialog.PrintSections({view}, false, &pdf);
    }
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran);
    // The form KC turns compatibility characters such as ligatures, which text taken from a PDF
    // may contain, into plain letters. The name is compared in capitals, as the sheet prints it.
    EXPECT_TRUE(text.Output.normalized(QString::NormalizationForm_KC).contains(view->DrawName().toUpper()));
    EXPECT_EQ(Printer->Jobs, 0);

    // The scaled path of publishing: a round robin into its own document, no printer job.
    TOrvaneDraw* group = ViewOf(LoadedDraw(dtRoundRobin, 4, ctNone, nullptr, QStringLiteral("Group")));
    const QString scaledFile = FFolder.filePath(QStringLiteral("group.pdf"));
    {
        TfrmPrintDrawsQVF dialog;
        QPdfWriter pdf(scaledFile);
        InitPdfDocument(pdf);
        QList<TOrvaneDraw*> scaled{group};
        dialog.PrintScaled(scaled, &pdf);
        // As with ScaledJobs, the caller's list is emptied by the call.
        EXPECT_TRUE(scaled.isEmpty());
    }
    const PdfToolResult info = PdfInfo(scaledFile);
    ASSERT_TRUE(info.Ran);
    EXPECT_GE(PdfInfoField(info, QStringLiteral("Pages")).toInt(), 1);
    EXPECT_EQ(Printer->Jobs, 0);

    ScopedEdition general(0);
    TfrmPrintDraws dialog;
    dialog.rbSections->setChecked(true);
    // At 64 lines a page the draw of 128 is cut into columns 1 to 4 in two slices and columns 4 to
    // 8 in one. One page per section gives the three pages expected below.
    dialog.cbMaxSingles->setCurrentText(QStringLiteral("64"));
    dialog.CheckOnly(view);
    QString status;
    // Set up before the click, because the preview is modal: the text has to be read, and the
    // window closed, from inside its event loop for the click to return.
    WhenShown<TQROrvanePreview>([&status](TQROrvanePreview* preview) {
        status = preview->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text();
        preview->close();
    });
    dialog.btnSettings->click();
    EXPECT_EQ(status, QStringLiteral("Page 1 of 3"));
    ExpectReset({view});
}

// Publishing writes a draw's sections into a PDF document: in the general edition each sheet on the paper set
// for it (a landscape and a portrait sheet give pages of each, in that order), in the federation editions on
// the federation sheet's portrait form.
TEST_F(PrintDrawsTest, SectionsIntoAPdfDocumentAreOnEachSheetsPaper)
{
    TOrvaneDraw* wide = ViewOf(LoadedDraw(dtElimination, 16, ctNone, nullptr, QStringLiteral("Wide")));
    TOrvaneDraw* narrow = ViewOf(LoadedDraw(dtElimination, 8, ctNone, nullptr, QStringLiteral("Narrow")));
    ASSERT_TRUE(wide && narrow);
    wide->PaperOrientation = TPaperOrientation::Landscape;
    narrow->PaperOrientation = TPaperOrientation::Portrait;
    // The federation case expects only portrait pages although the first view is set to landscape,
    // so the sheet's own orientation must not count there.
    const struct {
        int Edition;
        const char* Shapes;
    } cases[] = {{0, "LP"}, {6, "P"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edition);
        ScopedEdition edition(c.Edition);
        // Each edition writes its own file, so the second round cannot pass on the pages of the
        // first.
        const QString file = FFolder.filePath(QStringLiteral("sections-%1.pdf").arg(c.Edition));
        {
            TfrmPrintDrawsQVF dialog; // publishing never shows it
            QPdfWriter pdf(file);
            InitPdfDocument(pdf);
            dialog.PrintSections({wide, narrow}, false, &pdf);
        }
        EXPECT_EQ(PdfPageShapes(file), QLatin1String(c.Shapes));
        EXPECT_EQ(Printer->Jobs, 0);
    }
}

TEST_F(PrintDrawsTest, SettingsWithoutASelectionAsksForADraw)
{
    ScopedEdition general(0);
    ViewOf(LoadedDraw(dtRoundRobin, 4));
    ScopedPrompter prompter;
    TfrmPrintDraws dialog;
    // Settings works on the selected row, not on the ticked ones, so the selection is what has to
    // be empty.
    dialog.lvDraw->clearSelection();
    dialog.btnSettings->click();
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("Please select a draw")});
}

// A judo category's group ("Seniors Men -60 kg Open Category - Group A") shows whole in the draw column,
// which is widened past its design width rather than end the name in "..."; every other cell ("Landscape"
// among them) shows whole too.
TEST_F(PrintDrawsTest, ALongDrawNameWidensItsColumnInsteadOfEndingInDots)
{
    ScopedEdition general(0);
    // Renamed before the dialog is built, since the column is fitted to the names the dialog finds
    // when it fills its list.
    Event->FName = QStringLiteral("Seniors Men -60 kg Open Category");
    ViewOf(LoadedDraw(dtRoundRobin, 4, ctNone, nullptr, QStringLiteral("Group A")))->PaperOrientation =
        TPaperOrientation::Landscape;
    LoadedDraw(dtRoundRobin, 4, ctNone, nullptr, QStringLiteral("Group B"));
    TfrmPrintDraws dialog;
    ASSERT_EQ(dialog.lvDraw->topLevelItemCount(), 2);
    const QString name = dialog.lvDraw->topLevelItem(0)->text(0);
    ASSERT_TRUE(name.endsWith(QStringLiteral(" - Group A"))) << name.toStdString();
    // Read before resizeColumnToContents below changes the width.
    const int shown = dialog.lvDraw->columnWidth(0);
    EXPECT_GT(shown, dialog.lvDraw->fontMetrics().horizontalAdvance(name)) << name.toStdString();
    // As wide as the names need: fitting the column to its contents would not widen it.
    dialog.lvDraw->resizeColumnToContents(0);
    EXPECT_GE(shown, dialog.lvDraw->columnWidth(0)) << name.toStdString();
    // Every other column holds its cells and its heading whole, as far as the view itself measures them.
    const QAbstractItemView* view = dialog.lvDraw;
    // The size hint is asked through the base class because QTreeView makes sizeHintForColumn
    // protected. Column 0 is left out, having been checked above.
    for (int column = 1; column < dialog.lvDraw->columnCount(); ++column)
        EXPECT_GE(dialog.lvDraw->columnWidth(column),
                  std::max(view->sizeHintForColumn(column), dialog.lvDraw->header()->sectionSizeHint(column)))
            << dialog.lvDraw->headerItem()->text(column).toStdString();
    // A short name keeps the designed width.
    Event->FName = QStringLiteral("MS");
    // A new dialog is needed, as the open one keeps the width it worked out for the long names.
    TfrmPrintDraws brief;
    EXPECT_EQ(brief.lvDraw->columnWidth(0), 180);
}

TEST_F(PrintDrawsTest, ScaledPageSetupOfARowKeepsTheChosenSettings)
{
    ScopedEdition general(0);
    TOrvaneDraw* group = ViewOf(LoadedDraw(dtRoundRobin, 4, ctNone, nullptr, QStringLiteral("Group")));
    TfrmPrintDraws dialog;
    dialog.CheckOnly(group);
    // Runs inside the modal page setup. The click toggles the box on, and OK both stores the
    // choice and ends the loop, without which the click on Settings would not return.
    WhenShown<TFormDrawPrinterPreview>([](TFormDrawPrinterPreview* setup) {
        setup->findChild<QCheckBox*>(QStringLiteral("cbFitToPage"))->click();
        setup->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    dialog.btnSettings->click();
    EXPECT_TRUE(group->FitToPage);
    // The row shows the new setting at once, without the dialog being opened again.
    EXPECT_EQ(dialog.lvDraw->selectedItems().front()->text(3), QStringLiteral("Yes"));
    ExpectReset({group});
}

} // namespace

namespace {

TEST_F(PrintDrawsTest, PrinterOpensTheSetUpOnTheCurrentPrinterOrSaysThereIsNone)
{
    ScopedEdition general(0);
    int setups = 0;
    // Stands in for the system's set-up dialog and counts its calls. It refers to a local
    // variable, so the former dialog has to be put back before the test ends.
    const TPrintSetupDialog previous = SetPrintSetupDialog([&setups](QWidget*) {
        ++setups;
        return true;
    });
    {
        TfrmPrintDraws dialog;
        EXPECT_EQ(dialog.lblPrinter->text(), QStringLiteral("PDF"));
        dialog.btnPrinter->click();
        EXPECT_EQ(setups, 1);
    }
    // From here a service without printers covers the fixture's one, and the second dialog is
    // built under it.
    ScopedPrinterService none(std::make_shared<TTestPrinterService>());
    ScopedPrompter prompter;
    TfrmPrintDraws dialog;
    dialog.btnPrinter->click();
    SetPrintSetupDialog(previous);
    // Still one call: without a printer the button gives the message and does not open the set-up.
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")});
}

} // namespace
