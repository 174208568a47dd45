/*
 * Recomputes a table of group divisions whenever one of its two controls changes. The caller sets
 * GroupSize and GroupMethod before showing; showEvent passes them to the controls through
 * ShowSettings, and from then on BuildTable reads the controls, not the fields. What the user
 * picks is not copied back, so the next showing starts from the fields again.
 */
#include "setup/GroupSizes.h"

#include "model/core/NumberTexts.h"
#include "setup/SetupForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Each pair in a group meets once: 5 entries give 5 * 4 / 2 = 10 matches. One of two neighbouring
// numbers is even, so the halving is exact.
int RoundRobinMatches(int size)
{
    return size * (size - 1) / 2;
}
} // namespace

TfrmGroupSizes::TfrmGroupSizes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGroupSizes"));
    setWindowTitle(QStringLiteral("Group Sizes"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    cbGroupMethod = new QComboBox(this);
    cbGroupMethod->setObjectName(QStringLiteral("cbGroupMethod"));
    cbGroupMethod->addItem(QStringLiteral("Minimal # groups"), 1);
    cbGroupMethod->addItem(QStringLiteral("Prefer even groups"), 2);
    cbGroupMethod->addItem(QStringLiteral("Prefer 2/4/8/16 groups"), 3);
    fields->addRow(QStringLiteral("Grouping:"), cbGroupMethod);
    edtGroupSize = new QSpinBox(this);
    edtGroupSize->setObjectName(QStringLiteral("edtGroupSize"));
    // The spin box clamps a GroupSize outside this range, so 20 is shown and computed as 16.
    edtGroupSize->setRange(4, 16);
    fields->addRow(QStringLiteral("Max Size:"), edtGroupSize);
    layout->addLayout(fields);

    lvGroupSizes = new QTreeWidget(this);
    lvGroupSizes->setObjectName(QStringLiteral("lvGroupSizes"));
    lvGroupSizes->setHeaderLabels(
        {QStringLiteral("Entries"), QStringLiteral("Groups"), QStringLiteral("Sizes"), QStringLiteral("Matches")});
    lvGroupSizes->setRootIsDecorated(false);
    lvGroupSizes->setSelectionMode(QAbstractItemView::NoSelection);
    const int widths[] = {60, 60, 120, 70};
    for (int column = 0; column < 4; ++column)
        lvGroupSizes->setColumnWidth(column, widths[column]);
    layout->addWidget(lvGroupSizes, 1);

    auto* footer = new QHBoxLayout;
    footer->addStretch();
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    footer->addWidget(btnClose);
    layout->addLayout(footer);

    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only after the list exists: filling the combo box already changes its index, and
    // BuildTable would then use lvGroupSizes before it is set.
    connect(cbGroupMethod, &QComboBox::currentIndexChanged, this, [this] { BuildTable(); });
    connect(edtGroupSize, &QSpinBox::valueChanged, this, [this] { BuildTable(); });
    resize(360, 520);
}

void TfrmGroupSizes::ShowSettings()
{
    // With signals blocked, setting the two controls does not build the table from a half-updated
    // pair; the explicit call below builds it once.
    const QSignalBlocker blockSize(edtGroupSize);
    const QSignalBlocker blockMethod(cbGroupMethod);
    edtGroupSize->setValue(GroupSize);
    SelectItemData(cbGroupMethod, GroupMethod);
    BuildTable();
}

int TfrmGroupSizes::SelectedMethod() const
{
    // Without a selection there is no data, and toInt would give 0 rather than -1.
    return cbGroupMethod->currentIndex() < 0 ? -1 : cbGroupMethod->currentData().toInt();
}

void TfrmGroupSizes::BuildTable()
{
    lvGroupSizes->clear();
    for (int n = 3; n <= 32; ++n) {
        const TGroupDivision d = DivideIntoGroups(SelectedMethod(), n, edtGroupSize->value());
        // Smaller groups hold one entry less than full ones. Two groups of 4 and one of 3 read "2
        // x 4, 1 x 3" and play 2 * 6 + 1 * 3 = 15 matches.
        const int s = d.GroupSize;
        QString sizes = QString::asprintf("%d x %d", d.FullGroups, s);
        if (d.SmallerGroups > 0)
            sizes += QString::asprintf(", %d x %d", d.SmallerGroups, s - 1);
        const int matches = d.FullGroups * RoundRobinMatches(s) + d.SmallerGroups * RoundRobinMatches(s - 1);
        new QTreeWidgetItem(lvGroupSizes, {QString::number(n), QString::number(d.FullGroups + d.SmallerGroups), sizes,
                                           QString::number(matches)});
    }
}

void TfrmGroupSizes::showEvent(QShowEvent* event)
{
    ShowSettings();
    QDialog::showEvent(event);
}
