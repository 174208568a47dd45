/*
 * Converts text to and from bytes by switching on the one stored kind, with Windows-1252 handled
 * after each switch. GetBytes adds no byte-order mark, so a caller that wants one in its output
 * has to take it from GetPreamble. DecodeText goes the other way: it cuts off a mark it recognises
 * and hands the rest to GetString.
 */
#include "platform/rtl/Encoding.h"

#include "platform/rtl/SysUtils.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray TEncoding::GetPreamble() const
{
    switch (FKind) {
    case Kind::UTF8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case Kind::Unicode:
        return QByteArray("\xFF\xFE", 2);
    case Kind::BigEndianUnicode:
        return QByteArray("\xFE\xFF", 2);
    case Kind::Ansi:
        break;
    }
    return QByteArray();
}

QByteArray TEncoding::GetBytes(const QString& text) const
{
    switch (FKind) {
    case Kind::UTF8:
        return text.toUtf8();
    case Kind::Unicode: {
        QStringEncoder enc(QStringConverter::Utf16LE);
        return enc.encode(text);
    }
    case Kind::BigEndianUnicode: {
        QStringEncoder enc(QStringConverter::Utf16BE);
        return enc.encode(text);
    }
    case Kind::Ansi:
        break;
    }
    return ToWindows1252(text);
}

QString TEncoding::GetString(const QByteArray& bytes) const
{
    switch (FKind) {
    case Kind::UTF8:
        return QString::fromUtf8(bytes);
    case Kind::Unicode: {
        QStringDecoder dec(QStringConverter::Utf16LE);
        return dec.decode(bytes);
    }
    case Kind::BigEndianUnicode: {
        QStringDecoder dec(QStringConverter::Utf16BE);
        return dec.decode(bytes);
    }
    case Kind::Ansi:
        break;
    }
    return FromWindows1252(bytes);
}

QString TEncoding::DecodeText(const QByteArray& bytes, TEncoding encoding)
{
    const QByteArray bom = encoding.GetPreamble();
    // Only the given encoding's own mark is looked for; bytes that start with another encoding's
    // mark are decoded as they stand.
    if (!bom.isEmpty() && bytes.startsWith(bom))
        return encoding.GetString(bytes.mid(bom.size()));
    return encoding.GetString(bytes);
}

QString TEncoding::DecodeText(const QByteArray& bytes)
{
    // The marks start with different bytes (EF, FF, FE), so at most one can match and the order of
    // the tries does not matter.
    for (TEncoding e : {UTF8(), Unicode(), BigEndianUnicode()})
        if (bytes.startsWith(e.GetPreamble()))
            return e.GetString(bytes.mid(e.GetPreamble().size()));
    return ANSI().GetString(bytes);
}
