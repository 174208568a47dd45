/*
 * Builds the column sets of the printed entry lists, choosing by report type, edition and event.
 * CreateEntryReportColumns picks the set function for a report type; that function reads the event
 * into a SetContext and passes runs of steps to a SetBuilder, which appends one column after
 * another, so the order of the steps is the order of the columns. A step either copies a column
 * from the catalogue by ID or makes one from a fixed table. The sets append to the columns they
 * are given without clearing them first. The player and withdrawal lists work differently: they
 * initialise the column collection itself and then list pointers to its columns in print order.
 */
#include "federation/QVFListColumns.h"

#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/finance/Summaries.h"
#include "platform/system/Edition.h"

#include <initializer_list>

namespace {

// Columns a set makes itself instead of copying them from the catalogue. They stand in the sets' sequences
// under IDs no catalogue uses.
enum TMadeColumn : int {
    // This value has no row in kMadeColumns, as SetBuilder resolves it through AddShowColumn. The
    // values must stay negative, because the sign is what tells a made column from a catalogue ID.
    mcShow = -1, // the Show choice, copied from the catalogue
    mcAccumulatedPoints = -2,
    mcPartnerWanted = -3,
    mcContactDetails = -4,
    mcAccompanyingPerson = -5,
    mcHotel = -6,
    mcLuckyLoserSignature = -7,
    mcAlternatesSignature = -8,
    mcSignInSignature = -9,
    mcChipRange = -10,
    mcNation = -11,
    mcWideContactDetails = -12,
};

// ID is the one the finished column carries, not the TMadeColumn value that finds the row. Several
// rows carry 0, so that ID does not tell their columns apart.
struct MadeColumnText {
    TMadeColumn Made;
    int ID;
    const char* Caption;
    const char* DoublesCaption; // none: the caption
    char Alignment;
    int Width;
};

// A new made column needs a row here as well as its enum value; a negative step without a row adds
// nothing.
const MadeColumnText kMadeColumns[] = {
    {mcAccumulatedPoints, 41, "7 day\rAcc\rPoints", nullptr, 'L', 55},
    {mcPartnerWanted, 0, "Looking\rfor\rPartner", nullptr, 'C', 40},
    {mcContactDetails, 0, "Contact Details (Phone etc.)", nullptr, 'C', 155},
    {mcWideContactDetails, 0, "Contact Details (Phone etc.)", nullptr, 'C', 200},
    {mcAccompanyingPerson, 0, "Accompanying person", nullptr, 'C', 200},
    {mcHotel, 0, "Hotel/Phone", nullptr, 'C', 110},
    {mcLuckyLoserSignature, 0, "Signature", nullptr, 'C', 120},
    {mcAlternatesSignature, 0, "Player Signature", "Team Member's Signature", 'C', 170},
    {mcSignInSignature, 212, "Player Signature", "Team Member's Signature", 'C', 110},
    {mcChipRange, 902, "Chip(s) #", nullptr, 'C', 80},
    {mcNation, 901, "Nation / Tick", nullptr, 'C', 80},
};

// One place of a set: a catalogue ID (or a made column), with the print caption or print width the set
// gives its copy.
struct Step {
    // The constructors are deliberately usable without naming Step, so a set can mix plain IDs,
    // made columns and braced pairs. The type of the second value decides the meaning: {33, "SR"}
    // changes the print caption, {7, 80} the print width.
    Step(int id) : ID(id) {}
    Step(int id, const char* printCaption) : ID(id), PrintCaption(printCaption) {}
    Step(int id, int printWidth) : ID(id), PrintWidth(printWidth) {}

    // A null PrintCaption or a PrintWidth of 0 leaves the catalogue's own value on the copy. Made
    // columns and the Show column ignore both.
    int ID;
    const char* PrintCaption = nullptr;
    int PrintWidth = 0;
};

// The event's properties the sets choose by; no event reads as men's singles without age limit.
struct SetContext {
    // The fields have no defaults, so a field added here must also be set in Context().
    int Edition;
    int Match;
    // Coarser than Match: some sets need only singles or doubles and test Kind, others need the
    // exact match type.
    int Kind;
    int MaxAge;
    bool Doubles;

    // Mixed doubles and other match types answer false here and may answer false to DoublesMatch
    // too, so an if/else over the two can add nothing.
    bool Singles() const
    {
        return Match == mtcMenSingles || Match == mtcWomenSingles || Match == mtcBoysSingles ||
               Match == mtcGirlsSingles;
    }
    // The doubles match types; the juniors' and regional sets leave out mixed doubles.
    bool DoublesMatch(bool withMixed = true) const
    {
        // With withMixed false a mixed doubles event matches neither branch of the sets that ask
        // so, and gets just their common columns.
        return Match == mtcMenDoubles || Match == mtcWomenDoubles || Match == mtcBoysDoubles ||
               Match == mtcGirlsDoubles || (withMixed && Match == mtcMixedDoubles);
    }
    bool AdultSingles() const { return Match == mtcMenSingles || Match == mtcWomenSingles; }
    bool AdultDoubles() const { return Match == mtcMenDoubles || Match == mtcWomenDoubles; }
    // The limit itself does not count: 14 gives true, 12 gives false. A maximum age of 0 also
    // gives false, so the columns behind this test are then left out.
    bool AboveTwelve() const { return MaxAge > 12; }
    bool Federation() const { return IsFederationEdition(Edition); }
    // The exact opposite of Federation(), so a set that tests both takes one of the two branches
    // and never both.
    bool General() const { return !Federation(); }
};

// Gathers the choices once per set. A null event is allowed: in edition 1, for example, it yields
// the men's singles columns.
SetContext Context(const TEvent* event)
{
    SetContext c;
    c.Edition = Edition();
    c.Match = event ? event->MatchType() : int(mtcMenSingles);
    c.Kind = event ? event->FEventType : int(gtSingles);
    c.MaxAge = event ? event->FMaxAge : 0;
    // Taken from the event's own IsDoubles() and not derived from Match or Kind. It selects the
    // doubles captions and the doubles variants of the chip and seed lists.
    c.Doubles = event && event->IsDoubles();
    return c;
}

class SetBuilder {
  public:
    // The builder keeps references to the columns, the catalogue and the context, so these must
    // outlive it. The set functions therefore declare the context before the builder.
    SetBuilder(TReportColumns& columns, const TReportColumns& catalogue, int show, const SetContext& context)
        : FColumns(columns), FCatalogue(catalogue), FShow(show), FContext(context)
    {
    }

    // A braced list binds to this overload before the private one, so {62, 63} means two columns
    // and not column 62 with print width 63. A single column with a caption or width needs a
    // second pair of braces, as in {{62, kJuniorRank7Day}}.
    void Add(std::initializer_list<Step> steps)
    {
        for (const Step& step : steps)
            Add(step);
    }

  private:
    void Add(const Step& step)
    {
        // Must come before the test for negative IDs: mcShow is negative too, but the table has no
        // row for it and the column would silently go missing.
        if (step.ID == mcShow) {
            AddShowColumn(FColumns, FCatalogue, FShow);
            return;
        }
        if (step.ID < 0) {
            // The scan does not stop at a match, so each TMadeColumn value may have one row at
            // most; a second row would add a second column.
            for (const MadeColumnText& made : kMadeColumns)
                if (made.Made == step.ID) {
                    // A doubles event without a special caption falls back to the common one. The
                    // sign-in signature reads "Team Member's Signature" for doubles, while the
                    // hotel column keeps its text.
                    const char* caption = FContext.Doubles && made.DoublesCaption ? made.DoublesCaption : made.Caption;
                    FColumns.Add(made.ID, QString::fromUtf8(caption), QString(), made.Alignment, made.Width,
                                 made.Width);
                }
            return;
        }
        // The overrides below go to the copy, so the shared catalogue stays as it is and another
        // set can print the same column under a different caption.
        TReportColumn* copy = FColumns.AddColumn(FCatalogue.ItemByID(step.ID));
        if (!copy)
            return;
        if (step.PrintCaption)
            copy->FPrintCaption = QString::fromUtf8(step.PrintCaption);
        if (step.PrintWidth > 0)
            copy->FPrintWidth = step.PrintWidth;
    }

    TReportColumns& FColumns;
    const TReportColumns& FCatalogue;
    int FShow;
    const SetContext& FContext;
};

// Print caption for column 62 in the doubles lists of the juniors' and regional sets; kProRank7Day
// does the same for column 63.
constexpr const char* kJuniorRank7Day = "Junior\rRank\r7 day";

// The acceptance method a list prints is the one the roster shows for the edition and event kind: the
// juniors' and the regional federation's own codes. The general rule (28) is the professional tour's, which
// gives their doubles nothing or codes of another tour, and the juniors' rule is not the regional one.
constexpr int kJuniorDoublesAcceptMethod = 65;
// CreateAlternatesColumns writes 68 and 69 as plain numbers, so a change to these two constants
// has to be repeated there.
constexpr int kRegionalAcceptMethod = 68;
constexpr int kRegionalDoublesAcceptMethod = 69;
constexpr const char* kProRank7Day = "Pro\rRank\r7 day";

// Reads the global tournament and not the event; without an open tournament the answer is false.
bool TennisAustralia()
{
    return ::Tournament && ::Tournament->FOrganization == KOrganizationTennisAustralia;
}

// An event that is null or has no stage list counts as having no qualifying. One stage of that
// type is enough.
bool HasQualifyingStage(const TEvent* event)
{
    if (!event || !event->FStages)
        return false;
    for (int i = 0; i < event->FStages->Count(); ++i)
        if (event->FStages->GetStage(i)->FStageType == stQualifying)
            return true;
    return false;
}

} // namespace

// Maps the Show choice to a catalogue ID. 0 means that no column is shown and covers every choice
// outside 1 to 4, so 0 cannot serve here as a real column ID.
int ShowColumnID(int show)
{
    switch (show) {
    case 1:
        return 19;
    case 2:
        return 18;
    case 3:
        return 17;
    case 4:
        return 15;
    default:
        return 0;
    }
}

void AddShowColumn(TReportColumns& columns, const TReportColumns& catalogue, int show)
{
    // The ID doubles as the condition: choice 4 gives 15 and adds that column, choice 0 gives 0
    // and skips the lookup.
    if (const int id = ShowColumnID(show))
        columns.AddColumn(catalogue.ItemByID(id));
}

// Builds the common columns up to the signature first, then the ranking columns of the edition
// behind it. An edition without a case ends at the signature.
void CreateSignInColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({1});
    if (c.Federation())
        b.Add({57});
    // The numbers 80, 140 and 130 are print widths for this list; the widths in the catalogue are
    // not changed.
    b.Add({{7, 80}, {55, 140}, {56, 130}, mcShow, 14});
    if (c.Edition == 6)
        b.Add({83});
    b.Add({29});
    if (c.General())
        b.Add({11});
    if (TennisAustralia())
        b.Add({17});
    b.Add({mcSignInSignature});
    switch (c.Edition) {
    case 1:
        // Men and women get the same columns; they are separate branches because column 33 prints
        // as "SR" for women.
        if (c.Match == mtcMenSingles)
            b.Add({23, 44, 33, 34, mcHotel});
        else if (c.Match == mtcWomenSingles)
            b.Add({23, 44, {33, "SR"}, 34, mcHotel});
        else if (c.AdultDoubles())
            b.Add({107, 38, 108, 39});
        break;
    case 2:
        if (c.Singles())
            b.Add({23, 60, 61, 62, 63, 115, mcHotel});
        else if (c.DoublesMatch(false))
            b.Add({62, 63, 115});
        break;
    case 6:
        if (c.Singles())
            b.Add({23, 74, mcHotel});
        else if (c.DoublesMatch())
            b.Add({23, 77, mcHotel});
        break;
    case 7:
        if (c.Kind == gtSingles || c.Kind == gtDoubles)
            b.Add({87, mcHotel});
        break;
    case 8:
        // Stands before the match test, so each event of this edition gets the points column,
        // whatever its match type.
        b.Add({mcAccumulatedPoints});
        if (c.Singles())
            b.Add({23, 12, mcHotel});
        else if (c.DoublesMatch())
            b.Add({23, 11, mcHotel});
        break;
    case 5:
        if (c.Singles()) {
            b.Add({23});
            // Singles with a maximum age of 14 give 23, 60, 62 and the hotel column; with 12 they
            // give 23 and the hotel column.
            if (c.AboveTwelve())
                b.Add({60, 62});
            b.Add({mcHotel});
        } else if (c.DoublesMatch(false)) {
            // Unlike the singles above, doubles get this column here whatever the age limit.
            b.Add({62});
        }
        break;
    default:
        break;
    }
}

// The same set for every edition; only the column in the middle depends on whether the event is
// doubles.
void CreateChipListColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({201, 55, 56, mcShow});
    b.Add({c.Doubles ? 43 : 109});
    b.Add({25, 202});
}

// Uses separate tests instead of a switch because edition 6 adds columns at two places. Regional
// events above twelve get 67 and 62, the younger ones 67 alone, and the partner and contact
// columns close the list in every case.
void CreateDoublesRankingColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue,
                                 int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({1, 55, 56, mcShow});
    if (c.Edition == 6)
        b.Add({83});
    // Tests for adult singles, so an adult doubles event gets none of these four columns in this
    // list.
    if (c.Edition == 1 && c.AdultSingles())
        b.Add({107, 38, 108, 39});
    if (c.Edition == 2)
        b.Add({67, 62, 63});
    if (c.Edition == 6)
        b.Add({101, 102, 103, 104});
    if (c.Edition == 5) {
        b.Add({67});
        if (c.AboveTwelve())
            b.Add({62});
    }
    b.Add({mcPartnerWanted, mcContactDetails});
}

// The signature comes before the ranking columns here, while the alternates list puts its own at
// the end. Columns 11 and 206 at the end depend on General() and Federation().
void CreateLuckyLoserColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({1, 55, 56, mcShow, mcLuckyLoserSignature, 205});
    switch (c.Edition) {
    case 1:
        if (c.AdultSingles())
            b.Add({109});
        else if (c.AdultDoubles())
            b.Add({40});
        break;
    case 2:
        b.Add({62, 63});
        break;
    case 6:
        b.Add({74});
        break;
    case 7:
        b.Add({87, 105});
        break;
    case 8:
        b.Add({11});
        break;
    case 5:
        if (c.AboveTwelve())
            b.Add({62});
        break;
    default:
        break;
    }
    if (c.General())
        b.Add({11});
    if (c.Federation())
        b.Add({206});
}

// Adds the ranking columns between the common ones and the signature, which has to be added last
// to stay at the right edge.
void CreateAlternatesColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({1, 55, 56, mcShow, 29});
    switch (c.Edition) {
    case 1:
        if (c.AdultSingles())
            b.Add({44, 45, 28, 24});
        else if (c.AdultDoubles())
            b.Add({112, 35, 113, 36, 28, 40, 24});
        break;
    case 2:
        if (c.Singles())
            b.Add({60, 61, 115, 22, 64, 208, 62, 63});
        else if (c.DoublesMatch(false))
            b.Add({{62, kJuniorRank7Day}, {63, kProRank7Day}, kJuniorDoublesAcceptMethod, 24});
        break;
    case 6:
        if (c.Singles())
            b.Add({71, 208, 74});
        else if (c.DoublesMatch())
            b.Add({72, 208, 77});
        break;
    case 7:
        if (c.Kind == gtSingles)
            b.Add({85, 208, 87});
        else if (c.Kind == gtDoubles)
            b.Add({86, 208, 87, 105});
        break;
    case 8:
        b.Add({mcAccumulatedPoints});
        if (c.Kind == gtSingles || c.Kind == gtDoubles)
            b.Add({28, 24, 208, 11});
        break;
    case 5:
        if (c.Singles()) {
            // The age test is made twice because 60 stands before the fixed columns and 62 after
            // them. Merging the tests would change the print order.
            if (c.AboveTwelve())
                b.Add({60});
            b.Add({22, 68, 208});
            if (c.AboveTwelve())
                b.Add({62});
        } else if (c.DoublesMatch(false)) {
            if (c.AboveTwelve())
                b.Add({{62, kJuniorRank7Day}});
            b.Add({69, 24});
        }
        break;
    default:
        break;
    }
    if (c.General())
        b.Add({11});
    b.Add({mcAlternatesSignature});
}

// Mostly parallel to CreateQualifyingRosterColumns, which puts 208 where this set has 207. A
// change to one roster usually needs a look at the other.
void CreateMainRosterColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({1, 55, 56, mcShow, 14});
    if (c.Edition == 6)
        b.Add({83});
    b.Add({29});
    switch (c.Edition) {
    case 1:
        if (c.AdultSingles())
            b.Add({44, 45, 28, 24, 203, 109});
        else if (c.AdultDoubles())
            b.Add({107, 38, 108, 39, 33, 22, 28, 40, 24, 203});
        break;
    case 2:
        if (c.Singles())
            b.Add({60, 61, 115, 22, 64, 207, 62, 63});
        else if (c.DoublesMatch(false))
            b.Add({{62, kJuniorRank7Day}, {63, kProRank7Day}});
        break;
    case 6:
        // Added before the match test, so an event that is neither singles nor doubles still gets
        // it; editions 7 and 8 do the same.
        b.Add({22});
        if (c.Singles())
            b.Add({71, 207, 74});
        else if (c.DoublesMatch())
            b.Add({72, 207, 77});
        break;
    case 7:
        b.Add({22});
        if (c.Kind == gtSingles)
            b.Add({85, 207, 87});
        else if (c.Kind == gtDoubles)
            b.Add({86, 207, 87, 105});
        break;
    case 8:
        b.Add({mcAccumulatedPoints, 22});
        if (c.Kind == gtSingles || c.Kind == gtDoubles)
            b.Add({28, 207, 11});
        break;
    case 5:
        // With a maximum age of 14 the singles columns are 60, 22, 68, 207, 62; with 12 they are
        // 22, 68, 207.
        if (c.Singles()) {
            if (c.AboveTwelve())
                b.Add({60});
            b.Add({22, kRegionalAcceptMethod, 207});
            if (c.AboveTwelve())
                b.Add({62});
        } else if (c.DoublesMatch(false)) {
            b.Add({207});
            if (c.AboveTwelve())
                b.Add({{62, kJuniorRank7Day}});
        }
        break;
    default:
        break;
    }
    if (c.General())
        b.Add({11});
}

// Common columns first, then those of the edition. The adult singles branches differ only in the
// print caption of column 33.
void CreateQualifyingRosterColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue,
                                   int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({1, 55, 56, mcShow, 14});
    if (c.Edition == 6)
        b.Add({83});
    b.Add({29});
    switch (c.Edition) {
    case 1:
        if (c.Match == mtcMenSingles)
            b.Add({44, 45, 33, 22, 28, 24, 203, 109});
        else if (c.Match == mtcWomenSingles)
            b.Add({44, 45, {33, "SR"}, 22, 28, 24, 203, 109});
        else if (c.AdultDoubles())
            b.Add({39, 28, 40, 24, 203, 36});
        break;
    case 2:
        if (c.Singles())
            b.Add({60, 61, 115, 22, 64, 24, 208, 62, 63});
        else if (c.DoublesMatch(false))
            b.Add({39, 22, kJuniorDoublesAcceptMethod, 40, 24, 203, 36});
        break;
    case 6:
        b.Add({22});
        if (c.Singles())
            b.Add({71, 208, 74});
        else if (c.DoublesMatch())
            b.Add({77});
        break;
    case 7:
        b.Add({22});
        if (c.Kind == gtSingles)
            b.Add({85, 208, 87});
        else if (c.Kind == gtDoubles)
            b.Add({86, 208, 87, 105});
        break;
    case 8:
        b.Add({mcAccumulatedPoints, 22});
        if (c.Kind == gtSingles || c.Kind == gtDoubles)
            b.Add({28, 208, 11});
        break;
    case 5:
        if (c.Singles()) {
            if (c.AboveTwelve())
                b.Add({60});
            b.Add({22, kRegionalAcceptMethod, 24, 208});
            if (c.AboveTwelve())
                b.Add({62});
        } else if (c.DoublesMatch(false)) {
            // The three age tests weave columns into the fixed ones to keep the print order: above
            // twelve the result is 39, 22, 69, 40, 24, 203, 36, otherwise 22, 69, 24, 203.
            if (c.AboveTwelve())
                b.Add({39});
            b.Add({22, kRegionalDoublesAcceptMethod});
            if (c.AboveTwelve())
                b.Add({40});
            b.Add({24, 203});
            if (c.AboveTwelve())
                b.Add({36});
        }
        break;
    default:
        break;
    }
    if (c.General())
        b.Add({11});
}

void CreateExcludeColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({1, 55, 56, 7, mcShow, 14, 29, 207});
    // Column 208 appears only when the event has a qualifying stage; the test takes the event
    // itself because SetContext carries no stages.
    if (HasQualifyingStage(event))
        b.Add({208});
}

// Of the editions only the regional one adds something, and that only above twelve.
void CreateConsolationRosterColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue,
                                    int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({1, 55, 56, 7, mcShow, 14});
    if (c.Edition == 5 && c.AboveTwelve())
        b.Add({62});
}

// Needs no choice by edition or match type. It takes the contact column of width 200 instead of
// the 155 used in the doubles ranking list.
void CreateAccompanyingColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({1, 55, 56, mcShow, mcAccompanyingPerson, mcWideContactDetails});
}

void CreateSeedListColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({1, 55, 56, mcShow, 83});
    // Column 73 prints under two captions. In singles it is the seed points; in doubles column 76
    // takes that caption and 73 prints as the doubles points.
    if (c.Doubles)
        b.Add({75, {73, "Do\rPoints\rOAG"}, {76, "Seed\rPoints\rOAG"}, 77});
    else
        b.Add({{73, "Seed\rPoints\rOAG"}, 74});
    b.Add({25, 202});
}

// The event does not affect this set: the steps are fixed and neither made column has a doubles
// caption.
void CreateNationalRankingColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue,
                                  int show)
{
    const SetContext c = Context(event);
    SetBuilder b(columns, catalogue, show, c);
    b.Add({mcChipRange, mcNation, 55, 56, mcShow, 26, 24});
}

// Returns false and leaves the columns untouched for a type without a set, such as 16 or the
// player report types from 101 on. Types that share a set differ in nothing that is decided here.
bool CreateEntryReportColumns(int reportType, const TEvent* event, TReportColumns& columns,
                              const TReportColumns& catalogue, int show)
{
    switch (reportType) {
    case 1:
    case 11:
    case 12:
    case 13:
    case 14:
        CreateSignInColumns(event, columns, catalogue, show);
        return true;
    case 2:
    case 3:
        CreateChipListColumns(event, columns, catalogue, show);
        return true;
    case 4:
        CreateDoublesRankingColumns(event, columns, catalogue, show);
        return true;
    case 5:
        CreateLuckyLoserColumns(event, columns, catalogue, show);
        return true;
    case 6:
        CreateAlternatesColumns(event, columns, catalogue, show);
        return true;
    case 7:
        CreateMainRosterColumns(event, columns, catalogue, show);
        return true;
    case 8:
        CreateQualifyingRosterColumns(event, columns, catalogue, show);
        return true;
    case 9:
        CreateExcludeColumns(event, columns, catalogue, show);
        return true;
    case 10:
        CreateConsolationRosterColumns(event, columns, catalogue, show);
        return true;
    case 15:
        CreateAccompanyingColumns(event, columns, catalogue, show);
        return true;
    case 17:
    case 18:
        CreateSeedListColumns(event, columns, catalogue, show);
        return true;
    case 99:
        CreateNationalRankingColumns(event, columns, catalogue, show);
        return true;
    default:
        return false;
    }
}

bool IsPlayerReportType(int reportType)
{
    return reportType >= 101 && reportType <= 107;
}

// These types are part of the range IsPlayerReportType accepts, so a caller telling the two apart
// must ask this first: 103 answers true to both, 106 only to the other.
bool IsWithdrawalReportType(int reportType)
{
    return reportType >= 101 && reportType <= 104;
}

namespace {

// Lists the catalogue columns of the IDs, in that order; an ID the catalogue lacks lists nothing.
void ListByID(const TReportColumns& columns, TReportColumnList& list, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (TReportColumn* column = columns.ItemByID(id))
            list.Add(column);
}

} // namespace

// Fills the collection before looking anything up, then lists pointers to its columns rather than
// copies, so the list depends on the collection staying alive.
void CreatePlayerListColumns(TReportColumns& columns, TReportColumnList& list)
{
    columns.InitPlayerColumns();
    list.Clear();
    const bool seniors = Edition() == 6;
    // The IDs are split over several calls so that the seniors' columns fall in place: seniors get
    // 100, 39, 40, 102, 46, 99, 121, 122, 123, other editions 100, 39, 40, 102, 99.
    ListByID(columns, list, {100, 39, 40, 102});
    if (seniors)
        ListByID(columns, list, {46});
    ListByID(columns, list, {99});
    if (seniors)
        ListByID(columns, list, {121, 122, 123});
    // The two write-in columns are not looked up but added to the collection itself, and the
    // pointer returned goes into the list.
    list.Add(columns.Add(0, QStringLiteral("Looking\rfor\rPartner"), QString(), 'C', 40, 40));
    list.Add(columns.Add(0, QStringLiteral("Contact Details (Phone etc.)"), QString(), 'C', 155, 155));
}

void CreateWithdrawalColumns(TReportColumns& columns, TReportColumnList& list)
{
    columns.InitWithdrawalColumns();
    list.Clear();
    // The sequence is the print order and not the numeric one: 9 stands before 6, and 10 before 7.
    ListByID(columns, list, {1, 2, 3, 4, 5, 9, 6, 10, 7});
}

// Lists the columns in the order they already have, which lets a set built by the functions above
// be used where a list of pointers is expected. An empty collection gives an empty list.
void ListReportColumns(const TReportColumns& columns, TReportColumnList& list)
{
    list.Clear();
    for (TReportColumn* column : columns)
        list.Add(column);
}
