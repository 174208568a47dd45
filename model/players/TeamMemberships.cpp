// Team memberships: who plays for which team, in which role and order, and the orders in which a team's
// line-up is shown.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"

using namespace model;

namespace {

// A member plays for the team when its role has bit 1 or bit 4.
constexpr int KPlayingRoleBits = 1 | 4;

// The team on a side of a rubber: the first player of the entry on the row that feeds that side.
const TPlayer* RubberSideTeam(const TSubMatch* rubber, int side)
{
    if (!rubber->FMatch)
        return nullptr;
    const TEntry* entry = side == 1 ? rubber->FMatch->Entry1() : rubber->FMatch->Entry2();
    return entry ? entry->FPlayer1 : nullptr;
}

// A withdrawn flag counts as 1 and an unset one as 0, so an active member against a withdrawn one
// gives 0 - 1 = -1 and sorts first.
int CompareMemberWithdrawn(const TTeamPlayer* a, const TTeamPlayer* b)
{
    return int(a->FWithDrawn) - int(b->FWithDrawn);
}

int MemberPlayOrder(const TTeamPlayer* tp)
{
    // Order 0 means no place was given. Reading it as 9999 puts such members behind the numbered
    // ones: 3 against 0 compares 3 with 9999.
    return tp->FPlayerOrder == 0 ? 9999 : tp->FPlayerOrder;
}

int CompareMemberPlayOrder(const TTeamPlayer* a, const TTeamPlayer* b)
{
    return CompareValues(MemberPlayOrder(a), MemberPlayOrder(b));
}

QString MemberLastName(const TTeamPlayer* tp)
{
    return tp->FPlayer ? tp->FPlayer->FName : QString();
}

QString MemberFirstName(const TTeamPlayer* tp)
{
    return tp->FPlayer ? tp->FPlayer->FFirstName : QString();
}

int CompareMemberGender(const TTeamPlayer* a, const TTeamPlayer* b)
{
    // A membership without a person takes part with gender 0, so the comparison needs no linked
    // person.
    return CompareValues(a->FPlayer ? a->FPlayer->FGender : 0, b->FPlayer ? b->FPlayer->FGender : 0);
}

int MemberSinglesRanking(const TTeamPlayer* tp)
{
    const int ranking = tp->FPlayer ? tp->FPlayer->FRanking1 : 0;
    // A missing person and ranking 0 both become 999999, so unranked members follow ranked ones,
    // where a lower number is better.
    return ranking == 0 ? 999999 : ranking;
}

double MemberSinglesQVR(const TTeamPlayer* tp)
{
    // FTPlayerQVR is read without a test, so a linked person must have one. Zero points are
    // treated like a missing ranking and go last.
    const double qvr = tp->FPlayer ? tp->FPlayer->FTPlayerQVR->FQVRSinglesPoints : 0;
    return qvr == 0 ? 999999 : qvr;
}

// Player order, last name, first name: the last keys of most line-up orders.
int CompareMemberOrderAndName(const TTeamPlayer* a, const TTeamPlayer* b)
{
    return FirstDifference({CompareMemberPlayOrder(a, b), CompareText(MemberLastName(a), MemberLastName(b)),
                            CompareText(MemberFirstName(a), MemberFirstName(b))});
}

} // namespace

TTeamPlayer::TTeamPlayer(TModelCollectionBase* collection)
{
    (void)collection;
    // Role 1 is one of the playing bits, so a new membership counts as a player until SetRole says
    // otherwise.
    FRole = 1;
}

void TTeamPlayer::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveTeamPlayer, this);
}

void TTeamPlayer::Delete()
{
    // The handler still sees the member and the team.
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteTeamPlayer, this);
    // The links are cleared only after the handler has run, and through the setters, which pass
    // the FTeamPlayers list of the person and the team to SetRef. Removal from the collection
    // comes last.
    SetPlayer(nullptr);
    SetTeam(nullptr);
    if (Collection())
        Collection()->Remove(this);
}

void TTeamPlayer::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FTeamPlayers);
}

void TTeamPlayer::SetTeam(TPlayer* value)
{
    // Person and team are both TPlayer objects, so this uses the same FTeamPlayers member as
    // SetPlayer.
    SetRef(this, FTeam, value, &TPlayer::FTeamPlayers);
}

void TTeamPlayer::SetRole(int value)
{
    // A role of 0 is stored as 1, a playing role; other values are kept as given, so role 2 makes
    // IsPlayer false.
    FRole = value == 0 ? 1 : value;
}

TTeamPlayer* TTeamPlayers::Add()
{
    TTeamPlayer* item = TModelCollection::Add();
    // The counter holds the last number given out: at 4, the new member gets 5 and the counter
    // stays at 5.
    item->FItemID = ++FNextItemID;
    return item;
}

TTeamPlayer* TTeamPlayers::ItemByID(int id) const
{
    // 0 stands for no membership, so it is answered without a search.
    if (id == 0)
        return nullptr;
    for (TTeamPlayer* tp : *this)
        if (tp->FItemID == id)
            return tp;
    return nullptr;
}

bool TTeamPlayer::IsPlayer() const
{
    return (FRole & KPlayingRoleBits) != 0;
}

// A membership must stay while its person is set in a rubber for this same team. Without a
// tournament or a person there is nothing to check.
bool TTeamPlayer::CanDelete() const
{
    const TTournament* t = GetTournament();
    if (!t || !FPlayer)
        return true;
    for (const TSubMatch* rubber : *t->SubMatches) {
        const bool onSide1 = rubber->FTeam1Player1 == FPlayer || rubber->FTeam1Player2 == FPlayer;
        const bool onSide2 = rubber->FTeam2Player1 == FPlayer || rubber->FTeam2Player2 == FPlayer;
        // Being in the rubber is not enough: the person may have played it for another team, so
        // the team on that side must match too.
        if ((onSide1 && RubberSideTeam(rubber, 1) == FTeam) || (onSide2 && RubberSideTeam(rubber, 2) == FTeam))
            return false;
    }
    return true;
}

TTeamPlayer* TTeamPlayers::ItemByTeamPlayer(const TPlayer* team, const TPlayer* player) const
{
    // Both links must match. Null arguments are compared as they are, unlike in FindPlayer and
    // FindTeam, which return null for them.
    for (TTeamPlayer* tp : *this)
        if (tp->FPlayer == player && tp->FTeam == team)
            return tp;
    return nullptr;
}

namespace {
// The first membership whose person (or team) is the one given; none for none.
TTeamPlayer* FirstMembershipOf(const TTeamPlayerList& list, TPlayer* TTeamPlayer::*partner, const TPlayer* who)
{
    if (!who)
        return nullptr;
    // With duplicates, the earliest in the list's current order wins, so sorting can change the
    // result.
    for (TTeamPlayer* tp : list)
        if (tp->*partner == who)
            return tp;
    return nullptr;
}
} // namespace

TTeamPlayer* TTeamPlayerList::FindPlayer(const TPlayer* player) const
{
    return FirstMembershipOf(*this, &TTeamPlayer::FPlayer, player);
}

TTeamPlayer* TTeamPlayerList::FindTeam(const TPlayer* team) const
{
    return FirstMembershipOf(*this, &TTeamPlayer::FTeam, team);
}

int TTeamPlayerList::PlayerCount() const
{
    int count = 0;
    // Only the role decides; withdrawn members with a playing role are counted too.
    for (const TTeamPlayer* tp : *this)
        if (tp->IsPlayer())
            ++count;
    return count;
}

void TTeamPlayerList::SortName()
{
    ExchangeSort([](const TTeamPlayer* a, const TTeamPlayer* b) {
        return CompareText(MemberLastName(a), MemberLastName(b));
    });
}

void TTeamPlayerList::SortPlayerOrder()
{
    ExchangeSort([](const TTeamPlayer* a, const TTeamPlayer* b) {
        // Withdrawal outranks the player order: a withdrawn member with order 1 comes after an
        // active one with order 8.
        return FirstDifference({CompareMemberWithdrawn(a, b), CompareMemberOrderAndName(a, b)});
    });
}

void TTeamPlayerList::SortPlayerRankOrder()
{
    ExchangeSort([](const TTeamPlayer* a, const TTeamPlayer* b) {
        // Equal rankings, including two unranked members at 999999, are settled by player order
        // and then names.
        return FirstDifference({CompareMemberWithdrawn(a, b),
                                CompareValues(MemberSinglesRanking(a), MemberSinglesRanking(b)),
                                CompareMemberOrderAndName(a, b)});
    });
}

void TTeamPlayerList::SortPlayerQVROrder()
{
    ExchangeSort([](const TTeamPlayer* a, const TTeamPlayer* b) {
        return FirstDifference({CompareMemberWithdrawn(a, b), CompareValues(MemberSinglesQVR(a), MemberSinglesQVR(b)),
                                CompareMemberOrderAndName(a, b)});
    });
}

void TTeamPlayerList::SortGenderPlayerOrder(const TEvent* event)
{
    // In an event open to any gender, or a quad event, the line-up is not split by gender.
    const bool byGender = !event || (event->FGender != gdAnyGender && event->FGender != gdQuad);
    // Without an event the line-up is split by gender. When it is not split, the first key is 0
    // and the player order decides. Withdrawn members are not moved to the end here.
    ExchangeSort([byGender](const TTeamPlayer* a, const TTeamPlayer* b) {
        return FirstDifference({byGender ? CompareMemberGender(a, b) : 0, CompareMemberOrderAndName(a, b)});
    });
}

void TTeamPlayerList::SortGenderRankingOrder()
{
    ExchangeSort([](const TTeamPlayer* a, const TTeamPlayer* b) {
        // There is no further key, so members of the same gender and ranking compare as equal.
        return FirstDifference({CompareMemberGender(a, b),
                                CompareValues(MemberSinglesRanking(a), MemberSinglesRanking(b))});
    });
}
