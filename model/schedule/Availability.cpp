// Availability records converted to the time slots of their day, and their texts.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int QuartersPerDay = 96;
constexpr int LastMinuteOfDay = 23 * 60 + 59;

// Minutes since midnight of the time of day; seconds do not count.
int MinutesOf(TDateTime time)
{
    int hour, minute, second, msec;
    DecodeTime(TimeOf(time), hour, minute, second, msec);
    return hour * 60 + minute;
}

// The quarter-hour nearest to the minute (up to 7 minutes past one belong to it), at most the last one.
int NearestQuarter(int minutes)
{
    return std::min(int(Round(minutes / 15.0)), QuartersPerDay - 1);
}

// A run of marked quarter-hours from `from` up to, not including, `to`; the end of the day is 23:59.
QString AvailabilityRangeText(int from, int to)
{
    const auto timeOf = [](int quarter) {
        const int minutes = std::min(quarter * 15, LastMinuteOfDay);
        return EncodeTime(minutes / 60, minutes % 60, 0, 0);
    };
    return TimeToDisplayText(timeOf(from)) + QLatin1Char('-') + TimeToDisplayText(timeOf(to)) + QLatin1Char(' ');
}

} // namespace

void TAvailability::SetConvertedBits(bool ApplyMatchDuration)
{
    ClearAvailabilityBits(ConvertedBits);
    const TTournament* t = GetTournament();
    const TTournamentDay* day = t ? t->TournamentDays->ItemByDate(FDate) : nullptr;
    if (!day)
        return;
    const TTournamentTimes& times = *day->FTournamentTimes;
    const int count = std::min(times.Count(), QuartersPerDay);

    // The quarter-hours each slot covers, first to last; a slot without a time covers none. A slot
    // runs until the next one starts; the last runs an hour, or to the end of the day from 23:00 on.
    std::vector<int> first(size_t(count), 0), last(size_t(count), -1);
    for (int j = 0; j < count; ++j) {
        const TTournamenttime* slot = times[j];
        if (!slot->HasTime())
            continue;
        const TDateTime start = TimeOf(slot->FTime);
        const int a = MinutesOf(start);
        int b;
        if (j + 1 < times.Count()) {
            const TDateTime end = TimeOf(times[j + 1]->FTime);
            b = start > end ? std::min(a + 60, LastMinuteOfDay) : MinutesOf(end);
        } else {
            b = a / 60 >= 23 ? LastMinuteOfDay : a + 60;
        }
        first[size_t(j)] = NearestQuarter(a);
        last[size_t(j)] = NearestQuarter(b);
    }

    const int duration = t->FScheduleMatchDuration;
    for (int j = 0; j < count; ++j) {
        const int s = first[size_t(j)];
        const int e = last[size_t(j)];
        // Two slots that round to the same quarter-hour still own that one quarter-hour.
        const int end = s == e ? s + 1 : e;
        int quarters = 0;
        int marked = 0;
        for (int q = s; q < end; ++q) {
            ++quarters;
            if (!AvailabilityBitSet(AvailabilityBits, q))
                continue;
            ++marked;
            if (ApplyMatchDuration && j > 0 && q >= 1 && !AvailabilityBitSet(AvailabilityBits, q - 1)) {
                // A match starting in an earlier slot after this moment would still be running when
                // the marked period begins; one ending exactly at its start is fine.
                const int latestStart = q * 15 - duration;
                for (int k = j - 1; k >= 0 && MinutesOf(times[k]->FTime) > latestStart; --k)
                    SetAvailabilityBit(ConvertedBits, k);
            }
        }
        if (quarters > 0 && marked * 10 >= quarters)
            SetAvailabilityBit(ConvertedBits, j);
    }
}

QString TAvailability::AsString() const
{
    QString text;
    int q = 0;
    while (q < QuartersPerDay) {
        if (!AvailabilityBitSet(AvailabilityBits, q)) {
            ++q;
            continue;
        }
        const int from = q;
        while (q < QuartersPerDay && AvailabilityBitSet(AvailabilityBits, q))
            ++q;
        text += AvailabilityRangeText(from, q);
    }
    return text;
}

QString TAvailability::AsBitString() const
{
    QString text;
    text.reserve(QuartersPerDay);
    for (int q = 0; q < QuartersPerDay; ++q)
        text += QLatin1Char(AvailabilityBitSet(AvailabilityBits, q) ? '1' : '0');
    return text;
}

TAvailability* TAvailabilityList::ItemByDate(TDateTime aDate) const
{
    for (TAvailability* a : *this)
        if (IsSameDay(a->FDate, aDate))
            return a;
    return nullptr;
}

void TAvailabilityList::Sort()
{
    ExchangeSort([](const TAvailability* a, const TAvailability* b) { return CompareValues(a->FDate, b->FDate); });
}

QString TAvailabilityList::DaysAsString()
{
    Sort();
    QString text;
    int i = 0;
    while (i < Count()) {
        const TDateTime from = DateOf(Get(i)->FDate);
        TDateTime to = from;
        for (++i; i < Count() && DateOf(Get(i)->FDate) - to <= 1; ++i)
            to = DateOf(Get(i)->FDate);
        text += DateToStr(from) + QStringLiteral(" - ") + DateToStr(to) + QChar(13);
    }
    return text;
}

void StoreEditedAvailability(TAvailabilityList& own, const TAvailabilities& edited, int objectType, int objectID)
{
    for (TAvailability* day : edited) {
        std::vector<TAvailability*> records;
        for (TAvailability* record : own)
            if (IsSameDay(record->FDate, day->FDate))
                records.push_back(record);
        if (AvailabilityBitsEmpty(day->AvailabilityBits)) {
            for (TAvailability* record : records) {
                own.Remove(record);
                record->Delete();
            }
        } else if (!records.empty()) {
            for (TAvailability* record : records) {
                record->AvailabilityBits = day->AvailabilityBits;
                record->Save();
            }
        } else {
            TAvailability* record = ::Tournament->Availabilities->Add();
            record->FObjectType = objectType;
            record->FObjectID = objectID;
            record->FDate = day->FDate;
            record->AvailabilityBits = day->AvailabilityBits;
            record->Save();
            record->LinkToObject();
        }
    }
}
