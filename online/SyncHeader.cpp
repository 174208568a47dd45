/*
 * Fills the client group of an outgoing request from the global tournament, writing zeros for
 * organisation and sport when none is open, and asks IsOfficialTournament for the last flag if the
 * caller wants the check.
 */
#include "online/SyncHeader.h"

#include "model/OrvaneTournament.h"
#include "online/XZJSync.h"

bool IsOfficialTournament()
{
    const TTournament* t = ::Tournament;
    // Returning here for a missing tournament also protects the loop below, which goes through the
    // tournament's own list of information records.
    if (!t || t->FOrganization != 104)
        return true;
    for (const TTournamentInformation* info : *t->TournamentInformations)
        if (info->FTournamentInformationType == 5 && info->FOrganization == 104)
            return true;
    return false;
}

void AddSyncHeader(TXZJSync& request, bool checkOfficial)
{
    TXMLNode* header = request.GetGroup(request.XmlRoot(), QStringLiteral("Header"));
    if (!header)
        return;
    const TTournament* t = ::Tournament;
    TXMLNode* client = request.AddGroup(header, QStringLiteral("Client"));
    request.AddIntegerItem(client, QStringLiteral("OrganizationID"), t ? t->FOrganization : 0);
    request.AddIntegerItem(client, QStringLiteral("SportID"), t ? int(t->FSport) : 0);
    request.AddIntegerItem(client, QStringLiteral("LanguageID"), 1);
    request.AddIntegerItem(client, QStringLiteral("VersionHi"), SyncVersionHi);
    request.AddIntegerItem(client, QStringLiteral("VersionLo"), SyncVersionLo);
    request.AddBooleanItem(client, QStringLiteral("OfficialTournament"), checkOfficial ? IsOfficialTournament() : true);
}
