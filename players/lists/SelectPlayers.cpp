/*
 * Builds a set of players by ticking rows, by hand or through the criteria on the tabs beside the
 * list. The constructor creates the widgets and then fills the lists from the global Tournament;
 * each row keeps the address of its model object, so a ticked row leads straight back to it and
 * the tournament has to outlive the dialog. Select goes through the tabs in turn and ticks the
 * matching players, and OKClick copies the ticked rows into PlayerList. FSelecting silences the
 * count label while Select or SetAll changes many player rows, and both call UpdateCount once at
 * the end.
 */
#include "players/lists/SelectPlayers.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Countries.h"
#include "model/core/SportTerminology.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/matches/Matches.h"
#include "model/players/Clubs.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Holds the object's address as a number; player rows also use the next role, so a new role must
// start at Qt::UserRole + 2.
constexpr int ObjectRole = Qt::UserRole;

// Returns an untyped pointer: the caller must cast it to the type FillLists stored in that
// particular list. A row added with nullptr gives nullptr back.
void* ObjectOf(const QListWidgetItem* item)
{
    return reinterpret_cast<void*>(item->data(ObjectRole).value<quintptr>());
}

// Creating the item with the list as parent appends it and makes the list its owner. The check
// state has to be set once, as Qt draws no check box for an item without one.
QListWidgetItem* AddRow(QListWidget* list, const QString& caption, const void* object)
{
    auto* item = new QListWidgetItem(caption, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(ObjectRole, QVariant::fromValue(quintptr(object)));
    return item;
}

// Rows of a list sorted by caption ignoring case; the first `fixed` rows stay on top.
void SortRows(QListWidget* list, int fixed)
{
    QList<QListWidgetItem*> rows;
    // Taking a row moves the later ones up, so the index stays at fixed: with fixed 1 and three
    // rows, row 1 is taken twice and row 0 remains. The list gives up ownership here and gets it
    // back from addItem.
    while (list->count() > fixed)
        rows << list->takeItem(fixed);
    // Stable, so rows with the same caption keep the order in which they were added.
    std::stable_sort(rows.begin(), rows.end(), [](const QListWidgetItem* a, const QListWidgetItem* b) {
        return QString::compare(a->text(), b->text(), Qt::CaseInsensitive) < 0;
    });
    for (QListWidgetItem* row : rows)
        list->addItem(row);
}

// Stores the new box in the member passed by reference and also returns it, so that creation fits
// inside an addWidget call.
QCheckBox* Box(QWidget* parent, QCheckBox*& box, const char* name, const QString& caption)
{
    box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A pair of boxes that filters: exactly one ticked keeps those for which the first (or second) test holds.
bool PairPasses(const QCheckBox* first, const QCheckBox* second, bool firstHolds, bool secondHolds)
{
    // Both or neither ticked means no restriction, so the tests are not looked at.
    if (first->isChecked() == second->isChecked())
        return true;
    return first->isChecked() ? firstHolds : secondHolds;
}

// Not the same as filtering: with Men and Women both ticked the pair is active but lets everyone
// pass, so Select then ticks all players unless another group excludes them.
bool PairActive(const QCheckBox* first, const QCheckBox* second)
{
    return first->isChecked() || second->isChecked();
}

} // namespace

// PlayerList exists from the start and is empty until OK. The lists must be created before
// FillLists runs, as it writes to them without a check.
TfrmSelectPlayers::TfrmSelectPlayers(QWidget* parent) : QDialog(parent), PlayerList(std::make_unique<TPlayerList>())
{
    setObjectName(QStringLiteral("frmSelectPlayers"));
    setWindowTitle(QStringLiteral("Select Players"));
    setProperty("HelpContext", 2400);

    auto* left = new QVBoxLayout;
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    // The search line keeps the focus while Up and Down move through the player list; eventFilter
    // does that.
    edtSearch->installEventFilter(this);
    lvPlayer = new QListWidget(this);
    lvPlayer->setObjectName(QStringLiteral("lvPlayer"));
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    left->addWidget(edtSearch);
    left->addWidget(lvPlayer, 1);
    left->addWidget(lblCount);

    pcCriteria = new QTabWidget(this);
    pcCriteria->setObjectName(QStringLiteral("pcCriteria"));

    auto* properties = new QWidget(pcCriteria);
    properties->setProperty("HelpContext", 2410);
    auto* grid = new QGridLayout(properties);
    grid->addWidget(Box(properties, chkMen, "chkMen", QStringLiteral("Men")), 0, 0);
    grid->addWidget(Box(properties, chkWomen, "chkWomen", QStringLiteral("Women")), 0, 1);
    grid->addWidget(Box(properties, chkEmail, "chkEmail", QStringLiteral("Players with e-mail")), 1, 0);
    grid->addWidget(Box(properties, chkNoEmail, "chkNoEmail", QStringLiteral("Players without e-mail")), 1, 1);
    grid->addWidget(Box(properties, chkMobile, "chkMobile", QStringLiteral("Players with mobile")), 2, 0);
    grid->addWidget(Box(properties, chkNoMobile, "chkNoMobile", QStringLiteral("Players without mobile")), 2, 1);
    grid->addWidget(Box(properties, chkManual, "chkManual", QStringLiteral("Manual entries")), 3, 0);
    grid->addWidget(Box(properties, chkInternet, "chkInternet", QStringLiteral("Internet entries")), 3, 1);
    grid->addWidget(Box(properties, chkPaid, "chkPaid", QStringLiteral("Paid")), 4, 0);
    grid->addWidget(Box(properties, chkNotPaid, "chkNotPaid", QStringLiteral("Not paid")), 4, 1);
    edtAgeFrom = new QLineEdit(QStringLiteral("0"), properties);
    edtAgeFrom->setObjectName(QStringLiteral("edtAgeFrom"));
    edtAgeTo = new QLineEdit(QStringLiteral("200"), properties);
    edtAgeTo->setObjectName(QStringLiteral("edtAgeTo"));
    grid->addWidget(new QLabel(QStringLiteral("Age From:"), properties), 5, 0);
    grid->addWidget(edtAgeFrom, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Age To:"), properties), 6, 0);
    grid->addWidget(edtAgeTo, 6, 1);
    grid->setRowStretch(7, 1);
    pcCriteria->addTab(properties, QStringLiteral("Properties"));

    pcCriteria->addTab(CriteriaList(lvClub, "lvClub", QStringLiteral("Club")), QStringLiteral("Clubs"));
    pcCriteria->addTab(CriteriaList(lvCountry, "lvCountry", QStringLiteral("Country")), QStringLiteral("Countries"));
    // Created without a parent, because CriteriaList puts it on its own page.
    chkWithoutPartner = new QCheckBox(QStringLiteral("Only without partner"));
    chkWithoutPartner->setObjectName(QStringLiteral("chkWithoutPartner"));
    pcCriteria->addTab(CriteriaList(lvEvent, "lvEvent", QStringLiteral("Event"), chkWithoutPartner),
                       QStringLiteral("Events"));

    auto* levels = new QWidget(pcCriteria);
    auto* levelRow = new QHBoxLayout(levels);
    levelRow->addWidget(CriteriaList(lvLevel1, "lvLevel1", QStringLiteral("Single")));
    levelRow->addWidget(CriteriaList(lvLevel2, "lvLevel2", QStringLiteral("Double")));
    QWidget* mixed = CriteriaList(lvLevel3, "lvLevel3", QStringLiteral("Mixed"));
    levelRow->addWidget(mixed);
    pcCriteria->addTab(levels, SportLevelCaption(QStringLiteral("Level")));

    auto* dayBoxes = new QWidget;
    auto* dayRow = new QHBoxLayout(dayBoxes);
    dayRow->setContentsMargins(0, 0, 0, 0);
    dayRow->addWidget(Box(dayBoxes, chkWarned, "chkWarned", QStringLiteral("Warned")));
    dayRow->addWidget(Box(dayBoxes, chkNotWarned, "chkNotWarned", QStringLiteral("Not Warned - not played")));
    pcCriteria->addTab(CriteriaList(lvDay, "lvDay", QStringLiteral("Day"), dayBoxes), QStringLiteral("Days"));
    // Goes by tab position: Properties, Clubs, Countries, Events, Levels, Days. The loop runs to
    // the number of tabs, so a new tab needs its entry at the same position here.
    const int helpContexts[] = {2410, 2411, 2415, 2412, 2413, 2414};
    for (int i = 0; i < pcCriteria->count(); ++i)
        pcCriteria->widget(i)->setProperty("HelpContext", helpContexts[i]);

    // Without setAutoDefault(false) a focused button would become the dialog's default and take
    // the Enter key from OK.
    auto button = [this](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(btnSelect, "btnSelect", QStringLiteral("Select")));
    buttons->addWidget(button(btnAll, "btnAll", QStringLiteral("All")));
    buttons->addWidget(button(btnNone, "btnNone", QStringLiteral("None")));
    buttons->addStretch(1);
    buttons->addWidget(button(btnOK, "btnOK", QStringLiteral("OK")));
    buttons->addWidget(button(btnCancel, "btnCancel", QStringLiteral("Cancel")));
    btnOK->setDefault(true);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(pcCriteria, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(body, 1);
    root->addLayout(buttons);

    connect(btnSelect, &QPushButton::clicked, this, &TfrmSelectPlayers::Select);
    connect(btnAll, &QPushButton::clicked, this, [this] { SetAll(lvPlayer, true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { SetAll(lvPlayer, false); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectPlayers::OKClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // Emptied so that players accepted at an earlier showing do not remain as the result after
        // Cancel.
        PlayerList->Clear();
        reject();
    });
    // Reacts to a tick set by hand or through SetChecked; during bulk changes the flag holds it
    // back.
    connect(lvPlayer, &QListWidget::itemChanged, this, [this] {
        if (!FSelecting)
            UpdateCount();
    });
    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmSelectPlayers::SearchChanged);

    FillLists();
    const TTournament* t = ::Tournament;
    // The Mixed list is hidden, not left out, so lvLevel3 stays a valid pointer and the other
    // methods can use it without a test.
    mixed->setVisible(t && t->FUseMixedLevel);
    pcCriteria->setCurrentIndex(0);
    // With no player rows no itemChanged has come, and the label would still be blank.
    UpdateCount();
    resize(760, 520);
}

// Defined here, where TPlayerList is a complete type; the header only declares it forward, and
// unique_ptr needs the full type to delete it.
TfrmSelectPlayers::~TfrmSelectPlayers() = default;

// Makes one page with a caption, a list and its All and None buttons, and sets the caller's list
// member through the reference. The page has no parent yet: the tab widget or layout it is added
// to takes it over.
QWidget* TfrmSelectPlayers::CriteriaList(QListWidget*& list, const char* name, const QString& caption, QWidget* below)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(new QLabel(caption, page));
    list = new QListWidget(page);
    list->setObjectName(QString::fromLatin1(name));
    column->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("All"), page);
    // The buttons are named after their list, for example lvClubAll and lvClubNone.
    all->setObjectName(QString::fromLatin1(name) + QStringLiteral("All"));
    all->setAutoDefault(false);
    auto* none = new QPushButton(QStringLiteral("None"), page);
    none->setObjectName(QString::fromLatin1(name) + QStringLiteral("None"));
    none->setAutoDefault(false);
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch(1);
    column->addLayout(row);
    if (below) {
        // Gives an extra widget that came without a parent its owner.
        below->setParent(page);
        column->addWidget(below);
    }
    // The buttons are pressed long after this call has returned, so the lambdas hold a copy of the
    // pointer and not the reference parameter.
    QListWidget* target = list;
    connect(all, &QPushButton::clicked, this, [this, target] { SetAll(target, true); });
    connect(none, &QPushButton::clicked, this, [this, target] { SetAll(target, false); });
    return page;
}

// Meant to run once, from the constructor: it does not clear the lists, so a second call would
// double the rows. Without a tournament the lists stay empty.
void TfrmSelectPlayers::FillLists()
{
    const TTournament* t = ::Tournament;
    if (!t)
        return;
    // Clubs and countries are collected from the players, each one once, so that no row is offered
    // which matches nobody.
    QList<const TClub*> clubs;
    QList<const TCountry*> countries;
    for (TPlayer* player : *t->Players) {
        // The second role is 173 for a woman and 172 for any other gender value.
        AddRow(lvPlayer, player->LFName(), player)->setData(Qt::UserRole + 1, player->FGender == gdWomen ? 173 : 172);
        if (player->FClub && !clubs.contains(player->FClub))
            clubs << player->FClub;
        if (player->FCountry && !countries.contains(player->FCountry))
            countries << player->FCountry;
    }
    SortRows(lvPlayer, 0);

    // The null object stands for players without a club. It goes in first and SortRows is told to
    // keep one row fixed, so it stays above the sorted names. Countries have no such row.
    AddRow(lvClub, QStringLiteral("<None>"), nullptr);
    for (const TClub* club : clubs)
        AddRow(lvClub, club->FName, club);
    SortRows(lvClub, 1);
    for (const TCountry* country : countries)
        AddRow(lvCountry, country->FName, country);
    SortRows(lvCountry, 0);

    // One row for each stage that has entries, in tournament order; the object is the stage, not
    // the event.
    for (TEvent* event : *t->Events)
        for (TStage* stage : *event->FStages)
            if (stage->FStageEntryList->Count() > 0)
                AddRow(lvEvent, event->FullName() + QStringLiteral(" - ") + stage->FName, stage);

    // The three lists offer the same levels; which of a player's levels is compared depends on the
    // list, and Select decides that.
    for (QListWidget* list : {lvLevel1, lvLevel2, lvLevel3}) {
        AddRow(list, QStringLiteral("<None>"), nullptr);
        for (TPlayerLevel* level : *t->PlayerLevels)
            AddRow(list, level->FName, level);
        SortRows(list, 1);
    }
    for (TTournamentDay* day : *t->TournamentDays)
        AddRow(lvDay, DateToShortDayText(day->FDate), day);
}

// An empty result means that the criterion is not in use. A ticked "<None>" row adds a null
// pointer, so the result is then not empty.
QList<void*> TfrmSelectPlayers::Ticked(const QListWidget* list)
{
    QList<void*> objects;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            objects << ObjectOf(list->item(i));
    return objects;
}

// Compares addresses from the top, so each call costs a walk through the list; Select pays this
// for every player it ticks.
int TfrmSelectPlayers::RowOf(const TPlayer* player) const
{
    for (int i = 0; i < lvPlayer->count(); ++i)
        if (ObjectOf(lvPlayer->item(i)) == player)
            return i;
    return -1;
}

// False for a player who has no row as well as for one who is not ticked.
bool TfrmSelectPlayers::IsChecked(const TPlayer* player) const
{
    const int row = RowOf(player);
    return row >= 0 && lvPlayer->item(row)->checkState() == Qt::Checked;
}

// A player without a row is ignored. A real change emits itemChanged and so refreshes the count,
// unless FSelecting is set.
void TfrmSelectPlayers::SetChecked(const TPlayer* player, bool checked)
{
    const int row = RowOf(player);
    if (row >= 0)
        lvPlayer->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Accepts null, so callers can pass a partner slot that may be empty.
void TfrmSelectPlayers::Check(TPlayer* player)
{
    if (player)
        SetChecked(player, true);
}

int TfrmSelectPlayers::CheckedCount() const
{
    return Ticked(lvPlayer).size();
}

void TfrmSelectPlayers::UpdateCount()
{
    const int count = CheckedCount();
    // Only 1 takes the singular; an empty selection reads "0 players selected".
    lblCount->setText(count == 1 ? QStringLiteral("1 player selected")
                                 : QStringLiteral("%1 players selected").arg(count));
}

// Serves the criteria lists as well as the player list, but the label counts players, so the flag
// and the recount apply to lvPlayer alone.
void TfrmSelectPlayers::SetAll(QListWidget* list, bool checked)
{
    // Without the flag each changed row would count the whole list again: for 500 players up to
    // 500 x 500 = 250,000 row visits.
    FSelecting = list == lvPlayer;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    FSelecting = false;
    if (list == lvPlayer)
        UpdateCount();
}

// Each tab is handled on its own and adds its matches, whereas within the Properties tab a player
// must satisfy all active groups together. For example, a ticked club plus Women gives the club's
// members and all women, not the women of that club.
void TfrmSelectPlayers::Select()
{
    const TTournament* t = ::Tournament;
    if (!t)
        return;
    // From here to the end there must be no early return: the override cursor and FSelecting are
    // put back only in the last lines.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FSelecting = true;

    // Clubs ("<None>": players without a club).
    const QList<void*> clubs = Ticked(lvClub);
    // A ticked "<None>" works without a special case, since its null pointer equals the null FClub
    // of a player without a club.
    if (!clubs.isEmpty())
        for (TPlayer* player : *t->Players)
            if (clubs.contains(static_cast<void*>(player->FClub)))
                Check(player);

    // Countries.
    const QList<void*> countries = Ticked(lvCountry);
    // Players without a country are left out, as no row stands for them.
    if (!countries.isEmpty())
        for (TPlayer* player : *t->Players)
            if (player->FCountry && countries.contains(static_cast<void*>(player->FCountry)))
                Check(player);

    // Stages.
    for (void* object : Ticked(lvEvent)) {
        // The cast is right because FillLists puts nothing but stages into lvEvent.
        const auto* stage = static_cast<TStage*>(object);
        for (TStageEntry* stageEntry : *stage->FStageEntryList) {
            const TEntry* entry = stageEntry->FEntry;
            if (!entry)
                continue;
            // With the box ticked, only doubles entries lacking a second player count, and their
            // first player is ticked; a singles stage then yields nobody. Otherwise both players
            // are taken, and Check passes over an empty second slot.
            if (chkWithoutPartner->isChecked()) {
                if (entry->FEvent && entry->FEvent->IsDoubles() && !entry->FPlayer2)
                    Check(entry->FPlayer1);
            } else {
                Check(entry->FPlayer1);
                Check(entry->FPlayer2);
            }
        }
    }

    // Days: the players of each day's matches, by their warned state when one of the two boxes is ticked.
    const bool warned = chkWarned->isChecked();
    const bool notWarned = chkNotWarned->isChecked();
    for (void* object : Ticked(lvDay)) {
        // A new list for each day, so one day's matches are not handled again with the next.
        TMatchList matches;
        t->GetMatchesPerDay(static_cast<TTournamentDay*>(object), &matches);
        for (TMatch* match : matches) {
            for (TPlayer* player : {match->Player1(), match->Player2(), match->Player3(), match->Player4()}) {
                if (!player)
                    continue;
                // Neither or both boxes: warnings do not matter. With "Not Warned" alone the match
                // must also have no winner yet. Each match is judged separately, so a player with
                // one finished and one open match, both without a warning, is ticked through the
                // open one.
                if (warned == notWarned)
                    Check(player);
                else if (warned && match->IsPlayerWarned(player))
                    Check(player);
                else if (notWarned && match->FWinner == wnNone && !match->IsPlayerWarned(player))
                    Check(player);
            }
        }
    }

    // Levels of level type 1.
    const QList<void*> levels[3] = {Ticked(lvLevel1), Ticked(lvLevel2), Ticked(lvLevel3)};
    // Without mixed levels the third list is not read, so a tick in the hidden list has no effect.
    const int kinds = t->FUseMixedLevel ? 3 : 2;
    // List index 0, 1 or 2 becomes level kind 1, 2 or 3 for FindPlayerLevel. One match is enough,
    // and a null level matches a ticked "<None>" row.
    if (!levels[0].isEmpty() || !levels[1].isEmpty() || (kinds == 3 && !levels[2].isEmpty()))
        for (TPlayer* player : *t->Players)
            for (int kind = 0; kind < kinds; ++kind)
                if (levels[kind].contains(static_cast<void*>(player->FindPlayerLevel(1, kind + 1))))
                    Check(player);

    // Properties: every active group must pass.
    bool ok = false;
    // Text that is not a whole number, including an empty field, falls back to the lower default.
    int ageFrom = edtAgeFrom->text().trimmed().toInt(&ok);
    if (!ok)
        ageFrom = 0;
    // toInt gives 0 on failure, which would shut out everyone older than 0, so the upper default
    // has to be put in.
    int ageTo = edtAgeTo->text().trimmed().toInt(&ok);
    if (!ok)
        ageTo = 200;
    // The range 0 to 200 means no age filter. Entering 18 and leaving 200 makes it active.
    const bool ageActive = ageFrom != 0 || ageTo != 200;
    // Without this test an untouched tab would let everybody pass and tick the whole list.
    const bool anyActive = PairActive(chkMen, chkWomen) || PairActive(chkEmail, chkNoEmail) ||
                           PairActive(chkMobile, chkNoMobile) || PairActive(chkManual, chkInternet) ||
                           PairActive(chkPaid, chkNotPaid) || ageActive;
    if (anyActive)
        for (TPlayer* player : *t->Players) {
            // Works like PairPasses, but compares the gender with the one ticked box directly.
            if (chkMen->isChecked() != chkWomen->isChecked() &&
                player->FGender != (chkMen->isChecked() ? gdMen : gdWomen))
                continue;
            // Both limits are included: 18 to 30 keeps players aged 18 and 30. The age is not
            // asked for while the filter is off.
            if (ageActive) {
                const int age = player->Age();
                if (age < ageFrom || age > ageTo)
                    continue;
            }
            // A field with nothing but blanks counts as empty, here and for the mobile number.
            const bool email = !Trim(player->FEmail).isEmpty();
            if (!PairPasses(chkEmail, chkNoEmail, email, !email))
                continue;
            const bool mobile = !Trim(player->FMobile).isEmpty();
            if (!PairPasses(chkMobile, chkNoMobile, mobile, !mobile))
                continue;
            // An entry method other than 0 or 1 fails when just one of the two boxes is ticked.
            if (!PairPasses(chkManual, chkInternet, player->FEntryMethod == 0, player->FEntryMethod == 1))
                continue;
            // An amount due of zero or less counts as paid.
            const bool paid = player->AmountDue() <= Currency(0);
            if (!PairPasses(chkPaid, chkNotPaid, paid, !paid))
                continue;
            Check(player);
        }

    FSelecting = false;
    QApplication::restoreOverrideCursor();
    UpdateCount();
}

void TfrmSelectPlayers::OKClick()
{
    // Starts again from an empty list, so a repeated OK cannot add the same players twice.
    PlayerList->Clear();
    for (int i = 0; i < lvPlayer->count(); ++i)
        if (lvPlayer->item(i)->checkState() == Qt::Checked)
            PlayerList->Add(static_cast<TPlayer*>(ObjectOf(lvPlayer->item(i))));
    if (PlayerList->Count() == 0) {
        // PlayerList is empty here and the dialog stays open for another try.
        ShowInformation(QStringLiteral("You have not selected any players"));
        return;
    }
    accept();
}

// Moves the current row to the first caption that begins with the text, ignoring case, and leaves
// the ticks alone. Without a match the current row stays where it is.
void TfrmSelectPlayers::SearchChanged(const QString& text)
{
    // Every caption begins with an empty text, so clearing the field would jump to the first row.
    if (text.isEmpty())
        return;
    for (int i = 0; i < lvPlayer->count(); ++i)
        if (lvPlayer->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            lvPlayer->setCurrentRow(i);
            lvPlayer->scrollToItem(lvPlayer->item(i));
            return;
        }
}

bool TfrmSelectPlayers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Stops at both ends: with 10 rows, Down on row 9 stays at 9 and Up on row 0 stays at
            // 0.
            const int row = std::clamp(lvPlayer->currentRow() + (key == Qt::Key_Up ? -1 : 1), 0, lvPlayer->count() - 1);
            if (lvPlayer->count() > 0)
                lvPlayer->setCurrentRow(row);
            // The key is used up here and does not reach the line edit; other keys go on to it, so
            // typing works as usual.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
