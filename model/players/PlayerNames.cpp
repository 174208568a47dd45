// How players and entries are named on screen and on paper: the name texts of a player in the
// tournament's name format, and the captions of an entry built from them.
#include "model/OrvaneTournament.h"

#include "model/players/PersonNames.h"
#include "platform/rtl/SysUtils.h"

using namespace model;

namespace {

// A player without a tournament gets format 0, so FormatName and InitialName still give it a name,
// last name first.
int PlayerNameFormat(const TPlayer* player)
{
    const TTournament* t = player->GetTournament();
    return t ? t->FPlayerNameFormat : 0;
}

// Player 1's and player 2's texts joined by "+", each with its country code when asked.
QString JoinCaption(const TEntry* entry, bool showCountry, QString (TPlayer::*name)() const)
{
    // The getter arrives as a member pointer, which lets one routine build every forward caption.
    // A player without a country gets no brackets even when the country is asked for.
    const auto part = [&](const TPlayer* p) {
        QString text = (p->*name)();
        if (showCountry && p->FCountry)
            text += QStringLiteral(" (%1)").arg(p->FCountry->FCode);
        return text;
    };
    QString result;
    if (entry->FPlayer1)
        result = part(entry->FPlayer1);
    // The wanted partner counts only while player 2 is empty. The "+" is added here without a look
    // at player 1, so an entry with only player 2 reads "+" and then the name; JoinCaptionReversed
    // tests for that case instead.
    if (entry->FPlayer2)
        result += QLatin1Char('+') + part(entry->FPlayer2);
    else if (entry->FPartnerWanted)
        result += QStringLiteral("+<Partner Wanted>");
    return result;
}

// Player 2's text (or the wanted partner) before player 1's; "+" only between two present parts.
QString JoinCaptionReversed(const TEntry* entry, QString (TPlayer::*name)() const)
{
    QString result;
    if (entry->FPlayer2)
        result = (entry->FPlayer2->*name)();
    else if (entry->FPartnerWanted)
        result = QStringLiteral("<Partner Wanted>");
    if (entry->FPlayer1) {
        // Tests the text and not the pointer, so a player 2 whose name comes out empty leaves no
        // leading "+".
        if (!result.isEmpty())
            result += QLatin1Char('+');
        result += (entry->FPlayer1->*name)();
    }
    return result;
}

} // namespace

QString TPlayer::AsianName() const
{
    return SurnameFirstName(FName, FFirstName, FMiddleName, QStringLiteral(" "), FFirstName);
}

QString TPlayer::LFName() const
{
    // An Asian name overrides the order asked for: LFName and FLName then return the same text,
    // and so do the captions built on them.
    if (FHasAsianName)
        return AsianName();
    return SurnameFirstName(FName, FFirstName, FMiddleName, QStringLiteral(", "), FFirstName);
}

QString TPlayer::FLName() const
{
    if (FHasAsianName)
        return AsianName();
    return FirstNameFirst(FName, FFirstName, FMiddleName);
}

QString TPlayer::FormatName() const
{
    // A format other than 0 or 1 yields an empty text, also for a player with an Asian name.
    // InitialName differs there, because it handles Asian names before it looks at the format.
    switch (PlayerNameFormat(this)) {
    case 0:
        return LFName();
    case 1:
        return FLName();
    default:
        return QString();
    }
}

QString TPlayer::InitialName() const
{
    if (FHasAsianName)
        return SurnameInitial(FName, FFirstName);
    switch (PlayerNameFormat(this)) {
    case 0:
        return SurnameFirstName(FName, FFirstName, FMiddleName, QStringLiteral(", "), NameInitial(FFirstName));
    case 1:
        return Trim(InitialFirstName(FName, FFirstName, FMiddleName));
    default:
        return QString();
    }
}

QString TPlayer::Initials() const
{
    // The surname's initial leads here, while the other names end with it.
    if (FHasAsianName)
        return NameInitial(FName) + NameInitial(FFirstName);
    return NameInitial(FFirstName) + NameInitial(FMiddleName) + NameInitial(FName);
}

QString TEntry::Caption(bool showCountry) const
{
    return JoinCaption(this, showCountry, &TPlayer::FormatName);
}

QString TEntry::InitialCaption(bool showCountry) const
{
    return JoinCaption(this, showCountry, &TPlayer::InitialName);
}

QString TEntry::FLCaption() const
{
    return JoinCaption(this, false, &TPlayer::FLName);
}

QString TEntry::LFCaption() const
{
    return JoinCaption(this, false, &TPlayer::LFName);
}

QString TEntry::LFCaption21() const
{
    return JoinCaptionReversed(this, &TPlayer::LFName);
}

QString TStageEntry::Seed() const
{
    // FSeed2 is ignored while FSeed1 is 0. Seeds 3 and 0 read "3", seeds 3 and 4 read "3/4".
    if (FSeed1 == 0)
        return QString();
    if (FSeed2 == 0)
        return QString::number(FSeed1);
    return QStringLiteral("%1/%2").arg(FSeed1).arg(FSeed2);
}
