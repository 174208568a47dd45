#pragma once
// Display texts of the model's code sets: lists, dialogs, printed reports and exports show these.
// A code a set does not list gives an empty text unless the routine says otherwise.
#include "model/core/ModelTypes.h"

#include <QList>
#include <QString>
#include <utility>

// Sport and event vocabulary
QString SportName(int sport);
QString MatchTypeCode(int matchType);
QString GameTypeName(int gameType);
QString GenderName(int gender);
QString GenderCode(int gender); // a player's gender as one letter
QString EventStatusText(TEventStatus status);
// The picture of an event status in the small image list; -1 for a number that is no status.
int EventStatusImageIndex(int status);
QString StageTypeName(int stageType); // "*" for a code it does not list
QString DrawTypeName(int drawType);
QString DrawFormatTypeName(int drawComposition);
QString ConsolationTypeName(int consolation);
QString MatchSelectionName(int selection);
QString OOPLineTypeText(int lineType); // some are format strings that take a time
QString FirstMatchStatusName(TFirstMatchStatus status);
QString TournamentGradeName(int grade);
// The numbering of court surfaces belongs to the tournament's organisation.
QString SurfaceName(int surface, int organization);
QString SurfaceName(int surface); // for the open tournament's organisation
// Every surface of the organisation, by number, with its name; empty for an organisation without surfaces.
QList<std::pair<int, QString>> SurfaceList(int organization);

// Entries and players
QString EntryStatusName(int status);
QString EntryStatusCode(int status);
QString SignedInStatusName(int status);
// The reserve list (3) is "Alt" or "Res" depending on the edition and the tournament's organisation.
QString AcceptTypeName(int acceptType, int organization);
QString AcceptTypeName(int acceptType); // for the open tournament's organisation
QString EntryMethodName(int method);
QString ParaClassStatusCode(int status);
int ParaClassStatusFromCode(const QString& code);

// Money
QString CurrencyCode(int currency); // "Other" for a number it does not list
QString PaymentMethodName(int method);

// Withdrawals and offences
QString WithdrawalTypeName(int withdrawalType);
QString WithdrawalTypeCode(int withdrawalType);
QString LateWithdrawalReasonName(int reason);
QString LateWithdrawalReasonCode(int reason);
QString WithdrawalNotificationName(int notification);
QString WithdrawalNotificationCode(int notification);
QString EntryOffenceName(int offence);
QString CodeViolationOffenceName(int code);
QString CodeViolationOffenceCode(int code);
// The offence code as the federation offences report prints it, for an offence code and penalty step.
QString CodeViolationReportCode(int code, int step);
QString CodeViolationPenaltyName(int step);

// Matches and officials
QString ScoreStatusName(int status);
QString OfficialBadgeName(int certification);
QString OfficialFunctionName(int function);

// Messages
QString MessageStatusName(int status);
