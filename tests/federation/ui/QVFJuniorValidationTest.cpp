// The federation's player validation against the loopback federation service, on players and entries imported
// into a copy of the empty tournament file: who is sent, what a matched record writes into its player and what
// it leaves alone, the unmatched players, the two calls of the professional edition and the failures.
#include "federation/ui/QVFJuniorValidation.h"

#include "federation/ui/ImportQVFExcel.h"
#include "foundation/Helpers.h"
#include "tests/federation/ui/QVFServiceFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace qvf_fixture;

namespace {

// The box text up to the names; tests append each expected player as "Given2 Family2". The
// comparison is exact, so the curly apostrophe and every \r\n count.
const QString kUnmatched = QStringLiteral(
    "A number of players were not matched to QVF records.\r\nFor each unmatched player please check the Player’s "
    "Name, Date of Birth, Nationality and QVFID, then revalidate.\r\n\r\nAny remaining unmatched players must not "
    "be accepted into the draw and make sure you transfer them to the Exclude list in the roster.\r\n\r\n");

// A test imports players, changes them as its case needs, sets the service's answer where it
// expects a call, then makes the dialog and clicks Next. The click runs the handler before it
// returns, so messages, requests and player fields can be read on the next line.
class QVFJuniorValidationTest : public QVFServiceTest {
  protected:
    // Players P1 to P<count> (gender by the list, men by default) with an entry each in the events of their
    // gender; the players named as excluded withdrew online and stand in the exclude list.
    void ImportPlayers(int count, QList<int> genders = {}, QStringList excluded = {})
    {
        auto package = NewPackage();
        TContract& t = AddTournament(*package, 5);
        AddSheet(t, {.PlayerTypeId = 1, .AgeCategoryId = 6});
        AddSheet(t, {.PlayerTypeId = 2, .AgeCategoryId = 6});
        TContract& men = AddEntryList(t, 1, 1, 6);
        TContract& women = AddEntryList(t, 1, 2, 6);
        for (int i = 1; i <= count; ++i) {
            const QString id = QStringLiteral("P%1").arg(i);
            // The list counts from 0 and the players from 1; a player past the end of the list
            // gets 1. With {1, 2, 1}, P2 reads index 1 and becomes a woman.
            const int gender = genders.value(i - 1, 1);
            AddPlayer(*package, id, QStringLiteral("Family%1").arg(i), QStringLiteral("Given%1").arg(i), gender);
            TEntrySpec spec{.PlayerIds = {id}};
            if (excluded.contains(id))
                spec.WithdrawalCode = QStringLiteral("PFLWMD");
            // Any gender but 2 lands in the men's list, so tests that need a player of neither
            // gender import a man and change FGender afterwards.
            AddEntry(gender == 2 ? women : men, i, spec);
        }
        FImport.ImportTournament(*package, 4);
        FImport.InitQVFEntries(*package);
        for (int i = 1; i <= count; ++i) {
            // A fatal assertion leaves only this helper, not the test that called it, so a test
            // still runs on after a failed import.
            ASSERT_NE(Player(i), nullptr) << i << " of " << FTournament.Players->Count();
            // The member ID is what the request carries and what a record is matched by; P1 has
            // Q1, P2 has Q2.
            Player(i)->SetMemberID(QStringLiteral("Q%1").arg(i));
        }
        // Two different IDs let the request bodies show which tournament a call was made for: the
        // men's also serves the single call for everybody, the women's appears in the professional
        // edition's second call.
        FTournament.MensInformation->FTournamentID = QStringLiteral("S-123");
        FTournament.WomensInformation->FTournamentID = QStringLiteral("W-7");
    }
    // Finds a player by the imported ID. A matched record overwrites that ID, after which P1 is no
    // longer found here, so tests that match a player keep the pointer from before the click.
    TPlayer* Player(int i) const { return FTournament.Players->ItemByForeignID(QStringLiteral("P%1").arg(i)); }

    // Sets nothing but the membership ID, so whatever a test does not add is missing from the
    // record. The returned reference belongs to the reply and must not outlive it.
    static TContract& AddRecord(TContract& reply, const QString& member)
    {
        TContract& r = reply.AddItem("Players");
        r.SetString("MembershipId", member);
        return r;
    }
    void AnswerVerify(const TContract& reply) { Answer("VerifyPlayers", reply); }

    std::unique_ptr<TfrmQVFJuniorValidation> Dialog()
    {
        auto dialog = std::make_unique<TfrmQVFJuniorValidation>();
        dialog->edtUsername->setText(QStringLiteral("director"));
        dialog->edtPassword->setText(QStringLiteral("pw"));
        return dialog;
    }
    QStringList VerifyBodies() const
    {
        // Bodies stay in the order sent, so index 0 is the first call. The header value carries
        // its own quotation marks, which the comparison has to include.
        QStringList bodies;
        for (const TStandInRequest& request : Https->Requests())
            if (request.Header("SOAPAction") == "\"urn:VerifyPlayers\"")
                bodies << QString::fromUtf8(request.Body);
        return bodies;
    }
    // Flattens each row into one string, its cells joined by a bar. An empty last column shows as
    // a trailing bar.
    static QStringList Rows(const QTreeWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << row->text(c);
            // The player list says its state by an icon, so the first cell is replaced by the
            // image number. Other lists say it by colour, read from the first column and added as
            // an extra cell; "black" there means anything that is not red.
            if (list->objectName() == QLatin1String("lvPlayer"))
                cells[0] = QString::number(TfrmQVFJuniorValidation::RowImage(row));
            else
                cells << (row->foreground(0).color() == Qt::red ? QStringLiteral("red") : QStringLiteral("black"));
            rows << cells.join(u'|');
        }
        return rows;
    }
};

TEST_F(QVFJuniorValidationTest, AMatchedPlayerTakesTheFederationsRecordAndKeepsWhatItLeavesOut)
{
    // One player for each case: P1 gets a record, P2 is sent but gets none, P3 is excluded and P4
    // is already validated.
    ImportPlayers(4, {}, {QStringLiteral("P3")});
    Player(4)->FValidated = true;
    TPlayer* p1 = Player(1);
    const TDateTime birth = p1->FDateOfBirth;
    // With an empty date or country to begin with, the later checks that the player keeps them
    // could pass without proving anything.
    ASSERT_NE(birth, 0);
    ASSERT_NE(p1->FCountry, nullptr);
    const QString country = p1->FCountry->FCode;
    // The rows show the players as they were when listed.
    const QString listedName = p1->FormatName();

    auto reply = MakeContract(PlayerPlayStatusesDataContractType());
    // Lower case on purpose: the record must still match the player whose ID is Q1.
    TContract& r = AddRecord(*reply, QStringLiteral("q1"));
    r.SetString("PublicPlayerId", QStringLiteral("F-1"));
    r.SetString("FamilyName", QStringLiteral("Renamed"));
    r.SetString("GivenName", QStringLiteral("Given1"));
    r.SetString("NationalityCountryCode", QStringLiteral("NLD"));
    r.SetBoolean("MembershipRegistrationCompletedFlag", true);
    r.SetString("TournamentCommitment", QStringLiteral("S-999"));
    r.SetDecimal("MembershipFeesOutstanding", TXSDecimal{QStringLiteral("12.5")});
    r.SetDecimal("PreviousYearsFinesOutstanding", TXSDecimal{QStringLiteral("1.25")});
    // One digit more than the amount can hold, to pin down what happens to the fifth decimal.
    r.SetDecimal("MinimumPaymentRequired", TXSDecimal{QStringLiteral("3.12345")});
    r.SetBoolean("SuspendedFlag", true);
    r.SetBoolean("AgeEligibilityRulesBreachedFlag", true);
    AnswerVerify(*reply);

    auto dialog = Dialog();
    EXPECT_EQ(dialog->lblPageTitle->text(), QStringLiteral("Player Validation"));
    EXPECT_EQ(dialog->btnNext->text(), QStringLiteral("Finish"));
    EXPECT_EQ(dialog->edtPassword->echoMode(), QLineEdit::Password);
    dialog->btnNext->click();

    const QStringList bodies = VerifyBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_TRUE(bodies[0].contains(QStringLiteral("<svc:publicTournamentId>S-123</svc:publicTournamentId>")));
    EXPECT_TRUE(bodies[0].contains(QStringLiteral("<tm:PublicPlayerId>Q1</tm:PublicPlayerId>")));
    EXPECT_TRUE(bodies[0].contains(QStringLiteral("<tm:PublicPlayerId>Q2</tm:PublicPlayerId>")));
    EXPECT_FALSE(bodies[0].contains(QStringLiteral(">Q3<"))) << "his only entry is in the exclude list";
    EXPECT_FALSE(bodies[0].contains(QStringLiteral(">Q4<"))) << "he is validated already";

    // Image 107 marks the matched row and 109 the unmatched one. P3 and P4 are not listed at all,
    // and P1's row keeps the old name although the player has been renamed by now.
    EXPECT_EQ(Rows(dialog->lvPlayer),
              (QStringList{QStringLiteral("107|Q1|%1|%2|M|%3|").arg(listedName, country, DateToDisplayText(birth)),
                           QStringLiteral("109|Q2|%1|%2|M|%3|")
                               .arg(Player(2)->FormatName(), country, DateToDisplayText(Player(2)->FDateOfBirth))}));
    // An unmatched player brings up the box but does not hold the dialog back: the call succeeded,
    // so it moves on to the second page.
    EXPECT_EQ(Prompter->Messages, QStringList{kUnmatched + QStringLiteral("Given2 Family2")});
    EXPECT_EQ(dialog->ActivePage(), 1);
    EXPECT_EQ(dialog->lblPageTitle->text(), QStringLiteral("Wait"));
    EXPECT_EQ(dialog->btnNext->text(), QStringLiteral("Close"));
    EXPECT_FALSE(dialog->btnBack->isEnabled());

    EXPECT_EQ(p1->FForeignID, QStringLiteral("F-1"));
    EXPECT_EQ(p1->FName, QStringLiteral("Renamed"));
    EXPECT_TRUE(p1->FValidated);
    EXPECT_EQ(p1->FDateOfBirth, birth) << "a record without a birth date keeps the player's";
    EXPECT_EQ(p1->FGender, 1) << "a record without a gender keeps the player's";
    // Raw counts ten-thousandths, so 12.5 is 125000 and 1.25 is 12500. The record has no fines for
    // the current year, which leaves 0, and the total is 125000 + 12500 + 0 = 137500; the minimum
    // payment is not part of it. 3.12345 would be 31234.5 and comes out as 31234, not 31235.
    EXPECT_EQ(p1->FQVFIDFee.Raw(), 125000);
    EXPECT_EQ(p1->FHistoricFines.Raw(), 12500);
    EXPECT_EQ(p1->FCurrentYearFines.Raw(), 0);
    EXPECT_EQ(p1->FMinimumPayment.Raw(), 31234);
    EXPECT_EQ(p1->FTotalAmountDue.Raw(), 137500);
    EXPECT_TRUE(p1->FQVFIDObtained && p1->FMemberShipCompleted && p1->FSuspended && p1->FAgeFlag);
    EXPECT_FALSE(p1->FSanctioned);
    EXPECT_EQ(p1->FConcurrency, QStringLiteral("S-999"));
    EXPECT_FALSE(Player(2)->FValidated);

    // The comparison of the selected player: what differs is red; an unmatched player shows none.
    dialog->lvPlayer->setCurrentItem(dialog->lvPlayer->topLevelItem(0));
    // The left column is the player after the update, the right one the record, hence "Renamed" on
    // both sides. Gender and birth date are missing from the record, so their right cells are
    // empty and the rows red, even though the player kept his values.
    EXPECT_EQ(Rows(dialog->lvValidate),
              (QStringList{QStringLiteral("Renamed|Renamed|black"), QStringLiteral("Given1|Given1|black"),
                           QStringLiteral("%1|%1|black").arg(country), QStringLiteral("M||red"),
                           QStringLiteral("%1||red").arg(DateToDisplayText(birth))}));
    dialog->lvPlayer->setCurrentItem(dialog->lvPlayer->topLevelItem(1));
    EXPECT_EQ(dialog->lvValidate->topLevelItemCount(), 0);
    dialog->btnNext->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The dialog goes before the file is read again, and the saved player is then looked up afresh
    // instead of through p1.
    dialog.reset();

    // Saved: the file read again holds the validated player.
    Reload();
    const TPlayer* saved = FTournament.Players->ItemByForeignID(QStringLiteral("F-1"));
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->FValidated);
    EXPECT_EQ(saved->FName, QStringLiteral("Renamed"));
    EXPECT_EQ(saved->FDateOfBirth, birth);
    EXPECT_EQ(saved->FTotalAmountDue.Raw(), 137500);
}

TEST_F(QVFJuniorValidationTest, ARecordsBirthDateAndGenderAreTakenWhenItHasThem)
{
    ImportPlayers(1);
    // Taken before the click, because the record changes the foreign ID to F-1.
    TPlayer* player = Player(1);
    ASSERT_NE(player, nullptr);
    auto reply = MakeContract(PlayerPlayStatusesDataContractType());
    TContract& r = AddRecord(*reply, QStringLiteral("Q1"));
    r.SetString("PublicPlayerId", QStringLiteral("F-1"));
    r.SetDateTime("BirthDate", TXSDateTime{QStringLiteral("1971-02-03T00:00:00")});
    r.SetInt("GenderId", 2);
    r.SetString("NationalityCountryCode", QStringLiteral("XXZ"));
    AnswerVerify(*reply);
    auto dialog = Dialog();
    dialog->btnNext->click();
    EXPECT_EQ(player->FForeignID, QStringLiteral("F-1"));
    EXPECT_EQ(player->FDateOfBirth, EncodeDate(1971, 2, 3));
    EXPECT_EQ(player->FGender, 2);
    EXPECT_EQ(player->FCountry, nullptr) << "an ISO code the tournament does not know clears the country";
    // The record names no amounts, and missing ones count as zero.
    EXPECT_EQ(player->FTotalAmountDue.Raw(), 0);
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(u'|').toStdString();
}

TEST_F(QVFJuniorValidationTest, APlayerWithoutQVFIDStopsItBeforeAnythingIsSent)
{
    ImportPlayers(2);
    // P1 still has his ID; one player without is enough to stop the call for both.
    Player(2)->SetMemberID(QString());
    auto dialog = Dialog();
    dialog->btnNext->click();
    EXPECT_EQ(Prompter->Messages,
              QStringList{QStringLiteral("The following players have no QVFID. Please complete them before running the "
                                         "validation.\r\nGiven2 Family2")});
    EXPECT_TRUE(Https->Requests().empty());
    // Rejected is also the result of a dialog that was never closed, so this says no more than
    // that it was not accepted.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// A box of thousands of names would run off the screen with its OK button: it names the first twenty and
// counts the others.
TEST_F(QVFJuniorValidationTest, ManyPlayersWithoutQVFIDAreNamedUpToTwentyAndCounted)
{
    // Both sides of the limit: 20 players give 20 names and no count, 21 give 20 names and "1
    // more", 45 give 20 names and "25 more". The counting line is included in Lines.
    const struct {
        int Missing;
        int Lines; // lines of the box after its first
        const char* Last;
    } cases[] = {{20, 20, "Given20 Family20"}, {21, 21, "... and 1 more (21 in all)."},
                 {45, 21, "... and 25 more (45 in all)."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Missing);
        // Every case numbers its players from P1 again, so each imports into a newly opened file,
        // and the messages are cleared because exactly one box is expected.
        OpenSecondFile();
        Prompter->Messages.clear();
        ImportPlayers(c.Missing);
        for (int i = 1; i <= c.Missing; ++i)
            Player(i)->SetMemberID(QString());
        auto dialog = Dialog();
        dialog->btnNext->click();
        ASSERT_EQ(Prompter->Messages.size(), 1);
        const QStringList lines = Prompter->Messages[0].split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.size(), 1 + c.Lines);
        EXPECT_EQ(lines.value(1), "Given1 Family1");
        EXPECT_EQ(lines.last(), QLatin1String(c.Last));
        EXPECT_TRUE(Https->Requests().empty());
    }
}

TEST_F(QVFJuniorValidationTest, TheProfessionalEditionSendsMenAndWomenApartAndOtherGendersInNeither)
{
    ScopedEdition edition(1);
    ImportPlayers(3, {1, 2, 1});
    // Changed after the import, so P3 still has his entry in the men's event: it is the player's
    // gender, not the event, that keeps him out of both calls.
    Player(3)->FGender = 0;
    // One empty reply serves both calls. Nobody is matched, yet the dialog moves on, since both
    // calls succeeded.
    AnswerVerify(*MakeContract(PlayerPlayStatusesDataContractType()));
    auto dialog = Dialog();
    dialog->btnNext->click();
    const QStringList bodies = VerifyBodies();
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_TRUE(bodies[0].contains(QStringLiteral(">S-123<")) && bodies[0].contains(QStringLiteral(">Q1<")));
    EXPECT_FALSE(bodies[0].contains(QStringLiteral(">Q2<")) || bodies[0].contains(QStringLiteral(">Q3<")));
    EXPECT_TRUE(bodies[1].contains(QStringLiteral(">W-7<")) && bodies[1].contains(QStringLiteral(">Q2<")));
    EXPECT_FALSE(bodies[1].contains(QStringLiteral(">Q1<")) || bodies[1].contains(QStringLiteral(">Q3<")));
    // P3 is listed although he was sent in neither call.
    EXPECT_EQ(dialog->lvPlayer->topLevelItemCount(), 3);
    EXPECT_EQ(dialog->ActivePage(), 1);
}

TEST_F(QVFJuniorValidationTest, WithNothingToSendTheMatchingStillRunsAndTheDialogStays)
{
    ScopedEdition edition(1);
    ImportPlayers(1);
    // The only player has neither gender, so both groups are empty and no answer needs to be set
    // up.
    Player(1)->FGender = 0;
    auto dialog = Dialog();
    dialog->btnNext->click();
    EXPECT_TRUE(Https->Requests().empty());
    EXPECT_EQ(Prompter->Messages, QStringList{kUnmatched + QStringLiteral("Given1 Family1")});
    EXPECT_EQ(TfrmQVFJuniorValidation::RowImage(dialog->lvPlayer->topLevelItem(0)),
              TfrmQVFJuniorValidation::KImageUnmatched);
    // Without a call there is no success to move on from, unlike an empty reply, which does lead
    // to the second page.
    EXPECT_EQ(dialog->ActivePage(), 0);
}

TEST_F(QVFJuniorValidationTest, AFailedCallShowsOneBoxMatchesNothingAndStaysOnTheFirstPage)
{
    // One import serves both cases: a failed call leaves the player unvalidated, so he is sent
    // again in the second round.
    ImportPlayers(1);
    TStandInReply html;
    html.Body = "<html><body>Proxy error</body></html>";
    const struct {
        const char* Name;
        TStandInReply Reply;
        QString Text;
    } cases[] = {
        {"html page", html, ConnectionFailureText()},
        {"fault",
         TSoapResponder::Fault(QStringLiteral("reason"),
                               QStringLiteral(R"(<FatalFaultContract xmlns="%1"><Message>Account locked</Message>)"
                                              "</FatalFaultContract>")
                                   .arg(Service.FaultNs())),
         QStringLiteral("Account locked")},
    };
    for (const auto& c : cases) {
        Service.Answer("VerifyPlayers", c.Reply);
        Prompter->Messages.clear();
        auto dialog = Dialog();
        dialog->btnNext->click();
        // Exactly one box: the failure's own text, for a fault the message inside its detail and
        // not the reason, and no list of unmatched players after it.
        EXPECT_EQ(Prompter->Messages, QStringList{c.Text}) << c.Name;
        EXPECT_EQ(dialog->ActivePage(), 0) << c.Name;
        // No image at all, as the matching did not run; had it run without a record, the row would
        // carry the unmatched image.
        EXPECT_EQ(TfrmQVFJuniorValidation::RowImage(dialog->lvPlayer->topLevelItem(0)), -1) << c.Name;
        EXPECT_FALSE(Player(1)->FValidated) << c.Name;
        EXPECT_FALSE(dialog->Verified()) << c.Name;
    }
}

} // namespace

namespace {

TEST_F(QVFJuniorValidationTest, TheBeachEditionLooksAtEntriesOfBeachEventsOnly)
{
    ScopedEdition edition(8);
    ImportPlayers(2, {1, 2});
    // The sub-grading belongs to the event, so the two players need different events; importing a
    // man and a woman gives them that.
    TEvent* beach = Player(1)->FEntries->Get(0)->FEvent;
    TEvent* other = Player(2)->FEntries->Get(0)->FEvent;
    ASSERT_TRUE(beach && other && beach != other);
    beach->FSubGrading2 = QVFBeachSubGrading;
    other->FSubGrading2 = 0;
    AnswerVerify(*MakeContract(PlayerPlayStatusesDataContractType()));
    auto dialog = Dialog();
    dialog->btnNext->click();
    const QStringList bodies = VerifyBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_TRUE(bodies[0].contains(QStringLiteral(">Q1<")));
    EXPECT_FALSE(bodies[0].contains(QStringLiteral(">Q2<")));
    // Here the player left out of the call is missing from the list as well, unlike a player of
    // another gender in the professional edition.
    EXPECT_EQ(dialog->lvPlayer->topLevelItemCount(), 1);
}

} // namespace
