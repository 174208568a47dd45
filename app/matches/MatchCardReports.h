#pragma once
// Court signs from the match lists and the order of play, registered by name:
//   "Match Sign"   views/matches/MatchLaunchers.h: the previewed sign of one match
//   "Match Signs"  views/oop/OOPLaunchers.h: the previewed signs of the matches given, in their order
// and the report commands "Match Signs..." (ReportMatchSigns): the signs of a chosen day, and "Match
// Cards..." (ReportMatchCards): the cards of the chosen undecided matches.
void AttachMatchCardReports();
