#pragma once
// The skeleton of a draw: one row per place (draw line, match, play-off place, consolation place), each
// keyed by its planning number and linked to other rows of the same draw by planning numbers. The
// generator knows nothing of entries, results or the database; the database layer writes its rows.
//
// Planning numbers: level x 1000 + position in knock-out structures (level 1 holds the final),
// 100000 + level x 1000 + position for consolation places, section x 100000 + ... in compass draws,
// line x 1000 + column in round robins and line x 1000 + round in Swiss ladders. 0 means "no row".
#include "platform/rtl/Collection.h"

#include <QString>

class TStringList;

class TDBMatch : public TCollectionItem {
  public:
    // Zero links and a code of its own: a new GUID in upper case without braces.
    TDBMatch();

    int Planning() const { return FPlanning; }
    void SetPlanning(int value) { FPlanning = value; }
    int WinnerTo() const { return FWinnerTo; }
    void SetWinnerTo(int value) { FWinnerTo = value; }
    int LoserTo() const { return FLoserTo; }
    void SetLoserTo(int value) { FLoserTo = value; }
    int Source1() const { return FSource1; }
    void SetSource1(int value) { FSource1 = value; }
    int Source2() const { return FSource2; }
    void SetSource2(int value) { FSource2 = value; }
    const QString& Code() const { return FCode; }
    void SetCode(const QString& value) { FCode = value; }

  private:
    int FPlanning = 0;
    int FWinnerTo = 0;
    int FLoserTo = 0;
    int FSource1 = 0;
    int FSource2 = 0;
    QString FCode;
};

// Rows keep the order in which they were added; the database layer writes them in that order.
class TDBMatches : public TOwnedCollection<TDBMatch> {
  public:
    TDBMatch* Add();
    // Note the order: sources before targets.
    TDBMatch* Add(int Planning, int Source1, int Source2, int Winnerto, int LoserTo);
    TDBMatch* Items(int index) const { return GetItem(index); }
    // The first row with this planning number; nullptr for 0 or when there is none.
    TDBMatch* ItemByPlanning(int Planning) const;
};

// Short-lived: create, call one or more make operations, read DBMatches. Every make operation empties
// DBMatches first, except MakeProgressive, ReadFromStrings, MakeCompassSection and LinkCompassSections,
// which add to (or change) what is there. Sizes below 1 where a logarithm is taken raise EInvalidOp before
// any row is added.
class TDrawGenerator {
  public:
    TDBMatches DBMatches;

    // Knock-out and round robin.
    void MakeElimination(int aSize);
    void MakeQualifying(int aSize, int aEndSize);
    void MakeProgressive(int aSize, int EndSize, int PlayOffSize, int Offset);
    void MakeRoundRobin(int aSize, int aNumDouble);

    // Text templates: a header line, then "label;planning;source1;source2;winnerto;loserto" per row.
    void ReadFromStrings(const TStringList& MatchList);
    void ReadFromTemplate(const QString& FileName);

    // Consolation structures above 100000; aSize is the main draw size.
    void MakeConsolationFirstRound(int aSize);
    void MakeConsolationFirstMatch(int aSize);
    void MakeConsolationFullFeedIn(int aSize, int LastFeedInRound);
    void MakeConsolationCustom(int aSize, int aConsolationSize);
    void MakeConsolationTriplePlate(int aSize);
    void MakeConsolationRepechage(int aSize);
    void MakeConsolationFullRepechage(int aSize);
    void MakeConsolationPlayOff();

    // The other draw formats.
    void MakeCompass(int aSize);
    // Section1 and Section2 are the sections' planning blocks (section number x 100000).
    void MakeCompassSection(int aSize, int Offset);
    void LinkCompassSections(int Section1, int Section2, int Size1, int Size2);
    void MakeAMT(int aSize);
    void MakeMatchplay(int aSize);
    void MakeContinuous(int aSize);
    void MakeDoubleElimination(int aSize);
    void MakeRankingSystem16_5(int aSize);
    void MakeSwissLadder(int aSize, int NumRounds);
};
