#pragma once
// Entry cards: one card per player with the personal data, the events with partners, the answers to the
// entry form with their fees, the payments and the availability per day as an hour bar. The online entries
// wizard prints the players it took in; the Report menu prints the players chosen.
#include "platform/report/QuickRep.h"

#include <memory>

class TAvailability;
class TPlayer;
class TPlayerList;

// One day's availability as a bar of hour cells from 8 to 22, crossed where the player cannot play: the
// whole cell when both the full hour and half past are taken, else the half of the one that is.
class TQRAvailability : public TQRPrintable {
  public:
    const TAvailability* FAvailability = nullptr;
    // The first and last hour of the bar.
    static constexpr int FirstHour = 8;
    static constexpr int LastHour = 22;
    void Print(double ofsX, double ofsY) override;
};

class TqrInternetEntries : public TQuickRep {
  public:
    TqrInternetEntries();
    ~TqrInternetEntries() override;

    void Init(const TPlayerList* playerList);
    // Each card on a page of its own.
    bool OnePerPage = false;

    TQRBand* DetailBand;
    TQRBand* ExtraItemsBand;
    TQRBand* ExtraItemsFooter;
    TQRBand* PaymentsBand;
    TQRBand* PaymentsFooter;
    TQRBand* AvailabilityBand;
    TQRBand* AvailabilityFooter;
    TQRAvailability* QRAvailability;

  private:
    void NextCard();
    void FillCard();
    // After the last part of a card, the next starts on a page of its own when asked.
    void CardEnded();
    bool HasExtraItems() const;
    bool HasPayments() const;
    bool HasAvailability() const;

    const TPlayerList* PlayerList = nullptr;
    TPlayer* Player = nullptr;
    int Index = 0;
    int DayIndex = 0;
    int PaymentIndex = 0;
    int EntryFormItemIndex = 0;
    bool FExtraFooterDone = false;
    bool FPaymentsFooterDone = false;
    bool FAvailabilityFooterDone = false;

    struct TCardLabels;
    std::unique_ptr<TCardLabels> FLabels;
};

// The cards of the players on the current printer's paper, previewed modally.
void PreviewInternetEntries(const TPlayerList& players, bool onePerPage);
