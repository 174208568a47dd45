/*
 * Shows and stores an event entry together with the ranking data of its one or two players, in a
 * variant for each group of editions. The common dialog builds the shared controls, and each
 * variant's constructor adds player fields that are registered with the member they edit, so that
 * SetPlayer and StorePlayer can handle them in plain loops. SetEntry loads the controls and
 * StoreEntry writes them back, with hooks for the choices and values that differ by edition. The
 * seniors variant replaces the ranking numbers by lists of ranking records and follows partner
 * changes while the dialog is open.
 */
#include "federation/ui/FederationEntryProperties.h"

#include "controls/FlagPictures.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "players/entries/EntryDialogParts.h"
#include "players/entries/RowPointer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using TChoice = TfrmFederationEntryProperties::TChoice;

// The stage entry and ranking entry dialogs of the players' part, registered by name.
using TStageEntryLauncher = bool(QWidget*, TStageEntry*);
using TRankingEntryLauncher = bool(QWidget*, TRankingEntry*);
// These names are the keys under which the launchers are looked up at run time. A name that does
// not match its registration makes the double-click or button do nothing visible.
const char* const StageEntryPropertiesName = "StageEntryProperties";
const char* const RankingEntryPropertiesName = "RankingEntryProperties";

bool RunRecordDialog(const char* name, QWidget* parent, TStageEntry* record)
{
    // False stands both for a dialog that is not registered and for one that did not report
    // success, so callers treat the two alike.
    auto launcher = Launchers().Find<TStageEntryLauncher>(QLatin1String(name));
    return launcher && (*launcher)(parent, record);
}

bool RunRankingDialog(QWidget* parent, TRankingEntry* record)
{
    // As with the stage entry dialog, an unregistered launcher gives false; AddRanking then
    // deletes the record it has just made.
    auto launcher = Launchers().Find<TRankingEntryLauncher>(QLatin1String(RankingEntryPropertiesName));
    return launcher && (*launcher)(parent, record);
}

QString IntegerText(int value)
{
    // Zero and an empty edit stand for each other: StorePlayer reads an empty text back as 0.
    return value != 0 ? QString::number(value) : QString();
}

QString RatingText(double value)
{
    // Written in the user's locale because StorePlayer reads it with the same one: 7.25 is shown
    // as 7,25 under a Dutch locale and is read back as 7.25.
    return value != 0 ? QLocale().toString(value) : QString();
}

// The numbers are what the entry stores and the texts are just for display, so a row may move but
// must keep its number. The groups are kept apart because the editions combine them differently.
const QList<TChoice> KCommonAcceptTypes = {{"<None>", 0}, {"Main", 1}, {"Qual", 2}, {"Alt", 3}, {"OSA", 4}};
const QList<TChoice> KWildCardTypes = {{"Q WCM", 5}, {"A WCM", 6}, {"A WCQ", 7}};
const TChoice KOnSiteWildCard = {"OSWC", 11};
const TChoice KDoublesAccept = {"Do", 10};

} // namespace

// ==== the common dialog ====

TfrmFederationEntryProperties::TfrmFederationEntryProperties(QWidget* parent, const QString& name,
                                                             const QString& acceptCaption)
    : TPlayersPropertiesForm(parent, QStringLiteral("Entry Properties"))
{
    setObjectName(name);
    edtName = new QLineEdit(tsGeneral);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setReadOnly(true);
    AddRow(tsGeneral, QString(), edtName);
    cbPartner = new QComboBox(tsGeneral);
    cbPartner->setObjectName(QStringLiteral("cbPartner"));
    AddRow(tsGeneral, QStringLiteral("Partner:"), cbPartner);
    cbAccept = new QComboBox(tsGeneral);
    cbAccept->setObjectName(QStringLiteral("cbAccept"));
    AddRow(tsGeneral, acceptCaption, cbAccept);
    edtAcceptPosition = new QSpinBox(tsGeneral);
    edtAcceptPosition->setObjectName(QStringLiteral("edtAcceptPosition"));
    // The minimum must stay 0, since Qt shows the special text at the minimum value.
    edtAcceptPosition->setRange(0, 999);
    // A zero shows as an empty edit, as every number of the dialog does.
    edtAcceptPosition->setSpecialValueText(QStringLiteral(" "));
    AddRow(tsGeneral, QStringLiteral("Position:"), edtAcceptPosition);
    chkEntered = new QCheckBox(tsGeneral);
    chkEntered->setObjectName(QStringLiteral("chkEntered"));
    AddRow(tsGeneral, QStringLiteral("Entered:"), chkEntered);
    cbSignedIn = new QComboBox(tsGeneral);
    cbSignedIn->setObjectName(QStringLiteral("cbSignedIn"));
    AddRow(tsGeneral, QStringLiteral("Signed In:"), cbSignedIn);
    edtAcceptTB = new QSpinBox(tsGeneral);
    edtAcceptTB->setObjectName(QStringLiteral("edtAcceptTB"));
    edtAcceptTB->setRange(0, 100);
    // The text is a space because Qt takes an empty special text to mean none and would show 0.
    edtAcceptTB->setSpecialValueText(QStringLiteral(" "));
    AddRow(tsGeneral, QStringLiteral("Accept TB:"), edtAcceptTB);

    auto* players = new QWidget(tsGeneral);
    auto* playersLayout = new QHBoxLayout(players);
    playersLayout->setContentsMargins(0, 0, 0, 0);
    grpPlayer1 = new QGroupBox(players);
    grpPlayer1->setObjectName(QStringLiteral("grpPlayer1"));
    grpPlayer2 = new QGroupBox(players);
    grpPlayer2->setObjectName(QStringLiteral("grpPlayer2"));
    for (QGroupBox* group : {grpPlayer1, grpPlayer2}) {
        // A layout constructed on a widget without one installs itself there. GroupLayout relies
        // on both boxes having a QFormLayout from here on, before the variants add their fields.
        new QFormLayout(group);
        playersLayout->addWidget(group, 1);
    }
    AddRow(tsGeneral, QString(), players);

    lvStageEntries = new QTreeWidget(tsGeneral);
    lvStageEntries->setObjectName(QStringLiteral("lvStageEntries"));
    lvStageEntries->setRootIsDecorated(false);
    lvStageEntries->setHeaderLabels(
        {QStringLiteral("Stage"), QStringLiteral("Status"), QStringLiteral("Seed"), QStringLiteral("TB")});
    AddRow(tsGeneral, QString(), lvStageEntries);

    resize(520, 620);

    // The row carries a pointer to its stage entry. The list is filled again only when the dialog
    // reports success, as otherwise its texts still hold.
    connect(lvStageEntries, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        auto* stageEntry = item ? RowObject<TStageEntry>(item->data(0, Qt::UserRole)) : nullptr;
        if (stageEntry && RunRecordDialog(StageEntryPropertiesName, this, stageEntry))
            FillEntryStageEntries(lvStageEntries, Entry);
    });
}

QFormLayout* TfrmFederationEntryProperties::GroupLayout(int index) const
{
    // The cast holds because the constructor gives both boxes a QFormLayout. Index 0 is the first
    // player and any other index the second.
    return static_cast<QFormLayout*>((index == 0 ? grpPlayer1 : grpPlayer2)->layout());
}

void TfrmFederationEntryProperties::AddSection(int index, const QString& caption)
{
    auto* label = new QLabel(caption, index == 0 ? grpPlayer1 : grpPlayer2);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    GroupLayout(index)->addRow(label);
}

// Creates an edit and registers it with the TPlayer member it shows. Loading and storing then need
// no further code: SetPlayer and StorePlayer walk through the registered pairs.
QLineEdit* TfrmFederationEntryProperties::AddInteger(int index, const QString& caption, const char* name,
                                                     int TPlayer::*field)
{
    auto* edit = new QLineEdit(index == 0 ? grpPlayer1 : grpPlayer2);
    edit->setObjectName(QLatin1String(name) + QString::number(index + 1));
    edit->setAlignment(Qt::AlignRight);
    GroupLayout(index)->addRow(caption, edit);
    FFields[index].Integers.append({edit, field});
    return edit;
}

QComboBox* TfrmFederationEntryProperties::AddCountry(int index, const QString& caption, const char* name,
                                                     TCountry* TPlayer::*field)
{
    auto* box = new QComboBox(index == 0 ? grpPlayer1 : grpPlayer2);
    // The name ends in the player's number, not the index: cbRankingCountry becomes
    // cbRankingCountry1 for index 0 and cbRankingCountry2 for index 1.
    box->setObjectName(QLatin1String(name) + QString::number(index + 1));
    GroupLayout(index)->addRow(caption, box);
    FFields[index].Countries.append({box, field});
    return box;
}

// Ratings belong to the player's TPlayerQVR record and not to TPlayer, so they cannot join the
// registered members. There is one slot for singles and one for doubles per player; a slot left
// null means that the variant does not show that rating.
QLineEdit* TfrmFederationEntryProperties::AddRating(int index, const QString& caption, const char* name, bool doubles)
{
    auto* edit = new QLineEdit(index == 0 ? grpPlayer1 : grpPlayer2);
    edit->setObjectName(QLatin1String(name) + QString::number(index + 1));
    edit->setAlignment(Qt::AlignRight);
    GroupLayout(index)->addRow(caption, edit);
    (doubles ? FFields[index].QVRDoubles : FFields[index].QVRSingles) = edit;
    return edit;
}

void TfrmFederationEntryProperties::FillChoices(QComboBox* box, const QList<TChoice>& choices, int value,
                                                const QString& storedText)
{
    box->clear();
    for (const TChoice& choice : choices)
        box->addItem(QLatin1String(choice.Text), choice.Value);
    // findData gives -1 for an unknown value, which leaves the box without a selection and leads
    // to the case below. Accept type 11 in edition 2 is such a value: its list has 0 to 7 and 10,
    // so a row for 11 is added.
    box->setCurrentIndex(box->findData(value));
    // A value this edition does not offer (set by the federation's files or another edition) is shown as the
    // lists show it, and kept: an empty box would store nothing in its place on OK.
    if (box->currentIndex() < 0 && value != 0) {
        box->addItem(storedText.isEmpty() ? QString::number(value) : storedText, value);
        box->setCurrentIndex(box->count() - 1);
    }
}

// Loads a player's values into the group with this index. A null player empties the fields and
// hides the group.
void TfrmFederationEntryProperties::SetPlayer(int index, TPlayer* player)
{
    const TPlayerFields& fields = FFields[index];
    for (const auto& [edit, field] : fields.Integers)
        edit->setText(player ? IntegerText(player->*field) : QString());
    for (const auto& [box, field] : fields.Countries) {
        // The list is rebuilt at each call, with the empty choice first so that row 0 can serve as
        // the fallback below.
        box->clear();
        box->addItem(QStringLiteral("<None>"), RowPointer<TCountry>(nullptr));
        if (::Tournament)
            for (TCountry* country : *::Tournament->Countries)
                box->addItem(QIcon(FlagBadgePicture(country->FCode, 16, 11)), country->FCode, RowPointer(country));
        // Rows are matched by the country's address, not by its code. A country that is not in the
        // tournament's list gives -1, which the next line turns into row 0, <None>.
        const int found = player ? box->findData(RowPointer(player->*field)) : 0;
        box->setCurrentIndex(std::max(0, found));
    }
    const TPlayerQVR* qvr = player ? player->FTPlayerQVR.get() : nullptr;
    if (fields.QVRSingles)
        fields.QVRSingles->setText(qvr ? RatingText(qvr->FQVRSinglesPoints) : QString());
    if (fields.QVRDoubles)
        fields.QVRDoubles->setText(qvr ? RatingText(qvr->FQVRDoublesPoints) : QString());
    QGroupBox* group = index == 0 ? grpPlayer1 : grpPlayer2;
    group->setTitle(player ? player->FLName() : QString());
    // StoreEntry uses this hidden state to decide whether the group's player is written, so it
    // matters beyond the display.
    group->setVisible(player != nullptr);
}

void TfrmFederationEntryProperties::SetEntry(TEntry* entry)
{
    // Set before anything is loaded, because SetEntryValues and the seniors' SetPlayer read it.
    // With a null entry the controls keep their contents and StoreEntry does nothing.
    Entry = entry;
    if (!entry)
        return;
    edtName->setText(entry->FPlayer1 ? entry->FPlayer1->FormatName() : QString());
    FillEntryStageEntries(lvStageEntries, entry);
    {
        // Filling the box changes its current index. Without the blocker the seniors variant would
        // take that for a partner change by the user and could ask for confirmation.
        const QSignalBlocker quiet(cbPartner);
        FillEntryPartners(cbPartner, entry);
    }
    FillChoices(cbAccept, AcceptTypes(entry), entry->FAcceptType, AcceptTypeName(entry->FAcceptType));
    FillChoices(cbSignedIn, SignInStatuses(), entry->FSignedIn, SignedInStatusName(entry->FSignedIn));
    edtAcceptPosition->setValue(entry->FAcceptPosition);
    chkEntered->setChecked(entry->FEntered);
    edtAcceptTB->setValue(entry->FAcceptTieBreak);
    SetPlayer(0, entry->FPlayer1);
    SetPlayer(1, entry->FPlayer2);
    SetEntryValues();
    // A team can be changed only in a doubles event and while the entry has no matches. Editions 2
    // and 5 disable the box again when the dialog is shown.
    cbPartner->setEnabled(entry->FEvent && entry->FEvent->IsDoubles() && entry->FMatches->IsEmpty());
}

void TfrmFederationEntryProperties::StorePlayer(int index, TPlayer* player)
{
    const TPlayerFields& fields = FFields[index];
    // A variant can decline to write the numbers and countries; the ratings further down are
    // stored regardless of this.
    if (StoresPlayerValues()) {
        // Text that is no number becomes 0 here, so both an empty edit and 12a store 0. The
        // ratings below behave differently and keep their old value.
        for (const auto& [edit, field] : fields.Integers)
            player->*field = edit->text().trimmed().toInt();
        for (const auto& [box, field] : fields.Countries)
            player->*field = box->currentIndex() < 0 ? nullptr : RowObject<TCountry>(box->currentData());
        player->Save();
    }
    // Without rating edits, as in edition 5, the rating record is neither changed nor saved.
    if (!fields.QVRSingles && !fields.QVRDoubles)
        return;
    TPlayerQVR& qvr = *player->FTPlayerQVR;
    // A rating that is no number leaves the stored one as it is.
    const auto read = [](const QLineEdit* edit, double& value) {
        // An emptied rating edit does not count as a number either, so clearing 7.25 leaves 7.25
        // stored, while typing 0 sets it to zero.
        bool number = false;
        const double typed = QLocale().toDouble(edit->text().trimmed(), &number);
        if (number)
            value = typed;
    };
    if (fields.QVRSingles)
        read(fields.QVRSingles, qvr.FQVRSinglesPoints);
    if (fields.QVRDoubles)
        read(fields.QVRDoubles, qvr.FQVRDoublesPoints);
    // The record is tied to its player before it is saved.
    qvr.SetPlayer(player);
    qvr.Save();
}

void TfrmFederationEntryProperties::StoreEntry()
{
    if (!Entry)
        return;
    // The partner is stored first, so that FPlayer2 is read below as it stands after a change of
    // team.
    StoreEntryPartner(cbPartner, Entry);
    Entry->FAcceptPosition = edtAcceptPosition->value();
    // When the variant does not store the accept type, the entry keeps the value it had. Otherwise
    // a box without a selection counts as 0, the value of <None>.
    if (StoresAcceptType())
        Entry->FAcceptType = cbAccept->currentIndex() < 0 ? 0 : cbAccept->currentData().toInt();
    StoreEntryValues();
    Entry->FEntered = chkEntered->isChecked();
    Entry->FAcceptTieBreak = edtAcceptTB->value();
    Entry->FSignedIn = cbSignedIn->currentIndex() < 0 ? 0 : cbSignedIn->currentData().toInt();
    Entry->Save();
    // isHidden tests the flag set by SetPlayer. isVisible would not do, because it is also false
    // while the dialog or the tab around the group is not on screen.
    if (!grpPlayer1->isHidden() && Entry->FPlayer1)
        StorePlayer(0, Entry->FPlayer1);
    if (!grpPlayer2->isHidden() && Entry->FPlayer2)
        StorePlayer(1, Entry->FPlayer2);
}

bool TfrmFederationEntryProperties::Store()
{
    StoreEntry();
    return true;
}

void TfrmFederationEntryProperties::showEvent(QShowEvent* event)
{
    TPlayersPropertiesForm::showEvent(event);
    // The variants call this method first in their own showEvent and then disable more. Doing so
    // on showing overrides what SetEntry enabled, provided that the entry was set before the
    // dialog opened.
    edtName->setEnabled(false);
}

// ==== edition 1 ====

TfrmQVFEntryProperties::TfrmQVFEntryProperties(QWidget* parent)
    : TfrmFederationEntryProperties(parent, QStringLiteral("frmQVFEntryProperties"), QStringLiteral("QVF Order:"))
{
    // Both groups get the same fields. The index ties them together: it selects the group box, the
    // field register and, in SetEntry, the player.
    for (int index = 0; index < 2; ++index) {
        QWidget* group = index == 0 ? grpPlayer1 : grpPlayer2;
        AddSection(index, QStringLiteral("Singles Online Entries 21 day ranking"));
        // The captions PRO, QVF and National recur in several sections with different members
        // behind them: National here is the ranking for acceptance, further down the player's
        // national ranking. Go by the member, not by the caption.
        AddInteger(index, QStringLiteral("PRO:"), "edtAcceptProRanking", &TPlayer::FAcceptProRanking);
        AddInteger(index, QStringLiteral("QVF:"), "edtAcceptRanking", &TPlayer::FAcceptRanking);
        AddRating(index, QStringLiteral("QVR Singles:"), "edtQVRSingles", false);
        AddInteger(index, QStringLiteral("National:"), "edtAcceptNationalRanking", &TPlayer::FAcceptNationalRanking);
        AddSection(index, QStringLiteral("Singles Onsite Entries 7 day ranking"));
        AddInteger(index, QStringLiteral("PRO:"), "edtProRankingSi7Day", &TPlayer::FProRankingSi7Day);
        AddInteger(index, QStringLiteral("QVF:"), "edtRankingSi7Day", &TPlayer::FRankingSi7Day);
        AddInteger(index, QStringLiteral("National:"), "edtNationalRanking", &TPlayer::FNationalRanking);
        AddCountry(index, QString(), "cbRankingCountry", &TPlayer::FRankingCountry);
        // The two check boxes are not registered as player fields because their values belong to
        // the entry; SetEntryValues and StoreEntryValues move them.
        chkProtectedRanking[index] = new QCheckBox(group);
        chkProtectedRanking[index]->setObjectName(QStringLiteral("chkProtectedRanking%1").arg(index + 1));
        GroupLayout(index)->addRow(QStringLiteral("PR/SR for Si:"), chkProtectedRanking[index]);
        AddSection(index, QStringLiteral("Singles Seeding"));
        // The 1 in this name is part of the name and the player's number follows it, giving
        // edtProRanking11 and edtProRanking12. The doubles edits below become edtProRanking21 and
        // edtProRanking22.
        AddInteger(index, QStringLiteral("PRO:"), "edtProRanking1", &TPlayer::FProRanking1);
        AddInteger(index, QStringLiteral("QVF:"), "edtRanking1", &TPlayer::FRanking1);
        AddSection(index, QStringLiteral("Doubles Entries 7 day ranking"));
        AddInteger(index, QStringLiteral("PRO:"), "edtProRankingDo7Day", &TPlayer::FProRankingDo7Day);
        AddInteger(index, QStringLiteral("QVF:"), "edtRankingDo7Day", &TPlayer::FRankingDo7Day);
        chkProtectedRankingD[index] = new QCheckBox(group);
        chkProtectedRankingD[index]->setObjectName(QStringLiteral("chkProtectedRankingD%1").arg(index + 1));
        GroupLayout(index)->addRow(QStringLiteral("PR/SR for Do:"), chkProtectedRankingD[index]);
        AddSection(index, QStringLiteral("Doubles Seeding"));
        AddInteger(index, QStringLiteral("PRO:"), "edtProRanking2", &TPlayer::FProRanking2);
        AddInteger(index, QStringLiteral("QVF:"), "edtRanking2", &TPlayer::FRanking2);
    }
}

QList<TChoice> TfrmQVFEntryProperties::AcceptTypes(const TEntry*) const
{
    // The list follows the order of display and not of the numbers: OSWC, 11, stands before Q WCM,
    // 5.
    return KCommonAcceptTypes + QList<TChoice>{KOnSiteWildCard} + KWildCardTypes + QList<TChoice>{KDoublesAccept};
}

QList<TChoice> TfrmQVFEntryProperties::SignInStatuses() const
{
    // The numbers are stored in the entry and looked up by value, so reordering the rows changes
    // nothing that is saved. A status from another edition, such as 13, gets an extra row from
    // FillChoices.
    return {{"<None>", 0}, {"Not Req.", 5},  {"Signed-in", 1}, {"Online", 9},    {"Phone", 10}, {"Phone+Email", 14},
            {"Email", 12}, {"Pres Elig", 2}, {"Pres/SE", 7},   {"Pres/SE/Q", 8}, {"SupRef", 11}};
}

void TfrmQVFEntryProperties::SetEntryValues()
{
    // Array index 0 belongs to the entry's first player and index 1 to the second; the members
    // ending in D are the doubles flags.
    chkProtectedRanking[0]->setChecked(Entry->FProtectedRanking1);
    chkProtectedRanking[1]->setChecked(Entry->FProtectedRanking2);
    chkProtectedRankingD[0]->setChecked(Entry->FProtectedRanking1D);
    chkProtectedRankingD[1]->setChecked(Entry->FProtectedRanking2D);
}

void TfrmQVFEntryProperties::StoreEntryValues()
{
    // All four flags are written whatever the event. In an entry without a second player that
    // player's boxes are hidden but still hold the loaded values, so storing them changes nothing.
    Entry->FProtectedRanking1 = chkProtectedRanking[0]->isChecked();
    Entry->FProtectedRanking2 = chkProtectedRanking[1]->isChecked();
    Entry->FProtectedRanking1D = chkProtectedRankingD[0]->isChecked();
    Entry->FProtectedRanking2D = chkProtectedRankingD[1]->isChecked();
}

void TfrmQVFEntryProperties::showEvent(QShowEvent* event)
{
    TfrmFederationEntryProperties::showEvent(event);
    // The professional tour's acceptance comes from the federation.
    cbAccept->setEnabled(false);
    edtAcceptPosition->setEnabled(false);
    chkEntered->setEnabled(false);
}

// ==== edition 2 ====

TfrmQVFJuniorsEntryProperties::TfrmQVFJuniorsEntryProperties(QWidget* parent)
    : TfrmFederationEntryProperties(parent, QStringLiteral("frmQVFJuniorsEntryProperties"),
                                    QStringLiteral("QVF Order:"))
{
    // Everything added here is a registered player field or a rating, so this variant needs no
    // entry values of its own.
    for (int index = 0; index < 2; ++index) {
        AddInteger(index, QStringLiteral("Ety/OSA Rank Junior:"), "edtAcceptRankingJunior",
                   &TPlayer::FAcceptRankingJunior);
        AddInteger(index, QStringLiteral("Entry Rank Pro:"), "edtAcceptRankingPro", &TPlayer::FAcceptRankingPro);
        AddRating(index, QStringLiteral("QVR Singles:"), "edtQVRSingles", false);
        AddInteger(index, QStringLiteral("Ety/OSA National Ranking:"), "edtAcceptNationalRanking",
                   &TPlayer::FAcceptNationalRanking);
        AddCountry(index, QStringLiteral("Ranking Country:"), "cbRankingCountry", &TPlayer::FRankingCountry);
        AddInteger(index, QStringLiteral("Seed Rank Junior:"), "edtSeedRankingJunior", &TPlayer::FSeedRankingJunior);
        AddInteger(index, QStringLiteral("Seed Rank Pro:"), "edtSeedRankingPro", &TPlayer::FSeedRankingPro);
    }
}

QList<TChoice> TfrmQVFJuniorsEntryProperties::AcceptTypes(const TEntry*) const
{
    // OSWC is not offered here. An entry that already has it still shows it, through the row that
    // FillChoices adds.
    return KCommonAcceptTypes + KWildCardTypes + QList<TChoice>{KDoublesAccept};
}

QList<TChoice> TfrmQVFJuniorsEntryProperties::SignInStatuses() const
{
    return {{"<None>", 0},  {"Signed-in", 1}, {"Online", 9},    {"Phone", 10},
            {"SupRef", 11}, {"TmCoach", 13},  {"Pres Elig", 2}, {"Apply SE", 3}};
}

void TfrmQVFJuniorsEntryProperties::showEvent(QShowEvent* event)
{
    TfrmFederationEntryProperties::showEvent(event);
    // SetEntry enables the box for a doubles entry without matches, so it has to be disabled after
    // that and not in the constructor.
    cbPartner->setEnabled(false);
}

// ==== edition 5 ====

TfrmVENDRAEntryProperties::TfrmVENDRAEntryProperties(QWidget* parent)
    : TfrmFederationEntryProperties(parent, QStringLiteral("frmVENDRAEntryProperties"), QStringLiteral("VDR Order:"))
{
    // No rating is added in this variant, which is why StorePlayer leaves the rating record alone
    // here.
    for (int index = 0; index < 2; ++index) {
        AddInteger(index, QStringLiteral("Entry Rank 16:"), "edtAcceptRankingJunior16",
                   &TPlayer::FAcceptRankingJunior16);
        AddInteger(index, QStringLiteral("Entry Rank 14:"), "edtAcceptRankingJunior14",
                   &TPlayer::FAcceptRankingJunior14);
        AddInteger(index, QStringLiteral("Seed Rank 16:"), "edtSeedRankingJunior16", &TPlayer::FSeedRankingJunior16);
        AddInteger(index, QStringLiteral("Seed Rank 14:"), "edtSeedRankingJunior14", &TPlayer::FSeedRankingJunior14);
        // Despite the 12 in its caption, this edits the same member as the onsite National field
        // of edition 1.
        AddInteger(index, QStringLiteral("National Ranking 12:"), "edtNationalRanking", &TPlayer::FNationalRanking);
        AddCountry(index, QStringLiteral("Ranking Country:"), "cbRankingCountry", &TPlayer::FRankingCountry);
    }
}

QList<TChoice> TfrmVENDRAEntryProperties::AcceptTypes(const TEntry*) const
{
    return KCommonAcceptTypes + KWildCardTypes + QList<TChoice>{KDoublesAccept};
}

QList<TChoice> TfrmVENDRAEntryProperties::SignInStatuses() const
{
    return {{"<None>", 0}, {"Signed-in", 1}, {"Not Req.", 5}, {"Online", 9},
            {"Phone", 10}, {"SupRef", 11},   {"TmCoach", 13}};
}

void TfrmVENDRAEntryProperties::showEvent(QShowEvent* event)
{
    TfrmFederationEntryProperties::showEvent(event);
    cbPartner->setEnabled(false);
}

// ==== editions 6, 7 and 8 ====

TfrmQVFSeniorsEntryProperties::TfrmQVFSeniorsEntryProperties(QWidget* parent)
    : TfrmFederationEntryProperties(parent, QStringLiteral("frmQVFSeniorsEntryProperties"),
                                    QStringLiteral("QVF Order:"))
{
    // Rankings are records of their own here, shown in a list instead of number edits. Add, Delete
    // and double-click work on those records directly, and StoreEntry has no part in them.
    for (int index = 0; index < 2; ++index) {
        QWidget* group = index == 0 ? grpPlayer1 : grpPlayer2;
        lvRankings[index] = new QTreeWidget(group);
        lvRankings[index]->setObjectName(QStringLiteral("lvRankings%1").arg(index + 1));
        lvRankings[index]->setRootIsDecorated(false);
        lvRankings[index]->setHeaderLabels(
            {QStringLiteral("Category"), QStringLiteral("Rank"), QStringLiteral("Points")});
        GroupLayout(index)->addRow(lvRankings[index]);
        auto* buttons = new QWidget(group);
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        btnAddRanking[index] = new QPushButton(QStringLiteral("Add"), buttons);
        btnAddRanking[index]->setObjectName(QStringLiteral("btnAddRanking%1").arg(index + 1));
        btnDeleteRanking[index] = new QPushButton(QStringLiteral("Delete"), buttons);
        btnDeleteRanking[index]->setObjectName(QStringLiteral("btnDeleteRanking%1").arg(index + 1));
        for (QPushButton* button : {btnAddRanking[index], btnDeleteRanking[index]}) {
            // Push buttons in a dialog are auto-default unless told otherwise, so pressing Enter
            // in an edit could otherwise trigger Add or Delete.
            button->setAutoDefault(false);
            row->addWidget(button);
        }
        row->addStretch();
        GroupLayout(index)->addRow(buttons);
        AddRating(index, QStringLiteral("QVR Singles:"), "edtQVRSingles", false);
        AddRating(index, QStringLiteral("QVR Doubles:"), "edtQVRDoubles", true);
        // The index is captured by value: the loop variable is gone by the time a button is
        // clicked.
        connect(btnAddRanking[index], &QPushButton::clicked, this, [this, index] { AddRanking(index); });
        connect(btnDeleteRanking[index], &QPushButton::clicked, this, [this, index] { DeleteRanking(index); });
        connect(lvRankings[index], &QTreeWidget::itemDoubleClicked, this, [this, index] { EditRanking(index); });
    }
    // The signal also fires when code changes the selection, hence the blocker in SetEntry and the
    // FChanging flag in PartnerChanged.
    connect(cbPartner, &QComboBox::currentIndexChanged, this, [this] { PartnerChanged(); });
}

QList<TChoice> TfrmQVFSeniorsEntryProperties::AcceptTypes(const TEntry* entry) const
{
    QList<TChoice> types = KCommonAcceptTypes;
    const int edition = Edition();
    // Edition 8 ends up with 0 to 4 and 11. Editions 6 and 7 get 0 to 7, and 10 as well when the
    // entry's event is doubles.
    if (edition == 8)
        types.append(KOnSiteWildCard);
    if (edition == 6 || edition == 7) {
        types += KWildCardTypes;
        if (entry && entry->FEvent && entry->FEvent->IsDoubles())
            types.append(KDoublesAccept);
    }
    return types;
}

QList<TChoice> TfrmQVFSeniorsEntryProperties::SignInStatuses() const
{
    QList<TChoice> statuses = {{"<None>", 0}};
    // Inserted at this point so that the row comes directly after <None>, as the rows are shown in
    // the order in which they are added.
    if (Edition() == 6)
        statuses.append({"Not Req.", 5});
    statuses += QList<TChoice>{{"Signed-in", 1}, {"Phone", 10}, {"SupRef", 11}};
    return statuses;
}

void TfrmQVFSeniorsEntryProperties::SetPlayer(int index, TPlayer* player)
{
    TfrmFederationEntryProperties::SetPlayer(index, player);
    // Remembers who is on display, because this can be a newly chosen partner whom the entry does
    // not have yet. The ranking methods work on this player.
    FShown[index] = player;
    // True when the entry's stored partner is loaded, including the case of no partner, where both
    // are null. A partner just picked in the box differs from the stored one, and PartnerChanged
    // has then set SelectedPartner itself.
    if (index == 1 && Entry && player == Entry->FPlayer2)
        SelectedPartner = player;
    FillRankings(index);
}

void TfrmQVFSeniorsEntryProperties::FillRankings(int index)
{
    QTreeWidget* list = lvRankings[index];
    // The rows go first, so a null player leaves an empty list and not the rankings of the
    // previous one.
    list->clear();
    const TPlayer* player = FShown[index];
    if (!player)
        return;
    for (TRankingEntry* ranking : *player->FRankingEntries) {
        auto* item =
            new QTreeWidgetItem(list, {ranking->FRankingCategory ? ranking->FRankingCategory->FName : QString(),
                                       IntegerText(ranking->FRank), ranking->PointsAsString()});
        // DeleteRanking and EditRanking get the record back from this pointer, so the list must be
        // filled again whenever a record may have gone.
        item->setData(0, Qt::UserRole, RowPointer(ranking));
    }
}

void TfrmQVFSeniorsEntryProperties::AddRanking(int index)
{
    TPlayer* player = FShown[index];
    if (!player || !::Tournament)
        return;
    // The record has to exist before its dialog opens, since the dialog edits a record. It is
    // given its player first, so that it is already linked while being edited.
    TRankingEntry* ranking = ::Tournament->RankingEntries->Add();
    ranking->SetPlayer(player);
    // A new ranking entry that is not confirmed in its dialog leaves nothing behind.
    if (!RunRankingDialog(this, ranking))
        ranking->Delete();
    FillRankings(index);
}

void TfrmQVFSeniorsEntryProperties::DeleteRanking(int index)
{
    QTreeWidgetItem* item = lvRankings[index]->currentItem();
    if (auto* ranking = item ? RowObject<TRankingEntry>(item->data(0, Qt::UserRole)) : nullptr)
        ranking->Delete();
    // The deleted record's row still points to it, so the list is rebuilt before the user can
    // click that row again.
    FillRankings(index);
}

void TfrmQVFSeniorsEntryProperties::EditRanking(int index)
{
    QTreeWidgetItem* item = lvRankings[index]->currentItem();
    if (auto* ranking = item ? RowObject<TRankingEntry>(item->data(0, Qt::UserRole)) : nullptr)
        RunRankingDialog(this, ranking);
    // Refilled whatever the dialog returned; this costs little and shows the record as it now is.
    FillRankings(index);
}

void TfrmQVFSeniorsEntryProperties::PartnerChanged()
{
    // FChanging is set while a refused choice is being put back, which fires this same signal
    // again.
    if (!Entry || FChanging)
        return;
    TPlayer* chosen = ChosenPartner(cbPartner);
    // Picking the partner already in force needs no question and must not reset the acceptance
    // below.
    if (chosen == SelectedPartner)
        return;
    // Giving a partner to an entry that had none breaks up no team, so it goes through without a
    // question.
    bool accepted = SelectedPartner == nullptr;
    if (!accepted) {
        const QString question = chosen ? QStringLiteral("Are you sure you want to change the partner from %1 to %2?")
                                              .arg(SelectedPartner->FLName(), chosen->FLName())
                                        : QStringLiteral("Are you sure you want to break up this team?");
        accepted = MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    }
    if (!accepted) {
        FChanging = true;
        // Looks up the row of the previous partner to put the box back. Rows without data are
        // passed over, and SelectedPartner cannot be null at this point, because without a partner
        // the change was accepted above.
        for (int i = 0; i < cbPartner->count(); ++i)
            if (cbPartner->itemData(i).isValid() && RowObject<TPlayer>(cbPartner->itemData(i)) == SelectedPartner &&
                SelectedPartner) {
                cbPartner->setCurrentIndex(i);
                break;
            }
        FChanging = false;
        return;
    }
    // The acceptance, position and sign-in of the old team do not carry over to the new one. Row 0
    // is <None> with value 0 in both boxes, so that is what StoreEntry will find unless the user
    // chooses again.
    chkEntered->setChecked(false);
    cbAccept->setCurrentIndex(cbAccept->count() > 0 ? 0 : -1);
    edtAcceptPosition->setValue(0);
    cbSignedIn->setCurrentIndex(cbSignedIn->count() > 0 ? 0 : -1);
    // Set here because SetPlayer compares with the entry's stored partner, which does not change
    // until OK. The next change is then judged against this choice: after going from A to B, going
    // back to A asks again.
    SelectedPartner = chosen;
    // Loads the new partner's values into the second group, so that the old partner's are not left
    // there to be stored for the new one. With no partner chosen the group is hidden and
    // StoreEntry passes it over.
    SetPlayer(1, chosen);
}
