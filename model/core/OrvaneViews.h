#pragma once
// The grid views that show a draw and an order of play. The views themselves are widgets of the window
// layer; the model keeps them with their draw or order of play, and the data module makes them when it
// loads one. What they must offer to both is declared here.
#include <QString>

#include <cstdint>

class TDraw;
class TLocation;
class TOrderOfPlay;
class TStringList;

// The sheet of a draw that a draw view shows.
enum TOrvaneDrawSubType : int32_t {
    odMain = 0,
    vdPlayOff = 1,
    vdConsolation = 2,
    vdConsolationPlayoff = 3,
    vdPlate = 4,
    vdSpecialPlate = 5,
    vdConsolationPlate = 6,
    vdPlate5_8 = 7,
    vdPlate17_32 = 8,
    vdPlate33_36 = 9,
    vdPlate37_48 = 10,
    vdPlate49_64 = 11,
    vdPlate65_128 = 12,
    vdPlate69_80 = 13,
    vdPlate81_96 = 14,
    vdPlate97_100 = 15,
    vdPlate101_112 = 16,
    vdPlate113_128 = 17,
    vdCompassW = 18,
    vdCompassS = 19,
    vdCompassN = 20,
    vdCompassSW = 21,
    vdCompassSE = 22,
    vdCompassNW = 23,
    vdCompassNE = 24
};

// The paper orientation a view prints in; the print settings store it as its number (0 portrait, 1
// landscape). Scoped, so that the window and printer enumerations of other units may use the same short
// names.
enum class TPaperOrientation { Portrait = 0, Landscape = 1 };

// The table control under both views: its font, its start cell and its print settings. The accessors
// are named apart from the table control's own print fields, which a view implements them on.
class TOrvaneTableView {
public:
    virtual ~TOrvaneTableView() = default;

    virtual void SetFontName(const QString& name) = 0;
    // Puts the current cell on the table's start cell.
    virtual void InitCursor() = 0;

    // Print zoom in percent, taken as given.
    virtual int GetPrintZoom() const = 0;
    virtual void SetPrintZoom(int zoom) = 0;
    virtual bool GetFitToPage() const = 0;
    virtual void SetFitToPage(bool value) = 0;
    virtual bool GetCenter() const = 0;
    virtual void SetCenter(bool value) = 0;
    virtual TPaperOrientation GetPaperOrientation() const = 0;
    virtual void SetPaperOrientation(TPaperOrientation value) = 0;
};

// One sheet of a draw. The draw owns its views and frees them with itself or when it is loaded again.
// The fields are the view's identity, which the data module sets when it makes the view; the view lays
// out its cells through the one renderer the data module calls.
class TDrawViewBase : public TOrvaneTableView {
public:
    // The draw's ID times 10000 plus the view's 1-based position in the draw's view list. Kept in 64
    // bits: the print settings are stored under it, and draw ids are not bounded.
    int64_t FID = 0;
    TOrvaneDrawSubType FDrawSubType = odMain;
    TDraw* FDraw = nullptr; // not owned
    int FHeaderType = 0;    // the draw's print header kind
    int FSheetID = 0;       // 1 for main-type sheets, 3 for consolation sheets
    bool IsConsolation = false;

    // Renderers: each lays out the empty view once.
    virtual void LoadFromTemplate(const TStringList& DrawTemplate) = 0;
    virtual void DrawGeneric(int Size, int Tab) = 0;
    virtual void DrawElimination(int Size) = 0;
    virtual void DrawEliminationConsolation(int Size) = 0;
    virtual void DrawRoundRobin(int Size, int NumDouble) = 0;
    virtual void DrawSwissLadder(int Size, int NumRounds) = 0;
    virtual void DrawContinuous(int Size, int Tab) = 0;
    virtual void DrawCompass(int Size, int Tab) = 0;
    virtual void DrawMatchplay(int Size) = 0;
    // Binds every laid-out place to the draw's match with its planning number.
    virtual void InitMatches() = 0;
    // Shows the optional draw columns of the bit set.
    virtual void SetVisibleColumns(int Columns) = 0;
};

// The grid of one order of play. The data module owns these views: freeing an order of play leaves its
// view, which the window layer no longer shows.
class TOrderOfPlayViewBase : public TOrvaneTableView {
public:
    TOrderOfPlay* FOrderOfPlay = nullptr; // not owned
    TLocation* FLocation = nullptr;        // the location whose courts are shown; none for every court

    // Marks the items that share a player, by the distance of their rounds.
    virtual void CheckConflicts() = 0;
};
