/*
 * Each service sits in a slot of its own that is filled with a default at first use. The free
 * functions fetch the service from its slot on each call, so a replacement takes effect at once
 * for all of them. Installing hands back the previous service, and the scoped helpers build on
 * that: they install their own in the constructor and put the saved one back in the destructor.
 * Scopes for the same service must therefore end in reverse order of their start.
 */
#include "platform/system/Services.h"

#include <QDateTime>
#include <random>

namespace {

// One installable service: its default is made at first use, and again when nullptr is installed.
template <class TService, class TDefault> std::shared_ptr<TService>& ServiceSlot()
{
    // There is one static for each pair of template arguments, so the accessor and the installer
    // of a service must name the same default type; otherwise they would work on different slots.
    static std::shared_ptr<TService> service = std::make_shared<TDefault>();
    return service;
}

// Nothing locks the slot, so install while no other thread is using the service. The returned
// pointer keeps the old object alive for references already taken.
template <class TService, class TDefault> std::shared_ptr<TService> InstallService(std::shared_ptr<TService> service)
{
    std::shared_ptr<TService>& slot = ServiceSlot<TService, TDefault>();
    auto old = slot;
    slot = service ? std::move(service) : std::make_shared<TDefault>();
    return old;
}

class HeadlessPrompter : public IPrompter {
public:
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons buttons) override { return DefaultAnswer(buttons); }
};

// The default holds no key down.
class TFixedKeyboardState : public IKeyboardState {
public:
    explicit TFixedKeyboardState(TShiftState held = 0) : FHeld(held) {}
    TShiftState ShiftState() override { return FHeld; }
    TShiftState FHeld;
};

class SystemClock : public IClock {
public:
    QDateTime CurrentDateTime() override { return QDateTime::currentDateTime(); }
    QDateTime CurrentDateTimeUtc() override { return QDateTime::currentDateTimeUtc(); }
};

class MtRandom : public IRandom {
public:
    MtRandom() : FEngine(std::random_device{}()) {}
    // Keeps the low 32 bits of the engine's 64-bit number.
    uint32_t Next32() override { return uint32_t(FEngine()); }
    void Seed(uint64_t seed) override { FEngine.seed(seed); }

private:
    std::mt19937_64 FEngine;
};

}  // namespace

// Stays outside the unnamed namespace because the header declares this class for ScopedClock's
// member; inside, it would be a different type.
class FixedClock : public IClock {
public:
    explicit FixedClock(const QDateTime& t) { Set(t); }
    QDateTime CurrentDateTime() override { return FTime; }
    // Kept with the local time so that benchmarks under a fixed clock do not time the zone look-ups.
    QDateTime CurrentDateTimeUtc() override { return FTimeUtc; }
    void Set(const QDateTime& t)
    {
        FTime = t;
        FTimeUtc = t.toUTC();
    }
    const QDateTime& Time() const { return FTime; }

private:
    QDateTime FTime;
    QDateTime FTimeUtc;
};

// The order of the tests is the order of preference: mbNo | mbCancel gives mrNo. A set without
// Yes, OK or No gives mrCancel, even when it is empty.
int DefaultAnswer(TMsgDlgButtons buttons)
{
    if (buttons & mbYes) return mrYes;
    if (buttons & mbOK) return mrOk;
    if (buttons & mbNo) return mrNo;
    return mrCancel;
}

IPrompter& Prompter() { return *ServiceSlot<IPrompter, HeadlessPrompter>(); }

std::shared_ptr<IPrompter> SetPrompter(std::shared_ptr<IPrompter> prompter)
{
    return InstallService<IPrompter, HeadlessPrompter>(std::move(prompter));
}

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return Prompter().MessageDlg(text, type, buttons);
}

void ShowMessage(const QString& text) { Prompter().MessageDlg(text, TMsgDlgType::mtCustom, mbOK); }
void ShowInformation(const QString& text) { Prompter().MessageDlg(text, TMsgDlgType::mtInformation, mbOK); }
void ShowWarning(const QString& text) { Prompter().MessageDlg(text, TMsgDlgType::mtWarning, mbOK); }
void ShowError(const QString& text) { Prompter().MessageDlg(text, TMsgDlgType::mtError, mbOK); }
bool AskYesNo(const QString& text)
{
    // Any result other than mrYes counts as no.
    return Prompter().MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

IKeyboardState& KeyboardState() { return *ServiceSlot<IKeyboardState, TFixedKeyboardState>(); }

std::shared_ptr<IKeyboardState> SetKeyboardState(std::shared_ptr<IKeyboardState> state)
{
    return InstallService<IKeyboardState, TFixedKeyboardState>(std::move(state));
}

bool IsCtrlDown() { return (KeyboardState().ShiftState() & ssCtrl) != 0; }

ScopedKeyboardState::ScopedKeyboardState(TShiftState held)
{
    FSaved = SetKeyboardState(std::make_shared<TFixedKeyboardState>(held));
}

ScopedKeyboardState::~ScopedKeyboardState() { SetKeyboardState(FSaved); }

IClock& Clock() { return *ServiceSlot<IClock, SystemClock>(); }

std::shared_ptr<IClock> SetClock(std::shared_ptr<IClock> clock)
{
    return InstallService<IClock, SystemClock>(std::move(clock));
}

TDateTime Now() { return QDateTimeToDateTime(Clock().CurrentDateTime()); }
// Date and Time each read the clock again, so around midnight a pair of calls can straddle two
// days. Take Now() once when both parts must belong together.
TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

// The cast keeps the low 32 bits. From tick 4294967290 to tick 10 the unsigned difference is 16.
uint32_t GetTickCount() { return uint32_t(Clock().CurrentDateTimeUtc().toMSecsSinceEpoch()); }

IRandom& RandomSource() { return *ServiceSlot<IRandom, MtRandom>(); }

std::shared_ptr<IRandom> SetRandomSource(std::shared_ptr<IRandom> random)
{
    return InstallService<IRandom, MtRandom>(std::move(random));
}

int Random(int range)
{
    // Returns before drawing, so the random sequence does not move on.
    if (range <= 0)
        return 0;
    // Multiply-shift keeps the result unbiased enough and inside the range.
    return int((uint64_t(RandomSource().Next32()) * uint64_t(range)) >> 32);
}

// Dividing by 2^32 keeps even the largest draw, 4294967295, below 1.
double RandomFloat() { return RandomSource().Next32() / 4294967296.0; }

// Takes the system time rather than Clock(), so a fixed clock does not make the seed repeatable.
// It reseeds whichever source is installed, one from ScopedRandomSeed included.
void Randomize() { RandomSource().Seed(uint64_t(QDateTime::currentMSecsSinceEpoch()) ^ std::random_device{}()); }

void RandSeed(uint64_t seed) { RandomSource().Seed(seed); }

// FClock keeps the concrete type so that Set and Advance can reach the clock after it is
// installed.
ScopedClock::ScopedClock(const QDateTime& fixed) : FClock(std::make_shared<FixedClock>(fixed))
{
    FSaved = SetClock(FClock);
}

ScopedClock::~ScopedClock() { SetClock(FSaved); }

void ScopedClock::Set(const QDateTime& t) { FClock->Set(t); }

// Time stands still between calls; a negative value moves it back.
void ScopedClock::Advance(qint64 msecs) { FClock->Set(FClock->Time().addMSecs(msecs)); }

// Uses a generator of its own, so the saved source later goes on from where it stopped.
ScopedRandomSeed::ScopedRandomSeed(uint64_t seed)
{
    auto r = std::make_shared<MtRandom>();
    r->Seed(seed);
    FSaved = SetRandomSource(r);
}

ScopedRandomSeed::~ScopedRandomSeed() { SetRandomSource(FSaved); }
