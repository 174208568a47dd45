#pragma once
// The player's standing in the tournament as the on-site medical certificate prints it, and whether the
// certificate may be used to appeal a late-withdrawal penalty. Worked out from the player's entries, the
// rows they stand on and his entry offences, without drawing anything.
#include "platform/rtl/DateTime.h"

#include <QString>

class TPlayer;

// Status codes of an entry.
enum TMedicalStatusCode : int {
    msNoDecision = 0,
    msLateWithdrawal = 1, // a late withdrawal with an on-site medical issued
    msWithdrawn = 2,      // gave a walkover
    msRetired = 3,
    msLost = 4,
    msWon = 5, // won the final
    msNoMatches = 6,
    msInTheDraw = 7
};

// Where an entry played: no match, only qualifying matches, or at least one match outside the qualifying.
enum TMedicalDrawCode : int { mdNone = 0, mdQualifying = 1, mdMainDraw = 2 };

// Whether the certificate may be used to appeal a late-withdrawal penalty; unknown until worked out.
enum TMedicalAppealCode : int { maUnknown = 0, maValid = 1, maNotValid = 2 };

struct TMedicalStatus {
    TDateTime SinglesDate = 0; // 0 = none
    TDateTime DoublesDate = 0;
    int SinglesStatus = msNoDecision;
    int DoublesStatus = msNoDecision;
    int SinglesDraw = mdNone;
    int DoublesDraw = mdNone;
    int AppealStatus = maUnknown;
};

// Fills the status from the player's entries in his entry order; a later entry of the same kind (singles,
// doubles) overwrites an earlier one. Without a player the status is left as it was.
void CalculateAppealStatus(const TPlayer* player, TMedicalStatus& status);

// The printed word of a status code followed by the draw's suffix (" QD", " MD").
QString MedicalStatusText(int status, int draw);
