#pragma once
// What the archive units share: their error class, the pending action of a table entry, the versioned
// header base, and the path and padding helpers. Paths inside an archive use backslashes.
#include "platform/rtl/Stream.h"
#include "platform/rtl/SysUtils.h"

#include <QString>
#include <cstdint>

ZJ_DECLARE_EXCEPTION(EArchiveError, Exception)

// aNothing: the entry's data is in the archive; aAdd: it is still to be written from its file or a stream.
enum TAction : uint8_t { aNothing = 0, aAdd = 1 };

// A header that starts with an int32 version. Headers of older versions are read and kept, so they are
// written back in the version they were read in.
class TArchiveCustomHeader {
public:
    virtual ~TArchiveCustomHeader() = default;
    // Sets both versions to the current one and resets the descendant's fields.
    virtual void New() = 0;
    // Raises EArchiveError "Write error.".
    virtual void SaveToStream(TStream& AStream);
    // Raises EArchiveError "Read error.", or "Version error." for a version newer than this program reads.
    virtual void LoadFromStream(TStream& AStream);

    int32_t Version() const { return FVersion; }

protected:
    int32_t CorrectVersion = 0;
    int32_t FVersion = 0;
};

// Writes or reads exactly ACount bytes, else raises EArchiveError with AError.
void ArchiveWrite(TStream& AStream, const void* ABuffer, int64_t ACount, const char* AError);
void ArchiveRead(TStream& AStream, void* ABuffer, int64_t ACount, const char* AError);

// Drops a final backslash, except from texts shorter than 3 characters and after a colon (a drive root
// stays). Raises ERangeError for texts of 256 characters or more.
QString RemoveTrailingBackslash(const QString& AText);
QString RemoveLeadingBackslash(const QString& AText);
// Appends a backslash to a non-empty text that has none at its end.
QString AddTrailingBackslash(const QString& AText);
QString PadRight(const QString& AText, int AWidth);
QString PadLeft(const QString& AText, int AWidth);
