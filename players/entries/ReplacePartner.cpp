/*
 * Lets the user choose a new partner for a pair and exchanges the two players between their
 * entries. SetEntry comes first: it offers the candidates and lists the pair's scheduled matches.
 * Choosing a candidate runs PartnerChanged, which lists that player's matches and has FindClash
 * compare both lists. The result stays in FClash, which Replace tests again before it changes
 * anything. Match rows carry their match pointers, so the pair's list on screen is also the input
 * of the comparison.
 */
#include "players/entries/ReplacePartner.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "players/PlayerImages.h"
#include "players/entries/RowPointer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

QTreeWidget* PartnerMatchList(QWidget* parent, const QString& name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setHeaderLabels({QStringLiteral("Event"), QStringLiteral("Time")});
    list->setColumnWidth(0, 160);
    return list;
}

// Keeps the order of the given matches, on which the row numbers from FindClash depend. A match
// without a draw or stage has no event to name, so its first column stays empty.
void FillPartnerMatches(QTreeWidget* list, const TMatchList& matches)
{
    list->clear();
    for (TMatch* match : matches) {
        auto* item = new QTreeWidgetItem(list);
        const TEvent* event = match->FDraw && match->FDraw->FStage ? match->FDraw->FStage->FEvent : nullptr;
        item->setText(0, event ? event->FullName() : QString());
        item->setText(1, DateTimeToDisplayText(match->FPlayTime));
        item->setData(0, Qt::UserRole, RowPointer(match));
    }
}

// The play time in whole milliseconds, so equal moments compare equal whatever the rounding of the days.
qint64 PlayTimeMilliseconds(TDateTime value)
{
    // A day has 86400000 milliseconds, so 45000.5 becomes 3888043200000. Rounding instead of
    // cutting off keeps a fraction stored slightly too low from landing one millisecond early.
    return std::llround(static_cast<double>(value) * 86400000.0);
}
} // namespace

TfrmReplacePartner::TfrmReplacePartner(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReplacePartner"));
    setWindowTitle(QStringLiteral("Replace Partner"));
    auto* layout = new QVBoxLayout(this);
    rgSpelers = new QGroupBox(QStringLiteral("Which player do you want to replace?"), this);
    rgSpelers->setObjectName(QStringLiteral("rgSpelers"));
    auto* radios = new QVBoxLayout(rgSpelers);
    rbPlayer1 = new QRadioButton(rgSpelers);
    rbPlayer2 = new QRadioButton(rgSpelers);
    radios->addWidget(rbPlayer1);
    radios->addWidget(rbPlayer2);
    layout->addWidget(rgSpelers);

    auto* partnerRow = new QHBoxLayout;
    partnerRow->addWidget(new QLabel(QStringLiteral("New Partner:"), this));
    cbPartners = new QComboBox(this);
    cbPartners->setObjectName(QStringLiteral("cbPartners"));
    partnerRow->addWidget(cbPartners, 1);
    layout->addLayout(partnerRow);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Matches Of Team"), this));
    lvPlayerMatch = PartnerMatchList(this, QStringLiteral("lvPlayerMatch"));
    left->addWidget(lvPlayerMatch);
    auto* right = new QVBoxLayout;
    lblPartnerMatch = new QLabel(QStringLiteral("Matches Of "), this);
    lblPartnerMatch->setObjectName(QStringLiteral("lblPartnerMatch"));
    right->addWidget(lblPartnerMatch);
    lvPartnerMatch = PartnerMatchList(this, QStringLiteral("lvPartnerMatch"));
    right->addWidget(lvPartnerMatch);
    lists->addLayout(left);
    lists->addLayout(right);
    layout->addLayout(lists, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Stays disabled until PartnerChanged has found a candidate without a clash.
    btnOK->setEnabled(false);
    btnOK->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog closes only after a completed swap; when Replace refuses, it stays open.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Replace())
            accept();
    });
    connect(cbPartners, &QComboBox::currentIndexChanged, this, [this] { PartnerChanged(); });
    resize(520, 380);
}

// Empties the lists before the null test, so a null entry leaves no rows of the former one behind.
void TfrmReplacePartner::SetEntry(TEntry* entry)
{
    Entry = entry;
    cbPartners->blockSignals(true);
    cbPartners->clear();
    cbPartners->blockSignals(false);
    lvPlayerMatch->clear();
    lvPartnerMatch->clear();
    btnOK->setEnabled(false);
    if (!entry)
        return;
    rbPlayer1->setText(entry->FPlayer1 ? entry->FPlayer1->FormatName() : QString());
    rbPlayer2->setText(entry->FPlayer2 ? entry->FPlayer2->FormatName() : QString());
    rbPlayer2->setChecked(true);

    TPlayerList partners;
    entry->GetPartners(entry->FPlayer1, &partners);
    // Adding the first item to an empty box selects it, which would run PartnerChanged for a
    // choice the user never made. The index goes back to -1 before the signals are released.
    cbPartners->blockSignals(true);
    for (TPlayer* partner : partners) {
        if (partner == entry->FPlayer2)
            continue;
        cbPartners->addItem(PlayersImage(partner->FGender == gdWomen ? KImagePlayerFemale : KImagePlayerMale),
                            partner->LFName(), RowPointer(partner));
    }
    cbPartners->setCurrentIndex(-1);
    cbPartners->blockSignals(false);

    // The second player was checked just above, so this asks whether the entry has one; without
    // one the match list stays empty.
    if (rbPlayer2->isChecked() ? entry->FPlayer2 : entry->FPlayer1) {
        entry->GetScheduledMatches();
        // Sorting a copy leaves the order of the entry's own list alone.
        TMatchList matches;
        for (TMatch* m : *entry->FScheduledMatches)
            matches.Add(m);
        matches.Sort();
        FillPartnerMatches(lvPlayerMatch, matches);
    }
}

// Writes the two row numbers only when it returns true. With an entry match at 45000.5 and partner
// matches at 45000 and 45000.5, the first partner match is passed over as having no time of day,
// the second is equal, and the rows are 0 and 1.
bool TfrmReplacePartner::FindClash(const TMatchList& entryMatches, const TMatchList& partnerMatches, int& entryRow,
                                   int& partnerRow)
{
    for (int i = 0; i < entryMatches.Count(); ++i) {
        const qint64 time = PlayTimeMilliseconds(entryMatches.Get(i)->FPlayTime);
        for (int j = 0; j < partnerMatches.Count(); ++j) {
            const TDateTime other = partnerMatches.Get(j)->FPlayTime;
            const qint64 otherTime = PlayTimeMilliseconds(other);
            // A remainder of 0 is a date without a time, so two matches that merely share a day do
            // not clash. Testing one side is enough, because equality carries it over to the
            // other.
            if (otherTime % 86400000 != 0 && otherTime == time) {
                entryRow = i;
                partnerRow = j;
                return true;
            }
        }
    }
    return false;
}

void TfrmReplacePartner::PartnerChanged()
{
    lvPartnerMatch->clear();
    // Reset before the early return, so the clash of an earlier candidate does not linger when
    // nothing is chosen.
    FClash = false;
    TPlayer* partner = cbPartners->currentIndex() < 0 ? nullptr : RowObject<TPlayer>(cbPartners->currentData());
    if (!partner) {
        btnOK->setEnabled(false);
        return;
    }
    TMatchList partnerMatches;
    // Takes the matches of the candidate's entries in whatever event, since a clash can come from
    // another event too.
    for (TEntry* own : *partner->FEntries) {
        own->GetScheduledMatches();
        for (TMatch* m : *own->FScheduledMatches)
            partnerMatches.Add(m);
    }
    partnerMatches.Sort();
    FillPartnerMatches(lvPartnerMatch, partnerMatches);
    lblPartnerMatch->setText(QStringLiteral("Matches Of %1").arg(cbPartners->currentText()));

    // Rebuilt from the rows in their order on screen, so the index FindClash returns is also the
    // row to select.
    TMatchList entryMatches;
    for (int i = 0; i < lvPlayerMatch->topLevelItemCount(); ++i)
        entryMatches.Add(RowObject<TMatch>(lvPlayerMatch->topLevelItem(i)->data(0, Qt::UserRole)));
    int entryRow = -1;
    int partnerRow = -1;
    FClash = FindClash(entryMatches, partnerMatches, entryRow, partnerRow);
    btnOK->setEnabled(!FClash);
    if (!FClash)
        return;
    lvPlayerMatch->topLevelItem(entryRow)->setSelected(true);
    lvPartnerMatch->topLevelItem(partnerRow)->setSelected(true);
    ShowError(QStringLiteral("The new partner already plays a match at %1 en can not be selected.\r\nSelect another "
                             "player or re-schedule the conflicting match.")
                  .arg(DateTimeToDisplayText(entryMatches.Get(entryRow)->FPlayTime)));
}

// With pair A and B and newcomer C, replacing B leaves A and C in this entry and B in the entry
// that was C's.
bool TfrmReplacePartner::Replace()
{
    TPlayer* partner = cbPartners->currentIndex() < 0 ? nullptr : RowObject<TPlayer>(cbPartners->currentData());
    if (!Entry || !partner || FClash)
        return false;
    TEntry* single = nullptr;
    // Looks for the newcomer's first entry in the same event, which the replaced player will take
    // over. Without one the swap is refused before anything has changed.
    for (TEntry* own : *partner->FEntries)
        if (own->FEvent == Entry->FEvent) {
            single = own;
            break;
        }
    if (!single)
        return false;
    const bool first = rbPlayer1->isChecked();
    // Read before either entry is altered, because the pair's entry loses this player further
    // down.
    TPlayer* replaced = first ? Entry->FPlayer1 : Entry->FPlayer2;
    single->SetPlayer1(replaced);
    // The seeds and status belonged to the newcomer and do not pass to the replaced player; the
    // stage entries themselves remain.
    for (TStageEntry* stageEntry : *single->FStageEntries) {
        stageEntry->FSeed1 = 0;
        stageEntry->FSeed2 = 0;
        stageEntry->FStatus = escNone;
        stageEntry->Save();
    }
    single->FPartnerWanted = false;
    single->Save();
    if (first)
        Entry->SetPlayer1(partner);
    else
        Entry->SetPlayer2(partner);
    Entry->Save();
    return true;
}
