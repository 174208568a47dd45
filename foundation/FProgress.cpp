/*
 * Builds and drives a dialog that runs through a list of named tasks. The caller adds the tasks,
 * calls BeginFirstTask and then reports the end of each one with CompleteTask, which marks the row
 * and starts the next until the list is done, a task fails or the user cancels. The state of a
 * task lives in its row, as item data beside the icon and the status text, while three flags tell
 * how the run ended and whether the dialog may close. Cancelling only sets a flag and marks rows;
 * the work has to look at Cancelled() itself.
 */
#include "foundation/FProgress.h"

#include "platform/ui/Animate.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The state number is kept under this role in column 0, so TaskState need not derive it from the
// icon or the text.
constexpr int StateRole = Qt::UserRole + 1;

const QString TextOK = QStringLiteral("OK");
const QString TextExecuting = QStringLiteral("Executing");
const QString TextFailed = QStringLiteral("Failed");
const QString TextCancelled = QStringLiteral("Cancelled");

// The state pictures: a green tick, a blue arrow, a red cross and a grey bar.
QPixmap StatePicture(int state)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The case numbers are task states and also picture indexes in ilTasks; the default draws
    // state 3, cancelled.
    switch (state) {
    case 0:
        p.setPen(QPen(QColor(0, 150, 0), 2.5));
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 3)}));
        break;
    case 1: {
        QPainterPath arrow;
        arrow.moveTo(4, 3);
        arrow.lineTo(13, 8);
        arrow.lineTo(4, 13);
        arrow.closeSubpath();
        p.fillPath(arrow, QColor(30, 90, 200));
        break;
    }
    case 2:
        p.setPen(QPen(QColor(200, 0, 0), 2.5));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        break;
    default:
        p.setPen(QPen(QColor(130, 130, 130), 2.5));
        p.drawEllipse(QRectF(3, 3, 10, 10));
        p.drawLine(5, 11, 11, 5);
        break;
    }
    return pm;
}

} // namespace

TFormProgress::TFormProgress(QWidget* AOwner) : QDialog(AOwner, Qt::Dialog | Qt::WindowStaysOnTopHint), ilTasks(16, 16)
{
    setObjectName(QStringLiteral("FormProgress"));
    // Added in state order, so that the picture index equals the task state.
    for (int state = 0; state <= 3; ++state)
        ilTasks.Add(StatePicture(state));

    auto* layout = new QVBoxLayout(this);
    Animate = new TAnimate(this);
    Animate->setObjectName(QStringLiteral("Animate"));
    layout->addWidget(Animate);

    ProgressBar = new TProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->SetStep(1);
    ProgressBar->SetMarquee(true);
    layout->addWidget(ProgressBar);

    lblAction = new QLabel(this);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    layout->addWidget(lblAction);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // A push button in a dialog is auto-default, so Enter could otherwise press it and cancel the
    // run.
    btnCancel->setAutoDefault(false);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    auto* panel = new QFrame(this);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* topLine = new QFrame(panel);
    topLine->setFrameShape(QFrame::HLine);
    topLine->setFrameShadow(QFrame::Sunken);
    panelLayout->addWidget(topLine);
    pnlBottom = new QLabel(panel);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    panelLayout->addWidget(pnlBottom);

    PageControl1 = new QTabWidget(panel);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Made without a parent, as addTab below hands the page to the tab widget, which then owns it.
    tsTasks = new QWidget;
    tsTasks->setObjectName(QStringLiteral("tsTasks"));
    auto* tasksLayout = new QVBoxLayout(tsTasks);
    lvTasks = new QTreeWidget(tsTasks);
    lvTasks->setObjectName(QStringLiteral("lvTasks"));
    lvTasks->setColumnCount(2);
    lvTasks->setHeaderLabels({QStringLiteral("Task"), QStringLiteral("Status")});
    lvTasks->setRootIsDecorated(false);
    lvTasks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvTasks->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTasks->header()->setStretchLastSection(false);
    lvTasks->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tasksLayout->addWidget(lvTasks);
    PageControl1->addTab(tsTasks, QStringLiteral("Tasks"));
    tsErrors = new QWidget;
    tsErrors->setObjectName(QStringLiteral("tsErrors"));
    auto* errorsLayout = new QVBoxLayout(tsErrors);
    lbErrors = new QListWidget(tsErrors);
    lbErrors->setObjectName(QStringLiteral("lbErrors"));
    errorsLayout->addWidget(lbErrors);
    PageControl1->addTab(tsErrors, QStringLiteral("Errors"));
    panelLayout->addWidget(PageControl1);
    layout->addWidget(panel, 1);

    // These calls use the bar, the label and both lists, so they must follow the creation of the
    // widgets.
    ProgressBar->SetPosition(0);
    CurrentTask = -1;
    SetAction(QString());
    ClearTasks();
}

void TFormProgress::ClearTasks()
{
    lbErrors->clear();
    lvTasks->clear();
    // Back to 0 so that AddTask can count the maximum up again. The run flags and CurrentTask are
    // left alone; BeginFirstTask resets those.
    ProgressBar->SetMax(0);
}

void TFormProgress::AddTask(const QString& AName)
{
    auto* item = new QTreeWidgetItem(lvTasks, {AName, QString()});
    SetTaskState(item, -1, QString());
    // With auto progress the maximum grows by one per task and each completed task takes one step,
    // so three tasks added after ClearTasks give a maximum of 3. The setting must be on before the
    // tasks are added.
    if (FAutoProgress)
        ProgressBar->SetMax(ProgressBar->Max() + 1);
}

void TFormProgress::BeginFirstTask()
{
    Animate->SetActive(true);
    ProgressBar->SetPosition(0);
    CurrentTask = -1;
    SetAction(QString());
    btnCancel->setText(QStringLiteral("Cancel"));
    // Cleared before StartNextTask, which returns at once while a run counts as finished or
    // cancelled. The rows are kept, so the same list can be run again.
    FCancelled = false;
    FFinished = false;
    FFailed = false;
    lbErrors->clear();
    for (int i = 0; i < lvTasks->topLevelItemCount(); ++i)
        SetTaskState(lvTasks->topLevelItem(i), -1, QString());
    PageControl1->setCurrentWidget(tsTasks);
    StartNextTask();
}

void TFormProgress::StartNextTask()
{
    const int count = lvTasks->topLevelItemCount();
    if (FFinished || FCancelled || count == 0)
        return;
    CurrentTask = CurrentTask < 0 ? 0 : CurrentTask + 1;
    QTreeWidgetItem* current = lvTasks->topLevelItem(CurrentTask);
    if (!current)
        return;
    SetTaskState(current, 1);
    lvTasks->scrollToItem(current);
    // An earlier row can still be at -1 when its task was completed with status -1; it turns into
    // cancelled as soon as the next task begins.
    for (int i = 0; i < CurrentTask; ++i)
        if (TaskState(i) == -1)
            SetTaskState(lvTasks->topLevelItem(i), 3);
    // The index counts from 0 and the text from 1: index 2 in a list of 5 reads "Executing task 3
    // of 5."
    pnlBottom->setText(QString::asprintf("Executing task %d of %d.", CurrentTask + 1, count));
    // Paints right away instead of waiting for the event loop, which the work may keep busy.
    repaint();
}

void TFormProgress::CompleteTask(int AStatus)
{
    // A report that comes after the end is ignored, so work that completes its task after Cancel
    // was pressed does not overwrite the cancelled mark.
    if (FFinished || FCancelled || CurrentTask < 0 || CurrentTask >= lvTasks->topLevelItemCount())
        return;
    QString text;
    switch (AStatus) {
    case 0:
        text = TextOK;
        break;
    case 1:
        text = TextExecuting;
        break;
    case 2:
        text = TextFailed;
        break;
    default:
        break;
    }
    // The row is marked before FinishTasks runs, because ErrorOccurred searches the row texts
    // there to decide whether to show the Errors page.
    SetTaskState(lvTasks->topLevelItem(CurrentTask), AStatus, text);
    if (AStatus == 2) {
        FinishTasks();
        FFailed = true;
        return;
    }
    AdvanceAutoProgress();
    // In a list of three, completing index 1 starts index 2, and completing index 2 finishes the
    // run.
    if (CurrentTask + 1 < lvTasks->topLevelItemCount())
        StartNextTask();
    else
        FinishTasks();
}

void TFormProgress::AdvanceAutoProgress()
{
    if (FAutoProgress)
        ProgressBar->StepIt();
}

void TFormProgress::FinishTasks()
{
    FFinished = true;
    // Rows that were never started become cancelled, as after a failure halfway; the others keep
    // their state.
    for (int i = 0; i < lvTasks->topLevelItemCount(); ++i)
        if (TaskState(i) == -1)
            SetTaskState(lvTasks->topLevelItem(i), 3);
    // The bar is filled however the run ended, also when a failure left tasks without their step.
    if (FAutoProgress)
        ProgressBar->SetPosition(ProgressBar->Max());
    Animate->SetActive(false);
    btnCancel->setText(QStringLiteral("Close"));
    pnlBottom->setText(QStringLiteral("Done."));
    if (ErrorOccurred())
        PageControl1->setCurrentWidget(tsErrors);
}

void TFormProgress::AddError(const QString& AError)
{
    // Lines end at CR LF, CR or LF, as a string list splits them; a final line break adds no entry.
    QString text = AError;
    // CR LF is replaced first; otherwise its CR would turn into a second break and give an empty
    // entry.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // One empty piece is dropped at most: "a" with two line feeds leaves "a" and an empty entry,
    // and an empty text adds nothing.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    lbErrors->addItems(lines);
}

void TFormProgress::UpdateProgress(int Pos, int Max)
{
    if (Pos < 0 || Max < 0)
        return;
    ProgressBar->SetMax(Max);
    ProgressBar->SetPosition(Pos);
    // Going back one step and forward again makes the bar show its end at once.
    if (Pos == Max) {
        ProgressBar->SetPosition(ProgressBar->Max());
        ProgressBar->SetPosition(ProgressBar->Max() - 1);
        ProgressBar->SetPosition(ProgressBar->Max());
    }
    ProgressBar->repaint();
    // Pending events are handled here, so a press on Cancel can take effect during long work; the
    // caller should look at Cancelled() after this returns.
    ProcessMessages();
}

void TFormProgress::StepProgress()
{
    // The net effect is a single step: from 4 the bar goes to 5, back to 4 and to 5 again, the
    // same way back and forth as in UpdateProgress.
    ProgressBar->StepBy(1);
    ProgressBar->StepBy(-1);
    ProgressBar->StepBy(1);
}

void TFormProgress::SetAction(const QString& text)
{
    lblAction->setText(text);
}

bool TFormProgress::Marquee() const
{
    return ProgressBar->Marquee();
}

void TFormProgress::SetMarquee(bool on)
{
    ProgressBar->SetMarquee(on);
}

// Judged by the rows and not by FFailed, which CompleteTask sets only after FinishTasks has
// already asked.
bool TFormProgress::ErrorOccurred() const
{
    for (int i = 0; i < lvTasks->topLevelItemCount(); ++i)
        if (lvTasks->topLevelItem(i)->text(1) == TextFailed)
            return true;
    return false;
}

int TFormProgress::TaskState(int index) const
{
    const QTreeWidgetItem* item = lvTasks->topLevelItem(index);
    // An index outside the list gives -1, the same as a task that has not started.
    return item ? item->data(0, StateRole).toInt() : -1;
}

void TFormProgress::SetTaskState(QTreeWidgetItem* item, int state, const QString& text)
{
    item->setData(0, StateRole, state);
    // A state without a picture, such as -1, clears the icon left from an earlier run.
    item->setIcon(0, state >= 0 && state < ilTasks.Count() ? QIcon(ilTasks.Picture(state)) : QIcon());
    item->setText(1, text);
}

void TFormProgress::SetTaskState(QTreeWidgetItem* item, int state)
{
    switch (state) {
    case 0:
        SetTaskState(item, state, TextOK);
        break;
    case 1:
        SetTaskState(item, state, TextExecuting);
        break;
    case 2:
        SetTaskState(item, state, TextFailed);
        break;
    case 3:
        SetTaskState(item, state, TextCancelled);
        break;
    default:
        SetTaskState(item, state, QString());
        break;
    }
}

void TFormProgress::btnCancelClick()
{
    // Once the run is over the same button, by then labelled "Close", puts the dialog away.
    if (FFinished || FCancelled) {
        hide();
        return;
    }
    FCancelled = true;
    // Starts at the running task, so completed rows keep their state; qMax covers a press before
    // the first task, when CurrentTask is -1.
    for (int i = qMax(CurrentTask, 0); i < lvTasks->topLevelItemCount(); ++i)
        SetTaskState(lvTasks->topLevelItem(i), 3);
    btnCancel->setText(QStringLiteral("Close"));
    pnlBottom->setText(QStringLiteral("Cancelled."));
}

void TFormProgress::reject()
{
    // Escape closes the dialog only where the close button could.
    if (FormCloseQuery())
        QDialog::reject();
}

void TFormProgress::closeEvent(QCloseEvent* event)
{
    // None of the three flags is set before or during a run, so closing the window is refused then
    // and the user has to press Cancel first.
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TFormProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnMainForm(this);
}
