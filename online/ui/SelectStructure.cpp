/*
 * Builds a modal dialog that asks the online service for its organisation structure and shows the
 * reply as a tree. The constructor lays out the controls, runs the request and hands the result
 * node to AddOrganizations(), which walks the reply recursively. Each tree item keeps a raw
 * pointer to its reply node, so FSync has to stay alive as long as those pointers are used.
 * Search() then works on the filled tree alone.
 */
#include "online/ui/SelectStructure.h"

#include "online/SyncServices.h"
#include "online/XZJSync.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Deep enough for any real federation; a reply nested further is cut off rather than followed without end.
constexpr int kMaxDepth = 64;
} // namespace

TfrmSelectStructure::TfrmSelectStructure(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSelectStructure"));
    setWindowTitle(QStringLiteral("Select Organization"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setPlaceholderText(QStringLiteral("Search"));
    layout->addWidget(edtSearch);
    tvStructure = new QTreeWidget(this);
    tvStructure->setObjectName(QStringLiteral("tvStructure"));
    tvStructure->setHeaderHidden(true);
    layout->addWidget(tvStructure);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString& text) { Search(text); });

    FSync = std::make_unique<TXZJSync>(QStringLiteral("GETORGANIZATIONSTRUCTURETREELIST"));
    AddSyncHeader(*FSync);
    bool loaded = false;
    try {
        loaded = FSync->Synchronize() == 0;
    } catch (...) {
        // An unreadable reply leaves the tree empty, as an unreachable service does.
    }
    if (loaded)
        if (TXMLNode* result = FSync->ResultNode())
            AddOrganizations(result, nullptr);
    tvStructure->expandAll();
}

// Defined here, where TXZJSync is a complete type, because the header only forward-declares it and
// std::unique_ptr must delete it.
TfrmSelectStructure::~TfrmSelectStructure() = default;

void TfrmSelectStructure::AddOrganizations(TXMLNode* parent, QTreeWidgetItem* under)
{
    int depth = 0;
    for (QTreeWidgetItem* i = under; i; i = i->parent())
        ++depth;
    // Depth is 0 at the top, so with a limit of 64 an item on level 64 is added but its groups are
    // not.
    if (depth >= kMaxDepth)
        return;
    for (TXMLNode* organization : parent->Nodes()) {
        auto* item = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(tvStructure);
        item->setText(0, FSync->GetItemAsString(organization, QStringLiteral("Name")));
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(organization)));
        if (TXMLNode* groups = FSync->GetGroup(organization, QStringLiteral("Groups")))
            AddOrganizations(groups, item);
    }
}

void TfrmSelectStructure::Search(const QString& text)
{
    // Every name contains the empty text, so clearing the field would otherwise jump to the first
    // item.
    if (text.isEmpty())
        return;
    const QList<QTreeWidgetItem*> found =
        tvStructure->findItems(text, Qt::MatchContains | Qt::MatchRecursive, 0);
    if (!found.isEmpty())
        tvStructure->setCurrentItem(found.first());
}
