#pragma once
// Text encodings of files and streams as the runtime names them: the ANSI code page (Windows-1252), UTF-8 and
// UTF-16 in either byte order, each with its byte-order mark.
#include <QByteArray>
#include <QString>

class TEncoding {
  public:
    enum class Kind { Ansi, UTF8, Unicode, BigEndianUnicode };

    constexpr TEncoding() = default;
    constexpr explicit TEncoding(Kind kind) : FKind(kind) {}

    static constexpr TEncoding ANSI() { return TEncoding(Kind::Ansi); }
    static constexpr TEncoding UTF8() { return TEncoding(Kind::UTF8); }
    // UTF-16 little endian, as the runtime's "Unicode".
    static constexpr TEncoding Unicode() { return TEncoding(Kind::Unicode); }
    static constexpr TEncoding BigEndianUnicode() { return TEncoding(Kind::BigEndianUnicode); }

    Kind GetKind() const { return FKind; }
    // The byte-order mark; empty for the ANSI code page.
    QByteArray GetPreamble() const;
    QByteArray GetBytes(const QString& text) const;
    QString GetString(const QByteArray& bytes) const;

    // Decodes file or stream bytes the way text loading does: with a given encoding its own byte-order mark is
    // skipped when present; without one the mark decides (UTF-8, UTF-16 LE or BE) and the ANSI code page is the
    // fallback.
    static QString DecodeText(const QByteArray& bytes);
    static QString DecodeText(const QByteArray& bytes, TEncoding encoding);

    bool operator==(const TEncoding&) const = default;

  private:
    Kind FKind = Kind::UTF8;
};
