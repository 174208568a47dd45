/*
 * Builds a small tournament in memory, shows the matches view over it, and gives tests short ways
 * to schedule, choose and inspect. SetUp links the event, stage, draw, entries and courts first,
 * then gives the lists their columns and shows the view. The helpers then work on the pointers
 * SetUp collected, so a test can change the model directly and call Schedule to have the matches
 * classified again. The live-score double keeps its own courts, apart from the tournament's, and
 * turns each request into a line of text, so that both the calls and their order can be compared.
 */
#pragma once
// The matches view on a standalone host over a tournament made in memory: one singles event with a
// knock-out draw of eight lines whose four first-round matches are playable, players on every line, and
// courts at two locations. A recording live-score client stands in for the court devices' server.
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "network/ZJCommon.h"
#include "platform/system/Services.h"
#include "tests/support/DrawRows.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/MainViews.h"
#include "views/StandaloneViewHost.h"
#include "views/ViewIds.h"
#include "views/matches/MatchesView.h"

#include <QComboBox>
#include <QStringList>
#include <QTableView>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// Records every request; each answers with Succeeds.
class RecordingLivescore : public ILivescoreCourts {
  public:
    ZJCommon::TCourt* FindCourt(int courtID) override
    {
        // Looked up with find, because the index operator would create the unknown court. The
        // pointer stays good while other courts are added, since map elements do not move.
        auto found = Courts.find(courtID);
        return found == Courts.end() ? nullptr : &found->second;
    }
    ZJCommon::TCourt* FindMatch(int matchID) override
    {
        // An ID of 0 or less finds nothing, even if a court holds FMatchID 0. If several courts
        // hold the same match, the one with the lowest court ID is returned.
        for (auto& [id, court] : Courts)
            if (matchID > 0 && court.FMatchID == matchID)
                return &court;
        return nullptr;
    }
    void ClearCourt(ZJCommon::TCourt& court, TSent done) override
    {
        // Recorded before the answer, so that requests made from within done are listed after this
        // one.
        Requests << QStringLiteral("clear %1").arg(court.FID);
        done(Succeeds);
    }
    void SetMatchOnCourt(ZJCommon::TCourt& court, bool overrideInUse, TSent done) override
    {
        // The flag is written as 1 or 0, for example "set 2 match 101 override 1".
        Requests << QStringLiteral("set %1 match %2 override %3").arg(court.FID).arg(court.FMatchID).arg(overrideInUse);
        done(Succeeds);
    }
    void SetMatchesOnCourt_Init(bool overrideInUse) override
    {
        // Init and AddCourt only leave a line. The batch gets its single answer in Finalize.
        Requests << QStringLiteral("init override %1").arg(overrideInUse);
    }
    void SetMatchesOnCourt_AddCourt(ZJCommon::TCourt& court) override
    {
        Requests << QStringLiteral("add %1 match %2").arg(court.FID).arg(court.FMatchID);
    }
    void SetMatchesOnCourt_Finalize(TSent done) override
    {
        // The line carries the timeout in force at this moment, so it shows whether SetTimeOut was
        // called before or after sending.
        Requests << QStringLiteral("SETMATCHESONCOURT at %1").arg(FTimeOut);
        done(Succeeds);
    }
    int TimeOut() const override { return FTimeOut; }
    void SetTimeOut(int milliseconds) override
    {
        FTimeOut = milliseconds;
        Requests << QStringLiteral("timeout %1").arg(milliseconds);
    }
    // The index operator creates the court on first use. A repeated call keeps the court and its
    // match.
    void Know(int courtID) { Courts[courtID].FID = courtID; }

    std::map<int, ZJCommon::TCourt> Courts;
    QStringList Requests;
    bool Succeeds = true;
    int FTimeOut = 3000;
};

class MatchesViewTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The tournament, host and views are made in this order because the views are built on the
        // host and then attached to the tournament.
        T = std::make_unique<TTournament>();
        T->SetActive(true);
        SetSportTerminology(spTennis);
        Host = std::make_unique<TStandaloneViewHost>();
        Views = std::make_unique<TMainViews>(*Host);
        Views->AssignTournamentHandlers(*T);
        View().Courts().SetLogWriter([this](const QString& line) { Log << line; });

        Event = T->Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = gtSingles;
        TStage* stage = T->Stages->Add();
        stage->SetEvent(Event);
        stage->FStageType = stMainDraw;
        Draw = MakeEliminationDraw8(T.get());
        Draw->FName = QStringLiteral("Main");
        Draw->SetEvent(Event);
        Draw->SetStage(stage);
        // Entries go on rows 4001 to 4008, with players whose IDs run from 1 to 8. The first-round
        // matches below are rows 3001 to 3004, with IDs 100 to 103 and numbers 1 to 4.
        for (int line = 0; line < 8; ++line) {
            TPlayer* player = T->Players->Add();
            player->SetID(line + 1);
            player->FName = QStringLiteral("Name%1").arg(line + 1);
            player->FFirstName = QStringLiteral("First%1").arg(line + 1);
            TEntry* entry = T->Entries->Add();
            entry->SetEvent(Event);
            entry->SetPlayer1(player);
            RowOfDraw(Draw, 4001 + line)->SetEntry(entry);
            Players.push_back(player);
        }
        for (int i = 0; i < 4; ++i) {
            TMatch* match = RowOfDraw(Draw, 3001 + i);
            match->SetID(100 + i);
            match->FMatchNr = i + 1;
            First.push_back(match);
        }
        LocationA = AddLocation(QStringLiteral("A"));
        LocationB = AddLocation(QStringLiteral("B"));
        // Courts 1 to 3 are at location A, 4 to 6 at location B.
        for (int c = 1; c <= 6; ++c)
            AddCourt(QStringLiteral("Court %1").arg(c), c <= 3 ? LocationA : LocationB);
        for (int list = 0; list < TMatchesView::ListCount; ++list)
            View().SetColumns(list, StandardColumns());
        // Shown offscreen, so that the lists are laid out and paint as on a screen.
        Host->PageHost()->resize(1000, 600);
        Host->ShowView(viMatches);
        Host->PageHost()->show();
    }

    static TMatchColumns StandardColumns()
    {
        // Column indexes follow this order: 0 is the icon, 1 the time and 6 the court.
        return {{QString(), 20, mcIcon, Qt::AlignLeft, 20, 20},
                {QStringLiteral("Time"), 130, mcTime},
                {QStringLiteral("Draw"), 100, mcDraw},
                {QStringLiteral("Nr"), 30, mcNr, Qt::AlignRight},
                {QStringLiteral("Team 1"), 200, mcTeam1, Qt::AlignRight},
                {QStringLiteral("Team 2"), 200, mcTeam2},
                {QStringLiteral("Court"), 60, mcCourt}};
    }

    TLocation* AddLocation(const QString& name)
    {
        TLocation* location = T->Locations->Add();
        location->FName = name;
        return location;
    }
    TCourt* AddCourt(const QString& name, TLocation* location)
    {
        TCourt* court = T->Courts->Add();
        // The court has already been added when the count is taken, so the first one gets ID 1,
        // the same number that Court() takes.
        court->SetID(T->Courts->Count());
        court->FName = name;
        court->SetLocation(location);
        Courts.push_back(court);
        return court;
    }
    // Numbers start at 1. Any number without a court, 0 included, makes at() throw rather than
    // return a stray pointer.
    TCourt* Court(int number) const { return Courts.at(size_t(number - 1)); }
    // The first-round match schedules: play times by index, then the lists classified.
    void Schedule(std::initializer_list<TDateTime> times)
    {
        // Fewer than four times leave the remaining matches untouched; a fifth makes at() throw.
        int i = 0;
        for (TDateTime time : times)
            First.at(size_t(i++))->FPlayTime = time;
        // The times were written straight into the fields, so the matches have to be classified
        // again for the lists to follow.
        T->ClassifyAllMatches();
    }
    // At(1, 10, 30) is 46001 + 630 / 1440, half past ten on day 46001.
    static TDateTime At(int day, int hour, int minute = 0) { return 46000 + day + (hour * 60 + minute) / 1440.0; }

    TMatchesView& View() const { return Views->MatchesView(); }
    QTableView* List(int list) const { return View().MatchList(list); }
    void Select(int list, int row) const
    {
        QTableView* view = List(list);
        // Replaces the selection with the whole row and makes it current as well.
        view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // A choice in a filter box, as the user makes it.
    static void Choose(QComboBox* box, const QString& text)
    {
        // An empty text means the first entry. A text the box does not have gives -1, which leaves
        // the box without a choice.
        const int index = text.isEmpty() ? 0 : box->findText(text);
        box->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, so setCurrentIndex alone would
        // not reach a handler of that signal.
        emit box->activated(index);
    }
    int SelectedRow(int list) const
    {
        // With several rows selected only the first is reported; -1 means none.
        const QModelIndexList rows = List(list)->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    // Members are destroyed in reverse order, so the views go before their host and the host
    // before the tournament.
    std::unique_ptr<TTournament> T;
    std::unique_ptr<TStandaloneViewHost> Host;
    std::unique_ptr<TMainViews> Views;
    TEvent* Event = nullptr;
    TDraw* Draw = nullptr;
    // These vectors hold plain pointers to objects made by the tournament's lists and must not be
    // used after T is gone.
    std::vector<TPlayer*> Players;
    std::vector<TMatch*> First;
    std::vector<TCourt*> Courts;
    TLocation* LocationA = nullptr;
    TLocation* LocationB = nullptr;
    QStringList Log;
};
