#pragma once
// The qualifying places of a professional men's or women's singles event that the accepted categories and
// the wild cards leave free go to players accepted on their national ranking, shared out between nations by
// chips: each nation's players are numbered on in national-ranking order, a nation holds at most as many
// players as there are free places, and the players whose chips are drawn get the status QA.
//
// The categories are the entries' qualifying acceptance methods. The federation's sheet names them by an
// older lettering than the one the entries carry; the counters keep the sheet's names:
//   sheet  entry  who
//   A      A      entered, professional acceptance ranking
//   B      B      entered, federation acceptance ranking
//   C1     D1     entered, national acceptance ranking
//   C2     D2     entered, none of these
//   E      F      not entered, professional 7-day ranking
//   F      G      not entered, federation 7-day ranking
//   G1     I1     not entered, national ranking in a ranking country: the players shared out
// The entries' lettering adds three categories that also come before the national ranking and so also take
// places: C (entered on the rating number), E (a reserved place) and H (not entered, on the rating number).
#include <QList>
#include <QString>
#include <QStringList>

class TCountry;
class TEntry;
class TEntryList;
class TEvent;

class TNationalRankingSelection {
  public:
    // Counts the accepted categories of the event's qualifying list, works out the free positions and fills
    // the list with the national-ranking players each nation keeps, in chip order.
    void GetNatRankEntries(const TEvent* event, TEntryList& list);

    int DrawSize = 0;
    int NumA = 0;
    int NumB = 0;
    int NumC1 = 0;
    int NumC2 = 0;
    int NumE = 0;
    int NumF = 0;
    // Entries on the rating number or on a reserved place (C, E, H).
    int NumOther = 0;
    // Wild cards held back: one more at the smallest prize money.
    int NumWC = 0;
    // May be 0 or negative: then no place is free and no nation keeps a player.
    int NumPositions = 0;
    int NumCountries = 0;
};

// One nation of the selection: its players stand at the 1-based chip positions First to Last.
struct TNationRow {
    TCountry* Country = nullptr;
    int First = 0;
    int Last = 0;
    int Count() const { return Last - First + 1; }
    // "GER (3)"; players without a ranking country are grouped under "(none)".
    QString Nation() const;
    // "4-6", or "4" for a nation of one player.
    QString Chips() const;
};
QList<TNationRow> NationRows(const TEntryList& list);

// A typed number of chips drawn; text that is no number counts as none.
int ChipsDrawn(const QString& text);
// The total of the chips drawn over the nation rows.
int ChipTotal(const QStringList& drawn);

// Gives the first Drawn players of the nation in the list the qualifying status QA and saves them; a player
// without a qualifying place still counts. Returns how many got the status.
int SetQualifyingAcceptance(const TEntryList& list, const TCountry* country, int drawn);
