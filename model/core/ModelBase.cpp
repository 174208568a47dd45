/*
 * Lets model items find their tournament and gives checked access to set scores and to
 * availability slots packed as bits. An item asks its collection first and falls back on the
 * global Tournament. Scores and slots check their indexes before touching storage and throw
 * ERangeError; the free availability functions go through those checked methods or work on whole
 * bytes.
 */
#include "model/core/ModelBase.h"
#include "model/core/UtcTime.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QDateTime>

#include <bit>

TTournament* Tournament = nullptr;

TDateTime NowUTC()
{
    return QDateTimeToDateTime(Clock().CurrentDateTimeUtc());
}

TTournament* TModelItem::GetTournament() const
{
    // The cast is unchecked, so a collection holding model items must derive from
    // TModelCollectionBase.
    if (auto* collection = static_cast<TModelCollectionBase*>(Collection()); collection && collection->FTournament)
        return collection->FTournament;
    // Still null while no tournament has been assigned, so callers must allow for that.
    return Tournament;
}

namespace {
void CheckScoreIndex(int setNr, int valueNr)
{
    // Both numbers count from 1; set 7, value 3 is stored at [6][2].
    if (setNr < 1 || setNr > 7 || valueNr < 1 || valueNr > 3)
        throw ERangeError(QStringLiteral("Range check error"));
}
void CheckSlot(int slot)
{
    if (slot < 0 || slot > 95)
        throw ERangeError(QStringLiteral("Range check error"));
}
}  // namespace

int TScore::Get(int setNr, int valueNr) const
{
    CheckScoreIndex(setNr, valueNr);
    return Sets[size_t(setNr - 1)][size_t(valueNr - 1)];
}

void TScore::Set(int setNr, int valueNr, int value)
{
    CheckScoreIndex(setNr, valueNr);
    Sets[size_t(setNr - 1)][size_t(valueNr - 1)] = value;
}

bool TAvailabilityBits::Get(int slot) const
{
    CheckSlot(slot);
    // Slot 13 is in byte 1 (13 / 8), bit 5 (13 % 8), mask 32.
    return Bytes[size_t(slot / 8)] & (1u << (slot % 8));
}

void TAvailabilityBits::Set(int slot, bool value)
{
    CheckSlot(slot);
    if (value)
        Bytes[size_t(slot / 8)] |= uint8_t(1u << (slot % 8));
    else
        Bytes[size_t(slot / 8)] &= uint8_t(~(1u << (slot % 8)));
}

bool TAvailabilityBits::IsEmpty() const
{
    for (uint8_t b : Bytes)
        if (b)
            return false;
    return true;
}

void ClearAvailabilityBits(TAvailabilityBits& bits) { bits.Bytes.fill(0); }

void FillAvailabilityBits(TAvailabilityBits& bits) { bits.Bytes.fill(0xff); }

void SetAvailabilityBit(TAvailabilityBits& bits, int index) { bits.Set(index, true); }

void ClearAvailabilityBit(TAvailabilityBits& bits, int index) { bits.Set(index, false); }

bool AvailabilityBitSet(const TAvailabilityBits& bits, int index) { return bits.Get(index); }

void AddAvailabilityBits(TAvailabilityBits& bits, const TAvailabilityBits& other)
{
    // A union: slots already set in bits stay set.
    for (size_t i = 0; i < bits.Bytes.size(); ++i)
        bits.Bytes[i] |= other.Bytes[i];
}

bool AvailabilityBitsEmpty(const TAvailabilityBits& bits) { return bits.IsEmpty(); }

int CountAvailabilityBits(const TAvailabilityBits& bits)
{
    int count = 0;
    for (uint8_t b : bits.Bytes)
        count += std::popcount(b);
    return count;
}
