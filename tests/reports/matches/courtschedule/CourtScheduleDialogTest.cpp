// The court schedule's dialog and report: the choices are kept per file, the shared player detail is only
// changed by a choice the dialog offers, each ticked day is previewed as its sections, and the pages show
// the courts as headings and the slot's matches in their cells.
#include "reports/matches/courtschedule/CourtScheduleDialog.h"
#include "database/DatamodSettings.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/matches/courtschedule/CourtScheduleSections.h"
#include "reports/matches/courtschedule/qrCourtSchedule.h"
#include "tests/draws/DrawFileFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <array>

namespace {

class TScheduleClock : public IClock {
  public:
    explicit TScheduleClock(QDateTime at) : At(std::move(at)) {}
    QDateTime CurrentDateTime() override { return At; }
    QDateTime At;
};

struct TPreviewed {
    int Sections = 0;
    bool Landscape = false;
    int Pages = 0;
    QStringList FirstPageTexts;
};

class CourtScheduleDialogTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        FPreviousClock = SetClock(std::make_shared<TScheduleClock>(QDateTime(QDate(2026, 6, 2), QTime(8, 0))));
        FSavedTerms = CourtTerms;
        CourtTerms[0] = QStringLiteral("Court");
        FTournament.TournamentDays->SetNrOfTimesPerDay(2);
        for (int d = 1; d <= 3; ++d) {
            TTournamentDay* day = FTournament.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 6, d);
            day->FTournamentTimes->GetItem(0)->FTime = EncodeTime(9, 0, 0, 0);
            day->FTournamentTimes->GetItem(1)->FTime = EncodeTime(10, 0, 0, 0);
        }
        for (int c = 1; c <= 2; ++c) {
            TCourt* court = FTournament.Courts->Add();
            court->FName = QStringLiteral("Centre %1").arg(c);
        }
    }
    void TearDown() override
    {
        CourtTerms = FSavedTerms;
        SetClock(FPreviousClock);
        DrawFileTest::TearDown();
    }

    // A singles match on 2 June at the hour on the court, between two new players.
    TMatch* MatchAt(int hour, TCourt* court)
    {
        TEvent* event = FTournament.Events->Add();
        event->FEventType = gtSingles;
        event->FName = QStringLiteral("Singles %1").arg(++FCount);
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = QStringLiteral("Draw %1").arg(FCount);
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        TMatch* sides[2];
        for (int s = 0; s < 2; ++s) {
            TPlayer* player = FTournament.Players->Add();
            player->FName = QStringLiteral("Player %1%2").arg(FCount).arg(QChar(u'A' + s));
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            sides[s] = FTournament.Matches->Add();
            sides[s]->FPlanning = 2001 + s;
            sides[s]->SetDraw(draw);
            sides[s]->SetEntry(entry);
        }
        TMatch* match = FTournament.Matches->Add();
        match->FPlanning = 1001;
        match->SetDraw(draw);
        match->FSource1 = sides[0];
        match->FSource2 = sides[1];
        sides[0]->FWinnerTo = match;
        sides[1]->FWinnerTo = match;
        match->FPlayTime = EncodeDate(2026, 6, 2) + EncodeTime(hour, 0, 0, 0);
        if (court)
            match->SetCourt(court);
        return match;
    }

    // Runs OK on a dialog prepared by the caller, keeping what each preview showed.
    std::vector<TPreviewed> RunOK(TfrmCourtSchedule& dialog)
    {
        std::vector<TPreviewed> shown;
        dialog.Preview = [&](TqrCourtSchedule2& report) {
            TPreviewed p;
            p.Sections = report.CourtScheduleSectionList ? report.CourtScheduleSectionList->Count() : -1;
            p.Landscape = report.Page.Orientation == QPageLayout::Landscape;
            report.UseFontFamily(QStringLiteral("DejaVu Sans"));
            report.QRPrinter().SetResolution(300);
            p.Pages = report.Prepare();
            if (p.Pages > 0)
                for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
                    p.FirstPageTexts << op->Text;
            shown.push_back(p);
        };
        dialog.Button1Click();
        return shown;
    }

    static void Tick(TfrmCourtSchedule& dialog, int row)
    {
        dialog.lvDay->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }

    ScopedEdition FEdition{0};
    std::shared_ptr<IClock> FPreviousClock;
    std::array<QString, 4> FSavedTerms;
    int FCount = 0;
};

} // namespace

TEST_F(CourtScheduleDialogTest, OpensWithTheStoredChoicesAndTodayChosen)
{
    TfrmCourtSchedule fresh;
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Court Schedule"));
    ASSERT_EQ(fresh.lvDay->topLevelItemCount(), 3);
    EXPECT_EQ(fresh.lvDay->currentItem(), fresh.lvDay->topLevelItem(1));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fresh.lvDay->topLevelItem(i)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(fresh.udCourtsPerPage->value(), 5);
    EXPECT_EQ(fresh.udRoundsPerPage->value(), 6);
    EXPECT_TRUE(fresh.rbLandscape->isChecked());

    fresh.udCourtsPerPage->setValue(3);
    fresh.udRoundsPerPage->setValue(12);
    fresh.rbPortrait->setChecked(true);
    fresh.cbMatchExtra->setCurrentIndex(oeClub);
    EXPECT_TRUE(RunOK(fresh).empty());
    EXPECT_EQ(FTournament.FOOPExtra, oeClub);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("OOPExtra"), -1), oeClub);

    TfrmCourtSchedule again;
    EXPECT_EQ(again.udCourtsPerPage->value(), 3);
    EXPECT_EQ(again.udRoundsPerPage->value(), 12);
    EXPECT_TRUE(again.rbPortrait->isChecked());
    EXPECT_EQ(again.cbMatchExtra->currentIndex(), oeClub);
}

// The dialog names the courts in the sport's own word: judo's Mat Schedule asks for mats per page.
TEST_F(CourtScheduleDialogTest, TheCourtsPerPageCaptionTakesTheSportsWord)
{
    const struct {
        std::array<QString, 4> Terms;
        const char* Title;
        const char* Caption;
    } cases[] = {{{"Court", "court", "Courts", "courts"}, "Court Schedule", "Courts per page:"},
                 {{"Mat", "mat", "Mats", "mats"}, "Mat Schedule", "Mats per page:"},
                 {{"Table", "table", "Tables", "tables"}, "Table Schedule", "Tables per page:"}};
    for (const auto& c : cases) {
        CourtTerms = c.Terms;
        TfrmCourtSchedule dialog;
        EXPECT_EQ(dialog.windowTitle(), QLatin1String(c.Title));
        QStringList captions;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            captions << label->text();
        EXPECT_TRUE(captions.contains(QLatin1String(c.Caption))) << captions.join('|').toStdString();
        EXPECT_EQ(captions.filter(QStringLiteral(" per page:")).size(), 2) << "and the rounds per page";
    }
}

TEST_F(CourtScheduleDialogTest, TheSharedDetailSurvivesOKUnlessTheDialogOffersAChoice)
{
    // "Play County" is set by the order of play's properties; the schedule offers the same list.
    FTournament.FOOPExtra = oeCounty;
    TfrmCourtSchedule county;
    EXPECT_EQ(county.cbMatchExtra->currentText(), QStringLiteral("Play County"));
    RunOK(county);
    EXPECT_EQ(FTournament.FOOPExtra, oeCounty);

    // A stored value no item stands for is kept as it is.
    FTournament.FOOPExtra = 9;
    TfrmCourtSchedule unknown;
    EXPECT_EQ(unknown.cbMatchExtra->currentIndex(), -1);
    RunOK(unknown);
    EXPECT_EQ(FTournament.FOOPExtra, 9);

    // The editions that fix the detail hide the choice; OK leaves the stored value alone.
    ScopedEdition professional(1);
    FTournament.FOOPExtra = oeCountry;
    TfrmCourtSchedule fixed;
    EXPECT_TRUE(fixed.cbMatchExtra->isHidden());
    fixed.cbMatchExtra->setCurrentIndex(oeClub);
    RunOK(fixed);
    EXPECT_EQ(FTournament.FOOPExtra, oeCountry);
}

TEST_F(CourtScheduleDialogTest, EachTickedDayIsPreviewedWithTheCourtsAndTheSlotsMatches)
{
    TCourt* centre1 = FTournament.Courts->GetItem(0);
    MatchAt(9, centre1);
    MatchAt(9, centre1);
    MatchAt(9, nullptr);
    MatchAt(11, nullptr); // no 11:00 slot: not printed
    FTournament.ClassifyAllMatches();

    TfrmCourtSchedule dialog;
    dialog.udCourtsPerPage->setValue(2);
    Tick(dialog, 1);
    Tick(dialog, 2);
    const std::vector<TPreviewed> shown = RunOK(dialog);
    ASSERT_EQ(shown.size(), 2u);
    // Three matches at 09:00 on two courts: three columns at two a page give two pages.
    EXPECT_EQ(shown[0].Sections, 2);
    EXPECT_EQ(shown[0].Pages, 2);
    EXPECT_TRUE(shown[0].Landscape);
    const QStringList& texts = shown[0].FirstPageTexts;
    EXPECT_TRUE(texts.contains(QStringLiteral("Centre 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Centre 2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Player 1A")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Player 2B")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Player 4A")));
    EXPECT_EQ(texts.count(QStringLiteral("vs.")), 2);
    // The third day has neither matches nor more courts: one page with the two court columns.
    EXPECT_EQ(shown[1].Sections, 1);
    EXPECT_EQ(shown[1].Pages, 1);
    EXPECT_FALSE(shown[1].FirstPageTexts.contains(QStringLiteral("vs.")));
}

// A day without times has no rows: instead of a page of only the frame the dialog names the day and why, and
// the other ticked days still print.
TEST_F(CourtScheduleDialogTest, ADayWithoutTimesSaysWhyInsteadOfPrintingAnEmptyFrame)
{
    TTournamentDay* day = FTournament.TournamentDays->GetItem(1);
    for (int i = 0; i < day->FTournamentTimes->Count(); ++i)
        day->FTournamentTimes->GetItem(i)->FTime = 0;
    MatchAt(9, nullptr);
    FTournament.ClassifyAllMatches();
    ScopedPrompter prompter;
    TfrmCourtSchedule dialog;
    Tick(dialog, 1);
    Tick(dialog, 2);
    const std::vector<TPreviewed> shown = RunOK(dialog);
    ASSERT_EQ(shown.size(), 1u) << "only the third day prints";
    EXPECT_EQ(prompter->Messages,
              QStringList{QStringLiteral("Nothing to print for:\r\n%1: the day has no times, so its schedule has no "
                                         "rows. Set them on the Times page of Tournament Properties first.")
                              .arg(dialog.lvDay->topLevelItem(1)->text(0))});
}

// OK without a ticked day says so, and the dialog stays open for the choice.
TEST_F(CourtScheduleDialogTest, OKWithoutATickedDaySaysSo)
{
    ScopedPrompter prompter;
    TfrmCourtSchedule dialog;
    bool previewed = false;
    dialog.Preview = [&previewed](TqrCourtSchedule2&) { previewed = true; };
    EXPECT_FALSE(dialog.Button1Click());
    EXPECT_FALSE(previewed);
    EXPECT_EQ(prompter->Messages,
              QStringList{QStringLiteral("Nothing to print: tick the days whose schedule you want to print.")});
}
