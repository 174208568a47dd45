// The entries import's writing: 2,000 sheet rows applied to a tournament of 20 events and 1,000 players
// through ImportEntryRows, as the wizard's last page runs it (every other row finds its player by member id
// and updates it, the others make a new one; each row pays and enters one event by name, some into clubs
// the tournament does not have yet). Beside it, in the same run on a fresh copy of the same file, the same
// model changes queued in one model transaction and committed in one file transaction, with every player,
// club and event already in hand: what storing the rows costs at the least. Prints both times, the ratio and
// the rows each left in the file (they must agree, or the program ends).
#include "benchmarks/support/OldTournamentFile.h"
#include "benchmarks/support/OpenTournament.h"
#include "database/Datamod.h"
#include "exchange/imports/entries/EntryWriter.h"
#include "model/OrvaneTournament.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/finance/Finance.h"
#include "model/players/Clubs.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/system/Services.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using bench_files::FreshCopy;
using bench_files::TOpenTournament;

namespace {
constexpr int Events = 20;
constexpr int StoredPlayers = 1000;
constexpr int Rows = 2000;
constexpr int StoredClubs = 20;
constexpr int RowClubs = 40; // the rows name twice as many clubs as the file has
constexpr int Runs = 3;

// Any question would stop the import on a user's screen: the workload asks none, and the figures are void
// when it does.
class TCountingPrompter : public IPrompter {
  public:
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        ++Asked;
        return (buttons & mbYes) ? mrYes : mrOk;
    }
    int Asked = 0;
};

QString EventName(int e)
{
    return e < Events / 2 ? QStringLiteral("Men's Singles %1").arg(e + 1)
                          : QStringLiteral("Women's Singles %1").arg(e + 1 - Events / 2);
}
int EventOfRow(int row) { return row % Events; }
bool RowIsMan(int row) { return EventOfRow(row) < Events / 2; }
// Even rows are the stored players, odd rows new ones.
QString MemberID(int row)
{
    return row % 2 == 0 ? QStringLiteral("M%1").arg(row / 2, 4, 10, QLatin1Char('0'))
                        : QStringLiteral("N%1").arg(row / 2, 4, 10, QLatin1Char('0'));
}
QString ClubName(int c) { return QStringLiteral("Club %1").arg(c + 1); }

// The file the runs copy: the events with their stages, half the clubs and the stored players.
void MakeTemplate(const QString& file)
{
    bench_files::MakeEmptyTournamentFile(file);
    TDM module;
    module.SetTournamentFileName(file);
    module.Open();
    DM = &module;
    module.ConnectDB();
    {
        auto t = std::make_unique<TTournament>();
        t->FOnCommitTransaction = [&module] { module.CommitTransaction(); };
        TOrvaneTransaction& tr = *t->Transaction();
        module.ADOConnection1.BeginTrans();
        tr.BeginTransaction();
        for (int e = 0; e < Events; ++e) {
            TEvent* event = t->Events->Add();
            event->FName = EventName(e);
            event->FGender = e < Events / 2 ? gdMen : gdWomen;
            event->FEventType = gtSingles;
            event->Save();
            event->CheckStages();
        }
        std::vector<TClub*> clubs;
        for (int c = 0; c < StoredClubs; ++c) {
            clubs.push_back(t->Clubs->Add());
            clubs.back()->FName = ClubName(c);
            clubs.back()->Save();
        }
        for (int p = 0; p < StoredPlayers; ++p) {
            const int row = 2 * p;
            TPlayer* player = t->Players->Add();
            player->SetMemberID(MemberID(row));
            player->SetName(QStringLiteral("Stored%1").arg(p));
            player->SetFirstName(QStringLiteral("First%1").arg(p));
            player->FGender = RowIsMan(row) ? 1 : 2;
            player->SetClub(clubs[size_t(p % StoredClubs)]);
            player->CopyToPlayersList();
            player->Save();
        }
        tr.Commit();
        module.ADOConnection1.CommitTrans();
    }
    module.Close();
    DM = nullptr;
}

// The sheet's rows as the reader leaves them, and the columns they were read from.
void MakeRows(TImportPlayers& rows, TEntryImportColumns& columns)
{
    for (int i = 0; i < Rows; ++i) {
        TImportPlayer* row = rows.Add();
        row->MemberID = MemberID(i);
        row->Name = i % 2 == 0 ? QStringLiteral("Stored%1").arg(i / 2) : QStringLiteral("New%1").arg(i / 2);
        row->FirstName = i % 2 == 0 ? QStringLiteral("First%1").arg(i / 2) : QStringLiteral("Given%1").arg(i / 2);
        row->Gender = RowIsMan(i) ? QStringLiteral("M") : QStringLiteral("F");
        row->Address = QStringLiteral("%1 High Street").arg(i + 1);
        row->City = QStringLiteral("Town %1").arg(i % 50);
        row->Email = QStringLiteral("player%1@example.org").arg(i);
        row->Club = ClubName(i % RowClubs);
        row->Ranking1 = i + 1;
        row->Event = EventName(EventOfRow(i));
        row->Paid = Currency::FromDouble(15);
        row->Seed = i % 25 == 0 ? QStringLiteral("%1").arg(i / 25 % 8 + 1) : QString();
    }
    columns = NoEntryImportColumns();
    int col = 0;
    for (TEntryImportField f : {eifMemberID, eifName, eifFirstName, eifGender, eifAddress, eifCity, eifEmail, eifClub,
                                eifRanking1, eifEvent, eifPaid, eifSeed})
        columns[size_t(f)] = col++;
}

// The same changes as the import makes for these rows, each record already in hand.
void QueueSameChanges(TTournament& t, const TImportPlayers& rows, const std::vector<TPlayer*>& stored,
                      const std::vector<TEvent*>& events, std::vector<TClub*>& clubs)
{
    for (int i = 0; i < rows.Count(); ++i) {
        const TImportPlayer& row = *rows.Items(i);
        const bool isNew = i % 2 == 1;
        TPlayer* player = isNew ? t.Players->Add() : stored[size_t(i / 2)];
        player->SetMemberID(row.MemberID);
        player->SetName(row.Name);
        player->SetFirstName(row.FirstName);
        player->FAddress = row.Address;
        player->FCity = row.City;
        player->FEmail = row.Email;
        if (player->FGender == 0)
            player->FGender = row.Gender == QLatin1String("M") ? 1 : 2;
        TPlayerLevelEntry* levels = t.PlayerLevelEntries->Add();
        levels->FLevelType = 1;
        levels->SetPlayer(player);
        TRatingEntry* ratings = t.RatingEntries->Add();
        ratings->FRatingType = 1;
        ratings->SetPlayer(player);
        TClub*& club = clubs[size_t(i % RowClubs)];
        if (!club) {
            club = t.Clubs->Add();
            club->FName = row.Club;
        }
        club->Save();
        player->SetClub(club);
        player->FRanking1 = row.Ranking1;
        player->FEntryDate = Now();
        player->CopyToPlayersList();
        player->Save();
        levels->Save();
        ratings->Save();

        TPayment* payment = t.Payments->Add();
        payment->SetPlayer(player);
        payment->FPaymentDate = Now();
        payment->FAmount = row.Paid;
        payment->FPaymentType = 1;
        payment->Save();

        TEntry* entry = t.Entries->Add();
        entry->SetEvent(events[size_t(EventOfRow(i))]);
        entry->SetPlayer1(player);
        entry->Save();
        TStageEntry* stageEntry = entry->SetToStageType(stMainDraw);
        ApplySeedText(row.Seed, stageEntry);
        stageEntry->Save();
        entry->FEntered = true;
        entry->Save();
    }
}

struct TRunCounts {
    int Players = 0, Clubs = 0, Entries = 0, StageEntries = 0, Payments = 0;
    bool operator==(const TRunCounts&) const = default;
};
TRunCounts CountRows(TOpenTournament& open)
{
    return {open.Count("player"), open.Count("club"), open.Count("entry"), open.Count("stageentry"),
            open.Count("payment")};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto prompter = std::make_shared<TCountingPrompter>();
    SetPrompter(prompter);
    QTemporaryDir dir;
    const QString templateFile = dir.filePath(QStringLiteral("template.zj"));
    const QString file = dir.filePath(QStringLiteral("run.zj"));
    MakeTemplate(templateFile);

    TImportPlayers rows;
    TEntryImportColumns columns;
    MakeRows(rows, columns);

    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double bestImport = 1e300, bestQueued = 1e300;
    TRunCounts imported, queued;
    TEntryImportCounts counts;
    for (int run = 0; run < Runs; ++run) {
        {
            FreshCopy(templateFile, file);
            TOpenTournament open(file);
            TEntryImportInput input;
            input.Rows = &rows;
            input.Columns = columns;
            const auto start = Clock::now();
            const bool done = ImportEntryRows(input, counts, [](int, const TEntryImportCounts&) {});
            bestImport = std::min(bestImport, seconds(Clock::now() - start));
            if (!done) {
                std::fprintf(stderr, "the import failed\n");
                return 1;
            }
            imported = CountRows(open);
        }
        {
            FreshCopy(templateFile, file);
            TOpenTournament open(file);
            TTournament& t = *open.T;
            // Everything the import looks up, looked up before the clock starts.
            std::vector<TPlayer*> stored;
            for (int p = 0; p < StoredPlayers; ++p)
                stored.push_back(t.Players->ItemByMemberID(MemberID(2 * p)));
            std::vector<TEvent*> events;
            for (int e = 0; e < Events; ++e)
                events.push_back(t.Events->ItemByName(EventName(e)));
            std::vector<TClub*> clubs(RowClubs, nullptr);
            for (int c = 0; c < StoredClubs; ++c)
                clubs[size_t(c)] = t.Clubs->FindName(ClubName(c));
            if (std::count(stored.begin(), stored.end(), nullptr) || std::count(events.begin(), events.end(), nullptr) ||
                std::count(clubs.begin(), clubs.begin() + StoredClubs, nullptr)) {
                std::fprintf(stderr, "the tournament file lacks a stored record\n");
                return 1;
            }
            const auto start = Clock::now();
            TOrvaneTransaction& tr = *t.Transaction();
            open.Module.ADOConnection1.BeginTrans();
            tr.BeginTransaction();
            QueueSameChanges(t, rows, stored, events, clubs);
            tr.PlayerListType = pltImport;
            tr.Commit();
            open.Module.ADOConnection1.CommitTrans();
            bestQueued = std::min(bestQueued, seconds(Clock::now() - start));
            queued = CountRows(open);
        }
    }
    std::printf("entries import: %d rows (%d players updated, %d added) into %d events, best of %d runs\n", Rows,
                counts.Updated, counts.Added, Events, Runs);
    std::printf("  import (ImportEntryRows, one transaction): %8.3f s\n", bestImport);
    std::printf("  same queued saves committed alone:         %8.3f s\n", bestQueued);
    std::printf("  ratio import / saves alone:                %8.2f\n", bestImport / bestQueued);
    std::printf("  rows in the file after each: players %d/%d, clubs %d/%d, entries %d/%d, stage entries %d/%d, "
                "payments %d/%d\n",
                imported.Players, queued.Players, imported.Clubs, queued.Clubs, imported.Entries, queued.Entries,
                imported.StageEntries, queued.StageEntries, imported.Payments, queued.Payments);
    if (!(imported == queued) || prompter->Asked != 0) {
        std::fprintf(stderr, "the two runs did not store the same rows, or a question was asked\n");
        return 1;
    }
    return 0;
}
