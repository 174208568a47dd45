// The code violation dialog: the steps and codes by organisation and edition, the players a violation may
// name, the checks before anything is written (official, code, step, the no-fine question), the fine in the
// user's number format, and "Print", which previews the record form only for a violation with a player.
#include "dialogs/CodeViolationProperties.h"
#include "dialogs/QRCodeViolation.h"
#include "dialogs/ReportCodeViolationReceipt.h"
#include "platform/system/Edition.h"
#include "tests/dialogs/ComboBoxes.h"
#include "tests/model/ModelFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Keeps the order and the repeats of the list, so a comparison with the expected numbers also
// fails when entries are swapped, doubled or missing.
QList<int> Numbers(const QList<TNumberedText>& list)
{
    QList<int> numbers;
    for (const TNumberedText& entry : list)
        numbers << entry.first;
    return numbers;
}

} // namespace

// Builds on the model graph of ModelTest. Edition, organisation and number format are read from
// surrounding state, so a test sets them before it opens a dialog.
class CodeViolationPropertiesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        // Stands in for the real save and counts the calls, which lets a test tell a refused
        // ApplyChanges (count unchanged) from one that wrote.
        T->FOnSaveCodeViolation = [this](TCodeViolation*) { ++Saves; };
        // Added in the reverse of their alphabetical order, Zeller before Adams, so a list in
        // insertion order would fail the check for sorting by name.
        Umpire = T->Officials->Add();
        Umpire->FName = "Zeller";
        Umpire->FFirstName = "Ute";
        Referee = T->Officials->Add();
        Referee->FName = "Adams";
        Referee->FFirstName = "Rita";
    }
    // A new violation in the first semi-final, as the match dialog's "Add" makes it.
    TCodeViolation* NewViolation(TMatch* match)
    {
        // The violation has a match but no player yet; tests that need one call SetPlayer
        // themselves or choose it in the dialog.
        TCodeViolation* v = T->CodeViolations->Add();
        v->SetMatch(match);
        v->FSortOrder = 1;
        return v;
    }
    // The constructor already fills the steps, codes and officials; SetCodeViolation then adds the
    // players and the violation's own values. A later change of organisation therefore needs a new
    // dialog.
    std::unique_ptr<TfrmCodeViolationProperties> Open(TCodeViolation* v)
    {
        auto dialog = std::make_unique<TfrmCodeViolationProperties>();
        dialog->SetCodeViolation(v);
        return dialog;
    }

    // Records the messages shown in Messages and takes the replies to questions from Answers,
    // which a test must fill before the question comes up.
    ScopedPrompter Prompts;
    int Saves = 0;
    TOfficial* Umpire = nullptr;
    TOfficial* Referee = nullptr;
};

TEST_F(CodeViolationPropertiesTest, StepsAndCodesAppendEveryListThatApplies)
{
    // The lists are joined without removing repeats: 1 to 4, 8 and 9 appear twice here. A number
    // alone thus does not identify a row, and its caption can differ between lists.
    EXPECT_EQ(Numbers(CodeViolationSteps(17, 6)), QList<int>({1, 2, 3, 4, 8, 9, 13, 0, 1, 2, 3, 4, 9, 11, 8}));
    EXPECT_TRUE(CodeViolationSteps(0, 0).isEmpty());
    EXPECT_TRUE(CodeViolationCodes(0, 0).isEmpty());
    EXPECT_EQ(Numbers(CodeViolationSteps(31, 0)), QList<int>({5, 6, 3, 7, 9, 10}));
    EXPECT_EQ(CodeViolationSteps(31, 0)[2].second, "GAME PENALTY");
    EXPECT_EQ(CodeViolationSteps(17, 0)[5].second, "IMMEDIATE DEFAULT (Excl Failure to complete match)");
    EXPECT_EQ(CodeViolationSteps(0, 6)[5].second, "IMMEDIATE DEFAULT");

    // The index picks one caption to check. For organisation 31, index 9 is code 10. Captions
    // depend on the list as well: code 1 is "Unreasonable delay" for organisation 17 but "Delay of
    // Game" in edition 1.
    struct Case {
        int organization, edition;
        QList<int> codes;
        int index;
        QString text; // the caption of codes[index]
    };
    const Case cases[] = {
        {17, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 41, 29}, 0, "Unreasonable delay"},
        {31,
         0,
         {1, 2, 3, 4, 27, 6, 7, 8, 9, 10, 21, 49, 50, 23, 24, 25, 28, 29, 48},
         9,
         "Unsportsmanlike conduct/General Misconduct"},
        {84, 0, {35, 4, 5, 2, 3, 6, 7, 8, 10, 21, 9, 28, 29, 44, 40, 25, 22, 50}, 15, "No Show"},
        {0, 1, {34, 35, 4, 5, 2, 3, 6, 7, 8, 10, 21, 9, 28, 29, 32, 33, 39, 1, 42}, 17, "Delay of Game"},
        {0, 6, {35, 4, 5, 2, 3, 6, 7, 8, 10, 43, 21, 9, 28, 29, 32, 33, 1, 42}, 13, "Failure to complete a match"},
        {0, 8, {35, 4, 5, 2, 3, 6, 7, 8, 10, 9, 28, 1, 42}, 9, "Best efforts"},
    };
    for (const Case& c : cases) {
        const QList<TNumberedText> codes = CodeViolationCodes(c.organization, c.edition);
        EXPECT_EQ(Numbers(codes), c.codes) << c.organization << "/" << c.edition;
        // A wrong list does not stop the test at the comparison above, so this assertion must, or
        // a list that is too short would be indexed past its end.
        ASSERT_GT(codes.size(), c.index);
        EXPECT_EQ(codes[c.index].second, c.text) << c.organization << "/" << c.edition;
    }
}

TEST_F(CodeViolationPropertiesTest, TheDialogShowsWhatTheOrganisationAndEditionOffer)
{
    {
        // The edition lasts until the end of its block, while the organisation set on T stays for
        // the blocks that follow.
        const ScopedEdition edition(6);
        T->FOrganization = 17;
        auto d = std::make_unique<TfrmCodeViolationProperties>();
        EXPECT_EQ(Numbers(d->cbStep), QList<int>({1, 2, 3, 4, 8, 9, 13, 0, 1, 2, 3, 4, 9, 11, 8}));
        // The dialog is never shown, so isVisible would be false for all its widgets; isHidden
        // tells which of them the dialog hid itself.
        EXPECT_TRUE(d->chkFollowup->isHidden());
        EXPECT_FALSE(d->btnPrint->isHidden());
        EXPECT_TRUE(d->edtFine->isHidden());
        // "<None>" first, then the officials by name.
        EXPECT_EQ(Captions(d->cbOfficial), QStringList({"<None>", Referee->LFName(), Umpire->LFName()}));
    }
    {
        const ScopedEdition edition(1);
        T->FOrganization = 0;
        auto d = std::make_unique<TfrmCodeViolationProperties>();
        EXPECT_FALSE(d->edtFine->isHidden());
        EXPECT_FALSE(d->chkFollowup->isHidden());
    }
    {
        // The organisation is still 0 from the block before, so no list applies and both boxes
        // stay empty, without even a "<None>" row.
        const ScopedEdition edition(0);
        auto d = std::make_unique<TfrmCodeViolationProperties>();
        EXPECT_EQ(d->cbStep->count(), 0);
        EXPECT_EQ(d->cbCode->count(), 0);
        EXPECT_TRUE(d->btnPrint->isHidden());
    }
}

TEST_F(CodeViolationPropertiesTest, ThePlayersAViolationMayName)
{
    const ScopedEdition edition(6);
    // Singles: the two players of the match; a doubles match lists side 1's pair, then side 2's.
    auto d = Open(NewViolation(Semi1));
    EXPECT_EQ(Captions(d->cbPlayer), QStringList({P1->LFName(), P2->LFName()}));
    EXPECT_EQ(d->cbPlayer->currentIndex(), -1);
    // A second player on both entries turns the same semi-final into a doubles match. The open
    // dialog keeps its old list, hence the new one.
    EntryList[0]->SetPlayer2(P3);
    EntryList[1]->SetPlayer2(P4);
    d = Open(NewViolation(Semi1));
    EXPECT_EQ(Captions(d->cbPlayer), QStringList({P1->LFName(), P3->LFName(), P2->LFName(), P4->LFName()}));
    // From the player dialog: that player alone, chosen.
    TCodeViolation* own = T->CodeViolations->Add();
    // This violation has no match, so the player is the sole source for the list.
    own->SetPlayer(P2);
    d = Open(own);
    EXPECT_EQ(Captions(d->cbPlayer), QStringList({P2->LFName()}));
    EXPECT_EQ(d->cbPlayer->currentIndex(), 0);
    // A new violation selects "<None>" and no official.
    EXPECT_EQ(d->cbStep->currentText(), "<None>");
    EXPECT_EQ(d->cbOfficial->currentText(), "<None>");
}

TEST_F(CodeViolationPropertiesTest, ChecksStopBeforeAnythingIsWritten)
{
    const ScopedEdition edition(6);
    TCodeViolation* v = NewViolation(Semi1);
    auto d = Open(v);
    // Clears the "<None>" row that a new violation starts with, since the step check is to find no
    // row selected. Each call below then stops at the next missing field: player, code, step.
    d->cbStep->setCurrentIndex(-1);
    EXPECT_FALSE(d->ApplyChanges());
    d->cbPlayer->setCurrentIndex(1);
    EXPECT_FALSE(d->ApplyChanges());
    Choose(d->cbCode, 5);
    EXPECT_FALSE(d->ApplyChanges());
    EXPECT_EQ(Prompts->Messages,
              QStringList({"Please select a player.", "Please select a code.", "Please select a step."}));
    EXPECT_EQ(Saves, 0);
    // The dialog holds P2 and code 5 by now, yet the violation is untouched: fields are copied
    // after the last check has passed, not one by one.
    EXPECT_EQ(v->FPlayer, nullptr);
    EXPECT_EQ(v->FCode, 0);

    Choose(d->cbStep, 2);
    d->edtSet->setText("1-0");
    d->edtDescription->setPlainText("Threw the racket");
    d->cbOfficial->setCurrentIndex(d->cbOfficial->findText(Umpire->LFName()));
    d->chkFollowup->setChecked(true);
    EXPECT_TRUE(d->ApplyChanges());
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(v->FPlayer, P2);
    EXPECT_EQ(v->FCode, 5);
    EXPECT_EQ(v->FStep, 2);
    EXPECT_EQ(v->FSetScore, "1-0");
    EXPECT_EQ(v->FDescription, "Threw the racket");
    EXPECT_EQ(v->FOfficial, Umpire);
    EXPECT_TRUE(v->FFollowUp);
    // Saving also enters the violation in the player's own list, not just the player in the
    // violation.
    EXPECT_TRUE(P2->FCodeViolations->Contains(v));
}

TEST_F(CodeViolationPropertiesTest, CodesWithoutAStepKeepTheStoredStep)
{
    const ScopedEdition edition(1);
    TCodeViolation* v = NewViolation(Semi1);
    v->SetPlayer(P1);
    v->FStep = 4;
    // A fine above zero keeps the no-fine question of edition 1 from coming up, so the step is the
    // one thing under test.
    v->FFine = Currency(10);
    auto d = Open(v);
    Choose(d->cbCode, 34);
    // With code 34 an empty step box is accepted and leaves the stored 4 alone, where code 5 in
    // the test above is refused.
    d->cbStep->setCurrentIndex(-1);
    EXPECT_TRUE(d->ApplyChanges());
    EXPECT_EQ(v->FCode, 34);
    EXPECT_EQ(v->FStep, 4);
}

TEST_F(CodeViolationPropertiesTest, AnOfficialIsNeededInOrganisation31Only)
{
    const ScopedEdition edition(0);
    T->FOrganization = 31;
    TCodeViolation* v = NewViolation(Semi1);
    v->SetPlayer(P1);
    auto d = Open(v);
    Choose(d->cbCode, 2);
    Choose(d->cbStep, 5);
    EXPECT_FALSE(d->ApplyChanges());
    EXPECT_EQ(Prompts->Messages, QStringList({"Please select an official."}));
    d->cbOfficial->setCurrentIndex(d->cbOfficial->findText(Referee->LFName()));
    EXPECT_TRUE(d->ApplyChanges());
    EXPECT_EQ(v->FOfficial, Referee);

    T->FOrganization = 98;
    // A new dialog, because the step and code lists were filled for organisation 31. The violation
    // still has Referee from the save above, so choosing row 0, "<None>", must clear it.
    d = std::make_unique<TfrmCodeViolationProperties>();
    d->SetCodeViolation(v);
    d->cbOfficial->setCurrentIndex(0);
    Choose(d->cbStep, 1);
    EXPECT_TRUE(d->ApplyChanges());
    EXPECT_EQ(v->FOfficial, nullptr);
}

TEST_F(CodeViolationPropertiesTest, TheFineInEdition1)
{
    const ScopedEdition edition(1);
    TCodeViolation* v = NewViolation(Semi1);
    v->SetPlayer(P1);
    auto d = Open(v);
    EXPECT_EQ(d->edtFine->text(), "0.00");
    Choose(d->cbCode, 5);
    Choose(d->cbStep, 1);
    // No fine, or none that reads as a number: asked; No writes nothing.
    for (const QString& text : {QString(), QString("0"), QString("abc")}) {
        d->edtFine->setText(text);
        // One reply is queued per pass, matching the one question each text raises; three passes
        // give the three messages counted below.
        Prompts->Answers.push_back(mrNo);
        EXPECT_FALSE(d->ApplyChanges()) << text.toStdString();
    }
    EXPECT_EQ(Prompts->Messages.size(), 3);
    EXPECT_EQ(Prompts->Messages.first(), "Are you sure you want to record a code violation without a fine?");
    EXPECT_EQ(Saves, 0);
    EXPECT_EQ(v->FCode, 0);
    // The field still holds "abc" from the last pass; Yes lets the save through despite it.
    Prompts->Answers.push_back(mrYes);
    EXPECT_TRUE(d->ApplyChanges());
    EXPECT_EQ(Saves, 1);

    d->edtFine->setText("12.5");
    EXPECT_TRUE(d->ApplyChanges());
    // Raw counts ten-thousandths: 12.5 is 125000, and 7.25 further down is 72500.
    EXPECT_EQ(v->FFine.Raw(), 125000);
    EXPECT_EQ(Open(v)->edtFine->text(), "12.50");
    // In the user's number format.
    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = QLatin1Char(',');
    comma.ThousandSeparator = QLatin1Char('.');
    const ScopedFormatSettings local(comma);
    EXPECT_EQ(Open(v)->edtFine->text(), "12,50");
    // This dialog was opened under the old format, so the text is read with the separators in
    // force when the changes are applied.
    d->edtFine->setText("7,25");
    EXPECT_TRUE(d->ApplyChanges());
    EXPECT_EQ(v->FFine.Raw(), 72500);
}

TEST_F(CodeViolationPropertiesTest, PrintPreviewsTheRecordOnlyForAViolationWithAPlayer)
{
    const ScopedEdition edition(6);
    int previews = 0;
    QStringList texts;
    // Replaces the preview window. It prepares the report, expects a single page and collects that
    // page's texts; the counter and the list are captured by reference and so are declared before
    // the dialogs.
    const auto preview = [&](TQuickRep& report) {
        ++previews;
        EXPECT_EQ(report.Prepare(), 1);
        for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
            texts << op->Text;
    };
    TCodeViolation* v = NewViolation(Semi1);
    auto d = Open(v);
    d->FOnPreview = preview;
    d->Print();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(Prompts->Messages, QStringList({"Please select a player."}));

    // With a player the form shows the violation's values, even when a check refused the dialog's.
    v->SetPlayer(P1);
    v->FDescription = "Late back from the break";
    // The violation has a player but no code, so the check complains and the preview still
    // follows, drawn from the stored violation.
    d = Open(v);
    d->FOnPreview = preview;
    d->Print();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(Prompts->Messages.last(), "Please select a code.");
    // The form's texts begin with a space, and contains compares whole entries, so the space
    // belongs to the expected text.
    EXPECT_TRUE(texts.contains(" PLAYER DATA"));
    EXPECT_TRUE(texts.contains(" " + P1->LFName()));
    EXPECT_TRUE(texts.contains(" Late back from the break"));
}
