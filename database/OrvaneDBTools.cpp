/*
 * Reads the tables and columns of a database once, keeps them under a name, and builds INSERT and
 * UPDATE texts from them. TOrvaneDBSchemas::FindSchema returns a schema held already or has
 * SetADOConnection read the tables, each of which reads its own columns. TOrvaneQueryBuilder then
 * joins a table with the columns put in Params; each parameter is named after its column, so
 * values are bound by column name.
 */
#include "database/OrvaneDBTools.h"

namespace {
bool WrittenThroughLeft(const TOrvaneDBField& field)
{
    return field.FDataType == TFieldType::ftWideString;
}
} // namespace

void TOrvaneDBTable::ReadSchema(TDBConnection& connection)
{
    OrvaneDBFields.Clear();
    for (const TDBColumnInfo& c : connection.GetColumns(FName)) {
        auto field = std::make_unique<TOrvaneDBField>();
        field->FName = c.Name;
        field->FSize = c.Size;
        field->FDataType = c.DataType;
        OrvaneDBFields.Add(c.Name.toLower(), std::move(field));
    }
}

void TOrvaneDBSchema::SetADOConnection(TDBConnection* value)
{
    FADOConnection = value;
    OrvaneDBTables.Clear();
    for (const QString& name : value->GetTableNames()) {
        const QString key = name.toLower();
        auto table = std::make_unique<TOrvaneDBTable>();
        table->FName = key;
        table->ReadSchema(*value);
        OrvaneDBTables.Add(key, std::move(table));
    }
}

TOrvaneDBSchema& TOrvaneDBSchemas::FindSchema(const QString& DBName, TDBConnection* connection)
{
    if (TOrvaneDBSchema* schema = Find(DBName))
        return *schema;
    auto schema = std::make_unique<TOrvaneDBSchema>();
    schema->SetADOConnection(connection);
    // Taken before the pointer moves into the dictionary; the reference stays good because the
    // object itself stays where it is. Adding the schema only after the read means that a failed
    // read caches nothing.
    TOrvaneDBSchema& result = *schema;
    Add(DBName, std::move(schema));
    return result;
}

TOrvaneDBSchemas& OrvaneDBSchemas()
{
    static TOrvaneDBSchemas schemas;
    return schemas;
}

QString TOrvaneQueryBuilder::InsertCommand() const
{
    if (!FTable)
        return QString();
    QString sql = QStringLiteral("INSERT INTO [%1] \r\n (").arg(FTable->FName);
    for (qsizetype i = 0; i < Params.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += QStringLiteral("[%1]").arg(Params[i]->FName);
    }
    sql += QStringLiteral(")\r\n VALUES \r\n(");
    for (qsizetype i = 0; i < Params.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(", ");
        const TOrvaneDBField& p = *Params[i];
        sql += WrittenThroughLeft(p) ? QStringLiteral("Left(@%1,%2)").arg(p.FName).arg(p.FSize)
                                     : QStringLiteral("@%1").arg(p.FName);
    }
    return sql + QStringLiteral(");");
}

QString TOrvaneQueryBuilder::UpdateCommand() const
{
    // Without a WHERE condition the statement would change every row of the table, so no text is
    // made.
    if (!FTable || FWhere.Count() == 0)
        return QString();
    QString sql = QStringLiteral("UPDATE [%1] SET ").arg(FTable->FName) + QStringLiteral("\r\n");
    for (qsizetype i = 0; i < Params.size(); ++i) {
        // A column in both Params and the Where list shares one parameter, so its own value cannot
        // be changed this way. Name (size 50) with Where id gives [Name] = Left(@Name,50) and
        // ([id] = @id).
        const TOrvaneDBField& p = *Params[i];
        sql += WrittenThroughLeft(p) ? QStringLiteral("[%1] = Left(@%1,%2)").arg(p.FName).arg(p.FSize)
                                     : QStringLiteral("[%1] = @%1").arg(p.FName);
        sql += i + 1 < Params.size() ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    sql += QStringLiteral("\r\n");
    sql += QStringLiteral("WHERE ");
    for (int i = 0; i < FWhere.Count(); ++i) {
        sql += QStringLiteral("([%1] = @%1)").arg(FWhere.Strings(i));
        sql += i + 1 < FWhere.Count() ? QStringLiteral(" AND ") : QStringLiteral(" ");
    }
    return sql + QStringLiteral(";");
}

bool HasField(TDBDataSet& query, const QString& fieldName)
{
    return query.FindField(fieldName) != nullptr;
}
