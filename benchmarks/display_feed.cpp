// Time to build the Zizevizero RI data text of a tournament of 4,000 matches in 64 round-robin draws played
// on 20 courts (the text is rebuilt after every result), beside QXmlStreamWriter writing the same elements
// and attributes in the same run, and the ratio of the two.
#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "network/ui/TournamentTVFeed.h"
#include "platform/rtl/StringList.h"
#include "tests/support/DrawRows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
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

} // namespace

int main(int argc, char** argv)
{
    // The draw views are widgets; nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    return 0;
}
