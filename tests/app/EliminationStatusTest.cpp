// Report > Players > Players Elimination Status on played draws, in the general edition and the federation's
// professional and junior editions: a player is listed as out of an event only when he lost there; the
// champion of a knock-out and the winner of a group are not, and a player out of every event he played is
// "Yes" under "Tot. Eliminated".
#include "app/window/Main.h"
#include "draws/MakeAllDraws.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/OneDayFile.h"
#include "tests/app/PreviewWatch.h"
#include "tests/app/StageEntries.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"

#include <QAction>
#include <QFile>
#include <optional>

namespace {

// 1 May 2026, the tournament's one day.
constexpr int KDay = 46143;

// The names differ because every player gets the same first name, so the surname is what tells the
// report's rows apart. Four of them fill a knock-out of two rounds.
const char* const Players[] = {"Abbott", "Bishop", "Carver", "Dalton"};

// Each test runs once per edition number, which is the parameter. The helpers make a drawn event,
// play its matches and print the report to a PDF whose text is read back, so the checks see what
// reaches the paper.
class EliminationStatusTest : public TFileWindowTest<TfrmMain>, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override
    {
        // The edition is set before the base class does its own set-up, so that whatever is built
        // there already finds it.
        FEdition.emplace(GetParam());
        TFileWindowTest::SetUp();
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), Pdf()));
        FService = std::make_unique<ScopedPrinterService>(service);
    }

    QString Pdf() const { return FPdfDir.filePath(QStringLiteral("out.pdf")); }

    // An event of the draw-format composition with the players given, drawn by the program's draw
    // making; lines the lottery leaves empty take the entries in order.
    TDraw* AddDrawnEvent(const QString& name, int composition, const QList<TPlayer*>& players)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = name;
        event->FEventType = gtSingles;
        event->Save();
        // The stages are checked before the main draw stage is looked up, since the entries, the
        // lottery and the draw list below all hang on that stage.
        event->CheckStages();
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        for (TPlayer* player : players)
            EnterPlayer(FTournament, main, player);
        TDrawFormat* format = FTournament.DrawFormats->Add();
        format->FName = name;
        format->Save();
        AddDrawFormatItem(FTournament, format, composition, stMainDraw);
        // A fixed seed gives the lottery the same start on each run. The test still reads the
        // champion from the played draw instead of expecting a certain name.
        ScopedRandomSeed seed(5);
        TStageDrawMaker maker(main);
        maker.Calculate(format, nullptr);
        maker.Execute();
        // An ASSERT cannot be used in a function that returns a value, so the count is tested
        // again to leave with null; callers must check for it before they use the draw.
        EXPECT_EQ(main->FDrawList->Count(), 1);
        if (main->FDrawList->Count() != 1)
            return nullptr;
        TDraw* draw = main->FDrawList->GetDraw(0);
        if (draw->IsRoundRobin())
            for (int line = 1; line <= int(players.size()); ++line)
                if (TMatch* row = draw->EntryMatchByLineNr(line); row && !row->FEntry)
                    row->PlaceParticipant(main->FStageEntryList->Get(line - 1)->FEntry, nullptr);
        return draw;
    }

    // The side wins 6-2 6-2, and the draw moves on.
    static void Play(TMatch* m, int winner)
    {
        for (int set = 1; set <= 2; ++set) {
            // Sides are numbered 1 and 2, so 3 - winner is the other side: 3 - 1 = 2 and 3 - 2 =
            // 1. Another value for the winner would write scores to a side that does not exist.
            m->SetScores(set, winner, 6);
            m->SetScores(set, 3 - winner, 2);
        }
        // The winner must be set before the draw is moved on, as that step carries the result
        // further.
        m->SetWinner(winner);
        m->Save();
        m->ProcessWinner();
    }

    // The report's lines of text as printed from its preview, blanks simplified.
    QStringList PrintedLines()
    {
        // Without this, a print that fails could be taken for a good one by reading the file of an
        // earlier call.
        QFile::remove(Pdf());
        bool printed = false;
        // The last function holds the printing back until the preview has finished its work and
        // has at least one page.
        WithEachPreview([&] { Window->Action(QStringLiteral("ReportPlayersEliminationStatus"))->Run(); },
                        [&](TQROrvanePreview& preview) {
                            if (auto* print = preview.findChild<QAction*>(QStringLiteral("dxBtnPrint"))) {
                                print->trigger();
                                printed = true;
                            }
                        },
                        [](const TQROrvanePreview& preview) { return !preview.Busy() && preview.PageCount() > 0; });
        // Stays false when no preview came up or when it had no print button, which tells these
        // cases from a wrong text.
        EXPECT_TRUE(printed);
        const PdfToolResult text = PdfText(Pdf());
        EXPECT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
        QStringList lines;
        for (const QString& line : text.Output.split(QLatin1Char('\n')))
            lines << line.simplified();
        return lines;
    }

    // Optional because the edition number is known only in SetUp. Members end in reverse order, so
    // the printer service goes before the folder it prints into.
    std::optional<ScopedEdition> FEdition;
    QTemporaryDir FPdfDir;
    std::unique_ptr<ScopedPrinterService> FService;
};

TEST_P(EliminationStatusTest, OnlyThoseWhoLostAreOut)
{
    const QString file =
        MakeFile(QStringLiteral("played.zj"), TfrmMain::CurrentStructureVersion, OneDayFileStatements(spTennis, KDay));
    Window->resize(1400, 900);
    Window->show();
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    QList<TPlayer*> players;
    for (const char* name : Players) {
        TPlayer* player = FTournament.Players->Add();
        player->FName = QLatin1String(name);
        player->FFirstName = QStringLiteral("Pat");
        player->FGender = gdMen;
        player->FValidated = true;
        player->Save();
        players << player;
    }

    // A knock-out of four played to its final.
    TDraw* knockOut = AddDrawnEvent(QStringLiteral("Singles"), dcElimination, players);
    ASSERT_NE(knockOut, nullptr);
    // Two passes are enough for four players: the semi-finals fill the final's sides, and the
    // second pass plays the final if the first went by it too early. The test for no winner keeps
    // a match from being played twice.
    for (int round = 0; round < 2; ++round)
        for (TMatch* m : *knockOut->FMatches)
            if (m->IsMatch() && m->FWinner == wnNone && m->FSource1->FEntry && m->FSource2->FEntry)
                Play(m, wnSide1);
    // The final is the match whose winner goes nowhere further; once played, its own row holds the
    // champion.
    const TMatch* final = nullptr;
    for (const TMatch* m : *knockOut->FMatches)
        if (m->IsMatch() && !m->FWinnerTo)
            final = m;
    ASSERT_TRUE(final && final->FEntry) << "the final was not played";
    TPlayer* champion = final->FEntry->FPlayer1;
    // Side 1 won every match of this draw, so the loser of the final stands on side 2.
    TPlayer* finalist = final->FSource2->FEntry->FPlayer1;
    QList<TPlayer*> semiFinalists;
    for (TPlayer* player : players)
        if (player != champion && player != finalist)
            semiFinalists << player;
    ASSERT_EQ(semiFinalists.size(), 2);

    // A group of three: a semi-finalist wins it, the champion comes second, the finalist last.
    TDraw* group = AddDrawnEvent(QStringLiteral("Pool"), dcRoundRobin, {semiFinalists[0], champion, finalist});
    ASSERT_NE(group, nullptr);
    // Finds a player's row in the group by his player object, since the event has entries of its
    // own. The cast on the last return gives both returns the same type, which a plain null would
    // not.
    const auto line = [group](const TPlayer* player) {
        for (int n = 1; n <= group->FDrawSize; ++n)
            if (const TMatch* row = group->EntryMatchByLineNr(n); row && row->FEntry && row->FEntry->FPlayer1 == player)
                return row;
        return static_cast<const TMatch*>(nullptr);
    };
    // The group may hold a pair in either order, so both are tried and the winning side follows
    // from where the winner's line stands.
    const auto beats = [&](const TPlayer* winner, const TPlayer* loser) {
        for (TMatch* m : *group->FMatches)
            if (m->IsMatch() && ((m->FSource1 == line(winner) && m->FSource2 == line(loser)) ||
                                 (m->FSource1 == line(loser) && m->FSource2 == line(winner))))
                Play(m, m->FSource1 == line(winner) ? wnSide1 : wnSide2);
    };
    // This gives two wins, one win and none, a clear order without ties. The knock-out's champion
    // loses here and a player who lost there wins, so the two events give opposite results.
    beats(semiFinalists[0], champion);
    beats(semiFinalists[0], finalist);
    beats(champion, finalist);
    // The ranking is worked out after the last result and before the places are read.
    group->CalculateRanking();
    ASSERT_EQ(line(semiFinalists[0])->FEntryStats->Ranking(), 1);
    ASSERT_EQ(line(champion)->FEntryStats->Ranking(), 2);

    const QString singles = knockOut->FEvent->FullName();
    const QString pool = group->FEvent->FullName();
    const QStringList lines = PrintedLines();
    // Builds a line as the report prints it: name, events played, events lost, and the mark for
    // being out of all of them. It is simplified like the printed lines, so column gaps do not
    // matter.
    const auto row = [&](const TPlayer* player, const QString& played, const QString& lost, const char* out) {
        return QStringLiteral("%1 %2 %3 %4").arg(player->LFName(), played, lost, QLatin1String(out)).simplified();
    };
    // The champion lost only the group; the group's winner lost nowhere.
    for (const QString& expected :
         {row(champion, singles + " " + pool, pool, "-"),
          row(finalist, singles + " " + pool, singles + " " + pool, "Yes"),
          row(semiFinalists[0], singles + " " + pool, singles, "-"), row(semiFinalists[1], singles, singles, "Yes")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\nin\n"
                                              << lines.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editions, EliminationStatusTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The number goes into the test's name, as in Edition0, so that a
                             // failure tells which edition it came from.
                             return "Edition" + std::to_string(info.param);
                         });

} // namespace
