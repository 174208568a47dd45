// Time to write the television feed's event XML of every event of a tournament of 3,000 entries and 6,000
// matches (ten events of sixty round-robin groups of five, results and standings in every group), and its
// ratio to reading the same text back into our XML document model in the same run.
#include "foundation/SimpleXML.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/StringList.h"
#include "tests/support/DrawRows.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int FeedEvents = 10;
constexpr int FeedGroupsPerEvent = 60;
// Five players meet in 5 x 4 / 2 = 10 matches, so 10 events of 60 groups give 600 groups, 3,000
// entries and 6,000 matches.
constexpr int FeedGroupSize = 5;

struct FeedTournament {
    FeedTournament()
    {
        T->InitSport(spTennis, ttRacquet);
        TCourt* court = T->Courts->Add();
        court->FID = 1;
        court->FName = QStringLiteral("Centre Court");
        // Runs on across groups and events, so that entry IDs and player names stay unique in the
        // tournament.
        int playerNr = 0;
        for (int e = 0; e < FeedEvents; ++e) {
            TEvent* event = T->Events->Add();
            event->FID = e + 1;
            // The ampersand and quotes here, and the apostrophe and angle brackets in the player
            // names, give the XML writer characters to escape and the reader entities to decode.
            event->FName = QStringLiteral("Event %1 & \"Open\"").arg(e + 1);
            event->FEventType = gtSingles;
            event->FGender = gdMen;
            TStage* stage = T->Stages->Add();
            stage->FID = e + 1;
            stage->FName = QStringLiteral("Group Stage");
            stage->FStageType = stGroupStage;
            stage->SetEvent(event);
            for (int g = 0; g < FeedGroupsPerEvent; ++g) {
                TDraw* group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, FeedGroupSize, 1);
                group->FName = QStringLiteral("Group %1").arg(g + 1);
                group->SetEvent(event);
                group->SetStage(stage);
                for (int line = 1; line <= FeedGroupSize; ++line) {
                    TPlayer* player = T->Players->Add();
                    player->FName = QStringLiteral("O'Player <%1>").arg(++playerNr);
                    player->FFirstName = QStringLiteral("First");
                    TEntry* entry = T->Entries->Add();
                    entry->FID = playerNr;
                    entry->SetEvent(event);
                    entry->SetPlayer1(player);
                    TStageEntry* stageEntry = T->StageEntries->Add();
                    stageEntry->SetEntry(entry);
                    stageEntry->SetStage(stage);
                    RowOfDraw(group, line * 1000)->SetEntry(entry);
                }
                int matchNr = 0;
                // The list also holds rows that are not matches. They get an ID, unique across the
                // draws, but no court, time or score, and Matches does not count them.
                for (TMatch* m : *group->FMatches) {
                    m->FID = ++RowCount;
                    if (!m->IsMatch())
                        continue;
                    ++Matches;
                    m->SetCourt(court);
                    // The time is in days: 0.375 is 9:00 and each 1/24 adds an hour. Starts run
                    // from 9:00 to 16:00, then begin again with the ninth match of a group.
                    m->FPlayTime = 46000 + 0.375 + (matchNr % 8) / 24.0;
                    // Every second match gets a score and a winner, five of the ten in a group;
                    // the others stay unplayed.
                    if (++matchNr % 2 == 0) {
                        m->FScores.Set(1, 1, 6);
                        m->FScores.Set(1, 2, 3);
                        m->FScores.Set(2, 1, 6);
                        m->FScores.Set(2, 2, 4);
                        m->FWinner = wnSide1;
                    }
                }
                // Has to follow the loop, because the standings are worked out from the scores set
                // there.
                group->CalculateRanking();
            }
        }
    }

    // Member initializers run before the constructor's body, so the tournament already exists when
    // the body fills it.
    std::unique_ptr<TTournament> T = std::make_unique<TTournament>();
    int Matches = 0;
    int RowCount = 0;
};

double BestFeedSeconds(int runs, const std::function<void()>& f)
{
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        f();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main()
{
    FeedTournament feed;
    std::vector<QString> texts;
    const double writeSeconds = BestFeedSeconds(10, [&] {
        // Cleared in each run so that after the last one the list holds one text per event, which
        // the reading below uses.
        texts.clear();
        for (const TEvent* event : *feed.T->Events) {
            TStringList xml;
            event->AsXML(&xml);
            texts.push_back(xml.Text());
        }
    });
    qsizetype chars = 0;
    for (const QString& text : texts)
        chars += text.size();
    int drawsRead = 0;
    const double readSeconds = BestFeedSeconds(10, [&] {
        // Reset so that the printed number is that of one pass and not the sum of ten.
        drawsRead = 0;
        for (const QString& text : texts) {
            // Document and node list live for one text, so building and freeing them both count as
            // reading time.
            TSimpleXML doc;
            doc.LoadFromString(text);
            TXMLNodeList draws;
            doc.FindNodeName(QStringLiteral("DRAW"), draws);
            drawsRead += draws.Count();
        }
    });
    std::printf("event XML of %d events, %d entries, %d matches, %d draws read back, %lld characters\n",
                int(texts.size()), feed.T->Entries->Count(), feed.Matches, drawsRead, (long long)chars);
    std::printf("write: %.1f ms\n", writeSeconds * 1000);
    std::printf("read back: %.1f ms\n", readSeconds * 1000);
    std::printf("write / read: %.2f\n", writeSeconds / readSeconds);
    return 0;
}
