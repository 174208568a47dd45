#pragma once
// The judo coaches' list and admission cards: per tournament day the clubs with the number of coaches they
// may bring to the mats, and one card per coach, four cards a page in two columns.
#include "reports/framework/ListReportBase.h"

#include <QImage>

class TClub;
class TClubList;
class TTournament;
class TTournamentDay;

// The clubs with at least one coach card on the day, sorted; none without a day.
void GatherCoachClubs(const TTournament& tournament, const TTournamentDay* day, TClubList& clubs);
// Each club as many times as it has coach cards on the day, sorted; none without a day.
void GatherCoachCards(const TTournament& tournament, const TTournamentDay* day, TClubList& clubs);

// One admission card: the tournament's logo and name over five framed rows ("COACH", club, country, day and
// the club's judo players that day).
class TQRCoachCardLabel : public TQRPrintable {
  public:
    TClub* FClub = nullptr;
    const TTournamentDay* FTournamentDay = nullptr;
    void Print(double ofsX, double ofsY) override;
};

class TqrCoachList : public TListReportBase {
  public:
    TqrCoachList();
    void Init(TClubList* clubList);

    TClubList* ClubList = nullptr;
    const TTournamentDay* TournamentDay = nullptr;

    TQRCustomLabel* lblName = nullptr;
    TQRCustomLabel* lblCoaches1 = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;
};

class TqrCoachCards : public TQuickRep {
  public:
    TqrCoachCards();
    void Init(TClubList* clubList);
    // Writes every text of the cards in the family (tests pin a font installed everywhere).
    void UseFontFamily(const QString& family) { Font.setFamily(family); }

    TClubList* ClubList = nullptr;
    const TTournamentDay* TournamentDay = nullptr;

    TQRBand* DetailBand1 = nullptr;
    TQRCoachCardLabel* QRCoachCardLabel1 = nullptr;

  private:
    int counter = 0;
};
