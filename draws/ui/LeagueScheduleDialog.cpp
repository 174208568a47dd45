/*
 * Lists the round-robin draws of the tournament with a check box each and makes one of two reports
 * from the ticked ones. The constructor builds the window and fills the list once, with every draw
 * ticked. Each line carries its draw as a plain pointer that TickedDraws reads back for both
 * report buttons, so the draws have to outlive the window. A report is filled under the wait
 * cursor and then handed to OnPreview.
 */
#include "draws/ui/LeagueScheduleDialog.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "reports/drawmaking/qrLeagueSchedule.h"
#include "reports/framework/QROrvanePreview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton* Button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // A push button in a dialog is auto-default otherwise, and Enter could then start a report.
    button->setAutoDefault(false);
    return button;
}

TDraw* LineDraw(const QTreeWidgetItem* line)
{
    // Must ask for the same type that FillDraws stored, void*, because a QVariant holding some
    // other pointer type would not give the draw back.
    return static_cast<TDraw*>(line->data(0, Qt::UserRole).value<void*>());
}

// The hourglass while a report is made; restored however it ends.
struct THourglass {
    THourglass() { SetScreenCursor(Qt::WaitCursor); }
    ~THourglass() { SetScreenCursor(Qt::ArrowCursor); }
};

} // namespace

TfrmLeagueSchedule::TfrmLeagueSchedule(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLeagueSchedule"));
    setWindowTitle(QStringLiteral("League Schedule"));
    lvDraw = new QTreeWidget(this);
    lvDraw->setObjectName(QStringLiteral("lvDraw"));
    lvDraw->setHeaderLabels({QStringLiteral("Draw")});
    lvDraw->setColumnWidth(0, 400);
    lvDraw->setRootIsDecorated(false);
    btnClose = Button(QStringLiteral("Close"), QStringLiteral("btnClose"), this);
    btnComposition = Button(QStringLiteral("Composition"), QStringLiteral("btnComposition"), this);
    btnSchedule = Button(QStringLiteral("Schedule"), QStringLiteral("btnSchedule"), this);
    btnAll = Button(QStringLiteral("All"), QStringLiteral("btnAll"), this);
    btnNone = Button(QStringLiteral("None"), QStringLiteral("btnNone"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAll);
    buttons->addWidget(btnNone);
    buttons->addStretch();
    buttons->addWidget(btnComposition);
    buttons->addWidget(btnSchedule);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvDraw);
    layout->addLayout(buttons);
    resize(460, 400);

    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAll, &QPushButton::clicked, this, [this] { TickAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { TickAll(false); });
    connect(btnComposition, &QPushButton::clicked, this, [this] { CompositionClick(); });
    connect(btnSchedule, &QPushButton::clicked, this, [this] { ScheduleClick(); });
    OnPreview = [](TQuickRep& report) { TQRCustomPreviewInterface::ShowModal(report); };
    FillDraws();
}

bool TfrmLeagueSchedule::IsLeagueDraw(const TDraw* draw)
{
    switch (draw->FDrawType) {
    case dtRoundRobin:
    case dtRoundRobinHomeAndAway:
    case dtRoundRobin3Times:
    case dtRoundRobin4Times:
        return true;
    default:
        return false;
    }
}

void TfrmLeagueSchedule::FillDraws()
{
    lvDraw->clear();
    // Without a tournament the list stays empty and the report buttons work on an empty selection.
    if (!::Tournament)
        return;
    for (int e = 0; e < ::Tournament->Events->Count(); ++e) {
        const TEvent* event = ::Tournament->Events->GetItem(e);
        for (int d = 0; d < event->FDraws->Count(); ++d) {
            TDraw* draw = event->FDraws->GetDraw(d);
            if (!IsLeagueDraw(draw))
                continue;
            auto* line = new QTreeWidgetItem(lvDraw, {draw->DrawName()});
            line->setCheckState(0, Qt::Checked);
            line->setData(0, Qt::UserRole, QVariant::fromValue<void*>(draw));
        }
    }
    // Sorted as text, so a name ending in 10 comes before the same name ending in 2. TickedDraws
    // returns the draws in this order.
    lvDraw->sortItems(0, Qt::AscendingOrder);
    if (lvDraw->topLevelItemCount() > 0)
        lvDraw->setCurrentItem(lvDraw->topLevelItem(0));
}

void TfrmLeagueSchedule::TickAll(bool ticked)
{
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i)
        lvDraw->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

QList<TDraw*> TfrmLeagueSchedule::TickedDraws() const
{
    QList<TDraw*> draws;
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i)
        if (lvDraw->topLevelItem(i)->checkState(0) == Qt::Checked)
            draws << LineDraw(lvDraw->topLevelItem(i));
    return draws;
}

void TfrmLeagueSchedule::CompositionClick()
{
    TDrawList draws;
    // The report and the list it is filled from are locals, so OnPreview must be done with both
    // when it returns.
    TqrRoundRobinComposition report;
    {
        // The inner block ends the hourglass before the preview opens; without it the wait cursor
        // would stay for as long as the preview runs.
        THourglass hourglass;
        for (TDraw* draw : TickedDraws())
            draws.Add(draw);
        // Replaces the order of the lines on screen with the draw list's own.
        draws.Sort();
        SetupReportPrinter(report);
        report.Init(&draws);
    }
    if (OnPreview)
        OnPreview(report);
}

void TfrmLeagueSchedule::ScheduleClick()
{
    TMatchList matches;
    TqrLeagueSchedule report;
    {
        THourglass hourglass;
        for (TDraw* draw : TickedDraws())
            for (int i = 0; i < draw->FMatches->Count(); ++i) {
                TMatch* match = draw->FMatches->GetMatch(i);
                // Matches without a play time stay out: of six playable matches with four timed,
                // four reach the report.
                if (match->IsMatch() && match->IsPlayable() && match->FPlayTime != 0)
                    matches.Add(match);
            }
        // The matches were gathered draw by draw; this sort merges the draws into one sequence by
        // time.
        matches.SortTime();
        SetupReportPrinter(report);
        report.Init(&matches);
    }
    if (OnPreview)
        OnPreview(report);
}
