// The general edition's tournament properties dialog on a tournament file: its pages by sport, the lists of
// the organisation and sport, and the options it reads and writes.
#include "setup/tournament/TournamentProperties.h"
#include "database/DatamodSettings.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "setup/times/DaysTimesPages.h"
#include "setup/times/StringGrid.h"
#include "setup/tournament/TournamentVocabularies.h"
#include "tests/setup/SetupFileFixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <map>
#include <optional>

namespace {
// Reads the menu rows from top to bottom, so comparing the result with a list checks the order of
// the pages as well as which ones are there.
QStringList MenuTitles(const TfrmTournamentProperties& dialog)
{
    QStringList titles;
    for (int row = 0; row < dialog.lbMenu->count(); ++row)
        titles << dialog.lbMenu->item(row)->text();
    return titles;
}

// Keeps the texts in list order and drops the numbers that go with them. A test that also cares
// about an item's number has to look up the whole item.
QStringList Texts(const QList<TVocabularyItem>& items)
{
    QStringList texts;
    for (const TVocabularyItem& item : items)
        texts << item.Text;
    return texts;
}
} // namespace

// Fixture that pins down the surroundings the dialog depends on: edition, time zone and the two
// global vocabulary switches. What it changes outside its own members is put back in TearDown, so
// no test leaks its settings into the next one.
class TournamentPropertiesTest : public SetupFileTest {
  protected:
    // The edition and the time zone are in place before the base fixture sets itself up. The two
    // switches are saved and cleared last.
    void SetUp() override
    {
        FEdition.emplace(0);
        FSavedTZ = qgetenv("TZ");
        // OptionsRoundTripThroughTheFile expects this zone in the file without ever choosing one,
        // so the result must not depend on the zone of the machine running the tests.
        qputenv("TZ", "Europe/Amsterdam");
        SetupFileTest::SetUp();
        FSavedTypes = UseTournamentType;
        FSavedStates = UseStateList;
        // With both switches off, a type list can only show because of the organisation and the
        // file, which TypeListShowsOnlyForOrganisationsWithTypes relies on.
        UseTournamentType = false;
        UseStateList = false;
    }
    // Undoes SetUp in reverse: switches first, then the base fixture, then the time zone, and the
    // edition last, so the base fixture is torn down under the same edition it was set up in.
    void TearDown() override
    {
        UseTournamentType = FSavedTypes;
        UseStateList = FSavedStates;
        SetupFileTest::TearDown();
        // qgetenv returns an empty array both for a missing variable and for one set to nothing,
        // so either case ends with TZ unset.
        if (FSavedTZ.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", FSavedTZ);
        FEdition.reset();
    }
    // Builds a new dialog from whatever FTournament and the settings hold at that moment, so a
    // test must prepare both before calling it. The dialog is neither shown nor executed here,
    // which is why the tests ask isHidden() and not isVisible(): a child of an unshown window is
    // never visible.
    std::unique_ptr<TfrmTournamentProperties> Open() { return std::make_unique<TfrmTournamentProperties>(); }
    // A valid dialog's OK; the settings it wrote are read back.
    void OK(TfrmTournamentProperties& dialog)
    {
        // A blank name would be refused, so one is filled in for tests that don't care about it. A
        // name the test has set is left alone.
        if (dialog.edtTournament->text().trimmed().isEmpty())
            dialog.edtTournament->setText(QStringLiteral("Open"));
        dialog.btnOK->click();
        // On failure the prompter's messages tell why the dialog refused. ASSERT_EQ returns from
        // this helper only, so the calling test carries on with its next line.
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << Prompter->Messages.join(QLatin1Char('/')).toStdString();
    }
    // Counts rows instead of reading the value, because a read falls back to its default and can't
    // tell a missing setting from a stored one. The name goes into the condition as it is, so it
    // must not contain a quote.
    int SettingRows(const char* name)
    {
        return Count(QStringLiteral("settings where name = '%1'").arg(QLatin1String(name)));
    }
    // Optional so that the edition's scope can start in SetUp and end in TearDown and not follow
    // the fixture's own lifetime.
    std::optional<ScopedEdition> FEdition;
    QByteArray FSavedTZ;
    bool FSavedTypes = false;
    bool FSavedStates = false;
};

TEST_F(TournamentPropertiesTest, PagesFollowTheSport)
{
    // Sport and terminology are separate settings and both have to change before the dialog is
    // opened: one decides the pages, the other the words such as "Mats" or "Tables". The inner
    // block destroys the judo dialog before the sport changes.
    FTournament.FSport = spJudo;
    SetSportTerminology(spJudo);
    {
        auto dialog = Open();
        EXPECT_EQ(MenuTitles(*dialog), QStringList({"Info", "Address", "Division", "Days", "Times", "Locations/Courts",
                                                    "Round Robins", "Scheduling", "Score", "Draw Format"}));
        EXPECT_TRUE(dialog->btnImport->isHidden());
        EXPECT_EQ(dialog->lvLocations->headerItem()->text(1), QStringLiteral("Mats"));
    }
    FTournament.FSport = spTableTennis;
    SetSportTerminology(spTableTennis);
    auto dialog = Open();
    EXPECT_EQ(MenuTitles(*dialog),
              QStringList({"Info", "Address", "Events", "Days", "Times", "Locations/Courts", "Round Robins",
                           "Entry Fees", "Draws", "Scheduling", "Score", "Officials"}));
    EXPECT_EQ(dialog->lvLocations->headerItem()->text(1), QStringLiteral("Tables"));
    EXPECT_EQ(dialog->cbShowCourt->text(), QStringLiteral("Show table in draws"));
    EXPECT_EQ(dialog->cbCourtAvailability->itemText(0), QStringLiteral("Specify available tables manually"));
    EXPECT_EQ(dialog->lblRefereeEmail->text(), QStringLiteral("Referee E-mail:"));
    dialog->ShowPage(tpDays);
    EXPECT_EQ(dialog->CurrentPage(), tpDays);
    EXPECT_EQ(dialog->lblCaption->text(), QStringLiteral("Days"));
    // Moves away from Days first, so that staying on Info after the next call can only mean the
    // request was ignored. Draw Format is in the judo menu above but not in this one.
    dialog->ShowPage(tpInfo);
    dialog->ShowPage(tpDrawFormat);
    EXPECT_EQ(dialog->CurrentPage(), tpInfo) << "a page the sport does not have";
}

// Calls the list functions directly, without a dialog. The order of the entries is part of what is
// checked, since they appear in a combo box in that order.
TEST_F(TournamentPropertiesTest, VocabulariesFollowOrganisationAndSport)
{
    EXPECT_EQ(Texts(PointsSystemList(1, spBadminton)),
              QStringList({"KNLTB", "KNLTB - spelen op tijd", "BWF", "Points Per Match", "Points Per Set"}));
    EXPECT_EQ(Texts(PointsSystemList(17, spTennis)),
              QStringList({"LTA", "Points Per Match", "Points Per Set", "Points Per Game", "QVF"}));
    EXPECT_EQ(Texts(PointsSystemList(0, spJudo)), QStringList({"Points Per Match", "Points Per Set", "Judo"}));
    // For the longer lists only the length and the first text are compared. Organisation 0 has no
    // types, so its First is never looked at.
    const struct {
        int Organization;
        int Count;
        QString First;
    } types[] = {{0, 0, {}},
                 {31, 14, QStringLiteral("Junior")},
                 {141, 3, QStringLiteral("National")},
                 {1, 2, QStringLiteral("Club Tournament")},
                 {104, 2, QStringLiteral("Club Tournament")},
                 {16, 43, QStringLiteral("<None>")},
                 {24, 30, QStringLiteral("<None>")}};
    for (const auto& t : types) {
        const QList<TVocabularyItem> list = TournamentTypeList(t.Organization);
        EXPECT_EQ(list.size(), t.Count) << t.Organization;
        // first() must not be called on an empty list, which is what organisation 0 returns.
        if (!list.isEmpty()) {
            EXPECT_EQ(list.first().Text, t.First) << t.Organization;
        }
    }
    // The item is looked up with its number as well as its text. The two trailing blanks belong to
    // the text and must stay.
    EXPECT_TRUE(TournamentTypeList(16).contains(TVocabularyItem{163, QStringLiteral("U15 EM  ")}));
    EXPECT_TRUE(TournamentTypeList(24).contains(
        TVocabularyItem{18, QString::fromUtf8("Grade 1 \u2013 Individual Tournaments")}));
    EXPECT_EQ(Texts(GradingList()), QStringList({"<None>", "1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(TournamentPropertiesTest, TypeListShowsOnlyForOrganisationsWithTypes)
{
    {
        auto dialog = Open();
        EXPECT_TRUE(dialog->cbTournamentType->isHidden());
        OK(*dialog);
        EXPECT_EQ(SettingRows("TournamentType"), 0) << "organisation 0 writes no type";
    }
    // An organisation that lists types without using them shows what the file holds.
    FTournament.FOrganization = 98;
    // Written before Open() so that the dialog finds it while loading. UseTournamentType is off
    // here, so the list shows because organisation 98 has one, and 9802 selects its text.
    WriteSettingInteger(QStringLiteral("TournamentType"), 9802);
    auto dialog = Open();
    EXPECT_FALSE(dialog->cbTournamentType->isHidden());
    EXPECT_EQ(dialog->cbTournamentType->currentText(), QStringLiteral("Klubturneringer"));
    OK(*dialog);
    // OK must hand back the stored type unchanged, even though the organisation doesn't use types.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("TournamentType"), 0), 9802);
    FTournament.FOrganization = 0;
}

// Works in three steps: change nearly every control and press OK, read each setting back under its
// key, then open a second dialog and check that it shows the same values.
TEST_F(TournamentPropertiesTest, OptionsRoundTripThroughTheFile)
{
    // Starts from a value other than the 2 chosen below, so the later check on the model proves
    // that OK updated it.
    FTournament.FCourtAvailability = 0;
    {
        auto dialog = Open();
        // Gives each plain edit its own text, t1, t2 and so on, so two fields stored under each
        // other's key would be noticed. Fees, Twitter and e-mail are skipped because they accept
        // only certain input. The second dialog repeats this filter and count, so both loops must
        // stay identical or the numbers shift.
        int n = 0;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (!edit->isHidden() && edit->objectName().startsWith(QLatin1String("edt")) &&
                !edit->objectName().startsWith(QLatin1String("edtFee")) &&
                edit->objectName() != QLatin1String("edtTwitter") &&
                !edit->objectName().contains(QLatin1String("Email")))
                edit->setText(QStringLiteral("t%1").arg(++n));
        dialog->edtTwitter->setText(QStringLiteral("@club"));
        // The blanks around the address are deliberate: it is expected back without them.
        dialog->edtDirectorEmail->setText(QStringLiteral(" director@example.org "));
        // Flips each box from its opening state, so what is stored has to differ from the default.
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            box->setChecked(!box->isChecked());
        // One step above the minimum is a valid value for any box and differs from its lowest one:
        // 1 for the match points, 5 for the break time, 2 for the maximum matches. udTimes is left
        // out because it sets the number of times on the times page, not an option.
        for (QSpinBox* box : dialog->findChildren<QSpinBox*>())
            if (box->objectName() != QLatin1String("udTimes"))
                box->setValue(box->minimum() + box->singleStep());
        dialog->cbMixedOrder->setCurrentIndex(1);
        dialog->cbCheckIn->setCurrentIndex(1);
        // This combo box stores the data of its item and not the position: index 3 comes back as
        // 102.
        dialog->cbEventMaxMatchesPeriod->setCurrentIndex(3);
        dialog->cbCourtAvailability->setCurrentIndex(2);
        dialog->cbCurrency->setCurrentIndex(6);
        dialog->cbFeeType->setCurrentIndex(1);
        dialog->rbFeePerParticipation->setChecked(true);
        // Three kinds of fee input: a negative amount is stored without its sign as 5, text that
        // is no number is stored as zero, and 2.50 is an ordinary amount.
        dialog->edtFee1->setText(QStringLiteral("-5"));
        dialog->edtFee2->setText(QStringLiteral("abc"));
        dialog->edtFee3->setText(QStringLiteral("2.50"));
        dialog->cbCountry->setCurrentIndex(0);
        OK(*dialog);
    }
    // Every tick and number under its key.
    const struct {
        const char* Box;
        const char* Key;
    } ticks[] = {{"cbNoLoserPointsWalkover", "NoLoserPointsWalkover"},
                 {"cbShowMatchNrs", "ShowMatchNrsInDraws"},
                 {"cbShowDuration", "ShowDurationInDraws"},
                 {"cbShowRoundRobinRounds", "ShowRoundRobinRounds"},
                 {"cbShowPartnersAlpha", "ShowPartnersAlpha"},
                 {"cbOfficialNeutrality", "OfficialNeutrality"},
                 {"cbShowSeedBold", "ShowSeedBold"},
                 {"cbShowByeNrs", "ShowByeNrs"},
                 {"cbShowCourt", "ShowCourtInDraws"},
                 {"cbShowLocation", "ShowLocationInDraws"},
                 {"cbBalanceHomeAway", "BalanceHomeAway"},
                 {"cbFirstCheckIn", "FirstCheckIn"},
                 {"cbUseOOP", "UseOOP"},
                 {"cbRememberMaxMatches", "RememberMaxMatches"},
                 {"cbCheckNextMatchScheduled", "CheckNextMatchScheduled"},
                 {"cbCheckNextMatchWarned", "CheckNextMatchWarned"},
                 {"cbCheckSwapMatches", "CheckSwapMatches"},
                 {"cbAutoCompleteScore", "AutoCompleteScore"}};
    // Lists the keys whose default is true; a key that is not here defaults to false. A new option
    // that starts ticked needs an entry, or the check below expects the wrong value.
    const std::map<QString, bool> defaults = {{"ShowRoundRobinRounds", true}, {"ShowPartnersAlpha", true},
                                              {"ShowSeedBold", true},         {"ShowByeNrs", true},
                                              {"RememberMaxMatches", true},   {"CheckNextMatchScheduled", true},
                                              {"CheckSwapMatches", true},     {"AutoCompleteScore", true}};
    for (const auto& tick : ticks) {
        const QString key = QLatin1String(tick.Key);
        const bool def = defaults.count(key) ? defaults.at(key) : false;
        // Reading with the default and expecting its opposite catches two failures at once: a box
        // not stored and a box stored unflipped. For ShowByeNrs the default is true, so a missing
        // row would read as true where false is expected.
        EXPECT_EQ(ReadSettingBool(key, def), !def) << tick.Key;
    }
    const struct {
        const char* Key;
        int Value;
    } numbers[] = {{"MatchPointsWon", 1},
                   {"MatchPointsDraw", 1},
                   {"MatchPointsLost", 1},
                   {"SetPointsWon1", 1},
                   {"SetPointsWon2", 1},
                   {"SetPointsWon3", 1},
                   {"SetPointsDraw", 1},
                   {"SetPointsLost1", 1},
                   {"SetPointsLost2", 1},
                   {"SetPointsLost3", 1},
                   {"PlayerBreakTime", 5},
                   {"MaxMatchesPerDay", 2},
                   {"MaxMatchesPerEvent", 2},
                   {"MaxSinglesPerDay", 2},
                   {"ScheduleMatchDuration", 1},
                   {"ShowWomenFirst", 1},
                   {"CheckIn", 1},
                   {"EventMaxMatchesPeriod", 102},
                   {"FeeType", 1},
                   {"FeeCalculation", 1},
                   {"OnlinePaymentCurrency", 6}};
    // None of the expected numbers is -7, so a setting that was never written fails here and can't
    // pass by way of its fallback.
    for (const auto& number : numbers)
        EXPECT_EQ(ReadSettingInteger(QLatin1String(number.Key), -7), number.Value) << number.Key;
    EXPECT_EQ(ReadSettingString(QStringLiteral("DirectorEmail"), QString()), QStringLiteral("director@example.org"));
    // The fallback "x" shows that an empty string was really stored for the first country entry.
    EXPECT_EQ(ReadSettingString(QStringLiteral("LocationCountry"), QStringLiteral("x")), QString()) << "<None>";
    EXPECT_EQ(ReadSettingString(QStringLiteral("TimeZone"), QString()), QStringLiteral("Europe/Amsterdam"));
    EXPECT_EQ(ReadSettingCurrency(QStringLiteral("Fee1"), Currency()), Currency(5));
    // The fallback of 1 tells a stored zero from a missing fee.
    EXPECT_EQ(ReadSettingCurrency(QStringLiteral("Fee2"), Currency(1)), Currency());
    // The court availability has to reach both the file and the model in memory.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("CourtAvailability"), 0), 2);
    EXPECT_EQ(FTournament.FCourtAvailability, 2);
    // The test never touches this option, so the 0 is what OK writes by itself; the fallback of 5
    // would show up if it wrote nothing.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("ByesType"), 5), 0);

    // The model-backed options come from the model, which the main window reads from the file after OK.
    FTournament.FFeeType = ReadSettingInteger(QStringLiteral("FeeType"), 0);
    FTournament.FFeeCalculation = ReadSettingInteger(QStringLiteral("FeeCalculation"), 0);
    FTournament.FFee1 = ReadSettingCurrency(QStringLiteral("Fee1"), Currency());
    FTournament.FPointsMatchWon = ReadSettingInteger(QStringLiteral("MatchPointsWon"), 0);
    FTournament.FNoLoserPointsWalkover = ReadSettingBool(QStringLiteral("NoLoserPointsWalkover"), false);
    auto again = Open();
    int n = 0;
    for (QLineEdit* edit : again->findChildren<QLineEdit*>())
        if (!edit->isHidden() && edit->objectName().startsWith(QLatin1String("edt")) &&
            !edit->objectName().startsWith(QLatin1String("edtFee")) &&
            edit->objectName() != QLatin1String("edtTwitter") && !edit->objectName().contains(QLatin1String("Email"))) {
            EXPECT_EQ(edit->text(), QStringLiteral("t%1").arg(++n)) << edit->objectName().toStdString();
        }
    EXPECT_EQ(again->edtTwitter->text(), QStringLiteral("@club"));
    EXPECT_EQ(again->udMatchWon->value(), 1);
    EXPECT_EQ(again->udPlayerBreakTime->value(), 5);
    EXPECT_EQ(again->udMaxMatchesPerDay->value(), 2);
    EXPECT_EQ(again->udScheduleMatchDuration->value(), 1);
    EXPECT_TRUE(again->cbNoLoserPointsWalkover->isChecked());
    EXPECT_EQ(again->cbMixedOrder->currentIndex(), 1);
    EXPECT_EQ(again->cbCheckIn->currentIndex(), 1);
    // Compares the item's data, as the file holds 102 and not the index 3.
    EXPECT_EQ(again->cbEventMaxMatchesPeriod->currentData().toInt(), 102);
    EXPECT_EQ(again->cbCourtAvailability->currentIndex(), 2);
    EXPECT_EQ(again->cbCurrency->currentIndex(), 6);
    EXPECT_EQ(again->cbFeeType->currentIndex(), 1);
    // The fee group shows because a fee type was chosen.
    EXPECT_FALSE(again->gbFees->isHidden());
    EXPECT_TRUE(again->rbFeePerParticipation->isChecked());
    // The stored 5 is shown with two decimals.
    EXPECT_EQ(again->edtFee1->text(), QStringLiteral("5.00"));
    const struct {
        QCheckBox* Box;
        bool Default;
    } flipped[] = {{again->cbShowMatchNrs, false},    {again->cbShowRoundRobinRounds, true},
                   {again->cbShowSeedBold, true},     {again->cbUseOOP, false},
                   {again->cbCheckSwapMatches, true}, {again->cbAutoCompleteScore, true}};
    for (const auto& f : flipped)
        EXPECT_EQ(f.Box->isChecked(), !f.Default) << f.Box->objectName().toStdString();
}

// A file can hold a points system that the list for its organisation and sport doesn't offer. The
// dialog then selects nothing, hides the points groups and must leave the stored number alone on
// OK.
TEST_F(TournamentPropertiesTest, PointsSystemNotOfferedIsKept)
{
    FTournament.FSport = spBadminton;
    // The number is set in the model as well as in the file, so both agree when the dialog opens.
    FTournament.FPointsType = TPointsType(13);
    WriteSettingInteger(QStringLiteral("PointsType"), 13);
    auto dialog = Open();
    EXPECT_EQ(dialog->cbPointsType->currentIndex(), -1);
    EXPECT_TRUE(dialog->gbPointsPerMatch->isHidden());
    EXPECT_TRUE(dialog->pnlStandings->isHidden());
    OK(*dialog);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PointsType"), 0), 13);

    // Accepting only closes the dialog, so its controls can still be used. Entries are found by
    // their number, not their position, because the list differs per organisation. System 4 keeps
    // the match points hidden; system 0 shows them with the standings but not the set points.
    dialog->cbPointsType->setCurrentIndex(dialog->cbPointsType->findData(4));
    EXPECT_TRUE(dialog->gbPointsPerMatch->isHidden());
    dialog->cbPointsType->setCurrentIndex(dialog->cbPointsType->findData(0));
    EXPECT_FALSE(dialog->gbPointsPerMatch->isHidden());
    EXPECT_FALSE(dialog->pnlStandings->isHidden());
    EXPECT_TRUE(dialog->gbPointsPerSet->isHidden());
}

// One dialog is refused several times in a row, each step mending an earlier mistake or adding a
// new one. Besides the message, the first two refusals check that the page with the faulty field
// comes forward.
TEST_F(TournamentPropertiesTest, RefusalsWriteNothing)
{
    auto dialog = Open();
    dialog->edtDirector->setText(QStringLiteral("Someone"));
    // A name of blanks alone counts as no name.
    dialog->edtTournament->setText(QStringLiteral("   "));
    dialog->btnOK->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please enter a name for this tournament."));
    EXPECT_EQ(dialog->CurrentPage(), tpInfo);

    dialog->edtTournament->setText(QStringLiteral("Open"));
    // An account starts with @ and a hashtag with #, with nothing before it, not even a blank.
    // Another @ further on or a quote makes it invalid, while an empty text is allowed because the
    // field is optional.
    const struct {
        const char* Text;
        bool Valid;
    } twitter[] = {{"@abc", true},   {"#abc", true},  {"", true},      {"abc", false},
                   {" @abc", false}, {"@a@b", false}, {"@a'b", false}, {"#a@b", false}};
    for (const auto& t : twitter)
        EXPECT_EQ(TfrmTournamentProperties::IsValidTwitter(QLatin1String(t.Text)), t.Valid) << t.Text;
    dialog->edtTwitter->setText(QStringLiteral("abc"));
    dialog->btnOK->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Not a valid twitter account or hashtag."));
    EXPECT_EQ(dialog->CurrentPage(), tpAddress);

    dialog->edtTwitter->clear();
    // Both addresses are wrong at once, and the message names the referee's. The director's is
    // reported only after the referee's has been mended.
    dialog->edtRefereeEmail->setText(QStringLiteral("referee@"));
    dialog->edtDirectorEmail->setText(QStringLiteral("organizer@"));
    dialog->btnOK->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("referee@ is not a valid email address."));
    dialog->edtRefereeEmail->setText(QStringLiteral("referee@example.org"));
    dialog->btnOK->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("organizer@ is not a valid email address."));

    // Index -1 leaves no zone selected. The director's address is still wrong at this point, yet
    // the time zone is what is reported last.
    dialog->cbTimeZone->setCurrentIndex(-1);
    dialog->btnOK->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Not a valid time zone."));
    // Rejected is also the result a dialog starts with, so this shows that none of the clicks
    // accepted it.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(SettingRows("director"), 0) << "nothing was written";
}

// The clean-up runs when a field loses focus, not while typing. The dialog has no real focus here,
// so the event is sent by hand.
TEST_F(TournamentPropertiesTest, NameLosesItsForbiddenCharactersWhenLeft)
{
    auto dialog = Open();
    dialog->edtTournament->setText(QStringLiteral("A<B>C|D"));
    // sendEvent delivers at once and doesn't take ownership, so one event on the stack can serve
    // both calls.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(dialog->edtTournament, &leave);
    // Each forbidden character becomes a blank and is not simply removed, which keeps the parts of
    // the name apart.
    EXPECT_EQ(dialog->edtTournament->text(), QStringLiteral("A B C D"));
    dialog->edtTournament->setText(QStringLiteral(" \"x:y;\" "));
    // The event goes to the venue field, yet the name is cleaned: leaving that field does it too.
    // Quotes, colon and semicolon turn into blanks and those at the ends are trimmed, leaving "x
    // y".
    QApplication::sendEvent(dialog->edtVenue, &leave);
    EXPECT_EQ(dialog->edtTournament->text(), QStringLiteral("x y"));
}

TEST_F(TournamentPropertiesTest, ImportWithoutDaysAsksFirst)
{
    int runs = 0;
    // Stands in for the import wizard while this object lives. It reports that times were imported
    // and stores 6 as their number, so the dialog has something to pick up afterwards. The lambda
    // changes runs by reference, so runs must be declared first and outlive it.
    TScopedLauncher<TImportTournamentPropertiesLaunch> wizard(ImportTournamentPropertiesLauncher,
                                                              [&](QWidget*, TImportTournamentParts& parts) {
                                                                  ++runs;
                                                                  parts.Times = true;
                                                                  WriteSettingInteger(QStringLiteral("NrTimes"), 6);
                                                                  return true;
                                                              });
    auto dialog = Open();
    EXPECT_TRUE(dialog->btnImport->isEnabled());
    // The answer has to be ready before the click, since the question is asked during it. No keeps
    // the wizard from running and brings the days page forward, where the missing day can be
    // added.
    Prompter->Answers = {mrNo};
    dialog->btnImport->click();
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("You do not have any days in your tournament, so you cannot "
                                                        "import times.\r\nAre you sure you want to import now?"));
    EXPECT_EQ(dialog->CurrentPage(), tpDays);
    EXPECT_EQ(runs, 0);

    // The times page's copy without a day brings the days page forward in this dialog too.
    dialog->ShowPage(tpTimes);
    // The page was just switched to Times, so ending on Days can only come from this click.
    dialog->DaysTimes->btnCopyDays->click();
    EXPECT_EQ(dialog->CurrentPage(), tpDays);

    // With a day in the list the second import goes ahead and runs reaches 1.
    dialog->DaysTimes->btnAddDay->click();
    dialog->btnImport->click();
    EXPECT_EQ(FTournament.TournamentDays->Count(), 1) << "the added day is stored before the import";
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialog->DaysTimes->udTimes->value(), 6);
}

TEST_F(TournamentPropertiesTest, OkStoresDaysAndTimes)
{
    AddLocation(QStringLiteral("Park"), 2);
    auto dialog = Open();
    // The date is selected first because the button adds the day selected in the calendar.
    dialog->DaysTimes->MonthCalendar1->setSelectedDate(QDate(2026, 7, 1));
    dialog->DaysTimes->btnAddDay->click();
    // The number of times is set before the cell is filled, so the grid already has its final
    // size. Only one of the two times is entered.
    dialog->DaysTimes->udTimes->setValue(2);
    dialog->DaysTimes->sgTimes->SetCell(1, 1, QStringLiteral("10:00"));
    OK(*dialog);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("NrTimes"), 0), 2);
    // Reopening the file makes the next check look at what was stored and not at what is still in
    // memory. The day reads "01 10:00 -": day 01, the time entered, and a dash for the second time
    // left empty.
    Reopen();
    EXPECT_EQ(DayTimes(), QStringList({"01 10:00 -"}));
}
