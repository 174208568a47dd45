#pragma once
// The text codec of the network links: a message's XML text travels as one gzip member of its UTF-8
// bytes (no name, time or comment), and the empty text as no bytes at all.
#include "platform/net/FrameTransport.h"
#include "platform/rtl/Stream.h"

#include <QString>
#include <memory>

// What one received request of the workstation and court networks may be. The largest real request is a
// workstation's update carrying every match (each with its seven sets), court, player and notification of a
// large tournament, 4,000 matches and 2,000 players: about 9.5 MB of text in 236,000 elements, packed into
// about 0.3 MB. The bounds leave room above that; XML packs far better than 4 to 1, so the packed bound
// holds whatever the text bound lets through. A request beyond them is no message of ours.
constexpr int MaxRequestPackedSize = 4 * 1024 * 1024;
constexpr int MaxRequestTextSize = 16 * 1024 * 1024;
constexpr int MaxRequestElements = 400000;
// The part of a request unpacked and read first for its envelope and credentials: every real request
// has them within its first few hundred bytes.
constexpr int RequestHeadSize = 64 * 1024;

// The UTF-8 bytes of the text, gzip-compressed, positioned at 0; empty for the empty text.
std::unique_ptr<TMemoryStream> CompressText(const QString& AText);
// The text of a gzip member of UTF-8 bytes (a leading byte-order mark dropped). The empty stream, bytes
// that are no gzip member, a member that unpacks to more than AMaxSize bytes and bytes that are no UTF-8
// all give the empty text.
QString DecompressText(TStream& AStream, int AMaxSize = DefaultMaxFrameSize);
// The text of at most the first AHeadSize unpacked bytes of a gzip member, so that a message's head can be
// looked at before the whole of it is unpacked; AWhole tells whether that was the whole member. A character
// cut at the end is left out. Bytes that are no gzip member or no UTF-8 give the empty text.
QString DecompressTextHead(const QByteArray& APayload, int AHeadSize, bool& AWhole);
