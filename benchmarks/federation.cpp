// The master list is the largest reply of the federation service a user waits for: a GetPlayerPlayStatuses
// reply of 50,000 players, read into contracts and written back by the federation client, each beside a
// plain QXmlStreamReader pass over the same bytes and a plain QXmlStreamWriter writing the same elements, in
// the same run. Prints the times and both ratios; the program ends with an error when the client reads a
// different number of players or writes other bytes than the plain writer.
//
// Then the tournament package a user waits for after every download: 60 doubles events of one draw sheet each
// and their 3,000 entries (6,000 players, 300 of whom withdrew online), imported into an empty tournament file
// (the tournament first, then its entry lists), beside the same players, entries, stage entries and offences
// added through the model directly in one transaction, on a fresh copy of the same file with the events. The
// master-list update of new players is left out of both (no player database is open). Prints the times and
// the ratio; the program ends with an error when the two store other numbers of rows or a question is asked.
#include "benchmarks/support/OldTournamentFile.h"
#include "benchmarks/support/OpenTournament.h"
#include "database/DatamodSettings.h"
#include "federation/FederationContractTypes.h"
#include "federation/FederationService.h"
#include "federation/QVFTournamentImport.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// Also the modulus of the family names in Value: 7919 is prime, so the names stay different as
// long as this number is not a multiple of 7919.
constexpr int KPlayers = 50000;
constexpr int KRuns = 5;
const QString KInstanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString KEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// One element of a player as the plain reader and writer see it.
struct TPlainElement {
    // Position in the contract's Elements and ElementNames. It is kept with each element because
    // elements left out make a player's own list shorter than the contract's.
    int Index;
    QString Text;
    // Set means the element goes out with the nil attribute and no content; Text is then empty and
    // not written.
    bool Nil;
};
using TPlainPlayer = std::vector<TPlainElement>;

// Derives the text from the element and the player number alone, so repeated calls agree. The text
// has to be in the form the client writes back, because main compares its output byte for byte
// with what is made here.
QString Value(const TElementType& e, int player)
{
    switch (e.Type) {
    case TXsdType::Boolean:
        // The length of the name shifts the pattern, so the booleans of one player differ. With a
        // nine-letter name player 0 gives 9 % 3 = 0, true, and player 1 gives 10 % 3 = 1, false.
        return (player + int(qstrlen(e.Name))) % 3 == 0 ? QStringLiteral("true") : QStringLiteral("false");
    case TXsdType::Byte:
        return QString::number(player % 4);
    case TXsdType::Short:
        return QString::number(1950 + player % 60);
    case TXsdType::Int:
        return QString::number(player);
    case TXsdType::DateTime:
        // The fixed digits around the markers keep the date valid: years 2010 to 2024, months 01
        // to 09, days 10 to 19. Player 37 gives 2017-02-17T00:00:00.
        return QStringLiteral("20%1-0%2-1%3T00:00:00").arg(10 + player % 15).arg(1 + player % 9).arg(player % 10);
    case TXsdType::Decimal:
        // Two decimals, padded: player 1207 gives 207.07 and player 110 gives 110.10. The client
        // has to keep that last zero for the bytes to match.
        return QStringLiteral("%1.%2").arg(player % 500).arg(player % 100, 2, 10, QLatin1Char('0'));
    default:
        break;
    }
    const QLatin1StringView name(e.Name);
    // The multiplication scatters the names without repeating one: player 1 is Family7919 and
    // player 7 is Family5433. The ampersand makes both writers escape and both readers unescape.
    if (name == QLatin1StringView("FamilyName"))
        return QStringLiteral("Family%1 & Sons").arg((player * 7919) % KPlayers);
    if (name == QLatin1StringView("GivenName"))
        return QStringLiteral("Given%1").arg(player % 97);
    if (name == QLatin1StringView("EmailAddress"))
        return QStringLiteral("player%1@example.org").arg(player);
    if (name == QLatin1StringView("NationalityCountryCode"))
        return QStringLiteral("NED");
    return QStringLiteral("%1-%2").arg(name).arg(player);
}

// Every element of the play status, a few of them nil and a few not sent, as a master list comes.
std::vector<TPlainPlayer> MakePlayers()
{
    const TContractType& type = PlayerPlayStatusDataContractType();
    std::vector<TPlainPlayer> players(KPlayers);
    for (int p = 0; p < KPlayers; ++p)
        for (size_t i = 0; i < type.Elements.size(); ++i) {
            const TElementType& e = type.Elements[i];
            // Which elements are missing moves along with the player: player 3 lacks element 8 (3
            // + 8 = 11), player 4 lacks element 7.
            if ((p + int(i)) % 11 == 0)
                continue;
            // Player 3 has element 10 nil (3 + 10 = 13) if the contract lets it be nil; otherwise
            // it gets a normal value. A sum divisible by both 11 and 13, such as 143, has already
            // been left out above.
            const bool nil = e.Nillable && (p + int(i)) % 13 == 0;
            players[size_t(p)].push_back({int(i), nil ? QString() : Value(e, p), nil});
        }
    return players;
}

// The contract's elements as the service writes them, into a writer whose prefixes are declared.
void WritePlain(QXmlStreamWriter& w, const QString& name, const QString& ns, const std::vector<TPlainPlayer>& players)
{
    // Shared by MakeReply and WritePlainMessage, so the bytes the client reads and the bytes it
    // must write hold the same elements in the same order. It closes just what it opens and leaves
    // the surroundings to the caller.
    const TContractType& type = PlayerPlayStatusDataContractType();
    w.writeStartElement(ns, name);
    // Seven fractional digits are finer than the milliseconds of a QDateTime, so a client that
    // kept only those would fail the byte comparison.
    w.writeTextElement(ns, QStringLiteral("CreationDate"), QStringLiteral("2026-06-10T08:00:00.1234567Z"));
    w.writeStartElement(ns, QStringLiteral("Players"));
    for (const TPlainPlayer& player : players) {
        w.writeStartElement(ns, type.XmlName);
        for (const TPlainElement& e : player) {
            // Ending the element straight after its attribute makes QXmlStreamWriter write a
            // self-closing tag, which the client's output has to match.
            if (e.Nil) {
                w.writeStartElement(ns, type.ElementNames[size_t(e.Index)]);
                w.writeAttribute(KInstanceNs, QStringLiteral("nil"), QStringLiteral("true"));
                w.writeEndElement();
            } else {
                w.writeTextElement(ns, type.ElementNames[size_t(e.Index)], e.Text);
            }
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
}

// Wraps the result element in the SOAP envelope, body and response that ReadSoapReply is given to
// unpack.
QByteArray MakeReply(const std::vector<TPlainPlayer>& players, const TSoapNamespaces& ns)
{
    QByteArray reply;
    QXmlStreamWriter w(&reply);
    w.writeStartDocument();
    // Declared before an element is open, these namespaces go onto the Envelope start tag.
    // Declared there once, their prefixes hold for the whole reply and are not repeated on each
    // player.
    w.writeNamespace(KEnvelopeNs, QStringLiteral("s"));
    w.writeNamespace(KInstanceNs, QStringLiteral("i"));
    w.writeNamespace(ns.Uri(TSoapNamespace::TournamentManagement), QStringLiteral("a"));
    w.writeStartElement(KEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(KEnvelopeNs, QStringLiteral("Body"));
    w.writeStartElement(ns.Uri(TSoapNamespace::Service), QStringLiteral("GetPlayerPlayStatusesResponse"));
    WritePlain(w, QStringLiteral("GetPlayerPlayStatusesResult"), ns.Uri(TSoapNamespace::TournamentManagement), players);
    // Also closes the response, Body and Envelope elements, which are still open here.
    w.writeEndDocument();
    return reply;
}

// Every element and every text, as any reader of the reply must see them.
qint64 ReadPlain(const QByteArray& reply)
{
    QXmlStreamReader r(reply);
    // Both counts go into the result, so the pass has an outcome that main can check.
    qint64 elements = 0, chars = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            ++elements;
            // The results are dropped on purpose: the calls put the cost of asking for namespace,
            // name and attributes into the plain time.
            r.namespaceUri();
            r.name();
            r.attributes();
            break;
        case QXmlStreamReader::Characters:
            if (!r.isWhitespace())
                chars += r.text().toString().size();
            break;
        default:
            break;
        }
    }
    // A malformed or cut-off reply gives -1, which main's test for a positive count turns into a
    // failure.
    return r.hasError() ? -1 : elements + chars;
}

// What WriteSoapContract writes, by hand.
QByteArray WritePlainMessage(const std::vector<TPlainPlayer>& players, const TSoapNamespaces& ns)
{
    // No writeStartDocument here: the message is a bare element without an XML declaration.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeNamespace(KInstanceNs, QStringLiteral("xsi"));
    // WritePlain uses only the TournamentManagement namespace, but the other declarations appear
    // in the bytes too. Their order and prefixes therefore have to follow those of
    // WriteSoapContract.
    for (TSoapNamespace each : {TSoapNamespace::Service, TSoapNamespace::TournamentManagement,
                                TSoapNamespace::DataExchange, TSoapNamespace::Arrays})
        w.writeNamespace(ns.Uri(each), TSoapNamespaces::Prefix(each));
    WritePlain(w, QStringLiteral("GetPlayerPlayStatusesResult"), ns.Uri(TSoapNamespace::TournamentManagement), players);
    return out;
}

// The best of a few runs of each of the two, taken in turns so that both meet the same load of the machine;
// before each run, prepare (untimed) frees what the last run built.
struct TBest {
    double Ours = 1e100, Plain = 1e100;
};
// Returns milliseconds. The two minima are kept apart and may come from different runs. Whatever
// ours and plain store in the caller's variables on the last run stays there, and main goes on to
// use it.
template <class P, class F, class G> TBest BestMs(P prepare, F ours, G plain)
{
    TBest best;
    for (int i = 0; i < KRuns; ++i) {
        // Outside the timer, so that tearing down 50,000 player contracts is not charged to the
        // next read.
        prepare();
        QElapsedTimer t;
        t.start();
        ours();
        best.Ours = std::min(best.Ours, t.nsecsElapsed() / 1e6);
        t.restart();
        plain();
        best.Plain = std::min(best.Plain, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// --- the tournament package

constexpr int KEvents = 60;
constexpr int KEntriesPerEvent = 50;
constexpr int KImportRuns = 3;
// The age categories the federation defines, each a seniors' or juniors' event of its own.
constexpr int KAgeCategories[] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Any question would stop the import on a user's screen: the workload asks none.
class TCountingPrompter : public IPrompter {
  public:
    // Answers Yes where that is offered and OK otherwise, so the run goes on to its end. The count
    // in Asked then makes TournamentPackageBenchmark fail.
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        ++Asked;
        return (buttons & mbYes) ? mrYes : mrOk;
    }
    int Asked = 0;
};

// With 15 age categories, events 0 to 14 get player type 1, events 15 to 29 type 2, and so on up
// to type 4 for events 45 to 59.
int PlayerTypeOf(int event)
{
    return 1 + event / int(std::size(KAgeCategories));
}
// Together with PlayerTypeOf this gives each of the 60 events its own pair: event 17 is player
// type 2 with category 4. A larger KEvents goes on to further player types.
int AgeCategoryOf(int event)
{
    return KAgeCategories[event % int(std::size(KAgeCategories))];
}
QString PlayerID(int player)
{
    // The ID links a player in an entry to the description of the same player at the end of the
    // package, and AddOffencesDirectly finds players by it.
    return QStringLiteral("QVF%1").arg(100000 + player);
}
TXSDateTime Day(int month, int day)
{
    return {
        QStringLiteral("2026-%1-%2T00:00:00").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'))};
}
// The federation's section of an entry by its place in the list: main draw, qualifying, alternates.
int SectionOf(int position)
{
    // Positions count from 1, so a list of 50 has 30 entries in section 1, 10 in section 2 and 10
    // in section 3.
    return position <= 30 ? 1 : position <= 40 ? 2 : 3;
}
bool WithdrawnOnline(int entry)
{
    // Entry numbers count from 0 across the events, so the withdrawn ones are at positions 10, 20,
    // 30, 40 and 50 of each list: 5 x 60 = 300.
    return entry % 10 == 9;
}

std::unique_ptr<TContract> MakePackage()
{
    auto package = MakeContract(TournamentPackageDataContractType());
    TContract& t = package->AddItem("Tournaments");
    t.SetString("ProviderTournamentId", QStringLiteral("T-2026-77"));
    t.SetInt("TournamentTypeId", 1);
    t.SetInt("TennisCategoryId", 3);
    t.SetString("MediaName", QStringLiteral("Federation Open"));
    t.SetDateTime("StartDate", Day(6, 10));
    t.SetDateTime("EndDate", Day(6, 16));
    TContract& detail = t.AddItem("TournamentDetails");
    detail.SetString("ProviderTournamentDetailId", QStringLiteral("D-1"));
    // Runs on through all lists and is never reset, so no player enters twice and the final value,
    // 6,000, is the number of players to describe.
    int player = 0;
    for (int e = 0; e < KEvents; ++e) {
        TContract& sheet = detail.AddItem("Drawsheets");
        sheet.SetInt("MatchTypeId", 2);
        sheet.SetInt("PlayerTypeId", PlayerTypeOf(e));
        sheet.SetInt("AgeCategoryId", AgeCategoryOf(e));
        sheet.SetInt("ClassificationId", 1);
        sheet.SetInt("StructureId", 1);
        sheet.SetInt("DrawsizeFrom", 32);
        sheet.SetDateTime("StartDate", Day(6, 11));

        // A list names its event only by these three values, so they must equal those of the draw
        // sheet above. Lists and sheets are also added in the same order, which AddDirectly relies
        // on.
        TContract& list = t.AddItem("TournamentEntryLists");
        list.SetInt("MatchTypeId", 2);
        list.SetInt("PlayerTypeId", PlayerTypeOf(e));
        list.SetInt("AgeCategoryId", AgeCategoryOf(e));
        for (int position = 1; position <= KEntriesPerEvent; ++position) {
            const int entryNumber = e * KEntriesPerEvent + position - 1;
            TContract& entry = list.AddItem("Entries");
            entry.SetInt("Position", position);
            // A withdrawal replaces the section, while the status keeps the one the position had:
            // position 40 gets section 4 and status 2.
            entry.SetInt("SectionId", WithdrawnOnline(entryNumber) ? 4 : SectionOf(position));
            entry.SetInt("StatusId", SectionOf(position));
            for (int partner = 0; partner < 2; ++partner, ++player) {
                TContract& p = entry.AddItem("Players");
                p.SetString("PlayerId", PlayerID(player));
                p.SetInt("NationalRank", 1 + player % 500);
                p.SetString("NationalRankCountryCode", QStringLiteral("NLD"));
                // Only the first partner carries the reason and date, and AddOffencesDirectly
                // takes the first player of the entry to match.
                if (partner == 0 && WithdrawnOnline(entryNumber)) {
                    p.SetString("WithdrawalReasonCode", QStringLiteral("PFLWMD"));
                    p.SetDateTime("WithdrawalDate", Day(6, 1));
                }
            }
        }
    }
    // Describes the players in the order of their numbers, so that AddDirectly can use its running
    // player number as the index.
    for (int p = 0; p < player; ++p) {
        TContract& described = package->AddItem("Players");
        described.SetString("ProviderPlayerId", PlayerID(p));
        described.SetString("FamilyName", QStringLiteral("Family%1").arg(p));
        described.SetString("GivenName", QStringLiteral("Given%1").arg(p % 97));
        described.SetInt("GenderId", 1 + p % 2);
        // Days stop at 28 and so exist in each month: player 27 gets 28 April. AddDirectly repeats
        // this formula, so change both together.
        described.SetDateTime("BirthDate", Day(1 + p % 12, 1 + p % 28));
        described.SetString("NationalityCountryCode", QStringLiteral("NLD"));
    }
    return package;
}

// What the entry-list import stores, made directly: every event in hand, every player new.
void AddDirectly(TTournament& t, const TContract& package)
{
    const TContract& tournament = *package.Items("Tournaments").front();
    TCountry* netherlands = t.Countries->FindISOCode(QStringLiteral("NLD"));
    const auto& described = package.Items("Players");
    // Counts through the entries in the same order as MakePackage did, which makes it the index of
    // the player's description.
    int player = 0;
    for (size_t e = 0; e < tournament.Items("TournamentEntryLists").size(); ++e) {
        const TContract& list = *tournament.Items("TournamentEntryLists")[e];
        // Takes events by position: event e of the file has to be the one that list e is for.
        TEvent* event = t.Events->GetItem(int(e));
        int position = 0, lastSection = -1;
        for (const auto& entry : list.Items("Entries")) {
            TPlayer* players[2] = {};
            for (int partner = 0; partner < 2; ++partner, ++player) {
                const TContract& d = *described[size_t(player)];
                TPlayer* p = t.Players->Add();
                p->SetName(d.String("FamilyName"));
                p->SetFirstName(d.String("GivenName"));
                p->FGender = int(d.Int("GenderId"));
                p->SetDateOfBirth(EncodeDate(2026, 1 + player % 12, 1 + player % 28));
                p->FCountry = netherlands;
                p->FRankingCountry = netherlands;
                p->FAcceptNationalRanking = 1 + player % 500;
                p->FForeignID = d.String("ProviderPlayerId");
                p->Save();
                players[partner] = p;
            }
            const int section = int(entry->Int("SectionId"));
            // Section 4, the withdrawn entries, falls under acMain together with section 1.
            const int accept = section == 2 ? acQual : section == 3 ? acAlternate : acMain;
            TEntry* added = t.Entries->Add();
            added->SetEvent(event);
            added->SetPlayer1(players[0]);
            added->SetPlayer2(players[1]);
            added->FQVFOrder = int(entry->Int("Position"));
            added->FAcceptType = accept;
            // Numbering starts again whenever the accept type changes from one entry to the next:
            // positions 31 to 39 of a list become 1 to 9 under acQual.
            if (accept != lastSection)
                position = 1;
            lastSection = accept;
            added->FAcceptPosition = position++;
            added->FEntered = true;
            added->Save();
            const bool withdrawn = section == 4;
            // Withdrawal is tested first, so a withdrawn entry goes to stExclude whatever its
            // position. Qualifying entries go to stMainDraw like the main draw ones. Without a
            // stage entry there is nothing to save.
            if (TStageEntry* stageEntry = added->AddToStageType(withdrawn               ? stExclude
                                                                : accept == acAlternate ? stAlternates
                                                                                        : stMainDraw))
                stageEntry->Save();
        }
    }
}

// A separate pass that needs the players of AddDirectly to be in the model already, since it looks
// them up by foreign ID.
void AddOffencesDirectly(TTournament& t, const TContract& package)
{
    const TContract& tournament = *package.Items("Tournaments").front();
    for (size_t e = 0; e < tournament.Items("TournamentEntryLists").size(); ++e)
        for (const auto& entry : tournament.Items("TournamentEntryLists")[e]->Items("Entries")) {
            if (entry->Int("SectionId") != 4)
                continue;
            TCodeViolation* offence = t.CodeViolations->Add();
            offence->FOffenceType = otEntryOffence;
            offence->FEvent = t.Events->GetItem(int(e));
            offence->SetPlayer(t.Players->ItemByForeignID(entry->Items("Players").front()->String("PlayerId")));
            offence->FSortOrder = 1;
            offence->FEntryOffence = 7;
            offence->FWithdrawalMethod = 13;
            offence->FReason = 1;
            offence->FDate = EncodeDate(2026, 6, 1);
            // Called once the fields are filled in and before Save, so that the record is stored
            // with the calculation done.
            offence->CalculateOffence();
            offence->Save();
        }
}

struct TRows {
    int Players = 0, Entries = 0, StageEntries = 0, Offences = 0;
    // Compares each member, so a count added to the struct joins the final check by itself.
    bool operator==(const TRows&) const = default;
};
TRows CountRows(bench_files::TOpenTournament& open)
{
    // The values fill TRows by position, so their order has to follow the order of its members.
    return {open.Count("player"), open.Count("entry"), open.Count("stageentry"), open.Count("codeviolation")};
}

int TournamentPackageBenchmark()
{
    auto prompter = std::make_shared<TCountingPrompter>();
    // The benchmark keeps its own pointer to the prompter in order to read Asked at the end.
    SetPrompter(prompter);
    QTemporaryDir dir;
    // The empty file is only ever copied. Each tournament import starts from it and leaves its
    // result in the events file, and the last of those is what both entry-list runs copy.
    const QString empty = dir.filePath(QStringLiteral("empty.zj"));
    const QString withEvents = dir.filePath(QStringLiteral("events.zj"));
    const QString run = dir.filePath(QStringLiteral("run.zj"));
    bench_files::MakeEmptyTournamentFile(empty);
    const std::unique_ptr<TContract> package = MakePackage();
    // An update handler that does nothing, which leaves the master-list work out of the import.
    const auto noMasterList = [](TPlayer*) {};

    double bestTournament = 1e300, bestEntries = 1e300, bestDirect = 1e300;
    for (int i = 0; i < KImportRuns; ++i) {
        bench_files::FreshCopy(empty, withEvents);
        bench_files::TOpenTournament open(withEvents);
        TQVFTournamentImport import;
        import.OnUpdatePlayer = noMasterList;
        QElapsedTimer timer;
        timer.start();
        import.ImportTournament(*package, 3);
        bestTournament = std::min(bestTournament, timer.nsecsElapsed() / 1e9);
        // Each of the 60 draw sheets must have become an event, because AddDirectly later fetches
        // events by position up to that number.
        if (open.T->Events->Count() != KEvents) {
            std::fprintf(stderr, "the tournament import made %d events\n", open.T->Events->Count());
            return 1;
        }
    }

    TRows imported, direct;
    for (int i = 0; i < KImportRuns; ++i) {
        {
            // The inner blocks matter: the tournament opened here is gone before the next copy is
            // made over the same file.
            bench_files::FreshCopy(withEvents, run);
            bench_files::TOpenTournament open(run);
            TQVFTournamentImport import;
            import.OnUpdatePlayer = noMasterList;
            QElapsedTimer timer;
            timer.start();
            import.ImportEntryLists(*package);
            bestEntries = std::min(bestEntries, timer.nsecsElapsed() / 1e9);
            imported = CountRows(open);
        }
        {
            bench_files::FreshCopy(withEvents, run);
            bench_files::TOpenTournament open(run);
            TTournament& t = *open.T;
            QElapsedTimer timer;
            timer.start();
            // Two transactions are nested: the file's begins first and commits last, so what the
            // model's Commit writes falls inside it.
            TOrvaneTransaction& tr = *t.Transaction();
            open.Module.ADOConnection1.BeginTrans();
            tr.BeginTransaction();
            tr.EntryListType = eltQVFImport;
            tr.PlayerListType = pltQVFImport;
            AddDirectly(t, *package);
            tr.Commit();
            open.Module.ADOConnection1.CommitTrans();
            // The offences get a file transaction of their own, still inside the timed stretch,
            // with no model transaction begun here.
            open.Module.ADOConnection1.BeginTrans();
            AddOffencesDirectly(t, *package);
            open.Module.ADOConnection1.CommitTrans();
            bestDirect = std::min(bestDirect, timer.nsecsElapsed() / 1e9);
            direct = CountRows(open);
        }
    }

    std::printf("\ntournament package: %d doubles events, %d entries, %d players; best of %d runs\n", KEvents,
                KEvents * KEntriesPerEvent, 2 * KEvents * KEntriesPerEvent, KImportRuns);
    std::printf("  tournament (days, settings, events, empty draws):  %8.3f s\n", bestTournament);
    std::printf("  entry lists imported:                               %8.3f s\n", bestEntries);
    std::printf("  same rows made directly in one transaction:         %8.3f s\n", bestDirect);
    std::printf("  ratio imported / made directly:                     %8.2f\n", bestEntries / bestDirect);
    std::printf("  rows after each: players %d/%d, entries %d/%d, stage entries %d/%d, offences %d/%d\n",
                imported.Players, direct.Players, imported.Entries, direct.Entries, imported.StageEntries,
                direct.StageEntries, imported.Offences, direct.Offences);
    // One entry in ten gives 60 x 50 / 10 = 300 offences; change this together with
    // WithdrawnOnline. Since the two counts are equal, testing the imported one covers both. The
    // counts are those of the last run.
    if (!(imported == direct) || imported.Offences != KEvents * KEntriesPerEvent / 10 || prompter->Asked != 0) {
        std::fprintf(stderr, "the two runs did not store the same rows, or a question was asked\n");
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const TSoapNamespaces ns(QStringLiteral("https://qvf.example"));
    const std::vector<TPlainPlayer> players = MakePlayers();
    const QByteArray reply = MakeReply(players, ns);
    std::printf("GetPlayerPlayStatuses reply of %d players, %.1f MB; best of %d runs\n", KPlayers, reply.size() / 1e6,
                KRuns);

    const TSoapOperation& operation = TournamentManagementOperation("GetPlayerPlayStatuses");
    std::unique_ptr<TContract> statuses;
    qint64 seen = 0;
    // Dropping the old contract in the prepare step keeps its destruction out of the timed
    // assignment. The contract of the last run stays in statuses and is the input of the write
    // benchmark below.
    const TBest read =
        BestMs([&] { statuses.reset(); }, [&] { statuses = ReadSoapReply(operation, reply, 200, ns).Contract; },
               [&] { seen = ReadPlain(reply); });
    if (!statuses || statuses->Items("Players").size() != size_t(KPlayers) || seen <= 0) {
        std::fprintf(stderr, "the reply was not read whole\n");
        return 1;
    }

    QByteArray oursWritten, plainWritten;
    const TBest write = BestMs(
        [&] {
            oursWritten.clear();
            plainWritten.clear();
        },
        [&] {
            oursWritten =
                WriteSoapContract("GetPlayerPlayStatusesResult", TSoapNamespace::TournamentManagement, *statuses, ns);
        },
        [&] { plainWritten = WritePlainMessage(players, ns); });
    // Compares the output of the last run. Any difference in prefix, element order, escaping or
    // number format ends the program before figures are printed.
    if (oursWritten != plainWritten) {
        std::fprintf(stderr, "the client wrote other bytes than the plain writer\n");
        return 1;
    }

    std::printf("%-34s %10s %10s %7s\n", "", "ours ms", "plain ms", "ratio");
    std::printf("%-34s %10.1f %10.1f %7.2f\n", "read into contracts / reader pass", read.Ours, read.Plain,
                read.Ours / read.Plain);
    std::printf("%-34s %10.1f %10.1f %7.2f\n", "write from contracts / writer", write.Ours, write.Plain,
                write.Ours / write.Plain);
    // Its result becomes the exit code, so a failed package comparison also fails the program,
    // after the SOAP figures have been printed.
    return TournamentPackageBenchmark();
}
