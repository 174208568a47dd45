// A result changed after its participant has played on. On each kind of draw the program makes, two rounds
// are played; then every road that takes the earlier result away or gives it to the other side (Clear Match
// and the Delete key on the draw sheet, the match dialog from the Matches view, the draw sheet and the order of
// play, Delete Entry From Draw and Select Entry on a played line) is refused, names the later match and leaves
// the file as it was, while the roads that touch no result (Switch Player1 and Player2) and the changes that
// may go in (a score with the same winner, any change once the later result is cleared) still do. After every
// step each decided match of the file holds the participant of its winning side, and one decided without a
// score or a score status has a bye on its losing side. A pair put on a bye line (Select Entry) takes
// back the win the bye gave the pair beside it, and is refused while that pair has played on; so do a qualifier
// put beside a bye (Links > Forward, Make Draw Qualifiers) and a pair put on a consolation's bye row.
#include "app/window/Main.h"
#include "controls/OrvaneDraw.h"
#include "controls/OrvaneOrderOfPlay.h"
#include "dialogs/ScoreEditBox.h"
#include "dialogs/match/MatchProperties.h"
#include "draws/DrawWizard.h"
#include "draws/MakeAllDraws.h"
#include "draws/ui/Links.h"
#include "draws/ui/MakeDrawQualifiers.h"
#include "draws/ui/SelectEntry.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/DrawSheetClick.h"
#include "tests/app/DrawSoundness.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/OneDayFile.h"
#include "tests/app/StageEntries.h"
#include "tests/app/TurnedScore.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"
#include "views/matches/MatchesView.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// 1 May 2026, the tournament's one day.
constexpr int KDay = 46143;

// The draws of one file, as the program's draw making makes them for the event's stage(s).
struct TDrawKind {
    const char* Name;
    TSport Sport;
    int Composition; // of the draw-format item of the stage the earlier result is played in
    int Consolation;
    int Pairs;         // entered into that stage
    bool CarriesLoser; // the earlier result sends its loser on (a consolation), else its winner or place
};

const TDrawKind KnockOut{"knock-out with a bye", spTennis, dcElimination, ctNone, 3, false};
const TDrawKind FirstMatchConsolation{"first-match consolation", spTennis, dcElimination, ctFirstMatch, 4, true};
const TDrawKind FeedInConsolation{"feed-in consolation", spTennis, dcElimination, ctFullFeedIn, 4, true};
const TDrawKind QualifyingIntoMain{"qualifying draw into the main draw", spTennis, dcQualifyingDraw, ctNone, 4, false};
// Table tennis, whose draw menu offers Round Robin Results.
const TDrawKind GroupIntoKnockOut{"group into a play-off", spTableTennis, dcRoundRobinPlayoff, ctNone, 4, false};

// The ways to the earlier result (or to a line whose participant played on) that the test takes.
enum class TWay {
    ClearMatch,
    DeleteKey,
    DeleteEntry,
    SelectEntry,
    SelectLink,
    SwitchPlayers,
    DialogFromMatches,
    DialogFromDraw,
    DialogFromOOP,
    RoundRobinResults
};

struct TRoad {
    const char* Name;
    TWay Way;
    bool Refused;
    bool Unknown = false; // the dialog's winner: none instead of the other side
};

// The roads on the earlier match.
const TRoad ResultRoads[] = {
    {"Clear Match on the draw sheet", TWay::ClearMatch, true},
    {"the Delete key on the draw sheet", TWay::DeleteKey, true},
    {"the Matches view's dialog, other side", TWay::DialogFromMatches, true},
    {"the Matches view's dialog, Unknown", TWay::DialogFromMatches, true, true},
    {"the draw sheet's dialog, other side", TWay::DialogFromDraw, true},
    {"the draw sheet's dialog, Unknown", TWay::DialogFromDraw, true, true},
    {"the order of play's dialog, other side", TWay::DialogFromOOP, true},
    {"the order of play's dialog, Unknown", TWay::DialogFromOOP, true, true},
    {"Round Robin Results: a click on the other side's cell", TWay::RoundRobinResults, true},
};

// The roads on a draw line whose participant has played on.
const TRoad LineRoads[] = {
    {"Delete Entry From Draw", TWay::DeleteEntry, true},
    {"the Delete key on the line", TWay::DeleteKey, true},
    {"Select Entry: another pair for the line", TWay::SelectEntry, true},
    {"Switch Player1 and Player2 on the line", TWay::SwitchPlayers, false},
};

// The roads that put a pair on a knock-out's bye line. (Live Draw fills only the lines of groups, which have no
// byes that decide a match.)
const TRoad ByeLineRoads[] = {
    {"Select Entry: a pair for the bye line", TWay::SelectEntry, true},
    {"Select Entry: a qualifier's link for the bye line", TWay::SelectLink, true},
};

// The roads that put a participant where a bye decided a match, each on a file of its own: the qualifier onto
// its link's line, which went on by the bye beside it (the bye then decides for the qualifier), and a pair onto
// a consolation line that is a bye (the match is undecided again).
enum class TByeFile { QualifierBesideABye, ConsolationBye };
enum class TPlaceWay { LinksForward, MakeDrawQualifiers, QualifyingResult, ConsolationEntry };
struct TPlaceRoad {
    const char* Name;
    TPlaceWay Way;
    TByeFile File;
    bool DecidedAgain; // the bye decides the match again, for the participant put on the line
};
const TPlaceRoad PlaceRoads[] = {
    {"Links > Forward: the qualifier onto its line beside a bye", TPlaceWay::LinksForward,
     TByeFile::QualifierBesideABye, true},
    {"Make Draw Qualifiers: the qualifier onto its line beside a bye", TPlaceWay::MakeDrawQualifiers,
     TByeFile::QualifierBesideABye, true},
    {"the qualifying final's result in the draw sheet's dialog, which forwards its winner beside a bye",
     TPlaceWay::QualifyingResult, TByeFile::QualifierBesideABye, true},
    {"the consolation's entry choice (Ctrl+Enter): a pair on its bye loser row", TPlaceWay::ConsolationEntry,
     TByeFile::ConsolationBye, false},
};

// The road on the earlier match's row, which holds its winner.
const TRoad SwitchPlayers[] = {{"Switch Player1 and Player2 on the earlier match", TWay::SwitchPlayers, false}};

const char* const Surnames[] = {"Abbott", "Bishop", "Carver", "Dalton", "Ellis", "Foster", "Garner", "Hale",
                                "Irwin",  "Jarvis", "Keller", "Lowe",   "Moss",  "Nash",   "Oakes",  "Price"};

class ResultChangeTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A new file of the sport, open in a window of the general edition (whose draw menu offers Switch Player1
    // and Player2).
    void OpenNew(TSport sport)
    {
        Window.reset();
        QFile::remove(FDir.filePath(QStringLiteral("draws.zj")));
        FPlayers = 0;
        FEdition.emplace(0);
        Window = std::make_unique<TfrmMain>();
        FFile =
            MakeFile(QStringLiteral("draws.zj"), TfrmMain::CurrentStructureVersion, OneDayFileStatements(sport, KDay));
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
    }

    // The doubles event of the file, and the draw format its stages are made by.
    std::pair<TEvent*, TDrawFormat*> AddEvent()
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Doubles");
        event->FEventType = gtDoubles;
        event->Save();
        event->CheckStages();
        TDrawFormat* format = FTournament.DrawFormats->Add();
        format->FName = QStringLiteral("Format");
        format->Save();
        return {event, format};
    }

    // The draws of the stages, as the program's draw making makes them.
    static void MakeDraws(TDrawFormat* format, const std::vector<TStage*>& stages)
    {
        ScopedRandomSeed seed(5);
        for (TStage* stage : stages) {
            TStageDrawMaker maker(stage);
            maker.Calculate(format, nullptr);
            maker.Execute();
        }
    }

    // The file of the kind, made by the program's draw making, played two rounds on and opened again.
    void MakeAndPlay(const TDrawKind& kind)
    {
        OpenNew(kind.Sport);
        if (HasFatalFailure())
            return;
        const auto [event, format] = AddEvent();
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        TStage* played = main;
        std::vector<TStage*> stages{main};
        if (kind.Composition == dcQualifyingDraw) {
            played = event->InsertStageTypeBefore(stQualifying, main);
            AddDrawFormatItem(FTournament, format, dcQualifyingDraw, stQualifying)->SetNumQualifiers(2);
            AddDrawFormatItem(FTournament, format, dcElimination, stMainDraw);
            AddPairs(main, 2);
            stages.insert(stages.begin(), played);
        } else {
            TDrawFormatItem* item = AddDrawFormatItem(FTournament, format, kind.Composition, stMainDraw);
            item->FConsolation = kind.Consolation;
            if (kind.Composition == dcRoundRobinPlayoff) {
                item->FMaxGroupSize = 4;
                item->SetGroupMethod(1);
                item->SetNumToPlayoff(2);
            }
            item->Save();
        }
        AddPairs(played, kind.Pairs);
        MakeDraws(format, stages);
        // A pair entered too late for the draw, whom Select Entry offers.
        AddPairs(played, 1);
        ASSERT_EQ(played->FDrawList->Count(), 1);
        TDraw* draw = played->FDrawList->GetDraw(0);
        draw->ForwardByes();

        // Round one (or the group, or the qualifying draw), side 1 winning each match.
        std::vector<TMatch*> first;
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch() && !m->FSource1->FSource1 && m->FSource1->FEntry && m->FSource2->FEntry &&
                m->MatchDrawType() == mdtMain)
                first.push_back(m);
        ASSERT_FALSE(first.empty());
        // The first by its lines: in a group, lines 1 and 2, who take places 1 and 2 as side 1 wins each match.
        std::sort(first.begin(), first.end(), [](const TMatch* a, const TMatch* b) {
            return std::pair(a->FSource1->FPlanning, a->FSource2->FPlanning) <
                   std::pair(b->FSource1->FPlanning, b->FSource2->FPlanning);
        });
        for (TMatch* m : first)
            Play(m);
        for (TLink* link : *draw->FLinks)
            if (link->Linked())
                link->AutoForward(true);

        // The earlier result, the row through which its participant went on, and the later match.
        TMatch* earlier = first.front();
        TMatch* feeder = earlier;
        std::vector<TMatch*> lines{kind.CarriesLoser ? earlier->FSource2 : earlier->FSource1};
        if (kind.CarriesLoser) {
            feeder = earlier->FSource2->FLoserTo;
        } else if (TLink* place1 = draw->FLinks->FindRanking(1); place1 && place1->Linked()) {
            if (!draw->IsRoundRobin())
                ASSERT_EQ(place1->SourceMatch(), earlier);
            feeder = place1->FMatches->First();
            lines.push_back(feeder);
        }
        ASSERT_TRUE(feeder && feeder->FWinnerTo);
        TMatch* later = feeder->FWinnerTo;
        ASSERT_EQ(feeder->FEntry, Carried(earlier, kind)) << "the participant went on";
        ASSERT_TRUE(later->FSource1->FEntry && later->FSource2->FEntry);
        // The participant sent on wins there too.
        Play(later, later->FSource1 == feeder ? wnSide1 : wnSide2);
        ASSERT_EQ(later->FEntry, feeder->FEntry);
        // The order of play holds the earlier match at 10:00 on the court.
        earlier->SetPlayTime(KDay + 10.0 / 24);
        earlier->SetCourt(FTournament.Courts->ItemByID(1));
        earlier->Save();

        FEarlier = earlier->ID();
        FFeeder = feeder->ID();
        FLater = later->ID();
        for (const TMatch* line : lines)
            FLines.push_back(line->ID());
        Window->CloseTournament();
        FPlayed = FDir.filePath(QStringLiteral("played.zj"));
        ASSERT_TRUE(QFile::copy(FFile, FPlayed));
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        ASSERT_TRUE(Match(FEarlier) && Match(FLater) && Match(FFeeder));
        ExpectSound("as played");
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
    }

    void AddPairs(TStage* stage, int count) { AddDoublesPairs(FTournament, stage, count, Surnames, FPlayers); }

    // The side wins 6-3 6-3 (11-3 three times in table tennis), as the match dialog stores a result.
    void Play(TMatch* m, int winner = wnSide1) const
    {
        const bool tableTennis = FTournament.FSport == spTableTennis;
        for (int set = 1; set <= (tableTennis ? 3 : 2); ++set) {
            m->SetScores(set, 1, winner == wnSide1 ? (tableTennis ? 11 : 6) : 3);
            m->SetScores(set, 2, winner == wnSide1 ? 3 : (tableTennis ? 11 : 6));
        }
        m->SetWinner(winner);
        m->ProcessWinner();
    }

    // Who the earlier result sends on: its winner, or its loser into a consolation.
    static TEntry* Carried(const TMatch* earlier, const TDrawKind& kind)
    {
        const bool side1 = (earlier->FWinner == wnSide1) != kind.CarriesLoser;
        return side1 ? earlier->FSource1->FEntry : earlier->FSource2->FEntry;
    }

    TMatch* Match(int id) const { return FTournament.Matches->ItemByID(id); }

    // The rows of the file that a refused change must leave alone.
    QStringList FileRows() const { return TableRows(FFile, {"playermatch", "entry", "link", "stageentry"}); }

    // Every decided match holds the participant of its winning side, in the file (a group's cells hold no
    // participant: its results go on through its places); and a place forwarded through a link whose holder
    // has played on is the place the source draw gives.
    void ExpectSound(const char* step)
    {
        SCOPED_TRACE(step);
        // A first-match consolation's loser row of a later round holds its loser only where that was the
        // loser's first match; else it is a bye, or holds the pair the referee put there.
        QSet<QString> freeRows;
        for (const TMatch* m : *FTournament.Matches)
            if (m->IsLoser() && m->FDraw && m->FDraw->FConsolation == ctFirstMatch && m->FSource1 &&
                m->FSource1->FSource1)
                freeRows << QString::number(m->ID());
        QStringList wrong =
            Rows(FFile, QStringLiteral("select m.id, m.planning, m.winner, m.entry, s.entry from playermatch m "
                                       "join draw d on d.id = m.draw "
                                       "join playermatch s on s.draw = m.draw and s.planning = "
                                       "  case m.winner when %1 then m.van1 else m.van2 end "
                                       "where m.winner in (%1, %2) and m.van1 > 0 and m.van2 > 0 "
                                       "and d.drawtype <> %3 "
                                       "and ifnull(m.entry, 0) <> ifnull(s.entry, 0)")
                            .arg(int(wnSide1))
                            .arg(int(wnSide2))
                            .arg(int(dtRoundRobin)));
        wrong.removeIf([&](const QString& row) { return freeRows.contains(row.section(QLatin1Char('|'), 0, 0)); });
        EXPECT_TRUE(wrong.isEmpty()) << "match|planning|winner|entry|winning side's entry: "
                                     << wrong.join(QLatin1Char(' ')).toStdString();
        // A bye: no participant, and a line or a row decided without one. A loser row's mirrored result holds
        // its loser, not a bye's winner, and is left out.
        QString noScore;
        for (int set = 1; set <= 7; ++set)
            noScore += QStringLiteral(" and ifnull(m.team1set%1, 0) = 0 and ifnull(m.team2set%1, 0) = 0").arg(set);
        const QStringList unbyed = Rows(
            FFile, QStringLiteral("select m.id, m.planning, m.winner, s.planning, s.entry, s.link from playermatch m "
                                  "join draw d on d.id = m.draw "
                                  "join playermatch s on s.draw = m.draw and s.planning = "
                                  "  case m.winner when %1 then m.van2 else m.van1 end "
                                  "where m.winner in (%1, %2) and m.van1 > 0 and m.van2 > 0 "
                                  "and d.drawtype <> %3 and ifnull(m.scorestatus, 0) = %4 %5 "
                                  "and not exists (select 1 from playermatch l where l.draw = m.draw "
                                  "  and l.planning in (m.van1, m.van2) and l.vn = m.planning) "
                                  "and not (ifnull(s.entry, 0) = 0 and ifnull(s.link, 0) = 0 "
                                  "  and (ifnull(s.van1, 0) = 0 or ifnull(s.winner, 0) <> 0)) "
                                  // A double elimination's final won by the winners' side decides the draw.
                                  "and not (d.drawtype = %6 and m.planning = 1001 and exists (select 1 from "
                                  "  playermatch f where f.draw = m.draw and f.planning = 2001 and f.winner = %1))")
                       .arg(int(wnSide1))
                       .arg(int(wnSide2))
                       .arg(int(dtRoundRobin))
                       .arg(int(ssNormal))
                       .arg(noScore)
                       .arg(int(dtDoubleElimination)));
        EXPECT_TRUE(unbyed.isEmpty()) << "decided without a score, no bye on the losing side: "
                                         "match|planning|winner|losing side|its entry|its link: "
                                      << unbyed.join(QLatin1Char(' ')).toStdString();
        const QStringList forNobody = Rows(FFile, DecidedForNobodyInFile());
        EXPECT_TRUE(forNobody.isEmpty()) << "decided for a side without a participant: match|planning|winner: "
                                         << forNobody.join(QLatin1Char(' ')).toStdString();
        for (TLink* link : *FTournament.Links)
            if (link->Forwarded())
                for (const TMatch* target : *link->FMatches)
                    if (target->PlayedOnIn())
                        EXPECT_TRUE(link->IsCorrect()) << link->FName.toStdString();
    }

    // The message names the match: its draw, the players of both sides, and says to clear it first.
    static bool Names(const QString& message, const TMatch* later)
    {
        if (!later->FDraw || !message.contains(later->FDraw->FName) ||
            !message.endsWith(QStringLiteral("Clear the result of that match first.")))
            return false;
        for (const TMatch* side : {later->FSource1, later->FSource2}) {
            if (!side->FEntry)
                return false;
            for (const TPlayer* player : {side->FEntry->FPlayer1, side->FEntry->FPlayer2})
                if (!player || !message.contains(player->FName))
                    return false;
        }
        return true;
    }

    // The matches a refusal may name for the target: the later match for the earlier result; for a line,
    // the matches its participant has played from it.
    std::vector<const TMatch*> Blockers(const TMatch* target) const
    {
        // A bye line: the match its bye's winner went on to.
        if (target->FSource1 || (!target->FEntry && !target->FLink))
            return {Match(FLater)};
        std::vector<const TMatch*> played;
        for (const TMatch* m : *target->FDraw->FMatches)
            if (m->IsMatch() && (m->FSource1 == target || m->FSource2 == target) && m->HasResult())
                played.push_back(m);
        return played;
    }

    TOrvaneDraw* ShowOnSheet(TMatch* m)
    {
        Window->Views().ShowMatchInDraw(m);
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        EXPECT_TRUE(view && view->SelectedMatch() == m);
        if (view)
            view->Change();
        return view;
    }

    // Takes the road on the target; false when its command or dialog was not there.
    bool Take(const TRoad& road, TMatch* target)
    {
        const auto run = [this](const char* name) { return Window->Action(QLatin1String(name))->Execute(); };
        switch (road.Way) {
        case TWay::ClearMatch:
            return ShowOnSheet(target) && run("DrawClearMatch");
        case TWay::DeleteEntry:
            return ShowOnSheet(target) && run("DrawDeleteEntry");
        case TWay::SwitchPlayers:
            return ShowOnSheet(target) && run("MatchSwitch12");
        case TWay::SelectEntry: {
            if (!ShowOnSheet(target))
                return false;
            // Where the chooser opens, another pair is chosen in it.
            bool ran = false;
            WithModalDialog(
                "frmSelectEntry", [&] { ran = run("DrawSelectEntry"); },
                [&](QDialog* d) { ChooseOtherPair(static_cast<TfrmSelectEntry*>(d), target); });
            return ran;
        }
        case TWay::SelectLink: {
            if (!ShowOnSheet(target))
                return false;
            // Where the chooser opens (a refusal comes before it), the first link its Links page offers.
            bool ran = false;
            WithModalDialog(
                "frmSelectEntry", [&] { ran = run("DrawSelectEntry"); },
                [&](QDialog* d) {
                    auto* dialog = static_cast<TfrmSelectEntry*>(d);
                    dialog->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
                    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvLink"));
                    ASSERT_GT(list->topLevelItemCount(), 0) << "no link offered";
                    list->setCurrentItem(list->topLevelItem(0));
                    list->topLevelItem(0)->setSelected(true);
                    EXPECT_TRUE(dialog->ChooseSelected());
                });
            return ran;
        }
        case TWay::DeleteKey:
            if (TOrvaneDraw* view = ShowOnSheet(target)) {
                PressKey(view, Qt::Key_Delete);
                return true;
            }
            return false;
        case TWay::DialogFromMatches:
            Window->Views().MatchesView().ShowMatch(target);
            return InDialog("MatchPropertiesLV", road, target);
        case TWay::DialogFromDraw:
            return ShowOnSheet(target) && InDialog("DrawMatchProperties", road, target);
        case TWay::RoundRobinResults: {
            if (!ShowOnSheet(target))
                return false;
            bool ran = false;
            const bool opened = WithModalDialog(
                "frmRoundRobinResults", [&] { ran = run("actDrawRoundRobinResults"); },
                [&](QDialog* d) {
                    auto* view = d->findChild<TOrvaneDraw*>();
                    ASSERT_NE(view, nullptr);
                    // The mirrored cell is the other side's: a click there gives it the match.
                    EXPECT_TRUE(ClickDrawCell(view, target->GetReverseMatch()));
                    d->reject();
                });
            return ran && opened;
        }
        case TWay::DialogFromOOP: {
            Window->ShowView(viOrderOfPlay);
            if (!target->FOrderOfPlayItems || target->FOrderOfPlayItems->Count() != 1)
                return false;
            TOrderOfPlayItem* cell = target->FOrderOfPlayItems->Get(0);
            auto* grid = static_cast<TOrvaneOrderOfPlay*>(cell->FOrderOfPlay->FOrvaneOrderOfPlay);
            return grid && grid->SelectOOPItem(cell) && InDialog("OOPDoMatchProperties", road, target);
        }
        }
        return false;
    }

    // On the page of all the event's entries, a pair that is not the line's, one of another stage where there
    // is one (choosing it enters it into the draw's stage), and OK.
    static void ChooseOtherPair(TfrmSelectEntry* dialog, const TMatch* line)
    {
        dialog->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvAllEntries"));
        QTreeWidgetItem* chosen = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            const TStageEntry* stageEntry = TfrmSelectEntry::RowStageEntry(item);
            if (!stageEntry || stageEntry->FEntry == line->FEntry)
                continue;
            if (!chosen || stageEntry->FStage != line->FDraw->FStage)
                chosen = item;
        }
        ASSERT_NE(chosen, nullptr) << "no other pair offered";
        list->setCurrentItem(chosen);
        chosen->setSelected(true);
        EXPECT_TRUE(dialog->ChooseSelected());
    }

    // The match dialog from the command, the winner given to the other side or taken away, OK; a refused
    // change keeps the dialog open, and the test cancels it.
    bool InDialog(const char* command, const TRoad& road, const TMatch* target)
    {
        const int other = target->FWinner == wnSide1 ? wnSide2 : wnSide1;
        bool stayedOpen = false;
        const bool opened = WithModalDialog(
            "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action(QLatin1String(command))->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmMatchProperties*>(d);
                (road.Unknown ? dialog->rbUnknown : other == wnSide2 ? dialog->rbTeam2 : dialog->rbTeam1)->click();
                dialog->btnOK->click();
                stayedOpen = dialog->isVisible();
                dialog->reject();
            });
        EXPECT_EQ(stayedOpen, road.Refused);
        return opened;
    }

    // The roads on the row of the ID, each from the file as the roads before left it.
    void TakeRoads(const TRoad* begin, const TRoad* end, int targetID)
    {
        for (const TRoad* road = begin; road != end; ++road) {
            SCOPED_TRACE(road->Name);
            TMatch* target = Match(targetID);
            // Round Robin Results works on groups only.
            if (road->Way == TWay::RoundRobinResults && !target->FDraw->IsRoundRobin())
                continue;
            FPrompter->Messages.clear();
            FPrompter->Types.clear();
            const QStringList before = FileRows();
            const QStringList matchesBefore = Rows(FFile, QStringLiteral("select * from playermatch order by id"));
            ASSERT_TRUE(Take(*road, target)) << "the road is not there";
            if (road->Refused) {
                EXPECT_TRUE(FPrompter->Types.size() == 1 && FPrompter->Types.front() == TMsgDlgType::mtError)
                    << FPrompter->Messages.join('|').toStdString();
                const QString message = FPrompter->Messages.value(0);
                bool named = false;
                for (const TMatch* later : Blockers(target))
                    named = named || Names(message, later);
                EXPECT_TRUE(named) << message.toStdString();
                if (FileRows() != before) {
                    ADD_FAILURE() << "the file changed";
                    // The next road starts from the file as played.
                    Window->CloseTournament();
                    ASSERT_TRUE(QFile::remove(FFile) && QFile::copy(FPlayed, FFile));
                    Window->OpenFile(FFile, false);
                    ASSERT_TRUE(FTournament.Active());
                    continue;
                }
            } else {
                EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
                EXPECT_EQ(Rows(FFile, QStringLiteral("select * from playermatch order by id")), matchesBefore);
                EXPECT_NE(FileRows(), before) << "the partners were not switched";
            }
            ExpectSound(road->Name);
        }
    }

    // Every road on the earlier result and on the played lines; then what may still go in.
    void Run(const TDrawKind& kind)
    {
        SCOPED_TRACE(kind.Name);
        MakeAndPlay(kind);
        if (HasFatalFailure())
            return;
        TakeRoads(std::begin(ResultRoads), std::end(ResultRoads), FEarlier);
        // A group's cells hold no participant to switch.
        if (Match(FEarlier)->FEntry)
            TakeRoads(std::begin(SwitchPlayers), std::end(SwitchPlayers), FEarlier);
        for (int line : FLines) {
            SCOPED_TRACE(testing::Message() << "line " << Match(line)->FPlanning);
            TakeRoads(std::begin(LineRoads), std::end(LineRoads), line);
        }
        if (HasFatalFailure())
            return;
        ExpectAllowedChanges(kind);
    }

    // A score corrected with the same winner goes in while the later result stands; once the later result
    // is cleared, the earlier one goes to the other side and the later match's participant follows.
    void ExpectAllowedChanges(const TDrawKind& kind)
    {
        TMatch* earlier = Match(FEarlier);
        TMatch* later = Match(FLater);
        const QStringList laterBefore =
            Rows(FFile, QStringLiteral("select * from playermatch where id = %1").arg(FLater));
        FPrompter->Messages.clear();
        bool closed = false;
        ASSERT_TRUE(ShowOnSheet(earlier));
        ASSERT_TRUE(WithModalDialog(
            "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action("DrawMatchProperties")->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmMatchProperties*>(d);
                dialog->ScoreEditBox1->Score.Set(1, 2, 4);
                dialog->btnOK->click();
                closed = !dialog->isVisible();
            }));
        EXPECT_TRUE(closed);
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
        EXPECT_EQ(
            Scalar(FFile,
                   QStringLiteral("select team2set1 || ' ' || winner from playermatch where id = %1").arg(FEarlier))
                .toString(),
            QStringLiteral("4 %1").arg(int(wnSide1)));
        EXPECT_EQ(Rows(FFile, QStringLiteral("select * from playermatch where id = %1").arg(FLater)), laterBefore);
        ExpectSound("the score corrected");

        FPrompter->Messages.clear();
        ASSERT_TRUE(ShowOnSheet(later));
        EXPECT_TRUE(Window->Action("DrawClearMatch")->Execute());
        EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("Clear Match?")});
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select ifnull(winner, 0) from playermatch where id = %1").arg(FLater))
                      .toInt(),
                  int(wnNone));
        ExpectSound("the later result cleared");

        FPrompter->Messages.clear();
        FPrompter->Types.clear();
        closed = false;
        ASSERT_TRUE(ShowOnSheet(earlier));
        ASSERT_TRUE(WithModalDialog(
            "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action("DrawMatchProperties")->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmMatchProperties*>(d);
                TurnScoreRound(dialog->ScoreEditBox1->Score);
                dialog->rbTeam2->click();
                dialog->btnOK->click();
                closed = !dialog->isVisible();
            }));
        EXPECT_TRUE(closed);
        for (TMsgDlgType type : FPrompter->Types)
            EXPECT_NE(type, TMsgDlgType::mtError) << FPrompter->Messages.join('|').toStdString();
        ASSERT_EQ(earlier->FWinner, wnSide2);
        const TEntry* carried = Carried(earlier, kind);
        ASSERT_NE(carried, nullptr);
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select entry from playermatch where id = %1").arg(FFeeder)).toInt(),
                  carried->ID())
            << "the later match's participant follows";
        ExpectSound("the earlier result given to the other side");
    }

    // The main draw's qualifier place beside a bye, the link carried on by it into the final, which the other
    // half's winner won; the qualifying match played (its winner not yet forwarded), or still to play.
    void MakeQualifierBesideABye(bool playQualifying)
    {
        OpenNew(spTennis);
        if (HasFatalFailure())
            return;
        const auto [event, format] = AddEvent();
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        TStage* qualifying = event->InsertStageTypeBefore(stQualifying, main);
        AddDrawFormatItem(FTournament, format, dcQualifyingDraw, stQualifying)->SetNumQualifiers(1);
        AddDrawFormatItem(FTournament, format, dcElimination, stMainDraw);
        AddPairs(qualifying, 2);
        AddPairs(main, 2);
        MakeDraws(format, {qualifying, main});
        ASSERT_TRUE(qualifying->FDrawList->Count() == 1 && main->FDrawList->Count() == 1);
        TDraw* draw = main->FDrawList->GetDraw(0);
        std::vector<TMatch*> lines;
        for (TMatch* m : *draw->FMatches)
            if (!m->FSource1)
                lines.push_back(m);
        std::sort(lines.begin(), lines.end(),
                  [](const TMatch* a, const TMatch* b) { return a->FPlanning < b->FPlanning; });
        ASSERT_EQ(lines.size(), 4u);
        TLink* link = nullptr;
        std::vector<TEntry*> pairs;
        for (TMatch* line : lines) {
            link = line->FLink ? line->FLink : link;
            if (line->FEntry)
                pairs.push_back(line->FEntry);
            line->SetEntry(nullptr);
            line->SetLink(nullptr);
        }
        ASSERT_TRUE(link && pairs.size() == 2) << "the main draw has a qualifier place and two pairs";
        // The qualifier's place and a bye in the top half, the two pairs in the bottom half.
        lines[0]->SetLink(link);
        lines[2]->SetEntry(pairs[0]);
        lines[3]->SetEntry(pairs[1]);
        for (TMatch* line : lines)
            line->Save();
        draw->ForwardByes();
        TMatch* byeMatch = lines[0]->FWinnerTo;
        ASSERT_TRUE(byeMatch->FWinner == wnSide1 && byeMatch->FLink == link) << "the link went on by the bye";
        Play(lines[2]->FWinnerTo);
        TMatch* finalMatch = byeMatch->FWinnerTo;
        Play(finalMatch, finalMatch->FSource1 == byeMatch ? wnSide2 : wnSide1);
        TMatch* qualifyingMatch = nullptr;
        for (TMatch* m : *qualifying->FDrawList->GetDraw(0)->FMatches)
            if (m->IsMatch() && m->FSource1->FEntry && m->FSource2->FEntry)
                qualifyingMatch = m;
        ASSERT_NE(qualifyingMatch, nullptr);
        if (playQualifying) {
            Play(qualifyingMatch);
            ASSERT_NE(qualifyingMatch->FEntry, nullptr);
        }
        ASSERT_EQ(link->Status(), lsLinked);
        FLines = {lines[0]->ID()};
        FEarlier = byeMatch->ID();
        FLater = finalMatch->ID();
        // The road that plays the qualifying match gives it to side 1.
        FPlaced = playQualifying ? qualifyingMatch->FEntry->ID() : qualifyingMatch->FSource1->FEntry->ID();
        FSource = qualifyingMatch->ID();
    }

    // A new tennis file with a knock-out of `pairs` pairs and the consolation, made by the program's draw making,
    // its byes forwarded, and a pair entered too late for the draw, whom Select Entry offers. None when it could not
    // be made.
    TDraw* MakeKnockOutWithConsolation(int consolation, int pairs)
    {
        OpenNew(spTennis);
        if (HasFatalFailure())
            return nullptr;
        const auto [event, format] = AddEvent();
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        TDrawFormatItem* item = AddDrawFormatItem(FTournament, format, dcElimination, stMainDraw);
        item->FConsolation = consolation;
        item->Save();
        AddPairs(main, pairs);
        MakeDraws(format, {main});
        AddPairs(main, 1);
        EXPECT_EQ(main->FDrawList->Count(), 1);
        if (main->FDrawList->Count() != 1)
            return nullptr;
        TDraw* draw = main->FDrawList->GetDraw(0);
        draw->ForwardByes();
        return draw;
    }

    // An eight-line draw with a first-match consolation and seven pairs. The pair beside the bye wins its
    // second round, so its opponent, who lost a match before, leaves a bye on the second round's loser row of
    // the consolation; that bye sent the consolation's first-round winner on, who has won the consolation's
    // final. A pair entered too late for the draw stands outside it.
    void MakeConsolationBye()
    {
        TDraw* draw = MakeKnockOutWithConsolation(ctFirstMatch, 7);
        ASSERT_NE(draw, nullptr);
        TStage* main = draw->FStage;
        const TMatch* byeLine = nullptr;
        for (const TMatch* m : *draw->FMatches)
            if (!m->FSource1 && m->FPlanning < 100000 && !m->FEntry && !m->FLink)
                byeLine = m;
        ASSERT_NE(byeLine, nullptr);
        // Round one, side 1 winning; then round two, which the pair beside the bye wins.
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch() && m->FPlanning < 100000 && !m->FSource1->FSource1 && m->FSource1->FEntry &&
                m->FSource2->FEntry)
                Play(m);
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch() && m->FPlanning < 100000 && m->FSource1->FSource1 && !m->FSource1->FSource1->FSource1)
                Play(m, m->FSource2 == byeLine->FWinnerTo ? wnSide2 : wnSide1);
        TMatch* line = byeLine->FWinnerTo->FWinnerTo->GetReverseMatch();
        ASSERT_TRUE(line && line->IsLoser() && line->HasBye()) << "the second round's loser row is a bye";
        TMatch* byeMatch = line->FWinnerTo;
        ASSERT_TRUE(byeMatch && byeMatch->FWinner != wnNone && byeMatch->FEntry) << "the bye decided there";
        TMatch* finalMatch = byeMatch->FWinnerTo;
        ASSERT_NE(finalMatch, nullptr);
        // The other half of the consolation: its first round played, a bye on its loser row.
        TMatch* otherSemi = finalMatch->FSource1 == byeMatch ? finalMatch->FSource2 : finalMatch->FSource1;
        for (TMatch* side : {otherSemi->FSource1, otherSemi->FSource2})
            if (side->IsMatch() && !side->IsLoser() && side->FWinner == wnNone)
                Play(side);
        ASSERT_TRUE(otherSemi->FEntry) << "the other consolation semi-final decided";
        Play(finalMatch, finalMatch->FSource1 == byeMatch ? wnSide1 : wnSide2);
        ASSERT_EQ(finalMatch->FEntry, byeMatch->FEntry);
        FLines = {line->ID()};
        FEarlier = byeMatch->ID();
        FLater = finalMatch->ID();
        const TStageEntryList& stageEntries = *main->FStageEntryList;
        FPlaced = stageEntries.Get(stageEntries.Count() - 1)->FEntry->ID();
        FSource = 0;
    }

    // A knock-out of 8 with 6 pairs and a first-round consolation: two first-round matches face a bye, the two
    // others are played, and their losers go on in the consolation by the byes the bye matches' loser rows are,
    // to meet in its final. FLines: the line beside the first bye; FLater: the consolation's final.
    void MakeConsolationOfByes()
    {
        TDraw* draw = MakeKnockOutWithConsolation(ctFirstRound, 6);
        ASSERT_NE(draw, nullptr);
        TMatch* byeLine = nullptr;
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch() && m->FPlanning < 100000 && !m->FSource1->FSource1) {
                if (m->FSource1->FEntry && m->FSource2->FEntry)
                    Play(m);
                else if (!byeLine)
                    byeLine = m->FSource1->FEntry ? m->FSource1 : m->FSource2;
            }
        ASSERT_NE(byeLine, nullptr);
        TMatch* byeMatch = byeLine->FWinnerTo;
        ASSERT_TRUE(byeMatch && byeMatch->FWinner != wnNone && byeMatch->FEntry == byeLine->FEntry);
        TMatch* loserRow = byeMatch->GetReverseMatch();
        ASSERT_TRUE(loserRow && loserRow->HasBye()) << "the bye match's loser row is a bye";
        TMatch* consolationMatch = loserRow->FWinnerTo;
        ASSERT_TRUE(consolationMatch && consolationMatch->FEntry) << "a loser went on by that bye";
        TMatch* consolationFinal = consolationMatch->FWinnerTo;
        ASSERT_TRUE(consolationFinal && consolationFinal->FSource1->FEntry && consolationFinal->FSource2->FEntry)
            << "the consolation's final between the two losers";
        FLines = {byeLine->ID()};
        FEarlier = consolationMatch->ID();
        FLater = consolationFinal->ID();
    }

    // Takes the road that puts the participant of FPlaced on the line; false when its command or dialog was
    // not there.
    bool Take(const TPlaceRoad& road)
    {
        TMatch* line = Match(FLines.front());
        switch (road.Way) {
        case TPlaceWay::LinksForward: {
            // From the qualifying draw on the sheet, its link is chosen and forwarded.
            if (!ShowOnSheet(Match(FSource)))
                return false;
            TLink* link = line->FLink;
            bool forwarded = false;
            const bool opened = WithModalDialog(
                "frmLinks", [&] { EXPECT_TRUE(Window->Action("DrawLinks")->Execute()); },
                [&](QDialog* d) {
                    auto* dialog = static_cast<TfrmLinks*>(d);
                    dialog->SelectLink(link);
                    ASSERT_EQ(dialog->SelectedLink(), link);
                    auto* forward = dialog->findChild<QAction*>(QStringLiteral("actForward"));
                    ASSERT_NE(forward, nullptr);
                    forward->trigger();
                    forwarded = true;
                    dialog->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
                });
            return opened && forwarded;
        }
        case TPlaceWay::MakeDrawQualifiers: {
            // The command is offered to one organisation only.
            FTournament.FOrganization = 31;
            Window->InitMenus();
            if (!ShowOnSheet(line))
                return false;
            Window->Views().SelectEventInTrees(line->FDraw->FEvent);
            bool finished = false;
            const bool opened = WithModalDialog(
                "frmMakeDrawQualifiers", [&] { EXPECT_TRUE(Window->Action("DrawMakeDrawQualifiers")->Execute()); },
                [&](QDialog* d) {
                    auto* wizard = static_cast<TfrmMakeDrawQualifiers*>(d);
                    ASSERT_EQ(wizard->Event, line->FDraw->FEvent);
                    wizard->btnNext->click();
                    wizard->findChild<QPushButton*>(QStringLiteral("btnQualifiersAll"))->click();
                    EXPECT_EQ(wizard->NumSelectedEntries, 1);
                    wizard->btnNext->click();
                    // Finish, and Yes to saving.
                    wizard->btnNext->click();
                    finished = true;
                });
            return opened && finished;
        }
        case TPlaceWay::QualifyingResult: {
            // Side 1 wins 6-2 6-2; a qualifying final's result forwards its winner at once.
            if (!ShowOnSheet(Match(FSource)))
                return false;
            bool closed = false;
            const bool opened = WithModalDialog(
                "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action("DrawMatchProperties")->Execute()); },
                [&](QDialog* d) {
                    auto* dialog = static_cast<TfrmMatchProperties*>(d);
                    for (int set = 1; set <= 2; ++set) {
                        dialog->ScoreEditBox1->Score.Set(set, 1, 6);
                        dialog->ScoreEditBox1->Score.Set(set, 2, 2);
                    }
                    dialog->rbTeam1->click();
                    dialog->btnOK->click();
                    closed = !dialog->isVisible();
                    if (!closed)
                        dialog->reject();
                });
            EXPECT_TRUE(closed) << "the qualifying result went in";
            return opened;
        }
        case TPlaceWay::ConsolationEntry: {
            // Ctrl+Enter on the loser row of the sheet.
            TOrvaneDraw* view = ShowOnSheet(line);
            if (!view)
                return false;
            WithModalDialog(
                "frmSelectEntry", [&] { PressKey(view, Qt::Key_Return, Qt::ControlModifier); },
                [&](QDialog* d) {
                    auto* dialog = static_cast<TfrmSelectEntry*>(d);
                    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvMain"));
                    QTreeWidgetItem* chosen = nullptr;
                    for (int i = 0; i < list->topLevelItemCount(); ++i)
                        if (const TStageEntry* se = TfrmSelectEntry::RowStageEntry(list->topLevelItem(i));
                            se && se->FEntry->ID() == FPlaced)
                            chosen = list->topLevelItem(i);
                    ASSERT_NE(chosen, nullptr) << "the pair is not offered";
                    list->setCurrentItem(chosen);
                    chosen->setSelected(true);
                    EXPECT_TRUE(dialog->ChooseSelected());
                });
            return true;
        }
        }
        return false;
    }

    std::optional<ScopedEdition> FEdition;
    QString FFile;
    QString FPlayed; // a copy of the file as played
    int FPlayers = 0;
    int FEarlier = 0;
    int FFeeder = 0;
    int FLater = 0;
    std::vector<int> FLines;
    int FPlaced = 0; // the entry a road puts on the line
    int FSource = 0; // the qualifying match, whose winner is the qualifier
};

TEST_F(ResultChangeTest, KnockOut)
{
    Run(KnockOut);
}

// The pair beside the bye went on by it and lost the final: a pair or a qualifier's link put on the bye line is
// refused, naming the final; once the final is cleared, each road takes the bye's win back (the first-round match
// undecided, the final's row empty).
TEST_F(ResultChangeTest, AByeLineTakesAPair)
{
    MakeAndPlay(KnockOut);
    if (HasFatalFailure())
        return;
    {
        // A qualifying stage before the main draw, whose qualifier's link no line holds yet.
        TDraw* mainDraw = Match(FLater)->FDraw;
        TStage* qualifying = mainDraw->FEvent->InsertStageTypeBefore(stQualifying, mainDraw->FStage);
        ASSERT_NE(qualifying, nullptr);
        TDraw* qualifyingDraw = FTournament.Draws->Add();
        qualifyingDraw->FName = QStringLiteral("Qualifying");
        qualifyingDraw->FDrawType = dtQualifying;
        qualifyingDraw->FDrawSize = 2;
        qualifyingDraw->FDrawEndSize = 1;
        qualifyingDraw->SetEvent(mainDraw->FEvent);
        qualifyingDraw->SetStage(qualifying);
        qualifyingDraw->Save();
        TLink* link = FTournament.Links->Add();
        link->SetSourceDraw(qualifyingDraw);
        link->FSourceRanking = 1;
        link->FInternalSourceRanking = 1;
        link->GenerateName();
        link->Save();
        // From the file, as the program reads it.
        Window->CloseTournament();
        ASSERT_TRUE(QFile::remove(FPlayed) && QFile::copy(FFile, FPlayed));
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
    }
    const TMatch* byeLine = nullptr;
    for (const TMatch* m : *Match(FLater)->FDraw->FMatches)
        if (!m->FSource1 && !m->FEntry && !m->FLink)
            byeLine = m;
    ASSERT_NE(byeLine, nullptr);
    const TMatch* byeMatch = byeLine->FWinnerTo;
    ASSERT_TRUE(byeMatch && byeMatch->FWinner != wnNone && byeMatch->FEntry);
    ASSERT_EQ(byeMatch->FWinnerTo, Match(FLater)) << "the bye's winner played the final";
    const int lineID = byeLine->ID();
    const int byeMatchID = byeMatch->ID();
    TakeRoads(std::begin(ByeLineRoads), std::end(ByeLineRoads), lineID);

    ASSERT_TRUE(ShowOnSheet(Match(FLater)));
    EXPECT_TRUE(Window->Action("DrawClearMatch")->Execute());
    ASSERT_EQ(Match(FLater)->FWinner, wnNone);
    Window->CloseTournament();
    const QString cleared = FDir.filePath(QStringLiteral("cleared.zj"));
    ASSERT_TRUE(QFile::copy(FFile, cleared));
    for (const TRoad& road : ByeLineRoads) {
        SCOPED_TRACE(road.Name);
        ASSERT_TRUE(QFile::remove(FFile) && QFile::copy(cleared, FFile));
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
        ASSERT_TRUE(Take(road, Match(lineID))) << "the road is not there";
        for (TMsgDlgType type : FPrompter->Types)
            EXPECT_NE(type, TMsgDlgType::mtError) << FPrompter->Messages.join('|').toStdString();
        const bool link = road.Way == TWay::SelectLink;
        EXPECT_NE(Scalar(FFile, QStringLiteral("select ifnull(%1, 0) from playermatch where id = %2")
                                    .arg(link ? QStringLiteral("link") : QStringLiteral("entry"))
                                    .arg(lineID))
                      .toInt(),
                  0)
            << (link ? "the link on the bye line" : "a pair on the bye line");
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select ifnull(winner, 0) || ' ' || ifnull(entry, 0) from playermatch "
                                               "where id = %1")
                                    .arg(byeMatchID))
                      .toString(),
                  QStringLiteral("%1 0").arg(int(wnNone)))
            << "the first-round match undecided, the final's row empty";
        ExpectSound(road.Name);
        Window->CloseTournament();
    }
}

// A participant put where a bye decided a match: while the bye's winner has played on, each road is refused,
// names the later match and leaves the file as it was; once that result is cleared, the bye's win is taken
// back (and given again where the bye still faces the new participant).
TEST_F(ResultChangeTest, AParticipantPutWhereAByeDecided)
{
    for (const TPlaceRoad& road : PlaceRoads) {
        SCOPED_TRACE(road.Name);
        if (road.File == TByeFile::QualifierBesideABye)
            MakeQualifierBesideABye(road.Way != TPlaceWay::QualifyingResult);
        else
            MakeConsolationBye();
        if (HasFatalFailure())
            return;
        // From the file, as the program reads it.
        Window->CloseTournament();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        ExpectSound("as played");
        const int line = FLines.front();
        const int byeMatch = FEarlier;
        const QString byeMatchBefore =
            Scalar(FFile, QStringLiteral("select winner || ' ' || ifnull(entry, 0) || ' ' || ifnull(link, 0) from "
                                         "playermatch where id = %1")
                              .arg(byeMatch))
                .toString();

        // The qualifying result itself goes in; nothing else may change.
        const auto fileRows = [&] {
            QStringList rows = FileRows();
            if (road.Way == TPlaceWay::QualifyingResult)
                rows.removeIf([&](const QString& row) {
                    return row.startsWith(QStringLiteral("playermatch|%1|").arg(FSource));
                });
            return rows;
        };
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
        const QStringList before = fileRows();
        const QString refusal = TMatch::PlayedOnMessage(Match(FLater));
        ASSERT_TRUE(Take(road)) << "the road is not there";
        // Make Draw Qualifiers asks first whether to save. A qualifying result forwards at once, then asks to
        // forward what its finished draw left unforwarded: a Yes there is refused again.
        QStringList errors;
        for (std::size_t i = 0; i < FPrompter->Types.size(); ++i)
            if (FPrompter->Types[i] == TMsgDlgType::mtError)
                errors << FPrompter->Messages.value(int(i));
        if (road.Way == TPlaceWay::QualifyingResult)
            errors.removeDuplicates();
        EXPECT_EQ(errors, QStringList{refusal}) << FPrompter->Messages.join('|').toStdString();
        EXPECT_EQ(fileRows(), before) << "the file changed";
        ExpectSound("refused");

        ASSERT_TRUE(ShowOnSheet(Match(FLater)));
        EXPECT_TRUE(Window->Action("DrawClearMatch")->Execute());
        ASSERT_EQ(Match(FLater)->FWinner, wnNone);
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
        ASSERT_TRUE(Take(road)) << "the road is not there";
        for (TMsgDlgType type : FPrompter->Types)
            EXPECT_NE(type, TMsgDlgType::mtError) << FPrompter->Messages.join('|').toStdString();
        EXPECT_EQ(
            Scalar(FFile, QStringLiteral("select ifnull(entry, 0) from playermatch where id = %1").arg(line)).toInt(),
            FPlaced)
            << "the participant on the line";
        const QString byeMatchAfter =
            Scalar(FFile, QStringLiteral("select ifnull(winner, 0) || ' ' || ifnull(entry, 0) from playermatch "
                                         "where id = %1")
                              .arg(byeMatch))
                .toString();
        if (road.DecidedAgain)
            EXPECT_EQ(byeMatchAfter, QStringLiteral("%1 %2").arg(byeMatchBefore.section(' ', 0, 0)).arg(FPlaced))
                << "the bye's win goes to the participant put beside it";
        else
            EXPECT_EQ(byeMatchAfter, QStringLiteral("%1 0").arg(int(wnNone)))
                << "the match undecided, the next row empty";
        ExpectSound("placed");
        Window->CloseTournament();
    }
}

// A bye's win taken back in the main draw is taken back in the rows it fed: the consolation's loser row of the
// bye match waits again for a loser, and the win a consolation player had by it goes, with what that win carried
// on. A line emptied instead makes the first-round match one of two byes, which is decided at once as a bye, and
// the consolation's wins by its bye stand. While the consolation's final has a result, both roads are refused
// and name it.
TEST_F(ResultChangeTest, AConsolationFollowsTheByesOfTheMainDraw)
{
    const TRoad roads[] = {
        {"Select Entry: a pair beside the first-round player on the bye line", TWay::SelectEntry, false},
        {"Delete Entry From Draw: the player who faced a bye", TWay::DeleteEntry, false},
    };
    for (const bool finalPlayed : {true, false})
        for (const TRoad& road : roads) {
            SCOPED_TRACE(testing::Message() << road.Name << (finalPlayed ? ", the consolation final played" : ""));
            MakeConsolationOfByes();
            if (HasFatalFailure())
                return;
            if (finalPlayed)
                Play(Match(FLater));
            // From the file, as the program reads it.
            Window->CloseTournament();
            Window->OpenFile(FFile, false);
            ASSERT_TRUE(FTournament.Active());
            ExpectSound("as played");
            TMatch* target = Match(FLines.front());
            // Select Entry works on the empty line beside the player.
            if (road.Way == TWay::SelectEntry)
                target =
                    target->FWinnerTo->FSource1 == target ? target->FWinnerTo->FSource2 : target->FWinnerTo->FSource1;
            FPrompter->Messages.clear();
            FPrompter->Types.clear();
            const QStringList before = FileRows();
            ASSERT_TRUE(Take(road, target)) << "the road is not there";
            const TMatch* consolationMatch = Match(FEarlier);
            if (finalPlayed) {
                const QString refusal = TMatch::PlayedOnMessage(Match(FLater));
                EXPECT_TRUE(FPrompter->Messages.contains(refusal)) << FPrompter->Messages.join('|').toStdString();
                EXPECT_EQ(FileRows(), before) << "the file changed";
            } else if (road.Way == TWay::SelectEntry) {
                for (TMsgDlgType type : FPrompter->Types)
                    EXPECT_NE(type, TMsgDlgType::mtError) << FPrompter->Messages.join('|').toStdString();
                EXPECT_EQ(consolationMatch->FWinner, wnNone) << "the consolation's win by the bye taken back";
                EXPECT_EQ(consolationMatch->FEntry, nullptr);
                EXPECT_EQ(Match(FLater)->FWinner, wnNone);
                EXPECT_TRUE(consolationMatch->FSource1->WaitsForParticipant() ||
                            consolationMatch->FSource2->WaitsForParticipant())
                    << "the loser row waits for the loser of the match now to play";
            } else {
                for (TMsgDlgType type : FPrompter->Types)
                    EXPECT_NE(type, TMsgDlgType::mtError) << FPrompter->Messages.join('|').toStdString();
                const TMatch* byeMatch = Match(FLines.front())->FWinnerTo;
                EXPECT_TRUE(byeMatch->IsByeWinner()) << "two byes give a bye winner";
                EXPECT_NE(consolationMatch->FEntry, nullptr) << "the consolation's win by the bye stands";
            }
            ExpectSound(road.Name);
            Window->CloseTournament();
        }
}

// A double elimination of 8 with 7 pairs, played to its final. When the winners' side pair wins the final, that
// decides the draw: the deciding match is neither listed nor playable, in memory as in the file read again, the
// draw reads finished, and it takes no result (the dialog and Clear Match are refused), while clearing the final
// takes the decision back. When the losers' side pair wins the final, the deciding match is played.
TEST_F(ResultChangeTest, ADoubleEliminationsFinalDecidesTheDrawForTheWinnersSide)
{
    for (const int finalWinner : {int(wnSide1), int(wnSide2)}) {
        SCOPED_TRACE(finalWinner == wnSide1 ? "the winners' side pair wins the final"
                                            : "the losers' side pair wins the final");
        OpenNew(spBadminton);
        if (HasFatalFailure())
            return;
        const auto [event, format] = AddEvent();
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        TEventSettings plan;
        plan.FMainDrawType = dtDoubleElimination;
        plan.FMainDrawSize = 8;
        plan.FMainDrawName = QStringLiteral("Main");
        plan.FMainDrawStage = main;
        ::MakeDraws(event, &plan);
        ASSERT_EQ(main->FDrawList->Count(), 1);
        TDraw* draw = main->FDrawList->GetDraw(0);
        AddPairs(main, 7);
        for (int line = 1; line <= 7; ++line)
            draw->EntryMatchByLineNr(line)->PlaceParticipant(main->FStageEntryList->Get(line - 1)->FEntry, nullptr);
        draw->ForwardByes();
        const auto row = [&](int planning) { return draw->FMatches->ItemByDrawPlanning(draw->FID, planning); };
        const int finalID = row(2001)->ID();
        const int decidingID = row(1001)->ID();
        // The place of the losers' side winner, fed by the losers' side final alone, is no bye: nothing may crown
        // the winners' side before the losers' side is played.
        EXPECT_TRUE(row(3002)->WaitsForParticipant());
        EXPECT_TRUE(row(2001)->SideCanWin(wnSide2));
        EXPECT_FALSE(row(2001)->ResultRefusal(wnSide1, ssNormal, false).isEmpty());
        // Every other match between two pairs, side 1 winning, until only the final is left.
        for (bool played = true; played;) {
            played = false;
            for (TMatch* m : *draw->FMatches)
                if (m->IsMatch() && m->ID() != finalID && m->ID() != decidingID && m->FWinner == wnNone &&
                    m->FSource1->FEntry && m->FSource2->FEntry) {
                    Play(m);
                    played = true;
                }
        }
        TMatch* final = Match(finalID);
        ASSERT_TRUE(final->FSource1->FEntry && final->FSource2->FEntry) << "the final between the two sides";
        Play(final, finalWinner);
        TMatch* deciding = Match(decidingID);
        if (finalWinner == wnSide2) {
            EXPECT_TRUE(deciding->IsPlayable());
            EXPECT_TRUE(FTournament.UnscheduledMatches->Contains(deciding)) << "the deciding match is to play";
            EXPECT_TRUE(deciding->ResultRefusal(wnSide1, ssNormal, true).isEmpty());
            Play(deciding);
            ExpectSound("the deciding match played");
            Window->CloseTournament();
            continue;
        }
        const auto rows = [&] {
            QStringList all;
            for (const TMatch* m : *draw->FMatches)
                all << QStringLiteral("%1:%2:%3")
                           .arg(m->FPlanning)
                           .arg(m->FWinner)
                           .arg(m->FEntry ? m->FEntry->ID() : 0);
            all.sort();
            return all;
        };
        const QStringList inMemory = rows();
        const int drawID = draw->ID();
        // From the file, as the program reads it.
        Window->CloseTournament();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        draw = FTournament.Draws->ItemByID(drawID);
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(rows(), inMemory) << "the file holds what memory held";
        deciding = Match(decidingID);
        final = Match(finalID);
        EXPECT_TRUE(deciding->IsDecidedByFinal());
        EXPECT_EQ(deciding->FEntry, final->FEntry);
        EXPECT_FALSE(deciding->IsPlayable());
        for (const TMatchList* list : {FTournament.FinishedMatches.get(), FTournament.ScheduledMatches.get(),
                                       FTournament.UnscheduledMatches.get()})
            EXPECT_FALSE(list->Contains(deciding)) << "the deciding match is listed";
        draw->CalculateStats();
        EXPECT_EQ(EventStatusOfStats(*draw->FDrawStats), esFinished);
        ExpectSound("the final decided the draw");

        // No result goes into the deciding match: the other pair as winner from the dialog, Clear Match.
        const QStringList before = FileRows();
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
        const TRoad otherSide{"the draw sheet's dialog, other side", TWay::DialogFromDraw, true};
        ASSERT_TRUE(Take(otherSide, deciding));
        ASSERT_TRUE(ShowOnSheet(deciding));
        EXPECT_TRUE(Window->Action("DrawClearMatch")->Execute());
        EXPECT_EQ(FPrompter->Types, std::vector<TMsgDlgType>(2, TMsgDlgType::mtError))
            << FPrompter->Messages.join('|').toStdString();
        for (const QString& message : FPrompter->Messages)
            EXPECT_TRUE(message.contains(QStringLiteral("won the final"))) << message.toStdString();
        EXPECT_EQ(FileRows(), before) << "the file changed";
        EXPECT_EQ(deciding->FEntry, final->FEntry);

        // Clearing the final takes its decision back.
        FPrompter->Messages.clear();
        ASSERT_TRUE(ShowOnSheet(final));
        EXPECT_TRUE(Window->Action("DrawClearMatch")->Execute());
        EXPECT_EQ(final->FWinner, wnNone);
        EXPECT_EQ(deciding->FWinner, wnNone);
        EXPECT_EQ(deciding->FEntry, nullptr);
        EXPECT_TRUE(deciding->IsPlayable() || deciding->FSource1->WaitsForParticipant());
        ExpectSound("the final cleared");
        Window->CloseTournament();
    }
}

TEST_F(ResultChangeTest, FirstMatchConsolation)
{
    Run(FirstMatchConsolation);
}

TEST_F(ResultChangeTest, FeedInConsolation)
{
    Run(FeedInConsolation);
}

TEST_F(ResultChangeTest, QualifyingIntoMain)
{
    Run(QualifyingIntoMain);
}

TEST_F(ResultChangeTest, GroupIntoKnockOut)
{
    Run(GroupIntoKnockOut);
}

} // namespace
