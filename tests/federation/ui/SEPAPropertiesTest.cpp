// "SEPA Incasso": the players who owe with bank details, the checks in order with the focus on the field, the
// file written before any payment is recorded, the payments of exactly the amounts collected, and the reset
// of the SEPA payments only.
#include "federation/ui/SEPAProperties.h"
#include "federation/OrvaneSEPA.h"
#include "federation/ui/ClieOpProperties.h"
#include "foundation/SimpleXML.h"
#include "tests/federation/ui/SEPACollectionFixture.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// Payment type that a SEPA run records and that its reset removes. The tests pass it to Paid() to
// pick these payments out of everything a player has paid.
constexpr int KSepaPayment = 12;
// A second type of collection payment, which the SEPA reset has to leave alone.
constexpr int KClieOpPayment = 5;

class SEPAPropertiesTest : public CollectionDialogTest {
  protected:
    // The organiser's account as a bank accepts it.
    static void FillOrganiser(TfrmSEPAProperties& dialog)
    {
        // These four values pass the dialog's checks together. The batch name and processing date
        // are left as the dialog fills them at creation, so after this call a refusal can come
        // only from the players or from what a test changes itself.
        dialog.edtAccountName->setText(QStringLiteral("T.C. Groen & Wit"));
        dialog.edtAccountIBAN->setText(QStringLiteral("NL20INGB0001234567"));
        dialog.edtAccountBIC->setText(QStringLiteral("INGBNL2A"));
        dialog.edtIncassantID->setText(QStringLiteral("NL00ZZZ123456780000"));
    }

    // The debits of a written file: the text of the element below each DrctDbtTxInf.
    static QStringList Debits(const QString& fileName, const char* path)
    {
        // Reads the file back through the XML parser, so the tests depend on its elements and not
        // on its layout. The path is relative to the debit and separates levels with a backslash,
        // as in "DbtrAcct\Id\IBAN". The result has one text per debit in file order, so comparing
        // it with a list also checks the number and order of the debits.
        TSimpleXML xml;
        xml.LoadFromFile(fileName);
        TXMLNodeList debits;
        xml.FindNodeName(QStringLiteral("DrctDbtTxInf"), debits);
        QStringList texts;
        for (const TXMLNode* debit : debits)
            texts << debit->NodeAsString(QLatin1String(path));
        return texts;
    }
};

} // namespace

TEST_F(SEPAPropertiesTest, TheDialogAtCreation)
{
    // The settings must be written before the dialog is constructed, because the constructor is
    // where they are read. Bank and SepaType are zero-based list positions: 2 selects "Van
    // Lanschot" and 1 selects the FRST status.
    WriteSettingInteger(QStringLiteral("Bank"), 2);
    WriteSettingString(QStringLiteral("AccountName"), QStringLiteral("T.C. Groen & Wit"));
    WriteSettingString(QStringLiteral("AccountIBAN"), QStringLiteral("NL20INGB0001234567"));
    WriteSettingString(QStringLiteral("AccountBIC"), QStringLiteral("INGBNL2A"));
    WriteSettingString(QStringLiteral("IncassantID"), QStringLiteral("NL00ZZZ123456780000"));
    WriteSettingInteger(QStringLiteral("SepaType"), 1);
    TfrmSEPAProperties dialog;
    EXPECT_EQ(dialog.objectName(), "frmSEPAProperties");
    EXPECT_EQ(dialog.windowTitle(), "SEPA Incasso");
    EXPECT_EQ(dialog.PageControl1->currentIndex(), 0);
    QStringList banks, statuses;
    for (int i = 0; i < dialog.cbBank->count(); ++i)
        banks << dialog.cbBank->itemText(i);
    for (int i = 0; i < dialog.cbStatus->count(); ++i)
        statuses << dialog.cbStatus->itemText(i);
    EXPECT_EQ(banks, QStringList({"Overig", "ABN AMRO", "Van Lanschot", "Regiobank"}));
    EXPECT_EQ(statuses, QStringList({"Eenmalig (OOFF)", "Doorlopend (eerste - FRST)", "Doorlopend (vervolg - RCUR)"}));
    EXPECT_EQ(dialog.cbBank->currentIndex(), 2);
    EXPECT_EQ(dialog.cbStatus->currentIndex(), 1);
    EXPECT_EQ(Text(dialog, "edtAccountName"), "T.C. Groen & Wit");
    EXPECT_EQ(Text(dialog, "edtAccountIBAN"), "NL20INGB0001234567");
    EXPECT_EQ(Text(dialog, "edtAccountBIC"), "INGBNL2A");
    EXPECT_EQ(Text(dialog, "edtIncassantID"), "NL00ZZZ123456780000");
    // The batch name is not among the settings written above; it comes from the tournament name
    // set by the fixture.
    EXPECT_EQ(Text(dialog, "edtBatchName"), "Open 2026");
    EXPECT_EQ(dialog.edtBatchName->maxLength(), 32);
    // The scripted clock stands at 15 December 2026, so the proposed date is five days ahead and
    // already passes the check for a date in the future.
    EXPECT_EQ(dialog.dtpProcessingDate->date(), QDate(2026, 12, 20));
    // The four players each owe something, but the fourth has no bank account. That is why the
    // first number is 4 while the second number, and the length of PlayerList, is 3.
    EXPECT_EQ(dialog.lblInfo->text(),
              "4 spelers hebben nog niet betaald, daarvan hebben 3 spelers bankgegevens ingevuld.");
    EXPECT_EQ(dialog.PlayerList.Count(), 3);
    EXPECT_EQ(dialog.btnReset->text(), "Reset Betaling");
    EXPECT_EQ(dialog.btnSave->text(), "Opslaan");
    EXPECT_EQ(dialog.btnClose->text(), "Sluiten");
    EXPECT_TRUE(dialog.btnSave->isDefault());
    // Inside a Qt dialog a push button is auto-default unless told otherwise, and would then react
    // to Enter when it has the focus. Switching that off keeps Enter from starting the removal of
    // payments.
    EXPECT_FALSE(dialog.btnReset->autoDefault());
    EXPECT_EQ(dialog.findChild<QGroupBox*>("gbBatch")->title(), "Batch");
    EXPECT_EQ(LabelOf(dialog, dialog.cbBank), "Bank:");
    EXPECT_EQ(LabelOf(dialog, dialog.edtAccountName), "Rekeninghouder:");
    EXPECT_EQ(LabelOf(dialog, dialog.edtAccountIBAN), "IBAN Rekening nr:");
    EXPECT_EQ(LabelOf(dialog, dialog.edtAccountBIC), "BIC Rekening nr:");
    EXPECT_EQ(LabelOf(dialog, dialog.edtIncassantID), "Incassant ID:");
    EXPECT_EQ(LabelOf(dialog, dialog.edtBatchName), "Naam:");
    EXPECT_EQ(LabelOf(dialog, dialog.dtpProcessingDate), "Verwerkingsdatum:");
    EXPECT_EQ(LabelOf(dialog, dialog.cbStatus), "Status:");
    // Codes are capitals whatever is typed.
    dialog.edtAccountBIC->setText(QStringLiteral("ingbnl2a"));
    EXPECT_EQ(Text(dialog, "edtAccountBIC"), "INGBNL2A");
}

TEST_F(SEPAPropertiesTest, StoredChoicesOutsideTheListsLeaveTheBoxesEmpty)
{
    // The bank list has positions 0 to 3 and the status list 0 to 2, so 7 is past the end and -3
    // is before the start. Both must end as -1, meaning no selection, and not be clamped to the
    // nearest entry.
    WriteSettingInteger(QStringLiteral("Bank"), 7);
    WriteSettingInteger(QStringLiteral("SepaType"), -3);
    TfrmSEPAProperties dialog;
    EXPECT_EQ(dialog.cbBank->currentIndex(), -1);
    EXPECT_EQ(dialog.cbStatus->currentIndex(), -1);
}

TEST_F(SEPAPropertiesTest, SettingsAreStoredAtTheEndAndTheAccountHolderIsShared)
{
    {
        // The inner block is there for its closing brace: destroying the dialog is what stores the
        // settings, so the values can be read back only after it.
        TfrmSEPAProperties dialog;
        FillOrganiser(dialog);
        dialog.cbBank->setCurrentIndex(3);
        dialog.cbStatus->setCurrentIndex(2);
        // Nothing is written while the dialog is open.
        EXPECT_EQ(ReadSettingString(QStringLiteral("AccountName"), QStringLiteral("none")), "none");
    }
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Bank"), -1), 3);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("SepaType"), -1), 2);
    EXPECT_EQ(ReadSettingString(QStringLiteral("AccountIBAN"), QString()), "NL20INGB0001234567");
    EXPECT_EQ(ReadSettingString(QStringLiteral("AccountBIC"), QString()), "INGBNL2A");
    EXPECT_EQ(ReadSettingString(QStringLiteral("IncassantID"), QString()), "NL00ZZZ123456780000");
    // The other collection dialog is created after the first one is gone and picks up the account
    // holder stored by it, so renaming or moving that setting affects both dialogs.
    TfrmClieOpProperties clieop;
    EXPECT_EQ(clieop.edtCompanyName->text(), "T.C. Groen & Wit");
}

TEST_F(SEPAPropertiesTest, NobodyOwingIsToldFirst)
{
    // A discount equal to the fee of 20.00 leaves 20 - 20 = 0 due. The bank details stay in place,
    // so it is the amount and not a lacking account that empties the list.
    for (TPlayer* p : {P1, P2, P3, P4})
        p->FDiscount = Currency(20);
    TfrmSEPAProperties dialog;
    FillOrganiser(dialog);
    EXPECT_EQ(dialog.lblInfo->text(),
              "0 spelers hebben nog niet betaald, daarvan hebben 0 spelers bankgegevens ingevuld.");
    Press(dialog, "btnSave");
    EXPECT_EQ(Prompts->Messages,
              QStringList({"Er zijn geen spelers met bankgegevens, of niemand hoeft nog te betalen."}));
    EXPECT_EQ(Prompts->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtError}));
    // The refusal must come before a file name is asked for; an empty request list shows that the
    // run stopped there.
    EXPECT_TRUE(Chooser->Requests.isEmpty());
}

TEST_F(SEPAPropertiesTest, NationalAccountsAloneAreNoDebits)
{
    // These accounts are filled in but are not IBANs. The players therefore still count as having
    // bank details, and the message differs from the one for an empty list: the run gets past that
    // check and then finds no debit it can make.
    P1->FBankAccount = QStringLiteral("417164300");
    P2->FBankAccount = QStringLiteral("9876543210");
    P3->FBankAccount = QStringLiteral("1234567");
    TfrmSEPAProperties dialog;
    FillOrganiser(dialog);
    Press(dialog, "btnSave");
    EXPECT_EQ(Prompts->Messages, QStringList({"Er zijn geen spelers met bankgegevens die een betaling moeten doen."}));
    EXPECT_TRUE(Chooser->Requests.isEmpty());
}

TEST_F(SEPAPropertiesTest, TheChecksComeInOrderWithTheFocusOnTheField)
{
    TfrmSEPAProperties dialog;
    dialog.show();
    // The last two fields are spoiled in advance, with an empty batch name and today as the date.
    // Otherwise their proposed values would pass and the final checks would never refuse.
    dialog.edtBatchName->clear();
    ProcessOn(dialog, QDate(2026, 12, 15));
    // One refusal: Before changes the dialog, Message is the text then expected, and Field is the
    // widget that must receive the focus.
    struct Step {
        std::function<void()> Before;
        const char* Message;
        QWidget* Field;
    };
    // The steps build on each other, since they share one dialog and a corrected field stays
    // corrected. Their order is therefore the order of the checks and cannot be shuffled. Wrong
    // values are near misses: the IBAN ends in 8 instead of 7, the BIC has 7 characters instead of
    // 8, and the incassant ID has 18 instead of 19. The IBAN with spaces around it is accepted, as
    // the next complaint is about the BIC.
    const Step steps[] = {
        {[] {}, "Er is geen bedrijfsnaam opgegeven.", dialog.edtAccountName},
        {[&] { dialog.edtAccountName->setText(QStringLiteral("  ")); }, "Er is geen bedrijfsnaam opgegeven.",
         dialog.edtAccountName},
        {[&] { dialog.edtAccountName->setText(QStringLiteral("T.C. Groen & Wit")); },
         "Er is geen geldig IBAN rekeningnummer opgegeven.", dialog.edtAccountIBAN},
        {[&] { dialog.edtAccountIBAN->setText(QStringLiteral("NL20INGB0001234568")); },
         "Er is geen geldig IBAN rekeningnummer opgegeven.", dialog.edtAccountIBAN},
        {[&] { dialog.edtAccountIBAN->setText(QStringLiteral(" NL20INGB0001234567 ")); },
         "Er is geen BIC code opgegeven.", dialog.edtAccountBIC},
        {[&] { dialog.edtAccountBIC->setText(QStringLiteral("INGBNL2")); }, "Er is geen geldige BIC code opgegeven.",
         dialog.edtAccountBIC},
        {[&] { dialog.edtAccountBIC->setText(QStringLiteral("INGBNL2A")); },
         "Er is geen incassant-ID opgegeven.\r\nUw incassant-ID staat vermeld in uw incasso-contract met de bank ",
         dialog.edtIncassantID},
        {[&] { dialog.edtIncassantID->setText(QStringLiteral("NL00ZZZ12345678000")); },
         "Er is geen geldig incassant-ID opgegeven.", dialog.edtIncassantID},
        {[&] { dialog.edtIncassantID->setText(QStringLiteral("NL00ZZZ123456780000")); },
         "Er is geen batch naam opgegeven.", dialog.edtBatchName},
        {[&] { dialog.edtBatchName->setText(QStringLiteral("Open 2026")); },
         "De verwerkingsdatum moet in de toekomst liggen.", dialog.dtpProcessingDate},
        {[&] { ProcessOn(dialog, QDate(2026, 12, 1)); }, "De verwerkingsdatum moet in de toekomst liggen.",
         dialog.dtpProcessingDate},
    };
    for (const Step& step : steps) {
        step.Before();
        // The prompter keeps collecting, so both lists are emptied to compare just the prompt of
        // this step.
        Prompts->Messages.clear();
        Prompts->Types.clear();
        dialog.btnClose->setFocus(); // the focus moves only with a refusal
        Press(dialog, "btnSave");
        EXPECT_EQ(Prompts->Messages, QStringList({QString::fromLatin1(step.Message)})) << step.Message;
        EXPECT_EQ(Prompts->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtError})) << step.Message;
        EXPECT_EQ(dialog.focusWidget(), step.Field) << step.Message;
        EXPECT_TRUE(Chooser->Requests.isEmpty()) << step.Message;
    }
    // Tomorrow passes: the save dialog is asked next; cancelling it ends the run without a question.
    ProcessOn(dialog, QDate(2026, 12, 16));
    Prompts->Messages.clear();
    Press(dialog, "btnSave");
    ASSERT_EQ(Chooser->Requests.size(), 1);
    EXPECT_EQ(Chooser->Requests[0].Kind, "save");
    // The proposed file name takes its date from the clock, the 15th, and not from the processing
    // date, which is the 16th here.
    EXPECT_EQ(Chooser->Requests[0].Start, "SEPA 20261215");
    EXPECT_EQ(Chooser->Requests[0].Filter, "SEPA bestanden (*.XML)");
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_TRUE(Paid(P1, KSepaPayment).empty());
}

TEST_F(SEPAPropertiesTest, YesWritesTheFileThenOnePaymentPerDebitOfTheAmountDue)
{
    // This gives the fourth player bank details with an IBAN that fails its check digits. He is
    // now in the list of players who owe, but must be left out of the file and reported by name.
    P4->FBankAccount = QStringLiteral("NL91ABNA0417164301"); // a check digit off
    P4->FBankAccountName = QStringLiteral("D. Dunn");
    TfrmSEPAProperties dialog;
    FillOrganiser(dialog);
    // The chosen name has no extension; the dialog adds ".XML" before writing, so the test looks
    // for the file under the longer name.
    const QString file = InDir("SEPA 20261215");
    Chooser->Answers.push_back(file);
    // No answer is queued for the question about marking the fee as paid, and the run then goes on
    // as for Yes. The test for No queues mrNo explicitly.
    Press(dialog, "btnSave");
    const QString written = file + QStringLiteral(".XML");
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_EQ(Prompts->Messages,
              QStringList({"Wilt u bij de spelers meteen het inschrijfgeld als betaald markeren?",
                           "De volgende spelers hebben geen geldig rekeningnummer en zijn niet opgenomen in het "
                           "bestand:\r-Dora Dunn\r\n"}));
    EXPECT_EQ(Prompts->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtConfirmation, TMsgDlgType::mtInformation}));

    // The amounts are what remains after the discount. A raw Currency value counts
    // ten-thousandths, so 125000 is 12.50, and the second player's discount is 20.00 - 12.50 =
    // 7.50.
    EXPECT_EQ(Debits(written, "InstdAmt"), QStringList({"10.00", "12.50", "7.25"}));
    EXPECT_EQ(Debits(written, "DbtrAcct\\Id\\IBAN"),
              QStringList({"NL91ABNA0417164300", "DE89370400440532013000", "GB82WEST12345698765432"}));
    // The mandate is "M", the player's ID, a dash and the UniCode setting. It holds no date, so a
    // later run for the same player and setting gives the same mandate.
    EXPECT_EQ(Debits(written, "DrctDbtTx\\MndtRltdInf\\MndtId"),
              QStringList({"M1-ABCDEFGH", "M2-ABCDEFGH", "M3-ABCDEFGH"}));
    // Unlike the mandate, this reference carries the time of the run: 14:30:05 on 15 December 2026
    // becomes 20261215143005. The player's ID in front keeps the debits of one run apart.
    EXPECT_EQ(Debits(written, "PmtId\\EndToEndId"),
              QStringList({"P1-20261215143005", "P2-20261215143005", "P3-20261215143005"}));
    EXPECT_EQ(Debits(written, "RmtInf\\Ustrd").value(0),
              SepaText(QStringLiteral("1") + P1->InitialName() + QStringLiteral(" Open 2026")));
    EXPECT_EQ(Debits(written, "Dbtr\\Nm"), QStringList({"A. Ames", "B. Baker", "C. Clark"}));

    // Each collected player has exactly one payment of the SEPA type, equal to the debit in the
    // file. The player left out of the file gets none, even though the question was answered with
    // Yes.
    EXPECT_EQ(Paid(P1, KSepaPayment), std::vector<Currency>({Currency::FromRaw(100000)}));
    EXPECT_EQ(Paid(P2, KSepaPayment), std::vector<Currency>({Currency::FromRaw(125000)}));
    EXPECT_EQ(Paid(P3, KSepaPayment), std::vector<Currency>({Currency::FromRaw(72500)}));
    EXPECT_TRUE(P4->FPayments->IsEmpty());
    // For the first player the fee of 20.00 less 10.00 discount and 10.00 paid leaves nothing, so
    // the new payment counts towards the amount due.
    for (TPlayer* p : {P1, P2, P3})
        EXPECT_EQ(p->AmountDue(), Currency()) << p->FName.toStdString();
    // Comparing for equality works because the fixture holds the clock still; with a running clock
    // the two moments could differ.
    EXPECT_EQ(P1->FPayments->GetPayment(0)->FPaymentDate, Now());
}

TEST_F(SEPAPropertiesTest, NoWritesTheFileAndRecordsNothing)
{
    TfrmSEPAProperties dialog;
    FillOrganiser(dialog);
    // This name already ends in ".XML", and the file is expected under just that name, so the
    // extension must not be added twice.
    Chooser->Answers.push_back(InDir("incasso.XML"));
    Prompts->Answers.push_back(mrNo);
    Press(dialog, "btnSave");
    // Answering No affects the bookkeeping and not the file, which still holds the three debits.
    EXPECT_EQ(Debits(InDir("incasso.XML"), "InstdAmt"), QStringList({"10.00", "12.50", "7.25"}));
    for (TPlayer* p : {P1, P2, P3})
        EXPECT_TRUE(p->FPayments->IsEmpty());
}

TEST_F(SEPAPropertiesTest, AFileThatCannotBeWrittenRecordsNoPayment)
{
    TfrmSEPAProperties dialog;
    FillOrganiser(dialog);
    // The folder does not exist, so opening the file for writing fails.
    const QString file = InDir("missing-folder/incasso.XML");
    Chooser->Answers.push_back(file);
    Press(dialog, "btnSave");
    // The first message is the question about marking the fee as paid and the second reports the
    // failure. The question thus comes before the write, while the payments are recorded after it
    // succeeds. Recording them earlier would mark players as paid without a file to collect from.
    ASSERT_EQ(Prompts->Messages.size(), 2);
    EXPECT_TRUE(Prompts->Messages[1].startsWith("Het bestand kon niet worden opgeslagen: "))
        << Prompts->Messages[1].toStdString();
    EXPECT_TRUE(Prompts->Messages[1].contains(file));
    EXPECT_EQ(Prompts->Types[1], TMsgDlgType::mtError);
    EXPECT_FALSE(QFile::exists(file));
    for (TPlayer* p : {P1, P2, P3})
        EXPECT_TRUE(p->FPayments->IsEmpty()) << p->FName.toStdString();
}

TEST_F(SEPAPropertiesTest, ResetRemovesTheSepaPaymentsOnly)
{
    // The first player gets two payment types, so the reset has to choose by type and not by
    // player. The fourth has a payment that no collection made.
    for (auto [player, type] :
         {std::pair{P1, KSepaPayment}, std::pair{P1, KClieOpPayment}, std::pair{P2, KSepaPayment}, std::pair{P4, 1}}) {
        TPayment* payment = T->Payments->Add();
        payment->SetPlayer(player);
        payment->FPaymentType = type;
        payment->FAmount = Currency(1);
    }
    TfrmSEPAProperties dialog;
    // The payments of 1.00 are too small to settle a debt: the first player still owes 10.00 - 2 x
    // 1.00 = 8.00. The counts therefore stay at 4 and 3.
    EXPECT_EQ(dialog.lblInfo->text(),
              "4 spelers hebben nog niet betaald, daarvan hebben 3 spelers bankgegevens ingevuld.");
    // No keeps everything.
    Prompts->Answers.push_back(mrNo);
    Press(dialog, "btnReset");
    EXPECT_EQ(Prompts->Messages, QStringList({"LET OP!\rU gaat nu bij alle spelers de incasso-betalingen "
                                              "verwijderen.\rWeet u zeker dat u dit wilt doen?"}));
    EXPECT_EQ(T->Payments->Count(), 4);
    // With no answer queued the confirmation counts as Yes, so this press does remove payments.
    // The two of the SEPA type go and 4 - 2 = 2 remain.
    Press(dialog, "btnReset");
    EXPECT_EQ(T->Payments->Count(), 2);
    EXPECT_TRUE(Paid(P1, KSepaPayment).empty());
    EXPECT_EQ(Paid(P1, KClieOpPayment).size(), 1u);
    EXPECT_TRUE(Paid(P2, KSepaPayment).empty());
    EXPECT_EQ(P4->FPayments->Count(), 1);
}

TEST_F(SEPAPropertiesTest, ResetRebuildsTheListOfPlayersWhoOwe)
{
    TfrmSEPAProperties dialog;
    FillOrganiser(dialog);
    Chooser->Answers.push_back(InDir("incasso.XML"));
    Press(dialog, "btnSave");
    EXPECT_EQ(Paid(P1, KSepaPayment).size(), 1u);
    // The list stands until a reset: a second run finds nobody in it owing any more.
    EXPECT_EQ(dialog.PlayerList.Count(), 3);
    Prompts->Messages.clear();
    // PlayerList still holds three players, but their amounts due are now zero. The amount is
    // looked at again at every save, which keeps a second press from collecting the same fee
    // twice. The file chooser stays at one request, so no second file is offered.
    Press(dialog, "btnSave");
    EXPECT_EQ(Prompts->Messages, QStringList({"Er zijn geen spelers met bankgegevens die een betaling moeten doen."}));
    EXPECT_EQ(Chooser->Requests.size(), 1);
    // Removing the three SEPA payments makes those fees due again, and the label is refreshed to
    // match. Without the reset the players could not be collected from in this dialog.
    Press(dialog, "btnReset");
    EXPECT_EQ(dialog.PlayerList.Count(), 3);
    EXPECT_EQ(dialog.lblInfo->text(),
              "4 spelers hebben nog niet betaald, daarvan hebben 3 spelers bankgegevens ingevuld.");
}
