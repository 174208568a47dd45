// The column sets of the roster's stage lists, edition by edition.
#include "views/roster/RosterColumns.h"

#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"

#include <QHash>
#include <initializer_list>

namespace {
// The single letters stand for stage types in the To calls below. A list whose stage type has no
// letter here gets only the columns that a builder adds with All.
constexpr int M = stMainDraw;
constexpr int Q = stQualifying;
constexpr int LL = stLuckyLosers;
constexpr int C = stConsolation;
constexpr int PO = stPlayoff;
constexpr int A = stAlternates;
constexpr int X = stExclude;

// For this organisation GeneralSet returns a set of its own and skips the usual profile.
constexpr int KOrganizationEntryReplacement = 52;
constexpr int KOrganizationOwnColumns = 126;
// The limit is inclusive: a maximum age of 12 still counts as young, 13 does not.
constexpr int YoungEventMaxAge = 12;

// The any-gender mtcSingles is left out, so a builder that wants it too has to test for it
// separately, as Beach does.
bool IsSinglesType(int matchType)
{
    switch (matchType) {
    case mtcMenSingles:
    case mtcWomenSingles:
    case mtcBoysSingles:
    case mtcGirlsSingles:
        return true;
    default:
        return false;
    }
}

// Doubles of the gender groups, mixed included; the quad and any-gender doubles are not of the group.
bool IsDoublesType(int matchType)
{
    switch (matchType) {
    case mtcMenDoubles:
    case mtcWomenDoubles:
    case mtcMixedDoubles:
    case mtcBoysDoubles:
    case mtcGirlsDoubles:
        return true;
    default:
        return false;
    }
}

// Wheelchair picks between columns 86 and 85 with this. The two types added here are the ones
// IsDoublesType leaves out.
bool IsAnyDoublesType(int matchType)
{
    return IsDoublesType(matchType) || matchType == mtcQuadDoubles || matchType == mtcDoubles;
}

// Collects the sets: a column goes to the lists of the stage types named, each list keeping a column at its
// first place; a header given for a column is the event's header of that column in every list.
class TSetBuilder {
  public:
    // FSets starts with one empty list per stage, and index i means the same stage in both
    // members. Two stages of the same type therefore each fill a set of their own.
    explicit TSetBuilder(const QList<int>& stageTypes) : FStageTypes(stageTypes), FSets(stageTypes.size()) {}

    // Reaches every list whatever its stage type, including types that no To call names.
    void All(int id, const QString& header = QString())
    {
        Header(id, header);
        for (int i = 0; i < FSets.size(); ++i)
            Append(i, id);
    }
    // Call order is column order: each list appends the ids as they arrive, so moving a call moves
    // its columns in every list it names. A header applies to all ids of the call and is recorded
    // even when the event has no list of the stage types given.
    void To(std::initializer_list<int> ids, std::initializer_list<int> stageTypes, const QString& header = QString())
    {
        for (int id : ids) {
            Header(id, header);
            for (int i = 0; i < FSets.size(); ++i)
                for (int type : stageTypes)
                    if (FStageTypes[i] == type) {
                        Append(i, id);
                        break;
                    }
        }
    }
    // Headers are looked up only here, after all calls, so a header given late also reaches
    // columns added earlier. A column without a header gets an empty string. The sets come out in
    // the order of the stage types passed to the constructor.
    QList<TRosterColumnSet> Sets() const
    {
        QList<TRosterColumnSet> sets;
        for (const QList<int>& ids : FSets) {
            TRosterColumnSet set;
            for (int id : ids)
                set << TRosterColumn{id, FHeaders.value(id)};
            sets << set;
        }
        return sets;
    }

  private:
    // An empty header leaves an earlier one standing, so a second call for the same column may
    // omit it. A second text that is not empty replaces the first in all lists, because the hash
    // is keyed by column alone.
    void Header(int id, const QString& header)
    {
        if (!header.isEmpty())
            FHeaders.insert(id, header);
    }
    // A repeated column is dropped rather than moved, so a later call can widen a column to more
    // lists without disturbing those that already have it.
    void Append(int list, int id)
    {
        if (!FSets[list].contains(id))
            FSets[list] << id;
    }

    QList<int> FStageTypes;
    QList<QList<int>> FSets;
    QHash<int, QString> FHeaders;
};

// A match type outside the two branches keeps only the columns added before them. Play-off and
// consolation lists are not named in any To call here, so they hold just the six common columns 1,
// 57, 70, 4, 19 and 14.
void Professional(TSetBuilder& b, int mt)
{
    b.All(1);
    b.All(57);
    b.All(70);
    b.To({201}, {M, Q});
    b.To({7}, {X});
    b.All(4);
    b.All(19);
    b.All(14);
    if (mt == mtcMenSingles || mt == mtcWomenSingles) {
        b.To({29}, {M, Q, A, X});
        b.To({44, 115, 45}, {M, Q, A});
        b.To({33}, {M, Q, A}, mt == mtcWomenSingles ? QStringLiteral("SR") : QString());
        // Singles give column 22 to the qualifying, alternates and exclude lists but not to the
        // main draw; the doubles branch gives it to the main draw and the exclude list.
        b.To({22}, {Q, A, X});
        b.To({28}, {M, Q, A});
        b.To({24}, {Q, A});
        b.To({207}, {M});
        b.To({208}, {Q});
        b.To({205}, {LL});
        b.To({109}, {M, Q, LL, A});
        b.To({25, 202}, {M, Q});
        b.To({206}, {LL});
        // The exclude list takes both columns at its end, while the main draw and qualifying lists
        // took one each further forward. That is why these ids come in separate calls and cannot
        // be merged into the earlier ones.
        b.To({207, 208}, {X});
    } else if (mt == mtcMenDoubles || mt == mtcMixedDoubles || mt == mtcWomenDoubles) {
        const bool women = mt == mtcWomenDoubles;
        b.To({29}, {M, Q, A, X});
        b.To({110, 111}, {M, Q, A});
        b.To({33}, {M, Q, A}, women ? QStringLiteral("SR") : QString());
        b.To({22}, {M, X});
        b.To({28, 40, 24}, {M, Q, A});
        b.To({207}, {M});
        b.To({208}, {Q});
        // Only women's doubles fill the lucky losers list, with 205, 43 and 206 after the common
        // columns. In men's and mixed doubles that list stays at the common columns.
        if (women)
            b.To({205}, {LL});
        if (women)
            b.To({43}, {M, Q, A, LL});
        else
            b.To({43}, {M, Q, A});
        b.To({25, 202}, {M, Q});
        if (women)
            b.To({206}, {LL});
        b.To({207}, {X});
        if (women)
            b.To({208}, {X});
    }
}

void Juniors(TSetBuilder& b, int mt)
{
    b.All(1);
    b.All(57);
    b.All(70);
    b.To({7}, {X});
    b.All(4);
    b.All(19);
    b.All(14);
    if (IsSinglesType(mt)) {
        b.To({29}, {PO, M, Q, A, X});
        b.To({60, 61, 115}, {PO, M, Q, A});
        b.To({22}, {PO, M, Q, A, X});
        b.To({47}, {C});
        b.To({64, 24}, {PO, M, Q, A});
        b.To({207}, {PO, M});
        b.To({208}, {Q, A});
        b.To({205}, {LL});
        b.To({62, 63}, {PO, M, Q, LL, A, C});
        b.To({25, 202}, {PO, M, Q});
        b.To({206}, {LL});
        b.To({207, 208}, {X});
    } else if (IsDoublesType(mt)) {
        b.To({29}, {PO, M, Q, A, X});
        // The header set here holds for column 62 in every list of a doubles event, including the
        // lists that receive the column only from the later call without a header.
        b.To({62}, {PO, M, Q, A}, QStringLiteral("Junior\rRank\r7 day"));
        b.To({63}, {PO, M, Q, A}, QStringLiteral("Pro\rRank\r7 day"));
        b.To({22}, {PO, M, X});
        b.To({47}, {C});
        b.To({65}, {PO, M, Q, A});
        b.To({24}, {M, Q, A});
        b.To({207}, {PO, M});
        b.To({208}, {Q});
        // The play-off, main draw, qualifying and alternates lists already hold column 62 and keep
        // it at its earlier place, so this call adds it only to lucky losers and exclude. The
        // exclude list then reads 29, 22, 62, 207 after its common columns.
        b.To({62}, {PO, M, Q, LL, A, X});
        b.To({63}, {PO, M, Q, LL, A});
        b.To({25, 202}, {PO, M, Q});
        b.To({207}, {X});
    }
}

// A young event drops the columns headed as seed rank along with 25 and 202, and in singles shows
// the national rank in column 26 where older events show column 60.
void RegionalFederation(TSetBuilder& b, int mt, bool young)
{
    b.All(1);
    b.All(57);
    b.All(70);
    b.To({7}, {X});
    b.All(4);
    b.All(19);
    b.All(14);
    if (IsSinglesType(mt)) {
        b.To({29}, {PO, M, Q, A, X});
        if (young)
            b.To({26}, {PO, M, Q, A}, QStringLiteral("National\rRank"));
        else
            b.To({60}, {PO, M, Q, A});
        b.To({22}, {PO, M, Q, A, X});
        b.To({47}, {C});
        b.To({68, 24}, {PO, M, Q, A});
        b.To({207}, {PO, M});
        b.To({208}, {Q, A});
        b.To({205}, {LL});
        if (!young) {
            // Column 62 carries a different header in the doubles branch. This is possible because
            // one builder serves one event, so the two texts never meet in the same header table.
            b.To({62}, {PO, M, Q, LL, A, C}, QStringLiteral("Seed\rRank"));
            b.To({25, 202}, {PO, M, Q});
        }
        b.To({206}, {LL});
        b.To({207, 208}, {X});
    } else if (IsDoublesType(mt)) {
        b.To({29}, {PO, M, Q, A, X});
        if (!young)
            b.To({62}, {PO, M, Q, A}, QStringLiteral("Junior\rRank\r7 day"));
        b.To({22}, {PO, M, X});
        b.To({47}, {C});
        b.To({69}, {PO, M, Q, A});
        if (!young)
            b.To({48}, {PO, M, Q, A});
        b.To({24}, {PO, M, Q, A});
        b.To({207}, {PO, M});
        b.To({208}, {Q});
        if (!young) {
            b.To({43}, {PO, M, Q, A}, QStringLiteral("Seed\rRank"));
            b.To({25, 202}, {PO, M, Q});
        }
        b.To({207}, {X});
    }
}

// Columns 3 and 83 belong to the common part here. Play-off lists are not named below and so get
// nothing beyond that part.
void Seniors(TSetBuilder& b, int mt)
{
    b.All(1);
    b.All(57);
    b.All(70);
    b.All(3);
    b.To({7}, {X});
    b.All(4);
    b.All(19);
    b.All(14);
    b.All(83);
    if (IsSinglesType(mt)) {
        b.To({29}, {M, Q, A, X});
        b.To({115}, {M, Q, C, A});
        b.To({22}, {M, Q, A, X});
        b.To({47}, {C});
        b.To({71, 24}, {M, Q, A});
        b.To({207}, {M});
        b.To({208}, {Q});
        b.To({205}, {LL});
        // In singles column 73 holds the seed points header; in doubles the same column is headed
        // "Do" and column 76 takes the seed header. The header must therefore be given in each
        // branch.
        b.To({73}, {M, Q, C, A}, QStringLiteral("Seed\rPoints\rOAG"));
        b.To({74}, {M, Q, C, A});
        b.To({25}, {M, Q});
        b.To({202}, {M, Q, C});
        b.To({206}, {LL});
        b.To({207, 208}, {X});
    } else if (IsDoublesType(mt)) {
        b.To({29}, {M, Q, A, X});
        b.To({22}, {M, X});
        b.To({47}, {C});
        b.To({72, 24}, {M, Q, A});
        b.To({207}, {M});
        b.To({208}, {Q});
        b.To({75}, {M, Q, C, A});
        b.To({73}, {M, Q, C, A}, QStringLiteral("Do\rPoints\rOAG"));
        b.To({76}, {M, Q, C, A}, QStringLiteral("Seed\rPoints\rOAG"));
        b.To({77}, {M, Q, C, A});
        b.To({25, 202}, {M, Q});
        b.To({207}, {X});
    }
}

void Wheelchair(TSetBuilder& b, int mt)
{
    b.All(1);
    b.All(57);
    b.All(70);
    b.To({7}, {X});
    b.All(4);
    b.All(19);
    for (int id : {13, 14, 89, 90})
        b.All(id);
    // Only mixed doubles take the second branch, whose columns 72, 75, 73, 76 and 77 match those
    // of the Seniors doubles. Every other match type, quad and any-gender included, takes the
    // first.
    if (mt != mtcMixedDoubles) {
        b.To({29, 22}, {M, Q, A, X});
        b.To({47}, {C});
        b.To({IsAnyDoublesType(mt) ? 86 : 85}, {M, Q, A});
        b.To({24}, {M, Q, A});
        b.To({207}, {M});
        b.To({208}, {Q});
        b.To({205}, {LL});
        // Any-gender events get column 88 directly before 87. The order of these two calls fixes
        // that place.
        if (mt == mtcSingles || mt == mtcDoubles)
            b.To({88}, {M, Q, LL, A, C});
        b.To({87}, {M, Q, LL, A, C});
        switch (mt) {
        case mtcMenDoubles:
        case mtcWomenDoubles:
        case mtcBoysDoubles:
        case mtcGirlsDoubles:
        case mtcQuadDoubles:
        case mtcDoubles:
            b.To({105}, {M, Q, LL, A, C});
            break;
        default:
            break;
        }
        // Alternates get column 25 here but not 202, so the two ids need separate calls.
        b.To({25}, {M, Q, A});
        b.To({202}, {M, Q});
        b.To({206}, {LL});
        b.To({207, 208}, {X});
    } else {
        b.To({29}, {M, Q, A, X});
        b.To({22}, {M, X});
        b.To({47}, {C});
        b.To({72, 24}, {M, Q, A});
        b.To({207}, {M});
        b.To({208}, {Q});
        b.To({75}, {M, Q, LL, A, C});
        b.To({73}, {M, Q, LL, A, C}, QStringLiteral("Do\rPoints\rOAG"));
        b.To({76}, {M, Q, LL, A, C}, QStringLiteral("Seed\rPoints\rOAG"));
        b.To({77}, {M, Q, LL, A, C});
        b.To({25, 202}, {M, Q});
        b.To({207}, {X});
    }
}

// Column 57 appears only for events flagged as beach tour events, and directly after column 1.
void Beach(TSetBuilder& b, int mt, bool beachTour)
{
    b.All(1);
    if (beachTour)
        b.All(57);
    b.All(70);
    b.To({201}, {M, Q});
    b.To({7}, {X});
    b.All(4);
    b.All(19);
    b.All(13);
    b.All(14);
    // Other match types, quad doubles among them, stop at the common columns plus 201 for the
    // draws and 7 for the exclude list.
    if (!IsSinglesType(mt) && !IsDoublesType(mt) && mt != mtcSingles && mt != mtcDoubles)
        return;
    b.To({41}, {M, Q, LL, A});
    b.To({29}, {M, Q, A, X}, QStringLiteral("Order"));
    b.To({22}, {M, Q, A, X});
    b.To({47}, {C});
    b.To({28, 24}, {M, Q, A});
    b.To({207}, {M});
    b.To({208}, {Q});
    b.To({205}, {LL});
    b.To({11}, {M, Q, LL, A, C});
    b.To({25}, {M, Q, A});
    b.To({202}, {M, Q});
    b.To({206}, {LL});
    b.To({207, 208}, {X});
}

// The general edition's one set, by organisation profile and sport.
TRosterColumnSet GeneralSet(const TRosterColumnInputs& in)
{
    const bool judo = in.Sport == spJudo;
    const int org = in.Organization;
    TRosterColumnSet set;
    // Keeps the first place of a column, like TSetBuilder, but a repeated id is ignored together
    // with its header.
    const auto add = [&set](int id, const QString& header = QString()) {
        for (const TRosterColumn& column : set)
            if (column.ID == id)
                return;
        set << TRosterColumn{id, header};
    };
    // This profile returns before the feature switches are read; of these only Points still
    // matters, putting column 12 between 83 and 91. The sport has no effect on it either.
    if (org == KOrganizationEntryReplacement) {
        for (int id : {1, 2, 98, 3, 4, 7, 202, 203, 9, 83})
            add(id);
        if (in.Points)
            add(12);
        add(91);
        add(92);
        add(82, QStringLiteral("#Wins"));
        add(81, QStringLiteral("#Matches"));
        for (int id : {13, 15, 16, 19, 20})
            add(id);
        return set;
    }
    add(1);
    add(2);
    if (in.PlayerValidation)
        add(57);
    add(98);
    add(3);
    add(4);
    // Judo gains columns 151 and 49 ahead of 202, and loses column 29 further down.
    if (judo) {
        add(151);
        add(49);
    }
    add(202);
    add(203);
    if (!judo)
        add(29);
    if (in.Levels)
        add(9);
    if (org == KOrganizationLTA)
        add(28);
    if (in.SignIn)
        add(22);
    if (in.Ratings)
        add(10);
    // Both conditions are needed: the feature may be switched on while this event has no para
    // class.
    if (in.ParaClasses && in.EventHasParaClass) {
        add(50);
        add(51);
    }
    if (in.Rankings)
        add(11);
    if (org == KOrganizationTennisAustralia) {
        add(63, QStringLiteral("Pro Rk."));
        add(62, QStringLiteral("QVF Jr Rk."));
    }
    if (in.Points)
        add(12);
    if (org == KOrganizationLTA)
        add(84);
    if (in.FederationRating) {
        add(115);
        add(116);
    }
    if (in.UTR) {
        add(117);
        add(118);
        add(119);
    }
    add(13);
    if (org == KOrganizationLTA)
        add(95);
    if (org == KOrganizationOwnColumns)
        for (int id : {120, 121, 122, 123})
            add(id);
    add(14);
    if (in.Clubs)
        add(15);
    if (org == KOrganizationLTA)
        add(59);
    // With clubs shown, this organisation gets column 15 but not 16 and 17. Its own column 59
    // above does not depend on the club switch.
    if (org != KOrganizationLTA && in.Clubs) {
        add(16);
        add(17);
    }
    add(19);
    add(20);
    return set;
}

// Lucky losers, alternates and the exclude list hold no draws, so no seeds.
bool StageTypeHoldsDraws(int stageType)
{
    return stageType != stLuckyLosers && stageType != stAlternates && stageType != stExclude;
}
} // namespace

// Gathers the edition, the global feature switches and the event's data into one value.
// EntryColumnSets and the builders read only this value, so a new switch has to be copied here
// before it can affect a column.
TRosterColumnInputs RosterColumnInputs(const TTournament& tournament, const TEvent& event, const TStageList& stages)
{
    TRosterColumnInputs in;
    in.Edition = Edition();
    in.MatchType = event.MatchType();
    // The order of the stages is kept, and with it the link between a stage and its column set:
    // set i belongs to stage i.
    for (const TStage* stage : stages)
        in.StageTypes << stage->FStageType;
    in.Organization = tournament.FOrganization;
    in.Sport = tournament.FSport;
    in.PlayerValidation = UsePlayerValidation;
    in.Levels = UseLevel;
    in.SignIn = UseInternetSignIn;
    in.Ratings = UseRating;
    in.ParaClasses = UseParaClasses;
    in.Rankings = UseRanking;
    in.Points = UsePoints;
    in.FederationRating = UseQVR;
    in.UTR = UseUTR;
    in.Clubs = ShowClubColumns;
    in.EventHasParaClass = event.FParaClass != nullptr;
    // A maximum age of 0 is not young, hence the lower bound.
    in.YoungEvent = event.FMaxAge > 0 && event.FMaxAge <= YoungEventMaxAge;
    in.BeachTourEvent = event.QVFBeachEvent();
    return in;
}

// Returns one set per entry of StageTypes, in the same order. Editions with tall headers build
// each list's set by stage type; the others share one general set, from which only column 202 may
// be missing.
QList<TRosterColumnSet> EntryColumnSets(const TRosterColumnInputs& in)
{
    if (!RosterTallHeaders(in.Edition)) {
        const TRosterColumnSet general = GeneralSet(in);
        QList<TRosterColumnSet> sets;
        for (int stageType : in.StageTypes) {
            // A copy is taken for each list, so removing column 202 for lucky losers does not take
            // it from the main draw that follows.
            TRosterColumnSet set = general;
            if (!StageTypeHoldsDraws(stageType))
                set.removeIf([](const TRosterColumn& column) { return column.ID == 202; });
            sets << set;
        }
        return sets;
    }
    TSetBuilder b(in.StageTypes);
    switch (in.Edition) {
    case 1:
        Professional(b, in.MatchType);
        break;
    case 2:
        Juniors(b, in.MatchType);
        break;
    case 5:
        RegionalFederation(b, in.MatchType, in.YoungEvent);
        break;
    case 6:
        Seniors(b, in.MatchType);
        break;
    case 7:
        Wheelchair(b, in.MatchType);
        break;
    // Only edition 8 arrives here, since RosterTallHeaders has already let through just 1, 2, 5,
    // 6, 7 and 8. An edition added there without a case of its own in this switch would get the
    // beach columns.
    default:
        Beach(b, in.MatchType, in.BeachTourEvent);
        break;
    }
    return b.Sets();
}

// Besides the header height this answer decides which way EntryColumnSets builds the columns and
// which widths RosterFixedColumnWidth gives, so changing the list changes all three.
bool RosterTallHeaders(int edition)
{
    switch (edition) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}

// The result is 0 for a column without a fixed width. The same id can differ by edition: column 3
// is 17 wide with tall headers and 20 otherwise, column 57 is fixed only with tall headers, and
// column 98 only without them.
int RosterFixedColumnWidth(int edition, int columnID)
{
    constexpr int IconWidth = 20;
    constexpr int NoteWidth = 17;
    if (RosterTallHeaders(edition)) {
        if (columnID == 1 || columnID == 2)
            return IconWidth;
        if (columnID == 3 || columnID == 57)
            return NoteWidth;
        return 0;
    }
    return columnID == 1 || columnID == 2 || columnID == 3 || columnID == 98 ? IconWidth : 0;
}
