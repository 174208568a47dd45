/*
 * Registers the planning, schedule and order-of-play dialogs under their launcher names, so that
 * callers open them without knowing the dialog classes. A launcher checks its arguments or the
 * global tournament where the dialog depends on them, builds the dialog on the stack or through a
 * maker, fills it and reports whether it was closed with OK. A refused argument also answers
 * false, so a caller cannot tell it from a cancel. The two fill launchers differ only in where
 * their matches come from and share one helper. The five check lists share another, which supplies
 * the main window's images and order-of-play setting.
 */
#include "app/orderofplay/ScheduleLaunchers.h"

#include "app/commands/CommandHost.h"
#include "app/commands/MainLifecycle.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "scheduling/ui/AutoPlanWizard.h"
#include "scheduling/ui/ConvertOOP.h"
#include "scheduling/ui/FillOOP.h"
#include "scheduling/ui/GenerateTournamentSchedule.h"
#include "scheduling/ui/OOPProperties.h"
#include "scheduling/ui/PlanMultiRound.h"
#include "scheduling/ui/Planning.h"
#include "scheduling/ui/RoundPlanning.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/matches/MatchLaunchers.h"

#include <QTreeWidget>

namespace {

// The order-of-play view's match list ("lvOOPMatch", a match per row as a number in its first column's
// user data): the rows whose match has no cell yet, which Auto Fill places.
void UnplacedListMatches(const QWidget* view, TMatchList& matches)
{
    // The search covers all levels below the view, so the list need not be a direct child. With a
    // null view or no such list, matches stays as it came in and the dialog opens without any.
    const auto* list = view ? view->findChild<QTreeWidget*>(QStringLiteral("lvOOPMatch")) : nullptr;
    if (!list)
        return;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // The row holds the match's address as a quintptr and must be read back as that same type.
        // A row without this data gives 0, hence a null match, which the next test skips. The row
        // does not own the match, so the match must still exist when this runs.
        auto* match = reinterpret_cast<TMatch*>(list->topLevelItem(i)->data(0, Qt::UserRole).value<quintptr>());
        // Of three rows whose matches have 0, 1 and 2 cells, only the first is added.
        if (match && match->FOrderOfPlayItems->Count() == 0)
            matches.Add(match);
    }
}

// The common end of both fill launchers, and the place where a null order of play is turned away
// for them. It copies the match pointers, not the matches, into the dialog's own list before exec.
bool FillOrderOfPlayDialog(QWidget* parent, TOrderOfPlay* oop, const TMatchList& matches)
{
    if (!oop)
        return false;
    TfrmFillOOP dialog(OwnerOr(parent), MainSmallImages());
    dialog.OrderOfPlay = oop;
    for (TMatch* m : matches)
        dialog.MatchList->Add(m);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace
// ==== Schedule checks and urgent matches ====
#include "scheduling/ui/MatchPriorities.h"
#include "scheduling/ui/ScheduleCheckLists.h"
#include "scheduling/ui/ScheduleValidation.h"
// ==== end Schedule checks and urgent matches ====

void RegisterScheduleLaunchers()
{
    Launchers().Register<TPlanMatchLauncher>(PlanMatchLauncherName(), [](TMatch* match) {
        if (!match)
            return false;
        auto* main = MainCommandHost();
        // The highlight index belongs to the main window's image list. Without a main window the
        // list is null and the index is -1, so the dialog gets no index into a missing list.
        TfrmPlan dialog(MainForm(), main ? main->SmallImages() : nullptr, main ? HighlightImageIndex : -1);
        dialog.SetMatch(match);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TPlanRoundLauncher>(PlanRoundLauncherName(),
                                             [](QWidget* parent, TMatch* match, TMatchList* matches, int planType) {
                                                 // The opener has told the user about a tournament without days; the
                                                 // dialog needs one.
                                                 TTournament* t = match ? match->GetTournament() : nullptr;
                                                 // The tournament is the match's own, not the global
                                                 // one. A null match has made t null by now, and t
                                                 // must be tested before the day count, which is read
                                                 // through it.
                                                 if (!t || !matches || t->TournamentDays->Count() == 0)
                                                     return false;
                                                 TfrmPlanRound dialog(OwnerOr(parent), MainSmallImages());
                                                 dialog.Prepare(match, *matches, planType);
                                                 return dialog.exec() == QDialog::Accepted;
                                             });
    Launchers().Register<TTournamentDialogLauncher>(AutoPlanLauncherName(), [](QWidget* parent) {
        // Judo tournaments are not scheduled this way.
        if (!::Tournament || ::Tournament->FSport == spJudo)
            return false;
        TfrmAutoPlan wizard(OwnerOr(parent));
        return wizard.exec() == QDialog::Accepted;
    });
    Launchers().Register<TTournamentDialogLauncher>(PlanMultiRoundLauncherName(), [](QWidget* parent) {
        if (!::Tournament)
            return false;
        auto* main = MainCommandHost();
        // The order-of-play setting is read at each launch, so a later change counts for the next
        // dialog. With no main window it is false here, while the check lists at the end of this
        // function take true.
        TfrmPlanMultiRound dialog(OwnerOr(parent), main && main->UseOOP());
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TGenerateTournamentScheduleLaunch>(GenerateTournamentScheduleLauncher,
                                                            [](QWidget* parent, TTournamentDay* day, int scheduleType) {
                                                                if (!::Tournament || !day)
                                                                    return false;
                                                                TfrmGenerateTournamentSchedule dialog(OwnerOr(parent));
                                                                dialog.SetTournamentDay(day);
                                                                dialog.SetScheduleType(scheduleType);
                                                                return dialog.exec() == QDialog::Accepted;
                                                            });
    Launchers().Register<TTournamentSchedulePropertiesLaunch>(
        TournamentSchedulePropertiesLauncher, [](QWidget* parent, TTournamentSchedule* row) {
            if (!row)
                return false;
            TfrmTournamentScheduleProperties dialog(OwnerOr(parent));
            dialog.SetTournamentSchedule(row);
            return dialog.exec() == QDialog::Accepted;
        });
    Launchers().Register<TFillOrderOfPlayLauncher>(FillOrderOfPlayLauncherName(),
                                                   [](QWidget* parent, TOrderOfPlay* oop) {
                                                       TMatchList matches;
                                                       // The parent has two roles: the dialog opens over
                                                       // it, and it is the root of the search for the match
                                                       // list. The caller must therefore pass the view, or
                                                       // a widget above the list, to have the unplaced
                                                       // matches picked up.
                                                       UnplacedListMatches(parent, matches);
                                                       return FillOrderOfPlayDialog(parent, oop, matches);
                                                   });
    Launchers().Register<TFillOrderOfPlayMatchesLaunch>(
        FillOrderOfPlayMatchesLauncher, [](QWidget* parent, TOrderOfPlay* oop, TMatchList* matches) {
            // A null list counts as an empty one, and the dialog still opens. As a named const
            // object it lets both branches below yield a reference, so the caller's list is not
            // copied.
            const TMatchList none;
            return FillOrderOfPlayDialog(parent, oop, matches ? *matches : none);
        });
    Launchers().Register<TConvertOrderOfPlayLauncher>(ConvertOrderOfPlayLauncherName(),
                                                      [](QWidget* parent, TOrderOfPlay*) {
                                                          // The order of play in the signature is left unnamed
                                                          // because the dialog takes none; the key command
                                                          // below passes null for it.
                                                          if (!::Tournament)
                                                              return false;
                                                          TfrmConvertOOP dialog(OwnerOr(parent), MainSmallImages());
                                                          return dialog.exec() == QDialog::Accepted;
                                                      });
    Launchers().Register<TOrderOfPlayPropertiesLauncher>(
        OrderOfPlayPropertiesLauncherName(), [](QWidget* parent, TOrderOfPlay* oop) {
            if (!oop)
                return false;
            // The same dialog class as the print commands' layout launcher uses, but here no page
            // is chosen for it.
            TfrmOOPProperties dialog(OwnerOr(parent), MainSmallImages());
            dialog.SetOOP(oop);
            return dialog.exec() == QDialog::Accepted;
        });
    Launchers().Register<TOrderOfPlayItemPropertiesLauncher>(
        OrderOfPlayItemPropertiesLauncherName(), [](QWidget* parent, TOrderOfPlay* oop, int col, int row) {
            // The order of the tests matters: oop is read for the court count, and GetCourt then
            // gets only a valid index. With 4 courts, columns 0 to 3 pass and 4 returns false. The
            // row has no range test here; a court and row without an item end at the null test
            // below.
            if (!oop || col < 0 || col >= oop->FCourts->Count())
                return false;
            TOrderOfPlayItem* item = oop->FOrderOfPlayItems->ItemByCourtRound(oop->FCourts->GetCourt(col), row);
            if (!item)
                return false;
            TfrmOOPItemProperties dialog(OwnerOr(parent));
            dialog.SetOOPItem(item);
            return dialog.exec() == QDialog::Accepted;
        });
    // The conversion is a maintenance tool on Ctrl+Alt+Shift+C of the main window only (its key handler).
    if (auto* main = MainCommandHost())
        main->SetFrameKeyCommand(fkOrderOfPlayConversion, [main] {
            // Going through the name runs whichever launcher holds it, which may be one registered
            // before this function ran.
            Launch<TConvertOrderOfPlayLauncher>(ConvertOrderOfPlayLauncherName(), main->DialogOwner(), nullptr);
        });
    // ==== Schedule checks and urgent matches ====
    // Each list runs modally over the window that asked and is gone when it closes.
    const auto open = [](const QString& name, auto make) {
        // The maker is captured by copy, because the launcher is called long after this function
        // and its locals are gone.
        Launchers().Register<TTournamentDialogLauncher>(name, [make](QWidget* parent) {
            auto* main = MainCommandHost();
            TImageList* images = main ? main->SmallImages() : nullptr;
            // Each maker returns a unique_ptr to its own dialog class, so the dialog is destroyed
            // when this lambda returns, after exec has given its result. Without a main window the
            // images are null and the order of play is assumed to be in use.
            const auto dialog = make(parent ? parent : MainForm(), images, main ? main->UseOOP() : true);
            return dialog->exec() == QDialog::Accepted;
        });
    };
    open(ConflictsLauncherName(),
         [](QWidget* parent, TImageList* images, bool) { return std::make_unique<TfrmConflicts>(parent, images); });
    // The only one of the five makers that uses the order-of-play flag. The others must still
    // accept it, since the helper calls them all with the same three arguments.
    open(PlayerRestTimeLauncherName(), [](QWidget* parent, TImageList* images, bool useOOP) {
        return std::make_unique<TfrmPlayerRestTime>(parent, images, useOOP);
    });
    open(ConflictSingleDoubleLauncherName(), [](QWidget* parent, TImageList* images, bool) {
        return std::make_unique<TfrmConflictSingleDouble>(parent, images);
    });
    open(ScheduleValidationLauncherName(), [](QWidget* parent, TImageList* images, bool) {
        return std::make_unique<TfrmScheduleValidation>(parent, images);
    });
    open(MatchPrioritiesLauncherName(), [](QWidget* parent, TImageList* images, bool) {
        return std::make_unique<TfrmMatchPriorities>(parent, images);
    });
    // ==== end Schedule checks and urgent matches ====
}
