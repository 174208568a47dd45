#pragma once
// The text codec of the network links: a message's XML text travels as one gzip member of its UTF-8
// bytes (no name, time or comment), and the empty text as no bytes at all.
#include "platform/net/FrameTransport.h"
#include "platform/rtl/Stream.h"

#include <QString>
#include <memory>

// The UTF-8 bytes of the text, gzip-compressed, positioned at 0; empty for the empty text.
std::unique_ptr<TMemoryStream> CompressText(const QString& AText);
// The text of a gzip member of UTF-8 bytes (a leading byte-order mark dropped). The empty stream, bytes
// that are no gzip member, a member that unpacks to more than AMaxSize bytes and bytes that are no UTF-8
// all give the empty text.
QString DecompressText(TStream& AStream, int AMaxSize = DefaultMaxFrameSize);
