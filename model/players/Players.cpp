/*
 * Keeps player and team records consistent while they are edited, looked up, saved and deleted.
 * The setters clean the incoming values, and those for club and member ID also update the lists or
 * index that point back at the record. Saving enters the record in the tournament's list for its
 * type, then queues it in the transaction or fires the tournament's event. Deletion takes the
 * opposite way: it clears the references to the player, drops pending saves, and leaves the owning
 * collection last. The collection answers look-ups by scanning, except for IDs, which it tries by
 * binary search first, and member IDs, which it keeps in a hash that its add, remove and clear
 * hooks maintain.
 */
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QFileInfo>

#include <QImage>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace model;

TPlayer::TPlayer(TModelCollectionBase* collection)
    : FTPlayerQVR(std::make_unique<TPlayerQVR>()),
      FTPlayerUTR(std::make_unique<TPlayerUTR>())
{
    FID = -1;
    FPlayerType = 1;
    // Both rating records exist from the initialiser list on, so code may use them without a null
    // check; here they get their way back to the owner.
    FTPlayerQVR->SetPlayer(this);
    FTPlayerUTR->SetPlayer(this);
    // A player made without a collection, or in one without a tournament, takes the global
    // tournament for this default.
    TTournament* tournament = collection && collection->FTournament ? collection->FTournament : ::Tournament;
    FHasAsianName = tournament && tournament->FOrganization == 69;
}

// Frees only what the player owns; the club's lists are not touched (the collections are being
// cleared or destroyed as a whole).
TPlayer::~TPlayer() = default;

void TPlayer::CopyToPlayersList()
{
    TTournament* t = GetTournament();
    if (FPlayerType == pkPerson && t)
        AddOnce<TPlayer>(*t->PlayersList, this);
}

void TPlayer::CopyToTeamsList()
{
    TTournament* t = GetTournament();
    if (FPlayerType == pkTeam && t)
        AddOnce<TPlayer>(*t->TeamsList, this);
}

// A record that is neither person nor team is not stored at all. The record joins its list before
// the event fires, so a handler already finds it there.
void TPlayer::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (FPlayerType == pkPerson) {
        CopyToPlayersList();
        // While the transaction queues, the player is only noted for writing, and noted once
        // however often Save is called before the commit.
        if (!tr->Queues())
            Fire(t->FOnSavePlayer, this);
        else
            AddOnce<TPlayer>(*tr->PlayerListSave, this);
    } else if (FPlayerType == pkTeam) {
        CopyToTeamsList();
        if (!tr->Queues())
            Fire(t->FOnSaveTeam, this);
        else
            AddOnce<TPlayer>(*tr->TeamListSave, this);
    }
}

// Entries alone do not block deletion, only entries with matches and rubbers of team matches do.
// Delete does not ask this itself, so the caller has to.
bool TPlayer::CanDelete() const
{
    for (TEntry* entry : *FEntries)
        if (entry->FMatches->Count() > 0)
            return false;
    return FSubMatches->IsEmpty();
}

// The player type decides which of the club's lists is used, both for leaving and for joining, so
// the type must be set before the club and stay the same while the club holds the record. Null
// just takes the record out of its club, which is how Delete uses it. Nothing is saved here.
void TPlayer::SetClub(TClub* value)
{
    if (FClub) {
        if (FPlayerType == pkPerson)
            FClub->FPlayers->Remove(this);
        else if (FPlayerType == pkTeam)
            FClub->FTeams->Remove(this);
    }
    FClub = value;
    if (value) {
        if (FPlayerType == pkPerson)
            value->FPlayers->Add(this);
        else if (FPlayerType == pkTeam)
            value->FTeams->Add(this);
    }
}

namespace {
QString FormatPlayerName(const QString& value, int format)
{
    // Trimming comes before the choice of format, so it applies to every format; without a
    // tournament the callers pass 0 and the name keeps its case.
    const QString trimmed = Trim(value);
    switch (format) {
    case 1:
        return CapitalizeName(trimmed);
    case 2:
        return AnsiUpperCase(trimmed);
    default:
        return trimmed;
    }
}
} // namespace

void TPlayer::SetName(const QString& value)
{
    TTournament* t = GetTournament();
    FName = FormatPlayerName(value, t ? t->FLastNameFormat : 0);
}

void TPlayer::SetFirstName(const QString& value)
{
    TTournament* t = GetTournament();
    FFirstName = FormatPlayerName(value, t ? t->FFirstNameFormat : 0);
}

void TPlayer::SetMiddleName(const QString& value)
{
    FMiddleName = Trim(value);
}

void TPlayer::SetMemberID(const QString& value)
{
    FMemberID = Trim(value);
    // A player in no collection, or in one of another kind, has no index to update; he is filed
    // when a TPlayers collection adds him.
    if (auto* players = dynamic_cast<TPlayers*>(Collection()))
        players->MemberIDChanged(this);
}

void TPlayer::SetDateOfBirth(TDateTime value)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    // A year after this one is of the century before. The local year is at least the year in UTC less
    // one, so an earlier year needs no local time, whose zone look-ups every player of a load would pay.
    if (year >= Clock().CurrentDateTimeUtc().date().year() && year > YearOf(::Now()))
        year -= 100;
    // 29 February of a year that is no leap year a century earlier keeps the last day of February.
    TDateTime date = 0;
    // This happens only for a leap year that closes a century: 29 February 2400 moves to 2300,
    // which has no such day, and becomes 28 February 2300. Other leap years stay leap years 100
    // years earlier.
    if (!TryEncodeDate(year, month, day, date))
        date = EncodeDate(year, month, day - 1);
    FDateOfBirth = date;
}

void TPlayer::LoadPicture()
{
    const QString memberID = Trim(FMemberID);
    TTournament* t = GetTournament();
    if (memberID.isEmpty() || !t)
        return;
    // Member IDs come from imports and typing: one that names another folder must not reach a file
    // outside the picture folder.
    if (FMemberID.contains(QLatin1Char('/')) || FMemberID.contains(QLatin1Char('\\'))
        || FMemberID.contains(QStringLiteral("..")))
        return;
    // The folder and the ID are joined as they stand, so FPictureDir must end with its own
    // separator. A file of exactly 71680 bytes (70 * 1024) is already too large.
    const QFileInfo file(t->FPictureDir + FMemberID + QStringLiteral(".jpg"));
    if (!file.exists() || file.size() >= 71680)
        return;
    // Loading into a local image means that a failed load never touches FPicture.
    QImage picture;
    if (picture.load(file.filePath()))
        *FPicture = std::move(picture);
}

int TPlayer::AgeAtDate(TDateTime date) const
{
    return AgeOnDate(FDateOfBirth, date);
}

int TPlayer::SeasonAge() const
{
    const TTournament* t = GetTournament();
    const TTournamentDays* days = t ? t->TournamentDays.get() : nullptr;
    // The last item is taken as the last day, which relies on the days being in date order. For a
    // tournament that ends on 3 January 2026 the season is 2026, and a player born in June 2010 is
    // 16.
    const int year = days && days->Count() > 0 ? YearOf(days->GetItem(days->Count() - 1)->FDate) : YearOf(::Now());
    return AgeAtDate(EncodeDate(year, 12, 31));
}

namespace {
// Whole years of 365.25 days in the span, truncated.
int WholeYearsOfSpan(double days)
{
    // An average year is not a calendar year, so the result can lag AgeAtDate on a birthday: from
    // 1 March 2000 to 1 March 2018 are 6574 days, and 6574 / 365.25 is 17.99, which gives 17.
    return int(Trunc(days / 365.25));
}
} // namespace

int TPlayer::Age() const
{
    if (FDateOfBirth <= 0)
        return 0;
    const int edition = Edition();
    // Outside these three editions the age runs up to the present moment and needs neither
    // tournament nor gender.
    if (edition != 1 && edition != 7 && edition != 8)
        return WholeYearsOfSpan(::Now() - FDateOfBirth);
    const TTournament* t = GetTournament();
    if (!t)
        return 0;
    TDateTime drawStart = 0;
    if (FGender == gdMen && t->MensInformation)
        drawStart = t->MensInformation->FQualDrawStart;
    else if (FGender == gdWomen && t->WomensInformation)
        drawStart = t->WomensInformation->FMainDrawStart;
    else
        return 0;
    // Taking a day off the date of birth counts the day of birth itself, so that a birthday on the
    // start date is included: from 1 March 2000 to 1 March 2018 gives 6575 days and 18 years, not
    // 17.
    return WholeYearsOfSpan(drawStart - (FDateOfBirth - 1));
}

int TPlayer::QVFAge() const
{
    const TTournament* t = GetTournament();
    if (!t || t->TournamentDays->Count() == 0 || FDateOfBirth == 0)
        return 0;
    // The first tournament day stands in when the gender is unknown or its information record is
    // missing. A tournament without days gives 0 even if such a record exists.
    TDateTime reference = t->TournamentDays->GetItem(0)->FDate;
    if (FGender == gdMen && t->MensInformation)
        reference = t->MensInformation->FMainDrawStart;
    else if (FGender == gdWomen && t->WomensInformation)
        reference = t->WomensInformation->FMainDrawStart;
    return WholeYearsOfSpan(std::abs(reference - FDateOfBirth));
}

int TPlayer::entryAgeGroup() const
{
    const TTournament* t = GetTournament();
    return t ? t->CalcEntryAgeGroup(FDateOfBirth, FGender) : 0;
}

int TPlayer::FindTeamNr() const
{
    // Team names carry their number at the end; any script's decimal digits count.
    int start = int(FName.size());
    // Walks back from the end to the first digit of the closing run: for "Team 12" start goes from
    // 7 to 5. A name that ends in anything but a digit leaves start at the end.
    while (start > 0 && FName.at(start - 1).isDigit())
        --start;
    if (start == int(FName.size()))
        return 0;
    // The wider type lets one more digit be added before the limit is tested. As the test follows
    // every digit, the value cannot overflow however long the run is. Leading zeros do no harm:
    // "Team 007" gives 7.
    int64_t number = 0;
    for (int i = start; i < int(FName.size()); ++i) {
        number = number * 10 + FName.at(i).digitValue();
        if (number > std::numeric_limits<int32_t>::max())
            return 0;
    }
    return int(number);
}

QString TPlayer::AsLabel() const
{
    const QString lineEnd = QStringLiteral("\r\n");
    // The first address line is written even when empty, while the second and third are left out
    // when blank.
    QString label = FLName() + lineEnd + FAddress + lineEnd;
    for (const QString* extra : {&FAddress2, &FAddress3})
        if (!Trim(*extra).isEmpty())
            label += *extra + lineEnd;
    const TTournament* t = GetTournament();
    // This organisation gets city, state and postal code on lines of their own, with no line end
    // after the postal code. The others get postal code and city on one line, with a line end.
    if (t && t->FOrganization == 17) {
        label += FCity + lineEnd;
        if (!FState.isEmpty())
            label += FState + lineEnd;
        return label + FPostalCode;
    }
    return label + FPostalCode + QLatin1Char(' ') + FCity + lineEnd;
}

QString TPlayer::CodeViolationAsString() const
{
    QString text;
    for (const TCodeViolation* cv : *FCodeViolations)
        text += CodeViolationOffenceCode(cv->FCode) + QStringLiteral("\r\n");
    return text;
}

// The order matters. Records that belong to the player go first, then references held by others
// are cleared, then the player leaves the tournament's lists and save queue, and only at the end
// his collection.
void TPlayer::Delete()
{
    TTournament* t = GetTournament();
    SetClub(nullptr);

    DeleteAll(*FRankingEntries);
    DeleteAll(*FPlayerLevelEntries);
    DeleteAll(*FRatingEntries);
    FTPlayerQVR->Delete();
    FTPlayerUTR->Delete();

    DeleteAll(*FPlayerEntryFormItems);
    DeleteAll(*FTournamentMessages);
    DeleteAll(*FCodeViolations);
    DeleteAll(*FPlayerPrizeMoneys);
    DeleteAll(*FWithdrawals);
    DeleteAll(*FMatchWarnings);
    DeleteAll(*FPayments);

    // Works on a copy of the list, because deleting an entry or changing its players may change
    // FEntries during the loop.
    const std::vector<TEntry*> entries = FEntries->Items();
    for (TEntry* entry : entries) {
        // An entry without a second player goes with this one. A pair survives with the partner
        // alone.
        if (!entry->FPlayer2) {
            entry->Delete();
        } else if (entry->FPlayer1 == this) {
            // The partner is remembered first and moves up, so the remaining player is always in
            // the first slot: A and B without A becomes B and nobody.
            TPlayer* partner = entry->FPlayer2;
            entry->SetPlayer1(nullptr);
            entry->SetPlayer1(partner);
            entry->SetPlayer2(nullptr);
            entry->Save();
        } else if (entry->FPlayer2 == this) {
            entry->SetPlayer2(nullptr);
            entry->Save();
        }
    }

    DeleteAll(*FOnlineEntries);
    DeleteAll(*FTeamPlayers);

    TakeAndDeleteAll(*FAvailability);

    if (t) {
        // All four slots are checked before saving, so a replacement is saved once at most, and
        // untouched ones are not written.
        for (TReplacement* r : *t->Replacements) {
            bool cleared = false;
            for (TPlayer** p : {&r->FPlayer1, &r->FPlayer2, &r->FReplacing1, &r->FReplacing2})
                if (*p == this) {
                    *p = nullptr;
                    cleared = true;
                }
            if (cleared)
                r->Save();
        }
        for (TDraw* d : *t->Draws) {
            bool cleared = false;
            for (TPlayer** p : {&d->FRepresentative1, &d->FRepresentative2})
                if (*p == this) {
                    *p = nullptr;
                    cleared = true;
                }
            if (cleared)
                d->Save();
        }
        // Records that point at the player without a back-reference list must not keep a
        // pointer to a freed player.
        for (TNote* note : *t->Notes)
            if (note->FPlayer == this)
                note->FPlayer = nullptr;
        for (TTeamPlayer* tp : *t->TeamPlayers)
            if (tp->FWithDrawalReplacedByPlayer == this)
                tp->FWithDrawalReplacedByPlayer = nullptr;
        for (TOrderOfPlayItem* item : *t->OrderOfPlayItems)
            for (auto& line : item->Players)
                for (TPlayer*& p : line)
                    if (p == this)
                        p = nullptr;
        // Runs backwards because each deletion shifts the later items down by one.
        for (int i = t->PlayerCheckList->Count() - 1; i >= 0; --i)
            if (t->PlayerCheckList->GetItem(i)->FPlayer == this)
                t->PlayerCheckList->Delete(i);
    }
    // A rubber must not keep a deleted player in a slot.
    DetachAll(*FSubMatches, [this](TSubMatch* sm) {
        // Each slot is tested on its own, without else, so that no slot keeps the pointer even if
        // the player stands in several. The rubber is saved once, after all of them.
        if (sm->FTeam1Player1 == this) sm->SetTeam1Player1(nullptr);
        if (sm->FTeam1Player2 == this) sm->SetTeam1Player2(nullptr);
        if (sm->FTeam1Player3 == this) sm->SetTeam1Player3(nullptr);
        if (sm->FTeam2Player1 == this) sm->SetTeam2Player1(nullptr);
        if (sm->FTeam2Player2 == this) sm->SetTeam2Player2(nullptr);
        if (sm->FTeam2Player3 == this) sm->SetTeam2Player3(nullptr);
        sm->Save();
    });

    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        if (FPlayerType == pkPerson) {
            t->PlayersList->Remove(this);
            // A save still waiting in the queue must go, or the commit would write a player who no
            // longer exists. The delete queue takes the ID and not the pointer, since the object
            // may be gone by the commit.
            RemoveAll<TPlayer>(*tr->PlayerListSave, this);
            if (tr->Queues())
                AddIDOnce(tr->PlayerListDelete, FID);
            else
                Fire(t->FOnDeletePlayer, this);
        } else if (FPlayerType == pkTeam) {
            t->TeamsList->Remove(this);
            RemoveAll<TPlayer>(*tr->TeamListSave, this);
            if (tr->Queues())
                AddIDOnce(tr->TeamListDelete, FID);
            else
                Fire(t->FOnDeleteTeam, this);
        }
        // Catches messages that name the player but were not in his own list. It runs backwards
        // because a message may leave this list when it is deleted.
        for (int i = t->TournamentMessages->Count() - 1; i >= 0; --i) {
            TTournamentMessage* m = t->TournamentMessages->GetItem(i);
            if (m->FPlayer == this)
                m->Delete();
        }
    }
    // Must stay the last step: the collection may free the player here, so no member may be used
    // afterwards.
    if (Collection())
        Collection()->Remove(this);
}

int ComparePartnerNames(const TPlayer* a, const TPlayer* b)
{
    const int order = CompareText(RemoveAccents(a->FName), RemoveAccents(b->FName));
    return order != 0 ? order : CompareText(a->FFirstName, b->FFirstName);
}

TPlayer* TPlayers::ItemByID(int id) const
{
    if (id == 0)
        return nullptr;
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        // midpoint rounded half to even, as the search is specified
        const int sum = low + high;
        // A sum of 3 gives 1, which is odd and becomes 2; a sum of 5 gives 2 and stays. The result
        // never passes high, because an odd sum means that low is below high.
        int mid = sum / 2;
        if (sum % 2 != 0 && mid % 2 != 0)
            ++mid;
        TPlayer* p = GetItem(mid);
        if (p->FID == id)
            return p;
        if (id < p->FID)
            high = mid - 1;
        else
            low = mid + 1;
    }
    // The binary search can miss when the IDs are out of order, for instance when a new player,
    // who starts with ID -1, stands behind stored ones. The scan makes the answer reliable, at the
    // price of a full pass for an ID that is not there.
    for (TPlayer* p : *this)
        if (p->FID == id)
            return p;
    return nullptr;
}

TPlayer* TPlayers::ItemByMemberID(const QString& memberID) const
{
    if (Trim(memberID).isEmpty())
        return nullptr;
    TPlayer* found = nullptr;
    // The key is not trimmed, while stored member IDs are, so a key with spaces around it finds
    // nobody.
    const auto filed = FByMemberID.constFind(LowerCase(memberID));
    // Several players can share a member ID, and their order in the hash is that of filing, which
    // changes when one is filed again. Comparing positions returns the first in the collection.
    if (filed != FByMemberID.constEnd())
        for (TPlayer* p : *filed)
            if (SameText(p->FMemberID, memberID) && (!found || p->Index() < found->Index()))
                found = p;
    // The tests run with this check: code that writes the field past the setter shows there, not as a player
    // an import failed to find.
    Q_ASSERT_X(found == ItemWithText(*this, memberID, &TPlayer::FMemberID), "TPlayers::ItemByMemberID",
               "a member ID was written past TPlayer::SetMemberID");
    return found;
}

void TPlayers::FileByMemberID(TPlayer* player)
{
    // The player remembers the key he is filed under, since FMemberID may already hold a new value
    // when he has to be taken out.
    player->FMemberIDKey = LowerCase(player->FMemberID);
    if (!player->FMemberIDKey.isEmpty())
        FByMemberID[player->FMemberIDKey].append(player);
}

void TPlayers::UnfileByMemberID(TPlayer* player)
{
    if (player->FMemberIDKey.isEmpty())
        return;
    const auto filed = FByMemberID.find(player->FMemberIDKey);
    if (filed != FByMemberID.end()) {
        filed->removeOne(player);
        // Dropping an empty list keeps the hash from growing with every member ID that was ever
        // used.
        if (filed->isEmpty())
            FByMemberID.erase(filed);
    }
    player->FMemberIDKey.clear();
}

void TPlayers::MemberIDChanged(TPlayer* player)
{
    // A change of case alone, such as "ab1" to "AB1", leaves the key the same and needs no filing.
    if (player->FMemberIDKey == LowerCase(player->FMemberID))
        return;
    UnfileByMemberID(player);
    FileByMemberID(player);
}

void TPlayers::ItemAdded(TCollectionItem* item)
{
    // The cast is unchecked and relies on this collection holding nothing but TPlayer objects.
    FileByMemberID(static_cast<TPlayer*>(item));
}

void TPlayers::ItemRemoving(TCollectionItem* item)
{
    UnfileByMemberID(static_cast<TPlayer*>(item));
}

void TPlayers::ItemsClearing()
{
    // Has to run while the players still exist. Blank keys tell UnfileByMemberID that there is
    // nothing to take out any more.
    for (TPlayer* p : *this)
        p->FMemberIDKey.clear();
    FByMemberID.clear();
}

TPlayer* TPlayers::ItemByForeignID(const QString& foreignID) const
{
    return ItemWithText(*this, foreignID, &TPlayer::FForeignID);
}

TPlayer* TPlayers::ItemByOnlineEntrantID(int onlineEntrantID) const
{
    if (onlineEntrantID == 0)
        return nullptr;
    for (TPlayer* p : *this)
        if (p->FOnlineEntrantID == onlineEntrantID)
            return p;
    return nullptr;
}

namespace {
bool PlayerHasNames(const TPlayer* p, const QString& name, const QString& firstName, const QString& middleName)
{
    // The middle name counts as well: a search without one does not find a player who has one.
    return SameText(p->FName, name) && SameText(p->FFirstName, firstName) && SameText(p->FMiddleName, middleName);
}
} // namespace

TPlayer* TPlayers::ItemByName(const QString& name, const QString& firstName, const QString& middleName) const
{
    if (Trim(name).isEmpty())
        return nullptr;
    for (TPlayer* p : *this)
        if (PlayerHasNames(p, name, firstName, middleName))
            return p;
    return nullptr;
}

TPlayer* TPlayers::ItemByNameEvent(const QString& name, const QString& firstName, const QString& middleName,
                                   const TEvent* event) const
{
    if (Trim(name).isEmpty() || !event)
        return nullptr;
    // The entry is part of the test, so a namesake who is not in the event is passed over and the
    // search goes on.
    for (TPlayer* p : *this)
        if (PlayerHasNames(p, name, firstName, middleName) && p->FEntries->FindEvent(event))
            return p;
    return nullptr;
}

void TPlayerQVR::Save()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    // Inside a transaction the record waits in its list for the commit; otherwise the event fires
    // at once. Without a global tournament nothing is saved.
    if (t->Transaction()->InTransaction())
        t->Transaction()->PlayerQVRListSave->Add(this);
    else
        Fire(t->FOnSavePlayerQVR, this);
}

void TPlayerQVR::Delete()
{
    // A deleted record must not be written again by the commit.
    if (TTournament* t = ::Tournament) {
        RemoveAll<TPlayerQVR>(*t->Transaction()->PlayerQVRListSave, this);
        Fire(t->FOnDeletePlayerQVR, this);
    }
}

void TPlayerUTR::Save()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    if (t->Transaction()->InTransaction())
        t->Transaction()->PlayerUTRListSave->Add(this);
    else
        Fire(t->FOnSavePlayerUTR, this);
}

void TPlayerUTR::Delete()
{
    // Works as for the other rating record: the pending save is dropped first, so that a later
    // commit does not bring the deleted row back.
    if (TTournament* t = ::Tournament) {
        RemoveAll<TPlayerUTR>(*t->Transaction()->PlayerUTRListSave, this);
        Fire(t->FOnDeletePlayerUTR, this);
    }
}
