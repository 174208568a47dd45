/*
 * Edits the seeds, status and tie-break of one entry in one stage. StageEntryStatusChoices decides
 * which statuses are on offer, from fixed lists in the federation editions and from the
 * tournament's own status sets in the others. SetStageEntry loads the record, lets FillStatuses
 * build the status box from those choices, and then shows only the rows that fit the edition and
 * the type of stage. Store reads the fields back, leaves the status alone when its row is hidden,
 * and saves.
 */
#include "players/entries/StageEntryProperties.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSpinBox>

namespace {
// Limits how many rows the opened status box shows at once; longer lists scroll.
constexpr int KStageStatusRows = 15;

// Takes the amount from the tournament's men's or women's information, by the gender of the event.
// Another gender, missing information or no tournament gives 0, which fails the 15000 test below.
int StageEventPrizeMoney(const TEvent* event)
{
    const TTournament* t = ::Tournament;
    if (!t || !event)
        return 0;
    if (event->FGender == gdMen && t->MensInformation)
        return t->MensInformation->FPrizeMoney;
    if (event->FGender == gdWomen && t->WomensInformation)
        return t->WomensInformation->FPrizeMoney;
    return 0;
}

// The federation editions' lists of a stage that is not the qualifying.
QList<int> FederationMainStatuses(const TEvent* event, int edition)
{
    // Without an event the list is built as for singles, with the men's singles match type but no
    // gender, so the gender tests fail.
    const bool singles = !event || !event->IsDoubles();
    const int gender = event ? event->FGender : gdNone;
    const int matchType = event ? event->MatchType() : mtcMenSingles;
    QList<int> list{escDirectAcceptance};
    switch (edition) {
    // The tests are independent and append in display order. A men's singles event with 15000
    // prize money gets direct acceptance, protected ranking, junior reserved, wild card, special
    // exempt, junior exempt, qualifier and lucky loser.
    case 1:
        if (gender == gdMen || gender == gdBoys)
            list << escProtectedRanking;
        if (gender == gdWomen || gender == gdGirls)
            list << escSpecialRanking;
        if (StageEventPrizeMoney(event) == 15000)
            list << escJuniorReserved;
        list << escWildCard;
        if (singles) {
            list << escSpecialExempt;
            if (gender == gdMen || gender == gdWomen || gender == gdGirls)
                list << escJuniorExempt;
        }
        if (matchType == mtcMenSingles || matchType == mtcWomenSingles || matchType == mtcWomenDoubles ||
            matchType == mtcMixedDoubles)
            list << escQualifier << escLuckyLoser;
        if (matchType == mtcMenDoubles || matchType == mtcWomenDoubles)
            list << escAlternate;
        break;
    case 2:
        // The statuses for singles only go in ahead of those shared with doubles.
        if (singles)
            list << escSpecialExempt << escJuniorGrandSlamExempt << escQualifier << escLuckyLoser;
        list << escAlternate << escWildCard << escNOCUniversalityPlace << escHostCountryPlace << escQVRDA
             << escU16QVRRR;
        break;
    case 5:
        if (singles)
            list << escSpecialExempt;
        list << escQualifier << escLuckyLoser << escAlternate << escWildCard;
        break;
    case 6:
        if (singles)
            list << escQualifier << escLuckyLoser;
        list << escAlternate << escWildCard;
        break;
    // Differs from edition 6 only by escFeedUp between the alternate and the wild card.
    case 7:
        if (singles)
            list << escQualifier << escLuckyLoser;
        list << escAlternate << escFeedUp << escWildCard;
        break;
    default: // 8
        list << escQualifier << escLuckyLoser << escAlternate << escWildCard;
        break;
    }
    return list;
}
} // namespace

// A missing stage counts as not qualifying. The order of the result is the order of the rows in
// the status box.
QList<int> StageEntryStatusChoices(const TStageEntry* stageEntry, int edition)
{
    const TStage* stage = stageEntry ? stageEntry->FStage : nullptr;
    const bool qualifying = stage && stage->FStageType == stQualifying;
    QList<int> list;
    if (IsFederationEdition(edition)) {
        // Offered first, so FillStatuses finds a row for a federation entry that has no status
        // yet.
        list << escNone;
        if (qualifying)
            list << escQualifyingAcceptance << escAlternate << escWildCard;
        else
            list << FederationMainStatuses(stage ? stage->FEvent : nullptr, edition);
        return list;
    }
    const TTournament* t = ::Tournament;
    if (!t)
        return list;
    const TByteSet& set = qualifying ? t->QualStatus : t->MainStatus;
    // Walks the 256 possible byte values, so the choices come out in ascending order: a set
    // holding 7 and 3 gives 3, then 7.
    for (int status = 0; status < 256; ++status)
        if (set.test(static_cast<size_t>(status)))
            list << status;
    return list;
}

TfrmStageEntryProperties::TfrmStageEntryProperties(QWidget* parent)
    : TPlayersPropertiesForm(parent, QStringLiteral("Stage Entry Properties"))
{
    setObjectName(QStringLiteral("frmStageEntryProperties"));
    auto readOnly = [this](const QString& name) {
        auto* edit = new QLineEdit(tsGeneral);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        return edit;
    };
    edtName = readOnly(QStringLiteral("edtName"));
    // Gives the name field the window's colour as background, so it looks like a caption and not
    // like an input.
    QPalette grey = edtName->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    edtName->setPalette(grey);
    AddRow(tsGeneral, QString(), edtName);
    edtEvent = readOnly(QStringLiteral("edtEvent"));
    AddRow(tsGeneral, QStringLiteral("Event:"), edtEvent);
    edtStage = readOnly(QStringLiteral("edtStage"));
    AddRow(tsGeneral, QStringLiteral("Stage:"), edtStage);

    auto* seeds = new QWidget(tsGeneral);
    seeds->setObjectName(QStringLiteral("pnlSeeds"));
    auto* seedLayout = new QHBoxLayout(seeds);
    seedLayout->setContentsMargins(0, 0, 0, 0);
    edtSeed1 = new QLineEdit(seeds);
    edtSeed1->setObjectName(QStringLiteral("edtSeed1"));
    edtSeed2 = new QLineEdit(seeds);
    edtSeed2->setObjectName(QStringLiteral("edtSeed2"));
    seedLayout->addWidget(edtSeed1);
    seedLayout->addWidget(edtSeed2);
    AddRow(tsGeneral, QStringLiteral("Seed:"), seeds);
    // The label can be looked up only once AddRow has put the field into the form layout.
    lblSeed = LabelOf(seeds);
    if (lblSeed)
        lblSeed->setObjectName(QStringLiteral("lblSeed"));

    cbStatus = new QComboBox(tsGeneral);
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    cbStatus->setMaxVisibleItems(KStageStatusRows);
    AddRow(tsGeneral, QStringLiteral("Status:"), cbStatus);

    edtSeedTB = new QSpinBox(tsGeneral);
    edtSeedTB->setObjectName(QStringLiteral("edtSeedTB"));
    edtSeedTB->setRange(0, 100);
    AddRow(tsGeneral, QStringLiteral("Seed TB:"), edtSeedTB);

    // Federation editions show one seed and the tie-break; the others show two seeds and no
    // tie-break. The hidden field is still loaded by SetStageEntry and written by Store.
    const bool federation = IsFederationEdition(Edition());
    SetRowShown(edtSeedTB, federation);
    edtSeed2->setVisible(!federation);
    resize(340, 260);
}

// Null when the row has no QLabel beside the field, so callers test the result.
QLabel* TfrmStageEntryProperties::LabelOf(QWidget* field) const
{
    return qobject_cast<QLabel*>(PageLayout(tsGeneral)->labelForField(field));
}

// Works on the whole form row, so the label disappears together with its field.
void TfrmStageEntryProperties::SetRowShown(QWidget* field, bool shown)
{
    PageLayout(tsGeneral)->setRowVisible(field, shown);
}

// Needs StageEntry to be set, as it reads the stored status without a test.
void TfrmStageEntryProperties::FillStatuses()
{
    cbStatus->clear();
    for (int status : StageEntryStatusChoices(StageEntry, Edition()))
        cbStatus->addItem(EntryStatusName(status), status);
    const int stored = StageEntry->FStatus;
    int index = cbStatus->findData(stored);
    // A status the list does not offer stays what it is unless the user chooses another.
    if (index < 0 && stored != escNone) {
        cbStatus->addItem(EntryStatusName(stored), stored);
        // The added row is the last one: after four offered statuses its index is 5 - 1 = 4.
        index = cbStatus->count() - 1;
    }
    // An empty box keeps index -1, which Store writes as 0.
    cbStatus->setCurrentIndex(index < 0 && cbStatus->count() > 0 ? 0 : index);
}

// Sets the member before calling FillStatuses, which reads it. Null leaves the fields as they
// were, and Store then refuses.
void TfrmStageEntryProperties::SetStageEntry(TStageEntry* stageEntry)
{
    StageEntry = stageEntry;
    if (!stageEntry)
        return;
    const TEntry* entry = stageEntry->FEntry;
    const TStage* stage = stageEntry->FStage;
    // The stage's event comes first; the entry's own event is used only when there is no stage.
    const TEvent* event = stage ? stage->FEvent : (entry ? entry->FEvent : nullptr);
    edtName->setText(entry && entry->FPlayer1 ? entry->FPlayer1->FormatName() : QString());
    edtEvent->setText(event ? event->FName : QString());
    edtStage->setText(stage ? stage->FName : QString());
    // A seed below 1 shows as an empty field, and Store turns the empty text back into 0; seed 3
    // goes out as the text 3 and returns as 3.
    edtSeed1->setText(stageEntry->FSeed1 >= 1 ? QString::number(stageEntry->FSeed1) : QString());
    edtSeed2->setText(stageEntry->FSeed2 >= 1 ? QString::number(stageEntry->FSeed2) : QString());
    FillStatuses();
    edtSeedTB->setValue(stageEntry->FSeedTB);

    const bool federation = IsFederationEdition(Edition());
    const int stageType = stage ? stage->FStageType : 0;
    // In a federation's lucky loser stage the same tie-break value appears under its own caption.
    if (QLabel* tb = LabelOf(edtSeedTB))
        tb->setText(federation && stageType == stLuckyLosers ? QStringLiteral("LL TB:") : QStringLiteral("Seed TB:"));
    // The seed row goes when the stage cannot have draws; without a stage it stays.
    const bool seeds = !stage || stage->CanHaveDraws();
    SetRowShown(edtSeed1->parentWidget(), seeds);
    // In these two stage types a federation edition shows neither status nor tie-break, while
    // other editions keep the status row.
    const bool listOnly = stageType == stAlternates || stageType == stExclude;
    SetRowShown(cbStatus, !(federation && listOnly));
    SetRowShown(edtSeedTB, federation && !listOnly);
}

// Returns false without touching anything when no stage entry is set. Seed text that is not a
// number is stored as 0.
bool TfrmStageEntryProperties::Store()
{
    if (!StageEntry)
        return false;
    StageEntry->FSeed1 = edtSeed1->text().trimmed().toInt();
    StageEntry->FSeed2 = edtSeed2->text().trimmed().toInt();
    // The test keeps the stored status of a stage whose status row is not offered.
    if (PageLayout(tsGeneral)->isRowVisible(cbStatus))
        StageEntry->FStatus = cbStatus->currentIndex() < 0 ? 0 : cbStatus->currentData().toInt();
    StageEntry->FSeedTB = edtSeedTB->value();
    StageEntry->Save();
    return true;
}
