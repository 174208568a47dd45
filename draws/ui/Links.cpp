/*
 * Shows the links leaving each draw and lets the user rename, add, delete and forward them.
 * Selecting a draw row refills the link list, and both lists keep plain model pointers in their
 * rows, which SelectedDraw and SelectedLink read back. Refilling the link list drops its
 * selection, so methods that change a link rebuild the list and then select the link again.
 * Forward runs through a chain of refusals, each with its message, before it places an entry.
 * Renaming goes through the replaceable EditLink, which AddLink and LinkProperties share.
 */
#include "draws/ui/Links.h"

#include "draws/ui/LotteryWizardParts.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

using lottery_wizard::ItemObject;
using lottery_wizard::ObjectData;

TfrmLinkProperties::TfrmLinkProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLinkProperties"));
    setWindowTitle(QStringLiteral("Link Properties"));
    edtName = new QLineEdit;
    edtName->setObjectName(QStringLiteral("edtName"));
    auto* btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* btnApply = new QPushButton(QStringLiteral("Apply"));
    btnApply->setObjectName(QStringLiteral("btnApply"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Name:")));
    row->addWidget(edtName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnApply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // OK closes the dialog only if the name was accepted, while Apply stores it and leaves the
    // dialog open either way.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Store())
            accept();
    });
    connect(btnApply, &QPushButton::clicked, this, [this] { Store(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLinkProperties::SetLink(TLink* link)
{
    // With a null link the box is empty, and Store still tests the name but saves nothing.
    Link = link;
    edtName->setText(link ? link->FName : QString());
}

bool TfrmLinkProperties::Store()
{
    const QString name = edtName->text().trimmed();
    // Tested on the trimmed text, so a name of three spaces is refused like an empty one.
    if (name.isEmpty()) {
        ShowError(QStringLiteral("Please enter a name for this link."));
        edtName->setFocus();
        return false;
    }
    if (Link) {
        Link->FName = edtName->text();
        Link->Save();
    }
    return true;
}

TfrmLinks::TfrmLinks(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLinks"));
    setWindowTitle(QStringLiteral("Links"));
    resize(760, 440);
    // True only for OK. Cancel after Apply gives false although the name has been saved, and
    // AddLink then deletes its new link all the same.
    EditLink = [this](TLink* link) {
        TfrmLinkProperties dialog(this);
        dialog.SetLink(link);
        return dialog.exec() == QDialog::Accepted;
    };

    lvDraw = new QTreeWidget;
    lvDraw->setObjectName(QStringLiteral("lvDraw"));
    lvDraw->setRootIsDecorated(false);
    lvDraw->setHeaderLabels({QStringLiteral("Draw"), QStringLiteral("Ready")});
    lvDraw->setColumnWidth(0, 180);
    lvLink = new QTreeWidget;
    lvLink->setObjectName(QStringLiteral("lvLink"));
    lvLink->setRootIsDecorated(false);
    lvLink->setHeaderLabels({QString(), QStringLiteral("Link"), QStringLiteral("Status"), QStringLiteral("Team"),
                             QStringLiteral("Target")});
    lvLink->setColumnWidth(0, 24);
    lvLink->setColumnWidth(1, 140);
    lvLink->setColumnWidth(2, 120);
    lvLink->setColumnWidth(3, 180);
    // The tree builds its context menu from the actions added to it, so the toolbar and the menu
    // share the same action objects.
    lvLink->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Lets eventFilter see the keys before the tree handles them itself.
    lvLink->installEventFilter(this);

    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("tbLinks"));
    auto addAction = [this, bar](const char* name, const QString& text, void (TfrmLinks::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        bar->addAction(action);
        lvLink->addAction(action);
        return action;
    };
    addAction("actShowLinkSource", QStringLiteral("Show Link Source"), &TfrmLinks::ShowLinkSource);
    addAction("actShowLinkTarget", QStringLiteral("Show Link Target"), &TfrmLinks::ShowLinkTarget);
    addAction("actForward", QStringLiteral("Forward"), &TfrmLinks::Forward);
    addAction("actAddLink", QStringLiteral("Add Link"), &TfrmLinks::AddLink);
    addAction("actDeleteLink", QStringLiteral("Delete Link"), &TfrmLinks::DeleteLink);
    addAction("actProperties", QStringLiteral("Properties..."), &TfrmLinks::LinkProperties);
    auto* close = new QAction(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("actClose"));
    connect(close, &QAction::triggered, this, &QDialog::accept);
    bar->addAction(close);
    lvLink->addAction(close);

    auto* lists = new QHBoxLayout;
    lists->addWidget(lvDraw, 1);
    lists->addWidget(lvLink, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(lists, 1);

    // Connected before ShowDraws runs, so making a row current already fills the link list.
    connect(lvDraw, &QTreeWidget::currentItemChanged, this, [this] { ShowLinks(); });
    connect(lvLink, &QTreeWidget::itemDoubleClicked, this, [this] { LinkProperties(); });
    ShowDraws();
}

bool TfrmLinks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvLink && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LinkProperties();
            // Returning true ends the handling of the key here; the tree and the dialog do not act
            // on it as well.
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeleteLink();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLinks::ShowDraws()
{
    lvDraw->clear();
    if (::Tournament)
        for (const TEvent* event : *::Tournament->Events)
            for (TDraw* draw : *event->FDraws) {
                auto* item = new QTreeWidgetItem(
                    lvDraw, {draw->DrawName(), draw->Ready() ? QStringLiteral("Yes") : QStringLiteral("No")});
                item->setData(0, Qt::UserRole, ObjectData(draw));
            }
    if (lvDraw->topLevelItemCount() > 0)
        lvDraw->setCurrentItem(lvDraw->topLevelItem(0));
    // With no draws no row becomes current, so it is this call that empties the link list.
    ShowLinks();
}

void TfrmLinks::SelectDraw(TDraw* draw)
{
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i)
        if (ItemObject<TDraw>(lvDraw->topLevelItem(i)) == draw) {
            // A change of the current row also refills the link list through the signal connected
            // in the constructor.
            lvDraw->setCurrentItem(lvDraw->topLevelItem(i));
            lvDraw->scrollToItem(lvDraw->topLevelItem(i));
            lvDraw->setFocus();
            return;
        }
}

TDraw* TfrmLinks::SelectedDraw() const
{
    return ItemObject<TDraw>(lvDraw->currentItem());
}

TLink* TfrmLinks::SelectedLink() const
{
    return ItemObject<TLink>(lvLink->currentItem());
}

void TfrmLinks::SelectLink(TLink* link)
{
    // Only pointers are compared. A link that is not among the rows of the selected draw leaves
    // the selection as it is.
    for (int i = 0; i < lvLink->topLevelItemCount(); ++i)
        if (ItemObject<TLink>(lvLink->topLevelItem(i)) == link) {
            lvLink->setCurrentItem(lvLink->topLevelItem(i));
            lvLink->scrollToItem(lvLink->topLevelItem(i));
            lvLink->setFocus();
            return;
        }
}

QString TfrmLinks::StatusText(const TLink* link)
{
    switch (link->Status()) {
    case lsNotLinked:
        return QStringLiteral("Not Linked");
    case lsLinked:
        return QStringLiteral("Linked");
    case lsForwarded:
        // A forwarded link whose line holds somebody else is shown as occupied, with the name of
        // the entry on its first match, or with no name if that match is empty.
        if (link->IsCorrect())
            return QStringLiteral("Forwarded");
        {
            const TMatch* first = link->FMatches->Count() > 0 ? link->FMatches->Get(0) : nullptr;
            return QStringLiteral("Occupied: %1")
                .arg(first && first->FEntry ? first->FEntry->Caption(false) : QString());
        }
    }
    return QString();
}

QString TfrmLinks::TeamText(const TLink* link)
{
    // A link that is not used in any draw shows no team, even if its ranking is already decided.
    if (link->Status() == lsNotLinked)
        return QString();
    TEntry* entry = nullptr;
    if (link->FillsFromLuckyLosers() && link->DecidedEntry()) {
        // The one the link carries is the lucky loser on its line, or the one the list would bring there.
        const TMatch* first = link->FMatches->First();
        entry = first->FEntry ? first->FEntry : link->ComingEntry(first->FDraw ? first->FDraw->FStage : nullptr);
        return entry ? entry->Caption(false) : QString();
    }
    // The result is the number of entries sharing the ranking, and entry receives one of them.
    // With 3 entries on ranking 2 the text is "3 entries have ranking #2."; with one it is that
    // entry's caption; with none it is empty.
    const int count = link->RankedEntry(entry);
    if (count > 1)
        return QStringLiteral("%1 entries have ranking #%2.").arg(count).arg(link->FSourceRanking);
    if (count == 1 && entry)
        return entry->Caption(false);
    return QString();
}

bool TfrmLinks::IsWrong(const TLink* link)
{
    return link->Linked() && link->Forwarded() && !link->IsCorrect();
}

void TfrmLinks::ShowLinks()
{
    // Destroys the rows together with the selection, so a caller that wants to keep its link has
    // to call SelectLink afterwards.
    lvLink->clear();
    const TDraw* draw = SelectedDraw();
    if (!draw)
        return;
    for (TLink* link : *draw->FLinks) {
        auto* item = new QTreeWidgetItem(
            lvLink, {QString(), link->FName, StatusText(link), TeamText(link), link->Target()});
        item->setData(0, Qt::UserRole, ObjectData(link));
        // Images may still be unset, as it is during the constructor's first fill; the rows then
        // have no picture.
        if (Images)
            item->setIcon(0, QIcon(Images->Picture(LinkImageIndex)));
        const QColor colour = IsWrong(link) ? Qt::red : Qt::black;
        for (int c = 0; c < lvLink->columnCount(); ++c)
            item->setForeground(c, colour);
    }
}

void TfrmLinks::ShowLinkSource()
{
    const TLink* link = SelectedLink();
    // Get(0) below needs at least one match, so a source draw without matches ends here.
    if (!link || !link->FSourceDraw || link->FSourceDraw->FMatches->Count() == 0)
        return;
    link->FSourceDraw->FMatches->Get(0)->ShowInDraw();
    // Closes this modal window so that the user can see and use the draw just shown.
    accept();
}

void TfrmLinks::ShowLinkTarget()
{
    const TLink* link = SelectedLink();
    // A link not used in any match has no target to show.
    if (!link || link->FMatches->Count() == 0)
        return;
    link->FMatches->Get(0)->ShowInDraw();
    accept();
}

namespace {

// Why Forward leaves a forwarded link alone: its line holds the entry already, or another one that the link
// cannot push out.
QString ForwardedText(const TLink* link)
{
    const TMatch* first = link->FMatches->First();
    const QString holder = first && first->FEntry ? first->FEntry->Caption(false) : QString();
    if (link->IsCorrect())
        return QStringLiteral("This link has already been forwarded: %1 stands on %2.").arg(holder, link->Target());
    TEntry* entry = nullptr;
    const int count = link->RankedEntry(entry);
    // For example, 2 gives "shared by 2 entries", 1 gives the entry's caption and 0 gives "not
    // known yet".
    const QString ranked = count > 1             ? QStringLiteral("shared by %1 entries").arg(count)
                           : count == 1 && entry ? entry->Caption(false)
                                                 : QStringLiteral("not known yet");
    // The texts go in through a single arg call, which fills the places together, so a percent
    // sign and digit inside a name is not taken for a place.
    return QStringLiteral("This link can not be forwarded: %1 already holds %2, while ranking #%3 of %4 is %5.")
        .arg(link->Target(), holder, QString::number(link->FSourceRanking),
             link->FSourceDraw ? link->FSourceDraw->DrawName() : QString(), ranked);
}

} // namespace

void TfrmLinks::Forward()
{
    TLink* link = SelectedLink();
    TDraw* draw = SelectedDraw();
    if (!link || !draw)
        return;
    // Only a link that is in a draw but not yet forwarded goes on; the other two states explain
    // themselves and stop.
    switch (link->Status()) {
    case lsNotLinked:
        ShowInformation(QStringLiteral("This link is not selected in any draw so it can not be forwarded."));
        return;
    case lsForwarded:
        ShowInformation(ForwardedText(link));
        return;
    case lsLinked:
        break;
    }
    // A link without a place was made by hand; a negative place is the loser of a qualifier, which the
    // qualifying draw made and decides like its winner's place.
    if (link->FSourceRanking == 0) {
        ShowInformation(QStringLiteral("You created this link yourself. It can not be automatically forwarded."));
        return;
    }
    TEntry* entry = nullptr;
    const int count = link->RankedEntry(entry);
    // Tested before entry is looked at, because with a tie entry may be set although nobody has
    // earned the place alone.
    if (count > 1) {
        ShowInformation(QStringLiteral("This link can not be forwarded. %1 entries have the same ranking.").arg(count));
        return;
    }
    if (!entry) {
        ShowInformation(QStringLiteral("No entries were found to forward."));
        return;
    }
    // The link's line: a row a bye carried the link on to follows its line once the entry is placed there.
    const std::vector<TMatch*> lines = link->Lines();
    // Without a line of its own the link falls back on its first match.
    TMatch* target = lines.empty() ? link->FMatches->Get(0) : lines.front();
    // Filling a line that holds an entry would silently push that entry out of the draw.
    if (target->FEntry) {
        ShowInformation(
            QStringLiteral("The first line of this link already holds an entry. It can not be forwarded."));
        return;
    }
    TStage* targetStage = target->FDraw ? target->FDraw->FStage : nullptr;
    // A loser's place that the Lucky Losers list fills takes that list's next lucky loser, not the final's loser.
    if (link->FillsFromLuckyLosers()) {
        // Replaces the entry found by ranking; up to here that one only showed that the place has
        // been decided.
        entry = link->ComingEntry(targetStage);
        if (!entry) {
            ShowInformation(QStringLiteral("The Lucky Losers list has nobody left to forward."));
            return;
        }
    }
    // A result a bye alone decided for the link's line follows the entry; once its winner has played on, the
    // line keeps the link until that result is cleared.
    if (TMatch::SayPlayedOn(target->PlacementBlocker(entry, target->FLink)))
        return;
    // The refusals all stand above this point, so a refused forward does not add the entry to the
    // target stage.
    TStageEntry* stageEntry = entry->FStageEntries->FindStage(targetStage);
    if (!stageEntry)
        stageEntry = entry->AddToStage(targetStage);
    // Only a step from a qualifying stage into another kind of stage sets a status, and only where
    // none is set: a loser link gives escLuckyLoser, another link escQualifier. A status the entry
    // already has is kept.
    if (stageEntry && draw->FStage && draw->FStage->FStageType == stQualifying && targetStage &&
        targetStage->FStageType != stQualifying && stageEntry->FStatus == escNone) {
        stageEntry->FStatus = link->IsLoserLink() ? escLuckyLoser : escQualifier;
        stageEntry->Save();
    }
    // Done last, when the entry belongs to the target stage and has its status there.
    link->PlaceComing(entry, target);
    ShowLinks();
    SelectLink(link);
}

void TfrmLinks::AddLink()
{
    TDraw* draw = SelectedDraw();
    if (!draw || !::Tournament)
        return;
    if (MessageDlg(QStringLiteral("Are you sure you want to add a link to %1?").arg(draw->DrawName()),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The link has to exist before the dialog opens, because the dialog edits a link in place. If
    // the dialog is not confirmed, or EditLink is empty, the link is deleted again.
    TLink* link = ::Tournament->Links->Add();
    link->SetSourceDraw(draw);
    // Zero marks a link made by hand: Forward refuses it and DeleteLink lets it go.
    link->FSourceRanking = 0;
    link->FInternalSourceRanking = 0;
    link->FName = QStringLiteral("New Link");
    if (EditLink && EditLink(link)) {
        ShowLinks();
        SelectLink(link);
    } else {
        link->Delete();
        ShowLinks();
    }
}

void TfrmLinks::DeleteLink()
{
    TLink* link = SelectedLink();
    if (!link)
        return;
    // A link from AddLink has ranking 0 and passes, while one for ranking 1 or 2 is refused.
    if (link->FSourceRanking > 0) {
        ShowInformation(QStringLiteral("This is an automatic link. It can not be deleted."));
        return;
    }
    const QString question =
        link->FMatches->Count() == 0
            ? QStringLiteral("Are you sure you want to delete this link?")
            : QStringLiteral("This link is used in 1 or more matches. Are you sure you want to delete this link?");
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The row goes before the link, so no row is left with a pointer to a deleted link. The link
    // was read from the row earlier for the same reason.
    delete lvLink->currentItem();
    link->Delete();
    // Removing the row can make a neighbour current without selecting it; this highlights the row
    // the next command will act on.
    if (QTreeWidgetItem* focused = lvLink->currentItem())
        focused->setSelected(true);
}

void TfrmLinks::LinkProperties()
{
    TLink* link = SelectedLink();
    if (!link || !EditLink)
        return;
    // The result is not used, because Apply may have saved a name even if the dialog was then
    // cancelled; the list is rebuilt either way.
    EditLink(link);
    TDraw* source = link->FSourceDraw;
    // The link has a row only under its source draw, so that draw must be selected first or
    // SelectLink would find nothing.
    if (source && source != SelectedDraw())
        SelectDraw(source);
    ShowLinks();
    SelectLink(link);
}
