/*
 * Builds the column catalogues of the entry, match, withdrawal and player lists and loads them
 * into a TReportColumns collection. Constant tables hold the general captions and widths; a
 * definition function copies one table into a fresh list and adjusts single columns by ID for the
 * edition or sport it is given. The Init methods fetch the running edition or the tournament's
 * sport, call that function and let Fill replace what the collection held.
 */
#include "model/core/ReportColumns.h"

#include "model/core/SportTerminology.h"
#include "model/finance/Summaries.h"
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"

namespace {

// A table row in plain C types, so that the catalogues can be constant arrays. Rows are filled by
// position, so the field order here must match them.
struct ColumnText {
    int id;
    const char* caption;
    const char* printCaption;
    char alignment;
    int width;
    int printWidth;
};

constexpr char taLeftJustify = 'L';
constexpr char taRightJustify = 'R';
constexpr char taCenter = 'C';

// Copies a table in its own row order, which becomes the catalogue order. N comes from the array
// type, so a new row needs no count elsewhere. The result holds its own strings, and a caller can
// change captions and widths without touching the table.
template <size_t N> QList<TReportColumnDefinition> Definitions(const ColumnText (&table)[N])
{
    QList<TReportColumnDefinition> columns;
    columns.reserve(int(N));
    for (const ColumnText& c : table)
        columns.append({c.id, QString::fromUtf8(c.caption), QString::fromUtf8(c.printCaption), c.alignment, c.width,
                        c.printWidth});
    return columns;
}

// Returns a pointer into the list itself, so an assignment through it changes the column in place;
// it holds only until the list is resized. An unknown ID gives null, and the definition functions
// use the result at once, so an ID they name must stay in its table.
TReportColumnDefinition* Find(QList<TReportColumnDefinition>& columns, int id)
{
    for (TReportColumnDefinition& c : columns)
        if (c.ColumnID == id)
            return &c;
    return nullptr;
}

// Captions as in the general edition; the federation editions change a few (EntryColumnDefinitions).
const ColumnText kEntryColumns[] = {
    {1, "No.", "", taRightJustify, 26, 30},
    {8, "No.", "", taRightJustify, 20, 20},
    {2, "", "", taLeftJustify, 20, 20},
    {57, "", "", taLeftJustify, 17, 17},
    {93, "", "", taLeftJustify, 17, 17},
    {70, "", "", taLeftJustify, 17, 17},
    {3, "Note", "", taLeftJustify, 20, 200},
    {299, "Availability", "Av.", taRightJustify, 30, 30},
    {98, "Entry Info", "", taLeftJustify, 20, 200},
    {4, "Name", "", taLeftJustify, 135, 180},
    {55, "Family Name", "", taLeftJustify, 155, 155},
    {56, "First Name", "", taLeftJustify, 145, 145},
    {202, "Seed", "", taRightJustify, 40, 40},
    {209, "Reserve", "", taRightJustify, 35, 40},
    {203, "Status", "", taLeftJustify, 48, 50},
    {207, "Main\rDraw\rStatus", "", taLeftJustify, 38, 50},
    {208, "Qual\rDraw\rStatus", "", taLeftJustify, 38, 50},
    {7, "Member ID", "", taLeftJustify, 74, 80},
    {50, "Para Class", "P.CL", taLeftJustify, 40, 40},
    {51, "Para Status", "P.St", taLeftJustify, 30, 30},
    {9, "Level", "L", taLeftJustify, 30, 20},
    {10, "Rating", "RT", taRightJustify, 50, 40},
    {12, "Points", "Pts", taRightJustify, 55, 60},
    {11, "Ranking", "Rnk", taRightJustify, 35, 40},
    {13, "Gender", "G", taLeftJustify, 25, 20},
    {14, "DOB", "", taLeftJustify, 70, 80},
    {15, "Club", "", taLeftJustify, 80, 120},
    {16, "District", "Dis", taLeftJustify, 50, 30},
    {18, "County", "Cty", taLeftJustify, 50, 30},
    {17, "State", "St", taLeftJustify, 60, 30},
    {211, "Final Position", "Position", taLeftJustify, 50, 50},
    {59, "Play County", "Cty", taLeftJustify, 50, 30},
    {41, "7 day\rAcc\rPoints", "7d Acc.Pts", taRightJustify, 55, 60},
    {199, "", "", taLeftJustify, 10, 10},
    {19, "Country", "Cnty", taLeftJustify, 60, 45},
    {20, "Date", "", taLeftJustify, 100, 100},
    {204, "Nat #.", "", taRightJustify, 30, 30},
    {22, "Signed-in", "", taLeftJustify, 60, 60},
    {47, "Signed-in", "", taLeftJustify, 55, 55},
    {23, "Entered", "", taCenter, 55, 40},
    {24, "Accept\rTB", "", taRightJustify, 40, 30},
    {25, "Seed\rTB", "", taRightJustify, 30, 30},
    {206, "LL\rTB", "", taRightJustify, 35, 30},
    {210, "Alt\rTB", "", taRightJustify, 35, 30},
    {26, "Sign In\rNat.Rank\r7 day", "", taRightJustify, 55, 50},
    {34, "Entry\rNat.Rank\r21 day", "", taRightJustify, 55, 50},
    {27, "Entry\rRank\r21 day", "", taRightJustify, 40, 30},
    {28, "Accept\rMethod", "", taLeftJustify, 40, 40},
    {64, "Accept\rMethod", "", taLeftJustify, 40, 40},
    {65, "Accept\rMethod", "", taLeftJustify, 40, 40},
    {68, "Accept\rMethod", "", taLeftJustify, 40, 40},
    {69, "Accept\rMethod", "", taLeftJustify, 40, 40},
    {66, "Other\rCriteria", "", taRightJustify, 50, 50},
    {71, "Accept\rMethod", "", taLeftJustify, 40, 40},
    {72, "Accept\rMethod", "", taLeftJustify, 40, 40},
    {85, "Accept\rMethod", "", taLeftJustify, 40, 40},
    {86, "Accept\rMethod", "", taLeftJustify, 40, 40},
    {73, "Seed\rPoints\rOAG", "", taRightJustify, 60, 60},
    {74, "Seed\rPoints\rUsed", "", taRightJustify, 60, 60},
    {75, "Si\rPoints\rOAG", "", taRightJustify, 60, 60},
    {76, "Do\rPoints\rOAG", "", taRightJustify, 60, 60},
    {77, "Seed\rPoints\rUsed", "", taRightJustify, 60, 60},
    {87, "Seed\rRank", "", taRightJustify, 60, 60},
    {105, "Comb\rSeed\rRnk", "", taRightJustify, 60, 60},
    {88, "Actual\rRank", "", taRightJustify, 60, 60},
    {67, "Si Main Draw", "", taLeftJustify, 50, 50},
    {30, "Entry\rAcc.Pts\r21 day", "", taRightJustify, 45, 45},
    {31, "Sign In\rAcc.Pts\r7 day", "", taRightJustify, 45, 45},
    {32, "Doubles\rAcc.Pts\r7 day", "", taRightJustify, 45, 45},
    {29, "Order", "", taLeftJustify, 55, 55},
    {201, "Chip", "", taRightJustify, 30, 30},
    {33, "PR", "", taLeftJustify, 25, 25},
    {38, "QVF\rSi Rank\r7 day", "", taRightJustify, 40, 40},
    {39, "QVF\rDo Rank\r7 day", "", taRightJustify, 40, 40},
    {107, "PRO\rSi Rank\r7 day", "", taRightJustify, 40, 40},
    {108, "PRO\rDo Rank\r7 day", "", taRightJustify, 40, 40},
    {40, "1-2 Plr\rComb.\rRank", "", taRightJustify, 40, 40},
    {42, "1-2 Plr\rComb\rPts", "", taRightJustify, 40, 40},
    {43, "Comb\rSeed\rRnk", "", taRightJustify, 45, 45},
    {48, "1-2 Plr\rComb.\rRank", "", taRightJustify, 35, 40},
    {35, "QVF Si", "", taRightJustify, 40, 40},
    {36, "QVF Do", "", taRightJustify, 40, 40},
    {112, "PRO Si", "", taRightJustify, 40, 40},
    {113, "PRO Do", "", taRightJustify, 40, 40},
    {60, "Entry\rRank\rJunior", "", taRightJustify, 40, 40},
    {61, "Entry\rRank\rPro", "", taRightJustify, 40, 40},
    {62, "Seed\rRank\rJunior", "", taRightJustify, 40, 40},
    {63, "Seed\rRank\rPro", "", taRightJustify, 40, 40},
    {109, "Seed\rRank", "", taRightJustify, 60, 60},
    {52, "Phone Home", "", taLeftJustify, 90, 90},
    {53, "Phone Work", "", taLeftJustify, 90, 90},
    {54, "Mobile", "", taLeftJustify, 90, 90},
    {58, "Email", "", taLeftJustify, 150, 150},
    {205, "Lost in\rRound", "", taCenter, 60, 60},
    {44, "Entry\rInfo\r21 day", "", taRightJustify, 58, 60},
    {45, "Sign In\rInfo\r7 day", "", taRightJustify, 58, 60},
    {46, "Doubles\rInfo\r7 day", "", taRightJustify, 45, 45},
    {110, "Singles\rInfo\r7 day", "", taRightJustify, 60, 60},
    {111, "Doubles\rInfo\r7 day", "", taRightJustify, 60, 60},
    {99, "Team Rating", "", taRightJustify, 60, 60},
    {81, "#Matches", "#Matches", taRightJustify, 30, 30},
    {82, "#Wins", "#Wins", taRightJustify, 30, 30},
    {91, "RGJUAK", "RGJUAK", taRightJustify, 30, 30},
    {92, "RGSEN", "RGSEN", taRightJustify, 30, 30},
    {101, "Events", "Events", taLeftJustify, 120, 120},
    {102, "QVF Si", "QVF Si", taRightJustify, 30, 30},
    {103, "QVF Do", "QVF Do", taRightJustify, 30, 30},
    {104, "MxRnk", "MxRnk", taRightJustify, 30, 30},
    {83, "Age Group", "Age Group", taRightJustify, 50, 25},
    {84, "Recent form", "Recent form", taRightJustify, 50, 50},
    {89, "Quad", "", taLeftJustify, 40, 40},
    {90, "Para Class", "", taLeftJustify, 50, 50},
    {97, "Can Play up", "Can Play up", taLeftJustify, 50, 50},
    {96, "Passport", "Passport", taLeftJustify, 50, 50},
    {95, "Tennis age", "Tennis age", taRightJustify, 50, 50},
    {151, "Weight Ch.", "", taLeftJustify, 50, 50},
    {49, "Weight", "", taLeftJustify, 50, 50},
    {114, "Play Prev. Week", "", taLeftJustify, 40, 40},
    {115, "QVR", "", taRightJustify, 50, 40},
    {116, "Conf.", "", taRightJustify, 50, 50},
    {117, "UTR", "", taRightJustify, 50, 50},
    {118, "St.", "", taLeftJustify, 30, 30},
    {119, "CBR", "", taRightJustify, 50, 50},
    {120, "RR-Pos", "", taRightJustify, 50, 50},
    {121, "M%", "", taRightJustify, 50, 50},
    {122, "S%", "", taRightJustify, 50, 50},
    {123, "G%", "", taRightJustify, 50, 50},
};

// Rows stand in catalogue order, not ID order: ID 6, the time, comes second, and teams 4 and 5
// follow the round. Column 7 has no caption here because MatchColumnDefinitions writes the court
// word into it.
const ColumnText kMatchColumns[] = {
    {1, "ID", "", taLeftJustify, 30, 30},
    {6, "Time", "", taLeftJustify, 50, 50},
    {2, "Event", "", taLeftJustify, 150, 150},
    {3, "Nr", "Nr", taLeftJustify, 40, 40},
    {7, "", "", taLeftJustify, 40, 40},
    {8, "Location", "", taLeftJustify, 100, 100},
    {9, "Round", "", taLeftJustify, 40, 40},
    {4, "Team 1", "", taLeftJustify, 260, 260},
    {5, "Team 2", "", taLeftJustify, 260, 260},
    {10, "Score", "", taLeftJustify, 140, 140},
    {11, "Duration", "Dur.", taLeftJustify, 30, 30},
    {13, "Umpire", "", taLeftJustify, 120, 120},
    {14, "Service Judge", "", taLeftJustify, 120, 120},
    {20, "Start", "", taLeftJustify, 50, 50},
    {21, "Finish", "", taLeftJustify, 50, 50},
};

// Columns 8 and 9 have the same caption and widths, so only the ID tells them apart.
const ColumnText kWithdrawalColumns[] = {
    {1, "No.", "", taRightJustify, 26, 30},
    {2, "Name", "", taLeftJustify, 120, 120},
    {3, "Member ID", "", taLeftJustify, 74, 80},
    {4, "Date", "", taLeftJustify, 70, 70},
    {5, "Event\rand\rRound", "", taLeftJustify, 60, 60},
    {8, "W/D\ror\rRet.", "", taLeftJustify, 30, 30},
    {9, "W/D\ror\rRet.", "", taLeftJustify, 30, 30},
    {6, "Reason", "", taLeftJustify, 120, 120},
    {7, "Next weeks\rTournament", "", taLeftJustify, 120, 120},
    {10, "Medical\rCertificate\rIssued", "", taLeftJustify, 50, 50},
};

// The IDs count for the player list alone: 40 is the first name here but a combined rank in
// kEntryColumns, so an ID must not be carried from one catalogue to another.
const ColumnText kPlayerColumns[] = {
    {100, "No.", "", taRightJustify, 26, 30},        {39, "Name", "", taLeftJustify, 155, 155},
    {40, "First Name", "", taLeftJustify, 145, 145}, {102, "Nat", "", taLeftJustify, 33, 33},
    {46, "Age Group", "", taLeftJustify, 50, 25},    {99, "Events", "", taLeftJustify, 120, 120},
    {121, "QVF Si", "", taLeftJustify, 30, 30},      {122, "QVF Do", "", taLeftJustify, 30, 30},
    {123, "MxRnk", "", taLeftJustify, 30, 30},
};

} // namespace

// The edition tests are independent and run in turn, so an edition that passes several of them
// collects all their changes. Columns that no test names keep their general values.
QList<TReportColumnDefinition> EntryColumnDefinitions(int edition)
{
    QList<TReportColumnDefinition> columns = Definitions(kEntryColumns);
    if (IsFederationEdition(edition)) {
        // Column 7 changes only its heading, while column 19 is replaced as a whole: "Country", 60
        // wide and 45 in print, becomes "Nat" with 33 for both. The ID is given again because the
        // assignment overwrites every field.
        Find(columns, 7)->Caption = QStringLiteral("QVFID");
        *Find(columns, 19) = {19, QStringLiteral("Nat"), QStringLiteral("Nat"), taLeftJustify, 33, 33};
    }
    if (edition == 6) {
        Find(columns, 22)->Width = 75;
        Find(columns, 22)->PrintWidth = 75;
    }
    if (IsQVFEdition(edition))
        Find(columns, 29)->Caption = QStringLiteral("QVF\rOrder");
    if (edition == 2) {
        // Both columns get the same heading in this edition, though their general captions differ;
        // each keeps its own width, 55 for column 34 and 40 for column 60.
        Find(columns, 34)->Caption = QStringLiteral("Ety/OSA\rRank\rJr");
        Find(columns, 60)->Caption = QStringLiteral("Ety/OSA\rRank\rJr");
    }
    return columns;
}

QList<TReportColumnDefinition> MatchColumnDefinitions(TSport sport, const QString& courtTerm)
{
    QList<TReportColumnDefinition> columns = Definitions(kMatchColumns);
    Find(columns, 7)->Caption = courtTerm;
    // Squash renames both officials, whereas table tennis changes column 14 alone and keeps
    // "Umpire" for column 13. Other sports keep both general captions.
    if (sport == spSquash) {
        Find(columns, 13)->Caption = QStringLiteral("Referee");
        Find(columns, 14)->Caption = QStringLiteral("Marker");
    } else if (sport == spTableTennis) {
        Find(columns, 14)->Caption = QStringLiteral("Assistant-Umpire");
    }
    return columns;
}

// A federation edition empties only the heading of column 3. The column stays, with its ID and
// widths, so the number and order of the columns do not depend on the edition.
QList<TReportColumnDefinition> WithdrawalColumnDefinitions(int edition)
{
    QList<TReportColumnDefinition> columns = Definitions(kWithdrawalColumns);
    if (IsFederationEdition(edition))
        Find(columns, 3)->Caption.clear();
    return columns;
}

QList<TReportColumnDefinition> PlayerColumnDefinitions()
{
    return Definitions(kPlayerColumns);
}

namespace {

// Clearing first lets an Init method run again, for instance after a change of sport, without
// doubling the columns; columns added by hand are dropped as well.
void Fill(TReportColumns& columns, const QList<TReportColumnDefinition>& definitions)
{
    columns.Clear();
    for (const TReportColumnDefinition& d : definitions)
        columns.Add(d.ColumnID, d.Caption, d.PrintCaption, d.Alignment, d.Width, d.PrintWidth);
}

} // namespace

// AddColumn and SetItem both copy through this method, so a field added to the column must be
// copied here too or it is lost in both.
void TReportColumn::Assign(const TCollectionItem* source)
{
    // The parameter is a general collection item, so its real type is checked first. The cast also
    // gives null for a null source; in either case this column stays as it was.
    const auto* column = dynamic_cast<const TReportColumn*>(source);
    if (!column)
        return;
    FCaption = column->FCaption;
    FPrintCaption = column->PrintCaption();
    FColumnID = column->FColumnID;
    FWidth = column->FWidth;
    FAlignment = column->FAlignment;
    FPrintWidth = column->FPrintWidth;
}

// The ID is not checked against the columns already present; when two share one, ItemByID finds
// the first.
TReportColumn* TReportColumns::Add(int columnID, const QString& caption, const QString& printCaption, char alignment,
                                   int width, int printWidth)
{
    TReportColumn* column = Add();
    column->FColumnID = columnID;
    column->FCaption = caption;
    column->FPrintCaption = printCaption;
    column->FAlignment = alignment;
    column->FWidth = width;
    column->FPrintWidth = printWidth;
    return column;
}

// Adds a separate copy, so giving the copy another width or caption leaves the source alone. A
// null source adds nothing and returns null.
TReportColumn* TReportColumns::AddColumn(const TReportColumn* column)
{
    if (!column)
        return nullptr;
    TReportColumn* copy = Add();
    copy->Assign(column);
    return copy;
}

TReportColumn* TReportColumns::ItemByID(int id) const
{
    // 0 stands for no column and is used by none of the catalogues, so it gives null without a
    // search. Any other ID is searched from the front.
    if (id == 0)
        return nullptr;
    for (TReportColumn* column : *this)
        if (column->FColumnID == id)
            return column;
    return nullptr;
}

// Overwrites the values of an existing item and keeps the item object, so pointers to it still
// point at the same column. No item is added, so the index must already be in use; a null column
// changes nothing, because Assign ignores it.
void TReportColumns::SetItem(int index, const TReportColumn* column)
{
    GetItem(index)->Assign(column);
}

void TReportColumns::InitEntryColumns()
{
    Fill(*this, EntryColumnDefinitions(Edition()));
}

void TReportColumns::InitMatchColumns()
{
    // The collection's own tournament goes before the global one. With neither, sport 0 is passed
    // on, so the columns can be filled without a tournament.
    const TTournament* tournament = FTournament ? FTournament : ::Tournament;
    const TSport sport = tournament ? tournament->FSport : 0;
    // The court word is copied into the column at this moment; after a change of sport the columns
    // must be filled again to show the new word.
    Fill(*this, MatchColumnDefinitions(sport, CourtTerms[0]));
}

void TReportColumns::InitWithdrawalColumns()
{
    Fill(*this, WithdrawalColumnDefinitions(Edition()));
}

void TReportColumns::InitPlayerColumns()
{
    Fill(*this, PlayerColumnDefinitions());
}
