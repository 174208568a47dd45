// Time to build the Zizevizero RI data text of a tournament of 4,000 matches in 64 round-robin draws played
// on 20 courts (the text is rebuilt after every result), beside QXmlStreamWriter writing the same elements
// and attributes in the same run, and the ratio of the two.
// Then one court change on the shared large file (a copy of shared/data/large-2000.zj, found above the
// sources, or the file named on the command line), as the matches view makes it, with the feed on and a
// display listening on 127.0.0.1: how long the window's thread is busy for it (the change itself, the
// longest turn of the event loop the feed's build takes, and all its turns together) against the whole
// text built and packed in one piece, as every change cost the window's thread before.
#include "app/window/Main.h"
#include "benchmarks/support/BenchPaths.h"
#include "benchmarks/support/OldTournamentFile.h"
#include "benchmarks/support/OpenTournament.h"
#include "controls/OrvaneDraw.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "network/TVFeed.h"
#include "network/ui/TournamentTVFeed.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"
#include "tests/network/ui/PlainDisplayPeer.h"
#include "tests/support/DrawRows.h"
#include "views/MainViews.h"
#include "views/matches/CourtAssignment.h"
#include "views/matches/MatchesView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int FeedDraws = 64;
constexpr int FeedCourts = 20;
constexpr int FeedMatches = 4000;
constexpr TDateTime FeedDay = 46000;

struct TFeedTournament {
    TFeedTournament()
    {
        T->InitSport(spTennis, ttRacquet);
        T->ClubName = QStringLiteral("Smash & Volley");
        T->FMaxTVScheduledMatches = 30;
        T->FMaxTVFinishedMatches = 30;
        T->FTVScheduledTime1 = 0;
        T->FTVScheduledTime2 = EncodeTime(23, 59, 0, 0);
        T->FTVFinishedTime1 = 0;
        T->FTVFinishedTime2 = EncodeTime(23, 59, 0, 0);
        TTournamentDay* day = T->TournamentDays->Add();
        day->FDate = FeedDay;
        for (int c = 0; c < FeedCourts; ++c) {
            TCourt* court = T->Courts->Add();
            court->FID = c + 1;
            court->FName = QStringLiteral("Court %1").arg(c + 1);
            Courts.push_back(court);
        }
        TEvent* event = nullptr;
        TStage* stage = nullptr;
        int playerNr = 0;
        for (int d = 0; d < FeedDraws; ++d) {
            if (d % 8 == 0) {
                event = T->Events->Add();
                event->FID = d / 8 + 1;
                event->FName = QStringLiteral("Event %1 \"Open\"").arg(d / 8 + 1);
                event->FEventType = gtSingles;
                stage = T->Stages->Add();
                stage->FID = event->FID;
                stage->FStageType = stGroupStage;
                stage->SetEvent(event);
            }
            TDraw* group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 12, 1);
            group->FName = QStringLiteral("Group %1").arg(d + 1);
            group->SetEvent(event);
            group->SetStage(stage);
            for (int line = 1; line <= 12; ++line) {
                TPlayer* player = T->Players->Add();
                player->FName = QStringLiteral("O'Player <%1>").arg(++playerNr);
                player->FFirstName = QStringLiteral("First");
                TEntry* entry = T->Entries->Add();
                entry->FID = playerNr;
                entry->SetEvent(event);
                entry->SetPlayer1(player);
                if (TMatch* row = RowOfDraw(group, line * 1000))
                    row->SetEntry(entry);
            }
            auto view = std::make_unique<TOrvaneDraw>();
            view->FDraw = group;
            view->DrawRoundRobin(12, 0);
            view->InitMatches();
            group->FOrvaneDraws.push_back(std::move(view));
        }
        // The first 4,000 matches: a third finished, twenty on court, the rest to come, all on the day.
        for (TMatch* m : *T->Matches) {
            m->FID = ++Rows;
            if (!m->IsMatch() || Matches == FeedMatches)
                continue;
            const int nr = Matches++;
            m->FPlayTime = FeedDay + 0.375 + (nr % 40) / 96.0;
            if (nr % 3 == 0) {
                m->FStartTime = m->FPlayTime;
                m->FEndTime = m->FPlayTime + 1 / 24.0;
                m->FScores.Set(1, 1, 6);
                m->FScores.Set(1, 2, 3);
                m->FWinner = wnSide1;
            } else if (nr % 3 == 1 && OnCourt < FeedCourts) {
                Courts[size_t(OnCourt++)]->FMatch = m;
                m->SetCourt(Courts[size_t(OnCourt - 1)]);
                m->FStartTime = m->FPlayTime;
            }
        }
        T->ClassifyAllMatches();
    }

    std::unique_ptr<TTournament> T = std::make_unique<TTournament>();
    std::vector<TCourt*> Courts;
    int Rows = 0;
    int Matches = 0;
    int OnCourt = 0;
};

// One piece of the document as a reader meets it.
struct TToken {
    QXmlStreamReader::TokenType Type;
    QString Name;
    QXmlStreamAttributes Attributes;
};

double BestMilliseconds(int runs, const std::function<void()>& f)
{
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        f();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

bool EventsUntil(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void CourtChangeOnTheLargeFile(int& argc, char** argv, const QString& source)
{
    bench_files::TScratchProgram program(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.zj"));
    bench_files::FreshCopy(source, file);
    TTournament& t = program.Tournament();
    // The program's main window opens the file: it connects the feed and the matches view's court changes.
    TfrmMain window;
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
    window.OpenFile(file, false);
    QApplication::processEvents();
    if (!t.Active()) {
        std::printf("\nthe main window did not open %s: the court change is not timed\n", qPrintable(source));
        return;
    }

    // The file has no days and no courts: today and twenty courts, added as the window adds them.
    TTournamentDay* day = t.TournamentDays->Add();
    day->FDate = Date();
    day->Save();
    std::vector<TCourt*> courts;
    for (int c = 1; c <= FeedCourts; ++c) {
        TCourt* court = t.Courts->Add();
        court->FName = QString::number(c);
        court->Save();
        courts.push_back(court);
    }
    t.ClassifyAllMatches();
    std::vector<TMatch*> playable;
    // Matches with both sides known and no winner yet, as the matches view offers them for a court.
    for (TMatch* m : *t.Matches)
        if (m->IsMatch() && m->Entry1() && m->Entry2() && m->FWinner == wnNone && !m->OnCourt())
            playable.push_back(m);
    if (playable.size() < 2 * size_t(FeedCourts)) {
        std::printf("the large file has %zu matches to put on court: nothing timed\n", playable.size());
        return;
    }

    TPlainDisplayPeer display;
    Configuration().UpdateCableNews = true;
    Configuration().CableNewsIP = QStringLiteral("127.0.0.1");
    Configuration().CableNewsEnabled.clear();
    Configuration().CableNewsPort = display.Port();
    TournamentTVClients().LoadConfiguration();
    TCourtAssignment& assignment = window.Views().MatchesView().Courts();

    // Every draw's sheets are made by the first build; neither side is timed with that.
    TTournamentTVQuery query;
    query.Today = Date();
    qsizetype characters = 0;
    int lines = 0;
    const auto wholeBuild = [&] {
        TStringList data;
        TournamentTVLines(t, query, data);
        lines = data.Count();
        characters = data.Text().size();
        return TournamentTVPayload(data).size();
    };
    wholeBuild();
    double referenceMs = 1e9;
    double linesMs = 1e9;
    constexpr int Runs = 10;
    for (int r = 0; r < Runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        TStringList data;
        TournamentTVLines(t, query, data);
        linesMs = std::min(linesMs, timer.nsecsElapsed() / 1e6);
        TournamentTVPayload(data);
        referenceMs = std::min(referenceMs, timer.nsecsElapsed() / 1e6);
    }

    // One court change per run: the change as the window makes it, then the window's events until the
    // text has been handed to the display link, then the display's copy (not timed).
    double changeMs = 1e9, longestMs = 1e9, totalMs = 1e9, hookMs = 1e9;
    int turns = 0;
    size_t frames = 0;
    for (int r = 0; r < Runs; ++r) {
        TMatch* match = playable[size_t(r)];
        QElapsedTimer timer;
        timer.start();
        assignment.DoMatchToCourt(match, courts[size_t(r % FeedCourts)], false);
        changeMs = std::min(changeMs, timer.nsecsElapsed() / 1e6);
        if (!EventsUntil([] { return !DisplayFeedBusy(); }))
            break;
        const TDisplayFeedFigures figures = LastDisplayDocumentFigures();
        longestMs = std::min(longestMs, figures.LongestTurnNs / 1e6);
        totalMs = std::min(totalMs, figures.TotalNs / 1e6);
        turns = figures.Turns;
        EventsUntil([&] { return DisplaySendsPending() == 0 && display.Count() > frames; });
        frames = display.Count();
        // The feed's own share of the change: asking for the document.
        timer.restart();
        SendTournamentTV();
        hookMs = std::min(hookMs, timer.nsecsElapsed() / 1e6);
        EventsUntil([] { return !DisplayFeedBusy() && DisplaySendsPending() == 0; });
        frames = display.Count();
    }
    std::optional<QByteArray> last = display.Frame(display.Count() - 1);
    TStringList data;
    TournamentTVLines(t, query, data);
    QByteArray expected("\xEF\xBB\xBF");
    for (int i = 0; i < data.Count(); ++i)
        expected += data.Strings(i).toUtf8() + "\r\n";

    std::printf("\nlarge file, %d matches, %d draws, %d courts: %d lines, %lld characters; %zu frames, the last %s\n",
                t.Matches->Count(), t.Draws->Count(), FeedCourts, lines, (long long)characters, display.Count(),
                last && *last == expected ? "equal to a whole build" : "NOT equal to a whole build");
    std::printf("%-58s %10s %8s\n", "window's thread, best of 10 runs", "ms", "ratio");
    std::printf("%-58s %10.2f %8.2f\n", "reference: whole text built and packed in one piece", referenceMs, 1.0);
    std::printf("%-58s %10.2f %8.2f\n", "  of it the lines alone", linesMs, linesMs / referenceMs);
    std::printf("%-58s %10.3f %8.4f\n", "court change (model, file, feed asked), returns", changeMs,
                changeMs / referenceMs);
    std::printf("%-58s %10.3f %8.4f\n", "  of it the feed asked for the text", hookMs, hookMs / referenceMs);
    std::printf("%-58s %10.2f %8.2f\n", "longest turn of the event loop spent on the text", longestMs,
                longestMs / referenceMs);
    std::printf("%-58s %10.2f %8.2f\n", "all turns spent on the text", totalMs, totalMs / referenceMs);
    std::printf("%-58s %10d\n", "turns of the event loop for the text", turns);
    window.CloseTournament();
}

} // namespace

int main(int argc, char** argv)
{
    // The draw views are widgets; nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    {
        // The program that opens the large file below makes an application of its own.
        QApplication app(argc, argv);
        TFeedTournament feed;
        TTournamentTVQuery query;
        query.Today = FeedDay;

        QString text;
        int lines = 0;
        const double buildMs = BestMilliseconds(10, [&] {
            TStringList data;
            TournamentTVLines(*feed.T, query, data);
            lines = data.Count();
            text = data.Text();
        });

        // The same elements and attributes, read once from the text, written by Qt's writer.
        std::vector<TToken> tokens;
        QXmlStreamReader reader(text);
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType type = reader.readNext();
            if (type == QXmlStreamReader::StartElement)
                tokens.push_back({type, reader.name().toString(), reader.attributes()});
            else if (type == QXmlStreamReader::EndElement)
                tokens.push_back({type, QString(), {}});
        }
        int elements = 0;
        qsizetype written = 0;
        const double qtMs = BestMilliseconds(10, [&] {
            QString out;
            QXmlStreamWriter writer(&out);
            writer.writeStartDocument();
            elements = 0;
            for (const TToken& token : tokens)
                if (token.Type == QXmlStreamReader::StartElement) {
                    writer.writeStartElement(token.Name);
                    writer.writeAttributes(token.Attributes);
                    ++elements;
                } else {
                    writer.writeEndElement();
                }
            writer.writeEndDocument();
            written = out.size();
        });

        std::printf("data text of %d matches, %d draws, %d courts: %d lines, %lld characters%s\n", feed.Matches,
                    feed.T->Draws->Count(), FeedCourts, lines, (long long)text.size(),
                    reader.hasError() ? " (read back only in part)" : "");
        std::printf("QXmlStreamWriter: %d elements, %lld characters\n", elements, (long long)written);
        std::printf("build: %.2f ms\n", buildMs);
        std::printf("QXmlStreamWriter: %.2f ms\n", qtMs);
        std::printf("build / QXmlStreamWriter: %.2f\n", buildMs / qtMs);
    }

    const QString large = bench_paths::SharedLargeFile(argc, argv);
    if (large.isEmpty())
        std::printf("\nno shared/data/large-2000.zj above the sources: the court change is not timed\n");
    else
        CourtChangeOnTheLargeFile(argc, argv, large);
    return 0;
}
