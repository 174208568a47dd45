/*
 * Writes a downloaded ranking into the open tournament. WriteDownloadedRanking runs a TDownloadRun
 * inside RunImportTransaction; the children of the result node are categories, and their GROUP
 * children are the ranked rows. With UseRankingCategories a row becomes a ranking entry of the
 * matching tournament category; otherwise the organisation's rule from a table sets ranking fields
 * on the player, and the run saves them. Recent form takes a separate path that changes entries
 * instead. A category must be read, then adjusted, then looked up, because each step works on the
 * values left by the one before. Nearly all of it reads the global Tournament, which has to be
 * open.
 */
#include "exchange/imports/ranking/RankingDownload.h"

#include "exchange/imports/ImportTransaction.h"
#include "exchange/imports/ranking/RankingSheet.h"
#include "foundation/OrvaneXML.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "platform/rtl/DateTime.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ranking_download {
const QString GroupKind = QStringLiteral("GROUP");

// A null node gives an empty list, so callers can loop over the result without a check. The list
// holds plain pointers to the nodes; nothing here frees them.
QList<TXMLNode*> Children(TXMLNode* node)
{
    QList<TXMLNode*> nodes;
    if (node)
        for (int i = 0; i < node->Nodes().Count(); ++i)
            nodes << node->Nodes().Items(i);
    return nodes;
}

QList<TXMLNode*> GroupChildren(TXMLNode* node)
{
    QList<TXMLNode*> nodes;
    for (TXMLNode* child : Children(node))
        if (child->Name().compare(GroupKind, Qt::CaseInsensitive) == 0)
            nodes << child;
    return nodes;
}

// With no tournament open this gives 0, which matches no case in AdjustDownloadedCategory and so
// leaves the category as it was read.
int DownloadOrganization()
{
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

bool IsMixedGameType(int gameType)
{
    return gameType == 3 || gameType == 101 || gameType == 102;
}

// The player fields of the rules.
void R1(TPlayer* p, const TDownloadedRank& r)
{
    // R1, R2 and R3 only set fields. ProcessCategory saves P1 after the rule has run, and P2 only
    // when the rule returned true.
    p->FRanking1 = r.Rank;
    p->FPoints1 = r.Points;
}
void R2(TPlayer* p, const TDownloadedRank& r)
{
    p->FRanking2 = r.Rank;
    p->FPoints2 = r.Points;
}
void R3(TPlayer* p, const TDownloadedRank& r)
{
    p->FRanking3 = r.Rank;
    p->FPoints3 = r.Points;
}
// Only the rank is kept, not the points, and only for the four maximum ages tested: 14 is written,
// 13 or 15 is ignored. The pointer from RankingField is used without a check, so the test has to
// come first.
void JuniorByMaxAge(const TDownloadedRank& r)
{
    const int age = r.Category.MaxAge;
    if (age == 12 || age == 14 || age == 16 || age == 18)
        *RankingField(*r.P1, age) = r.Rank;
}
// Takes minimum ages in steps of five from 35 up to highest: 40 is written, 30 and 42 are ignored.
// Like the junior variant it stores the rank without the points.
void SeniorByMinAge(const TDownloadedRank& r, int highest = 80)
{
    const int age = r.Category.MinAge;
    if (age >= 35 && age <= highest && age % 5 == 0)
        *RankingField(*r.P1, age) = r.Rank;
}
bool BothAgesZero(const TDownloadedRank& r)
{
    return r.Category.MinAge == 0 && r.Category.MaxAge == 0;
}

// The entry of P1 alone (no partner) or of exactly the pair, in an event of the maximum age when one is asked.
bool HasEntry(const TPlayer* p1, const TPlayer* p2, int maxAge = -1)
{
    // A maxAge of -1 accepts events of every age, while 0 is a real value: it accepts only events
    // whose own maximum age is 0.
    if (!p1 || !p1->FEntries)
        return false;
    for (const TEntry* e : *p1->FEntries) {
        if (!e || !e->FEvent || (maxAge >= 0 && e->FEvent->FMaxAge != maxAge))
            continue;
        if (!p2 && !e->FEvent->IsDoubles() && e->FPlayer1 == p1)
            return true;
        // The entry may hold the two players in either order, so both are compared.
        if (p2 && e->FEvent->IsDoubles() &&
            ((e->FPlayer1 == p1 && e->FPlayer2 == p2) || (e->FPlayer1 == p2 && e->FPlayer2 == p1)))
            return true;
    }
    return false;
}

// Doubles by gender: mixed in the third field, the others in the second; each copied to the partner.
bool PairByGender(const TDownloadedRank& r, bool copyToPartner)
{
    const bool mixed = r.Category.Gender == 3;
    mixed ? R3(r.P1, r) : R2(r.P1, r);
    // False tells the caller that the partner was left alone and needs no saving; true is returned
    // only after P2 was found and written.
    if (!copyToPartner || !r.P2)
        return false;
    mixed ? R3(r.P2, r) : R2(r.P2, r);
    return true;
}

// The same rank and points go into the first and second fields whatever the game type, so a later
// row for the same player overwrites an earlier one.
bool RuleSinglesAndDoubles(const TDownloadedRank& r)
{
    R1(r.P1, r);
    R2(r.P1, r);
    return false;
}
// The ages decide where the rank goes. 0/0 fills the first and second fields, 0/14 the field for
// age 14, and 35/0 the first or second field by game type, not a field for age 35.
bool Rule26(const TDownloadedRank& r)
{
    const TDownloadedCategory& c = r.Category;
    if (BothAgesZero(r)) {
        R1(r.P1, r);
        R2(r.P1, r);
    } else if (c.MinAge == 0 && c.MaxAge > 0) {
        JuniorByMaxAge(r);
    } else if (c.MinAge >= 1) {
        if (c.GameType == 1)
            R1(r.P1, r);
        else if (c.GameType == 2)
            R2(r.P1, r);
    }
    return false;
}
bool Rule67(const TDownloadedRank& r)
{
    if (BothAgesZero(r)) {
        R1(r.P1, r);
        R2(r.P1, r);
    } else if (r.Category.MaxAge > 0) {
        // The minimum age is not looked at here. A category with only a minimum age, such as 40/0,
        // writes nothing.
        JuniorByMaxAge(r);
    }
    return false;
}
bool Rule31(const TDownloadedRank& r)
{
    // The downloaded rank has to be stored first, since the protected rank is compared with it.
    // Rank 40 with protected rank 25 gives 25 in both fields; protected rank 60 leaves 40. The
    // points stay as downloaded either way.
    R1(r.P1, r);
    R2(r.P1, r);
    // A protected rank keeps a player who could not play at his former place.
    if (r.ProtectedRank != 0 && r.ProtectedRank < r.P1->FRanking1)
        r.P1->FRanking1 = r.P1->FRanking2 = r.ProtectedRank;
    return false;
}
bool RuleByGameTypeWithMixed(const TDownloadedRank& r)
{
    const int gameType = r.Category.GameType;
    if (gameType == 1)
        R1(r.P1, r);
    else if (gameType == 2)
        R2(r.P1, r);
    else if (IsMixedGameType(gameType))
        R3(r.P1, r);
    return false;
}
// Categories with a minimum age are dropped, so that they cannot overwrite the general fields.
bool Rule42(const TDownloadedRank& r)
{
    if (r.Category.MinAge == 0)
        RuleByGameTypeWithMixed(r);
    return false;
}
// Only P1 is written. For doubles the gender picks the field: gender 3 goes to the third, the
// others to the second.
bool RuleByGameTypeAndGender(const TDownloadedRank& r)
{
    if (r.Category.GameType == 1)
        R1(r.P1, r);
    else if (r.Category.GameType == 2)
        PairByGender(r, false);
    return false;
}
// Up to maximum age 20 a rank counts only when the player, or exactly this pair, is entered in an
// event with the same maximum age. A rank for 0/17 is therefore ignored for a player entered only
// in a 0/19 event.
bool Rule34(const TDownloadedRank& r)
{
    const TDownloadedCategory& c = r.Category;
    bool partner = false;
    if (c.MaxAge >= 0 && c.MaxAge <= 20) {
        if (c.GameType == 1 && HasEntry(r.P1, nullptr, c.MaxAge))
            R1(r.P1, r);
        else if (c.GameType == 2 && r.P2 && HasEntry(r.P1, r.P2, c.MaxAge))
            partner = PairByGender(r, true);
    }
    // This runs whatever the branch above did, so the partner flag is held back and returned
    // afterwards. An entry in the tournament is not needed for the senior fields.
    SeniorByMinAge(r);
    return partner;
}
// A junior ranking is written without looking at entries and for P1 alone. Any other ranking needs
// a matching singles entry, or an entry of exactly this pair, and then fills the partner too.
bool Rule24(const TDownloadedRank& r)
{
    if (r.JuniorRanking)
        return RuleByGameTypeAndGender(r);
    if (r.Category.GameType == 1 && HasEntry(r.P1, nullptr))
        R1(r.P1, r);
    else if (r.Category.GameType == 2 && r.P2 && HasEntry(r.P1, r.P2))
        return PairByGender(r, true);
    return false;
}
bool Rule72(const TDownloadedRank& r)
{
    if (r.Category.GameType == 0)
        RuleSinglesAndDoubles(r);
    return false;
}
bool Rule70(const TDownloadedRank& r)
{
    if (r.Category.GameType == 1)
        RuleSinglesAndDoubles(r);
    return false;
}
// A category with both ages 0 sets only the first rank; the points and the second field keep their
// values. The senior ages end at 75 here, so 80 is ignored.
bool Rule118(const TDownloadedRank& r)
{
    JuniorByMaxAge(r);
    SeniorByMinAge(r, 75);
    if (BothAgesZero(r))
        r.P1->FRanking1 = r.Rank;
    return false;
}
bool Rule25(const TDownloadedRank& r)
{
    if (r.Category.GameType == 1)
        R1(r.P1, r);
    else if (r.Category.GameType == 2)
        R2(r.P1, r);
    return false;
}
// Senior ages are taken from singles only, junior ages from every game type. The general fields
// are touched only when both ages are 0.
bool Rule54(const TDownloadedRank& r)
{
    JuniorByMaxAge(r);
    if (r.Category.GameType == 1)
        SeniorByMinAge(r);
    if (BothAgesZero(r))
        RuleByGameTypeAndGender(r);
    return false;
}
// Finds the player's rating record of type 1 or adds one. A new record is not saved here: the
// callers fill in their values and then call Save.
TRatingEntry* RatingRecord(TPlayer* p)
{
    TRatingEntry* rating = p->FRatingEntries->FindRatingType(1);
    if (!rating) {
        rating = ::Tournament->RatingEntries->Add();
        rating->SetPlayer(p);
        rating->FRatingType = 1;
    }
    return rating;
}
bool Rule89(const TDownloadedRank& r)
{
    if (r.Category.GameType != 1)
        return false;
    R1(r.P1, r);
    R2(r.P1, r);
    R3(r.P1, r);
    // The points also become all three ratings. The rating record is saved here because
    // ProcessCategory saves only the players.
    TRatingEntry* rating = RatingRecord(r.P1);
    rating->FRating1 = rating->FRating2 = rating->FRating3 = r.Points;
    rating->Save();
    return false;
}
bool Rule63(const TDownloadedRank& r)
{
    if (r.Category.GameType == 1 && r.Category.LevelID == -1)
        R1(r.P1, r);
    return false;
}

// A ranking entry of the category for the player, made when missing.
void WriteCategoryEntry(TPlayer* p, TRankingCategory* category, int rank, double points)
{
    TRankingEntry* entry = p->FRankingEntries->FindCategory(category);
    // Reusing an entry that is found keeps a repeated row from adding a second one for the same
    // category; the later rank and points win.
    if (!entry) {
        entry = ::Tournament->RankingEntries->Add();
        entry->SetPlayer(p);
        entry->SetRankingCategory(category);
    }
    entry->FRank = rank;
    entry->FPoints = points;
    entry->Save();
}

// An empty member id gives null without a lookup, so a singles row with no P2MemberID cannot pick
// up a player whose own id is blank.
TPlayer* PlayerOf(const TOrvaneXml& reply, TXMLNode* row, const QString& item)
{
    const QString memberID = reply.GetItemAsString(row, item);
    return memberID.isEmpty() ? nullptr : ::Tournament->Players->ItemByMemberID(memberID);
}

// Holds references to the download and the feedback, so both must outlive the run. Each feedback
// callback may be left unset.
struct TDownloadRun {
    const TRankingDownload& D;
    const TDownloadFeedback& F;
    void Mark(int line, bool done) const
    {
        if (F.Mark)
            F.Mark(line, done);
    }
    void Current(int position, int maximum) const
    {
        if (F.Current)
            F.Current(position, maximum);
    }
    void Total(int position) const
    {
        if (F.Total)
            F.Total(position);
    }

    // With ranking categories only the entries of the categories passed in are deleted, and other
    // rankings stay. Without them the rankings of every player in D.Players are cleared, whatever
    // the download contains.
    void Reset(const QList<TRankingCategory*>& categories) const
    {
        TTournament& t = *::Tournament;
        if (UseRankingCategories) {
            // Counting down keeps the indexes still to be visited valid when a deletion shortens
            // the list.
            for (int i = t.RankingEntries->Count() - 1; i >= 0; --i) {
                TRankingEntry* e = t.RankingEntries->GetItem(i);
                if (categories.contains(e->FRankingCategory))
                    e->Delete();
            }
            return;
        }
        for (int i = 0; i < D.Players.size(); ++i) {
            ClearPlayerRankings(*D.Players[i]);
            D.Players[i]->Save();
            Current(i + 1, int(D.Players.size()));
        }
    }

    void ProcessCategory(TXMLNode* node) const
    {
        const TOrvaneXml& x = *D.Reply;
        TTournament& t = *::Tournament;
        TDownloadedCategory c = ReadDownloadedCategory(x, node);
        AdjustDownloadedCategory(c);
        TRankingCategory* category = FindDownloadedCategory(c);
        // Without a matching category there is nowhere to store the rows, so the whole node is
        // passed over. In the other mode a missing category does not matter, because the rules
        // write to the player.
        if (UseRankingCategories && !category)
            return;
        const QList<TXMLNode*> rows = GroupChildren(node);
        const int organization = t.FOrganization;
        // Here the length of the general list is also stored on the events of the same game type
        // and gender. Category gender 1 matches event genders 1 and 4, and 2 matches 2 and 5. All
        // rows count, including those of players who are not in this tournament: 250 rows give
        // 250.
        if (organization == 26 && c.MinAge == 0 && c.MaxAge == 0)
            for (TEvent* event : *t.Events) {
                const bool gender = (c.Gender == 1 && (event->FGender == 1 || event->FGender == 4)) ||
                                    (c.Gender == 2 && (event->FGender == 2 || event->FGender == 5)) ||
                                    (c.Gender == 3 && event->FGender == 3);
                if (event->FEventType == c.GameType && gender) {
                    event->FNumRanked = int(rows.size());
                    event->Save();
                }
            }
        for (int i = 0; i < rows.size(); ++i) {
            TXMLNode* row = rows[i];
            TDownloadedRank r;
            r.Category = c;
            r.P1 = PlayerOf(x, row, QStringLiteral("P1MemberID"));
            r.P2 = PlayerOf(x, row, QStringLiteral("P2MemberID"));
            r.Rank = x.GetItemAsInteger(row, QStringLiteral("Rank"));
            r.Points = x.GetItemAsFloat(row, QStringLiteral("Points"));
            r.ProtectedRank = x.GetItemAsInteger(row, QStringLiteral("ProtectedRank"));
            r.JuniorRanking = IsJuniorRankingCode(D.RankingCode);
            // A row is used only when its first player is in the tournament; a known second player
            // alone is not enough.
            if (r.P1) {
                if (UseRankingCategories)
                    WriteCategoryRow(x, row, category, r);
                else {
                    const bool partner = ApplyOrganizationRankingRule(organization, r);
                    r.P1->Save();
                    if (partner)
                        r.P2->Save();
                }
            }
            // Stands outside the test above so that the progress also moves on for skipped rows
            // and reaches its maximum.
            Current(i + 1, int(rows.size()));
        }
    }

    // Needs a category and a P1 that are not null; ProcessCategory has checked both before the
    // call.
    void WriteCategoryRow(const TOrvaneXml& x, TXMLNode* row, TRankingCategory* category,
                          const TDownloadedRank& r) const
    {
        // Tests the ids in the reply rather than the players found. A pair whose partner is not in
        // this tournament is thus still seen as a pair and dropped, instead of ranking P1 alone.
        const bool pairRow = !x.GetItemAsString(row, QStringLiteral("P1MemberID")).isEmpty() &&
                             !x.GetItemAsString(row, QStringLiteral("P2MemberID")).isEmpty();
        if (category->IsDoubles() && pairRow) {
            // A pair is ranked only when it plays together here.
            if (!r.P2 || !HasEntry(r.P1, r.P2))
                return;
            WriteCategoryEntry(r.P1, category, r.Rank, r.Points);
            WriteCategoryEntry(r.P2, category, r.Rank, r.Points);
            return;
        }
        WriteCategoryEntry(r.P1, category, r.Rank, r.Points);
        const double ratingValue = x.GetItemAsFloat(row, QStringLiteral("Rating"));
        // A rating of 0 counts as not given and leaves the stored rating alone. Doubles go to the
        // second rating, everything else to the first.
        if (::Tournament->FOrganization == 64 && ratingValue != 0) {
            TRatingEntry* rating = RatingRecord(r.P1);
            (category->IsDoubles() ? rating->FRating2 : rating->FRating1) = ratingValue;
            rating->Save();
        }
    }

    void RecentForm(const QList<TXMLNode*>& nodes) const
    {
        TTournament& t = *::Tournament;
        const int first = D.Reset ? 1 : 0;
        // The reset covers every entry of the tournament, not just the age groups in the download,
        // and saves only those that change.
        if (D.Reset) {
            Mark(0, false);
            for (TEntry* e : *t.Entries)
                if (e->FRecentForm != 0) {
                    e->FRecentForm = 0;
                    e->Save();
                }
            Mark(0, true);
        }
        for (int n = 0; n < nodes.size(); ++n) {
            Mark(first + n, false);
            const TDownloadedCategory c = ReadDownloadedCategory(*D.Reply, nodes[n]);
            // Only singles with a maximum age of 8, 9 or 10 carry recent form. Other categories
            // are still marked as done, so the step list runs to its end.
            if (c.GameType == 1 && (c.MaxAge == 8 || c.MaxAge == 9 || c.MaxAge == 10)) {
                const QList<TXMLNode*> rows = GroupChildren(nodes[n]);
                for (int i = 0; i < rows.size(); ++i) {
                    if (TPlayer* p = PlayerOf(*D.Reply, rows[i], QStringLiteral("P1MemberID")))
                        for (TEntry* e : *p->FEntries)
                            if (e->FEvent && e->FEvent->FEventType == 1 && e->FEvent->FMaxAge == c.MaxAge) {
                                // The field takes a whole number, so the points are rounded, not
                                // cut off: 12.7 becomes 13.
                                e->FRecentForm =
                                    int(std::nearbyint(D.Reply->GetItemAsFloat(rows[i], QStringLiteral("Points"))));
                                e->Save();
                                // Only the player's first matching singles entry gets the value.
                                break;
                            }
                    Current(i + 1, int(rows.size()));
                }
            }
            Mark(first + n, true);
            Total(n + 1);
        }
    }

    void Run() const
    {
        const QList<TXMLNode*> nodes = Children(D.Result);
        if (IsRecentFormRankingCode(D.RankingCode)) {
            RecentForm(nodes);
            return;
        }
        const int first = D.Reset ? 1 : 0;
        // The reset has to run once, before the first category is written. Done per category,
        // clearing the players would wipe the ranks just written from the categories before.
        if (D.Reset) {
            Mark(0, false);
            QList<TRankingCategory*> categories;
            for (TXMLNode* node : nodes)
                if (TRankingCategory* c = MatchingRankingCategory(ReadDownloadedCategory(*D.Reply, node)))
                    categories << c;
            Reset(categories);
            Mark(0, true);
        }
        for (int n = 0; n < nodes.size(); ++n) {
            Mark(first + n, false);
            ProcessCategory(nodes[n]);
            Mark(first + n, true);
            Total(n + 1);
        }
        ::Tournament->Transaction()->PlayerListType = pltRanking;
    }
};
} // namespace ranking_download

using namespace ranking_download;

bool IsJuniorRankingCode(const QString& code)
{
    return code.compare(QLatin1String(JuniorRankingCode), Qt::CaseInsensitive) == 0;
}

bool IsRecentFormRankingCode(const QString& code)
{
    return code.compare(QLatin1String(RecentFormRankingCode), Qt::CaseInsensitive) == 0;
}

// Gives year, week and date, with the week not padded: week 7 ends in "-7", not "-07". The month
// name is English whatever the system's language.
QString PublicationCaption(const TOrvaneXml& reply, TXMLNode* publication)
{
    const TDateTime date = reply.GetItemAsDateTime(publication, QStringLiteral("PublicationDate"));
    const QDate day = DateTimeToQDate(date);
    return QStringLiteral("%1-%2 (%3)")
        .arg(reply.GetItemAsInteger(publication, QStringLiteral("YearNr")))
        .arg(reply.GetItemAsInteger(publication, QStringLiteral("WeekNr")))
        .arg(QLocale(QLocale::English).toString(day, QStringLiteral("dd MMM yy")));
}

// A game type given by the reply is kept; only 0 is replaced, and only by 1. With doubles ranking
// switched off, 0 with ages 0/0 becomes 1; with both doubles settings on it stays 0, except for
// organisation -27.
int DefaultRankingGameType(int gameType, int minAge, int maxAge)
{
    if (gameType != 0)
        return gameType;
    const TTournament* t = ::Tournament;
    if (!t)
        return gameType;
    if (t->FOrganization == -27 || (!t->FUseDoublesRanking && minAge == 0 && maxAge == 0) ||
        (!t->FUseJuniorDoublesRanking && maxAge <= 21))
        return 1;
    return gameType;
}

TDownloadedCategory ReadDownloadedCategory(const TOrvaneXml& x, TXMLNode* node)
{
    TDownloadedCategory c;
    c.Gender = x.GetItemAsInteger(node, QStringLiteral("GenderID"));
    c.GameType = x.GetItemAsInteger(node, QStringLiteral("GameTypeID"));
    c.MinAge = x.GetItemAsInteger(node, QStringLiteral("Min_Age"));
    c.MaxAge = x.GetItemAsInteger(node, QStringLiteral("Max_Age"));
    c.LevelID = x.GetItemAsInteger(node, QStringLiteral("LevelID"));
    c.ParaClassID = x.GetItemAsInteger(node, QStringLiteral("ParaClassID"));
    const TTournament* t = ::Tournament;
    if (!t)
        return c;
    // For this organisation level id 1 counts as no level in the lookup. LevelID itself keeps the
    // 1, so a rule that tests the id still sees it.
    const bool noLevel = t->FOrganization == 72 && c.LevelID == 1;
    c.Level = noLevel ? nullptr : t->PlayerLevels->ItemByID(c.LevelID);
    c.ParaClass = t->ParaClasses->ItemByID(c.ParaClassID);
    // Depends on both ages, so it has to follow their reading.
    c.GameType = DefaultRankingGameType(c.GameType, c.MinAge, c.MaxAge);
    return c;
}

// A single lookup with the values as given, without the age fallbacks of FindDownloadedCategory.
TRankingCategory* MatchingRankingCategory(const TDownloadedCategory& c)
{
    return ::Tournament->RankingCategories->FindCategory(c.Gender, c.GameType, c.MinAge, c.MaxAge, 0, 0, c.Level,
                                                         c.ParaClass);
}

// Brings the reply's values into the form the tournament's categories use, so it must run before
// the lookup and the rules. For organisation 42, game type 101 becomes gender 3 with game type 2;
// for 131, ages 13/14 become 0/14; for 98, a maximum age of 100 becomes 0.
void AdjustDownloadedCategory(TDownloadedCategory& c)
{
    switch (DownloadOrganization()) {
    case 17:
        if (c.MinAge > 30 && c.GameType == 2)
            c.GameType = 1;
        break;
    case 14:
    case 16:
    case 18:
    case 27:
    case 30:
    case 42:
    case 128:
        if (IsMixedGameType(c.GameType)) {
            c.Gender = 3;
            c.GameType = 2;
        }
        break;
    case 97:
        if (IsMixedGameType(c.GameType)) {
            c.Gender = 3;
            c.GameType = 2;
        }
        if (c.MaxAge == 16)
            c.MaxAge = 0;
        break;
    case 131:
        if (c.MaxAge < 20)
            c.MinAge = 0;
        break;
    case 98:
        if (c.MaxAge == 100)
            c.MaxAge = 0;
        break;
    default:
        break;
    }
}

TRankingCategory* FindDownloadedCategory(const TDownloadedCategory& c)
{
    const TRankingCategories& categories = *::Tournament->RankingCategories;
    const auto find = [&](int minAge, int maxAge) {
        return categories.FindCategoryExact(c.Gender, c.GameType, minAge, maxAge, 0, 0, c.Level, c.ParaClass);
    };
    TRankingCategory* category = find(c.MinAge, c.MaxAge);
    // An exact match is the only one accepted outside badminton; the looser searches below are for
    // that sport alone.
    if (category || ::Tournament->FSport != spBadminton)
        return category;
    // The order sets the preference. For 13/15 the tries after the exact one are 13/14 and then
    // 0/15.
    if (c.MaxAge < 20) {
        category = find(c.MinAge, c.MaxAge - 1);
        if (!category)
            category = find(0, c.MaxAge);
    }
    // Drops the upper age of a senior category: 35/39 that is not found as such is looked up as
    // 35/0.
    if (!category && c.MinAge > 29)
        category = find(c.MinAge, 0);
    return category;
}

// Built once, on the first call. The first row naming an organisation wins, so a number should
// stand in one row only.
const std::vector<TOrganizationRankingRule>& OrganizationRankingRules()
{
    static const std::vector<TOrganizationRankingRule> rules = {
        {{83, 102, 126, 141}, RuleSinglesAndDoubles},
        {{26}, Rule26},
        {{67}, Rule67},
        {{31}, Rule31},
        {{42, 14}, Rule42},
        {{60, 33, 2, 13}, RuleByGameTypeAndGender},
        {{34}, Rule34},
        {{24}, Rule24},
        {{72}, Rule72},
        {{70}, Rule70},
        {{118}, Rule118},
        {{25}, Rule25},
        {{54}, Rule54},
        {{89}, Rule89},
        {{65}, RuleByGameTypeWithMixed},
        {{63}, Rule63},
    };
    return rules;
}

// True means that the partner was changed and needs saving, not that a rule was found. An
// organisation without a rule gives false and leaves the player as he was. The rules use P1
// unchecked, so the test here protects them.
bool ApplyOrganizationRankingRule(int organization, const TDownloadedRank& row)
{
    if (!row.P1)
        return false;
    for (const TOrganizationRankingRule& rule : OrganizationRankingRules())
        if (std::find(rule.Organizations.begin(), rule.Organizations.end(), organization) != rule.Organizations.end())
            return rule.Write(row);
    return false;
}

// The order must match the line numbers passed to Mark. With a reset and three categories the
// lines are 0 for the reset and 1 to 3 for the categories.
QStringList DownloadStepLines(const TOrvaneXml& reply, TXMLNode* result, bool reset)
{
    QStringList lines;
    if (reset)
        lines << QStringLiteral("Reset existing rankings");
    for (TXMLNode* node : Children(result))
        lines << reply.GetItemAsString(node, QStringLiteral("Name"));
    return lines;
}

// False without a reply or an open tournament, before anything is written; otherwise the result is
// that of RunImportTransaction. The reset and all categories share one transaction.
bool WriteDownloadedRanking(const TRankingDownload& download, const TDownloadFeedback& feedback)
{
    if (!download.Reply || !::Tournament)
        return false;
    const TDownloadRun run{download, feedback};
    return RunImportTransaction([&run] { run.Run(); });
}
