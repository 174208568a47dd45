#pragma once
// The supervisor's reports of the federation editions on the Report menu: the outstanding fines list, the
// fines and fees reports (after their footer dialog), the offences report and the record of officials.
#include <QString>

class TCommandHost;

void AttachFederationReports(TCommandHost& main);

class TPlayer;
class TPlayerList;
class TTournament;

// Whether the player has money movements for the fines report (feesReport: for the fees report, where a
// refund paid counts too).
bool QualifiesForFinesReport(const TPlayer& player, bool feesReport);
// The players the outstanding fines list shows, sorted by gender.
void GatherOutstandingFines(const TTournament& tournament, TPlayerList& players);
// The names of the players whose violations need follow-up, one line per violation; empty when none do.
QString FollowUpNames(const TTournament& tournament);
