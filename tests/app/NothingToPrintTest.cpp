// The match lists of Report > Matches with nothing to list: each says why instead of previewing a page of
// headings (Matches Per Location for matches that have a time but no court, Sign In and the Alphabetical List
// for a day without matches, the Court Schedule without a ticked day or for a day without times, Match Notes
// without notes), and prints once there is something to print.
#include "app/window/Main.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/PreviewWatch.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class NothingToPrintTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest<TfrmMain>::SetUp();
        Printers->Add(Pdf);
        Window->show();
        Window->OpenFile(MakeFile(QStringLiteral("nothing.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }
    // Two days, a location with a court and a match with a time on the first day but no court.
    void AddSchedule()
    {
        for (int d = 2; d <= 3; ++d)
            FTournament.TournamentDays->Add()->FDate = EncodeDate(2026, 5, d);
        Park = FTournament.Locations->Add();
        Park->FName = QStringLiteral("Central Park");
        Court = FTournament.Courts->Add();
        Court->FName = QStringLiteral("Court 1");
        Court->SetLocation(Park);
        Match = AddMatch();
        // A time on the first day, no court.
        Match->FPlayTime = EncodeDate(2026, 5, 2) + EncodeTime(10, 0, 0, 0);
        FTournament.ClassifyAllMatches();
    }

    // A singles final between two players with entries.
    TMatch* AddMatch()
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        event->FEventType = gtSingles;
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = QStringLiteral("Main");
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        TMatch* sides[2];
        for (int s = 0; s < 2; ++s) {
            TPlayer* player = FTournament.Players->Add();
            player->FName = s == 0 ? QStringLiteral("Ames") : QStringLiteral("Baker");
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
        return match;
    }

    // Runs the command; its dialog (when it has one) is handed to answer, which presses its OK. What happened:
    // the page text of each preview opened (which is closed), "dialog open" when the dialog stayed open after
    // OK (it is then closed), then the messages shown.
    QStringList Run(const char* command, const char* dialogName, const std::function<void(QDialog*)>& answer)
    {
        QStringList seen;
        ScopedPrompter prompter;
        const auto run = [&] {
            if (!dialogName) {
                Window->Action(QLatin1String(command))->Run();
                return;
            }
            const bool opened = WithModalDialog(
                dialogName, [&] { Window->Action(QLatin1String(command))->Run(); },
                [&](QDialog* dialog) {
                    answer(dialog);
                    if (dialog->isVisible())
                        seen << QStringLiteral("dialog open");
                });
            EXPECT_TRUE(opened) << command;
        };
        WithEachPreview(
            run,
            [&](TQROrvanePreview& preview) { seen << QStringLiteral("preview: Page 1 of %1").arg(preview.PageCount()); },
            [](const TQROrvanePreview& preview) { return !preview.Busy() && preview.PageCount() > 0; });
        return seen + prompter->Messages;
    }

    static void SelectDay(QDialog* dialog, int index)
    {
        if (auto* days = dialog->findChild<QTreeWidget*>(QStringLiteral("lvDay"))) {
            days->setCurrentItem(days->topLevelItem(index));
            days->topLevelItem(index)->setSelected(true);
        } else if (auto* list = dialog->findChild<QListWidget*>()) {
            list->setCurrentRow(index);
        }
    }
    static void Click(QDialog* dialog, const char* button)
    {
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    }

    QTemporaryDir PdfDir;
    std::shared_ptr<TPdfFilePrinter> Pdf =
        std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), PdfDir.filePath(QStringLiteral("out.pdf")));
    std::shared_ptr<TTestPrinterService> Printers = std::make_shared<TTestPrinterService>();
    ScopedPrinterService Service{Printers};
    TLocation* Park = nullptr;
    TCourt* Court = nullptr;
    TMatch* Match = nullptr;
};

TEST_F(NothingToPrintTest, EachMatchListSaysWhyItHasNothingToPrint)
{
    AddSchedule();
    const QString secondDay = DateToLongDayText(EncodeDate(2026, 5, 3));
    const struct {
        const char* Name;
        const char* Command;
        const char* Dialog; // none: the command previews at once
        std::function<void(QDialog*)> Answer;
        QStringList Seen;
    } cases[] = {
        {"matches per location, a time but no court",
         "ReportMatchesPerLocation",
         "frmMatchesPerLocation",
         [](QDialog* d) { Click(d, "Button2"); },
         {QStringLiteral("dialog open"),
          QStringLiteral("There are no matches to print: no match from %1 to %2 is on a court of Central Park. 1 "
                         "match of those days has a time but no court yet.")
              .arg(DateToShortDayText(EncodeDate(2026, 5, 2)), DateToShortDayText(EncodeDate(2026, 5, 3)))}},
        {"sign in, a day without matches",
         "ReportCheckin",
         "frmCheckIn",
         [](QDialog* d) {
             SelectDay(d, 1);
             Click(d, "Button1");
         },
         {QStringLiteral("dialog open"),
          QStringLiteral("There is nobody to sign in: no match still to be played on %1 has its players yet.")
              .arg(secondDay)}},
        {"alphabetical list, a day without matches",
         "ReportMatchesAlphabeticalList",
         "frmMatchesAlphabeticalList",
         [](QDialog* d) {
             SelectDay(d, 1);
             Click(d, "btnPrint");
         },
         {QStringLiteral("dialog open"),
          QStringLiteral("There is nobody to list: no match still to be played on %1 has its players yet.")
              .arg(secondDay)}},
        {"court schedule, no day ticked",
         "ReportCourtSchedule",
         "frmCourtSchedule",
         [](QDialog* d) { Click(d, "Button1"); },
         {QStringLiteral("dialog open"),
          QStringLiteral("Nothing to print: tick the days whose schedule you want to print.")}},
        {"court schedule, a day without times",
         "ReportCourtSchedule",
         "frmCourtSchedule",
         [](QDialog* d) {
             d->findChild<QTreeWidget*>(QStringLiteral("lvDay"))->topLevelItem(0)->setCheckState(0, Qt::Checked);
             Click(d, "Button1");
         },
         {QStringLiteral("Nothing to print for:\r\n%1: the day has no times, so its schedule has no rows. Set them "
                         "on the Times page of Tournament Properties first.")
              .arg(DayNameText(EncodeDate(2026, 5, 2)) + QLatin1Char(' ') +
                   DateToDisplayText(EncodeDate(2026, 5, 2)))}},
        {"match notes, none",
         "ReportMatchNotes",
         nullptr,
         {},
         {QStringLiteral("There are no match notes to print: no match has a note.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Run(c.Command, c.Dialog, c.Answer), c.Seen);
    }
}

// Once there is something to list, the same commands preview it.
TEST_F(NothingToPrintTest, WithSomethingToListTheyPreviewIt)
{
    AddSchedule();
    Match->SetCourt(Court);
    Match->FNote = QStringLiteral("Balls from the shop");
    FTournament.ClassifyAllMatches();
    const struct {
        const char* Command;
        const char* Dialog;
        std::function<void(QDialog*)> Answer;
    } cases[] = {
        {"ReportMatchesPerLocation", "frmMatchesPerLocation", [](QDialog* d) { Click(d, "Button2"); }},
        {"ReportCheckin", "frmCheckIn",
         [](QDialog* d) {
             SelectDay(d, 0);
             Click(d, "Button1");
         }},
        {"ReportMatchesAlphabeticalList", "frmMatchesAlphabeticalList",
         [](QDialog* d) {
             SelectDay(d, 0);
             Click(d, "btnPrint");
         }},
        {"ReportMatchNotes", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        const QStringList seen = Run(c.Command, c.Dialog, c.Answer);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.front(), QStringLiteral("preview: Page 1 of 1"));
    }
}

// Without locations, or without days to choose from, Matches Per Location says so rather than nothing.
TEST_F(NothingToPrintTest, MatchesPerLocationWithoutLocationsOrDaysSaysSo)
{
    const auto ok = [](QDialog* d) { Click(d, "Button2"); };
    EXPECT_EQ(Run("ReportMatchesPerLocation", "frmMatchesPerLocation", ok),
              (QStringList{QStringLiteral("dialog open"),
                           QStringLiteral("There are no matches to print: the tournament has no locations.")}));
    FTournament.Locations->Add()->FName = QStringLiteral("Central Park");
    EXPECT_EQ(Run("ReportMatchesPerLocation", "frmMatchesPerLocation", ok),
              (QStringList{QStringLiteral("dialog open"),
                           QStringLiteral("There are no matches to print: the tournament has no days.")}));
}

} // namespace
