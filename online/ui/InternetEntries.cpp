/*
 * Runs a five-page wizard that downloads online entries, lets the user tick them, takes the ticked
 * ones into the tournament and prints entrants. Next drives it: NextClicked starts PickupEntries
 * from the first page and ImportSelectedEntries from the third. A TInternetEntrySorter divides the
 * reply over the lists and hands each row to AddItem. The rows keep bare pointers to nodes of the
 * reply in FSync, which import and printing read later, so that reply must stay as it is while
 * there are rows. GetSignIn stands apart and uses a reply of its own.
 */
#include "online/ui/InternetEntries.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "online/OnlineEntries.h"
#include "online/OnlineEntryTaking.h"
#include "online/OnlineEntryWrites.h"
#include "online/OnlineMessages.h"
#include "online/SyncDump.h"
#include "online/SyncServices.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ProgressBar.h"
#include "reports/lists/entries/InternetEntriesReport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The help topic of the wizard.
constexpr int InternetEntriesHelp = 14205;
// What a list item keeps: the reply node it stands for and its picture.
constexpr int NodeRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;

// The values are page numbers: they index the texts in ShowPage, BackClicked counts down through
// them, and they must follow the order of the AddPage calls in the constructor.
enum TPage { pgInfo, pgPickup, pgEntries, pgProgress, pgPrint };

const char* const InfoText =
    "This wizard will help you pickup entries from the internet.\r\n\r\nYou can select which entries you want to add "
    "to your tournament.\r\nIf the events of an online entry are different from the same player in your tournament "
    "it will show up in red.\r\n\r\nClick next to continue.";

struct TListSpec {
    const char* Name;
    const char* Tab;
    const char* Caption;
};
// Indexed by list number, so the rows must stay in the order of the TInternetEntryList values.
constexpr TListSpec ListSpecs[ielCount] = {
    {"lvNew", "tsNew", "New"},
    {"lvExisting", "tsExisting", "Existing"},
    {"lvDeleted", "tsDeleted", "Deleted"},
    {"lvWithdrawn", "tsWithdrawn", "Withdrawn"},
    {"lvNotPaid", "tsNotPaid", "Not Paid"},
    {"lvGroupEntries", "tsGroupEntries", "Group Entries"},
    {"lvNotPaidGroupEntries", "tsNotPaidGroupEntries", "Not Paid Group Entries"},
};

// Reads back the pointer that AddItem stored as a number. The node belongs to the reply, not to
// the row, so it may be used only while FSync still holds that reply.
TXMLNode* ItemNode(const QTreeWidgetItem* item)
{
    return reinterpret_cast<TXMLNode*>(item->data(0, NodeRole).value<quintptr>());
}

// Turns the stored memo into a list with one member number per line, the form in which the sorter
// looks up a MemberID.
QStringList ReadDeletedInternetPlayers()
{
    TStringList stored;
    ReadSettingMemo(QStringLiteral("DeletedInternetPlayers"), stored);
    QStringList list;
    for (int i = 0; i < stored.Count(); ++i)
        list << stored.Strings(i);
    return list;
}
} // namespace

// Creates all pages and lists up front, so the later steps only fill and switch them.
// SetupGroupColumns has to come after the list loop because it writes to FLists.
TfrmInternetEntries::TfrmInternetEntries(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Internet Entries"), InternetEntriesHelp,
                  QStringLiteral("wizard\\internetentrywizard.bmp")),
      FSync(std::make_unique<TXZJSync>(QString::fromLatin1(OnlineEntriesAction)))
{
    setObjectName(QStringLiteral("frmInternetEntries"));
    setFixedSize(760, 480);
    btnNext->setDefault(true);

    QWidget* info = AddPage(QStringLiteral("tsInfo"));
    QLabel* lblInfo = AddText(info, QString::fromLatin1(InfoText));
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    cbSaveFiles = new QCheckBox(QStringLiteral("SaveFiles"), info);
    cbSaveFiles->setObjectName(QStringLiteral("cbSaveFiles"));
    // Stays hidden until Ctrl+Alt+Shift+F5 is pressed. PickupEntries saves a copy of the reply
    // only when this box is ticked.
    cbSaveFiles->setVisible(false);
    info->layout()->addWidget(cbSaveFiles);
    static_cast<QVBoxLayout*>(info->layout())->addStretch();

    QWidget* pickup = AddPage(QStringLiteral("tsPickup"));
    AddText(pickup, QStringLiteral("Log:"));
    lvLog = new QListWidget(pickup);
    lvLog->setObjectName(QStringLiteral("lvLog"));
    pickup->layout()->addWidget(lvLog);

    QWidget* entries = AddPage(QStringLiteral("tsEntries"));
    pcEntries = new QTabWidget(entries);
    pcEntries->setObjectName(QStringLiteral("pcEntries"));
    entries->layout()->addWidget(pcEntries);
    // Tabs are added in list order, so a list's number is also its tab index. The setTabVisible
    // and setCurrentIndex calls depend on that.
    for (int list = 0; list < ielCount; ++list) {
        auto* tab = new QWidget(pcEntries);
        tab->setObjectName(QLatin1String(ListSpecs[list].Tab));
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        FLists[list] = MakeList(QLatin1String(ListSpecs[list].Name), QLatin1String(ListSpecs[list].Caption));
        layout->addWidget(FLists[list]);
        FTabs[list] = tab;
        pcEntries->addTab(tab, QLatin1String(ListSpecs[list].Caption));
    }
    // The order must match what EntryToListView delivers: its caption goes to the first column and
    // its ten sub items to the other ten. The widths below run parallel to these captions.
    const QStringList entrantColumns = {"Name",    "Member ID", "Events",  "G",       "DOB",   "Club",
                                        "Country", "Phone 1",   "Phone 2", "Phone 3", "E-mail"};
    const int entrantWidths[] = {150, 80, 140, 25, 70, 80, 40, 80, 80, 80, 100};
    // Counts on the five lists of single entrants standing next to each other in the enum, from
    // ielNew to ielNotPaid. The two group lists get their columns from SetupGroupColumns.
    for (int list = ielNew; list <= ielNotPaid; ++list) {
        FLists[list]->setHeaderLabels(entrantColumns);
        for (int c = 0; c < entrantColumns.size(); ++c)
            FLists[list]->setColumnWidth(c, entrantWidths[c]);
    }

    QWidget* progress = AddPage(QStringLiteral("tsProgress"));
    AddText(progress, QStringLiteral("Progress:"));
    pbProgress = new TProgressBar(progress);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    progress->layout()->addWidget(pbProgress);
    static_cast<QVBoxLayout*>(progress->layout())->addStretch();

    QWidget* print = AddPage(QStringLiteral("tsPrint"));
    auto* rgPrint = new QGroupBox(QStringLiteral("Print Entries"), print);
    rgPrint->setObjectName(QStringLiteral("rgPrint"));
    auto* choices = new QVBoxLayout(rgPrint);
    rbAllOnline = new QRadioButton(QStringLiteral("All online entries"), rgPrint);
    rbAllOnline->setObjectName(QStringLiteral("rbAllOnline"));
    rbAllNew = new QRadioButton(QStringLiteral("All new entries"), rgPrint);
    rbAllNew->setObjectName(QStringLiteral("rbAllNew"));
    choices->addWidget(rbAllOnline);
    choices->addWidget(rbAllNew);
    rbAllOnline->setChecked(true);
    print->layout()->addWidget(rgPrint);
    cbOnePerPage = new QCheckBox(QStringLiteral("1 page per player"), print);
    cbOnePerPage->setObjectName(QStringLiteral("cbOnePerPage"));
    print->layout()->addWidget(cbOnePerPage);
    btnPrint = new QPushButton(QStringLiteral("Print"), print);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    // Keeps Enter on Next: a Qt dialog gives Enter to a focused button that is auto-default.
    btnPrint->setAutoDefault(false);
    print->layout()->addWidget(btnPrint);
    static_cast<QVBoxLayout*>(print->layout())->addStretch();
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintEntries(); });

    connect(btnNext, &QPushButton::clicked, this, [this] { NextClicked(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { BackClicked(); });

    auto* showSaveFiles = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F5), this);
    connect(showSaveFiles, &QShortcut::activated, this, [this] { cbSaveFiles->setVisible(true); });
    auto* tickAll = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
    connect(tickAll, &QShortcut::activated, this, [this] { CheckAll(true); });
    auto* untickAll = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(untickAll, &QShortcut::activated, this, [this] { CheckAll(false); });

    // Both tabs start hidden. PickupEntries shows the first when the reply has group entries and
    // the second when unpaid entrants were listed.
    pcEntries->setTabVisible(ielGroupEntries, false);
    pcEntries->setTabVisible(ielNotPaid, false);
    pcEntries->setCurrentIndex(ielNew);
    SetupGroupColumns();
    ShowPage(pgInfo);
}

// Defined here and not in the header, because the unique_ptr needs the complete TXZJSync to delete
// it and the header only declares that class.
TfrmInternetEntries::~TfrmInternetEntries() = default;

// The form is only the first parent: adding the list to a tab's layout moves it under that tab,
// which is where CheckAll searches for it.
QTreeWidget* TfrmInternetEntries::MakeList(const QString& name, const QString& caption)
{
    auto* list = new QTreeWidget(this);
    list->setObjectName(name);
    list->setAccessibleName(caption);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    return list;
}

// Builds the headers from the same tag list that PickupEntries gives to the sorter, so each sub
// item lands under its own caption. Without an open tournament sport 0 is used, which yields the
// partner and event columns.
void TfrmInternetEntries::SetupGroupColumns()
{
    const int sport = ::Tournament ? ::Tournament->FSport : 0;
    QStringList captions = {QStringLiteral("Name")};
    QList<int> widths = {150};
    for (int tag : TInternetEntrySorter::GroupColumnsOfSport(sport)) {
        switch (tag) {
        case gcDivision:
            captions << QStringLiteral("Division");
            widths << 130;
            break;
        case gcWeight:
            captions << QStringLiteral("Weight");
            widths << 40;
            break;
        case gcPartner:
            captions << QStringLiteral("Partner");
            widths << 130;
            break;
        case gcEvent:
            captions << QStringLiteral("Event");
            widths << 130;
            break;
        case gcGender:
            captions << QStringLiteral("Gender");
            widths << 25;
            break;
        case gcDOB:
            captions << QStringLiteral("DOB");
            widths << 70;
            break;
        case gcGroup:
            captions << QStringLiteral("Group");
            widths << 130;
            break;
        // An unknown tag adds no column here, while GroupEntryToListView still adds an empty text
        // for it, which would shift the texts after it. A new tag therefore needs a case in both
        // places.
        default:
            break;
        }
    }
    for (int list : {ielGroupEntries, ielNotPaidGroupEntries}) {
        FLists[list]->setHeaderLabels(captions);
        for (int c = 0; c < widths.size(); ++c)
            FLists[list]->setColumnWidth(c, widths[c]);
    }
}

// The texts are looked up by page number without a range check, so only TPage values may be
// passed. UpdateButtons comes after SetPage because it asks for the active page.
void TfrmInternetEntries::ShowPage(int page)
{
    struct TPageText {
        const char* Title;
        const char* Subtitle;
        const char* Next;
    };
    static const TPageText texts[] = {
        {"Internet Entries", "Click next to pick up your entries.", "Next >"},
        {"Downloading Entries", "Please wait while your entries are picked up.\r\nClick next to view your entries.",
         "Next >"},
        {"Select Entries",
         "Please check the players you want to add to your tournament. Players in red already exist in your "
         "tournament with other events.",
         "Finish"},
        {"Importing", "Please wait while the entries are imported.", "Finish"},
        {"Print", "Please select the entries you want to print.", "Close"},
    };
    SetPage(page, QString::fromLatin1(texts[page].Title), QString::fromLatin1(texts[page].Subtitle));
    btnNext->setText(QString::fromLatin1(texts[page].Next));
    UpdateButtons();
}

// Back works only from the selection page. During the import all three buttons are off, because
// ImportSelectedEntries handles pending messages in its loop and a click could otherwise start
// another step in the middle of it. On the print page the entries have already been taken in, so
// there is nothing left to cancel.
void TfrmInternetEntries::UpdateButtons()
{
    const int page = ActivePage();
    btnBack->setEnabled(page == pgEntries);
    btnNext->setEnabled(page != pgProgress);
    btnCancel->setEnabled(page != pgProgress && page != pgPrint);
}

void TfrmInternetEntries::NextClicked()
{
    switch (ActivePage()) {
    case pgInfo: {
        // Shown before the download, so that the log lines appear while it runs.
        ShowPage(pgPickup);
        TScreenWaitCursor wait;
        PickupEntries();
        break;
    }
    case pgPickup:
        ShowPage(pgEntries);
        break;
    case pgEntries:
        // A declined question leaves the user on the selection page with the ticks as they were.
        if (ImportSelectedEntries())
            ShowPage(pgPrint);
        break;
    case pgPrint:
        accept();
        break;
    default:
        break;
    }
}

// In practice this leads from the selection page to the log, as Back is disabled elsewhere. Next
// then shows the lists again without a new download, and the ticks are kept.
void TfrmInternetEntries::BackClicked()
{
    const int page = ActivePage();
    if (page >= pgPickup && page <= pgProgress)
        ShowPage(page - 1);
}

// Scrolls along to the new line, so a long log shows its latest step. The picture number is kept
// in the item even when there are no Images to draw it from.
void TfrmInternetEntries::AddLogLine(const QString& text, int imageIndex)
{
    auto* line = new QListWidgetItem(text, lvLog);
    line->setData(ImageRole, imageIndex);
    if (Images)
        line->setIcon(QIcon(Images->Picture(imageIndex)));
    lvLog->scrollToItem(line);
}

void TfrmInternetEntries::ClearLists()
{
    for (QTreeWidget* list : FLists)
        list->clear();
}

// Works on the visible tab only; ticks on the other tabs remain. The page test also keeps the
// shortcuts from changing ticks while the import is going through the rows.
void TfrmInternetEntries::CheckAll(bool checked)
{
    if (ActivePage() != pgEntries)
        return;
    auto* list = pcEntries->currentWidget()->findChild<QTreeWidget*>();
    if (!list)
        return;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmInternetEntries::AddItem(const TInternetEntryItem& entry)
{
    QTreeWidget* list = FLists[entry.List];
    // Sorting while items are added would move them under the hands of the ones being filled.
    list->setSortingEnabled(false);
    auto* item = new QTreeWidgetItem(list);
    item->setText(0, entry.Caption);
    // Column 0 holds the caption, so sub item 0 goes to column 1.
    for (int c = 0; c < entry.SubItems.size(); ++c)
        item->setText(c + 1, entry.SubItems[c]);
    item->setCheckState(0, entry.Checked ? Qt::Checked : Qt::Unchecked);
    item->setData(0, NodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry.Node)));
    item->setData(0, ImageRole, entry.ImageIndex);
    if (Images)
        item->setIcon(0, QIcon(Images->Picture(entry.ImageIndex)));
    // The mark has to be on the node before the row is delivered, since the colour is not worked
    // out again later. ClassifyEntrant sees to that.
    const QColor color = RecordMark(entry.Node, QStringLiteral("IsChanged")) ? Qt::red : Qt::black;
    for (int c = 0; c < list->columnCount(); ++c)
        item->setForeground(c, color);
    // Switching sorting back on sorts the list again, now with the completed row in it.
    list->setSortingEnabled(true);
}

// Downloads the reply, lets the sorter divide it and then shows the tabs that have rows. An
// exception halfway is shown and logged, and the tabs are still set for the rows delivered up to
// then. An error code from the request ends the method earlier, with the lists empty.
void TfrmInternetEntries::PickupEntries()
{
    lvLog->clear();
    // The old rows go before the new request, because their node pointers belong to the previous
    // reply.
    ClearLists();
    const QString siteCode = OnlineEntriesSiteCode();
    const int paymentType = ReadSettingInteger(QStringLiteral("OnlinePaymentType"), 0);
    const int paymentMethod = ReadSettingInteger(QStringLiteral("OnlinePaymentMethod"), 0);
    if (siteCode.isEmpty()) {
        ShowError(QStringLiteral("Your tournament has not been published. You can not pickup entries."));
        reject();
        return;
    }
    try {
        AddLogLine(QStringLiteral("Connecting to server"), InternetLogProgress);
        AddLogLine(QStringLiteral("Retreiving entries (This may take several minutes)"), InternetLogProgress);
        ProcessMessages();
        FSync->ApplySyncLogging();
        if (RequestOnlineEntries(*FSync, siteCode) != 0) {
            ShowSyncError(*FSync);
            return;
        }
        if (cbSaveFiles->isChecked())
            SaveSyncDump(*FSync, QStringLiteral("entries"));
        // Stamped only after a request that succeeded, so a failed pickup does not count as the
        // last one.
        StampLastEntryPickup(Now());

        const QStringList deleted = DeletedInternetPlayers ? *DeletedInternetPlayers : ReadDeletedInternetPlayers();
        TInternetEntrySorter sorter(*FSync, deleted);
        // Both settings have to be filled in; if either is missing, its default of 0 switches the
        // fee check off. The sorter then marks an entrant unpaid on the strength of an Incasso
        // group alone.
        sorter.PaymentChecks = paymentType == 1 && paymentMethod > 0;
        sorter.GroupColumnTags = TInternetEntrySorter::GroupColumnsOfSport(::Tournament->FSport);
        sorter.OnLog = [this](const QString& line, int image) { AddLogLine(line, image); };
        sorter.OnItem = [this](const TInternetEntryItem& item) { AddItem(item); };

        bool groupEntries = false;
        const int count = sorter.CountReplyEntries(groupEntries);
        // This tab depends on the reply having group entries and not on the number of rows, so the
        // loop at the end of the method leaves it out.
        if (groupEntries) {
            pcEntries->setTabVisible(ielGroupEntries, true);
            pcEntries->setCurrentIndex(ielGroupEntries);
        }
        AddLogLine(QStringLiteral("%1 entries on the server").arg(count), InternetLogProgress);
        ShowClientMessages();
        sorter.Classify();
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        ShowError(message);
        AddLogLine(message, InternetLogError);
    }
    for (int list : {ielNotPaid, ielNew, ielExisting, ielDeleted, ielWithdrawn, ielNotPaidGroupEntries})
        pcEntries->setTabVisible(list, FLists[list]->topLevelItemCount() > 0);
    AddLogLine(QStringLiteral("Connection ended"), InternetLogProgress);
    // Changes nothing when Next started the pickup, as the log page is already in front. A direct
    // call gets that page in front this way.
    ShowPage(pgPickup);
}

// Counts the ticks over all lists first, for the question and the progress range, then hands each
// ticked node to the taker. The rows themselves are not changed, so PrintEntries can still go by
// the ticks afterwards.
bool TfrmInternetEntries::ImportSelectedEntries()
{
    int ticked = 0;
    for (QTreeWidget* list : FLists)
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                ++ticked;
    if (ticked == 0 && MessageDlg(QStringLiteral("You did not select any entries, are you sure you want to continue?"),
                                  TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;

    ShowPage(pgProgress);
    pbProgress->SetMin(0);
    // Five ticks give a range of 0 to 4. Without ticks it is 0 to 0 instead of ending at -1.
    pbProgress->SetMax(ticked > 0 ? ticked - 1 : 0);
    pbProgress->SetPosition(0);
    TScreenWaitCursor wait;
    TOnlineEntryTaker taker(*FSync);
    if (DeletedInternetPlayers)
        taker.DeletedInternetPlayers = DeletedInternetPlayers;
    taker.OnLog = [this](const QString& line) { AddLogLine(line, InternetLogProgress); };
    for (int list = 0; list < ielCount; ++list) {
        QTreeWidget* view = FLists[list];
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = view->topLevelItem(i);
            if (item->checkState(0) != Qt::Checked)
                continue;
            // The kind of node differs per list: the group lists hold a single group entry, the
            // others a whole entrant record, and the taker has a method for each.
            if (list == ielGroupEntries || list == ielNotPaidGroupEntries)
                taker.GroupEntryToTournament(ItemNode(item));
            else
                taker.EntryToTournament(ItemNode(item));
            pbProgress->StepBy(1);
            // Lets the bar and the log repaint between entries, as the loop keeps the window's own
            // thread busy.
            ProcessMessages();
        }
    }
    // Called once after the last entry, also when nothing was ticked. The callback comes after it,
    // so the main window reloads its players when the take-in is complete.
    taker.FinishTakeIn();
    if (OnPlayersChanged)
        OnPlayersChanged();
    return true;
}

// Prints players of the tournament, not rows of the reply: each row's MemberID is looked up, and a
// row without a matching player is passed over. An entrant who was not taken in therefore appears
// only if that player was already there. The Withdrawn list and the group lists are not read.
void TfrmInternetEntries::PrintEntries()
{
    if (!::Tournament)
        return;
    const bool newOnly = rbAllNew->isChecked();
    TPlayerList players;
    for (int list : {ielNew, ielExisting, ielDeleted, ielNotPaid}) {
        QTreeWidget* view = FLists[list];
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = view->topLevelItem(i);
            // The narrower choice goes by the tick and not by the list: an unticked row on the New
            // tab is left out, and a ticked one on another of these tabs is included.
            if (newOnly && item->checkState(0) != Qt::Checked)
                continue;
            if (TPlayer* player = ::Tournament->Players->ItemByMemberID(ReplyText(*FSync, ItemNode(item), "MemberID")))
                players.Add(player);
        }
    }
    PreviewInternetEntries(players, cbOnePerPage->isChecked());
}

// Makes its own TXZJSync, so a reply that an open wizard is showing is not touched. A failed
// request ends it before any player is marked.
void TfrmInternetEntries::GetSignIn(bool saveFile)
{
    TXZJSync sync(QString::fromLatin1(OnlineEntriesAction));
    sync.ApplySyncLogging();
    if (RequestOnlineEntries(sync, OnlineEntriesSiteCode()) != 0) {
        ShowSyncError(sync);
        return;
    }
    // The reply holds the entrants' addresses and bank accounts: only a copy asked for is kept.
    if (saveFile)
        SaveSyncDump(sync, QStringLiteral("entries-signin"));
    const int marked = TakeOnlineSignIns(sync);
    ShowInformation(QStringLiteral("%1 Players set to signed-in online.").arg(marked));
}
