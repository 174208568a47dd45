// "Select Entry": what its lists offer, how the search finds an entry, which buttons the editions show, and
// what the choices write (stage entries joining the draw's stage, placeholder links).
#include "draws/ui/SelectEntry.h"
#include "platform/system/Edition.h"
#include "tests/draws/ui/DrawDialogFixture.h"

#include <QPushButton>
#include <QTabWidget>
#include <vector>

namespace {

class SelectEntryTest : public DrawDialogTest {
  protected:
    void SetUp() override
    {
        DrawDialogTest::SetUp();
        Draw = MakeDraw(Main, 8);
        // The stage is looked up, not added, so the event from the base fixture must already have
        // one of this type.
        Alternates = Event->FStages->ItemByStageType(stAlternates);
    }

    // The dialog as the draws view opens it for line 1: the stage's entries, all the event's stage entries
    // and the links given.
    std::unique_ptr<TfrmSelectEntry> Open(TLinkList* links = nullptr)
    {
        auto dialog = std::make_unique<TfrmSelectEntry>();
        // The list belongs to the fixture, not to Open, because the dialog is given a bare pointer
        // and is used after Open returns. It is a snapshot: a stage entry joined later is not in
        // it.
        AllEntries = std::make_unique<TStageEntryList>();
        for (TStage* stage : *Event->FStages)
            for (TStageEntry* stageEntry : *stage->FStageEntryList)
                AllEntries->Add(stageEntry);
        dialog->SetMatch(Draw->EntryMatchByLineNr(1));
        dialog->SetStageEntries(Main->FStageEntryList.get());
        dialog->SetAllEntries(AllEntries.get());
        dialog->SetLinks(links);
        return dialog;
    }

    // The name is the widget's object name. findChild gives null for an unknown name, and the
    // callers use the result without testing it.
    static QTreeWidget* List(TfrmSelectEntry& dialog, const char* name)
    {
        return dialog.findChild<QTreeWidget*>(QLatin1String(name));
    }

    // Page 1 holds the list of all entries and page 2 the links. The page shown also decides which
    // list SearchList returns and what ChooseSelected acts on.
    static void ShowPage(TfrmSelectEntry& dialog, int page)
    {
        dialog.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(page);
    }

    // Selects the row of the entry on the page shown.
    static void Pick(TfrmSelectEntry& dialog, const TEntry* entry)
    {
        // SearchList depends on the page shown, so ShowPage has to come before Pick. An entry with
        // no row on that page leaves the selection as it was, and an entry with several rows ends
        // on the last of them.
        QTreeWidget* list = dialog.SearchList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (TfrmSelectEntry::RowStageEntry(list->topLevelItem(i))->FEntry == entry)
                list->setCurrentItem(list->topLevelItem(i));
    }

    // Draw and Alternates are plain pointers that the fixture never deletes; of the three members,
    // only AllEntries is owned here.
    TDraw* Draw = nullptr;
    TStage* Alternates = nullptr;
    std::unique_ptr<TStageEntryList> AllEntries;
};

// The alternate's own stage entry changes stage and no second one is made: the same object reports
// Main as its stage afterwards, and Main goes from one stage entry to two.
TEST_F(SelectEntryTest, AnAlternateChosenOnAllEntriesMovesIntoTheDrawsStage)
{
    TStageEntry* alternate = Join(AddEntry(QStringLiteral("Zola")), Alternates);
    TStageEntry* inStage = Join(AddEntry(QStringLiteral("Adams")), Main);
    auto dialog = Open();
    // The stage's own list offers Adams alone, while the list of all entries has both rows. The
    // expected caption comes from the function that also takes the stage, so the test does not fix
    // its wording.
    EXPECT_EQ(Column(List(*dialog, "lvMain"), 0),
              QStringList{inStage->FEntry->GetStringValue(TfrmSelectEntry::ctName, inStage->FEntry->FPlayer1, Main)});
    EXPECT_EQ(List(*dialog, "lvAllEntries")->topLevelItemCount(), 2);
    ShowPage(*dialog, 1);
    Pick(*dialog, alternate->FEntry);
    // An ASSERT, because the results read below mean nothing when the choice was refused.
    ASSERT_TRUE(dialog->ChooseSelected());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Entry, alternate->FEntry);
    EXPECT_EQ(dialog->Link, nullptr);
    EXPECT_FALSE(dialog->SwitchPlayer12) << "the lists carry no ticks: no pair is swapped";
    EXPECT_EQ(alternate->FStage, Main);
    EXPECT_EQ(Main->FStageEntryList->Count(), 2);
    // The count is read from the table, so a move made only in memory would give 1 here and not 2.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM stageentry WHERE stage=%1").arg(Main->ID())).toInt(), 2)
        << "the move is saved";
}

// The counterpart of the alternate's move: the qualifying stage keeps its stage entry and the same
// entry gets a second one in Main, so one entry then stands in two stages.
TEST_F(SelectEntryTest, AnEventEntryOfAnotherStageGetsAStageEntryOfItsOwn)
{
    TStage* qualifying = Event->AddStageType(stQualifying);
    TStageEntry* other = Join(AddEntry(QStringLiteral("Quinn")), qualifying);
    auto dialog = Open();
    ShowPage(*dialog, 1);
    Pick(*dialog, other->FEntry);
    ASSERT_TRUE(dialog->ChooseSelected());
    EXPECT_EQ(other->FStage, qualifying) << "a stage that is not exclusive keeps its entry";
    // Looked up through the entry rather than through the stage, which shows that the new stage
    // entry is linked to the entry it was made for.
    const TStageEntry* added = other->FEntry->FStageEntries->FindStage(Main);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, other);
}

// The stage has an entry here, so the first refusal also shows that opening the dialog selects no
// row by itself.
TEST_F(SelectEntryTest, NothingSelectedIsRefusedAndTheDialogStaysOpen)
{
    Join(AddEntry(QStringLiteral("Adams")), Main);
    TLinkList links;
    auto dialog = Open(&links);
    EXPECT_FALSE(dialog->ChooseSelected());
    ShowPage(*dialog, 2);
    EXPECT_FALSE(dialog->ChooseSelected());
    // One message for each refused call, in the order of the calls. The page shown decides whether
    // an entry or a link is asked for.
    EXPECT_EQ(FPrompter->Messages, (QStringList{"Please select an entry", "Please select a link"}));
    // A QDialog that was never closed already reports Rejected, so the check can only rule out
    // Accepted.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Entry, nullptr);
}

TEST_F(SelectEntryTest, TypingAChipNumberSelectsThatEntryWhenNoCaptionBeginsWithIt)
{
    ScopedEdition edition(6);
    Join(AddEntry(QStringLiteral("Adams")), Main);
    TStageEntry* baker = Join(AddEntry(QStringLiteral("Baker")), Main);
    // Set on the object after joining and not saved, so the dialog has to take the chip from the
    // model.
    baker->FChip = 12;
    // Its caption begins with "12", but it stands in the alternates stage and so has no row in the
    // main list. There the search for "12" meets no such caption and falls back to Baker's chip.
    Join(AddEntry(QStringLiteral("12 Cole")), Alternates);
    auto dialog = Open();
    EXPECT_EQ(List(*dialog, "lvMain")->headerItem()->text(2), "Chip");
    dialog->Search(QStringLiteral("12"));
    EXPECT_EQ(TfrmSelectEntry::RowStageEntry(List(*dialog, "lvMain")->currentItem()), baker);
    // Lower case on purpose: "ad" has to find "Adams", so the search ignores case.
    dialog->Search(QStringLiteral("ad"));
    EXPECT_EQ(TfrmSelectEntry::RowStageEntry(List(*dialog, "lvMain")->currentItem())->FEntry->FPlayer1->FName,
              "Adams");
    // The chip fallback belongs to the main list: on "All Entries" the caption decides.
    ShowPage(*dialog, 1);
    // Both candidates are in this list, Baker with chip 12 and "12 Cole" by its caption, and the
    // caption wins.
    dialog->Search(QStringLiteral("12"));
    EXPECT_EQ(TfrmSelectEntry::RowStageEntry(List(*dialog, "lvAllEntries")->currentItem())->FEntry->FPlayer1->FName,
              "12 Cole");
}

TEST_F(SelectEntryTest, TheEditionAndOrganisationDecideThePlaceholderButtons)
{
    struct Case {
        int Edition;
        int Organization;
        QStringList Shown;
    };
    // Without an organisation, edition 0 shows none of the five buttons; organisations 31 and 69
    // bring out the same two. Edition 6 shows all five even with organisation 0.
    const Case cases[] = {
        {0, 0, {}},
        {0, 31, {"btnA", "btnQLL"}},
        {0, 69, {"btnA", "btnQLL"}},
        {6, 0, {"btnBye", "btnQ", "btnLL", "btnA", "btnQLL"}},
    };
    for (const Case& c : cases) {
        ScopedEdition edition(c.Edition);
        FTournament.FOrganization = c.Organization;
        // A new dialog for each case, made after the edition and organisation are set. Nothing
        // else is called on it, so the buttons must already be right once it is constructed.
        TfrmSelectEntry dialog;
        QStringList shown;
        // The names run in the same order as in the table, because the lists are compared in
        // order. isHidden is asked and not isVisible, since the dialog is never shown and
        // isVisible would be false for every button.
        for (const char* name : {"btnBye", "btnQ", "btnLL", "btnA", "btnQLL"})
            if (!dialog.findChild<QPushButton*>(QLatin1String(name))->isHidden())
                shown << QLatin1String(name);
        EXPECT_EQ(shown, c.Shown) << "edition " << c.Edition << " organisation " << c.Organization;
        // The links page is the reverse of the full set of buttons: it is hidden in edition 6 and
        // there in the other cases.
        EXPECT_EQ(!dialog.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->isTabVisible(2), c.Edition == 6);
    }
    // The loop uses only EXPECT, so this reset is reached even after a case has failed.
    FTournament.FOrganization = 0;
}

TEST_F(SelectEntryTest, QRenamesTheFirstPassedLinkAndWithoutLinksMakesOne)
{
    TLink* first = FTournament.Links->Add();
    first->FName = QStringLiteral("Winner A");
    first->Save();
    TLink* second = FTournament.Links->Add();
    second->FName = QStringLiteral("Winner B");
    second->Save();
    TLinkList links;
    links.Add(first);
    links.Add(second);
    {
        auto dialog = Open(&links);
        dialog->findChild<QPushButton*>(QStringLiteral("btnQ"))->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->Link, first);
        EXPECT_EQ(first->FName, "Qualifier");
        EXPECT_EQ(second->FName, "Winner B");
        EXPECT_EQ(dialog->Entry, nullptr);
    }
    // No links passed: a new one, whose source is the position's draw once a line of it carries a link.
    Draw->EntryMatchByLineNr(3)->SetLink(second);
    // Counted after both links above were added, so the one extra link can only come from the
    // button.
    const int before = FTournament.Links->Count();
    auto dialog = Open();
    dialog->findChild<QPushButton*>(QStringLiteral("btnQLL"))->click();
    ASSERT_EQ(FTournament.Links->Count(), before + 1);
    ASSERT_NE(dialog->Link, nullptr);
    EXPECT_EQ(dialog->Link->FName, "Qualifier/Lucky Loser");
    EXPECT_EQ(dialog->Link->FSourceDraw, Draw);
    EXPECT_EQ(dialog->Link->FSourceRanking, 0);
    // The new link is read back from its table; the test never saves it, so the dialog must have
    // done so.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name FROM link WHERE id=%1").arg(dialog->Link->ID())).toString(),
              "Qualifier/Lucky Loser");
}

// Each placeholder takes the first passed link whose participant it names: a winner's place for "&Q", a loser's
// for "&LL", a link to no place for "&A"; "Q/LL" takes either. A placeholder no passed link fits gets a link of
// its own.
TEST_F(SelectEntryTest, APlaceholderTakesOnlyALinkOfTheParticipantItNames)
{
    // In the first case the button is for a winner's place: -1 is passed over, 2 is the first that
    // fits, so index 1 is taken and renamed. With {-1, -2} none fits and a new link is made.
    const struct {
        const char* Button;
        std::vector<int> Rankings; // the passed links' source rankings, in the list's order
        int Taken;                 // the index of the link taken; -1 a new one
        const char* Name;
    } cases[] = {
        {"btnQ", {-1, 2, 0}, 1, "Qualifier"},
        {"btnQ", {-1, -2}, -1, "Qualifier"},
        {"btnLL", {1, -1, 0}, 1, "Lucky Loser"},
        {"btnLL", {1, 2}, -1, "Lucky Loser"},
        {"btnA", {1, -1, 0}, 2, "Alternate"},
        {"btnA", {1, -1}, -1, "Alternate"},
        {"btnQLL", {-1, 2}, 0, "Qualifier/Lucky Loser"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        TLinkList links;
        std::vector<QString> names;
        for (int ranking : c.Rankings) {
            TLink* link = FTournament.Links->Add();
            link->FSourceRanking = ranking;
            link->FName = QStringLiteral("Place %1").arg(ranking);
            link->Save();
            links.Add(link);
            names.push_back(link->FName);
        }
        // Taken anew in each round, after the passed links are added, because the tournament keeps
        // the links of the earlier cases.
        const int before = FTournament.Links->Count();
        auto dialog = Open(&links);
        dialog->findChild<QPushButton*>(QLatin1String(c.Button))->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        ASSERT_NE(dialog->Link, nullptr);
        EXPECT_EQ(dialog->Link->FName, QLatin1String(c.Name));
        if (c.Taken >= 0) {
            EXPECT_EQ(dialog->Link, links.Get(c.Taken));
            EXPECT_EQ(FTournament.Links->Count(), before);
        } else {
            EXPECT_EQ(FTournament.Links->Count(), before + 1);
            // A link made here starts with no source place, whichever button asked for it.
            EXPECT_EQ(dialog->Link->FSourceRanking, 0);
        }
        // When a new link was made, none of the passed ones equals it, so all their names are
        // checked.
        for (int i = 0; i < links.Count(); ++i)
            if (links.Get(i) != dialog->Link)
                EXPECT_EQ(links.Get(i)->FName, names[size_t(i)]) << "a link not taken keeps its name";
    }
}

TEST_F(SelectEntryTest, ByeAndCancelWriteNothing)
{
    Join(AddEntry(QStringLiteral("Adams")), Main);
    auto dialog = Open();
    dialog->findChild<QPushButton*>(QStringLiteral("btnBye"))->click();
    // A bye is reported by its own flag, with Entry and Link both null, so a caller has to look at
    // ByeSelected to tell it from no choice.
    EXPECT_TRUE(dialog->ByeSelected);
    EXPECT_EQ(dialog->Entry, nullptr);
    EXPECT_EQ(dialog->Link, nullptr);
    const int links = FTournament.Links->Count();
    auto cancelled = Open();
    cancelled->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
    EXPECT_EQ(FTournament.Links->Count(), links);
}

TEST_F(SelectEntryTest, ADoublesEntryShowsItsPartnerOnASecondLineWithoutTheEntrysValues)
{
    // Set before the entry is joined and the dialog opened, so that both meet a doubles event.
    Event->FEventType = gtDoubles;
    TStageEntry* pair = Join(AddEntry(QStringLiteral("Adams"), QStringLiteral("Baker")), Main);
    pair->FSeed1 = 1;
    auto dialog = Open();
    const QTreeWidgetItem* row = List(*dialog, "lvMain")->topLevelItem(0);
    ASSERT_NE(row, nullptr);
    // One line break means two lines, one for each player of the pair.
    EXPECT_EQ(row->text(0).count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(row->text(0).contains(QStringLiteral("Baker")));
    EXPECT_EQ(row->text(1), "1") << "the seed stands on the first line only";
    EXPECT_FALSE(row->text(6).contains(QLatin1Char('\n')));
    // Pins the height in pixels of a row with two lines, so a change to how such rows are laid out
    // shows up here.
    EXPECT_EQ(List(*dialog, "lvMain")->sizeHintForRow(0), 33);
}

} // namespace
