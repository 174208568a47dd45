#pragma once
// Services that model and engine code use instead of showing windows, reading the clock or drawing
// random numbers themselves. The application installs the real ones; tests install scripted ones.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons and results as small integer codes, combinable as a set.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
};
using TMsgDlgButtons = unsigned;

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// Asks the user. The default (no window system) answers the first of Yes, OK of the buttons given.
class IPrompter {
public:
    virtual ~IPrompter() = default;
    virtual int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
};

// The answer of the default prompter: Yes, else OK, else No, else Cancel.
int DefaultAnswer(TMsgDlgButtons buttons);

IPrompter& Prompter();
// Installs a prompter and returns the previous one (nullptr restores the default).
std::shared_ptr<IPrompter> SetPrompter(std::shared_ptr<IPrompter> prompter);

// Convenience forms with the usual buttons.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);
void ShowMessage(const QString& text);
void ShowInformation(const QString& text);
void ShowWarning(const QString& text);
void ShowError(const QString& text);
bool AskYesNo(const QString& text);

// The modifier keys held down at this moment, as a set. The default (no window system) holds none.
enum TShiftStateKey : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
};
using TShiftState = unsigned;

class IKeyboardState {
public:
    virtual ~IKeyboardState() = default;
    virtual TShiftState ShiftState() = 0;
};
IKeyboardState& KeyboardState();
// Installs a keyboard state and returns the previous one (nullptr restores the default).
std::shared_ptr<IKeyboardState> SetKeyboardState(std::shared_ptr<IKeyboardState> state);
bool IsCtrlDown();

// The clock. Now() is the local date-time.
class IClock {
public:
    virtual ~IClock() = default;
    virtual QDateTime CurrentDateTime() = 0;
    // The same moment in UTC. Every saved match stamps it, so the system clock answers without the local
    // time zone's look-ups.
    virtual QDateTime CurrentDateTimeUtc() { return CurrentDateTime().toUTC(); }
};
IClock& Clock();
std::shared_ptr<IClock> SetClock(std::shared_ptr<IClock> clock);
TDateTime Now();
TDateTime Date();
TDateTime Time();
// Milliseconds from the clock service, wrapping at 2^32 like the system tick count; the unsigned
// difference of two ticks is the time between them, also across the wrap. Tests advance it with ScopedClock.
uint32_t GetTickCount();

// The random source. Random(n) gives 0..n-1; Randomize reseeds from the clock.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual uint32_t Next32() = 0;
    virtual void Seed(uint64_t seed) = 0;
};
IRandom& RandomSource();
std::shared_ptr<IRandom> SetRandomSource(std::shared_ptr<IRandom> random);
int Random(int range);   // 0 <= r < range; 0 for range <= 0
double RandomFloat();    // 0 <= r < 1
void Randomize();
void RandSeed(uint64_t seed);

// Test helpers: restore the previous service when they go out of scope.
class ScopedClock {
public:
    explicit ScopedClock(const QDateTime& fixed);
    ~ScopedClock();
    void Set(const QDateTime& t);
    void Advance(qint64 msecs);

private:
    std::shared_ptr<IClock> FSaved;
    std::shared_ptr<class FixedClock> FClock;
};

// Holds the given keys down until it goes out of scope.
class ScopedKeyboardState {
public:
    explicit ScopedKeyboardState(TShiftState held);
    ~ScopedKeyboardState();

private:
    std::shared_ptr<IKeyboardState> FSaved;
};

class ScopedRandomSeed {
public:
    explicit ScopedRandomSeed(uint64_t seed);
    ~ScopedRandomSeed();

private:
    std::shared_ptr<IRandom> FSaved;
};
