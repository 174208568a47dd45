/*
 * Shows the blocks of one day's schedule with the time each needs per mat, and hands the checked
 * ones to TJudoPlanning. The caller passes the schedule to SetEventSchedule before the dialog is
 * used; this fills the rows and keeps a pointer to each block in its row. Generate reads those
 * pointers back, so the blocks must live as long as the rows do.
 */
#include "judo/ui/GenerateScheduleJudo.h"

#include "database/DatamodSettings.h"
#include "judo/JudoPlanning.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Graphics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int BlockImageIndex = 272;
constexpr int BlockRole = Qt::UserRole + 1;

QString ShortTime(TDateTime time)
{
    return FormatDateTime(QStringLiteral("t"), time);
}

} // namespace

TfrmGenerateScheduleJudo::TfrmGenerateScheduleJudo(QWidget* parent, TImageList* images)
    : QDialog(parent), FImages(images)
{
    setObjectName(QStringLiteral("frmGenerateScheduleJudo"));
    setWindowTitle(QStringLiteral("Generate Schedule"));
    auto* label = new QLabel(QStringLiteral("Max duration per event per mat:"), this);
    edtMaxDuration = new QSpinBox(this);
    edtMaxDuration->setObjectName(QStringLiteral("edtMaxDuration"));
    edtMaxDuration->setRange(15, 1200);
    edtMaxDuration->setSingleStep(5);
    label->setBuddy(edtMaxDuration);
    lvBlocks = new QTreeWidget(this);
    lvBlocks->setObjectName(QStringLiteral("lvBlocks"));
    lvBlocks->setHeaderLabels({QStringLiteral("Block"), QStringLiteral("Day"), QStringLiteral("Duration"),
                               QStringLiteral("Start"), QStringLiteral("End")});
    lvBlocks->setRootIsDecorated(false);
    // Four widths for five columns: the last one, End, stretches over the rest of the list.
    for (const auto& [column, width] : {std::pair{0, 60}, {1, 140}, {2, 70}, {3, 70}})
        lvBlocks->setColumnWidth(column, width);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(edtMaxDuration);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvBlocks, 1);
    layout->addLayout(buttons);
    resize(520, 320);

    // The range is set before the value, so a stored maximum outside 15 to 1200 is shown clamped
    // to the nearer limit.
    edtMaxDuration->setValue(TJudoPlanning::MaxDuration());
    // OK goes through Generate and not straight to accept, because the planning can be cancelled
    // and the dialog then stays open.
    connect(btnOK, &QPushButton::clicked, this, [this] { Generate(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmGenerateScheduleJudo::MinutesPerMat(int totalMinutes, int mats)
{
    // Both divisions round up, and fewer than one mat counts as one. 100 minutes on 3 mats give
    // (100 + 2) / 3 = 34, then (34 + 14) / 15 * 15 = 45. A total of 0 stays 0.
    const int perMat = (totalMinutes + std::max(mats, 1) - 1) / std::max(mats, 1);
    return (perMat + 14) / 15 * 15;
}

void TfrmGenerateScheduleJudo::SetEventSchedule(TEventSchedule* schedule)
{
    FEVentSchedule = schedule;
    // Cleared before the null check, so that no schedule leaves an empty list and no rows pointing
    // to the blocks of the previous one.
    lvBlocks->clear();
    if (!schedule)
        return;
    // Sorted first, since the number in the first column is just the row's position in this order.
    schedule->FBlocks->Sort();
    int row = 0;
    for (TEventScheduleBlock* block : *schedule->FBlocks) {
        const int minutes = MinutesPerMat(block->TotalDuration(), schedule->FNumCourts);
        const TTournamentDay* day = schedule->FTournamentDay;
        // A time counts in days, so the minutes are divided by 1440 for the end: 45 minutes add
        // 0.03125. The duration of 135 minutes reads 2:15.
        auto* item = new QTreeWidgetItem(lvBlocks, {QString::number(++row), day ? day->AsString() : QString(),
                                                    QString::asprintf("%d:%.02d", minutes / 60, minutes % 60),
                                                    ShortTime(block->FStartTime),
                                                    ShortTime(block->FStartTime + minutes / (24.0 * 60))});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, block->Progress() == 0 ? Qt::Checked : Qt::Unchecked);
        item->setData(0, BlockRole, QVariant::fromValue(static_cast<void*>(block)));
        if (FImages)
            item->setIcon(0, QIcon(FImages->Picture(BlockImageIndex)));
    }
}

void TfrmGenerateScheduleJudo::Generate()
{
    // Written before the planning starts, so the maximum stays stored even when the planning is
    // cancelled.
    WriteSettingInteger(QStringLiteral("JudoMaxDuration"), edtMaxDuration->value());
    std::vector<TEventScheduleBlock*> checked;
    for (int row = 0; row < lvBlocks->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lvBlocks->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            checked.push_back(static_cast<TEventScheduleBlock*>(item->data(0, BlockRole).value<void*>()));
    }
    // Cancelled when asked about the missing mats: nothing changed, the dialog stays for another choice.
    if (!TJudoPlanning::GenerateBlocks(FEVentSchedule, checked))
        return;
    accept();
}
