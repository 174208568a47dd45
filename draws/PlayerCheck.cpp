/*
 * Goes through a tournament's players and writes a line of text for each shortcoming found in
 * their data or entries. CheckPlayers empties the list of findings and hands over to a short-lived
 * TChecker, whose Run sorts a copy of the players, fixes the moment and the year that dates are
 * measured against, and then calls the checks whose bits are set. The checks report through Add,
 * so the order of the calls in Run is also the order of a player's lines. The choices are kept as
 * settings, read and written through the same key functions.
 */
#include "draws/PlayerCheck.h"

#include "database/DatamodSettings.h"
#include "foundation/VersionInfo.h"
#include "model/core/Organizations.h"
#include "model/core/Tournament.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"

namespace {

// The organisation that rates its players instead of giving them levels, and leaves ages to its own rules.
constexpr int OrganizationWithRatings = 17;

// Takes out spaces anywhere in the text, not just at the ends, so a field holding nothing but
// spaces counts as empty. Other white space, such as a tab, stays.
QString WithoutBlanks(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

// Mixed doubles belong to neither this group nor the doubles group; CheckEvents counts them on
// their own.
bool IsSinglesType(int matchType)
{
    return matchType == mtcMenSingles || matchType == mtcWomenSingles || matchType == mtcBoysSingles ||
           matchType == mtcGirlsSingles;
}

bool IsDoublesType(int matchType)
{
    return matchType == mtcMenDoubles || matchType == mtcWomenDoubles || matchType == mtcBoysDoubles ||
           matchType == mtcGirlsDoubles;
}

// Serves a single run: it keeps a plain pointer to the tournament, which must outlive it, and its
// own copy of the options.
class TChecker {
  public:
    TChecker(TTournament* tournament, const TPlayerCheckOptions& options) : T(tournament), O(options) {}

    // Players are the outer loop and checks the inner one, so all the lines of one player stand
    // together in the list.
    void Run()
    {
        // Sorting a local list gives the name order without touching the order of the tournament's
        // own players.
        TPlayerList players;
        for (int i = 0; i < T->Players->Count(); ++i)
            players.Add(T->Players->GetItem(i));
        players.SortName();
        // The clock is read once, so all players are measured against the same moment. It must
        // come before ReferenceYear, which falls back on FNow.
        FNow = Now();
        FReferenceYear = ReferenceYear();
        for (int i = 0; i < players.Count(); ++i) {
            TPlayer* player = players.GetPlayer(i);
            if (O.Has(pcAddress))
                CheckAddress(player);
            if (O.Has(pcGender) && player->FGender == 0)
                Add(player, QStringLiteral("did not fill in a gender"));
            if (O.Has(pcDateOfBirth))
                CheckDateOfBirth(player);
            if (O.Has(pcMemberID))
                CheckMemberID(player, players);
            if (O.Has(pcClub) && !player->FClub)
                Add(player, QStringLiteral("does not have a club"));
            if (O.Has(pcSinglesLevel))
                CheckSinglesLevel(player);
            if (O.Has(pcDoublesLevel))
                CheckDoublesLevel(player);
            if (O.Has(pcEvents))
                CheckEvents(player);
            if (O.Has(pcEmail))
                CheckEmail(player);
        }
    }

  private:
    // Ages count in the year of the last day in the tournament's list: with days from 30 December
    // 2030 to 2 January 2031 the year is 2031. A tournament without days uses the current year.
    int ReferenceYear() const
    {
        const int days = T->TournamentDays->Count();
        if (days == 0)
            return YearOf(FNow);
        return YearOf(T->TournamentDays->GetItem(days - 1)->FDate);
    }

    void Add(TPlayer* player, const QString& comment)
    {
        TPlayerCheck* line = T->PlayerCheckList->Add();
        line->FPlayer = player;
        line->FComment = comment;
    }

    // A date of 0 means not filled in and is not a wrong date. Someone born today passes, as a
    // date without a time lies at midnight, which is not after FNow.
    bool BornInFuture(const TPlayer* player) const { return player->FDateOfBirth != 0 && player->FDateOfBirth > FNow; }

    QString WrongDateLine(const TPlayer* player) const
    {
        return QStringLiteral("has a wrong date of birth : ") +
               FormatDateTime(QStringLiteral("dd-mmm-yyyy"), player->FDateOfBirth);
    }

    // Each missing part gets its own line, so one player can get up to four. The three phone
    // fields count as one part: a single filled one is enough.
    void CheckAddress(TPlayer* player)
    {
        if (WithoutBlanks(player->FAddress).isEmpty())
            Add(player, QStringLiteral("does not have an address"));
        if (WithoutBlanks(player->FPostalCode).isEmpty())
            Add(player, QStringLiteral("does not have a postal code"));
        if (WithoutBlanks(player->FCity).isEmpty())
            Add(player, QStringLiteral("does not have a city"));
        if (WithoutBlanks(player->FPhone).isEmpty() && WithoutBlanks(player->FPhoneOffice).isEmpty() &&
            WithoutBlanks(player->FMobile).isEmpty())
            Add(player, QStringLiteral("does not have a phone number"));
    }

    void CheckDateOfBirth(TPlayer* player)
    {
        if (player->FDateOfBirth == 0)
            Add(player, QStringLiteral("did not fill in a date of birth"));
        else if (BornInFuture(player))
            Add(player, WrongDateLine(player));
    }

    // Compares the player with the whole list, so a shared ID is reported from both sides: three
    // players with the same ID get two lines each, six in all. An ID that fails the validity test
    // is still compared with the others.
    void CheckMemberID(TPlayer* player, const TPlayerList& players)
    {
        const QString id = WithoutBlanks(player->FMemberID);
        // Leaving here keeps players without an ID from being reported as duplicates of each
        // other.
        if (id.isEmpty()) {
            Add(player, QStringLiteral("does not have a member ID"));
            return;
        }
        if (!IsValidMemberID(player->FMemberID, T->FOrganization))
            Add(player, QStringLiteral("has an invalid member ID"));
        for (int i = 0; i < players.Count(); ++i) {
            const TPlayer* other = players.GetPlayer(i);
            if (other != player && other->FMemberID.compare(player->FMemberID, Qt::CaseInsensitive) == 0)
                Add(player, QStringLiteral("has the same member ID as %1").arg(other->LFName()));
        }
    }

    // The second argument picks the discipline: 1 for singles here, 2 for doubles and 3 for mixed
    // in CheckDoublesLevel. A rating of 0 counts as having none.
    void CheckSinglesLevel(TPlayer* player)
    {
        if (T->FOrganization == OrganizationWithRatings) {
            if (player->FindPlayerRating(1, 1) == 0)
                Add(player, QStringLiteral("does not have a singles rating"));
        } else if (!player->FindPlayerLevel(1, 1))
            Add(player, QStringLiteral("does not have a singles level"));
    }

    // With ratings, only the doubles rating is looked at. With levels, doubles and mixed are
    // tested separately, each only if the tournament uses that level, so a player gets no line,
    // one or two.
    void CheckDoublesLevel(TPlayer* player)
    {
        if (T->FOrganization == OrganizationWithRatings) {
            if (player->FindPlayerRating(1, 2) == 0)
                Add(player, QStringLiteral("does not have a doubles rating"));
            return;
        }
        if (T->FUseDoublesLevel && !player->FindPlayerLevel(1, 2))
            Add(player, QStringLiteral("does not have a doubles level"));
        if (T->FUseMixedLevel && !player->FindPlayerLevel(1, 3))
            Add(player, QStringLiteral("does not have a mixed level"));
    }

    // Works in two passes over the player's entries: the first counts them by type against the
    // limits, the second tests each entry against the rules of its event. The limits are
    // inclusive: with a maximum of 3, the fourth entry brings the line.
    void CheckEvents(TPlayer* player)
    {
        const TEntryList& entries = *player->FEntries;
        const int count = entries.Count();
        if (count == 0)
            Add(player, QStringLiteral("did not enter any event"));
        else if (count > O.MaxEvents)
            Add(player, QStringLiteral("has entered more events(%1) than allowed(%2)").arg(count).arg(O.MaxEvents));

        int singles = 0;
        int doubles = 0;
        int mixed = 0;
        for (int i = 0; i < count; ++i) {
            const TEvent* event = entries.GetEntry(i)->FEvent;
            // An entry without an event has already counted towards the total above, but it adds
            // to no type and is passed over in the second pass too.
            if (!event)
                continue;
            const int type = event->MatchType();
            if (IsSinglesType(type))
                ++singles;
            else if (IsDoublesType(type))
                ++doubles;
            else if (type == mtcMixedDoubles)
                ++mixed;
        }
        if (singles > O.MaxSingles)
            Add(player,
                QStringLiteral("has entered more singles events(%1) than allowed(%2)").arg(singles).arg(O.MaxSingles));
        if (doubles > O.MaxDoubles)
            Add(player,
                QStringLiteral("has entered more doubles events(%1) than allowed(%2)").arg(doubles).arg(O.MaxDoubles));
        if (mixed > O.MaxMixed)
            Add(player, QStringLiteral("has entered more mixed events(%1) than allowed(%2)").arg(mixed).arg(O.MaxMixed));

        // Age is the difference of calendar years, whatever the birthday: born on 31 December 2015
        // with reference year 2030 gives 15. The 0 for an unknown date is never judged, because
        // the age tests below require a date.
        const int age = player->FDateOfBirth != 0 ? FReferenceYear - YearOf(player->FDateOfBirth) : 0;
        bool wrongDateTold = false;
        for (int i = 0; i < count; ++i) {
            const TEntry* entry = entries.GetEntry(i);
            const TEvent* event = entry->FEvent;
            if (!event)
                continue;
            const QString name = event->FullName();
            if (T->FOrganization != OrganizationWithRatings && player->FDateOfBirth != 0) {
                // A limit of 0 means no limit, and both ends are allowed: with a maximum of 15, a
                // player aged 15 passes and one aged 16 does not.
                if (event->FMinAge != 0 && age < event->FMinAge)
                    Add(player, QStringLiteral(" is too young for %1").arg(name));
                if (event->FMaxAge != 0 && age > event->FMaxAge)
                    Add(player, QStringLiteral(" is too old for %1").arg(name));
            }
            // CheckDateOfBirth reports a future date itself when it is chosen, so this line only
            // stands in for it. The flag keeps it to one line per player, however many events were
            // entered.
            if (!O.Has(pcDateOfBirth) && !wrongDateTold && BornInFuture(player)) {
                Add(player, WrongDateLine(player));
                wrongDateTold = true;
            }
            if (event->CheckPlayerLevel(player) != 0)
                Add(player, QStringLiteral("level is higher than allowed for event %1").arg(name));
            // The partner is whoever holds the other place of the entry. It may be null, which
            // matters only for doubles and is tested there before its gender is read.
            const TPlayer* partner = entry->FPlayer1 == player ? entry->FPlayer2 : entry->FPlayer1;
            if (event->IsDoubles()) {
                if (!partner)
                    Add(player, QStringLiteral("has no partner for event %1").arg(name));
                else if (event->FGender == gdMixed && player->FGender != 0 && partner->FGender == player->FGender &&
                         (player->FGender == gdMen || player->FGender == gdWomen))
                    Add(player, QStringLiteral("plays %1 with a partner of the same gender").arg(name));
            }
            switch (event->CheckPlayerGender(player)) {
            case 1:
                Add(player, QStringLiteral("is entered in a ladies event: %1").arg(name));
                break;
            case 2:
                Add(player, QStringLiteral("is entered in a mens event: %1").arg(name));
                break;
            default:
                break;
            }
        }
    }

    // The two cases exclude each other, so an empty address is not also called invalid.
    void CheckEmail(TPlayer* player)
    {
        if (player->FEmail.trimmed().isEmpty())
            Add(player, QStringLiteral("does not have an email address"));
        else if (!IsValidEmailAddress(player->FEmail))
            Add(player, QStringLiteral("has an invalid email address"));
    }

    TTournament* T;
    TPlayerCheckOptions O;
    // Set by Run before the first check; the 0 here is only a starting value.
    TDateTime FNow = 0;
    int FReferenceYear = 0;
};

} // namespace

// The text is the key under which the value is stored, so changing it would cut the link to values
// already saved.
QString PlayerCheckSetting()
{
    return QStringLiteral("playercheck");
}
QString PlayerCheckMaxEventsSetting()
{
    return QStringLiteral("PlayerCheckMaxEvents");
}
QString PlayerCheckMaxSinglesSetting()
{
    return QStringLiteral("PlayerCheckMaxSingles");
}
QString PlayerCheckMaxDoublesSetting()
{
    return QStringLiteral("PlayerCheckMaxDoubles");
}
QString PlayerCheckMaxMixedSetting()
{
    return QStringLiteral("PlayerCheckMaxMixed");
}

// Each value is read with its default, so the checks start with all nine bits on (511) and limits
// of 3. A stored value of 255, for example, is 511 without 256 and leaves out only the email
// check.
TPlayerCheckOptions ReadPlayerCheckOptions()
{
    TPlayerCheckOptions options;
    options.Checks = ReadSettingInteger(PlayerCheckSetting(), PlayerCheckAll);
    options.MaxEvents = ReadSettingInteger(PlayerCheckMaxEventsSetting(), PlayerCheckDefaultMax);
    options.MaxSingles = ReadSettingInteger(PlayerCheckMaxSinglesSetting(), PlayerCheckDefaultMax);
    options.MaxDoubles = ReadSettingInteger(PlayerCheckMaxDoublesSetting(), PlayerCheckDefaultMax);
    options.MaxMixed = ReadSettingInteger(PlayerCheckMaxMixedSetting(), PlayerCheckDefaultMax);
    return options;
}

// Uses the same five keys as ReadPlayerCheckOptions; a new option has to be added to both.
void WritePlayerCheckOptions(const TPlayerCheckOptions& options)
{
    WriteSettingInteger(PlayerCheckSetting(), options.Checks);
    WriteSettingInteger(PlayerCheckMaxEventsSetting(), options.MaxEvents);
    WriteSettingInteger(PlayerCheckMaxSinglesSetting(), options.MaxSingles);
    WriteSettingInteger(PlayerCheckMaxDoublesSetting(), options.MaxDoubles);
    WriteSettingInteger(PlayerCheckMaxMixedSetting(), options.MaxMixed);
}

void CheckPlayers(TTournament* tournament, const TPlayerCheckOptions& options)
{
    if (!tournament)
        return;
    // Clearing first keeps a second run from adding its findings to those of the first.
    tournament->PlayerCheckList->Clear();
    TChecker(tournament, options).Run();
}
