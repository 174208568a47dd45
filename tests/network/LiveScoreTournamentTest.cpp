// The live-score tournament: its court list (finding courts, loading a folder of court files, the lock
// order), its devices, its packet numbering and its own file.
#include "network/LivescoreTournament.h"
#include "LiveScoreCourtFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace ZJCommon;
using namespace LiveScoreFixture;

namespace {

// Both courts share ID 5, so a lookup by ID must settle on the court added first, while code and
// match lookups tell the two apart.
TEST(LiveScoreCourts, CourtsAreFoundByIDExactCodeAndMatch)
{
    TCourts courts;
    TCourt* first = courts.Add();
    first->FID = 5;
    first->FCode = QStringLiteral("c1");
    first->FMatchID = 40;
    TCourt* second = courts.Add();
    second->FID = 5;
    second->FCode = QStringLiteral("C2");
    second->FMatchID = 41;
    EXPECT_EQ(courts.FindCourt(5), first);
    EXPECT_EQ(courts.FindCourt(6), nullptr);
    // Codes compare case-sensitively: "c1" is stored, so "C1" finds nothing.
    EXPECT_EQ(courts.FindCourt(QStringLiteral("C1")), nullptr);
    EXPECT_EQ(courts.FindCourt(QStringLiteral("c1")), first);
    EXPECT_EQ(courts.FindCourt(QStringLiteral("C2")), second);
    EXPECT_EQ(courts.FindMatch(41), second);
    EXPECT_EQ(courts.FindMatch(42), nullptr);
    // A cleared court (match -1) is not the court of an unstored match (ID -1).
    second->Clear();
    EXPECT_EQ(second->FMatchID, -1);
    EXPECT_EQ(courts.FindMatch(-1), nullptr);
    // Match 0 counts as no match too, so a court that really holds 0 must still not be returned.
    first->FMatchID = 0;
    EXPECT_EQ(courts.FindMatch(0), nullptr);
}

TEST(LiveScoreCourts, SetCourtCopiesTheWholeCourt)
{
    TCourts courts;
    // The file name stays with the list's own court: SetCourt replaces the content but must leave
    // "kept.xml" in place.
    courts.Add()->FileName = QStringLiteral("kept.xml");
    TCourt source;
    FillCourt(source);
    courts.SetCourt(0, source);
    TCourt& copy = *courts.GetCourt(0);
    ExpectSameCourt(source, copy);
    EXPECT_EQ(copy.FGameFormat, source.FGameFormat);
    EXPECT_EQ(copy.FileName, QStringLiteral("kept.xml"));
    // A deep copy: the source's sets are not shared.
    source.FSets.Clear();
    EXPECT_EQ(copy.FSets.Count(), 3);
}

// Writes a court that can be recognised after loading: the code follows the ID, so ID 2 gives
// "C2", and a test can tell from FID which file a court came from.
void WriteCourtFile(const QString& path, int id)
{
    TCourt court;
    court.FID = id;
    court.FCode = QStringLiteral("C%1").arg(id);
    court.SaveToXMLFile(path);
}

TEST(LiveScoreCourts, LoadFromPathMakesACourtOfEveryXmlFileInNameOrder)
{
    QTemporaryDir dir;
    // This file is written before a.xml, so the order of creation (2, 1) is the reverse of the
    // expected order by name (1, 2). Its upper-case extension must be accepted as well.
    WriteCourtFile(dir.filePath(QStringLiteral("b.XML")), 2);
    WriteCourtFile(dir.filePath(QStringLiteral("a.xml")), 1);
    // The content is a complete court; only the extension keeps this file out of the list.
    WriteCourtFile(dir.filePath(QStringLiteral("c.txt")), 3);
    QDir().mkpath(dir.filePath(QStringLiteral("sub")));
    // Subfolders are not searched, so court 4 must not turn up.
    WriteCourtFile(dir.filePath(QStringLiteral("sub/d.xml")), 4);
    TCourts courts;
    // Loading replaces the list rather than adding to it: with court 99 kept, the count below
    // would be 3 instead of 2.
    courts.Add()->FID = 99;
    courts.LoadFromPath(dir.path());
    ASSERT_EQ(courts.Count(), 2);
    EXPECT_EQ(courts.GetCourt(0)->FID, 1);
    EXPECT_EQ(courts.GetCourt(1)->FID, 2);
    EXPECT_EQ(courts.GetCourt(1)->FileName, dir.filePath(QStringLiteral("b.XML")));
}

TEST(LiveScoreCourts, LockingWithCourtsHoldsEveryCourtUntilUnlocked)
{
    TCourts courts;
    for (int i = 0; i < 3; ++i)
        courts.Add()->FID = i;
    // The tries run on another thread because one made by the thread that holds the locks would
    // not show whether others are shut out. The get() waits for the result, so no try overlaps the
    // next Lock or Unlock.
    auto othersCanLock = [&] {
        // Another thread tries each court; it releases what it took.
        return std::async(std::launch::async,
                          [&] {
                              int taken = 0;
                              for (TCourt* court : courts)
                                  if (court->TryLock()) {
                                      ++taken;
                                      // Each court is given back at once, so the probe leaves the
                                      // locks as it found them and the later Lock(true) does not
                                      // have to wait for it.
                                      court->Unlock();
                                  }
                              return taken;
                          })
            .get();
    };
    // With false the courts themselves stay free and the probe gets all 3; with true it gets 0.
    // Lock and Unlock are called with the same flag, so that courts are released exactly when they
    // were taken.
    courts.Lock(false);
    EXPECT_EQ(othersCanLock(), 3);
    courts.Unlock(false);
    courts.Lock(true);
    EXPECT_EQ(othersCanLock(), 0);
    courts.Unlock(true);
    EXPECT_EQ(othersCanLock(), 3);
}

TEST(LiveScoreCourts, SavingTheTournamentWaitsForACourtInUse)
{
    QTemporaryDir dir;
    TTournament tournament;
    tournament.Courts().Add()->FID = 1;
    TCourt* busy = tournament.Courts().Add();
    busy->FID = 2;
    // The court is locked before the saver thread starts, so the save cannot complete ahead of the
    // checks below.
    busy->Lock();
    // Atomic because the saver thread writes it while the test thread reads it before the join.
    std::atomic<bool> saved{false};
    std::thread saver([&] {
        tournament.SaveToFile(dir.filePath(QStringLiteral("t.lst")));
        // Set only after SaveToFile has returned, so false means that the save is still under way
        // or has not begun.
        saved = true;
    });
    // The saver takes the courts in index order: it holds the first while it waits for the busy second.
    auto firstHeldElsewhere = [&] {
        return std::async(std::launch::async,
                          [&] {
                              TCourt* first = tournament.Courts().GetCourt(0);
                              // A failed try means that the saver has the first court, as the
                              // probes run one after another and nothing else locks it. A
                              // successful try is undone at once so that the saver can go on.
                              if (!first->TryLock())
                                  return true;
                              first->Unlock();
                              return false;
                          })
            .get();
    };
    QElapsedTimer waited;
    waited.start();
    bool held = false;
    // Polls until the saver has reached the busy court. The limit of 10000 ms turns a saver that
    // never locks the first court into a failed check instead of an endless loop.
    while (!(held = firstHeldElsewhere()) && waited.elapsed() < 10000)
        std::this_thread::yield();
    // These checks must not end the test early: leaving while the saver thread is still joinable
    // would call std::terminate.
    EXPECT_TRUE(held);
    EXPECT_FALSE(saved);
    // The unlock has to precede the join; otherwise the join would wait for a save that is itself
    // waiting for this court.
    busy->Unlock();
    saver.join();
    EXPECT_TRUE(saved);
}

TEST(LiveScoreTournament, PacketNumbersCountUpPerMatchAndSurviveThePacketFile)
{
    QTemporaryDir dir;
    const QString packets = dir.filePath(QStringLiteral("packets.txt"));
    TTournament tournament;
    TCourt court;
    court.FMatchID = 12;
    // The old value 77 must be overwritten, since the number comes from the tournament's list and
    // not from the court. Match 12 gets 0, then 1, and match 13 starts at 0 on its own.
    court.FPacketID = 77;
    tournament.UpdatePacketID(court);
    EXPECT_EQ(court.FPacketID, 0);
    tournament.UpdatePacketID(court);
    EXPECT_EQ(court.FPacketID, 1);
    TCourt other;
    other.FMatchID = 13;
    tournament.UpdatePacketID(other);
    EXPECT_EQ(other.FPacketID, 0);
    // A court without a match takes no number: its 5 stays, both in a new court and with match -1.
    TCourt none;
    none.FPacketID = 5;
    tournament.UpdatePacketID(none);
    EXPECT_EQ(none.FPacketID, 5);
    none.FMatchID = -1;
    tournament.UpdatePacketID(none);
    EXPECT_EQ(none.FPacketID, 5);

    tournament.PacketIDList().SaveToFile(packets);
    TTournament restarted;
    // The list holds the last number used for each match. Match 12 ended at 1, so the restarted
    // tournament continues with 2; without the file it would begin at 0 again.
    restarted.PacketIDList().LoadFromFile(packets);
    restarted.UpdatePacketID(court);
    EXPECT_EQ(court.FPacketID, 2);
}

TEST(LiveScoreTournament, TheTournamentFileKeepsItsPropertiesAndCourtsWithTheirSets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tournament.lst"));
    TTournament tournament;
    // The & and < are markup characters in XML, so the name comes back unchanged only if it is
    // escaped on saving.
    tournament.FName = QStringLiteral("Spring Open & <Co>");
    tournament.FSportID = 2;
    tournament.FCode = QStringLiteral("SO");
    tournament.FLinkCode = QStringLiteral("L1");
    tournament.FID = QStringLiteral("4711");
    tournament.FEnabled = true;
    FillCourt(*tournament.Courts().Add());
    TCourt* second = tournament.Courts().Add();
    second->FID = 8;
    second->FDefaultDeviceCode = QStringLiteral("DEF");
    second->FPublishToInternet = false;
    second->FLocalStartTime = Time(2, 3, 4);
    second->FTripleServiceOrder = QStringLiteral("11,21,12,22,13,23");
    tournament.SaveToFile(path);

    TTournament loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.FileName, path);
    EXPECT_EQ(loaded.FName, tournament.FName);
    EXPECT_EQ(loaded.FSportID, 2);
    EXPECT_EQ(loaded.FCode, QStringLiteral("SO"));
    EXPECT_EQ(loaded.FLinkCode, QStringLiteral("L1"));
    EXPECT_EQ(loaded.FID, QStringLiteral("4711"));
    EXPECT_TRUE(loaded.FEnabled);
    // An assertion that stops the test, because the code below dereferences both courts.
    ASSERT_EQ(loaded.Courts().Count(), 2);
    TCourt& first = *loaded.Courts().GetCourt(0);
    TCourt& original = *tournament.Courts().GetCourt(0);
    // Server, receiver and the score settings are no published properties and stay at their defaults;
    // the scores' servers and court sides likewise.
    EXPECT_EQ(first.FService, 0);
    EXPECT_EQ(first.FBestOfSets, 3);
    // The unsaved values are filled in from the original, so that ExpectSameCourt can then compare
    // the whole court and any difference left is something the file lost.
    first.FService = original.FService;
    first.FReceiver = original.FReceiver;
    first.FBestOfSets = original.FBestOfSets;
    first.FSetFormat = original.FSetFormat;
    first.FLastSetFormat = original.FLastSetFormat;
    for (int s = 0; s < original.FSets.Count(); ++s)
        for (int g = 0; g < original.FSets.GetSet(s)->FGames.Count(); ++g)
            for (int k = 0; k < original.FSets.GetSet(s)->FGames.GetGame(g)->FScores.Count(); ++k) {
                // Walks both courts by the same set, game and score index. The bounds come from
                // the original, so the loaded court must have at least as many of each.
                const TScore* from = original.FSets.GetSet(s)->FGames.GetGame(g)->FScores.GetScore(k);
                TScore* to = first.FSets.GetSet(s)->FGames.GetGame(g)->FScores.GetScore(k);
                EXPECT_EQ(to->FService, 0);
                to->FService = from->FService;
                to->FReceiver = from->FReceiver;
                to->FRightPlayerTeam1 = from->FRightPlayerTeam1;
                to->FRightPlayerTeam2 = from->FRightPlayerTeam2;
            }
    ExpectSameCourt(original, first);
    const TCourt& other = *loaded.Courts().GetCourt(1);
    EXPECT_EQ(other.FID, 8);
    EXPECT_EQ(other.FDefaultDeviceCode, QStringLiteral("DEF"));
    EXPECT_FALSE(other.FPublishToInternet);
    // Compared as floating point, which allows the few last digits that a trip through text may
    // change.
    EXPECT_DOUBLE_EQ(other.FLocalStartTime, Time(2, 3, 4));
    EXPECT_EQ(other.FTripleServiceOrder, QStringLiteral("11,21,12,22,13,23"));

    // Save writes to the file it was loaded from.
    loaded.FName = QStringLiteral("Renamed");
    loaded.Save();
    // A third tournament reads the file afresh, so the new name can only have come from disk.
    TTournament again;
    again.LoadFromFile(path);
    EXPECT_EQ(again.FName, QStringLiteral("Renamed"));
}

TEST(LiveScoreTournament, AMissingOrDamagedFileClearsTheTournamentButKeepsItsLinkCode)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.lst"));
    {
        TTournament source;
        source.FName = QStringLiteral("Open");
        FillCourt(*source.Courts().Add());
        source.SaveToFile(good);
    }
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Three ways to fail: no file, XML that breaks off halfway through a good file, and
    // well-formed XML with a different root element.
    const struct {
        const char* name;
        QByteArray content; // empty: no file at all
    } cases[] = {
        {"missing.lst", QByteArray()},
        {"cut.lst", bytes.left(bytes.size() / 2)},
        {"other.lst", QByteArrayLiteral("<COURT/>")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = dir.filePath(QLatin1String(test.name));
        if (!test.content.isEmpty()) {
            // The file object closes at the end of this block, which puts the bytes on disk before
            // LoadFromFile reads them.
            QFile damaged(path);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write(test.content);
        }
        // Every case starts from a filled tournament, so a value that the failed load forgets to
        // clear shows up.
        TTournament tournament;
        tournament.FName = QStringLiteral("Before");
        tournament.FID = QStringLiteral("1");
        tournament.FCode = QStringLiteral("B");
        tournament.FSportID = 2;
        tournament.FLinkCode = QStringLiteral("LINK");
        tournament.FEnabled = true;
        tournament.Courts().Add();
        tournament.LoadFromFile(path);
        EXPECT_EQ(tournament.Courts().Count(), 0);
        EXPECT_TRUE(tournament.FName.isEmpty());
        EXPECT_TRUE(tournament.FID.isEmpty());
        EXPECT_TRUE(tournament.FCode.isEmpty());
        // The cleared sport is -1, not 0.
        EXPECT_EQ(tournament.FSportID, -1);
        EXPECT_EQ(tournament.FLinkCode, QStringLiteral("LINK"));
        EXPECT_TRUE(tournament.FEnabled);
        // The path is taken over even though the load failed.
        EXPECT_EQ(tournament.FileName, path);
    }
}

TEST(LiveScoreDevices, DevicesAreFoundByExactCodeAndCopied)
{
    TDevices devices;
    TDevice* first = devices.Add();
    first->FCode = QStringLiteral("dev");
    TDevice* second = devices.Add();
    second->FCode = QStringLiteral("DEV");
    // "dev" comes first in the list, so a comparison that ignored case would return the wrong
    // device here.
    EXPECT_EQ(devices.FindDevice(QStringLiteral("DEV")), second);
    EXPECT_EQ(devices.FindDevice(QStringLiteral("Dev")), nullptr);
    TDevice source;
    source.FIP = QStringLiteral("10.0.0.5");
    source.FName = QStringLiteral("Tablet");
    source.FCourtCode = QStringLiteral("C1");
    source.FState = 2;
    source.FPower = 1;
    source.FBattery = 3;
    source.FBatteryLife = 80;
    source.FCode = QStringLiteral("T1");
    // Overwrites the first device completely, its code included: "dev" becomes "T1". The numbers
    // 2, 1, 3 and 80 all differ, so two swapped fields would be noticed.
    devices.SetItem(0, source);
    const TDevice& copy = *devices.GetDevice(0);
    EXPECT_EQ(copy.FIP, source.FIP);
    EXPECT_EQ(copy.FName, source.FName);
    EXPECT_EQ(copy.FCourtCode, source.FCourtCode);
    EXPECT_EQ(copy.FState, 2);
    EXPECT_EQ(copy.FPower, 1);
    EXPECT_EQ(copy.FBattery, 3);
    EXPECT_EQ(copy.FBatteryLife, 80);
    EXPECT_EQ(copy.FCode, QStringLiteral("T1"));
}

} // namespace
