/*
 * Collects the round-robin draws of the ticked events into one list and runs the groups report
 * over it. The constructor builds the widgets, fills the "Extra:" box, then restores the stored
 * choices and lists the events. Each row carries a raw pointer to its event, which Print reads
 * back, so the rows are valid only as long as the tournament's events live. Print stores the
 * choices, refills DrawList, sets the report's options and passes the report to Preview.
 */
#include "reports/draws/roundrobin/PrintDrawGroup.h"

#include "database/DatamodSettings.h"
#include "foundation/LVSearchEdit.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "reports/draws/roundrobin/qrGroups.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The role under which a row keeps its event, as a void pointer; Print has to cast it back to the
// type ShowEvents stored.
constexpr int EventRole = Qt::UserRole;

bool HasRoundRobin(const TEvent* event)
{
    // One round-robin draw is enough. An event without draws gives false and so gets no row.
    for (const TDraw* draw : *event->FDraws)
        if (draw->IsRoundRobin())
            return true;
    return false;
}

} // namespace

TfrmPrintDrawGroup::TfrmPrintDrawGroup(QWidget* parent, const QString& memberIDCaption)
    : QDialog(parent), DrawList(std::make_unique<TDrawList>())
{
    setObjectName(QStringLiteral("frmPrintDrawGroup"));
    setWindowTitle(QStringLiteral("Print Draw Group"));
    resize(420, 460);
    auto* grid = new QGridLayout(this);
    edtSearch = new TLVSearchEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    lvEvents = new QTreeWidget(this);
    lvEvents->setObjectName(QStringLiteral("lvEvents"));
    lvEvents->setRootIsDecorated(false);
    lvEvents->setHeaderLabels({QStringLiteral("Event")});
    edtSearch->SetListview(lvEvents);
    btnAll = new QPushButton(QStringLiteral("All"), this);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    btnNone = new QPushButton(QStringLiteral("None"), this);
    btnNone->setObjectName(QStringLiteral("btnNone"));
    chkStartTime = new QCheckBox(QStringLiteral("Show starttime"), this);
    chkStartTime->setObjectName(QStringLiteral("chkStartTime"));
    chkCourt = new QCheckBox(QStringLiteral("Show %1").arg(CourtTerms[1]), this);
    chkCourt->setObjectName(QStringLiteral("chkCourt"));
    auto* extra = new QLabel(QStringLiteral("Extra:"), this);
    cbExtra = new QComboBox(this);
    cbExtra->setObjectName(QStringLiteral("cbExtra"));
    extra->setBuddy(cbExtra);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    grid->addWidget(edtSearch, 0, 0, 1, 3);
    grid->addWidget(lvEvents, 1, 0, 1, 3);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(btnAll);
    ticks->addWidget(btnNone);
    ticks->addStretch();
    grid->addLayout(ticks, 2, 0, 1, 3);
    grid->addWidget(chkStartTime, 3, 0, 1, 3);
    grid->addWidget(chkCourt, 4, 0, 1, 3);
    grid->addWidget(extra, 5, 0);
    grid->addWidget(cbExtra, 5, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 6, 0, 1, 3);

    connect(btnAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Print(); });
    // A double click prints every ticked event, not just the row that was clicked.
    connect(lvEvents, &QTreeWidget::itemDoubleClicked, this, [this] { Print(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    Preview = [](TqrGroups& report) { PreviewReport(report); };
    // The positions matter: Print compares the index with 1 to 4 and the settings store the index,
    // so an entry inserted in the middle would change the meaning of both. The box is filled
    // before LoadSettings because an index cannot be selected in an empty box.
    cbExtra->addItems({QStringLiteral("<None>"), QStringLiteral("Country"), memberIDCaption, QStringLiteral("Club"),
                       QStringLiteral("State")});
    LoadSettings();
    ShowEvents();
}

TfrmPrintDrawGroup::~TfrmPrintDrawGroup() = default;

void TfrmPrintDrawGroup::LoadSettings()
{
    chkStartTime->setChecked(ReadSettingBool(QStringLiteral("ShowDrawGroupStartTime"), true));
    chkCourt->setChecked(ReadSettingBool(QStringLiteral("ShowDrawGroupCourt"), true));
    // Keeps a stored number within the five entries: 7 becomes 4 and -1 becomes 0.
    cbExtra->setCurrentIndex(std::clamp(ReadSettingInteger(QStringLiteral("DrawGroupExtra"), 0), 0, 4));
}

void TfrmPrintDrawGroup::SaveSettings()
{
    WriteSettingBool(QStringLiteral("ShowDrawGroupStartTime"), chkStartTime->isChecked());
    WriteSettingBool(QStringLiteral("ShowDrawGroupCourt"), chkCourt->isChecked());
    WriteSettingInteger(QStringLiteral("DrawGroupExtra"), cbExtra->currentIndex());
}

void TfrmPrintDrawGroup::ShowEvents()
{
    lvEvents->clear();
    if (!::Tournament)
        return;
    for (TEvent* event : *::Tournament->Events) {
        if (!HasRoundRobin(event))
            continue;
        auto* item = new QTreeWidgetItem(lvEvents);
        item->setText(0, event->FullName());
        item->setData(0, EventRole, QVariant::fromValue<void*>(event));
        item->setCheckState(0, Qt::Checked);
    }
}

void TfrmPrintDrawGroup::CheckAll(bool checked)
{
    for (int i = 0; i < lvEvents->topLevelItemCount(); ++i)
        lvEvents->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmPrintDrawGroup::Print()
{
    // Stored before anything can return early, so the choices are kept even when nothing is
    // printed.
    SaveSettings();
    // The list is a member and would still hold the draws of an earlier run.
    DrawList->Clear();
    for (int i = 0; i < lvEvents->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvEvents->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        const auto* event = static_cast<const TEvent*>(item->data(0, EventRole).value<void*>());
        // An event can mix draw types, so its draws are tested again here; the list follows the
        // row order, then the order within the event.
        for (TDraw* draw : *event->FDraws)
            if (draw->IsRoundRobin())
                DrawList->Add(draw);
    }
    if (!lvEvents->currentItem() && DrawList->Count() == 0)
        return;
    const int extra = cbExtra->currentIndex();
    TqrGroups report;
    report.Init(DrawList.get());
    report.ShowStartTime = chkStartTime->isChecked();
    report.ShowCourt = chkCourt->isChecked();
    // At most one of the four flags is set, as each tests for another index: with "Club" chosen,
    // extra is 3, only ShowClub is true and the report gets three labels. With "<None>" no flag is
    // set and it gets four.
    report.ShowCountry = extra == 1;
    report.ShowMemberID = extra == 2;
    report.ShowClub = extra == 3;
    report.ShowState = extra == 4;
    report.SetNumLabels(extra > 0 ? 3 : 4);
    // The report is a local object, so Preview must be finished with it on return and may not keep
    // the reference.
    Preview(report);
    accept();
}
