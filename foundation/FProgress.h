#pragma once
// The task-list progress dialog of operations made of named steps: every task with its status, the
// current step, the errors the work reported and a Cancel button that the work checks between steps.
#include "platform/ui/Graphics.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TAnimate;
class TProgressBar;

class TFormProgress : public QDialog {
    Q_OBJECT
  public:
    explicit TFormProgress(QWidget* AOwner = nullptr);

    TAnimate* Animate;
    TProgressBar* ProgressBar;
    QLabel* lblAction;
    QPushButton* btnCancel;
    QLabel* pnlBottom;
    QTabWidget* PageControl1;
    QWidget* tsTasks;
    QTreeWidget* lvTasks;
    QWidget* tsErrors;
    QListWidget* lbErrors;
    TImageList ilTasks;

    // Index of the running task; -1 before the first.
    int CurrentTask = -1;

    void ClearTasks();
    void AddTask(const QString& AName);
    void BeginFirstTask();
    // Ends the current task: 0 OK, 1 executing, 2 failed (ends the run); other values show no text.
    void CompleteTask(int AStatus);
    // Each line of the text becomes one entry of the error list.
    void AddError(const QString& AError);
    // Ignored when either value is negative.
    void UpdateProgress(int Pos, int Max);
    void StepProgress();

    void SetAction(const QString& text);
    bool Marquee() const;
    void SetMarquee(bool on);
    bool AutoProgress() const { return FAutoProgress; }
    void SetAutoProgress(bool on) { FAutoProgress = on; }
    bool Finished() const { return FFinished; }
    bool Cancelled() const { return FCancelled; }
    bool Failed() const { return FFailed; }
    bool ErrorOccurred() const;

    // State image of a task: -1 not started, 0 OK, 1 executing, 2 failed, 3 cancelled.
    int TaskState(int index) const;

    void btnCancelClick();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void StartNextTask();
    void FinishTasks();
    void AdvanceAutoProgress();
    void SetTaskState(QTreeWidgetItem* item, int state, const QString& text);
    void SetTaskState(QTreeWidgetItem* item, int state);
    bool FormCloseQuery() const { return FFinished || FCancelled || FFailed; }

    bool FFailed = false;
    bool FAutoProgress = false;
    bool FFinished = false;
    bool FCancelled = false;
};
