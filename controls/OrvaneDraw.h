#pragma once
// The draw view: one sheet of a draw (main draw, play-off, consolation, plate, compass section) laid out
// once on the table control as a bracket or a grid. A laid-out cell carries the planning number of the
// draw place it shows as its tag and, once the view is bound, the draw's match with that number; its
// texts are filled from that match whenever it is painted, so the view holds no copy of the model.
#include "controls/OrvaneTable.h"
#include "platform/rtl/DateTime.h"

#include <QPoint>
#include <functional>
#include <memory>

class TDraw;
class TDrawDesigner;
class TMatch;
class TOrvaneDraw;

// One optional column of a draw sheet (club, country, ranking ...), shown beside the first round.
class TDrawColumn : public TCollectionItem {
  public:
    bool FVisible = true;
    int FID = 0; // the column's bit in the visible-columns set
    QString FTitle;
    QString FCaption;
    int FWidth = 0;
    THorizontalAlignment FHorizontalAlignment = haCenter;
    int FType1 = 0; // item type of the column's cells for player 1
    int FType2 = 0; // for player 2
    int FType0 = 0; // of the column's header cell

    // The characters that fit into the column.
    int NumChars() const;
    void Assign(const TDrawColumn& Source);
};

class TDrawColumns : public TOwnedCollection<TDrawColumn> {
  public:
    // No owner when a dialog builds the list only to offer the columns.
    explicit TDrawColumns(TOrvaneDraw* AOrvaneDraw) : FOrvaneDraw(AOrvaneDraw) {}
    TDrawColumn* Add() { return Emplace(); }
    TDrawColumn* Items(int index) const { return GetItem(index); }
    void SetItem(int index, const TDrawColumn& Value) { GetItem(index)->Assign(Value); }
    TOrvaneDraw* Owner() const { return FOrvaneDraw; }

    // The fourteen columns, all hidden.
    void Init();
    int VisibleColumns() const { return FVisibleColumns; }
    // Shows the columns whose bit is set and hides the others, with their cells on the owning sheet.
    void SetVisibleColumns(int Value);

  private:
    TOrvaneDraw* FOrvaneDraw;
    int FVisibleColumns = 0;
};

class TOrvaneDraw : public TCustomOrvaneTable, public TDrawViewBase {
    Q_OBJECT
  public:
    explicit TOrvaneDraw(QWidget* AOwner = nullptr);
    ~TOrvaneDraw() override;

    // The title of round column aCol (from 1) of a sheet with NumCols round columns; empty for draw types
    // without titles.
    static QString ColumnTitle(int aCol, int NumCols, const TDraw* Draw, TOrvaneDrawSubType DrawSubType);
    // The planning number the bracket of a sheet adds to its places.
    static int PlanningBase(TOrvaneDrawSubType DrawSubType);

    // The table under the view.
    void SetFontName(const QString& name) override;
    void InitCursor() override { TCustomOrvaneTable::InitCursor(); }
    int GetPrintZoom() const override { return PrintZoom; }
    void SetPrintZoom(int zoom) override { PrintZoom = zoom; }
    bool GetFitToPage() const override { return FitToPage; }
    void SetFitToPage(bool value) override { FitToPage = value; }
    bool GetCenter() const override { return Center; }
    void SetCenter(bool value) override { Center = value; }
    TPaperOrientation GetPaperOrientation() const override { return PaperOrientation; }
    void SetPaperOrientation(TPaperOrientation value) override { PaperOrientation = value; }

    // Renderers: each lays out the empty view once.
    void LoadFromTemplate(const TStringList& DrawTemplate) override;
    void DrawGeneric(int Size, int Tab) override;
    void DrawElimination(int Size) override;
    void DrawEliminationConsolation(int Size) override;
    // --- group, continuous, compass and matchplay sheets; the view's names, feed element and headings
    void DrawRoundRobin(int Size, int NumDouble) override;
    void DrawSwissLadder(int Size, int NumRounds) override;
    // Sizes without a layout (continuous other than 16 and 32, compass outside 4 ... 64) give an empty sheet.
    void DrawContinuous(int Size, int Tab) override;
    void DrawCompass(int Size, int Tab) override;
    void DrawMatchplay(int Size) override;
    // A full bracket whose round columns are X0 + 1 on and whose rows are offset by Y0.
    void DrawBracket(int X0, int Y0, int Planning, int Size, int QualificationRounds, const QString& TitleLeft,
                     const QString& TitleRight);
    // The same lines, spaced DeltaY at the start, of which only the last one is a place.
    void DrawMiniBracket(int X0, int Y0, int Planning, int Size, int DeltaY, const QString& Title = QString());

    // The names of the sheet: for lists and prints, and on its tab; empty without a draw.
    QString DrawName() const;
    QString TabName() const;
    // The base text followed by the sheet's suffix.
    QString SubDrawName(const QString& Base) const;
    // The round columns of the sheet, by which the draw printer cuts it into sections.
    int NumCols() const;
    // Adds the sheet's element of the television feed.
    void AsXML(TStringList* XML) const;
    // The heading block on top of a printed page, chosen by the heading type; nothing without a draw.
    void PaintHeaderToCanvas(QPainter& ACanvas, int Xoffset, int Yoffset, int AWidth, int AHeight);
    void PaintFooterToCanvas(QPainter& ACanvas, int Xoffset, int Yoffset, int AWidth, int AHeight);

  protected:
    void PaintHeader(QPainter& Canvas, int X, int Y, int AWidth, int AHeight) override;

  private:
    struct TCompassSection {
        int Size;
        int Column;
        int FirstRow;
        int Spacing;
        int Planning;
        bool ShowSource;
        bool Rightward;
        bool DoubleFirstConnector;
        bool KeepFinalInColumn;
    };
    void DrawCompassBracket(const TCompassSection& Section);
    // The results grid and standings of a round robin (Swiss false) or a Swiss ladder.
    void DrawGroupSheet(int Size, int ResultColumns, bool Swiss);
    // A number column inserted at index P, numbering the lines of Size first-round places.
    void InsertNumberColumn(int P, int Size);
    // Extra columns at index P of every row whose cells follow the player of their right neighbour, framed
    // on the right down to the bracket's last row or on every row; below the bracket, optionally the second
    // player's.
    void InsertPlayerExtraColumns(int P, int BracketRows, bool FrameEveryRow, bool SecondPlayerBelow);
    void PaintStandardHeading(QPainter& ACanvas, int X, int Y, int W, int H);
    void PaintFederationHeading(QPainter& ACanvas, int X, int Y, int W, int H);
    void PaintNationalRatingHeading(QPainter& ACanvas, int X, int Y, int W, int H);
    void PaintYouthHeading(QPainter& ACanvas, int X, int Y, int W, int H);

  public:
    // --- end of the group, continuous, compass and matchplay block

    void InitMatches() override;
    void SetVisibleColumns(int Columns) override { DrawColumns->SetVisibleColumns(Columns); }

    bool FPrintScheduledMatches = true;
    QPoint FHomePos; // first and last line cell of the first round column (column, row)
    QPoint FEndPos;
    TDateTime FPrintScheduledDate = 0; // latest date up to which scheduled matches show
    bool FPrintOfficials = false;
    int FFooterType = 0;
    std::unique_ptr<TDrawColumns> DrawColumns;

    // --- commands on the place of the current cell, its fill and the walk through the bracket
    TMatch* SelectedMatch() const;
    void DrawEnter();
    void SelectEntry();
    void SelectConsolationEntry();
    void InsertFirstMatchConsolationEntry();
    void MatchProperties();
    void PlanMatch();
    void ShowMatch();
    void ShowOOPMatch();
    void ShowDebugInfo();
    void Switch12();
    void ReplacePartner();
    void StageEntryProperties();
    void EntryProperties();
    void ForwardByes();
    void ClearMatch();
    void DeleteEntry();
    // Makes the first cell showing the match current; false when no cell shows it.
    bool SelectMatch(TMatch* Match);
    bool IsMatchVisible(TMatch* Match) const;
    // Scrolls the line of the match's opponent into view (first-round pairs of knock-out sheets only).
    void ShowOpponent(TMatch* Match);
    // The developer's dump of the sheet as spreadsheet XSL; returns the file written, empty on failure.
    QString WriteDeveloperXSL();
    // The value of one extra-column cell of the match's line (also read by the printed draw).
    void UpdateExtraColumnInformation(const TMatch* Match, int CellType, QString& Text, int& ImageIndex,
                                      int& StateIndex) const;

  protected:
    // A move of the cursor scrolls the whole block of the current cell into view.
    void CursorMoved() override;
    void UpdateCellInformation(TOrvaneTableCell* OrvaneTableCell, QPainter* aCanvas) override;
    bool CanSelectCell(TOrvaneTableCell* Cell) override;
    bool IsCellSelected(TOrvaneTableCell* OrvaneTableCell) override;
    void MoveUp() override;
    void MoveDown() override;
    void MoveLeft() override;
    void MoveRight() override;
    void keyPressEvent(QKeyEvent* event) override;
    void OpenCurrentCell() override;
    // --- end of commands and fill

  protected:
    void GetHomeCell(int& ACol, int& ARow) override;
    void GetEndCell(int& ACol, int& ARow) override;
    bool event(QEvent* e) override;

  private:
    // What an inserted extra-column cell gets from its right neighbour, by renderer.
    struct TExtraColumnCell {
        int ItemType = 0;
        bool FrameRight = false;
        bool ClearTag = false;
    };
    using TExtraColumnRule =
        std::function<TExtraColumnCell(int Row, const TOrvaneTableCell* Neighbour, const TDrawColumn& Column)>;

    // The line block of one place: its name rows, its score or source row and its officials row.
    void AddBracketLine(int c, int r, int Planning, bool Doubles, bool ShowScore, bool ShowSource, bool ShowOfficials);
    void AddCaption(int c, int r, const QString& Text);
    // The round titles of a knock-out sheet, counted back from the winner's column.
    static QString EliminationColumnTitle(int aCol, int NumCols);
    // Lays out the designer's columns, the first of them as table column 1.
    enum class TDesignerSheet { Generic, Template, Elimination };
    void LayOutDesignerColumns(const TDrawDesigner& Designer, TDesignerSheet Sheet);
    // Inserts the extra columns at index P of rows FirstRow to LastRow.
    void InsertExtraColumns(int P, int FirstRow, int LastRow, const TExtraColumnRule& Rule);
    void FinishLayout();
    bool IsDoublesDraw() const;
    // Keeps Qt from freeing the view with a window it was put into: the draw frees it.
    void WatchParent();

    QMetaObject::Connection FParentWatch;

    // --- commands and fill, private part
    // The selected match, or its mirror when that is the real match.
    TMatch* RealSelectedMatch() const;
    // The selected match; without one the user is told "no match".
    TMatch* SelectedMatchOrSay() const;
    // Makes the request of the real match behind the current place.
    void RequestForRealMatch(void (TMatch::*Request)());
    // Makes current the first cell showing the planning number.
    void SelectPlanning(int Planning);
    // The first wanted cell, rows from the top and each row from the left.
    TOrvaneTableCell* FirstCell(const std::function<bool(const TOrvaneTableCell*)>& Wanted) const;
    bool MakeCurrent(const TOrvaneTableCell* Cell);
    void FillRelationColours(TOrvaneTableCell* Cell, const TMatch* M);
    void FillMatchItem(TOrvaneTableCellItem* Item, TMatch* M, int CellWidth, QPainter* aCanvas);
    QString EntryBlockText(const TMatch* M) const;
    void FillStandingsItem(TOrvaneTableCell* Cell, TOrvaneTableCellItem* Item);
};

// What the window gives every draw view it has made: its mouse and change handlers and its flag images.
struct TOrvaneDrawWindowParts {
    TTableMouseEvent OnMouseDown;
    TTableNotifyEvent OnChange;
    TImageList* Images = nullptr;
};

// A maker of draw views for the data module's draw loader (TDM::SetDrawViewFactory).
std::function<std::unique_ptr<TDrawViewBase>()> OrvaneDrawMaker(const TOrvaneDrawWindowParts& Parts);
