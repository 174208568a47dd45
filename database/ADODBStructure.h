#pragma once
// The structure of our database files (tables with their columns, indexes and keys) as a tree of
// streamable collections, its compact binary form (the structure files "zj.vds" and "pd.vds" of the system
// data archive), and the two things the program does with it: make a new file with every table, and bring
// an existing file up to it by adding the tables and columns it lacks. Nothing is ever dropped or retyped.
//
// The column attributes are those of the catalog the structure files were first written for (ADO type
// codes, Jet's zero-length, Unicode compression and validation properties). Our files are SQLite
// databases: the type, size, nullability and counter of a column and the indexes and foreign keys mean
// what they say; the Jet-only properties are kept in the stream and have no effect on the file.
#include "platform/rtl/Collection.h"
#include "platform/rtl/Stream.h"

#include <QString>
#include <cstdint>
#include <memory>

class TDBConnection;

// ADO data type codes of a column.
constexpr uint32_t adEmpty = 0;
constexpr uint32_t adSmallInt = 2;
constexpr uint32_t adInteger = 3;
constexpr uint32_t adSingle = 4;
constexpr uint32_t adDouble = 5;
constexpr uint32_t adCurrency = 6;
constexpr uint32_t adDate = 7;
constexpr uint32_t adBoolean = 11;
constexpr uint32_t adVariant = 12;
constexpr uint32_t adDecimal = 14;
constexpr uint32_t adTinyInt = 16;
constexpr uint32_t adUnsignedTinyInt = 17;
constexpr uint32_t adBigInt = 20;
constexpr uint32_t adGUID = 72;
constexpr uint32_t adBinary = 128;
constexpr uint32_t adChar = 129;
constexpr uint32_t adWChar = 130;
constexpr uint32_t adNumeric = 131;
constexpr uint32_t adDBDate = 133;
constexpr uint32_t adDBTime = 134;
constexpr uint32_t adDBTimeStamp = 135;
constexpr uint32_t adVarChar = 200;
constexpr uint32_t adLongVarChar = 201;
constexpr uint32_t adVarWChar = 202;
constexpr uint32_t adLongVarWChar = 203;
constexpr uint32_t adVarBinary = 204;
constexpr uint32_t adLongVarBinary = 205;
// Sort order of an index column.
constexpr uint32_t adSortAscending = 1;
constexpr uint32_t adSortDescending = 2;
// How an index treats NULL.
constexpr uint32_t adIndexNullsAllow = 0;
constexpr uint32_t adIndexNullsDisallow = 1;
// Kinds of key.
constexpr uint32_t adKeyPrimary = 1;
constexpr uint32_t adKeyForeign = 2;
constexpr uint32_t adKeyUnique = 3;
// What a foreign key does when the related row is updated or deleted.
constexpr uint32_t adRINone = 0;
constexpr uint32_t adRICascade = 1;
constexpr uint32_t adRISetNull = 2;
constexpr uint32_t adRISetDefault = 3;

// Texts of the structure stream: a signed 32-bit byte count and the text in the ANSI code page. A short
// write raises "Cannot save " and the text; a short read, or a count the stream cannot hold, raises
// "Cannot load string".
void WriteStreamString(TStream& AStream, const QString& AText);
QString ReadStreamString(TStream& AStream);

class TStreamCollectionItem : public TCollectionItem {
  public:
    virtual void SaveToStream(TStream& AStream) const = 0;
    virtual void LoadFromStream(TStream& AStream) = 0;
    // Copies another item of the same kind; any other raises EConvertError.
    virtual void Assign(const TStreamCollectionItem& Source);
};

class TStreamCollection : public TCollection {
  public:
    TStreamCollectionItem* Add() { return static_cast<TStreamCollectionItem*>(AddItem(NewItem())); }
    TStreamCollectionItem* GetItem(int Index) const
    {
        return static_cast<TStreamCollectionItem*>(TCollection::GetItem(Index));
    }
    // Assigns AItem into the item at Index.
    void SetItem(int Index, const TStreamCollectionItem& AItem) { GetItem(Index)->Assign(AItem); }
    TStreamCollectionItem* Items(int Index) const { return GetItem(Index); }

    // The count, then every item in index order.
    virtual void SaveToStream(TStream& AStream) const;
    // Appends as many new items as the count says, each reading itself. A stream that ends before the
    // count adds nothing.
    virtual void LoadFromStream(TStream& AStream);

  protected:
    virtual std::unique_ptr<TStreamCollectionItem> NewItem() const = 0;
};

// One collection class per item class, with typed access.
template <class T> class TStreamCollectionOf : public TStreamCollection {
  public:
    T* Add() { return static_cast<T*>(TStreamCollection::Add()); }
    T* GetItem(int Index) const { return static_cast<T*>(TStreamCollection::GetItem(Index)); }
    T* Items(int Index) const { return GetItem(Index); }
    T* operator[](int Index) const { return GetItem(Index); }
    // The first item whose name equals AName ignoring case, or none.
    T* IndexOf(const QString& AName) const
    {
        for (int i = 0; i < Count(); ++i)
            if (GetItem(i)->FName.compare(AName, Qt::CaseInsensitive) == 0)
                return GetItem(i);
        return nullptr;
    }

  protected:
    std::unique_ptr<TStreamCollectionItem> NewItem() const override { return std::make_unique<T>(); }
};

class TColumnStructure : public TStreamCollectionItem {
  public:
    // Every field but FOrdinalPosition and FRelatedColumn.
    void Assign(const TStreamCollectionItem& Source) override;
    void SaveToStream(TStream& AStream) const override;
    void LoadFromStream(TStream& AStream) override;
    // The type with the attributes the catalog gives such a column: precision and scale of numbers,
    // Unicode compression and zero-length texts for texts, a counter starting at 1 for adInteger with
    // AAutoIncrement. Texts of size 0 get 255 characters.
    void SetType(uint32_t AType, int32_t ADefinedSize = 0, bool AAutoIncrement = false);

    QString FName;
    uint32_t FType = adEmpty;
    int32_t FDefinedSize = 0;
    uint32_t FSortOrder = 0; // inside an index only
    uint8_t FNumericScale = 0;
    int32_t FPrecision = 0;
    QString FDescription;
    bool FNullable = true;
    bool FCompressedUNICODEStrings = false;
    bool FAllowZeroLength = false;
    QString FColumnValidationRule;
    QString FColumnValidationText;
    QString FRelatedColumn; // inside a key only
    int32_t FOrdinalPosition = 0;
    bool FAutoIncrement = false;
    int32_t FIncrement = 0;
    int32_t FSeed = 0;
};

class TColumnStructures : public TStreamCollectionOf<TColumnStructure> {
  public:
    // By OrdinalPosition, ascending.
    void Sort();
    // Swaps the two items; nothing when either index lies outside the collection.
    void ExchangeItems(int Index1, int Index2);
};

class TIndexStructure : public TStreamCollectionItem {
  public:
    void SaveToStream(TStream& AStream) const override;
    void LoadFromStream(TStream& AStream) override;

    QString FName;
    TColumnStructures FColumns;
    bool FPrimaryKey = false;
    bool FUnique = false;
    bool FClustered = false;
    uint32_t FIndexNulls = adIndexNullsAllow;
};

class TIndexStructures : public TStreamCollection {
  public:
    TIndexStructure* Add() { return static_cast<TIndexStructure*>(TStreamCollection::Add()); }
    TIndexStructure* GetItem(int Index) const
    {
        return static_cast<TIndexStructure*>(TStreamCollection::GetItem(Index));
    }
    TIndexStructure* operator[](int Index) const { return GetItem(Index); }

  protected:
    std::unique_ptr<TStreamCollectionItem> NewItem() const override { return std::make_unique<TIndexStructure>(); }
};

class TKeyStructure : public TStreamCollectionItem {
  public:
    void SaveToStream(TStream& AStream) const override;
    void LoadFromStream(TStream& AStream) override;

    QString FName;
    uint32_t FType = adKeyPrimary;
    QString FRelatedTable;
    uint32_t FUpdateRule = adRINone;
    uint32_t FDeleteRule = adRINone;
    TColumnStructures FColumns;
};

using TKeyStructures = TStreamCollectionOf<TKeyStructure>;

class TTableStructure : public TStreamCollectionItem {
  public:
    void SaveToStream(TStream& AStream) const override;
    void LoadFromStream(TStream& AStream) override;

    // Reads the table of that name from the open database.
    void RetrieveTable(TDBConnection& AConnection, const QString& ATable);
    // Creates the table with its columns and indexes; with AForeignKeys also its foreign keys (SQLite
    // declares them with the table only).
    void CreateTable(TDBConnection& AConnection, bool AForeignKeys) const;
    // Adds the columns the existing table lacks. Columns present keep their type, size, nullability and
    // counter; their Jet properties have no place in SQLite. Indexes and keys are not touched.
    // Adds the columns of this structure that the file's table (of the names given) lacks.
    void UpdateTable(TDBConnection& AConnection, const QString& ATable, const QStringList& APresent) const;

    QString FName;
    TColumnStructures FColumns;
    TIndexStructures FIndexes;
    TKeyStructures FKeys;
};

using TTableStructures = TStreamCollectionOf<TTableStructure>;

class TDBStructure {
  public:
    TTableStructures& Tables() { return FTables; }
    const TTableStructures& Tables() const { return FTables; }

    void SaveToStream(TStream& AStream) const { FTables.SaveToStream(AStream); }
    // Appends to the tables already present.
    void LoadFromStream(TStream& AStream) { FTables.LoadFromStream(AStream); }
    void SaveToFile(const QString& AFilename) const;
    void LoadFromFile(const QString& AFilename);

    // Replaces the structure with that of the database file (user tables in the file's order).
    void Retrieve(const QString& AFileName, const QString& APassword);
    // A new database file, without a password, with every table, index and foreign key. An existing
    // file is replaced with AOverwriteExisting, else "File exists" is raised and nothing is made. A file
    // that could not be completed is removed.
    void CreateMDB(const QString& AFilename, bool AOverwriteExisting) const;
    // Adds to the database file the tables and columns it lacks, keeping every row, in one transaction:
    // an error leaves the file as it was and reaches the caller. Names match ignoring case; foreign keys
    // are not made here. With no tables nothing changes.
    void UpdateMDB(const QString& AFileName, const QString& APassword) const;
    // The same on a connection already open on the file, which stays open.
    void UpdateMDB(TDBConnection& connection) const;

  private:
    TTableStructures FTables;
};
