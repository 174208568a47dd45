/*
 * Pins down the byte layout and the failure behaviour of three string forms on a TStream: a short
 * string with a one-byte length, and UTF-16 and ansi strings with a four-byte length. Writers run
 * against a memory stream whose bytes are compared with literals, and readers run on the writers'
 * output or on hand-made damaged input. Stream positions are checked too, since they show how much
 * a reader consumed.
 */
#include "foundation/CStream.h"

#include <gtest/gtest.h>

namespace {
// Each call gets a fresh stream, so the result holds exactly the bytes of that one write.
template <class F> QByteArray Written(F write)
{
    TMemoryStream s;
    write(s);
    return s.Data();
}

// A stream that takes only so many bytes, like a full disk.
class LimitedStream : public TMemoryStream {
public:
    explicit LimitedStream(int64_t room) : FRoom(room) {}
    int64_t Write(const void* buffer, int64_t count) override
    {
        // Accepts what still fits and returns that smaller count instead of throwing, so the
        // string writers must notice the shortfall themselves. With room 3, a 4-byte write stores
        // 3 and returns 3.
        const int64_t n = std::min(count, FRoom);
        FRoom -= n;
        return TMemoryStream::Write(buffer, n);
    }

private:
    int64_t FRoom;
};
} // namespace

TEST(StreamStrings, EmptyTextsHaveOnlyTheirLength)
{
    EXPECT_EQ(Written([](TStream& s) { StreamWriteShortString(QString(), s); }), QByteArray(1, '\0'));
    EXPECT_EQ(Written([](TStream& s) { StreamWriteUnicodeString(QString(), s); }), QByteArray(4, '\0'));
    EXPECT_EQ(Written([](TStream& s) { StreamWriteAnsiString(QByteArray(), s); }), QByteArray(4, '\0'));
}

TEST(StreamStrings, FormsAreLengthPrefixedLittleEndian)
{
    EXPECT_EQ(Written([](TStream& s) { StreamWriteAnsiString("OL1.0", s); }), QByteArray("\x05\x00\x00\x00OL1.0", 9));
    // The length counts single-byte characters: the euro sign is 0x80, as in Windows-1252, where
    // Latin-1 has no euro.
    EXPECT_EQ(Written([](TStream& s) { StreamWriteShortString(QStringLiteral("€é"), s); }),
              QByteArray("\x02\x80\xE9", 3));
    // Here the length counts UTF-16 units, not bytes: 2 units give 4 + 2 * 2 = 8 bytes, with
    // U+20AC stored as AC 20.
    EXPECT_EQ(Written([](TStream& s) { StreamWriteUnicodeString(QStringLiteral("A€"), s); }),
              QByteArray("\x02\x00\x00\x00"
                         "A\x00\xAC\x20",
                         8));
}

TEST(StreamStrings, EveryFormReadsBackWhatItWrote)
{
    const QString texts[] = {QString(), QStringLiteral("mail"), QStringLiteral("Zoë € ñ"),
                             QString(255, QLatin1Char('x'))};
    for (const QString& text : texts) {
        TMemoryStream s;
        StreamWriteShortString(text, s);
        // The added U+4E2D has no single-byte form, so it survives only if the text really travels
        // as UTF-16.
        StreamWriteUnicodeString(text + QChar(0x4E2D), s);
        // toLatin1 loses the euro sign, which is why the ansi result is compared with the
        // converted bytes and not with the text.
        StreamWriteAnsiString(text.toLatin1(), s);
        s.SetPosition(0);
        QString shortText, unicodeText;
        QByteArray ansi;
        StreamReadShortString(s, shortText);
        StreamReadUnicodeString(s, unicodeText);
        StreamReadAnsiString(s, ansi);
        EXPECT_EQ(shortText, text);
        EXPECT_EQ(unicodeText, text + QChar(0x4E2D));
        EXPECT_EQ(ansi, text.toLatin1());
        // Nothing may be left over, or the next field in a real stream would be read from the
        // wrong place.
        EXPECT_EQ(s.Position(), s.Size());
    }
}

TEST(StreamStrings, LengthLimits)
{
    TMemoryStream s;
    EXPECT_NO_THROW(StreamWriteShortString(QString(255, QLatin1Char('a')), s));
    try {
        StreamWriteShortString(QString(256, QLatin1Char('a')), s);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Strings longer than 255 characters cannot be converted."));
    }

    // Unlike the short form, which throws at 256, the ansi form cuts silently: 300 bytes become
    // length 255 and 255 bytes.
    const QByteArray long300 = QByteArray(300, 'k');
    const QByteArray written = Written([&](TStream& t) { StreamWriteAnsiString(long300, t); });
    EXPECT_EQ(written.size(), 4 + 255);
    EXPECT_EQ(written.left(4), QByteArray("\xFF\x00\x00\x00", 4));
    TMemoryStream in(written);
    QByteArray back;
    StreamReadAnsiString(in, back);
    EXPECT_EQ(back, long300.left(255));
}

TEST(StreamStrings, ShortStreamsAndLyingLengthsRaiseTheStreamError)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        int form;
        // Position after the failure: the reader has consumed whatever bytes were there.
        qsizetype stopsAt;
    };
    const Case cases[] = {
        {"short: payload cut",
         QByteArray("\x05"
                    "abc",
                    4),
         0, 4},
        {"short: no length", QByteArray(), 0, 0},
        {"utf16: payload cut",
         QByteArray("\x03\x00\x00\x00"
                    "a\x00",
                    6),
         1, 6},
        {"utf16: length cut", QByteArray("\x03\x00", 2), 1, 2},
        {"utf16: length far past the stream",
         QByteArray("\xFF\xFF\xFF\x7F"
                    "ab",
                    6),
         1, 6},
        {"ansi: length far past the stream",
         QByteArray("\x00\x00\x00\x40"
                    "xyz",
                    7),
         2, 7},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        QString text;
        QByteArray ansi;
        try {
            if (c.form == 0)
                StreamReadShortString(s, text);
            else if (c.form == 1)
                StreamReadUnicodeString(s, text);
            else
                StreamReadAnsiString(s, ansi);
            ADD_FAILURE() << c.what;
        } catch (const EStreamError& e) {
            EXPECT_TRUE(e.Message().isEmpty()) << c.what;
        }
        EXPECT_EQ(s.Position(), c.stopsAt) << c.what;
    }

    // FE FF FF FF is -2 as a signed length. It reads as an empty text without an error, replacing
    // the old value and leaving "rest" unread.
    TMemoryStream negative(QByteArray("\xFE\xFF\xFF\xFFrest", 8));
    QString text = QStringLiteral("old");
    StreamReadUnicodeString(negative, text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(negative.Position(), 4);
}

TEST(StreamStrings, ShortWritesRaiseTheStreamError)
{
    // Three bytes cannot even hold the four-byte length.
    LimitedStream full(3);
    EXPECT_THROW(StreamWriteUnicodeString(QStringLiteral("abc"), full), EWriteError);
    LimitedStream none(0);
    EXPECT_THROW(StreamWriteShortString(QStringLiteral("a"), none), EWriteError);
}
