#include "database/Datamod.h"

TDM* DM = nullptr;

TDM::TDM() : tbSettings(&ADOConnection1), tbSettingsMemo(&ADOConnection1), tbSettingsFloat(&ADOConnection1)
{
    tbSettings.SetTableName(QStringLiteral("Settings"));
    tbSettingsMemo.SetTableName(QStringLiteral("SettingsMemo"));
    tbSettingsFloat.SetTableName(QStringLiteral("SettingsFloat"));
}

TDM::~TDM()
{
    // The tables let go of the connections before these go.
    tbSettingsFloat.Close();
    tbSettingsMemo.Close();
    tbSettings.Close();
}

void TDM::Open()
{
    ADOConnection1.Open(FTournamentFileName, DatabasePassword());
    tbSettings.Open();
    tbSettingsMemo.Open();
    try {
        tbSettingsFloat.Open();
    } catch (...) {
        // Files of old structures have no float settings; they open all the same.
    }
}

void TDM::Close()
{
    ADOConnection1.Close();
}

int TDM::SaveRow(const QString& selectText, int id, const std::function<void(TDBQuery& row)>& fill)
{
    TDBQuery query(&ADOConnection1);
    query.SetSQL(selectText + QString::number(id));
    query.Open();
    if (query.Eof())
        query.Append();
    else
        query.Edit();
    fill(query);
    query.Post();
    return query.FieldByName(QStringLiteral("id")).AsInteger();
}

void TDM::DeleteRow(const QString& deleteText, int id)
{
    TDBQuery query(&ADOConnection1);
    query.SetSQL(deleteText + QString::number(id));
    query.ExecSQL();
}
