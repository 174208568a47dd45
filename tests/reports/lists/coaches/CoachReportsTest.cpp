// The coach list dialog and its two reports: the clubs and their coach cards per day, the two numbers kept in
// the tournament file, the cards four a page, the logo read only from a raster picture, and both reports
// written to PDF and shown in the preview.
#include "reports/lists/coaches/CoachReports.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/lists/coaches/PrintCoachList.h"
#include "tests/reports/lists/entries/EntryListFixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Each test starts from a tournament with one information record, two days of one time slot each
// and a single country, to which it adds its own clubs and entries. The dialog tests go through
// the widgets and the settings file, while the card tests call GatherCoachCards and TqrCoachCards
// directly and read the recorded pages back.
class CoachReportsTest : public EntryListTest {
  protected:
    void SetUp() override
    {
        // The base goes first, because it opens the settings file that the dialog reads its two
        // numbers from and stores them in.
        EntryListTest::SetUp();
        T->TournamentInformation = T->TournamentInformations->Add();
        T->TournamentInformation->FTournamentName = QStringLiteral("Dutch Judo Open");
        T->TournamentDays->SetNrOfTimesPerDay(1);
        Saturday = T->TournamentDays->Add();
        Saturday->FDate = EncodeDate(2026, 5, 2);
        Sunday = T->TournamentDays->Add();
        Sunday->FDate = EncodeDate(2026, 5, 3);
        Country = T->Countries->Add();
        Country->FName = QStringLiteral("Netherlands");
        Country->FCode = QStringLiteral("NED");
    }
    TClub* AddClub(const QString& name)
    {
        TClub* club = T->Clubs->Add();
        club->FName = name;
        club->FCountry = Country;
        return club;
    }
    // A judo event whose block is scheduled on the day, with an entry of each of count new club members.
    void EnterJudo(TClub* club, TTournamentDay* day, int count)
    {
        // The event reaches its day only by way of its block and that block's schedule; no date is
        // set on the event itself. Every call makes a new schedule, block and event, so two calls
        // for one club on different days stay apart.
        TEventSchedule* schedule = T->EventSchedules->Add();
        schedule->FTournamentDay = day;
        TEventScheduleBlock* block = T->EventScheduleBlocks->Add();
        block->SetEventSchedule(schedule);
        TEvent* event = T->Events->Add();
        event->FName = QStringLiteral("-73 kg");
        event->SetBlock(block);
        for (int i = 0; i < count; ++i) {
            TPlayer* p = AddPlayer(QStringLiteral("%1 %2").arg(club->FName).arg(i), 1);
            p->SetClub(club);
            AddEntry(event, p);
        }
    }
    // Turns the club list into "name=cards" texts in row order, so that one comparison covers the
    // rows, their order and both columns.
    static QStringList Rows(const QTreeWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char('=') + list->topLevelItem(i)->text(1);
        return rows;
    }
    // The cards of the clubs, prepared.
    static int PrepareCards(TqrCoachCards& cards, TClubList& clubs, const TTournamentDay* day)
    {
        // Init gets the address of the caller's list. Declare the list before the report, as the
        // callers here do, so that it is destroyed after the report.
        cards.Init(&clubs);
        cards.TournamentDay = day;
        // The font family has to be set before Prepare, which lays out the pages and returns their
        // number.
        cards.UseFontFamily(QStringLiteral("DejaVu Sans"));
        return cards.Prepare();
    }
    // Finds the drawn texts that equal the wanted text exactly; a part of a longer text does not
    // count. Pages are numbered from 1. The pointers lead into the recorded page, so use them
    // while the report still exists.
    static std::vector<const TCanvasOp*> TextsOf(const TQRPrinter& printer, int page, const QString& text)
    {
        std::vector<const TCanvasOp*> found;
        for (const TCanvasOp* op : printer.Page(page).Texts())
            if (op->Text == text)
                found.push_back(op);
        return found;
    }
    // Counts the image operations on a page: the comparison gives 0 or 1, which is added to the
    // sum.
    static int Images(const TQRPrinter& printer, int page)
    {
        int n = 0;
        for (const TCanvasOp& op : printer.Page(page).Ops)
            n += op.Kind == TCanvasOpKind::Image;
        return n;
    }

    TTournamentDay* Saturday = nullptr;
    TTournamentDay* Sunday = nullptr;
    TCountry* Country = nullptr;
};

// A club gets its entries of the day divided by the players per coach, rounded up, and at most the
// maximum number of coaches. With 5 and 5, Budokan's 12 entries give 3 and Kenamju's 3 give 1.
// Idle has no entries and so no row.
TEST_F(CoachReportsTest, TheDialogCountsCardsPerDayAndKeepsBothNumbersInTheFile)
{
    TClub* budokan = AddClub(QStringLiteral("Budokan"));
    TClub* kenamju = AddClub(QStringLiteral("Kenamju"));
    AddClub(QStringLiteral("Idle"));
    EnterJudo(budokan, Saturday, 12);
    EnterJudo(kenamju, Saturday, 3);
    EnterJudo(kenamju, Sunday, 6);

    // The dialog is made after the entries, as its list is already filled when it opens. Nothing
    // has been stored in the new settings file yet, so both spin boxes show their default of 5.
    TfrmPrintCoachList dialog;
    EXPECT_EQ(dialog.cbDay->count(), 2);
    EXPECT_EQ(dialog.cbDay->itemText(0), DateToShortDayText(Saturday->FDate));
    EXPECT_EQ(dialog.seMaxCoaches->value(), 5);
    EXPECT_EQ(dialog.sePlayersPerCoach->value(), 5);
    EXPECT_EQ(Rows(dialog.lvClubs), (QStringList{QStringLiteral("Budokan=3"), QStringLiteral("Kenamju=1")}));

    // Changing the value is enough: the rows, the setting and the tournament's own field follow
    // without a button. Budokan drops from 3 to the maximum of 2, while Kenamju's 1 stays below
    // it.
    dialog.seMaxCoaches->setValue(2);
    EXPECT_EQ(Rows(dialog.lvClubs), (QStringList{QStringLiteral("Budokan=2"), QStringLiteral("Kenamju=1")}));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("MaxCoaches"), 0), 2);
    EXPECT_EQ(T->FMaxCoaches, 2);

    // At two players per card Budokan would need 6 and is held at 2, and Kenamju's 3 entries now
    // round up to 2.
    dialog.sePlayersPerCoach->setValue(2);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PlayersPerCoach"), 0), 2);
    EXPECT_EQ(T->FPlayersPerCoach, 2);
    EXPECT_EQ(Rows(dialog.lvClubs), (QStringList{QStringLiteral("Budokan=2"), QStringLiteral("Kenamju=2")}));

    // On Sunday only Kenamju has entries: 6 divided by 2 is 3, held at 2. Budokan loses its row
    // instead of showing 0.
    dialog.cbDay->setCurrentIndex(1);
    EXPECT_EQ(Rows(dialog.lvClubs), QStringList{QStringLiteral("Kenamju=2")});
}

// The stored number is a divisor, so zero or a negative number must be raised to 1 before any
// cards are counted.
TEST_F(CoachReportsTest, AStoredPlayersPerCoachBelowOneReadsAsOne)
{
    TClub* budokan = AddClub(QStringLiteral("Budokan"));
    EnterJudo(budokan, Saturday, 3);
    for (int stored : {0, -4}) {
        SCOPED_TRACE(stored);
        // Both settings are written before the dialog is made, since its constructor reads them.
        WriteSettingInteger(QStringLiteral("PlayersPerCoach"), stored);
        WriteSettingInteger(QStringLiteral("MaxCoaches"), 5);
        TfrmPrintCoachList dialog;
        EXPECT_EQ(dialog.sePlayersPerCoach->value(), 1);
        QStringList printed;
        // ShowReport takes the place of the preview and gets the report that the button has built.
        // Reading page 1 alone is enough, because the three expected cards fit on a page of four.
        dialog.ShowReport = [&](TQuickRep& report) {
            report.Prepare();
            printed << PageTexts(report.QRPrinter(), 1).filter(QStringLiteral("COACH"));
        };
        dialog.btnCards->click();
        // One card per player, none divided by nothing.
        EXPECT_EQ(printed.size(), 3);
        // After the click the raised value stands in the tournament and in the file, so the stored
        // 0 or -4 is gone.
        EXPECT_EQ(T->FPlayersPerCoach, 1);
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("PlayersPerCoach"), 0), 1);
    }
}

// GatherCoachCards puts one item per card in the list, not one per club. The same list serves all
// four calls, so the falling counts also show that each call replaces the earlier contents. A day
// without events and a null day both leave it empty.
TEST_F(CoachReportsTest, TwelveEntriesGiveThreeCardsAndAtMostTwoCoachesTwo)
{
    TClub* budokan = AddClub(QStringLiteral("Budokan"));
    EnterJudo(budokan, Saturday, 12);
    T->FPlayersPerCoach = 5;
    T->FMaxCoaches = 5;
    TClubList clubs;
    GatherCoachCards(*T, Saturday, clubs);
    EXPECT_EQ(clubs.Count(), 3);
    T->FMaxCoaches = 2;
    GatherCoachCards(*T, Saturday, clubs);
    EXPECT_EQ(clubs.Count(), 2);
    GatherCoachCards(*T, Sunday, clubs);
    EXPECT_EQ(clubs.Count(), 0);
    GatherCoachCards(*T, nullptr, clubs);
    EXPECT_EQ(clubs.Count(), 0);
}

// Budokan's 12 entries give 3 cards and Kenamju's 7 give 2. These 5 cards fill one page of four
// and leave one card for the second page.
TEST_F(CoachReportsTest, CardsPrintAlikeFourAPageInTwoColumns)
{
    TClub* budokan = AddClub(QStringLiteral("Budokan"));
    TClub* kenamju = AddClub(QStringLiteral("Kenamju"));
    EnterJudo(budokan, Saturday, 12);
    EnterJudo(kenamju, Saturday, 7);
    T->FPlayersPerCoach = 5;
    T->FMaxCoaches = 5;
    TClubList clubs;
    GatherCoachCards(*T, Saturday, clubs);
    ASSERT_EQ(clubs.Count(), 5);
    TqrCoachCards cards;
    ASSERT_EQ(PrepareCards(cards, clubs, Saturday), 2);
    const TQRPrinter& printer = cards.QRPrinter();

    // The text "COACH" stands once on each card, so its positions serve as the positions of the
    // cards.
    const auto coaches = TextsOf(printer, 1, QStringLiteral("COACH"));
    ASSERT_EQ(coaches.size(), 4u);
    EXPECT_EQ(TextsOf(printer, 2, QStringLiteral("COACH")).size(), 1u);
    // Two columns of 92.3 mm from the left margin, two cards of 134.9 mm from the top margin.
    std::set<int> lefts;
    std::set<int> tops;
    for (const TCanvasOp* op : coaches) {
        // Converts device units to tenths of a millimetre: an inch is 254 tenths, so at 600 units
        // per inch a left of 600 becomes 254. Rounding to whole numbers lets the cards of one
        // column fall together in the set.
        lefts.insert(int(std::lround(op->Rect.left() * 254.0 / printer.Resolution())));
        tops.insert(int(std::lround(op->Rect.top() * 254.0 / printer.Resolution())));
    }
    ASSERT_EQ(lefts.size(), 2u);
    ASSERT_EQ(tops.size(), 2u);
    // All lengths here are in tenths of a millimetre: 127 + 20 puts the text at 14.7 mm, with 0.2
    // mm allowed either way.
    EXPECT_NEAR(*lefts.begin(), 127 + 20, 2);
    EXPECT_NEAR(*lefts.rbegin() - *lefts.begin(), 923, 2);
    EXPECT_NEAR(*tops.rbegin() - *tops.begin(), 1349, 2);

    // Budokan's three cards come first and read alike.
    EXPECT_EQ(TextsOf(printer, 1, QStringLiteral("Budokan")).size(), 3u);
    // The number on a card is the club's total of 12, the same on all three cards, and not the
    // share of one coach.
    EXPECT_EQ(TextsOf(printer, 1, QStringLiteral("12")).size(), 3u);
    EXPECT_EQ(TextsOf(printer, 1, QStringLiteral("Kenamju")).size(), 1u);
    EXPECT_EQ(TextsOf(printer, 1, QStringLiteral("NED")).size(), 4u);
    EXPECT_EQ(TextsOf(printer, 1, Saturday->AsString()).size(), 4u);
    EXPECT_EQ(TextsOf(printer, 1, QStringLiteral("Dutch Judo Open")).size(), 4u);
    // The captions begin with a space, which the exact comparison of TextsOf needs.
    for (const char* field : {" Name", " Club", " Country", " Date", " Num. players"})
        EXPECT_EQ(TextsOf(printer, 1, QLatin1String(field)).size(), 4u) << field;

    const QStringList pages = PdfPages(cards);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].count(QStringLiteral("COACH")), 4);
    // The one card on the second page is Kenamju's second, and it shows the club's total of 7.
    EXPECT_TRUE(
        InOrder(pages[1], {QStringLiteral("Dutch Judo Open"), QStringLiteral("COACH"), QStringLiteral("Kenamju"),
                           QStringLiteral("NED"), Saturday->AsString(), QStringLiteral("7")}))
        << pages[1].toStdString();
}

// Four logo settings are tried on one card: a raster picture, an SVG file, a missing file and no
// file at all. The title is too long for its box in each case, so the shrinking is checked with
// and without the logo's space.
TEST_F(CoachReportsTest, TheLogoIsReadOnlyFromARasterPictureAndALongTitleShrinks)
{
    TClub* budokan = AddClub(QStringLiteral("Budokan"));
    EnterJudo(budokan, Saturday, 1);
    const QString png = Dir.filePath(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(png));
    const QString svg = Dir.filePath(QStringLiteral("logo.svg"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect width=\"40\" "
               "height=\"20\" fill=\"red\"/></svg>");
    // The file is closed so that its contents are on disk before the report looks at it.
    file.close();

    // Holds the logo path, the number of images expected on the page and whether the title moves
    // right to leave room for the logo.
    struct Case {
        QString logo;
        int images;
        bool shifted;
    };
    const Case cases[] = {{png, 1, true},
                          // An existing file that is no raster picture keeps its box but shows nothing.
                          {svg, 0, true},
                          {Dir.filePath(QStringLiteral("missing.png")), 0, false},
                          {QString(), 0, false}};
    T->TournamentInformation->FTournamentName = QStringLiteral("The Very Long International Judo Championship Of "
                                                               "The Low Countries And Beyond");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logo.toStdString());
        // The logo is set before the cards are gathered and prepared, and each case uses a new
        // list and a new report, so nothing is carried over from the case before.
        T->FLogo = c.logo;
        TClubList clubs;
        GatherCoachCards(*T, Saturday, clubs);
        TqrCoachCards cards;
        ASSERT_EQ(PrepareCards(cards, clubs, Saturday), 1);
        const TQRPrinter& printer = cards.QRPrinter();
        EXPECT_EQ(Images(printer, 1), c.images);
        const auto title = TextsOf(printer, 1, T->TournamentInformation->FTournamentName);
        ASSERT_EQ(title.size(), 1u);
        // Again in tenths of a millimetre: the title starts at 147 without a logo box and at 347
        // with one, a shift of 20 mm.
        const double left = title[0]->Rect.left() * 254.0 / printer.Resolution();
        EXPECT_NEAR(left, c.shifted ? 127 + 20 + 200 : 127 + 20, 2);
        EXPECT_LT(title[0]->Font.pointSizeF(), 12);
        // Measured as the page measures it, the shrunk title fits its box.
        TRecordingCanvas measure(QSizeF(100, 100), printer.Resolution());
        measure.Font = title[0]->Font;
        EXPECT_LE(measure.TextWidth(title[0]->Text), title[0]->Rect.width());
        // The lower bound guards against shrinking too far: the title must still fill more than 80
        // percent of its box.
        EXPECT_GT(measure.TextWidth(title[0]->Text), title[0]->Rect.width() * 0.8);
    }
}

// Both buttons hand their report to the same ShowReport function, which writes it to PDF and then
// opens a real preview window on it. The function only replaces how the report is shown; building
// it remains the work of the dialog.
TEST_F(CoachReportsTest, TheCoachListAndCardsGoToPdfAndOpenInThePreview)
{
    TClub* budokan = AddClub(QStringLiteral("Budokan"));
    TClub* kenamju = AddClub(QStringLiteral("Kenamju"));
    EnterJudo(budokan, Saturday, 12);
    EnterJudo(kenamju, Saturday, 1);
    TfrmPrintCoachList dialog;
    int shown = 0;
    QStringList pages;
    QString status;
    dialog.ShowReport = [&](TQuickRep& report) {
        ++shown;
        // The function receives the base type, so the casts find out which of the two reports came
        // in and set the font on that one.
        if (auto* list = dynamic_cast<TqrCoachList*>(&report))
            list->UseFontFamily(QStringLiteral("DejaVu Sans"));
        if (auto* cards = dynamic_cast<TqrCoachCards*>(&report))
            cards->UseFontFamily(QStringLiteral("DejaVu Sans"));
        // Prepare must come before PdfPages, which exports the pages that the report's printer
        // already holds.
        report.Prepare();
        pages = PdfPages(report);
        // The QPointer turns null if closing the window also destroys it, and deleting a null
        // pointer does nothing. The window is therefore deleted once in either case.
        QPointer<TQROrvanePreview> window = TQROrvanePreview::CreatePreview(nullptr, report);
        window->ShowPreview();
        status = window->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text();
        window->close();
        delete window.data();
    };

    dialog.btnReport->click();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Coaches ") + Saturday->AsString(), QStringLiteral("Name"),
                                   QStringLiteral("Coaches"), QStringLiteral("Budokan"), QStringLiteral("3"),
                                   QStringLiteral("Kenamju"), QStringLiteral("1")}))
        << pages[0].toStdString();

    dialog.btnCards->click();
    ASSERT_EQ(shown, 2);
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
    ASSERT_EQ(pages.size(), 1);
    // Three cards for Budokan and one for Kenamju fill exactly one page.
    EXPECT_EQ(pages[0].count(QStringLiteral("COACH")), 4);

    // A day without judo players prints nothing.
    dialog.cbDay->setCurrentIndex(1);
    // Sunday has no events in this test, so neither button calls ShowReport and the count stays at
    // 2.
    dialog.btnReport->click();
    dialog.btnCards->click();
    EXPECT_EQ(shown, 2);
}

TEST_F(CoachReportsTest, WithoutTournamentDaysReportAndCardsDoNothing)
{
    TClub* budokan = AddClub(QStringLiteral("Budokan"));
    EnterJudo(budokan, Saturday, 4);
    // The days are removed after the entries were made, so the empty list comes from the missing
    // days and not from a lack of players.
    T->TournamentDays->Clear();
    TfrmPrintCoachList dialog;
    EXPECT_EQ(dialog.cbDay->count(), 0);
    EXPECT_EQ(dialog.lvClubs->topLevelItemCount(), 0);
    int shown = 0;
    dialog.ShowReport = [&](TQuickRep&) { ++shown; };
    dialog.btnReport->click();
    dialog.btnCards->click();
    EXPECT_EQ(shown, 0);
}

} // namespace
