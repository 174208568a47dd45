#pragma once
// What the main window needs of the live-score client's courts: the live-score court records the devices
// show, and the requests that set and clear them on the live-score server. The client implements this
// interface; while it does not exist (or live score is off) the window holds none and skips every
// live-score step.
//
// The requests go to the server on the client's own thread, in the order made, so the window never waits
// on the server; each one's answer comes back on the main thread, unless the client has gone by then.
#include <functional>

namespace ZJCommon {
class TCourt;
}

class ILivescoreCourts {
  public:
    virtual ~ILivescoreCourts() = default;
    // The record of the court with that database ID; none when the client does not know it.
    virtual ZJCommon::TCourt* FindCourt(int courtID) = 0;
    // The record whose current match has that database ID; none, and none for an ID below 1: a cleared
    // court carries match -1 and an unstored match has ID -1, which must not find each other.
    virtual ZJCommon::TCourt* FindMatch(int matchID) = 0;
    // True when the server took the request.
    using TSent = std::function<void(bool sent)>;
    // Each request is made from the court now and sent later; `done` gets the server's answer.
    virtual void ClearCourt(ZJCommon::TCourt& court, TSent done) = 0;
    virtual void SetMatchOnCourt(ZJCommon::TCourt& court, bool overrideInUse, TSent done) = 0;
    // One SETMATCHESONCOURT request for several courts.
    virtual void SetMatchesOnCourt_Init(bool overrideInUse) = 0;
    virtual void SetMatchesOnCourt_AddCourt(ZJCommon::TCourt& court) = 0;
    virtual void SetMatchesOnCourt_Finalize(TSent done) = 0;
    virtual int TimeOut() const = 0;
    virtual void SetTimeOut(int milliseconds) = 0;
};
