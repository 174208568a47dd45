// The availability bitmaps of players, courts and events, and the tournament's notes.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

#include <algorithm>
#include <cstring>

namespace {

// The stored form of a bitmap: its 12 bytes in order, without a header.
QByteArray StoredBits(const TAvailabilityBits& bits)
{
    // The constructor taking a pointer and a length copies the bytes, so the result stays valid
    // after the bitmap changes or goes away. The explicit length matters because a 0 byte is
    // ordinary data here and must not end the copy.
    return QByteArray(reinterpret_cast<const char*>(bits.Bytes.data()), int(bits.Bytes.size()));
}

// A stored bitmap of another length loads as far as it goes: missing bytes stay 0 (available), bytes
// after the twelfth are ignored.
TAvailabilityBits BitsFromStored(const QByteArray& stored)
{
    TAvailabilityBits bits;
    // The smaller of the two sizes bounds the copy on both sides: 8 stored bytes fill the first 8
    // and leave the last 4 as they were initialised, while 16 stored bytes give only their first
    // 12.
    std::memcpy(bits.Bytes.data(), stored.constData(), std::min(size_t(stored.size()), bits.Bytes.size()));
    return bits;
}

} // namespace

// ---- availability

void TDM::LoadAvailabilities(TDBQuery& Q, int ObjectType)
{
    // Each call loads the rows of one object type. The type is a number, so it can be appended to
    // the statement without quotes.
    LoadRows(Q, QStringLiteral("select * from availability where objecttype = ") + QString::number(ObjectType), [&] {
        TAvailability* availability = Tournament->Availabilities->Add();
        availability->SetID(FieldOf(Q, "id").AsInteger());
        availability->FObjectType = FieldOf(Q, "objecttype").AsInteger();
        availability->FObjectID = FieldOf(Q, "objectid").AsInteger();
        availability->FDate = FieldOf(Q, "day").AsDateTime();
        availability->AvailabilityBits = BitsFromStored(FieldOf(Q, "availability").AsBytes());
        // Linking comes last, when the type, the object ID, the day and the bitmap are all filled
        // in.
        availability->LinkToObject();
    });
}

void TDM::SaveAvailability(TAvailability* availability)
{
    // The ID that SaveRow returns goes back into the record, because later saves and
    // DeleteAvailability find the row by it.
    availability->SetID(
        SaveRow(QStringLiteral("select * from availability where id= "), availability->ID(), [&](TDBQuery& q) {
            SetFieldInteger(FieldOf(q, "objecttype"), availability->FObjectType);
            SetFieldInteger(FieldOf(q, "objectid"), availability->FObjectID);
            SetFieldDateTime(FieldOf(q, "day"), availability->FDate);
            // The bitmap is written on every save, changed or not.
            FieldOf(q, "availability").SetAsBytes(StoredBits(availability->AvailabilityBits));
        }));
}

void TDM::DeleteAvailability(TAvailability* availability)
{
    DeleteRow(QStringLiteral("delete from availability where id= "), availability->ID());
}

void TDM::WriteAvailabilityBatch(TAvailabilityList& list)
{
    // The column names and the "@" parameters bound below must stay in step: a new column needs an
    // entry in both. Unlike SaveAvailability, this code sets no IDs on the records itself.
    WriteBatch<TAvailability>(QStringLiteral("availability"),
                              {QStringLiteral("objecttype"), QStringLiteral("objectid"), QStringLiteral("day"),
                               QStringLiteral("availability")},
                              list, [](TAvailability* availability, TDBCommand& c) {
                                  ParamOf(c, "@objecttype").SetAsInteger(availability->FObjectType);
                                  ParamOf(c, "@objectid").SetAsInteger(availability->FObjectID);
                                  ParamOf(c, "@day").SetAsDateTime(availability->FDate);
                                  // Packed by the same helper as in the single save, so both ways
                                  // of writing store the same 12 bytes and BitsFromStored can read
                                  // either.
                                  ParamOf(c, "@availability").SetAsBytes(StoredBits(availability->AvailabilityBits));
                              });
}

// ---- notes

void TDM::LoadNotes(TDBQuery& Q)
{
    // The players must be loaded before the notes, since each row's player is looked up by ID in
    // the tournament's list.
    LoadRows(Q, QStringLiteral("select * from notes"), [&] {
        TNote* note = Tournament->Notes->Add();
        note->SetID(FieldOf(Q, "id").AsInteger());
        // A plain reference: the player keeps no list of its notes.
        note->FPlayer = Tournament->Players->ItemByID(FieldOf(Q, "player").AsInteger());
        note->FTimeStamp = FieldOf(Q, "timestamp").AsDateTime();
        note->FDueDate = FieldOf(Q, "duedate").AsDateTime();
        note->FChecked = FieldOf(Q, "checked").AsBoolean();
        note->FNote = FieldOf(Q, "note").AsString();
    });
}

void TDM::SaveNote(TNote* note)
{
    note->SetID(SaveRow(QStringLiteral("select * from notes where id= "), note->ID(), [&](TDBQuery& q) {
        SetFieldBoolean(FieldOf(q, "checked"), note->FChecked);
        SetFieldDateTime(FieldOf(q, "timestamp"), note->FTimeStamp);
        SetFieldDateTime(FieldOf(q, "duedate"), note->FDueDate);
        // Stores the ID of the player, or NULL for a note without one.
        SetFieldReference(FieldOf(q, "player"), note->FPlayer);
        // Written as a memo, so a long note is not cut to a column size.
        SetFieldMemo(FieldOf(q, "note"), note->FNote);
    }));
}

void TDM::DeleteNote(TNote* note)
{
    DeleteRow(QStringLiteral("delete from notes where id= "), note->ID());
}
