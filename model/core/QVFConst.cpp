/*
 * Looks up the stage code of a stored classification number in a fixed table, where a code's
 * position is its number: 1 gives "M" and 107 gives "PP10-12". A number without a code and a
 * number outside the table both give an empty string, so a caller can't tell the two apart.
 */
#include "model/core/QVFConst.h"

namespace {
// Indexed by classification number 0..107. The numbers are stored with the draws, so the table is
// fixed: 0 and 106 have no code, and 71..99 were added after 59..70 (not in place order).
const char* const kStageCodes[108] = {
    "",        "M",       "Q",       "PQ",      "PO",      "PP1-3",   "PP1-4",   "PP3-4",   "PP3-10",  "PP4-6",
    "PP4-7",   "PP5-6",   "PP5-7",   "PP5-8",   "PP5-10",  "PP6-7",   "PP7-9",   "PP7-8",   "PP7-12",  "PP8-10",
    "PP8-11",  "PP8-12",  "PP8-14",  "PP9-10",  "PP9-11",  "PP9-12",  "PP9-14",  "PP9-16",  "PP10-11", "PP11",
    "PP11-12", "PP12-14", "PP12-13", "PP13-15", "PP13-16", "PP13-17", "PP13-19", "PP13-14", "PP15-20", "PP15-21",
    "PP15-22", "PP15-16", "PP17-18", "PP17-19", "PP17-22", "PP17-24", "PP18-19", "PP19-21", "PP19-22", "PP19-20",
    "PP21-22", "PP22-24", "PP23-28", "PP23-24", "PP25-26", "PP25-32", "PP27-28", "PP29-32", "PP31-32", "CHR",
    "CD",      "CO",      "CQR",     "CR",      "ER",      "PQR",     "PR",      "QR",      "REL",     "REP",
    "PPO",     "PP13-18", "PP17-23", "PP19-23", "PP22-23", "PP25-27", "PP21-23", "PP1-5",   "PP1-2",   "PP6-10",
    "PP7-10",  "PP8-9",   "PP11-15", "PP16-19", "PP25-28", "PP25-29", "PP25-30", "PP25-31", "PP29-30", "PP29-31",
    "PP16-17", "PP17",    "PP3-6",   "PP1-6",   "PP1-7",   "PP1-8",   "PP17-20", "PP13-20", "PP9-13",  "PP15-18",
    "KOPO",    "PO-A",    "PO-B",    "PO-C",    "PO-D",    "PP15-17", "",        "PP10-12"};
}  // namespace

QString QVFStageCode(int classification)
{
    // The limits follow the table's 108 entries and must move with it; without this test -1 or 108
    // would read outside the array.
    if (classification < 0 || classification > 107)
        return QString();
    return QString::fromLatin1(kStageCodes[classification]);
}
