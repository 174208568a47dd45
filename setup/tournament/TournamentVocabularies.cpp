/*
 * Supplies the numbered choices for tournament types, gradings and points systems as lists of
 * value and text. Types and gradings lie in constant tables, which a shared helper copies in table
 * order into a fresh list; for types, an index first leads from the organisation to its table.
 * Points systems are instead filtered on each call by organisation or sport. A type number has
 * meaning only together with its organisation: 501 is "National" in one table and "Australian Pro
 * Tour" in another. No state is kept between calls, and an organisation without a table gets an
 * empty list of types.
 */
#include "setup/tournament/TournamentVocabularies.h"

#include "model/core/ModelTypes.h"

#include <iterator>

namespace {
// A plain number and a pointer to a literal, so the tables can be constant data and no QString has
// to be constructed at start-up. Items makes the strings when a list is asked for.
struct TVocabularyEntry {
    // Unique within its table but not across tables, and independent of the position: in kTypes24
    // the value 1 stands at index 8.
    int Value;
    const char* Text; // UTF-8
};

// Tournament types of the organisations that have them, in the order the list shows them.
const TVocabularyEntry kTypes1_104[] = {{0, "Club Tournament"}, {1, "KNLTB Tournament"}};
// Here 0 is "<None>", while in kTypes1_104 above it is "Club Tournament". Code that handles types
// of several organisations therefore cannot take 0 to mean that no type was chosen.
const TVocabularyEntry kTypes3[] = {{0, "<None>"}, {301, "SBN ranglijst toernooi"}, {302, "Club toernooi"}};
// The numbers do not follow the list: 510 stands third and 512 between 503 and 504. Sorting by
// value would move "P/T Championship" from third place to eighth.
const TVocabularyEntry kTypes5[] = {{0, "<None>"},        {501, "National"},     {510, "P/T Championship"},
                                    {502, "P/T A"},       {503, "P/T B"},        {512, "P/T C"},
                                    {504, "Regional"},    {505, "Local"},        {509, "Pilote Project"},
                                    {511, "P/T Masters"}, {513, "International"}};
// The values come in groups with gaps, such as from 17 to 101 and from 109 to 111, so a value
// cannot serve as an index into the table. The text of 163 ends in two blanks, which Items passes
// on untrimmed; compare values rather than texts.
const TVocabularyEntry kTypes16[] = {{0, "<None>"},
                                     {1, "Grade 1 O19"},
                                     {2, "Grade 2 - Level 1, Level 2 O19"},
                                     {3, "Grade 2 - Level 3 O19"},
                                     {4, "Grade 2 - Level 4 O19"},
                                     {5, "Grade 2 - Level 5 O19"},
                                     {6, "Grade 2 - Level 6 O19"},
                                     {7, "JWM / Olympische Jugendspiele"},
                                     {8, "Grade 3 - International Challenge"},
                                     {9, "Grade 3 - International Series"},
                                     {10, "Jugend-EM"},
                                     {11, "Junior International Grand Prix"},
                                     {12, "DM O19"},
                                     {13, "Grade 3 - Future Series"},
                                     {14, "Junior International Challenge"},
                                     {15, "A-RLT O19"},
                                     {16, "Junior International Series"},
                                     {17, "Junior Future Series"},
                                     {101, "A-RLT"},
                                     {102, "B-RLT"},
                                     {103, "C1-RLT"},
                                     {104, "C2-RLT"},
                                     {105, "D1-RLT"},
                                     {106, "D2-RLT"},
                                     {107, "E-RLT"},
                                     {108, "C3-RLT"},
                                     {109, "D3-RLT"},
                                     {111, "C1-LM"},
                                     {112, "C2-LM"},
                                     {113, "C3-LM"},
                                     {121, "D1-BM"},
                                     {122, "D2-BM"},
                                     {123, "D3-BM"},
                                     {131, "B-GM"},
                                     {141, "E-KM"},
                                     {151, "A-DM"},
                                     {161, "GER Masters Finale U11"},
                                     {162, "Intern. Setzplatzturnier U15 EM"},
                                     {163, "U15 EM  "},
                                     {164, "BEC U17 Circuit"},
                                     {165, "U17 EM"},
                                     {166, "GER Masters Finale U09"},
                                     {167, "B-GM O19"}};
// There is no "<None>" in this table: 0 is "Club Tournament", as it is for organisations 1 and
// 104. The numbers jump from 2 to 18 and from 26 to 33.
const TVocabularyEntry kTypes17[] = {{0, "Club Tournament"},
                                     {2, "LTA Tournament"},
                                     {18, "British Tour"},
                                     {19, "National Tour"},
                                     {20, "Seniors"},
                                     {21, "WRT"},
                                     {22, "Padel"},
                                     {23, "Matchplay"},
                                     {24, "Weeklong"},
                                     {25, "Disability"},
                                     {26, "One day tournament"},
                                     {33, "LTA Youth Matchplay"}};
// Here and in a number of other tables the value is the organisation times 100 plus a counter: 18
// * 100 + 1 = 1801. That keeps such tables apart from each other, but nothing in the code computes
// or checks it, and kTypes24 and kTypes129, among others, do not follow it.
const TVocabularyEntry kTypes18[] = {{0, "<None>"},
                                     {1801, "National Championships"},
                                     {1802, "National School and Tertiary Events"},
                                     {1803, "National Masters Events"},
                                     {1804, "North Island Championships"},
                                     {1805, "Group A"},
                                     {1806, "Group B1"},
                                     {1807, "South Island Championships"},
                                     {1808, "Group B"},
                                     {1809, "Unsanctioned Region Events"},
                                     {1810, "Unsanctioned Association Events"},
                                     {1811, "Unsanctioned Club Events"},
                                     {1812, "Unsanctioned Other Events"}};
const TVocabularyEntry kTypes20[] = {{0, "<None>"}, {2001, "National"}, {2002, "Provincial"}, {2003, "Sanction"}};
const TVocabularyEntry kTypes21[] = {{0, "<None>"}, {2101, "Junior"}, {2102, "Senior"}, {2103, "Veteran"}};
// The order of the rows is not that of the numbers: "BWF Events" has the value 1 but follows 25.
// Values also recur elsewhere, as 18 is "British Tour" in kTypes17. The dash in the "Grade 1"
// texts is not ASCII, so this source has to stay stored as UTF-8 for Items to decode it.
const TVocabularyEntry kTypes24[] = {{0, "<None>"},
                                     {18, "Grade 1 – Individual Tournaments"},
                                     {20, "BWF WT Finals"},
                                     {21, "BWF WT Super 1000"},
                                     {22, "BWF WT Super 750"},
                                     {23, "BWF WT Super 500"},
                                     {24, "BWF WT Super 300"},
                                     {25, "BWF T Super 100"},
                                     {1, "BWF Events"},
                                     {32, "World Superseries Finals"},
                                     {8, "World Superseries Premier"},
                                     {2, "World Superseries"},
                                     {3, "Grand Prix Gold"},
                                     {4, "Grand Prix"},
                                     {5, "International Challenge"},
                                     {6, "International Series"},
                                     {7, "Future Series"},
                                     {14, "Continental Individual Championships"},
                                     {30, "Grade 1 – Individual Senior Tournaments"},
                                     {29, "Grade 1 – Individual Junior Tournaments"},
                                     {10, "Continental Junior Individual Championships"},
                                     {11, "Junior International Grand Prix"},
                                     {12, "Junior International Challenge"},
                                     {9, "Junior International Series"},
                                     {13, "Junior Future Series"},
                                     {26, "Upgraded Junior Future Series"},
                                     {27, "Continental Individual Games"},
                                     {33, "Multi-Sport Games - Individual Tournaments"},
                                     {35, "Unsanctioned"},
                                     {99, "Other"}};
// "Other" has 2799, which leaves 2710 to 2798 free: an entry added with the next number can go
// before it, and "Other" remains last both in the list and by value.
const TVocabularyEntry kTypes27[] = {{0, "<None>"},
                                     {2701, "Championship"},
                                     {2702, "Elite tournament"},
                                     {2703, "Star tournament"},
                                     {2704, "Senior elite tournament"},
                                     {2705, "Junior elite tournament"},
                                     {2706, "National"},
                                     {2707, "National junior"},
                                     {2708, "Team competition"},
                                     {2709, "Hobby tournament"},
                                     {2799, "Other"}};
// This table has no entry for 0; it starts with "Junior", 514. A lookup of 0 finds nothing here,
// so a caller that uses 0 as its default must be prepared for that. Several numbers also occur in
// kTypes5 with another meaning: 504 is "QVF Talvery Tour Junior" here and "Regional" there.
const TVocabularyEntry kTypes31[] = {{514, "Junior"},
                                     {515, "Open"},
                                     {501, "Australian Pro Tour"},
                                     {519, "Open/Junior"},
                                     {504, "QVF Talvery Tour Junior"},
                                     {510, "Seniors"},
                                     {511, "Wheelchair"},
                                     {516, "Blind & Low Vision"},
                                     {517, "Deaf & Hard of Hearing"},
                                     {518, "Intellectual Disability or Autism"},
                                     {507, "Coloured Ball Comp"},
                                     {513, "Super 10s"},
                                     {509, "Club Championship"},
                                     {512, "Other"}};
// The values 201 to 203 are not built from the organisation number 34, so the organisation cannot
// be worked out from a type number.
const TVocabularyEntry kTypes34[] = {{0, "<None>"}, {201, "Nacional"}, {202, "Territorial"}, {203, "Escolares"}};
// "Tier 4", 4212, directly follows "Bronze", 4209, and comes before 4210 and 4211. The place in
// the list is set by the row, so moving a row changes the display but not what a stored number
// means.
const TVocabularyEntry kTypes42[] = {
    {0, "<None>"},    {4204, "Other"},  {4205, "International"}, {4206, "English Nationals"}, {4207, "Gold"},
    {4208, "Silver"}, {4209, "Bronze"}, {4212, "Tier 4"},        {4210, "Even Age Group"},    {4211, "Parabadminton"}};
// 4806 to 4808 have no entry. A search for one of them in this list finds nothing, so a caller has
// to decide what to show for such a number.
const TVocabularyEntry kTypes48[] = {{0, "<None>"},
                                     {4801, "Elite Tournament"},
                                     {4802, "National Tournament"},
                                     {4803, "Regional Tournament"},
                                     {4804, "Club Tournament"},
                                     {4805, "Padel Tournament"},
                                     {4809, "Kids Tournament"}};
// 6402 and 6403 are absent in the same way as 4806 to 4808 above.
const TVocabularyEntry kTypes64[] = {{0, "<None>"}, {6401, "Official tournament"}, {6404, "Club tournament"}};
// The leading "1." to "5." are part of the texts and agree with the last digit of the value, 6903
// with "3.", so inserting a row means renumbering the texts by hand. The Japanese words depend on
// the UTF-8 decoding in Items; read as Latin-1 they would come out garbled.
const TVocabularyEntry kTypes69[] = {{0, "<None>"},
                                     {6901, "1. Tournament requiring a paid membership"},
                                     {6902, "2. Tournament anyone can enter"},
                                     {6903, "3. Tournament putting particular conditions to enter"},
                                     {6904, "4. Tournament requiring 一般選手登録(adult membership)"},
                                     {6905, "5. Tournament requiring ジュニア選手登録(junior membership)"}};
// 7299 is "Wheelchair", whereas 2799 and 9799 are "Other" in their tables: the ending 99 has no
// common meaning that code could rely on.
const TVocabularyEntry kTypes72[] = {{0, "<None>"},          {7201, "National"},  {7202, "Provincial"},
                                     {7203, "Regional"},     {7204, "Community"}, {7205, "Club"},
                                     {7206, "Recreational"}, {7207, "Rookie"},    {7299, "Wheelchair"}};
const TVocabularyEntry kTypes91[] = {{0, "<None>"},
                                     {9101, "Clubkampioenschappen"},
                                     {9102, "Onderling, lokaal, toernooi"},
                                     {9103, "Regionaal toernooi"},
                                     {9104, "Districtstoernooi"},
                                     {9105, "Nationaal toernooi"},
                                     {9106, "Internationaal toernooi"},
                                     {9107, "Districtskampioenschappen"},
                                     {9108, "Nationaal Kwalificatie Toernooi"},
                                     {9109, "Bondskampioenschappen"},
                                     {9110, "Nationale kampioenschappen"},
                                     {9111, "Nederlandse kampioenschappen"},
                                     {9112, "Europese kampioenschappen"},
                                     {9113, "Wereldkampioenschappen"},
                                     {9114, "Trainingsstage"}};
// Holds the same fourteen texts as kTypes91 with other endings. The first six agree, but
// "Trainingsstage" is 9307 here and 9114 there, which shifts the rest. Adding 200 therefore does
// not convert a number: 9107 is "Districtskampioenschappen", while 9307 is "Trainingsstage".
const TVocabularyEntry kTypes93[] = {{0, "<None>"},
                                     {9301, "Clubkampioenschappen"},
                                     {9302, "Onderling, lokaal, toernooi"},
                                     {9303, "Regionaal toernooi"},
                                     {9304, "Districtstoernooi"},
                                     {9305, "Nationaal toernooi"},
                                     {9306, "Internationaal toernooi"},
                                     {9307, "Trainingsstage"},
                                     {9308, "Districtskampioenschappen"},
                                     {9309, "Nationaal Kwalificatie Toernooi"},
                                     {9310, "Bondskampioenschappen"},
                                     {9311, "Nationale kampioenschappen"},
                                     {9312, "Nederlandse kampioenschappen"},
                                     {9313, "Europese kampioenschappen"},
                                     {9314, "Wereldkampioenschappen"}};
const TVocabularyEntry kTypes96[] = {{0, "<None>"},        {9601, "Lastetennis"}, {9602, "Noorteliiga"},
                                     {9603, "Noorte GP"},  {9604, "Liigatennis"}, {9605, "Eesti GP"},
                                     {9606, "Rannatennis"}};
// 9708 stands between 9704 and 9705. An entry can thus be put anywhere in the list under a free
// number, without renumbering the others, whose numbers files may already hold.
const TVocabularyEntry kTypes97[] = {{0, "<None>"},
                                     {9701, "RT - Ranking Turnier"},
                                     {9702, "RT & NL - Ranking und Nicht Lizenziert Turnier"},
                                     {9703, "NL - Nicht Lizenziert Turnier"},
                                     {9704, "RTJ - Ranking Turnier Junioren"},
                                     {9708, "CJ - SSM"},
                                     {9705, "SwissKids"},
                                     {9706, "Wheelchair"},
                                     {9707, "Club"},
                                     {9709, "BSJS"},
                                     {9710, "AirBadminton"},
                                     {9799, "Other"}};
const TVocabularyEntry kTypes98[] = {{0, "<None>"}, {9801, "DTF turneringer"}, {9802, "Klubturneringer"}};
// "Training" has the lowest number after 0, 10802, and yet stands last. With a three-digit
// organisation the values grow to five digits: 108 * 100 + 2 = 10802.
const TVocabularyEntry kTypes108[] = {{0, "<None>"},
                                      {10803, "International Tournament"},
                                      {10804, "National Tournament"},
                                      {10805, "Regional Tournament"},
                                      {10806, "District Tournament"},
                                      {10807, "Local Tournament"},
                                      {10808, "Club Tournament"},
                                      {10809, "Recreational Tournament"},
                                      {10802, "Training"}};
// The first entry after "<None>" is 12103, not the lowest number. Code that wants the default at
// the top of the list has to take the first row, not the smallest value.
const TVocabularyEntry kTypes121[] = {{0, "<None>"},
                                      {12103, "Para World Championships"},
                                      {12105, "Paralympic Games"},
                                      {12101, "Para International"},
                                      {12106, "Para Int. Level 1"},
                                      {12107, "Para Int. Level 2"},
                                      {12108, "Para Int. Level 3"},
                                      {12102, "Para Cont. Ind. Championships"},
                                      {12104, "Para Cont. Multi-Sport Games"},
                                      {12199, "Other Para Badminton Championships"}};
const TVocabularyEntry kTypes122[] = {{0, "<None>"},
                                      {12201, "Nationals Grade 1 (NG1)"},
                                      {12202, "Regionals Grade 2 (RG2)"},
                                      {12203, "Open"},
                                      {12204, "Open by level"}};
// Two texts begin with "2nd Category"; 12704 and 12705 tell them apart, where a search on the
// start of the text could hit the wrong one.
const TVocabularyEntry kTypes127[] = {{0, "<None>"},
                                      {12701, "National Championship"},
                                      {12702, "TOP 8"},
                                      {12703, "1st Category"},
                                      {12704, "2nd Category"},
                                      {12705, "2nd Category (NRT)"},
                                      {12706, "3rd Category (NNRT)"},
                                      {12707, "Non-ranking Tournament"},
                                      {12708, "Club tournament"}};
// The point in "1.000 points" is a fixed part of the text. It does not follow the separators in
// FormatSettings, as the fee texts in the settings dialog do.
const TVocabularyEntry kTypes128[] = {{0, "<None>"},
                                      {12801, "World and Continental Championships"},
                                      {12802, "Masters"},
                                      {12803, "World Series (1.000 points)"},
                                      {12804, "World Series (500 points)"},
                                      {12805, "FUN series"},
                                      {12806, "International series"},
                                      {12807, "National series"}};
// The values 1 to 6 occur again in kTypes131 with other texts: 4 is "National Youth Tournament"
// here and "National 3T Rank" there. A stored number read under the other organisation gives a
// different type without any error.
const TVocabularyEntry kTypes129[] = {{0, "<None>"},
                                      {1, "International tournament"},
                                      {2, "National Seniors tournament"},
                                      {3, "National Veterans Tournament"},
                                      {4, "National Youth Tournament"},
                                      {5, "Official tournament"},
                                      {6, "Recreational tournament"}};
const TVocabularyEntry kTypes131[] = {
    {0, "<None>"},           {1, "National A Rank"},  {2, "National 1 Rank"},   {3, "National 2 Rank"},
    {4, "National 3T Rank"}, {5, "National 3Z Rank"}, {6, "National 3ZM Rank"}, {7, "Regional 1 Rank"},
    {8, "Regional 2 Rank"},  {9, "Regional 3 Rank"}};
// The texts differ by their prefix alone in many rows: "LR-1" occurs with P, J, BP and BJ, as
// 13401, 13406, 13414 and 13419. The prefix must be kept when a text is shown or shortened.
const TVocabularyEntry kTypes134[] = {{0, "<None>"},
                                      {13401, "P LR-1"},
                                      {13402, "P LR-Masters"},
                                      {13403, "P LR-2"},
                                      {13404, "P LR-3"},
                                      {13405, "P LR-4"},
                                      {13406, "J LR-1"},
                                      {13407, "J LR-Masters"},
                                      {13408, "J LR-2"},
                                      {13409, "J LR-3"},
                                      {13410, "J LR-4"},
                                      {13411, "S QVF-3"},
                                      {13412, "S LR-A"},
                                      {13413, "S LR-B"},
                                      {13414, "BP LR-1"},
                                      {13415, "BP LR-Masters"},
                                      {13416, "BP LR-2"},
                                      {13417, "BP LR-3"},
                                      {13418, "BP LR-4"},
                                      {13419, "BJ LR-1"},
                                      {13420, "BJ LR-Masters"},
                                      {13421, "BJ LR-2"},
                                      {13422, "BJ LR-3"},
                                      {13423, "BJ LR-4"}};
// Like kTypes31, this table has no entry for 0 and no "<None>", so a tournament without a type
// cannot be shown as such by this list.
const TVocabularyEntry kTypes141[] = {{14101, "National"}, {14102, "Regional"}, {14103, "QVF"}};
const TVocabularyEntry kTypes142[] = {{0, "<None>"}, {14201, "Official"}, {14202, "Social"}};
// The number in the text is not the value and runs against it: "P1000" is 14401 and "P20" is
// 14407. Sorting by value therefore gives the P entries from high to low.
const TVocabularyEntry kTypes144[] = {{0, "<None>"},   {14401, "P1000"}, {14402, "P500"},
                                      {14403, "P300"}, {14404, "P200"},  {14405, "P100"},
                                      {14406, "P50"},  {14407, "P20"},   {14408, "Fun tournament"}};

// Leads from an organisation to its table. A new table needs a row here as well, or
// TournamentTypeList does not find it. Organisations 1 and 104 share one table, so a change to
// kTypes1_104 reaches both. No organisation has two rows; with a second one the search would still
// stop at the first.
const struct {
    int Organization;
    const TVocabularyEntry* Entries;
    // Has to belong to the same table as Entries. The pointer no longer knows the length of the
    // array, and Items reads as many entries as it is told, so too large a count would run past
    // the end. std::size takes the length from the array itself, so adding an entry to a table
    // needs no change here.
    size_t Count;
} kTournamentTypes[] = {
    {1, kTypes1_104, std::size(kTypes1_104)}, {104, kTypes1_104, std::size(kTypes1_104)},
    {3, kTypes3, std::size(kTypes3)},         {5, kTypes5, std::size(kTypes5)},
    {16, kTypes16, std::size(kTypes16)},      {17, kTypes17, std::size(kTypes17)},
    {18, kTypes18, std::size(kTypes18)},      {20, kTypes20, std::size(kTypes20)},
    {21, kTypes21, std::size(kTypes21)},      {24, kTypes24, std::size(kTypes24)},
    {27, kTypes27, std::size(kTypes27)},      {31, kTypes31, std::size(kTypes31)},
    {34, kTypes34, std::size(kTypes34)},      {42, kTypes42, std::size(kTypes42)},
    {48, kTypes48, std::size(kTypes48)},      {64, kTypes64, std::size(kTypes64)},
    {69, kTypes69, std::size(kTypes69)},      {72, kTypes72, std::size(kTypes72)},
    {91, kTypes91, std::size(kTypes91)},      {93, kTypes93, std::size(kTypes93)},
    {96, kTypes96, std::size(kTypes96)},      {97, kTypes97, std::size(kTypes97)},
    {98, kTypes98, std::size(kTypes98)},      {108, kTypes108, std::size(kTypes108)},
    {121, kTypes121, std::size(kTypes121)},   {122, kTypes122, std::size(kTypes122)},
    {127, kTypes127, std::size(kTypes127)},   {128, kTypes128, std::size(kTypes128)},
    {129, kTypes129, std::size(kTypes129)},   {131, kTypes131, std::size(kTypes131)},
    {134, kTypes134, std::size(kTypes134)},   {141, kTypes141, std::size(kTypes141)},
    {142, kTypes142, std::size(kTypes142)},   {144, kTypes144, std::size(kTypes144)},
};

// Value and text are the same digit except for 0, which is also the grading that LoadSettings
// assumes for a file without one.
const TVocabularyEntry kGradings[] = {{0, "<None>"}, {1, "1"}, {2, "2"}, {3, "3"},
                                      {4, "4"},      {5, "5"}, {6, "6"}, {7, "7"}};

// Keeps the order of the table and converts each text from UTF-8, which the dashes and Japanese
// words above require. The count must not exceed the length of the array; a count of 0 gives an
// empty list.
QList<TVocabularyItem> Items(const TVocabularyEntry* entries, size_t count)
{
    QList<TVocabularyItem> items;
    for (size_t i = 0; i < count; ++i)
        items.append({entries[i].Value, QString::fromUtf8(entries[i].Text)});
    return items;
}
} // namespace

// Searches the index row by row, which is quick enough for a few dozen rows and lets them stand in
// any order: 104 matches the second row and gets "Club Tournament" and "KNLTB Tournament".
QList<TVocabularyItem> TournamentTypeList(int organization)
{
    for (const auto& types : kTournamentTypes)
        if (types.Organization == organization)
            return Items(types.Entries, types.Count);
    // Reached for an organisation without a row, such as 2. An empty list is a normal answer and
    // no error: the settings dialog tests its type box for count() > 0 before it selects or saves
    // a type.
    return {};
}

QList<TVocabularyItem> GradingList()
{
    return Items(kGradings, std::size(kGradings));
}

// Tests organisation and sport independently of each other. Organisation 1 with spTennis gets both
// KNLTB systems, then points per match, set and game, then QVF; organisation 17 with spBadminton
// gets LTA and BWF besides points per match and per set.
QList<TVocabularyItem> PointsSystemList(int organization, int sport)
{
    const bool tennisLike = sport == spTennis || sport == spPadel;
    // Built anew on each call because Offered depends on the arguments, so it cannot be a constant
    // table like those above. ptPointsPerGame has two rows, one for darts and one for tennis and
    // padel; a single sport does not meet both conditions, so the value is listed at most once.
    const struct {
        int Value;
        const char* Text;
        bool Offered;
    } systems[] = {
        {ptKNLTB, "KNLTB", organization == 1 || organization == 104},
        {ptKNLTBTimed, "KNLTB - spelen op tijd", organization == 1 || organization == 104},
        {ptLTA, "LTA", organization == 17},
        {ptDTF, "DTF", organization == 98},
        {ptNTF, "NTF", organization == 48},
        {ptBWF, "BWF", sport == spBadminton},
        {ptWSF, "WSF", sport == spSquash},
        {ptITTF, "ITTF", sport == spTableTennis},
        {ptPointsPerMatch, "Points Per Match", true},
        {ptPointsPerSet, "Points Per Set", true},
        {ptPointsPerGame, "Points Per Game", sport == spDarts},
        {ptJudo, "Judo", sport == spJudo},
        {ptPointsPerGame, "Points Per Game", tennisLike},
        {ptQVF, "QVF", tennisLike},
    };
    QList<TVocabularyItem> items;
    // The rows for points per match and per set are offered unconditionally, so the result holds
    // at least those two, even for a sport and an organisation that no other row mentions.
    for (const auto& system : systems)
        if (system.Offered)
            items.append({system.Value, QString::fromUtf8(system.Text)});
    return items;
}
