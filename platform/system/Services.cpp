#include "platform/system/Services.h"

#include <QDateTime>
#include <random>

namespace {

class HeadlessPrompter : public IPrompter {
public:
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons buttons) override { return DefaultAnswer(buttons); }
};

std::shared_ptr<IPrompter>& PrompterSlot()
{
    static std::shared_ptr<IPrompter> p = std::make_shared<HeadlessPrompter>();
    return p;
}

class TNoKeysHeld : public IKeyboardState {
public:
    TShiftState ShiftState() override { return 0; }
};

class TFixedKeyboardState : public IKeyboardState {
public:
    explicit TFixedKeyboardState(TShiftState held) : FHeld(held) {}
    TShiftState ShiftState() override { return FHeld; }
    TShiftState FHeld;
};

std::shared_ptr<IKeyboardState>& KeyboardStateSlot()
{
    static std::shared_ptr<IKeyboardState> k = std::make_shared<TNoKeysHeld>();
    return k;
}

class SystemClock : public IClock {
public:
    QDateTime CurrentDateTime() override { return QDateTime::currentDateTime(); }
};

std::shared_ptr<IClock>& ClockSlot()
{
    static std::shared_ptr<IClock> c = std::make_shared<SystemClock>();
    return c;
}

class MtRandom : public IRandom {
public:
    MtRandom() : FEngine(std::random_device{}()) {}
    uint32_t Next32() override { return uint32_t(FEngine()); }
    void Seed(uint64_t seed) override { FEngine.seed(seed); }

private:
    std::mt19937_64 FEngine;
};

std::shared_ptr<IRandom>& RandomSlot()
{
    static std::shared_ptr<IRandom> r = std::make_shared<MtRandom>();
    return r;
}

}  // namespace

class FixedClock : public IClock {
public:
    explicit FixedClock(const QDateTime& t) : FTime(t) {}
    QDateTime CurrentDateTime() override { return FTime; }
    QDateTime FTime;
};

int DefaultAnswer(TMsgDlgButtons buttons)
{
    if (buttons & mbYes) return mrYes;
    if (buttons & mbOK) return mrOk;
    if (buttons & mbNo) return mrNo;
    return mrCancel;
}

IPrompter& Prompter() { return *PrompterSlot(); }

std::shared_ptr<IPrompter> SetPrompter(std::shared_ptr<IPrompter> prompter)
{
    auto old = PrompterSlot();
    PrompterSlot() = prompter ? std::move(prompter) : std::make_shared<HeadlessPrompter>();
    return old;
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
    return Prompter().MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

IKeyboardState& KeyboardState() { return *KeyboardStateSlot(); }

std::shared_ptr<IKeyboardState> SetKeyboardState(std::shared_ptr<IKeyboardState> state)
{
    auto old = KeyboardStateSlot();
    KeyboardStateSlot() = state ? std::move(state) : std::make_shared<TNoKeysHeld>();
    return old;
}

bool IsCtrlDown() { return (KeyboardState().ShiftState() & ssCtrl) != 0; }

ScopedKeyboardState::ScopedKeyboardState(TShiftState held)
{
    FSaved = SetKeyboardState(std::make_shared<TFixedKeyboardState>(held));
}

ScopedKeyboardState::~ScopedKeyboardState() { SetKeyboardState(FSaved); }

IClock& Clock() { return *ClockSlot(); }

std::shared_ptr<IClock> SetClock(std::shared_ptr<IClock> clock)
{
    auto old = ClockSlot();
    ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
    return old;
}

TDateTime Now() { return QDateTimeToDateTime(Clock().CurrentDateTime()); }
TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

uint32_t GetTickCount() { return uint32_t(Clock().CurrentDateTime().toMSecsSinceEpoch()); }

IRandom& RandomSource() { return *RandomSlot(); }

std::shared_ptr<IRandom> SetRandomSource(std::shared_ptr<IRandom> random)
{
    auto old = RandomSlot();
    RandomSlot() = random ? std::move(random) : std::make_shared<MtRandom>();
    return old;
}

int Random(int range)
{
    if (range <= 0)
        return 0;
    // Multiply-shift keeps the result unbiased enough and inside the range.
    return int((uint64_t(RandomSource().Next32()) * uint64_t(range)) >> 32);
}

double RandomFloat() { return RandomSource().Next32() / 4294967296.0; }

void Randomize() { RandomSource().Seed(uint64_t(QDateTime::currentMSecsSinceEpoch()) ^ std::random_device{}()); }

void RandSeed(uint64_t seed) { RandomSource().Seed(seed); }

ScopedClock::ScopedClock(const QDateTime& fixed) : FClock(std::make_shared<FixedClock>(fixed))
{
    FSaved = SetClock(FClock);
}

ScopedClock::~ScopedClock() { SetClock(FSaved); }

void ScopedClock::Set(const QDateTime& t) { FClock->FTime = t; }

void ScopedClock::Advance(qint64 msecs) { FClock->FTime = FClock->FTime.addMSecs(msecs); }

ScopedRandomSeed::ScopedRandomSeed(uint64_t seed)
{
    auto r = std::make_shared<MtRandom>();
    r->Seed(seed);
    FSaved = SetRandomSource(r);
}

ScopedRandomSeed::~ScopedRandomSeed() { SetRandomSource(FSaved); }
