// The live draw window: its stages and search, placing entries into the next free line, removing them, the
// commands to the television displays, and the one window at a time.
#include "draws/ui/LiveDraw.h"
#include "foundation/Configuration.h"
#include "network/TVCommand.h"
#include "tests/draws/ui/DrawDialogFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the live draw window through its own methods and its named child widgets, against a group
// draw of four lines. Two outlets are replaced by recorders: documents for the television displays
// land in Sent through a global sender, and the feed callback handed to the window counts up
// FeedSends. A test first creates its entries, then opens the window, selects a draw and a stage
// entry, and acts on them. The sender and the UpdateCableNews setting outlive a single test, so
// TearDown puts both back.
class LiveDrawTest : public DrawDialogTest {
  protected:
    void SetUp() override
    {
        DrawDialogTest::SetUp();
        Group = MakeGroup(Main, 4);
        SetTVCommandSender([this](const QString& document) { Sent << document; });
        FSavedCableNews = Configuration().UpdateCableNews;
    }
    void TearDown() override
    {
        // The sender holds a pointer to this fixture, so it has to go before the fixture does; a
        // later send would otherwise write into a destroyed Sent.
        SetTVCommandSender({});
        Configuration().UpdateCableNews = FSavedCableNews;
        DrawDialogTest::TearDown();
    }

    // The callback also captures the fixture. The test body owns the window through the returned
    // pointer, so the window is gone before TearDown runs.
    std::unique_ptr<TfrmLiveDraw> Open()
    {
        return std::make_unique<TfrmLiveDraw>(nullptr, [this] { ++FeedSends; });
    }

    // Looks the list up by Qt object name and returns null when no child has that name, so
    // renaming the widget breaks the tests that use it.
    static QTreeWidget* List(TfrmLiveDraw& window, const char* name)
    {
        return window.findChild<QTreeWidget*>(QLatin1String(name));
    }

    TDraw* Group = nullptr;
    QStringList Sent;
    int FeedSends = 0;
    bool FSavedCableNews = false;
};

TEST_F(LiveDrawTest, TheNextEntriesFillTheFreeLinesThenTheDrawIsFull)
{
    TEntry* one = AddEntry(QStringLiteral("One"));
    TEntry* three = AddEntry(QStringLiteral("Three"));
    Line(Group, 1)->SetEntry(one);
    Line(Group, 3)->SetEntry(three);
    TStageEntry* next = Join(AddEntry(QStringLiteral("Anders")), Main);
    TStageEntry* after = Join(AddEntry(QStringLiteral("Berg")), Main);
    TStageEntry* late = Join(AddEntry(QStringLiteral("Carl")), Main);
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), "LiveDraw");
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("cbStage"))->currentText(),
              QStringLiteral("Men's Singles - ") + Main->FName);
    EXPECT_EQ(FeedSends, 1) << "opening sends the feed documents";
    window->SelectDraw(Group);
    for (TStageEntry* stageEntry : {next, after}) {
        window->SelectStageEntry(stageEntry);
        window->CopyInDraw();
    }
    EXPECT_EQ(Line(Group, 2)->FEntry, next->FEntry);
    EXPECT_EQ(Line(Group, 4)->FEntry, after->FEntry);
    // One send on opening plus one for each of the two placements.
    EXPECT_EQ(FeedSends, 3);
    // Read through SQL, so it checks that the placement was written to the file and not just set
    // in memory.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT entry FROM playermatch WHERE id=%1").arg(Line(Group, 4)->ID())).toInt(),
              after->FEntry->ID());
    window->SelectStageEntry(late);
    window->CopyInDraw();
    EXPECT_EQ(FPrompter->Messages, QStringList{"This draw is full"});
    // An entry that stands in the draw is refused before the lines are searched.
    window->SelectStageEntry(next);
    window->CopyInDraw();
    EXPECT_EQ(FPrompter->Messages.last(), "This entry is already in the draw");
    EXPECT_EQ(window->SelectedStageEntry(), next);
    // Column 5 holds the draw's name for a placed stage entry: next and after give two, late gives
    // none, and One and Three were not joined to the stage.
    EXPECT_EQ(Column(List(*window, "lvStageEntries"), 5).count(Group->FName), 2);
}

// The same entry stands on two lines, and a single Remove must free both.
TEST_F(LiveDrawTest, RemoveClearsEveryLineOfTheEntry)
{
    TStageEntry* twice = Join(AddEntry(QStringLiteral("Twice")), Main);
    Line(Group, 1)->SetEntry(twice->FEntry);
    Line(Group, 2)->SetEntry(twice->FEntry);
    TStageEntry* outside = Join(AddEntry(QStringLiteral("Outside")), Main);
    auto window = Open();
    window->SelectDraw(Group);
    window->SelectStageEntry(twice);
    window->Remove();
    EXPECT_EQ(Line(Group, 1)->FEntry, nullptr);
    EXPECT_EQ(Line(Group, 2)->FEntry, nullptr);
    // The link runs both ways: the lines must drop the entry, and the entry's own match list must
    // drop the lines.
    EXPECT_EQ(twice->FEntry->FMatches->Count(), 0);
    // Opening sends once and the removal sends once, although two lines were cleared.
    EXPECT_EQ(FeedSends, 2);
    window->SelectStageEntry(outside);
    window->Remove();
    EXPECT_EQ(FPrompter->Messages, QStringList{"This entry is not in the draw"});
}

TEST_F(LiveDrawTest, TheSearchFindsEitherPlayerAndKeepsTheFocus)
{
    Event->FEventType = gtDoubles;
    Join(AddEntry(QStringLiteral("Smith"), QStringLiteral("Jones")), Main);
    Join(AddEntry(QStringLiteral("Brown"), QStringLiteral("Smithers")), Main);
    Join(AddEntry(QStringLiteral("Green"), QStringLiteral("White")), Main);
    auto window = Open();
    window->show();
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("edtSearch"));
    QTreeWidget* entries = List(*window, "lvStageEntries");
    EXPECT_EQ(entries->topLevelItemCount(), 3);
    // The focus is put on the list first, so the later check shows that filtering itself brings it
    // to the search box.
    entries->setFocus();
    // Lower-case "smi" matches Smith as first player and Smithers as partner, so two of the three
    // pairs remain.
    search->setText(QStringLiteral("smi"));
    EXPECT_EQ(entries->topLevelItemCount(), 2);
    EXPECT_TRUE(Column(entries, 3).join(' ').contains(QStringLiteral("Brown"))) << "found by the partner";
    EXPECT_FALSE(Column(entries, 3).join(' ').contains(QStringLiteral("Green")));
    EXPECT_EQ(window->focusWidget(), search);
    search->setText(QString());
    EXPECT_EQ(entries->topLevelItemCount(), 3);
}

TEST_F(LiveDrawTest, TheDisplayCommandsCarryTheIDsAndGoNowhereWhileTheFeedIsOff)
{
    TStageEntry* entry = Join(AddEntry(QStringLiteral("Anders")), Main);
    auto window = Open();
    window->SelectDraw(Group);
    window->SelectStageEntry(entry);
    // A draw and an entry are already selected here, so the switched-off setting is the one thing
    // that can keep Sent empty.
    Configuration().UpdateCableNews = false;
    window->ShowDraw();
    EXPECT_TRUE(Sent.isEmpty());
    Configuration().UpdateCableNews = true;
    window->findChild<QPushButton*>(QStringLiteral("btnShowDraw"))->click();
    window->findChild<QPushButton*>(QStringLiteral("btnShowDraws"))->click();
    window->findChild<QPushButton*>(QStringLiteral("btnProfile"))->click();
    const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n");
    // The documents are compared in click order. The whole-stage command leaves PARAMETER3 empty
    // instead of dropping it, and the profile command carries the ID of the entry, not of the
    // stage entry.
    EXPECT_EQ(Sent, (QStringList{
                        head + QStringLiteral("<COMMAND DISPLAY=\"LIVEDRAW\" PARAMETER1=\"%1\" PARAMETER2=\"%2\" "
                                              "PARAMETER3=\"%3\">\r\n</COMMAND>\r\n")
                                   .arg(Event->ID())
                                   .arg(Main->ID())
                                   .arg(Group->ID()),
                        head + QStringLiteral("<COMMAND DISPLAY=\"LIVEDRAW\" PARAMETER1=\"%1\" PARAMETER2=\"%2\" "
                                              "PARAMETER3=\"\">\r\n</COMMAND>\r\n")
                                   .arg(Event->ID())
                                   .arg(Main->ID()),
                        head + QStringLiteral("<COMMAND DISPLAY=\"PROFILE\" PARAMETER1=\"%1\" PARAMETER2=\"\" "
                                              "PARAMETER3=\"\">\r\n</COMMAND>\r\n")
                                   .arg(entry->FEntry->ID()),
                    }));
    // "Auto ShowDraw" shows the draw after each placement.
    Sent.clear();
    window->findChild<QCheckBox*>(QStringLiteral("chkAutoShowDraw"))->setChecked(true);
    window->CopyInDraw();
    // Stops the test when nothing was sent, because the next line reads Sent[0].
    ASSERT_EQ(Sent.size(), 1);
    EXPECT_TRUE(Sent[0].contains(QStringLiteral("PARAMETER3=\"%1\"").arg(Group->ID())));
}

TEST_F(LiveDrawTest, OneWindowAtATimeAndAClosedOneIsMadeAfresh)
{
    Join(AddEntry(QStringLiteral("Anders")), Main);
    TfrmLiveDraw* first = ShowLiveDraw(nullptr, {});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(ShowLiveDraw(nullptr, {}), first);
    EXPECT_EQ(TfrmLiveDraw::Instance(), first);
    // The leftover text tells a reused window from a new one: "zzz" matches no entry, so a kept
    // filter would also empty the list checked below.
    first->findChild<QLineEdit*>(QStringLiteral("edtSearch"))->setText(QStringLiteral("zzz"));
    first->close();
    // Closing leaves the deletion to a posted event, and no event loop runs in the test, so the
    // event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TfrmLiveDraw::Instance(), nullptr);
    TfrmLiveDraw* second = ShowLiveDraw(nullptr, {});
    EXPECT_TRUE(second->findChild<QLineEdit*>(QStringLiteral("edtSearch"))->text().isEmpty());
    EXPECT_EQ(List(*second, "lvStageEntries")->topLevelItemCount(), 1);
    // The second window is closed and deleted as well, so that it does not remain as the current
    // instance for a later test.
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
