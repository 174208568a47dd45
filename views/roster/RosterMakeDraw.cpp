// Make Draw and Chip List of the roster: the federation editions' checks of the active list before the draw
// wizard opens, and the chip numbers and seeds given in the list's order.
#include "views/roster/RosterEntryCommands.h"

#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/roster/RosterLaunchers.h"
#include "views/roster/RosterView.h"

namespace {

// Linear search, so the values may stand in any order; an empty set of values gives false.
bool DrawIn(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Only an explicit Yes counts as agreement. Any other result of the box is taken as No, so callers
// can put the risky step behind a true result.
bool DrawAsked(const QString& question)
{
    return MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

void DrawTell(const QString& text)
{
    MessageDlg(text, TMsgDlgType::mtInformation, mbOK);
}

// Shared by Make Draw and Chip List, which both show it when the scan leaves Ready false.
const QString KListNotReady =
    QStringLiteral("Some players in this list do not have a status set or need to be moved to "
                   "another list. Please revert to the Roster to move players and/or modify the "
                   "settings.");

// The caller supplies the end of the second sentence, full stop included, because the two commands
// name different steps there.
QString NotValidatedQuestion(const QString& before)
{
    return QStringLiteral("Some players in this list are not validated.\r\nAll players must be validated before ") +
           before + QStringLiteral("\r\n\r\nDo you want to validate now?");
}

// What a scan of the whole list finds.
struct TDrawListScan {
    // The counters count players, not entries: a doubles pair with both players unvalidated adds
    // 2, and a player who stands in two entries is counted twice.
    int Unvalidated = 0;
    // Counted in every edition, but only Make Draw acts on it: edition 6 asks whether to go on,
    // edition 2 refuses.
    int RedFlags = 0;
    int TooYoung = 0;
    // One line per too-young player, so the user knows whom to remove; a player without a date of birth is
    // counted here too, as the age cannot be checked.
    QStringList TooYoungNames;
    // Every entry stands in the stage with a status that keeps it on this list.
    bool Ready = true;
};

// Goes through the whole list once without changing anything or showing a message. It does not
// stop at the first problem, so the callers decide which findings matter to their edition and in
// what order to report them.
TDrawListScan ScanDrawList(const QList<TEntry*>& entries, const TEvent& event, const TStage* stage, int edition)
{
    TDrawListScan scan;
    for (TEntry* entry : entries) {
        for (TPlayer* player : {entry->FPlayer1, entry->FPlayer2}) {
            // A singles entry, or a pair still lacking a partner, has an empty player slot, which
            // must be passed over before the player is used.
            if (!player)
                continue;
            if (!player->FValidated)
                ++scan.Unvalidated;
            if (player->FlagStatus(entry) == 3)
                ++scan.RedFlags;
            // The age is compared in edition 6 alone, so TooYoung and its names stay empty
            // elsewhere. The group must reach the event's minimum: with a minimum of 45, group 40
            // is too young and 45 is accepted.
            if (edition == 6 && player->entryAgeGroup() < event.FMinAge) {
                ++scan.TooYoung;
                scan.TooYoungNames << (player->FDateOfBirth == 0
                                           ? QStringLiteral("%1 (no date of birth)").arg(player->FLName())
                                           : QStringLiteral("%1 (agegroup %2)")
                                                 .arg(player->FLName())
                                                 .arg(player->entryAgeGroup()));
            }
        }
        // An entry that has no record for this stage gets an empty code and is treated like one
        // without a status.
        const TStageEntry* stageEntry = entry->FStageEntries->FindStage(stage);
        const QString code = stageEntry ? stageEntry->StatusString() : QString();
        // One entry with an empty code, or a code starting with '>', makes the whole list not
        // ready; nothing sets Ready back to true.
        if (code.isEmpty() || code.startsWith(QLatin1Char('>')))
            scan.Ready = false;
    }
    return scan;
}

// The most entries the stage's list may hold.
int ListLimit(const TEvent& event, int stageType)
{
    // For the main draw and qualifying a positive maximum of entries takes precedence over the
    // draw size: a maximum of 40 with a draw size of 32 allows 40, a maximum of 0 allows 32.
    // Consolation knows only its size, and other stage types give 0.
    switch (stageType) {
    case stMainDraw:
        return event.FMainMaxEntries > 0 ? event.FMainMaxEntries : event.FMainDrawSize;
    case stQualifying:
        return event.FQualMaxEntries > 0 ? event.FQualMaxEntries : event.FQualDrawSize;
    case stConsolation:
        return event.FConsolationSize;
    default:
        return 0;
    }
}

// The size checks; false when the command ends (a list too long, or No to a question).
enum class TSizeCheck { None, Larger, Half, Smaller };
// Shows the message that belongs to the outcome of a size check. Too long a list ends the command
// with no choice, while Half and Smaller leave the decision to the user. The limit passed in must
// be the one the check used, as it is printed in the text.
bool SizeAccepted(TSizeCheck check, int count, int limit)
{
    switch (check) {
    case TSizeCheck::Larger:
        DrawTell(QStringLiteral("The number of entries(%1) is larger than the drawsize(%2).").arg(count).arg(limit));
        return false;
    case TSizeCheck::Half:
        return DrawAsked(
            QStringLiteral("The number of entries(%1) is only half or less than the drawsize(%2). Are you sure "
                           "you want to continue?")
                .arg(count)
                .arg(limit));
    case TSizeCheck::Smaller:
        return DrawAsked(
            QStringLiteral("The number of entries(%1) is smaller than the drawsize(%2). Are you sure you want "
                           "to continue?")
                .arg(count)
                .arg(limit));
    case TSizeCheck::None:
        break;
    }
    return true;
}

// Picks at most one outcome for Make Draw, by edition, stage and kind of event. It only decides;
// SizeAccepted does the talking.
TSizeCheck MakeDrawSizeCheck(int edition, const TEvent& event, int stageType, int count)
{
    const int limit = ListLimit(event, stageType);
    // Integer division, so with a limit of 32 a list of 16 counts as half and one of 17 does not;
    // with 33 the border is still 16.
    const bool half = limit / 2 >= count;
    const bool singles = !event.IsDoubles();
    // Tested first, so the later outcomes concern only lists that fit. For a consolation list this
    // is the only size test.
    if (DrawIn(stageType, {stMainDraw, stQualifying, stConsolation}) && count > limit)
        return TSizeCheck::Larger;
    if (stageType == stMainDraw) {
        if (edition == 1 && singles && half)
            return TSizeCheck::Half;
        // Doubles in edition 2 are asked about at any shortfall: 15 pairs for a limit of 16
        // already give Smaller, where singles are asked only from half downwards.
        if (edition == 2 && !singles && count < limit)
            return TSizeCheck::Smaller;
        if (edition == 2 && singles && half)
            return TSizeCheck::Half;
        if (edition >= 5 && edition <= 8 && half)
            return TSizeCheck::Half;
    } else if (stageType == stQualifying) {
        if (edition == 1 && singles && half)
            return TSizeCheck::Half;
        // In qualifying, edition 2 no longer distinguishes singles from doubles, whereas edition 1
        // above still asks for singles only.
        if ((edition == 2 || (edition >= 5 && edition <= 8)) && half)
            return TSizeCheck::Half;
    }
    return TSizeCheck::None;
}

// The same for every edition, unlike Make Draw's check. Other stages than main draw and qualifying
// are not checked at all, and a main doubles list is never asked about being half empty.
TSizeCheck ChipListSizeCheck(const TEvent& event, int stageType, int count)
{
    const int limit = ListLimit(event, stageType);
    if (stageType != stMainDraw && stageType != stQualifying)
        return TSizeCheck::None;
    if (count > limit)
        return TSizeCheck::Larger;
    if (limit / 2 >= count && (stageType == stQualifying || !event.IsDoubles()))
        return TSizeCheck::Half;
    return TSizeCheck::None;
}

// Returns the text shown just before the wizard opens, or an empty string when the edition has
// none, in which case the caller shows no box.
QString SeedingNotice(int edition, const TEvent& event, const TStage& stage)
{
    const QString regulations = QStringLiteral("Please note seeding for this draw will be allocated automatically, in "
                                               "accordance with the QVF %1 Regulations. Please click \u201cOK\u201d to "
                                               "continue");
    switch (edition) {
    case 1:
        return regulations.arg(QStringLiteral("Talvery Tour"));
    case 2:
        return regulations.arg(QStringLiteral("Junior Tour"));
    case 6:
        return regulations.arg(QStringLiteral("Masters Tour"));
    case 7:
        return regulations.arg(QStringLiteral("Wheelchair Tour"));
    case 8:
        return regulations.arg(QStringLiteral("Beach Tour"));
    case 5:
        // Edition 5 gives its notice only for events with a maximum age above 12 and not for
        // consolation; otherwise control falls through to the empty string.
        if (stage.FStageType != stConsolation && event.FMaxAge > 12)
            return QStringLiteral(
                "The draw, including seeding, will be made according to the Tennis Vendra Regulations "
                "and if possible separating players from the same nation.\r\n\r\nPlease click "
                "\u201cOK\u201d to continue");
        break;
    default:
        break;
    }
    return QString();
}

// One nonzero ranking of the two is enough; a missing player counts as unranked.
bool ChipHasRanking(const TPlayer* player)
{
    return player && (player->FProRanking1 != 0 || player->FRanking1 != 0);
}

} // namespace

// Gives how many leading positions of the list may receive a seed. It is an upper limit, since the
// caller still tests each entry's ranking; 0 means nobody is seeded.
int TRosterEntryCommands::ChipSeedCount(int edition, const TEvent& event, int stageType)
{
    const bool main = stageType == stMainDraw;
    switch (event.MatchType()) {
    case mtcMenSingles:
    case mtcWomenSingles:
        // A main singles draw of 48 or 64 has 16 seeds and any other size 8.
        if (main)
            return DrawIn(event.FMainDrawSize, {48, 64}) ? 16 : 8;
        if (DrawIn(event.FQualDrawSize, {32, 64}))
            return 16;
        // Reached only when the qualifying size is neither 32 nor 64; then the end size decides
        // between 16 and 12.
        return event.FQualEndSize == 8 ? 16 : 12;
    case mtcMenDoubles:
        // In edition 8 men's qualifying doubles get two seeds for each place of the end size, so
        // an end size of 4 gives 8.
        if (!main)
            return edition == 8 ? 2 * event.FQualEndSize : 0;
        if (edition == 1)
            return 4;
        if (edition == 8) {
            if (event.FMainDrawSize == 32)
                return 8;
            // The beach tour's rule keys on these two sizes.
            return DrawIn(event.FMainDrawSize, {46, 86}) ? 16 : 4;
        }
        return 0;
    case mtcWomenDoubles:
        return main ? 4 : 2;
    default:
        return 0;
    }
}

// Runs the checks in a fixed order, from the players to the list and its size, and opens the
// wizard only when none has ended the command. Nothing is changed before that, apart from what a
// player validation started on the way does.
void TRosterEntryCommands::EntryMakeDrawExecute()
{
    TOrvaneListview* list = GetActiveEntryListview();
    const QList<TEntry*> entries = ListEntries(list);
    TStage* stage = GetSelectedStage();
    // The order of the tests matters: entries.first() may not be called on an empty list, so
    // EntriesChosen has to come before it. The first entry's event then stands for the whole list.
    if (!EntriesChosen(list, false) || !stage || !entries.first()->FEvent)
        return;
    const TEvent& event = *entries.first()->FEvent;
    const int edition = Edition();
    const int count = int(entries.size());
    const TDrawListScan scan = ScanDrawList(entries, event, stage, edition);
    const QString validate = NotValidatedQuestion(QStringLiteral("the draw is made."));

    // Yes starts the validation and ends the command, so the user calls Make Draw again
    // afterwards; No goes on with unvalidated players. Edition 6 asks further down, after its age
    // and flag checks, and editions 7 and 8 do not ask.
    if (!DrawIn(edition, {6, 7, 8}) && scan.Unvalidated > 0 && DrawAsked(validate)) {
        RunPlayerValidation();
        return;
    }
    if (edition == 6) {
        if (scan.TooYoung > 0) {
            // One player is one player: "1 players are" read as a fault of the program.
            const QString tooYoung =
                scan.TooYoung == 1
                    ? QStringLiteral("1 player is too young for this age category. Please remove this player and "
                                     "then proceed to make the draw.")
                    : QStringLiteral("%1 players are too young for this age category. Please remove them and then "
                                     "proceed to make the draw.")
                          .arg(scan.TooYoung);
            DrawTell(tooYoung +
                QStringLiteral("\r\n\r\n") + scan.TooYoungNames.join(QStringLiteral("\r\n")));
            return;
        }
        if (scan.RedFlags > 0 &&
            !DrawAsked(QStringLiteral(
                "Unless approved by the QVF, and subsequently cleared in ZJ, players with red flags MUST "
                "NOT be allowed to play, and must be removed from the roster before proceeding with the "
                "draw.\r\n\r\nDo you anyway want to continue making the draw")))
            return;
        // Here the command carries on after either answer, unlike the question above, where Yes
        // ends it.
        if (scan.Unvalidated > 0 && DrawAsked(validate))
            RunPlayerValidation();
    }
    if (edition == 2 && scan.RedFlags > 0) {
        DrawTell(
            QStringLiteral("There are players with red flags still on the roster. Please clear any outstanding flags "
                           "then proceed to make the draw."));
        return;
    }
    // A consolation list is exempt from the status test; its own condition follows after the size
    // check.
    if (!scan.Ready && stage->FStageType != stConsolation) {
        DrawTell(KListNotReady);
        return;
    }
    if (!SizeAccepted(MakeDrawSizeCheck(edition, event, stage->FStageType, count), count,
                      ListLimit(event, stage->FStageType)))
        return;
    if (stage->FStageType == stConsolation && stage->FDrawList->IsEmpty()) {
        DrawTell(QStringLiteral("Please re-set your consolation size in the event properties."));
        return;
    }
    if (const QString notice = SeedingNotice(edition, event, *stage); !notice.isEmpty())
        DrawTell(notice);
    Launch<TMakeDrawQVFLauncher>(MakeDrawQVFLauncherName(), MainForm(), stage);
    // The wizard numbers the list's seeds (a cancelled one too): the list, its order and its summary show them.
    RefreshStageEntryLists();
}

// Checks the list, lets the chip list dialog run, then writes chip numbers and seeds by position
// and finally offers to print. The sort order on screen is therefore the input, and it must not
// change between reading the entries and numbering them.
void TRosterEntryCommands::EntryChipNumbersExecute()
{
    TOrvaneListview* list = GetActiveEntryListview();
    const QList<TEntry*> entries = ListEntries(list);
    TStage* stage = GetSelectedStage();
    if (!EntriesChosen(list, false) || !stage || !entries.first()->FEvent)
        return;
    TEvent& event = *entries.first()->FEvent;
    const int edition = Edition();
    const int count = int(entries.size());
    const TDrawListScan scan = ScanDrawList(entries, event, stage, edition);

    if (scan.Unvalidated > 0 && DrawAsked(NotValidatedQuestion(QStringLiteral("a chiplist is created.")))) {
        RunPlayerValidation();
        return;
    }
    // A negative sort column means the list is unsorted; it becomes 0, which is not among the
    // accepted column IDs, so the command refuses it.
    const int sortID = list->SortColumn() >= 0 ? TRosterView::ColumnID(list, list->SortColumn()) : 0;
    if (!DrawIn(sortID, {11, 25, 43, 109, 202})) {
        DrawTell(
            QStringLiteral("To create a Chip List, the roster must be sorted in seed order. Please change the sort "
                           "method and check for seed tie-breaks."));
        return;
    }
    // Consolation lists are not exempt here as they are in Make Draw.
    if (!scan.Ready) {
        DrawTell(KListNotReady);
        return;
    }
    if (!SizeAccepted(ChipListSizeCheck(event, stage->FStageType, count), count, ListLimit(event, stage->FStageType)))
        return;
    auto chipList = Launchers().Find<TChipListLauncher>(ChipListLauncherName());
    // When the dialog has no launcher or is cancelled, the numbering is skipped, but the question
    // about printing still follows.
    if (chipList && (*chipList)(MainForm(), stage, entries.first())) {
        const int seeds = ChipSeedCount(edition, event, stage->FStageType);
        const bool main = stage->FStageType == stMainDraw;
        if (main || stage->FStageType == stQualifying) {
            // No ends the whole command, including the printing.
            if (!DrawAsked(
                    QStringLiteral("Are you sure you want to assign chip numbers to the list in the current order?")))
                return;
            // On a main list only the professional and beach tours number; the other editions ask and stop.
            if (!main || edition == 1 || edition == 8) {
                // The cursor found here is put back after the loop, so a cursor set by a caller
                // survives.
                const Qt::CursorShape previous = ScreenCursor();
                SetScreenCursor(Qt::WaitCursor);
                int position = 0;
                for (TEntry* entry : entries) {
                    // Counted before the stage entry is looked up, so a chip number equals the
                    // place in the list. If the third entry has no record, 3 stays unused and the
                    // next entry gets 4.
                    ++position;
                    TStageEntry* stageEntry = entry->FStageEntries->FindStageType(main ? stMainDraw : stQualifying);
                    if (!stageEntry)
                        continue;
                    stageEntry->FChip = position;
                    // An earlier seed is cleared first, so an entry that no longer qualifies does
                    // not keep it.
                    stageEntry->FSeed1 = 0;
                    bool seeded = false;
                    // An unranked entry does not pass its seed on: with 8 seeds and the third
                    // entry failing the test, seeds 1, 2 and 4 to 8 are given and the ninth entry
                    // gets none.
                    if (position <= seeds) {
                        const bool doubles = entry->FEvent && entry->FEvent->IsDoubles();
                        // On a main list of edition 8 singles are seeded by position alone, while
                        // doubles need a combined ranking. Elsewhere doubles need that ranking
                        // and, on a main list, also priority A, B or C; singles need a ranking of
                        // the first player.
                        if (main && edition == 8)
                            seeded = !doubles || entry->CombinedSeedRanking() != 0;
                        else if (doubles)
                            seeded = entry->CombinedSeedRanking() != 0 &&
                                     (!main || QStringList{"A", "B", "C"}.contains(entry->QVFProDoublesSeedPrio()));
                        else
                            seeded = ChipHasRanking(entry->FPlayer1);
                    }
                    if (seeded)
                        stageEntry->FSeed1 = position;
                    // Saved for unseeded entries too, since their chip number and cleared seed
                    // have changed as well.
                    stageEntry->Save();
                }
                SetScreenCursor(previous);
            }
            RefreshStageEntryLists();
        }
    }
    if (!DrawAsked(QStringLiteral("Do you want to print the chip list?")))
        return;
    Launch<TPrintQVFListLauncher>(PrintQVFListLauncherName(), MainForm(), &event,
                                  stage->FStageType == stMainDraw ? 2 : 3);
    if (!stage->FDrawList->IsEmpty())
        if (TMatch* line = (*stage->FDrawList)[0]->EntryMatchByLineNr(1))
            FViews.ShowMatchInDraw(line);
}
