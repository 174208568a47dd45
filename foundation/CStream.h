#pragma once
// Length-prefixed texts in binary streams (little-endian):
//   short:  uint8 character count, then the text in the ANSI code page (the archive table, version 102);
//   UTF-16: int32 code-unit count, then the code units (the archive table, later versions);
//   ANSI:   int32 byte count (at most 255 written), then the bytes unchanged (label sheet files).
// Every read and write checks what the stream took or gave; a shortfall raises EReadError or EWriteError
// (the stream error class) with an empty message.
#include "platform/rtl/Stream.h"

#include <QByteArray>
#include <QString>

// A text of 256 or more characters raises Exception "Strings longer than 255 characters cannot be converted.".
void StreamWriteShortString(const QString& AText, TStream& AStream);
void StreamReadShortString(TStream& AStream, QString& AResult);
void StreamWriteUnicodeString(const QString& AText, TStream& AStream);
// A count of 0 or less gives an empty text.
void StreamReadUnicodeString(TStream& AStream, QString& AResult);
// Only the first 255 bytes are written.
void StreamWriteAnsiString(const QByteArray& AText, TStream& AStream);
void StreamReadAnsiString(TStream& AStream, QByteArray& AResult);
