/*
 * Derives a player's singles and doubles standing from his entries and decides whether an appeal
 * is possible. CalculateAppealStatus calls EntryStatus for each entry, which starts from the
 * player's violations, lets the match rows override that, and falls back to won, lost or still in
 * the draw. MedicalStatusText turns the resulting codes into the printed words. Nothing is written
 * back to the player or his matches.
 */
#include "federation/MedicalStatus.h"

#include "model/OrvaneTournament.h"

namespace {

// The planning number of the place the final's winner moves to.
constexpr int KFinalPlace = 1001;

// A match without a draw or stage counts as not qualifying, and so as main draw.
bool InQualifying(const TMatch* match)
{
    return match->FDraw && match->FDraw->FStage && match->FDraw->FStage->FStageType == stQualifying;
}

struct TEntryStatus {
    int Status = msNoDecision;
    TDateTime Date = 0;
    int Draw = mdNone;
};

TEntryStatus EntryStatus(const TPlayer* player, const TEntry* entry)
{
    TEntryStatus result;
    // An on-site medical of this tournament stands until a result of the entry says more.
    for (const TCodeViolation* violation : *player->FCodeViolations)
        if ((!violation->FEvent || violation->FEvent == entry->FEvent) &&
            violation->FReason == lwrOnSiteMedicalIssued) {
            result.Status = msLateWithdrawal;
            result.Date = violation->FDate;
        }

    // Relies on the codes rising from none over qualifying to main draw: one main-draw row is
    // enough to make the whole entry main draw.
    for (const TMatch* match : *entry->FMatches)
        result.Draw = std::max(result.Draw, InQualifying(match) ? int(mdQualifying) : int(mdMainDraw));

    bool wonFinal = false, lost = false, undecided = false;
    for (const TMatch* match : *entry->FMatches) {
        // A player who came through the qualifying is judged by the main draw alone.
        if (result.Draw == mdMainDraw && InQualifying(match))
            continue;
        // The result of the match played from this row is held in the row its winner moves to.
        if (const TMatch* target = match->FWinnerTo) {
            bool dated = false;
            if (target->FWinner <= wnNone) {
                undecided = true;
                dated = true;
            } else if (!target->IsEntryWinner(entry)) {
                lost = true;
                dated = true;
                // Only a walkover or retirement replaces a late withdrawal found above; an
                // ordinary loss leaves it standing.
                if (target->FScoreStatus == ssWalkover)
                    result.Status = msWithdrawn;
                else if (target->FScoreStatus == ssRetired)
                    result.Status = msRetired;
            }
            // Keeps the latest date, counting the violation's. A match the entry won adds none,
            // while an undecided one adds its scheduled play time.
            if (dated && target->FPlayTime > result.Date)
                result.Date = target->FPlayTime;
        }
        if (match->FPlanning == KFinalPlace && match->IsEntryWinner(entry))
            wonFinal = true;
    }

    // Without matches a late withdrawal still stands; otherwise the entry is marked as having
    // none.
    if (entry->FMatches->Count() == 0) {
        if (result.Status == msNoDecision)
            result.Status = msNoMatches;
    } else if (result.Status == msNoDecision) {
        // Winning the final outranks a loss, and a loss outranks an open match. If none applies,
        // the status stays undecided and prints as "N/A".
        if (wonFinal)
            result.Status = msWon;
        else if (lost)
            result.Status = msLost;
        else if (undecided)
            result.Status = msInTheDraw;
    }
    return result;
}

bool AllowsAppeal(int status)
{
    return status == msLateWithdrawal || status == msWithdrawn || status == msRetired || status == msInTheDraw;
}

} // namespace

void CalculateAppealStatus(const TPlayer* player, TMedicalStatus& status)
{
    if (!player)
        return;
    // Starting from a fresh record keeps results of an earlier calculation from surviving for a
    // kind the player no longer enters.
    status = TMedicalStatus();
    for (const TEntry* entry : *player->FEntries) {
        const TEntryStatus found = EntryStatus(player, entry);
        // An entry without an event is filed under singles.
        if (entry->FEvent && entry->FEvent->IsDoubles()) {
            status.DoublesStatus = found.Status;
            status.DoublesDate = found.Date;
            status.DoublesDraw = found.Draw;
        } else {
            status.SinglesStatus = found.Status;
            status.SinglesDate = found.Date;
            status.SinglesDraw = found.Draw;
        }
    }
    // One qualifying status, in singles or doubles, is enough. A player without entries gets not
    // valid.
    status.AppealStatus =
        AllowsAppeal(status.SinglesStatus) || AllowsAppeal(status.DoublesStatus) ? maValid : maNotValid;
}

QString MedicalStatusText(int status, int draw)
{
    QString text;
    switch (status) {
    case msLateWithdrawal:
        text = QStringLiteral("LWD");
        break;
    case msWithdrawn:
        text = QStringLiteral("Withdrawn");
        break;
    case msRetired:
        text = QStringLiteral("Retired");
        break;
    case msLost:
        text = QStringLiteral("Lost");
        break;
    case msWon:
        text = QStringLiteral("Won");
        break;
    case msInTheDraw:
        text = QStringLiteral("Still in the draw");
        break;
    default:
        text = QStringLiteral("N/A");
        break;
    }
    // The suffix follows any word, "N/A" included: retired in the main draw gives "Retired MD".
    // Without a draw there is none.
    if (draw == mdQualifying)
        text += QStringLiteral(" QD");
    else if (draw == mdMainDraw)
        text += QStringLiteral(" MD");
    return text;
}
