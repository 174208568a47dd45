#pragma once
// The printable that paints one section of a draw view on a page of the draw report: the frame rules, the
// round titles, the bracket lines with names, scores, sources and officials, the number and extra columns
// and, in the federation editions, the bottom area with the ranking legend, web addresses and the region
// logo. A round robin printed this way gets an empty grid form.
#include "platform/report/QuickRep.h"

#include <QFont>
#include <QRect>

class TDraw;
class TDrawSection;
class TOrvaneDraw;

// The web addresses printed in the bottom area of a federation draw sheet. They are read from the
// program's settings file zj.ini (section "QVF"), with the federations' own sites as defaults.
struct TDrawSheetWebAddresses {
    QString Federation; // the federation's site (the QVF editions)
    QString Regional;   // the regional federation's site (its own edition, and region 1)
    QString Region2;    // the region-2 circuit's site
};
TDrawSheetWebAddresses DrawSheetWebAddresses();

class TQRDrawSection : public TQRPrintable {
  public:
    TQRDrawSection();

    // The font the section starts each page with.
    QFont Font;
    // The section of the current page, set by the report; not owned.
    TDrawSection* DrawSection = nullptr;

    // The round robin's grid form, else the bracket section; only in the final pass.
    void Print(double ofsX, double ofsY) override;
    // What a report designer shows in the printable's place: its outline, both diagonals and its name.
    static void PaintDesign(TCanvas& canvas, const QRect& r);

    // One bracket line at (x, y), w wide, with its names above it and its score, source and official under
    // it; th is the text height of the page's font.
    void PrintBracketLine(const TOrvaneDraw& view, int x, int y, bool showSource, bool showScore, bool doubles,
                          int planning, int w, double th);

  private:
    struct TPageFrame;
    // Sets the font, draws the two top rules and returns the page frame of the section.
    TPageFrame StartPage(double ofsX, double ofsY);
    void PrintRoundRobinGrid(double ofsX, double ofsY);
    void PrintBracket(double ofsX, double ofsY);
    void PrintExtraColumns(const TOrvaneDraw& view, int x0, int y, bool doubles, int planning, double th);
    void PrintCaption(int x1, int y, int w, const QString& text, double th);
    void PrintBottomArea(const TOrvaneDraw& view, const TPageFrame& frame, int E, int R, int k, int top, bool doubles);
};
