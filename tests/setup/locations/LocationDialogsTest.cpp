// The location, court, create-courts and court-choice dialogs on a tournament file.
#include "controls/AvailabilityGrid.h"
#include "platform/system/Edition.h"
#include "model/core/Organizations.h"
#include "setup/locations/CourtDialogs.h"
#include "setup/locations/LocationProperties.h"
#include "setup/times/MaakTijden.h"
#include "setup/times/StringGrid.h"
#include "tests/setup/SetupFileFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {
// Renders each court as "name:sort order" in the sequence of the location's own list, so one list
// comparison checks names, numbering and sequence together. A court C01 with sort order 3 becomes
// "C01:3".
QStringList CourtNamesAndOrders(const TLocation* location)
{
    QStringList texts;
    for (int i = 0; i < location->FCourts->Count(); ++i)
        texts << QStringLiteral("%1:%2")
                     .arg(location->FCourts->GetCourt(i)->FName)
                     .arg(location->FCourts->GetCourt(i)->FSortOrder);
    return texts;
}
} // namespace

// Each test builds its locations and days in the tournament file that SetupFileTest provides, then
// works the dialogs through their own widgets. Results are read back from three places: the
// widgets, the objects under FTournament and, through Count, the stored rows. Questions and
// refusals are read from Prompter->Messages.
class LocationDialogsTest : public SetupFileTest {
  protected:
    void SetUp() override
    {
        // The base fixture comes first, because FTournament is read two lines further on.
        SetupFileTest::SetUp();
        FInvariant.emplace(TFormatSettings::Invariant());
        FSavedMode = FTournament.FCourtAvailability;
    }
    // Held in an optional so that the invariant settings start only after the base SetUp and last
    // until the fixture is destroyed. Texts such as "09:00" then do not depend on the regional
    // settings of the machine.
    std::optional<ScopedFormatSettings> FInvariant;
    // The availability mode found at the start. The capacity test switches the mode and puts this
    // value back at its end.
    int FSavedMode = 0;
};

TEST_F(LocationDialogsTest, CreatingCourtsNamesAndNumbersThem)
{
    // The terminology is chosen before the dialog is constructed, as the dialogs here take their
    // words from the sport.
    SetSportTerminology(spTableTennis);
    TLocation* location = AddLocation(QStringLiteral("Hall"), 2);
    TfrmCreateCourts dialog;
    // A fresh dialog proposes four courts, and the sample already shows their names before a
    // location is set.
    EXPECT_EQ(dialog.udNumber->value(), 4);
    EXPECT_EQ(dialog.lblSample->text(), QStringLiteral("1, 2, 3, 4"));
    dialog.Location = location;
    dialog.edtPrefix->setText(QStringLiteral("C"));
    dialog.udNumber->setValue(12);
    // The numbers are padded to the width of the highest one: with 12 courts the first is C01,
    // while the four courts above were plain 1 to 4.
    EXPECT_TRUE(dialog.lblSample->text().startsWith(QStringLiteral("C01, C02, ")));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QStringList expected{"1:1", "2:2"};
    // The new courts continue the sort order of the two the hall already has: C01 gets 1 + 2 = 3
    // and C12 gets 14, which is also the number of stored courts.
    for (int n = 1; n <= 12; ++n)
        expected << QStringLiteral("C%1:%2").arg(n, 2, 10, QLatin1Char('0')).arg(n + 2);
    EXPECT_EQ(CourtNamesAndOrders(location), expected);
    EXPECT_EQ(Count(QStringLiteral("court")), 14);

    // Without existing courts the sort order starts at 1, and letters replace the numbers in both
    // the sample and the stored names.
    TLocation* annex = AddLocation(QStringLiteral("Annex"), 0);
    TfrmCreateCourts letters;
    letters.Location = annex;
    letters.udNumber->setValue(3);
    letters.rbLetters->setChecked(true);
    EXPECT_EQ(letters.lblSample->text(), QStringLiteral("A, B, C"));
    letters.btnOK->click();
    EXPECT_EQ(CourtNamesAndOrders(annex), QStringList({"A:1", "B:2", "C:3"}));
}

TEST_F(LocationDialogsTest, CourtWordsFollowTheSport)
{
    // Set before the three dialogs are made: their titles and labels are checked straight after
    // construction.
    SetSportTerminology(spTableTennis);
    TfrmCourtProperties court;
    EXPECT_EQ(court.windowTitle(), QStringLiteral("Table Properties"));
    EXPECT_EQ(court.actAvailable->text(), QStringLiteral("Table is available"));
    TfrmSelectCourt select;
    EXPECT_EQ(select.windowTitle(), QStringLiteral("Select Table"));
    TfrmLocationProperties location;
    EXPECT_EQ(location.PageControl1->tabText(location.PageControl1->indexOf(location.tsAvailableCourts)),
              QStringLiteral("Available Tables"));
    EXPECT_EQ(location.lblNrCourts->text(), QStringLiteral("Nr. Tables Available:"));
    location.SetLocation(AddLocation(QStringLiteral("Hall"), 3));
    // The label with the number of tables is checked with its own page in front, after the
    // location has been set.
    location.PageControl1->setCurrentWidget(location.tsAvailableCourts);
    EXPECT_EQ(location.lblAvailableCourts->text(), QStringLiteral("Available tables: 3"));
    // No row was selected, so Edit answers with a message in the words of the sport instead of
    // opening the court dialog.
    location.btnEdit->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please select a table"));
}

TEST_F(LocationDialogsTest, EditionsHideAddressAndCapacityPages)
{
    // Edition 0 shows both pages, 6 hides only the address and 7 hides both. The edition is set
    // before the dialog of each pass is made and ends with that pass.
    for (int edition : {0, 6, 7}) {
        ScopedEdition scoped(edition);
        TfrmLocationProperties dialog;
        const auto shown = [&](QWidget* page) {
            return dialog.PageControl1->isTabVisible(dialog.PageControl1->indexOf(page));
        };
        EXPECT_EQ(shown(dialog.tsAddress), edition == 0) << edition;
        EXPECT_EQ(shown(dialog.tsAvailableCourts), edition != 7) << edition;
    }
}

TEST_F(LocationDialogsTest, CapacitiesPaintAndStoreByMode)
{
    TLocation* location = AddLocation(QStringLiteral("Park"), 6);
    AddDay(2026, 6, 10, {"09:00", "10:00", "11:00", "12:00"});
    AddDay(2026, 6, 11, {"09:00", "10:00", "11:00", "12:00"});
    // Only the second time of the first day gets a stored capacity. In the grid that is column 2,
    // row 1: times run from column 1, days from row 1, and row 0 holds the times as headings.
    FTournament.TournamentDays->GetItem(0)->FTournamentTimes->GetItem(1)->SetLocationCapacity(location, 4);
    // In mode 0 the capacities are numbers that can be edited. The mode is set before the dialog
    // is made, and the block ends the dialog's life before the stored values are checked.
    FTournament.FCourtAvailability = 0;
    {
        TfrmLocationProperties dialog;
        dialog.SetLocation(location);
        EXPECT_EQ(dialog.sgCapacity->Cell(2, 1), QStringLiteral("4"));
        EXPECT_EQ(dialog.sgCapacity->Cell(1, 1), QString()) << "no courts shows empty";
        EXPECT_EQ(dialog.sgCapacity->Cell(1, 0), QStringLiteral("09:00"));
        // 7 is above the six courts of the location, so the cell is coloured but keeps its text.
        // The 4 in cell (2, 1) stays within the limit and keeps another colour.
        dialog.sgCapacity->SetCell(1, 2, QStringLiteral("7"));
        EXPECT_EQ(dialog.CellColor(1, 2), QColor(0xFF, 0x80, 0x80)) << "more than the location's 6 courts";
        EXPECT_NE(dialog.CellColor(2, 1), QColor(0xFF, 0x80, 0x80));
        EXPECT_EQ(dialog.CellText(1, 2), QStringLiteral("7"));
        EXPECT_NE(dialog.sgCapacity->editTriggers(), QAbstractItemView::NoEditTriggers);

        dialog.sgCapacity->SetCurrent(1, 2);
        // Filling the day puts the location's six courts in the times of the current row, so the 7
        // typed before is replaced too. No answer was queued, and the Prompter then lets the
        // action go on.
        dialog.btnThisDay->click();
        EXPECT_EQ(Prompter->Messages.last().left(35), QStringLiteral("Do you want to set the number of co"));
        dialog.sgCapacity->SetCell(3, 1, QStringLiteral("x"));
        dialog.btnOK->click();
    }
    // Row 2 of the grid is the second day, item 0 its 09:00. It had 7 typed in and now holds the 6
    // of the filled day.
    TTournamenttime* second = FTournament.TournamentDays->GetItem(1)->FTournamentTimes->GetItem(0);
    EXPECT_EQ(second->GetLocationCapacity(location), 6);
    EXPECT_EQ(FTournament.TournamentDays->GetItem(0)->FTournamentTimes->GetItem(2)->GetLocationCapacity(location), 0)
        << "a text that is no number stores 0";

    // Outside mode 0 the same grid is read-only and shows no numbers, and filling the days is
    // disabled. OK must still leave the capacities alone, although the user cannot see them here.
    FTournament.FCourtAvailability = 1;
    {
        TfrmLocationProperties dialog;
        dialog.SetLocation(location);
        EXPECT_EQ(dialog.sgCapacity->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(dialog.CellText(2, 1), QString()) << "no numbers outside mode 0";
        EXPECT_FALSE(dialog.btnAllDays->isEnabled());
        dialog.btnOK->click();
    }
    // After reopening, the values come from the file and not from objects left in memory. The
    // location is fetched again because the old pointer belongs to the objects from before.
    Reopen();
    location = FTournament.Locations->GetItem(0);
    EXPECT_EQ(FTournament.TournamentDays->GetItem(0)->FTournamentTimes->GetItem(1)->GetLocationCapacity(location), 4)
        << "storing keeps what was loaded";
    EXPECT_EQ(FTournament.TournamentDays->GetItem(1)->FTournamentTimes->GetItem(3)->GetLocationCapacity(location), 6);
    FTournament.FCourtAvailability = FSavedMode;
}

TEST_F(LocationDialogsTest, CopyingCapacitiesBetweenDays)
{
    TLocation* location = AddLocation(QStringLiteral("Park"), 4);
    // Three days with one time each give grid rows 1 to 3, all in column 1.
    for (int d = 10; d <= 12; ++d)
        AddDay(2026, 6, d, {"09:00"});
    TfrmLocationProperties dialog;
    dialog.SetLocation(location);
    dialog.sgCapacity->SetCell(1, 1, QStringLiteral("3"));
    // The click does not return until the modal dialog is closed, so the work inside that dialog
    // is handed over as a second function. The cast relies on the dialog name given here.
    ASSERT_TRUE(WithModalDialog(
        "frmCopyDays", [&] { dialog.btnCopy->click(); },
        [](QDialog* d) {
            auto* copy = static_cast<TfrmCopyDays*>(d);
            // Item 1 is the second day, since the list counts from 0 and begins with the source
            // day itself. Row 2 therefore stays empty, while row 3 receives the 3.
            copy->lbTo->item(1)->setCheckState(Qt::Unchecked);
            copy->btnOK->click();
        }));
    EXPECT_EQ(dialog.sgCapacity->Cell(1, 2), QString());
    EXPECT_EQ(dialog.sgCapacity->Cell(1, 3), QStringLiteral("3"));
}

TEST_F(LocationDialogsTest, AnAddedCourtCancelledAfterApplyIsGone)
{
    TLocation* location = AddLocation(QStringLiteral("Park"), 1);
    TfrmLocationProperties dialog;
    dialog.SetLocation(location);
    ASSERT_TRUE(WithModalDialog(
        "frmCourtProperties", [&] { dialog.btnAdd->click(); },
        [](QDialog* d) {
            auto* court = static_cast<TfrmCourtProperties*>(d);
            // A court that is being added has no next one to step to, so the button is hidden.
            EXPECT_FALSE(court->btnNext->isVisible());
            court->edtName->setText(QStringLiteral("Centre"));
            // Apply comes before Cancel on purpose: the court has been applied by then, and Cancel
            // has to take it back out of the tournament, the location and the file. All three
            // counts return to the one court of the start.
            court->btnApply->click();
            court->btnCancel->click();
        }));
    EXPECT_EQ(FTournament.Courts->Count(), 1);
    EXPECT_EQ(location->FCourts->Count(), 1);
    EXPECT_EQ(Count(QStringLiteral("court")), 1);

    // The same addition closed with OK keeps the court, and the list selects it.
    ASSERT_TRUE(WithModalDialog(
        "frmCourtProperties", [&] { dialog.btnAdd->click(); },
        [](QDialog* d) {
            auto* court = static_cast<TfrmCourtProperties*>(d);
            court->edtName->setText(QStringLiteral("Centre"));
            court->btnOK->click();
        }));
    EXPECT_EQ(ColumnTexts(dialog.lvCourts, 0), QStringList({"1", "Centre"}));
    EXPECT_EQ(dialog.SelectedCourt()->FName, QStringLiteral("Centre"));
}

TEST_F(LocationDialogsTest, MovingAndOKNumberTheCourtsInListOrder)
{
    TLocation* location = AddLocation(QStringLiteral("Park"), 3);
    TfrmLocationProperties dialog;
    dialog.SetLocation(location);
    // Row 2 is the third court. Moving it up swaps it with court 2, and the selection moves along
    // with it.
    SelectRow(dialog.lvCourts, 2);
    dialog.btnMoveUp->click();
    EXPECT_EQ(ColumnTexts(dialog.lvCourts, 0), QStringList({"1", "3", "2"}));
    EXPECT_EQ(dialog.SelectedCourt()->FName, QStringLiteral("3"));
    dialog.btnOK->click();
    QStringList orders;
    // The tournament's list keeps the courts in their old sequence, so only the sort orders tell
    // the new one: the list 1, 3, 2 gives court 3 order 2 and court 2 order 3.
    for (TCourt* court : *FTournament.Courts)
        orders << QStringLiteral("%1:%2").arg(court->FName).arg(court->FSortOrder);
    EXPECT_EQ(orders, QStringList({"1:1", "2:3", "3:2"}));

    // Apply refuses a location without a name.
    dialog.edtName->clear();
    dialog.btnApply->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please enter a name for this location."));
}

TEST_F(LocationDialogsTest, DeletingACourtAsksAndRefusesPlayedCourts)
{
    TLocation* location = AddLocation(QStringLiteral("Park"), 2);
    TMatch* match = FTournament.Matches->Add();
    // The first court is in use by a match, the second is free. Deleting the first is refused
    // without a question; deleting the second is asked and done, which leaves one of the two.
    match->SetCourt(location->FCourts->GetCourt(0));
    TfrmLocationProperties dialog;
    dialog.SetLocation(location);
    SelectRow(dialog.lvCourts, 0);
    dialog.btnDelete->click();
    EXPECT_EQ(Prompter->Messages.last(),
              QStringLiteral("This court cannot be deleted. It is assigned to one or more matches"));
    SelectRow(dialog.lvCourts, 1);
    dialog.btnDelete->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Are you sure you want to delete this court?"));
    EXPECT_EQ(FTournament.Courts->Count(), 1);
    EXPECT_EQ(ColumnTexts(dialog.lvCourts, 0), QStringList({"1"}));
    match->SetCourt(nullptr);
}

TEST_F(LocationDialogsTest, CourtAvailabilityRecordsFollowTheGrid)
{
    TLocation* location = AddLocation(QStringLiteral("Park"), 2);
    AddDay(2026, 6, 10);
    AddDay(2026, 6, 11);
    TCourt* court = location->FCourts->GetCourt(0);
    TAvailability* existing = FTournament.Availabilities->Add();
    // Object type 3 together with the court's ID ties the record to this court; the count at the
    // end of the test selects on the same type.
    existing->FObjectType = 3;
    existing->FObjectID = court->ID();
    existing->FDate = EncodeDate(2026, 6, 10);
    SetAvailabilityBit(existing->AvailabilityBits, 40);
    existing->Save();
    // Linking puts the record with the court it names, so the dialog finds it there when the court
    // is set.
    existing->LinkToObject();

    TfrmCourtProperties dialog;
    dialog.SetCourt(court);
    TAvailabilityGrid* grid = dialog.AvailabilityGrid1;
    grid->SetSelection(TGridRect{0, 1, 0, 1}); // the whole first day
    // Making the whole first day available leaves nothing to record for it, so the existing record
    // of 10 June goes. The single time blocked on 11 June brings a new one, and the court ends
    // with one record again, of another date.
    dialog.actAvailable->trigger();
    grid->SetSelection(TGridRect{1, 2, 1, 2}); // 7:00 on the second day
    dialog.actNotAvailable->trigger();
    EXPECT_TRUE(dialog.CourtAvailabilityChanged);
    dialog.btnOK->click();
    // OK stores the change and clears the flag that the two actions raised.
    EXPECT_FALSE(dialog.CourtAvailabilityChanged);
    ASSERT_EQ(court->FAvailability->Count(), 1);
    TAvailability* record = court->FAvailability->GetAvailability(0);
    EXPECT_TRUE(IsSameDay(record->FDate, EncodeDate(2026, 6, 11)));
    EXPECT_EQ(record->FObjectType, 3);
    EXPECT_EQ(Count(QStringLiteral("availability where objecttype = 3")), 1);
}

TEST_F(LocationDialogsTest, CopyFromAnotherCourtOnlyMarksAChange)
{
    TLocation* location = AddLocation(QStringLiteral("Park"), 2);
    TfrmCourtProperties dialog;
    dialog.SetCourt(location->FCourts->GetCourt(0));
    ASSERT_TRUE(WithModalDialog(
        "frmSelectCourt", [&] { dialog.btnCopyFrom->click(); },
        [](QDialog* d) {
            auto* select = static_cast<TfrmSelectCourt*>(d);
            // Row 0 is the court being edited: the list offers it as well, and choosing it is no
            // change.
            SelectRow(select->lvCourts, 0);
            select->btnOK->click();
        }));
    EXPECT_FALSE(dialog.CourtAvailabilityChanged) << "the court itself changes nothing";
    ASSERT_TRUE(WithModalDialog(
        "frmSelectCourt", [&] { dialog.btnCopyFrom->click(); },
        [](QDialog* d) {
            auto* select = static_cast<TfrmSelectCourt*>(d);
            // Row 1 is the other court. The test gives neither court an availability, so the flag
            // follows from choosing another court and not from a difference between the two.
            SelectRow(select->lvCourts, 1);
            select->btnOK->click();
        }));
    EXPECT_TRUE(dialog.CourtAvailabilityChanged);
}

TEST_F(LocationDialogsTest, SurfacesOfTheOrganisation)
{
    const struct {
        // Which surfaces are offered depends on the organisation, and their number differs: 31 has
        // four, 41 has nine and 0 has none. The list is filled from FTournament.FOrganization, so
        // that is set first in each pass.
        int Organization;
        int Surfaces;
    } cases[] = {{31, 4}, {1, 7}, {104, 7}, {41, 9}, {131, 5}, {0, 0}};
    for (const auto& c : cases) {
        FTournament.FOrganization = c.Organization;
        QComboBox list;
        FillSurfaceList(&list);
        EXPECT_EQ(list.count(), c.Surfaces) << c.Organization;
        // An empty list has no first item to look at.
        if (list.count() > 0) {
            EXPECT_EQ(list.itemData(0).toInt(), 1);
        }
    }
    FTournament.FOrganization = 31;
    UseCourtSurfaces = true;
    CourtSurfaceHint = QStringLiteral("Pick the surface");
    TLocation* location = AddLocation(QStringLiteral("Park"), 1);
    TfrmCourtProperties dialog;
    dialog.SetCourt(location->FCourts->GetCourt(0));
    // One more than the four surfaces of organisation 31. The extra item stands in front: index 2
    // stores surface 2 below, whereas in the plain list index 0 already carries surface 1.
    EXPECT_EQ(dialog.cbSurface->count(), 5);
    EXPECT_EQ(dialog.lblSurfaceHint->text(), QStringLiteral("Pick the surface"));
    // With no surface chosen Apply only asks for one; after a choice the same button stores it.
    dialog.btnApply->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please select a surface."));
    dialog.cbSurface->setCurrentIndex(2);
    dialog.btnApply->click();
    EXPECT_EQ(location->FCourts->GetCourt(0)->FCourtSurface, 2);
    FTournament.FOrganization = 0;
}

// The court dialogs ask a surface only where the file asks its courts' surfaces when it opens: the mats,
// tables and boards of judo, table tennis and darts have none, so their boxes are hidden and OK stores
// without one.
TEST_F(LocationDialogsTest, TheSurfaceIsAskedOnlyForSportsPlayedOnCourts)
{
    // The organisation has surfaces and their use is switched on, so the sport is the one thing
    // that decides in this test.
    FTournament.FOrganization = 31;
    UseCourtSurfaces = true;
    const TSport before = FTournament.FSport;
    const struct {
        TSport Sport;
        bool Asked;
    } cases[] = {{spTennis, true}, {spBadminton, true}, {spJudo, false}, {spTableTennis, false}, {spDarts, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Sport));
        FTournament.FSport = c.Sport;
        EXPECT_EQ(AsksCourtSurface(c.Sport), c.Asked);
        TLocation* location = AddLocation(QStringLiteral("Hall %1").arg(int(c.Sport)), 1);
        TCourt* court = location->FCourts->GetCourt(0);
        // The checks search all messages, so those of an earlier sport have to go first. The same
        // is done again before the create dialog.
        Prompter->Messages.clear();

        TfrmCourtProperties properties;
        properties.SetCourt(court);
        // The dialogs are never shown here, and isVisible is false for each widget of a dialog
        // that is not shown. isHidden tells whether the box itself was hidden.
        EXPECT_EQ(!properties.lblSurface->isHidden(), c.Asked);
        EXPECT_EQ(!properties.cbSurface->isHidden(), c.Asked);
        EXPECT_EQ(!properties.lblSurfaceHint->isHidden(), c.Asked);
        properties.btnApply->click();
        EXPECT_EQ(Prompter->Messages.contains(QStringLiteral("Please select a surface.")), c.Asked);
        // Zero in both cases, for different reasons: a sport that asks refuses to apply without a
        // choice, the others store the court without a surface.
        EXPECT_EQ(court->FCourtSurface, 0);

        TfrmCreateCourts create;
        create.Location = location;
        EXPECT_EQ(!create.lblSurface->isHidden(), c.Asked);
        EXPECT_EQ(!create.cbSurface->isHidden(), c.Asked);
        const int courts = location->FCourts->Count();
        Prompter->Messages.clear();
        create.btnOK->click();
        EXPECT_EQ(Prompter->Messages.contains(QStringLiteral("Please select a surface.")), c.Asked);
        // A refusal creates nothing, so the count stays 1. Otherwise the proposed number of courts
        // is added to it.
        EXPECT_EQ(location->FCourts->Count(), c.Asked ? courts : courts + create.udNumber->value());
    }
    FTournament.FSport = before;
    FTournament.FOrganization = 0;
}
