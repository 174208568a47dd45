// The Events page (entries and partners, stored at once) and the Availability page (written by the save
// step) of the player dialog.
#include "controls/AvailabilityGrid.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "players/PlayerImages.h"
#include "players/properties/PlayerHooks.h"
#include "players/properties/PlayerProperties.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace {
const QString KNone = QStringLiteral("<None>");
// Both fixed items carry a null player, so their data cannot tell them apart; cbPartnerSelect
// recognises this one by its text.
const QString KPartnerWanted = QStringLiteral("<Partner Wanted>");

// Any gender other than gdWomen gets the male picture, an unset one included.
int GenderImage(const TPlayer* player)
{
    return player->FGender == gdWomen ? KImagePlayerFemale : KImagePlayerMale;
}

// The null result covers both no selection (index -1) and the fixed items, so a caller that must
// tell those apart has to look at the index or the text.
TPlayer* ItemPlayer(const QComboBox* list, int index)
{
    return index < 0 ? nullptr : static_cast<TPlayer*>(list->itemData(index).value<void*>());
}

// The pointer is wrapped as void* because ItemPlayer and the findData searches use exactly that
// type; wrapped as TPlayer* it would not be found again.
void AddPlayerItem(QComboBox* list, const QString& text, TPlayer* player)
{
    list->addItem(player ? PlayersImage(GenderImage(player)) : QIcon(), text, QVariant::fromValue<void*>(player));
}

// The women's events a man is warned about, and the men's events a woman is.
bool WrongGender(const TPlayer* player, const TEvent* event)
{
    if (player->FGender == gdMen)
        return event->FGender == gdWomen || event->FGender == gdGirls;
    if (player->FGender == gdWomen)
        return event->FGender == gdMen || event->FGender == gdBoys;
    // A player with any other gender value is let through without a warning.
    return false;
}
} // namespace

// Finds the player's entry by comparing event pointers in the player's own entry list. Null is how
// the page's other methods learn that the player is not entered; a null event also gives null, so
// the result of RowEvent can be passed on unchecked.
TEntry* TfrmPlayerProperties::PlayerEntry(const TEvent* event) const
{
    if (!Player || !event)
        return nullptr;
    for (TEntry* entry : *Player->FEntries)
        if (entry->FEvent == event)
            return entry;
    return nullptr;
}

// Accepts any row: -1 (no current row) and a row past the end both give null.
TEvent* TfrmPlayerProperties::RowEvent(int row) const
{
    QListWidgetItem* item = row < 0 ? nullptr : lbPlayerEvent->item(row);
    return item ? static_cast<TEvent*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

// Rebuilds the event list for the current player, who must not be null: one unticked row per event
// first, then a tick for each event he has an entry in.
void TfrmPlayerProperties::LoadEvents()
{
    TTournament* t = ::Tournament;
    // Setting a tick here looks just like a click of the user. Without the flag and the signal
    // blocker, lbPlayerEventClickCheck could answer the loading by making or removing entries.
    FLoading = true;
    {
        const QSignalBlocker block(lbPlayerEvent);
        lbPlayerEvent->clear();
        if (t) {
            t->Events->Sort(false);
            for (TEvent* event : *t->Events) {
                auto* item = new QListWidgetItem(event->FullName(), lbPlayerEvent);
                item->setData(Qt::UserRole, QVariant::fromValue<void*>(event));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        }
        // Follows the order of the player's entries, not of the rows: with entries for rows 4 and
        // 2, in that order, row 4 becomes current. Without entries it stays -1 and no row is
        // selected.
        int first = -1;
        for (TEntry* entry : *Player->FEntries)
            for (int row = 0; row < lbPlayerEvent->count(); ++row)
                if (RowEvent(row) == entry->FEvent) {
                    lbPlayerEvent->item(row)->setCheckState(Qt::Checked);
                    if (first < 0)
                        first = row;
                }
        lbPlayerEvent->setCurrentRow(first);
    }
    FLoading = false;
    // Called by hand, as the row change above was made with the list's signals blocked.
    FillPartners(lbPlayerEvent->currentRow());
}

// Rebuilds cbPartner from the entry the player has in the row's event. Without an entry only the
// two fixed items remain, and the list is disabled.
void TfrmPlayerProperties::FillPartners(int row)
{
    cbPartner->clear();
    TEvent* event = RowEvent(row);
    TEntry* entry = PlayerEntry(event);
    // The order counts: the code below selects these two by index, 0 for none and 1 for partner
    // wanted.
    AddPlayerItem(cbPartner, KNone, nullptr);
    AddPlayerItem(cbPartner, KPartnerWanted, nullptr);
    cbPartner->setCurrentIndex(0);
    if (entry) {
        TPlayerList partners;
        entry->GetPartners(Player, &partners);
        partners.SortName();
        for (TPlayer* partner : partners) {
            QString caption = partner->LFName();
            // The mark after a candidate's name comes from his own entry in this same event; a
            // partner wanted in another event does not show.
            for (TEntry* own : *partner->FEntries)
                if (own->FEvent == event) {
                    if (own->FPartnerWanted)
                        caption += QLatin1Char(' ') + KPartnerWanted;
                    break;
                }
            AddPlayerItem(cbPartner, caption, partner);
        }
        // A real partner, when the list has him, overrides this choice a few lines further on.
        if (entry->FPartnerWanted)
            cbPartner->setCurrentIndex(1);
        // The player can stand on either side of the entry, so the partner is whoever is on the
        // other side.
        TPlayer* partner = entry->FPlayer1 == Player ? entry->FPlayer2 : entry->FPlayer1;
        if (partner) {
            const int index = cbPartner->findData(QVariant::fromValue<void*>(partner));
            if (index >= 0)
                cbPartner->setCurrentIndex(index);
            AvailabilityGrid1->SetPartnerAvailabilityList(partner->FAvailability.get());
        }
    }
    // A partner can be chosen only in a doubles event and while the entry has no matches. Testing
    // entry first also protects event, since PlayerEntry finds nothing for a null event.
    cbPartner->setEnabled(entry && entry->FMatches->Count() == 0 && event->IsDoubles());
}

// Hands the choice to SetEntryPartner at once; <None> arrives there as a null partner with
// partnerWanted false. Without an entry in the event nothing happens.
void TfrmPlayerProperties::cbPartnerSelect()
{
    TEvent* event = RowEvent(lbPlayerEvent->currentRow());
    const int index = cbPartner->currentIndex();
    if (!event || index < 0)
        return;
    // The whole text must match. A candidate whose caption merely ends in the same words is still
    // chosen as a partner.
    const bool partnerWanted = cbPartner->currentText().compare(KPartnerWanted, Qt::CaseInsensitive) == 0;
    TPlayer* partner = ItemPlayer(cbPartner, index);
    if (TEntry* entry = PlayerEntry(event))
        SetEntryPartner(entry, Player, partnerWanted, partner);
}

// By the time this runs the tick has already changed, so it acts on the new state: ticked makes an
// entry, unticked removes the player from it. Each refusal has to put the old tick back.
void TfrmPlayerProperties::lbPlayerEventClickCheck(QListWidgetItem* item)
{
    TTournament* t = ::Tournament;
    if (FLoading || !item || !Player || !t)
        return;
    const int row = lbPlayerEvent->row(item);
    TEvent* event = RowEvent(row);
    if (!event)
        return;
    // Signals are blocked because putting the tick back would otherwise call this method again.
    auto setTick = [this, item](bool ticked) {
        const QSignalBlocker block(lbPlayerEvent);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    };
    lbPlayerEvent->setCurrentRow(row);
    TEntry* entry = PlayerEntry(event);
    if (item->checkState() == Qt::Checked) {
        // The player is already in the event; a second entry must not be made.
        if (entry)
            return;
        if (WrongGender(Player, event)) {
            const QString text =
                Player->FGender == gdMen
                    ? QStringLiteral("You are entering a man in a womens event.\r\nAre you sure you want to continue?")
                    : QStringLiteral("You are entering a woman in a mens event.\r\nAre you sure you want to continue?");
            if (MessageDlg(text, TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes) {
                setTick(false);
                return;
            }
        }
        if (event->FMaxLevel) {
            TPlayerLevel* level = Player->EventLevel(event);
            // A lower index in PlayerLevels is a higher level. With the event's maximum at index
            // 3, a player at index 1 brings the warning, while one at 3 or 5 passes. A player
            // without a level for the event is not asked about.
            if (level && t->PlayerLevels->IndexOf(level) < t->PlayerLevels->IndexOf(event->FMaxLevel)) {
                const QString text =
                    QStringLiteral(
                        "This players level(%1) is too high for this event(%2).\r\nAre you sure you want to continue?")
                        .arg(level->FName, event->FMaxLevel->FName);
                if (MessageDlg(text, TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes) {
                    setTick(false);
                    return;
                }
            }
        }
        TEntry* added = t->Entries->Add();
        added->SetEvent(event);
        added->SetPlayer1(Player);
        int stageType = stMainDraw;
        const bool federation = IsFederationEdition(Edition());
        // A federation entry starts as an on-site alternate. If the event has a qualifying stage
        // it goes there, behind the alternates already present: with two others its position is 2,
        // counted from 0. Without that stage it goes to the main draw at position 0.
        if (federation) {
            added->FAcceptType = acOnSiteAlternate;
            added->FAcceptPosition = 0;
            if (TStage* qualifying = event->FStages->ItemByStageType(stQualifying)) {
                stageType = stQualifying;
                int position = 0;
                for (TStageEntry* se : *qualifying->FStageEntryList)
                    if (se->FEntry && se->FEntry != added && se->FEntry->FAcceptType == acOnSiteAlternate)
                        ++position;
                added->FAcceptPosition = position;
            }
        }
        added->Save();
        added->SetToStageType(stageType);
        // Built again now that there is an entry, on which the candidates and the enabling of the
        // list depend.
        FillPartners(row);
        if (federation)
            added->Properties(); // the edition's entry dialog, through the main window
        event->UpdateStatus();
        return;
    }

    if (!entry) {
        event->UpdateStatus();
        return;
    }
    if (!entry->CanDelete()) {
        MessageDlg(
            QStringLiteral("%1 cannot be deleted. This entry is still in 1 or more matches").arg(entry->Caption(false)),
            TMsgDlgType::mtWarning, mbOK);
        setTick(true);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to remove %1 from the event %2?")
                       .arg(Player->FormatName(), event->FullName()),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) {
        setTick(true);
        return;
    }
    // Removing the player must not remove his partner. A first player with a partner leaves the
    // entry to that partner, who moves up to first place; a first player alone takes the entry
    // with him; a second player just leaves his place empty.
    if (entry->FPlayer1 == Player && entry->FPlayer2) {
        // Kept in a local, because the next call empties the place it is read from.
        TPlayer* partner = entry->FPlayer2;
        entry->SetPlayer2(nullptr);
        entry->SetPlayer1(partner);
        entry->Save();
    } else if (entry->FPlayer1 == Player) {
        entry->Delete();
    } else if (entry->FPlayer2 == Player) {
        entry->SetPlayer2(nullptr);
        entry->Save();
    }
    cbPartner->clear();
    AddPlayerItem(cbPartner, KNone, nullptr);
    cbPartner->setCurrentIndex(0);
    cbPartner->setEnabled(false);
    event->UpdateStatus();
}

// Needs the rows and partner lists that SetPlayer builds, so it has to come after it. An event
// that is not in the list leaves the selection as it was.
void TfrmPlayerProperties::SetEvent(TEvent* aEvent)
{
    if (!aEvent)
        return;
    for (int row = 0; row < lbPlayerEvent->count(); ++row)
        if (RowEvent(row) == aEvent) {
            FLoading = true;
            lbPlayerEvent->setCurrentRow(row);
            FLoading = false;
            FillPartners(row);
            break;
        }
    TEntry* entry = Player ? Player->FEntries->FindEvent(aEvent) : nullptr;
    if (!entry)
        return;
    TPlayer* other = entry->FPlayer1 == Player ? entry->FPlayer2 : entry->FPlayer1;
    if (!other)
        return;
    // The partner is also brought forward on the Availability page, so that both pages show the
    // same pair.
    const int index = cbAvailabilityPartners->findData(QVariant::fromValue<void*>(other));
    if (index >= 0) {
        cbAvailabilityPartners->setCurrentIndex(index);
        AvailabilityGrid1->SetPartnerAvailabilityList(other->FAvailability.get());
    }
}

// --- availability

void TfrmPlayerProperties::LoadAvailability()
{
    AvailabilityGrid1->SetTournament(::Tournament);
    AvailabilityGrid1->SetAvailabilityList(Player->FAvailability.get());
    TMatchList& matches = AvailabilityGrid1->MatchList();
    // The grid's own list is filled in place, so the matches of the player shown before must go
    // first.
    matches.Clear();
    for (TEntry* entry : *Player->FEntries) {
        entry->GetScheduledMatches();
        for (TMatch* match : *entry->FScheduledMatches)
            matches.Add(match);
    }
    // Emptied beforehand so that FillAvailabilityPartners finds no selection to remember from the
    // previous player.
    cbAvailabilityPartners->clear();
    FillAvailabilityPartners();
}

// Lists each partner from all the player's entries once and tries to keep the partner that was
// selected.
void TfrmPlayerProperties::FillAvailabilityPartners()
{
    TPlayer* remembered = ItemPlayer(cbAvailabilityPartners, cbAvailabilityPartners->currentIndex());
    cbAvailabilityPartners->clear();
    AddPlayerItem(cbAvailabilityPartners, KNone, nullptr);
    cbAvailabilityPartners->setCurrentIndex(0);
    if (!Player)
        return;
    std::vector<TPlayer*> partners;
    // Someone who partners the player in two events turns up twice here; the search keeps him to
    // one item.
    for (TEntry* entry : *Player->FEntries)
        for (TPlayer* p : {entry->FPlayer1, entry->FPlayer2})
            if (p && p != Player && std::find(partners.begin(), partners.end(), p) == partners.end())
                partners.push_back(p);
    std::stable_sort(partners.begin(), partners.end(),
                     [](TPlayer* a, TPlayer* b) { return a->LFName().compare(b->LFName(), Qt::CaseInsensitive) < 0; });
    for (TPlayer* p : partners)
        AddPlayerItem(cbAvailabilityPartners, p->LFName(), p);
    int index = remembered ? cbAvailabilityPartners->findData(QVariant::fromValue<void*>(remembered)) : -1;
    // Without a remembered partner the first real one is taken: three partners make four items, so
    // index 1; no partners leave only <None>, index 0.
    if (index <= 0)
        index = cbAvailabilityPartners->count() >= 2 ? 1 : 0;
    cbAvailabilityPartners->setCurrentIndex(index);
    cbAvailabilityPartnersSelect();
}

void TfrmPlayerProperties::cbAvailabilityPartnersSelect()
{
    TPlayer* partner = ItemPlayer(cbAvailabilityPartners, cbAvailabilityPartners->currentIndex());
    // The grid gets a plain pointer; the list stays owned by the partner. <None> passes null.
    AvailabilityGrid1->SetPartnerAvailabilityList(partner ? partner->FAvailability.get() : nullptr);
}

void TfrmPlayerProperties::MarkAvailability(bool notAvailable)
{
    if (notAvailable)
        AvailabilityGrid1->Availability_Off();
    else
        AvailabilityGrid1->Availability_On();
    // SavePlayer writes the availability only when this is set, so any other way of editing the
    // grid must set it too.
    PlayerAvailabilityChanged = true;
}

void TfrmPlayerProperties::SaveAvailability()
{
    // Leaving here keeps the changed flag set; it is cleared only after the edit copy has been
    // stored.
    if (!Player || !::Tournament)
        return;
    StoreEditedAvailability(*Player->FAvailability, AvailabilityGrid1->EditList, 1 /* a player's records */,
                            Player->ID());
    PlayerAvailabilityChanged = false;
}
