// The rules that colour the cells of the roster's stage lists: the federations' eligibility and acceptance
// warnings per column, for player 1's line and for the lower line of a pair.
#include "views/roster/RosterEntryPaint.h"

#include "model/OrvaneTournament.h"
#include "views/roster/RosterColumns.h"

namespace {

// Membership test behind the edition, status and sign-in rules below; an empty list gives false.
bool PaintIn(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The number alone decides: 0, 3, 4 and anything above 8 are outside. Column 11 colours only
// inside this set, column 19 shows its flag only outside it.
bool FederationEditionOf(int edition)
{
    return PaintIn(edition, {1, 2, 5, 6, 7, 8});
}

// An entry accepted into the qualifying on a ranking or rating of its own. The acceptance method names the
// national-ranking pair D1/D2 (entered with and without a national ranking) and puts the rating number's C
// before them, so these are every entered code but the reserved places' E; the older names C1/C2 never occur.
bool QualifyingMethodABC(const TEntry& entry)
{
    const QString method = entry.AcceptMethod(stQualifying);
    // The whole code must match, so a bare D or the text N/A gives false.
    for (const char* code : {"A", "B", "C", "D1", "D2"})
        if (method == QLatin1String(code))
            return true;
    return false;
}

bool MenOrWomenSingles(const TEvent& event)
{
    return PaintIn(event.MatchType(), {mtcMenSingles, mtcWomenSingles});
}

bool BeachTourEvent(const TEvent& event)
{
    return event.QVFBeachEvent();
}

// The validation warnings of the name column show in editions 8 only for the beach tour's events.
bool ValidationEdition(int edition, const TEvent& event, std::initializer_list<int> editions)
{
    // The event matters for edition 8 alone. Edition 5 tested against {1, 2, 6, 7, 8} fails on the
    // list before the event is looked at.
    return PaintIn(edition, editions) && (edition != 8 || BeachTourEvent(event));
}

// Replaces both the colour and the extent, so of several matching rules the last one called
// decides the whole look. Their order in the code is therefore their priority.
void Fill(TRosterCellLook& look, const QColor& colour, TRosterFillExtent extent)
{
    look.Fill = colour;
    look.Extent = extent;
}

// The professional tour's age rules of the date-of-birth column.
void ProfessionalAgeRule(TRosterCellLook& look, const TPlayer& player, TRosterFillExtent band)
{
    const int age = player.Age();
    // Ages outside 1 to 17 get no warning; an age of 0 in particular does not count as under 14.
    if (age < 1 || age > 17)
        return;
    if (player.FGender == gdMen && age < 14)
        Fill(look, RosterLightRed, band);
    // Women of 13 and under turn red like the men. From 14 to 17 they turn amber, but only with
    // FAgeFlag set and bit 1024 of FQVFFlagsHandled still clear.
    if (player.FGender == gdWomen) {
        if (age < 14)
            Fill(look, RosterLightRed, band);
        else if (player.FAgeFlag && (player.FQVFFlagsHandled & 1024) == 0)
            Fill(look, RosterAmber, band);
    }
}

// The conditions are exclusive by edition, so at most one rule applies: 1, 2, 5 and 7 have their
// own, 6 has none, and the remaining editions ask the event.
void DateOfBirthRules(TRosterCellLook& look, const TRosterCellInput& in, const TPlayer& player, TRosterFillExtent band)
{
    const TEvent& event = *in.Event;
    if (in.Edition == 1)
        ProfessionalAgeRule(look, player, band);
    // A player of 12 turns red, one of 13 does not, and an age of 0 is left alone.
    if (in.Edition == 2 && player.Age() >= 1 && player.Age() <= 12)
        Fill(look, RosterLightRed, band);
    // Warns from 19 upwards, and only where the event is for boys, girls or any gender.
    if (in.Edition == 7 && PaintIn(event.FGender, {gdBoys, gdGirls, gdAnyGender}) && player.Age() > 18)
        Fill(look, RosterLightRed, band);
    if (!PaintIn(in.Edition, {1, 2, 5, 6, 7}) && event.CheckPlayerAge(&player) != 0)
        Fill(look, RosterLightRed, band);
    if (in.Edition == 5 && event.CheckVendraAge(&player) != 0)
        Fill(look, RosterAmber, band);
}

// The per-player checks that both lines share, on the line's band.
void PlayerRules(TRosterCellLook& look, const TRosterCellInput& in, const TPlayer& player, TRosterFillExtent band)
{
    const TEvent& event = *in.Event;
    const TEntry& entry = *in.Entry;
    switch (in.ColumnID) {
    case 3:
        // The memo itself is not printed in the cell; picture 104 stands for it, and a memo of
        // blanks counts as none.
        look.Text.clear();
        if (!player.FMemo.trimmed().isEmpty())
            look.Image = 104;
        break;
    case 4:
        if (ValidationEdition(in.Edition, event, {1, 2, 5, 6, 7, 8}) && !player.FValidated)
            Fill(look, RosterAmber, band);
        if (ValidationEdition(in.Edition, event, {1, 2, 6, 7, 8}) && player.FlagStatus(&entry) == 3)
            Fill(look, RosterLightRed, in.Line == 1 ? TRosterFillExtent::Cell : band);
        break;
    case 9:
        if (event.CheckPlayerLevel(&player) != 0)
            Fill(look, RosterLightRed, band);
        break;
    case 13:
        if (event.CheckPlayerGender(&player) != 0)
            Fill(look, RosterLightRed, band);
        break;
    case 19:
        if (!FederationEditionOf(in.Edition) && player.FCountry)
            look.Flag = player.FCountry;
        break;
    case 57:
        // The flag status is an offset into the pictures: status 3 shows picture 183.
        look.Image = 180 + player.FlagStatus(&entry);
        break;
    case 70:
        // Any violation gives picture 67; a single one with FFollowUp set, wherever it stands in
        // the list, changes it to 66.
        if (!player.FCodeViolations->IsEmpty()) {
            look.Image = 67;
            for (const TCodeViolation* violation : *player.FCodeViolations)
                if (violation->FFollowUp)
                    look.Image = 66;
        }
        break;
    case 89:
        if (event.FGender == gdQuad && !player.FQuadPlayer)
            Fill(look, RosterLightRed, band);
        break;
    case 95: {
        const int age = player.SeasonAge();
        // A limit of 0 means no limit on that side. With FMinAge 35 and FMaxAge 0, a season age of
        // 34 turns red and 60 does not.
        if ((event.FMaxAge > 0 && age > event.FMaxAge) || (event.FMinAge > 0 && age < event.FMinAge))
            Fill(look, RosterLightRed, band);
        break;
    }
    case 98:
        look.Text.clear();
        if (!player.FOnlineEntryInfo.trimmed().isEmpty())
            look.Image = 206;
        break;
    default:
        break;
    }
}

// The professional tour's qualifying status column: the later rule of a row wins.
void QualifyingStatusRules(TRosterCellLook& look, const TRosterCellInput& in)
{
    const TEntry& entry = *in.Entry;
    // An entry without a stage entry counts as escNone, which no rule here matches, so its cell
    // stays uncoloured.
    const int status = in.StageEntry ? in.StageEntry->FStatus : escNone;
    const int signIn = entry.FSignedIn;
    const TPlayer* p1 = entry.FPlayer1;
    const TPlayer* p2 = entry.FPlayer2;
    const auto cell = [&look](const QColor& colour) { Fill(look, colour, TRosterFillExtent::Cell); };
    if (in.Event->IsDoubles()) {
        // One partner with a count above 0 is enough to turn the cell red; a missing player is
        // passed over.
        if (status == escWildCard && ((p1 && p1->FWCDoublesQual > 0) || (p1 && p1->FWCUsageAllowanceDoubles > 0) ||
                                      (p2 && p2->FWCUsageAllowanceDoubles > 0) || (p2 && p2->FWCDoublesQual > 0)))
            cell(RosterLightRed);
        if (status == escQualifyingAcceptance && signIn == 4)
            cell(RosterLightRed);
        // Doubles end here, so the sign-in rules of the switch apply to singles only.
        return;
    }
    switch (status) {
    case escWildCard:
        if (signIn == 0)
            cell(RosterLightBlue);
        if (PaintIn(signIn, {1, 9, 10, 11, 12, 14}))
            cell(RosterLightBlue);
        if (PaintIn(signIn, {2, 3}))
            cell(RosterLightRed);
        // The two wild card counts come after the sign-in tests: a wild card signed in with 1 is
        // first blue, then red if either count is above 0.
        if (p1 && p1->FWCSinglesQual > 0)
            cell(RosterLightRed);
        if (p1 && p1->FWCUsageAllowanceSingles > 0)
            cell(RosterLightRed);
        break;
    case escQualifyingAcceptance:
        if (signIn == 0)
            cell(RosterLightRed);
        if (PaintIn(signIn, {2, 3, 7}))
            cell(RosterLightRed);
        if (signIn == 8)
            cell(RosterAmber);
        // Tested last, so a protected ranking replaces the red of sign-in 0, 2, 3 or 7 with amber.
        if (entry.FProtectedRanking1)
            cell(RosterAmber);
        break;
    case escToMainDraw:
        if (signIn == 0)
            cell(RosterAmber);
        if (PaintIn(signIn, {2, 3}))
            cell(RosterLightBlue);
        break;
    case escProtectedRanking:
    case escSpecialRanking:
    case escToAlternateList:
        if (PaintIn(signIn, {0, 2, 3}))
            cell(RosterLightRed);
        break;
    case escAlternate:
        // A non-zero FQChip settles the colour as blue; the sign-in is looked at only without one.
        if (entry.FQChip != 0)
            cell(RosterLightBlue);
        else if (PaintIn(signIn, {0, 2, 3}))
            cell(RosterLightRed);
        break;
    default:
        break;
    }
}

// Takes the text from the entry first and then lets the column's rule replace it or add a picture,
// flag or fill. Rules about the entry fill the whole cell, rules about the player only the upper
// band. Columns without a case here go on to PlayerRules.
TRosterCellLook FirstLine(const TRosterCellInput& in, const TPlayer& player)
{
    const TEvent& event = *in.Event;
    const TEntry& entry = *in.Entry;
    TRosterCellLook look;
    look.Text = entry.GetStringValue(in.ColumnID, &player, in.Stage);
    const TRosterFillExtent band = TRosterFillExtent::UpperBand;
    const auto cell = [&look](const QColor& colour) { Fill(look, colour, TRosterFillExtent::Cell); };
    const bool menOrWomenSingles = MenOrWomenSingles(event);
    const int status = in.StageEntry ? in.StageEntry->FStatus : escNone;
    switch (in.ColumnID) {
    case 1:
        // RowIndex counts from 0, so the first row shows 1.
        look.Text = QString::number(in.RowIndex + 1);
        break;
    case 2:
        look.Image = in.ItemImage;
        break;
    case 11:
        if (FederationEditionOf(in.Edition) && !event.IsDoubles() && entry.FSignedIn == 3)
            cell(RosterAmber);
        break;
    case 14:
        DateOfBirthRules(look, in, player, band);
        break;
    case 22:
        if ((in.Edition == 2 || in.Edition == 5) && entry.FAcceptType == acQual) {
            if (entry.FSignedIn == 2)
                cell(RosterLightBlue);
            if (entry.FSignedIn == 3)
                cell(RosterLightRed);
        }
        if (in.Edition == 1) {
            if (menOrWomenSingles && PaintIn(entry.FSignedIn, {2, 7, 8})) {
                if (entry.FAcceptType == acQual && QualifyingMethodABC(entry))
                    cell(RosterAmber);
                if (PaintIn(entry.FAcceptType, {acAlternate, acOnSiteAlternate}))
                    cell(RosterLightRed);
            }
            // Stands outside the singles and sign-in test, so an on-site wild card turns red in
            // any event of edition 1.
            if (entry.FAcceptType == acOnSiteWildCard)
                cell(RosterLightRed);
        }
        break;
    case 28:
        if (entry.AcceptMethod(stMainDraw) == QLatin1String("N/A"))
            cell(RosterAmber);
        break;
    case 29:
        if (entry.FAcceptType == acOnSiteWildCard)
            cell(RosterAmber);
        break;
    case 44:
        // Counterpart of column 109: here the ranking must be protected and the method exactly A,
        // with sign-in 2, 7 or 8. Column 109 wants an unprotected ranking, accepts all five codes
        // and leaves out sign-in 2.
        if (menOrWomenSingles && PaintIn(entry.FSignedIn, {2, 7, 8}) &&
            entry.AcceptMethod(stQualifying) == QLatin1String("A") && entry.FAcceptType == acQual &&
            entry.FProtectedRanking1)
            cell(RosterLightBlue);
        break;
    case 83:
        // With FMinAge 40, an age group of 45 turns amber and one of 35 red, while 40 itself stays
        // plain. Organisation 52 outside editions 6 and 7 gets only the amber half.
        if (PaintIn(in.Edition, {6, 7}) || in.Organisation == 52)
            if (event.FMinAge > 0 && event.FMinAge < player.entryAgeGroup())
                Fill(look, RosterAmber, band);
        if (PaintIn(in.Edition, {6, 7}) && player.entryAgeGroup() < event.FMinAge)
            Fill(look, RosterLightRed, band);
        break;
    case 93:
        look.Image = 180 + entry.FlagStatusLTA();
        break;
    case 109:
        if (menOrWomenSingles && PaintIn(entry.FSignedIn, {7, 8}) && entry.FAcceptType == acQual &&
            !entry.FProtectedRanking1 && QualifyingMethodABC(entry))
            cell(RosterLightBlue);
        break;
    case 207:
        if (in.Edition != 1)
            break;
        if (event.IsDoubles()) {
            const TPlayer* p2 = entry.FPlayer2;
            // The main draw's counterpart of the wild card rule in QualifyingStatusRules; here
            // player is player 1, and the partner may be missing.
            if (status == escWildCard && (player.FWCDoublesMain > 0 || player.FWCUsageAllowanceDoubles > 0 ||
                                          (p2 && (p2->FWCDoublesMain > 0 || p2->FWCUsageAllowanceDoubles > 0))))
                cell(RosterLightRed);
            if (status == escToQualifyingList && entry.FSignedIn == 4)
                cell(RosterLightRed);
            if (entry.AcceptMethod(stMainDraw) == QLatin1String("N/A") && status != escWildCard)
                cell(RosterLightRed);
        } else if (status == escWildCard && (player.FWCSinglesMain > 0 || player.FWCUsageAllowanceSingles > 0)) {
            cell(RosterLightRed);
        }
        break;
    case 208:
        if (in.Edition == 1)
            QualifyingStatusRules(look, in);
        break;
    default:
        PlayerRules(look, in, player, band);
        break;
    }
    return look;
}

TRosterCellLook SecondLine(const TRosterCellInput& in, const TPlayer& player)
{
    const TEntry& entry = *in.Entry;
    TRosterCellLook look;
    // These columns stay empty on the lower line. Returning before the text is fetched keeps the
    // entry's value from being printed a second time.
    if (PaintIn(in.ColumnID, {22, 24, 25, 28,  29,  40,  42,  43,  47,  48,  64,  65,
                              69, 72, 86, 105, 201, 202, 203, 206, 207, 208, 209, 210}))
        return look;
    look.Text = entry.GetStringValue(in.ColumnID, &player, in.Stage);
    const TRosterFillExtent band = TRosterFillExtent::LowerBand;
    switch (in.ColumnID) {
    case 1:
    case 2:
        look.Text.clear();
        break;
    case 14:
        if (in.Edition == 1) {
            const int status = in.StageEntry ? in.StageEntry->FStatus : escNone;
            // Player 2 is checked more narrowly than player 1: entries accepted as main,
            // qualifying or alternate are skipped unless their status in this stage is wild card.
            if (!PaintIn(entry.FAcceptType, {acMain, acQual, acAlternate}) || status == escWildCard)
                ProfessionalAgeRule(look, player, band);
        } else if (in.Edition != 2 && in.Edition != 6) {
            DateOfBirthRules(look, in, player, band);
        }
        break;
    case 83:
        // Any difference from the event's minimum age, above or below, gives the same amber; the
        // upper line tells the two apart.
        if (in.Edition == 6 && player.entryAgeGroup() != in.Event->FMinAge)
            Fill(look, RosterAmber, band);
        break;
    default:
        PlayerRules(look, in, player, band);
        break;
    }
    return look;
}

// The lower line of a pair that lacks its partner.
TRosterCellLook MissingPartnerLine(const TRosterCellInput& in)
{
    TRosterCellLook look;
    if (in.ColumnID != 4)
        return look;
    const TEntry& entry = *in.Entry;
    Fill(look, RosterAmber, TRosterFillExtent::LowerBand);
    if (entry.FPartnerWanted)
        look.Text = QStringLiteral("<Partner Wanted>");
    // A partner named in player 1's online entry for this event comes first, then the one kept on
    // the entry. Either replaces the partner-wanted text and is shown grey in brackets; the amber
    // fill stays in every case.
    const TOnlineEntry* online = entry.FPlayer1 ? entry.FPlayer1->FOnlineEntries->FindEvent(in.Event) : nullptr;
    if (online && !online->FPartner.isEmpty()) {
        look.Text = QStringLiteral("(%1)").arg(online->FPartner);
        look.GreyText = true;
    } else if (!entry.FOnlinePartner.isEmpty()) {
        look.Text = QStringLiteral("(%1)").arg(entry.FOnlinePartner);
        look.GreyText = true;
    }
    return look;
}

} // namespace

// Any line number other than 1 means player 2, so the result can be null for a singles entry too.
const TPlayer* RosterLinePlayer(const TEntry* entry, int line)
{
    if (!entry)
        return nullptr;
    return line == 1 ? entry->FPlayer1 : entry->FPlayer2;
}

TRosterCellLook RosterCellLook(const TRosterCellInput& in)
{
    // FirstLine and SecondLine use the event and the entry without testing them, so this is the
    // place where null is caught. An entry without player 1 gives a blank look on both lines.
    if (!in.Event || !in.Entry || !in.Entry->FPlayer1)
        return {};
    if (in.Line == 1)
        return FirstLine(in, *in.Entry->FPlayer1);
    if (in.Entry->FPlayer2)
        return SecondLine(in, *in.Entry->FPlayer2);
    // Only doubles have a partner to miss; the lower line of a singles entry stays blank.
    if (in.Event->IsDoubles())
        return MissingPartnerLine(in);
    return {};
}
