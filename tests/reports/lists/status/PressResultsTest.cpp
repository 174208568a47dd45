// The press file of a day, the dialog's start values and stored choices, and the press overview.
#include "platform/system/Services.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/lists/status/PressResults.h"
#include "tests/reports/lists/entries/EntryListFixture.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class PressResultsTest : public EntryListTest {
  protected:
    // Two events played on 1 May: the singles' two semi-finals and final, a doubles final.
    void PlayedDay()
    {
        BuildGraph();
        GiveFirstNames();
        if (!T->TournamentInformation)
            T->TournamentInformation = T->TournamentInformations->Add();
        T->TournamentInformation->FTournamentName = QStringLiteral("Tournoi d'été");
        Semi1->FRoundName = Semi2->FRoundName = QStringLiteral("Semi final");
        Final->FRoundName = QStringLiteral("Final");
        const TDateTime day = EncodeDate(2026, 5, 1);
        Semi1->FPlayTime = day + EncodeTime(10, 0, 0, 0);
        Semi2->FPlayTime = day + EncodeTime(11, 0, 0, 0);
        Final->FPlayTime = day + EncodeTime(15, 0, 0, 0);
        Decide(Semi1, wnSide1);
        Decide(Semi2, wnSide2);
        Decide(Final, wnSide2);
        TDraw* doubles = NewEventDraw(QStringLiteral("Women's Doubles"), gtDoubles);
        TEvent* women = doubles->FEvent;
        Doubles = TwoLineMatch(doubles, AddEntry(women, AddPlayer(QStringLiteral("Gale"), 2)),
                               AddEntry(women, AddPlayer(QStringLiteral("Hart"), 2)), 0);
        Doubles->FRoundName = QStringLiteral("Final");
        Doubles->FPlayTime = day + EncodeTime(12, 0, 0, 0);
        Decide(Doubles, wnSide1);
        for (TMatch* m : {Semi1, Semi2, Final, Doubles})
            T->FinishedMatches->Add(m);
    }
    TMatch* Doubles = nullptr;
};

TEST_F(PressResultsTest, TheDayFileHasEachEventAndRoundOnceInWindows1252)
{
    PlayedDay();
    const QStringList lines = PressResultLines(*T, *Day1, 2, 7);
    // Each event's block: an empty line, the event, its first round, the round's matches; the next round's
    // name once before its first match. The rounds come in the model's round order (the final first).
    const QStringList singles{QString(),
                              Event->FullName(),
                              QStringLiteral("Final"),
                              Final->AsPress(2, 7),
                              QStringLiteral("Semi final"),
                              Semi1->AsPress(2, 7),
                              Semi2->AsPress(2, 7)};
    const QStringList doubles{QString(), Doubles->FDraw->FEvent->FullName(), QStringLiteral("Final"),
                              Doubles->AsPress(2, 7)};
    const QStringList head{QStringLiteral("Tournoi d'été"), DateToLongDayText(Day1->FDate)};
    ASSERT_GE(lines.size(), 4);
    const QStringList expected =
        lines[3] == Event->FullName() ? head + singles + doubles : head + doubles + singles;
    EXPECT_EQ(lines, expected) << lines.join('\n').toStdString();
    // The side that won leads its sentence.
    EXPECT_TRUE(Final->AsPress(2, 7).startsWith(P4->FName)) << Final->AsPress(2, 7).toStdString();

    const QString file = Dir.filePath(QStringLiteral("press.txt"));
    WritePressFile(file, lines);
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray bytes = read.readAll();
    QByteArray want;
    for (const QString& line : expected)
        want += line.toLatin1() + "\r\n";
    EXPECT_EQ(bytes, want);
    EXPECT_TRUE(bytes.startsWith("Tournoi d'\xE9t\xE9\r\n"));

    // A day without decided matches: the name and the date only.
    EXPECT_EQ(PressResultLines(*T, *Day2, 0, 7).size(), 2);
}

TEST_F(PressResultsTest, TheDialogStartsAtTodayAndStoresItsChoicesEvenWithoutAFile)
{
    PlayedDay();
    WriteSettingInteger(QStringLiteral("PressResultsName"), 2);
    WriteSettingInteger(QStringLiteral("MatchReportExtra"), 1);
    {
        // 2 May is today: the first day from today on is the second.
        ScopedClock clock(QDateTime(QDate(2026, 5, 2), QTime(8, 0)));
        TfrmPressResults dialog;
        ASSERT_EQ(dialog.lvDay->topLevelItemCount(), 2);
        EXPECT_EQ(dialog.lvDay->currentItem(), dialog.lvDay->topLevelItem(1));
        EXPECT_EQ(dialog.cbName->currentIndex(), 2);
        EXPECT_EQ(dialog.cbMatchExtra->currentIndex(), 1);
        dialog.cbName->setCurrentIndex(1);
        // The save dialog is cancelled: no file, the choices are stored all the same.
        dialog.Button1->click();
        EXPECT_EQ(Chooser->Requests.size(), 1);
        EXPECT_EQ(Chooser->Requests[0].Start, QStringLiteral("Matches Tournoi dété"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PressResultsName"), 0), 1);
    {
        // Every day lies in the past: none is chosen and OK asks for no file.
        ScopedClock clock(QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
        TfrmPressResults dialog;
        EXPECT_TRUE(dialog.lvDay->selectedItems().isEmpty());
        dialog.lvDay->setCurrentItem(nullptr);
        dialog.Button1->click();
        EXPECT_EQ(Chooser->Requests.size(), 1);
    }
    {
        ScopedClock clock(QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
        TfrmPressResults dialog;
        const QString file = Dir.filePath(QStringLiteral("day.txt"));
        Chooser->Answers.push_back(file);
        dialog.Button1->click();
        EXPECT_TRUE(QFile::exists(file));
    }
}

TEST_F(PressResultsTest, TheOverviewPrintsTheWinnerOnTheLeftWithItsScore)
{
    PlayedDay();
    TMatchList matches;
    T->MakePressOverview(&matches);
    ASSERT_GE(matches.Count(), 4);
    TqrPressReport report;
    report.Init(&matches);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    const int pages = report.Prepare();
    ASSERT_GE(pages, 1);
    QStringList texts;
    for (int p = 1; p <= pages; ++p)
        texts << PageTexts(report.QRPrinter(), p);
    const QString joined = texts.join(QLatin1Char('|'));
    EXPECT_TRUE(InOrder(joined, {QStringLiteral("Final"), Final->Team2(false, false, true), QStringLiteral(" - "),
                                 Final->Team1(false, false, true), Final->GetReverseScore() + QLatin1Char(';')}))
        << joined.toStdString();
    EXPECT_TRUE(joined.contains(Event->FullName() + QStringLiteral(" - ") + Draw->FName)) << joined.toStdString();
    EXPECT_EQ(texts.count(QStringLiteral("Semi final")), 1);
    const QStringList pdf = PdfPages(report);
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = pdf.join(QString()).replace(QChar(0xFB01), QStringLiteral("fi"));
    EXPECT_TRUE(InOrder(text, {Event->FullName(), QStringLiteral("Semi final"), P1->FName})) << text.toStdString();
}

} // namespace
