/*
 * Keeps the layout of a database as tables with columns, indexes and keys, and carries it between
 * memory, a binary stream and a SQLite file. Each type writes its own fields and then its nested
 * collections, and loading must read them back in exactly that order, as the stream holds no field
 * names or item lengths. Retrieve fills the structure from a database through RetrieveTable;
 * CreateMDB builds a new file from it through CreateTable, and UpdateMDB adds to an existing file
 * the tables and columns it lacks. Column types are held as ADO codes and pass through FieldTypeOf
 * and AdoTypeOf on the way to and from the database. Both writers work inside one transaction, so
 * a failure leaves no half-made layout.
 */
#include "database/ADODBStructure.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// ---------------------------------------------------------------------------------------------------
// The stream

namespace {
// Fixed-size fields are read as the format was always read: a short read leaves the field 0, and the
// next text then fails with "Cannot load string".
template <class T> T ReadField(TStream& AStream)
{
    T v{};
    AStream.Read(&v, sizeof(T));
    return v;
}

// Callers name T explicitly, so the width in the stream is fixed there and does not change with
// the type of the member being written.
template <class T> void WriteField(TStream& AStream, T v)
{
    AStream.WriteBuffer(&v, sizeof(T));
}

bool ReadBool(TStream& AStream)
{
    return ReadField<uint8_t>(AStream) != 0;
}

void WriteBool(TStream& AStream, bool v)
{
    WriteField<uint8_t>(AStream, v ? 1 : 0);
}
} // namespace

// The count in front is the number of Windows-1252 bytes, not of UTF-8 bytes: "Zoë" is written as
// the count 3 and three bytes. An empty text is the count 0 with nothing after it.
void WriteStreamString(TStream& AStream, const QString& AText)
{
    const QByteArray bytes = ToWindows1252(AText);
    const int32_t count = int32_t(bytes.size());
    if (AStream.Write(&count, sizeof count) != sizeof count ||
        (count > 0 && AStream.Write(bytes.constData(), count) != count))
        throw Exception(QStringLiteral("Cannot save ") + AText);
}

QString ReadStreamString(TStream& AStream)
{
    int32_t count = 0;
    if (AStream.Read(&count, sizeof count) != sizeof count)
        throw Exception(QStringLiteral("Cannot load string"));
    // A damaged count must not make us reserve more than the stream can still give.
    if (count < 0 || count > AStream.Size() - AStream.Position())
        throw Exception(QStringLiteral("Cannot load string"));
    // The buffer need not be cleared, since it is either filled completely by the read or given up
    // with the exception.
    QByteArray bytes(count, Qt::Uninitialized);
    if (count > 0 && AStream.Read(bytes.data(), count) != count)
        throw Exception(QStringLiteral("Cannot load string"));
    return FromWindows1252(bytes);
}

// The end of the line for Assign: an override that does not recognise the source's type calls
// this, and it always throws.
void TStreamCollectionItem::Assign(const TStreamCollectionItem&)
{
    throw EConvertError(QStringLiteral("Cannot assign a structure item to another kind of item"));
}

void TStreamCollection::SaveToStream(TStream& AStream) const
{
    // The number of items goes first and is the only thing that tells the loader where the
    // collection ends.
    WriteField<int32_t>(AStream, Count());
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SaveToStream(AStream);
}

void TStreamCollection::LoadFromStream(TStream& AStream)
{
    // A stream that ends before the count leaves the collection as it was and raises nothing,
    // unlike a text that is cut off. A count of 0 or less adds nothing either.
    int32_t count = 0;
    if (AStream.Read(&count, sizeof count) != sizeof count)
        return;
    // Items are appended to those already there. Each one reads its own fields, so an error in one
    // leaves the earlier items loaded.
    for (int32_t i = 0; i < count; ++i)
        Add()->LoadFromStream(AStream);
}

void TColumnStructure::Assign(const TStreamCollectionItem& Source)
{
    // The reference may be to any kind of item; the cast gives null for one that is not a column,
    // and the base then throws before a field is changed.
    const auto* c = dynamic_cast<const TColumnStructure*>(&Source);
    if (!c) {
        TStreamCollectionItem::Assign(Source);
        return;
    }
    // The ordinal position and the related column are not taken over: they belong to the place the
    // column stands in, not to its definition. AppendColumnCopy sets the related column itself.
    FName = c->FName;
    FType = c->FType;
    FDefinedSize = c->FDefinedSize;
    FSortOrder = c->FSortOrder;
    FNumericScale = c->FNumericScale;
    FPrecision = c->FPrecision;
    FDescription = c->FDescription;
    FNullable = c->FNullable;
    FCompressedUNICODEStrings = c->FCompressedUNICODEStrings;
    FAllowZeroLength = c->FAllowZeroLength;
    FColumnValidationRule = c->FColumnValidationRule;
    FColumnValidationText = c->FColumnValidationText;
    FAutoIncrement = c->FAutoIncrement;
    FIncrement = c->FIncrement;
    FSeed = c->FSeed;
}

void TColumnStructure::SaveToStream(TStream& AStream) const
{
    // The order and widths here are the file format, and LoadFromStream mirrors them line by line.
    // The fixed-size fields take 33 bytes and the five texts at least their 4-byte counts, so a
    // column is never shorter than 53 bytes. A change to one method needs the same change to the
    // other, and files written before it no longer read correctly.
    WriteField<uint32_t>(AStream, FType);
    WriteField<int32_t>(AStream, FDefinedSize);
    WriteField<uint32_t>(AStream, FSortOrder);
    WriteField<uint8_t>(AStream, FNumericScale);
    WriteField<int32_t>(AStream, FPrecision);
    WriteBool(AStream, FNullable);
    WriteBool(AStream, FCompressedUNICODEStrings);
    WriteBool(AStream, FAllowZeroLength);
    WriteField<int32_t>(AStream, FOrdinalPosition);
    WriteBool(AStream, FAutoIncrement);
    WriteField<int32_t>(AStream, FIncrement);
    WriteField<int32_t>(AStream, FSeed);
    WriteStreamString(AStream, FName);
    WriteStreamString(AStream, FDescription);
    WriteStreamString(AStream, FColumnValidationRule);
    WriteStreamString(AStream, FColumnValidationText);
    WriteStreamString(AStream, FRelatedColumn);
}

void TColumnStructure::LoadFromStream(TStream& AStream)
{
    FType = ReadField<uint32_t>(AStream);
    FDefinedSize = ReadField<int32_t>(AStream);
    FSortOrder = ReadField<uint32_t>(AStream);
    FNumericScale = ReadField<uint8_t>(AStream);
    FPrecision = ReadField<int32_t>(AStream);
    FNullable = ReadBool(AStream);
    FCompressedUNICODEStrings = ReadBool(AStream);
    FAllowZeroLength = ReadBool(AStream);
    FOrdinalPosition = ReadField<int32_t>(AStream);
    FAutoIncrement = ReadBool(AStream);
    FIncrement = ReadField<int32_t>(AStream);
    FSeed = ReadField<int32_t>(AStream);
    FName = ReadStreamString(AStream);
    FDescription = ReadStreamString(AStream);
    FColumnValidationRule = ReadStreamString(AStream);
    FColumnValidationText = ReadStreamString(AStream);
    FRelatedColumn = ReadStreamString(AStream);
}

// Sets the type and every property that follows from it, clearing first what the previous type may
// have left. Name, position and texts stay, and so does FNullable, except that a counter is made
// not nullable. ADefinedSize counts only for the character types and AAutoIncrement only for
// adInteger; elsewhere they are ignored.
void TColumnStructure::SetType(uint32_t AType, int32_t ADefinedSize, bool AAutoIncrement)
{
    FType = AType;
    FDefinedSize = 0;
    FPrecision = 0;
    FNumericScale = 0;
    FCompressedUNICODEStrings = false;
    FAllowZeroLength = false;
    FAutoIncrement = false;
    FIncrement = 0;
    FSeed = 0;
    switch (AType) {
    case adInteger:
        FPrecision = 10;
        // A counter starts at 1 and steps by 1, and it can never be null.
        if (AAutoIncrement) {
            FAutoIncrement = true;
            FIncrement = 1;
            FSeed = 1;
            FNullable = false;
        }
        break;
    case adSmallInt:
        FPrecision = 5;
        break;
    case adTinyInt:
    case adUnsignedTinyInt:
        FPrecision = 3;
        break;
    case adBigInt:
        FPrecision = 19;
        break;
    case adSingle:
        FPrecision = 7;
        break;
    case adDouble:
        FPrecision = 15;
        break;
    case adCurrency:
        FPrecision = 19;
        FNumericScale = 4;
        break;
    case adChar:
    case adWChar:
    case adVarChar:
    case adVarWChar:
        // A missing or negative size becomes 255, the same default that ColumnDef uses.
        FDefinedSize = ADefinedSize > 0 ? ADefinedSize : 255;
        FCompressedUNICODEStrings = true;
        FAllowZeroLength = true;
        break;
    case adLongVarChar:
    case adLongVarWChar:
        FCompressedUNICODEStrings = true;
        FAllowZeroLength = true;
        break;
    // Types without a case, such as adBoolean and adDate, keep the zeros and false values set
    // above.
    default:
        break;
    }
}

void TColumnStructures::Sort()
{
    // Exchanges whenever a later column has a smaller position: 3, 1, 2 becomes 1, 3, 2 in the
    // first pass and 1, 2, 3 in the second. Columns with equal positions may change their order
    // among themselves. The test i + 1 < Count() also holds for an empty list, where nothing runs.
    for (int i = 0; i + 1 < Count(); ++i)
        for (int j = i + 1; j < Count(); ++j)
            if (GetItem(i)->FOrdinalPosition > GetItem(j)->FOrdinalPosition)
                ExchangeItems(i, j);
}

void TColumnStructures::ExchangeItems(int Index1, int Index2)
{
    // An index outside the list makes the call do nothing rather than raise.
    if (Index1 < 0 || Index2 < 0 || Index1 >= Count() || Index2 >= Count())
        return;
    Exchange(Index1, Index2);
}

void TIndexStructure::SaveToStream(TStream& AStream) const
{
    WriteBool(AStream, FPrimaryKey);
    WriteBool(AStream, FUnique);
    WriteBool(AStream, FClustered);
    WriteField<uint32_t>(AStream, FIndexNulls);
    WriteStreamString(AStream, FName);
    // The index's columns are written as complete column structures, not as references to the
    // table's, so an index can be read without its table.
    FColumns.SaveToStream(AStream);
}

void TIndexStructure::LoadFromStream(TStream& AStream)
{
    FPrimaryKey = ReadBool(AStream);
    FUnique = ReadBool(AStream);
    FClustered = ReadBool(AStream);
    FIndexNulls = ReadField<uint32_t>(AStream);
    FName = ReadStreamString(AStream);
    FColumns.LoadFromStream(AStream);
}

void TKeyStructure::SaveToStream(TStream& AStream) const
{
    WriteField<uint32_t>(AStream, FType);
    WriteField<uint32_t>(AStream, FUpdateRule);
    WriteField<uint32_t>(AStream, FDeleteRule);
    WriteStreamString(AStream, FName);
    WriteStreamString(AStream, FRelatedTable);
    // Each key column carries its FRelatedColumn in its own record, which pairs it with the column
    // of the related table.
    FColumns.SaveToStream(AStream);
}

void TKeyStructure::LoadFromStream(TStream& AStream)
{
    FType = ReadField<uint32_t>(AStream);
    FUpdateRule = ReadField<uint32_t>(AStream);
    FDeleteRule = ReadField<uint32_t>(AStream);
    FName = ReadStreamString(AStream);
    FRelatedTable = ReadStreamString(AStream);
    FColumns.LoadFromStream(AStream);
}

void TTableStructure::SaveToStream(TStream& AStream) const
{
    WriteStreamString(AStream, FName);
    FColumns.SaveToStream(AStream);
    FIndexes.SaveToStream(AStream);
    FKeys.SaveToStream(AStream);
}

void TTableStructure::LoadFromStream(TStream& AStream)
{
    // Name, columns, indexes, keys: the same order as in SaveToStream. The three collections
    // follow one another with nothing between them but their counts.
    FName = ReadStreamString(AStream);
    FColumns.LoadFromStream(AStream);
    FIndexes.LoadFromStream(AStream);
    FKeys.LoadFromStream(AStream);
}

void TDBStructure::SaveToFile(const QString& AFilename) const
{
    TFileStream file(AFilename, fmCreate);
    SaveToStream(file);
}

void TDBStructure::LoadFromFile(const QString& AFilename)
{
    TFileStream file(AFilename, fmOpenRead);
    LoadFromStream(file);
}

// ---------------------------------------------------------------------------------------------------
// The database side

namespace {
// Several ADO types share one database type, so a layout written to a file and retrieved again can
// come back changed: adTinyInt is stored as ftSmallint, which AdoTypeOf reads as adSmallInt, and
// adSingle comes back as adDouble. A code without a case raises instead of being stored as
// something else.
TFieldType FieldTypeOf(const TColumnStructure& c)
{
    switch (c.FType) {
    case adInteger:
        // The counter flag, not the ADO code, separates a counter from a plain integer.
        return c.FAutoIncrement ? TFieldType::ftAutoInc : TFieldType::ftInteger;
    case adSmallInt:
    case adTinyInt:
    case adUnsignedTinyInt:
        return TFieldType::ftSmallint;
    case adBigInt:
        return TFieldType::ftLargeint;
    case adBoolean:
        return TFieldType::ftBoolean;
    case adSingle:
    case adDouble:
    case adDecimal:
    case adNumeric:
        return TFieldType::ftFloat;
    case adCurrency:
        return TFieldType::ftCurrency;
    case adDate:
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp:
        return TFieldType::ftDateTime;
    case adGUID:
    case adChar:
    case adWChar:
    case adVarChar:
    case adVarWChar:
        return TFieldType::ftWideString;
    case adLongVarChar:
    case adLongVarWChar:
        return TFieldType::ftWideMemo;
    case adBinary:
    case adVarBinary:
    case adLongVarBinary:
        return TFieldType::ftBlob;
    case adVariant:
        return TFieldType::ftUnknown;
    default:
        throw EProviderError(
            QStringLiteral("The column '%1' has a type (%2) that the database cannot hold.").arg(c.FName).arg(c.FType));
    }
}

// Gives one ADO code for each database type; RetrieveTable hands it to SetType, which fills in
// precision and size. A type that is not known becomes adVariant, which FieldTypeOf maps back to
// ftUnknown.
uint32_t AdoTypeOf(TFieldType t)
{
    switch (t) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
        return adInteger;
    case TFieldType::ftSmallint:
        return adSmallInt;
    case TFieldType::ftLargeint:
        return adBigInt;
    case TFieldType::ftWideString:
        return adVarWChar;
    case TFieldType::ftWideMemo:
        return adLongVarWChar;
    case TFieldType::ftBoolean:
        return adBoolean;
    case TFieldType::ftFloat:
        return adDouble;
    case TFieldType::ftCurrency:
        return adCurrency;
    case TFieldType::ftDateTime:
        return adDate;
    case TFieldType::ftBlob:
        return adLongVarBinary;
    case TFieldType::ftUnknown:
        break;
    }
    return adVariant;
}

TDBColumnDef ColumnDef(const TColumnStructure& c)
{
    const TFieldType type = FieldTypeOf(c);
    // Only text columns have a size. A GUID is text of 38 characters whatever its defined size
    // says, and other text without a size gets 255.
    const int size = type == TFieldType::ftWideString ? (c.FType == adGUID    ? 38
                                                         : c.FDefinedSize > 0 ? c.FDefinedSize
                                                                              : 255)
                                                      : 0;
    // The last argument has the opposite sense of FNullable: it is true when the column must have
    // a value.
    return TDBColumnDef(c.FName, type, size, !c.FNullable);
}

// With AWithOrder, columns A and B of which B is descending give the quoted names as A, B DESC.
// Foreign keys pass false, as SQL allows no sort order in their column lists.
QString IndexColumnsSql(const TColumnStructures& columns, bool AWithOrder)
{
    QStringList names;
    for (int i = 0; i < columns.Count(); ++i)
        names << QuoteName(columns[i]->FName) +
                     (AWithOrder && columns[i]->FSortOrder == adSortDescending ? QStringLiteral(" DESC") : QString());
    return names.join(QStringLiteral(", "));
}

QString RuleSql(uint32_t rule)
{
    switch (rule) {
    case adRICascade:
        return QStringLiteral("CASCADE");
    case adRISetNull:
        return QStringLiteral("SET NULL");
    case adRISetDefault:
        return QStringLiteral("SET DEFAULT");
    // adRINone and any code not listed become NO ACTION, which is also what SQLite does when no
    // rule is given.
    default:
        return QStringLiteral("NO ACTION");
    }
}

uint32_t RuleOf(const QString& text)
{
    if (text.compare(QLatin1String("CASCADE"), Qt::CaseInsensitive) == 0)
        return adRICascade;
    if (text.compare(QLatin1String("SET NULL"), Qt::CaseInsensitive) == 0)
        return adRISetNull;
    if (text.compare(QLatin1String("SET DEFAULT"), Qt::CaseInsensitive) == 0)
        return adRISetDefault;
    // Any other text, RESTRICT as well as NO ACTION, gives adRINone, and RuleSql writes that as NO
    // ACTION.
    return adRINone;
}

// SQLite keeps index names per database, the structures per table: the file's index carries the
// table's name in front.
QString FileIndexName(const QString& table, const QString& index)
{
    return table + QLatin1Char('_') + index;
}

// The names of the named foreign keys in the order the table's statement declares them.
QStringList DeclaredKeyNames(const QString& createSql)
{
    // The name may stand in double quotes with inner quotes doubled, in square brackets, or bare.
    // The alternatives are tried in that order, and FOREIGN KEY must follow at once, so named
    // CHECK or UNIQUE constraints are passed over.
    static const QRegularExpression re(
        QStringLiteral("CONSTRAINT\\s+(\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|\\w+)\\s+FOREIGN\\s+KEY"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = re.globalMatch(createSql); it.hasNext();) {
        // The capture still has its quotes: "a""b" loses the outer pair and then becomes a"b,
        // while [a b] only loses its brackets.
        QString n = it.next().captured(1);
        if (n.startsWith(QLatin1Char('"')))
            n = n.mid(1, n.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        else if (n.startsWith(QLatin1Char('[')))
            n = n.mid(1, n.size() - 2);
        names << n;
    }
    return names;
}

// Adds to an index or key a copy of the table's column of that name, so that it carries the full
// definition. When the table has no such column, only the name is set.
void AppendColumnCopy(TColumnStructures& target, const TColumnStructures& tableColumns, const QString& name,
                      uint32_t sortOrder, const QString& relatedColumn)
{
    TColumnStructure* copy = target.Add();
    if (const TColumnStructure* source = tableColumns.IndexOf(name))
        copy->Assign(*source);
    else
        copy->FName = name;
    // These come after Assign, which would otherwise overwrite the sort order with that of the
    // table's column.
    copy->FSortOrder = sortOrder;
    copy->FRelatedColumn = relatedColumn;
}
} // namespace

void TTableStructure::RetrieveTable(TDBConnection& AConnection, const QString& ATable)
{
    FName = ATable;
    QString createSql;
    {
        TDBStatement q(AConnection, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?;");
        q.Bind(1, ATable);
        if (q.Step())
            createSql = q.Text(0);
    }
    // A single INTEGER primary key is the row id: it has no index of its own in the file.
    QString rowKey;
    {
        // pk is 0 for a column outside the primary key, else its place in the key counting from 1.
        // Both the number of key columns and the row key depend on it.
        TDBStatement q(AConnection, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid;");
        q.Bind(1, ATable);
        struct Info {
            QString name, type;
            bool notNull;
            int pk;
        };
        // All rows are gathered first because whether a column is the row key depends on how many
        // key columns there are in total. With two of them rowKey stays empty, and the primary key
        // is found in the index list further down.
        QList<Info> infos;
        int keys = 0;
        while (q.Step()) {
            infos.append({q.Text(0), q.Text(1), q.Int(2) != 0, int(q.Int(3))});
            keys += infos.back().pk > 0 ? 1 : 0;
        }
        for (const Info& i : infos)
            if (keys == 1 && i.pk > 0 && i.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                rowKey = i.name;
        // SQLite accepts AUTOINCREMENT only on a single INTEGER primary key, so finding the word
        // in the statement is enough to tie it to the row key.
        const bool counter =
            !rowKey.isEmpty() && createSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        int position = 0;
        for (const Info& i : infos) {
            TColumnStructure* c = FColumns.Add();
            c->FName = i.name;
            c->FOrdinalPosition = ++position;
            // The row key never holds null, even when it is not declared NOT NULL. SetType below
            // leaves this value alone, except for a counter, which it makes not nullable too.
            c->FNullable = !i.notNull && i.name != rowKey;
            const TDBColumnType t = ParseDeclaredType(i.type);
            c->SetType(AdoTypeOf(t.DataType), t.Size, counter && i.name == rowKey);
        }
        FColumns.Sort();
    }
    if (!rowKey.isEmpty()) {
        // The index list does not report the row key, so its primary index is made up here;
        // CreateTable needs it to write the key and to accept a counter column.
        TIndexStructure* index = FIndexes.Add();
        index->FName = QStringLiteral("PrimaryKey");
        index->FPrimaryKey = index->FUnique = true;
        index->FIndexNulls = adIndexNullsDisallow;
        AppendColumnCopy(index->FColumns, FColumns, rowKey, adSortAscending, QString());
    }
    {
        // The list gives the newest index first.
        TDBStatement q(AConnection, "SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY seq DESC;");
        q.Bind(1, ATable);
        while (q.Step()) {
            const QString fileName = q.Text(0);
            TIndexStructure* index = FIndexes.Add();
            // An origin of "pk" marks the index SQLite made for a primary key that is not the row
            // id, so this and the made-up index above do not both occur for a table.
            index->FPrimaryKey = q.Text(2) == QLatin1String("pk");
            index->FUnique = q.Int(1) != 0;
            index->FIndexNulls = index->FPrimaryKey ? adIndexNullsDisallow : adIndexNullsAllow;
            // An empty index name leaves just the table's part: for the table Player the prefix is
            // "Player_", and "Player_ByName" becomes "ByName". This undoes what CreateTable adds;
            // a name without the prefix is kept whole.
            const QString prefix = FileIndexName(ATable, QString());
            if (index->FPrimaryKey)
                index->FName = QStringLiteral("PrimaryKey");
            else if (fileName.startsWith(prefix, Qt::CaseInsensitive))
                index->FName = fileName.mid(prefix.size());
            else
                index->FName = fileName;
            // index_xinfo is used because index_info does not tell the sort direction. It also
            // lists the row id that SQLite appends to an index, and key = 1 leaves that out.
            TDBStatement cols(AConnection,
                              "SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno;");
            cols.Bind(1, fileName);
            while (cols.Step())
                AppendColumnCopy(index->FColumns, FColumns, cols.Text(0),
                                 cols.Int(1) ? adSortDescending : adSortAscending, QString());
        }
    }
    {
        // The names come in the order of declaration, and the query below is sorted to give the
        // keys in the same order, so that a key's number can serve as the index into the names.
        const QStringList names = DeclaredKeyNames(createSql);
        // The list numbers the keys from the last one declared.
        TDBStatement q(AConnection,
                       "SELECT id, \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(?) "
                       "ORDER BY id DESC, seq;");
        q.Bind(1, ATable);
        int64_t current = -1;
        TKeyStructure* key = nullptr;
        while (q.Step()) {
            // There is one row for each column of a key, and rows of the same key share an id. A
            // key over two columns thus gives two rows: the first makes the key, the second only
            // adds its column.
            if (!key || q.Int(0) != current) {
                current = q.Int(0);
                key = FKeys.Add();
                const int ordinal = FKeys.Count() - 1;
                // A key beyond the end of the names gets one made from its number: the first would
                // be FK1.
                key->FName = ordinal < names.size() ? names[ordinal] : QStringLiteral("FK%1").arg(ordinal + 1);
                key->FType = adKeyForeign;
                key->FRelatedTable = q.Text(1);
                key->FUpdateRule = RuleOf(q.Text(4));
                key->FDeleteRule = RuleOf(q.Text(5));
            }
            AppendColumnCopy(key->FColumns, FColumns, q.Text(2), 0, q.Text(3));
        }
    }
}

// Makes the table and then its indexes. CreateMDB asks for the foreign keys too; UpdateMDB leaves
// them out of the tables it adds. The caller holds the transaction, so an error here undoes the
// table as well.
void TTableStructure::CreateTable(TDBConnection& AConnection, bool AForeignKeys) const
{
    // The first index marked as primary is the one used. Any further one is neither written as a
    // key nor made as an index.
    const TIndexStructure* primary = nullptr;
    for (int i = 0; i < FIndexes.Count() && !primary; ++i)
        if (FIndexes[i]->FPrimaryKey)
            primary = FIndexes[i];
    QStringList defs;
    bool primaryDone = false;
    for (int i = 0; i < FColumns.Count(); ++i) {
        const TColumnStructure* c = FColumns[i];
        if (c->FAutoIncrement && c->FType == adInteger) {
            // SQLite counts only in the row id, which is the table's single-column primary key.
            if (!primary || primary->FColumns.Count() != 1 ||
                primary->FColumns[0]->FName.compare(c->FName, Qt::CaseInsensitive) != 0)
                throw EProviderError(QStringLiteral("The counter column '%1' of the table '%2' is not its primary key.")
                                         .arg(c->FName, FName));
            // The counter's own column definition carries the primary key, and SQLite allows only
            // one per table, so the separate clause below must be left out.
            primaryDone = true;
        }
        defs << ColumnDefinitionSql(ColumnDef(*c));
    }
    if (primary && !primaryDone && primary->FColumns.Count() > 0)
        defs << QStringLiteral("PRIMARY KEY (%1)").arg(IndexColumnsSql(primary->FColumns, true));
    if (AForeignKeys)
        for (int i = 0; i < FKeys.Count(); ++i) {
            const TKeyStructure* k = FKeys[i];
            // A key that names no related table has nothing to refer to and is not written.
            if (k->FRelatedTable.isEmpty())
                continue;
            // The related names are gathered in the order of the key's own columns, since SQL
            // pairs the two lists by position.
            QStringList related;
            for (int j = 0; j < k->FColumns.Count(); ++j)
                related << QuoteName(k->FColumns[j]->FRelatedColumn);
            defs << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4) ON UPDATE %5 ON DELETE %6")
                        .arg(QuoteName(k->FName), IndexColumnsSql(k->FColumns, false), QuoteName(k->FRelatedTable),
                             related.join(QStringLiteral(", ")), RuleSql(k->FUpdateRule), RuleSql(k->FDeleteRule));
        }
    // The table must exist before the indexes below can name it.
    AConnection.Execute(QStringLiteral("CREATE TABLE %1 (%2);").arg(QuoteName(FName), defs.join(QStringLiteral(", "))));
    for (int i = 0; i < FIndexes.Count(); ++i) {
        const TIndexStructure* index = FIndexes[i];
        // The index of a key is the key's own, except the primary key's.
        if (index->FPrimaryKey || FKeys.IndexOf(index->FName) || index->FColumns.Count() == 0)
            continue;
        // The table's name goes in front of the index's, so two tables may each have an index
        // "ByName" without a clash in the file.
        AConnection.Execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4);")
                                .arg(index->FUnique ? QStringLiteral("UNIQUE ") : QString(),
                                     QuoteName(FileIndexName(FName, index->FName)), QuoteName(FName),
                                     IndexColumnsSql(index->FColumns, true)));
    }
}

// Adds the columns whose names are not in APresent, ignoring case. Columns already there are left
// as they are, even if their type or size differs, nothing is dropped, and indexes and keys are
// not touched.
void TTableStructure::UpdateTable(TDBConnection& AConnection, const QString& ATable, const QStringList& APresent) const
{
    for (int i = 0; i < FColumns.Count(); ++i) {
        const TColumnStructure* c = FColumns[i];
        const bool found = APresent.contains(c->FName, Qt::CaseInsensitive);
        if (found)
            continue;
        // SQLite cannot add a primary key column to an existing table, and a counter has to be
        // one.
        if (c->FAutoIncrement)
            throw EProviderError(
                QStringLiteral("The counter column '%1' cannot be added to the table '%2'.").arg(c->FName, ATable));
        AConnection.AddColumn(ATable, ColumnDef(*c));
    }
}

void TDBStructure::Retrieve(const QString& AFileName, const QString& APassword)
{
    TDBConnection connection;
    connection.Open(AFileName, APassword);
    // The old tables are cleared only once the file is open, so a failed open leaves the structure
    // unchanged.
    FTables.Clear();
    for (const QString& name : connection.GetTableNames())
        FTables.Add()->RetrieveTable(connection, name);
}

void TDBStructure::CreateMDB(const QString& AFilename, bool AOverwriteExisting) const
{
    // Without AOverwriteExisting an existing file is left untouched and the call raises.
    if (QFileInfo::exists(AFilename)) {
        if (!AOverwriteExisting)
            throw Exception(QStringLiteral("File exists"));
        if (!QFile::remove(AFilename))
            throw EProviderError(QStringLiteral("Could not replace the database '%1'.").arg(AFilename));
    }
    TDBConnection::CreateDatabase(AFilename, QString());
    try {
        // The connection is declared inside the try block so that it is destroyed, and the file
        // closed, before the handler removes the file; Windows does not normally delete a file
        // that is still open.
        TDBConnection connection;
        connection.Open(AFilename, QString());
        connection.BeginTrans();
        // Foreign keys may name tables made after theirs; SQLite checks them only when they are switched on.
        for (int i = 0; i < FTables.Count(); ++i)
            FTables[i]->CreateTable(connection, true);
        connection.CommitTrans();
    } catch (...) {
        QFile::remove(AFilename);
        // The error goes on to the caller after the unfinished file is removed.
        throw;
    }
}

void TDBStructure::UpdateMDB(const QString& AFileName, const QString& APassword) const
{
    TDBConnection connection;
    connection.Open(AFileName, APassword);
    UpdateMDB(connection);
}

void TDBStructure::UpdateMDB(TDBConnection& connection) const
{
    // This stands before the try, so that a transaction that could not be started is not rolled
    // back.
    connection.BeginTrans();
    try {
        // The file's tables in its order, read once; a table made here comes last, as the file lists it.
        QStringList tables = connection.GetTableNames();
        const QHash<QString, QStringList> columns = connection.GetColumnNamesOfTables();
        for (int i = 0; i < FTables.Count(); ++i) {
            const TTableStructure* table = FTables[i];
            // Holds the name as the file spells it. The lookup in columns depends on this, since
            // the keys of a QHash are case-sensitive while the comparison of table names here is
            // not.
            QString found;
            for (const QString& name : tables)
                if (found.isEmpty() && name.compare(table->FName, Qt::CaseInsensitive) == 0)
                    found = name;
            if (found.isEmpty()) {
                // The foreign keys are left out here, so the new table is made without its links
                // to other tables.
                table->CreateTable(connection, false);
                tables << table->FName;
            } else {
                table->UpdateTable(connection, found, columns.value(found));
            }
        }
        connection.CommitTrans();
    } catch (...) {
        // Takes back all tables and columns added by this call, so the file is either brought up
        // to date as a whole or left as it was.
        connection.RollbackTrans();
        throw;
    }
}
