/*
 * Holds fixed tables that give each organisation number its grading choices and the look of up to
 * three grading boxes. A grading row pairs a code with a text; a sub-grading row adds the code of
 * the grading it belongs to, and a second-level row adds both a grading and a sub-grading code.
 * The vocabulary table ties these lists to an organisation, and FindGradingVocabulary looks an
 * entry up by that number. Everything returned refers to constant static data, so callers may keep
 * it but must not free it. The short club championship list stands apart from the lookup.
 */
#include "setup/events/GradingVocabularies.h"

#include <algorithm>

namespace {

// The two flags say whether the box is shown and whether it can be used; the third value is a
// caption, null where the look brings none of its own.
constexpr TGradingBoxLook kHidden{false, false, nullptr};
constexpr TGradingBoxLook kEnabled{true, true, nullptr};
// Shown but locked, unlike kHidden, so a value can still be seen while the user cannot change it.
constexpr TGradingBoxLook kDisabled{true, false, nullptr};
// Differs from kEnabled only in its caption.
constexpr TGradingBoxLook kGradingEnabled{true, true, "Grading:"};

// One row is enough for a vocabulary; its code is 11, so a code is never to be taken as a position
// in the list.
constexpr TGradingRow kOrg1[] = {{11, "Jeugd Ranglijst Toernooi"}};

// Two numbering schemes side by side: 1 to 27, and 101 to 146, where the number in the text is the
// code minus 100, as in 146 for "46: 13 - Regulier". Subtracting 100 does not lead from one scheme
// to the other: 12 is a Future Series entry, while 112 is "1 - Master" and the Future Series entry
// is 113.
constexpr TGradingRow kOrg2[] = {
    {1, "1- WK/OG"},
    {2, "2- L1: tour Final L2 S1000"},
    {3, "3- L3 S750"},
    {4, "4- L4 S500"},
    {5, "5- L5 S300 / EK Individueel"},
    {6, "6 -WJK Individueel"},
    {7, "7 -L6 S100"},
    {8, "8 - G3:Int. Challenge "},
    {9, "9 - EJK/Jun. Int GP Gold"},
    {10, "10 -G3: Int. Series / NK  / Jun. Int. GP"},
    {11, "11 - Jun. Int Chal"},
    {12, "12 - G3: Fut Series"},
    {13, "13 - Master "},
    {14, "14 - Jun. Int.Ser/ EJK U-17"},
    {15, "15 - RSK / NJK / Int U-19"},
    {16, "16 - Jun Fut Ser / U-19"},
    {17, "17 - RTC 1"},
    {18, "18 - NJK U-17/fin. JM U-17/Int. U-17"},
    {19, "19 - U-17 / RJK U-17"},
    {20, "20 - RTC 4"},
    {21, "21 - NJK U-15/fin. JM U-15/Int. U-15"},
    {22, "22 - RTC 6 / U-15 / RJK U-15"},
    {23, "23 - RTC 8"},
    {24, "24 - NJK U-13/fin. JM U-13/Int. U-13"},
    {25, "25 - U-13 / RJK U-13 / Int. U-11"},
    {26, "26 - U-11 / RJK U-11"},
    {27, "Club Ladder"},
    {101, "1: WK/OG"},
    {102, "2: Tour Final L2 S1000"},
    {103, "3: L3 S750"},
    {104, "4: L4 S500"},
    {105, "5: S300 / EK Individueel"},
    {106, "6: WJK Individueel"},
    {107, "7: L6 S100"},
    {108, "8: Int. Challenge"},
    {109, "9: EJK/Jun. Int GP Gold"},
    {110, "10: Int. Series / NK / Jun. Int. GP"},
    {111, "11: Jun. Int Chal"},
    {112, "12: 1 - Master"},
    {113, "13: Future Series"},
    {114, "14: 1 - RSK"},
    {115, "15: 1 - Regulier"},
    {116, "16: 2 - Master"},
    {117, "17: Jun. Int.Ser/ EJK U-17"},
    {118, "18: 2 - RSK"},
    {119, "19: 2 - Regulier / NJK O19"},
    {120, "20: 3 - Master"},
    {121, "21: Int U-19"},
    {122, "22: Jun Fut Ser"},
    {123, "23: 3 - RSK"},
    {124, "24: 3 - Regulier / NJK O17"},
    {125, "25: 4 - Master"},
    {126, "26: 4 - RSK"},
    {127, "27: 4 - Regulier / NJK O15"},
    {128, "28: 5 - Master / JM O17"},
    {129, "29: 5 - RSK"},
    {130, "30: 5 - Regulier / NJK O13"},
    {131, "31: 6 - Master"},
    {132, "32: 6 - RSK"},
    {133, "33: 6 - Regulier / RJK O17"},
    {134, "34: 7 - Master / JM O15"},
    {135, "35: 7 - RSK"},
    {136, "36: 7 - Regulier"},
    {137, "37: 8 - Master"},
    {138, "38: 8 - RSK"},
    {139, "39: 8 - Regulier / RJK O15"},
    {140, "40: 9 - Master / JM O13"},
    {141, "41: 9 - RSK"},
    {142, "42: 9 - Regulier"},
    {143, "43: 10 - Regulier / RJK O13"},
    {144, "44: 11 - Regulier / JM O11"},
    {145, "45: 12 - Regulier / RJK O11"},
    {146, "46: 13 - Regulier"},
};

// Codes match the grade number. The vocabulary entry pairs this list with the locked look, so the
// grades are displayed but not chosen there.
constexpr TGradingRow kOrg17[] = {{1, "Grade 1"}, {2, "Grade 2"}, {3, "Grade 3"}, {4, "Grade 4"},
                                  {5, "Grade 5"}, {6, "Grade 6"}, {7, "Grade 7"}};

// Differs from kOrg24 only in the code for "<Automatic>", 1 here and 0 there. Merging the two
// would change the meaning of a code for one of the organisations.
constexpr TGradingRow kOrg18[] = {{1, "<Automatic>"}, {99, "No Ranking"}};
// Used by two vocabulary entries, 24 and 121, so an edit here changes both.
constexpr TGradingRow kOrg24[] = {{0, "<Automatic>"}, {99, "No Ranking"}};

// Code and text carry the same number. The vocabulary entry captions this box "Strength:" instead
// of "Grading:".
constexpr TGradingRow kOrg26[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}};

// For the first twelve rows the level is the code minus 100, for the 2021 rows it is the code
// minus 1000. Level 8 therefore has two codes, 108 and 1008, which must be kept apart.
constexpr TGradingRow kOrg27[] = {
    {101, "Level 1"},          {102, "Level 2"},          {103, "Level 3"},          {104, "Level 4"},
    {105, "Level 5"},          {106, "Level 6"},          {107, "Level 7"},          {108, "Level 8"},
    {109, "Level 9"},          {110, "Level 10"},         {111, "Level 11"},         {112, "Level 12"},
    {1008, "Level 8 - 2021"},  {1009, "Level 9 - 2021"},  {1010, "Level 10 - 2021"}, {1011, "Level 11 - 2021"},
};

// Listed with the usable gradings first, not by code. Rows marked as not in use still give their
// codes a text; without them an event that carries code 2 would find no match.
constexpr TGradingRow kOrg31[] = {{6, "Open"},
                                  {7, "Junior"},
                                  {8, "Master"},
                                  {1, "U12 (Not in use)"},
                                  {2, "U14 (Not in use)"},
                                  {3, "U16 (Not in use)"},
                                  {4, "U18 (Not in use)"}};
// The middle number is the grading a row belongs to: 60 to 64 go with 6 "Open", 70 to 76 with 7
// "Junior". The rows with 0 match no grading code in kOrg31. Texts repeat, so only the code
// identifies a row: "National Series" is 60, 70 or 8. That 8 is a sub-grading code and has nothing
// to do with grading 8 "Master".
constexpr TSubGradingRow kOrg31Sub[] = {
    {60, 6, "National Series"},
    {61, 6, "Signature Series"},
    {62, 6, "Premier Series"},
    {63, 6, "Open Series"},
    {64, 6, "Community Series"},
    {70, 7, "National Series"},
    {71, 7, "Signature Series"},
    {72, 7, "Premier Series"},
    {73, 7, "Junior Series"},
    {74, 7, "Junior Development Series"},
    {75, 7, "Community Series"},
    {76, 7, "Tiers"},
    {8, 0, "National Series"},
    {9, 0, "Signature Series"},
    {10, 0, "Premier Series"},
    {11, 0, "Open Series"},
    {12, 0, "Junior Series"},
    {13, 0, "Junior Development Series"},
    {14, 0, "Community Series"},
};

// Codes run against the stars: up to code 10 the star count is 11 minus the code, so 1 is "10*"
// and 10 is "1*". Code 11 is "A" and has no stars.
constexpr TGradingRow kOrg34[] = {{1, "10*"}, {2, "9*"}, {3, "8*"}, {4, "7*"},  {5, "6*"}, {6, "5*"},
                                  {7, "4*"},  {8, "3*"}, {9, "2*"}, {10, "1*"}, {11, "A"}};

// Ordered by kind of class and not by code: 24 "D" stands directly before 7 "C", and the four
// unused rows come last although their codes are 10, 12, 13 and 14. Sorting by code would break up
// these groups.
constexpr TGradingRow kOrg54[] = {
    {1, "U11"},  {2, "U13"},  {3, "U15"},  {4, "U17"},   {5, "U19"},  {6, "U22 "},
    {24, "D"},   {7, "C"},    {8, "B"},    {9, "A"},     {11, "Elite"}, {15, "V35"},
    {16, "V40"}, {17, "V45"}, {18, "V50"}, {19, "V55"},  {20, "V60"}, {21, "V65"},
    {22, "V70"}, {23, "V75"}, {10, "U19/Elite (Not Used)"}, {12, "SGP/-SM (Not Used)"},
    {13, "U9 (Not Used)"}, {14, "Int. Elite (Not Used)"},
};
// Every row has 0 as its grading, a code kOrg54 does not contain, so the levels are not tied to
// one particular grading. The code equals the level number.
constexpr TSubGradingRow kOrg54Sub[] = {
    {1, 0, "Level 1"},   {2, 0, "Level 2"},   {3, 0, "Level 3"},   {4, 0, "Level 4"},   {5, 0, "Level 5"},
    {6, 0, "Level 6"},   {7, 0, "Level 7"},   {8, 0, "Level 8"},   {9, 0, "Level 9"},   {10, 0, "Level 10 "},
    {11, 0, "Level 11"}, {12, 0, "Level 12"}, {13, 0, "Level 13"}, {14, 0, "Level 14"},
};

// Codes continue across both series: T1 to T6 are 1 to 6, and a C number is the code minus 6, so 8
// is "C2".
constexpr TGradingRow kOrg63[] = {{1, "T1"}, {2, "T2"}, {3, "T3"}, {4, "T4"}, {5, "T5"},
                                  {6, "T6"}, {7, "C1"}, {8, "C2"}, {9, "C3"}};

// Two groups of codes, 1 to 5 and 101 to 112. Trailing spaces are part of the texts and nothing
// here trims them, so a comparison by text has to allow for them; comparing codes avoids that.
// Some letters are not ASCII, which matters when the text is converted.
constexpr TGradingRow kOrg64[] = {
    {1, "Normal"},
    {2, "SM2"},
    {3, "SM1"},
    {4, "Division 1"},
    {5, "Finnish Championships"},
    {101, "SM-kilpailut, juniorit  "},
    {102, "JGP/FJTT  "},
    {103, "Kansalliset kilpailut 9-21 v  "},
    {104, "SM-kilpailut, yleiset  "},
    {105, "FT, Luokkamestaruus  "},
    {106, "A, B, C, D, E-luokat  "},
    {107, "Seuran mestaruuskilpailut  "},
    {108, "Seurakilpailut, yleinen  "},
    {109, "9v Miditour ja Koululaisten mestaruuskilpailut (mini- ja miditennis)"},
    {110, "Alueelliset mini- ja miditenniskilpailut  "},
    {111, "Seurakilpailut, mini&midi  "},
    {112, "Kansainväliset kilpailut"},
};
// Each code is the grading code times ten plus 1 for "Mini" or 2 for "Midi": grading 109 gives
// 1091 and 1092. Other gradings of kOrg64 have no rows here.
constexpr TSubGradingRow kOrg64Sub[] = {{1091, 109, "Mini"}, {1092, 109, "Midi"}, {1101, 110, "Mini"},
                                        {1102, 110, "Midi"}, {1111, 111, "Mini"}, {1112, 111, "Midi"}};

// The tens digit of the short codes marks the series: JTT-3 is 13, J1-3 is 23 and J2-3 is 33. In
// the 1001 to 1017 range the rows are grouped by level, which puts 1016 right after 1002 and 1017
// after 1006. The two special rows, 99 and 98, close the list.
constexpr TGradingRow kOrg69[] = {
    {11, "JTT-1"},
    {12, "JTT-2"},
    {13, "JTT-3"},
    {14, "JTT-4"},
    {21, "J1-1"},
    {22, "J1-2"},
    {23, "J1-3"},
    {24, "J1-4"},
    {25, "J1-5"},
    {26, "J1-6"},
    {27, "J1-7"},
    {28, "J1-8"},
    {31, "J2-1"},
    {32, "J2-2"},
    {33, "J2-3"},
    {1001, "National Level A"},
    {1002, "National Level B"},
    {1016, "National Level C"},
    {1003, "Region Level A1"},
    {1004, "Region Level A2"},
    {1005, "Region Level A3"},
    {1006, "Region Level A4"},
    {1017, "Region Level A5"},
    {1007, "Region Level B"},
    {1008, "Region Level C"},
    {1009, "Region Level D"},
    {1010, "Prefecture Level A1"},
    {1011, "Prefecture Level A2"},
    {1012, "Prefecture Level A3"},
    {1013, "Prefecture Level B"},
    {1014, "Prefecture Level C"},
    {1015, "Prefecture Level D"},
    {99, "No Ranking"},
    {98, "Zero Points"},
};

// Code 0 is a real choice here, "Normal", so it cannot double as a sign for no grading. From 33 to
// 50 the codes form three blocks of six, each falling from 5.0 to 2.5 in steps of 0.5: 3.5 is 36
// for men, 42 for women and 48 for mixed. Unused rows come last, out of code order.
constexpr TGradingRow kOrg72[] = {
    {0, "Normal"},
    {1, "Wheelchair"},
    {2, "National "},
    {3, "Junior Open Series"},
    {4, "Provincial"},
    {5, "4 Star"},
    {6, "3.5 Star"},
    {7, "3 Star"},
    {8, "2 Star"},
    {9, "Rising Stars"},
    {10, "Rookie"},
    {11, "OPEN 1000"},
    {12, "OPEN 350"},
    {13, "OPEN 200"},
    {14, "OPEN 100"},
    {26, "Community"},
    {27, "Recreational"},
    {28, "Club"},
    {33, "Men 5.0 (QVR 20+)"},
    {34, "Men 4.5 (QVR 22+)"},
    {35, "Men 4.0 (QVR 24+)"},
    {36, "Men 3.5 (QVR 26+)"},
    {37, "Men 3.0 (QVR 28+)"},
    {38, "Men 2.5 (QVR 30+)"},
    {39, "Women 5.0 (QVR 20+)"},
    {40, "Women 4.5 (QVR 23+)"},
    {41, "Women 4.0 (QVR 26+)"},
    {42, "Women 3.5 (QVR 28+)"},
    {43, "Women 3.0 (QVR 30+)"},
    {44, "Women 2.5 (QVR 32+)"},
    {45, "Mixed 5.0 (QVR 20+)"},
    {46, "Mixed 4.5 (QVR 22+)"},
    {47, "Mixed 4.0 (QVR 24+)"},
    {48, "Mixed 3.5 (QVR 26+)"},
    {49, "Mixed 3.0 (QVR 28+)"},
    {50, "Mixed 2.5 (QVR 30+)"},
    {51, "Masters Nationals"},
    {52, "Masters Eastern/Western"},
    {53, "Masters Prov Tier 1 & QVF (G4 and above)"},
    {54, "Masters Prov Tier 2 & QVF G5"},
    {55, "Masters Prov Tier 3"},
    {29, "International (Not in use)"},
    {30, "Regional (Not in use)"},
    {31, "District (Not in use)"},
    {32, "Local (Not in use)"},
};

// Codes begin at 12 and skip 21, so a row's place in the list says nothing about its code.
constexpr TGradingRow kOrg99[] = {{12, "Sommartour"},
                                  {13, "Vintertour"},
                                  {14, "SM"},
                                  {15, "Riksklass"},
                                  {16, "Next Generation Cup"},
                                  {17, "RM"},
                                  {18, "Nationell/Regional klass"},
                                  {19, "SO Tour"},
                                  {20, "Rullstolsklass"},
                                  {22, "Lagtävlingsklass"},
                                  {23, "Paratennis"}};
// All rows have grading 0, which kOrg99 does not contain, so they are not bound to one grading.
// The number at the start of each text repeats the code.
constexpr TSubGradingRow kOrg99Sub[] = {{1, 0, "1 - Internationell"},
                                        {2, 0, "2 - Riks"},
                                        {3, 0, "3 - Nationell/Regional"},
                                        {4, 0, "4 - Barn/Ungdom/Motion"},
                                        {5, 0, "5 - Rullstol"}};

// Codes have gaps, for example no 4, and the sub-grading tables below refer to them. Changing a
// code here means changing the middle number of its rows in kOrg104Sub and the second number in
// kOrg104Sub2.
constexpr TGradingRow kOrg104[] = {{1, "Open toernooi"},
                                   {2, "Junioren Tour"},
                                   {3, "Nationaal Ranglijsttoernooi"},
                                   {5, "Minitennistoernooi"},
                                   {6, "Clubkampioenschap"},
                                   {7, "Speciaal evenement"},
                                   {8, "Rolstoeltennis Ranglijsttoernooi"},
                                   {9, "Senioren Ranglijsttoernooi"},
                                   {10, "Internationaal in NL"},
                                   {11, "Open dagtoernooi"},
                                   {14, "Padel toernooi"},
                                   {15, "Padel competitie"},
                                   {17, "Beach Tennis"}};
// Read the grading from the middle number, never from the code itself: 305 belongs to 3, but 405
// "WJC" belongs to 2 and 1201 to 14. Texts such as "*" or "Tenniskids Rood" occur under several
// gradings, so a text alone does not identify a row.
constexpr TSubGradingRow kOrg104Sub[] = {
    {105, 1, "Rating onderdeel"},
    {106, 1, "Telt niet mee voor rating"},
    {110, 1, "Tenniskids Rood"},
    {111, 1, "Tenniskids Oranje"},
    {112, 1, "Tenniskids Groen"},
    {205, 2, "NJK"},
    {210, 2, "NOJK"},
    {215, 2, "Goud"},
    {220, 2, "Zilver"},
    {225, 2, "Brons"},
    {230, 2, "*"},
    {305, 3, "NK"},
    {310, 3, "*****"},
    {315, 3, "****"},
    {320, 3, "***"},
    {325, 3, "**"},
    {330, 3, "*"},
    {405, 2, "WJC"},
    {605, 6, "Rating onderdeel"},
    {810, 8, "****"},
    {815, 8, "***"},
    {820, 8, "**"},
    {825, 8, "*"},
    {905, 9, "***"},
    {910, 9, "**"},
    {915, 9, "*"},
    {1001, 13, "Tenniskids Rood"},
    {1002, 13, "Tenniskids Oranje"},
    {1003, 13, "Tenniskids Groen"},
    {1101, 11, "Rating onderdeel"},
    {1102, 11, "Telt niet mee voor rating"},
    {1103, 11, "Tenniskids Rood"},
    {1104, 11, "Tenniskids Oranje"},
    {1105, 11, "Tenniskids Groen"},
    {1201, 14, "NK Padel"},
    {1202, 14, "Padel 500"},
    {1203, 14, "Padel 250"},
    {1204, 14, "Padel 100"},
    {1205, 14, "Padel Promotie"},
    {1206, 14, "Speelsterkte"},
    {1207, 14, "Niet voor ranglijst/rating"},
    {1208, 14, "Jeugd"},
    {1301, 17, "NK Beachtennis"},
    {1302, 17, "Ranglijst"},
    {1303, 17, "Recreatie hoog"},
    {1304, 17, "Recreatie"},
};
// The second and third numbers name the grading and sub-grading a row depends on: 510 needs
// grading 14 with sub-grading 1203, "Padel 250", and 550 needs 14 with 1204. Rows 10 to 50 name
// only grading 8; their 0 matches no code in kOrg104Sub.
constexpr TSubGrading2Row kOrg104Sub2[] = {
    {10, 8, 0, "MD"},
    {20, 8, 0, "SD"},
    {30, 8, 0, "BD"},
    {40, 8, 0, "CD"},
    {50, 8, 0, "DD"},
    {410, 2, 405, "1e A-circuit"},
    {415, 2, 405, "2e A-circuit"},
    {420, 2, 405, "1e B-circuit"},
    {425, 2, 405, "2e B-circuit"},
    {430, 2, 405, "Masters"},
    {435, 2, 405, "NVT"},
    {510, 14, 1203, "Padel 250 A"},
    {520, 14, 1203, "Padel 250 B"},
    {530, 14, 1203, "Padel 250 C"},
    {540, 14, 1203, "Padel 250 D"},
    {550, 14, 1204, "Padel 100 A"},
    {560, 14, 1204, "Padel 100 B"},
    {570, 14, 1204, "Padel 100 C"},
    {580, 14, 1204, "Padel 100 D"},
};
// Two rows repeated from kOrg104 with the same codes and texts. They are a separate copy, so a
// change to 6 or 14 there has to be made here too.
constexpr TGradingRow kClubChampionship[] = {{6, "Clubkampioenschap"}, {14, "Padel toernooi"}};

// Within the LTF rows a higher code can mean a lower number: 25 is "LTF-350" and 40 is "LTF-150".
// The row for no grading is 999 here, not the 99 some other organisations use.
constexpr TGradingRow kOrg106[] = {{1, "Gold"},      {2, "Silver"},     {3, "Bronze"},      {11, "White"},
                                   {12, "DEV.B"},    {13, "DEV.C"},     {20, "LTF-CUP"},    {25, "LTF-350"},
                                   {30, "LTF-300"},  {35, "LTF-250"},   {40, "LTF-150"},    {50, "LTF-Green"},
                                   {55, "LTF-Orange"}, {999, "No Grading"}};

// A combined row stands before its separate parts: 10 covers A to D, followed by 11 to 14, and 20
// covers three age groups, followed by 21 to 23 from U17 down to U13. "<Automatic>" is 0 as in
// kOrg24, but "No Ranking" is 999 instead of 99.
constexpr TGradingRow kOrg129[] = {{0, "<Automatic>"},
                                   {1, "Senior Landesmeeschterschaft"},
                                   {2, "Junior Landesmeeschterschaft"},
                                   {10, "Masters Luxembourg A/B/C/D"},
                                   {11, "Masters Luxembourg A"},
                                   {12, "Masters Luxembourg B"},
                                   {13, "Masters Luxembourg C"},
                                   {14, "Masters Luxembourg D"},
                                   {20, "Luxembourg Grand Prix (U13/U15/U17)"},
                                   {21, "U17 Luxembourg Grand Prix"},
                                   {22, "U15 Luxembourg Grand Prix niv 3"},
                                   {23, "U13 Luxembourg Grand Prix niv 3"},
                                   {999, "No Ranking"}};

// Only grading 2 has sub-gradings, listed in the next table.
constexpr TGradingRow kOrg130[] = {{1, "National Championships"},
                                   {2, "National Competitions"},
                                   {3, "Club Tournaments"},
                                   {4, "Zonal Competitions"},
                                   {99, "No Ranking"}};
// Codes start at 5 and so do not overlap gradings 1 to 4, but they are still a separate set of
// codes from kOrg130.
constexpr TSubGradingRow kOrg130Sub[] = {{5, 2, "Main"}, {6, 2, "Secondary"}, {7, 2, "Unique"}};

// Each of these five gradings has its own group of rows in kOrg134Sub.
constexpr TGradingRow kOrg134[] = {
    {1, "Pro"}, {2, "Junior"}, {3, "Senior"}, {4, "Beach Pro"}, {5, "Beach Junior U14"}};
// Codes run on from 1 to 23 across all gradings instead of restarting, so a code is enough to tell
// equal texts apart: "LR-1" is 1 under "Pro", 6 under "Junior", 14 under "Beach Pro" and 19 under
// "Beach Junior U14".
constexpr TSubGradingRow kOrg134Sub[] = {
    {1, 1, "LR-1"},  {2, 1, "LR-Masters"},  {3, 1, "LR-2"},  {4, 1, "LR-3"},  {5, 1, "LR-4"},
    {6, 2, "LR-1"},  {7, 2, "LR-Masters"},  {8, 2, "LR-2"},  {9, 2, "LR-3"},  {10, 2, "LR-4"},
    {11, 3, "QVF-3"}, {12, 3, "LR-A"},      {13, 3, "LR-B"},
    {14, 4, "LR-1"}, {15, 4, "LR-Masters"}, {16, 4, "LR-2"}, {17, 4, "LR-3"}, {18, 4, "LR-4"},
    {19, 5, "LR-1"}, {20, 5, "LR-Masters"}, {21, 5, "LR-2"}, {22, 5, "LR-3"}, {23, 5, "LR-4"},
};
// Both parent numbers are 0, and neither kOrg134 nor kOrg134Sub has such a code, so the draw types
// do not depend on the choices in the first two boxes.
constexpr TSubGrading2Row kOrg134Sub2[] = {{1, 0, 0, "R1 - No match for third place"},
                                           {2, 0, 0, "R2 - Match for third place"},
                                           {3, 0, 0, "R3 - Two losses"}};

// Code 2 is not used. The club rows are gradings of their own: "Category B" is 3 and "Club B" is
// 6.
constexpr TGradingRow kOrg138[] = {{1, "Open"},      {3, "Category B"}, {4, "Category C"},
                                   {5, "Club Open"}, {6, "Club B"},     {7, "Club C"},
                                   {8, "Club D"},    {9, "Club Masters"}};
// The first three rows of kOrg138 with the same codes, kept as its own list because organisation
// 145 has no club rows.
constexpr TGradingRow kOrg145[] = {{1, "Open"}, {3, "Category B"}, {4, "Category C"}};

// A flat list without sub-gradings; age group and gender share one set of codes, so an event can
// carry only one of them.
constexpr TGradingRow kOrg140[] = {{1, "Adult"}, {2, "Junior"}, {3, "Open"},
                                   {4, "Mens"},  {5, "Womens"}, {6, "Mixed"}};

// Sorted by organisation.
const TGradingVocabulary kVocabularies[] = {
    {1, kEnabled, kHidden, kHidden, kOrg1, {}, {}},
    {2, kGradingEnabled, kHidden, kHidden, kOrg2, {}, {}},
    {17, kDisabled, kHidden, kHidden, kOrg17, {}, {}},
    {18, kGradingEnabled, kHidden, kHidden, kOrg18, {}, {}},
    {24, kGradingEnabled, kHidden, kHidden, kOrg24, {}, {}},
    {26, {true, true, "Strength:"}, kEnabled, kHidden, kOrg26, {}, {}},
    {27, kEnabled, kHidden, kHidden, kOrg27, {}, {}},
    {31, {true, false, "Category:"}, kDisabled, kHidden, kOrg31, kOrg31Sub, {}},
    {34, kGradingEnabled, kHidden, kHidden, kOrg34, {}, {}},
    {54, kGradingEnabled, {true, true, "Sub-Grading:"}, kHidden, kOrg54, kOrg54Sub, {}},
    {63, kEnabled, kHidden, kHidden, kOrg63, {}, {}},
    {64, kEnabled, {true, true, "SubGrading:"}, kHidden, kOrg64, kOrg64Sub, {}},
    {69, kEnabled, kHidden, kHidden, kOrg69, {}, {}},
    {72, kEnabled, kHidden, kHidden, kOrg72, {}, {}},
    {99, kEnabled, kEnabled, kHidden, kOrg99, kOrg99Sub, {}},
    {104, {true, false, "Type:"}, {true, false, "Zwaarte:"}, {true, false, "Onderdeel:"}, kOrg104, kOrg104Sub,
     kOrg104Sub2},
    {106, kGradingEnabled, kHidden, kHidden, kOrg106, {}, {}},
    {121, kGradingEnabled, kHidden, kHidden, kOrg24, {}, {}},
    {129, kGradingEnabled, kHidden, kHidden, kOrg129, {}, {}},
    {130, kGradingEnabled, {true, true, "Sub-Grading:"}, kHidden, kOrg130, kOrg130Sub, {}},
    {134, kEnabled, {true, true, "Category:"}, {true, true, "Drawtype:"}, kOrg134, kOrg134Sub, kOrg134Sub2},
    {138, kEnabled, kHidden, kHidden, kOrg138, {}, {}},
    {140, kGradingEnabled, kHidden, kHidden, kOrg140, {}, {}},
    {145, kEnabled, kHidden, kHidden, kOrg145, {}, {}},
};

} // namespace

// Returns a pointer into the static table, valid for the life of the program, or nullptr for an
// organisation without a vocabulary, so callers have to check. For example, 121 gives the entry
// that shares kOrg24, while 3 gives nullptr.
const TGradingVocabulary* FindGradingVocabulary(int organization)
{
    // A linear search that takes the first match, so each organisation may appear only once; a
    // second entry would never be found. It does not rely on the table being sorted.
    const auto* found = std::find_if(std::begin(kVocabularies), std::end(kVocabularies),
                                     [organization](const TGradingVocabulary& v) { return v.Organization == organization; });
    // The end position is turned into nullptr so that no caller gets a pointer past the last
    // entry.
    return found == std::end(kVocabularies) ? nullptr : found;
}

// Gives the whole table in its sorted order for callers that go through all organisations. The
// span only views the static array and copies nothing.
std::span<const TGradingVocabulary> GradingVocabularies()
{
    return kVocabularies;
}

// The only way to reach this list, since no vocabulary entry refers to it and
// FindGradingVocabulary cannot return it.
std::span<const TGradingRow> ClubChampionshipGradings()
{
    return kClubChampionship;
}
