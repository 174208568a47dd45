// The match and entry status lists: the rows offered, the records gathered and what each row prints.
#include "reports/framework/QROrvanePreview.h"
#include "reports/lists/status/StatusReports.h"
#include "tests/reports/lists/entries/EntryListFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// A row pairs the caption shown to the user with the status value it stands for; only the captions
// are compared here.
QStringList Captions(const QList<TStatusRow>& rows)
{
    QStringList captions;
    for (const TStatusRow& row : rows)
        captions << row.first;
    return captions;
}

// The texts of the page drawn in a bold font.
QStringList BoldTexts(const TQRPrinter& printer, int page)
{
    // PageTexts gives the words without their font, so this is the only way here to tell the
    // emphasised side of a match from the other.
    QStringList texts;
    for (const TCanvasOp* op : printer.Page(page).Texts())
        if (op->Font.bold())
            texts << op->Text;
    return texts;
}

// Covers the path from the statuses offered, through gathering the records that have them, to the
// printed rows. The walkover set-up is shared by the report test and the dialog test.
class StatusReportsTest : public EntryListTest {
  protected:
    // The first semi-final of a doubles event finished as a medical walkover won by side 1.
    void MedicalWalkover()
    {
        BuildGraph();
        GiveFirstNames();
        // Semi1 is played by the first two entries, so giving these a second player makes both of
        // its sides pairs: Evans joins P1 and Frost joins P2.
        Event->FEventType = gtDoubles;
        Event->FName = QStringLiteral("Men's Doubles");
        Event->FID = 3;
        Draw->FName = QStringLiteral("Main Draw");
        EntryList[0]->SetPlayer2(AddPlayer(QStringLiteral("Evans"), 1));
        EntryList[1]->SetPlayer2(AddPlayer(QStringLiteral("Frost"), 1));
        Semi1->FRoundName = QStringLiteral("Semi final");
        Decide(Semi1, wnSide1, ssWalkoverMedical);
        // Decided with the default status, so this finished match must stay out of the walkover
        // list.
        Decide(Semi2, wnSide2);
        T->FinishedMatches->Add(Semi1);
        T->FinishedMatches->Add(Semi2);
    }
};

TEST_F(StatusReportsTest, TheRowsOfferedFollowOrganisationAndSport)
{
    EXPECT_EQ(Captions(MatchStatusRows(0)), QStringList({"Walkovers", "Ret.", "Dis."}));
    // Organisation 31 has its own set: seven rows instead of three, and "w.o." where the default
    // says "Walkovers".
    EXPECT_EQ(Captions(MatchStatusRows(31)),
              QStringList({"w.o.", "Ret.", "Withdrawal", "Def.", "Abandoned", "Not Played", "No Show"}));
    const QStringList tennis = Captions(EntryStatusRows(spTennis));
    EXPECT_EQ(tennis.first(), QStringLiteral("Direct Acceptance"));
    EXPECT_EQ(tennis.last(), QStringLiteral("Qualifying Acceptance"));
    EXPECT_EQ(tennis.size(), 6);
    EXPECT_EQ(EntryStatusRows(spBadminton).size(), 10);
    // The second part of a row is a plain int, hence the cast of the enum value.
    EXPECT_EQ(EntryStatusRows(spBadminton).last().second, int(escForcedWithdrawal));
    EXPECT_EQ(Captions(EntryStatusRows(spSquash)), QStringList({"Wild Card", "Lucky Loser", "Qualifier", "Withdrawn"}));
}

TEST_F(StatusReportsTest, AMedicalWalkoverIsListedWithTheLoserInBoldOnTwoLines)
{
    MedicalWalkover();
    TMatchList matches;
    // The same list is used for both calls. It has to be empty after this one, so that the match
    // found next can only come from the walkover status.
    GatherStatusMatches(*T, {ssRetired}, matches);
    EXPECT_EQ(matches.Count(), 0);
    // Asking for ssWalkover also finds ssWalkoverMedical, the status Semi1 really has. The
    // normally decided Semi2 is left out.
    GatherStatusMatches(*T, {ssWalkover}, matches);
    ASSERT_EQ(matches.Count(), 1);
    EXPECT_EQ(matches.Get(0), Semi1);

    TqrWalkovers report;
    report.Init(&matches);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report.Prepare(), 1);
    const QStringList texts = PageTexts(report.QRPrinter(), 1);
    const QString joined = texts.join(QLatin1Char('|'));
    // Side 1 won: "Team" is side 2 (Baker and Frost) in bold, the opponent side 1.
    const QStringList bold = BoldTexts(report.QRPrinter(), 1);
    EXPECT_TRUE(bold.contains(P2->LFName())) << bold.join('|').toStdString();
    EXPECT_TRUE(bold.contains(EntryList[1]->FPlayer2->LFName()));
    EXPECT_FALSE(bold.contains(P1->LFName()));
    // The loser prints before the winner, so P2 comes ahead of P1 although P1 plays on side 1.
    EXPECT_TRUE(InOrder(joined, {QStringLiteral("Men's Doubles"), QStringLiteral("Main Draw"),
                                 QStringLiteral("Semi final"), P2->LFName(), P1->LFName(),
                                 QStringLiteral("w.o. Medical")}))
        << joined.toStdString();
    // Read after Prepare, the band still has the border and height of the last row printed, which
    // is the only one here.
    EXPECT_TRUE(report.DetailBand1->Frame.DrawBottom);
    // One line for each player of a pair. LayoutTenths works in tenths, hence the division by 10,
    // and the tolerance absorbs rounding.
    EXPECT_NEAR(report.DetailBand1->Height, 2 * LayoutTenths(16) / 10, 0.2);

    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Walkovers"), QStringLiteral("Men's Doubles"),
                                   QStringLiteral("w.o. Medical")}))
        << pages[0].toStdString();
}

TEST_F(StatusReportsTest, EntryStatusRowsShowIDsListLineAndWithdrawalOnlyWhenDated)
{
    BuildGraph();
    GiveFirstNames();
    Stage->FName = QStringLiteral("Main");
    TStage* doubles = SinglesStage(QStringLiteral("Men's Doubles"), QStringLiteral("Main"), {}, gtDoubles);
    // Each event is a group of its own by its ID.
    Event->FID = 1;
    doubles->FEvent->FID = 2;
    // P1 now has a singles entry and a doubles entry. Only P1 gets a member ID, so the team's text
    // ends in " 123/" with nothing after the slash for P2.
    TEntry* team = AddEntry(doubles->FEvent, P1, P2);
    P1->SetMemberID(QStringLiteral("123"));
    TStageEntry* withdrawnTeam = OnStage(team, doubles, escWithdrawn);
    // A withdrawn entry with a date and reason, and a wild card on the draw's third line.
    Stage->FStageEntryList->GetStageEntry(0)->FStatus = escWithdrawn;
    // The status belongs to the stage entry, while the date and reason belong to the entry itself.
    EntryList[0]->FWithDrawDate = EncodeDate(2026, 5, 1) + EncodeTime(9, 30, 0, 0);
    EntryList[0]->FWithDrawReason = QStringLiteral("Injury");
    // Not gathered below, since only withdrawn entries are asked for. It serves to check the text
    // of an entry that has a line in the draw.
    Stage->FStageEntryList->GetStageEntry(2)->FStatus = escWildCard;

    TStageEntryList entries;
    GatherStatusEntries(*T, {escWithdrawn}, entries);
    // The withdrawn singles entry and the team; the singles event comes first, so the team is at
    // index 1.
    ASSERT_EQ(entries.Count(), 2);
    EXPECT_EQ(entries.GetStageEntry(1), withdrawnTeam);
    EXPECT_TRUE(WithdrawnEntryText(*team).endsWith(QStringLiteral(" 123/")));
    EXPECT_EQ(WithdrawnListText(*withdrawnTeam), QStringLiteral("Main"));
    // An entry placed in the draw gets its line number right after the stage name; the team has no
    // line and shows the name alone.
    EXPECT_EQ(WithdrawnListText(*Stage->FStageEntryList->GetStageEntry(2)),
              QStringLiteral("Main") + QString::number(Lines[2]->LineNr()));

    TqrWithdrawn report;
    report.Init(&entries);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report.Prepare(), 1);
    const QStringList texts = PageTexts(report.QRPrinter(), 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Injury")));
    // One status text for each withdrawn row, whether or not it has a date.
    EXPECT_EQ(texts.count(QStringLiteral("WDN")), 2);
    // The team has no date: its date and reason stay blank, so "Injury" is the only reason printed.
    EXPECT_EQ(texts.count(QStringLiteral("Injury")), 1);
    EXPECT_TRUE(InOrder(texts.join('|'), {QStringLiteral("Men's Singles"), QStringLiteral("Men's Doubles"),
                                          WithdrawnEntryText(*team)}))
        << texts.join(QLatin1Char('|')).toStdString();
    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Withdrawn"), QStringLiteral("Draw"), QStringLiteral("Reason"),
                                   QStringLiteral("Men's Singles"), QStringLiteral("Injury")}))
        << pages[0].toStdString();
}

TEST_F(StatusReportsTest, TheDialogPreviewsTheCheckedStatusesAndCloses)
{
    MedicalWalkover();
    TfrmPrintWalkovers dialog;
    // The three rows of the default organisation; the first is "Walkovers".
    ASSERT_EQ(dialog.lvStatus->topLevelItemCount(), 3);
    dialog.lvStatus->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(dialog.CheckedStatuses(), QList<int>({ssWalkover}));
    QString status;
    // Must be queued before the click, which does not return while the preview is open. The timer
    // fires inside the preview's event loop, reads the page label and closes the window, and only
    // then does the click return. Capturing status by reference works because the variable
    // outlives that loop.
    QTimer::singleShot(0, [&status] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible()) {
                status = preview->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text();
                preview->close();
            }
    });
    dialog.btnOK->click();
    // Had no preview appeared, status would still be empty and this would fail.
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
