// Code violations and entry offences: the offence code an entry offence earns, its section of the
// federation offences report, automatic appeals, look-ups, fines and orders; the withdrawals list texts.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

using namespace model;

namespace {

// Prize money from this amount on raises the offence codes to their higher step.
constexpr int KHighOffencePrizeMoney = 60000;

// What the player's entry says for the offence code: the first singles entry, by its accept type or its
// status in the main-draw stage.
bool FirstSinglesEntryInMainDraw(const TPlayer* player)
{
    // Only the first singles entry in list order decides, since every path after the skip returns.
    // Doubles entries and entries without an event are passed over, and a player with no singles
    // entry counts as not in the main draw.
    for (const TEntry* entry : *player->FEntries) {
        if (!entry->FEvent || entry->FEvent->IsDoubles())
            continue;
        // The accept type settles it alone; the stage status is read only when this is not acMain.
        if (entry->FAcceptType == acMain)
            return true;
        const TStageEntry* stageEntry = entry->FStageEntries->FindStageType(stMainDraw);
        // A player without a main-draw stage entry is treated as having no status, which gives
        // false.
        switch (stageEntry ? stageEntry->FStatus : escNone) {
        case escWildCard:
        case escDirectAcceptance:
        case escProtectedRanking:
        case escSpecialRanking:
        case escSpecialExempt:
        case escJuniorExempt:
        case escUnder16Exempt:
        case escJuniorGrandSlamExempt:
            return true;
        default:
            return false;
        }
    }
    return false;
}

// The total prize money of the tournament of the player's gender: the women's for women, else the men's.
int PrizeMoneyForPlayer(const TTournament* tournament, const TPlayer* player)
{
    // A missing tournament or information record gives 0, which CalculateOffence then places below
    // the higher step.
    if (!tournament)
        return 0;
    const TTournamentInformation* information =
        player->FGender == gdWomen ? tournament->WomensInformation : tournament->MensInformation;
    return information ? information->FPrizeMoney : 0;
}

// The offence code of the kinds that the table of the federation editions decides.
int FederationOffenceCode(int entryOffence, bool inMainDraw, bool low, int edition)
{
    // The kind of offence is looked at first, then the edition, then the draw and the prize money.
    // For a no-show in an edition other than 2, 5 and 6, a main-draw player gets ocZM12S at prize
    // money of 25000 and ocZM57S at 60000. The edition tests must stay ahead of the draw and prize
    // tests, because those editions have one code for all cases.
    switch (entryOffence) {
    case eoLateWithdrawalPUN15:
        return ocPunctuality15;
    case eoNoShow:
        if (edition == 2 || edition == 5 || edition == 6)
            return ocNoShow;
        if (inMainDraw)
            return low ? ocZM12S : ocZM57S;
        return low ? ocZQ12AS : ocZQ57AS;
    case eoLateWithdrawalDoubles:
        if (edition == 2 || edition == 5)
            return ocLWDSD;
        if (edition == 6)
            return ocLWDD;
        return low ? ocDM12S : ocDM57S;
    case eoNoShowEntryFee:
        return ocNoShowEntryFee;
    // Depends on the prize money only, not on the edition or the draw.
    case 7:
        return low ? ocDM12DS : ocDM57DS;
    default:
        break;
    }
    // Every kind the switch did not return for ends up here. Only eoLateWithdrawalAfterDraw takes
    // the after-draw codes; the remaining kinds, unknown values included, take the others.
    const bool afterDraw = entryOffence == eoLateWithdrawalAfterDraw;
    if (edition == 2 || edition == 5)
        return afterDraw ? ocLWQSD : ocLWFD;
    if (edition == 6)
        return afterDraw ? ocLWSD : ocLWFD;
    if (inMainDraw)
        return afterDraw ? (low ? ocWM12S : ocWM57S) : (low ? ocWM12QS : ocWM57QS);
    // A player outside the main draw who withdraws after the draw gets ocWQ57S at the higher prize
    // step and ocWQ12S below it.
    return afterDraw ? (low ? ocWQ12S : ocWQ57S) : (low ? ocWQ12QS : ocWQ57QS);
}

QString CodeViolationPlayerLastName(const TCodeViolation* cv)
{
    return cv->FPlayer ? cv->FPlayer->FName : QString();
}

QString CodeViolationPlayerFirstName(const TCodeViolation* cv)
{
    return cv->FPlayer ? cv->FPlayer->FFirstName : QString();
}

int CodeViolationMatchID(const TCodeViolation* cv)
{
    // A violation without a match counts as ID 0 and so sorts ahead of those with positive match
    // IDs.
    return cv->FMatch ? cv->FMatch->FID : 0;
}

int CompareCodeViolationDays(const TCodeViolation* a, const TCodeViolation* b)
{
    // Drops the time of day, so violations of one day tie here and the sorts go on to the player's
    // name.
    return CompareValues(DateOf(a->FDate), DateOf(b->FDate));
}

}  // namespace

void TCodeViolation::CalculateOffence()
{
    // Other offence types, and records without a player, keep the code they already have.
    if (FOffenceType != otEntryOffence || !FPlayer)
        return;
    const int edition = Edition();
    // Outside the federation editions the entries are not looked at and the player counts as not
    // in the main draw.
    const bool inMainDraw = IsFederationEdition(edition) && FirstSinglesEntryInMainDraw(FPlayer);
    const TTournament* t = GetTournament();
    // The limit itself belongs to the higher step: 59999 is low, 60000 is not.
    const bool low = PrizeMoneyForPlayer(t, FPlayer) < KHighOffencePrizeMoney;

    // This organization has its own three codes and never reaches the federation table. For any
    // other kind of entry offence FCode stays as it was.
    if (t && t->FOrganization == 17) {
        switch (FEntryOffence) {
        case eoLTABeforeEvent:
            FCode = ocWDB;
            break;
        case eoLTADuringEvent:
            FCode = ocWDD;
            break;
        case eoLTAFailingToAppear:
            FCode = ocWDF;
            break;
        default:
            break;
        }
        return;
    }
    FCode = FederationOffenceCode(FEntryOffence, inMainDraw, low, edition);
}

QString TCodeViolation::QVFReportSection() const
{
    // The letter is the first key of SortQVF, so it also sets the order of the sections in the
    // report.
    if (FOffenceType != otEntryOffence)
        return QStringLiteral("A");
    // In this edition all entry offences share one section, so the kind is not looked at.
    if (Edition() == 8)
        return QStringLiteral("B");
    switch (FEntryOffence) {
    case eoLateWithdrawalBeforeDraw:
        return QStringLiteral("B");
    case eoLateWithdrawalAfterDraw:
        return QStringLiteral("C");
    case eoNoShow:
    case eoNoShowEntryFee:
        return QStringLiteral("D");
    case eoLateWithdrawalDoubles:
    case 7:
        return QStringLiteral("E");
    // Entry offences without a section of their own, such as eoLateWithdrawalPUN15, join the other
    // violations in A.
    default:
        return QStringLiteral("A");
    }
}

bool TCodeViolation::AutoAppeal() const
{
    // Works from the stored code, so CalculateOffence has to run first after a change of offence,
    // player or prize money. The first group of codes accepts three reasons, the second only the
    // on-site medical: with lwrPlayingPreviousWeek, ocWM12QS gives true and ocWM12S false. Codes
    // in neither group, such as ocLWFD, give false for every reason.
    switch (FCode) {
    case ocWQ12QS:
    case ocWQ57QS:
    case ocWM12QS:
    case ocWM57QS:
        return FReason == lwrValidOSMReceived || FReason == lwrOnSiteMedicalIssued || FReason == lwrPlayingPreviousWeek;
    case ocWM12S:
    case ocWM57S:
    case ocWQ12S:
    case ocWQ57S:
    case ocDM12S:
    case ocDM57S:
    case ocDM12DS:
    case ocDM57DS:
        return FReason == lwrOnSiteMedicalIssued;
    default:
        return false;
    }
}

TCodeViolation* TCodeViolationList::FindEntryOffence(const TPlayer* player, const TEvent* event) const
{
    // Compares the objects themselves, not their IDs or names, and returns the first match in list
    // order. Violations of other types for the same player and event are passed over.
    for (TCodeViolation* cv : *this)
        if (cv->FPlayer == player && cv->FEvent == event && cv->FOffenceType == otEntryOffence)
            return cv;
    return nullptr;
}

Currency TCodeViolationList::TotalFines() const
{
    Currency total;
    // Adds every fine in the list whatever the offence type; an empty list gives the default
    // Currency.
    for (const TCodeViolation* cv : *this)
        total += cv->FFine;
    return total;
}

void TCodeViolationList::Sort()
{
    ExchangeSort([](const TCodeViolation* a, const TCodeViolation* b) {
        // The order of the keys is the sort order: a later key matters only when all earlier ones
        // are equal. The whole list is worked out for each comparison, so an expensive key costs
        // time even when the names already differ.
        return FirstDifference({
            CompareText(CodeViolationPlayerLastName(a), CodeViolationPlayerLastName(b)),
            CompareText(CodeViolationPlayerFirstName(a), CodeViolationPlayerFirstName(b)),
            CompareValues(CodeViolationMatchID(a), CodeViolationMatchID(b)),
            CompareValues(a->FSortOrder, b->FSortOrder),
        });
    });
}

void TCodeViolationList::SortCode()
{
    ExchangeSort([](const TCodeViolation* a, const TCodeViolation* b) {
        return FirstDifference({
            CompareText(CodeViolationOffenceCode(a->FCode), CodeViolationOffenceCode(b->FCode)),
            CompareCodeViolationDays(a, b),
            CompareText(CodeViolationPlayerLastName(a), CodeViolationPlayerLastName(b)),
            CompareText(CodeViolationPlayerFirstName(a), CodeViolationPlayerFirstName(b)),
            CompareValues(CodeViolationMatchID(a), CodeViolationMatchID(b)),
            CompareValues(a->FStep, b->FStep),
            CompareValues(a->FSortOrder, b->FSortOrder),
        });
    });
}

void TCodeViolationList::SortQVF()
{
    ExchangeSort([](const TCodeViolation* a, const TCodeViolation* b) {
        // Sections come first and days within them, so each section forms one unbroken block in
        // date order.
        return FirstDifference({
            CompareText(a->QVFReportSection(), b->QVFReportSection()),
            CompareCodeViolationDays(a, b),
            CompareText(CodeViolationPlayerLastName(a), CodeViolationPlayerLastName(b)),
            CompareText(CodeViolationPlayerFirstName(a), CodeViolationPlayerFirstName(b)),
            CompareValues(CodeViolationMatchID(a), CodeViolationMatchID(b)),
            CompareValues(a->FSortOrder, b->FSortOrder),
        });
    });
}

// --- withdrawals

QString TWithDrawal::GetStringValue(int value) const
{
    // The number selects the column of the withdrawals list. Numbers outside 2 to 10 give empty
    // text, as do the player columns when no player is set.
    switch (value) {
    case 2:
        return FPlayer ? FPlayer->LFName() : QString();
    case 3:
        return FPlayer ? FPlayer->FMemberID : QString();
    case 4:
        return DateToDisplayText(FDate);
    case 5:
        return FRound;
    case 6:
        return FReason;
    case 7:
        return FNextTournamentKey;
    case 8:
        return WithdrawalTypeName(FWithdrawalType);
    case 9:
        return WithdrawalTypeCode(FWithdrawalType);
    case 10:
        return FMedicalCertificate ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return QString();
    }
}

TWithDrawal* TWithdrawals::ItemByPlayerEvent(const TPlayer* player, const TEvent* event) const
{
    // Both are required: without this test a null event would match a withdrawal that has no
    // event. The first withdrawal of the pair in collection order is returned.
    if (!player || !event)
        return nullptr;
    for (TWithDrawal* withdrawal : *this)
        if (withdrawal->FPlayer == player && withdrawal->FEvent == event)
            return withdrawal;
    return nullptr;
}
