/*
 * Builds the open tournament's country and county lists from fixed tables. Countries have two
 * sources: a constant table shared by all tournaments and a short list worked out from the sport,
 * edition and organisation. CountryRows merges both by number and FillCountries copies the result
 * into the tournament; CountyRows and FillCounties do the same for counties from a single table.
 * Row numbers become IDs, so both country sources must stay in ascending order without a shared
 * number, and renumbering a row changes what an existing ID refers to.
 */
#include "model/core/Countries.h"

#include "model/players/Clubs.h"
#include "model/core/ModelRoutines.h"
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"

#include <iterator>

namespace {

// One row of constant text, used by both the country and the county table. The pointers refer to
// string literals, which live as long as the program, so nothing here is owned or freed.
struct CountryText {
    // Rows stand in ascending order of this number, with gaps. VariableRows fills the gaps 201,
    // 202, 209, 210, 235, 244, 247 and 248 and continues from 250, so a new fixed row must not
    // take one of those numbers.
    int no;
    const char* name;
    // Becomes FCode. It can differ from the ISO code, as GER and DEU for Germany, and the two sets
    // overlap: BRN is the code of Bahrain but the ISO code of Brunei Darussalem. A search must
    // therefore know which of the two it was given.
    const char* code;
    // Not usable as a key: it is empty for England, Scotland and Wales alike, and in badminton
    // both row 180 and row 247 carry TWN.
    const char* iso;
    // Becomes FOrvaneCode. It often equals the code but cannot replace it: Lebanon has LBN and
    // LIB, Singapore SGP and SIN, Romania ROU and ROM.
    const char* own;
};

// Rows present in every tournament. The names of 240, 241, 242, 243 and 245 end in a blank: players and
// imports of earlier files carry them that way.
const CountryText kCountries[] = {
    {1, "Afghanistan", "AFG", "AFG", "AFG"},
    {2, "Netherlands Antilles", "AHO", "ANT", "AHO"},
    {3, "Albania", "ALB", "ALB", "ALB"},
    {4, "Algeria", "ALG", "DZA", "ALG"},
    {5, "Andorra", "AND", "AND", "AND"},
    {6, "Angola", "ANG", "AGO", "ANG"},
    {7, "Antigua and Barbuda", "ANT", "ATG", "ANT"},
    {8, "Argentina", "ARG", "ARG", "ARG"},
    {9, "Armenia", "ARM", "ARM", "ARM"},
    {10, "Aruba", "ARU", "ABW", "ARU"},
    {11, "American Samoa", "ASA", "ASM", "ASA"},
    {12, "Australia", "AUS", "AUS", "AUS"},
    {13, "Austria", "AUT", "AUT", "AUT"},
    {14, "Azerbaijan", "AZE", "AZE", "AZE"},
    {15, "Bahamas", "BAH", "BHS", "BAH"},
    {16, "Bangladesh", "BAN", "BGD", "BAN"},
    {17, "Barbados", "BAR", "BRB", "BAR"},
    {18, "Burundi", "BDI", "BDI", "BDI"},
    {19, "Belgium", "BEL", "BEL", "BEL"},
    {20, "Benin", "BEN", "BEN", "BEN"},
    {21, "Bermuda", "BER", "BMU", "BER"},
    {22, "Bhutan", "BHU", "BTN", "BHU"},
    {23, "Bosnia and Herzegovina", "BIH", "BIH", "BIH"},
    {24, "Belize", "BIZ", "BLZ", "BIZ"},
    {25, "Belarus", "BLR", "BLR", "BLR"},
    {26, "Bolivia", "BOL", "BOL", "BOL"},
    {27, "Botswana", "BOT", "BWA", "BOT"},
    {28, "Brazil", "BRA", "BRA", "BRA"},
    {29, "Bahrain", "BRN", "BHR", "BRN"},
    {30, "Brunei Darussalem", "BRU", "BRN", "BRU"},
    {31, "Bulgaria", "BUL", "BGR", "BUL"},
    {32, "Burkina Faso", "BUR", "BFA", "BUR"},
    {33, "Central African Republic", "CAF", "CAF", "CAF"},
    {34, "Cambodia", "CAM", "KHM", "CAM"},
    {35, "Canada", "CAN", "CAN", "CAN"},
    {36, "Cayman Islands", "CAY", "CYM", "CAY"},
    {37, "Congo", "CGO", "COG", "CGO"},
    {38, "Chad", "CHA", "TCD", "CHA"},
    {39, "Chile", "CHI", "CHL", "CHI"},
    {40, "China", "CHN", "CHN", "CHN"},
    {41, "Ivory Coast", "CIV", "CIV", "CIV"},
    {42, "Cameroon", "CMR", "CMR", "CMR"},
    {43, "Cook Islands", "COK", "COK", "COK"},
    {44, "Colombia", "COL", "COL", "COL"},
    {45, "Comoros", "COM", "COM", "COM"},
    {46, "Cape Verde", "CPV", "CPV", "CPV"},
    {47, "Costa Rica", "CRC", "CRI", "CRC"},
    {48, "Croatia", "CRO", "HRV", "CRO"},
    {49, "Cuba", "CUB", "CUB", "CUB"},
    {50, "Cyprus", "CYP", "CYP", "CYP"},
    {51, "Czechia", "CZE", "CZE", "CZE"},
    {52, "Denmark", "DEN", "DNK", "DEN"},
    {53, "Djibouti", "DJI", "DJI", "DJI"},
    {54, "Dominican Republic", "DOM", "DOM", "DOM"},
    {55, "Ecuador", "ECU", "ECU", "ECU"},
    {56, "Egypt", "EGY", "EGY", "EGY"},
    {57, "England", "ENG", "", "ENG"},
    {58, "El Salvador", "ESA", "SLV", "ESA"},
    {59, "Spain", "ESP", "ESP", "ESP"},
    {60, "Estonia", "EST", "EST", "EST"},
    {61, "Ethiopia", "ETH", "ETH", "ETH"},
    {62, "Fiji", "FIJ", "FJI", "FIJ"},
    {63, "Finland", "FIN", "FIN", "FIN"},
    {64, "France", "FRA", "FRA", "FRA"},
    {65, "Gabon", "GAB", "GAB", "GAB"},
    {66, "Gambia", "GAM", "GMB", "GAM"},
    {67, "Great Britain", "GBR", "GBR", "GBR"},
    {68, "Guinea-Bissea", "GBS", "GNB", "GBS"},
    {69, "Georgia", "GEO", "GEO", "GEO"},
    {70, "Equatorial Guinea", "GEQ", "GNQ", "GEQ"},
    {71, "Germany", "GER", "DEU", "GER"},
    {72, "Ghana", "GHA", "GHA", "GHA"},
    {73, "Greece", "GRE", "GRC", "GRE"},
    {74, "Grenada", "GRN", "GRD", "GRN"},
    {75, "Guatemala", "GUA", "GTM", "GUA"},
    {76, "Guinee", "GIN", "GIN", "GUI"},
    {77, "Guam", "GUM", "GUM", "GUM"},
    {78, "Guyana", "GUY", "GUY", "GUY"},
    {79, "Haiti", "HAI", "HTI", "HAI"},
    {80, "Hong Kong China", "HKG", "HKG", "HKG"},
    {81, "Honduras", "HON", "HND", "HON"},
    {82, "Hungary", "HUN", "HUN", "HUN"},
    {83, "Indonesia", "INA", "IDN", "INA"},
    {84, "India", "IND", "IND", "IND"},
    {85, "Iran", "IRI", "IRN", "IRI"},
    {86, "Ireland", "IRL", "IRL", "IRL"},
    {87, "Iraq", "IRQ", "IRQ", "IRQ"},
    {88, "Iceland", "ISL", "ISL", "ISL"},
    {89, "Israel", "ISR", "ISR", "ISR"},
    {90, "US Virgin Islands", "ISV", "VIR", "ISV"},
    {91, "Italy", "ITA", "ITA", "ITA"},
    {92, "British Virgin Islands", "IVB", "VGB", "IVB"},
    {93, "Jamaica", "JAM", "JAM", "JAM"},
    {94, "Jordan", "JOR", "JOR", "JOR"},
    {95, "Japan", "JPN", "JPN", "JPN"},
    {96, "Kazakhstan", "KAZ", "KAZ", "KAZ"},
    {97, "Kenya", "KEN", "KEN", "KEN"},
    {98, "Kyrgyzstan", "KGZ", "KGZ", "KGZ"},
    {99, "Kiribati", "KIR", "KIR", "KIR"},
    {100, "Korea", "KOR", "KOR", "KOR"},
    {101, "Saudi Arabia", "KSA", "SAU", "KSA"},
    {102, "Kuwait", "KUW", "KWT", "KUW"},
    {103, "Lao", "LAO", "LAO", "LAO"},
    {104, "Latvia", "LAT", "LVA", "LAT"},
    {105, "Libya", "LBA", "LBY", "LBA"},
    {106, "Liberia", "LBR", "LBR", "LBR"},
    {107, "St. Lucia", "LCA", "LCA", "LCA"},
    {108, "Losotho", "LES", "LSO", "LES"},
    {109, "Lebanon", "LBN", "LBN", "LIB"},
    {110, "Liechtenstein", "LIE", "LIE", "LIE"},
    {111, "Lithuania", "LTU", "LTU", "LTU"},
    {112, "Luxembourg", "LUX", "LUX", "LUX"},
    {113, "Madagascar", "MAD", "MDG", "MAD"},
    {114, "Morocco", "MAR", "MAR", "MAR"},
    {115, "Malaysia", "MAS", "MYS", "MAS"},
    {116, "Malawi", "MAW", "MWI", "MAW"},
    {117, "Moldova", "MDA", "MDA", "MDA"},
    {118, "Maldives", "MDV", "MDV", "MDV"},
    {119, "Mexico", "MEX", "MEX", "MEX"},
    {120, "Mongolia", "MGL", "MNG", "MGL"},
    {121, "North Macedonia", "MKD", "MKD", "MKD"},
    {122, "Mali", "MLI", "MLI", "MLI"},
    {123, "Malta", "MLT", "MLT", "MLT"},
    {124, "Monaco", "MON", "MCO", "MON"},
    {125, "Mozambique", "MOZ", "MOZ", "MOZ"},
    {126, "Mauritius", "MRI", "MUS", "MRI"},
    {127, "Mauritania", "MTN", "MRT", "MTN"},
    {128, "Myanmar", "MYA", "MMR", "MYA"},
    {129, "Namibia", "NAM", "NAM", "NAM"},
    {130, "Nicaragua", "NCA", "NIC", "NCA"},
    {131, "Netherlands", "NED", "NLD", "NED"},
    {132, "Nepal", "NEP", "NPL", "NEP"},
    {133, "Nigeria", "NGR", "NGA", "NGR"},
    {134, "Niger", "NIG", "NER", "NIG"},
    {135, "Norway", "NOR", "NOR", "NOR"},
    {136, "Nauru", "NRU", "NRU", "NRU"},
    {137, "New Zealand", "NZL", "NZL", "NZL"},
    {138, "Oman", "OMA", "OMN", "OMA"},
    {139, "Pakistan", "PAK", "PAK", "PAK"},
    {140, "Panama", "PAN", "PAN", "PAN"},
    {141, "Paraguay", "PAR", "PRY", "PAR"},
    {142, "Peru", "PER", "PER", "PER"},
    {143, "Philippines", "PHI", "PHL", "PHI"},
    {144, "Papua New Guinea", "PNG", "PNG", "PNG"},
    {145, "Poland", "POL", "POL", "POL"},
    {146, "Portugal", "POR", "PRT", "POR"},
    {147, "Korea, Dem. People's Rep.", "PRK", "PRK", "PRK"},
    {148, "Puerto Rico", "PUR", "PRI", "PUR"},
    {149, "Qatar", "QAT", "QAT", "QAT"},
    {150, "Romania", "ROU", "ROU", "ROM"},
    {151, "South Africa", "RSA", "ZAF", "RSA"},
    {152, "Russia", "RUS", "RUS", "RUS"},
    {153, "Rwanda", "RWA", "RWA", "RWA"},
    {154, "Western Samoa", "SAM", "WSM", "SAM"},
    {155, "Scotland", "SCO", "", "SCO"},
    {156, "Senegal", "SEN", "SEN", "SEN"},
    {157, "Seychelles", "SEY", "SYC", "SEY"},
    {158, "Singapore", "SGP", "SGP", "SIN"},
    {159, "St. Kitts and Nevis", "SKN", "KNA", "SKN"},
    {160, "Sierra Leone", "SLE", "SLE", "SLE"},
    {161, "Slovenia", "SLO", "SVN", "SLO"},
    {162, "San Marino", "SMR", "SMR", "SMR"},
    {163, "Solomon Islands", "SOL", "SLB", "SOL"},
    {164, "Somalia", "SOM", "SOM", "SOM"},
    {165, "Sri Lanka", "SRI", "LKA", "SRI"},
    {166, "Sao Tome and Principe", "STP", "STP", "STP"},
    {167, "Sudan", "SUD", "SDN", "SUD"},
    {168, "Switzerland", "SUI", "CHE", "SUI"},
    {169, "Suriname", "SUR", "SUR", "SUR"},
    {170, "Slovakia", "SVK", "SVK", "SVK"},
    {171, "Sweden", "SWE", "SWE", "SWE"},
    {172, "eSwatini", "SWZ", "SWZ", "SWZ"},
    {173, "Syrian Arab Republic", "SYR", "SYR", "SYR"},
    {174, "Tanzania", "TAN", "TZA", "TAN"},
    {175, "Thailand", "THA", "THA", "THA"},
    {176, "Tajikistan", "TJK", "TJK", "TJK"},
    {177, "Turkmenistan", "TKM", "TKM", "TKM"},
    {178, "Togo", "TOG", "TGO", "TOG"},
    {179, "Tonga", "TGA", "TON", "TGA"},
    {180, "Chinese Taipei", "TPE", "TWN", "TPE"},
    {181, "Trinidad and Tobago", "TTO", "TTO", "TRI"},
    {182, "Tunisia", "TUN", "TUN", "TUN"},
    {183, "Turkiye", "TUR", "TUR", "TUR"},
    {184, "United Arab Emirates", "UAE", "ARE", "UAE"},
    {185, "Uganda", "UGA", "UGA", "UGA"},
    {186, "Ukraine", "UKR", "UKR", "UKR"},
    {187, "Uruguay", "URU", "URY", "URU"},
    {188, "USA", "USA", "USA", "USA"},
    {189, "Uzbekistan", "UZB", "UZB", "UZB"},
    {190, "Vanuatu", "VAN", "VUT", "VAN"},
    {191, "Venezuela", "VEN", "VEN", "VEN"},
    {192, "Vietnam", "VIE", "VNM", "VIE"},
    {193, "St. Vincent and The Grenadines", "VIN", "VCT", "VIN"},
    {194, "Wales", "WAL", "", "WAL"},
    {195, "Yemen", "YEM", "YEM", "YEM"},
    {196, "Yugoslavia", "YUG", "YUG", "YUG"},
    {197, "Zaire", "ZAI", "", "ZAI"},
    {198, "Zambia", "ZAM", "ZMB", "ZAM"},
    {199, "Zimbabwe", "ZIM", "ZWE", "ZIM"},
    {200, "Gibraltar", "GIB", "GIB", "GIB"},
    {203, "Serbia", "SRB", "SRB", "SRB"},
    {204, "Eritrea", "ERI", "ERI", "ERI"},
    {205, "TRNC", "TNC", "", "TNC"},
    {206, "Northern Ireland", "NIR", "", "NIR"},
    {207, "Srpska", "SRP", "", "SRP"},
    {208, "Guernsey", "GGY", "", "GGY"},
    {211, "Caribbean/West Indies", "CAR", "", "CAR"},
    {212, "Congo, Dem. Rep.", "COD", "COD", "COD"},
    {213, "Dominica", "DMA", "DMA", "DMA"},
    {214, "Eastern Caribbean", "ECA", "", "ECA"},
    {215, "French Guiana", "FGU", "GUF", "GUF"},
    {216, "Micronesia, Fed. States", "FSM", "FSM", "FSM"},
    {217, "Gilbert Islands", "GIL", "", "GIL"},
    {218, "Guadeloupe", "GUD", "GLP", "GUD"},
    {219, "Hawaii", "HAW", "", "HAW"},
    {220, "Macau China", "MAC", "MAC", "MAC"},
    {221, "Marshall Islands", "MHL", "MHL", "MHL"},
    {222, "Montenegro", "MNE", "MNE", "MGO"},
    {223, "Montserrat", "MNT", "MSR", "MNT"},
    {224, "Martinique", "MRN", "MTQ", "MRN"},
    {225, "Norfolk Island", "NFK", "NFK", "NFK"},
    {226, "Palestine", "PLE", "PSE", "PLE"},
    {227, "Palau", "PLW", "PLW", "PLW"},
    {228, "Pacific Oceania", "POC", "POC", "POC"},
    {229, "Reunion", "REU", "REU", "REU"},
    {230, "Turks & Caicos Islands", "TKS", "TCA", "TKS"},
    {231, "Serbia and Montenegro", "SCG", "SCG", "SCG"},
    {232, "Isle of Man", "IMN", "", "IMN"},
    {233, "Northern Mariana Islands", "NMP", "MNP", "NMP"},
    {234, "Timor-Leste", "TLS", "TLS", "TLS"},
    {236, "Tuvalu", "TUV", "TUV", "TUV"},
    {237, "Falkland Islands", "FAL", "", "FAL"},
    {238, "Jersey", "JEY", "", "JEY"},
    {239, "Kosovo", "KOS", "XKX", "KOS"},
    {240, "Curaçao ", "CUW", "CUW", "CUW"},
    {241, "Bonaire ", "BES", "", "BES"},
    {242, "Europe ", "EUR", "", "EUR"},
    {243, "Asia ", "ASI", "", "ASI"},
    {245, "Saint Helena ", "SHN", "", "SHN"},
    {246, "South Sudan", "SSD", "SSD", "SSD"},
    {249, "Refugee Olympic Team", "EOR", "EOR", "EOR"},
};

// Badminton's own island and territory rows, numbered from 253 on.
const char* const kBadmintonTerritories[][2] = {{"Wallis and Futuna", "WLF"},
                                                {"Mayotte", "MYT"},
                                                {"MOROCCO Independent", "MIN"},
                                                {"NOC KENYA", "NOK"},
                                                {"Aland", "ALA"},
                                                {"Alderney", "ALD"},
                                                {"Froya", "FRY"},
                                                {"Gotland", "GTL"},
                                                {"Gozo", "GZO"},
                                                {"Hitra", "HIT"},
                                                {"Isle of Wight", "IOW"},
                                                {"Menorca", "MEN"},
                                                {"Orkney", "ORK"},
                                                {"Saaremaa", "SAA"},
                                                {"Sark", "SRK"},
                                                {"Shetland Islands", "SHI"},
                                                {"Western Isles", "WEI"},
                                                {"Ynys Mon", "YNM"}};

// Counties are numbered apart from the countries: 1 is Avon here and Afghanistan there. Codes
// overlap as well, since BER is Berkshire here and Bermuda there, so an ID or code means something
// only together with its list. The numbers jump from 38 to 41, so a number is not a position in
// the table.
const CountryText kCounties[] = {{1, "Avon", "AVO", "", ""},
                                 {2, "Bedfordshire", "BED", "", ""},
                                 {3, "Berkshire", "BER", "", ""},
                                 {4, "Buckinghamshire", "BUC", "", ""},
                                 {5, "Channel Islands", "C.I", "", ""},
                                 {6, "Cambridgeshire", "CAM", "", ""},
                                 {7, "Cheshire", "CHE", "", ""},
                                 {8, "Cornwall", "COR", "", ""},
                                 {9, "Cumbria", "CUM", "", ""},
                                 {10, "Derbyshire", "DER", "", ""},
                                 {11, "Devon", "DEV", "", ""},
                                 {12, "Dorset", "DOR", "", ""},
                                 {13, "Durham & Cleveland", "DUR", "", ""},
                                 {14, "Essex", "ESS", "", ""},
                                 {15, "Gloucestershire", "GLO", "", ""},
                                 {16, "Herefordshire & Worcestershire", "H&W", "", ""},
                                 {17, "Hampshire & Isle Of Wight", "HAM", "", ""},
                                 {18, "Hertfordshire", "HER", "", ""},
                                 {19, "Isle of Man", "IOM", "", ""},
                                 {20, "Kent", "KEN", "", ""},
                                 {21, "Lancashire", "LAN", "", ""},
                                 {22, "Leicestershire", "LEI", "", ""},
                                 {23, "Lincolnshire", "LIN", "", ""},
                                 {24, "Middlesex", "MID", "", ""},
                                 {25, "Northumberland", "NTB", "", ""},
                                 {26, "Northamptonshire", "NTP", "", ""},
                                 {27, "Norfolk", "NOR", "", ""},
                                 {28, "Nottinghamshire", "NOT", "", ""},
                                 {29, "Oxfordshire", "OXF", "", ""},
                                 {30, "Shropshire", "SAL", "", ""},
                                 {31, "Somerset", "SOM", "", ""},
                                 {32, "Staffordshire", "STA", "", ""},
                                 {33, "Suffolk", "SUF", "", ""},
                                 {34, "Surrey", "SUR", "", ""},
                                 {35, "Sussex", "SUS", "", ""},
                                 {36, "Warwickshire", "WAR", "", ""},
                                 {37, "Wiltshire", "WIL", "", ""},
                                 {38, "Yorkshire", "YOR", "", ""},
                                 {41, "Foreign", "FOR", "", ""},
                                 {42, "Scotland East", "ESC", "", ""},
                                 {43, "Scotland North", "NSC", "", ""},
                                 {44, "Scotland West", "WSC", "", ""},
                                 {45, "Scotland South", "SSC", "", ""},
                                 {46, "Wales North", "N.W", "", ""},
                                 {47, "Wales South", "S.W", "", ""}};

// Turns one row of literals into the public row type. The texts are decoded as UTF-8 because names
// can hold letters outside ASCII, such as the one in Curaçao, which a Latin-1 conversion would
// split into two characters.
TCountryRow Row(int no, const char* name, const char* code, const char* iso, const char* own)
{
    // The values are matched to the fields of TCountryRow by position. The last four are all
    // strings, so reordering those fields would mix up names and codes without a compile error.
    return {no, QString::fromUtf8(name), QString::fromUtf8(code), QString::fromUtf8(iso), QString::fromUtf8(own)};
}

// The rows whose presence or texts depend on the sport, the edition or the organisation.
QList<TCountryRow> VariableRows(TSport sport, int edition, int organization)
{
    const bool badminton = sport == spBadminton;
    // Rows are appended in ascending number, which the merge in CountryRows relies on. A new row
    // belongs at the place of its number, not simply at the end.
    QList<TCountryRow> rows;
    // Only the displayed code varies: FRO in tennis, FAR in table tennis and FAE in any other
    // sport, badminton included. The ISO code and the own code stay FRO.
    const char* faroe = sport == spTennis ? "FRO" : sport == spTableTennis ? "FAR" : "FAE";
    rows.append(Row(201, "Faroe Islands", faroe, "FRO", "FRO"));
    // Outside badminton the displayed code equals the own code, GLD; in badminton it equals the
    // ISO code, GRL.
    rows.append(Row(202, "Greenland", badminton ? "GRL" : "GLD", "GRL", "GLD"));
    // Here table tennis is the exception, not badminton: it shows the ISO code AIA, while the
    // other sports show ANU.
    rows.append(Row(209, "Anguilla", sport == spTableTennis ? "AIA" : "ANU", "AIA", "ANU"));
    // The own code is NCL in each sport, even where CAL is displayed, so the displayed code cannot
    // be used to find the own one.
    rows.append(Row(210, "New Caledonia", badminton ? "NCL" : "CAL", "NCL", "NCL"));
    // The one row here whose name changes with the sport too. Badminton shows Tahiti with TAH, the
    // others French Polynesia with PYF; number 235, the ISO code and the own code are the same for
    // both.
    rows.append(Row(235, badminton ? "Tahiti" : "French Polynesia", badminton ? "TAH" : "PYF", "PYF", "PYF"));
    // The name ends in a blank, like those of rows 240 to 243, so a comparison by name has to
    // allow for it. Where the federation rules do not apply, number 244 is simply absent and the
    // rows after it keep their numbers.
    if (UsesFederationRules(edition, organization))
        rows.append(Row(244, "QVF ", "QVF", "QVF", "QVF"));
    if (badminton) {
        // A second row beside the fixed row 180, with the same name and ISO code. The dot in the
        // code and the own code CTU tell them apart. Because the list is in number order, a search
        // from the front by name or ISO code meets row 180 first.
        rows.append(Row(247, "Chinese Taipei", "TPE.", "TWN", "CTU"));
        rows.append(Row(248, "Russian Olympic Committee", "ROC", "ROC", "ROC"));
        rows.append(Row(250, "NBFR", "NFR", "NFR", "NFR"));
    }
    // Rows 251 and 252 never appear together, as a tournament has one sport. Code that walks the
    // list must not expect the numbers to be consecutive.
    if (sport == spTennis)
        rows.append(Row(251, "Russian Tennis Federation", "RTF", "RTF", "RTF"));
    if (sport == spSquash)
        rows.append(Row(252, "RSF", "RSF", "RSF", "RSF"));
    if (badminton) {
        // Numbers follow the position in the table: Wallis and Futuna gets 253 and the last entry,
        // Ynys Mon, 270. Inserting or removing an entry in the middle would renumber all that
        // follow, so a new territory belongs at the end.
        int no = 253;
        for (const auto& territory : kBadmintonTerritories) {
            // The single code fills all three code fields, so Mayotte gets MYT as its displayed,
            // ISO and own code.
            rows.append(Row(no, territory[0], territory[1], territory[1], territory[1]));
            ++no;
        }
    }
    return rows;
}

} // namespace

// Works from its arguments alone and does not look at the open tournament, so the rows for any
// sport, edition and organisation can be asked for. The caller gets a list of its own.
QList<TCountryRow> CountryRows(TSport sport, int edition, int organization)
{
    const QList<TCountryRow> variable = VariableRows(sport, edition, organization);
    QList<TCountryRow> rows;
    // Both sources end up in the result in full, so the sum of their sizes is the exact length.
    rows.reserve(int(std::size(kCountries)) + variable.size());
    // Merge the two tables by number: both are in number order.
    auto next = variable.cbegin();
    // The fixed table leads and the variable rows are slotted in between. The iterator is only
    // moved forward, so each variable row is added once.
    for (const CountryText& c : kCountries) {
        // Adds the variable rows that come before the current fixed row. With c.no at 203, rows
        // 201 and 202 go in first and then Serbia. The comparison is strict, so a number present
        // in both sources would give two rows, the fixed one first.
        for (; next != variable.cend() && next->No < c.no; ++next)
            rows.append(*next);
        rows.append(Row(c.no, c.name, c.code, c.iso, c.own));
    }
    // The fixed table ends at 249, so rows from 250 on are still waiting here: 250 and 253 to 270
    // in badminton, 251 in tennis, 252 in squash. Without this loop they would be lost.
    for (; next != variable.cend(); ++next)
        rows.append(*next);
    return rows;
}

QList<TCountyRow> CountyRows()
{
    QList<TCountyRow> rows;
    rows.reserve(int(std::size(kCounties)));
    // Only number, name and code are taken over; the two other texts of a county row are empty and
    // have no field in TCountyRow.
    for (const CountryText& c : kCounties)
        rows.append({c.no, QString::fromUtf8(c.name), QString::fromUtf8(c.code)});
    return rows;
}

// Rebuilds the list from nothing instead of updating it, so a TCountry pointer taken before the
// call no longer belongs to the list afterwards. References to countries have to be looked up
// again by ID.
void FillCountries()
{
    TTournament* tournament = ::Tournament;
    // Without an open tournament there is no list to fill, and the call does nothing.
    if (!tournament)
        return;
    // Emptying comes first because the rows are only ever added; a second call, for instance after
    // a change of sport, would otherwise hold each number twice.
    tournament->Countries->Clear();
    // The sport and the organisation are read here, so both must be set on the tournament before
    // the call. A later change reaches the list only when this runs again: going from tennis to
    // badminton replaces row 251 by 247, 248, 250 and the territories.
    for (const TCountryRow& row : CountryRows(tournament->FSport, Edition(), tournament->FOrganization)) {
        TCountry* country = tournament->Countries->Add();
        country->FID = row.No;
        country->FImageIndex = row.No;
        country->FName = row.Name;
        country->FCode = row.Code;
        country->FISOCode = row.ISOCode;
        country->FOrvaneCode = row.OrvaneCode;
    }
}

// Takes nothing from the tournament but the list to fill, so unlike the countries the result does
// not depend on the sport, the edition or the organisation.
void FillCounties()
{
    TTournament* tournament = ::Tournament;
    if (!tournament)
        return;
    // As with the countries, the old rows go first so that a repeated call does not double them.
    tournament->Counties->Clear();
    for (const TCountyRow& row : CountyRows()) {
        // Counties use the country class, but only ID, name and code are set. The picture index,
        // the ISO code and the own code keep what a new TCountry starts with, so code that handles
        // both lists must not count on them.
        TCountry* county = tournament->Counties->Add();
        county->FID = row.No;
        county->FName = row.Name;
        county->FCode = row.Code;
    }
}
