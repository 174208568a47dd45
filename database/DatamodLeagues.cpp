// The tables of team competitions: league, leaguescoringformat, leaguescoringformatitem, fixturetemplate,
// fixturetemplateitem, fixture and fixtureitem.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

// ---- loading

void TDM::LoadLeagues(TDBQuery& Q)
{
    // Leagues refer to player levels and draw formats, so both lists must be filled before this
    // load. The local pointer only shortens the lines below and owns nothing.
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from league"), [&] {
        TLeague* l = t->Leagues->Add();
        l->SetID(FieldOf(Q, "id").AsInteger());
        l->FForeignID = FieldOf(Q, "foreignid").AsString();
        l->FName = FieldOf(Q, "name").AsString();
        // The event type goes through its setter while most members are assigned directly; keep to
        // the setter when changing this, as the assignment may not be all it does.
        l->SetEventType(FieldOf(Q, "eventtype").AsInteger());
        l->FGender = FieldOf(Q, "gender").AsInteger();
        l->FMinAge = FieldOf(Q, "min_age").AsInteger();
        l->FMaxAge = FieldOf(Q, "max_age").AsInteger();
        // The two level columns hold a level's id with no level type beside it, so the look-up
        // goes by id alone, unlike the one for player level entries, which also knows the type.
        l->FMinLevel = t->PlayerLevels->ItemByID(FieldOf(Q, "minlevel").AsInteger());
        l->FMaxLevel = t->PlayerLevels->ItemByID(FieldOf(Q, "maxlevel").AsInteger());
        // The fee is read as currency and saved with SetFieldCurrency, so the amount does not pass
        // through a floating-point field call in this code.
        l->FFee = FieldOf(Q, "fee").AsCurrency();
        l->FContestTime = FieldOf(Q, "contesttime").AsInteger();
        l->FGoldenScoreTime = FieldOf(Q, "goldenscoretime").AsInteger();
        l->FMatchBreak = FieldOf(Q, "matchbreak").AsInteger();
        // The colour is kept in the file as a plain integer; SaveLeague and WriteLeagueBatch make
        // the opposite cast.
        l->FColor = TColor(FieldOf(Q, "color").AsInteger());
        l->FDisplayOrder = FieldOf(Q, "displayorder").AsInteger();
        l->SetDrawFormat(t->DrawFormats->ItemByID(FieldOf(Q, "drawformat").AsInteger()));
        l->FGrading = FieldOf(Q, "grading").AsInteger();
    });
}

// Loads the formats that LoadLeagueScoringFormatItems later searches by id, so it has to run
// before that method.
void TDM::LoadLeagueScoringFormats(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from leaguescoringformat"), [&] {
        TLeagueScoringFormat* f = t->LeagueScoringFormats->Add();
        f->SetID(FieldOf(Q, "id").AsInteger());
        f->FName = FieldOf(Q, "name").AsString();
        f->FIsDefault = FieldOf(Q, "isdefault").AsBoolean();
    });
}

// An item ties a match type to a scoring format within a league scoring format. It therefore needs
// two lists filled beforehand: LeagueScoringFormats and ScoringFormats.
void TDM::LoadLeagueScoringFormatItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from leaguescoringformatitem"), [&] {
        TLeagueScoringFormatItem* i = t->LeagueScoringFormatItems->Add();
        i->SetID(FieldOf(Q, "id").AsInteger());
        i->FMatchType = FieldOf(Q, "matchtype").AsInteger();
        i->SetLeagueScoringFormat(t->LeagueScoringFormats->ItemByID(FieldOf(Q, "leaguescoringformat").AsInteger()));
        i->SetScoringFormat(t->ScoringFormats->ItemByID(FieldOf(Q, "scoringformat").AsInteger()));
    });
}

// Has to run before both LoadFixtureTemplateItems and LoadFixtures, as each of them looks up
// templates by id.
void TDM::LoadFixtureTemplates(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from fixturetemplate"), [&] {
        TFixtureTemplate* f = t->FixtureTemplates->Add();
        f->SetID(FieldOf(Q, "id").AsInteger());
        f->FName = FieldOf(Q, "name").AsString();
        f->FDrawSize = FieldOf(Q, "drawsize").AsInteger();
        f->FStages = FieldOf(Q, "stages").AsInteger();
        f->FIsDefault = FieldOf(Q, "isdefault").AsBoolean();
    });
}

// Reads the matches of the templates. The templates must be loaded already, since the last step of
// each row finds the owner by id.
void TDM::LoadFixtureTemplateItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from fixturetemplateitem"), [&] {
        TFixtureTemplateItem* i = t->FixtureTemplateItems->Add();
        i->SetID(FieldOf(Q, "id").AsInteger());
        i->FMatchNr = FieldOf(Q, "matchnr").AsInteger();
        // The two teams are plain numbers here, not references: they are neither looked up in a
        // list on loading nor written with SetFieldReference on saving.
        i->FTeam1 = FieldOf(Q, "team1").AsInteger();
        i->FTeam2 = FieldOf(Q, "team2").AsInteger();
        i->FRound = FieldOf(Q, "round").AsInteger();
        i->FStage = FieldOf(Q, "stage").AsInteger();
        i->FLocation = FieldOf(Q, "location").AsInteger();
        // The item is handed to its template last, when its match number, teams, round, stage and
        // location are already set.
        i->SetFixtureTemplate(t->FixtureTemplates->ItemByID(FieldOf(Q, "fixturetemplate").AsInteger()));
    });
}

// Runs after the templates and before the fixture items: it searches the first list and fills the
// one the items search.
void TDM::LoadFixtures(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from fixture"), [&] {
        TFixture* f = t->Fixtures->Add();
        f->SetID(FieldOf(Q, "id").AsInteger());
        f->FName = FieldOf(Q, "name").AsString();
        // The fixture only points to the template; it does not copy the template's items.
        f->FFixtureTemplate = t->FixtureTemplates->ItemByID(FieldOf(Q, "fixturetemplate").AsInteger());
    });
}

// The third step of the fixture loads: templates, then fixtures, then these items, which find
// their fixture by id.
void TDM::LoadFixtureItems(TDBQuery& Q)
{
    TTournament* t = Tournament;
    LoadRows(Q, QStringLiteral("select * from fixtureitem"), [&] {
        TFixtureItem* i = t->FixtureItems->Add();
        i->SetID(FieldOf(Q, "id").AsInteger());
        i->FRound = FieldOf(Q, "round").AsInteger();
        // The play time is a date-time value on both sides; SaveFixtureItem writes it with
        // SetFieldDateTime.
        i->FPlayTime = FieldOf(Q, "playtime").AsDateTime();
        i->SetFixture(t->Fixtures->ItemByID(FieldOf(Q, "fixture").AsInteger()));
    });
}

// ---- row saves and deletes

void TDM::SaveLeague(TLeague* ALeague)
{
    // The lambda below captures this pointer by value. It is used while SaveRow runs, before SetID
    // changes the league's id.
    TLeague* l = ALeague;
    // The id passed is the one the league has so far; the one SaveRow returns replaces it. The id
    // is not among the columns the lambda fills, so it is for SaveRow to settle it.
    l->SetID(SaveRow(QStringLiteral("select * from league where id= "), l->ID(), [l](TDBQuery& row) {
        SetFieldString(row.FieldByName("foreignid"), l->FForeignID);
        SetFieldString(row.FieldByName("name"), l->FName);
        SetFieldInteger(row.FieldByName("eventtype"), l->FEventType);
        SetFieldInteger(row.FieldByName("gender"), l->FGender);
        SetFieldInteger(row.FieldByName("min_age"), l->FMinAge);
        SetFieldInteger(row.FieldByName("max_age"), l->FMaxAge);
        // Levels and the draw format are written as references, so they need their final ids
        // before the league is saved. The pointers are not tested here.
        SetFieldReference(row.FieldByName("minlevel"), l->FMinLevel);
        SetFieldReference(row.FieldByName("maxlevel"), l->FMaxLevel);
        SetFieldCurrency(row.FieldByName("fee"), l->FFee);
        SetFieldInteger(row.FieldByName("contesttime"), l->FContestTime);
        SetFieldInteger(row.FieldByName("goldenscoretime"), l->FGoldenScoreTime);
        SetFieldInteger(row.FieldByName("matchbreak"), l->FMatchBreak);
        // WriteLeagueBatch writes this same column with the same cast, so a change to how colours
        // are stored has to be made in both and in LoadLeagues.
        SetFieldInteger(row.FieldByName("color"), int(l->FColor));
        SetFieldInteger(row.FieldByName("displayorder"), l->FDisplayOrder);
        SetFieldReference(row.FieldByName("drawformat"), l->FDrawFormat);
        SetFieldInteger(row.FieldByName("grading"), l->FGrading);
    }));
}

// Deletes by id in the league table only; the league object itself is neither changed nor freed.
void TDM::DeleteLeague(TLeague* ALeague)
{
    DeleteRow(QStringLiteral("delete from league where id= "), ALeague->ID());
}

// Saves the name and the default mark. The items have rows of their own and need this format's id,
// so this save comes before theirs.
void TDM::SaveLeagueScoringFormat(TLeagueScoringFormat* AFormat)
{
    TLeagueScoringFormat* f = AFormat;
    f->SetID(SaveRow(QStringLiteral("select * from leaguescoringformat where id= "), f->ID(), [f](TDBQuery& row) {
        SetFieldString(row.FieldByName("name"), f->FName);
        SetFieldBoolean(row.FieldByName("isdefault"), f->FIsDefault);
    }));
}

// Leaves the rows of leaguescoringformatitem alone; those are removed through
// DeleteLeagueScoringFormatItem.
void TDM::DeleteLeagueScoringFormat(TLeagueScoringFormat* AFormat)
{
    DeleteRow(QStringLiteral("delete from leaguescoringformat where id= "), AFormat->ID());
}

// Writes two references, so both the league scoring format and the scoring format must have their
// ids by now.
void TDM::SaveLeagueScoringFormatItem(TLeagueScoringFormatItem* AItem)
{
    TLeagueScoringFormatItem* i = AItem;
    i->SetID(SaveRow(QStringLiteral("select * from leaguescoringformatitem where id= "), i->ID(), [i](TDBQuery& row) {
        SetFieldReference(row.FieldByName("leaguescoringformat"), i->FLeagueScoringFormat);
        SetFieldInteger(row.FieldByName("matchtype"), i->FMatchType);
        SetFieldReference(row.FieldByName("scoringformat"), i->FScoringFormat);
    }));
}

void TDM::DeleteLeagueScoringFormatItem(TLeagueScoringFormatItem* AItem)
{
    DeleteRow(QStringLiteral("delete from leaguescoringformatitem where id= "), AItem->ID());
}

// Writes the template without its matches. It must be saved before its items and before fixtures
// that refer to it, as they store its id.
void TDM::SaveFixtureTemplate(TFixtureTemplate* AFixtureTemplate)
{
    TFixtureTemplate* f = AFixtureTemplate;
    f->SetID(SaveRow(QStringLiteral("select * from fixturetemplate where id= "), f->ID(), [f](TDBQuery& row) {
        SetFieldString(row.FieldByName("name"), f->FName);
        SetFieldInteger(row.FieldByName("drawsize"), f->FDrawSize);
        SetFieldInteger(row.FieldByName("stages"), f->FStages);
        SetFieldBoolean(row.FieldByName("isdefault"), f->FIsDefault);
    }));
}

// Removes the template's row only. Items and fixtures that hold its id are not looked at here.
void TDM::DeleteFixtureTemplate(TFixtureTemplate* AFixtureTemplate)
{
    DeleteRow(QStringLiteral("delete from fixturetemplate where id= "), AFixtureTemplate->ID());
}

// The template is written as a reference and the rest as plain numbers, mirroring
// LoadFixtureTemplateItems column by column.
void TDM::SaveFixtureTemplateItem(TFixtureTemplateItem* AFixtureTemplateItem)
{
    TFixtureTemplateItem* i = AFixtureTemplateItem;
    i->SetID(SaveRow(QStringLiteral("select * from fixturetemplateitem where id= "), i->ID(), [i](TDBQuery& row) {
        SetFieldInteger(row.FieldByName("matchnr"), i->FMatchNr);
        SetFieldInteger(row.FieldByName("team1"), i->FTeam1);
        SetFieldInteger(row.FieldByName("team2"), i->FTeam2);
        SetFieldInteger(row.FieldByName("round"), i->FRound);
        SetFieldInteger(row.FieldByName("stage"), i->FStage);
        SetFieldInteger(row.FieldByName("location"), i->FLocation);
        SetFieldReference(row.FieldByName("fixturetemplate"), i->FFixtureTemplate);
    }));
}

void TDM::DeleteFixtureTemplateItem(TFixtureTemplateItem* AFixtureTemplateItem)
{
    DeleteRow(QStringLiteral("delete from fixturetemplateitem where id= "), AFixtureTemplateItem->ID());
}

// Saves the name and the link to the template, whose id must already be known. The fixture's items
// are saved separately, after it.
void TDM::SaveFixture(TFixture* AFixture)
{
    TFixture* f = AFixture;
    f->SetID(SaveRow(QStringLiteral("select * from fixture where id= "), f->ID(), [f](TDBQuery& row) {
        SetFieldString(row.FieldByName("name"), f->FName);
        SetFieldReference(row.FieldByName("fixturetemplate"), f->FFixtureTemplate);
    }));
}

// Affects the fixture table alone; items are deleted through DeleteFixtureItem.
void TDM::DeleteFixture(TFixture* AFixture)
{
    DeleteRow(QStringLiteral("delete from fixture where id= "), AFixture->ID());
}

// The fixture must have its id before its items are saved, otherwise the link in the fixture
// column could not be found again by LoadFixtureItems.
void TDM::SaveFixtureItem(TFixtureItem* AFixtureItem)
{
    TFixtureItem* i = AFixtureItem;
    i->SetID(SaveRow(QStringLiteral("select * from fixtureitem where id= "), i->ID(), [i](TDBQuery& row) {
        SetFieldInteger(row.FieldByName("round"), i->FRound);
        SetFieldDateTime(row.FieldByName("playtime"), i->FPlayTime);
        SetFieldReference(row.FieldByName("fixture"), i->FFixture);
    }));
}

// Needs nothing from the item but its id, so an item that was already taken from its fixture can
// still be passed.
void TDM::DeleteFixtureItem(TFixtureItem* AFixtureItem)
{
    DeleteRow(QStringLiteral("delete from fixtureitem where id= "), AFixtureItem->ID());
}

// ---- batch writer of the commit

void TDM::WriteLeagueBatch(TLeagueList& AList, int AListType)
{
    // Batches of leagues only ever recolour them; no other column set exists.
    if (AListType != 0)
        return;
    // Only the color column is named, so other changes to the queued leagues are not written here
    // and need SaveLeague. The name in the column list and the @color parameter must match.
    WriteBatch<TLeague>(QStringLiteral("league"), {"color"}, AList,
                        [](TLeague* l, TDBCommand& c) { c.ParamByName("@color").SetAsInteger(int(l->FColor)); });
}
