#pragma once
// The official footer block of a printed draw page: seeded players, lucky losers or alternates with the
// players they replaced, protected-ranking players (professional edition), draw date and time, last direct
// acceptance, player representatives, the referee's signature line and the national logo.
#include "platform/report/QuickRep.h"

#include <QImage>
#include <QRect>
#include <memory>

class TDraw;
class TEntryList;
class TPlayer;

// What the footer derives from the draw for one page.
class TDrawFooterInfo {
  public:
    // The consolation flag does not change what is collected.
    TDrawFooterInfo(const TDraw* draw, bool consolation);
    ~TDrawFooterInfo();
    TDrawFooterInfo(const TDrawFooterInfo&) = delete;
    TDrawFooterInfo& operator=(const TDrawFooterInfo&) = delete;

    // The seeded entries of the draw's stage that play in it, best first, at most 16.
    std::unique_ptr<TEntryList> Seeds;
    // The first two players of the first-round lines with a protected ranking.
    TPlayer* PR1 = nullptr;
    TPlayer* PR2 = nullptr;
};

// The national logo of a draw sheet: the picture file the tournament names, when it is a raster picture;
// else the tournament's own logo.
QImage DrawFooterLogo();

class TQRDrawFooter : public TQRPrintable {
  public:
    TQRDrawFooter();

    // The draw of the current page, set by the report; not owned.
    const TDraw* Draw = nullptr;

    // The federation layout in the federation editions, else the general layout; only in the final pass.
    void Print(double ofsX, double ofsY) override;
    static void PaintDesign(TCanvas& canvas, const QRect& r, const QString& name);

  private:
    void PrintFooter(const QRect& r, bool federation);
};
