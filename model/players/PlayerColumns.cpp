// The texts and numbers of the player columns that lists, prints, labels and exports show.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "platform/rtl/SysUtils.h"

#include <QStringList>

namespace {

QString CurrencyTextOrBlank(Currency amount)
{
    // A zero amount shows as an empty cell rather than as a formatted zero.
    return amount.IsZero() ? QString() : CurrencyToText(amount);
}

QString CountryCodeOf(const TCountry* country)
{
    return country ? country->FCode : QString();
}

QString LevelNameOf(const TPlayerLevel* level)
{
    return level ? level->FName : QString();
}

QString LocationNameOf(const TLocation* location)
{
    return location ? location->FName : QString();
}

// The rank of the player's first ranking entry whose category has the gender and game type; "" when
// there is none, "0" for an entry without a rank.
QString CategoryRankText(const TPlayer* player, int gender, int gameType)
{
    // Searches the player's own entries directly, so it needs neither a tournament nor
    // UseRankingCategories, unlike RankInCategory.
    const TRankingEntry* entry = player->FRankingEntries->FindCategory(gender, gameType);
    return entry ? QString::number(entry->FRank) : QString();
}

// The rank in the tournament's category of the gender, game type and maximum age (no minimum age,
// ranking type, edition, level or para class); 0 without the category or an entry in it.
int RankInCategory(const TPlayer* player, int gender, int gameType, int maxAge)
{
    const TTournament* t = player->GetTournament();
    if (!t)
        return 0;
    // The category is looked up in the tournament first, and the player's entries are then
    // searched for exactly that category. A maxAge of 0 is what the adult columns pass.
    const TRankingCategory* category =
        t->RankingCategories->FindCategory(gender, gameType, 0, maxAge, 0, 0, nullptr, nullptr);
    return category ? player->FRankingEntries->RankingCategoryRank(category) : 0;
}

// The memberships that name the player as the member (a person) or the team (a team).
QString TeamNamesOf(const TPlayer* player)
{
    QStringList names;
    for (const TTeamPlayer* membership : *player->FTeamPlayers)
        if (membership->FTeam)
            names << membership->FTeam->FName;
    return names.join(QStringLiteral("; "));
}

QString TeamEventNamesOf(const TPlayer* player)
{
    QStringList names;
    // Goes from the player's memberships to each team and on to that team's entries. Repeats are
    // not removed: an event entered by two of the player's teams is named twice.
    for (const TTeamPlayer* membership : *player->FTeamPlayers)
        if (membership->FTeam)
            for (const TEntry* e : *membership->FTeam->FEntries)
                if (e->FEvent)
                    names << e->FEvent->FullName();
    return names.join(QStringLiteral("; "));
}

QString EventNamesInEventOrder(const TPlayer* player)
{
    // Sorts the player's own entry list in place, although the player is const here. Asking for
    // this text therefore changes the order that later readers of FEntries see.
    player->FEntries->SortEventOrder();
    QStringList names;
    for (const TEntry* e : *player->FEntries)
        if (e->FEvent)
            names << e->FEvent->FullName();
    return names.join(QStringLiteral("; "));
}

QString DrawNameByID(const TPlayer* player)
{
    const TTournament* t = player->GetTournament();
    // A draw ID of 0 stands for no draw and is not looked up. An ID that finds no draw gives an
    // empty text as well.
    const TDraw* draw = (t && player->FDrawID != 0) ? t->Draws->ItemByID(player->FDrawID) : nullptr;
    return draw ? draw->FullDrawName() : QString();
}

QString LongDayName(int dayOfWeek)
{
    // The locale's names start on Sunday; the stored day starts on Monday.
    const QStringList& names = FormatSettings().LongDayNames;
    // Monday, stored as 1, stays at index 1, while Sunday, stored as 7, wraps to index 0.
    const int index = dayOfWeek % 7;
    // The range test is needed because the remainder alone would turn 0 into Sunday and 8 into
    // Monday. The size test covers a name list that is too short.
    return dayOfWeek >= 1 && dayOfWeek <= 7 && index < names.size() ? names[index] : QString();
}

} // namespace

// Maps a column number to its text, and an unknown number to an empty one. The numbers are a
// contract with the callers, so an existing one must keep its meaning. Some cases reach helpers
// that read the tournament, teams or entries, and column 99 also sorts the entries.
QString TPlayer::GetStringValue(int id) const
{
    switch (id) {
    case 1:
        return QString::number(FID);
    case 2:
        return FormatName();
    case 3:
        return FAddress;
    case 4:
        return FPostalCode;
    case 5:
        return FCity;
    case 6:
    case 31:
        return FState;
    case 7:
        return FCountry ? FCountry->FName : QString();
    case 8:
        return FPhone;
    case 9:
        return FPhoneOffice;
    case 10:
        return FMobile;
    case 11:
        return FEmail;
    case 12:
        return DateToEditionText(FDateOfBirth);
    case 13:
        // Only gdMen and gdWomen have a letter; any other gender value leaves the column empty.
        return FGender == gdMen ? QStringLiteral("M") : FGender == gdWomen ? QStringLiteral("F") : QString();
    case 14:
        return FMemberID;
    case 15:
        return FClub ? FClub->FName : QString();
    case 16:
        return FClub && FClub->FDistrict ? FClub->FDistrict->FCode : QString();
    case 17:
    case 18:
    case 19:
        // The column number yields the second argument: 17 gives 1, 18 gives 2 and 19 gives 3.
        // Column 124 asks for 1 with a first argument of 2 instead.
        return LevelNameOf(FindPlayerLevel(1, id - 16));
    case 20:
        return Rating1AsString();
    case 21:
        return Rating2AsString();
    case 22:
        return Rating3AsString();
    case 23:
    case 24:
    case 25:
    case 45:
    case 54:
    case 55:
    case 56:
    case 57:
    case 58:
    case 96:
        // These columns take their number from GetIntegerValue under the same ID, so text and
        // number cannot drift apart. A column added to this group needs a case there too, or it
        // would be treated as 0.
        return NonZeroText(GetIntegerValue(id));
    case 26: {
        QString memo = FMemo;
        // Carriage returns and line feeds are replaced one by one to keep the memo on a single
        // line, so a CR LF pair becomes two blanks.
        memo.replace(QChar(13), QChar(32)).replace(QChar(10), QChar(32));
        return memo;
    }
    case 27:
        return NonZeroText(FEntries->Count());
    case 28:
        return CurrencyTextOrBlank(TotalFee());
    case 29:
        return CurrencyTextOrBlank(AmountDue());
    case 30:
        // An entry date of 0 means none; otherwise the same value supplies both the date and the
        // time.
        return FEntryDate == 0 ? QString() : DateToStr(FEntryDate) + QChar(32) + TimeToDisplayText(FEntryDate);
    case 32:
        return FBankAccount;
    case 33:
        return FBankAccountName;
    case 34:
        return QVFIDDisplay();
    case 35:
        return CountryCodeOf(FCounty);
    case 39:
        return FName;
    case 40:
        return FFirstName;
    case 41:
        return FMiddleName;
    case 42:
        return FOnlineEntryInfo;
    case 43:
        // Written with QString::number, so a percentage of 0 appears as "0" instead of passing
        // through NonZeroText.
        return QString::number(NotAvailablePercentage(false));
    case 46:
        return NonZeroText(entryAgeGroup());
    case 47:
        return FPlaysPreviousWeek ? QStringLiteral("Yes") : QStringLiteral("No");
    case 48:
        return FShirtColor;
    case 49:
        // Shows nothing when the player is not checked in, whereas column 47 writes out "No".
        return FCheckedIn ? QStringLiteral("Yes") : QString();
    case 50:
        return DrawNameByID(this);
    case 52:
        return WeightToText(CurrentWeight());
    case 53:
        return FForeignID;
    case 59:
        return FParaClass ? FParaClass->FName : QString();
    case 60:
        return ParaClassStatusCode(FParaClassStatus);
    case 61:
        return EntryMethodName(FEntryMethod);
    case 62:
        // Prefers the mobile number and falls back to the telephone number when the mobile text is
        // empty or blank.
        return Trim(FMobile).isEmpty() ? FPhone : FMobile;
    case 63:
        return RatingPAsString();
    case 89:
        // Only the time of day counts here. A value holding just a date gives an empty text, and
        // so does a plan time of exactly midnight.
        return TimeOf(FPlanTime) == 0 ? QString() : TimeToHHNN(FPlanTime);
    case 90:
        return LongDayName(FDayOfWeek);
    case 91:
        return FAddress2;
    case 92:
        return FAddress3;
    case 94:
        return TeamNamesOf(this);
    case 95:
        return NonZeroText(FSubMatches->Count());
    case 97:
        return FFax;
    case 98:
        return FContact;
    case 99:
        return EventNamesInEventOrder(this);
    case 102:
        return CountryCodeOf(FCountry);
    case 103:
        return Flags(nullptr);
    case 105:
        return TeamEventNamesOf(this);
    case 106:
        return LocationNameOf(FPreferredLocation1);
    case 107:
        return LocationNameOf(FPreferredLocation2);
    case 121:
        // Columns 121 and 122 pass the stored gender unchanged, while columns 23 and 24 first map
        // it to men or women.
        return CategoryRankText(this, FGender, gtSingles);
    case 122:
        return CategoryRankText(this, FGender, gtDoubles);
    case 123:
        return CategoryRankText(this, gdMixed, gtDoubles);
    case 124:
        return LevelNameOf(FindPlayerLevel(2, 1));
    case 125:
        return QVR1AsString();
    case 126:
        return QVR2AsString();
    case 127:
        return UTR1AsString();
    case 128:
        return UTR2AsString();
    default:
        return QString();
    }
}

// Gives the numeric columns as plain numbers, with 0 both for an unknown column and for a missing
// rank. GetStringValue builds its text for these columns on it, except for column 1, which it
// formats itself.
int TPlayer::GetIntegerValue(int id) const
{
    // Chooses the source of the ranks: the tournament's ranking categories when set, otherwise the
    // rank fields stored with the player.
    const bool categories = UseRankingCategories;
    // Any gender other than gdWomen, an unset one included, is looked up among the men, and among
    // the boys for the age groups.
    const int adult = FGender == gdWomen ? gdWomen : gdMen;
    const int youth = FGender == gdWomen ? gdGirls : gdBoys;
    switch (id) {
    case 1:
        return FID;
    case 23:
        return categories ? RankInCategory(this, adult, gtSingles, 0) : FRanking1;
    case 24:
        return categories ? RankInCategory(this, adult, gtDoubles, 0) : FRanking2;
    case 25:
        return categories ? RankInCategory(this, gdMixed, gtDoubles, 0) : FRanking3;
    case 45:
        return FBackNr;
    case 54:
        // There is no stored field to fall back on for this age group, so the rank is 0 when
        // categories are not in use.
        return categories ? RankInCategory(this, youth, gtSingles, 11) : 0;
    case 55:
        return categories ? RankInCategory(this, youth, gtSingles, 12) : FRanking12;
    case 56:
        // For a player with gdWomen and categories in use, column 56 looks for girls' singles with
        // a maximum age of 14.
        return categories ? RankInCategory(this, youth, gtSingles, 14) : FRanking14;
    case 57:
        return categories ? RankInCategory(this, youth, gtSingles, 16) : FRanking16;
    case 58:
        return categories ? RankInCategory(this, youth, gtSingles, 18) : FRanking18;
    case 96:
        return FTeamPlayers->Count();
    default:
        return 0;
    }
}
