// The on-site medical certificate on the report canvas: the player's identity, the standing rows and the
// appeal text of the juniors and seniors editions, the texts of the other editions, the contact line from
// zj.ini, the pens and fills of the sections, the form's end above the bottom margin, the header's event,
// and the written PDF read back.
#include "federation/ReportMedical.h"
#include "federation/qrMedicalCertificate.h"
#include "foundation/Helpers.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/PdfTools.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// These four are fragments, searched for in the page's texts joined into one string. The search is
// case-sensitive, and the tests rely on that: the capitals of this one are not found in the
// juniors or professional sentence, which say "valid for appeal" in small letters, so one
// edition's wording can be required and another's ruled out.
const QString ValidForAppeal = QStringLiteral("VALID FOR APPEAL");
const QString NotValid = QStringLiteral("This On-Site Medical is NOT valid for appeal");
const QString Juniors = QStringLiteral("This On-Site Medical is valid for appeal of the late withdrawal penalty");
const QString Professional = QStringLiteral("This On-Site Medical Certificate is valid for appeal");

// Each test arranges players and matches on the fixture's tournament, has a TqrMedical print its
// one page, and then reads the recorded canvas operations instead of an image. The Texts helpers
// do the printing. Tests that also need rectangles, pens or the header pass in their own report,
// because the record lives in the report's printer.
class MedicalCertificateTest : public ModelTest {
  protected:
    // The base fixture has to be set up and the graph built first, since P1 and Final are used
    // below. P1 gets a value for each identity field the certificate shows, so a missing one
    // cannot pass as an empty field.
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        TCountry* country = T->Countries->Add();
        country->FCode = "NED";
        P1->FCountry = country;
        P1->SetMemberID("QV12345");
        P1->SetDateOfBirth(EncodeDate(2001, 3, 4));
        Final->FPlayTime = EncodeDate(2026, 5, 2) + EncodeTime(14, 0, 0, 0);
    }
    // The texts of the one page the report makes for the player.
    QStringList Texts(TqrMedical& report, TPlayer* player)
    {
        // Init hands over the player and has to come before Prepare, which records the page. The
        // page count is checked with EXPECT because gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        report.Init(player);
        EXPECT_EQ(report.Prepare(), 1);
        QStringList texts;
        // Pages are counted from 1.
        for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
            texts << op->Text;
        return texts;
    }
    // For tests that need the words alone: the report ends with this call, and the returned
    // strings are copies that outlive it.
    QStringList Texts(TPlayer* player)
    {
        TqrMedical report;
        return Texts(report, player);
    }
};

TEST_F(MedicalCertificateTest, ThePlayersIdentity)
{
    // Set before the report is made, so the edition holds while the form is both built and
    // printed.
    const ScopedEdition edition(6);
    const QStringList texts = Texts(P1);
    // QStringList::contains compares whole items, so each caption and each value has to be a text
    // of its own on the canvas; "Family name Ames" drawn as one text would fail.
    for (const QString& expected : {QString("Family name"), QString("Ames"), QString("First name"), QString("Anna"),
                                    QString("Nationality"), QString("NED"), QString("Date of birth"),
                                    DateToDisplayText(P1->FDateOfBirth), QString("QVFID"), QString("QV12345")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // Without a player the captions stay and the values are empty.
    const QStringList blank = Texts(nullptr);
    // The caption shows that the form was still printed; without it, the two absent values would
    // also be absent from an empty page.
    EXPECT_TRUE(blank.contains("Family name"));
    EXPECT_FALSE(blank.contains("Ames"));
    EXPECT_FALSE(blank.contains("QV12345"));
}

TEST_F(MedicalCertificateTest, StandingAppealAndContactByEdition)
{
    struct Case {
        int Edition;
        bool Undecided; // the player's next match is still to be played, else he lost the semi-final
        // Whether the form has the singles and doubles standing rows. In the table editions 6 and
        // 2 have them, and 1, 7, 8 and 0 do not.
        bool Standing;
        QString Appeal;
        // Sentences that must not appear. For the editions with no appeal or contact text, this
        // list is what proves that none is printed.
        QStringList Absent;
        QString Contact;
        QString Prize;
    };
    // Editions 6 and 2 come twice because their standing row changes with the semi-final. The
    // appeal text changes with it in edition 6 alone: undecided gives the valid text, lost the
    // not-valid one, while edition 2 prints the same sentence both times.
    const Case cases[] = {
        {6, true, true, ValidForAppeal, {NotValid}, "QVF Fax Number +00 000 000 000", "Grade"},
        {6, false, true, NotValid, {ValidForAppeal}, "QVF Fax Number +00 000 000 000", "Grade"},
        {2, true, true, Juniors, {ValidForAppeal, NotValid}, "QVF Fax Number +00 000 000 000", "Prize Money"},
        {2, false, true, Juniors, {ValidForAppeal, NotValid}, "QVF Fax Number +00 000 000 000", "Prize Money"},
        {1,
         true,
         false,
         Professional,
         {ValidForAppeal, NotValid},
         "QVF email: menscircuit@qvf.org , womenscircuit@qvf.org",
         "Prize Money"},
        {7,
         true,
         false,
         QString(),
         {ValidForAppeal, NotValid, Juniors, Professional, "QVF Fax", "QVF email"},
         QString(),
         "Prize Money"},
        {8,
         true,
         false,
         QString(),
         {ValidForAppeal, NotValid, Juniors, Professional, "QVF Fax", "QVF email"},
         QString(),
         "Prize Money"},
        {0,
         true,
         false,
         QString(),
         {ValidForAppeal, NotValid, Juniors, Professional, "QVF Fax", "QVF email"},
         QString(),
         "Prize Money"},
    };
    for (const Case& c : cases) {
        const ScopedEdition edition(c.Edition);
        // P1 stands on side 1 of this semi-final: a win for side 1 leaves him with the final to
        // play, a win for side 2 knocks him out. The cases share one draw, so the result is set
        // anew each time and the final's entry is emptied before printing.
        Decide(Semi1, c.Undecided ? wnSide1 : wnSide2);
        Final->SetEntry(nullptr);
        const QStringList texts = Texts(P1);
        // A sentence drawn as several texts is in no single item of the list. Joined with blanks
        // it can be found as a whole, so the long wordings are searched here and the short
        // captions in the list.
        const QString all = texts.join(' ');
        const QString name = QString("edition %1, %2").arg(c.Edition).arg(c.Undecided ? "undecided" : "lost");
        // Comparing with the flag checks both ways: the captions must be there in the editions
        // with standing rows and must be missing in the others.
        EXPECT_EQ(texts.contains("Singles"), c.Standing) << name.toStdString();
        EXPECT_EQ(texts.contains("Doubles"), c.Standing) << name.toStdString();
        if (c.Standing) {
            EXPECT_TRUE(texts.contains(c.Undecided ? "Still in the draw MD" : "Lost MD")) << name.toStdString();
            // No doubles entry: "N/A" without a date.
            EXPECT_TRUE(texts.contains("N/A")) << name.toStdString();
        } else {
            EXPECT_FALSE(texts.contains("Still in the draw MD")) << name.toStdString();
            EXPECT_FALSE(texts.contains("N/A")) << name.toStdString();
        }
        if (!c.Appeal.isEmpty()) {
            EXPECT_TRUE(all.contains(c.Appeal)) << name.toStdString();
        }
        for (const QString& absent : c.Absent)
            EXPECT_FALSE(all.contains(absent)) << name.toStdString() << ": " << absent.toStdString();
        if (!c.Contact.isEmpty()) {
            EXPECT_TRUE(texts.contains(c.Contact)) << name.toStdString();
        }
        // Also asked of the function itself, so that the editions without a contact line are
        // checked to return an empty one, which the page search above skips.
        EXPECT_EQ(MedicalContactLine(c.Edition), c.Contact) << name.toStdString();
        EXPECT_TRUE(texts.contains(c.Prize)) << name.toStdString();
        // Edition 1 differs from the other editions in the table in three places: it prints the
        // time, leaves out the national ID number, and names a doctor or physiotherapist where the
        // others name a physician.
        EXPECT_EQ(texts.contains("Time printed"), c.Edition == 1) << name.toStdString();
        EXPECT_EQ(texts.contains("National ID number"), c.Edition != 1) << name.toStdString();
        EXPECT_EQ(all.contains("the undersigned examining Tournament Doctor / Sports Physiotherapist, certify"),
                  c.Edition == 1)
            << name.toStdString();
        EXPECT_EQ(all.contains("the undersigned examining Physician, certify"), c.Edition != 1) << name.toStdString();
        // This and the next phrases are common to the editions in the table. They are matched
        // letter for letter, spelling and punctuation included, so a change to the form's wording
        // has to be made here as well.
        EXPECT_TRUE(all.contains("examined by an independant physician")) << name.toStdString();
        EXPECT_TRUE(texts.contains("This Medicial Certificate was issued following the player:") ||
                    all.contains("This Medicial Certificate was issued"))
            << name.toStdString();
        EXPECT_TRUE(all.contains("not able to play..")) << name.toStdString();
    }
}

TEST_F(MedicalCertificateTest, TheAppealTextsExactly)
{
    EXPECT_EQ(MedicalAppealText(6, maValid),
              "This On-Site Medical is VALID FOR APPEAL of the late withdrawal penalty IF completed and signed by the "
              "physician, for this and following tournament(s) until the stated expiry date or until the player next "
              "competes in competitive tennis (whichever occurs first).  Please note tourn. key, week and place you "
              "wish to use this medical for appeal.");
    // The typographic apostrophe in "week's" is decoded with fromUtf8, and the blank at the end
    // belongs to the text: equality would fail without it.
    EXPECT_EQ(MedicalAppealText(6, maNotValid),
              QString::fromUtf8("This On-Site Medical is NOT valid for appeal of the late withdrawal penalty from "
                                "next week\u2019s tournament. For our records please indicate below any tournament "
                                "from which you intend to withdraw in the next 2 weeks (if any), however please note "
                                "that this does not constitute an official withdrawal. "));
    // Edition 2 has one text whatever the player's standing, so both states must give the same
    // string.
    EXPECT_EQ(MedicalAppealText(2, maNotValid), MedicalAppealText(2, maValid));
    EXPECT_TRUE(MedicalAppealText(1, maUnknown).endsWith("this form alone does not constitute a withdrawal. "));
    // Edition 5 is not in the table of the previous test; that it has no appeal text is checked
    // here.
    for (int edition : {0, 5, 7, 8})
        EXPECT_EQ(MedicalAppealText(edition, maValid), QString()) << edition;
}

TEST_F(MedicalCertificateTest, TheContactLineTakesTheFederationsNumbersFromZjIni)
{
    QTemporaryDir folder;
    QFile ini(folder.filePath("zj.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[QVF]\nSeniorsFax=+31 20 555 0101\nJuniorsFax=+31 20 555 0102\nMensCircuitEmail=men@example.org\n"
              "WomensCircuitEmail=women@example.org\n");
    // Closed before the contact lines are asked for, so that the buffered text is in the file when
    // it is read.
    ini.close();
    // The program folder is a setting outside this test. The checks that follow are EXPECTs, which
    // do not leave the test on failure, so the reset at the end is reached.
    SetProgramFolder(folder.path());
    EXPECT_EQ(MedicalContactLine(6), "QVF Fax Number +31 20 555 0101");
    EXPECT_EQ(MedicalContactLine(2), "QVF Fax Number +31 20 555 0102");
    EXPECT_EQ(MedicalContactLine(1), "QVF email: men@example.org , women@example.org");
    // Edition 7 has no contact line even when the file supplies all the numbers.
    EXPECT_EQ(MedicalContactLine(7), "");
    // The temporary folder is deleted when the test ends; tests that run later must not be pointed
    // at it.
    SetProgramFolder(QString());
}

TEST_F(MedicalCertificateTest, TheFormEndsAboveTheBottomMarginInEveryEdition)
{
    for (int e : {0, 1, 2, 5, 6, 7, 8}) {
        const ScopedEdition edition(e);
        TqrMedical report;
        Texts(report, P1);
        const TQRPrinter& printer = report.QRPrinter();
        // Start values that the first rectangle replaces: top shrinks to the highest edge found
        // and bottom grows to the lowest, which together give the outline of the form.
        double top = 1e9, bottom = 0;
        for (const TCanvasOp& op : printer.Page(1).Ops)
            if (op.Kind == TCanvasOpKind::Rectangle) {
                top = std::min(top, op.Rect.top());
                bottom = std::max(bottom, op.Rect.bottom());
            }
        // Page sizes times ten are the units YSize turns into canvas coordinates, the ones the
        // recorded rectangles use. Page length less bottom margin is the lowest line the form may
        // approach, and it has to stay above it.
        const double pageBottom = printer.YSize((report.Page.Length() - report.Page.BottomMargin) * 10);
        // The form is expected to start directly below the page header band, hence top margin plus
        // band height.
        const double formTop = printer.YSize((report.Page.TopMargin + report.PageHeaderBand1->Height) * 10);
        EXPECT_LT(bottom, pageBottom) << e;
        // The rows add up to the form's height, more than the printable's own.
        EXPECT_NEAR(printer.XUnits(top - formTop), 0, 2) << e;
        // Converted back to units with a tolerance of 2: in edition 1 the outline has to measure
        // 244 x 10 = 2440, so 2438 to 2442 passes.
        EXPECT_NEAR(printer.XUnits(bottom - top), TQRMedicalCertificate::FormHeight(e) * 10, 2) << e;
        EXPECT_GT(TQRMedicalCertificate::FormHeight(e) * 10, report.QRMedicalCertificate1->Height) << e;
    }
    // The loop measures the form against FormHeight itself, so a changed height that the drawing
    // follows would pass there. The fixed numbers catch it.
    EXPECT_EQ(TQRMedicalCertificate::FormHeight(2), 242);
    EXPECT_EQ(TQRMedicalCertificate::FormHeight(6), 242);
    EXPECT_EQ(TQRMedicalCertificate::FormHeight(1), 244);
    EXPECT_EQ(TQRMedicalCertificate::FormHeight(7), 232);
}

TEST_F(MedicalCertificateTest, HeavyFramesWhiteFillsFromThePhysicianAndGreySignatureCells)
{
    const ScopedEdition edition(6);
    TqrMedical report;
    Texts(report, P1);
    const TQRPrinter& printer = report.QRPrinter();
    const TCanvasRecord& page = printer.Page(1);
    // The physician's heading is the last text drawn with a clear brush before the fills.
    double physician = -1;
    // The loop does not stop at a match, so the last text with these words sets the position. The
    // -1 stays if there is none, and the assertion then ends the test, since the comparisons below
    // would have no meaning.
    for (const TCanvasOp* op : page.Texts())
        if (op->Text == "SIGNATURE OF PHYSICIAN")
            physician = op->Rect.top();
    ASSERT_GT(physician, 0);
    int heavy = 0, grey = 0, white = 0;
    for (const TCanvasOp& op : page.Ops) {
        if (op.Kind != TCanvasOpKind::Rectangle)
            continue;
        // Two pen widths are allowed: 4 units for the section frames, which are counted, and 2 for
        // all other rectangles.
        if (op.Pen.width() == printer.XSize(4))
            ++heavy;
        else
            EXPECT_EQ(op.Pen.width(), printer.XSize(2));
        // Rectangles that start within 1 of the heading are not checked for their fill. With the
        // heading at 500, a top of 498 must be clear and one of 502 filled, while 499 to 501 are
        // left open.
        if (op.Rect.top() < physician - 1) {
            EXPECT_EQ(op.Brush.style(), Qt::NoBrush) << op.Rect.top();
        } else if (op.Rect.top() > physician + 1) {
            ASSERT_EQ(op.Brush.style(), Qt::SolidPattern);
            if (op.Brush.color() == QColor(196, 196, 196))
                ++grey;
            else if (op.Brush.color() == QColor(Qt::white))
                ++white;
        }
    }
    // Diagnosis, treatment, instructions, physician, player, physical findings, laboratory, other information.
    EXPECT_EQ(heavy, 8);
    EXPECT_EQ(grey, 2);
    // A lower bound, so cells can be added to the form without touching this test; the heavy
    // frames and grey cells are counted exactly.
    EXPECT_GT(white, 20);
}

TEST_F(MedicalCertificateTest, TheHeaderShowsTheLastSinglesEventOfThePlayersGender)
{
    // Adds a singles event behind those already in the tournament. The order of these calls
    // matters, because the last matching event is the one expected in the header.
    const auto addEvent = [this](const QString& name, int gender) {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = gtSingles;
        event->FGender = gender;
        return event;
    };
    Event->FGender = gdMen;
    // A boys' event stands between the two men's events and a girls' event at the very end, so
    // simply taking the last singles event would give the wrong one.
    TEvent* boys = addEvent("Boys' Singles", gdBoys);
    TEvent* laterMen = addEvent("Men's Singles B", gdMen);
    TEvent* women = addEvent("Women's Singles", gdWomen);
    addEvent("Girls' Singles", gdGirls);
    // Makes sure the boys' event really counts as boys' singles; otherwise its absence from the
    // header would prove nothing.
    ASSERT_EQ(boys->MatchType(), mtcBoysSingles);
    TqrMedical report;
    report.Init(P1);
    EXPECT_EQ(report.QROrvaneHeader1->QVFEvent, laterMen);
    P2->FGender = gdWomen;
    report.Init(P2);
    EXPECT_EQ(report.QROrvaneHeader1->QVFEvent, women);
    // No event has this gender. The same report is used again, so Init also has to clear the
    // women's event left from the call before.
    P3->FGender = gdMixed;
    report.Init(P3);
    EXPECT_EQ(report.QROrvaneHeader1->QVFEvent, nullptr);
    // Juniors never head the certificate.
    P4->FGender = gdBoys;
    report.Init(P4);
    EXPECT_EQ(report.QROrvaneHeader1->QVFEvent, nullptr);
    // Both men's events have to change: if one stayed, it would still be found for P1. With none
    // left he gets no event, not a juniors' one.
    laterMen->FGender = gdBoys;
    Event->FGender = gdBoys;
    report.Init(P1);
    EXPECT_EQ(report.QROrvaneHeader1->QVFEvent, nullptr);
}

TEST_F(MedicalCertificateTest, TheTitleAndThePdf)
{
    const ScopedEdition edition(6);
    // Leaves P1 with the final to play, which gives the "Still in the draw MD" looked for in the
    // PDF.
    Decide(Semi1, wnSide1);
    TqrMedical report;
    Texts(report, P1);
    EXPECT_EQ(report.QROrvaneHeader1->ReportTitle, "ON-SITE\r\nMEDICAL CERTIFICATE");
    EXPECT_EQ(report.QRMedicalCertificate1->Player, P1);
    QTemporaryDir dir;
    const QString file = dir.filePath("medical.pdf");
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    // If the text tool did not run there is no output to search, and the test ends here instead of
    // reporting each phrase as missing.
    ASSERT_TRUE(text.Ran);
    for (const char* expected : {"MEDICAL CERTIFICATE", "HISTORY OF INJURY OR ILLNESS", "Still in the draw MD",
                                 "QV12345", "CONFIDENTIAL - OTHER INFORMATION", "SIGNATURE OF PHYSICIAN"})
        EXPECT_TRUE(text.Output.contains(QLatin1String(expected))) << expected;
}

} // namespace
