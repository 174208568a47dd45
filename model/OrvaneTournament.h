#pragma once
// The whole data model of a tournament, for the layers above it. Include the single headers where only a
// part is needed. The model lives in folders by concern, and this header sits above them:
//   core/      base classes and types, the save transaction, the tournament root and its classification,
//              settings, organisations, sport set-up and terminology, texts of codes and numbers, report
//              columns, countries, the federation's codes, and the small routines every folder shares
//   players/   players and their records, names, columns, status and lists; clubs, officials, code
//              violations, team memberships, messages
//   entries/   entries with their captions, columns, sort keys, acceptance, seeding and stage-entry orders,
//              fees, queries and lists
//   events/    events, stages, eligibility, look-ups, merging, status, final positions, leagues, fixtures
//   draws/     draws, the skeleton generator, links, look-ups, names, structure, byes, rounds, standings,
//              final positions, winner processing
//   matches/   matches and their life cycle, lists, texts, conflicts, estimates, warnings, scores, scoring
//              formats, rubbers and team scores, feeds
//   schedule/  schedule, match scheduling, order of play, availability, time grid, tournament and event
//              schedules, first-match lists
//   finance/   finance, payments, prize money, summaries, tournament information
// A folder's headers include only core/ and their own folder, so no include circle spans two folders
// (tools/check-model-includes keeps it so).
#include "model/core/ModelBase.h"
#include "model/core/ModelTypes.h"
#include "model/core/Tournament.h"
#include "model/core/Transaction.h"
#include "model/draws/Draws.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/events/Leagues.h"
#include "model/finance/Finance.h"
#include "model/finance/Summaries.h"
#include "model/finance/TournamentInformation.h"
#include "model/matches/Matches.h"
#include "model/players/Clubs.h"
#include "model/players/Messages.h"
#include "model/players/Officials.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "model/schedule/Schedule.h"
