// "Links": the state and team texts of each link, forwarding an entry into the first target line, adding,
// deleting and renaming links.
#include "draws/ui/Links.h"
#include "tests/draws/ui/DrawDialogFixture.h"
#include "tests/support/ModalDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Sets up links from a qualifying draw or group into the lines of a main draw and works the links
// dialog on the source draw. Adding, deleting, forwarding and editing take no link as argument:
// the last three act on the selected row, so the tests call RowOf first, which selects as well as
// finds. Results are checked in the row's texts and colours, in the lines of the main draw and in
// the messages collected by FPrompter. Two tests also query the database to see that a change was
// stored.
class LinksTest : public DrawDialogTest {
  protected:
    std::unique_ptr<TfrmLinks> Open(TDraw* draw)
    {
        auto dialog = std::make_unique<TfrmLinks>();
        dialog->SelectDraw(draw);
        return dialog;
    }

    QTreeWidget* LinkList(TfrmLinks& dialog) { return dialog.findChild<QTreeWidget*>(QStringLiteral("lvLink")); }

    // The row of the link in the dialog's link list.
    QTreeWidgetItem* RowOf(TfrmLinks& dialog, const TLink* link)
    {
        // Selects the link as a side effect, and some tests call it for that alone. The selection
        // is compared afterwards because a link missing from the list is not selected, and the row
        // of another link must not be returned for it. The cast only drops const to fit
        // SelectLink.
        dialog.SelectLink(const_cast<TLink*>(link));
        return dialog.SelectedLink() == link ? LinkList(dialog)->currentItem() : nullptr;
    }
};

TEST_F(LinksTest, ForwardingAQualifyingWinnerMarksItQualifierInTheMainDraw)
{
    MakeQualifying(2);
    TLink* link = LinkNamed(QStringLiteral("Q1"));
    // Gives Q1 an entry that can go through; this is what turns its state into "Linked".
    TEntry* winner = AddQualifier(QStringLiteral("Ada"), link);
    auto dialog = Open(QualDraw);
    ASSERT_EQ(dialog->SelectedDraw(), QualDraw);
    const QStringList names = Column(LinkList(*dialog), 1);
    EXPECT_EQ(names.size(), QualDraw->FLinks->Count());
    EXPECT_TRUE(names.contains("Q1") && names.contains("Q2"));
    QTreeWidgetItem* row = RowOf(*dialog, link);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(2), "Linked");
    EXPECT_EQ(row->text(3), winner->Caption(false));
    dialog->Forward();
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(EntryOnLine(MainDraw, 2), winner);
    const TStageEntry* inMain = winner->FStageEntries->FindStage(Main);
    ASSERT_NE(inMain, nullptr);
    EXPECT_EQ(inMain->FStatus, escQualifier);
    // The row is looked up again instead of reusing the old pointer, which is valid only as long
    // as the list keeps that item.
    row = RowOf(*dialog, link);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(2), "Forwarded");
    EXPECT_EQ(row->foreground(1).color(), QColor(Qt::black));
    // A forwarded link changes nothing when forwarded again, and says so.
    dialog->Forward();
    EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("This link has already been forwarded: %1 stands on %2.")
                                                   .arg(winner->Caption(false), link->Target())});
    EXPECT_EQ(EntryOnLine(MainDraw, 2), winner);
    // The number is copied and the dialog destroyed before Reopen, so that nothing after it relies
    // on an object from before. The status is then read from the stored record.
    const int stageEntryID = inMain->ID();
    dialog.reset();
    Reopen();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT status FROM stageentry WHERE id=%1").arg(stageEntryID)).toInt(),
              int(escQualifier));
}

TEST_F(LinksTest, ForwardRefusesWithoutAClearEntryOrAFreeFirstLine)
{
    MakeQualifying(3);
    // Q4 has a source ranking but is put on no line of the main draw, which makes it the link that
    // is not selected anywhere.
    TLink* notLinked = FTournament.Links->Add();
    notLinked->SetSourceDraw(QualDraw);
    notLinked->FSourceRanking = 4;
    notLinked->FName = QStringLiteral("Q4");
    notLinked->Save();
    TLink* handMade = LinkNamed(QStringLiteral("Q3"));
    // A source ranking of 0 marks a link made by hand: no place in the source draw says who should
    // be forwarded.
    handMade->FSourceRanking = 0;
    TLink* empty = LinkNamed(QStringLiteral("Q2"));
    // Q1 has two target lines, and the first already holds another entry.
    TLink* occupied = LinkNamed(QStringLiteral("Q1"));
    AddQualifier(QStringLiteral("Ada"), occupied);
    TMatch* second = MainDraw->EntryMatchByLineNr(7);
    second->SetLink(occupied);
    second->Save();
    TEntry* sitting = AddEntry(QStringLiteral("Sitter"));
    MainDraw->EntryMatchByLineNr(2)->SetEntry(sitting);
    // Confirms that the link has its entry, so the refusal further down comes from the occupied
    // line and not from a missing qualifier.
    ASSERT_EQ(occupied->Status(), lsLinked);

    struct Case {
        TLink* Link;
        QString Message;
    };
    const Case cases[] = {
        {notLinked, "This link is not selected in any draw so it can not be forwarded."},
        {handMade, "You created this link yourself. It can not be automatically forwarded."},
        {empty, "No entries were found to forward."},
        {occupied, "The first line of this link already holds an entry. It can not be forwarded."},
    };
    auto dialog = Open(QualDraw);
    for (const Case& c : cases) {
        // Emptied for each case, so that the comparison proves exactly one message for this link.
        FPrompter->Messages.clear();
        ASSERT_NE(RowOf(*dialog, c.Link), nullptr) << c.Link->FName.toStdString();
        dialog->Forward();
        EXPECT_EQ(FPrompter->Messages, QStringList{c.Message}) << c.Link->FName.toStdString();
    }
    EXPECT_EQ(EntryOnLine(MainDraw, 2), sitting);
    EXPECT_EQ(EntryOnLine(MainDraw, 7), nullptr);
}

TEST_F(LinksTest, TwoEntriesTiedFirstInAGroupCannotBeForwarded)
{
    Qualifying = Event->AddStageType(stQualifying);
    TDraw* group = MakeGroup(Qualifying, 3);
    MainDraw = MakeDraw(Main, 8);
    for (int line = 1; line <= 2; ++line) {
        TEntry* entry = AddEntry(QStringLiteral("Tied %1").arg(line));
        Join(entry, Qualifying);
        Line(group, line)->SetEntry(entry);
    }
    // The ranking list and its statistics have to be calculated before the manual rankings can be
    // set on its rows.
    group->CalculateRanking();
    // Both entries are given ranking 1, while the third line has no entry and is passed over. A
    // link to ranking 1 then finds two candidates and cannot choose.
    for (TMatch* row : *group->FRankingList)
        if (row->FEntry)
            row->FEntryStats->FManualRanking = 1;
    TLink* link = FTournament.Links->Add();
    link->SetSourceDraw(group);
    link->FSourceRanking = 1;
    link->FName = QStringLiteral("Winner A");
    link->Save();
    MainDraw->EntryMatchByLineNr(1)->SetLink(link);
    auto dialog = Open(group);
    QTreeWidgetItem* row = RowOf(*dialog, link);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(3), "2 entries have ranking #1.");
    dialog->Forward();
    EXPECT_EQ(FPrompter->Messages, QStringList{"This link can not be forwarded. 2 entries have the same ranking."});
    EXPECT_EQ(EntryOnLine(MainDraw, 1), nullptr);
}

TEST_F(LinksTest, ALinkForwardedWithAnotherEntryIsShownOccupiedInRed)
{
    MakeQualifying(1);
    TLink* link = LinkNamed(QStringLiteral("Q1"));
    AddQualifier(QStringLiteral("Ada"), link);
    TEntry* old = AddEntry(QStringLiteral("Old"));
    MainDraw->EntryMatchByLineNr(2)->SetEntry(old);
    EXPECT_TRUE(TfrmLinks::IsWrong(link));
    auto dialog = Open(QualDraw);
    QTreeWidgetItem* row = RowOf(*dialog, link);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(2), QStringLiteral("Occupied: ") + old->Caption(false));
    EXPECT_EQ(row->foreground(2).color(), QColor(Qt::red));
}

TEST_F(LinksTest, AddThenCancelLeavesNoLinkAndAddThenOKKeepsIt)
{
    MakeQualifying(1);
    const int before = FTournament.Links->Count();
    const int fromDraw = QualDraw->FLinks->Count();
    auto dialog = Open(QualDraw);
    // EditLink stands in for the properties dialog, and false means it was cancelled. AddLink must
    // then take the new link out again, from the tournament as well as from the draw.
    dialog->EditLink = [](TLink*) { return false; };
    dialog->AddLink();
    EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("Are you sure you want to add a link to %1?")
                                                   .arg(QualDraw->DrawName())});
    EXPECT_EQ(FTournament.Links->Count(), before);
    EXPECT_EQ(QualDraw->FLinks->Count(), fromDraw);
    // True keeps the link. The callback saves it itself, as an accepted properties dialog would.
    dialog->EditLink = [](TLink* link) {
        link->FName = QStringLiteral("Extra");
        link->Save();
        return true;
    };
    dialog->AddLink();
    ASSERT_EQ(FTournament.Links->Count(), before + 1);
    TLink* added = dialog->SelectedLink();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->FName, "Extra");
    EXPECT_EQ(added->FSourceDraw, QualDraw);
    // A link added by hand gets source ranking 0, the same value for which Forward refuses.
    EXPECT_EQ(added->FSourceRanking, 0);
    // No at the question adds nothing.
    FPrompter->Answers.push_back(mrNo);
    dialog->AddLink();
    EXPECT_EQ(FTournament.Links->Count(), before + 1);
}

TEST_F(LinksTest, AnAutomaticLinkCannotBeDeletedAndAUsedOneIsAskedAbout)
{
    MakeQualifying(1);
    TLink* automatic = LinkNamed(QStringLiteral("Q1"));
    TLink* hand = FTournament.Links->Add();
    hand->SetSourceDraw(QualDraw);
    hand->FName = QStringLiteral("Mine");
    hand->Save();
    TMatch* target = MainDraw->EntryMatchByLineNr(5);
    target->SetLink(hand);
    target->Save();
    auto dialog = Open(QualDraw);
    RowOf(*dialog, automatic);
    dialog->DeleteLink();
    EXPECT_EQ(FPrompter->Messages, QStringList{"This is an automatic link. It can not be deleted."});
    EXPECT_EQ(LinkNamed(QStringLiteral("Q1")), automatic);
    FPrompter->Messages.clear();
    RowOf(*dialog, hand);
    dialog->DeleteLink();
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"This link is used in 1 or more matches. Are you sure you want to delete this link?"});
    // Looked up by name, since the old pointer must not be followed after the deletion. The match
    // that used the link has to let go of it too, or it would still point to it.
    EXPECT_EQ(LinkNamed(QStringLiteral("Mine")), nullptr);
    EXPECT_EQ(target->FLink, nullptr);
    EXPECT_FALSE(Column(LinkList(*dialog), 1).contains("Mine"));
    EXPECT_TRUE(Column(LinkList(*dialog), 1).contains("Q1"));
}

TEST_F(LinksTest, ThePropertiesRefuseABlankNameAndStoreATypedOne)
{
    MakeQualifying(1);
    TLink* link = LinkNamed(QStringLiteral("Q1"));
    auto dialog = Open(QualDraw);
    RowOf(*dialog, link);
    const bool shown = WithModalDialog("frmLinkProperties", [&] { dialog->LinkProperties(); }, [&](QDialog* properties) {
        auto* name = properties->findChild<QLineEdit*>(QStringLiteral("edtName"));
        EXPECT_EQ(name->text(), "Q1");
        // Three spaces are not empty as a text, yet they must count as no name.
        name->setText(QStringLiteral("   "));
        properties->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        EXPECT_TRUE(properties->isVisible()) << "a blank name keeps the dialog open";
        name->setText(QStringLiteral("Winner Q1"));
        properties->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(FPrompter->Messages, QStringList{"Please enter a name for this link."});
    EXPECT_EQ(link->FName, "Winner Q1");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name FROM link WHERE id=%1").arg(link->ID())).toString(), "Winner Q1");
    // The edited link is still selected, so a following action applies to the same one even though
    // its name in the list has changed.
    EXPECT_EQ(dialog->SelectedLink(), link);
}

} // namespace
