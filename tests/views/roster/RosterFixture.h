#pragma once
// The roster view on a standalone host: events with the stages asked for, entries placed in stages, and
// the catalogue of the edition a test chooses.
#include "foundation/OrvaneListview.h"
#include "platform/system/Edition.h"
#include "tests/views/DrawsViewFixture.h"
#include "views/roster/RosterView.h"

#include <QHeaderView>
#include <QTabBar>
#include <optional>

class RosterViewTest : public DrawsViewTest {
  protected:
    // The edition of the test, with the catalogue of that edition.
    void UseEdition(int edition)
    {
        FEdition.emplace(edition);
        T->EntryColumns->InitEntryColumns();
    }

    // An event with stages of the types in their display order (the first is numbered 1).
    TEvent* AddEventWithStages(const QString& name, std::initializer_list<int> stageTypes, int eventType = gtSingles,
                               int gender = gdMen)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = eventType;
        event->FGender = gender;
        event->LastVisibleRoster = -1;
        int order = 0;
        for (int type : stageTypes) {
            TStage* stage = T->Stages->Add();
            stage->SetID(++FStageID);
            stage->FStageType = type;
            stage->FName = StageName(type);
            stage->SetEvent(event);
            stage->SetDisplayOrder(++order);
        }
        return event;
    }
    static QString StageName(int type)
    {
        switch (type) {
        case stMainDraw:
            return QStringLiteral("Main Draw");
        case stQualifying:
            return QStringLiteral("Qualifying");
        case stLuckyLosers:
            return QStringLiteral("Lucky Losers");
        case stAlternates:
            return QStringLiteral("Alternates");
        case stExclude:
            return QStringLiteral("Exclude");
        case stConsolation:
            return QStringLiteral("Consolation");
        default:
            return QStringLiteral("Playoff");
        }
    }
    static TStage* StageOf(const TEvent* event, int type) { return event->FStages->ItemByStageType(type); }

    // An entry of one player of that name in the event, standing in the stage with the seed.
    TEntry* Enter(TEvent* event, TStage* stage, const QString& name, int seed = 0)
    {
        TEntry* entry = AddEntry(event, AddPlayer(name, QStringLiteral("Player")));
        Place(entry, stage, seed);
        return entry;
    }
    TStageEntry* Place(TEntry* entry, TStage* stage, int seed = 0)
    {
        TStageEntry* placed = T->StageEntries->Add();
        placed->SetEntry(entry);
        placed->SetStage(stage);
        placed->FSeed1 = seed;
        return placed;
    }

    TRosterView& Roster() const { return Views->RosterView(); }
    // Shows the roster view with the event chosen in its tree.
    void ShowRosterOf(TEvent* event)
    {
        Views->ShowEvents();
        Host->ShowView(viRoster);
        QTreeWidgetItem* node = TEventTrees::FindTreeNodeByData(RosterTree(), event);
        ASSERT_NE(node, nullptr);
        RosterTree()->setCurrentItem(node);
    }
    static QList<int> ColumnIDs(const TOrvaneListview* list)
    {
        QList<int> ids;
        for (int c = 0; c < list->columnCount(); ++c)
            ids << TRosterView::ColumnID(list, c);
        return ids;
    }
    static int ColumnOf(const TOrvaneListview* list, int id) { return ColumnIDs(list).indexOf(id); }
    static QStringList Names(const TOrvaneListview* list)
    {
        QStringList names;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            names << TRosterView::ItemEntry(list->topLevelItem(row))->FPlayer1->FName;
        return names;
    }
    // A click on the header of the column, as the list's header reports it.
    static void ClickHeader(TOrvaneListview* list, int column) { emit list->header()->sectionClicked(column); }
    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Roster().TabSetEntries()->count(); ++i)
            texts << Roster().TabSetEntries()->tabText(i);
        return texts;
    }

    std::optional<ScopedEdition> FEdition;
    int FStageID = 0;
};
