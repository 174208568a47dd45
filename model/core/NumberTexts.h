#pragma once
// Texts of the model's numbers (points, rankings, ratings, weights, rating numbers) for lists and reports,
// reading a rating back from text, and dividing a field into groups. A float of exactly 0 means none and
// gives an empty text.
#include <QString>

// The tournament's organisation decides some formats; organisation 17 writes high ratings as grades. The forms
// without an organisation use the open tournament's.
QString PointsToText(double points, int organization);
QString PointsToText(double points);
QString RankingToText(int ranking);
// The number, or an empty text for 0 (a column value that is not set).
QString NonZeroText(int value);
QString WeightToText(double weight);
QString QVRToText(double qvr); // decimals from the organisation profile
QString UTRToText(double utr);
QString RatingToText(double rating, int organization);
QString RatingToText(double rating);
double TextToRating(const QString& text, int organization);
double TextToRating(const QString& text);
// Position 1 to 34 of a rating in organisation 17's rating list; 0 when it is not in the list.
int LTARatingIndex(double rating);

// The value with leading zeros to as many characters as the maximum has.
QString PadNumber(int value, int maximum);
// Letter name of a group (1 "A", 27 "AA"), blank-padded on the left to the width of the field's longest name.
QString GroupLetters(int group, int groupCount);
int NextPowerOfTwo(int number);

// Group methods of a draw format: 1 minimal number of groups, 2 prefer even groups, 3 prefer 2/4/8/16 groups.
// Any other value behaves as 1.
struct TGroupDivision {
    int GroupSize = 0;     // entries in the larger groups
    int FullGroups = 0;    // groups of that size
    int SmallerGroups = 0; // groups of one entry fewer
};
TGroupDivision DivideIntoGroups(int method, int entryCount, int maxGroupSize);
