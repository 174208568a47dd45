#pragma once
// Name texts of people (players, officials) built from their stored last, first and middle names. Trimming
// drops blanks and control characters; a first name counts as present when its stored text is not empty.
#include <QString>

namespace model {

// The first character of the trimmed name; empty for a blank name.
QString NameInitial(const QString& name);
// The trimmed last name, then Separator and FirstText when the first name is present, then a blank and
// the trimmed middle name when there is one.
QString SurnameFirstName(const QString& last, const QString& first, const QString& middle, const QString& separator,
                         const QString& firstText);
// The trimmed first name and a blank when present, the trimmed middle name and a blank, the last name.
QString FirstNameFirst(const QString& last, const QString& first, const QString& middle);
// The first name's initial and ". " when present, the trimmed middle name and a blank, the last name.
QString InitialFirstName(const QString& last, const QString& first, const QString& middle);
// Family name first: the last name, a blank, the first name's initial and ". " when present.
QString SurnameInitial(const QString& last, const QString& first);

}  // namespace model
