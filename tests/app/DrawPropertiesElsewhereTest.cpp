// A draw made and played where the draw dialogs offer its kind, the file then opened by an installation of
// another organisation: Roster > Draws, a double click on the draw shows its own type and size, and OK
// without a change asks nothing and leaves the draw, its entries and its results as they were.
#include "app/window/Main.h"
#include "draws/DrawWizard.h"
#include "foundation/ShellHelpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "tests/app/DrawSoundness.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/StageEntries.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/roster/RosterView.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// One case of the test. MadeUnder and OpenedUnder are organisation numbers for the settings file,
// Size counts the lines of the draw (half of them get an entry), and TypeText is what the type box
// must show after the file is reopened.
struct TDrawElsewhere {
    const char* Name;
    int Type;
    int Size;
    int MadeUnder;
    int OpenedUnder;
    const char* TypeText;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of
// TDrawElsewhere; without it a failure would print the struct's raw bytes.
void PrintTo(const TDrawElsewhere& kind, std::ostream* os)
{
    *os << kind.Name;
}

// Sixteen names, matching the 32 / 2 = 16 entries of the largest case.
const char* const Surnames[] = {"ABBOT", "BAKER", "CLARK", "DAVIS", "EVANS", "FOXON", "GREEN", "HAYES",
                                "IRWIN", "JONES", "KELLY", "LEWIS", "MOORE", "NOLAN", "OWENS", "PRICE"};

class DrawPropertiesElsewhereTest : public TFileWindowTest<TfrmMain>,
                                    public ::testing::WithParamInterface<TDrawElsewhere> {
  protected:
    // The organisation is set back to 0 by hand after the base teardown, so that the next test
    // does not start with this one's.
    void TearDown() override
    {
        QFile::remove(SettingsFile());
        TFileWindowTest<TfrmMain>::TearDown();
        FTournament.FOrganization = 0;
        SetOrganizationDefaults(0, 0);
    }
    static QString SettingsFile() { return GetMakerDataFolder() + QStringLiteral("zjsettings.ini"); }

    // The program started afresh with the organisation in its settings file, the file opened.
    void StartWith(int organization)
    {
        if (Window)
            Window->CloseTournament();
        // Destroyed before the settings are written and the next window is built; assigning over
        // it would construct the new window while the old one still exists.
        Window.reset();
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[MAIN]\nOrganization=%1\n").arg(organization).toLatin1());
        // Closing flushes the text to disk before the new window starts.
        file.close();
        Window = std::make_unique<TfrmMain>();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        // Without this check a setting that was not taken up would let the test pass under the
        // wrong organisation.
        ASSERT_EQ(FTournament.FOrganization, organization);
    }

    // Read through the file's path instead of the loaded objects, so the comparison covers what
    // was stored.
    QStringList DrawRows() const { return TableRows(FFile, {"draw", "playermatch", "link"}); }

    // The general edition's window, whose Draw menu holds Properties.
    ScopedEdition FGeneral{0};
    QString FFile;
};

TEST_P(DrawPropertiesElsewhereTest, AnUnchangedOKKeepsThePlayedDraw)
{
    const TDrawElsewhere& kind = GetParam();
    FFile = MakeFile(QStringLiteral("elsewhere.zj"), TfrmMain::CurrentStructureVersion);
    StartWith(kind.MadeUnder);
    // A failed ASSERT in StartWith leaves only that helper, so the test has to stop itself.
    if (HasFatalFailure())
        return;

    // The draw made and its first round played.
    TEvent* event = FTournament.Events->Add();
    event->FName = QStringLiteral("Singles");
    event->FEventType = gtSingles;
    event->Save();
    event->CheckStages();
    TStage* main = event->FStages->ItemByStageType(stMainDraw);
    int next = 0;
    AddStageEntries(FTournament, main, kind.Size / 2, 1, Surnames, next);
    TEventSettings plan;
    plan.FMainDrawType = kind.Type;
    plan.FMainDrawSize = kind.Size;
    plan.FMainDrawName = QLatin1String(kind.Name);
    plan.FMainDrawStage = main;
    MakeDraws(event, &plan);
    ASSERT_EQ(event->FDraws->Count(), 1);
    TDraw* draw = event->FDraws->Get(0);
    for (int line = 1; line <= kind.Size / 2; ++line) {
        TMatch* row = draw->EntryMatchByLineNr(line);
        ASSERT_NE(row, nullptr);
        row->SetEntry(main->FStageEntryList->Get(line - 1)->FEntry);
        row->Save();
    }
    int played = 0;
    // Only matches with an entry on both sides can be played, and the count stops at two; the
    // source pointers are tested before they are followed.
    for (TMatch* m : *draw->FMatches)
        if (m->IsMatch() && m->FSource1 && m->FSource1->FEntry && m->FSource2 && m->FSource2->FEntry && played < 2) {
            PlaySide1StraightSets(m);
            ++played;
        }
    ASSERT_EQ(played, 2) << "no match of two entries to play";
    // Taken before the reopening, so a change made by opening the file under the other
    // organisation fails the comparison too.
    const QStringList before = DrawRows();

    StartWith(kind.OpenedUnder);
    if (HasFatalFailure())
        return;
    // Looked up afresh, since the event, stage and draw pointers above belong to the tournament
    // that StartWith closed.
    TEvent* reopened = *FTournament.Events->begin();
    Window->ShowView(viRoster);
    Window->Views().SelectEventInTrees(reopened);
    QTreeWidget* draws = Window->Views().RosterView().lvRosterDraw();
    ASSERT_NE(draws, nullptr);
    ASSERT_EQ(draws->topLevelItemCount(), 1);
    QTreeWidgetItem* row = draws->topLevelItem(0);
    draws->setCurrentItem(row);
    row->setSelected(true);
    QString type, size;
    // The texts are read before OK is clicked, while the dialog is still open.
    const bool opened = WithModalDialog(
        "frmDrawProperties", [&] { emit draws->itemDoubleClicked(row, 0); },
        [&](QDialog* dialog) {
            type = dialog->findChild<QComboBox*>("cbType")->currentText();
            size = dialog->findChild<QComboBox*>("cbSize")->currentText();
            dialog->findChild<QPushButton*>("btnOK")->click();
        });
    ASSERT_TRUE(opened) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(type, QLatin1String(kind.TypeText));
    EXPECT_EQ(size, QString::number(kind.Size));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(DrawRows(), before);
    ASSERT_EQ(reopened->FDraws->Count(), 1);
    EXPECT_EQ(reopened->FDraws->Get(0)->FDrawType, kind.Type);
}

// The two cases mirror each other: one goes from organisation 31 to 16, the other from 16 to 31.
const TDrawElsewhere DrawsElsewhere[] = {
    {"AMT", dtAMT, 32, 31, 16, "AMT"},
    {"RankingSystem", dtRankingSystem16_5, 16, 16, 31, "Ranking System 16/5"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, DrawPropertiesElsewhereTest, ::testing::ValuesIn(DrawsElsewhere),
                         [](const ::testing::TestParamInfo<TDrawElsewhere>& info) {
                             // GoogleTest allows only letters, digits and underscores here, and
                             // each name must be unique, hence "RankingSystem" beside the spaced
                             // TypeText.
                             return std::string(info.param.Name);
                         });

} // namespace
