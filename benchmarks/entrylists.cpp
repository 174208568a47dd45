// Time to write the entry-list workbook of 3,000 entries in 40 stages (half of them doubles) with the name,
// ranking, club and availability fields and a grid of 7 days of 12 slots, against writing as many plain
// number cells through the same sheet writer. The ratio shows what the styled grid cells and the field
// look-ups cost over the writer itself.
#include "model/OrvaneTournament.h"
#include "platform/sheet/XlsxWriter.h"
#include "reports/lists/entries/PrintEntries.h"

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr int KStages = 40;
constexpr int KEntriesPerStage = 75;
constexpr int KDays = 7;
constexpr int KSlots = 12;

struct TEntryBench {
    QList<TStage*> Stages;
    QList<TPrintColumn> Fields;
    long long Cells = 0;
};

void Fill(TTournament& t, TEntryBench& f)
{
    std::mt19937 random(20261215);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    t.TournamentDays->SetNrOfTimesPerDay(KSlots);
    for (int d = 0; d < KDays; ++d) {
        TTournamentDay* day = t.TournamentDays->Add();
        day->FDate = EncodeDate(2026, 6, 1 + d);
        for (int s = 0; s < KSlots; ++s)
            day->FTournamentTimes->GetItem(s)->FTime = EncodeTime(8 + s, 0, 0, 0);
    }
    TClub* club = t.Clubs->Add();
    club->FName = QStringLiteral("TC Bench");
    const auto player = [&](int n) {
        TPlayer* p = t.Players->Add();
        p->FName = QStringLiteral("Name%1").arg(pick(5000));
        p->FFirstName = QStringLiteral("First%1").arg(n);
        p->SetClub(club);
        // Away for a random hour on a random day, as players tell the desk.
        TAvailability* a = t.Availabilities->Add();
        a->FObjectType = 1;
        a->FDate = EncodeDate(2026, 6, 1 + pick(KDays));
        const int hour = 8 + pick(KSlots);
        for (int q = hour * 4; q < hour * 4 + 4; ++q)
            a->AvailabilityBits.Set(q);
        p->FAvailability->Add(a);
        return p;
    };
    for (const TPrintColumn& c : OfferedEntryColumns(t))
        if (c.ColumnID == 4 || c.ColumnID == 11 || c.ColumnID == 15 || c.ColumnID == 299)
            f.Fields << c;
    const int gridCells = KDays * KSlots;
    for (int s = 0; s < KStages; ++s) {
        const bool doubles = s % 2 == 1;
        TEvent* event = t.Events->Add();
        event->FName = QStringLiteral("Event %1").arg(s + 1);
        event->FEventType = doubles ? gtDoubles : gtSingles;
        TStage* stage = t.Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stMainDraw;
        stage->FName = QStringLiteral("Main Draw");
        for (int e = 0; e < KEntriesPerStage; ++e) {
            TEntry* entry = t.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player(e));
            if (doubles)
                entry->SetPlayer2(player(e));
            TStageEntry* se = t.StageEntries->Add();
            se->SetEntry(entry);
            se->SetStage(stage);
        }
        f.Stages << stage;
        // Title rows and headings, the grid's headings, then per entry the number, the fields and the grid.
        const int players = doubles ? 2 : 1;
        f.Cells += 4 + f.Fields.size() + KDays + gridCells;
        f.Cells += KEntriesPerStage * (1 + f.Fields.size() + (players - 1) * 3 + players * gridCells);
    }
}

double Seconds(const std::chrono::steady_clock::time_point& begin)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace

int main()
{
    QTemporaryDir dir;
    TTournament tournament;
    TEntryBench fixture;
    Fill(tournament, fixture);

    auto begin = std::chrono::steady_clock::now();
    WriteEntriesWorkbook(dir.filePath(QStringLiteral("entries.xlsx")), tournament, fixture.Stages, fixture.Fields, 0);
    const double entries = Seconds(begin);

    begin = std::chrono::steady_clock::now();
    {
        TXlsxWriter book(dir.filePath(QStringLiteral("plain.xlsx")));
        const long long perSheet = fixture.Cells / KStages + 1;
        const int columns = 4 + KDays * KSlots;
        for (int s = 0; s < KStages; ++s) {
            const int sheet = book.AddSheet(QStringLiteral("Sheet %1").arg(s + 1));
            for (long long c = 0; c < perSheet; ++c)
                book.WriteNumber(sheet, int(c / columns), int(c % columns), double(c));
        }
        book.Save();
    }
    const double plain = Seconds(begin);

    std::printf("entry workbook: %lld cells in %d stages\n", fixture.Cells, KStages);
    std::printf("entry workbook: %.0f cells/s\n", fixture.Cells / entries);
    std::printf("plain cells:    %.0f cells/s\n", fixture.Cells / plain);
    std::printf("ratio (entry workbook time / plain time): %.2f\n", entries / plain);
    return 0;
}
