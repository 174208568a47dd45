#pragma once
// The qualifying places of a professional men's or women's singles event that the accepted categories and
// the wild cards leave free go to players accepted on their national ranking ("G1"), shared out between
// nations by chips: each nation's players are numbered on in national-ranking order, a nation holds at most
// as many players as there are free places, and the players whose chips are drawn get the status QA.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TCountry;
class TEntry;
class TEntryList;
class TEvent;

class TNationalRankingSelection {
  public:
    // The acceptance method of an entry on the qualifying list; the model's rules unless a caller stands in.
    std::function<QString(const TEntry*)> AcceptMethod;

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
