// The publication's document of a large tournament: writing it from the model and rendering it as text,
// against Qt's stream writer writing the same GROUP/ITEM tree with the same texts.
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "online/PublishTournament.h"
#include "online/XZJSync.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Fills a settings file and an in-memory tournament with fixed content, then times two ways of
// turning that tournament into XML text. The settings are written first, through a data module
// published in DM, and the model objects follow in dependency order, because later ones link to
// earlier ones. WriteTournament is handed only the document, so module and tournament must both be
// filled and alive when it runs. Qt's writer walks a finished tree made by the same call. Each
// side reports the best of three runs, and their ratio ends the output.
constexpr int kPlayers = 2000;
constexpr int kEntries = 3000;
constexpr int kEvents = 8;
constexpr int kDrawsPerEvent = 8;
constexpr int kDrawSize = 32;
// The cap counts line rows as well as matches with two sides. A full draw takes 32 + 16 + 8 + 4 +
// 2 + 1 = 63 rows, so the first 63 of the 64 draws use 3969 and the last one gets 31 lines and no
// rounds.
constexpr int kMatches = 4000;
constexpr int kDays = 5;
constexpr int kCourts = 20;
constexpr int kSlotsPerDay = 8;

// A tournament file with only the settings tables, as the program's data module.
void OpenSettingsFile(const QString& file, TDM& module)
{
    TDBConnection::CreateDatabase(file, DatabasePassword());
    {
        // The connection lives only in this block, so it is gone before the module opens the same
        // file.
        TDBConnection c;
        c.Open(file, DatabasePassword());
        const TDBColumnDef id(QStringLiteral("id"), TFieldType::ftAutoInc);
        const TDBColumnDef name(QStringLiteral("name"), TFieldType::ftWideString, 50);
        // Value is declared with 20 characters, enough for the 16 of the time zone name written
        // below; the longer regulations text goes to the memo table.
        c.CreateTable(QStringLiteral("Settings"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideString, 20)});
        c.CreateTable(QStringLiteral("SettingsMemo"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideMemo)});
        c.CreateTable(QStringLiteral("SettingsFloat"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftFloat)});
    }
    module.SetTournamentFileName(file);
    module.Open();
    // The setting writers below take no module argument, so the global must point at the opened
    // module before the first of them. It refers to a local of main, which resets it before
    // returning.
    DM = &module;
    WriteSettingString(QStringLiteral("UniCode"), QStringLiteral("BENCH-2026"));
    WriteSettingString(QStringLiteral("TimeZone"), QStringLiteral("Europe/Amsterdam"));
    WriteSettingString(QStringLiteral("Location"), QStringLiteral("Park & Courts"));
    WriteSettingMemoString(QStringLiteral("Regulations"), QStringLiteral("Whites only\r\nBring balls"));
    WriteSettingFloat(QStringLiteral("StartEntry"), EncodeDate(2026, 4, 1));
    WriteSettingFloat(QStringLiteral("FinalEntry"), EncodeDate(2026, 4, 20));
}

void BuildTournament(TTournament& t)
{
    t.FSport = 1;
    TTournamentInformation* info = t.TournamentInformations->Add();
    info->FID = 1;
    info->FTournamentName = QStringLiteral("Benchmark Open");
    t.TournamentInformation = info;
    // One counter numbers everything from the days onwards, across all lists, so no two of those
    // objects share an ID.
    int id = 0;

    // The slot count is set before any day is added, because the loop below fills slots 0 to 7 of
    // each day without creating them. Their times run from 9:00 to 16:00.
    t.TournamentDays->SetNrOfTimesPerDay(kSlotsPerDay);
    std::vector<TTournamentDay*> days;
    for (int d = 0; d < kDays; ++d) {
        TTournamentDay* day = t.TournamentDays->Add();
        day->FID = ++id;
        day->FDate = EncodeDate(2026, 5, 1 + d);
        for (int s = 0; s < kSlotsPerDay; ++s)
            day->FTournamentTimes->GetItem(s)->FTime = EncodeTime(9 + s, 0, 0, 0);
        days.push_back(day);
    }
    TLocation* location = t.Locations->Add();
    location->FID = ++id;
    location->FName = QStringLiteral("Centre");
    std::vector<TCourt*> courts;
    for (int c = 0; c < kCourts; ++c) {
        TCourt* court = t.Courts->Add();
        court->FID = ++id;
        court->FName = QStringLiteral("Court %1").arg(c + 1);
        court->FSortOrder = c + 1;
        court->SetLocation(location);
        courts.push_back(court);
    }
    std::vector<TClub*> clubs;
    for (int c = 0; c < 50; ++c) {
        TClub* club = t.Clubs->Add();
        club->FID = ++id;
        // The ampersand and quotes here, and the non-ASCII letter in the city, make both writers
        // deal with escaping and with characters longer than one byte in UTF-8.
        club->FName = QStringLiteral("Club \"%1\" & Sons").arg(c);
        club->FCity = QStringLiteral("M\u00fcnster");
        clubs.push_back(club);
    }
    std::vector<TPlayer*> players;
    for (int p = 0; p < kPlayers; ++p) {
        TPlayer* player = t.Players->Add();
        player->FID = ++id;
        player->FName = QStringLiteral("O'Brien-%1").arg(p);
        player->FFirstName = QStringLiteral("J\u00f6rg");
        player->FMemberID = QString::number(10000000 + p);
        player->FGender = 1 + p % 2;
        player->FRanking1 = p % 300;
        // The day stays within 1 to 28, so every combination of year, month and day is a valid
        // date, February included.
        player->FDateOfBirth = EncodeDate(1990 + p % 20, 1 + p % 12, 1 + p % 28);
        player->SetClub(clubs[size_t(p % 50)]);
        players.push_back(player);
    }
    std::vector<TEvent*> events;
    std::vector<TStage*> stages;
    for (int e = 0; e < kEvents; ++e) {
        TEvent* event = t.Events->Add();
        event->FID = ++id;
        event->FName = QStringLiteral("Event %1").arg(e + 1);
        event->FEventType = 1 + e % 2;
        TStage* stage = t.Stages->Add();
        stage->FID = ++id;
        stage->FName = QStringLiteral("Main Draw");
        stage->FStageType = stMainDraw;
        stage->SetEvent(event);
        events.push_back(event);
        stages.push_back(stage);
    }
    std::vector<std::vector<TEntry*>> entriesOf(kEvents);
    for (int i = 0; i < kEntries; ++i) {
        const int e = i % kEvents;
        TEntry* entry = t.Entries->Add();
        entry->FID = ++id;
        entry->SetEvent(events[size_t(e)]);
        entry->SetPlayer1(players[size_t(i % kPlayers)]);
        // Events with an odd e have type 2 and get a second player seven places further on. The
        // modulo wraps the index: entry 1995 pairs player 1995 with player 2.
        if (events[size_t(e)]->FEventType == 2)
            entry->SetPlayer2(players[size_t((i + 7) % kPlayers)]);
        TStageEntry* se = t.StageEntries->Add();
        se->FID = ++id;
        se->SetEntry(entry);
        se->SetStage(stages[size_t(e)]);
        entriesOf[size_t(e)].push_back(entry);
    }
    std::vector<TMatch*> playable;
    int matches = 0;
    for (int e = 0; e < kEvents; ++e)
        for (int d = 0; d < kDrawsPerEvent; ++d) {
            TDraw* draw = t.Draws->Add();
            draw->FID = ++id;
            draw->FName = QStringLiteral("Group %1").arg(d + 1);
            draw->FDrawType = dtElimination;
            draw->FDrawSize = kDrawSize;
            draw->SetEvent(events[size_t(e)]);
            draw->SetStage(stages[size_t(e)]);
            // The rows of a knock-out of 32 lines, round by round from the lines to the final.
            std::vector<TMatch*> round;
            // Line rows are numbered 6001 to 6032, one level above the first round at 5001. The
            // cap is tested on each row, so a draw can stop partway through its lines.
            for (int line = 0; line < kDrawSize && matches < kMatches; ++line, ++matches) {
                TMatch* m = t.Matches->Add();
                m->FID = ++id;
                m->FPlanning = 6000 + line + 1;
                m->SetDraw(draw);
                const std::vector<TEntry*>& entries = entriesOf[size_t(e)];
                // Each event has 3000 / 8 = 375 entries and its draws ask for at most index 7 * 32
                // + 31 = 255, so no entry appears on two lines of an event. The modulo matters
                // only if the constants change.
                m->SetEntry(entries[size_t((d * kDrawSize + line) % int(entries.size()))]);
                round.push_back(m);
            }
            // Each pass pairs the rows of the previous one, 32 to 16 and on down to 1. When the
            // cap has been reached, next stays empty and the size test ends the loop.
            for (int r = 5; r >= 1 && round.size() >= 2; --r) {
                std::vector<TMatch*> next;
                for (size_t i = 0; i + 1 < round.size() && matches < kMatches; i += 2, ++matches) {
                    TMatch* m = t.Matches->Add();
                    m->FID = ++id;
                    // The thousands give the level and the rest the position from 1: at r = 5 the
                    // rows i = 2 and 3 feed 5002. The final is 1001, named Round 5 by 6 - r.
                    m->FPlanning = r * 1000 + int(i / 2) + 1;
                    m->SetDraw(draw);
                    // The link is kept in both directions: a match knows its two sources, and each
                    // source knows where its winner goes. Change both sides together.
                    m->FSource1 = round[i];
                    m->FSource2 = round[i + 1];
                    round[i]->FWinnerTo = m;
                    round[i + 1]->FWinnerTo = m;
                    m->FRoundName = QStringLiteral("Round %1").arg(6 - r);
                    playable.push_back(m);
                    next.push_back(m);
                }
                round = next;
            }
        }
    // A five-day order of play on every court, one match per court and round.
    std::vector<TOrderOfPlay*> oops;
    for (TTournamentDay* day : days) {
        TOrderOfPlay* oop = t.OrderOfPlays->Add();
        oop->FID = ++id;
        oop->FTournamentDay = day;
        oop->FNumRounds = 0;
        for (TCourt* court : courts)
            oop->FCourts->Add(court);
        oops.push_back(oop);
    }
    // Rounded up so that i / perDay never runs past the last day: 1953 matches give 391 a day, and
    // the fifth day takes the remaining 389.
    const size_t perDay = (playable.size() + kDays - 1) / kDays;
    for (size_t i = 0; i < playable.size(); ++i) {
        TOrderOfPlay* oop = oops[i / perDay];
        const int cell = int(i % perDay);
        // Courts fill first, then rounds, both counted from 1: cell 45 is round 3 on court 6,
        // stored below as planning 3006.
        const int roundNr = cell / kCourts + 1, courtNr = cell % kCourts + 1;
        oop->FNumRounds = std::max(oop->FNumRounds, roundNr);
        TMatch* m = playable[i];
        // With 391 matches on 20 courts a day has 20 rounds, which at one hour each would run past
        // midnight. The cap keeps the hour valid by giving round 11 and later 19:00.
        m->FPlayTime = oop->FTournamentDay->FDate + EncodeTime(9 + std::min(roundNr - 1, 10), 0, 0, 0);
        m->SetCourt(courts[size_t(courtNr - 1)]);
        TOrderOfPlayItem* item = t.OrderOfPlayItems->Add();
        item->FID = ++id;
        item->FPlanning = roundNr * 1000 + courtNr;
        item->SetOrderOfPlay(oop);
        item->SetMatch(m);
    }
}

// The same tree through Qt's writer: elements, attributes and texts as our document holds them.
void WriteNode(QXmlStreamWriter& w, const TXMLNode* node)
{
    w.writeStartElement(node->Name());
    for (int i = 0; i < node->Attributes().Count(); ++i)
        w.writeAttribute(node->Attributes().Items(i)->Name(), node->Attributes().Items(i)->Value());
    // Text is written only for nodes without children; text on a node that has children is not
    // passed on. Attributes must come before either, while the start tag is still open.
    if (node->Nodes().Count() == 0)
        w.writeCharacters(node->Text());
    for (const TXMLNode* child : node->Nodes())
        WriteNode(w, child);
    w.writeEndElement();
}

template <class F> double BestSeconds(int runs, F f)
{
    double best = 1e100;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        // The minimum is kept because other activity on the machine can only lengthen a run. f is
        // called several times and must give the same result each time.
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

int CountNodes(const TXMLNode* node)
{
    int n = 1;
    for (const TXMLNode* child : node->Nodes())
        n += CountNodes(child);
    return n;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the module, so it is destroyed after it and the directory is removed last.
    QTemporaryDir dir;
    TDM module;
    OpenSettingsFile(dir.filePath(QStringLiteral("bench.zj")), module);
    TTournament t;
    BuildTournament(t);
    SetPublishPlatform(TPublishPlatform{1920, 1080, QStringLiteral("Benchmark")});
    std::printf("tournament: %d players, %d entries, %d draws, %d matches, %d orders of play on %d courts\n",
                t.Players->Count(), t.Entries->Count(), t.Draws->Count(), t.Matches->Count(), t.OrderOfPlays->Count(),
                t.Courts->Count());

    QString ours;
    int nodes = 0;
    const double oursSec = BestSeconds(3, [&] {
        TXZJSync sync(QStringLiteral("PUBLISHTOURNAMENT"));
        WriteTournament(sync, 0);
        ours = sync.AsUnicodeString();
        nodes = CountNodes(sync.XmlRoot());
    });

    // Built once outside the clock, so the Qt side pays only for writing text, while the other
    // side builds its document anew in every run.
    TXZJSync tree(QStringLiteral("PUBLISHTOURNAMENT"));
    WriteTournament(tree, 0);
    QString qt;
    const double qtSec = BestSeconds(3, [&] {
        // The writer appends to the string, so without this the second and third runs would add to
        // the first run's text.
        qt.clear();
        QXmlStreamWriter w(&qt);
        w.writeStartDocument();
        WriteNode(w, tree.XmlRoot());
        w.writeEndDocument();
    });

    const double mb = ours.toUtf8().size() / 1e6;
    std::printf("document: %d elements, %.1f MB UTF-8\n", nodes, mb);
    std::printf("WriteTournament + AsUnicodeString %8.3f s\n", oursSec);
    std::printf("QXmlStreamWriter, same tree       %8.3f s  (%.1f MB UTF-8)\n", qtSec, qt.toUtf8().size() / 1e6);
    std::printf("ratio: %.2f (aim: 3 or less)\n", oursSec / qtSec);
    // Cleared while the module still exists, so the global does not point at a destroyed object
    // during the teardown of main's locals.
    DM = nullptr;
    return 0;
}
