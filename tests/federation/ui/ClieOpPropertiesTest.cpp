// "ClieOp": national account numbers, the checks in order with the focus on the field, the file written before
// the payments are recorded, and ten-digit accounts above the 32-bit range kept whole.
#include "federation/ui/ClieOpProperties.h"
#include "federation/ui/SEPAProperties.h"
#include "tests/federation/ui/SEPACollectionFixture.h"

#include <QFile>
#include <QLabel>
#include <QTabWidget>

namespace {

// The payment type tells how a payment was collected. Reset and the Paid checks depend on it to
// keep ClieOp payments apart from SEPA ones.
constexpr int KClieOpPaymentType = 5;
constexpr int KSepaPaymentType = 12;

// Gives the players of the shared collection fixture national accounts, so that each test starts
// with two payers whose accounts are good, P1 and P2, and one, P3, whose account is not.
class ClieOpPropertiesTest : public CollectionDialogTest {
  protected:
    void SetUp() override
    {
        CollectionDialogTest::SetUp();
        // National accounts: ten digits above the 32-bit range, nine digits, and one that fails the check.
        P1->FBankAccount = QStringLiteral("9876543210");
        // The blanks around the number are there to be trimmed; the file is expected to hold it as
        // 0417164300.
        P2->FBankAccount = QStringLiteral(" 417164300 ");
        // Fails the eleven test: with weights 9 down to 1 the sum is 164, and 164 = 14 * 11 + 10.
        // For 417164300 the sum is 154 = 14 * 11.
        P3->FBankAccount = QStringLiteral("123456788");
        P1->FCity = QStringLiteral("Amsterdam");
        P1->FMemberID = QStringLiteral("1234567");
    }
    static void FillOrganiser(TfrmClieOpProperties& dialog)
    {
        dialog.edtCompanyName->setText(QStringLiteral("T.C. Groen & Wit"));
        // Passes the eleven test with weights 10 down to 1 (275 = 25 * 11) and is larger than
        // 2147483647, so a 32-bit integer could not hold it.
        dialog.edtAccount->setText(QStringLiteral("3456789017"));
    }
    // The file's records, CR LF removed, in the ANSI code page.
    static QStringList Records(const QString& fileName)
    {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        // The file ends in CR LF, so split leaves an empty string after the last record. Dropping
        // it keeps the length check on every record valid.
        lines.removeLast();
        return lines;
    }
};

} // namespace

TEST_F(ClieOpPropertiesTest, TheDialogAtCreation)
{
    // Both settings are written before the dialog is constructed, because it fills its fields at
    // creation.
    WriteSettingString(QStringLiteral("AccountName"), QStringLiteral("T.C. Groen & Wit"));
    WriteSettingString(QStringLiteral("Account"), QStringLiteral("3456789017"));
    TfrmClieOpProperties dialog;
    EXPECT_EQ(dialog.objectName(), "frmClieOpProperties");
    EXPECT_EQ(dialog.windowTitle(), "ClieOp");
    EXPECT_EQ(dialog.PageControl1->currentIndex(), 0);
    EXPECT_EQ(Text(dialog, "edtCompanyName"), "T.C. Groen & Wit");
    EXPECT_EQ(Text(dialog, "edtAccount"), "3456789017");
    EXPECT_EQ(Text(dialog, "edtBatchName"), "Open 2026");
    EXPECT_EQ(dialog.edtBatchName->maxLength(), 32);
    EXPECT_EQ(dialog.dtpProcessingDate->date(), QDate(2026, 12, 16));
    EXPECT_EQ(LabelOf(dialog, dialog.edtCompanyName), "Bedrijfsnaam:");
    EXPECT_EQ(LabelOf(dialog, dialog.edtAccount), "Rekening nr.:");
    EXPECT_EQ(LabelOf(dialog, dialog.edtBatchName), "Naam:");
    EXPECT_EQ(LabelOf(dialog, dialog.dtpProcessingDate), "Verwerkingsdatum:");
    // P3 is among the three with bank details although its account fails the check: the label
    // counts accounts that are filled in, not accounts that are valid.
    EXPECT_EQ(dialog.lblInfo->text(),
              "4 spelers hebben nog niet betaald, daarvan hebben 3 spelers bankgegevens ingevuld.");
}

TEST_F(ClieOpPropertiesTest, SettingsAreStoredAtTheEndAndTheCompanyNameIsShared)
{
    {
        // The inner scope destroys the dialog before the settings are read, as they are stored
        // only when it ends.
        TfrmClieOpProperties dialog;
        FillOrganiser(dialog);
    }
    EXPECT_EQ(ReadSettingString(QStringLiteral("AccountName"), QString()), "T.C. Groen & Wit");
    EXPECT_EQ(ReadSettingString(QStringLiteral("Account"), QString()), "3456789017");
    TfrmSEPAProperties sepa;
    EXPECT_EQ(sepa.edtAccountName->text(), "T.C. Groen & Wit");
}

TEST_F(ClieOpPropertiesTest, TheChecksComeInOrderWithTheFocusOnTheField)
{
    TfrmClieOpProperties dialog;
    dialog.show();
    // Spoils the batch name and the date as well, so that at the start every check would refuse.
    // The one message shown each time then tells which check comes first.
    dialog.edtBatchName->clear();
    ProcessOn(dialog, QDate(2026, 12, 15));
    struct Step {
        std::function<void()> Before;
        const char* Message;
        QWidget* Field;
    };
    // Each step repairs what the previous one was refused for, so the next message is that of the
    // following check. An IBAN and "0" both count as filled in but not valid, and the blanks
    // around the last account do no harm.
    const Step steps[] = {
        {[] {}, "Er is geen bedrijfsnaam opgegeven.", dialog.edtCompanyName},
        {[&] { dialog.edtCompanyName->setText(QStringLiteral("T.C. Groen & Wit")); },
         "Er is geen rekeningnummer opgegeven.", dialog.edtAccount},
        {[&] { dialog.edtAccount->setText(QStringLiteral("NL20INGB0001234567")); },
         "Er is geen geldig rekeningnummer opgegeven.", dialog.edtAccount},
        {[&] { dialog.edtAccount->setText(QStringLiteral("0")); }, "Er is geen geldig rekeningnummer opgegeven.",
         dialog.edtAccount},
        {[&] { dialog.edtAccount->setText(QStringLiteral(" 3456789017 ")); }, "Er is geen batch naam opgegeven.",
         dialog.edtBatchName},
        {[&] { dialog.edtBatchName->setText(QStringLiteral("Open 2026")); },
         "De verwerkingsdatum moet in de toekomst liggen.", dialog.dtpProcessingDate},
    };
    for (const Step& step : steps) {
        step.Before();
        // Messages and types pile up over the presses, so they are cleared to compare just the
        // ones of this step.
        Prompts->Messages.clear();
        Prompts->Types.clear();
        dialog.btnClose->setFocus(); // the focus moves only with a refusal
        Press(dialog, "btnSave");
        EXPECT_EQ(Prompts->Messages, QStringList({QString::fromLatin1(step.Message)})) << step.Message;
        EXPECT_EQ(Prompts->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtError})) << step.Message;
        EXPECT_EQ(dialog.focusWidget(), step.Field) << step.Message;
        // The file chooser must not open after a refusal: all checks come before the user is asked
        // for a file name.
        EXPECT_TRUE(Chooser->Requests.isEmpty()) << step.Message;
    }
    // One day later than the refused 15 December is enough: the date has to lie after today, and
    // tomorrow is taken.
    ProcessOn(dialog, QDate(2026, 12, 16));
    Press(dialog, "btnSave");
    ASSERT_EQ(Chooser->Requests.size(), 1);
    EXPECT_EQ(Chooser->Requests[0].Start, "Clieop03");
    EXPECT_EQ(Chooser->Requests[0].Filter, "ClieOp bestanden (*.cli)");
}

TEST_F(ClieOpPropertiesTest, TheOrganisersAccountIsCheckedAsThePlayersAreAndTheRefusalSaysWhy)
{
    TfrmClieOpProperties dialog;
    dialog.show();
    FillOrganiser(dialog);
    const QString refused = QStringLiteral("Er is geen geldig rekeningnummer opgegeven: ");
    struct TCase {
        const char* Account;
        QString Message; // empty: taken
    };
    // The checks go from digits to length to the eleven test. Eight digits fit neither a giro
    // number (1 to 7) nor a bank number (9 or 10). 3456789012 has the sum 270 = 24 * 11 + 6 and
    // fails. 1234567 is taken although its sum is 84, because the eleven test is not applied to
    // giro numbers.
    const TCase cases[] = {
        {"-1234567", refused + "een rekeningnummer bestaat alleen uit cijfers."},
        {"+1234567", refused + "een rekeningnummer bestaat alleen uit cijfers."},
        {"12345678901", refused + "een rekeningnummer heeft 1 tot 7 cijfers (giro) of 9 of 10 cijfers (bank)."},
        {"12345678", refused + "een rekeningnummer heeft 1 tot 7 cijfers (giro) of 9 of 10 cijfers (bank)."},
        {"123456788", refused + "het rekeningnummer voldoet niet aan de elfproef."},
        {"3456789012", refused + "het rekeningnummer voldoet niet aan de elfproef."},
        {" 1234567 ", QString()},
        {"417164300", QString()},
    };
    for (const TCase& c : cases) {
        dialog.edtAccount->setText(QString::fromLatin1(c.Account));
        Prompts->Messages.clear();
        // Requests of earlier cases would otherwise be counted in the checks for exactly one
        // request or none.
        Chooser->Requests.clear();
        dialog.btnClose->setFocus();
        Press(dialog, "btnSave");
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(Prompts->Messages.isEmpty()) << c.Account;
            EXPECT_EQ(Chooser->Requests.size(), 1) << c.Account;
        } else {
            EXPECT_EQ(Prompts->Messages, QStringList{c.Message}) << c.Account;
            EXPECT_EQ(dialog.focusWidget(), dialog.edtAccount) << c.Account;
            EXPECT_TRUE(Chooser->Requests.isEmpty()) << c.Account;
        }
    }
}

TEST_F(ClieOpPropertiesTest, NobodyOwingIsToldFirst)
{
    for (TPlayer* p : {P1, P2, P3, P4})
        p->FDiscount = Currency(20);
    TfrmClieOpProperties dialog;
    FillOrganiser(dialog);
    Press(dialog, "btnSave");
    EXPECT_EQ(Prompts->Messages,
              QStringList({"Er zijn geen spelers met bankgegevens, of niemand hoeft nog te betalen."}));
    EXPECT_TRUE(Chooser->Requests.isEmpty());
}

TEST_F(ClieOpPropertiesTest, IbansAndFailingAccountsAreNoDebits)
{
    // An IBAN is no national account number, "0" is none, and an account that fails the check collects nothing.
    P1->FBankAccount = QStringLiteral("NL91ABNA0417164300");
    // Together with the account P3 has from SetUp, all three kinds of unusable account are
    // present: an IBAN, a zero and a number that fails the eleven test. Since money is still owed,
    // the message differs from the one for nobody owing.
    P2->FBankAccount = QStringLiteral("0");
    TfrmClieOpProperties dialog;
    FillOrganiser(dialog);
    Press(dialog, "btnSave");
    EXPECT_EQ(Prompts->Messages, QStringList({"Er zijn geen spelers met bankgegevens die een betaling moeten doen."}));
    EXPECT_TRUE(Chooser->Requests.isEmpty());
}

TEST_F(ClieOpPropertiesTest, TakesTheNationalAccountsTheSepaDialogRefuses)
{
    {
        // The SEPA dialog lives in its own scope, so it is gone, with its settings stored, before
        // the ClieOp dialog reads them.
        TfrmSEPAProperties sepa;
        sepa.edtAccountName->setText(QStringLiteral("T.C. Groen & Wit"));
        Press(sepa, "btnSave");
        EXPECT_EQ(Prompts->Messages,
                  QStringList({"Er zijn geen spelers met bankgegevens die een betaling moeten doen."}));
    }
    Prompts->Messages.clear();
    TfrmClieOpProperties dialog;
    FillOrganiser(dialog);
    // Chosen without an extension; the dialog adds .cli, which is why the records are read from
    // that name.
    const QString file = InDir("Clieop03");
    Chooser->Answers.push_back(file);
    Press(dialog, "btnSave");
    const QStringList records = Records(file + QStringLiteral(".cli"));
    ASSERT_FALSE(records.isEmpty());
    for (const QString& record : records)
        EXPECT_EQ(record.length(), 50) << record.toStdString();
    QStringList debits;
    for (const QString& record : records)
        if (record.startsWith(QLatin1String("0100")))
            debits << record.mid(5, 36);
    // The ten-digit account above 2147483647 is written whole, the organiser's as well.
    EXPECT_EQ(debits, QStringList({"1001"
                                   "000000001000"
                                   "9876543210"
                                   "3456789017",
                                   "1001"
                                   "000000001250"
                                   "0417164300"
                                   "3456789017"}));
    // Records are padded with blanks to 50 characters, so the expected text is padded the same way
    // before the whole record is compared.
    EXPECT_TRUE(records.contains(QStringLiteral("0113BAmsterdam").leftJustified(50)));
    EXPECT_TRUE(records.contains(QStringLiteral("0150A1234567P1").leftJustified(50)));
    EXPECT_TRUE(records.contains(
        (QStringLiteral("0160A") + P1->InitialName() + QStringLiteral(" Open 2026")).leftJustified(50)));
    EXPECT_TRUE(records.contains(QStringLiteral("0010B1034567890170001EUR").leftJustified(50)));
    // The date is written as day, month and two-digit year: 16 December 2026 becomes 161226. The
    // parts add up to the record length: 5 + 1 + 6 + 35 + 3 = 50.
    EXPECT_TRUE(records.contains(QStringLiteral("0030B"
                                                "1"
                                                "161226") +
                                 QStringLiteral("T.C. Groen & Wit").leftJustified(35) + QStringLiteral("P  ")));
    // The hash total: both payers and twice the organiser's account, the last ten digits.
    // 9876543210 + 417164300 + 2 x 3456789017 = 17207285544: the last ten digits.
    EXPECT_TRUE(records.contains(QStringLiteral("9990A"
                                                "000000000000002250"
                                                "7207285544"
                                                "0000002")
                                     .leftJustified(50)));
    // The player whose account fails the check is named; the others paid exactly what they owed.
    EXPECT_EQ(Prompts->Messages.value(1),
              "De volgende spelers hebben geen geldig rekeningnummer en zijn niet opgenomen "
              "in het bestand:\r-Cleo Clark\r\n");
    // Raw amounts have four decimals: 100000 is 10.00, the same as the 1000 cents in the file, and
    // 125000 is 12.50.
    EXPECT_EQ(Paid(P1, KClieOpPaymentType), std::vector<Currency>({Currency::FromRaw(100000)}));
    EXPECT_EQ(Paid(P2, KClieOpPaymentType), std::vector<Currency>({Currency::FromRaw(125000)}));
    EXPECT_TRUE(P3->FPayments->IsEmpty());
}

TEST_F(ClieOpPropertiesTest, AnOrganiserAccountAboveTheIntegerRangeIsTaken)
{
    TfrmClieOpProperties dialog;
    FillOrganiser(dialog);
    // Ten nines pass the eleven test (9 * 55 = 495 = 45 * 11) and are the largest number ten
    // digits can hold, above the unsigned 32-bit range too.
    dialog.edtAccount->setText(QStringLiteral("9999999999"));
    Chooser->Answers.push_back(InDir("big.cli"));
    // Answers the question whether to mark the fees as paid with no: the file is written all the
    // same, but P1 gets no payment.
    Prompts->Answers.push_back(mrNo);
    Press(dialog, "btnSave");
    const QStringList records = Records(InDir("big.cli"));
    EXPECT_TRUE(records.contains(QStringLiteral("0010B1099999999990001EUR").leftJustified(50)));
    EXPECT_TRUE(P1->FPayments->IsEmpty());
}

TEST_F(ClieOpPropertiesTest, AnAccountThatIsNoNumberIsLeftOutUnlisted)
{
    // An IBAN is passed over without a word, unlike P3's failing number in the earlier test, which
    // was listed by name. P3 gets a good account here so that there would be nobody to list.
    P2->FBankAccount = QStringLiteral("NL91ABNA0417164300");
    P3->FBankAccount = QStringLiteral("417164300");
    TfrmClieOpProperties dialog;
    FillOrganiser(dialog);
    Chooser->Answers.push_back(InDir("x.cli"));
    Press(dialog, "btnSave");
    EXPECT_EQ(Prompts->Messages, QStringList({"Wilt u bij de spelers meteen het inschrijfgeld als betaald markeren?"}));
    EXPECT_TRUE(P2->FPayments->IsEmpty());
    // 72500 is 7.25. No answer is queued for the question, and the payment is recorded, so the
    // default of the prompts counts as yes.
    EXPECT_EQ(Paid(P3, KClieOpPaymentType), std::vector<Currency>({Currency::FromRaw(72500)}));
}

TEST_F(ClieOpPropertiesTest, AFileThatCannotBeWrittenRecordsNoPayment)
{
    TfrmClieOpProperties dialog;
    FillOrganiser(dialog);
    // The folder does not exist, so the file cannot be opened for writing.
    const QString file = InDir("missing-folder/x.cli");
    Chooser->Answers.push_back(file);
    Press(dialog, "btnSave");
    // The question is answered before the file is written, so the error is the second message.
    // Payments must wait until the write has succeeded, or players would be marked as paid without
    // a debit in any file.
    ASSERT_EQ(Prompts->Messages.size(), 2);
    EXPECT_TRUE(Prompts->Messages[1].startsWith("Het bestand kon niet worden opgeslagen: "));
    EXPECT_FALSE(QFile::exists(file));
    for (TPlayer* p : {P1, P2, P3})
        EXPECT_TRUE(p->FPayments->IsEmpty());
}

TEST_F(ClieOpPropertiesTest, ResetRemovesTheClieOpPaymentsOnly)
{
    // P1 has one payment of each type, which shows that Reset goes by the type of the payment and
    // not by the player.
    for (auto [player, type] :
         {std::pair{P1, KSepaPaymentType}, std::pair{P1, KClieOpPaymentType}, std::pair{P3, KClieOpPaymentType}}) {
        TPayment* payment = T->Payments->Add();
        // SetPlayer links the payment to the player, so that it is also found in the player's own
        // list, which is checked below.
        payment->SetPlayer(player);
        payment->FPaymentType = type;
        payment->FAmount = Currency(1);
    }
    TfrmClieOpProperties dialog;
    Press(dialog, "btnReset");
    // One of the three is left: the SEPA payment of P1. The player's list is checked as well,
    // because a removed payment must disappear from there too.
    EXPECT_EQ(T->Payments->Count(), 1);
    EXPECT_EQ(Paid(P1, KSepaPaymentType).size(), 1u);
    EXPECT_TRUE(P3->FPayments->IsEmpty());
}
