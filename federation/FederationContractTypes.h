#pragma once
// The contracts the results and uploads of the federation service hold, each a table of its elements in
// the order the service writes them. The roots are declared in FederationContracts.h.
#include "federation/FederationContracts.h"

// Held by the tournament package.
const TContractType& TournamentDataContractType();
const TContractType& TournamentSupplementaryDataContractType();
const TContractType& TennisOfficialDataContractType();
const TContractType& TournamentOfficialDataContractType();
const TContractType& TournamentOfficialRoleDataContractType();
const TContractType& OrderOfPlayDataContractV2Type();
const TContractType& OrderOfPlayDayDataContractType();
const TContractType& OrderOfPlayMatchDataContractType();
const TContractType& OrderOfPlayCourtDataContractType();
const TContractType& OrderOfPlayLocationDataContractType();
const TContractType& TournamentDetailDataContractType();
const TContractType& TournamentDetailTeamDataContractType();
const TContractType& TournamentEntryListDataContractType();
const TContractType& TournamentEntryListEntryDataContractType();
const TContractType& TournamentEntryListEntryPlayerDataContractType();
const TContractType& TournamentEntryListNonEnteredWildCardPlayerDataContractType();
const TContractType& TeamDataContractType();
const TContractType& SquadDataContractType();
const TContractType& SquadMemberDataContractType();
const TContractType& DrawsheetDataContractType();
const TContractType& DrawsheetPlayerDataContractType();
const TContractType& DrawsheetTeamDataContractType();
const TContractType& MatchDataContractType();
const TContractType& SetStatisticsDataContractType();
const TContractType& TieDataContractType();

// Held by the ranking package, and by the ranking-processing rules of a tournament, detail or tie.
const TContractType& WorldRankingDataContractType();
const TContractType& WorldRankingPlayerDataContractType();
const TContractType& WorldRatingDataContractType();
const TContractType& WorldRatingPlayerDataContractType();
const TContractType& NationalRankingDataContractType();
const TContractType& NationalRankingPlayerDataContractType();
const TContractType& PrizeMoneyRankingDataContractType();
const TContractType& PrizeMoneyRankingPlayerDataContractType();
const TContractType& TournamentRankingProcessingRuleDataContractType();

// Held by the play statuses, the officials list and the change delta.
const TContractType& PlayerPlayStatusDataContractType();
const TContractType& OfficialDataContractType();
const TContractType& MatchChangeDeltaItemDataContractType();
const TContractType& MatchScheduleChangeDeltaItemDataContractType();

// Held by the code of conduct and its payments.
const TContractType& PlayerCodeOfConductOffenceDataContractType();
const TContractType& PlayerCodeOfConductOffencePaymentDataContractType();
const TContractType& PlayerLinkDataContractType();
