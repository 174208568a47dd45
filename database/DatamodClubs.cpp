// The district and club tables: loading, the row saves and deletes, and the batch of clubs queued in a
// model transaction, which stores only name and club ID.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

void TDM::LoadDistricts(TDBQuery& Q)
{
    // Districts have to be in the model before LoadClubs runs, because that resolves each club's
    // district by ID from this list.
    LoadRows(Q, QStringLiteral("select * from district"), [&] {
        TDistrict* district = Tournament->Districts->Add();
        district->SetID(FieldOf(Q, "id").AsInteger());
        district->FName = FieldOf(Q, "name").AsString();
        district->FCode = FieldOf(Q, "code").AsString();
        district->FAbbreviation = FieldOf(Q, "abbreviation").AsString();
    });
}

void TDM::LoadClubs(TDBQuery& Q)
{
    // Both the districts and the countries must be loaded by now, as every row looks up one of
    // each. The values go straight into the new record and nothing here calls a save, so loading
    // does not write the rows back.
    LoadRows(Q, QStringLiteral("select * from club"), [&] {
        TClub* club = Tournament->Clubs->Add();
        club->SetID(FieldOf(Q, "id").AsInteger());
        club->FName = FieldOf(Q, "name").AsString();
        club->FClubID = FieldOf(Q, "clubid").AsString();
        // The district goes through its setter, while the country below is assigned straight to
        // its field. Keep the setter when changing this, so that whatever it does beyond storing
        // the pointer still happens.
        club->SetDistrict(Tournament->Districts->ItemByID(FieldOf(Q, "district").AsInteger()));
        club->FAbbreviation = FieldOf(Q, "abbreviation").AsString();
        club->FContact = FieldOf(Q, "contact").AsString();
        club->FAddress = FieldOf(Q, "address").AsString();
        club->FAddress2 = FieldOf(Q, "address2").AsString();
        club->FAddress3 = FieldOf(Q, "address3").AsString();
        club->FPostalCode = FieldOf(Q, "postalcode").AsString();
        club->FCity = FieldOf(Q, "city").AsString();
        club->FState = FieldOf(Q, "state").AsString();
        club->FCountry = Tournament->Countries->ItemByID(FieldOf(Q, "countryid").AsInteger());
        club->FPhone = FieldOf(Q, "phone").AsString();
        club->FMobile = FieldOf(Q, "mobile").AsString();
        club->FFax = FieldOf(Q, "fax").AsString();
        club->FEmail = FieldOf(Q, "email").AsString();
        club->FWebsite = FieldOf(Q, "website").AsString();
        club->FMemo = FieldOf(Q, "memo").AsString();
    });
}

void TDM::SaveDistrict(TDistrict* District)
{
    // The returned ID is kept in the district, since it is what DeleteDistrict and the reference
    // written by SaveClub use.
    District->SetID(SaveRow(QStringLiteral("select * from district where id= "), District->ID(), [&](TDBQuery& row) {
        SetFieldString(FieldOf(row, "name"), District->FName);
        SetFieldString(FieldOf(row, "code"), District->FCode);
        SetFieldString(FieldOf(row, "abbreviation"), District->FAbbreviation);
    }));
}

void TDM::DeleteDistrict(TDistrict* District)
{
    // Only the district's own row is deleted here; the club rows that refer to it are not touched
    // by this statement.
    DeleteRow(QStringLiteral("delete from district where id= "), District->ID());
}

void TDM::SaveClub(TClub* Club)
{
    // This writes the full set of columns that LoadClubs reads, apart from the ID. A new club
    // column therefore needs a line in both methods, or it is lost between saving and loading.
    Club->SetID(SaveRow(QStringLiteral("select * from club where id= "), Club->ID(), [&](TDBQuery& row) {
        // An empty reference is cleared on every save, also when the column is NULL already.
        constexpr bool rewriteNull = true;
        SetFieldString(FieldOf(row, "name"), Club->FName);
        SetFieldString(FieldOf(row, "clubid"), Club->FClubID);
        // The column holds the district's ID, not its name or code, so the district needs its own
        // ID before the club is saved.
        SetFieldReference(FieldOf(row, "district"), Club->FDistrict, rewriteNull);
        SetFieldString(FieldOf(row, "abbreviation"), Club->FAbbreviation);
        SetFieldString(FieldOf(row, "contact"), Club->FContact);
        SetFieldString(FieldOf(row, "address"), Club->FAddress);
        SetFieldString(FieldOf(row, "address2"), Club->FAddress2);
        SetFieldString(FieldOf(row, "address3"), Club->FAddress3);
        SetFieldString(FieldOf(row, "postalcode"), Club->FPostalCode);
        SetFieldString(FieldOf(row, "city"), Club->FCity);
        SetFieldString(FieldOf(row, "state"), Club->FState);
        SetFieldReference(FieldOf(row, "countryid"), Club->FCountry, rewriteNull);
        SetFieldString(FieldOf(row, "phone"), Club->FPhone);
        SetFieldString(FieldOf(row, "mobile"), Club->FMobile);
        SetFieldString(FieldOf(row, "fax"), Club->FFax);
        SetFieldString(FieldOf(row, "email"), Club->FEmail);
        SetFieldString(FieldOf(row, "website"), Club->FWebsite);
        // The memo writer keeps the whole text, whereas the string writer used for the other texts
        // cuts them to the size of their column.
        SetFieldMemo(FieldOf(row, "memo"), Club->FMemo);
    }));
}

void TDM::DeleteClub(TClub* Club)
{
    DeleteRow(QStringLiteral("delete from club where id= "), Club->ID());
}

void TDM::WriteClubBatch(TClubList& List, int Flag)
{
    // Only the flag 0 has columns; statements without columns would write nothing.
    if (Flag != 0)
        return;
    // The other columns, such as the district, the country and the address, are not part of these
    // statements; storing them takes SaveClub. With a flag of 1, for example, the method has
    // already returned and the list is not touched.
    WriteBatch<TClub>(QStringLiteral("club"), {QStringLiteral("name"), QStringLiteral("clubid")}, List,
                      [](TClub* club, TDBCommand& command) {
                          // Each parameter is "@" followed by a column name from the list above,
                          // so a renamed or added column must be changed in both places.
                          ParamOf(command, "@name").SetAsString(club->FName);
                          ParamOf(command, "@clubid").SetAsString(club->FClubID);
                      });
}
