#pragma once
// The federation windows' side of a service call that waits: while it waits only the window's Cancel
// buttons take the user's input (no other button, menu, key or window close of the program does), and
// pressing one cancels the wait; the call then fails with EServiceCallCancelled and the window's run ends
// without touching the tournament. The scope is the waiter of every call made while it lives.
#include "federation/FederationService.h"

#include <QAbstractButton>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class TServiceCallScope : public QObject, public TServiceCallWaiter {
  public:
    explicit TServiceCallScope(std::vector<QAbstractButton*> cancelButtons);
    ~TServiceCallScope() override;
    TServiceCallScope(const TServiceCallScope&) = delete;
    TServiceCallScope& operator=(const TServiceCallScope&) = delete;

    void WaitBegins(std::function<void()> cancel) override;
    void WaitEnds() override;
    // True while a call waits.
    bool Waiting() const { return bool(FCancel); }
    // True once a Cancel button cancelled a wait of this scope.
    bool Cancelled() const { return FCancelled; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool IsCancelButton(QObject* object) const;

    std::vector<QPointer<QAbstractButton>> FButtons;
    std::vector<QMetaObject::Connection> FConnections;
    std::function<void()> FCancel;
    bool FCancelling = false; // a Cancel button has been pressed during this wait
    bool FCancelled = false;
    TServiceCallWaiter* FFormer = nullptr;
};
