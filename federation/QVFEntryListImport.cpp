// The entry lists of a federation tournament: players, entries and stage entries by the editions' rules,
// and the late-withdrawal offences of players who withdrew online.
#include "federation/QVFTournamentImport.h"

#include "database/DatamodSettings.h"
#include "federation/QVFImportData.h"
#include "foundation/SimpleXML.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <initializer_list>
#include <vector>

// File-local names go in a named namespace: the unity build joins this file with the other sources of the
// library, whose anonymous namespaces would be the same one.
namespace qvf_entry_list_import {

using namespace qvf_editions;

// Sign-in status "Not Req.", acceptance type "Do" and the entry offence of a doubles withdrawal, which
// have no names of their own.
constexpr int KSignInNotRequired = 5;
constexpr int KAcceptDoubles = 10;
constexpr int KLateWithdrawalDoubles = 7;
// How the withdrawal reached the federation: its online withdrawal from the main draw or the qualifying.
constexpr int KOnlineWithdrawalMainDraw = 13;
constexpr int KOnlineWithdrawalQualifying = 14;
constexpr int KLateWithdrawalReason = 1;

const QLatin1String KWithdrawnMainDraw("PFLWMD");
const QLatin1String KWithdrawnQualifying("PFLWQD");

bool IsIn(int value, std::initializer_list<int> values)
{
    for (int each : values)
        if (value == each)
            return true;
    return false;
}

// The stage status of the federation's statuses that place an entry in the main draw.
int MainDrawStatus(int statusId)
{
    switch (statusId) {
    case 7:
        return escUnder16Exempt;
    case 8:
        return escJuniorExempt;
    case 9:
        return escSpecialExempt;
    case 10:
        return escNOCUniversalityPlace;
    case 11:
        return escHostCountryPlace;
    case 13:
        return escJuniorReserved;
    case 14:
        return escJuniorRegionalReserved;
    case 15:
        return escJuniorGrandSlamExempt;
    case 33:
        return escU16QVRRR;
    default:
        return escNone;
    }
}

// Foreign ids compare ignoring the case of A to Z, as the tournament's players look them up.
QString ForeignKey(const QString& id)
{
    return UpperCase(id);
}

const TXMLNode* FileRoot(const TSimpleXML& document)
{
    for (const TXMLNode* node : document.Document()->Nodes())
        if (!node->Name().startsWith(QLatin1Char('!')) && !node->Name().startsWith(QLatin1Char('?')))
            return node;
    return nullptr;
}

} // namespace qvf_entry_list_import

using namespace qvf_entry_list_import;

bool TQVFTournamentImport::IsOnlineWithdrawalCode(const QString& code)
{
    return code == KWithdrawnMainDraw || code == KWithdrawnQualifying;
}

bool TQVFTournamentImport::IsEntryToImport(int sectionId, int statusId, const QString& withdrawalCode1,
                                           const QString& withdrawalCode2)
{
    if (IsOnlineWithdrawalCode(withdrawalCode1) || IsOnlineWithdrawalCode(withdrawalCode2))
        return true;
    return !IsIn(sectionId, {4, 5}) && !IsIn(statusId, {4, 5, 6});
}

void TQVFTournamentImport::InitQVFEntries(const TContract& package)
{
    // The model and the views that paint it carry no locks: the lists are taken in on the main thread,
    // which the wizard would otherwise only spend waiting.
    ImportEntryLists(package);
}

void TQVFTournamentImport::ImportEntryLists(const TContract& package)
{
    ImportPackageEntries(ReadQVFPackage(package), false);
}

void TQVFTournamentImport::ImportEntryListsXML(const QString& xml)
{
    TSimpleXML document;
    document.LoadFromString(xml);
    const TXMLNode* root = FileRoot(document);
    TQVFPackage package;
    if (const TXMLNode* players = root ? root->FindNode(QStringLiteral("Players")) : nullptr) {
        package.Players.reserve(size_t(players->Nodes().Count()));
        for (const TXMLNode* player : players->Nodes())
            package.Players.push_back(ReadQVFFilePlayer(player));
    } else {
        // Without players no entry can be taken; the lists are still read, as the file asks.
        ShowError(QStringLiteral("[Players] node not found in XML"));
    }
    const TXMLNode* tournaments = root ? root->FindNode(QStringLiteral("Tournaments")) : nullptr;
    if (!tournaments) {
        ShowError(QStringLiteral("[Tournaments] node not found in XML"));
        return;
    }
    const TXMLNode* tournament = tournaments->FindNode(QStringLiteral("TournamentDataContractV1"));
    if (!tournament) {
        ShowError(QStringLiteral("[TournamentDataContractV1] node not found in XML"));
        return;
    }
    if (!tournament->FindNode(QStringLiteral("TournamentEntryLists"))) {
        ShowError(QStringLiteral("[TournamentEntryLists] node not found in XML"));
        return;
    }
    package.Tournaments.push_back(ReadQVFFileTournament(tournament));
    ImportPackageEntries(package, true);
}

void TQVFTournamentImport::ImportPackageEntries(const TQVFPackage& package, bool fromFile)
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    FCategory = ReadSettingInteger(QStringLiteral("Category"), 0);
    FTournamentType = ReadSettingInteger(QStringLiteral("TournamentType"), 0);

    // Thousands of entries each look their players up: both look-ups are made once.
    FPackagePlayers.clear();
    FPackagePlayers.reserve(qsizetype(package.Players.size()));
    for (const TQVFPackagePlayer& player : package.Players)
        if (!FPackagePlayers.contains(player.ProviderPlayerId))
            FPackagePlayers.insert(player.ProviderPlayerId, &player);
    FPlayersByForeignID.clear();
    for (TPlayer* player : *t->Players)
        if (!Trim(player->FForeignID).isEmpty() && !FPlayersByForeignID.contains(ForeignKey(player->FForeignID)))
            FPlayersByForeignID.insert(ForeignKey(player->FForeignID), player);
    FOffences.clear();

    const int edition = Edition();
    {
        TTransactionGuard transaction(t);
        transaction->EntryListType = eltQVFImport;
        transaction->PlayerListType = pltQVFImport;
        for (const TQVFTournament& tournament : package.Tournaments)
            for (const TQVFEntryList& list : tournament.EntryLists) {
                const int grading = edition == KWheelchair ? list.WheelchairDrawTypeId : 0;
                TEvent* event = FindEvent(list.MatchTypeId, list.PlayerTypeId, grading, list.AgeCategoryId);
                if (!event)
                    continue;
                int position = 0;
                int lastSection = -1;
                const int entries = int(list.Entries.size());
                for (const TQVFEntry& entry : list.Entries) {
                    Progress(entry.Position, entries - 2);
                    ImportEntry(event, entry, fromFile, position, lastSection);
                }
            }
        transaction.Commit();
    }

    // An offence is stored with its player's id, which a new player has only once the entries are written.
    TTransactionGuard transaction(t);
    for (TCodeViolation* offence : FOffences)
        offence->Save();
    FOffences.clear();
    transaction.Commit();
}

TPlayer* TQVFTournamentImport::EntryPlayer(const TQVFEntryPlayer& entryPlayer)
{
    const TQVFPackagePlayer* described = FPackagePlayers.value(entryPlayer.PlayerId);
    if (!described)
        return nullptr;
    if (TPlayer* known = FPlayersByForeignID.value(ForeignKey(entryPlayer.PlayerId)))
        return known;

    TTournament* t = ::Tournament;
    TPlayer* player = t->Players->Add();
    player->SetName(described->FamilyName);
    player->SetFirstName(described->GivenName);
    player->FGender = described->GenderId;
    if (described->BirthDate != 0)
        player->SetDateOfBirth(described->BirthDate);
    player->FCountry = t->Countries->FindISOCode(described->NationalityCountryCode);
    player->FRankingCountry = t->Countries->FindISOCode(entryPlayer.NationalRankCountryCode);
    player->FAcceptNationalRanking = entryPlayer.NationalRank;
    player->FForeignID = described->ProviderPlayerId;
    if (OnUpdatePlayer)
        OnUpdatePlayer(player);
    player->Save();
    if (entryPlayer.HasWorldRating) {
        player->FTPlayerQVR->FQVRSinglesPoints = entryPlayer.WorldRating;
        player->FTPlayerQVR->Save();
    }
    if (!Trim(player->FForeignID).isEmpty() && !FPlayersByForeignID.contains(ForeignKey(player->FForeignID)))
        FPlayersByForeignID.insert(ForeignKey(player->FForeignID), player);
    return player;
}

void TQVFTournamentImport::ImportEntry(TEvent* event, const TQVFEntry& entry, bool fromFile, int& position,
                                       int& lastSection)
{
    const auto code = [&entry](size_t index) {
        return index < entry.Players.size() ? entry.Players[index].WithdrawalReasonCode : QString();
    };
    if (!IsEntryToImport(entry.SectionId, entry.StatusId, code(0), code(1)))
        return;

    TPlayer* player1 = nullptr;
    TPlayer* player2 = nullptr;
    for (size_t i = 0; i < entry.Players.size(); ++i) {
        TPlayer* player = EntryPlayer(entry.Players[i]);
        if (i == 0)
            player1 = player;
        else if (i == 1)
            player2 = player;
    }
    if (!player1 || player1->FEntries->FindEvent(event))
        return;

    TTournament* t = ::Tournament;
    const int edition = Edition();
    const TQVFEntryPlayer& last = entry.Players.back();

    int section = acMain;
    int stageType = stMainDraw;
    if (entry.SectionId == 2) {
        section = acQual;
        stageType = stQualifying;
    } else if (entry.SectionId == 3) {
        section = acAlternate;
        stageType = stAlternates;
    }

    TEntry* added = t->Entries->Add();
    added->SetEvent(event);
    // The pair stands as the federation lists it: its first player is player 1. The partner-order rules are
    // for pairs made here; the federation's lists, its results and the protected ranking name its order.
    added->SetPlayersAsStored(player1, player2);
    added->FQVFOrder = entry.Position;
    added->FAcceptType = section;
    added->FProtectedRanking1 = last.ProtectedRankUsedFlag;
    added->Save();
    // The e-mailed file places a universality place in the main draw before its acceptance is set.
    if (fromFile && entry.StatusId == 10)
        added->AddToStageType(stMainDraw);

    int acceptType = section;
    int status = escNone;
    switch (entry.StatusId) {
    case 1:
        acceptType = acMain;
        status = edition == KProfessional ? escDirectAcceptance : escNone;
        stageType = stMainDraw;
        break;
    case 2:
        acceptType = entry.SpecialCategoryId == 2 ? acQualWildCardMain : acQual;
        stageType = stQualifying;
        break;
    case 3:
        acceptType = entry.SpecialCategoryId == 2   ? acAltWildCardMain
                     : entry.SpecialCategoryId == 3 ? acAltWildCardQual
                                                    : acAlternate;
        stageType = stQualifying;
        break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 33:
        acceptType = acMain;
        status = MainDrawStatus(entry.StatusId);
        stageType = stMainDraw;
        break;
    case 32:
        status = escQVRDA;
        break;
    default:
        break;
    }
    if (!event->FSeparateSeeding && stageType == stQualifying)
        stageType = stMainDraw;

    if (added->FProtectedRanking1) {
        if (acceptType == acMain) {
            if (player1->FGender == gdWomen)
                status = escSpecialRanking;
            else if (player1->FGender == gdMen)
                status = escProtectedRanking;
        }
        player1->FAcceptProRanking = last.ProtectedRank;
        player1->Save();
    }
    added->FAcceptType = acceptType;

    // Positions count within a run of one section; the wild cards of the other lists have none.
    if (section != lastSection)
        position = 1;
    lastSection = section;
    if (IsIn(acceptType, {acQualWildCardMain, acAltWildCardMain, acAltWildCardQual}))
        added->FAcceptPosition = 0;
    else
        added->FAcceptPosition = position++;

    const bool singles = !event->IsDoubles();
    const bool mainOrQual = acceptType == acMain || acceptType == acQual;
    switch (edition) {
    case KProfessional:
        if (!singles) {
            added->FSignedIn = KSignInNotRequired;
            status = escDirectAcceptance;
        } else if (mainOrQual) {
            added->FSignedIn = KSignInNotRequired;
        }
        break;
    case KJuniors:
        if (singles) {
            // The juniors' categories whose main-list singles entries need no sign-in.
            if (IsIn(FCategory, {22, 27, 29}) && added->IsOnMainList()) {
                added->FSignedIn = KSignInNotRequired;
                status = escDirectAcceptance;
            }
            if (mainOrQual)
                added->FSignedIn = KSignInNotRequired;
        }
        break;
    case KSeniors:
        if (singles) {
            if (IsIn(FTournamentType, {1, 2, 4, 5}))
                added->FSignedIn = KSignInNotRequired;
        } else {
            if (IsIn(FTournamentType, {2, 5}))
                added->FSignedIn = KSignInNotRequired;
            if (IsIn(FTournamentType, {1, 3, 4}))
                added->FAcceptType = KAcceptDoubles;
        }
        break;
    case KBeach:
        if (mainOrQual)
            added->FSignedIn = sicSignedIn;
        break;
    default:
        break;
    }

    for (size_t i = 0; i < 2 && i < entry.Players.size(); ++i) {
        const TQVFEntryPlayer& withdrawn = entry.Players[i];
        if (!IsOnlineWithdrawalCode(withdrawn.WithdrawalReasonCode))
            continue;
        if (TPlayer* offender = FPlayersByForeignID.value(ForeignKey(withdrawn.PlayerId))) {
            TCodeViolation* offence = t->CodeViolations->Add();
            offence->FOffenceType = otEntryOffence;
            offence->FEvent = event;
            offence->SetMatch(nullptr);
            offence->SetPlayer(offender);
            offence->FSortOrder = 1;
            offence->FEntryOffence = singles ? eoLateWithdrawalBeforeDraw : KLateWithdrawalDoubles;
            offence->FWithdrawalMethod = withdrawn.WithdrawalReasonCode == KWithdrawnMainDraw
                                             ? KOnlineWithdrawalMainDraw
                                             : KOnlineWithdrawalQualifying;
            offence->FReason = KLateWithdrawalReason;
            offence->FDate = withdrawn.WithdrawalDate;
            offence->CalculateOffence();
            FOffences.push_back(offence);
        }
        stageType = stExclude;
    }

    added->FEntered = true;
    added->Save();
    if (TStageEntry* stageEntry = added->AddToStageType(stageType)) {
        stageEntry->FStatus = status;
        stageEntry->Save();
    }
}
