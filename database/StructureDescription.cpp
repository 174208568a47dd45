/*
 * Turns the text description of tables into entries of a TDBStructure, one line at a time. Each
 * line is matched as a table, an index or a column; a table line makes that table current, and the
 * column and index lines after it add to it. Rules on a table as a whole are checked when the next
 * table starts or in Finish, so Finish has to follow the last line. A mistake raises an exception
 * and leaves what was read before it in the structure.
 */
#include "database/StructureDescription.h"

#include "database/ADODBStructure.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// A counter and an integer share the type adInteger; the Counter flag, handed on to SetType, is
// what tells them apart.
struct TypeName {
    const char* Name;
    uint32_t Type;
    bool Counter;
};

const TypeName kTypes[] = {
    {"counter", adInteger, true},       {"integer", adInteger, false},   {"smallint", adSmallInt, false},
    {"byte", adUnsignedTinyInt, false}, {"boolean", adBoolean, false},   {"double", adDouble, false},
    {"single", adSingle, false},        {"currency", adCurrency, false}, {"datetime", adDate, false},
    {"text", adVarWChar, false},        {"memo", adLongVarWChar, false}, {"binary", adLongVarBinary, false},
};

class Parser {
  public:
    // The structure is held by reference and filled in place, so it has to outlive the parser.
    Parser(TDBStructure& structure, const QString& source) : FStructure(structure), FSource(source) {}

    void Line(int number, const QString& line)
    {
        FLine = number;
        const QString text = line.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            return;
        static const QRegularExpression table(QStringLiteral("^table\\s+(\\S+)$"));
        // The flags may come in either order or be left out: "index PK primary (ID)" gives the
        // name PK, the flags " primary" and the column list "ID".
        static const QRegularExpression index(
            QStringLiteral("^index\\s+(\\S+)((?:\\s+(?:primary|unique))*)\\s*\\(([^)]*)\\)$"));
        // The optional parts have a fixed order: size, not null, description. Inside the
        // description a doubled quote stands for one quote, which is why the text is unescaped
        // after the match.
        static const QRegularExpression column(QStringLiteral(
            "^(\\S+)\\s+([a-z]+)(?:\\((\\d+)\\))?(\\s+not\\s+null)?(?:\\s+description\\s+\"((?:[^\"]|\"\")*)\")?$"));
        QRegularExpressionMatch m;
        // The order of the tests matters: "table text" also fits the column pattern, but starts a
        // table called text.
        if ((m = table.match(text)).hasMatch())
            StartTable(m.captured(1));
        else if ((m = index.match(text)).hasMatch())
            AddIndex(m.captured(1), m.captured(2), m.captured(3));
        else if ((m = column.match(text)).hasMatch())
            AddColumn(m.captured(1), m.captured(2), m.captured(3), !m.captured(4).isEmpty(),
                      m.captured(5).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
        else
            Fail(QStringLiteral("cannot read \"%1\"").arg(text));
    }

    void Finish()
    {
        // Zero makes Fail name the source without a line, as the end of the text belongs to no
        // line.
        FLine = 0;
        CheckTable();
    }

  private:
    [[noreturn]] void Fail(const QString& why) const
    {
        const QString where = FLine > 0 ? QStringLiteral("%1(%2)").arg(FSource).arg(FLine) : FSource;
        throw Exception(QStringLiteral("%1: %2").arg(where, why));
    }

    void StartTable(const QString& name)
    {
        // The previous table is complete only now, so a mistake found in it is reported with the
        // line of the new table.
        CheckTable();
        if (FStructure.Tables().IndexOf(name))
            Fail(QStringLiteral("the table %1 is described twice").arg(name));
        FTable = FStructure.Tables().Add();
        FTable->FName = name;
    }

    void AddColumn(const QString& name, const QString& typeName, const QString& size, bool notNull,
                   const QString& description)
    {
        if (!FTable)
            Fail(QStringLiteral("a column outside a table"));
        if (FTable->FColumns.IndexOf(name))
            Fail(QStringLiteral("the column %1 is described twice").arg(name));
        const TypeName* type = nullptr;
        for (const TypeName& t : kTypes)
            if (typeName == QLatin1String(t.Name))
                type = &t;
        if (!type)
            Fail(QStringLiteral("unknown type %1").arg(typeName));
        if (!size.isEmpty() && type->Type != adVarWChar)
            Fail(QStringLiteral("only a text has a size"));
        // A text without a size gets 255. A number too large for an int makes toInt return 0,
        // which the range check refuses.
        const int chars = size.isEmpty() ? 255 : size.toInt();
        if (chars < 1 || chars > 255)
            Fail(QStringLiteral("a text holds 1 to 255 characters"));
        TColumnStructure* c = FTable->FColumns.Add();
        c->FName = name;
        // Counted after the column was added, so the first column has position 1.
        c->FOrdinalPosition = FTable->FColumns.Count();
        c->FNullable = !notNull;
        c->SetType(type->Type, chars, type->Counter);
        c->FDescription = description;
    }

    void AddIndex(const QString& name, const QString& flags, const QString& columns)
    {
        if (!FTable)
            Fail(QStringLiteral("an index outside a table"));
        for (int i = 0; i < FTable->FIndexes.Count(); ++i)
            if (FTable->FIndexes[i]->FName.compare(name, Qt::CaseInsensitive) == 0)
                Fail(QStringLiteral("the index %1 is described twice").arg(name));
        TIndexStructure* index = FTable->FIndexes.Add();
        index->FName = name;
        index->FPrimaryKey = flags.contains(QLatin1String("primary"));
        index->FUnique = index->FPrimaryKey || flags.contains(QLatin1String("unique"));
        index->FIndexNulls = index->FPrimaryKey ? adIndexNullsDisallow : adIndexNullsAllow;
        // Empty parentheses or a stray comma give an empty part, which is refused because it has
        // no words.
        for (const QString& part : columns.split(QLatin1Char(','))) {
            const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.isEmpty() || words.size() > 2 || (words.size() == 2 && words[1] != QLatin1String("desc")))
                Fail(QStringLiteral("cannot read the index column \"%1\"").arg(part.trimmed()));
            // Only columns described so far are found, so an index has to stand below the columns
            // it names.
            const TColumnStructure* source = FTable->FColumns.IndexOf(words[0]);
            if (!source)
                Fail(QStringLiteral("the index %1 names the column %2, which the table lacks").arg(name, words[0]));
            // The index gets its own copy of the column, so that its sort order can be set without
            // touching the table's column.
            TColumnStructure* copy = index->FColumns.Add();
            copy->Assign(*source);
            copy->FSortOrder = words.size() == 2 ? adSortDescending : adSortAscending;
        }
    }

    // A counter is the table's row key: it needs the primary key on it alone.
    void CheckTable() const
    {
        // There is no table yet when the first one starts, or when the text describes none.
        if (!FTable)
            return;
        if (FTable->FColumns.Count() == 0)
            Fail(QStringLiteral("the table %1 has no columns").arg(FTable->FName));
        int primaries = 0;
        const TIndexStructure* primary = nullptr;
        for (int i = 0; i < FTable->FIndexes.Count(); ++i)
            if (FTable->FIndexes[i]->FPrimaryKey) {
                ++primaries;
                primary = FTable->FIndexes[i];
            }
        if (primaries > 1)
            Fail(QStringLiteral("the table %1 has more than one primary key").arg(FTable->FName));
        // At most one primary key is left at this point, so primary is either that key or null. A
        // counter in a key of two columns is refused like a counter without a key.
        for (int i = 0; i < FTable->FColumns.Count(); ++i)
            if (FTable->FColumns[i]->FAutoIncrement &&
                (!primary || primary->FColumns.Count() != 1 ||
                 primary->FColumns[0]->FName.compare(FTable->FColumns[i]->FName, Qt::CaseInsensitive) != 0))
                Fail(QStringLiteral("the counter %1 of the table %2 must be its primary key alone")
                         .arg(FTable->FColumns[i]->FName, FTable->FName));
    }

    TDBStructure& FStructure;
    QString FSource;
    TTableStructure* FTable = nullptr;
    int FLine = 0;
};
} // namespace

void ParseStructureDescription(const QString& AText, TDBStructure& AStructure, const QString& ASource)
{
    Parser parser(AStructure, ASource);
    const QStringList lines = AText.split(QLatin1Char('\n'));
    // Lines are numbered from 1 for the messages. A carriage return left by the split is trimmed
    // off in Line.
    for (int i = 0; i < lines.size(); ++i)
        parser.Line(i + 1, lines[i]);
    parser.Finish();
}

void LoadStructureDescription(const QString& AFileName, TDBStructure& AStructure)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    ParseStructureDescription(QString::fromUtf8(file.readAll()), AStructure, AFileName);
}
