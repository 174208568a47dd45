// How players and entries are named on screen and on paper: the name texts of a player in the
// tournament's name format, and the captions of an entry built from them.
#include "model/OrvaneTournament.h"

#include "platform/rtl/SysUtils.h"

namespace {

QString Initial(const QString& name)
{
    const QString trimmed = Trim(name);
    return trimmed.isEmpty() ? QString() : trimmed.left(1);
}

int PlayerNameFormat(const TPlayer* player)
{
    const TTournament* t = player->GetTournament();
    return t ? t->FPlayerNameFormat : 0;
}

// The last name first: the first-name text after the separator when the player has a first name,
// then the middle name.
QString SurnameFirst(const TPlayer* p, const QString& separator, const QString& first)
{
    QString result = Trim(p->FName);
    if (!p->FFirstName.isEmpty())
        result += separator + first;
    const QString middle = Trim(p->FMiddleName);
    if (!middle.isEmpty())
        result += QLatin1Char(' ') + middle;
    return result;
}

// Player 1's and player 2's texts joined by "+", each with its country code when asked.
QString JoinCaption(const TEntry* entry, bool showCountry, QString (TPlayer::*name)() const)
{
    const auto part = [&](const TPlayer* p) {
        QString text = (p->*name)();
        if (showCountry && p->FCountry)
            text += QStringLiteral(" (%1)").arg(p->FCountry->FCode);
        return text;
    };
    QString result;
    if (entry->FPlayer1)
        result = part(entry->FPlayer1);
    if (entry->FPlayer2)
        result += QLatin1Char('+') + part(entry->FPlayer2);
    else if (entry->FPartnerWanted)
        result += QStringLiteral("+<Partner Wanted>");
    return result;
}

} // namespace

QString TPlayer::AsianName() const
{
    return SurnameFirst(this, QStringLiteral(" "), FFirstName);
}

QString TPlayer::LFName() const
{
    if (FHasAsianName)
        return AsianName();
    return SurnameFirst(this, QStringLiteral(", "), FFirstName);
}

QString TPlayer::FLName() const
{
    if (FHasAsianName)
        return AsianName();
    QString result = Trim(FFirstName);
    if (!FFirstName.isEmpty())
        result += QLatin1Char(' ');
    if (!Trim(FMiddleName).isEmpty())
        result += Trim(FMiddleName) + QLatin1Char(' ');
    return result + FName;
}

QString TPlayer::FormatName() const
{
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
    const bool firstPresent = !FFirstName.isEmpty();
    if (FHasAsianName)
        return FName + QLatin1Char(' ') + Initial(FFirstName) + (firstPresent ? QStringLiteral(". ") : QString());
    const QString middle = Trim(FMiddleName);
    switch (PlayerNameFormat(this)) {
    case 0:
        return SurnameFirst(this, QStringLiteral(", "), Initial(FFirstName));
    case 1: {
        QString result = Initial(FFirstName);
        if (firstPresent)
            result += QStringLiteral(". ");
        if (!middle.isEmpty())
            result += middle + QLatin1Char(' ');
        return Trim(result + FName);
    }
    default:
        return QString();
    }
}

QString TEntry::Caption(bool showCountry) const
{
    return JoinCaption(this, showCountry, &TPlayer::FormatName);
}

QString TEntry::InitialCaption(bool showCountry) const
{
    return JoinCaption(this, showCountry, &TPlayer::InitialName);
}

QString TStageEntry::Seed() const
{
    if (FSeed1 == 0)
        return QString();
    if (FSeed2 == 0)
        return QString::number(FSeed1);
    return QStringLiteral("%1/%2").arg(FSeed1).arg(FSeed2);
}
