// The slot time generator and the day copy dialog, on their own grids.
#include "setup/times/MaakTijden.h"
#include "setup/times/StringGrid.h"
#include "tests/setup/SetupFixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {
// One row of the generator table. The numbers are the values to pick in the dialog's boxes,
// Existing is handed over as the times already there, and Expected holds the texts of columns 1 to
// 8.
struct GeneratorCase {
    const char* Name;
    int Interval;
    int Staggers;
    int StaggerInterval;
    int MaxTimes;
    bool Replace;
    QStringList Existing;
    QStringList Expected;
};

// Column 0 is skipped and empty cells are kept, so the list has ColCount - 1 entries and an
// expectation must spell out its trailing blanks.
QStringList RowTexts(const TStringGrid& grid, int row)
{
    QStringList texts;
    for (int col = 1; col < grid.ColCount(); ++col)
        texts << grid.Cell(col, row);
    return texts;
}
} // namespace

TEST(MaakTijdenTest, GeneratesRowsFromTheChoices)
{
    ScopedFormatSettings invariant(TFormatSettings::Invariant());
    // In the first case the maximum counts single times, not intervals: from 09:00 with 2 staggers
    // of 5 minutes come 09:00 and 09:05, 75 minutes later 10:15 and 10:20, then 11:30 and 11:35,
    // which makes 6. The third case sorts as text, so "9:30" ends up behind "13:00".
    const GeneratorCase cases[] = {
        {"two staggers", 75, 2, 5, 6, true, {}, {"09:00", "09:05", "10:15", "10:20", "11:30", "11:35", "", ""}},
        {"add keeps existing once",
         120,
         1,
         5,
         4,
         false,
         {"09:00", "13:00"},
         {"09:00", "11:00", "13:00", "15:00", "", "", "", ""}},
        {"max 0 writes existing back sorted",
         75,
         1,
         5,
         0,
         false,
         {"13:00", "9:30", "10:00"},
         {"10:00", "13:00", "9:30", "", "", "", "", ""}},
        {"more times than columns",
         10,
         1,
         5,
         20,
         true,
         {},
         {"09:00", "09:10", "09:20", "09:30", "09:40", "09:50", "10:00", "10:10"}},
    };
    for (const GeneratorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmMaakTijden dialog;
        // The boxes are set through their item data, because the position of a value in the list
        // says nothing about its minutes. An unknown value would give -1 and leave the box without
        // a choice.
        dialog.cbInterval->setCurrentIndex(dialog.cbInterval->findData(c.Interval));
        dialog.cbStaggers->setCurrentIndex(dialog.cbStaggers->findData(c.Staggers));
        dialog.cbStaggerInterval->setCurrentIndex(dialog.cbStaggerInterval->findData(c.StaggerInterval));
        dialog.ExistingTimes = c.Existing;
        TStringGrid grid;
        grid.SetColCount(9);
        grid.SetRowCount(3);
        // This time must be gone in each case, also when adding: the times to keep come from
        // ExistingTimes, not from the cells of the row.
        grid.SetCell(1, 2, QStringLiteral("08:00"));
        dialog.MaakTijden(&grid, 2, c.MaxTimes, c.Replace);
        EXPECT_EQ(RowTexts(grid, 2), c.Expected);
    }
}

TEST(MaakTijdenTest, ChoicesStartAsDocumentedAndStartAfterStopMakesNothing)
{
    ScopedFormatSettings invariant(TFormatSettings::Invariant());
    TfrmMaakTijden dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Times"));
    EXPECT_EQ(dialog.cbStart->count(), 216);
    EXPECT_EQ(dialog.cbStart->currentText(), QStringLiteral("09:00"));
    EXPECT_EQ(dialog.cbStop->currentText(), QStringLiteral("23:55"));
    EXPECT_EQ(dialog.cbInterval->count(), 35);
    EXPECT_EQ(dialog.cbInterval->currentText(), QStringLiteral("75 minutes"));
    EXPECT_EQ(dialog.cbStaggerInterval->count(), 6);
    EXPECT_TRUE(dialog.rbReplace->isChecked());

    // The item data are minutes since midnight, so the start becomes 20:00 and the stop 19:00.
    dialog.cbStart->setCurrentIndex(dialog.cbStart->findData(20 * 60));
    dialog.cbStop->setCurrentIndex(dialog.cbStop->findData(19 * 60));
    TStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(2);
    dialog.MaakTijden(&grid, 1, 3, true);
    EXPECT_EQ(RowTexts(grid, 1), QStringList({"", "", ""}));
}

TEST(MaakTijdenTest, TimesUseTheLocaleSeparator)
{
    TFormatSettings dots = TFormatSettings::Invariant();
    dots.TimeSeparator = QLatin1Char('.');
    ScopedFormatSettings settings(dots);
    TfrmMaakTijden dialog;
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    dialog.MaakTijden(&grid, 1, 2, true);
    EXPECT_EQ(RowTexts(grid, 1), QStringList({"09.00", "10.15"}));
    // Reading follows the same separator as writing: once it is a dot, a colon no longer makes a
    // time.
    double time = 0;
    EXPECT_TRUE(TryStrToTime(QStringLiteral("9.30"), time));
    EXPECT_FALSE(TryStrToTime(QStringLiteral("9:30"), time));
}

TEST(MaakTijdenTest, TimeTextsConvertOrAreRefused)
{
    ScopedFormatSettings invariant(TFormatSettings::Invariant());
    double time = 0;
    ASSERT_TRUE(TryStrToTime(QStringLiteral(" 9:30"), time));
    EXPECT_DOUBLE_EQ(time, EncodeTime(9, 30, 0, 0));
    // Refused are an hour past 23, a minute past 59, letters, a fourth part and an empty text.
    for (const char* bad : {"25:00", "12:60", "ab:cd", "1:2:3:4", ""})
        EXPECT_FALSE(TryStrToTime(QLatin1String(bad), time)) << bad;
    // Blanks around the separator count as empty, but one digit is enough to make the text a time
    // being typed.
    EXPECT_TRUE(IsEmptyTimeText(QStringLiteral("  :  ")));
    EXPECT_FALSE(IsEmptyTimeText(QStringLiteral(" 9:  ")));
}

TEST(CopyDaysTest, ListsGivenDaysAndReturnsSourceAndTicks)
{
    TfrmCopyDays dialog;
    dialog.SetDays({{QStringLiteral("Mon"), 100}, {QStringLiteral("Tue"), 101}, {QStringLiteral("Wed"), 102}});
    double from = 0;
    EXPECT_FALSE(dialog.FromDay(from));
    dialog.btnOK->click();
    // A dialog's result is Rejected from the start, so this shows that the click did not accept
    // it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "OK without a source day closes nothing";
    dialog.SetDay(101.0);
    ASSERT_TRUE(dialog.FromDay(from));
    EXPECT_EQ(from, 101);
    // The days start ticked, the source day 101 among them, so ToDays does not leave out the day
    // copied from.
    EXPECT_EQ(dialog.ToDays(), QList<double>({100, 101, 102}));
    dialog.btnNone->click();
    dialog.lbTo->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.ToDays(), QList<double>({102}));
    dialog.btnAll->click();
    EXPECT_EQ(dialog.ToDays().size(), 3);
}
