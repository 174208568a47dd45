// The main window's side of the players' dialogs: the clubs window of "Clubs...", the player choice of the
// note dialog, and the launchers through which the views and dialogs of other parts open the players'
// dialogs by name. The launchers keep nothing of the window: a later main window finds them still valid.
//
// Names and signatures (a parent window first; true when the dialog closed with OK):
//   "PaymentProperties"             bool(QWidget*, TPayment*)
//   "PlayerEntryFormItemProperties" bool(QWidget*, TPlayerEntryFormItem*)
//   "RankingEntryProperties"        bool(QWidget*, TRankingEntry*)
//   "WithdrawalProperties"          bool(QWidget*, TWithDrawal*)
//   "ClubProperties"                bool(QWidget*, TClub*)
//   "DistrictProperties"            bool(QWidget*, TDistrict*)
//   "Clubs"                         bool(QWidget*, TClub*& chosen)
//   "SelectClub"                    bool(QWidget*, TClub*& chosen)
//   "SelectPlayer"                  bool(QWidget*, TPlayer*& chosen)
//   "FindPlayerInDraw"              bool(QWidget*, const TFindDrawRows&, TMatch*& chosen)
//   "FindPlayerInOOP"               bool(QWidget*, const TFindOOPRows&, TOrderOfPlayItem*& chosen)
//   "FindPlayerInEntryLists"        bool(QWidget*, const TFindEntryListRows&, TStageEntry*& chosen)
//   "Receipt"                       void(const TPlayerList& players, bool newPagePerReceipt)
//   "MergePlayer"                   bool(QWidget*, TPlayer* first, TPlayer* second)
// ---- entry dialogs and player matches ----
//   "Entry Properties"              TEntryPropertiesLauncher (general edition; views/roster/RosterLaunchers.h)
//   "Replace Partner"               TReplacePartnerLauncher (views/roster/RosterLaunchers.h)
//   "StageEntryProperties"          bool(QWidget*, TStageEntry*) (for the federation editions' entry dialogs)
//   "PlayerMatches"                 TPlayerMatchesLauncher (views/players/PlayerLaunchers.h)
// ---- end entry dialogs and player matches ----
//   "Insert Player"                 TInsertPlayerLauncher (views/roster/RosterLaunchers.h)
#include "app/players/MainPlayerDialogs.h"
#include "app/commands/CommandHost.h"

#include "app/players/NoteProperties.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "players/ClubProperties.h"
#include "players/InsertPlayer.h" // ==== insert player ====
#include "players/Clubs.h"
#include "players/DistrictProperties.h"
#include "players/FindPlayerPickers.h"
#include "players/MergePlayer.h"
#include "players/WithdrawalsOverview.h"
#include "views/players/PlayerLaunchers.h"
#include "players/PaymentProperties.h"
#include "players/PlayerEntryFormItemProperties.h"
#include "players/PlayerImages.h"
#include "players/RankingEntryProperties.h"
#include "players/ReportReceipt.h"
#include "players/SelectClub.h"
#include "players/SelectPlayer.h"
#include "players/WithdrawalProperties.h"
#include "players/properties/PlayerHooks.h"
#include "players/properties/PlayerProperties.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/draws/DrawLaunchers.h"
// ---- entry dialogs and player matches ----
#include "players/entries/EntryProperties.h"
#include "players/entries/ReplacePartner.h"
#include "players/entries/StageEntryProperties.h"
#include "players/matches/PlayerMatches.h"
#include "views/players/PlayerLaunchers.h"
#include "views/roster/RosterLaunchers.h"
#include "views/roster/RosterView.h"
// ---- end entry dialogs and player matches ----
#include "views/roster/RosterLaunchers.h" // ==== insert player ====

namespace {
// A properties dialog on its record: true on OK.
template <class Form, class Record> bool RunRecordDialog(QWidget* parent, Record* record, void (Form::*set)(Record*))
{
    Form form(parent);
    (form.*set)(record);
    return form.exec() == QDialog::Accepted;
}

bool RunClubs(QWidget* parent, TClub*& chosen)
{
    TfrmClub form(parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    chosen = form.Club;
    return true;
}

bool RunSelectClub(QWidget* parent, TClub*& chosen)
{
    TfrmSelectClub form(parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    chosen = form.Club;
    return true;
}

bool RunSelectPlayer(QWidget* parent, TPlayer*& chosen)
{
    TfrmSelectPlayer form(parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    chosen = form.Player;
    return true;
}

// The player dialog on a player, with an event to select on its Events page (none for none): true on OK.
bool RunPlayerProperties(QWidget* parent, TPlayer* player, TEvent* event)
{
    if (!player)
        return false;
    TfrmPlayerProperties form(parent);
    form.SetPlayer(player);
    form.SetEvent(event);
    return form.exec() == QDialog::Accepted;
}

// The player's dialog opened on its code violations page (the page the edition shows them on), without the
// refresh of the properties command: the records there are stored at once.
void RunPlayerCodeViolations(QWidget* parent, TPlayer* player)
{
    if (!player)
        return;
    TfrmPlayerProperties form(parent);
    form.SetPlayer(player);
    const int page = form.PageControl1->indexOf(form.tsCodeViolations);
    if (form.PageControl1->isTabVisible(page))
        form.PageControl1->setCurrentIndex(page);
    form.exec();
}

bool RunFindPlayerInDraw(QWidget* parent, const TFindDrawRows& rows, TMatch*& chosen)
{
    TfrmFindPlayerInDraw form(parent);
    for (const auto& [draw, match] : rows)
        form.AddDraw(draw, match);
    form.SelectFirst();
    if (form.exec() != QDialog::Accepted)
        return false;
    chosen = form.Match;
    return true;
}

bool RunFindPlayerInOOP(QWidget* parent, const TFindOOPRows& rows, TOrderOfPlayItem*& chosen)
{
    TfrmFindPlayerInOOP form(parent);
    for (const auto& [match, time, item] : rows)
        form.AddItem(match, time, item);
    form.SelectFirst();
    if (form.exec() != QDialog::Accepted)
        return false;
    chosen = form.OOPItem;
    return true;
}

bool RunFindPlayerInEntryLists(QWidget* parent, const TFindEntryListRows& rows, TStageEntry*& chosen)
{
    TfrmFindPlayerInEntryLists form(parent);
    for (const auto& [event, list, stageEntry] : rows)
        form.AddStageEntry(event, list, stageEntry);
    form.SelectFirst();
    if (form.exec() != QDialog::Accepted)
        return false;
    chosen = form.StageEntry;
    return true;
}
// ---- entry dialogs and player matches ----
bool RunEntryProperties(QWidget* parent, TEntry* entry, QTreeWidget* list)
{
    if (!entry)
        return false;
    TfrmEntryProperties form(parent);
    form.RowEntry = &TRosterView::ItemEntry;
    form.SetListview(list);
    form.SetEntry(entry);
    return form.exec() == QDialog::Accepted;
}

// The replace-partner command of a draw row: the row's entry.
bool RunReplacePartner(QWidget* parent, TMatch* match)
{
    if (!match || !match->FEntry)
        return false;
    TfrmReplacePartner form(parent);
    form.SetEntry(match->FEntry);
    return form.exec() == QDialog::Accepted;
}

void RunPlayerMatches(QWidget* parent, TPlayer* player, TMatchList* matches)
{
    if (!player || !matches)
        return;
    TfrmPlayerMatches form(parent);
    form.SetPlayer(player, matches);
    form.exec();
}

void RegisterEntryDialogLaunchers(TLaunchers& l)
{
    l.Register<TEntryPropertiesLauncher>(EntryPropertiesLauncherName(0), RunEntryProperties);
    l.Register<TReplacePartnerLauncher>(ReplacePartnerLauncherName(), RunReplacePartner);
    l.Register<bool(QWidget*, TStageEntry*)>(QStringLiteral("StageEntryProperties"), [](QWidget* p, TStageEntry* r) {
        return RunRecordDialog(p, r, &TfrmStageEntryProperties::SetStageEntry);
    });
    l.Register<TPlayerMatchesLauncher>(PlayerMatchesName(), RunPlayerMatches);
}
// ---- end entry dialogs and player matches ----
// ==== insert player ====
// "Insert Player" of the roster's "Insert Entry...": the entry it made comes back on OK.
bool RunInsertPlayer(QWidget* parent, TEvent* event, int stageID, TStage* stage, TEntry*& newEntry)
{
    TfrmInsertPlayer form(parent);
    form.Init(event, stageID, stage);
    if (form.exec() != QDialog::Accepted || !form.Entry)
        return false;
    newEntry = form.Entry;
    return true;
}
// ==== end insert player ====
} // namespace

void RegisterPlayerLaunchers()
{
    // A player already in the event is shown in its entry list.
    TfrmInsertPlayer::SetShowPlayerInEntryList([](TEntry* entry, TStageEntry* stageEntry) {
        if (TMainViews* views = MainViews())
            views->ShowPlayerInEntryList(entry, stageEntry);
    });
    TLaunchers& l = Launchers();
    l.Register<bool(QWidget*, TPayment*)>(QStringLiteral("PaymentProperties"), [](QWidget* p, TPayment* r) {
        return RunRecordDialog(p, r, &TfrmPaymentProperties::SetPayment);
    });
    l.Register<bool(QWidget*, TPlayerEntryFormItem*)>(
        QStringLiteral("PlayerEntryFormItemProperties"), [](QWidget* p, TPlayerEntryFormItem* r) {
            return RunRecordDialog(p, r, &TfrmPlayerEntryFormItemProperties::SetPlayerEntryFormItem);
        });
    l.Register<bool(QWidget*, TRankingEntry*)>(
        QStringLiteral("RankingEntryProperties"), [](QWidget* p, TRankingEntry* r) {
            return RunRecordDialog(p, r, &TfrmRankingEntryProperties::SetRankingEntry);
        });
    l.Register<bool(QWidget*, TWithDrawal*)>(QStringLiteral("WithdrawalProperties"), [](QWidget* p, TWithDrawal* r) {
        return RunRecordDialog(p, r, &TfrmWithdrawalProperties::SetWithdrawal);
    });
    l.Register<bool(QWidget*, TClub*)>(QStringLiteral("ClubProperties"), [](QWidget* p, TClub* r) {
        return RunRecordDialog(p, r, &TfrmClubProperties::SetClub);
    });
    l.Register<bool(QWidget*, TDistrict*)>(QStringLiteral("DistrictProperties"), [](QWidget* p, TDistrict* r) {
        return RunRecordDialog(p, r, &TfrmDistrictProperties::SetDistrict);
    });
    l.Register<bool(QWidget*, TClub*&)>(QStringLiteral("Clubs"), RunClubs);
    l.Register<bool(QWidget*, TClub*&)>(QStringLiteral("SelectClub"), RunSelectClub);
    l.Register<bool(QWidget*, TPlayer*&)>(QStringLiteral("SelectPlayer"), RunSelectPlayer);
    l.Register<bool(QWidget*, const TFindDrawRows&, TMatch*&)>(QStringLiteral("FindPlayerInDraw"), RunFindPlayerInDraw);
    l.Register<bool(QWidget*, const TFindOOPRows&, TOrderOfPlayItem*&)>(QStringLiteral("FindPlayerInOOP"),
                                                                        RunFindPlayerInOOP);
    l.Register<bool(QWidget*, const TFindEntryListRows&, TStageEntry*&)>(QStringLiteral("FindPlayerInEntryLists"),
                                                                         RunFindPlayerInEntryLists);
    l.Register<void(const TPlayerList&, bool)>(QStringLiteral("Receipt"), PreviewReceipts);
    // --- merge player and withdrawals overview (begin)
    l.Register<TMergePlayerLauncher>(MergePlayerName(), [](QWidget* parent, TPlayer* first, TPlayer* second) {
        TfrmMergePlayer form(parent);
        form.SetPlayers(first, second);
        return form.exec() == QDialog::Accepted;
    });
    // --- merge player and withdrawals overview (end)
    RegisterEntryDialogLaunchers(l); // entry dialogs and player matches
    l.Register<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName(),
                                          [](QWidget* parent, TPlayer* player, TEvent* event) {
                                              return RunPlayerProperties(parent ? parent : MainForm(), player, event);
                                          });
    l.Register<TPlayerCodeViolationsLauncher>(PlayerCodeViolationsName(), [](QWidget* parent, TPlayer* player) {
        RunPlayerCodeViolations(parent ? parent : MainForm(), player);
    });
    l.Register<TInsertPlayerLauncher>(InsertPlayerLauncherName(), RunInsertPlayer); // ==== insert player ====
}

void AttachPlayerDialogs(TCommandHost& window)
{
    RegisterPlayerLaunchers();
    const TImageList* images = window.SmallImages();
    SetPlayersImageList(images);
    QObject::connect(window.DialogOwner(), &QObject::destroyed, [images] {
        if (PlayersImageList() == images)
            SetPlayersImageList(nullptr);
    });
    SetSelectPlayerDialog(RunSelectPlayer);
    TCommandHost* owner = &window;
    // "Clubs...": the clubs window of the tournament.
    window.ActionManager().Attach(QStringLiteral("PlayerCLubs"), [owner] {
        if (!::Tournament || !::Tournament->Active())
            return;
        TClub* chosen = nullptr;
        RunClubs(owner->DialogOwner(), chosen);
    });
    // --- merge player and withdrawals overview (begin)
    // "Withdrawals && Retirements...": the overview of the tournament's withdrawals.
    window.ActionManager().Attach(QStringLiteral("ReportWithdrawals"), [owner] {
        if (!::Tournament || !::Tournament->Active())
            return;
        TfrmWithdrawalsOverview form(owner->DialogOwner());
        form.exec();
    });
    // --- merge player and withdrawals overview (end)
}
