// The district and club tables: loading, the row saves and deletes, and the batch of clubs queued in a
// model transaction, which stores only name and club ID.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

void TDM::LoadDistricts(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from district"), [&] {
        TDistrict* district = Tournament->Districts->Add();
        district->SetID(Q.FieldByName(QStringLiteral("id")).AsInteger());
        district->FName = Q.FieldByName(QStringLiteral("name")).AsString();
        district->FCode = Q.FieldByName(QStringLiteral("code")).AsString();
        district->FAbbreviation = Q.FieldByName(QStringLiteral("abbreviation")).AsString();
    });
}

void TDM::LoadClubs(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from club"), [&] {
        const auto text = [&](const char* column) { return Q.FieldByName(QLatin1String(column)).AsString(); };
        const auto number = [&](const char* column) { return Q.FieldByName(QLatin1String(column)).AsInteger(); };
        TClub* club = Tournament->Clubs->Add();
        club->SetID(number("id"));
        club->FName = text("name");
        club->FClubID = text("clubid");
        club->SetDistrict(Tournament->Districts->ItemByID(number("district")));
        club->FAbbreviation = text("abbreviation");
        club->FContact = text("contact");
        club->FAddress = text("address");
        club->FAddress2 = text("address2");
        club->FAddress3 = text("address3");
        club->FPostalCode = text("postalcode");
        club->FCity = text("city");
        club->FState = text("state");
        club->FCountry = Tournament->Countries->ItemByID(number("countryid"));
        club->FPhone = text("phone");
        club->FMobile = text("mobile");
        club->FFax = text("fax");
        club->FEmail = text("email");
        club->FWebsite = text("website");
        club->FMemo = text("memo");
    });
}

void TDM::SaveDistrict(TDistrict* District)
{
    District->SetID(SaveRow(QStringLiteral("select * from district where id= "), District->ID(), [&](TDBQuery& row) {
        SetFieldString(row.FieldByName(QStringLiteral("name")), District->FName);
        SetFieldString(row.FieldByName(QStringLiteral("code")), District->FCode);
        SetFieldString(row.FieldByName(QStringLiteral("abbreviation")), District->FAbbreviation);
    }));
}

void TDM::DeleteDistrict(TDistrict* District)
{
    DeleteRow(QStringLiteral("delete from district where id= "), District->ID());
}

void TDM::SaveClub(TClub* Club)
{
    Club->SetID(SaveRow(QStringLiteral("select * from club where id= "), Club->ID(), [&](TDBQuery& row) {
        const auto text = [&](const char* column, const QString& value) {
            SetFieldString(row.FieldByName(QLatin1String(column)), value);
        };
        // An empty reference is cleared on every save, also when the column is NULL already.
        const auto reference = [&](const char* column, const TModelItem* item) {
            TDBField& field = row.FieldByName(QLatin1String(column));
            if (item)
                SetFieldInteger(field, item->ID());
            else
                field.Clear();
        };
        text("name", Club->FName);
        text("clubid", Club->FClubID);
        reference("district", Club->FDistrict);
        text("abbreviation", Club->FAbbreviation);
        text("contact", Club->FContact);
        text("address", Club->FAddress);
        text("address2", Club->FAddress2);
        text("address3", Club->FAddress3);
        text("postalcode", Club->FPostalCode);
        text("city", Club->FCity);
        text("state", Club->FState);
        reference("countryid", Club->FCountry);
        text("phone", Club->FPhone);
        text("mobile", Club->FMobile);
        text("fax", Club->FFax);
        text("email", Club->FEmail);
        text("website", Club->FWebsite);
        SetFieldMemo(row.FieldByName(QStringLiteral("memo")), Club->FMemo);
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
    WriteBatch<TClub>(QStringLiteral("club"), {QStringLiteral("name"), QStringLiteral("clubid")}, List,
                      [](TClub* club, TDBCommand& command) {
                          command.ParamByName(QStringLiteral("@name")).SetAsString(club->FName);
                          command.ParamByName(QStringLiteral("@clubid")).SetAsString(club->FClubID);
                      });
}
