/*
 * Runs the validation in a dialog of two pages, log-on and results. RunValidation builds the
 * request in Sync, exchanges it and takes PlayersNode from the answer; ValidateAll then looks up
 * each listed player there and moves the validated ones to the second list. Later comparisons and
 * single validations read the same Sync and PlayersNode, so both must stay as the last run left
 * them. The batch collects its players in PlayerListSave and saves them in one transaction, while
 * the Validate button has its player saved at once.
 */
#include "online/ui/PlayerValidation.h"
#include "online/ui/ValidationLogOn.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/core/Transaction.h"
#include "online/SyncDump.h"
#include "online/SyncServices.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "foundation/ListExcerpt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The three states are stored under StateRole on column 0. A row without one is a player who was
// not validated before and has not been compared yet.
const QString KStateValidated = QStringLiteral("validated");
const QString KStateNotFound = QStringLiteral("not found");
const QString KStateDiffers = QStringLiteral("differs");
// The row's state, kept beside the picture so that tests and the comparison read it.
constexpr int StateRole = Qt::UserRole + 1;

QTreeWidget* MakeComparisonList(const QString& name, const QStringList& columns, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    return list;
}

// Decides only whether ValidateAll lists the unmatched players in a warning. Their rows get the
// "not found" state in every edition.
bool IsUnmatchedWarningEdition(int edition)
{
    return edition == 1 || edition == 2 || edition == 6 || edition == 7 || edition == 8;
}
} // namespace

TfrmPlayerValidation::TfrmPlayerValidation(QWidget* parent)
    : QDialog(parent), Sync(QLatin1String(ValidateEntriesAction)), PlayerListSave(std::make_unique<TPlayerList>())
{
    setObjectName(QStringLiteral("frmPlayerValidation"));
    setWindowTitle(QStringLiteral("Player Validation"));
    setProperty("HelpContext", 12600);
    resize(760, 540);
    auto* layout = new QVBoxLayout(this);
    pcMain = new QStackedWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* login = new QWidget(pcMain);
    auto* form = new QFormLayout(login);
    // The helper adds the rows and hands back the widgets it made. The save-files box is not among
    // them yet: AddSaveFilesRow fills it in, so cbSaveFiles can be taken only after that call.
    TValidationLogOn logOn = AddValidationLogOnRows(form, login);
    edtUserName = logOn.UserName;
    edtPassword = logOn.Password;
    lblNoLogin = new QLabel(
        QStringLiteral("Please click next to continue. At this moment no username/password is required."), login);
    lblNoLogin->setObjectName(QStringLiteral("lblNoLogin"));
    lblNoLogin->setVisible(!ValidationNeedsLogin);
    form->addRow(lblNoLogin);
    AddSaveFilesRow(form, logOn, login);
    cbSaveFiles = logOn.SaveFiles;
    rbAllPlayers = new QRadioButton(QStringLiteral("All Players"), login);
    rbAllPlayers->setObjectName(QStringLiteral("rbAllPlayers"));
    rbNonValidated = new QRadioButton(QStringLiteral("Non Validated Players"), login);
    rbNonValidated->setObjectName(QStringLiteral("rbNonValidated"));
    rbNonValidated->setChecked(true);
    form->addRow(rbAllPlayers);
    form->addRow(rbNonValidated);
    pcMain->addWidget(login);

    auto* page = new QWidget(pcMain);
    auto* pageLayout = new QHBoxLayout(page);
    pcLists = new QTabWidget(page);
    pcLists->setObjectName(QStringLiteral("pcLists"));
    // The first heading is empty because column 0 carries the row's data, not text. AddPlayerItem
    // writes to columns 1 to 5 in this order.
    const QStringList columns = {QString(),
                                 QStringLiteral("Member ID"),
                                 QStringLiteral("Name"),
                                 QStringLiteral("Nat."),
                                 QStringLiteral("Gender"),
                                 QStringLiteral("DOB")};
    lvNonValidated = MakeComparisonList(QStringLiteral("lvNonValidated"), columns, pcLists);
    lvValidated = MakeComparisonList(QStringLiteral("lvValidated"), columns, pcLists);
    pcLists->addTab(lvNonValidated, QStringLiteral("Non-Validated"));
    pcLists->addTab(lvValidated, QStringLiteral("Validated"));
    pageLayout->addWidget(pcLists, 2);
    auto* side = new QVBoxLayout;
    lvValidate = MakeComparisonList(QStringLiteral("lvValidate"),
                                    {QStringLiteral("Local"), QStringLiteral("Online Database")}, page);
    side->addWidget(lvValidate);
    btnValidate = new QPushButton(QStringLiteral("Validate"), page);
    btnValidate->setObjectName(QStringLiteral("btnValidate"));
    side->addWidget(btnValidate);
    pageLayout->addLayout(side, 1);
    pcMain->addWidget(page);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnBack = new QPushButton(QStringLiteral("< Back"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext = new QPushButton(QStringLiteral("Next >"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    for (QPushButton* button : {btnCancel, btnBack, btnNext})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBack, &QPushButton::clicked, this, [this] { ShowValidationPage(0); });
    connect(btnNext, &QPushButton::clicked, this, &TfrmPlayerValidation::NextClick);
    connect(btnValidate, &QPushButton::clicked, this, &TfrmPlayerValidation::ValidateClick);
    // The signal passes the new and the previous row, and the lambda takes only the new one. That
    // can be null, for instance when a list is cleared, and ShowComparison then just empties the
    // comparison.
    for (QTreeWidget* list : {lvNonValidated, lvValidated})
        connect(list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) { ShowComparison(row); });
    // The shortcut only shows the box; it does not tick it, so no copies are written until the
    // user does.
    auto* showSaveFiles = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F5), this);
    connect(showSaveFiles, &QShortcut::activated, this, [this] { cbSaveFiles->setVisible(true); });
    ShowValidationPage(0);
}

// Defined here and not in the header, where TPlayerList is only declared: destroying the
// unique_ptr needs the complete type.
TfrmPlayerValidation::~TfrmPlayerValidation() = default;

// Column 1 is the member number, since column 0 holds the row's state.
void TfrmPlayerValidation::SetMemberIDCaption(const QString& caption)
{
    for (QTreeWidget* list : {lvNonValidated, lvValidated})
        list->headerItem()->setText(1, caption);
}

// UpdateButtons reads the current page, so the page has to be switched first.
void TfrmPlayerValidation::ShowValidationPage(int page)
{
    pcMain->setCurrentIndex(page);
    UpdateButtons();
}

void TfrmPlayerValidation::UpdateButtons()
{
    const bool results = pcMain->currentIndex() == 1;
    btnBack->setEnabled(!results);
    // One button serves both pages, and NextClick tests the same page index to choose between
    // closing and running. Caption and action must be kept in step.
    btnNext->setText(results ? QStringLiteral("Close") : QStringLiteral("Next >"));
}

// The page changes only after a successful run. When RunValidation returns false it has already
// closed the dialog, so nothing is left to do here.
void TfrmPlayerValidation::NextClick()
{
    if (pcMain->currentIndex() == 1) {
        accept();
        return;
    }
    if (RunValidation()) {
        ShowValidationPage(1);
        QApplication::processEvents();
    }
}

// The role holds a plain pointer that the row does not own. A null row, or one without data, gives
// null.
TPlayer* TfrmPlayerValidation::PlayerOfRow(const QTreeWidgetItem* row)
{
    return row ? static_cast<TPlayer*>(row->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Appends a row that the list then owns, in the order of the calls, so the caller sorts
// beforehand. A player who is already validated gets that state at once. An unknown country or a
// date of birth of 0 leaves the cell blank.
QTreeWidgetItem* TfrmPlayerValidation::AddPlayerItem(TPlayer* player, QTreeWidget* list)
{
    auto* row = new QTreeWidgetItem(list);
    row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(player));
    if (player->FValidated)
        row->setData(0, StateRole, KStateValidated);
    row->setText(1, player->FMemberID);
    row->setText(2, player->FormatName());
    row->setText(3, player->FCountry ? player->FCountry->FCode : QString());
    row->setText(4, GenderCode(player->FGender));
    row->setText(5, player->FDateOfBirth != 0 ? DateToStr(player->FDateOfBirth) : QString());
    return row;
}

// Does a whole run: choose the players, build the request, exchange it and compare. Each failing
// path shows a message and calls reject before it returns false. A true result means the exchange
// succeeded, not that players were matched. It needs an open tournament, which is used without a
// test.
bool TfrmPlayerValidation::RunValidation()
{
    TTournament& t = *::Tournament;
    lvNonValidated->clear();
    lvValidated->clear();
    // Belongs to the previous answer, which the new request replaces in Sync, so it is dropped
    // together with the rows.
    PlayersNode = nullptr;
    PlayerListSave->Clear();

    const QList<TPlayer*> chosen = InteractiveValidationPlayers(t, rbAllPlayers->isChecked());
    TPlayerList players;
    QStringList withoutMemberID;
    for (TPlayer* player : chosen) {
        // A number of nothing but spaces counts as missing. Such players are neither listed nor
        // sent; their names are kept for the message below.
        if (player->FMemberID.trimmed().isEmpty())
            withoutMemberID << player->FLName();
        else
            players.Add(player);
    }
    players.SortName();
    for (TPlayer* player : players)
        AddPlayerItem(player, lvNonValidated);
    // In this edition a single missing number stops the run before a request is started. In others
    // the run goes on with the remaining players.
    if (Edition() == 5 && !withoutMemberID.isEmpty()) {
        ShowError(QStringLiteral("The following players have no QVFID. Please complete them before running the "
                                 "validation.\r\n") +
                  ListExcerpt(withoutMemberID));
        reject();
        return false;
    }
    // The order matters: the request is started in Sync, then the tournament node is added, and
    // the players go under that node.
    StartValidationRequest(Sync, QLatin1String(ValidateEntriesAction), edtUserName->text(), edtPassword->text());
    TXMLNode* tournament = AddValidationTournament(Sync, t, false);
    // Reached with an empty list when nobody was chosen or nobody had a number. The request has
    // been started by now, but it is not sent.
    if (players.Count() == 0) {
        ShowInformation(QStringLiteral("No players need validation."));
        reject();
        return false;
    }
    for (TPlayer* player : players)
        AddValidationPlayer(Sync, tournament, *player);

    TScreenWaitCursor wait;
    // The copies go through the dump helper, which blanks the log-on.
    if (cbSaveFiles->isChecked())
        SaveSyncDump(Sync, QStringLiteral("Validation-out"));
    // Sync holds the request up to this call and the answer after it, so the outgoing copy has to
    // be saved before and the incoming one after. The call runs in the window's own thread, which
    // waits for it.
    if (Sync.Synchronize() != SYNC_OK) {
        ShowSyncError(Sync);
        reject();
        return false;
    }
    if (cbSaveFiles->isChecked())
        SaveSyncDump(Sync, QStringLiteral("Validation"));
    PlayersNode = ValidationPlayersNode(Sync);
    // Without a players node nothing is compared: the players stay in the first list without a new
    // state, and the run still counts as done.
    if (PlayersNode)
        ValidateAll();
    return true;
}

// Compares the listed players one by one with the answer. Those without differences are applied
// and collected, those with differences or without an answer stay for the user to look at. Saving
// comes after the loop, in one transaction.
void TfrmPlayerValidation::ValidateAll()
{
    TTournament& t = *::Tournament;
    QStringList notFound;
    int index = 0;
    // The index moves on only when the row stays. With rows A, B and C, taking out B at index 1
    // brings C to index 1, and a step forward would skip it.
    while (index < lvNonValidated->topLevelItemCount()) {
        QTreeWidgetItem* row = lvNonValidated->topLevelItem(index);
        TPlayer* player = PlayerOfRow(row);
        TOnlinePlayerData data;
        if (!FindValidatedPlayerNode(t, Sync, PlayersNode, player->ID(), data)) {
            row->setData(0, StateRole, KStateNotFound);
            notFound << QStringLiteral("%1 - (%2)").arg(player->FLName(), player->FMemberID);
            ++index;
            continue;
        }
        row->setData(0, StateRole, KStateValidated);
        const QStringList differences = ValidationDifferences(*player, data, Edition());
        if (differences.isEmpty()) {
            // The last argument asks not to save now; the player goes into PlayerListSave, which
            // is written after the loop.
            ApplyInteractiveValidation(t, Sync, data, *player, false);
            PlayerListSave->Add(player);
        } else {
            row->setData(0, StateRole, KStateDiffers);
        }
        // Runs for players with differences as well, so their completed contact data is saved too.
        // The IndexOf test keeps a player added just above from being listed and saved twice.
        if (t.FOrganization == 42 && CompleteContactData(Sync, data.Node, *player, false) &&
            PlayerListSave->IndexOf(player) < 0)
            PlayerListSave->Add(player);
        row->setText(6, differences.join(QStringLiteral("\r\n")));
        // The player's own flag decides about the move, not the state of the row.
        if (player->FValidated) {
            // takeTopLevelItem hands the row over to the caller, so it must be deleted here. The
            // new row in the other list is built from the player and carries nothing over from
            // this one.
            delete lvNonValidated->takeTopLevelItem(index);
            AddPlayerItem(player, lvValidated);
        } else {
            ++index;
        }
    }
    {
        TTransactionGuard transaction(&t);
        for (TPlayer* player : *PlayerListSave)
            player->Save();
        transaction->PlayerListType = pltValidate;
        transaction.Commit();
    }
    if (!notFound.isEmpty() && IsUnmatchedWarningEdition(Edition()))
        ShowWarning(QStringLiteral("A number of players were not matched to our records.\r\nFor each unmatched player "
                                   "please check the Player\u2019s Name, Date of Birth, Nationality and QVFID, then "
                                   "revalidate.\r\n\r\nAny remaining unmatched players must not be accepted into the "
                                   "draw and make sure you transfer them to the Exclude list in the roster.") +
                    QStringLiteral("\r\n\r\n") + notFound.join(QStringLiteral("\r\n")));
    // Taking rows out can change the current row, which fills the comparison through the signal.
    // It is emptied so that the results page starts without one.
    lvValidate->clear();
}

// Applies the service's data to one player. It returns false, with the row unmarked, when the
// answer has no such player or the data could not be applied. With saveNow false the player is
// only added to PlayerListSave, and saving that list is left to the caller.
bool TfrmPlayerValidation::ValidatePlayer(TPlayer* player, bool saveNow)
{
    TTournament& t = *::Tournament;
    TOnlinePlayerData data;
    if (!FindValidatedPlayerNode(t, Sync, PlayersNode, player->ID(), data))
        return false;
    if (!ApplyInteractiveValidation(t, Sync, data, *player, saveNow))
        return false;
    if (!saveNow)
        PlayerListSave->Add(player);
    MarkRow(player, KStateValidated);
    return true;
}

void TfrmPlayerValidation::MarkRow(TPlayer* player, const QString& state)
{
    for (int i = 0; i < lvNonValidated->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvNonValidated->topLevelItem(i);
        if (PlayerOfRow(row) != player)
            continue;
        row->setData(0, StateRole, state);
        lvNonValidated->setCurrentItem(row);
        // Called directly because the signal fires only when the current row changes. After a
        // click on Validate the row is current already, and the comparison would keep showing the
        // old data.
        ShowComparison(row);
        return;
    }
}

// Looks the player up in the last answer again for each row shown, so the comparison follows
// changes made to the player since. Local values are on the left, the service's on the right.
void TfrmPlayerValidation::ShowComparison(QTreeWidgetItem* row)
{
    lvValidate->clear();
    TPlayer* player = PlayerOfRow(row);
    if (!player)
        return;
    TOnlinePlayerData data;
    const auto add = [this](const QString& local, const QString& online) {
        auto* item = new QTreeWidgetItem(lvValidate, {local, online});
        // Case is ignored: "SMITH" and "Smith" stay black, "Smith" and "Smyth" turn red in both
        // cells. A value missing on one side only is red too, and two empty ones are black.
        const QColor colour = local.compare(online, Qt::CaseInsensitive) != 0 ? QColor(Qt::red) : QColor(Qt::black);
        item->setForeground(0, colour);
        item->setForeground(1, colour);
    };
    if (!FindValidatedPlayerNode(*::Tournament, Sync, PlayersNode, player->ID(), data)) {
        add(player->FMemberID, QStringLiteral("Not Found"));
        return;
    }
    add(player->FMemberID, data.MemberID);
    add(player->FName, data.LastName);
    add(player->FFirstName, data.FirstName);
    add(player->FCountry ? player->FCountry->FCode : QString(), data.Country);
    add(GenderCode(player->FGender), GenderCode(data.Gender));
    add(player->FDateOfBirth != 0 ? DateToStr(player->FDateOfBirth) : QString(),
        data.HasDateOfBirth ? DateToStr(data.DateOfBirth) : QString());
    if (UseAsianNames)
        add(player->FHasAsianName ? QStringLiteral("Asian Name") : QString(),
            data.NameType == 1 ? QStringLiteral("Asian Name") : QString());
}

// Accepts the service's data for the current row of the first list. Differences are not tested
// again here: the click is the user's decision to take the data in spite of them.
void TfrmPlayerValidation::ValidateClick()
{
    QTreeWidgetItem* row = lvNonValidated->currentItem();
    TPlayer* player = PlayerOfRow(row);
    if (!player || !ValidatePlayer(player, true))
        return;
    // The row is still valid here, as ValidatePlayer only marks it. Once it is gone the list may
    // have another current row, which is selected below so that the next click continues from
    // there.
    delete lvNonValidated->takeTopLevelItem(lvNonValidated->indexOfTopLevelItem(row));
    if (QTreeWidgetItem* focused = lvNonValidated->currentItem())
        focused->setSelected(true);
    AddPlayerItem(player, lvValidated);
}
