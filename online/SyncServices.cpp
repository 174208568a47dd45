/*
 * Builds the part of a request that tells who is sending, and turns a failed request's result code
 * into a message for the user. AddSyncHeader reads the global tournament and appends to the header
 * group that the request already has. After the exchange, SyncErrorText picks the text from the
 * result code, and ShowSyncError displays it and, for one code, opens a web page. Nothing here
 * sends a request or keeps state between calls.
 */
#include "online/SyncServices.h"

#include "model/OrvaneTournament.h"
#include "model/finance/TournamentInformation.h"
#include "platform/system/Opener.h"
#include "platform/system/Services.h"

namespace {
constexpr int OfficialCheckOrganization = 104;
constexpr int OnlineLanguageID = 1;
const QString WebsiteHost = QStringLiteral("www.brackora.com");
const QString HelpdeskAddress = QStringLiteral("helpdesk@brackora.com");

// Gives null both for a request without a root and for one without a header, so callers have a
// single case to test.
TXMLNode* HeaderNode(const TXZJSync& sync)
{
    TXMLNode* root = sync.XmlRoot();
    return root ? sync.GetGroup(root, QStringLiteral("Header")) : nullptr;
}
} // namespace

bool IsOfficialTournament()
{
    const TTournament* t = ::Tournament;
    // Other organisations, and a program with no tournament open, count as official without a look
    // at the records, so the list is read only when a tournament is there.
    if (!t || t->FOrganization != OfficialCheckOrganization)
        return true;
    for (const TTournamentInformation* info : *t->TournamentInformations)
        if (info->FTournamentInformationType == titDownloaded && info->FOrganization == OfficialCheckOrganization)
            return true;
    return false;
}

void AddSyncHeader(TXZJSync& sync, bool checkOfficial)
{
    TXMLNode* header = HeaderNode(sync);
    // Without a header there is nowhere to put the group, and the request is left as it was, with
    // no sign to the caller.
    if (!header)
        return;
    const TTournament* t = ::Tournament;
    // The records are searched only when the check is asked for; otherwise even organisation 104
    // is sent as official.
    const bool official = checkOfficial ? IsOfficialTournament() : true;
    TXMLNode* client = sync.AddGroup(header, QStringLiteral("Client"));
    sync.AddIntegerItem(client, QStringLiteral("OrganizationID"), t ? t->FOrganization : 0);
    sync.AddIntegerItem(client, QStringLiteral("SportID"), t ? int(t->FSport) : 0);
    sync.AddIntegerItem(client, QStringLiteral("LanguageID"), OnlineLanguageID);
    sync.AddIntegerItem(client, QStringLiteral("VersionHi"), SyncVersionHi);
    sync.AddIntegerItem(client, QStringLiteral("VersionLo"), SyncVersionLo);
    sync.AddBooleanItem(client, QStringLiteral("OfficialTournament"), official);
}

QString SyncErrorText(const TXZJSync& sync)
{
    // The texts tell the user what to do next, so a code without its own case falls to the
    // default, which shows the service's message with the number.
    switch (sync.ResultID()) {
    case SYNC_NO_CONNECTION:
        return QStringLiteral("No connection can be made with the webserver. Check your connection to the internet. "
                              "Please try to find ") +
               WebsiteHost +
               QStringLiteral(" in your web-browser.\rYou may have a firewall or virusscanner which prevents "
                              "internet access.");
    case 2302:
        return QStringLiteral("You have entered an invalid tournament key.");
    case 2304:
        return QStringLiteral("This tournament has finished and cannot be downloaded.");
    case 2305:
        return QStringLiteral("You have entered an invalid username/password.");
    case 2308:
        return QStringLiteral("This tournament-definition cannot be combined with the existing tournament-definition "
                              "because it has no overlapping dates with the existing tournament-definition.");
    case 2309:
        return QStringLiteral("You cannot download this tournament-definition yet, because the acceptance list for "
                              "this tournament has not been made.");
    case 2310: {
        QString text = QStringLiteral("Your account does not have rights to download tournament-definitions.");
        // The Dutch lines follow the English sentence for organisation 104 alone; with no
        // tournament open the English sentence stands by itself.
        if (::Tournament && ::Tournament->FOrganization == OfficialCheckOrganization)
            text += QStringLiteral("\r\n\r\nAlleen een VTL mag een toernooi-definitie downloaden.\r\nVoor vragen over "
                                   "toegang kunt u contact opnemen met de KNLTB.");
        return text;
    }
    case 2401:
        return QStringLiteral("The acceptance list is not available yet.");
    case 4012:
        return QStringLiteral("This tournament has not been published, so you cannot use the this function.");
    case 4015:
        return QStringLiteral("The tournament-application for this tournament has been downloaded and published from "
                              "another Brackora file. You should continue to use the original Brackora file to "
                              "continue to work on this tournament.");
    case 4018:
        return QStringLiteral("There is already a tournament on on the website with this tournament-number. Please "
                              "download the tournamentdefinition in the original tournament file.");
    case 5002:
        return QStringLiteral("Your account on the server is not active. Please contact ") + HelpdeskAddress +
               QLatin1Char('.');
    case 5003:
        return QStringLiteral("This version can not publish. You need an update. You can order the update on ") +
               WebsiteHost + QLatin1Char('.');
    case 6000:
        return QStringLiteral("You must publish your tournament before you can use this function.");
    default:
        // Result 7 with the message "Busy" reads "Error 7:", then "Busy" on the next line.
        return QStringLiteral("Error %1:\r\n%2").arg(sync.ResultID()).arg(sync.ResultMessage());
    }
}

void ShowSyncError(const TXZJSync& sync)
{
    // The message comes before the browser, so the user has been told about the update when the
    // order page opens.
    MessageDlg(SyncErrorText(sync), TMsgDlgType::mtError, mbOK);
    // The order page over https: an order is no page to fetch in the clear.
    if (sync.ResultID() == 5003)
        Opener().OpenUrl(
            QUrl(QStringLiteral("https://") + WebsiteHost + QStringLiteral("/link/redirect.aspx?id=orderzj")));
}
