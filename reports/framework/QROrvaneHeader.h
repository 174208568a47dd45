#pragma once
// The tournament header and footer that nearly every report carries on each page, and the framed sign-in
// deadline box of the federation lists. All three read the open tournament when they print.
#include "platform/report/QuickRep.h"
#include "platform/rtl/DateTime.h"

class IPrintableView;
class TEvent;

// The header block: tournament name, report title, dates, place, website and logo, laid out by edition. Its
// height fixes the height of the report's page-header band.
class TQROrvaneHeader : public TQRPrintable {
  public:
    TQROrvaneHeader();

    // 96 layout pixels in the federation editions, 76 otherwise.
    static int HeaderHeightPixels();
    // HeaderHeightPixels in millimetres: what a report makes its page-header band's height.
    static double HeaderHeight();

    // Face and colour come from the fonts; the header chooses sizes and styles itself.
    QFont Font1;
    QColor Font1Color = Qt::black;
    QFont Font2;
    QColor Font2Color = Qt::black;
    // The title of the report, set by the report before it prints.
    QString ReportTitle;
    // The draw view whose own header block replaces the general header (header types 1 to 3); not owned.
    IPrintableView* OrvaneDraw = nullptr;
    // The event whose tournament information the federation header shows; not owned, may be none.
    const TEvent* QVFEvent = nullptr;

    void Print(double ofsX, double ofsY) override;

  private:
    void PrintGeneral(const QRect& r);
    void PrintFederation(const QRect& r);
};

// The form reports (certificates, receipts) share their layout: one A4 portrait page with 12.7 mm margins,
// Tahoma, and the header block in the page-header band. Sizes are the layout's pixels, 96 to the inch.
QFont FormLayoutFont(int pixels, bool bold);
// Sets the report's page and font and adds the header band with its header block; returns the block.
TQROrvaneHeader* SetUpFormReport(TQuickRep& report, TQRBand*& headerBand);

enum TFooterType { ftStandard, ftQVFSignature };

// The footer line (club, website, page, print time, program title) of the general edition, or the framed
// signature box of the federation's forms. A standard footer prints nothing in the federation editions.
class TQROrvaneFooter : public TQRPrintable {
  public:
    TFooterType FFooterType = ftStandard;
    // The caption of the signature box.
    QString FCaption;

    void Print(double ofsX, double ofsY) override;

  private:
    void PrintStandard(const QRect& r);
    void PrintSignature(const QRect& r);
};

// The sign-in deadline of a federation list: day, date, time and place, or a free text instead.
class TQRQVFDeadlineHeader : public TQRPrintable {
  public:
    // Date and optional time of the deadline; a date part or time part of 0 is left out.
    TDateTime FDateTime = 0;
    QString FPlace;
    QString FFreeText;

    void Print(double ofsX, double ofsY) override;
};
