// The right-click menu of the roster's stage lists: its fixed commands shown by edition and stage, the items
// built at each click (sign-in, statuses, tie-breaks, move and copy targets, players), and what they do.
#include "views/roster/RosterEntryLists.h"

#include "controls/UndoneCommand.h"
#include "database/DatamodSettings.h"
#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Launchers.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/ViewHost.h"
#include "views/players/PlayersView.h"
#include "views/roster/RosterEntryCommands.h"
#include "views/roster/RosterLaunchers.h"
#include "views/roster/RosterView.h"

#include <QMenu>
#include <QPointer>

namespace {

using TPopupItems = QList<std::pair<int, QString>>;

// Membership test for the edition, match type and status conditions of this menu.
bool PopupIn(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The wording used for the federation editions' status items. A status without a case falls back
// to EntryStatusName, which the other editions' items use directly.
QString PopupStatusText(int status)
{
    switch (status) {
    case escNone:
        return QStringLiteral("<None>");
    case escWildCard:
        return QStringLiteral("Wild Card");
    case escLuckyLoser:
        return QStringLiteral("Lucky Loser");
    case escQualifier:
        return QStringLiteral("Qualifier");
    case escDirectAcceptance:
        return QStringLiteral("Direct Acceptance");
    case escQualifyingAcceptance:
        return QStringLiteral("Qualifying Acceptance");
    case escJuniorReserved:
        return QStringLiteral("Junior Reserved");
    case escProtectedRanking:
        return QStringLiteral("Protected Ranking");
    case escSpecialRanking:
        return QStringLiteral("Special Ranking");
    case escSpecialExempt:
        return QStringLiteral("Special Exempt");
    case escJuniorExempt:
        return QStringLiteral("Junior Exempt");
    case escAlternate:
        return QStringLiteral("Alternate");
    case escHostCountryPlace:
        return QStringLiteral("Host Country Place");
    case escNOCUniversalityPlace:
        return QStringLiteral("NOC Universality Place");
    case escFeedUp:
        return QStringLiteral("Feed Up");
    case escJuniorGrandSlamExempt:
        return QStringLiteral("Junior Grand Slam Exempt");
    case escQVRDA:
        return QStringLiteral("QVR DA");
    case escU16QVRRR:
        return QStringLiteral("16U QVR RR");
    default:
        return EntryStatusName(status);
    }
}

// Numbers missing from the table, such as 4 and 6, give an empty text, so a value added to
// SignInItems needs its text here as well.
QString PopupSignInText(int value)
{
    static const std::map<int, const char*> texts = {
        {0, "<None>"},  {1, "Signed-in"}, {2, "Pres Elig"},    {3, "Apply SE"}, {5, "Not Req."},
        {7, "Pres/SE"}, {8, "Pres/SE/Q"}, {9, "Online"},       {10, "Phone"},   {11, "SupRef"},
        {12, "Email"},  {13, "TmCoach"},  {14, "Phone+Email"},
    };
    const auto found = texts.find(value);
    return found == texts.end() ? QString() : QString::fromLatin1(found->second);
}

// Keeps the order of the list passed in, which becomes the order in the menu.
TPopupItems PopupStatuses(std::initializer_list<int> statuses)
{
    TPopupItems items;
    for (int status : statuses)
        items << std::make_pair(status, PopupStatusText(status));
    return items;
}

// The federation editions' main-draw statuses for the event.
TPopupItems FederationMainStatuses(int edition, const TEvent& event)
{
    const int mt = event.MatchType();
    const bool singles = !event.IsDoubles();
    // Both of these head the list in every edition; the cases below append the rest, and the order
    // of appending is the order in the menu.
    QList<int> s{escNone, escDirectAcceptance};
    // Used by editions 2 and 5 alone; edition 1 has its own, shorter list of match types further
    // down.
    const bool qualifierTypes = PopupIn(mt, {mtcMenSingles, mtcWomenSingles, mtcWomenDoubles, mtcMixedDoubles,
                                             mtcBoysSingles, mtcGirlsSingles, mtcGirlsDoubles});
    switch (edition) {
    case 1: {
        if (PopupIn(event.FGender, {gdMen, gdBoys}))
            s << escProtectedRanking;
        else if (PopupIn(event.FGender, {gdWomen, gdGirls}))
            s << escSpecialRanking;
        // Stays null without a tournament and for events other than men's and women's, so boys'
        // and girls' events never get Junior Reserved. It also needs a prize money of exactly
        // 15000.
        const TTournamentInformation* information = nullptr;
        if (::Tournament && event.FGender == gdMen)
            information = ::Tournament->MensInformation;
        else if (::Tournament && event.FGender == gdWomen)
            information = ::Tournament->WomensInformation;
        if (information && information->FPrizeMoney == 15000)
            s << escJuniorReserved;
        s << escWildCard;
        if (singles) {
            s << escSpecialExempt;
            if (PopupIn(mt, {mtcMenSingles, mtcWomenSingles, mtcGirlsSingles}))
                s << escJuniorExempt;
        }
        // Women's doubles are in this list and in the next, so they get Qualifier, Lucky Loser and
        // Alternate. Men's doubles get only Alternate, and the two singles only the first pair.
        if (PopupIn(mt, {mtcMenSingles, mtcWomenSingles, mtcWomenDoubles, mtcMixedDoubles}))
            s << escQualifier << escLuckyLoser;
        if (PopupIn(mt, {mtcMenDoubles, mtcWomenDoubles}))
            s << escAlternate;
        break;
    }
    case 2:
        if (singles)
            s << escSpecialExempt << escJuniorGrandSlamExempt;
        if (qualifierTypes)
            s << escQualifier << escLuckyLoser;
        s << escAlternate << escWildCard << escNOCUniversalityPlace << escHostCountryPlace << escQVRDA << escU16QVRRR;
        break;
    case 5:
        if (singles)
            s << escSpecialExempt;
        if (qualifierTypes)
            s << escQualifier << escLuckyLoser;
        s << escAlternate << escWildCard;
        break;
    case 6:
    case 7:
        // Editions 6 and 7 offer the same statuses, except that 7 puts Feed Up between Alternate
        // and Wild Card.
        if (singles)
            s << escQualifier << escLuckyLoser;
        s << escAlternate;
        if (edition == 7)
            s << escFeedUp;
        s << escWildCard;
        break;
    default:
        // Edition 8 ends up here, with the full set for singles and doubles alike.
        s << escQualifier << escLuckyLoser << escAlternate << escWildCard;
        break;
    }
    TPopupItems items;
    for (int status : s)
        items << std::make_pair(status, PopupStatusText(status));
    return items;
}

TPopupItems FederationQualStatuses(int edition, const TEvent& event)
{
    // Outside edition 1 the event plays no part and the list is fixed.
    if (edition != 1)
        return PopupStatuses({escNone, escQualifyingAcceptance, escAlternate, escWildCard});
    QList<int> s{escNone, escQualifyingAcceptance};
    // The same choice by gender as for the main draw; an event of any other gender gets neither
    // ranking status.
    if (PopupIn(event.FGender, {gdMen, gdBoys}))
        s << escProtectedRanking;
    else if (PopupIn(event.FGender, {gdWomen, gdGirls}))
        s << escSpecialRanking;
    s << escWildCard << escAlternate;
    TPopupItems items;
    for (int status : s)
        items << std::make_pair(status, PopupStatusText(status));
    return items;
}

// Chooses the sign-in values by edition and match type, in menu order. A combination without a
// case gives an empty list.
TPopupItems SignInItems(int edition, const TEvent& event, int stageType)
{
    const int mt = event.MatchType();
    // Decides whether 2 and 3 are offered in editions 2 and 5, and 2 in edition 6. Edition 1
    // offers 2, 7 and 8 for men's and women's singles on every stage.
    const bool qualifying = stageType == stQualifying;
    QList<int> s;
    const bool singles = PopupIn(mt, {mtcMenSingles, mtcWomenSingles, mtcBoysSingles, mtcGirlsSingles});
    const bool doubles =
        PopupIn(mt, {mtcMenDoubles, mtcWomenDoubles, mtcMixedDoubles, mtcBoysDoubles, mtcGirlsDoubles});
    switch (edition) {
    case 1:
        if (PopupIn(mt, {mtcMenSingles, mtcWomenSingles}))
            s = {0, 1, 10, 14, 11, 2, 7, 8};
        else if (PopupIn(mt, {mtcMenDoubles, mtcWomenDoubles, mtcMixedDoubles}))
            s = {0, 5, 1, 10, 12};
        break;
    case 2:
        if (singles) {
            s = {0, 1};
            const TTournamentInformation* men = ::Tournament ? ::Tournament->MensInformation : nullptr;
            if (men && PopupIn(men->FCategory, {22, 27, 29}))
                s << 5;
            s << 9 << 10 << 11 << 13;
            if (qualifying)
                s << 2 << 3;
        } else if (doubles) {
            s = {0, 1, 10};
        }
        break;
    case 5:
        if (singles) {
            s = {0, 1, 5, 9, 10, 11, 13};
            if (qualifying)
                s << 2 << 3;
        } else if (doubles) {
            s = {0, 1, 10, 11};
        }
        break;
    case 6:
        if (singles) {
            s = {0, 1};
            // Not Req. is left out only for entry category 3; without a tournament it is offered.
            if (!::Tournament || ::Tournament->FEntryCategory != 3)
                s << 5;
            s << 10 << 11;
            if (qualifying)
                s << 2;
        } else if (doubles) {
            s = {0, 1, 10, 11};
        }
        break;
    case 7:
        // Wider than the other editions: the quad events and the singles and doubles without a
        // gender are included too.
        if (singles || doubles || PopupIn(mt, {mtcQuadSingles, mtcSingles, mtcQuadDoubles, mtcDoubles}))
            s = {0, 1, 10, 11};
        break;
    case 8:
        if (singles || doubles)
            s = {0, 1, 10};
        break;
    default:
        break;
    }
    TPopupItems items;
    for (int value : s)
        items << std::make_pair(value, PopupSignInText(value));
    return items;
}

// Only an explicit Yes counts; every other result of the dialog is taken as No.
bool PopupAsked(const QString& question)
{
    return MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

// Finds the player's first entry offence for exactly this event. Other kinds of violation and
// offences in other events do not count, and a missing player gives null.
TCodeViolation* EntryOffenceOf(const TPlayer* player, const TEvent* event)
{
    if (!player)
        return nullptr;
    for (TCodeViolation* violation : *player->FCodeViolations)
        if (violation->FOffenceType == otEntryOffence && violation->FEvent == event)
            return violation;
    return nullptr;
}

void DeleteEntryOffences(const TPlayer* player, const TEvent* event)
{
    if (!player)
        return;
    // The matches are collected first and deleted in a second pass, so the player's list is not
    // being walked while Delete works on it.
    QList<TCodeViolation*> offences;
    for (TCodeViolation* violation : *player->FCodeViolations)
        if (violation->FOffenceType == otEntryOffence && violation->FEvent == event)
            offences << violation;
    for (TCodeViolation* violation : offences)
        violation->Delete();
}

// Creates and saves the offence before the user has seen it, so a caller whose dialog is refused
// must delete it again. The player and the tournament must exist; neither is tested here.
TCodeViolation* NewEntryOffence(TPlayer* player, TEvent* event)
{
    // Read before the new offence is given to the player, so it is the number of the previous last
    // one. A player without violations starts at 1, and one whose last number is 4 gets 5.
    const int last = player->FCodeViolations->IsEmpty()
                         ? 0
                         : (*player->FCodeViolations)[player->FCodeViolations->Count() - 1]->FSortOrder;
    TCodeViolation* offence = ::Tournament->CodeViolations->Add();
    offence->FOffenceType = otEntryOffence;
    offence->FEvent = event;
    offence->SetMatch(nullptr);
    offence->SetPlayer(player);
    offence->FSortOrder = last + 1;
    offence->Save();
    return offence;
}

// False both when no launcher is registered and when the launcher itself reports false. Callers
// treat the two alike, as not confirmed.
bool RunEntryOffence(TCodeViolation* offence)
{
    auto launcher = Launchers().Find<TEntryOffenceLauncher>(EntryOffenceLauncherName());
    return launcher && (*launcher)(MainForm(), offence);
}

// Organisation 17's deadline for withdrawals without an offence, in the file's settings.
bool WithdrawalDeadlinePassed()
{
    // The date is a count of days and the time a fraction of a day, so adding them gives one
    // moment: 45000 and 0.75 mean 18:00 on day 45000.
    const double deadline =
        ReadSettingFloat(QStringLiteral("WithdrawalDate"), 0) + ReadSettingFloat(QStringLiteral("WithdrawalTime"), 0);
    // Missing settings read as 0, which lies before the year 2000 and so means that there is no
    // deadline.
    return deadline > EncodeDate(2000, 1, 1) && Now() > deadline;
}

// Picture numbers for the items of the move and copy menus; stages without a case share picture
// 11.
int StageImage(int stageType)
{
    switch (stageType) {
    case stMainDraw:
        return 12;
    case stQualifying:
        return 13;
    case stAlternates:
        return 14;
    case stExclude:
        return 15;
    default:
        return 11;
    }
}

} // namespace

TOrvaneListview* TRosterEntryLists::ActiveList() const
{
    return FViews.RosterView().GetActiveEntryListview();
}

TStage* TRosterEntryLists::SelectedStage() const
{
    return FViews.RosterView().GetSelectedStage();
}

// Walks from the bottom row up, so the last element is the topmost selected entry. The menu and
// both tie-break commands rely on that when they take last(). Rows that carry no entry are left
// out.
QList<TEntry*> TRosterEntryLists::SelectedEntriesBackwards() const
{
    QList<TEntry*> entries;
    const TOrvaneListview* list = ActiveList();
    for (int row = list ? list->topLevelItemCount() - 1 : -1; row >= 0; --row)
        if (QTreeWidgetItem* item = list->topLevelItem(row); item->isSelected())
            if (TEntry* entry = TRosterView::ItemEntry(item))
                entries << entry;
    return entries;
}

// Builds the menu for one opening: sets the visibility of the fixed commands, fills the submenus
// from the stage and edition, runs the menu, then deletes the added items and restores the
// commands. Each step has to be undone because the menu and its commands outlive the click.
void TRosterEntryLists::lvEntriesMouseDown(TOrvaneListview* list, const QPoint& globalPosition)
{
    // The selection is read from the active list and not from the one passed in, so a click on any
    // other list is ignored.
    TStage* stage = SelectedStage();
    if (!list || list != ActiveList() || !stage)
        return;
    const QList<TEntry*> selected = SelectedEntriesBackwards();
    if (selected.isEmpty())
        return;
    // The topmost selected entry supplies the event and the players shown in the menu, even when
    // several rows are selected.
    TEntry* entry = selected.last();
    TEvent* event = entry->FEvent;
    QMenu* popup = FHost.Popup(QStringLiteral("PopupEntry"));
    if (!popup || !event)
        return;
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    const int type = stage->FStageType;
    const int organisation = ::Tournament ? ::Tournament->FOrganization : 0;
    TActionManager& actions = FHost.Actions();
    // Gives null when the menu has no submenu of that name, so each use tests the result or hands
    // it to fill, which does.
    const auto sub = [popup](const char* name) { return popup->findChild<QMenu*>(QLatin1String(name)); };

    // The fixed commands' states for this opening; the window's menus get theirs back afterwards.
    struct TKept {
        // A guarded pointer, because a command may be destroyed while the menu is open; it then
        // reads as null and is skipped when the states are restored.
        QPointer<QAction> Action;
        bool Visible;
        bool Available;
    };
    QList<TKept> kept;
    // Records the state before changing it. A command changed without passing through here, as
    // EntrySwitch12 is below, must be added to kept by hand or it would stay changed.
    const auto show = [&](const char* name, bool visible) {
        if (TCommandAction* action = actions.Find(QLatin1String(name))) {
            kept << TKept{action, action->isVisible(), action->Available()};
            action->setVisible(visible);
        }
    };
    QList<QAction*> made;
    // Shows or hides a submenu and, if it is shown, adds one item per pair that calls run with the
    // pair's number. Hidden submenus stay unfilled.
    const auto fill = [&](QMenu* menu, const TPopupItems& items, std::function<void(int)> run, bool visible) {
        if (!menu)
            return;
        menu->menuAction()->setVisible(visible);
        if (!visible)
            return;
        for (const auto& [number, text] : items) {
            // The limit counts the items of all submenus of this opening together. If both
            // tie-break menus are filled they use 18, which leaves 82 for the submenus after them.
            if (made.size() >= 100)
                break;
            QAction* item = menu->addAction(text);
            item->setData(number);
            // The item is also the context of the connection, so deleting the item ends it. The
            // number is copied under its own name because a structured binding cannot be captured
            // directly in C++17.
            QObject::connect(item, &QAction::triggered, item, [run, number = number] { run(number); });
            made << item;
        }
    };

    // 1. Consolation sign-in only on a consolation list of an event that shows it.
    if (QMenu* consolation = sub("dxBarSubEntrySignInConsolation"))
        consolation->menuAction()->setVisible(event->ShowConsolationRoster() && type == stConsolation);
    // 2. Tie-breaks.
    QMenu* seedTB = sub("dxBarSubEntrySeedTB");
    QMenu* acceptTB = sub("dxBarSubEntryAcceptTB");
    bool showSeedTB = false, showAcceptTB = false;
    if (federation) {
        // Titles are set at each opening because the submenu is kept between clicks: the same one
        // serves as Lucky Loser TB on that list and as Seed TB in edition 1.
        if (type == stLuckyLosers) {
            showSeedTB = true;
            if (seedTB)
                seedTB->setTitle(QStringLiteral("Lucky Loser TB"));
        }
        // Qualifying and alternates lists offer the acceptance tie-break for any event, the main
        // draw only for doubles.
        showAcceptTB = type == stQualifying || type == stAlternates || (event->IsDoubles() && type == stMainDraw);
        if (edition == 1 && (type == stMainDraw || type == stQualifying)) {
            showSeedTB = true;
            if (seedTB)
                seedTB->setTitle(QStringLiteral("Seed TB"));
        }
    }
    TPopupItems tieBreaks;
    for (int i = 0; i <= 8; ++i)
        tieBreaks << std::make_pair(i, QString::number(i));
    fill(
        seedTB, tieBreaks, [this](int n) { SeedTieBreak(n); }, showSeedTB);
    fill(
        acceptTB, tieBreaks, [this](int n) { AcceptTieBreak(n); }, showAcceptTB);
    // 3.
    if (TCommandAction* switch12 = actions.Find(QStringLiteral("EntrySwitch12"))) {
        kept << TKept{switch12, switch12->isVisible(), switch12->Available()};
        // Can only narrow the command: one already unavailable stays so for doubles too.
        switch12->SetAvailable(switch12->Available() && event->IsDoubles());
    }
    show("EntryCopyQualifyingFinalists", type == stQualifying);
    // 4. The other stages of the event.
    TPopupItems moveTo, copyTo;
    QList<int> moveImages, copyImages;
    for (TStage* target : *event->FStages) {
        if (target == stage)
            continue;
        const bool exclusive = target->IsExclusive();
        // Nothing is moved into a lucky losers list, and from such a list nothing goes to an
        // exclusive stage. Copying is stricter about exclusivity: it needs both stages to be
        // non-exclusive.
        if (target->FStageType != stLuckyLosers && !(type == stLuckyLosers && exclusive)) {
            moveTo << std::make_pair(target->ID(), target->FName);
            // Kept in step with the items, so the position in one list is the position in the
            // other.
            moveImages << StageImage(target->FStageType);
        }
        if (!stage->IsExclusive() && !exclusive) {
            copyTo << std::make_pair(target->ID(), target->FName);
            copyImages << StageImage(target->FStageType);
        }
    }
    // Hides both the move and the copy submenu on edition 5's consolation list.
    const bool moves = !(edition == 5 && type == stConsolation);
    // Marks where this submenu's items start in made. With 18 items already there, made[18] takes
    // the first picture. If fill added nothing, the loop has nothing to do, and if the limit cut
    // the list short it stops with the last item added.
    const int before = int(made.size());
    fill(
        sub("dxBarSubEntryMoveTo"), moveTo, [this](int id) { MoveEntriesToStage(id); }, moves);
    for (int i = before; i < made.size(); ++i)
        made[i]->setIcon(QIcon(FHost.SmallImages().Picture(moveImages.value(i - before))));
    const int copies = int(made.size());
    fill(
        sub("dxBarSubEntryCopyTo"), copyTo, [this](int id) { CopyEntriesToStage(id); }, moves);
    for (int i = copies; i < made.size(); ++i)
        made[i]->setIcon(QIcon(FHost.SmallImages().Picture(copyImages.value(i - copies))));
    // 5.
    show("entryRenumber",
         organisation == 17 && PopupIn(type, {stMainDraw, stQualifying, stPreQualifying, stAlternates}));
    // Organisation 17 has the command in every edition; the federation editions switch it on below
    // whatever the organisation.
    bool reValidate = organisation == 17;
    bool chips = false, makeDraw = false, nationalRanking = false;
    bool signIn = false, mainStatus = false, qualStatus = false;
    TPopupItems mainItems, qualItems, signInItems;
    if (!federation) {
        // 6. The tournament's own status sets.
        if (type == stMainDraw && ::Tournament) {
            mainStatus = true;
            // Tries every status number from 0 to 255 and lists those set in the tournament, in
            // ascending order.
            for (int n = 0; n < 256; ++n)
                if (::Tournament->MainStatus.test(size_t(n)))
                    mainItems << std::make_pair(n, EntryStatusName(n));
        }
        if ((type == stQualifying || type == stPreQualifying) && ::Tournament) {
            qualStatus = true;
            for (int n = 0; n < 256; ++n)
                if (::Tournament->QualStatus.test(size_t(n)))
                    qualItems << std::make_pair(n, EntryStatusName(n));
        }
    } else {
        // 7.
        reValidate = true;
        // The sign-in submenu appears only if the list has column 22 among its columns.
        for (int c = 0; c < list->columnCount(); ++c)
            signIn = signIn || TRosterView::ColumnID(list, c) == 22;
        signInItems = SignInItems(edition, *event, type);
        // The excluded entries' list offers both status submenus; the main draw and qualifying
        // lists offer one each.
        mainStatus = type == stMainDraw || type == stExclude;
        qualStatus = type == stQualifying || type == stExclude;
        mainItems = FederationMainStatuses(edition, *event);
        qualItems = FederationQualStatuses(edition, *event);
        chips = (edition == 1 || edition == 8) && (type == stMainDraw || type == stQualifying);
        // Edition 1 leaves out the consolation list, which the other federation editions include.
        makeDraw = edition == 1 ? (type == stMainDraw || type == stQualifying)
                                : PopupIn(type, {stMainDraw, stQualifying, stConsolation});
        nationalRanking =
            edition == 1 && type == stQualifying && PopupIn(event->MatchType(), {mtcMenSingles, mtcWomenSingles});
    }
    show("EntryReValidate", reValidate);
    show("EntryChipNumbers", chips);
    show("EntryMakeDraw", makeDraw);
    show("EntrySelectNationalRanking", nationalRanking);
    fill(
        sub("dxBarSubEntrySignIn"), signInItems, [this](int n) { SignIn(n); }, signIn);
    fill(
        sub("dxBarSubEntryStatus"), mainItems, [this](int n) { StatusButton(n); }, mainStatus);
    fill(
        sub("dxBarSubEntryQStatus"), qualItems, [this](int n) { StatusButton(n); }, qualStatus);
    // 8. The entry's players.
    bool first = true;
    for (TPlayer* player : {entry->FPlayer1, entry->FPlayer2}) {
        if (!player)
            continue;
        // One separator goes in front of the first player found, not one per player, and it is
        // deleted with the other items.
        if (first)
            made << popup->addSeparator();
        first = false;
        QAction* item = popup->addAction(player->FormatName());
        if (!player->FMemo.trimmed().isEmpty())
            item->setIcon(QIcon(FHost.SmallImages().Picture(104)));
        // The pointer to the player is held until the click, so the player must still exist while
        // the menu is open.
        QObject::connect(item, &QAction::triggered, item, [this, player] { ShowPlayerFromEntryPopup(player); });
        made << item;
    }
    // 9.
    QList<QPointer<QAction>> owned;
    // Guarded pointers again: an item destroyed while the menu was open reads as null, and
    // deleting null does nothing.
    for (QAction* action : made)
        owned << action;
    // The deletions that follow presume that this call returns only once the menu has closed and
    // the chosen command has run.
    FHost.RunPopup(popup, globalPosition);
    for (const QPointer<QAction>& action : owned)
        delete action.data();
    for (const TKept& k : kept)
        if (auto* action = qobject_cast<TCommandAction*>(k.Action.data())) {
            // Puts back the visibility and the availability recorded before the opening, so other
            // menus sharing the command look as they did.
            action->setVisible(k.Visible);
            action->SetAvailable(k.Available);
        }
}

// Takes the selected entries one at a time through the checks below. A failed check leaves that
// entry where it is and goes on with the next, so a move can succeed for part of the selection.
void TRosterEntryLists::MoveEntriesToStage(int stageID)
{
    TStage* source = SelectedStage();
    TOrvaneListview* list = ActiveList();
    if (!source || !list || !::Tournament)
        return;
    TEvent* event = source->FEvent;
    TStage* target = event ? event->FStages->ItemByID(stageID) : nullptr;
    if (!target || target == source)
        return;
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    const bool organisation17 = ::Tournament->FOrganization == 17;
    {
        TScreenWaitCursor wait;
        for (TEntry* entry : SelectedEntriesBackwards()) {
            // 1. An entry still in a draw of the list's stage stays.
            bool inDraw = false;
            // Only draws of the source stage hold the entry back; matches in draws of other stages
            // do not matter.
            for (const TMatch* match : *entry->FMatches)
                if (match->FDraw && match->FDraw->FStage == source)
                    inDraw = true;
            if (inDraw) {
                ShowInformation(QStringLiteral("%1 is still in a draw and cannot be moved from the %2 stage.")
                                    .arg(entry->Caption(false), source->FName));
                continue;
            }
            TPlayer* player = entry->FPlayer1;
            // 2. Withdrawing after the deadline costs an entry offence.
            if (organisation17 && target->FStageType == stExclude && player && WithdrawalDeadlinePassed()) {
                // An offence already there is opened again instead of adding a second. If that
                // dialog is refused the entry stays, and the existing offence is kept.
                if (TCodeViolation* existing = EntryOffenceOf(player, event)) {
                    ShowInformation(
                        entry->Caption(true) +
                        QStringLiteral(": There is already an Entry Offence for this event. Please review"));
                    if (!RunEntryOffence(existing))
                        continue;
                } else if (PopupAsked(entry->Caption(true) + QStringLiteral(": Automatic code violation to follow"))) {
                    TCodeViolation* offence = NewEntryOffence(player, event);
                    // The offence was saved before the dialog opened, so a refusal has to remove
                    // it again; the entry then stays in its stage.
                    if (!RunEntryOffence(offence)) {
                        offence->Delete();
                        continue;
                    }
                }
            }
            // 3.
            if (organisation17 && source->FStageType == stExclude)
                DeleteEntryOffences(player, event);
            // The status for a new place in the target. It stays None unless the user accepts one
            // of the two questions below.
            int status = escNone;
            if (federation) {
                const int s = source->FStageType, t = target->FStageType;
                // Main and qualifying acceptances are kept off the alternates list. The next check
                // also keeps main acceptances out of qualifying, while a qualifying acceptance may
                // go there.
                if (PopupIn(entry->FAcceptType, {acMain, acQual}) && t == stAlternates) {
                    ShowInformation(
                        QStringLiteral("%1 has QVF Order Main or Qual and cannot be moved to the alternates list.")
                            .arg(entry->Caption(false)));
                    continue;
                }
                if (entry->FAcceptType == acMain && t == stQualifying) {
                    ShowInformation(QStringLiteral("%1 has QVF Order Main and cannot be moved to the qualifying list.")
                                        .arg(entry->Caption(false)));
                    continue;
                }
                // Asked for each entry moved. Answering No does not stop the move; the new place
                // just keeps the status None.
                if (s == stLuckyLosers && t == stMainDraw &&
                    PopupAsked(QStringLiteral("Do you also want to set the status to [Lucky Loser]?")))
                    status = escLuckyLoser;
                if (s == stAlternates && (t == stQualifying || t == stMainDraw) &&
                    PopupAsked(QStringLiteral("Do you also want to set the status to [Alternate]?")))
                    status = escAlternate;
                // Only these sign-in values let an entry go from qualifying to the alternates;
                // with 0, 2, 3, 7 or 8, for example, it stays.
                if (s == stQualifying && t == stAlternates && !PopupIn(entry->FSignedIn, {1, 5, 9, 10, 11, 12, 14})) {
                    ShowInformation(
                        QStringLiteral("%1 cannot be moved to the alternates list because this entry is not "
                                       "signed-in.")
                            .arg(entry->Caption(false)));
                    continue;
                }
                if (t == stExclude) {
                    // The status is that of the place being left, so it has to be read before the
                    // place is deleted at the end.
                    const TStageEntry* inSource = entry->FStageEntries->FindStage(source);
                    const int sourceStatus = inSource ? inSource->FStatus : escNone;
                    const bool doubles = event->IsDoubles();
                    // Whether the withdrawal calls for an offence. In doubles every acceptance
                    // type but acAlternate does. In singles the three main and qualifying types
                    // always do, while alternates and on-site entries do so only if their status
                    // in the source is one of the listed numbers.
                    const bool due =
                        doubles ? entry->FAcceptType != acAlternate
                                : (PopupIn(entry->FAcceptType, {acMain, acQual, acQualWildCardMain}) ||
                                   (PopupIn(entry->FAcceptType, {acAlternate, acOnSiteAlternate, acOnSiteWildCard}) &&
                                    PopupIn(sourceStatus, {4, 5, 21, 22, 23, 24, 30, 34})));
                    if (due) {
                        // Becomes true when the dialog confirms a new offence for at least one
                        // player; in doubles one of the two is enough. If it stays false, the
                        // entry is not moved.
                        bool confirmed = false;
                        for (TPlayer* p : {entry->FPlayer1, entry->FPlayer2}) {
                            if (!p)
                                continue;
                            if (EntryOffenceOf(p, event)) {
                                ShowInformation(entry->Caption(true) +
                                                QStringLiteral(": There is already an Entry "
                                                               "Offence for this event. Please review"));
                                continue;
                            }
                            if (doubles) {
                                // In doubles the user decides for each partner, and No skips only
                                // that partner. In singles the offence is announced without a
                                // question.
                                if (!PopupAsked(p->FormatName() +
                                                QStringLiteral(": Do you want to add a code violation?")))
                                    continue;
                            } else {
                                ShowInformation(p->FormatName() +
                                                QStringLiteral(": Automatic code violation to follow"));
                            }
                            TCodeViolation* offence = NewEntryOffence(p, event);
                            if (RunEntryOffence(offence))
                                confirmed = true;
                            else
                                offence->Delete();
                        }
                        if (!confirmed)
                            continue;
                    }
                }
                if (s == stExclude) {
                    // A pair may not come back from the excluded list with a player missing.
                    if (event->IsDoubles() && !entry->FPlayer2) {
                        ShowError(entry->Caption(true) +
                                  QStringLiteral(": There is no partner. You cannot move this entry."));
                        continue;
                    }
                    DeleteEntryOffences(player, event);
                }
            }
            // 5. Into the target; a place there already keeps its status.
            if (TStageEntry* there = entry->FStageEntries->FindStage(target)) {
                there->Save();
            } else {
                // The new place is saved before the old one is deleted, so the entry belongs to
                // one of the two stages throughout.
                TStageEntry* added = ::Tournament->StageEntries->Add();
                added->SetEntry(entry);
                added->SetStage(target);
                added->FStatus = status;
                added->Save();
            }
            // 6. Out of the source.
            for (int i = entry->FStageEntries->Count() - 1; i >= 0; --i)
                if (TStageEntry* stageEntry = (*entry->FStageEntries)[i]; stageEntry->FStage == source)
                    stageEntry->Delete();
        }
    }
    // Both stages have changed, so both are recalculated, once after the whole selection and
    // before the lists are refreshed.
    source->CalculateStats();
    target->CalculateStats();
    FViews.RefreshStageEntryLists();
}

// Adds a place in the target and leaves the source alone. Unlike a move it makes no checks, asks
// nothing and sets no status.
void TRosterEntryLists::CopyEntriesToStage(int stageID)
{
    TStage* source = SelectedStage();
    if (!source || !source->FEvent || !::Tournament)
        return;
    TStage* target = source->FEvent->FStages->ItemByID(stageID);
    if (!target)
        return;
    {
        TScreenWaitCursor wait;
        for (TEntry* entry : SelectedEntriesBackwards()) {
            // An entry already in the target is only saved again, so copying twice does not give
            // it two places.
            if (TStageEntry* there = entry->FStageEntries->FindStage(target)) {
                there->Save();
                continue;
            }
            TStageEntry* added = ::Tournament->StageEntries->Add();
            added->SetEntry(entry);
            added->SetStage(target);
            added->Save();
        }
    }
    target->CalculateStats();
    FViews.RefreshStageEntryLists();
}

void TRosterEntryLists::SeedTieBreak(int value)
{
    const QList<TEntry*> selected = SelectedEntriesBackwards();
    TStage* stage = SelectedStage();
    if (selected.isEmpty() || !stage)
        return;
    // Only the topmost selected entry is changed, and the value is kept on its place in this
    // stage, so the same entry can have a different one elsewhere.
    if (TStageEntry* stageEntry = selected.last()->FStageEntries->FindStage(stage)) {
        stageEntry->FSeedTB = value;
        stageEntry->Save();
    }
    FViews.RefreshStageEntryLists();
}

void TRosterEntryLists::AcceptTieBreak(int value)
{
    const QList<TEntry*> selected = SelectedEntriesBackwards();
    if (selected.isEmpty())
        return;
    // Kept on the entry itself and not on its stage entry, so one value serves all its stages.
    // Here too only the topmost selected entry changes.
    selected.last()->FAcceptTieBreak = value;
    selected.last()->Save();
    FViews.RefreshStageEntryLists();
}

void TRosterEntryLists::SignIn(int value)
{
    const QList<TEntry*> selected = SelectedEntriesBackwards();
    if (selected.isEmpty() || !::Tournament)
        return;
    // The whole selection is signed in as one command, inside one transaction. If the command
    // reports false, the repaint and the summary are skipped. The selection is captured by
    // reference, so the command has to run before this method returns.
    if (!RunUndoableCommand([&selected, value] {
            TScreenWaitCursor wait;
            TTransactionGuard transaction(::Tournament);
            for (TEntry* entry : selected) {
                entry->FSignedIn = value;
                entry->Save();
            }
            // Set before the commit, so that the transaction carries the kind of list change when
            // it is committed.
            transaction->EntryListType = eltSignIn;
            transaction.Commit();
        }))
        return;
    // A repaint, not a refill: the rows keep their order while the user signs players in.
    if (TOrvaneListview* list = ActiveList())
        list->viewport()->update();
    FViews.RosterEntryCommands().ShowEntrySummary();
}

void TRosterEntryLists::StatusButton(int status)
{
    // The items of both status submenus arrive here; SetEntryStatus is given the active list and
    // the number, not the entry that was clicked.
    FViews.RosterEntryCommands().SetEntryStatus(ActiveList(), status);
}

void TRosterEntryLists::ShowPlayerFromEntryPopup(TPlayer* player)
{
    if (!player)
        return;
    // Comes before the check below, because the player's entries may change while the properties
    // are open.
    FViews.DoPlayerProperties(player, nullptr);
    TEvent* selected = TEventTrees::GetSelectedEvent(FViews.EventTrees().RosterTree());
    bool listed = false;
    for (const TEntry* entry : *player->FEntries)
        if (entry->FEvent == selected)
            listed = true;
    // The roster is shown anew only if the player has no entry in the event selected in the tree;
    // otherwise it is left as it is.
    if (!listed)
        FViews.ShowEntries();
}
