#pragma once
// The places a main draw keeps for qualifiers and lucky losers not yet known: links of the draw named
// "Qualifier/Lucky Loser", which the lottery places like entries.
class TDraw;
class TLinkList;

inline constexpr const char* QualifierLuckyLoserLinkName = "Qualifier/Lucky Loser";

// Adds `wanted` such links of the draw to the list: those it already has first, then new ones made (and
// saved) for the rest.
void TakeQualifierLuckyLoserLinks(TDraw* draw, int wanted, TLinkList& into);
