// The per-player fees dialogs of the professional, juniors and seniors editions: what SetPlayer shows (boxes,
// local amounts, check boxes and their labels by edition and finding), the totals and balance as the boxes
// change, OK's checks with their messages and focus and what it stores, the Edit buttons, the unlock of the
// federation ID, and Preview and Print storing first and handing over the right receipt.
#include "federation/PlayerFees.h"
#include "federation/qrFinesFeesReceipt.h"
#include "federation/qrReceiptJuniorsFees.h"
#include "federation/ui/PlayerQVFFlags.h"
#include "federation/ui/PlayerQVFJuniorsFlags.h"
#include "federation/ui/PlayerQVFSeniorsFlags.h"
#include "platform/system/Edition.h"
#include "platform/ui/InputBox.h"
#include "tests/model/ModelFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

// Compared whole with the recorded message, line breaks and all, so rewording the question in the
// dialog means changing it here too. This longer text belongs to the Edit buttons for historic and
// current year fines; the one below belongs to the seniors' fee.
const QString ProfessionalEditWarning = QStringLiteral(
    "You may edit this value only if:\r\n- cleared by the QVF, or\r\n- the Player shows a Receipt from the previous "
    "week, or\r\n- the Fines Report from the Supervisor of the previous week shows payments in the 'Changed after "
    "Midweek' or 'Added after Midweek' areas of the Report.\r\nIn such case: fill in the NEW value.\r\n\r\nAre you "
    "sure you want to edit this value?");
const QString FeeEditWarning = QStringLiteral(
    "You may edit this value only if:\r\n- cleared by the QVF, or\r\n- the Player shows a Receipt from the previous "
    "week.\r\nIn such case: fill in the NEW value.\r\n\r\nAre you sure you want to edit this value?");

// Answers the input boxes from a queue (cancelled when it is empty) and keeps what each asked.
class ScriptedInputBox : public IInputBox {
  public:
    // Records the question before looking for an answer, so a cancelled box is logged too. The
    // value is noted as it came in, which lets a test check what the box was prefilled with, as in
    // "Historic Fines|New Value:|300.00". On a cancel the caller's value stays as it was.
    bool InputQuery(QWidget*, const QString& caption, const QString& prompt, QString& value) override
    {
        Asked << caption + "|" + prompt + "|" + value;
        if (Answers.isEmpty())
            return false;
        value = Answers.takeFirst();
        return true;
    }
    QStringList Answers;
    QStringList Asked;
};

class PlayerFeesDialogsTest : public ModelTest {
  protected:
    // The two tournaments differ in ID, currency and rate, so a dialog that reads the wrong record
    // shows it: 10 comes out as 20.00 in EUR for men but 30.00 in CHF for women. The player starts
    // as a man, with the ID that the unlock tests type.
    void SetUp() override
    {
        ModelTest::SetUp();
        Men = T->TournamentInformations->Add();
        Men->FTournamentID = "M-2026-01";
        Men->FExchangeRate = 2;
        Men->FCurrency = "EUR";
        Women = T->TournamentInformations->Add();
        Women->FTournamentID = "W-2026-01";
        Women->FExchangeRate = 3;
        Women->FCurrency = "CHF";
        T->MensInformation = Men;
        T->WomensInformation = Women;
        Player = AddPlayer("Lee", gdMen);
        Player->FFirstName = "Sam";
        Player->SetMemberID("AB12");
        // SetInputBox returns the box it replaces. That one is kept for TearDown.
        Saved = SetInputBox(Input);
        RecordEvents();
    }
    // Hands the earlier input box back, so the scripted one and its queue do not outlast the test.
    void TearDown() override { SetInputBox(Saved); }

    // T here is the widget type and hides the fixture's T, the tournament, inside this function. A
    // wrong name is logged before a caller uses the pointer. Child<QWidget> finds a widget of
    // whatever kind by its name, while a narrower type must match as well.
    template <class T> static T* Child(QWidget& dialog, const char* name)
    {
        T* child = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QString Text(QWidget& dialog, const char* name) { return Child<QLineEdit>(dialog, name)->text(); }
    // setText emits textChanged but not textEdited, and it works on read-only boxes too. The tests
    // that look for new totals right after this call therefore need the dialog to listen to
    // textChanged.
    static void Type(QWidget& dialog, const char* name, const QString& text)
    {
        Child<QLineEdit>(dialog, name)->setText(text);
    }
    // click() runs the button's handler even when the dialog was never shown or the button is
    // hidden, but does nothing on a disabled button.
    static void Click(QWidget& dialog, const char* name) { Child<QPushButton>(dialog, name)->click(); }
    // Shown once the dialog shows: not hidden on its own or by a parent inside the dialog.
    static bool Shown(QWidget& dialog, const char* name) { return Child<QWidget>(dialog, name)->isVisibleTo(&dialog); }

    TTournamentInformation* Men = nullptr;
    TTournamentInformation* Women = nullptr;
    TPlayer* Player = nullptr;
    ScopedPrompter Prompter;
    std::shared_ptr<ScriptedInputBox> Input = std::make_shared<ScriptedInputBox>();
    std::shared_ptr<IInputBox> Saved;
};

// Every amount has its own value, so a box filled from the wrong field stands out, and the local
// boxes can be checked against the men's rate of 2.
TEST_F(PlayerFeesDialogsTest, ProfessionalSetPlayerShowsTheAmountsAndTotals)
{
    const ScopedEdition edition(1);
    TCountry* country = T->Countries->Add();
    country->FCode = "NED";
    Player->FCountry = country;
    Player->FQVFIDFee = Currency(65);
    Player->FHistoricFines = Currency(300);
    Player->FCurrentYearFines = Currency(200);
    Player->FPaidInCash = Currency(100);
    Player->FPrizeMoneyDeductionUSD = Currency(50);
    Player->FQVFRefundUSD = Currency(10);
    Player->FQVFRefundPaid = Currency(5);
    // The on-site fines are not set on the player: the 25.00 below comes from this violation, once
    // SetPlayer has tied it to him.
    TCodeViolation* cv = T->CodeViolations->Add();
    cv->FFine = Currency(25);
    cv->SetPlayer(Player);

    TfrmPlayerQVFFlags dialog;
    EXPECT_EQ(dialog.objectName(), "frmPlayerQVFFlags");
    EXPECT_EQ(dialog.windowTitle(), "Player Flags and Fines");
    dialog.SetPlayer(Player);
    EXPECT_EQ(dialog.windowTitle(), Player->LFName());
    EXPECT_EQ(Text(dialog, "edtPlayer"), Player->FormatName());
    EXPECT_EQ(Text(dialog, "edtCountry"), "NED");
    // The ID stays hidden until the membership is complete or the ID unlocked.
    EXPECT_EQ(Text(dialog, "edtQVFID"), "");
    EXPECT_EQ(Child<QLabel>(dialog, "lblAmountCur")->text(), "Amount EUR");
    EXPECT_EQ(Text(dialog, "edtQVFIDFee"), "65.00");
    EXPECT_FALSE(Shown(dialog, "btnQVFIDFee"));
    EXPECT_TRUE(Shown(dialog, "lblFeeNote"));
    EXPECT_EQ(Text(dialog, "edtHistoricFines"), "300.00");
    EXPECT_EQ(Text(dialog, "edtCurrentYearfines"), "200.00");
    // 300 + 200. The fee of 65 is left out of this total, and of the balance further down, in the
    // professional dialog.
    EXPECT_EQ(Text(dialog, "edtTotal"), "500.00");
    EXPECT_EQ(Text(dialog, "edtTotalCur"), "1000.00");
    EXPECT_EQ(Text(dialog, "edtMinPayment"), "500.00");
    EXPECT_EQ(Text(dialog, "edtMinPaymentCur"), "1000.00");
    EXPECT_TRUE(Shown(dialog, "lblNote"));
    EXPECT_EQ(Text(dialog, "edtOnsiteFines"), "25.00");
    EXPECT_EQ(Text(dialog, "edtQVFRefund"), "10.00");
    EXPECT_EQ(Text(dialog, "edtQVFRefundPaid"), "5.00");
    EXPECT_EQ(Text(dialog, "edtQVFRefundPaidCUR"), "10.00");
    EXPECT_EQ(Text(dialog, "edtPaidInCash"), "100.00");
    EXPECT_EQ(Text(dialog, "edtPaidInCashCur"), "200.00");
    EXPECT_EQ(Text(dialog, "edtPrizeMoneyDeduction"), "50.00");
    EXPECT_EQ(Text(dialog, "edtPrizeMoneyDeductionCur"), "100.00");
    // 500 + 25 - 100 - 50 - 10 + 5
    EXPECT_EQ(Text(dialog, "edtBalanceDue"), "370.00");
    EXPECT_EQ(Child<QComboBox>(dialog, "cbIssued")->currentText(), "<None>");

    // Typing follows at once; junk counts 0, and an even balance shows 0.00.
    Type(dialog, "edtPaidInCash", "abc");
    // Text that is no number leaves the local box blank, where a 0.00 might pass for a typed
    // amount. The balance then loses its 100 of cash: 500 + 25 - 0 - 50 - 10 + 5 = 470.
    EXPECT_EQ(Text(dialog, "edtPaidInCashCur"), "");
    EXPECT_EQ(Text(dialog, "edtBalanceDue"), "470.00");
    Type(dialog, "edtPaidInCash", "470");
    EXPECT_EQ(Text(dialog, "edtBalanceDue"), "0.00");
    Type(dialog, "edtQVFRefundPaid", "");
    // Clearing the 5 paid back takes it out of a balance that stood at zero, so the result goes
    // below zero and is shown with its sign.
    EXPECT_EQ(Text(dialog, "edtBalanceDue"), "-5.00");
    EXPECT_EQ(Text(dialog, "edtQVFRefundPaidCUR"), "");
}

// The amounts the program works out (the on-site fines come from the code violations) take no typing and look
// so: they wear the window's colour, the boxes the user types in an edit's.
TEST_F(PlayerFeesDialogsTest, TheWorkedOutAmountsLookReadOnly)
{
    const ScopedEdition edition(1);
    TfrmPlayerQVFFlags dialog;
    dialog.SetPlayer(Player);
    const QLineEdit* paid = Child<QLineEdit>(dialog, "edtPaidInCash");
    // This box is the yardstick for the colours below. If it were read-only itself, the comparison
    // would prove nothing, so the test stops here.
    ASSERT_FALSE(paid->isReadOnly());
    const QColor typed = paid->palette().color(QPalette::Base);
    for (const char* name : {"edtOnsiteFines", "edtTotal", "edtMinPayment", "edtBalanceDue", "edtPaidInCashCur"}) {
        const QLineEdit* box = Child<QLineEdit>(dialog, name);
        EXPECT_TRUE(box->isReadOnly()) << name;
        EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window)) << name;
        // Needed beside the check above: in a palette where window and edit colours were the same,
        // the equality would hold without the box looking any different.
        EXPECT_NE(box->palette().color(QPalette::Base), typed) << name;
    }
}

// With 300 of historic fines, a total of 500.00 is asked for in full, while 499.99 asks for the
// historic 300.00 alone. Nothing owed leaves both boxes blank and hides the note.
TEST_F(PlayerFeesDialogsTest, ProfessionalMinimumPaymentAndNote)
{
    const ScopedEdition edition(1);
    // Raw currency units are ten-thousandths, so FromRaw(1999900) is 199.99, one cent short of the
    // 200 in the row before.
    const struct {
        Currency Historic, Current;
        QString Total, Minimum;
        bool Note;
    } cases[] = {
        {Currency(300), Currency(200), "500.00", "500.00", true},
        {Currency(300), Currency::FromRaw(1999900), "499.99", "300.00", true},
        {Currency(), Currency(), "", "", false},
    };
    for (const auto& c : cases) {
        Player->FHistoricFines = c.Historic;
        Player->FCurrentYearFines = c.Current;
        // A new dialog for each row, so no text or note from the row before can carry over into
        // the checks.
        TfrmPlayerQVFFlags dialog;
        dialog.SetPlayer(Player);
        EXPECT_EQ(Text(dialog, "edtTotal"), c.Total) << c.Total.toStdString();
        EXPECT_EQ(Text(dialog, "edtMinPayment"), c.Minimum) << c.Total.toStdString();
        EXPECT_EQ(Shown(dialog, "lblNote"), c.Note) << c.Total.toStdString();
        // Apply is called directly here, without the OK button. It returns true once the values
        // are on the player, and the two checks after it rely on that.
        ASSERT_TRUE(dialog.Apply());
        EXPECT_EQ(Player->FTotalAmountDue, c.Historic + c.Current);
        // A blank minimum is stored as zero, which PlainAmountText writes as "0.00", hence the
        // swap for the row with nothing owed.
        EXPECT_EQ(PlainAmountText(Player->FMinimumPayment), c.Minimum.isEmpty() ? "0.00" : c.Minimum);
    }
}

// Both rows follow one pattern: a finding enables the check box so it can be cleared, and without
// one the box is disabled but still shows the stored bit.
TEST_F(PlayerFeesDialogsTest, ConcurrencyAndAgeEligibility)
{
    const ScopedEdition edition(1);
    // The ID is held against the tournament of the player's own gender. "M-2026-01" is thus no
    // finding for a man, with a blank box, but is one for a woman, whose own event is "W-2026-01".
    // Blanks alone are shown as they are and do not enable the check box.
    const struct {
        int Gender;
        const char* Concurrency;
        bool Enabled;
        const char* Shown;
    } cases[] = {
        {gdMen, "T-OTHER", true, "T-OTHER"},
        // Letter case does not make another tournament, but the box shows any difference.
        {gdMen, "m-2026-01", false, "m-2026-01"},
        {gdMen, "M-2026-01", false, ""},
        {gdMen, "   ", false, "   "},
        {gdWomen, "M-2026-01", true, "M-2026-01"},
        {gdWomen, "W-2026-01", false, ""},
        // Neither gender: the men's record, and never enabled.
        {0, "T-OTHER", false, "T-OTHER"},
        {0, "M-2026-01", false, ""},
    };
    for (const auto& c : cases) {
        Player->FGender = c.Gender;
        Player->FConcurrency = c.Concurrency;
        // Set in every row, so the tick expected below must come from the stored bit and not from
        // whether the box is enabled.
        Player->FQVFFlagsHandled = qfhConcurrency;
        TfrmPlayerQVFFlags dialog;
        dialog.SetPlayer(Player);
        EXPECT_EQ(dialog.chkConcurrency->isEnabled(), c.Enabled) << c.Gender << c.Concurrency;
        EXPECT_TRUE(dialog.chkConcurrency->isChecked());
        EXPECT_EQ(Text(dialog, "edtConcurrency"), c.Shown) << c.Gender << c.Concurrency;
        EXPECT_EQ(dialog.chkConcurrency->text(), "Cleared by rules or QVF");
    }
    for (const bool flagged : {false, true}) {
        Player->FAgeFlag = flagged;
        Player->FQVFFlagsHandled = flagged ? qfhAgeEligibility : 0;
        TfrmPlayerQVFFlags dialog;
        dialog.SetPlayer(Player);
        EXPECT_EQ(dialog.chkAgeEligibility->isEnabled(), flagged);
        EXPECT_EQ(dialog.chkAgeEligibility->isChecked(), flagged);
        // The expected text ends in a space; the comparison is exact, so trimming it in the dialog
        // would fail here.
        EXPECT_EQ(Text(dialog, "edtAgeEligibility"), flagged ? "Please contact the QVF " : "");
        EXPECT_EQ(dialog.chkAgeEligibility->text(), "Cleared by QVF");
    }
    // A woman's amounts are in the women's currency at the women's rate.
    Player->FGender = gdWomen;
    // At the women's rate of 3 this gives 30.00; the men's rate would give 20.00.
    Player->FHistoricFines = Currency(10);
    TfrmPlayerQVFFlags dialog;
    dialog.SetPlayer(Player);
    EXPECT_EQ(Child<QLabel>(dialog, "lblAmountCur")->text(), "Amount CHF");
    EXPECT_EQ(Text(dialog, "edtTotalCur"), "30.00");
}

// Each row changes one box, and perhaps the payment list, then presses OK. A refusal gives one
// message, puts the focus on the box to correct, leaves the dialog open and stores nothing. A
// stored row closes the dialog and saves once.
TEST_F(PlayerFeesDialogsTest, ProfessionalOkChecksInOrderAndStoresNothingOnRefusal)
{
    const ScopedEdition edition(1);
    Player->FHistoricFines = Currency(100);
    // Cash needs a payment option: as loaded, or at index 0, the list still counts as not chosen.
    // With a real choice OK asks for confirmation, and No goes back to the list. A refund of 5
    // without cash needs neither a choice nor a question.
    const struct {
        const char* Box;
        const char* Text;
        int Item; // -1 leaves the list as loaded
        std::vector<int> Answers;
        QStringList Messages;
        const char* Focus;
        bool Stored;
    } cases[] = {
        {"edtQVFRefund",
         "-5",
         -1,
         {},
         {"You cannot enter a negative amount for \"Refund Issued by QVF\"."},
         "edtQVFRefund",
         false},
        {"edtQVFRefundPaid",
         "-0.01",
         1,
         {},
         {"You cannot enter a negative amount for \"Refunded to player\"."},
         "edtQVFRefundPaid",
         false},
        {"edtPaidInCash",
         "-1",
         1,
         {},
         {"You cannot enter a negative amount for \"Payment from player (cash)\"."},
         "edtPaidInCash",
         false},
        {"edtPrizeMoneyDeduction",
         "-1",
         1,
         {},
         {"You cannot enter a negative amount for \"Deducted from Prize Money\"."},
         "edtPrizeMoneyDeduction",
         false},
        {"edtPaidInCash", "50", -1, {}, {"Please select the payment collected."}, "cbIssued", false},
        {"edtPaidInCash", "50", 0, {}, {"Please select the payment collected."}, "cbIssued", false},
        {"edtPaidInCash", "50", 2, {mrNo}, {"Did you set the correct payment collected option?"}, "cbIssued", false},
        {"edtPaidInCash", "50", 2, {mrYes}, {"Did you set the correct payment collected option?"}, nullptr, true},
        {"edtQVFRefund", "5", 0, {}, {}, nullptr, true},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.Box) + " " + c.Text + " " + std::to_string(c.Item);
        // Rows that are accepted write to the same player, so the amounts and the code go back to
        // zero first. Otherwise the 50 stored by one row would be loaded into the next dialog and
        // change which checks apply.
        Player->FPaidInCash = Currency();
        Player->FQVFRefundUSD = Currency();
        Player->FPaymentIssued = pcNone;
        TfrmPlayerQVFFlags dialog;
        dialog.SetPlayer(Player);
        // The dialog has to be on screen, because the check after the click tells a refusal from a
        // success by whether it is still visible.
        dialog.show();
        Type(dialog, c.Box, c.Text);
        if (c.Item >= 0)
            dialog.cbIssued->setCurrentIndex(c.Item);
        Prompter->Messages.clear();
        Prompter->Answers.assign(c.Answers.begin(), c.Answers.end());
        Log.clear();
        Click(dialog, "Button1");
        // The whole list is compared, so a second message after the first refusal would fail the
        // row as well.
        EXPECT_EQ(Prompter->Messages, c.Messages) << name;
        EXPECT_EQ(dialog.isVisible(), !c.Stored) << name;
        EXPECT_EQ(Log, c.Stored ? QStringList{"SavePlayer"} : QStringList()) << name;
        if (c.Focus) {
            // focusWidget() gives the child that last took the focus within the dialog, so this
            // holds even when the test window is not the active one.
            EXPECT_EQ(dialog.focusWidget(), Child<QWidget>(dialog, c.Focus)) << name;
        }
        if (!c.Stored) {
            EXPECT_EQ(Player->FPaidInCash, Currency()) << name;
            EXPECT_EQ(Player->FQVFRefundUSD, Currency()) << name;
            EXPECT_EQ(Player->FPaymentIssued, pcNone) << name;
        }
    }
    // The last row was accepted and nothing resets the player after it, so its refund of 5 must
    // still be there.
    EXPECT_EQ(Player->FQVFRefundUSD, Currency(5));
}

// OK may change just the two bits this dialog has check boxes for. The rest of the flags, and a
// payment code its list does not offer, must come through unharmed.
TEST_F(PlayerFeesDialogsTest, ProfessionalOkKeepsOtherBitsAndAnUnlistedPaymentCode)
{
    const ScopedEdition edition(1);
    // Bits that this dialog has no check box for. Writing the flags afresh from the boxes, in
    // place of setting and clearing single bits, would lose them.
    const int others = qfhRegistration | qfhSuspension | qfhEndorsement | 2 | 4096;
    for (const int code : {int(pcRefunds), int(pcMidweekReport), int(pcFinalReport)}) {
        Player->FQVFFlagsHandled = others;
        Player->FPaymentIssued = code;
        Player->FConcurrency = "T-OTHER";
        Player->FAgeFlag = true;
        TfrmPlayerQVFFlags dialog;
        dialog.SetPlayer(Player);
        // No list item stands for these codes, so nothing is selected. OK has to read that as
        // "leave the code alone"; storing an empty choice would wipe the code whenever someone
        // opened the dialog and confirmed it.
        EXPECT_EQ(dialog.cbIssued->currentIndex(), -1) << code;
        dialog.chkConcurrency->setChecked(true);
        dialog.chkAgeEligibility->setChecked(true);
        Click(dialog, "Button1");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Player->FQVFFlagsHandled, others | qfhConcurrency | qfhAgeEligibility) << code;
        // The index was -1 when OK was pressed, so the code survives as it was.
        EXPECT_EQ(Player->FPaymentIssued, code);
    }
    // Unticked boxes clear only their own bits.
    Player->FQVFFlagsHandled = others | qfhConcurrency | qfhAgeEligibility;
    TfrmPlayerQVFFlags dialog;
    dialog.SetPlayer(Player);
    dialog.chkConcurrency->setChecked(false);
    dialog.chkAgeEligibility->setChecked(false);
    ASSERT_TRUE(dialog.Apply());
    EXPECT_EQ(Player->FQVFFlagsHandled, others);
    // A picked item replaces the code.
    dialog.cbIssued->setCurrentIndex(3);
    ASSERT_TRUE(dialog.Apply());
    EXPECT_EQ(Player->FPaymentIssued, pcAddedAfterMidweekReport);
}

// Edit works in two steps, a warning and then an input box, and changes only the dialog's boxes
// and totals. The player gets the new values when Apply runs.
TEST_F(PlayerFeesDialogsTest, EditButtonsAskThenTakeTheNewValue)
{
    const ScopedEdition edition(1);
    Player->FHistoricFines = Currency(300);
    Player->FCurrentYearFines = Currency(100);
    TfrmPlayerQVFFlags dialog;
    dialog.SetPlayer(Player);
    Log.clear();

    // A No ends it before the input box opens, so nothing is asked.
    Prompter->Answers = {mrNo};
    Click(dialog, "Button6");
    EXPECT_EQ(Prompter->Messages, QStringList{ProfessionalEditWarning});
    EXPECT_TRUE(Input->Asked.isEmpty());

    // No reply is queued for the warning this time, and the prompter then lets it pass. The click
    // therefore goes on to the input box and uses up this answer.
    Input->Answers = {"250.5"};
    Click(dialog, "Button6");
    EXPECT_EQ(Input->Asked, QStringList{"Historic Fines|New Value:|300.00"});
    EXPECT_EQ(Text(dialog, "edtHistoricFines"), "250.50");
    EXPECT_EQ(Text(dialog, "edtTotal"), "350.50");
    // 250.50 + 100 = 350.50 keeps the minimum at the historic fines. With the 600 entered next the
    // total is 850.50, and the minimum becomes the full amount.
    EXPECT_EQ(Text(dialog, "edtMinPayment"), "250.50");
    EXPECT_EQ(Text(dialog, "edtBalanceDue"), "350.50");

    Input->Answers = {"600"};
    Click(dialog, "Button7");
    EXPECT_EQ(Input->Asked.last(), "Current Year Fines|New Value:|100.00");
    EXPECT_EQ(Text(dialog, "edtMinPayment"), "850.50");
    Input->Answers = {"junk"};
    Click(dialog, "Button7");
    // Text that is no number counts as zero and blanks the box, so the total falls back to the
    // historic 250.50. It does not restore the 600 that was there.
    EXPECT_EQ(Text(dialog, "edtCurrentYearfines"), "");
    EXPECT_EQ(Text(dialog, "edtTotal"), "250.50");
    // Nothing is saved before OK.
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_EQ(Player->FHistoricFines, Currency(300));
    ASSERT_TRUE(dialog.Apply());
    // 250.50 in ten-thousandths. The blank current year box is stored as zero.
    EXPECT_EQ(Player->FHistoricFines, Currency::FromRaw(2505000));
    EXPECT_EQ(Player->FCurrentYearFines, Currency());
    EXPECT_EQ(Player->FTotalAmountDue, Currency::FromRaw(2505000));
}

// Unlike Edit, a successful unlock writes to the player and saves straight away, without waiting
// for OK. Cancel afterwards therefore cannot take it back.
TEST_F(PlayerFeesDialogsTest, UnlockChecksTheIdSetsTheFeeAndSavesAtOnce)
{
    const ScopedEdition edition(2);
    T->FOrganization = 39;
    Player->FQVFIDFee = Currency();
    TfrmPlayerQVFJuniorsFlags dialog;
    dialog.SetPlayer(Player);
    Log.clear();

    // Nothing, blanks and a near miss are refused alike: the same message, no bit set and no save.
    // The blank answers matter, as they are an entered value and not a cancelled box.
    for (const char* wrong : {"", "  ", "AB13"}) {
        Input->Answers = {wrong};
        Prompter->Messages.clear();
        Click(dialog, "Button4");
        EXPECT_EQ(Prompter->Messages, QStringList{"This QVFID does not match the player's QVFID."}) << wrong;
        EXPECT_EQ(Player->FQVFFlagsHandled, 0) << wrong;
        EXPECT_TRUE(Log.isEmpty()) << wrong;
    }
    // The prompt starts empty, so it does not give away the stored ID.
    EXPECT_EQ(Input->Asked.first(), Player->LFName() + "|Please enter the QVFID|");
    EXPECT_EQ(Text(dialog, "edtQVFID"), "");

    // Letter case does not count when the IDs are compared, and the box then shows the ID as
    // stored, "AB12", not as typed.
    Input->Answers = {"ab12"};
    Prompter->Messages.clear();
    Click(dialog, "Button4");
    EXPECT_EQ(Prompter->Messages, QStringList{"The player's QVFID has been unlocked."});
    EXPECT_EQ(Player->FQVFFlagsHandled, qfhRegistration);
    EXPECT_EQ(Player->FQVFIDFee, Currency(40));
    EXPECT_EQ(Log, QStringList{"SavePlayer"});
    EXPECT_EQ(Text(dialog, "edtQVFID"), "AB12");
    EXPECT_EQ(Text(dialog, "edtQVFIDFee"), "40.00");
    EXPECT_EQ(dialog.lblQVFIDFeeCur->text(), "80.00");
    // The totals wait for the next Edit or OK.
    EXPECT_EQ(dialog.Fees.TotalAmountDue, Currency());
    // Cancel keeps the unlock.
    Click(dialog, "Button2");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Player->FQVFFlagsHandled, qfhRegistration);
    EXPECT_EQ(Player->FQVFIDFee, Currency(40));
    // Still the one entry from the unlock: Cancel neither saves again nor writes the old values
    // back.
    EXPECT_EQ(Log, QStringList{"SavePlayer"});
}

// The same organisation can give different fees by dialog: 126 sets 40.00 for juniors but leaves
// the seniors' fee as it was.
TEST_F(PlayerFeesDialogsTest, UnlockFeeFollowsTheDialogAndOrganisation)
{
    const struct {
        int Organization;
        const char* Dialog;
        QString Fee;
    } cases[] = {
        {0, "professional", "65.00"}, {126, "seniors", "1.00"}, {126, "juniors", "40.00"},
        {59, "seniors", "10.00"},     {57, "juniors", "25.00"}, {1, "juniors", "1.00"},
    };
    for (const auto& c : cases) {
        T->FOrganization = c.Organization;
        // The unlock in the row before set the registration bit and a fee on this same player, so
        // both are put back before the next dialog loads him.
        Player->FQVFFlagsHandled = 0;
        // A fee that no unlock here gives, so "1.00" in the table means the unlock left the fee
        // untouched.
        Player->FQVFIDFee = Currency(1);
        std::unique_ptr<TPlayerFeesDialog> dialog;
        if (QLatin1String(c.Dialog) == QLatin1String("professional"))
            dialog = std::make_unique<TfrmPlayerQVFFlags>();
        else if (QLatin1String(c.Dialog) == QLatin1String("seniors"))
            dialog = std::make_unique<TfrmPlayerQVFSeniorsFlags>();
        else
            dialog = std::make_unique<TfrmPlayerQVFJuniorsFlags>();
        dialog->SetPlayer(Player);
        Input->Answers = {"AB12"};
        dialog->Button4->click();
        EXPECT_EQ(PlainAmountText(Player->FQVFIDFee), c.Fee) << c.Dialog << c.Organization;
        EXPECT_EQ(dialog->edtQVFIDFee->text(), c.Fee) << c.Dialog << c.Organization;
    }
}

// The seniors' balance is the fee less cash and refund, plus what was paid back. Total and minimum
// are both stored as the fee, and the two amounts the dialog has no use for are cleared.
TEST_F(PlayerFeesDialogsTest, SeniorsBalanceChecksAndStore)
{
    const ScopedEdition edition(6);
    Player->FQVFIDFee = Currency(40);
    // Non-zero on purpose. Counted in, they would make the first balance 40 + 12 - 13 = 39.00
    // instead of 40.00, and they give OK something to clear.
    Player->FOnSiteFinesUSD = Currency(12);
    Player->FPrizeMoneyDeductionUSD = Currency(13);
    Player->FPaymentIssued = pcMidweekReport;
    TfrmPlayerQVFSeniorsFlags dialog;
    EXPECT_EQ(dialog.windowTitle(), "Player Fees");
    dialog.SetPlayer(Player);
    EXPECT_EQ(dialog.cbIssued->currentText(), "Midweek Report");
    EXPECT_EQ(Text(dialog, "edtQVFIDFee"), "40.00");
    EXPECT_EQ(dialog.lblQVFIDFeeCur->text(), "80.00");
    EXPECT_TRUE(Shown(dialog, "lblNote"));
    EXPECT_TRUE(Shown(dialog, "btnQVFIDFee"));
    EXPECT_EQ(Text(dialog, "edtBalanceDue"), "40.00");
    // The second row uses every term: 40 - 25 - 7 + 5 = 13.00. Paying 50 on a fee of 40 gives a
    // negative balance, and paying back 3 with no cash raises it to 43.00.
    const struct {
        const char* Cash;
        const char* Refund;
        const char* Refunded;
        QString Balance;
    } cases[] = {
        {"40", "", "", "0.00"},
        {"25", "7", "5", "13.00"},
        {"50", "", "", "-10.00"},
        {"", "", "3", "43.00"},
    };
    for (const auto& c : cases) {
        Type(dialog, "edtPaidInCash", c.Cash);
        Type(dialog, "edtQVFRefund", c.Refund);
        Type(dialog, "edtQVFRefundPaid", c.Refunded);
        EXPECT_EQ(Text(dialog, "edtBalanceDue"), c.Balance) << c.Cash << "/" << c.Refund << "/" << c.Refunded;
    }
    // Left from the last row: 3 at the men's rate of 2.
    EXPECT_EQ(Text(dialog, "edtQVFRefundPaidCUR"), "6.00");

    Type(dialog, "edtQVFRefundPaid", "-1");
    Log.clear();
    Click(dialog, "Button1");
    EXPECT_EQ(Prompter->Messages, QStringList{"You cannot enter a negative amount for \"Refunded to player\"."});
    EXPECT_TRUE(Log.isEmpty());

    Type(dialog, "edtQVFRefundPaid", "");
    Type(dialog, "edtPaidInCash", "40");
    Prompter->Messages.clear();
    // Index 2 is the final report in this dialog's list, a code the professional list does not
    // offer. Indexes cannot be carried from one dialog to the other.
    dialog.cbIssued->setCurrentIndex(2);
    Click(dialog, "Button1");
    EXPECT_EQ(Prompter->Messages, QStringList{"Did you set the correct payment collected option?"});
    EXPECT_EQ(Log, QStringList{"SavePlayer"});
    EXPECT_EQ(Player->FPaidInCash, Currency(40));
    EXPECT_EQ(Player->FPaymentIssued, pcFinalReport);
    EXPECT_EQ(Player->FTotalAmountDue, Currency(40));
    EXPECT_EQ(Player->FMinimumPayment, Currency(40));
    // The seniors edition issues no on-site fines and deducts no prize money.
    EXPECT_EQ(Player->FOnSiteFinesUSD, Currency());
    EXPECT_EQ(Player->FPrizeMoneyDeductionUSD, Currency());

    // Its Edit asks the shorter question and refreshes the fee's local amount and the balance.
    Prompter->Messages.clear();
    Input->Answers = {"25"};
    // The dialog was closed by the OK above, but its buttons and boxes still work. The cash of 40
    // is still entered, so a fee of 25 gives 25 - 40 = -15.00.
    Click(dialog, "btnQVFIDFee");
    EXPECT_EQ(Prompter->Messages, QStringList{FeeEditWarning});
    EXPECT_EQ(Input->Asked.last(), "QVFID Fee|New Value:|40.00");
    EXPECT_EQ(dialog.lblQVFIDFeeCur->text(), "50.00");
    EXPECT_EQ(Text(dialog, "edtBalanceDue"), "-15.00");
    Input->Answers = {"0"};
    Click(dialog, "btnQVFIDFee");
    // A fee of zero leaves nothing to pay, and the note goes away with it.
    EXPECT_FALSE(Shown(dialog, "lblNote"));
}

// The suspension row follows FSuspended. The endorsement row is raised when FSanctioned is false,
// whether or not the player is suspended, except in edition 5, where it stays blank and disabled.
TEST_F(PlayerFeesDialogsTest, SuspensionAndEndorsementRows)
{
    const struct {
        int Edition;
        bool Suspended, Sanctioned;
        bool SuspensionEnabled, EndorsementEnabled;
        QString EndorsementText;
    } cases[] = {
        {2, true, false, true, true, "See QVF Suspension List"},
        {2, false, true, false, false, ""},
        {5, true, false, true, false, ""},
        {6, false, false, false, true, "See QVF Suspension List"},
    };
    for (const auto& c : cases) {
        const ScopedEdition edition(c.Edition);
        Player->FSuspended = c.Suspended;
        Player->FSanctioned = c.Sanctioned;
        // Both bits are set beforehand, so the ticks show that a disabled box still reflects what
        // is stored.
        Player->FQVFFlagsHandled = qfhSuspension | qfhEndorsement;
        std::vector<std::unique_ptr<TPlayerFeesDialog>> dialogs;
        dialogs.push_back(std::make_unique<TfrmPlayerQVFJuniorsFlags>());
        dialogs.push_back(std::make_unique<TfrmPlayerQVFSeniorsFlags>());
        for (const std::unique_ptr<TPlayerFeesDialog>& dialog : dialogs) {
            dialog->SetPlayer(Player);
            const std::string name = dialog->objectName().toStdString() + " " + std::to_string(c.Edition);
            EXPECT_EQ(dialog->edtSuspension->text(), c.Suspended ? "See QVF Suspension List" : "") << name;
            EXPECT_EQ(dialog->chkSuspension->isEnabled(), c.SuspensionEnabled) << name;
            EXPECT_TRUE(dialog->chkSuspension->isChecked()) << name;
            EXPECT_EQ(dialog->edtNotEndorsed->text(), c.EndorsementText) << name;
            EXPECT_EQ(dialog->chkNotEndorsed->isEnabled(), c.EndorsementEnabled) << name;
            EXPECT_TRUE(dialog->chkNotEndorsed->isChecked()) << name;
            dialog->chkSuspension->setChecked(false);
            ASSERT_TRUE(dialog->Apply()) << name;
            // Unticking one box clears its bit and no other. The endorsement bit stays even in the
            // rows where its check box is disabled.
            EXPECT_EQ(Player->FQVFFlagsHandled, qfhEndorsement) << name;
            // Apply has just removed the suspension bit from the shared player, and the second
            // dialog of this row must load both.
            Player->FQVFFlagsHandled = qfhSuspension | qfhEndorsement;
        }
    }
}

// The edition decides the wording and which parts exist. The dialogs are checked before SetPlayer,
// so this must be settled when they are built, and the edition has to be set before that.
TEST_F(PlayerFeesDialogsTest, JuniorsAndSeniorsByEdition)
{
    const struct {
        int Edition;
        bool Desk; // fee editing, preview and print
        bool Age;  // the age-eligibility row
        QString Concurrency, Cleared, FeeLabel;
    } cases[] = {
        {2, false, true, "Cleared by rules or QVF", "Cleared by QVF", "QVFID Fee (for online payment):"},
        {5, false, true, "Cleared by Tennis Vendra", "Cleared by Tennis Vendra", "QVFID Fee (for online payment):"},
        {6, true, true, "Cleared by QVF", "Cleared by QVF", "QVFID Fee:"},
        {7, false, true, "Cleared by QVF", "Cleared by QVF", "QVFID Fee (for online payment):"},
        {8, false, false, "Cleared by QVF", "Cleared by QVF", "QVFID Fee (for online payment):"},
        {0, true, true, "Cleared by QVF", "Cleared by QVF", "QVFID Fee (for online payment):"},
    };
    for (const auto& c : cases) {
        const ScopedEdition edition(c.Edition);
        TfrmPlayerQVFJuniorsFlags juniors;
        EXPECT_EQ(juniors.objectName(), "frmPlayerQVFJuniorsFlags");
        EXPECT_EQ(juniors.windowTitle(), "Player Fees");
        const std::string name = std::to_string(c.Edition);
        EXPECT_EQ(Shown(juniors, "btnQVFIDFee"), c.Desk) << name;
        EXPECT_EQ(Shown(juniors, "btnPreview"), c.Desk) << name;
        EXPECT_EQ(Shown(juniors, "btnPrint"), c.Desk) << name;
        EXPECT_TRUE(Shown(juniors, "edtQVFIDFee")) << name;
        EXPECT_EQ(Shown(juniors, "chkAgeEligibility"), c.Age) << name;
        EXPECT_EQ(Shown(juniors, "edtAgeEligibility"), c.Age) << name;
        EXPECT_EQ(juniors.lblAgeEligibility->isVisibleTo(&juniors), c.Age) << name;
        EXPECT_EQ(juniors.chkConcurrency->text(), c.Concurrency) << name;
        for (QCheckBox* box : {juniors.chkSuspension, juniors.chkNotEndorsed, juniors.chkAgeEligibility})
            EXPECT_EQ(box->text(), c.Cleared) << name;
        EXPECT_EQ(juniors.lblQVFIDFee->text(), c.FeeLabel) << name;

        TfrmPlayerQVFSeniorsFlags seniors;
        // In the seniors dialog the edition hides the whole fee row, while the juniors dialog
        // always shows the fee and loses just the button to edit it.
        const bool fee = c.Edition == 6 || c.Edition == 0;
        for (const char* part : {"edtQVFIDFee", "btnQVFIDFee", "lblQVFIDFeeCur"})
            EXPECT_EQ(Shown(seniors, part), fee) << name << part;
        EXPECT_EQ(seniors.lblQVFIDFee->isVisibleTo(&seniors), fee) << name;
        EXPECT_EQ(seniors.chkConcurrency->text(), c.Concurrency) << name;
        EXPECT_TRUE(Shown(seniors, "btnPreview")) << name;
        // A fee of zero would hide the note by itself. With 40 on the player, a hidden note can be
        // put down to the edition.
        Player->FQVFIDFee = Currency(40);
        seniors.SetPlayer(Player);
        EXPECT_EQ(Shown(seniors, "lblNote"), fee) << name;
    }
    // The juniors dialog's totals are the fee, and OK stores only the fee, total and bits.
    const ScopedEdition edition(2);
    Player->FQVFIDFee = Currency(40);
    // Values the juniors dialog has no box for. Finding 3 and 4 again after OK shows that it left
    // these fields alone.
    Player->FMinimumPayment = Currency(3);
    Player->FPaidInCash = Currency(4);
    TfrmPlayerQVFJuniorsFlags juniors;
    juniors.SetPlayer(Player);
    EXPECT_EQ(juniors.lblQVFIDFeeCur->text(), "80.00");
    Log.clear();
    Click(juniors, "Button1");
    EXPECT_EQ(juniors.result(), QDialog::Accepted);
    EXPECT_EQ(Log, QStringList{"SavePlayer"});
    EXPECT_EQ(Player->FTotalAmountDue, Currency(40));
    EXPECT_EQ(Player->FMinimumPayment, Currency(3));
    EXPECT_EQ(Player->FPaidInCash, Currency(4));
}

// Preview and Print go through the same store as OK but keep the dialog open. The receipt is
// caught by the two callbacks, so nothing reaches a real preview or printer.
TEST_F(PlayerFeesDialogsTest, PreviewAndPrintStoreFirstAndHandOverTheReceipt)
{
    struct Case {
        int Edition;
        std::function<std::unique_ptr<TPlayerFeesDialog>()> Make;
        bool Fines; // the fines receipt, else the fees receipt
    };
    const Case cases[] = {
        {1, [] { return std::make_unique<TfrmPlayerQVFFlags>(); }, true},
        {6, [] { return std::make_unique<TfrmPlayerQVFSeniorsFlags>(); }, false},
        {0, [] { return std::make_unique<TfrmPlayerQVFJuniorsFlags>(); }, false},
    };
    for (const Case& c : cases) {
        const ScopedEdition edition(c.Edition);
        Player->FHistoricFines = Currency(10);
        Player->FPaymentIssued = pcNone;
        std::unique_ptr<TPlayerFeesDialog> dialog = c.Make();
        dialog->SetPlayer(Player);
        QStringList shown;
        TPlayer* printed = nullptr;
        // Builds one callback for each button. The label is copied because the callback runs after
        // this call has returned; the other variables are taken by reference and live until the
        // end of the pass.
        const auto record = [&](const char* how) {
            return [&, how](TQuickRep& report) {
                shown << how;
                // The report's actual type tells which receipt was made. The fines receipt must
                // come from the professional dialog and the fees receipt from the other two.
                if (auto* fines = dynamic_cast<TqrFinesFeesReceipt*>(&report)) {
                    EXPECT_TRUE(c.Fines);
                    printed = fines->Player;
                } else if (auto* fees = dynamic_cast<TqrReceiptJuniorsFees*>(&report)) {
                    EXPECT_FALSE(c.Fines);
                    printed = fees->Player;
                }
                // Checked inside the callback, at the moment the receipt is handed over. A save
                // that came later would satisfy a check after the click but not this one.
                EXPECT_EQ(Log, QStringList{"SavePlayer"}) << "stored before the receipt";
            };
        };
        dialog->OnPreview = record("preview");
        dialog->OnPrint = record("print");
        dialog->show();
        Log.clear();
        dialog->btnPreview->click();
        // Without this the entry from Preview would still be in the log, and the check in the
        // callback would find two saves.
        Log.clear();
        dialog->btnPrint->click();
        EXPECT_EQ(shown, (QStringList{"preview", "print"})) << c.Edition;
        EXPECT_EQ(printed, Player) << c.Edition;
        EXPECT_TRUE(dialog->isVisible()) << c.Edition;
        // A refused store makes no receipt.
        if (c.Edition != 0) {
            // Cash with no payment option chosen is what makes the store refuse. The juniors case
            // is left out, as that dialog does not store cash and so has nothing to refuse here.
            dialog->findChild<QLineEdit*>("edtPaidInCash")->setText("5");
            Log.clear();
            shown.clear();
            dialog->btnPreview->click();
            EXPECT_TRUE(shown.isEmpty()) << c.Edition;
            EXPECT_TRUE(Log.isEmpty()) << c.Edition;
        }
    }
}

} // namespace
