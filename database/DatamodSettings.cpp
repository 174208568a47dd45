/*
 * Reads and writes named options as rows of three tables of the open data module, one each for
 * short texts, long texts and numbers. Each access goes through Module, which raises when there is
 * no data module, and then Find, which puts the table's cursor on the row that the following field
 * access, edit or delete works on. Booleans and integers are stored as text in the same table as
 * strings, so one name is one row whichever of these writers stored it. WriteSettingsTogether
 * wraps a group of such writes in a single transaction.
 */
#include "database/DatamodSettings.h"

#include "database/Datamod.h"
#include "platform/rtl/StringList.h"

namespace {
const QString kName = QStringLiteral("name");
const QString kValue = QStringLiteral("Value");

TDM& Module()
{
    if (!DM)
        throw EDatabaseError(QStringLiteral("The data module does not exist."));
    return *DM;
}

bool Find(TDBTable& table, const QString& name)
{
    return table.Locate(kName, name);
}

// Edits the key's row, or appends one for the key, writes its value and posts it. A failed write leaves the table
// browsing as before, so one failure does not make every later setting fail.
template <class Writer> void Write(TDBTable& table, const QString& name, Writer write)
{
    // The lookup stays outside the try block: if it raises, no edit has begun and there is nothing
    // to cancel.
    const bool found = Find(table, name);
    try {
        if (found) {
            table.Edit();
        } else {
            table.Append();
            SetFieldString(table.FieldByName(kName), name);
        }
        write(table.FieldByName(kValue));
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
}

void WriteText(const QString& name, const QString& value)
{
    Write(Module().tbSettings, name, [&](TDBField& f) { SetFieldString(f, value); });
}

void Remove(TDBTable& table, const QString& name)
{
    // Delete works on the cursor's row, so without a match it must not run, or it would hit
    // another setting.
    if (Find(table, name))
        table.Delete();
}
} // namespace

bool ReadSettingBool(const QString& name, bool def)
{
    TDBTable& t = Module().tbSettings;
    if (!Find(t, name))
        return def;
    return StrToBool(t.FieldByName(kValue).AsString());
}

int ReadSettingInteger(const QString& name, int def)
{
    TDBTable& t = Module().tbSettings;
    if (!Find(t, name))
        return def;
    return StrToIntDef(t.FieldByName(kValue).AsString(), def);
}

QString ReadSettingString(const QString& name, const QString& def)
{
    TDBTable& t = Module().tbSettings;
    if (!Find(t, name))
        return def;
    return t.FieldByName(kValue).AsString();
}

void ReadSettingMemo(const QString& name, TStringList& list)
{
    TDBTable& t = Module().tbSettingsMemo;
    if (!Find(t, name)) {
        list.Clear();
        return;
    }
    list.SetText(t.FieldByName(kValue).AsString());
}

QString ReadSettingMemoString(const QString& name)
{
    TStringList lines;
    ReadSettingMemo(name, lines);
    return lines.Count() > 0 ? lines.Strings(0) : QString();
}

double ReadSettingFloat(const QString& name, double def)
{
    TDBTable& t = Module().tbSettingsFloat;
    if (!Find(t, name))
        return def;
    try {
        return t.FieldByName(kValue).AsFloat();
    } catch (const EConvertError&) {
        // A value that is no number is dropped, so the next write stores a good one.
        t.Delete();
        return def;
    }
}

Currency ReadSettingCurrency(const QString& name, Currency def)
{
    TDBTable& t = Module().tbSettingsFloat;
    if (!Find(t, name))
        return def;
    try {
        return t.FieldByName(kValue).AsCurrency();
    } catch (const EConvertError&) {
        return def;
    }
}

void WriteSettingsTogether(const std::function<void()>& work)
{
    TDBConnection& connection = Module().ADOConnection1;
    // Inside an open transaction the commit is left to whoever began it; without a connection
    // there is none to begin.
    if (!connection.Connected() || connection.TransactionLevel() > 0) {
        work();
        return;
    }
    const int level = connection.BeginTrans();
    // Commits what was written down to the level found, also levels that work left open.
    const auto commit = [&connection, level] {
        try {
            // If level is 1 and work left the connection at level 2, this commits twice and ends
            // below level.
            while (connection.Connected() && connection.TransactionLevel() >= level)
                connection.CommitTrans();
        } catch (...) {
            // A failed commit must not leave the connection inside a transaction, so the levels
            // still open are rolled back before the error goes on.
            while (connection.Connected() && connection.TransactionLevel() >= level)
                connection.RollbackTrans();
            throw;
        }
    };
    try {
        work();
    } catch (...) {
        // An error from this commit is swallowed so that the caller gets the one work raised,
        // which came first.
        try {
            commit();
        } catch (...) {
        }
        throw;
    }
    commit();
}

void WriteSettingBool(const QString& name, bool value)
{
    WriteText(name, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

void WriteSettingInteger(const QString& name, int value)
{
    WriteText(name, QString::number(value));
}

void WriteSettingString(const QString& name, const QString& value)
{
    WriteText(name, value);
}

void WriteSettingMemo(const QString& name, const TStringList& list)
{
    const QString text = list.Text();
    Write(Module().tbSettingsMemo, name, [&](TDBField& f) { SetFieldMemo(f, text); });
}

void WriteSettingMemoString(const QString& name, const QString& value)
{
    TStringList lines;
    // A value of several lines is stored whole, but ReadSettingMemoString gives back only its
    // first line.
    lines.SetText(value);
    WriteSettingMemo(name, lines);
}

void WriteSettingFloat(const QString& name, double value)
{
    Write(Module().tbSettingsFloat, name, [&](TDBField& f) { SetFieldFloat(f, value); });
}

void WriteSettingCurrency(const QString& name, Currency value)
{
    // Amounts share the table of the float settings, so both kinds of reader find the same row
    // under one name.
    WriteSettingFloat(name, value.ToDouble());
}

void DeleteSetting(const QString& name)
{
    Remove(Module().tbSettings, name);
}

void DeleteSettingMemo(const QString& name)
{
    Remove(Module().tbSettingsMemo, name);
}

bool HasLTASiebelID()
{
    // A missing row and a stored empty text both count as no ID.
    return !ReadSettingString(QStringLiteral("LTASiebelID"), QString()).isEmpty();
}

bool IsKNLTBDownload()
{
    return ReadSettingBool(QStringLiteral("KNLTBDownload"), false);
}
