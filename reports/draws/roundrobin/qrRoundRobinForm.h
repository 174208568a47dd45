#pragma once
// Forms for round-robin groups to fill in by hand at the courts: per group the entries with empty boxes per
// round and for the result, then the matches of every round, two rounds side by side, with empty boxes per
// set. The judo pool sheet prints one group as a cross table of lines against matches.
#include "platform/report/QuickRep.h"

#include <memory>

class TDraw;
class TDrawList;
class TMatchList;
class TQROrvaneHeader;
class TQROrvaneFooter;

// One entry row of a group; line 0 is the row of column titles.
class TQrRRFormEntryLabel : public TQRPrintable {
  public:
    TDraw* FDraw = nullptr;
    int FLineNr = 0;
    void Print(double ofsX, double ofsY) override;
};

// One round's block of matches: m rows from the match at FMatchIndex of the group's ordered matches.
class TQrRRFormRoundLabel : public TQRPrintable {
  public:
    int FRoundNr = 0;
    TDraw* FDraw = nullptr; // none: prints nothing
    int FMatchIndex = 0;
    void Print(double ofsX, double ofsY) override;
};

// The judo pool sheet of one group.
class TQrRoundRobinJudo : public TQRPrintable {
  public:
    TDraw* FDraw = nullptr;
    // The column unit in tenths of a millimetre last printed with (shrunk until all columns fit).
    int LastUnit = 0;
    void Print(double ofsX, double ofsY) override;
};

// The rounds of a group: draw size − 1, or the size itself when odd; the matches per round: size div 2.
int RoundRobinRounds(const TDraw* draw);
// The real matches of a group in round order.
void RoundRobinFormMatches(const TDraw* draw, TMatchList& matches);
// The earliest play time of the group's matches and their courts, as the form's heading shows them.
QString RoundRobinFirstMatchText(const TDraw* draw);

class TqrRoundRobinForm : public TQuickRep {
  public:
    TqrRoundRobinForm();
    void Init(const TDrawList* drawList);
    void UseFontFamily(const QString& family);

    const TDrawList* DrawList = nullptr;
    TDraw* MyDraw = nullptr;

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQRCustomLabel* lblEvent = nullptr;
    TQRCustomLabel* lblFirstMatch = nullptr;
    TQRBand* QRSubDetailEntries = nullptr;
    TQrRRFormEntryLabel* QrRRFormEntryLabel1 = nullptr;
    // The rounds band carries the "Round" captions over its pair of blocks, so they stay together.
    TQRBand* QRSubDetailRounds = nullptr;
    TQRCustomLabel* QRLabel1 = nullptr;
    TQRCustomLabel* QRLabel2 = nullptr;
    TQrRRFormRoundLabel* QrRRFormRoundLabel1 = nullptr;
    TQrRRFormRoundLabel* QrRRFormRoundLabel2 = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

    // The 0-based number of the last round handed to a round label, as a text.
    QString GroupRRFormRound() const { return QString::number(FLastRound); }

  private:
    int FDrawIndex = -1;
    int FEntry = 0;
    int FRound = 0;
    int FMatch = 0;
    int FLastRound = 0;
};

class TqrRoundRobinOverview : public TQuickRep {
  public:
    TqrRoundRobinOverview();
    ~TqrRoundRobinOverview() override;
    void Init(const TDrawList* drawList);
    void UseFontFamily(const QString& family);

    const TDrawList* DrawList = nullptr;
    TDraw* MyDraw = nullptr;
    std::unique_ptr<TMatchList> MatchList;

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQRCustomLabel* lblEvent = nullptr;
    TQRBand* SubDetailEntries = nullptr;
    TQRCustomLabel* lblPlayer1 = nullptr;
    TQRCustomLabel* lblPhone1 = nullptr;
    TQRCustomLabel* lblPlayer2 = nullptr;
    TQRCustomLabel* lblPhone2 = nullptr;
    TQRBand* SubDetailMatches = nullptr;
    TQRBand* GroupHeaderMatches = nullptr;
    TQRCustomLabel* lblDate = nullptr;
    TQRCustomLabel* lblTeam1 = nullptr;
    TQRCustomLabel* lblTeam2 = nullptr;
    TQRCustomLabel* lblCourt = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

  private:
    int FDrawIndex = -1;
    int FEntry = 0;
    int FMatch = 0;
};
