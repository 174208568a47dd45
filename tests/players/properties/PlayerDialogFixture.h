#pragma once
// The player dialog on a tournament of its own: saves and deletes recorded by name, the organisation
// profile's switches put back after each test, a fixed date format, and a stand-in for the main window's
// player list that Previous and Next walk.
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "players/properties/PlayerHooks.h"
#include "players/properties/PlayerProperties.h"
#include "tests/players/PlayersFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

class PlayerDialogTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        T->FOnDeletePlayer = [this](TPlayer*) { Log << "DeletePlayer"; };
        T->FOnSaveEntry = [this](TEntry*) { Log << "SaveEntry"; };
        T->FOnDeleteEntry = [this](TEntry*) { Log << "DeleteEntry"; };
        T->FOnSaveAvailability = [this](TAvailability* a) {
            Log << QStringLiteral("SaveAvailability %1").arg(DayOf(a->FDate));
        };
        T->FOnDeleteAvailability = [this](TAvailability* a) {
            Log << QStringLiteral("DeleteAvailability %1").arg(DayOf(a->FDate));
        };
        T->FOnSavePlayerLevelEntry = [this](TPlayerLevelEntry*) { Log << "SavePlayerLevelEntry"; };
        T->FOnDeletePlayerLevelEntry = [this](TPlayerLevelEntry*) { Log << "DeletePlayerLevelEntry"; };
    }
    void TearDown() override
    {
        SetMainPlayerList({});
        UseLevel = FUseLevel;
        UseCodeViolations = FUseCodeViolations;
        UseRankingCategories = FUseRankingCategories;
        UsePoints = FUsePoints;
        UseRating = FUseRating;
        UseAsianNames = FUseAsianNames;
    }

    // A stored player with a first name and gender, in the display list.
    TPlayer* NewPlayer(const QString& name, int gender = gdMen, const QString& memberID = QString())
    {
        TPlayer* p = AddPlayer(name, gender, QStringLiteral("Ann"));
        p->FMemberID = memberID;
        p->CopyToPlayersList();
        return p;
    }
    TEvent* AddEvent(const QString& name, int gender, int eventType = gtSingles)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FGender = gender;
        event->FEventType = eventType;
        event->CheckStages();
        return event;
    }
    TEntry* Enter(TEvent* event, TPlayer* first, TPlayer* second = nullptr)
    {
        TEntry* entry = T->Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(first);
        if (second)
            entry->SetPlayer2(second);
        entry->SetToStageType(stMainDraw);
        return entry;
    }
    std::unique_ptr<TfrmPlayerProperties> Open(TPlayer* player)
    {
        auto dialog = std::make_unique<TfrmPlayerProperties>();
        dialog->SetPlayer(player);
        Log.clear();
        return dialog;
    }
    // The main window's list stand-in: rows as the tournament's display list, Selected the selected row.
    void InstallPlayerList()
    {
        SetMainPlayerList({[this] { return Selected; }, [this] { return T->PlayersList->Count(); },
                           [this](int row) { Selected = row; }});
    }
    // Whether the field's row would show on its page.
    static bool Shown(const QWidget* field)
    {
        const QWidget* page = field;
        while (page->parentWidget() && !qobject_cast<const QStackedWidget*>(page->parentWidget()))
            page = page->parentWidget();
        return field->isVisibleTo(page);
    }
    static QWidget* PageOf(const QWidget* field)
    {
        const QWidget* page = field;
        while (page->parentWidget() && !qobject_cast<const QStackedWidget*>(page->parentWidget()))
            page = page->parentWidget();
        return const_cast<QWidget*>(page);
    }
    static QStringList VisiblePages(const TfrmPlayerProperties& d)
    {
        QStringList pages;
        for (int i = 0; i < d.PageControl1->count(); ++i)
            if (d.PageControl1->isTabVisible(i))
                pages << d.PageControl1->tabText(i);
        return pages;
    }

    ScopedFormatSettings Dates{TFormatSettings::Invariant()};
    int Selected = -1;

  private:
    bool FUseLevel = UseLevel;
    bool FUseCodeViolations = UseCodeViolations;
    bool FUseRankingCategories = UseRankingCategories;
    bool FUsePoints = UsePoints;
    bool FUseRating = UseRating;
    bool FUseAsianNames = UseAsianNames;
};
