#pragma once
// The read-only lists that check the players' schedules: clashing matches over the whole tournament, too
// little rest and singles after doubles on a chosen day. They share one shape (TfrmCheckList): the "Match"
// toolbar, the match list, Enter for "Show Match", Escape to close and a double click for the match dialog.
// Nothing in the model changes through them.
#include <QDialog>
#include <functional>
#include <memory>

#include "platform/rtl/DateTime.h"

class QAction;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TImageList;
class TMatch;
class TPlayer;
class TMatchList;
class TMatchValidations;
class TPlayerList;
class TTournamentDay;
class TqrConflicts;

// Picture indexes of the main window's small list that the check windows show.
constexpr int CheckMalePlayerImage = 172;
constexpr int CheckFemalePlayerImage = 173;

// How the lists preview their report: modally in the preview window; tests take the report instead. Returns
// the one that was set.
using TConflictsReportPreview = std::function<void(TqrConflicts& report)>;
TConflictsReportPreview SetConflictsReportPreview(TConflictsReportPreview preview);
// Gives the report the current printer, the images and the title, and previews it.
void PreviewConflictsReport(const TMatchValidations& validations, const QString& title, const TImageList* images);

// F1 in the window opens the help topic.
void SetCheckHelpTopic(QWidget* window, int topic);

// The day lists' caption of a day, "ddd ddddd".
QString CheckDayText(TDateTime date);

// The limits the planners schedule with: the rest time of the planning dialogs and the tournament's daily
// maxima when it remembers them, else the sport's; a maximum that is off (0) gives the fallback.
struct TPlanningLimits {
    int RestTime = 150;
    int MaxMatchesPerDay = 2;
    int MaxMatchesPerEvent = 1;
    int MaxSinglesPerDay = 1;
};
TPlanningLimits PlannersLimits(const TPlanningLimits& fallback);
// A limit of the checks: the file's own value when the user set one, else the planners' limit, so that the
// checks judge the schedule by the limits it was planned with. A value equal to the planners' limit is not
// kept as the file's own: the check follows the planners when their limit changes later.
int ReadCheckLimit(const QString& key, int plannersValue);
void WriteCheckLimit(const QString& key, int value, int plannersValue);

class TfrmCheckList : public QDialog {
    Q_OBJECT

  public:
    TfrmCheckList(QWidget* owner, TImageList* images, const QString& caption, const QString& name);
    ~TfrmCheckList() override;

    QTreeWidget* List() const { return lvMatch; }
    // The match of the selected row; none without a selected row.
    virtual TMatch* SelectedMatch() const;
    QAction* Command(const QString& caption) const;

    // "Match Properties", "Show Draw", "Show Match", "Print".
    void MatchProperties();
    void ShowDraw();
    void ShowMatch();
    virtual void Print() = 0;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The columns after the icon; lists add "Comment".
    void SetColumns(const QStringList& captions, const QList<int>& widths);
    // A row for the player and match; the match icon when the player plays in it.
    QTreeWidgetItem* AddRow(TPlayer* player, TMatch* match, QTreeWidgetItem* parent = nullptr);
    void SelectFirstRow();
    // The content area above which the toolbar sits and in which the list lies.
    QVBoxLayout* Body() const { return FBody; }

    TImageList* FImages;
    QToolBar* tbMatch = nullptr;
    QTreeWidget* lvMatch = nullptr;

  private:
    QVBoxLayout* FBody = nullptr;
};

// The rows of one player and match each, printed as they are listed.
class TfrmPlayerMatchList : public TfrmCheckList {
    Q_OBJECT

  public:
    TfrmPlayerMatchList(QWidget* owner, TImageList* images, const QString& caption, const QString& name);
    ~TfrmPlayerMatchList() override;

    TPlayerList& ConflictPlayers() const { return *FConflictPlayers; }
    TMatchList& ConflictMatches() const { return *FConflictMatches; }
    void Print() override;

  protected:
    // Clears and refills the list from the findings, inside one update bracket.
    void Fill(const TMatchValidations& rows);
    // The report's title; empty prints nothing.
    virtual QString PrintTitle() const = 0;

  private:
    std::unique_ptr<TPlayerList> FConflictPlayers;
    std::unique_ptr<TMatchList> FConflictMatches;
};

class TfrmConflicts : public TfrmPlayerMatchList {
    Q_OBJECT

  public:
    explicit TfrmConflicts(QWidget* owner = nullptr, TImageList* images = nullptr);

  protected:
    QString PrintTitle() const override { return QStringLiteral("Conflicts"); }
};

// The lists of one chosen day.
class TfrmDayCheckList : public TfrmPlayerMatchList {
    Q_OBJECT

  public:
    TfrmDayCheckList(QWidget* owner, TImageList* images, const QString& caption, const QString& name);

    QComboBox* cbDay = nullptr;
    TTournamentDay* SelectedDay() const;
    // Recomputes the list for the chosen day.
    void Compute();

  protected:
    // Fills the day list (nothing selected) and adds it to the bottom panel.
    void FillDays();
    virtual void ComputeDay(const TTournamentDay* day, TMatchValidations& rows) const = 0;
    QWidget* FBottom = nullptr;
};

class TfrmPlayerRestTime : public TfrmDayCheckList {
    Q_OBJECT

  public:
    // The line distance shows only when the order of play is in use.
    explicit TfrmPlayerRestTime(QWidget* owner = nullptr, TImageList* images = nullptr, bool useOrderOfPlay = true);

    QSpinBox* udRestTime = nullptr;
    QSpinBox* udOOP = nullptr;
    QLabel* lblOOP = nullptr;

  protected:
    void done(int result) override;
    void ComputeDay(const TTournamentDay* day, TMatchValidations& rows) const override;
    QString PrintTitle() const override;
};

class TfrmConflictSingleDouble : public TfrmDayCheckList {
    Q_OBJECT

  public:
    explicit TfrmConflictSingleDouble(QWidget* owner = nullptr, TImageList* images = nullptr);

  protected:
    void ComputeDay(const TTournamentDay* day, TMatchValidations& rows) const override;
    QString PrintTitle() const override;
};
