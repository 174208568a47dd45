#pragma once
// The printed court schedule: one section of a day per page, under the tournament header and over the
// footer line. Each cell shows the match played at that slot on that court.
#include "platform/report/QuickRep.h"

#include <memory>

class TCourtScheduleSection;
class TCourtScheduleSectionList;
class TMatch;
class TMatchList;
class TQROrvaneFooter;
class TQROrvaneHeader;
class TTournamentTimeList;

class TQRCourtScheduleSection : public TQRPrintable {
  public:
    TQRCourtScheduleSection();
    ~TQRCourtScheduleSection() override;

    // Takes the section (not owned) and fills the day's matches and its slots with a time from its day.
    void SetCourtScheduleSection(TCourtScheduleSection* section);
    TCourtScheduleSection* CourtScheduleSection() const { return FSection; }

    std::unique_ptr<TMatchList> DayMatchList;
    std::unique_ptr<TTournamentTimeList> TournamentTimeList;

    void Print(double ofsX, double ofsY) override;

  private:
    void DrawCourtScheduleSection(const QRect& r);
    void DrawCourtScheduleCell(const QRect& cell, const TMatch* match);

    TCourtScheduleSection* FSection = nullptr;
};

class TqrCourtSchedule2 : public TQuickRep {
  public:
    TqrCourtSchedule2();

    // The sections, one a page; not owned.
    TCourtScheduleSectionList* CourtScheduleSectionList = nullptr;

    // Keeps the list and sizes the detail band and its section to what the page leaves.
    void Init(TCourtScheduleSectionList* sections);
    // Writes every text in the family instead of the form's face (tests pin an installed font).
    void UseFontFamily(const QString& family);

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQRCourtScheduleSection* QRCourtScheduleSection1 = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

  private:
    void SizeBands();
    void QuickRepBeforePrint();
    void QuickRepNeedData(bool& moreData);

    int FIndex = 0;
};

// "Court Schedule" in most sports: the caption of the dialog and the report's title.
QString CourtScheduleCaption();
