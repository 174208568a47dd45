/*
 * Records an entry offence on a violation through pick lists that depend on one another.
 * SetCodeViolation fills the player box; PlayerChanged then builds the offences from that player's
 * entries, the edition and the organisation, OffenceChanged builds the methods and reasons, and
 * ReasonChanged switches the tournament key box. A list must be built before its stored value can
 * be selected, so loading follows the same order as a user's choices, with FFilling holding back
 * the player and offence handlers. SaveChanges makes its checks before it writes to the violation
 * and saves it.
 */
#include "dialogs/EntryOffenceProperties.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Counted in QString characters. The textChanged handler enforces it, so it cuts typed and pasted
// text as well as longer notes loaded by SetCodeViolation.
constexpr int NotesLimit = 200;

bool EntryOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Without a tournament the result is 0, which matches none of the organisation branches below.
int Organization()
{
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

// The offences that count against the player's singles entry, and the one of the doubles entry.
bool IsSinglesOffence(int offence)
{
    return EntryOneOf(offence, {1, 3, 4, 6});
}

// 0 stands for "nothing selected"; the lists built here number their entries from 1 upwards, so it
// cannot be mistaken for a choice.
int SelectedNumber(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// The number travels as item data and is what findData looks up and SaveChanges stores. The text
// may therefore differ by edition, as it does for offence 4.
void AddNumbered(QComboBox* box, int number, const QString& text)
{
    box->addItem(text, number);
}

// Reads back the pointer that SetCodeViolation stored as void*. An empty box has no item data and
// gives null. The box does not own the players, so they must outlive its items.
TPlayer* PlayerOf(const QComboBox* box)
{
    return static_cast<TPlayer*>(box->currentData().value<void*>());
}

} // namespace

TfrmEntryOffenceProperties::TfrmEntryOffenceProperties(QWidget* parent)
    : TRecordDialog(parent, "Entry Offence Properties")
{
    setObjectName("frmEntryOffenceProperties");
    cbPlayer = new QComboBox(tsGeneral);
    cbPlayer->setObjectName("cbPlayer");
    cbOffence = new QComboBox(tsGeneral);
    cbOffence->setObjectName("cbOffence");
    cbMethod = new QComboBox(tsGeneral);
    cbMethod->setObjectName("cbMethod");
    cbReason = new QComboBox(tsGeneral);
    cbReason->setObjectName("cbReason");
    edtTournamentKey = new QLineEdit(tsGeneral);
    edtTournamentKey->setObjectName("edtTournamentKey");
    edtDescription = new QPlainTextEdit(tsGeneral);
    edtDescription->setObjectName("edtDescription");
    dtOffenceDate = new QDateEdit(tsGeneral);
    dtOffenceDate->setObjectName("dtOffenceDate");
    dtOffenceDate->setCalendarPopup(true);
    btnNow = new QPushButton("Now", tsGeneral);
    btnNow->setObjectName("btnNow");
    chkFollowup = new QCheckBox(tsGeneral);
    chkFollowup->setObjectName("chkFollowup");

    AddFieldRow("Player:", cbPlayer);
    AddFieldRow("Offence:", cbOffence);
    AddFieldRow("WD Method:", cbMethod);
    // The labels of the reason, key and follow-up rows are kept because these rows can be hidden,
    // and a label has to go together with its control.
    lblReason = AddFieldRow("Reason:", cbReason);
    lblTournamentKey = AddFieldRow("Tourn. Key:", edtTournamentKey);
    AddFieldRow("Notes:", edtDescription, true);
    auto* dateRow = new QWidget(tsGeneral);
    auto* dateLayout = new QHBoxLayout(dateRow);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->addWidget(dtOffenceDate, 1);
    dateLayout->addWidget(btnNow);
    AddFieldRow("Date:", dateRow);
    lblFollowup = AddFieldRow("Follow up:", chkFollowup);
    btnApply = AddButton("Apply", "btnApply");
    btnCancel = AddButton("Cancel", "btnCancel");
    btnOK = AddButton("OK", "btnOK");
    btnOK->setDefault(true);

    if (Organization() == 17)
        for (QWidget* w : std::initializer_list<QWidget*>{lblReason, cbReason, lblTournamentKey, edtTournamentKey,
                                                          lblFollowup, chkFollowup})
            w->hide();

    // Replacing the text would emit textChanged again, hence the blocker. setPlainText also puts
    // the cursor at the start, so it is moved back to the end for the user to go on typing.
    connect(edtDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (edtDescription->toPlainText().size() > NotesLimit) {
            const QSignalBlocker quiet(edtDescription);
            edtDescription->setPlainText(edtDescription->toPlainText().left(NotesLimit));
            edtDescription->moveCursor(QTextCursor::End);
        }
    });
    connect(cbPlayer, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            PlayerChanged();
    });
    connect(cbOffence, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            OffenceChanged();
    });
    // Needs no FFilling check: ReasonChanged only enables or disables the key box and may run at
    // any time.
    connect(cbReason, &QComboBox::currentIndexChanged, this, [this] { ReasonChanged(); });
    connect(btnNow, &QPushButton::clicked, this, [this] { dtOffenceDate->setDate(DateTimeToQDate(Date())); });
    // A refused save keeps the dialog open with the input intact.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (SaveChanges())
            accept();
    });
    connect(btnApply, &QPushButton::clicked, this, [this] { SaveChanges(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ReasonChanged();
}

void TfrmEntryOffenceProperties::SetCodeViolation(TCodeViolation* violation)
{
    CodeViolation = violation;
    if (!violation)
        return;
    // Clearing the box and adding its first item both change the current index, which would run
    // PlayerChanged on a half-filled list. It is called once by hand below instead.
    FFilling = true;
    cbPlayer->clear();
    QList<TPlayer*> candidates;
    if (violation->FMatch)
        candidates = {violation->FMatch->Player1(), violation->FMatch->Player2(), violation->FMatch->Player3(),
                      violation->FMatch->Player4()};
    else if (violation->FSubMatch)
        candidates = {violation->FSubMatch->FTeam1Player1, violation->FSubMatch->FTeam1Player2,
                      violation->FSubMatch->FTeam2Player1, violation->FSubMatch->FTeam2Player2};
    else
        candidates = {violation->FPlayer};
    // A stored player who is no longer among the match's players stays selectable; otherwise
    // opening and saving would move the violation to someone else.
    if (violation->FPlayer && !candidates.contains(violation->FPlayer))
        candidates.append(violation->FPlayer);
    for (TPlayer* p : candidates)
        if (p)
            cbPlayer->addItem(p->LFName(), QVariant::fromValue<void*>(p));
    cbPlayer->setCurrentIndex(cbPlayer->findData(QVariant::fromValue<void*>(violation->FPlayer)));
    // A violation without a player, or with one not found, starts on the first candidate, and
    // saving then stores that player.
    if (cbPlayer->currentIndex() < 0 && cbPlayer->count() > 0)
        cbPlayer->setCurrentIndex(0);
    FFilling = false;
    PlayerChanged();

    FFilling = true;
    // Works only after PlayerChanged has built the list. A stored offence that is not on offer
    // gives -1, so nothing is selected and SaveChanges asks for one.
    cbOffence->setCurrentIndex(cbOffence->findData(violation->FEntryOffence));
    FFilling = false;
    // Fills the method and reason boxes; the two selections below would find nothing without it.
    OffenceChanged();
    cbMethod->setCurrentIndex(cbMethod->findData(violation->FWithdrawalMethod));
    cbReason->setCurrentIndex(cbReason->findData(violation->FReason));
    ReasonChanged();

    edtTournamentKey->setText(violation->FTournamentKey);
    edtDescription->setPlainText(violation->FDescription);
    chkFollowup->setChecked(violation->FFollowUp);
    dtOffenceDate->setDate(DateTimeToQDate(violation->FDate));
}

// Rebuilds the offences for the chosen player and leaves none selected. Signals of the offence box
// are blocked, so OffenceChanged does not run; that is why the method and reason boxes are emptied
// here too.
void TfrmEntryOffenceProperties::PlayerChanged()
{
    const QSignalBlocker quietOffence(cbOffence);
    cbOffence->clear();
    cbReason->clear();
    cbMethod->clear();
    // Reset first, so that a player without a singles entry does not inherit the value of the one
    // shown before. OffenceChanged reads it for method 9.
    QualAccept = false;
    const TPlayer* player = PlayerOf(cbPlayer);
    const int edition = Edition();
    if (player && IsFederationEdition(edition)) {
        const TEntry* singles = nullptr;
        const TEntry* doubles = nullptr;
        // Takes the first singles and the first doubles entry in list order. An entry without an
        // event counts as singles.
        for (const TEntry* e : *player->FEntries) {
            const bool isDoubles = e->FEvent && e->FEvent->IsDoubles();
            if (!isDoubles && !singles)
                singles = e;
            if (isDoubles && !doubles)
                doubles = e;
        }
        QualAccept = singles && singles->FAcceptType == 2;
        // Example: with a singles entry, edition 6 offers 1, 3, 4 and 6, while edition 2 offers 1,
        // 3 and 4, the last under its own text.
        if (singles) {
            AddNumbered(cbOffence, 1, EntryOffenceName(1));
            if (EntryOneOf(edition, {1, 2, 5, 6, 7}))
                AddNumbered(cbOffence, 3, EntryOffenceName(3));
            AddNumbered(cbOffence, 4, edition == 2 ? QString("No Show / Failure to withdraw") : EntryOffenceName(4));
            if (edition == 6)
                AddNumbered(cbOffence, 6, EntryOffenceName(6));
        }
        if (doubles) {
            if (edition == 1) {
                AddNumbered(cbOffence, 7, "ADE Withdrawal bef. Do Sign-in");
                AddNumbered(cbOffence, 5, "Do withdrawal after Do Sign-in");
            } else if (QualAccept || EntryOneOf(edition, {5, 6, 7})) {
                // Outside edition 1 the doubles offence needs a qualifying acceptance in singles
                // or one of the editions 5, 6 and 7.
                AddNumbered(cbOffence, 5, EntryOffenceName(5));
            }
        }
    }
    // The organisation lists need a player but no entries, and are added after whatever the
    // federation part has offered.
    if (player && Organization() == 85)
        for (int o : {4, 8, 9})
            AddNumbered(cbOffence, o, EntryOffenceName(o));
    if (player && Organization() == 17)
        for (int o : {51, 52, 53})
            AddNumbered(cbOffence, o, EntryOffenceName(o));
    // A combo box selects the first item added to it when empty; this undoes that, so the user has
    // to choose and SaveChanges can tell when no choice was made.
    cbOffence->setCurrentIndex(-1);
}

// Builds the methods and reasons for the selected offence, in the order they are shown. Example:
// edition 2, offence 1 and a qualifying acceptance give methods 1, 13, 14, 2, 4, 5, 9 and reasons
// 1, 2, 3, 5, 6, 7, 8.
void TfrmEntryOffenceProperties::OffenceChanged()
{
    cbMethod->clear();
    const int edition = Edition();
    const int o = SelectedNumber(cbOffence);
    if (cbOffence->currentIndex() >= 0 && IsFederationEdition(edition)) {
        QList<int> methods;
        if (o == 4 || o == 6) {
            methods = {7, 8, 10};
        } else {
            methods = {1};
            if (EntryOneOf(edition, {1, 2, 6, 7, 8}))
                methods << 13 << 14;
            if (edition == 5 && o != 5)
                methods << 11;
            methods << 2 << 4 << 5;
            if (QualAccept && o == 1)
                methods << 9;
        }
        for (int m : methods)
            AddNumbered(cbMethod, m, WithdrawalNotificationName(m));
        // Keeps ReasonChanged from running on the half-built list; the call at the end of the
        // method brings the key box up to date.
        const QSignalBlocker quietReason(cbReason);
        cbReason->clear();
        QList<int> reasons{1};
        if (EntryOneOf(edition, {1, 5, 6, 7, 8}))
            reasons << 2 << 3 << 4;
        if (edition == 2 && (o == 1 || o == 3))
            reasons << 2 << 3;
        reasons << 5;
        if (o == 1)
            reasons << 6;
        if (o == 4 || o == 6)
            reasons << 9;
        reasons << 7 << 8;
        for (int r : reasons)
            AddNumbered(cbReason, r, LateWithdrawalReasonName(r));
        cbReason->setCurrentIndex(-1);
    }
    if (cbOffence->currentIndex() >= 0 && Organization() == 17)
        for (int m : {51, 52, 53, 54, 55})
            AddNumbered(cbMethod, m, WithdrawalNotificationName(m));
    cbMethod->setCurrentIndex(-1);
    ReasonChanged();
}

// Disabling the box leaves its text in place. Reasons 2 and 5 also make the key compulsory in
// SaveChanges for some editions; with 6 and 7 it stays optional.
void TfrmEntryOffenceProperties::ReasonChanged()
{
    edtTournamentKey->setEnabled(cbReason->currentIndex() >= 0 && EntryOneOf(SelectedNumber(cbReason), {2, 5, 6, 7}));
}

// Returns false so that a check can show its message and leave SaveChanges in one statement.
bool TfrmEntryOffenceProperties::Refuse(const QString& message, QWidget* control)
{
    MessageDlg(message, TMsgDlgType::mtInformation, TMsgDlgButtons(mbOK));
    if (control)
        control->setFocus();
    return false;
}

bool TfrmEntryOffenceProperties::SaveChanges()
{
    if (!CodeViolation)
        return false;
    const int edition = Edition();
    if (cbOffence->currentIndex() < 0)
        return Refuse("Please select a offence.", cbOffence);
    if (cbMethod->currentIndex() < 0)
        return Refuse("Please select a method.", cbMethod);
    const bool federation = IsFederationEdition(edition);
    // Organisation 17 records no reason: its box is hidden, so it cannot be asked for.
    if (federation && !cbReason->isHidden() && cbReason->currentIndex() < 0)
        return Refuse("Please select a reason.", cbReason);
    TPlayer* player = PlayerOf(cbPlayer);
    const int offence = SelectedNumber(cbOffence);
    const int reason = SelectedNumber(cbReason);
    const bool strict = EntryOneOf(edition, {1, 2, 5, 7});
    if (strict) {
        if (player)
            for (const TCodeViolation* other : *player->FCodeViolations) {
                // The violation being edited is skipped, or saving it a second time would clash
                // with itself.
                if (other == CodeViolation || other->FOffenceType != 1)
                    continue;
                // Singles offences exclude one another, and so do two of number 5. Example: a
                // player with a stored 3 is refused a 4 but may still get a 5.
                const bool bothSingles = IsSinglesOffence(other->FEntryOffence) && IsSinglesOffence(offence);
                const bool bothDoubles = other->FEntryOffence == 5 && offence == 5;
                if (bothSingles || bothDoubles)
                    return Refuse("You can only have 1 entry offence per event per player.", cbOffence);
            }
        // Changes the control only; the violation is untouched until the checks are through.
        if (reason == 3)
            edtTournamentKey->clear();
        if ((reason == 2 || reason == 5) && edtTournamentKey->text().trimmed().isEmpty())
            return Refuse("Please specify the relevant tournament key.", edtTournamentKey);
    }

    // From here on nothing refuses, so the violation is written as a whole.
    CodeViolation->SetPlayer(player);
    CodeViolation->FEntryOffence = offence;
    CodeViolation->FWithdrawalMethod = SelectedNumber(cbMethod);
    // Wherever a reason has to be chosen it is kept.
    if (federation)
        CodeViolation->FReason = reason;
    CodeViolation->FTournamentKey = edtTournamentKey->text();
    CodeViolation->FDescription = edtDescription->toPlainText();
    CodeViolation->FDate = QDateToDateTime(dtOffenceDate->date());
    // Blank notes together with method 5 or reason 7 or 8 force a follow-up. The box is ticked
    // before it is read below, so the mark is stored and also visible after Apply.
    if (CodeViolation->FDescription.trimmed().isEmpty() &&
        (CodeViolation->FWithdrawalMethod == 5 || reason == 7 || reason == 8))
        chkFollowup->setChecked(true);
    CodeViolation->FFollowUp = chkFollowup->isChecked();
    // Called once the fields above are set and before Save; keep that order.
    CodeViolation->CalculateOffence();
    CodeViolation->Save();
    return true;
}
