#pragma once
// A small tournament for the workstation exchange: the model fixture's knock-out draw of four with a
// walkover-won semi-final, a decided one, a consolation row fed by a loser, a second draw whose rows are
// fed by a link, courts, an order of play, a payment and a notification; every record numbered as the
// file would number it. A serving endpoint on 127.0.0.1 answers with the exchange.
#include "network/TextCodec.h"
#include "network/ui/MCExchange.h"
#include "platform/net/FrameTransport.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/EventsUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <future>

class MCExchangeTest : public ModelTest {
  protected:
    static inline const QString Password = QStringLiteral("Net-Pass");
    static inline const QString Code = QStringLiteral("{TOURNAMENT-0001}");

    void SetUp() override
    {
        ModelTest::SetUp();
        TZJMCXml::SetLocalAddressProvider([] { return QStringList{QStringLiteral("192.168.1.20")}; });
        BuildGraph();
        GiveFirstNames();
    }
    void TearDown() override { TZJMCXml::SetLocalAddressProvider(nullptr); }

    // The rest of the snapshot fixture, then every record numbered from 1 per collection.
    void BuildSnapshotFixture()
    {
        T->FSport = spTennis;
        T->FOrganization = 0;
        T->FWebsite = QStringLiteral("www.example.org");
        Event->FMaxAge = 35;
        Event->FFee = Currency::FromDouble(12.5);
        Location->FLocationNr = 12;
        Location->FCity = QStringLiteral("Utrecht");
        TLocation* annex = T->Locations->Add();
        annex->FName = QStringLiteral("Annex");
        TCountry* country = T->Countries->Add();
        country->FCode = QStringLiteral("NL");
        country->FOrvaneCode = QStringLiteral("NED");
        P1->FCountry = country;
        P1->FRanking1 = 7;
        TDistrict* district = T->Districts->Add();
        district->FName = QStringLiteral("North");
        TClub* club = T->Clubs->Add();
        club->FName = QStringLiteral("Smash & Co");
        club->SetDistrict(district);
        P2->SetClub(club);
        TOfficial* official = T->Officials->Add();
        official->FName = QStringLiteral("Referee");
        TScoringFormat* format = T->ScoringFormats->Add();
        format->FName = QStringLiteral("Best of 3");
        format->FNumSets = 3;
        Stage->SetScoringFormat(format);

        // Semi 1 won by walkover at 10:00 on court 1; semi 2 decided in two sets; the final at 14:00.
        Semi1->FWinner = wnSide1;
        Semi1->FScoreStatus = ssWalkover;
        Semi1->FPlayTime = Day1->FDate + EncodeTime(10, 0, 0, 0);
        Semi1->SetCourt(Court1);
        Semi2->FWinner = wnSide2;
        Semi2->FScores.Set(1, 1, 4);
        Semi2->FScores.Set(1, 2, 6);
        Semi2->FScores.Set(2, 1, 6);
        Semi2->FScores.Set(2, 2, 7);
        Semi2->FScores.Set(2, 3, 5);
        Semi2->SetOfficial1(official);
        Final->FPlayTime = Day1->FDate + EncodeTime(14, 0, 0, 0);
        // The loser of semi 1 goes on in the consolation, with a time of its own that is not written.
        Consolation = NewRow(100001);
        Consolation->FSource1 = Semi1;
        Semi1->FLoserTo = Consolation;
        Consolation->FPlayTime = Day1->FDate + EncodeTime(16, 0, 0, 0);
        Consolation->SetCourt(Court2);
        Court2->FMatch = Semi2;

        // A second draw fed by the main draw's winner: one row already holds its entry, the other not.
        TDraw* masters = NewEventDraw(QStringLiteral("Masters"), gtSingles);
        Link = T->Links->Add();
        Link->SetSourceDraw(Draw);
        Link->FSourceRanking = 1;
        Link->FName = QStringLiteral("Winner MS");
        TMatch* placed = NewRow(2001, masters);
        placed->SetLink(Link);
        placed->SetEntry(EntryList[0]);
        TMatch* open = NewRow(2002, masters);
        open->SetLink(Link);

        TOrderOfPlay* first = T->OrderOfPlays->Add();
        first->FTournamentDay = Day1;
        first->FNumRounds = 6;
        first->FCourts->Add(Court1);
        first->FCourts->Add(Court2);
        TOrderOfPlay* second = T->OrderOfPlays->Add();
        second->FTournamentDay = Day2;
        second->FNumRounds = 4;
        second->FCourts->Add(Court2);
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->FOrderOfPlay = first;
        item->FPlanning = 101;
        item->FMatch = Semi1;
        item->FTime = EncodeTime(10, 0, 0, 0);

        TPayment* payment = T->Payments->Add();
        payment->SetPlayer(P1);
        payment->FAmount = Currency::FromDouble(12.5);
        payment->FPaymentDate = Day1->FDate;
        payment->FPaymentType = 1;
        payment->FGUID = QStringLiteral("{PAY-1}");
        TMatchWarning* warning = T->MatchWarnings->Add();
        warning->FGUID = QStringLiteral("{WARN-1}");
        warning->SetMatch(Final);
        warning->SetPlayer(P3);
        warning->FPlayTime = Final->FPlayTime;
        warning->FStatus = 1;
        NumberAll();
    }

    template <class C> static void Number(C& collection)
    {
        int id = 0;
        for (auto* item : collection)
            item->SetID(++id);
    }
    void NumberAll()
    {
        Number(*T->TournamentDays);
        Number(*T->ScoringFormats);
        Number(*T->Leagues);
        Number(*T->Events);
        Number(*T->Stages);
        Number(*T->Districts);
        Number(*T->Clubs);
        Number(*T->Locations);
        Number(*T->Officials);
        Number(*T->Draws);
        Number(*T->Courts);
        Number(*T->Links);
        Number(*T->Players);
        Number(*T->Payments);
        Number(*T->Entries);
        Number(*T->StageEntries);
        Number(*T->Matches);
        Number(*T->MatchWarnings);
        Number(*T->OrderOfPlays);
        Number(*T->OrderOfPlayItems);
        Number(*T->EventSchedules);
        Number(*T->EventScheduleBlocks);
    }

    static bool WaitFor(const std::function<bool()>& condition, int boundMs = 10000)
    {
        return ProcessEventsUntil(condition, boundMs);
    }

    // A serving endpoint on a free port with the exchange as its receive handler; its update timer is
    // stopped, so that the test runs the rounds.
    void Serve()
    {
        Server = std::make_unique<TZJMCBase>();
        Server->UpdateThread().Stop();
        Server->SetLocalPort(0);
        Server->SetPassword(Password);
        Server->SetTournamentCode(Code);
        Server->SetOnReceiveData([](TZJMCBase* sender, const QString& action, TZJMCXml& in, TZJMCXml& out) {
            MCReceiveData(*sender, action, in, out, [] { return TMCSnapshotOptions(); });
        });
        Server->SetOnProcessUpdate([this](TZJMCThread*, TZJMCXml& xml) { ProcessMCUpdate(xml, Hooks); });
        Server->SetEnabled(true);
    }

    // The reply text to a request sent over a fresh connection from another thread, while this thread
    // serves the main thread's hand-overs; empty when none came.
    QString Exchange(const TZJMCXml& request)
    {
        TFrameExchange exchange;
        exchange.Host = QStringLiteral("127.0.0.1");
        exchange.Port = quint16(Server->LocalPort());
        const QByteArray payload = CompressText(request.AsUnicodeString())->Data();
        auto pending = std::async(std::launch::async, [exchange, payload] {
            QByteArray reply;
            if (!ExchangeFrame(exchange, payload, reply))
                return QString();
            TMemoryStream stream(reply);
            return DecompressText(stream);
        });
        EXPECT_TRUE(
            WaitFor([&] { return pending.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
        return pending.get();
    }

    // A request of the action with the update group's tournament group, which the caller fills.
    static std::unique_ptr<TZJMCXml> Request(const QString& action, TXMLNode*& tournament, const QString& code = Code)
    {
        auto request = std::make_unique<TZJMCXml>(action, Password, code);
        TXMLNode* update = request->AddGroup(request->XmlRoot(), QStringLiteral("Update"));
        tournament = request->AddGroup(update, QStringLiteral("Tournament"));
        return request;
    }
    static TXMLNode* Record(TZJMCXml& xml, TXMLNode* tournament, const QString& collection, const QString& record)
    {
        TXMLNode* group = xml.GetGroup(tournament, collection);
        if (!group)
            group = xml.AddGroup(tournament, collection);
        return xml.AddGroup(group, record);
    }

    TMatch* Consolation = nullptr;
    TLink* Link = nullptr;
    TMCWindowHooks Hooks;
    std::unique_ptr<TZJMCBase> Server;
};
