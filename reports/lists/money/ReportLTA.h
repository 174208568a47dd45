#pragma once
// The national federation's two paper forms returned after a sanctioned tournament: the administration and
// entry analysis form, filled in from the tournament (name, code, dates and a row per singles event with
// its entries and three tick boxes), and the income and expenditure summary, always printed blank.
#include "platform/report/QuickRep.h"

class TEventList;
class TQROrvaneFooter;

class TqrLTA_Administration : public TQuickRep {
  public:
    TqrLTA_Administration();
    // The events to list (not owned) and the tournament's code as the file's settings hold it.
    void Init(const TEventList* eventList, const QString& tournamentCode = {});

    const TEventList* EventList = nullptr;
    TQRBand* TitleBand1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;
    TQRCustomLabel *lblTournamentName = nullptr, *lblTournamentCode = nullptr, *lblTournamentDates = nullptr;
    TQRCustomLabel *lblEvent = nullptr, *lblEntries = nullptr;

  private:
    int FRow = 0;
};

class TqrLTA_Income : public TQuickRep {
  public:
    TqrLTA_Income();
    void Init(const TEventList* eventList) { EventList = eventList; }

    const TEventList* EventList = nullptr;
    TQRBand* TitleBand1 = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

  private:
    int FRow = 0;
};
