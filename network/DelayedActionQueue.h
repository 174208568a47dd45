#pragma once
// The delayed action queue of the court network's transport: actions that their handler does not take at
// once wait here and run one by one on the queue's own thread, in arrival order.
#include "network/LivescoreXml.h"
#include "network/ThreadSafeCollection.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TZJBase;
class TActionQueue;

// A received action with its document.
class TAction : public Collection::TThreadSafeCollectionItem {
  public:
    TLivescoreXml* Xml() const { return FXml.get(); }
    void SetXml(std::unique_ptr<TLivescoreXml> AXml) { FXml = std::move(AXml); }
    const QString& ID() const { return FID; }
    void SetID(const QString& AID) { FID = AID; }
    // The ID and a copy of the document.
    void Assign(const TThreadSafeCollectionItem& ASource) override;

  private:
    std::unique_ptr<TLivescoreXml> FXml;
    QString FID;
};

// The pending actions in arrival order.
class TActions : public Collection::TThreadSafeCollection {
  public:
    TActions();
    TAction* Add() { return static_cast<TAction*>(TThreadSafeCollection::Add()); }
    TAction* GetAction(int AIndex) const { return static_cast<TAction*>(GetItem(AIndex)); }
    void SetAction(int AIndex, const TAction& AAction) { SetItem(AIndex, AAction); }
};

// Called on the queue's thread for each action; setting ADeleteDuplicateActions drops every pending action
// with the same ID.
using TDelayedActionNotifyEvent = std::function<void(TActionQueue* ASender, const QString& AActionID,
                                                     TLivescoreXml* AXml, bool& ADeleteDuplicateActions)>;

class TActionQueue {
  public:
    // Starts the queue's thread at once.
    explicit TActionQueue(TZJBase* AServer);
    // Stops the thread, waits for it and frees the pending actions.
    ~TActionQueue();
    TActionQueue(const TActionQueue&) = delete;
    TActionQueue& operator=(const TActionQueue&) = delete;

    void SetOnAction(TDelayedActionNotifyEvent AEvent);
    // Appends an action, taking the document.
    void Push(const QString& AActionID, std::unique_ptr<TLivescoreXml> AXml);
    void Push(const QString& AActionID) { Push(AActionID, nullptr); }
    // Asks the thread to stop and waits for it; the pending actions stay.
    void Stop();

    TActions& Actions() { return FActions; }
    TZJBase* Server() const { return FServer; }

  private:
    void Execute();

    TDelayedActionNotifyEvent FOnAction;
    std::mutex FEventLock;
    TActions FActions;
    TZJBase* FServer;
    std::atomic<bool> FTerminated{false};
    std::mutex FWakeLock;
    std::condition_variable FWake;
    std::thread FThread;
};
