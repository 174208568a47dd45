// Draw formats and seeding rules with their items: load, row saves and deletes, and the defaults a
// file without any gets.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

// Moves draw formats and seeding rules, with their items, between the tournament's lists and their
// tables. A load adds an object to a list for a row and turns stored ids into pointers by
// searching lists already filled, so formats must be loaded before their items and rules before
// theirs. A save gives SaveRow the object's id and a lambda that fills the columns, then stores
// the id that comes back. Loads and saves name the columns separately, so a new column has to be
// added to both. The Init methods supply the defaults.
void TDM::LoadDrawFormats(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from drawformat"), [&] {
        TDrawFormat* f = Tournament->DrawFormats->Add();
        f->SetID(FieldOf(Q, "id").AsInteger());
        f->FName = FieldOf(Q, "name").AsString();
        f->FIsDefault = FieldOf(Q, "isdefault").AsBoolean();
    });
}

// Needs the draw formats in place, since the owner of an item is found by id in
// Tournament->DrawFormats.
void TDM::LoadDrawFormatItems(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from drawformatitem"), [&] {
        TDrawFormatItem* item = Tournament->DrawFormatItems->Add();
        item->SetID(FieldOf(Q, "id").AsInteger());
        // The stage type first: the format files the item among its main or qualifying items by it.
        item->SetStageType(FieldOf(Q, "stagetype").AsInteger());
        item->SetDrawFormat(Tournament->DrawFormats->ItemByID(FieldOf(Q, "drawformat").AsInteger()));
        item->FMaxEntries = FieldOf(Q, "maxentries").AsInteger();
        // The column keeps the name drawtype while the member is FDrawComposition;
        // SaveDrawFormatItem uses the same pair.
        item->FDrawComposition = FieldOf(Q, "drawtype").AsInteger();
        item->FPlayoffSize = FieldOf(Q, "playoffsize").AsInteger();
        item->FConsolation = FieldOf(Q, "consolation").AsInteger();
        item->SetGroupMethod(FieldOf(Q, "groupmethod").AsInteger());
        // Another pair whose names differ: the column maxroundrobinsize holds FMaxGroupSize.
        item->FMaxGroupSize = FieldOf(Q, "maxroundrobinsize").AsInteger();
        item->SetNumToPlayoff(FieldOf(Q, "numtoplayoff").AsInteger());
        item->SetNumQualifiers(FieldOf(Q, "numqual").AsInteger());
    });
}

// Fills the rules alone. Their items come from a table of their own through LoadSeedingRuleItems,
// which has to run later.
void TDM::LoadSeedingRules(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from seedingrule"), [&] {
        TSeedingRule* r = Tournament->SeedingRules->Add();
        r->SetID(FieldOf(Q, "id").AsInteger());
        r->FName = FieldOf(Q, "name").AsString();
        r->FIsDefault = FieldOf(Q, "isdefault").AsBoolean();
        // The cast to uint8_t keeps only the low eight bits of the stored number before it becomes
        // a TSeedMethod: 2 stays 2, but 258 would also give 2. Nothing here checks that the result
        // is a named value of the enum.
        r->FSeedType = TSeedMethod(uint8_t(FieldOf(Q, "seedmethod").AsInteger()));
        r->FSeedPerGroup = FieldOf(Q, "seedpergroup").AsBoolean();
        r->FNumSeedsPerGroup = FieldOf(Q, "numseedspergroup").AsInteger();
        r->FSeedPerSection = FieldOf(Q, "seedpersection").AsBoolean();
        r->FNumSeedsPerSection = FieldOf(Q, "numseedspersection").AsInteger();
    });
}

// The rule of an item is looked up by id in Tournament->SeedingRules, so LoadSeedingRules has to
// come first.
void TDM::LoadSeedingRuleItems(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from seedingruleitem"), [&] {
        TSeedingRuleItem* item = Tournament->SeedingRuleItems->Add();
        item->SetID(FieldOf(Q, "id").AsInteger());
        item->SetSeedingRule(Tournament->SeedingRules->ItemByID(FieldOf(Q, "seedingrule").AsInteger()));
        item->FMaxEntries = FieldOf(Q, "maxentries").AsInteger();
        item->FNumSeeds = FieldOf(Q, "numseeds").AsInteger();
    });
}

void TDM::InitDrawFormats()
{
    // Without any format the look-up of the default one makes and saves it.
    Tournament->DrawFormats->DefaultFormat();
}

// Adds a rule on each call without looking for an existing default, so it is meant for a
// tournament that has no rules yet; a second call would add a second default.
void TDM::InitSeedingRules()
{
    TSeedingRule* r = Tournament->SeedingRules->Add();
    r->FName = QStringLiteral("Default");
    r->FIsDefault = true;
    // These two organisations seed by rating.
    if (Tournament->FOrganization == 99 || Tournament->FOrganization == 104)
        r->FSeedType = smRating;
    // The rule is saved before its items are made because an item's row refers to its rule, and
    // the rule gets its id from the save. The seed method is set above so that this one save
    // already writes it.
    r->Save();
    r->InitDefaultItems();
}

// SaveRow runs before SetID, so the row is sought by the id the format had so far, and the
// returned id is stored afterwards. Should the save throw, the format keeps its old id.
void TDM::SaveDrawFormat(TDrawFormat* ADrawFormat)
{
    ADrawFormat->SetID(SaveRow(QStringLiteral("select * from drawformat where id= "), ADrawFormat->ID(),
                               [&](TDBQuery& row) {
                                   SetFieldString(row.FieldByName("name"), ADrawFormat->FName);
                                   SetFieldBoolean(row.FieldByName("isdefault"), ADrawFormat->FIsDefault);
                               }));
}

// Removes the row of the format itself; the statement does not touch drawformatitem. The object
// stays in memory, as only its id is used here.
void TDM::DeleteDrawFormat(TDrawFormat* ADrawFormat)
{
    DeleteRow(QStringLiteral("delete from drawformat where id= "), ADrawFormat->ID());
}

// The format must have been saved before its items, because the drawformat column refers to it and
// needs its id.
void TDM::SaveDrawFormatItem(TDrawFormatItem* AItem)
{
    AItem->SetID(SaveRow(QStringLiteral("select * from drawformatitem where id= "), AItem->ID(), [&](TDBQuery& row) {
        // The pointer is passed as it is, without a test for null, so turning it into a column
        // value is left to SetFieldReference.
        SetFieldReference(row.FieldByName("drawformat"), AItem->FDrawFormat);
        SetFieldInteger(row.FieldByName("stagetype"), AItem->FStageType);
        SetFieldInteger(row.FieldByName("maxentries"), AItem->FMaxEntries);
        SetFieldInteger(row.FieldByName("drawtype"), AItem->FDrawComposition);
        SetFieldInteger(row.FieldByName("playoffsize"), AItem->FPlayoffSize);
        SetFieldInteger(row.FieldByName("consolation"), AItem->FConsolation);
        SetFieldInteger(row.FieldByName("groupmethod"), AItem->FGroupMethod);
        SetFieldInteger(row.FieldByName("maxroundrobinsize"), AItem->FMaxGroupSize);
        SetFieldInteger(row.FieldByName("numtoplayoff"), AItem->FNumToPlayoff);
        SetFieldInteger(row.FieldByName("numqual"), AItem->FNumQualifiers);
    }));
}

void TDM::DeleteDrawFormatItem(TDrawFormatItem* AItem)
{
    DeleteRow(QStringLiteral("delete from drawformatitem where id= "), AItem->ID());
}

// Writes the rule's own columns only; its items are saved one by one through SaveSeedingRuleItem.
void TDM::SaveSeedingRule(TSeedingRule* ASeedingRule)
{
    ASeedingRule->SetID(SaveRow(QStringLiteral("select * from seedingrule where id= "), ASeedingRule->ID(),
                                [&](TDBQuery& row) {
                                    SetFieldString(row.FieldByName("name"), ASeedingRule->FName);
                                    SetFieldBoolean(row.FieldByName("isdefault"), ASeedingRule->FIsDefault);
                                    // The enum is written as its plain number, which
                                    // LoadSeedingRules casts back. Renumbering the values of
                                    // TSeedMethod would therefore change the meaning of files
                                    // already saved.
                                    SetFieldInteger(row.FieldByName("seedmethod"), int(ASeedingRule->FSeedType));
                                    SetFieldBoolean(row.FieldByName("seedpergroup"), ASeedingRule->FSeedPerGroup);
                                    SetFieldInteger(row.FieldByName("numseedspergroup"),
                                                    ASeedingRule->FNumSeedsPerGroup);
                                    SetFieldBoolean(row.FieldByName("seedpersection"),
                                                    ASeedingRule->FSeedPerSection);
                                    SetFieldInteger(row.FieldByName("numseedspersection"),
                                                    ASeedingRule->FNumSeedsPerSection);
                                }));
}

// Works on the seedingrule table alone; rows of items are deleted through DeleteSeedingRuleItem.
void TDM::DeleteSeedingRule(TSeedingRule* ASeedingRule)
{
    DeleteRow(QStringLiteral("delete from seedingrule where id= "), ASeedingRule->ID());
}

// Stores the reference to the rule along with the two numbers, so the rule needs its id before
// this runs.
void TDM::SaveSeedingRuleItem(TSeedingRuleItem* AItem)
{
    AItem->SetID(SaveRow(QStringLiteral("select * from seedingruleitem where id= "), AItem->ID(), [&](TDBQuery& row) {
        SetFieldReference(row.FieldByName("seedingrule"), AItem->FSeedingRule);
        SetFieldInteger(row.FieldByName("maxentries"), AItem->FMaxEntries);
        SetFieldInteger(row.FieldByName("numseeds"), AItem->FNumSeeds);
    }));
}

void TDM::DeleteSeedingRuleItem(TSeedingRuleItem* AItem)
{
    DeleteRow(QStringLiteral("delete from seedingruleitem where id= "), AItem->ID());
}
