#pragma once
// The options of one tournament file: name and value rows in "Settings" (texts, integers, booleans),
// "SettingsMemo" (long texts) and "SettingsFloat" (numbers and money) of the open file. Reads return the
// default when the key has no row; writes change the one row of the key or add it. With no file open
// (or no "SettingsFloat" for the float routines) the lookup raises EDatabaseError.
#include "platform/rtl/Currency.h"

#include <QString>
#include <functional>

class TStringList;

// Raises EConvertError "'%s' is not a valid boolean value" when the stored text is none.
bool ReadSettingBool(const QString& name, bool def);
// The default also when the stored text is not an integer.
int ReadSettingInteger(const QString& name, int def);
QString ReadSettingString(const QString& name, const QString& def);
// The stored lines; the list is cleared when the key has no row.
void ReadSettingMemo(const QString& name, TStringList& list);
// The first stored line; empty when there is none.
QString ReadSettingMemoString(const QString& name);
// A stored value that is no number is deleted and reads as the default.
double ReadSettingFloat(const QString& name, double def);
// A stored value that is no number reads as the default and stays.
Currency ReadSettingCurrency(const QString& name, Currency def);

void WriteSettingBool(const QString& name, bool value); // "-1" or "0"
void WriteSettingInteger(const QString& name, int value);
void WriteSettingString(const QString& name, const QString& value);  // cut to the column's size
void WriteSettingMemo(const QString& name, const TStringList& list); // each line ends in CR LF
void WriteSettingMemoString(const QString& name, const QString& value);
void WriteSettingFloat(const QString& name, double value);
void WriteSettingCurrency(const QString& name, Currency value);

// Runs work with the settings it writes stored in one write of the file instead of one each (reading a
// new file's settings writes some ten of them). What work wrote is committed also when it raises, as each
// write would have been; inside a transaction already open, work just runs in it.
void WriteSettingsTogether(const std::function<void()>& work);

void DeleteSetting(const QString& name);
void DeleteSettingMemo(const QString& name);

// The tournament was made through the LTA's web service.
bool HasLTASiebelID();
// The file was downloaded from the Dutch tennis federation.
bool IsKNLTBDownload();
