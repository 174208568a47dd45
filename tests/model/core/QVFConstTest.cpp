/*
 * Pins the lookup from classification number to stage code from two sides: a table ties chosen
 * numbers, some of them without a code, to exact strings, and a sweep over 1 to 107 shows that no
 * code is given out twice.
 */
#include "model/core/QVFConst.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(QVFStageCode, CodesOfTheClassificationNumbers)
{
    struct Case { int number; const char* code; };
    const Case cases[] = {
        {1, "M"},       {2, "Q"},        {3, "PQ"},       {4, "PO"},     {5, "PP1-3"},   {20, "PP8-11"},
        {21, "PP8-12"}, {28, "PP10-11"}, {29, "PP11"},    {40, "PP15-22"}, {41, "PP15-16"}, {58, "PP31-32"},
        {59, "CHR"},    {60, "CD"},      {64, "ER"},      {68, "REL"},   {70, "PPO"},    {71, "PP13-18"},
        {77, "PP1-5"},  {78, "PP1-2"},   {91, "PP17"},    {99, "PP15-18"}, {100, "KOPO"},  {101, "PO-A"},
        {104, "PO-D"},  {105, "PP15-17"}, {107, "PP10-12"},
        // Numbers without a code: the match ID then takes its stage part from the stage type.
        {0, ""},        {106, ""},       {108, ""},       {-1, ""},      {1000, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVFStageCode(c.number), QString::fromLatin1(c.code)) << c.number;
}

TEST(QVFStageCode, EveryNumberFromOneTo107ButOneHasADistinctCode)
{
    // Codes met so far. If 41 repeated the "PP15-22" of 40, the failure would be reported at 41,
    // the later number.
    QStringList seen;
    for (int n = 1; n <= 107; ++n) {
        const QString code = QVFStageCode(n);
        // 106 is the one gap in the range; it is left before the repeat check, as its empty string
        // is not a code.
        if (n == 106) {
            EXPECT_TRUE(code.isEmpty());
            continue;
        }
        EXPECT_FALSE(code.isEmpty()) << n;
        EXPECT_FALSE(seen.contains(code)) << n << " repeats " << code.toStdString();
        seen << code;
    }
}
