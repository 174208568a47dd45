/*
 * Checks which fields and statuses the stage entry dialog offers, and what it writes back. Both
 * depend on the edition, the event's gender and type, and the type of stage, so a test sets the
 * edition first, builds a place with PlaceIn and then loads it with SetStageEntry. Edition 1 uses
 * fixed status lists, while edition 0 takes them from the tournament's own status sets. Statuses
 * that cannot be chosen must still survive OK.
 */
#include "players/entries/StageEntryProperties.h"

#include "model/core/EnumTexts.h"
#include "tests/players/entries/EntryDialogsFixture.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSpinBox>

namespace {

class StageEntryPropertiesTest : public EntryDialogsTest {
  protected:
    // Makes a new event with one single-player entry and puts that entry into a stage of the given
    // type. StageOf creates the stage if the event has none of that type.
    TStageEntry* PlaceIn(int gender, int eventType, int stageType)
    {
        TEvent* event = AddEvent(QStringLiteral("Event"), gender, eventType);
        TEntry* entry = Enter(event, NewPlayer(QStringLiteral("Lee")));
        return entry->AddToStage(StageOf(event, stageType));
    }
    // Asks the form layout whether the row is switched on, which also works for a dialog that is
    // not on screen. The field must be the widget placed in the layout, not a child inside it.
    static bool RowShown(const TfrmStageEntryProperties& d, QWidget* field)
    {
        return qobject_cast<QFormLayout*>(d.tsGeneral->layout())->isRowVisible(field);
    }
};
} // namespace

TEST_F(StageEntryPropertiesTest, ProfessionalEditionOffersTheStatusesOfTheEventKind)
{
    ScopedEdition edition(1);
    T->TournamentInformations->Init();
    ASSERT_TRUE(T->MensInformation);
    // Only the men's information gets prize money. Both men's lists below contain "Junior
    // Reserved" and the women's list does not.
    T->MensInformation->FPrizeMoney = 15000;
    struct Case {
        int Gender, EventType;
        QStringList Expected;
    };
    const Case cases[] = {
        {gdMen, gtSingles,
         {"<None>", "Direct Acceptance", "Protected Ranking", "Junior Reserved", "Wild Card", "Special Exempt",
          "Junior Exempt", "Qualifier", "Lucky Loser"}},
        {gdMen, gtDoubles, {"<None>", "Direct Acceptance", "Protected Ranking", "Junior Reserved", "Wild Card",
                            "Alternate"}},
        // Women's prize money is not the men's: no junior reserved places.
        {gdWomen, gtDoubles,
         {"<None>", "Direct Acceptance", "Special Ranking", "Wild Card", "Qualifier", "Lucky Loser", "Alternate"}},
    };
    for (const Case& c : cases) {
        TfrmStageEntryProperties d;
        d.SetStageEntry(PlaceIn(c.Gender, c.EventType, stMainDraw));
        EXPECT_EQ(ChoiceTexts(d.cbStatus), c.Expected) << c.Gender << "/" << c.EventType;
        // This edition shows the tie-break row in place of the second seed. Edition 0 does the
        // reverse.
        EXPECT_TRUE(d.edtSeed2->isHidden());
        EXPECT_TRUE(RowShown(d, d.edtSeedTB));
    }
    TfrmStageEntryProperties q;
    q.SetStageEntry(PlaceIn(gdMen, gtSingles, stQualifying));
    // A qualifying stage has its own short list, even for the same gender and event type as the
    // first case.
    EXPECT_EQ(ChoiceTexts(q.cbStatus), QStringList({"<None>", "Qualifying Acceptance", "Alternate", "Wild Card"}));
}

TEST_F(StageEntryPropertiesTest, AStatusTheListDoesNotOfferIsShownAndKept)
{
    ScopedEdition edition(1);
    TStageEntry* se = PlaceIn(gdMen, gtSingles, stMainDraw);
    se->FStatus = escToWithdrew;
    TfrmStageEntryProperties d;
    d.SetStageEntry(se);
    // The loaded status has no item of its own in the list, so its text must be shown in another
    // way. If the box stayed empty, OK would lose the status.
    EXPECT_EQ(d.cbStatus->currentText(), QStringLiteral(">Withdrew"));
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(se->FStatus, escToWithdrew);
    // Choosing an offered one replaces it.
    d.SetStageEntry(se);
    d.cbStatus->setCurrentIndex(d.cbStatus->findText(QStringLiteral("Wild Card")));
    d.btnApply->click();
    EXPECT_EQ(se->FStatus, escWildCard);
}

TEST_F(StageEntryPropertiesTest, GeneralEditionOffersTheTournamentsStatusSetsAndReadsSeeds)
{
    ScopedEdition edition(0);
    TStageEntry* main = PlaceIn(gdMen, gtSingles, stMainDraw);
    {
        // Empty sets: nothing offered, nothing selected, status 0 written; text that is no number is 0.
        main->FStatus = escNone;
        TfrmStageEntryProperties d;
        d.SetStageEntry(main);
        EXPECT_EQ(d.cbStatus->count(), 0);
        EXPECT_EQ(d.cbStatus->currentIndex(), -1);
        EXPECT_FALSE(RowShown(d, d.edtSeedTB));
        EXPECT_FALSE(d.edtSeed2->isHidden());
        // "x3" is not read as 3: the whole text has to be a number, otherwise the seed becomes 0.
        d.edtSeed1->setText(QStringLiteral("x3"));
        d.edtSeed2->setText(QStringLiteral("4"));
        d.btnOK->click();
        EXPECT_EQ(main->FSeed1, 0);
        EXPECT_EQ(main->FSeed2, 4);
        EXPECT_EQ(main->FStatus, 0);
        EXPECT_TRUE(Log.contains(QStringLiteral("SaveStageEntry")));
    }
    // The sets are filled before the next dialog is built, so its list has exactly these statuses,
    // and no "<None>" as in edition 1.
    T->MainStatus.set(escWildCard);
    T->MainStatus.set(escDirectAcceptance);
    T->QualStatus.set(escQualifyingAcceptance);
    main->FSeed1 = 2;
    main->FSeed2 = 0;
    main->FStatus = escDirectAcceptance;
    TfrmStageEntryProperties d;
    d.SetStageEntry(main);
    EXPECT_EQ(ChoiceTexts(d.cbStatus), QStringList({"Wild Card", "Direct Acceptance"}));
    EXPECT_EQ(d.cbStatus->currentText(), QStringLiteral("Direct Acceptance"));
    EXPECT_EQ(d.edtSeed1->text(), QStringLiteral("2"));
    // A seed of 0 means unseeded and is shown as an empty field rather than as "0".
    EXPECT_EQ(d.edtSeed2->text(), QString());
    TfrmStageEntryProperties q;
    // The same entry gets a second place in the qualifying stage of its event, where the choices
    // come from QualStatus instead of MainStatus.
    q.SetStageEntry(main->FEntry->AddToStage(StageOf(main->FEntry->FEvent, stQualifying)));
    EXPECT_EQ(ChoiceTexts(q.cbStatus), QStringList({"Qualifying Acceptance"}));
}

TEST_F(StageEntryPropertiesTest, ListStagesHideWhatTheyCannotHold)
{
    ScopedEdition edition(6);
    TStageEntry* alternate = PlaceIn(gdMen, gtSingles, stAlternates);
    alternate->FStatus = escToWithdrew;
    TfrmStageEntryProperties d;
    d.SetStageEntry(alternate);
    // The seed boxes sit together in a container, and that container is the field of the form row.
    // Asking for edtSeed1 itself would not find the row.
    EXPECT_FALSE(RowShown(d, d.edtSeed1->parentWidget()));
    EXPECT_FALSE(RowShown(d, d.cbStatus));
    EXPECT_FALSE(RowShown(d, d.edtSeedTB));
    d.btnOK->click();
    // A hidden status is written back as it was.
    EXPECT_EQ(alternate->FStatus, escToWithdrew);

    TfrmStageEntryProperties ll;
    // The lucky loser stage hides the seeds too but keeps the status.
    ll.SetStageEntry(alternate->FEntry->AddToStage(StageOf(alternate->FEntry->FEvent, stLuckyLosers)));
    EXPECT_FALSE(RowShown(ll, ll.edtSeed1->parentWidget()));
    EXPECT_TRUE(RowShown(ll, ll.cbStatus));
    // The label belongs to the form row, not to the dialog's members, so it is looked up through
    // the field it stands beside.
    auto* label = qobject_cast<QLabel*>(qobject_cast<QFormLayout*>(ll.tsGeneral->layout())->labelForField(ll.edtSeedTB));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("LL TB:"));
}
