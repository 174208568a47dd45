/*
 * Moves one entry between the model and the widgets of an entry dialog. FillEntryPartners puts
 * each player's pointer into its combo row, and StoreEntryPartner later reads that pointer back
 * through ChosenPartner. The two fixed rows both carry null, so PartnerWantedChosen has to tell
 * them apart by their text. FillEntryStageEntries clears its list before filling it, so it can run
 * again after a change.
 */
#include "players/entries/EntryDialogParts.h"

#include "model/OrvaneTournament.h"
#include "players/PlayerImages.h"
#include "players/entries/RowPointer.h"
#include "players/properties/PlayerHooks.h"

#include <QComboBox>
#include <QTreeWidget>

const char* const EntryPartnerWantedText = "<Partner Wanted>";

void FillEntryPartners(QComboBox* box, TEntry* entry)
{
    box->clear();
    box->addItem(QStringLiteral("<None>"), RowPointer<TPlayer>(nullptr));
    box->addItem(QLatin1String(EntryPartnerWantedText), RowPointer<TPlayer>(nullptr));
    if (!entry)
        return;
    // Provisional: if the loop below meets the entry's second player, that row is selected
    // instead, even with FPartnerWanted set.
    box->setCurrentIndex(entry->FPartnerWanted ? 1 : 0);
    TPlayerList partners;
    entry->GetPartners(entry->FPlayer1, &partners);
    partners.SortName();
    for (TPlayer* partner : partners) {
        box->addItem(PlayersImage(partner->FGender == gdWomen ? KImagePlayerFemale : KImagePlayerMale),
                     partner->LFName(), RowPointer(partner));
        if (partner == entry->FPlayer2)
            box->setCurrentIndex(box->count() - 1);
    }
}

TPlayer* ChosenPartner(const QComboBox* box)
{
    return box->currentIndex() < 0 ? nullptr : RowObject<TPlayer>(box->currentData());
}

bool PartnerWantedChosen(const QComboBox* box)
{
    return box->currentText().compare(QLatin1String(EntryPartnerWantedText), Qt::CaseInsensitive) == 0;
}

void StoreEntryPartner(const QComboBox* box, TEntry* entry)
{
    TPlayer* partner = ChosenPartner(box);
    const bool partnerWanted = PartnerWantedChosen(box);
    // An unchanged partner skips the hook. A null choice on a complete pair goes through with
    // null; on an entry without a second player it changes nothing.
    if (partner != entry->FPlayer2 && partner != entry->FPlayer1)
        SetEntryPartner(entry, entry->FPlayer1, partnerWanted, partner);
    entry->FPartnerWanted = partnerWanted;
}

void FillEntryStageEntries(QTreeWidget* list, TEntry* entry)
{
    list->clear();
    if (!entry)
        return;
    entry->FStageEntries->Sort();
    // The caller's list decides: with three columns no tie-break is written.
    const bool tieBreaks = list->columnCount() > 3;
    for (TStageEntry* stageEntry : *entry->FStageEntries) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, stageEntry->FStage ? stageEntry->FStage->FName : QString());
        item->setText(1, stageEntry->StatusString());
        item->setText(2, stageEntry->Seed());
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        if (tieBreaks && stageEntry->FSeedTB > 0)
            item->setText(3, QString::number(stageEntry->FSeedTB));
        item->setData(0, Qt::UserRole, RowPointer(stageEntry));
    }
}
