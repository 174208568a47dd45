/*
 * Runs the dialog that edits one code violation. Two free functions choose the steps and codes on
 * offer from the tournament's organization and the edition, and the constructor fills the boxes
 * from them. SetCodeViolation then loads a record and builds its player list, and ApplyChanges
 * checks the input, writes it to the record and saves. The boxes carry numbers or object pointers
 * as item data, so selections are found and read by that data and not by text or position. OK,
 * Apply and Print all go through ApplyChanges.
 */
#include "dialogs/CodeViolationProperties.h"

#include "dialogs/ReportCodeViolationReceipt.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvanePreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace {

// Counted in QString characters, and enforced by the text handler in the constructor.
constexpr int DescriptionLimit = 1000;

// Steps 3 and 9 have a text that depends on the organization; the number stored in the record is
// the same either way. An unknown step gives an empty text.
QString StepText(int step, int organization)
{
    switch (step) {
    case 0:
        return "<None>";
    case 1:
        return "WARNING";
    case 2:
        return "POINT";
    case 3:
        return organization == 31 ? "GAME PENALTY" : "GAME";
    case 4:
        return "DEFAULT";
    case 5:
        return "CODE VIOLATION";
    case 6:
        return "POINT PENALTY";
    case 7:
        return "MATCH DEFAULT";
    case 8:
        return "OFF COURT";
    case 9:
        return organization == 17 ? "IMMEDIATE DEFAULT (Excl Failure to complete match)" : "IMMEDIATE DEFAULT";
    case 10:
        return "POST MATCH AND ON SITE";
    case 11:
        return "AFTER MATCH";
    case 12:
        return "SOFT WARNING";
    case 13:
        return "IMMEDIATE DEFAULT (Failure to complete match)";
    default:
        return {};
    }
}

// The codes with one text; codes 1, 10, 25 and 29 take the text their list gives.
QString CodeText(int code)
{
    // The codes named above end in the default branch, so a list that offers one of them without
    // its own text would show a blank item.
    switch (code) {
    case 2:
        return "Audible obscenity";
    case 3:
        return "Visible obscenity";
    case 4:
        return "Ball abuse";
    case 5:
        return "Racket abuse";
    case 6:
        return "Verbal abuse";
    case 7:
        return "Physical abuse";
    case 8:
        return "Coaching & coaches";
    case 9:
        return "Best efforts";
    case 21:
        return "Dress and Equipment";
    case 22:
        return "Late Withdrawal";
    case 23:
        return "Concurrency";
    case 24:
        return "Punctuality";
    case 26:
        return "Conduct Unbecoming";
    case 27:
        return "Abuse of racquets or equipment";
    case 28:
        return "Leaving the Court";
    case 30:
        return "Spectator Interference & Conduct Unbecoming";
    case 31:
        return "Time Violation";
    case 32:
        return "Ceremonies";
    case 33:
        return "Media Conference";
    case 34:
        return "Punctuality 10 min";
    case 35:
        return "Punctuality 15 min";
    case 39:
        return "Playing another event";
    case 40:
        return "Other";
    case 41:
        return "Partisan crowd";
    case 42:
        return "Default";
    case 43:
        return "Leaving the Tournament";
    case 44:
        return "Not paid";
    case 46:
        return "Blatant line calling";
    case 47:
        return "Social media abuse";
    case 48:
        return "Spectator Misconduct";
    case 49:
        return "Late Withdrawal (Before the draw)";
    case 50:
        return "Late Withdrawal (After the draw)";
    case 51:
        return "Incorrect line call";
    default:
        return {};
    }
}

// The texts differ between lists even in case, as in "No show" and "No Show", so each list names
// the one it shows.
const char* const UnreasonableDelay = "Unreasonable delay";
const char* const DelayOfGame = "Delay of Game";
const char* const Unsportsmanlike = "Unsportsmanlike conduct";
const char* const UnsportsmanlikeGeneral = "Unsportsmanlike conduct/General Misconduct";
const char* const NoShowLower = "No show";
const char* const NoShowUpper = "No Show";
const char* const FailureMatch = "Failure to complete a match";
const char* const FailureTournament = "Failure to complete a match/tournament";

// A list of codes; an entry with its own text is the code whose text differs by list.
struct TCodeEntry {
    int Code;
    // Null means that CodeText supplies the text.
    const char* Text = nullptr;
};

// Appends in the order given, which is also the order in the box. An entry such as {2} takes its
// text from CodeText, while {1, DelayOfGame} brings its own.
void AppendCodes(QList<TNumberedText>& list, std::initializer_list<TCodeEntry> codes)
{
    for (const TCodeEntry& c : codes)
        list.append({c.Code, c.Text ? QString(c.Text) : CodeText(c.Code)});
}

void AppendSteps(QList<TNumberedText>& list, int organization, std::initializer_list<int> steps)
{
    for (int step : steps)
        list.append({step, StepText(step, organization)});
}

bool CodeOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The codes 34 and 36 to 40 are no on-court offences: they carry no penalty step.
bool CodeNeedsStep(int code)
{
    // So 35 needs a step although both its neighbours, 34 and 36, do not.
    return code != 34 && !(code >= 36 && code <= 40);
}

int ItemIndexOf(const QComboBox* box, int number)
{
    // Gives -1 for a number the box does not offer; set as the current index, that leaves the box
    // without a selection.
    return box->findData(number);
}

} // namespace

// The steps in the order the box shows them. The organization numbers tested are distinct, so at
// most one of their blocks applies; the federation block is tested separately and appends to
// whatever is there. With no match the list stays empty.
QList<TNumberedText> CodeViolationSteps(int organization, int edition)
{
    QList<TNumberedText> steps;
    const int o = organization;
    if (o == 17)
        AppendSteps(steps, o, {1, 2, 3, 4, 8, 9, 13});
    // Here the steps read code violation, point penalty, game penalty and match default, followed
    // by 9 and 10. Step 3 gets its longer text from StepText.
    if (o == 31)
        AppendSteps(steps, o, {5, 6, 3, 7, 9, 10});
    if (o == 47)
        AppendSteps(steps, o, {5, 6, 7, 9, 10});
    if (o == 72)
        AppendSteps(steps, o, {12, 1, 2, 3, 4, 9, 10, 8});
    if (o == 69)
        AppendSteps(steps, o, {1, 2, 3, 4, 9, 8});
    // Step 0, "<None>", is a real choice with the number 0 and not the same as a box without a
    // selection, which ApplyChanges refuses for codes that need a step.
    if (o == 21 || o == 26 || o == 84)
        AppendSteps(steps, o, {0, 1, 2, 3, 4, 9, 8});
    if (o == 98)
        AppendSteps(steps, o, {0, 1, 2, 3, 4, 9, 8, 10});
    // The only list that offers step 11.
    if (IsFederationEdition(edition))
        AppendSteps(steps, o, {0, 1, 2, 3, 4, 9, 11, 8});
    return steps;
}

// Works like CodeViolationSteps: at most one organization block, then the federation block. The
// order is the display order and differs between lists, so it must not be sorted. A number keeps
// its meaning in the record, while the wording of 1, 10, 25 and 29 is chosen per list.
QList<TNumberedText> CodeViolationCodes(int organization, int edition)
{
    QList<TNumberedText> codes;
    const int o = organization;
    if (o == 17)
        AppendCodes(codes, {{1, UnreasonableDelay},
                            {2},
                            {3},
                            {4},
                            {5},
                            {6},
                            {7},
                            {8},
                            {9},
                            {10, Unsportsmanlike},
                            {41},
                            {29, FailureMatch}});
    // This list has 27 and not 5 for abuse of rackets, and splits late withdrawal into 49 and 50,
    // before and after the draw, where other lists have 22.
    if (o == 31)
        AppendCodes(codes, {{1, DelayOfGame},
                            {2},
                            {3},
                            {4},
                            {27},
                            {6},
                            {7},
                            {8},
                            {9},
                            {10, UnsportsmanlikeGeneral},
                            {21},
                            {49},
                            {50},
                            {23},
                            {24},
                            {25, NoShowLower},
                            {28},
                            {29, FailureTournament},
                            {48}});
    if (o == 47)
        AppendCodes(codes, {{1, UnreasonableDelay},
                            {2},
                            {3},
                            {4},
                            {27},
                            {6},
                            {7},
                            {8},
                            {9},
                            {10, Unsportsmanlike},
                            {21},
                            {22},
                            {23},
                            {24},
                            {25, NoShowLower},
                            {28},
                            {29, FailureTournament},
                            {30},
                            {26},
                            {46},
                            {47}});
    if (o == 72)
        AppendCodes(codes, {{35},
                            {4},
                            {5},
                            {2},
                            {3},
                            {6},
                            {7},
                            {8},
                            {10, Unsportsmanlike},
                            {43},
                            {21},
                            {9},
                            {28},
                            {29, FailureTournament},
                            {32},
                            {33},
                            {1, UnreasonableDelay},
                            {51},
                            {22}});
    if (o == 69)
        AppendCodes(codes, {{24},
                            {21},
                            {28},
                            {9},
                            {29, FailureMatch},
                            {32},
                            {31},
                            {1, UnreasonableDelay},
                            {4},
                            {27},
                            {6},
                            {7},
                            {2},
                            {3},
                            {8},
                            {10, Unsportsmanlike},
                            {41}});
    if (o == 21 || o == 26 || o == 84)
        AppendCodes(codes, {{35},
                            {4},
                            {5},
                            {2},
                            {3},
                            {6},
                            {7},
                            {8},
                            {10, Unsportsmanlike},
                            {21},
                            {9},
                            {28},
                            {29, FailureMatch},
                            {44},
                            {40},
                            {25, NoShowUpper},
                            {22},
                            {50}});
    // This list offers both 5 and 27.
    if (o == 98)
        AppendCodes(codes, {{1, UnreasonableDelay},
                            {2},
                            {3},
                            {4},
                            {5},
                            {6},
                            {7},
                            {8},
                            {9},
                            {10, Unsportsmanlike},
                            {23},
                            {21},
                            {22},
                            {24},
                            {25, NoShowUpper},
                            {26},
                            {27},
                            {28},
                            {29, FailureMatch},
                            {30},
                            {31},
                            {34},
                            {35},
                            {46},
                            {47}});
    // The list is put together in pieces so that codes for some editions land at their place in
    // the middle. Edition 1 gets 34, 35, 4, 5, 2, 3, 6, 7, 8, 10, 21, 9, 28, 29, 32, 33, 39, 1,
    // 42; edition 2 lacks 34 and 39 but has 43 before 21.
    if (IsFederationEdition(edition)) {
        const int e = edition;
        if (e == 1)
            AppendCodes(codes, {{34}});
        AppendCodes(codes, {{35}, {4}, {5}, {2}, {3}, {6}, {7}, {8}, {10, Unsportsmanlike}});
        if (CodeOneOf(e, {2, 5, 6}))
            AppendCodes(codes, {{43}});
        if (CodeOneOf(e, {1, 2, 5, 6, 7}))
            AppendCodes(codes, {{21}});
        AppendCodes(codes, {{9}, {28}});
        if (CodeOneOf(e, {1, 2, 5, 6, 7}))
            AppendCodes(codes, {{29, FailureMatch}, {32}, {33}});
        if (e == 1)
            AppendCodes(codes, {{39}});
        AppendCodes(codes, {{1, DelayOfGame}, {42}});
    }
    return codes;
}

// Builds the controls and fills the lists that do not depend on the record. The organization is
// read once here, so the steps and codes on offer stay fixed for the life of the dialog.
TfrmCodeViolationProperties::TfrmCodeViolationProperties(QWidget* parent)
    : TRecordDialog(parent, "Code Violation Properties")
{
    setObjectName("frmCodeViolationProperties");
    // Print shows its report through this callback, by default in a modal preview.
    FOnPreview = [](TQuickRep& report) { TQRCustomPreviewInterface::ShowModal(report); };
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    cbPlayer = new QComboBox(tsGeneral);
    cbCode = new QComboBox(tsGeneral);
    // Enough rows for the whole list of organization 98, which has 25 codes.
    cbCode->setMaxVisibleItems(25);
    cbStep = new QComboBox(tsGeneral);
    edtSet = new QLineEdit(tsGeneral);
    edtGame = new QLineEdit(tsGeneral);
    edtPoints = new QLineEdit(tsGeneral);
    dtOffenceDate = new QDateEdit(tsGeneral);
    dtOffenceDate->setCalendarPopup(true);
    btnNow = new QPushButton("Now", tsGeneral);
    edtDescription = new QPlainTextEdit(tsGeneral);
    cbOfficial = new QComboBox(tsGeneral);
    edtFine = new QLineEdit(tsGeneral);
    chkFollowup = new QCheckBox(tsGeneral);
    named(cbPlayer, "cbPlayer");
    named(cbCode, "cbCode");
    named(cbStep, "cbStep");
    named(edtSet, "edtSet");
    named(edtGame, "edtGame");
    named(edtPoints, "edtPoints");
    named(dtOffenceDate, "dtOffenceDate");
    named(btnNow, "btnNow");
    named(edtDescription, "edtDescription");
    named(cbOfficial, "cbOfficial");
    named(edtFine, "edtFine");
    named(chkFollowup, "chkFollowup");

    AddFieldRow("Player:", cbPlayer);
    AddFieldRow("Code:", cbCode);
    AddFieldRow("Step:", cbStep);
    AddFieldRow("Set:", edtSet);
    AddFieldRow("Game:", edtGame);
    AddFieldRow("Points:", edtPoints);
    // A field row takes a single widget, so the date and its button share a container. It has no
    // margins, to line up with the other rows, and the stretch of 1 gives the spare width to the
    // date.
    auto* dateRow = new QWidget(tsGeneral);
    auto* dateLayout = new QHBoxLayout(dateRow);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->addWidget(dtOffenceDate, 1);
    dateLayout->addWidget(btnNow);
    AddFieldRow("Date:", dateRow);
    AddFieldRow("Description:", edtDescription, true);
    AddFieldRow("Official:", cbOfficial);
    lblFine = AddFieldRow("Fine:", edtFine);
    lblFollowup = AddFieldRow("Follow up:", chkFollowup);
    btnOK = AddButton("OK", "btnOK");
    btnOK->setDefault(true);
    btnCancel = AddButton("Cancel", "btnCancel");
    btnApply = AddButton("Apply", "btnApply");
    btnPrint = AddButton("Print", "btnPrint");

    // Without a tournament the organization is 0, which matches no organization's list; only the
    // federation lists can then fill the boxes.
    const TTournament* t = ::Tournament;
    const int organization = t ? t->FOrganization : 0;
    const int edition = Edition();
    for (const TNumberedText& s : CodeViolationSteps(organization, edition))
        cbStep->addItem(s.second, s.first);
    for (const TNumberedText& c : CodeViolationCodes(organization, edition))
        cbCode->addItem(c.second, c.first);
    // Hidden only: the stored value is still loaded into the check box and written back from it on
    // saving.
    if (organization == 17 || organization == 69) {
        lblFollowup->hide();
        chkFollowup->hide();
    }
    btnPrint->setVisible(IsFederationEdition(edition));
    // As with the follow-up, a hidden fine still passes through its field from loading to saving.
    // ApplyChanges asks about a missing fine in this same edition only.
    lblFine->setVisible(edition == 1);
    edtFine->setVisible(edition == 1);

    // "<None>" first, then the officials by name.
    QList<QPair<QString, TOfficial*>> officials;
    if (t)
        for (int i = 0; i < t->Officials->Count(); ++i) {
            TOfficial* o = t->Officials->GetItem(i);
            officials.append({o->LFName(), o});
        }
    // Names are compared by the rules of the user's locale. The sort is stable, so officials with
    // equal names keep the tournament's order.
    std::stable_sort(officials.begin(), officials.end(),
                     [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    // The null pointer as data lets a violation without an official find this item, and makes
    // choosing it store null.
    cbOfficial->addItem("<None>", QVariant::fromValue<void*>(nullptr));
    for (const auto& o : officials)
        cbOfficial->addItem(o.first, QVariant::fromValue<void*>(o.second));

    // The signal comes after the text has changed, so the excess is cut off afterwards: pasting
    // 1005 characters into an empty field leaves the first 1000. This also applies to text set by
    // SetCodeViolation.
    connect(edtDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (edtDescription->toPlainText().size() > DescriptionLimit) {
            // Setting the text would raise textChanged again from inside its own handler.
            const QSignalBlocker quiet(edtDescription);
            edtDescription->setPlainText(edtDescription->toPlainText().left(DescriptionLimit));
            // Setting the text puts the cursor at the start, where further typing would land.
            edtDescription->moveCursor(QTextCursor::End);
        }
    });
    // Sets today's date; the field has no time of day.
    connect(btnNow, &QPushButton::clicked, this, [this] { dtOffenceDate->setDate(DateTimeToQDate(Date())); });
    // The dialog closes only when the record was saved. After a refusal it stays open with the
    // input as it was.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (ApplyChanges())
            accept();
    });
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyChanges(); });
    // Closes without writing anything, but does not take back what Apply or Print has already
    // saved.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrint, &QPushButton::clicked, this, [this] { Print(); });
}

// Loads the record into the fields. The pointer is kept and ApplyChanges writes through it, so the
// record has to live as long as the dialog works on it. Null leaves the fields alone and makes
// ApplyChanges return false.
void TfrmCodeViolationProperties::SetCodeViolation(TCodeViolation* violation)
{
    CodeViolation = violation;
    if (!violation)
        return;
    // A stored step that the current list lacks leaves the box empty, and ApplyChanges then asks
    // for one if the code needs a step.
    cbStep->setCurrentIndex(ItemIndexOf(cbStep, violation->FStep));
    edtSet->setText(violation->FSetScore);
    edtGame->setText(violation->FGameScore);
    edtPoints->setText(violation->FPointsScore);

    // Cleared first, since the candidates belong to the record and a second call would otherwise
    // add to the old ones.
    cbPlayer->clear();
    // The candidates come from the match, else from the sub-match, else the list is just the
    // violation's own player. Slots may be null and are skipped below, so an item's position says
    // nothing about the player's side.
    QList<TPlayer*> players;
    if (violation->FMatch)
        players = {violation->FMatch->Player1(), violation->FMatch->Player2(), violation->FMatch->Player3(),
                   violation->FMatch->Player4()};
    else if (violation->FSubMatch)
        players = {violation->FSubMatch->FTeam1Player1, violation->FSubMatch->FTeam1Player2,
                   violation->FSubMatch->FTeam2Player1, violation->FSubMatch->FTeam2Player2};
    else if (violation->FPlayer)
        players = {violation->FPlayer};
    for (TPlayer* p : players)
        if (p)
            cbPlayer->addItem(p->LFName(), QVariant::fromValue<void*>(p));
    // Qt selects the first item added to an empty box by itself. Without the explicit -1 a
    // violation with no player would appear to be against the first one.
    cbPlayer->setCurrentIndex(violation->FPlayer ? cbPlayer->findData(QVariant::fromValue<void*>(violation->FPlayer))
                                                 : -1);
    // With a single candidate there is nothing to choose, so it is selected.
    if (cbPlayer->currentIndex() < 0 && cbPlayer->count() == 1)
        cbPlayer->setCurrentIndex(0);

    cbCode->setCurrentIndex(ItemIndexOf(cbCode, violation->FCode));
    edtDescription->setPlainText(violation->FDescription);
    dtOffenceDate->setDate(DateTimeToQDate(violation->FDate));
    cbOfficial->setCurrentIndex(cbOfficial->findData(QVariant::fromValue<void*>(violation->FOfficial)));
    // Shown with two decimals, so 12.5 ends in "50"; ApplyChanges reads the amount back from this
    // text.
    edtFine->setText(FloatToStrF(violation->FFine.ToDouble(), ffFixed, 15, 2, FormatSettings()));
    chkFollowup->setChecked(violation->FFollowUp);
}

// Always returns false, so that a check can show its message and leave ApplyChanges in one
// statement. The focus goes to the field to be corrected.
bool TfrmCodeViolationProperties::Refuse(const QString& message, QWidget* control)
{
    MessageDlg(message, TMsgDlgType::mtInformation, TMsgDlgButtons(mbOK));
    if (control)
        control->setFocus();
    return false;
}

// Returns true only after the record was saved. Each refusal comes before the first write, so
// false means that the record is unchanged; a new check belongs above the assignments for the same
// reason.
bool TfrmCodeViolationProperties::ApplyChanges()
{
    if (!CodeViolation)
        return false;
    const TTournament* t = ::Tournament;
    const int organization = t ? t->FOrganization : 0;
    if (cbPlayer->currentIndex() < 0)
        return Refuse("Please select a player.", cbPlayer);
    // Null for "<None>" and also when nothing is selected, as an empty variant yields a null
    // pointer.
    auto* official = static_cast<TOfficial*>(cbOfficial->currentData().value<void*>());
    // Organization 31 is the one for which an official is required; elsewhere null is accepted and
    // stored.
    if (organization == 31 && !official)
        return Refuse("Please select an official.", cbOfficial);
    if (cbCode->currentIndex() < 0)
        return Refuse("Please select a code.", cbCode);
    double fine = 0;
    // An empty or unreadable amount counts as 0, and in edition 1 that leads to the question
    // below.
    if (!TryStrToFloat(edtFine->text().trimmed(), fine))
        fine = 0;
    // Any answer but Yes, closing the box included, stops the saving and leaves the dialog open.
    if (Edition() == 1 && fine == 0 &&
        MessageDlg("Are you sure you want to record a code violation without a fine?", TMsgDlgType::mtConfirmation,
                   TMsgDlgButtons(mbYes | mbNo)) != mrYes)
        return false;
    const int code = cbCode->currentData().toInt();
    // The step box is read, and has to be filled, only for a code that needs a step: 24 asks for
    // one, 39 does not.
    if (CodeNeedsStep(code)) {
        if (cbStep->currentIndex() < 0)
            return Refuse("Please select a step.", cbStep);
        CodeViolation->FStep = cbStep->currentData().toInt();
    }
    CodeViolation->FSetScore = edtSet->text();
    CodeViolation->FGameScore = edtGame->text();
    CodeViolation->FPointsScore = edtPoints->text();
    // Not null here: the check above made sure that an item is selected, and SetCodeViolation adds
    // only players that exist.
    CodeViolation->SetPlayer(static_cast<TPlayer*>(cbPlayer->currentData().value<void*>()));
    CodeViolation->FCode = code;
    CodeViolation->FDescription = edtDescription->toPlainText();
    CodeViolation->FOfficial = official;
    CodeViolation->FDate = QDateToDateTime(dtOffenceDate->date());
    CodeViolation->FFine = Currency::FromDouble(fine);
    CodeViolation->FFollowUp = chkFollowup->isChecked();
    // Comes last, once all fields hold their new values.
    CodeViolation->Save();
    return true;
}

void TfrmCodeViolationProperties::Print()
{
    // The form is made from the record and not from the fields, so the input is written to the
    // record first.
    ApplyChanges();
    // The record form is about the player: without one there is nothing to hand out, and the check has
    // already said what is missing.
    if (!CodeViolation || !CodeViolation->FPlayer)
        return;
    // The report lives on the stack, so a callback has to be done with it when it returns, as the
    // modal preview is.
    TqrCodeviolationReceipt report;
    SetupReportPrinter(report);
    report.Init(CodeViolation);
    // An empty callback skips the preview; the changes are saved by then all the same.
    if (FOnPreview)
        FOnPreview(report);
}
