// Taking an online entries reply in: 2,000 entrant records, each with three event lines (two singles and one
// doubles line whose partner is the neighbouring entrant, so that a third of the lines are doubles), a
// payment and a day of availability, taken into a tournament of six singles and three doubles events that has
// no players yet, one record after the other and each record in a savepoint of its own inside the take-in's file
// transaction, committed at its end, as the entries wizard takes them. Beside it, in the same run on a fresh copy of the same file, the same players, entries
// and payments made directly through the model's add and save calls in one model transaction committed in
// one file transaction. Prints records per second of both, the ratio of the times and the rows each left in
// the file (players, entries and payments must agree, or the program ends). Beside the elapsed times it prints
// the processor time each took: on a machine busy with other work the elapsed ratio wanders, that one less.
#include "benchmarks/support/OldTournamentFile.h"
#include "benchmarks/support/OpenTournament.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "online/OnlineEntries.h"
#include "online/OnlineEntryTaking.h"
#include "platform/system/Services.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

using bench_files::FreshCopy;
using bench_files::TOpenTournament;

namespace {
// Must stay even: PartnerOf pairs 0 with 1, 2 with 3 and so on, so with an odd number the last
// entrant's doubles partner would be missing from the reply.
constexpr int Records = 2000;
// At least two are needed, or FirstSingles and SecondSingles would give an entrant the same event
// twice.
constexpr int SinglesEvents = 6;
constexpr int DoublesEvents = 3;
constexpr int Runs = 3;

// A question would stop the wizard on a user's screen: the workload asks none, and the figures are void when
// it does.
class TCountingPrompter : public IPrompter {
  public:
    // Answers at once so that the run can go on: Yes where the question offers it, OK otherwise.
    // The count in Asked then makes main end with 1, since a run that asked something did other
    // work than the one to be measured.
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        ++Asked;
        return (buttons & mbYes) ? mrYes : mrOk;
    }
    int Asked = 0;
};

// Pads the number to five digits, so 7 gives M00007. An entrant's own record and the partner's
// doubles line both take the ID from here, and that is how the two lines name the same person.
QString MemberID(int i)
{
    return QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0'));
}
QString LastName(int i)
{
    return QStringLiteral("Player%1").arg(i);
}
QString FirstName(int i)
{
    return QStringLiteral("Given%1").arg(i);
}
// MakeTemplate stores these codes as the events' FForeignID, the reply sends them as RemoteCode
// and main looks the events up by them, so all three must go through this function and
// DoublesCode.
QString SinglesCode(int e)
{
    return QStringLiteral("S%1").arg(e);
}
QString DoublesCode(int e)
{
    return QStringLiteral("D%1").arg(e);
}
int FirstSingles(int i)
{
    return i % SinglesEvents;
}
// The event after the first one, wrapping round: entrant 5 gets 5 from FirstSingles and 0 from
// here.
int SecondSingles(int i)
{
    return (i + 1) % SinglesEvents;
}
// Halving first gives both partners the same number and so the same event: 6 and 7 both become 3,
// which is event 0, while 8 and 9 become 4, event 1.
int DoublesOf(int i)
{
    return (i / 2) % DoublesEvents;
}
// Flips the lowest bit, so 6 gives 7 and 7 gives 6. Applying it twice returns the same entrant,
// which keeps the pairs mutual.
int PartnerOf(int i)
{
    return i ^ 1;
}
// Forty different names, shared by the entrants in turn. MakeDirectly keeps its clubs in a list of
// the same length with the same remainder, so the two numbers must change together.
QString ClubName(int i)
{
    return QStringLiteral("Club %1").arg(i % 40);
}
// A text of 32 to 39 zeros followed by eight ones, so its length varies from 40 to 47. Entrant 3
// gets 35 zeros and then the ones, 43 characters in all.
QString Unavailable(int i)
{
    return QString(32 + i % 8, u'0') + QString(8, u'1');
}

// The value goes into the XML as it stands, without escaping, so callers may pass only text free
// of markup characters such as & and <.
QString Item(const char* id, const char* type, const QString& value)
{
    return QStringLiteral(R"(<ITEM ID="%1" TYPE="%2">%3</ITEM>)").arg(QLatin1String(id), QLatin1String(type), value);
}
// Month and day are written without a leading zero, and the time of day is fixed at midnight.
QString Date(const char* id, int y, int m, int d)
{
    return QStringLiteral(
               R"(<ITEM ID="%1" TYPE="DateTime"><DATETIME Y="%2" MM="%3" D="%4" H="0" M="0" S="0" MS="0"/></ITEM>)")
        .arg(QLatin1String(id))
        .arg(y)
        .arg(m)
        .arg(d);
}

QString MakeReply()
{
    QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML><GROUP ID="Result">)");
    for (int i = 0; i < Records; ++i) {
        const int partner = PartnerOf(i);
        xml += QStringLiteral(R"(<GROUP ID="Entry">)");
        // MakeDirectly repeats these formulas for its players, so a change here belongs there too.
        // Days stop at 28 so that each month can hold them: entrant 30 is born on day 3 of month 7
        // in 1980.
        xml += Item("OnlineEntryID", "Integer", QString::number(10000 + i)) + Item("MemberID", "String", MemberID(i)) +
               Item("LastName", "String", LastName(i)) + Item("FirstName", "String", FirstName(i)) +
               Item("Email", "String", QStringLiteral("p%1@example.org").arg(i)) + Item("GenderID", "Integer", "1") +
               Date("DOB", 1980 + i % 30, 1 + i % 12, 1 + i % 28) + Date("EntryDate", 2026, 4, 1 + i % 28) +
               Item("Club", "String", ClubName(i));
        xml += QStringLiteral(R"(<GROUP ID="Events">)");
        for (int e : {FirstSingles(i), SecondSingles(i)})
            xml += QStringLiteral(R"(<GROUP ID="Event">)") + Item("RemoteCode", "String", SinglesCode(e)) +
                   Item("AcceptTypeID", "Integer", "1") + QStringLiteral("</GROUP>");
        // Both partners send this line, each naming the other, so the 2,000 doubles lines stand
        // for 1,000 pairs. The entry counts agree with the direct run only if the two lines of a
        // pair end up as one entry.
        xml += QStringLiteral(R"(<GROUP ID="Event">)") + Item("RemoteCode", "String", DoublesCode(DoublesOf(i))) +
               Item("AcceptTypeID", "Integer", "1") + Item("PartnerMemberID", "String", MemberID(partner)) +
               Item("PartnerName", "String", FirstName(partner) + QLatin1Char(' ') + LastName(partner)) +
               QStringLiteral("</GROUP></GROUP>");
        xml += QStringLiteral(R"(<GROUP ID="OnlinePayments"><GROUP ID="Payment">)") + Item("Amount", "Float", "25.5") +
               Item("TransactionCode", "String", QStringLiteral("TX-%1").arg(i)) +
               Item("PaymentProviderID", "Integer", "2") + Date("TimeStamp", 2026, 4, 2) +
               QStringLiteral("</GROUP></GROUP>");
        // MakeDirectly has no counterpart to this group, which is why main prints the availability
        // rows but does not compare them.
        xml += QStringLiteral(R"(<GROUP ID="Availability"><GROUP ID="Day">)") + Date("Date", 2026, 6, 1) +
               Item("Availability", "String", Unavailable(i)) + QStringLiteral("</GROUP></GROUP>");
        xml += QStringLiteral("</GROUP>");
    }
    return xml + QStringLiteral("</GROUP></ORVANEXML>");
}

// The file the runs copy: the events with their stages and no players.
void MakeTemplate(const QString& file)
{
    bench_files::MakeEmptyTournamentFile(file);
    TDM module;
    module.SetTournamentFileName(file);
    module.Open();
    // The global has to point at the module while the model works on the file. It is cleared at
    // the end because the module is a local object and the pointer would otherwise outlive it.
    DM = &module;
    module.ConnectDB();
    {
        // The inner block destroys the tournament before the module is closed, so the callback,
        // which holds a reference to the module, cannot outlast it.
        auto t = std::make_unique<TTournament>();
        t->FOnCommitTransaction = [&module] { module.CommitTransaction(); };
        TOrvaneTransaction& tr = *t->Transaction();
        // The file transaction is opened around the model's and committed after it, so the model's
        // writes at its own commit still fall inside the file transaction.
        module.ADOConnection1.BeginTrans();
        tr.BeginTransaction();
        // The first six numbers are singles and the rest doubles. Names count from 1 and codes
        // from 0: number 7 becomes "Doubles 2" with code D1.
        for (int e = 0; e < SinglesEvents + DoublesEvents; ++e) {
            const bool doubles = e >= SinglesEvents;
            TEvent* event = t->Events->Add();
            event->FName = doubles ? QStringLiteral("Doubles %1").arg(e - SinglesEvents + 1)
                                   : QStringLiteral("Singles %1").arg(e + 1);
            event->FForeignID = doubles ? DoublesCode(e - SinglesEvents) : SinglesCode(e);
            event->FGender = gdMen;
            event->FEventType = doubles ? gtDoubles : gtSingles;
            event->Save();
            event->CheckStages();
        }
        tr.Commit();
        module.ADOConnection1.CommitTrans();
    }
    module.Close();
    DM = nullptr;
}

// The same players, entries and payments made directly, every event already in hand.
void MakeDirectly(TTournament& t, const std::vector<TEvent*>& singles, const std::vector<TEvent*>& doubles)
{
    std::vector<TClub*> clubs(40, nullptr);
    // Holds each doubles entry at the index of the even partner, who makes it, until the odd
    // partner comes next and completes it.
    std::vector<TEntry*> pairs(Records, nullptr);
    for (int i = 0; i < Records; ++i) {
        TPlayer* player = t.Players->Add();
        player->SetMemberID(MemberID(i));
        player->SetName(LastName(i));
        player->SetFirstName(FirstName(i));
        player->FEmail = QStringLiteral("p%1@example.org").arg(i);
        player->FGender = 1;
        player->SetDateOfBirth(EncodeDate(1980 + i % 30, 1 + i % 12, 1 + i % 28));
        player->FEntryDate = EncodeDate(2026, 4, 1 + i % 28);
        player->FOnlineEntrantID = 10000 + i;
        player->FEntryMethod = 1;
        // A reference to the slot, so that the club made below is remembered. Entrants 0 to 39
        // each make one; entrant 40 finds the club of entrant 0 and reuses it.
        TClub*& club = clubs[size_t(i % 40)];
        if (!club) {
            club = t.Clubs->Add();
            club->FName = ClubName(i);
            club->Save();
        }
        player->SetClub(club);
        player->CopyToPlayersList();
        player->Save();

        TPayment* payment = t.Payments->Add();
        payment->SetPlayer(player);
        payment->FPaymentDate = EncodeDate(2026, 4, 2);
        // 255000 is 25.5 times 10,000, the same amount as the reply carries in its Amount item.
        payment->FAmount = Currency::FromRaw(255000);
        payment->FPaymentType = 6;
        payment->FCode = QStringLiteral("TX-%1").arg(i);
        payment->Save();

        for (int e : {FirstSingles(i), SecondSingles(i)}) {
            TEntry* entry = t.Entries->Add();
            entry->SetEvent(singles[size_t(e)]);
            entry->SetPlayer1(player);
            entry->FAcceptType = 1;
            entry->Save();
            entry->SetToStageType(stMainDraw);
        }
        // Entrant 6 makes the entry and stores it at index 6; entrant 7 then finds it through
        // PartnerOf(7) and becomes its second player. This relies on the loop going upwards. With
        // two singles entries per entrant it comes to 4,000 plus 1,000 entries.
        if (i % 2 == 0) {
            TEntry* entry = t.Entries->Add();
            entry->SetEvent(doubles[size_t(DoublesOf(i))]);
            entry->SetPlayer1(player);
            entry->FAcceptType = 1;
            entry->Save();
            entry->SetToStageType(stMainDraw);
            pairs[size_t(i)] = entry;
        } else {
            TEntry* entry = pairs[size_t(PartnerOf(i))];
            entry->SetPlayer2(player);
            entry->Save();
        }
    }
}

struct TRunCounts {
    int Players = 0, Entries = 0, Payments = 0, StageEntries = 0, Availability = 0, OnlineEntries = 0;
};
// The values fill the fields of TRunCounts by position, so the order here must follow the order of
// declaration there.
TRunCounts CountRows(TOpenTournament& open)
{
    return {open.Count("player"),     open.Count("entry"),        open.Count("payment"),
            open.Count("stageentry"), open.Count("availability"), open.Count("onlineentry")};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto prompter = std::make_shared<TCountingPrompter>();
    // Set before the first model call, so that questions asked while the template is made count as
    // well. The shared pointer is kept here to read Asked at the end.
    SetPrompter(prompter);
    QTemporaryDir dir;
    const QString templateFile = dir.filePath(QStringLiteral("template.zj"));
    const QString file = dir.filePath(QStringLiteral("run.zj"));
    MakeTemplate(templateFile);
    const QString replyText = MakeReply();

    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    // The benchmark runs on one thread and SQLite starts none: the process's processor time is the run's.
    const auto cpuSeconds = [] { return double(std::clock()) / CLOCKS_PER_SEC; };
    // Start values larger than a real time, so the first run replaces them. The minima are kept
    // separately, so the best elapsed time and the best processor time may come from different
    // runs.
    double bestTaken = 1e300, bestDirect = 1e300, cpuTaken = 1e300, cpuDirect = 1e300;
    TRunCounts taken, direct;
    for (int run = 0; run < Runs; ++run) {
        {
            // Both halves of a run start from the template, so neither meets rows left by the
            // other. The block closes the file before the next copy overwrites it.
            FreshCopy(templateFile, file);
            TOpenTournament open(file);
            TXZJSync reply(QString::fromLatin1(OnlineEntriesAction));
            reply.LoadFromString(replyText);
            const QList<TXMLNode*> records = OnlineEntryRecords(reply);
            // A reply that was read only in part would mean less work and a flattering speed, so
            // the run stops here.
            if (records.size() != Records) {
                std::fprintf(stderr, "the reply holds %d records\n", int(records.size()));
                return 1;
            }
            // The clock starts after the reply has been parsed and its records listed: the figure
            // covers taking in, not reading the XML.
            const auto start = Clock::now();
            const double cpuStart = cpuSeconds();
            TOnlineEntryTaker taker(reply);
            int failed = 0;
            for (TXMLNode* record : records)
                if (!taker.EntryToTournament(record))
                    ++failed;
            // Counted inside the timed part because the file transaction is committed here, as the
            // direct run's commits are. A failure adds one to the count, as a failed record does.
            if (!taker.FinishTakeIn())
                ++failed;
            bestTaken = std::min(bestTaken, seconds(Clock::now() - start));
            cpuTaken = std::min(cpuTaken, cpuSeconds() - cpuStart);
            if (failed) {
                std::fprintf(stderr, "%d records failed\n", failed);
                return 1;
            }
            taken = CountRows(open);
        }
        {
            FreshCopy(templateFile, file);
            TOpenTournament open(file);
            TTournament& t = *open.T;
            std::vector<TEvent*> singles, doubles;
            // Looked up before the clock starts, so the direct run's time holds no searching for
            // events. The position in each list is the number that FirstSingles, SecondSingles and
            // DoublesOf return.
            for (int e = 0; e < SinglesEvents; ++e)
                singles.push_back(t.Events->ItemByForeignID(SinglesCode(e)));
            for (int e = 0; e < DoublesEvents; ++e)
                doubles.push_back(t.Events->ItemByForeignID(DoublesCode(e)));
            if (std::count(singles.begin(), singles.end(), nullptr) ||
                std::count(doubles.begin(), doubles.end(), nullptr)) {
                std::fprintf(stderr, "the tournament file lacks an event\n");
                return 1;
            }
            const auto start = Clock::now();
            const double cpuStart = cpuSeconds();
            TOrvaneTransaction& tr = *t.Transaction();
            open.Module.ADOConnection1.BeginTrans();
            tr.BeginTransaction();
            tr.PlayerListType = pltComplete;
            MakeDirectly(t, singles, doubles);
            tr.PlayerListType = pltComplete;
            tr.Commit();
            open.Module.ADOConnection1.CommitTrans();
            bestDirect = std::min(bestDirect, seconds(Clock::now() - start));
            cpuDirect = std::min(cpuDirect, cpuSeconds() - cpuStart);
            direct = CountRows(open);
        }
    }
    std::printf("online entries: %d entrant records, %d event lines (a third doubles), best of %d runs\n", Records,
                3 * Records, Runs);
    std::printf("  taken in (EntryToTournament, a savepoint per record):   %8.3f s, %8.0f records/s\n", bestTaken,
                Records / bestTaken);
    std::printf("  same rows made directly in one transaction:             %8.3f s, %8.0f records/s\n", bestDirect,
                Records / bestDirect);
    // Above 1 means that taking in is slower than the direct calls: 3 s against 2 s prints 1.50.
    std::printf("  ratio taken in / made directly:                         %8.2f\n", bestTaken / bestDirect);
    std::printf("  processor time taken in / made directly:                %8.3f s / %.3f s, ratio %.2f\n", cpuTaken,
                cpuDirect, cpuTaken / cpuDirect);
    std::printf("  rows in the file after each: players %d/%d, entries %d/%d, payments %d/%d, stage entries %d/%d; "
                "taken in only: availability %d, online entries %d\n",
                taken.Players, direct.Players, taken.Entries, direct.Entries, taken.Payments, direct.Payments,
                taken.StageEntries, direct.StageEntries, taken.Availability, taken.OnlineEntries);
    // The counts are those of the last run, as each run overwrites them. Only numbers of rows are
    // compared, not their contents. The figures are already printed by now, so the exit code tells
    // a caller that they are void.
    if (taken.Players != direct.Players || taken.Entries != direct.Entries || taken.Payments != direct.Payments ||
        taken.StageEntries != direct.StageEntries || prompter->Asked != 0) {
        std::fprintf(stderr, "the two runs did not store the same rows, or a question was asked\n");
        return 1;
    }
    return 0;
}
