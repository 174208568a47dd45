#pragma once
// The control in which a referee types the score of one match, set by set: one column per set of the
// match's scoring format (right-aligned), a row per side and, in tennis and padel, a tie-break row; the
// names of the sides with their flags fill the space to the left. The cells, their completion and the
// checks live in TScoreEditCells; this widget paints them and moves a small frameless editor over the
// current cell, whose keys and text it hands on.
#include "dialogs/ScoreEditCells.h"

#include <QFrame>

class QLineEdit;
class TImageList;

class TScoreEditBox : public QFrame, public TScoreEditCells {
    Q_OBJECT
  public:
    explicit TScoreEditBox(QWidget* AOwner = nullptr);
    ~TScoreEditBox() override;

    // Focuses the control, then opens the editor on the current cell.
    void SetFocus();
    void SetScoringFormat(TScoringFormat* value) override;

    QString T1P1Name() const { return FT1P1Name; }
    QString T1P2Name() const { return FT1P2Name; }
    QString T1P3Name() const { return FT1P3Name; }
    QString T2P1Name() const { return FT2P1Name; }
    QString T2P2Name() const { return FT2P2Name; }
    QString T2P3Name() const { return FT2P3Name; }
    void SetT1P1Name(const QString& value) { SetAndRepaint(FT1P1Name, value); }
    void SetT1P2Name(const QString& value) { SetAndRepaint(FT1P2Name, value); }
    void SetT1P3Name(const QString& value) { SetAndRepaint(FT1P3Name, value); }
    void SetT2P1Name(const QString& value) { SetAndRepaint(FT2P1Name, value); }
    void SetT2P2Name(const QString& value) { SetAndRepaint(FT2P2Name, value); }
    void SetT2P3Name(const QString& value) { SetAndRepaint(FT2P3Name, value); }
    // Flag picture indexes in the image list, -1 none.
    int FT1P1Flag = -1;
    int FT1P2Flag = -1;
    int FT1P3Flag = -1;
    int FT2P1Flag = -1;
    int FT2P2Flag = -1;
    int FT2P3Flag = -1;

    int Winner() const { return FWinner; }
    void SetWinner(int value) { SetAndRepaint(FWinner, value); }
    int SetSize() const { return FSetSize; }
    // The column width in which the editor shows two digits whole at the control's font.
    int TwoDigitSetSize() const;
    void SetSetSize(int value) { SetAndRepaint(FSetSize, value); }
    bool Doubles() const { return FDoubles; }
    void SetDoubles(bool value) { SetAndRepaint(FDoubles, value); }
    bool Triples() const { return FTriples; }
    void SetTriples(bool value) { SetAndRepaint(FTriples, value); }
    bool ShowNames() const { return FShowNames; }
    void SetShowNames(bool value) { SetAndRepaint(FShowNames, value); }
    // Not owned: the window's flag pictures.
    TImageList* ImageList() const { return FImageList; }
    void SetImageList(TImageList* value) { FImageList = value; }

    QLineEdit* EditBox() const { return FEditBox; }
    // The side's names as the control shows them.
    QString SideName(int side) const override;
    void ShowEditBox() override;

    // Raised after the control has been left.
    std::function<void()> FOnExit;

  protected:
    void ScoreChanged() override { update(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    template <class T> void SetAndRepaint(T& field, const T& value)
    {
        field = value;
        update();
    }
    // The focus went away: unless it stayed inside the control, the editor closes and OnExit follows.
    void FocusLeft(QFocusEvent* event);
    bool EditBoxKeyDown(QKeyEvent* event);
    // A press at that point, in the control's own coordinates, opens the cell there.
    void OpenCellAt(QPoint at);
    void EditBoxChange(const QString& text);
    void PaintNames(QPainter& canvas, int namesWidth, int rowsHeight, int half);

    QString FT1P1Name, FT1P2Name, FT1P3Name, FT2P1Name, FT2P2Name, FT2P3Name;
    bool FDoubles = false;
    bool FTriples = false;
    bool FShowNames = true;
    TImageList* FImageList = nullptr;
    QLineEdit* FEditBox = nullptr;
};
