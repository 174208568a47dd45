// The calculation wizard: the bands read from the program options, each event's counts, the checks of the
// event list, an edited band written back, and the draws made per event in stages of its own.
#include "draws/ui/Calculation.h"
#include "foundation/Configuration.h"
#include "tests/draws/ui/LotteryWizardFixture.h"

#include <QListWidget>
#include <QTreeWidget>

namespace {

// Starts each test with the eight band options blank, so the wizard has no stored text to read,
// and puts the saved texts back afterwards because the tests write to the shared configuration.
class CalculationTest : public LotteryWizardTest {
  protected:
    void SetUp() override
    {
        LotteryWizardTest::SetUp();
        TConfiguration& c = Configuration();
        // Copied before the loop below blanks the options. The order must match Options(), since
        // TearDown() puts the texts back by position.
        FSaved = {c.Event4, c.Event6, c.Event8, c.Event16, c.Event32, c.Event64, c.Event128, c.Event256};
        for (QString* option : Options())
            option->clear();
    }
    void TearDown() override
    {
        // Walks FSaved in step with Options(). An option added to only one of the two lists would
        // shift the texts or read past the end of FSaved.
        int i = 0;
        for (QString* option : Options())
            *option = FSaved[i++];
        LotteryWizardTest::TearDown();
    }
    // Hands out pointers to the live configuration fields, so clearing or assigning through them
    // changes what the next wizard reads.
    static std::vector<QString*> Options()
    {
        TConfiguration& c = Configuration();
        return {&c.Event4, &c.Event6, &c.Event8, &c.Event16, &c.Event32, &c.Event64, &c.Event128, &c.Event256};
    }

    // The entries join the main draw stage only, named "Six 1" to "Six 6" for a count of six. No
    // draw is made, so the wizard can still offer the event.
    TEvent* EventWithEntries(const QString& name, int count)
    {
        TEvent* event = AddEvent(name);
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        for (int i = 1; i <= count; ++i)
            AddStageEntry(main, QStringLiteral("%1 %2").arg(name).arg(i));
        return event;
    }

    // Finds a row by the event pointer kept in the user data of column 0, skipping the total row.
    // Returns null when the event is not listed.
    static QTreeWidgetItem* RowOf(const TfrmCalculation& wizard, const TEvent* event)
    {
        for (int i = 0; i < wizard.lvEvents->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = wizard.lvEvents->topLevelItem(i);
            if (row != wizard.TotalItem && row->data(0, Qt::UserRole).value<void*>() == event)
                return row;
        }
        return nullptr;
    }

    std::vector<QString> FSaved;
};

TEST_F(CalculationTest, EventsAreCountedWithTheirBandsDefaults)
{
    TEvent* six = EventWithEntries(QStringLiteral("Six"), 6);
    TEvent* big = EventWithEntries(QStringLiteral("Big"), 257);
    TEvent* one = EventWithEntries(QStringLiteral("One"), 1);
    TfrmCalculation wizard;
    EXPECT_EQ(wizard.ActivePage(), 1) << "opens on the events page";
    // BandOf() turns a number of entries into a band index, and BandSettings() gives the settings
    // at that index. With the options blank, these are the defaults.
    const TEventSettings& band6 = *wizard.BandSettings(TfrmCalculation::BandOf(6));
    EXPECT_EQ(band6.FMainDrawType, dtElimination);
    EXPECT_EQ(band6.FMainDrawSize, 4);
    EXPECT_EQ(band6.FQualificationType, 2);
    EXPECT_EQ(band6.FNumQualifications, 2);
    // Two groups of three take in exactly the six entries (2 × 3 = 6), and the elimination of 4
    // follows them.
    EXPECT_EQ(band6.FQualificationSize, 3);

    QTreeWidgetItem* row = RowOf(wizard, six);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(2), QStringLiteral("6"));
    // Compared with the event's own count, so this checks that the column shows it. The next
    // column has a fixed number: an elimination of 4 plays 2 + 1 = 3 matches.
    EXPECT_EQ(row->text(3), QString::number(six->NumQualificationMatches));
    EXPECT_EQ(row->text(4), QStringLiteral("3")) << "an elimination of 4";
    EXPECT_EQ(row->checkState(0), Qt::Checked);

    // One entry more than the 256 band holds, so there is no band and the count columns 3 to 6
    // stay at 0.
    EXPECT_EQ(TfrmCalculation::BandOf(257), -1);
    QTreeWidgetItem* bigRow = RowOf(wizard, big);
    for (int c = 3; c <= 6; ++c)
        EXPECT_EQ(bigRow->text(c), QStringLiteral("0"));

    // A single entry does get a band, the first, but its event still starts unchecked.
    EXPECT_EQ(TfrmCalculation::BandOf(1), 0);
    QTreeWidgetItem* oneRow = RowOf(wizard, one);
    EXPECT_EQ(oneRow->checkState(0), Qt::Unchecked);
    // Clearing everything first means that a check seen afterwards was set by btnAllClick(), which
    // has to pass over the event with one entry.
    wizard.btnNoneClick();
    wizard.btnAllClick();
    EXPECT_EQ(oneRow->checkState(0), Qt::Unchecked);
    EXPECT_EQ(row->checkState(0), Qt::Checked);
    EXPECT_EQ(bigRow->checkState(0), Qt::Checked);
    // The sum has to include the fixture's own Event, which the wizard lists beside the three made
    // here.
    EXPECT_EQ(wizard.TotalItem->text(6).toInt(),
              six->TotalMatches + big->TotalMatches + one->TotalMatches + Event->TotalMatches);

    // The total row and an event with draws cannot be checked.
    wizard.TotalItem->setCheckState(0, Qt::Checked);
    EXPECT_EQ(wizard.TotalItem->checkState(0), Qt::Unchecked);
    // The draw is made while the wizard is already open, so the refusal has to come from the
    // event's state at the moment of the check.
    MakeDraw(Main, 4);
    RowOf(wizard, Event)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(RowOf(wizard, Event)->checkState(0), Qt::Unchecked);
    // Exactly one message in the list also shows that the total row was unchecked again without
    // one.
    EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("This event already has draws.")});
}

TEST_F(CalculationTest, AnEditedBandIsWrittenToItsOptionAndReadsBackUnchanged)
{
    TfrmCalculation wizard;
    // With no current row there is no band to edit, so the button must stop at the message.
    wizard.lvSettings->setCurrentItem(nullptr);
    wizard.btnPropertiesClick();
    EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("Please select an item")});

    const int band = TfrmCalculation::BandOf(16);
    wizard.lvSettings->setCurrentItem(wizard.lvSettings->topLevelItem(band));
    // Replaces the band dialog, so the test runs without user input. This one edits nothing, yet
    // the option blanked by SetUp() must hold the band's text afterwards.
    wizard.RunBandDialog = [](TEventSettings*, const QString& caption) { EXPECT_EQ(caption, QStringLiteral("9-16")); };
    wizard.btnPropertiesClick();
    EXPECT_EQ(Configuration().Event16, wizard.BandSettings(band)->CommaText()) << "written however the dialog closed";

    // Makes the edit through the real properties dialog: load the settings, change three lists,
    // and save into the same object.
    wizard.RunBandDialog = [](TEventSettings* settings, const QString&) {
        TfrmEventCalculationProperties dialog;
        dialog.SetEventSettings(settings);
        // The constant is used as a list index, so the order of the consolation list has to follow
        // the constants' values.
        dialog.cbConsolation->setCurrentIndex(ctFirstRound);
        dialog.cbConsolationPlayoffSize->setCurrentIndex(1);
        dialog.cbQualificationType->setCurrentIndex(2);
        dialog.Save();
    };
    wizard.btnPropertiesClick();
    TEventSettings readBack;
    // Parsing the stored text into fresh settings tests writing and reading together. A field that
    // either side dropped would show up below.
    readBack.SetCommaText(Configuration().Event16);
    EXPECT_EQ(readBack.FConsolation, ctFirstRound);
    // Index 1 of the list was chosen above and is stored as the size 4.
    EXPECT_EQ(readBack.FConsolationPlayOffSize, 4);
    EXPECT_EQ(readBack.FPlayOffSize, 0);
    EXPECT_EQ(readBack.FMainDrawSize, 16);
    EXPECT_EQ(readBack.FQualificationType, 2);
    EXPECT_EQ(readBack.FNumQualifications, 4);
    // Four groups of four cover the band's full 16 entries.
    EXPECT_EQ(readBack.FQualificationSize, 4);
    EXPECT_EQ(wizard.lvSettings->topLevelItem(band)->text(3), QStringLiteral("First Round"));
}

TEST_F(CalculationTest, CreateMakesEachCheckedEventsDrawsInItsOwnStages)
{
    TEvent* eight = EventWithEntries(QStringLiteral("Eight"), 8);
    TEvent* six = EventWithEntries(QStringLiteral("Six"), 6);
    TEvent* big = EventWithEntries(QStringLiteral("Big"), 257);
    {
        TfrmCalculation wizard;
        wizard.btnCreateClick();
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        // Two lines for Eight and Six, the events that get draws. Big has no band and the
        // fixture's event has no entries.
        EXPECT_EQ(wizard.lvProgress->count(), 2);
    }
    Reopen();
    // Looks the events up by name in the reopened tournament instead of using the pointers taken
    // before Reopen().
    const auto reopened = [this](const QString& name) -> TEvent* {
        for (TEvent* event : *FTournament.Events)
            if (event->FName == name)
                return event;
        return nullptr;
    };
    for (const QString& name : {QStringLiteral("Eight"), QStringLiteral("Six")}) {
        SCOPED_TRACE(name.toStdString());
        TEvent* event = reopened(name);
        ASSERT_TRUE(event);
        ASSERT_GT(event->FDraws->Count(), 0);
        for (const TDraw* draw : *event->FDraws) {
            ASSERT_TRUE(draw->FStage);
            // Several events are handled in one run, so each draw must hang under a stage of its
            // own event and not under one of another.
            EXPECT_EQ(draw->FStage->FEvent, event);
        }
    }
    EXPECT_EQ(reopened(QStringLiteral("Six"))->FDraws->Count(), 3) << "two groups and the elimination";
    EXPECT_EQ(reopened(QStringLiteral("Big"))->FDraws->Count(), 0);
    EXPECT_EQ(reopened(QStringLiteral("Men's Singles"))->FDraws->Count(), 0) << "no entries, not checked";
    (void)eight;
    (void)six;
    (void)big;
}

} // namespace
