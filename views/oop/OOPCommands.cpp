// The commands of the order-of-play view: the grid's popup with its heading submenu, the "Order of play"
// menu, "Auto Fill", the cell and day dialogs, clearing, finding a player and the export to a workbook.
#include "views/oop/OrderOfPlayView.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "controls/UndoneCommand.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/ViewHost.h"
#include "views/matches/MatchLaunchers.h"
#include "views/oop/OOPLaunchers.h"
#include "views/players/PlayerLaunchers.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The commands of the view, in the order of the grid's popup; nullptr marks a new group, "" the heading submenu.
const char* const PopupCommands[] = {
    "OOPDoMatchProperties",
    "",
    "OOPDoCellProperties",
    "oopFillRow",
    "OOPProperties",
    "OOPLock",
    nullptr,
    "OOPMatchLivescore",
    "OOPMatchVideoStreaming",
    nullptr,
    "OOPShowInDraw",
    "OOPClearMatch",
    "oopClearRow",
    "OOPClear",
    "OOPFindPlayer",
    "OOPMatchList",
    nullptr,
    "OOPPrint",
    "OOPMatchSign",
    "OOPScoreSheet",
};
// Registered and attached like the popup's commands but not part of PopupMenu's own menu. The list
// holds real names alone, without the nullptr and "" markers of PopupCommands.
const char* const MenuOnlyCommands[] = {"OOPMatchSigns", "OOPExportExcel"};

// The tournament must not be null. One without its information record gives an empty string, so
// callers can join the result to other text unchecked.
QString TournamentNameOf(const TTournament* t)
{
    return t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
}

// True for exactly those types whose text in HeadingTypes holds a "%s", the place of the time. A
// new heading with a time belongs in both places, or SetOOPItemType will not open the cell dialog
// for it.
bool AsksForTime(int type)
{
    switch (type) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 7:
        return true;
    default:
        return false;
    }
}

// Marks an order of play as printing with its officials for the life of the object.
class TPrintingScope {
  public:
    explicit TPrintingScope(TOrderOfPlay* orderOfPlay) : FOrderOfPlay(orderOfPlay)
    {
        FOrderOfPlay->FIsPrinting = true;
        FOrderOfPlay->FPrintOfficials = true;
    }
    // Runs during stack unwinding too, so an export that throws halfway does not leave the day
    // marked as printing.
    ~TPrintingScope() { FOrderOfPlay->FIsPrinting = false; }

  private:
    TOrderOfPlay* FOrderOfPlay;
};
} // namespace

// The number is what an item stores in FOrderOfPlayType; the order is merely that of the heading
// submenu. Entries can therefore be moved freely, but renumbering one would change the meaning of
// items that already carry the number. The list is built on the first call and the returned
// reference stays valid afterwards.
const std::vector<std::pair<int, QString>>& TOrderOfPlayView::HeadingTypes()
{
    static const std::vector<std::pair<int, QString>> types = {
        {1, QStringLiteral("Starting at %s")},
        {0, QStringLiteral("Followed by")},
        {2, QStringLiteral("Not Before %s")},
        {6, QStringLiteral("Not before %s, Court TBA")},
        {4, QStringLiteral("After Rest, Not Before %s")},
        {7, QStringLiteral("After rest, NB %s, Court TBA")},
        {3, QStringLiteral("After Rest, Time TBA")},
        {5, QStringLiteral("Court and Time TBA")},
        {9, QStringLiteral("Time TBA")},
        {8, QStringLiteral("After rest, Court & Time TBA")},
    };
    return types;
}

// Works in three steps: the actions are made, then the handlers attached, then UpdateActions sets
// the first state. It must run before PopupMenu builds its own menu, which looks the actions up by
// name. The handlers capture the view itself, so they may be triggered only while it exists.
void TOrderOfPlayView::AttachActions()
{
    TActionManager& actions = FHost.Actions();
    const auto ensure = [&actions](const char* name) {
        // Skips the two markers of PopupCommands and keeps an action that is already there, so one
        // made elsewhere under the same name is reused and not doubled.
        if (name && *name && !actions.Find(QLatin1String(name)))
            actions.Add(QLatin1String(name), QStringLiteral("OOP"));
    };
    for (const char* name : PopupCommands)
        ensure(name);
    for (const char* name : MenuOnlyCommands)
        ensure(name);
    // The match list counts as shown at the start, so its check mark starts set; the first click
    // clears it and the handler below then hides the list.
    if (TCommandAction* list = actions.Find(QStringLiteral("OOPMatchList"))) {
        list->setCheckable(true);
        list->setChecked(true);
    }
    if (TCommandAction* lock = actions.Find(QStringLiteral("OOPLock")))
        lock->setCheckable(true);
    const auto attach = [&actions](const char* name, std::function<void()> handler) {
        actions.Attach(QLatin1String(name), std::move(handler));
    };
    // Looked up anew at each trigger, so a command acts on the cell selected at that moment and
    // not on the one selected when it was attached. Null without a grid or a selection.
    const auto cell = [this]() -> TOrderOfPlayItem* {
        TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView();
        return grid ? grid->SelectedOOPItem() : nullptr;
    };
    attach("OOPDoMatchProperties", [this] {
        if (TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView()) {
            grid->MatchProperties();
            grid->viewport()->update();
            FHost.UpdateStatusBar();
        }
    });
    attach("OOPDoCellProperties", [this, cell] { DoOOPCellProperties(cell()); });
    // RefuseLocked returns true when the change must not go on. It is asked after the test for a
    // grid, as it needs the grid's order of play.
    attach("oopFillRow", [this] {
        TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView();
        if (grid && !RefuseLocked(grid->OrderOfPlay()))
            grid->FillRow();
    });
    // The row and column are reset before the dialog, and the grid is set up again after it
    // whatever the dialog's answer was, since DoOOPProperties returns none.
    attach("OOPProperties", [this] {
        if (TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView()) {
            grid->ResetRowCol();
            DoOOPProperties(grid->OrderOfPlay(), 0);
            grid->InitOrderOfPlay();
        }
    });
    attach("OOPLock", [this] {
        if (TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView())
            grid->ToggleLocked();
        // Qt flips the check mark of a checkable action by itself on a click. This sets it back to
        // what FLocked really says, and to unchecked when there is no grid.
        UpdateActions();
    });
    // Serves both flags: a value of 0 becomes 1 and any other value becomes 0. The match is saved
    // at once, and the repaint follows so that the cell shows the new state.
    const auto toggle = [this, cell](bool video) {
        TOrderOfPlayItem* item = cell();
        TMatch* match = item ? item->FMatch : nullptr;
        // A round robin's mirrored cell stands for its real twin (a knock-out match's twin is its loser row,
        // which is not meant).
        if (match && !match->IsMatch() && match->FDraw && match->FDraw->IsRoundRobin())
            if (TMatch* twin = match->GetReverseMatch())
                match = twin;
        if (!match)
            return;
        if (video)
            match->SetVideoStreaming(match->FVideoStreaming ? 0 : 1);
        else
            match->SetLivescore(match->FLivescore ? 0 : 1);
        match->Save();
        if (TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView())
            grid->viewport()->update();
    };
    attach("OOPMatchLivescore", [toggle] { toggle(false); });
    attach("OOPMatchVideoStreaming", [toggle] { toggle(true); });
    // Does nothing for a cell without a match, or while no main views are registered.
    attach("OOPShowInDraw", [cell] {
        TOrderOfPlayItem* item = cell();
        if (item && item->FMatch && MainViews())
            MainViews()->ShowMatchInDraw(item->FMatch);
    });
    attach("OOPClearMatch", [this] {
        TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView();
        if (!grid || RefuseLocked(grid->OrderOfPlay()))
            return;
        // The hook comes after the change, so whatever it passes on is read from the order of play
        // without the match.
        grid->ClearMatch();
        CallTVHook(FTVHooks.SendTournamentTV);
    });
    attach("oopClearRow", [this] {
        TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView();
        // The lock is tested before the question, so nobody confirms a clearing that is then
        // refused.
        if (!grid || RefuseLocked(grid->OrderOfPlay()))
            return;
        // Any answer other than Yes leaves the row as it is.
        if (MessageDlg(QStringLiteral("Are you sure you want to clear the entire row?"), TMsgDlgType::mtConfirmation,
                       mbYes | mbNo) != mrYes)
            return;
        grid->ClearRow();
        CallTVHook(FTVHooks.SendTournamentTV);
    });
    attach("OOPClear", [this] { ClearOrderOfPlay(); });
    attach("OOPFindPlayer", [this] {
        TPlayer* player = nullptr;
        // Needs both a true result and a player filled in, because the launcher hands the choice
        // back through the reference.
        if (Launch<TSelectPlayerLauncher>(SelectPlayerName(), FPage.data(), player) && player)
            FindPlayerInOOP(player);
    });
    attach("OOPMatchList", [this] {
        TCommandAction* action = FHost.Actions().Find(QStringLiteral("OOPMatchList"));
        // On a click the check mark has already flipped when this runs, so it holds the wanted
        // state. Without the action the present visibility is turned round instead.
        ShowOOPMatchList(action ? action->isChecked() : !FMatchPanel->isVisible());
    });
    attach("OOPPrint", [this] {
        TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView();
        // Without a day there is no grid to print; the user is told rather than left with nothing.
        if (!grid) {
            ShowInformation(NoOrderOfPlayToPrintText());
            return;
        }
        Launch<TPrintOrderOfPlayLauncher>(PrintOrderOfPlayLauncherName(), FPage.data(), grid->OrderOfPlay());
    });
    attach("OOPMatchSign", [cell] {
        TOrderOfPlayItem* item = cell();
        if (item && item->FMatch)
            Launch<TMatchSignLauncher>(MatchSignLauncherName(), item->FMatch);
    });
    attach("OOPScoreSheet", [cell] {
        TOrderOfPlayItem* item = cell();
        if (item && item->FMatch)
            Launch<TScoreSheetLauncher>(ScoreSheetLauncherName(), item->FMatch);
    });
    attach("OOPMatchSigns", [this] {
        TOrderOfPlay* orderOfPlay = ActiveOrderOfPlay();
        if (!orderOfPlay)
            return;
        // The list is local and is passed by address, so the launcher has to be done with it when
        // it returns. Items without a match are left out; a day with no matches still launches,
        // with an empty list.
        TMatchList matches;
        for (TOrderOfPlayItem* item : *orderOfPlay->FOrderOfPlayItems)
            if (item->FMatch)
                matches.Add(item->FMatch);
        matches.SortOrderOfPlay();
        Launch<TMatchSignsLauncher>(MatchSignsLauncherName(), &matches);
    });
    attach("OOPExportExcel", [this] {
        TTournament* t = ::Tournament;
        if (!t)
            return;
        // The tournament name is free text and may hold characters that a file name cannot, so the
        // proposal is cleaned before the file dialog gets it.
        const QString proposed = RemoveInvalidFileNameChars(QStringLiteral("oop ") + TournamentNameOf(t));
        const QString file = SaveFileNameWithExtension(FPage.data(), QStringLiteral("Export To Excel"), proposed,
                                                       QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
        // An empty name means that no file was chosen. The result of the export is not needed
        // here, as ExportToExcel shows its own error.
        if (!file.isEmpty())
            ExportToExcel(file);
    });
    UpdateActions();
}

// Brings the commands in line with the active grid, its selected cell and the registered
// launchers. A command that only opens a dialog is unavailable while its launcher is not
// registered, so it cannot be chosen without effect. ShowPopup calls this before each popup; other
// code that changes one of the three must call it as well.
void TOrderOfPlayView::UpdateActions()
{
    TActionManager& actions = FHost.Actions();
    TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView();
    const TOrderOfPlayItem* item = grid ? grid->SelectedOOPItem() : nullptr;
    const bool hasMatch = item && item->FMatch;
    const auto set = [&actions](const char* name, bool available) {
        // A name without an action is passed over, so the lists below may name commands that were
        // not registered.
        if (TCommandAction* action = actions.Find(QLatin1String(name)))
            action->SetAvailable(available);
    };
    set("OOPDoCellProperties", grid && Launchers().Has(OrderOfPlayItemPropertiesLauncherName()));
    set("OOPProperties", grid && Launchers().Has(OrderOfPlayPropertiesLauncherName()));
    set("OOPPrint", grid && Launchers().Has(PrintOrderOfPlayLauncherName()));
    set("OOPMatchSign", grid && Launchers().Has(MatchSignLauncherName()));
    set("OOPScoreSheet", grid && Launchers().Has(ScoreSheetLauncherName()));
    set("OOPMatchSigns", grid && Launchers().Has(MatchSignsLauncherName()));
    set("OOPFindPlayer", Launchers().Has(SelectPlayerName()));
    // These need a grid but no selected match; the handlers test the lock or the selection
    // themselves where it matters.
    for (const char* name : {"OOPDoMatchProperties", "oopFillRow", "OOPLock", "OOPClearMatch", "oopClearRow",
                             "OOPClear", "OOPExportExcel"})
        set(name, grid != nullptr);
    // These act on the match of the selected cell, so an empty cell turns them off.
    for (const char* name : {"OOPMatchLivescore", "OOPMatchVideoStreaming", "OOPShowInDraw"})
        set(name, hasMatch);
    if (FFillButton)
        FFillButton->setEnabled(grid && Launchers().Has(FillOrderOfPlayLauncherName()));
    // Set from the model each time, so the mark also follows a change to another day.
    if (TCommandAction* lock = actions.Find(QStringLiteral("OOPLock")))
        lock->setChecked(grid && grid->OrderOfPlay() && grid->OrderOfPlay()->FLocked);
}

// --- the popup and its heading submenu

QMenu* TOrderOfPlayView::PopupMenu()
{
    if (QMenu* menu = FHost.Popup(QStringLiteral("PopupOOP")))
        return menu;
    // A host without the window's menus gets the same one made here.
    if (!FOwnPopup) {
        // Made once and kept for later calls; the view owns it and callers get a plain pointer.
        // AttachActions must have run, as the actions are fetched by name. The heading submenu
        // stays empty here and gets the object name by which ShowPopup finds and fills it.
        FOwnPopup = std::make_unique<QMenu>();
        FOwnPopup->setObjectName(QStringLiteral("PopupOOP"));
        for (const char* name : PopupCommands) {
            if (!name)
                FOwnPopup->addSeparator();
            else if (!*name)
                FOwnPopup->addMenu(QStringLiteral("Heading"))->setObjectName(QStringLiteral("dxBarSubOOPHeading"));
            else
                FOwnPopup->addAction(FHost.Actions().Find(QLatin1String(name)));
        }
    }
    return FOwnPopup.get();
}

// Clears first, so a repeated call does not double the entries. The captions lose the time:
// "Starting at %s" becomes "Starting at" once trimmed. An ampersand is doubled, because Qt would
// take a single one as the mark of a shortcut key: "Court & Time TBA" is set as "Court && Time
// TBA" and shown with one.
void TOrderOfPlayView::BuildHeadingMenu(QMenu* submenu)
{
    submenu->clear();
    for (const auto& [type, text] : HeadingTypes()) {
        QString caption = text;
        caption.remove(QStringLiteral("%s"));
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = submenu->addAction(caption.trimmed());
        action->setData(type);
        // The type is copied into the handler under a new name, since a structured binding cannot
        // portably be captured directly and the loop variable is gone when the entry is chosen.
        connect(action, &QAction::triggered, this, [this, itemType = type] { SetOOPItemType(itemType); });
    }
}

// The order matters: states first, then the headings, then the popup, then the emptying. The last
// step counts on RunPopup returning only when the menu is finished with; otherwise the submenu
// would be emptied while still open.
void TOrderOfPlayView::ShowPopup(TOrvaneOrderOfPlay* grid)
{
    QMenu* popup = PopupMenu();
    if (!popup)
        return;
    UpdateActions();
    // Taken from the grid passed in, which need not be the active one that UpdateActions has just
    // used.
    if (TCommandAction* lock = FHost.Actions().Find(QStringLiteral("OOPLock")))
        lock->setChecked(grid->OrderOfPlay() && grid->OrderOfPlay()->FLocked);
    // A guarded pointer, because the menu may be destroyed while the popup runs; it is then null
    // and the clearing afterwards is skipped.
    QPointer<QMenu> heading = popup->findChild<QMenu*>(QStringLiteral("dxBarSubOOPHeading"));
    if (heading)
        BuildHeadingMenu(heading);
    FHost.RunPopup(popup, QCursor::pos());
    // The heading buttons are made for this popup only.
    if (heading)
        heading->clear();
}

// Stores the heading and then asks for a time if the heading has one: type 2, "Not Before %s",
// opens the cell dialog, while type 5, "Court and Time TBA", does not. The item is saved even when
// the type stays the same, but a status is reported only for a real change.
void TOrderOfPlayView::SetOOPItemType(int type)
{
    TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView();
    TOrderOfPlayItem* item = grid ? grid->SelectedOOPItem() : nullptr;
    if (!item)
        return;
    const bool changed = item->FOrderOfPlayType != type;
    item->FOrderOfPlayType = type;
    item->Save();
    grid->viewport()->update();
    if (changed)
        ReportStatus(oscCellHeadingChanged, item->FMatch);
    // Comes after the report on purpose: the dialog code takes its own starting values from the
    // new type, so the same heading change is not reported twice.
    if (AsksForTime(type))
        DoOOPCellProperties(item);
}

// --- the dialogs

void TOrderOfPlayView::DoOOPCellProperties(TOrderOfPlayItem* item)
{
    // Null stands for no selected cell, which makes the call from the popup command harmless
    // without one.
    TOrderOfPlay* orderOfPlay = item ? item->FOrderOfPlay : nullptr;
    if (!orderOfPlay)
        return;
    // The dialog gets the cell as a court column and a round number, not as the item, so the court
    // is turned into its position in the list of courts.
    const int col = orderOfPlay->FCourts->IndexOf(item->Court());
    // Remembered for the comparison after the dialog. The time goes first there: if both time and
    // heading have changed, only the time is reported.
    const TDateTime time = item->FTime;
    const int type = item->FOrderOfPlayType;
    if (!Launch<TOrderOfPlayItemPropertiesLauncher>(OrderOfPlayItemPropertiesLauncherName(), FPage.data(), orderOfPlay,
                                                    col, item->RoundNr()))
        return;
    // The launcher ran; what its dialog changed shows in the cell.
    if (item->FTime != time)
        ReportStatus(oscCellTimeChanged, item->FMatch);
    else if (item->FOrderOfPlayType != type)
        ReportStatus(oscCellHeadingChanged, item->FMatch);
    if (TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView())
        grid->viewport()->update();
    // Called whenever the launcher returned true, even if neither time nor heading differs, as the
    // dialog may have changed something else.
    if (item->FMatch)
        CallTVHook(FTVHooks.TVMatchChanged, item->FMatch);
    // Ends a press or drag that was under way when the dialog opened, so later mouse moves do not
    // carry on with it.
    FOOPMouseDown = false;
    FDragItem = nullptr;
    FDragGrid = nullptr;
}

void TOrderOfPlayView::DoOOPProperties(TOrderOfPlay* orderOfPlay, int page)
{
    (void)page; // the dialog opens on its first page
    if (!orderOfPlay)
        return;
    // The result is not looked at: the match list and the status bar are refreshed after a
    // cancelled dialog too.
    Launch<TOrderOfPlayPropertiesLauncher>(OrderOfPlayPropertiesLauncherName(), FPage.data(), orderOfPlay);
    RepaintMatchList();
    FHost.UpdateStatusBar();
}

void TOrderOfPlayView::AutoFill()
{
    TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView();
    if (!grid)
        return;
    // As with the day's properties, the refresh that follows runs whatever the launcher returned.
    Launch<TFillOrderOfPlayLauncher>(FillOrderOfPlayLauncherName(), FPage.data(), grid->OrderOfPlay());
    AfterScheduleChange(grid);
}

void TOrderOfPlayView::ClearOrderOfPlay()
{
    TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView();
    TTournament* t = ::Tournament;
    // The lock comes last in the condition, because RefuseLocked needs the order of play that the
    // earlier tests have made sure of.
    if (!grid || !grid->OrderOfPlay() || !t || RefuseLocked(grid->OrderOfPlay()))
        return;
    if (MessageDlg(QStringLiteral("Are you sure you want to clear the order of play?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // Cleared whole or, when a save raises, not at all: no save stays queued either way.
    if (!RunUndoableCommand([&] {
            // Lives inside the command, so it is already closed when RunUndoableCommand returns.
            // An exception in any step below leaves the block before Commit, and the transaction
            // then ends uncommitted.
            TTransactionGuard transaction(t, true);
            TScreenWaitCursor wait;
            grid->OrderOfPlay()->Clear();
            grid->CheckConflicts();
            grid->viewport()->update();
            RepaintMatchList();
            UpdateOOPMatchCount();
            transaction.Commit();
        }))
        return;
    // Reached only after a successful commit, so a failed clearing is not passed on.
    CallTVHook(FTVHooks.SendTournamentTV);
}

// --- finding a player

void TOrderOfPlayView::FindPlayerInOOP(TPlayer* player)
{
    TTournament* t = ::Tournament;
    if (!player || !t)
        return;
    // Gathers cells from all days of the tournament, not just the active one; that is why the
    // command needs no grid.
    std::vector<TOrderOfPlayItem*> found;
    for (TOrderOfPlay* orderOfPlay : *t->OrderOfPlays)
        for (TOrderOfPlayItem* item : *orderOfPlay->FOrderOfPlayItems) {
            const TMatch* match = item->FMatch;
            // Empty cells and matches that already have a winner are left out, so the search leads
            // to matches still to be played.
            if (!match || match->FWinner != wnNone)
                continue;
            // All four places are compared, so either partner of a doubles pair is found.
            if (match->Player1() == player || match->Player2() == player || match->Player3() == player ||
                match->Player4() == player)
                found.push_back(item);
        }
    // Stays null until a cell is settled on: none found gives a message, a single one is taken
    // without asking, and several go to the selection dialog, which fills this in.
    TOrderOfPlayItem* taken = nullptr;
    if (found.empty()) {
        MessageDlg(QStringLiteral("This player is not found in any order of play."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (found.size() == 1) {
        taken = found.front();
    } else {
        TFindOOPRowList rows;
        for (TOrderOfPlayItem* item : found) {
            const TMatch* match = item->FMatch;
            QString draw = match->FDraw ? match->FDraw->DrawName() : QString();
            // The limit itself is not included: a planning number of 100000 keeps the plain draw
            // name, 100001 gets the suffix.
            if (match->FPlanning > 100000)
                draw += QStringLiteral("-Consolation");
            rows.emplace_back(draw, match->PlayTimeAsString(), item);
        }
        if (!Launch<TSelectOrderOfPlayItemLauncher>(SelectOrderOfPlayItemLauncherName(), FPage.data(), rows, taken))
            return;
    }
    // The dialog may return true without a choice. A cell that was chosen from the rows has a
    // match, as cells without one were skipped above.
    if (taken)
        ShowMatchInOOP(taken->FMatch);
}

// --- the export

bool TOrderOfPlayView::ExportToExcel(const QString& fileName)
{
    TTournament* t = ::Tournament;
    if (!t)
        return false;
    // Covers creating the writer, filling the sheets and saving, so a failure in any of them ends
    // in one error message and false. Without a tournament the result is false with no message.
    try {
        TXlsxWriter book(fileName);
        for (TOrderOfPlay* orderOfPlay : *t->OrderOfPlays) {
            TPrintingScope printing(orderOfPlay);
            ExportOOPDayToExcel(book, orderOfPlay);
        }
        // The writer starts without sheets: there is no empty first sheet to take away.
        book.Save();
        return true;
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
}

// Writes one day as one sheet: three heading rows, then the table as the grid lays it out. The
// global tournament must be set, which ExportToExcel has checked.
void TOrderOfPlayView::ExportOOPDayToExcel(TXlsxWriter& book, TOrderOfPlay* orderOfPlay)
{
    TTournament* t = ::Tournament;
    const TTournamentDay* day = orderOfPlay->FTournamentDay;
    const QString name = FormatDateTime(QStringLiteral("dddd dd mmm yyyy"), day ? day->FDate : 0);
    const int sheet = book.AddSheet(name);
    book.HideGridLines(sheet);
    TSheetCellStyle title;
    title.Bold = true;
    title.FontSize = 12;
    book.WriteText(sheet, 0, 0, TournamentNameOf(t), title);
    TSheetCellStyle subtitle;
    subtitle.Bold = true;
    subtitle.FontSize = 16;
    book.WriteText(sheet, 1, 0, name, subtitle);
    book.WriteText(sheet, 2, 0, ApplicationTitle() + QStringLiteral(" - ") + t->FWebsite);
    // A day whose control is missing or of another kind still gets its sheet, with the heading
    // rows alone.
    auto* grid = dynamic_cast<TOrvaneOrderOfPlay*>(orderOfPlay->FOrvaneOrderOfPlay);
    if (grid) {
        // A grid that has not been set up yet has no rows, and its day would come out empty
        // without this.
        if (grid->Rows() == 0)
            grid->InitOrderOfPlay();
        for (int r = 0; r < grid->Rows(); ++r) {
            const TOrvaneTableRow* row = grid->OrvaneTableRows()[r];
            // Counts written cells, not grid cells, so hidden ones leave no gap: visible, hidden,
            // visible goes to columns 0 and 1.
            int col = 0;
            for (TOrvaneTableCell* cell : row->OrvaneTableCells) {
                if (!cell->Visible)
                    continue;
                // Must come before the items are read. It runs while the day is marked as
                // printing, so the texts are those meant for print.
                grid->FillCellInformation(cell);
                QString text;
                // Puts each text that is not empty on its own line, followed by a space: "A", ""
                // and "B" give "A ", a line break and "B ". Empty items leave no blank line.
                for (int i = 0; i < cell->Items.Count(); ++i) {
                    const QString next = cell->Items[i]->Text;
                    if (!text.isEmpty() && !next.isEmpty())
                        text += QLatin1Char('\n');
                    if (!next.isEmpty())
                        text += next + QLatin1Char(' ');
                }
                TSheetCellStyle style;
                style.ThinLeftBorder = cell->FrameLeft;
                style.ThinTopBorder = cell->FrameTop;
                style.ThinRightBorder = cell->FrameRight;
                style.ThinBottomBorder = cell->FrameBottom;
                style.Wrap = true;
                // A sheet cell has a single alignment, so the first item decides for all of them.
                // A cell without items keeps the style's default.
                if (cell->Items.Count() > 0)
                    switch (cell->Items[0]->HorizontalAlignment) {
                    case haCenter:
                        style.Align = TSheetCellStyle::alCenter;
                        break;
                    case haRight:
                        style.Align = TSheetCellStyle::alRight;
                        break;
                    default:
                        style.Align = TSheetCellStyle::alLeft;
                        break;
                    }
                // Rows 0 to 2 hold the headings, so grid row 0 lands in sheet row 3. Cells without
                // text are written too, because their borders belong to the table.
                book.WriteText(sheet, 3 + r, col, text, style);
                ++col;
            }
        }
    }
    // Stays last, when the sheet has all its text.
    book.AutoFitColumns(sheet, 1, 100);
}
