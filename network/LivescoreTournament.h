#pragma once
// The tournament as the live-score server knows it: its courts, the devices on them and the packet number
// of each match's last update. The court-network client keeps one of each; the court list is shared with
// the connection threads, so membership is guarded by the list's lock and each court's fields by its own.
//
// Lock order: the list first, then the courts in index order. Whoever needs several locks takes them in
// that order, so two threads never wait on each other.
#include "network/ThreadDict.h"
#include "network/ZJCommon.h"
#include "platform/rtl/Collection.h"

#include <QString>
#include <mutex>

namespace ZJCommon {

// The live-score courts, not the data model's.
class TCourts : public TOwnedCollection<TCourt> {
  public:
    // With ACourts every court is locked too, in index order, after the list; Unlock releases the courts
    // in index order and the list last.
    void Lock(bool ACourts);
    void Unlock(bool ACourts);

    TCourt* Add() { return Emplace(); }
    // The first court with that ID; none when there is none.
    TCourt* FindCourt(int AID) const;
    // The first court with exactly that code (letter case counts); none when there is none.
    TCourt* FindCourt(const QString& ACode) const;
    // The first court whose match has that ID; none when there is none, and none for an ID below 1.
    TCourt* FindMatch(int AMatchID) const;
    TCourt* GetCourt(int AIndex) const { return GetItem(AIndex); }
    // Copies the court into the one at the index.
    void SetCourt(int AIndex, const TCourt& ACourt);
    // Replaces the courts by one per court file (".xml" in any letter case) directly in the folder, in
    // the order of their names. A file that is no court still makes a court, left as its reader left it.
    void LoadFromPath(const QString& APath);

  private:
    std::recursive_mutex CriticalSection;
};

// A court device as the live-score server lists it.
class TDevice : public TCollectionItem {
  public:
    void Assign(const TDevice& ASource);

    QString FIP;
    QString FName;
    QString FCourtCode; // the court the device serves
    int FState = 0;
    int FPower = 0;       // power type
    int FBattery = 0;     // battery type
    int FBatteryLife = 0; // percent
    QString FCode;
};

class TDevices : public TOwnedCollection<TDevice> {
  public:
    TDevice* Add() { return Emplace(); }
    // The first device with exactly that code; none when there is none.
    TDevice* FindDevice(const QString& ACode) const;
    TDevice* GetDevice(int AIndex) const { return GetItem(AIndex); }
    void SetItem(int AIndex, const TDevice& ADevice) { GetItem(AIndex)->Assign(ADevice); }
};

// The live-score tournament, not the data model's.
class TTournament : public TCollectionItem {
  public:
    TTournament() = default;
    TTournament(const TTournament&) = delete;
    TTournament& operator=(const TTournament&) = delete;

    // Empties the courts and forgets name, ID and code; the sport becomes -1. The link code, the enabled
    // flag and the file name stay.
    void Clear();
    // Without the file the tournament is cleared; a file that cannot be read clears it too, and nothing of
    // it is taken half read.
    void LoadFromFile(const QString& AFileName);
    // Writes to FileName when there is one.
    void Save();
    // Creates or overwrites the file, holding the court list and every court meanwhile; raises the file
    // error when it cannot be written.
    void SaveToFile(const QString& AFileName);
    // Gives the court the next packet number of its match: 0 for the match's first packet, then one more
    // each time. A court without a match keeps its number.
    void UpdatePacketID(TCourt& ACourt);

    TCourts& Courts() { return FCourts; }
    const TCourts& Courts() const { return FCourts; }
    TPacketIDList& PacketIDList() { return FPacketIDList; }

    QString FName;
    QString FID;       // the tournament's ID on the online service
    QString FCode;     // the tournament code
    QString FLinkCode; // the link code
    QString FileName;  // the file last loaded from
    int FSportID = 0;
    bool FEnabled = false;

  private:
    TCourts FCourts;
    TPacketIDList FPacketIDList;
};

} // namespace ZJCommon
