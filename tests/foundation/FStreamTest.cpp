/*
 * Exercises a buffered file stream, a stream that spreads its data over numbered volumes, and a
 * view of such a volume in a caller's stream. Most tests write through a stream, let its
 * destructor finish the file, and then compare the raw bytes on disk or open it again for reading.
 * Positions and sizes are logical: the 16-byte header at the start of the first volume is not
 * counted. Bad seeks and bad headers raise EStreamError, while a missing volume makes a read
 * return fewer bytes.
 */
#include "foundation/FStream.h"
#include "tests/foundation/CompressorTestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace compressor_test;

namespace {

// A file that stops taking bytes after a while, like a full disk.
class FullDiskStream : public TBufferedFileStream {
public:
    FullDiskStream(const QString& name, int64_t room) : TBufferedFileStream(name, fmCreate), FRoom(room) {}
    ~FullDiskStream() override { FRoom = 0; }

protected:
    int64_t WriteToFile(const void* Buffer, int64_t Count, TFileStream& AStream) override
    {
        // Writes what still fits and returns the short count. With room for 100, a flush of 200
        // bytes puts 100 in the file and leaves FRoom at 0, so later calls pass on no bytes.
        const int64_t n = std::min(Count, FRoom);
        FRoom -= n;
        return AStream.Write(Buffer, n);
    }

private:
    int64_t FRoom;
};
} // namespace

TEST(BufferedFileStream, WritesReadsAndSeeksThroughItsBuffer)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("b.bin"));
    // 20000 bytes cannot be held in the 16384-byte buffer, so part of them goes to the file during
    // Write and the rest by the end of the scope.
    const QByteArray data = RandomBytes(20000);
    {
        TBufferedFileStream s(name, fmCreate);
        EXPECT_EQ(s.BufferSize(), 16384);
        EXPECT_EQ(s.Write(data.constData(), data.size()), data.size());
        EXPECT_EQ(s.State(), ssWrite);
    }
    EXPECT_EQ(FileBytes(name), data);

    TBufferedFileStream s(name, fmOpenReadWrite);
    EXPECT_EQ(s.Seek(0, TSeekOrigin::soEnd), 20000);
    // Offsets from the end are positive and count backwards: 20000 - 10 = 19990. The later tests
    // use soEnd in the same way.
    EXPECT_EQ(s.Seek(10, TSeekOrigin::soEnd), 19990);
    char buf[10];
    EXPECT_EQ(s.Read(buf, 10), 10);
    EXPECT_EQ(QByteArray(buf, 10), data.right(10));
    EXPECT_EQ(s.Read(buf, 10), 0);

    // Writing in the middle of a read buffer lands at the logical position, and a read right after a
    // write first puts the written bytes in the file.
    s.Seek(100, TSeekOrigin::soBeginning);
    EXPECT_EQ(s.Read(buf, 5), 5);
    EXPECT_EQ(s.State(), ssRead);
    // Reading five bytes from 100 leaves the logical position at 105, although the buffer was
    // filled further ahead. The ten bytes must therefore replace 105 to 114 and leave the position
    // at 115.
    EXPECT_EQ(s.Write("ABCDEFGHIJ", 10), 10);
    EXPECT_EQ(s.Position(), 115);
    EXPECT_EQ(s.Read(buf, 3), 3);
    EXPECT_EQ(QByteArray(buf, 3), data.mid(115, 3));
    // This reads the file by its name, past the stream's buffer, so it has to come after the read
    // that forces the flush.
    EXPECT_EQ(FileBytes(name).mid(105, 10), QByteArray("ABCDEFGHIJ"));
    EXPECT_THROW(s.Seek(0, TSeekOrigin(7)), EStreamError);
}

TEST(BufferedFileStream, EndIncludesBytesStillInTheBuffer)
{
    QTemporaryDir dir;
    TBufferedFileStream s(dir.filePath(QStringLiteral("e.bin")), fmCreate);
    s.Write("0123456789", 10);
    EXPECT_EQ(s.Size(), 10);
    EXPECT_EQ(s.Seek(0, TSeekOrigin::soEnd), 10);
    s.Write("X", 1);
    // Going back to read must not lose the X that is still pending, or the eleventh byte would be
    // missing.
    s.Seek(0, TSeekOrigin::soBeginning);
    char buf[11];
    EXPECT_EQ(s.Read(buf, 11), 11);
    EXPECT_EQ(QByteArray(buf, 11), QByteArray("0123456789X"));
}

TEST(BufferedFileStream, FailedWritesAreReported)
{
    QTemporaryDir dir;
    FullDiskStream s(dir.filePath(QStringLiteral("f.bin")), 100);
    EXPECT_EQ(s.Write(QByteArray(200, 'x').constData(), 200), 200); // still in the buffer
    // Only 100 of the 200 bytes fit. FlushToDisk reports this through its result, whereas Seek,
    // which also has to empty the buffer, raises.
    EXPECT_FALSE(s.FlushToDisk());
    // One more byte makes sure that Seek has something to write, and there is no room left for it.
    s.Write("y", 1);
    try {
        s.Seek(0, TSeekOrigin::soBeginning);
        ADD_FAILURE();
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Seek error."));
    }
}

TEST(FragmentedStream, VolumesOfTheMaximumSize)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("backup.dat"));
    const QByteArray data = RandomBytes(250000, 3);
    {
        TFragmentedStream s(name, fmCreate, 100000);
        EXPECT_EQ(s.Write(data.constData(), data.size()), data.size());
        // The header takes its 16 bytes out of the first volume only, so the three volumes hold
        // 99984, 100000 and 50000 + 16 bytes of data, 250000 together.
        EXPECT_EQ(s.NrFragments(), 3);
        EXPECT_EQ(s.Position(), 250000);
        EXPECT_EQ(s.Size(), 250000);
        EXPECT_TRUE(s.Finish());
    }
    EXPECT_EQ(QFileInfo(name).size(), 100000);
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("backup.1"))).size(), 100000);
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("backup.2"))).size(), 50016);
    const QByteArray head = FileBytes(name).left(16);
    // The header is four little-endian 32-bit fields: the version, the maximum volume size, the
    // number of the last volume counted from 0, and the size of that volume. They are enough to
    // work out the logical size: 2 * 100000 + 50016 - 16 = 250000.
    EXPECT_EQ(LE32At(head, 0), 100);
    EXPECT_EQ(LE32At(head, 4), 100000);
    EXPECT_EQ(LE32At(head, 8), 2);
    EXPECT_EQ(LE32At(head, 12), 50016);

    // The limit of 0 plays no part in reading; the volume size comes from the header.
    TFragmentedStream r(name, fmOpenRead | fmShareDenyNone, 0);
    EXPECT_EQ(r.Size(), 250000);
    QByteArray back(250000, Qt::Uninitialized);
    EXPECT_EQ(r.Read(back.data(), 250000), 250000);
    EXPECT_EQ(back, data);
    // Reading across a volume boundary from the middle.
    EXPECT_EQ(r.Seek(99980, TSeekOrigin::soBeginning), 99980);
    char buf[40];
    // Logical 99980 is byte 99996 of the first volume, so four bytes come from there and the other
    // 36 from backup.1.
    EXPECT_EQ(r.Read(buf, 40), 40);
    EXPECT_EQ(QByteArray(buf, 40), data.mid(99980, 40));
    EXPECT_EQ(r.Read(buf, 40), 40);
    r.Seek(0, TSeekOrigin::soEnd);
    EXPECT_EQ(r.Read(buf, 40), 0);
}

TEST(FragmentedStream, MissingVolumeIsAskedForAndMayBeCancelled)
{
    QTemporaryDir dir, elsewhere;
    const QString name = dir.filePath(QStringLiteral("backup.dat"));
    const QByteArray data = RandomBytes(250000, 4);
    {
        TFragmentedStream s(name, fmCreate, 100000);
        // Finish is not called here. The destructor completes the volumes and the header by
        // itself, as the reads below show.
        s.Write(data.constData(), data.size());
    }
    ASSERT_TRUE(
        QFile::rename(dir.filePath(QStringLiteral("backup.2")), elsewhere.filePath(QStringLiteral("backup.2"))));

    TFragmentedStream r(name, fmOpenRead, 0);
    std::vector<int32_t> asked;
    // The handler gets the volume number counted from 1, so backup.2 is asked for as 3. It answers
    // through the reference arguments for folder and action. After daCancel the read does not
    // raise but returns what the first two volumes hold, 200000 - 16 bytes, and does not ask
    // again.
    r.SetOnDiskChange([&](QString&, const QString& file, TDiskChangeAction& action, int32_t nr) {
        asked.push_back(nr);
        EXPECT_EQ(file, QStringLiteral("backup.2"));
        action = daCancel;
    });
    QByteArray back(250000, Qt::Uninitialized);
    EXPECT_EQ(r.Read(back.data(), 250000), 200000 - 16);
    EXPECT_EQ(asked, std::vector<int32_t>{3});

    TFragmentedStream r2(name, fmOpenRead, 0);
    r2.SetOnDiskChange([&](QString& folder, const QString&, TDiskChangeAction& action, int32_t) {
        // The retry looks in the folder that the handler puts here, so a volume may lie elsewhere
        // than the first one.
        folder = elsewhere.path();
        action = daRetry;
    });
    EXPECT_EQ(r2.Read(back.data(), 250000), 250000);
    EXPECT_EQ(back, data);

    TFragmentedStream r3(name, fmOpenRead, 0);
    // Without a handler there is nobody to ask, and the read ends as it does after a cancel.
    EXPECT_EQ(r3.Read(back.data(), 250000), 200000 - 16);
}

TEST(FragmentedStream, SingleVolumeAndAZeroLimit)
{
    QTemporaryDir dir;
    // Both limits mean a single volume of any size, and both are stored as -1. The names become
    // one0.dat for -1 and one1.dat for 0; the first is used again below.
    for (const int32_t limit : {-1, 0}) {
        const QString name = dir.filePath(QStringLiteral("one%1.dat").arg(limit + 1));
        {
            TFragmentedStream s(name, fmCreate, limit);
            s.Write(QByteArray(70000, 'a').constData(), 70000);
            EXPECT_EQ(s.NrFragments(), 1);
        }
        EXPECT_EQ(QFileInfo(name).size(), 70016);
        EXPECT_EQ(LE32At(FileBytes(name), 4), -1) << limit;
        TFragmentedStream r(name, fmOpenRead, 0);
        EXPECT_EQ(r.Size(), 70000);
        EXPECT_EQ(r.Seek(5, TSeekOrigin::soEnd), 69995);
    }
    // A header that says 0 (written elsewhere) reads as one volume instead of dividing by zero.
    const QString zero = dir.filePath(QStringLiteral("zero.dat"));
    QByteArray bytes = FileBytes(dir.filePath(QStringLiteral("one0.dat")));
    PutLE32(bytes, 4, 0);
    QFile f(zero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    TFragmentedStream r(zero, fmOpenRead, 0);
    EXPECT_EQ(r.Seek(69999, TSeekOrigin::soBeginning), 69999);
    char c = 0;
    EXPECT_EQ(r.Read(&c, 1), 1);
    EXPECT_EQ(c, 'a');
}

TEST(FragmentedStream, HeaderAndModeErrors)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("h.dat"));
    struct Case {
        QByteArray bytes;
        const char* text;
    };
    // A complete header that carries version 101 instead of 100, so its length cannot be the cause
    // of the error. The other two begin with the right version byte but end before 16 bytes, and
    // must fail as unreadable.
    QByteArray v101("\x65\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x00\x10\x00\x00\x00", 16);
    const Case cases[] = {{v101, "Version error."},
                          {QByteArray("\x64\x00\x00", 3), "Read header error."},
                          {QByteArray("\x64\x00\x00\x00\x01", 5), "Read header error."}};
    for (const Case& c : cases) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        try {
            TFragmentedStream r(name, fmOpenRead, 0);
            ADD_FAILURE() << c.text;
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message(), QLatin1String(c.text));
        }
    }
    try {
        TFragmentedStream w(dir.filePath(QStringLiteral("never.dat")), fmOpenReadWrite, -1);
        ADD_FAILURE();
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unsupported filemode."));
    }
    // The mode has to be refused before anything is created on disk.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("never.dat"))));
}

TEST(FragmentedStream, VolumeNamesFollowTheLastDot)
{
    // Volume 0 keeps the name itself; later numbers replace what follows the last dot. That dot is
    // looked for in the whole path, so "/a.b/backup" gives "/a.1", and a name without a dot gets
    // the number appended.
    EXPECT_EQ(TFragmentedStream::FragmentName(QStringLiteral("/a/backup.dat"), 0), QStringLiteral("/a/backup.dat"));
    EXPECT_EQ(TFragmentedStream::FragmentName(QStringLiteral("/a/backup.dat"), 2), QStringLiteral("/a/backup.2"));
    EXPECT_EQ(TFragmentedStream::FragmentName(QStringLiteral("/a.b/backup"), 1), QStringLiteral("/a.1"));
    EXPECT_EQ(TFragmentedStream::FragmentName(QStringLiteral("backup"), 3), QStringLiteral("backup3"));
}

TEST(FragmentedMemoryStream, SameViewOverACallersStream)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("m.dat"));
    {
        TFragmentedStream s(name, fmCreate, -1);
        s.Write("hello world", 11);
    }
    // The view works through a reference to this stream, so the stream must be declared first and
    // outlive it.
    TMemoryStream memory(FileBytes(name));
    TFragmentedMemoryStream view(memory);
    EXPECT_EQ(view.Position(), 0);
    EXPECT_EQ(view.Size(), 11);
    char buf[5];
    EXPECT_EQ(view.Seek(6, TSeekOrigin::soBeginning), 6);
    EXPECT_EQ(view.Read(buf, 5), 5);
    EXPECT_EQ(QByteArray(buf, 5), QByteArray("world"));
    EXPECT_EQ(view.Seek(5, TSeekOrigin::soEnd), 6);
    EXPECT_EQ(view.Seek(-6, TSeekOrigin::soCurrent), 0);
}

// Positions come from archive tables; a target before the first byte must fail instead of reading the
// bytes at the start, and the stream stays where it was.
TEST(ArchiveStreams, SeeksBeforeTheFirstByteRaise)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("p.bin"));
    const QString volume = dir.filePath(QStringLiteral("v.dat"));
    {
        TBufferedFileStream s(plain, fmCreate);
        s.Write("0123456789", 10);
    }
    {
        TFragmentedStream s(volume, fmCreate, -1);
        s.Write("0123456789", 10);
    }
    TBufferedFileStream buffered(plain, fmOpenRead);
    TFragmentedStream fragmented(volume, fmOpenRead, 0);
    TMemoryStream memory(FileBytes(volume));
    TFragmentedMemoryStream view(memory);
    struct Seek {
        int64_t offset;
        TSeekOrigin origin;
    };
    // With position 4 and size 10, the last two entries both lead to -1: 4 - 5 and 10 - 11. In a
    // volume file, -1 and -16 would still be real offsets inside the header, 15 and 0, so the
    // check has to be made on the logical position.
    const Seek refused[] = {{-1, TSeekOrigin::soBeginning},
                            {-16, TSeekOrigin::soBeginning},
                            {-5000, TSeekOrigin::soBeginning},
                            {-5, TSeekOrigin::soCurrent},
                            {11, TSeekOrigin::soEnd}};
    for (TStream* s : std::initializer_list<TStream*>{&buffered, &fragmented, &view}) {
        // One seek serves all the refused targets, because each failure must leave the position at
        // 4.
        ASSERT_EQ(s->Seek(4, TSeekOrigin::soBeginning), 4);
        for (const Seek& seek : refused) {
            try {
                s->Seek(seek.offset, seek.origin);
                ADD_FAILURE() << seek.offset << " " << int(seek.origin);
            } catch (const EStreamError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Seek error."));
            }
            EXPECT_EQ(s->Position(), 4);
        }
        // The first byte and the end are still reachable.
        EXPECT_EQ(s->Seek(-4, TSeekOrigin::soCurrent), 0);
        // Ten back from the end of ten bytes is exactly 0, the lowest target allowed.
        EXPECT_EQ(s->Seek(10, TSeekOrigin::soEnd), 0);
        char c = 0;
        EXPECT_EQ(s->Read(&c, 1), 1);
        EXPECT_EQ(c, '0');
    }
}
