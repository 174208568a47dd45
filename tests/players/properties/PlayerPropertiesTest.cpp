// The player dialog's frame: the pages and rows the edition, organisation and sport give it, loading a
// player, the live marks, the save step's checks and writing, and Previous/Next.
#include "PlayerDialogFixture.h"

#include "model/core/SportTerminology.h"

#include "players/Clubs.h"
#include "players/ListItems.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>

namespace {
// The pages of edition 0 in tab order, since the comparison with VisiblePages is by position as
// well as by name. "Code Violations" is not among them.
const QStringList KAllPages = {QStringLiteral("General"), QStringLiteral("Address"),      QStringLiteral("Sport"),
                               QStringLiteral("Events"),  QStringLiteral("Availability"), QStringLiteral("Fee"),
                               QStringLiteral("Note"),    QStringLiteral("Messages")};
}

// The shaping happens in the dialog's constructor, so each case builds a dialog and loads no
// player into it.
TEST_F(PlayerDialogTest, EditionsShapeThePagesAndCaptions)
{
    // One row per edition. The two "OnGeneral" flags tell whether a field sits on the General
    // page, which is where it goes in editions that leave out its usual page.
    struct Case {
        int Edition;
        QStringList Pages;
        QString NameCaption;
        QString MemberIDCaption;
        bool CountryOnGeneral;
        bool EmailOnGeneral;
        bool QuadShown;
    };
    const Case cases[] = {
        {0, KAllPages, "Last Name:", "Member ID:", false, false, false},
        {1, {"General", "Code Violations"}, "Family Name:", "QVFID:", true, false, false},
        {6, {"General", "Availability", "Note", "Code Violations"}, "Family Name:", "QVFID:", true, true, false},
        {7, {"General", "Code Violations"}, "Family Name:", "QVFID:", true, false, true},
    };
    for (const Case& c : cases) {
        // Declared before the dialog, so the edition is in force while the dialog is built and
        // still is when it is destroyed.
        ScopedEdition edition(c.Edition);
        TfrmPlayerProperties d;
        SCOPED_TRACE(c.Edition);
        EXPECT_EQ(VisiblePages(d), c.Pages);
        EXPECT_EQ(d.PageControl1->currentWidget(), d.tsGeneral);
        EXPECT_EQ(d.lblName->text(), c.NameCaption);
        EXPECT_EQ(d.lblMemberID->text(), c.MemberIDCaption);
        // Compares the page that holds the field now, so a field that was moved is told apart from
        // one that is merely hidden.
        EXPECT_EQ(PageOf(d.cbCountry) == d.tsGeneral, c.CountryOnGeneral);
        EXPECT_EQ(PageOf(d.edtEmail) == d.tsGeneral, c.EmailOnGeneral);
        EXPECT_EQ(Shown(d.chkQuad), c.QuadShown);
        // The club and entry rows give way to the country and phones in the federation editions.
        EXPECT_EQ(Shown(d.cbClub), c.Edition == 0);
        EXPECT_EQ(Shown(d.edtMiddlename), c.Edition == 0);
        EXPECT_EQ(d.lblCountry->text(), c.Edition == 0 ? QStringLiteral("Country:") : QStringLiteral("Nationality:"));
        EXPECT_FALSE(Shown(d.edtBankAccount));
    }
}

// Edition 0 is held fixed while organisation and sport vary. The global switches are set up front,
// so that a row missing in a case is down to the organisation or the sport and not to a switch.
TEST_F(PlayerDialogTest, OrganisationsAndSportsShapeTheRows)
{
    ScopedEdition edition(0);
    UseCodeViolations = false;
    UseRankingCategories = false;
    UseLevel = true;
    UsePoints = true;
    UseRating = true;
    struct Case {
        int Organization;
        int Sport;
        const char* What;
        // Each case brings its own checks, because the organisations differ in which rows matter,
        // not just in the values of a common set.
        std::function<void(TfrmPlayerProperties&)> Check;
    };
    const Case cases[] = {
        {17, 0, "LTA: offences, county, no points",
         [](TfrmPlayerProperties& d) {
             // Reads the tab by its page index, which does not depend on which pages are currently
             // visible.
             EXPECT_EQ(d.PageControl1->tabText(TfrmPlayerProperties::pgCodeViolations), QStringLiteral("Offences"));
             EXPECT_EQ(d.lblState->text(), QStringLiteral("County:"));
             EXPECT_TRUE(Shown(d.cbCounty));
             // Hidden although UsePoints is on: here the organisation overrules the switch.
             EXPECT_FALSE(Shown(d.edtPoints1));
             EXPECT_EQ(d.lblLevel->text(), d.lblRating->text());
             EXPECT_TRUE(Shown(d.edtRankingPro));
         }},
        {31, 0, "city before postal code",
         [](TfrmPlayerProperties& d) {
             auto* rows = d.tsAddress->layout();
             // Each field sits in a row widget of its own, so the position of the parent in the
             // page's layout gives the order from top to bottom: city, state, postal code.
             EXPECT_LT(rows->indexOf(d.edtCity->parentWidget()), rows->indexOf(d.edtState->parentWidget()));
             EXPECT_LT(rows->indexOf(d.edtState->parentWidget()), rows->indexOf(d.edtPostalCode->parentWidget()));
             EXPECT_TRUE(Shown(d.edtRankingJunior));
             EXPECT_FALSE(Shown(d.cbCounty));
         }},
        {104, 0, "KNLTB: TennisKids, padel, player number",
         [](TfrmPlayerProperties& d) {
             EXPECT_TRUE(Shown(d.cbLevelTennisKids));
             // The label named for the county carries the TennisKids caption here, while the
             // county box itself is shown as well.
             EXPECT_EQ(d.lblCounty->text(), QStringLiteral("TennisKids:"));
             EXPECT_TRUE(Shown(d.cbCounty));
             EXPECT_TRUE(Shown(d.cbLevelPadel));
             EXPECT_TRUE(Shown(d.lblPlayerNr));
             EXPECT_TRUE(Shown(d.chkPlaysPreviousWeek));
             EXPECT_FALSE(Shown(d.edtRGJUAK));
         }},
        {52, 0, "RGJUAK and RGSEN",
         [](TfrmPlayerProperties& d) {
             EXPECT_TRUE(Shown(d.edtRGJUAK));
             EXPECT_TRUE(Shown(d.edtRGSEN));
             EXPECT_FALSE(Shown(d.edtRankingPro));
             EXPECT_FALSE(Shown(d.cbLevelTennisKids));
             EXPECT_FALSE(Shown(d.chkPlaysPreviousWeek));
         }},
        {0, 13, "judo: weights, no doubles",
         [](TfrmPlayerProperties& d) {
             EXPECT_TRUE(Shown(d.pnlWeight));
             // Without doubles there is no second value, which is also why the level caption below
             // ends in a plain colon and not in "S/D:".
             EXPECT_FALSE(Shown(d.cbLevel2));
             EXPECT_FALSE(Shown(d.edtRanking2));
             EXPECT_EQ(d.lblLevel->text(), LevelTerm + QLatin1Char(':'));
         }},
        {0, 2, "badminton: Asian names",
         [](TfrmPlayerProperties& d) {
             EXPECT_TRUE(Shown(d.chkAsianName));
             EXPECT_FALSE(Shown(d.pnlWeight));
             EXPECT_EQ(d.lblLevel->text(), QStringLiteral("Level S/D:"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Both fields are written in every round, as T is shared by the cases and would otherwise
        // keep the previous one's organisation or sport.
        T->FOrganization = c.Organization;
        T->FSport = c.Sport;
        TfrmPlayerProperties d;
        c.Check(d);
    }
}

// Each kind of value has its own switch. Ranking and points are on for mixed while level is off,
// so a caption or field that followed the wrong switch would show up.
TEST_F(PlayerDialogTest, TournamentSwitchesShowTheMixedValues)
{
    ScopedEdition edition(0);
    UsePoints = true;
    UseRating = true;
    T->FUseMixedRanking = true;
    T->FUseMixedLevel = false;
    T->FUseMixedPoints = true;
    // Takes away the second rating field, although ratings as such are in use.
    T->FUseDoublesRating = false;
    T->FUseBackNr = true;
    TfrmPlayerProperties d;
    EXPECT_EQ(d.lblRanking->text(), QStringLiteral("Ranking S/D/M:"));
    EXPECT_EQ(d.lblLevel->text(), QStringLiteral("Level S/D:"));
    EXPECT_EQ(d.lblPoints->text(), QStringLiteral("Points S/D/M:"));
    EXPECT_TRUE(Shown(d.edtRanking3));
    EXPECT_FALSE(Shown(d.cbLevel3));
    EXPECT_TRUE(Shown(d.edtPoints3));
    EXPECT_FALSE(Shown(d.edtRating2));
    EXPECT_TRUE(Shown(d.edtBackNr));
    EXPECT_FALSE(Shown(d.edtForeignID));

    // Changing the switch does not reshape the dialog already built, so a second one is made to
    // see the categories panel take the place of the ranking fields.
    UseRankingCategories = true;
    TfrmPlayerProperties categories;
    EXPECT_FALSE(Shown(categories.pnlRanking));
    EXPECT_TRUE(Shown(categories.pnlRankingCategories));
}

// Reads the stored values back from the fields. Zero numbers appear as empty text, and the entry's
// date and time are one stored value split over two fields.
TEST_F(PlayerDialogTest, LoadsThePlayer)
{
    ScopedEdition edition(0);
    // Added before "Alpha" so that the order of adding differs from the sorted order of the list.
    TClub* club = AddClub(QStringLiteral("Zeta"));
    AddClub(QStringLiteral("Alpha"));
    TPlayer* p = NewPlayer(QStringLiteral("Smith"), gdWomen, QStringLiteral("M7"));
    p->SetClub(club);
    p->FDateOfBirth = EncodeDate(1990, 3, 4);
    // Zero stands for "no number" and has to load as an empty field, not as "0".
    p->FBackNr = 0;
    p->FRanking2 = 12;
    p->FDTBRGJUAK = 3;
    p->FDTBRGSEN = 9;
    p->FEntryDate = EncodeDateTime(2026, 5, 1, 14, 30, 0, 0);
    auto d = Open(p);
    EXPECT_EQ(d->windowTitle(), p->FormatName() + QStringLiteral(" Properties"));
    // A player just added, still without a name, gets a title that names what the dialog is about.
    TPlayer* blank = NewPlayer(QString());
    // NewPlayer gives a first name by itself, so it has to be cleared before the player counts as
    // nameless.
    blank->FFirstName.clear();
    auto unnamed = Open(blank);
    EXPECT_EQ(unnamed->windowTitle(), QStringLiteral("Player Properties"));
    EXPECT_EQ(d->edtName->text(), QStringLiteral("Smith"));
    EXPECT_EQ(d->cbGender->currentText(), QStringLiteral("Female"));
    // 4 March 1990, day first. Day and month are both below 13, so swapping them would give
    // another valid date and be noticed.
    EXPECT_EQ(d->edtDOB->text(), QStringLiteral("04/03/1990"));
    EXPECT_EQ(d->edtMemberID->text(), QStringLiteral("M7"));
    EXPECT_EQ(d->cbClub->itemText(1), QStringLiteral("Alpha")); // sorted by text after "<None>"
    EXPECT_EQ(d->cbClub->currentText(), QStringLiteral("Zeta"));
    EXPECT_EQ(d->edtBackNr->text(), QString());
    EXPECT_EQ(d->edtRanking1->text(), QString());
    EXPECT_EQ(d->edtRanking2->text(), QStringLiteral("12"));
    EXPECT_EQ(d->edtRGJUAK->text(), QStringLiteral("3"));
    EXPECT_EQ(d->edtRGSEN->text(), QStringLiteral("9"));
    EXPECT_EQ(d->edtEntryTime->text(), QStringLiteral("14:30"));
    EXPECT_EQ(d->dtEntryDate->date(), QDate(2026, 5, 1));
    EXPECT_EQ(d->cbLevel1->currentText(), QStringLiteral("<None>"));
}

// The marks change with each setText, without any save step. The member ID and the account are
// marked by the background, the rating by the text colour.
TEST_F(PlayerDialogTest, MarksAnInvalidMemberIDAndAccountWhileTyping)
{
    ScopedEdition edition(0);
    T->FOrganization = KOrganizationEightDigits;
    auto d = Open(NewPlayer(QStringLiteral("Smith")));
    // Taken from a field that is not touched in this test, so the expected colour follows the
    // current palette.
    const QColor normal = d->edtName->palette().color(QPalette::Base);
    // This organisation wants eight digits: three are marked, the eight below are accepted.
    d->edtMemberID->setText(QStringLiteral("123"));
    EXPECT_TRUE(Shown(d->lblOngeldig));
    EXPECT_EQ(d->edtMemberID->palette().color(QPalette::Base), QColor(255, 128, 128));
    d->edtMemberID->setText(QStringLiteral("12345678"));
    EXPECT_FALSE(Shown(d->lblOngeldig));
    EXPECT_EQ(d->edtMemberID->palette().color(QPalette::Base), normal);
    // This account and the next differ in the last digit alone, so length and layout can't tell
    // them apart; the check digits have to be calculated.
    d->edtBankAccount->setText(QStringLiteral("NL91ABNA0417164301"));
    EXPECT_EQ(d->edtBankAccount->palette().color(QPalette::Base), QColor(255, 128, 128));
    d->edtBankAccount->setText(QStringLiteral("NL91ABNA0417164300"));
    EXPECT_EQ(d->edtBankAccount->palette().color(QPalette::Base), normal);
    d->edtRating1->setText(QStringLiteral("x"));
    EXPECT_EQ(d->edtRating1->palette().color(QPalette::Text), QColor(Qt::red));
    // A comma is accepted as the decimal sign.
    d->edtRating1->setText(QStringLiteral("4,5"));
    EXPECT_EQ(d->edtRating1->palette().color(QPalette::Text), QColor(Qt::black));
}

// Each case spoils one field of an otherwise acceptable player and expects one message, no save
// and an unchanged record. The players of earlier rounds stay in the tournament.
TEST_F(PlayerDialogTest, TheSaveStepRefusesInItsOrderAndWritesNothing)
{
    // These two share an ID but for case and surrounding spaces. Typing "ab12" must name both, so
    // the comparison ignores case and blanks.
    NewPlayer(QStringLiteral("Other"), gdMen, QStringLiteral("AB12"));
    NewPlayer(QStringLiteral("Third"), gdMen, QStringLiteral(" ab12 "));
    struct Case {
        int Edition;
        int Organization;
        std::function<void(TfrmPlayerProperties&)> Type;
        QString Message;
        QWidget* TfrmPlayerProperties::*Focus;
    };
    const Case cases[] = {
        {1, 0, [](TfrmPlayerProperties& d) { d.edtMemberID->setText(QStringLiteral("  ")); },
         QStringLiteral("Please enter an QVFID."), nullptr},
        {0, 0, [](TfrmPlayerProperties& d) { d.edtDOB->setText(QStringLiteral("01/02/1850")); },
         QStringLiteral("Please enter a valid date of birth."), nullptr},
        {0, 0, [](TfrmPlayerProperties& d) { d.edtDOB->setText(QStringLiteral("abc")); },
         QStringLiteral("Please enter a valid date of birth."), nullptr},
        {0, 0, [](TfrmPlayerProperties& d) { d.edtMemberID->setText(QStringLiteral("ab12")); },
         QStringLiteral("The following players have the same member-ID:\r\nOther, Ann\r\nThird, Ann"), nullptr},
        {0, 0, [](TfrmPlayerProperties& d) { d.edtEmail->setText(QStringLiteral("not-an-address")); },
         QStringLiteral("not-an-address is not a valid email address."), nullptr},
        {0, 0, [](TfrmPlayerProperties& d) { d.edtName->setText(QStringLiteral("  ")); },
         QStringLiteral("Please enter a name."), nullptr},
        {0, KOrganizationTennisAustralia, [](TfrmPlayerProperties& d) { d.edtFirstName->clear(); },
         QStringLiteral("Please enter a firstname."), nullptr},
        {0, 0, [](TfrmPlayerProperties& d) { d.cbGender->setCurrentIndex(0); },
         QStringLiteral("Please enter a gender."), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        ScopedEdition edition(c.Edition);
        T->FOrganization = c.Organization;
        TPlayer* p = NewPlayer(QStringLiteral("Smith"), gdMen, QString());
        auto d = Open(p);
        // Gives each player an ID of his own, so that he neither clashes with the others nor lacks
        // a required one. It comes before c.Type, which may then replace it with the faulty value.
        d->edtMemberID->setText(QStringLiteral("X%1").arg(p->Index()));
        // Starts on a page where none of the faulty fields is, so a jump to the General page can
        // be seen.
        d->PageControl1->setCurrentWidget(d->tsNote);
        c.Type(*d);
        // Drops whatever was shown while loading and typing, so that the list below holds the
        // messages of the OK click alone.
        Prompts->Messages.clear();
        d->btnOK->click();
        EXPECT_EQ(Prompts->Messages, QStringList{c.Message});
        // A dialog that has not been finished also has the result 0, which is Rejected. A refused
        // OK therefore leaves it as it was.
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_TRUE(Log.isEmpty()) << Log.join(u',').toStdString();
        // The ID typed above was valid in most cases, yet it is not on the player: the checks come
        // before the writing, so a refusal can't leave a half-written record.
        EXPECT_EQ(p->FMemberID, QString());
        EXPECT_EQ(p->FName, QStringLiteral("Smith"));
        // The checks for a required ID and for the email leave the user on the current page; the
        // others bring the General page to the front.
        const bool staysOnPage =
            c.Message == QStringLiteral("Please enter an QVFID.") || c.Message.contains(QStringLiteral("email"));
        EXPECT_EQ(d->PageControl1->currentWidget(), staysOnPage ? d->tsNote : d->tsGeneral);
    }
}

// The player has no ID. Editions 6 and 8 save him silently, the other four refuse with a message.
TEST_F(PlayerDialogTest, FederationEditionsWithoutTheRequiredIDRefuseOnlyWhereTheyMust)
{
    for (int e : {1, 2, 5, 6, 7, 8}) {
        SCOPED_TRACE(e);
        ScopedEdition edition(e);
        TPlayer* p = NewPlayer(QStringLiteral("Lone"), gdWomen);
        auto d = Open(p);
        Prompts->Messages.clear();
        // SavePlayer is called directly, which gives the outcome as a return value without closing
        // the dialog.
        EXPECT_EQ(d->SavePlayer(), e == 6 || e == 8);
        EXPECT_EQ(Prompts->Messages.isEmpty(), e == 6 || e == 8);
    }
}

// Covers the conversions between typed text and stored value: trimming, capitals, blank dates,
// unreadable numbers, and the date and time joined into one value.
TEST_F(PlayerDialogTest, WritesWhatTheDialogShows)
{
    ScopedEdition edition(0);
    // With this format the name is tidied on saving: "  o'neil-smith " loses its outer blanks and
    // gets capitals after the apostrophe and the hyphen too.
    T->FLastNameFormat = 1;
    TPlayerLevel* strong = T->PlayerLevels->AddLevel(1, 1, QStringLiteral("A"));
    TPlayer* p = NewPlayer(QStringLiteral("x"), gdMen);
    auto d = Open(p);
    d->edtName->setText(QStringLiteral("  o'neil-smith "));
    // A blank date of birth is allowed and stored as 0; the refusal is for text that can't be read
    // as a date.
    d->edtDOB->setText(QStringLiteral("  "));
    // Not a number, yet no reason to refuse: it is stored as 0, which is how a missing number is
    // kept.
    d->edtBackNr->setText(QStringLiteral("12x"));
    // findText gives -1 for an unknown text, which would select nothing and fail the FLevel2 check
    // below.
    d->cbLevel2->setCurrentIndex(d->cbLevel2->findText(QStringLiteral("A")));
    d->edtRanking1->setText(QStringLiteral("7"));
    d->edtRGJUAK->setText(QStringLiteral("4"));
    d->edtRGSEN->setText(QStringLiteral("5"));
    d->edtEntryTime->setText(QStringLiteral("09:15"));
    d->dtEntryDate->setDate(QDate(2026, 4, 2));
    d->PlayerMemo->setPlainText(QStringLiteral("note"));
    d->btnOK->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(p->FName, QStringLiteral("O'Neil-Smith"));
    EXPECT_EQ(p->FDateOfBirth, 0);
    EXPECT_EQ(p->FBackNr, 0);
    EXPECT_EQ(p->FRanking1, 7);
    EXPECT_EQ(p->FDTBRGJUAK, 4);
    EXPECT_EQ(p->FDTBRGSEN, 5);
    EXPECT_EQ(p->FEntryDate, EncodeDateTime(2026, 4, 2, 9, 15, 0, 0));
    EXPECT_EQ(p->FMemo, QStringLiteral("note"));
    EXPECT_TRUE(p->FNeedTVUpdate);
    TPlayerLevelEntry* levels = p->FPlayerLevelEntries->FindPlayerLevelType(1);
    ASSERT_NE(levels, nullptr);
    // The first level stays empty while the second is set; one filled level is enough for the
    // entry to be kept.
    EXPECT_EQ(levels->FLevel1, nullptr);
    EXPECT_EQ(levels->FLevel2, strong);
    ASSERT_NE(p->FRatingEntries->FindRatingType(1), nullptr);
    // The whole log is compared, so this also fixes the order, the player before his level entry,
    // and rules out a second save.
    EXPECT_EQ(Log, (QStringList{"SavePlayer", "SavePlayerLevelEntry"}));
}

// Each typed form is saved through OK for a player who already has a date, so a refusal can be
// recognised by the old date staying in place.
TEST_F(PlayerDialogTest, TheDateOfBirthReadsBackEveryFormTheProgramShowsAndRefusesTheRest)
{
    ScopedEdition edition(0);
    // The program under a locale without its own date format: its date pickers write "2 Apr 2026", its
    // texts "02/04/2026".
    const QLocale saved;
    // The default locale is global to the program and has to be put back at the end. The checks in
    // between are EXPECTs, which do not return early; an ASSERT that failed here would leave the C
    // locale to the tests that follow.
    QLocale::setDefault(QLocale::c());
    struct Case {
        QString Typed;
        TDateTime Stored; // 0: refused, the player keeps his date
    };
    // Differs from the typed dates, so "kept" and "written" can't be confused.
    const TDateTime kept = EncodeDate(1980, 1, 2);
    // 15 April 2001 was a Sunday, so "Sun" is accepted and "Mon" contradicts its own date. 31
    // April does not exist, and "15/04" has no year; neither is rounded or completed.
    const Case cases[] = {
        {QStringLiteral("15 Apr 2001"), EncodeDate(2001, 4, 15)},
        {QStringLiteral("15-04-2001"), EncodeDate(2001, 4, 15)},
        {QStringLiteral("15/04/2001"), EncodeDate(2001, 4, 15)},
        {QStringLiteral("15 April 2001"), EncodeDate(2001, 4, 15)},
        {QStringLiteral("Sun 15 Apr 2001"), EncodeDate(2001, 4, 15)},
        {QStringLiteral("Mon 15 Apr 2001"), 0},
        {QStringLiteral("15 Apx 2001"), 0},
        {QStringLiteral("31/04/2001"), 0},
        {QStringLiteral("15/04"), 0},
        {QStringLiteral("abc"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        TPlayer* p = NewPlayer(QStringLiteral("Smith"), gdMen);
        p->FDateOfBirth = kept;
        auto d = Open(p);
        d->edtDOB->setText(c.Typed);
        Prompts->Messages.clear();
        d->btnOK->click();
        if (c.Stored != 0) {
            EXPECT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.join(u'|').toStdString();
            EXPECT_EQ(d->result(), QDialog::Accepted);
            EXPECT_EQ(p->FDateOfBirth, c.Stored);
        } else {
            EXPECT_EQ(Prompts->Messages, QStringList{QStringLiteral("Please enter a valid date of birth.")});
            EXPECT_NE(d->result(), QDialog::Accepted);
            EXPECT_EQ(p->FDateOfBirth, kept);
            EXPECT_EQ(d->edtDOB->text(), c.Typed) << "the typed text stays for mending";
        }
    }

    // The entry date's picker shows a date in its own form; typed into the date of birth it is that date.
    TPlayer* p = NewPlayer(QStringLiteral("Jones"), gdWomen);
    auto d = Open(p);
    d->dtEntryDate->setDate(QDate(2001, 4, 15));
    const QString shown = d->dtEntryDate->text();
    // Makes sure the picker really writes the month as a word. If it showed digits, the step below
    // would merely repeat a form from the table.
    EXPECT_TRUE(shown.contains(QStringLiteral("Apr"))) << shown.toStdString();
    d->edtDOB->setText(shown);
    Prompts->Messages.clear();
    d->btnOK->click();
    EXPECT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.join(u'|').toStdString();
    EXPECT_EQ(p->FDateOfBirth, EncodeDate(2001, 4, 15));
    QLocale::setDefault(saved);
}

// TennisKids levels are kept as type 2 and padel levels as type 3. One is chosen and the other
// left at nothing, so a single save shows both outcomes.
TEST_F(PlayerDialogTest, KNLTBLevelEntriesAreDeletedWhenEmptyAndKeptWhenSet)
{
    ScopedEdition edition(0);
    T->FOrganization = KOrganizationKNLTB;
    TPlayerLevel* kidsLevel = T->PlayerLevels->AddLevel(5, 2, QStringLiteral("Red"));
    TPlayer* p = NewPlayer(QStringLiteral("Kid"), gdWomen);
    auto d = Open(p);
    d->cbLevelTennisKids->setCurrentIndex(d->cbLevelTennisKids->findText(QStringLiteral("Red")));
    ASSERT_TRUE(d->SavePlayer());
    ASSERT_NE(p->FPlayerLevelEntries->FindPlayerLevelType(2), nullptr);
    EXPECT_EQ(p->FPlayerLevelEntries->FindPlayerLevelType(2)->FLevel1, kidsLevel);
    EXPECT_EQ(p->FPlayerLevelEntries->FindPlayerLevelType(3), nullptr) << "the empty padel entry is deleted";
    // Exactly one deletion: the entry holding the chosen level must not be removed along with the
    // empty one.
    EXPECT_EQ(Log.count(QStringLiteral("DeletePlayerLevelEntry")), 1);
}

// The validation belongs to the member ID, so a changed ID clears the flags and the user code. The
// foreign ID is typed in the same dialog and must hold what the user entered, not be emptied by
// that reset.
TEST_F(PlayerDialogTest, ANewMemberIDResetsTheValidationButKeepsTheTypedForeignID)
{
    ScopedEdition edition(0);
    TPlayer* p = NewPlayer(QStringLiteral("Valid"), gdMen, QStringLiteral("OLD1"));
    p->FValidated = true;
    p->FValidationFlags = 6;
    p->FUserCode = QStringLiteral("U1");
    p->FForeignID = QStringLiteral("F1");
    auto d = Open(p);
    d->edtMemberID->setText(QStringLiteral("NEW2"));
    d->edtForeignID->setText(QStringLiteral("F2"));
    ASSERT_TRUE(d->SavePlayer());
    EXPECT_EQ(p->FMemberID, QStringLiteral("NEW2"));
    EXPECT_EQ(p->FForeignID, QStringLiteral("F2"));
    EXPECT_EQ(p->FUserCode, QString());
    EXPECT_FALSE(p->FValidated);
    EXPECT_EQ(p->FValidationFlags, 0);

    // The same ID typed again changes nothing of the validation.
    p->FValidated = true;
    p->FUserCode = QStringLiteral("U2");
    // The new dialog loads NEW2 and saves it back unchanged. The marks set just above would be
    // lost if every save reset the validation.
    auto again = Open(p);
    ASSERT_TRUE(again->SavePlayer());
    EXPECT_TRUE(p->FValidated);
    EXPECT_EQ(p->FUserCode, QStringLiteral("U2"));
}

// The field stays empty when the ID may not be shown, so an empty field can mean "hidden" as well
// as "none". Saving must tell the two apart and leave the stored ID and its validation alone.
TEST_F(PlayerDialogTest, AHiddenFederationIDIsNeitherErasedNorReset)
{
    for (bool validated : {true, false}) {
        SCOPED_TRACE(validated);
        ScopedEdition edition(6);
        // The same hidden ID twice: a clash the user cannot see does not block the save.
        TPlayer* p = NewPlayer(QStringLiteral("Hidden"), gdMen, QStringLiteral("Q123"));
        p->FValidated = validated;
        p->FValidationFlags = 5;
        p->FUserCode = QStringLiteral("U");
        p->FForeignID = QStringLiteral("F");
        // The precondition of the whole case: if the ID were visible, the empty field checked
        // below would mean something else.
        ASSERT_FALSE(p->QVFIDVisible());
        auto d = Open(p);
        EXPECT_EQ(d->edtMemberID->text(), QString());
        // A validated player's field is locked, while one not yet validated can still be given an
        // ID. Both rounds save without typing.
        EXPECT_EQ(d->edtMemberID->isReadOnly(), validated);
        d->btnOK->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(p->FMemberID, QStringLiteral("Q123"));
        EXPECT_EQ(p->FValidated, validated);
        EXPECT_EQ(p->FValidationFlags, 5);
        EXPECT_EQ(p->FUserCode, QStringLiteral("U"));
        EXPECT_EQ(p->FForeignID, QStringLiteral("F"));
    }
    // Edition 1 requires an ID: the stored one counts while the field only hides it.
    ScopedEdition professional(1);
    TPlayer* p = NewPlayer(QStringLiteral("Kept"), gdMen, QStringLiteral("Q9"));
    auto d = Open(p);
    Prompts->Messages.clear();
    // The field is empty although this edition demands an ID; the save passes because Q9 is on the
    // player already.
    EXPECT_TRUE(d->SavePlayer());
    EXPECT_TRUE(Prompts->Messages.isEmpty());
}

// Compares a player who gets his first ID with one whose ID is replaced: the flag is set for the
// first and left alone for the second.
TEST_F(PlayerDialogTest, TheBeachEditionMarksANewlyGivenIDAsShowable)
{
    ScopedEdition edition(8);
    TPlayer* p = NewPlayer(QStringLiteral("Beach"), gdWomen);
    p->FMemberShipCompleted = true; // the field shows it
    auto d = Open(p);
    d->edtMemberID->setText(QStringLiteral("B77"));
    ASSERT_TRUE(d->SavePlayer());
    // Masked with 128, so that other bits in the same field do not affect the check.
    EXPECT_EQ(p->FQVFFlagsHandled & 128, 128);

    TPlayer* had = NewPlayer(QStringLiteral("Had"), gdWomen, QStringLiteral("B1"));
    had->FMemberShipCompleted = true;
    auto other = Open(had);
    other->edtMemberID->setText(QStringLiteral("B2"));
    ASSERT_TRUE(other->SavePlayer());
    EXPECT_EQ(had->FQVFFlagsHandled & 128, 0);
}

// The first player is given values that the second lacks, so that anything left standing in the
// fields after the move would be seen.
TEST_F(PlayerDialogTest, NextAndPreviousSaveThenWalkTheMainList)
{
    ScopedEdition edition(0);
    TPlayerLevel* level = T->PlayerLevels->AddLevel(1, 1, QStringLiteral("A"));
    TPlayer* first = NewPlayer(QStringLiteral("First"));
    first->FDTBRGJUAK = 8;
    first->FDTBRGSEN = 9;
    TPlayerLevelEntry* levels = T->PlayerLevelEntries->Add();
    levels->SetPlayer(first);
    levels->FLevelType = 1;
    levels->FLevel1 = level;
    TPlayer* second = NewPlayer(QStringLiteral("Second"));
    // Installed after both players exist. Selected is the row of the main list, in the order of
    // creation here: 0 for the first player, 1 for the second. The dialog reads it and moves it
    // along.
    InstallPlayerList();
    Selected = 0;
    auto d = Open(first);
    EXPECT_EQ(d->cbLevel1->currentText(), QStringLiteral("A"));
    d->edtCity->setText(QStringLiteral("Oslo"));
    d->btnNext->click();
    EXPECT_EQ(first->FCity, QStringLiteral("Oslo")) << "saved before moving";
    EXPECT_EQ(d->Player, second);
    EXPECT_EQ(Selected, 1);
    // From here on the fields must be empty: a value kept from the first player would be written
    // to the second by the next save.
    EXPECT_EQ(d->cbLevel1->currentText(), QStringLiteral("<None>"));
    EXPECT_EQ(d->edtRGJUAK->text(), QString());
    EXPECT_EQ(d->edtRGSEN->text(), QString());
    EXPECT_EQ(d->edtCity->text(), QString());

    // Next on the last row saves and stays.
    d->edtCity->setText(QStringLiteral("Bergen"));
    // The first Next has already logged a save, so the log is emptied to show that the last row
    // saves as well.
    Log.clear();
    d->btnNext->click();
    EXPECT_EQ(d->Player, second);
    EXPECT_EQ(Selected, 1);
    EXPECT_EQ(second->FCity, QStringLiteral("Bergen"));
    EXPECT_TRUE(Log.contains(QStringLiteral("SavePlayer")));

    d->btnPrevious->click();
    EXPECT_EQ(d->Player, first);
    EXPECT_EQ(Selected, 0);

    // A refused save stays on the player.
    d->edtName->clear();
    // The first player is on row 0 and has a successor, so it is the refusal of the empty name,
    // not the end of the list, that keeps the dialog here.
    d->btnNext->click();
    EXPECT_EQ(d->Player, first);
    EXPECT_EQ(Selected, 0);
}

// The club list is refilled after the clubs window closes, and what gets selected depends on how
// it was closed.
TEST_F(PlayerDialogTest, TheClubsWindowRefillsTheClubListAndSelectsItsChoice)
{
    ScopedEdition edition(0);
    TClub* old = AddClub(QStringLiteral("Old"));
    TPlayer* p = NewPlayer(QStringLiteral("Smith"));
    p->SetClub(old);
    auto d = Open(p);
    TClub* fresh = nullptr;
    // A club made in the clubs window and chosen there is offered and selected.
    WithModalDialogs([&] { d->btnClub->click(); },
                     [&](QDialog* dialog) {
                         fresh = AddClub(QStringLiteral("Fresh"));
                         auto* clubs = static_cast<TfrmClub*>(dialog);
                         // The club was added while the window was already open, so its list has
                         // to be refilled before the row can be selected.
                         clubs->FillClubs();
                         SelectRecord(clubs->lvClub, fresh);
                         clubs->btnOK->click();
                     });
    // Set inside the callback, so a null here means that the clubs window did not open.
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(d->cbClub->currentText(), QStringLiteral("Fresh"));
    // "<None>", "Old" and "Fresh": the list was refilled, not appended to.
    EXPECT_EQ(d->cbClub->count(), 3);
    // Cancel there selects the player's own club again.
    WithModalDialogs([&] { d->btnClub->click(); }, [](QDialog* dialog) { dialog->reject(); });
    // "Fresh" was chosen in the box but not saved, so the selection goes back to the club stored
    // on the player.
    EXPECT_EQ(d->cbClub->currentText(), QStringLiteral("Old"));
}

TEST_F(PlayerDialogTest, PageDownAndPageUpPressNextAndPrevious)
{
    ScopedEdition edition(0);
    TPlayer* first = NewPlayer(QStringLiteral("First"));
    TPlayer* second = NewPlayer(QStringLiteral("Second"));
    InstallPlayerList();
    Selected = 0;
    auto d = Open(first);
    // Emitted directly, because a real key press needs an active window on screen. That bypasses
    // the key binding, which is why the keys are checked separately at the end.
    emit d->scNext->activated();
    EXPECT_EQ(d->Player, second);
    emit d->scPrevious->activated();
    EXPECT_EQ(d->Player, first);
    EXPECT_EQ(d->scNext->key(), QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(d->scPrevious->key(), QKeySequence(Qt::Key_PageUp));
}
