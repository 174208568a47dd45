// The national federation's forms: the administration form's tournament boxes and a row per singles event
// (one empty row without any), and the income form printed the same blank for every tournament.
#include "reports/lists/money/ReportLTA.h"

#include "model/events/Events.h"
#include "model/finance/TournamentInformation.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PageTexts.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

// Fills the tournament with events and entries, hands a list of events to one of the two forms and
// checks the texts of its first page. Texts prepares the form and drops the empty strings, so
// neighbours in its result are neighbours among the printed texts, not necessarily adjacent boxes.
// The administration form is checked for what it takes from the events and the code, the income
// form for taking nothing. PDF export and the check for cut captions work on pages that Texts has
// prepared before.
class LTAFormsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        T->TournamentInformations->Init();
        T->TournamentInformation->FTournamentName = QStringLiteral("County Closed");
    }
    TEvent* AddEvent(const QString& name, int type, int entries)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = type;
        // The running number is appended to the event's name, so three entries in "Boys U14" give
        // "Boys U140" to "Boys U142", and players of different events don't share a name.
        for (int i = 0; i < entries; ++i)
            AddEntry(event, AddPlayer(name + QString::number(i), gdMen));
        return event;
    }
    static QStringList Texts(TQuickRep& report)
    {
        EXPECT_EQ(report.Prepare(), 1);
        QStringList texts = PageTexts(report.QRPrinter(), 1);
        texts.removeAll(QString());
        return texts;
    }
};

TEST_F(LTAFormsTest, TheAdministrationFormListsEachEventWithItsEntriesAndTheCodeGiven)
{
    TEvent* boys = AddEvent(QStringLiteral("Boys U14"), gtSingles, 3);
    TEvent* girls = AddEvent(QStringLiteral("Girls U14"), gtSingles, 2);
    TEventList events;
    events.Add(boys);
    events.Add(girls);
    TqrLTA_Administration report;
    report.Init(&events, QStringLiteral("T-1234"));
    const QString texts = Texts(report).join(QLatin1Char('|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("|County Closed|"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("|Tournament Code|T-1234|"))) << texts.toStdString();
    // Each row is the name, the number of entries and the three ratings. As Girls U14 follows
    // directly, the rows keep the order of the list.
    EXPECT_TRUE(texts.contains(QStringLiteral("|Boys U14|3|Good|Acceptable|Unsatisfactory|Girls U14|2|")))
        << texts.toStdString();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lta.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult pdf = PdfText(file);
    ASSERT_TRUE(pdf.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(pdf.Output.contains(QStringLiteral("Entry Analysis Form")));
    EXPECT_TRUE(pdf.Output.contains(QStringLiteral("Boys U14")));
}

TEST_F(LTAFormsTest, WithoutSinglesEventsOneEmptyRowAndWithoutACodeAnEmptyBox)
{
    TEventList events; // only doubles events: none is listed
    TqrLTA_Administration report;
    // The code is left out here, so the default argument decides what the box shows.
    report.Init(&events);
    const QStringList texts = Texts(report);
    EXPECT_EQ(report.lblTournamentCode->Caption, QString());
    // Each row prints "Good" once, so a count of 1 means a single row although the list is empty.
    EXPECT_EQ(texts.count(QStringLiteral("Good")), 1) << texts.join('|').toStdString();
    const qsizetype code = texts.indexOf(QStringLiteral("Tournament Code"));
    // A missing caption gives -1, and the next check would then look at the first text of the
    // page; the assertion stops the test before that.
    ASSERT_GE(code, 0);
    // Texts has removed the empty code box, so the caption after it moves up to the next position.
    EXPECT_EQ(texts.value(code + 1), QStringLiteral("Tournament Dates"));
}

TEST_F(LTAFormsTest, TheIncomeFormIsTheSameBlankFormForEveryTournament)
{
    TqrLTA_Income report;
    // The form has to cope with a null list, and its output then serves as the reference for the
    // form given an event.
    report.Init(nullptr);
    const QStringList blank = Texts(report);
    EXPECT_TRUE(blank.contains(QStringLiteral("Surpluss/(Shortfall) of INCOME over EXPENDITURE:")));
    // Counting in a string list compares whole texts, so a longer caption containing "Other" would
    // not add to the 2.
    EXPECT_EQ(blank.count(QStringLiteral("Other")), 2);
    TEvent* boys = AddEvent(QStringLiteral("Boys U14"), gtSingles, 3);
    TEventList events;
    events.Add(boys);
    TqrLTA_Income other;
    other.Init(&events);
    // Compares every text in order: an event with three entries must not change anything.
    EXPECT_EQ(Texts(other), blank);
}

// Both forms carry the footer with the page line, and every caption shows whole ("Position" of the
// signature block among them).
TEST_F(LTAFormsTest, BothFormsCarryTheFooterAndNoCaptionIsCut)
{
    // Set before the forms are built and kept until both have been prepared.
    const ScopedEdition general(0);
    TEventList events;
    events.Add(AddEvent(QStringLiteral("Boys U14"), gtSingles, 3));
    TqrLTA_Administration administration;
    administration.Init(&events, QStringLiteral("T-1234"));
    TqrLTA_Income income;
    income.Init(&events);
    // The casts give both pointers one type; a braced list of two different pointer types could
    // not be deduced.
    for (TQuickRep* report : {static_cast<TQuickRep*>(&administration), static_cast<TQuickRep*>(&income)}) {
        const QStringList texts = Texts(*report);
        bool pageLine = false;
        for (const QString& text : texts)
            pageLine = pageLine || text.startsWith(QStringLiteral("Page 1"));
        EXPECT_TRUE(pageLine) << texts.join('|').toStdString();
        // Comparing with an empty list, rather than testing for emptiness, makes a failure name
        // the captions that were cut.
        EXPECT_EQ(CutTexts(report->QRPrinter().Page(1)), QStringList()) << texts.join('|').toStdString();
    }
}

} // namespace
