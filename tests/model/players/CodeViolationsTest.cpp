// Code violations and entry offences: offence codes, report sections, automatic appeals, look-ups, fines
// and orders; withdrawals' list texts and look-up.
#include "foundation/Helpers.h"
#include "tests/model/ModelFixture.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

// Checks how a player's offences are turned into codes, report sections, automatic appeals and
// fines, and how violations and withdrawals are found and sorted. SetUp provides one man, one
// singles event with a main draw stage and a prize money record for each gender. Enter and
// EntryOffence add the facts of a case, after which CalculateOffence writes the code into FCode.
// The result depends on the edition in force, so tests hold a ScopedEdition while they calculate.
// A derived fixture adds labelled violations for the sort tests.
class CodeViolationsTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the lines after it write to the tournament T.
        ModelTest::SetUp();
        Men = T->TournamentInformations->Add();
        Women = T->TournamentInformations->Add();
        T->MensInformation = Men;
        T->WomensInformation = Women;
        Player = AddPlayer("Lee", gdMen);
        Singles = AddEvent(gtSingles);
        MainStage = T->Stages->Add();
        MainStage->SetEvent(Singles);
        // The stage type matters: a status counts as being in the main draw only when its stage
        // entry belongs to a main draw stage.
        MainStage->FStageType = stMainDraw;
    }

    TEvent* AddEvent(int eventType)
    {
        TEvent* e = T->Events->Add();
        e->FEventType = eventType;
        return e;
    }

    // The player's entry into the event, with a stage entry of the status when a stage is given.
    TEntry* Enter(TPlayer* player, TEvent* event, int acceptType, TStage* stage = nullptr, int status = escNone)
    {
        TEntry* entry = T->Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entry->FAcceptType = acceptType;
        // Without a stage there is no stage entry, so the status argument has no effect and only
        // the accept type tells where the player was entered.
        if (stage) {
            TStageEntry* se = T->StageEntries->Add();
            se->SetEntry(entry);
            se->SetStage(stage);
            se->FStatus = status;
        }
        return entry;
    }

    TCodeViolation* EntryOffence(TPlayer* player, int entryOffence, int code = 0)
    {
        TCodeViolation* cv = T->CodeViolations->Add();
        cv->FOffenceType = otEntryOffence;
        cv->FEntryOffence = entryOffence;
        cv->FCode = code;
        // Setting the player also puts the violation in that player's own FCodeViolations, the
        // list that the FindEntryOffence test searches.
        cv->SetPlayer(player);
        return cv;
    }

    int Calculated(int entryOffence)
    {
        // Starting from -1 shows whether a code was assigned at all: a result of -1 means
        // CalculateOffence left the field alone. A new violation for each call keeps earlier
        // results out.
        TCodeViolation* cv = EntryOffence(Player, entryOffence, -1);
        cv->CalculateOffence();
        return cv->FCode;
    }

    TTournamentInformation* Men = nullptr;
    TTournamentInformation* Women = nullptr;
    TPlayer* Player = nullptr;
    TEvent* Singles = nullptr;
    TStage* MainStage = nullptr;
};

TEST_F(CodeViolationsTest, SeniorsCodesDoNotDependOnPrizeMoneyOrEntry)
{
    ScopedEdition edition(6);
    Enter(Player, Singles, acMain);
    const struct {
        int entryOffence, code;
    } cases[] = {
        {eoNoShow, 25}, {eoLateWithdrawalAfterDraw, 123}, {eoLateWithdrawalBeforeDraw, 121}, {eoLateWithdrawal, 121},
        {eoLateWithdrawalPUN15, 35}, {eoLateWithdrawalDoubles, 134}, {eoNoShowEntryFee, 45},
    };
    // The same table is run at no, middling and high prize money, because in this edition these
    // offences keep one code whatever the amount.
    for (int prizeMoney : {0, 60000, 250000}) {
        Men->FPrizeMoney = prizeMoney;
        for (const auto& c : cases)
            EXPECT_EQ(Calculated(c.entryOffence), c.code) << c.entryOffence << " with " << prizeMoney;
    }
    // Offence 7 does depend on the prize money, with the limit itself on the high side: 59999
    // gives 135 and 60000 gives 136.
    Men->FPrizeMoney = 59999;
    EXPECT_EQ(Calculated(7), 135);
    Men->FPrizeMoney = 60000;
    EXPECT_EQ(Calculated(7), 136);
}

TEST_F(CodeViolationsTest, OffenceCodesByEditionEntryAndPrizeMoney)
{
    struct OffenceCodeCase {
        int edition;
        int entryOffence;
        int acceptType;
        int status;
        int prizeMoney;
        int code;
    };
    // Pairs of rows sit on either side of the 60000 limit: in edition 1 a main draw player
    // withdrawing before the draw gets 105 at 59999 and 106 at 60000. Edition 0 ignores the entry
    // and gives 101 or 102 for the same facts. For doubles, editions 2 and 5 give 133 at 60000 and
    // at 0 alike.
    const OffenceCodeCase cases[] = {
        {1, eoLateWithdrawalBeforeDraw, acMain, escNone, 60000, 106},
        {1, eoLateWithdrawalBeforeDraw, acMain, escNone, 59999, 105},
        {0, eoLateWithdrawalBeforeDraw, acMain, escNone, 60000, 102},  // no entry facts in the general edition
        {0, eoLateWithdrawalBeforeDraw, acMain, escNone, 59999, 101},
        {1, eoLateWithdrawalAfterDraw, acMain, escNone, 60000, 108},
        {1, eoLateWithdrawalAfterDraw, acMain, escNone, 0, 107},
        {1, eoLateWithdrawalAfterDraw, acQual, escNone, 60000, 112},
        {1, eoLateWithdrawalAfterDraw, acQual, escNone, 0, 111},
        {1, eoLateWithdrawalOneTournament, acQual, escNone, 0, 101},
        {1, eoNoShow, acMain, escNone, 60000, 110},
        {1, eoNoShow, acMain, escNone, 0, 109},
        {1, eoNoShow, acQual, escNone, 60000, 104},
        {1, eoNoShow, acQual, escNone, 0, 103},
        {1, eoNoShow, acQual, escDirectAcceptance, 0, 109},  // in the main draw by its main-draw status
        {7, eoNoShow, acQual, escQualifier, 0, 103},
        {1, eoLateWithdrawalDoubles, acMain, escNone, 0, 131},
        {1, eoLateWithdrawalDoubles, acMain, escNone, 60000, 132},
        {2, eoLateWithdrawalDoubles, acMain, escNone, 60000, 133},
        {5, eoLateWithdrawalDoubles, acMain, escNone, 0, 133},
        {2, eoNoShow, acMain, escNone, 60000, 25},
        {5, eoNoShow, acQual, escNone, 0, 25},
        {2, eoLateWithdrawalAfterDraw, acMain, escNone, 60000, 122},
        {5, eoLateWithdrawalBeforeDraw, acQual, escNone, 0, 121},
        {8, eoLateWithdrawalBeforeDraw, acQual, escNone, 60000, 102},
    };
    for (const OffenceCodeCase& c : cases) {
        // After the reset, Men, Player, Singles and MainStage still point into the old tournament.
        // SetUp must run before they are used again, and it also keeps earlier entries of the
        // player from being taken as his first singles entry.
        T.reset();
        SetUp();
        ScopedEdition edition(c.edition);
        Men->FPrizeMoney = c.prizeMoney;
        Enter(Player, Singles, c.acceptType, MainStage, c.status);
        EXPECT_EQ(Calculated(c.entryOffence), c.code)
            << "edition " << c.edition << ", offence " << c.entryOffence << ", accept " << c.acceptType << ", status "
            << c.status << ", prize " << c.prizeMoney;
    }
}

TEST_F(CodeViolationsTest, TheMainDrawStatusesThatCountAsInTheMainDraw)
{
    ScopedEdition edition(1);
    Men->FPrizeMoney = 0;
    const struct {
        int status;
        bool inMain;
    } cases[] = {
        {escWildCard, true},          {escDirectAcceptance, true}, {escProtectedRanking, true},
        {escSpecialRanking, true},    {escSpecialExempt, true},    {escJuniorExempt, true},
        {escUnder16Exempt, true},     {escJuniorGrandSlamExempt, true}, {escQualifier, false},
        {escLuckyLoser, false},       {escAlternate, false},       {escNone, false},
    };
    for (const auto& c : cases) {
        // Each status gets a new player, because only a player's first singles entry is looked at;
        // reusing one would test the first status over and over.
        TPlayer* p = AddPlayer("P", gdMen);
        // The accept type is qualifying throughout, which alone would give 101. Only the stage
        // status can lift the code to 105, so the code shows whether the status counted.
        Enter(p, Singles, acQual, MainStage, c.status);
        TCodeViolation* cv = EntryOffence(p, eoLateWithdrawalBeforeDraw);
        cv->CalculateOffence();
        EXPECT_EQ(cv->FCode, c.inMain ? 105 : 101) << c.status;
    }
    // A status in another stage does not count.
    TStage* qualifying = T->Stages->Add();
    qualifying->SetEvent(Singles);
    qualifying->FStageType = stQualifying;
    TPlayer* p = AddPlayer("Q", gdMen);
    // A wild card would count in the main draw stage; in a qualifying stage the code stays 101.
    Enter(p, Singles, acQual, qualifying, escWildCard);
    TCodeViolation* cv = EntryOffence(p, eoLateWithdrawalBeforeDraw);
    cv->CalculateOffence();
    EXPECT_EQ(cv->FCode, 101);
}

TEST_F(CodeViolationsTest, OnlyTheFirstSinglesEntryCountsAndWomenCountWomensPrizeMoney)
{
    ScopedEdition edition(1);
    // The two amounts lie on different sides of the limit, so the code tells whose prize money was
    // used.
    Men->FPrizeMoney = 0;
    Women->FPrizeMoney = 60000;
    TEvent* doubles = AddEvent(gtDoubles);
    TEvent* otherSingles = AddEvent(gtSingles);
    Enter(Player, doubles, acMain);
    // This is the first singles entry and it is for qualifying, hence 101. Had the doubles before
    // it or the main draw singles after it been used, the code would be 105.
    Enter(Player, Singles, acQual);
    Enter(Player, otherSingles, acMain);
    EXPECT_EQ(Calculated(eoLateWithdrawalBeforeDraw), 101) << "the doubles and the later singles entry do not count";

    TPlayer* woman = AddPlayer("Wu", gdWomen);
    Enter(woman, Singles, acMain);
    TCodeViolation* cv = EntryOffence(woman, eoLateWithdrawalBeforeDraw);
    cv->CalculateOffence();
    EXPECT_EQ(cv->FCode, 106);
    // The same violation is calculated again and its 106 is replaced, so a repeated calculation
    // follows the current data. A missing record counts as an amount below the limit.
    T->WomensInformation = nullptr;
    cv->CalculateOffence();
    EXPECT_EQ(cv->FCode, 105) << "no information record: no prize money";
}

TEST_F(CodeViolationsTest, OrganisationSeventeenHasItsOwnThreeCodes)
{
    ScopedEdition edition(6);
    // The organisation goes before the edition: a no-show in edition 6 gives 25 elsewhere, but
    // here it keeps the -1 it started with.
    T->FOrganization = 17;
    EXPECT_EQ(Calculated(eoLTABeforeEvent), 151);
    EXPECT_EQ(Calculated(eoLTADuringEvent), 152);
    EXPECT_EQ(Calculated(eoLTAFailingToAppear), 153);
    EXPECT_EQ(Calculated(eoNoShow), -1) << "other offences keep their code";
}

TEST_F(CodeViolationsTest, CodeViolationsAndOffencesWithoutPlayerKeepTheirCode)
{
    ScopedEdition edition(6);
    TCodeViolation* onCourt = T->CodeViolations->Add();
    onCourt->FOffenceType = 0;
    // As an entry offence this no-show would become 25 in edition 6. The offence type is what
    // keeps CalculateOffence away from it.
    onCourt->FEntryOffence = eoNoShow;
    onCourt->FCode = 5;
    onCourt->SetPlayer(Player);
    onCourt->CalculateOffence();
    EXPECT_EQ(onCourt->FCode, 5);
    TCodeViolation* noPlayer = EntryOffence(nullptr, eoNoShow, 7);
    noPlayer->CalculateOffence();
    EXPECT_EQ(noPlayer->FCode, 7);
}

TEST_F(CodeViolationsTest, ReportSections)
{
    // Anything that is not an entry offence goes to section A, even with an entry offence filled
    // in. Edition 6 spreads entry offences over B to E and leaves those without a section of their
    // own in A, while the edition 8 rows put them in B.
    const struct {
        int edition, offenceType, entryOffence;
        const char* section;
    } cases[] = {
        {6, 0, eoNoShowEntryFee, "A"},  {6, 2, eoLateWithdrawalBeforeDraw, "A"},
        {6, otEntryOffence, eoLateWithdrawalBeforeDraw, "B"}, {6, otEntryOffence, eoLateWithdrawalAfterDraw, "C"},
        {6, otEntryOffence, eoNoShow, "D"}, {6, otEntryOffence, eoNoShowEntryFee, "D"},
        {6, otEntryOffence, eoLateWithdrawalDoubles, "E"}, {6, otEntryOffence, 7, "E"},
        {6, otEntryOffence, eoLateWithdrawalPUN15, "A"}, {6, otEntryOffence, eoLateWithdrawal, "A"},
        {8, otEntryOffence, eoNoShow, "B"}, {8, otEntryOffence, eoLateWithdrawalPUN15, "B"}, {8, 0, eoNoShow, "A"},
    };
    for (const auto& c : cases) {
        ScopedEdition edition(c.edition);
        TCodeViolation* cv = T->CodeViolations->Add();
        cv->FOffenceType = c.offenceType;
        cv->FEntryOffence = c.entryOffence;
        EXPECT_EQ(cv->QVFReportSection(), c.section) << c.edition << " " << c.offenceType << " " << c.entryOffence;
    }
}

TEST_F(CodeViolationsTest, AutomaticAppealsByCodeAndReason)
{
    TCodeViolation* cv = T->CodeViolations->Add();
    // These codes are appealed automatically for reasons 2, 3 and 5, those in the next list for
    // reason 3 only: 101 with reason 2 is appealed, 107 with reason 2 is not. Codes in neither
    // list, such as 109 or 25, are not appealed for any reason tried.
    const QList<int> anyMedical = {101, 102, 105, 106};
    const QList<int> onSiteOnly = {107, 108, 111, 112, 131, 132, 135, 136};
    for (int code : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 121, 123, 131, 132, 133, 135, 136, 25}) {
        for (int reason = 0; reason <= 9; ++reason) {
            // One record is reused for all 200 combinations, so AutoAppeal has to work from the
            // current code and reason and keep nothing from the call before.
            cv->FCode = code;
            cv->FReason = reason;
            const bool expected = (anyMedical.contains(code) && (reason == 2 || reason == 3 || reason == 5)) ||
                                  (onSiteOnly.contains(code) && reason == 3);
            EXPECT_EQ(cv->AutoAppeal(), expected) << code << " for reason " << reason;
        }
    }
    cv->FCode = 103;
    cv->FReason = 3;
    EXPECT_FALSE(cv->AutoAppeal());
}

TEST_F(CodeViolationsTest, FindEntryOffenceIgnoresCodeViolationsInMatches)
{
    TEvent* other = AddEvent(gtSingles);
    // Added first and for the same player and event as the offence wanted, so a search that did
    // not look at the offence type would return this one.
    TCodeViolation* onCourt = T->CodeViolations->Add();
    onCourt->SetPlayer(Player);
    onCourt->FEvent = Singles;
    TCodeViolation* elsewhere = EntryOffence(Player, eoNoShow);
    elsewhere->FEvent = other;
    TCodeViolation* offence = EntryOffence(Player, eoNoShow);
    offence->FEvent = Singles;
    const TCodeViolationList& list = *Player->FCodeViolations;
    EXPECT_EQ(list.FindEntryOffence(Player, Singles), offence);
    EXPECT_EQ(list.FindEntryOffence(Player, other), elsewhere);
    EXPECT_EQ(list.FindEntryOffence(AddPlayer("None", gdMen), Singles), nullptr);
}

TEST_F(CodeViolationsTest, TotalFinesAddsExactAmounts)
{
    TCodeViolationList list;
    EXPECT_EQ(list.TotalFines(), Currency());
    // In raw units these are 1, 2500000, 1250005, 0 and -500000, together 3250006. The odd
    // ten-thousandths would be lost if any step rounded to cents, and the negative fine is
    // subtracted.
    const Currency fines[] = {Currency::FromRaw(1), Currency(250), Currency::FromRaw(1250005), Currency(), Currency(-50)};
    for (const Currency& fine : fines) {
        TCodeViolation* cv = T->CodeViolations->Add();
        cv->FFine = fine;
        list.Add(cv);
    }
    // 0.0001 + 250 + 125.0005 + 0 - 50: no rounding on the way.
    EXPECT_EQ(list.TotalFines(), Currency::FromRaw(3250006));
    list.Add(list.Get(1));  // a fine listed twice counts twice
    EXPECT_EQ(list.TotalFines(), Currency::FromRaw(5750006));
}

// Violation fills List in the order of the calls and stores a label in the description; Order
// reads the labels back after a sort, so an expected order can be written as a list of names.
class CodeViolationSortTest : public CodeViolationsTest {
protected:
    TCodeViolation* Violation(const char* name, TPlayer* player, int code, int day, int matchID, int step, int sortOrder,
                              int offenceType = 0, int entryOffence = 0)
    {
        TCodeViolation* cv = T->CodeViolations->Add();
        cv->FDescription = name;
        cv->SetPlayer(player);
        cv->FCode = code;
        // The sort order also sets the time of day: 0 is midnight, 1 is 06:00 and 2 is noon. A
        // sort that compared whole date values instead of days would thus give a different order
        // in the tests below.
        cv->FDate = EncodeDate(2026, 5, day) + (sortOrder % 3) * 0.25;  // times must not matter
        // Match ID 0 stands for no match. Each call makes its own match object, so two violations
        // given ID 3 belong together by that number and not by sharing a pointer.
        if (matchID) {
            TMatch* m = T->Matches->Add();
            m->FID = matchID;
            cv->SetMatch(m);
        }
        cv->FStep = step;
        cv->FSortOrder = sortOrder;
        cv->FOffenceType = offenceType;
        cv->FEntryOffence = entryOffence;
        List.Add(cv);
        return cv;
    }

    QStringList Order() const
    {
        QStringList names;
        for (const TCodeViolation* cv : List)
            names << cv->FDescription;
        return names;
    }

    TCodeViolationList List;
};

TEST_F(CodeViolationSortTest, SortByPlayerMatchAndSortOrder)
{
    TPlayer* adams = AddPlayer("adams", gdMen);
    adams->FFirstName = "Bo";
    TPlayer* adamsAl = AddPlayer("Adams", gdMen);
    adamsAl->FFirstName = "al";
    Violation("lee-m5", Player, 2, 1, 5, 1, 0);
    Violation("adams-bo", adams, 2, 1, 0, 1, 0);
    Violation("nobody", nullptr, 2, 1, 0, 1, 0);
    Violation("lee-m3-2", Player, 2, 1, 3, 1, 2);
    Violation("adams-al", adamsAl, 2, 1, 0, 1, 0);
    Violation("lee-m3-1", Player, 2, 1, 3, 1, 1);
    // A violation without a player comes first. The two Adamses are equal ignoring case, so the
    // first names decide, "al" before "Bo". Lee's follow by match, 3 before 5, and within match 3
    // by sort order.
    List.Sort();
    EXPECT_EQ(Order(), QStringList({"nobody", "adams-al", "adams-bo", "lee-m3-1", "lee-m3-2", "lee-m5"}));
}

TEST_F(CodeViolationSortTest, SortCodeByShortCodeThenDayThenPlayer)
{
    TPlayer* baker = AddPlayer("Baker", gdMen);
    // Short codes: 2 "AOb", 5 "RA", 31 "TV", 1 "Del".
    Violation("tv", Player, 31, 1, 0, 1, 0);
    Violation("ra-day2", baker, 5, 2, 0, 1, 0);
    Violation("ra-day1-lee", Player, 5, 1, 0, 1, 0);
    Violation("ra-day1-baker", baker, 5, 1, 0, 1, 1);
    // Step 2 is at midnight and step 1 at noon of the same day, so step 1 can only come first if
    // the step decides and the time does not.
    Violation("aob-step2", Player, 2, 3, 0, 2, 0);
    Violation("aob-step1", Player, 2, 3, 0, 1, 2);
    Violation("del", Player, 1, 9, 0, 1, 0);
    // The text of the short code leads, not its number: "AOb" (2) comes before "Del" (1). Within
    // "RA" the day goes before the player, and on day 1 Baker precedes Lee although his time is
    // later.
    List.SortCode();
    EXPECT_EQ(Order(),
              QStringList({"aob-step1", "aob-step2", "del", "ra-day1-baker", "ra-day1-lee", "ra-day2", "tv"}));
}

TEST_F(CodeViolationSortTest, SortQVFBySectionThenDay)
{
    // The section a violation falls in depends on the edition, so it must stay set until the sort
    // is done; in edition 8 the no-show would be in B instead of D.
    ScopedEdition edition(6);
    TPlayer* baker = AddPlayer("Baker", gdMen);
    Violation("d-noshow", Player, 25, 1, 0, 1, 0, otEntryOffence, eoNoShow);
    Violation("a-court-day2", Player, 2, 2, 0, 1, 0);
    Violation("b-before-draw", Player, 121, 5, 0, 1, 0, otEntryOffence, eoLateWithdrawalBeforeDraw);
    Violation("a-court-day1-lee", Player, 2, 1, 0, 1, 0);
    Violation("a-court-day1-baker", baker, 5, 1, 0, 1, 0);
    // The section outweighs the day: the no-show of day 1 ends up last, behind a withdrawal of day
    // 5. Within section A, Baker with code 5 precedes Lee with code 2 on the same day, so the
    // player goes before the code.
    List.SortQVF();
    EXPECT_EQ(Order(),
              QStringList({"a-court-day1-baker", "a-court-day1-lee", "a-court-day2", "b-before-draw", "d-noshow"}));
}

TEST_F(CodeViolationsTest, NewRecordsTakeTheirDatesFromTheClock)
{
    ScopedClock clock(QDateTime(QDate(2026, 5, 3), QTime(15, 30)));
    TCodeViolation* cv = T->CodeViolations->Add();
    // A violation takes only the day from the clock, while the withdrawal below keeps the time of
    // 15:30 as well.
    EXPECT_EQ(cv->FDate, EncodeDate(2026, 5, 3));
    TWithDrawal* w = T->Withdrawals->Add();
    EXPECT_DOUBLE_EQ(w->FDate, EncodeDateTime(2026, 5, 3, 15, 30, 0, 0));
    EXPECT_EQ(w->FWithdrawalType, wtWithdrawal);
    EXPECT_TRUE(w->FFollowUp);
}

TEST_F(CodeViolationsTest, WithdrawalColumnTexts)
{
    // The display style is global and is put back by hand in the last line. The checks in between
    // must stay EXPECT: a failing ASSERT would leave the test early and pass style 3 on to later
    // tests.
    const uint8_t savedStyle = DateDisplayStyle;
    DateDisplayStyle = 3;
    ScopedFormatSettings format(TFormatSettings::Invariant());
    Player->FFirstName = "Ann";
    Player->FMemberID = "M-17";
    TWithDrawal* w = T->Withdrawals->Add();
    w->SetPlayer(Player);
    w->FDate = EncodeDateTime(2026, 5, 3, 15, 30, 0, 0);
    w->FRound = "R16";
    w->FReason = "Injury";
    w->FNextTournamentKey = "T-99";
    w->FWithdrawalType = wtRetirement;
    w->FMedicalCertificate = true;
    // The position in this list is the column number. Columns 0, 1 and 11 give no text here, and
    // the type appears twice, in full in column 8 and shortened in column 9.
    const QStringList expected = {"", "", "Lee, Ann", "M-17", "03 May 2026", "R16", "Injury", "T-99", "Retirement", "Ret.", "Yes", ""};
    for (int column = 0; column < expected.size(); ++column)
        EXPECT_EQ(w->GetStringValue(column), expected[column]) << column;

    w->SetPlayer(nullptr);
    // Zero means no date and must give an empty text rather than the calendar's day zero.
    w->FDate = 0;
    w->FWithdrawalType = wtWithdrawal;
    w->FMedicalCertificate = false;
    EXPECT_EQ(w->GetStringValue(2), "");
    EXPECT_EQ(w->GetStringValue(3), "");
    EXPECT_EQ(w->GetStringValue(4), "");
    EXPECT_EQ(w->GetStringValue(8), "Withdrawal");
    EXPECT_EQ(w->GetStringValue(9), "W/D");
    EXPECT_EQ(w->GetStringValue(10), "No");
    DateDisplayStyle = savedStyle;
}

TEST_F(CodeViolationsTest, WithdrawalOfAPlayerFromAnEvent)
{
    TEvent* other = AddEvent(gtSingles);
    // Added first for another event, so matching on the player alone would return the wrong
    // withdrawal.
    TWithDrawal* fromOther = T->Withdrawals->Add();
    fromOther->SetPlayer(Player);
    fromOther->SetEvent(other);
    TWithDrawal* first = T->Withdrawals->Add();
    first->SetPlayer(Player);
    first->SetEvent(Singles);
    TWithDrawal* second = T->Withdrawals->Add();
    second->SetPlayer(Player);
    second->SetEvent(Singles);
    EXPECT_EQ(T->Withdrawals->ItemByPlayerEvent(Player, Singles), first);
    EXPECT_EQ(T->Withdrawals->ItemByPlayerEvent(Player, other), fromOther);
    // Both arguments are needed: a null event does not mean any event, nor a null player any
    // player.
    EXPECT_EQ(T->Withdrawals->ItemByPlayerEvent(Player, nullptr), nullptr);
    EXPECT_EQ(T->Withdrawals->ItemByPlayerEvent(nullptr, Singles), nullptr);
    EXPECT_EQ(T->Withdrawals->ItemByPlayerEvent(AddPlayer("None", gdMen), Singles), nullptr);

    TWithdrawalList list;
    // Put in against the order of creation and still in that order after Sort, so the sort must
    // not fall back on which record was made first.
    list.Add(second);
    list.Add(first);
    list.Sort();
    EXPECT_EQ(list.Get(0), second);
    EXPECT_EQ(list.Get(1), first);
}
