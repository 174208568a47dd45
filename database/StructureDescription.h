#pragma once
// The readable description of a database's tables that the structure files are made from
// (data/structure/zj.txt for tournament files, pd.txt for the player database). Its format is explained
// at the top of zj.txt:
//
//   table <name>
//     <column> <type> [not null] [description "<text>"]
//     index <name> [primary] [unique] (<column> [desc], ...)
//
// Types: counter, integer, smallint, byte, boolean, double, single, currency, datetime, text(<size>),
// text (255 characters), memo, binary. Lines starting with "#" are comments.
#include <QString>

class TDBStructure;

// Appends the described tables to the structure. A mistake in the description (an unknown type, a
// column named twice, an index on a column the table lacks, a counter that is not the primary key)
// raises Exception naming the source and the line.
void ParseStructureDescription(const QString& AText, TDBStructure& AStructure, const QString& ASource);
// Reads the file as UTF-8 and parses it; raises EFOpenError when it cannot be read.
void LoadStructureDescription(const QString& AFileName, TDBStructure& AStructure);
