#include "database/Datamod.h"
#include "database/OrvaneDBTools.h"
#include "foundation/Progress.h"
#include "model/core/ModelBase.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

TDM* DM = nullptr;

namespace {

// The text of the error being handled; called inside a handler only.
QString HandledErrorText()
{
    try {
        throw;
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QString();
    }
}

QString RecordCountText(int count)
{
    return count == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(count);
}

} // namespace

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
    OpenSettingsTables();
}

void TDM::OpenSettingsTables()
{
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
    FCommandTransactionLevel = 0;
    FBatchCommands.clear();
    ADOConnection1.Close();
}

void TDM::CheckBatchCommands()
{
    // Another file, or the structure changed under the statements (a conversion, a column added): they
    // are prepared again for what the connection has now.
    const int64_t schema = ADOConnection1.SchemaVersion();
    if (FBatchCommandsFile != ADOConnection1.FileName() || FBatchCommandsSchema != schema) {
        FBatchCommands.clear();
        FBatchCommandsFile = ADOConnection1.FileName();
        FBatchCommandsSchema = schema;
    }
}

TDBCommand& TDM::BatchCommand(const QString& sql)
{
    CheckBatchCommands();
    return KeptBatchCommand(sql);
}

TDBCommand& TDM::KeptBatchCommand(const QString& sql)
{
    auto found = FBatchCommands.find(sql);
    if (found == FBatchCommands.end()) {
        auto command = std::make_unique<TDBCommand>(&ADOConnection1);
        command->SetCommandText(sql);
        command->Prepare();
        found = FBatchCommands.emplace(sql, std::move(command)).first;
    }
    // A command whose connection closed in between has let its statements go: prepared again.
    found->second->Prepare();
    return *found->second;
}

int TDM::SaveRow(const QString& selectText, int id, const std::function<void(TDBQuery& row)>& fill)
{
    // The read, the write and the read-back of the row in one transaction: each statement on its own
    // would take and check the file's lock anew, which costs a single save more than its write.
    ADOConnection1.BeginTrans();
    try {
        TDBQuery query(&ADOConnection1);
        query.SetSQL(selectText + QString::number(id));
        query.Open();
        if (query.Eof())
            query.Append();
        else
            query.Edit();
        fill(query);
        query.Post();
        const int savedID = query.FieldByName(QStringLiteral("id")).AsInteger();
        query.Close();
        ADOConnection1.CommitTrans();
        return savedID;
    } catch (...) {
        ADOConnection1.RollbackTrans();
        throw;
    }
}

void TDM::DeleteRow(const QString& deleteText, int id)
{
    TDBQuery query(&ADOConnection1);
    query.SetSQL(deleteText + QString::number(id));
    query.ExecSQL();
}

void TDM::LoadRows(TDBQuery& Q, const QString& SQL, const std::function<void()>& row, bool progress)
{
    Q.Close();
    Q.SetSQL(SQL);
    Q.Open();
    Q.First();
    const int count = Q.RecordCount();
    int rowNr = 1;
    // The bar moves in whole percents: a table of thousands of rows sets each of them once, not at every row.
    int shown = -1;
    while (!Q.Eof()) {
        if (progress) {
            const int position = int(Round(double(rowNr) * 100.0 / double(count)));
            if (position != shown)
                SetProgressPosition(position);
            shown = position;
        }
        row();
        Q.Next();
        ++rowNr;
    }
}

void TDM::StreamRows(TDBQuery& Q, const QString& SQL, const std::function<void()>& row)
{
    Q.Close();
    Q.SetForwardOnly(true);
    // The query is left closed and reading both ways, as the next loader expects it, also after a fault.
    struct TRestore {
        TDBQuery& Q;
        ~TRestore()
        {
            Q.Close();
            Q.SetForwardOnly(false);
        }
    } restore{Q};
    LoadRows(Q, SQL, row);
}

QVariant TDM::ReferenceValue(const TModelItem* item)
{
    return item ? QVariant(item->ID()) : QVariant();
}

void TDM::BindReference(TDBParameter& param, const TModelItem* item)
{
    BindNullableInteger(param, ReferenceValue(item));
}

void TDM::SetFieldReference(TDBField& field, const TModelItem* item, bool rewriteNull)
{
    SetFieldNullableInteger(field, ReferenceValue(item), rewriteNull);
}

TDM::TBatchTexts TDM::BatchTexts(const QString& table, const QStringList& columns)
{
    // A list of many columns that its writer keeps (the players' hundred and more) is known by its shared data:
    // a take-in commits every record, and joining its names into the key cost more than a record's small rows.
    // Lists made at each commit share nothing, so only long ones are kept, and only a few.
    constexpr qsizetype LongList = 16;
    constexpr size_t KeptLists = 16;
    const bool longList = columns.size() >= LongList;
    if (longList)
        for (const TBatchTextsOfList& kept : FBatchTextsOfLists)
            if (kept.Columns.constData() == columns.constData() && kept.Columns.size() == columns.size() &&
                kept.Table == table)
                return kept.Texts;
    // The statements' texts follow from the table's columns alone (the schema is read once a run): a commit that
    // writes a record or two (an import record by record) would otherwise spend more on building them than on
    // its rows.
    const QString key = table + QLatin1Char('\n') + columns.join(QLatin1Char(','));
    auto texts = FBatchTexts.constFind(key);
    if (texts == FBatchTexts.constEnd()) {
        TOrvaneQueryBuilder builder;
        TOrvaneDBTable& schema =
            OrvaneDBSchemas().FindSchema(QStringLiteral("tournament"), &ADOConnection1).OrvaneDBTables.Items(table.toLower());
        builder.SetTable(&schema);
        for (const QString& column : columns) {
            TOrvaneDBField* field = schema.OrvaneDBFields.Find(column.toLower());
            if (!field)
                throw EDatabaseError(QStringLiteral("Field '%1' not found in table '%2'").arg(column, table));
            builder.Params.append(field);
        }
        const QString insertText = builder.InsertCommand();
        builder.Where().Add(QStringLiteral("id"));
        texts = FBatchTexts.insert(key, {insertText, builder.UpdateCommand()});
    }
    if (longList) {
        if (FBatchTextsOfLists.size() >= KeptLists)
            FBatchTextsOfLists.clear();
        FBatchTextsOfLists.push_back({table, columns, *texts});
    }
    return *texts;
}

void TDM::WriteBatchRows(const QString& table, const QStringList& columns, int count,
                         const std::function<int(int)>& id, const std::function<void(int, int)>& setID,
                         const std::function<void(int, TDBCommand&)>& bind, bool insertNew)
{
    const TBatchTexts texts = BatchTexts(table, columns);
    CheckBatchCommands();
    TDBCommand* insert = insertNew ? &KeptBatchCommand(texts.Insert) : nullptr;
    TDBCommand* identity = insertNew ? &KeptBatchCommand(QStringLiteral("SELECT @@IDENTITY;")) : nullptr;
    TDBCommand* update = &KeptBatchCommand(texts.Update);
    // Records inserted in this transaction, with the id they had before: a rollback removes their rows,
    // so they must read as new again, or a later save would update a row that is not there.
    QList<std::pair<int, int>> inserted;
    ADOConnection1.BeginTrans();
    try {
        for (int i = 0; i < count; ++i) {
            const int objectID = id(i);
            const bool isNew = objectID <= 0;
            if (isNew && !insertNew)
                continue;
            TDBCommand& command = isNew ? *insert : *update;
            if (!isNew)
                command.ParamByName(QStringLiteral("@id")).SetAsInteger(objectID);
            bind(i, command);
            command.Execute();
            if (isNew) {
                inserted.append({i, objectID});
                setID(i, identity->ExecuteScalar().toInt());
            }
        }
        ADOConnection1.CommitTrans();
    } catch (...) {
        // The commit of the model goes on with the next kind; this queue stays for the next commit. The user
        // learns at once what the file refused, not only from the queue the model finds left afterwards.
        const QString reason = HandledErrorText();
        ADOConnection1.RollbackTrans();
        for (const auto& [index, formerID] : inserted)
            setID(index, formerID);
        FBatchRolledBack = true;
        MessageDlg(QStringLiteral("Changes to %1 in the table \"%2\" were not stored in the tournament file: "
                                  "%3\r\nThey are kept and stored again with the next change.")
                       .arg(RecordCountText(count), table, reason),
                   TMsgDlgType::mtError, mbOK);
    }
}

void TDM::DeleteBatch(const QString& tableName, const QList<int>& ids)
{
    ADOConnection1.BeginTrans();
    try {
        // The table name is one of the fixed names of the commit, never outside input.
        TDBCommand& command = BatchCommand(QStringLiteral("DELETE FROM %1 WHERE id = @id;").arg(tableName));
        for (const int id : ids) {
            command.ParamByName(QStringLiteral("@id")).SetAsInteger(id);
            command.Execute();
        }
        ADOConnection1.CommitTrans();
    } catch (...) {
        const QString reason = HandledErrorText();
        ADOConnection1.RollbackTrans();
        FBatchRolledBack = true;
        MessageDlg(QStringLiteral("Deleting %1 from the table \"%2\" was not stored in the tournament file: "
                                  "%3\r\nThe records are kept and deleted again with the next change.")
                       .arg(RecordCountText(int(ids.size())), tableName, reason),
                   TMsgDlgType::mtError, mbOK);
    }
}
