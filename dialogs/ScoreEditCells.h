#pragma once
// What the score entry control knows without being a widget: the score cells of one match, the current
// cell and its moves, the completion of the other side's games while a set is typed, the locks that stop
// completing a set once the editor has left it, and the check of score, winner and score status before
// the match dialog stores a result. The widget paints these cells, places its editor on the current cell
// and forwards keys, clicks and typed text here, so the tests drive the whole behaviour table-wise.
#include "model/core/ModelTypes.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

class TMatch;
class TScoringFormat;
class TTournament;

class TScoreEditCells {
  public:
    TScoreEditCells();
    virtual ~TScoreEditCells() = default;
    TScoreEditCells(const TScoreEditCells&) = delete;
    TScoreEditCells& operator=(const TScoreEditCells&) = delete;

    // Stores the match and takes its effective scoring format.
    void SetMatch(TMatch* value);
    TMatch* Match() const { return FMatch; }
    virtual void SetScoringFormat(TScoringFormat* value) { FScoringFormat = value; }
    TScoringFormat* ScoringFormat() const { return FScoringFormat; }

    // Sets shown and checked: the format's number of sets, at most 7; none without a format.
    int NumSets() const;
    // The tournament of the format (the program-wide one without a format) and what is read of it.
    const TTournament* Tournament() const;
    int Sport() const;
    bool Show0_0() const;
    // The sport is tennis or padel: the sports with a tie-break row and "sets" in the findings.
    bool IsTennisLike() const;

    // The cell DoDown and DoUp go to from the current one; the current cell itself where they stay.
    QPoint CellBelow() const;
    QPoint CellAbove() const;
    // Moves of the current cell; each ends by opening the editor on the cell.
    void DoUp();
    void DoDown();
    void DoLeft();
    void DoRight();
    void DoHome();
    void DoEnd();
    QPoint EditPosition() const { return FEditPosition; }
    // Only the position; the editor is not opened.
    void SetEditPosition(QPoint value) { FEditPosition = value; }

    // The text the editor shows for a cell: games are empty when 0, tie-break points when -1.
    QString CellText(QPoint cell) const;
    // The editor's text changed: strips every non-digit and returns the cleaned text (which the editor
    // shows), stores the value in the current cell and, for a non-empty text, completes the other side
    // and raises OnChange. An emptied cell stores 0 (games) or -1 (tie-break points) and raises nothing,
    // unless the set was being completed from it: then the completed games go too and OnChange follows.
    QString TextChanged(const QString& text);

    // 0 no findings, 1 findings the user may accept, 2 findings that forbid storing; the texts of all
    // findings are in ErrorString, each followed by a carriage return. A winner (or a tie) against a score
    // that decides the match is refused unless a status ended the match early; a status that ended it
    // early takes an unfinished last set and a missing or incomplete score without a finding.
    int CheckWinner();
    // The side as the findings name it: 1 or 2.
    virtual QString SideName(int side) const;
    // No set up to the format's number of sets has a game entered.
    bool IsEmpty() const;
    // Clears the locks of all sets and forgets the pending completion.
    void ResetAutoScore();

    // The pair of the set is a tie-break set by its set type (7-6, 5-4 or 4-3 as the type has it).
    bool TieBreakNeeded(int setNr) const;
    // Writes the completed value into the side's games of the set unless the set is locked; the set
    // becomes the pending one when it has games.
    void AutoSetScore(int setNr, int side, int value);
    // Locks the pending set against further completion.
    void LockAutoCompletedSet();
    // The other side's games that typing v gives by the sport's and set type's rules, -1 for none.
    int CompletedValue(int setNr, int v, int otherValue) const;

    // The cell a press at (x, y) of the control opens, with W and H the size of the area inside the
    // control's edge. The names area opens (1, 1).
    QPoint CellAt(int x, int y, int W, int H) const;
    // Where the editor of boxHeight pixels sits over the current cell in a control of that size.
    QRect EditBoxRect(int width, int height, int boxHeight) const;

    // Opens the editor on the current cell: here it locks the pending completion, the widget places and
    // shows its editor after that.
    virtual void ShowEditBox() { LockAutoCompletedSet(); }

    // The score: for sets 1..7 the games of side 1, of side 2 and the tie-break points (-1 none).
    TScore Score = TScore::Cleared();
    // Findings of the last CheckWinner.
    QString ErrorString;
    // Both sides are real entries.
    bool AllPlayersPresent = true;
    // Set i-1 is locked against automatic completion.
    std::array<bool, 7> AutoCompleted{};
    // The set completed last and not yet locked, -1 none.
    int AutoCompleteIndex = -1;

    int FWinner = wnNone;        // selected winner: 0 none, 1 side 1, 2 side 2, 3 a tie
    int FScoreStatus = ssNormal; // the score status chosen in the dialog
    bool FAutoComplete = false;  // complete the other side's games while typing
    bool FTieBreak = false;      // show the tie-break row
    int FSetSize = 18;           // width of one set column in pixels
    // After every non-empty edit of a cell, after the completion; the dialog preselects the winner.
    std::function<void()> FOnChange;

  protected:
    // The score changed and the control shows it anew.
    virtual void ScoreChanged() {}
    // The tie-break step of DoDown and DoUp: a set of tennis or padel with the row shown that needs a
    // tie-break or has points.
    bool HasTieBreakStep(int setNr) const;

    TMatch* FMatch = nullptr;
    TScoringFormat* FScoringFormat = nullptr;
    QPoint FEditPosition{1, 1};
};
