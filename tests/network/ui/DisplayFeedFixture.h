#pragma once
// The matches view's tournament made ready for the Zizevizero RI feed: a tournament day, an organising club
// whose name holds an ampersand, two standings captions (one quoted), a finished first-round match, two
// scheduled ones, one of them in the day's order of play, and a draw view of the main draw. The view's hooks
// call the feed as the main window connects them; a stand-in display listens on 127.0.0.1.
#include "controls/OrvaneDraw.h"
#include "network/TVCommand.h"
#include "network/ui/TournamentTVFeed.h"
#include "tests/network/DisplayStandIn.h"
#include "tests/views/matches/MatchesViewFixture.h"

#include <QFile>

#include "tests/support/BuildPaths.h"

class DisplayFeedTest : public MatchesViewTest {
  protected:
    void SetUp() override
    {
        MatchesViewTest::SetUp();
        Views->SetTVHooks({[] { SendTournamentTV(); }, [] { BeginTVUpdate(); }, [] { EndTVUpdate(); }, {}});
        RegisterTournamentTVSenders();

        LocationA->SetID(1);
        LocationB->SetID(2);
        // Numbered as the file would number them.
        Event->SetID(1);
        Event->FStages->Get(0)->SetID(1);
        for (int i = 0; i < T->Entries->Count(); ++i)
            T->Entries->GetItem(i)->SetID(i + 1);
        for (int line = 0; line < 8; ++line)
            RowOfDraw(Draw, 4001 + line)->SetID(11 + line);
        for (int planning : {2001, 2002, 1001})
            RowOfDraw(Draw, planning)->SetID(planning);
        T->ClubName = QStringLiteral("A & B");
        T->FSport = spTennis;
        T->FMaxTVScheduledMatches = 30;
        T->FMaxTVFinishedMatches = 30;
        T->FTVScheduledTime1 = EncodeTime(0, 0, 0, 0);
        T->FTVScheduledTime2 = EncodeTime(23, 59, 0, 0);
        T->FTVFinishedTime1 = EncodeTime(0, 0, 0, 0);
        T->FTVFinishedTime2 = EncodeTime(23, 59, 0, 0);
        T->StatList->Clear();
        for (const char* caption : {"Pts", "Sets won"}) {
            TStat* stat = T->Stats->Add();
            stat->FCaption = QString::fromUtf8(caption);
            T->StatList->Add(stat);
        }
        Day = T->TournamentDays->Add();
        Day->FDate = DateOf(At(1, 0));

        // The first match finished at 10:40; the second and third come at 11:00 and 12:00, the third in
        // the order of play on court 1.
        First[0]->FPlayTime = At(1, 9);
        First[0]->FStartTime = At(1, 9, 5);
        First[0]->FEndTime = At(1, 10, 40);
        First[0]->FWinner = 1;
        First[0]->FScores.Set(1, 1, 6);
        First[0]->FScores.Set(1, 2, 3);
        First[1]->FPlayTime = At(1, 11);
        First[2]->FPlayTime = At(1, 12);
        Oop = T->OrderOfPlays->Add();
        Oop->SetID(7);
        Oop->FTournamentDay = Day;
        Oop->FNumRounds = 2;
        Oop->FCourts->Add(Court(1));
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->SetOrderOfPlay(Oop);
        item->FPlanning = OrderOfPlayCellCode(1, Court(1));
        item->SetMatch(First[2]);
        T->ClassifyAllMatches();

        auto view = std::make_unique<TOrvaneDraw>();
        view->FDraw = Draw;
        view->DrawElimination(8);
        view->InitMatches();
        Draw->FOrvaneDraws.push_back(std::move(view));
    }
    void TearDown() override
    {
        SetTournamentTVSender({});
        SetTVCommandSender({});
    }

    // The day of the fixture as the clock's date, at a time of day.
    static QDateTime OnTheDay(int hour, int minute)
    {
        return QDateTime(QDate(1899, 12, 30).addDays(46001), QTime(hour, minute));
    }

    // The golden data text: its lines with CR LF, after the byte-order mark.
    static QByteArray Golden(const QString& name)
    {
        QFile file(build_paths::SourceDir() + QStringLiteral("/tests/network/ui/golden/") + name);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        QByteArray text = file.readAll();
        text.replace("\r\n", "\n");
        text.replace("\n", "\r\n");
        return QByteArray("\xEF\xBB\xBF") + text;
    }

    TScopedDisplayOptions Options;
    ScopedPrompter Prompter;
    TTournamentDay* Day = nullptr;
    TOrderOfPlay* Oop = nullptr;
};
