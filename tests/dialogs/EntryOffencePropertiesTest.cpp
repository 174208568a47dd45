// The entry offence dialog: offences by edition, organisation and the player's entries, methods and reasons
// by offence, the tournament key, the one-offence-per-event rule, the follow-up rule, and that a refused save
// leaves the violation as it was.
#include "dialogs/EntryOffenceProperties.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "tests/dialogs/ComboBoxes.h"
#include "tests/model/ModelFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// Drives the entry offence dialog through its own controls and compares the offered lists, the
// messages and the fields written back to the violation. A test sets edition, organisation and
// entries, makes a violation with NewOffence, and only then calls Open, because the lists are read
// as Open leaves them. Fill or Choose selects entries by number, and SaveChanges either stores
// everything and returns true, or reports one message and returns false. Saves counts the calls of
// the tournament's save handler, and Prompts gathers the messages in order, so both build up over
// a whole test.
class EntryOffencePropertiesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        T->FOnSaveCodeViolation = [this](TCodeViolation*) { ++Saves; };
        // The event starts without entries. Tests that need the doubles offences add an entry for
        // their player; the others rely on its absence.
        Doubles = T->Events->Add();
        Doubles->FName = "Men's Doubles";
        Doubles->FEventType = gtDoubles;
    }
    // A new entry offence of the player, as the player dialog makes it.
    TCodeViolation* NewOffence(TPlayer* player)
    {
        TCodeViolation* v = T->CodeViolations->Add();
        v->FOffenceType = 1;
        v->SetPlayer(player);
        return v;
    }
    std::unique_ptr<TfrmEntryOffenceProperties> Open(TCodeViolation* v)
    {
        auto d = std::make_unique<TfrmEntryOffenceProperties>();
        d->SetCodeViolation(v);
        return d;
    }
    // Offence, method and reason chosen as the user does, one after the other.
    void Fill(TfrmEntryOffenceProperties& d, int offence, int method, int reason)
    {
        // The offence goes first because the method and reason lists are filled for the chosen
        // offence; the numbers of the other two can be looked up once those lists stand.
        Choose(d.cbOffence, offence);
        Choose(d.cbMethod, method);
        Choose(d.cbReason, reason);
    }

    ScopedPrompter Prompts;
    TEvent* Doubles = nullptr;
    int Saves = 0;
};

TEST_F(EntryOffencePropertiesTest, OffencesFollowEditionOrganisationAndEntries)
{
    struct Case {
        const char* what;
        int edition, organization;
        bool doubles, qual;
        QList<int> offences;
    };
    // Numbers keeps the list order, so the order is tested too, such as 7 before 5 in the first
    // row. Compare "seniors" with "both": without the doubles entry 5 drops out, leaving 1, 3, 4,
    // 6, and organisation 17 appends 51, 52, 53.
    const Case cases[] = {
        {"professional", 1, 0, true, false, {1, 3, 4, 7, 5}},
        {"seniors", 6, 0, true, false, {1, 3, 4, 6, 5}},
        {"juniors without qualifying", 2, 0, true, false, {1, 3, 4}},
        {"juniors from the qualifying", 2, 0, true, true, {1, 3, 4, 5}},
        {"beach", 8, 0, false, false, {1, 4}},
        {"general", 0, 0, true, false, {}},
        {"organisation 85", 0, 85, false, false, {4, 8, 9}},
        {"organisation 17", 0, 17, false, false, {51, 52, 53}},
        {"both", 6, 17, false, false, {1, 3, 4, 6, 51, 52, 53}},
    };
    for (const Case& c : cases) {
        const ScopedEdition edition(c.edition);
        T->FOrganization = c.organization;
        // A new player for each case, so entries and offences of earlier cases cannot change the
        // offered list.
        TPlayer* p = AddPlayer(QString("Player %1").arg(c.what), 1);
        // Accept type 2 marks an entry from the qualifying and makes QualAccept true; 1 does not.
        AddEntry(Event, p)->FAcceptType = c.qual ? 2 : 1;
        if (c.doubles)
            AddEntry(Doubles, p, P4);
        auto d = Open(NewOffence(p));
        EXPECT_EQ(Numbers(d->cbOffence), c.offences) << c.what;
        EXPECT_EQ(d->QualAccept, c.qual) << c.what;
    }
    const ScopedEdition edition(2);
    // The last case left organisation 17 on the tournament, which would add its own offences here.
    T->FOrganization = 0;
    auto d = Open(NewOffence(P1));
    EXPECT_EQ(d->cbOffence->itemText(d->cbOffence->findData(4)), "No Show / Failure to withdraw");
}

TEST_F(EntryOffencePropertiesTest, MethodsAndReasonsFollowTheOffence)
{
    struct Case {
        int edition;
        int offence;
        bool qual;
        QList<int> methods, reasons;
    };
    // The lists are not sorted by number. In edition 1 offence 1 offers reasons 1 to 8, while
    // offence 4 has 9 in the place of 6: 1, 2, 3, 4, 5, 9, 7, 8. Edition 2 also drops reasons:
    // offence 4 keeps 1, 5, 9, 7, 8.
    const Case cases[] = {
        {1, 1, true, {1, 13, 14, 2, 4, 5, 9}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {1, 4, false, {7, 8, 10}, {1, 2, 3, 4, 5, 9, 7, 8}},
        {5, 3, false, {1, 11, 2, 4, 5}, {1, 2, 3, 4, 5, 7, 8}},
        {5, 5, false, {1, 2, 4, 5}, {1, 2, 3, 4, 5, 7, 8}},
        {2, 1, false, {1, 13, 14, 2, 4, 5}, {1, 2, 3, 5, 6, 7, 8}},
        {2, 4, false, {7, 8, 10}, {1, 5, 9, 7, 8}},
        {6, 6, false, {7, 8, 10}, {1, 2, 3, 4, 5, 9, 7, 8}},
    };
    AddEntry(Doubles, P1, P2);
    for (const Case& c : cases) {
        const ScopedEdition edition(c.edition);
        // All cases share this entry, so each pass writes its accept type, 1 or 2, instead of
        // inheriting the one before.
        EntryList[0]->FAcceptType = c.qual ? 2 : 1;
        auto d = Open(NewOffence(P1));
        Choose(d->cbOffence, c.offence);
        // Choose reports no failure: for a number the list lacks, findData gives -1 and the box
        // ends with no selection. Without this check the method and reason comparisons would fail
        // with no hint of the cause.
        ASSERT_GE(d->cbOffence->currentIndex(), 0) << c.edition << "/" << c.offence;
        EXPECT_EQ(Numbers(d->cbMethod), c.methods) << c.edition << "/" << c.offence;
        EXPECT_EQ(Numbers(d->cbReason), c.reasons) << c.edition << "/" << c.offence;
    }
    // Edition 5 reads "VD" where the others read "QVF".
    const ScopedEdition edition(5);
    auto d = Open(NewOffence(P1));
    Choose(d->cbOffence, 1);
    EXPECT_EQ(d->cbMethod->itemText(0), "VD withdrawal form received");
}

TEST_F(EntryOffencePropertiesTest, OrganisationSeventeenInTheGeneralEdition)
{
    const ScopedEdition edition(0);
    T->FOrganization = 17;
    TCodeViolation* v = NewOffence(P1);
    auto d = Open(v);
    // isHidden tells whether the control itself was hidden. isVisible would be false for every
    // control here, since the dialog is never shown.
    EXPECT_TRUE(d->cbReason->isHidden());
    EXPECT_TRUE(d->edtTournamentKey->isHidden());
    EXPECT_TRUE(d->chkFollowup->isHidden());
    Choose(d->cbOffence, 52);
    EXPECT_EQ(Numbers(d->cbMethod), QList<int>({51, 52, 53, 54, 55}));
    EXPECT_EQ(d->cbReason->count(), 0);
    Choose(d->cbMethod, 53);
    // Saving succeeds with no reason chosen, because the reason list is hidden and empty for this
    // organisation.
    EXPECT_TRUE(d->SaveChanges());
    EXPECT_EQ(v->FEntryOffence, 52);
    EXPECT_EQ(v->FWithdrawalMethod, 53);
    EXPECT_EQ(Saves, 1);
}

TEST_F(EntryOffencePropertiesTest, OrganisationSeventeenInAFederationEditionNeedsNoHiddenReason)
{
    T->FOrganization = 17;
    for (const int edition : {1, 2, 5, 6, 7, 8}) {
        const ScopedEdition federation(edition);
        // The offence saved in one pass stays in the tournament, so each edition gets its own
        // player and the one-offence-per-event rule has nothing to compare with.
        TPlayer* p = AddPlayer(QStringLiteral("Player %1").arg(edition), 1);
        AddEntry(Event, p);
        TCodeViolation* v = NewOffence(p);
        auto d = Open(v);
        EXPECT_TRUE(d->cbReason->isHidden()) << edition;
        Choose(d->cbOffence, 52);
        ASSERT_GE(d->cbOffence->currentIndex(), 0) << edition;
        Choose(d->cbMethod, 53);
        // Saves runs on through the loop, so the check is for exactly one more call than before
        // this save.
        const int saves = Saves;
        EXPECT_TRUE(d->SaveChanges()) << edition;
        EXPECT_EQ(Saves, saves + 1) << edition;
        EXPECT_EQ(v->FEntryOffence, 52) << edition;
        EXPECT_EQ(v->FWithdrawalMethod, 53) << edition;
        // The reason is hidden, so it must neither block the save nor be written: the field keeps
        // its 0.
        EXPECT_EQ(v->FReason, 0) << edition;
    }
    EXPECT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.join('|').toStdString();
}

TEST_F(EntryOffencePropertiesTest, OneEntryOffencePerEventInEdition1)
{
    const ScopedEdition edition(1);
    AddEntry(Doubles, P1, P2);
    TCodeViolation* first = NewOffence(P1);
    // Offence 1 is taken for the singles. Offence 4 concerns the same event and is refused below;
    // offence 5 concerns the doubles and passes.
    first->FEntryOffence = 1;
    TCodeViolation* v = NewOffence(P1);
    v->FTournamentKey = "K1";
    auto d = Open(v);
    Fill(*d, 4, 7, 1);
    EXPECT_FALSE(d->SaveChanges());
    EXPECT_EQ(Prompts->Messages, QStringList({"You can only have 1 entry offence per event per player."}));
    // Nothing was written.
    EXPECT_EQ(v->FEntryOffence, 0);
    EXPECT_EQ(v->FWithdrawalMethod, 0);
    EXPECT_EQ(v->FReason, 0);
    // A refused save must not reach the save handler either.
    EXPECT_EQ(Saves, 0);
    // The doubles offence beside it is accepted.
    Fill(*d, 5, 1, 1);
    EXPECT_TRUE(d->SaveChanges());
    EXPECT_EQ(v->FEntryOffence, 5);
    EXPECT_EQ(v->FWithdrawalMethod, 1);
    EXPECT_EQ(v->FReason, 1);
    EXPECT_EQ(Saves, 1);
}

TEST_F(EntryOffencePropertiesTest, TheTournamentKeyByReason)
{
    const ScopedEdition edition(1);
    TCodeViolation* v = NewOffence(P1);
    auto d = Open(v);
    Choose(d->cbOffence, 1);
    Choose(d->cbMethod, 1);
    for (int reason : {1, 2, 3, 4, 5, 6, 7, 8}) {
        Choose(d->cbReason, reason);
        // The key box is open for reasons 2, 5, 6 and 7 and locked for 1, 3, 4 and 8; it has to
        // follow each change of reason at once, before any save.
        EXPECT_EQ(d->edtTournamentKey->isEnabled(), reason == 2 || reason == 5 || reason == 6 || reason == 7) << reason;
    }
    Choose(d->cbReason, 2);
    EXPECT_FALSE(d->SaveChanges());
    EXPECT_EQ(Prompts->Messages, QStringList({"Please specify the relevant tournament key."}));
    // The reason was chosen in the box but not written, since the missing key stops the save
    // before any field changes.
    EXPECT_EQ(v->FReason, 0);
    d->edtTournamentKey->setText("T-2026-17");
    EXPECT_TRUE(d->SaveChanges());
    EXPECT_EQ(v->FTournamentKey, "T-2026-17");
    // Reason 3 empties it.
    Choose(d->cbReason, 3);
    // setText works on a disabled box too, as disabling blocks just the user. This puts a leftover
    // key in place, which the save has to clear in both the box and the violation.
    d->edtTournamentKey->setText("T-2026-17");
    EXPECT_TRUE(d->SaveChanges());
    EXPECT_EQ(d->edtTournamentKey->text(), "");
    EXPECT_EQ(v->FTournamentKey, "");
    EXPECT_EQ(v->FReason, 3);
}

TEST_F(EntryOffencePropertiesTest, TheSeniorsEditionKeepsTheReasonAndAllowsTwoSinglesOffences)
{
    const ScopedEdition edition(6);
    TCodeViolation* first = NewOffence(P1);
    first->FEntryOffence = 1;
    TCodeViolation* v = NewOffence(P1);
    auto d = Open(v);
    // Offence 4 beside a stored offence 1 is what edition 1 refuses. Reason 2 is saved here
    // without a tournament key, which edition 1 would also refuse.
    Fill(*d, 4, 7, 2);
    EXPECT_TRUE(d->SaveChanges());
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_EQ(v->FEntryOffence, 4);
    EXPECT_EQ(v->FReason, 2);
    // A reason has to be chosen here.
    d->cbReason->setCurrentIndex(-1);
    EXPECT_FALSE(d->SaveChanges());
    EXPECT_EQ(Prompts->Messages, QStringList({"Please select a reason."}));
}

TEST_F(EntryOffencePropertiesTest, ChecksAndTheFollowUp)
{
    const ScopedEdition edition(6);
    TCodeViolation* v = NewOffence(P1);
    auto d = Open(v);
    // Offence and method are both unset, yet one message comes: the checks run in order and stop
    // at the first that fails. The method is reported by the second try.
    EXPECT_FALSE(d->SaveChanges());
    Choose(d->cbOffence, 1);
    EXPECT_FALSE(d->SaveChanges());
    EXPECT_EQ(Prompts->Messages, QStringList({"Please select a offence.", "Please select a method."}));

    // Empty notes: method 5 and reasons 7 and 8 want a follow-up; typed notes leave the box alone.
    struct Case {
        int method, reason;
        QString notes;
        bool followUp;
    };
    // Notes of blanks count as empty, as in the second case. The last has method 5 and reason 8,
    // which both ask for a follow-up, but its typed notes keep the box unticked.
    const Case cases[] = {
        {5, 1, "", true}, {1, 7, "  ", true}, {1, 8, "", true}, {1, 1, "", false}, {5, 8, "Called the desk", false}};
    for (const Case& c : cases) {
        // The previous pass may have ticked the box, and the dialog is shared, so a case would
        // otherwise pass on an old tick.
        d->chkFollowup->setChecked(false);
        d->edtDescription->setPlainText(c.notes);
        Choose(d->cbMethod, c.method);
        Choose(d->cbReason, c.reason);
        EXPECT_TRUE(d->SaveChanges()) << c.method << "/" << c.reason;
        EXPECT_EQ(v->FFollowUp, c.followUp) << c.method << "/" << c.reason;
    }
    EXPECT_EQ(v->FDescription, "Called the desk");
}

TEST_F(EntryOffencePropertiesTest, TheDialogShowsTheStoredOffence)
{
    const ScopedEdition edition(1);
    TCodeViolation* v = NewOffence(P2);
    v->SetMatch(Semi2); // P3 against P4: P2 is not among them and is added
    v->FEntryOffence = 3;
    v->FWithdrawalMethod = 13;
    v->FReason = 5;
    v->FTournamentKey = "K9";
    v->FDescription = "Phoned on Friday";
    v->FFollowUp = true;
    // Open comes after the fields are set. Method 13 and reason 5 can be shown only once the lists
    // for offence 3 are filled, and reason 5 is one that opens the key box.
    auto d = Open(v);
    EXPECT_EQ(d->cbPlayer->count(), 3);
    EXPECT_EQ(d->cbPlayer->currentText(), P2->LFName());
    EXPECT_EQ(d->cbOffence->currentData().toInt(), 3);
    EXPECT_EQ(d->cbMethod->currentData().toInt(), 13);
    EXPECT_EQ(d->cbReason->currentData().toInt(), 5);
    EXPECT_TRUE(d->edtTournamentKey->isEnabled());
    EXPECT_EQ(d->edtTournamentKey->text(), "K9");
    EXPECT_EQ(d->edtDescription->toPlainText(), "Phoned on Friday");
    EXPECT_TRUE(d->chkFollowup->isChecked());
}
