#pragma once
// Parameterised INSERT and UPDATE statements for writing whole lists of objects, made from a cached
// description of a database's tables and columns so that every text column is written through
// Left(@x, size): a text longer than its column is cut by the database instead of failing.
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/StringList.h"

#include <QHash>
#include <QList>
#include <memory>

// A dictionary from text to objects it owns.
template <class T> class TOrvaneDBDictionary {
  public:
    int Count() const { return int(FItems.size()); }
    bool ContainsKey(const QString& key) const { return FItems.contains(key); }
    // Null when the key is missing (or its object was freed by CleanObjects).
    T* Find(const QString& key) const
    {
        const auto it = FItems.constFind(key);
        return it == FItems.constEnd() ? nullptr : it->get();
    }
    // Raises EListError "Item not found" when the key is missing.
    T& Items(const QString& key) const
    {
        if (T* item = Find(key))
            return *item;
        throw EListError(QStringLiteral("Item not found"));
    }
    void Add(const QString& key, std::unique_ptr<T> value) { FItems[key] = std::move(value); }
    // Frees every object; the keys stay and find nothing.
    void CleanObjects()
    {
        for (auto& v : FItems)
            v.reset();
    }
    // Frees every object and empties the dictionary.
    void Clear() { FItems.clear(); }

  private:
    QHash<QString, std::shared_ptr<T>> FItems;
};

class TOrvaneDBField {
  public:
    QString FName; // as the database reports it
    int FSize = 0; // characters of a text column
    TFieldType FDataType = TFieldType::ftUnknown;
};

// Keyed by the lower-case column name.
using TOrvaneDBFields = TOrvaneDBDictionary<TOrvaneDBField>;

class TOrvaneDBTable {
  public:
    QString FName; // lower case
    TOrvaneDBFields OrvaneDBFields;
    void ReadSchema(TDBConnection& connection);
};

// Keyed by the lower-case table name.
using TOrvaneDBTables = TOrvaneDBDictionary<TOrvaneDBTable>;

class TOrvaneDBSchema {
  public:
    TDBConnection* FADOConnection = nullptr; // not owned
    TOrvaneDBTables OrvaneDBTables;
    // Reads every user table of the connection.
    void SetADOConnection(TDBConnection* value);
};

class TOrvaneDBSchemas : public TOrvaneDBDictionary<TOrvaneDBSchema> {
  public:
    // The schema cached under the name; read from the connection at its first use in the run and never
    // refreshed (the connection is then not used).
    TOrvaneDBSchema& FindSchema(const QString& DBName, TDBConnection* connection);
};

// The program-wide cache ("tournament" and "playerdb").
TOrvaneDBSchemas& OrvaneDBSchemas();

class TOrvaneQueryBuilder {
  public:
    // Names of the columns that select the row to update.
    TStringList& Where() { return FWhere; }
    TOrvaneDBTable* Table() const { return FTable; }
    void SetTable(TOrvaneDBTable* table) { FTable = table; }
    // The columns to write, in statement order (not owned).
    QList<TOrvaneDBField*> Params;

    // Empty without a table.
    QString InsertCommand() const;
    // Empty without a table or without a Where column.
    QString UpdateCommand() const;

  private:
    TStringList FWhere;
    TOrvaneDBTable* FTable = nullptr;
};

// True when the data set has a column of that name, in any letter case.
bool HasField(TDBDataSet& query, const QString& fieldName);
