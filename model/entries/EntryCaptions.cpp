// The pair values of an entry (countries, states, clubs, member IDs) and its element of the draw feed.
#include "model/OrvaneTournament.h"

#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "platform/rtl/StringList.h"

namespace {

// Player 1's value, then "/" and player 2's when that one is set and not the same.
QString JoinPairValue(const TEntry* entry, QString (*value)(const TPlayer*))
{
    // An absent player counts as an empty value. GER and GER give GER, GER and FRA give GER/FRA,
    // and an empty first value with FRA gives /FRA, so the slash still marks the value as player
    // 2's.
    QString result = entry->FPlayer1 ? value(entry->FPlayer1) : QString();
    const QString second = entry->FPlayer2 ? value(entry->FPlayer2) : QString();
    if (!second.isEmpty() && second != result)
        result += QLatin1Char('/') + second;
    return result;
}

// The three readers below are passed to JoinPairValue as function pointers and dereference p
// unchecked; it calls them only for players that are set.
QString PairCountryCode(const TPlayer* p)
{
    return p->FCountry ? p->FCountry->FCode : QString();
}

QString PairState(const TPlayer* p)
{
    return p->FState;
}

QString PairClubName(const TPlayer* p)
{
    return p->FClub ? p->FClub->FName : QString();
}

// With no player the three attributes are still passed on, each with an empty value.
void AppendFeedPlayer(QString& line, const TPlayer* player, QStringView name, QStringView shortName,
                      QStringView memberID)
{
    AppendFeedAttribute(line, name, player ? player->FormatName() : QString());
    AppendFeedAttribute(line, shortName, player ? player->InitialName() : QString());
    AppendFeedAttribute(line, memberID, player ? player->FMemberID : QString());
}

} // namespace

QString TEntry::CountryCode() const
{
    return JoinPairValue(this, PairCountryCode);
}

QString TEntry::StateCode() const
{
    return JoinPairValue(this, PairState);
}

QString TEntry::Club() const
{
    return JoinPairValue(this, PairClubName);
}

// Doesn't go through JoinPairValue because equal IDs are not merged here: 12 and 12 give 12/12.
QString TEntry::MemberID() const
{
    QString result = FPlayer1 ? FPlayer1->FMemberID : QString();
    if (FPlayer2 && !FPlayer2->FMemberID.isEmpty())
        result += QLatin1Char('/') + FPlayer2->FMemberID;
    return result;
}

void TEntry::DrawXML(TStringList* list) const
{
    QString line = QStringLiteral("    <ENTRY ID=\"%1\"").arg(FID);
    // Seed and status belong to the stage, so an entry with no main draw record gets neither
    // attribute.
    if (const TStageEntry* se = FStageEntries->FindStageType(stMainDraw)) {
        AppendFeedAttribute(line, u"SEED", se->Seed());
        if (se->FStatus != 0)
            AppendFeedAttribute(line, u"STATUS", EntryStatusName(se->FStatus));
    }
    // The rank is player 1's alone, even for a pair, and 0 means unranked and is left out.
    if (FPlayer1) {
        const int rank = FPlayer1->EventRanking(FEvent);
        if (rank != 0)
            AppendFeedAttribute(line, u"RANK", QString::number(rank));
    }
    AppendFeedPlayer(line, FPlayer1, u"NAME1", u"SHORTNAME1", u"MEMBERID1");
    AppendFeedPlayer(line, FPlayer2, u"NAME2", u"SHORTNAME2", u"MEMBERID2");
    // Shared by the two loops below, which put both clubs ahead of the countries; either slot may
    // be null.
    const TPlayer* players[2] = {FPlayer1, FPlayer2};
    for (int i = 0; i < 2; ++i) {
        const QString club = players[i] ? PairClubName(players[i]) : QString();
        if (!club.isEmpty())
            AppendFeedAttribute(line, i == 0 ? u"CLUB1" : u"CLUB2", club);
    }
    for (int i = 0; i < 2; ++i) {
        const TCountry* country = players[i] ? players[i]->FCountry : nullptr;
        // The flag index is written only together with a country code, so a country with an empty
        // code yields neither attribute.
        if (country && !country->FCode.isEmpty()) {
            AppendFeedAttribute(line, i == 0 ? u"COUNTRY1" : u"COUNTRY2", country->FCode);
            AppendFeedAttribute(line, i == 0 ? u"FLAG1" : u"FLAG2", QString::number(country->FImageIndex));
        }
    }
    line += QStringLiteral(" />");
    list->Add(line);
}
