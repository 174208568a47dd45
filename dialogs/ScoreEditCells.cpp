#include "dialogs/ScoreEditCells.h"

#include "model/OrvaneTournament.h"
#include "model/matches/Score.h"
#include "model/matches/StatusWins.h"
#include "platform/system/Edition.h"

#include <algorithm>

namespace {

// The statuses that end a match without a winner.
bool EndsWithoutWinner(int status)
{
    return status == ssNoMatch || status == ssAbandoned || status == ssNotPlayed;
}

// The statuses that end a match before its score is played out: the score is where the match stood when it
// stopped, or nothing at all, so an unfinished last set, a level score or no score is what they are expected
// with. Penalties and extra time end a match that was played to its end.
bool EndsMatchEarly(int status)
{
    return IsStatusWin(status) || EndsWithoutWinner(status) || status == ssPromoted;
}

// The statuses that name the loser whatever the score said when the match stopped: a side put out for its
// conduct, and judo's withdrawals, which may come from the judoka ahead (a judo score is no finished contest
// before time is up or an ippon is scored).
bool StatusNamesLoser(int status)
{
    switch (status) {
    case ssDisqualified:
    case ssDefault:
    case ssDefaultMisconduct:
    case ssDefaultOther:
    case ssResY:
    case ssResN:
    case ssDisY:
    case ssDisN:
        return true;
    default:
        return false;
    }
}

bool IsWalkoverStatus(int status)
{
    return status == ssWalkover || status == ssWalkoverUnacceptable || status == ssWalkoverMedical;
}

bool IsSevenSix(int a, int b)
{
    return (a == 7 && b == 6) || (a == 6 && b == 7);
}

// A normal set to `need` games: one short or level gives the winner one more than need.
int NormalSetCompletion(int need, int v)
{
    if (v == need - 1 || v == need)
        return need + 1;
    return need;
}

int TennisCompletion(int setType, int need, int v)
{
    switch (setType) {
    case 0:
    case 100:
    case 104:
    case 108:
        return NormalSetCompletion(need, v);
    case 101:
    case 103:
    case 105:
    case 106:
    case 107:
    case 113:
        return v < need - 2 ? need : v + 2;
    case 102:
        return 1;
    case 109:
    case 110:
    case 111:
    case 112:
    case 114:
    case 999:
        return need;
    case 299:
        return v + 2;
    default:
        return -1;
    }
}

int SquashCompletion(int setType, int need, int v)
{
    switch (setType) {
    case 0:
    case 203:
        return v <= 9 ? 11 : v + 2;
    case 204:
        return NormalSetCompletion(need, v);
    case 206:
    case 999:
        return need;
    case 299:
        return v <= 19 ? need : v + 2;
    default:
        return -1;
    }
}

// Sets without a rule of their own: the other side gets the target while it has nothing.
int PlainCompletion(int need, int v, int otherValue)
{
    return otherValue == 0 && v != need ? need : -1;
}

int BadmintonCompletion(int setType, int setNr, int need, int v, int otherValue)
{
    switch (setType) {
    case 0:
    case 300:
        if (v <= 19)
            return 21;
        if (v <= 28)
            return v + 2;
        return v == 29 ? 30 : -1;
    case 301:
        return v < 11 ? 11 : -1;
    case 302:
        if (setNr >= 5)
            return v > 1 ? 5 : v + 3;
        return v < 9 ? 9 : -1;
    case 303:
        return v < 15 ? 15 : -1;
    case 304:
        if (v <= 9)
            return 11;
        if (v <= 13)
            return v + 2;
        return v == 14 ? 15 : -1;
    case 305:
        if (v <= 9)
            return 11;
        return v <= 12 ? 13 : -1;
    case 306:
        if (v <= 13)
            return 15;
        if (v <= 19)
            return v + 2;
        return v == 20 ? 21 : -1;
    case 307:
    case 308:
    case 310:
        return -1;
    case 309:
        if (v <= 9)
            return 11;
        if (v == 10)
            return 12;
        return v <= 12 ? 13 : -1;
    case 311:
        if (v <= 7)
            return 9;
        if (v <= 11)
            return v + 2;
        return v == 12 ? 13 : -1;
    case 351:
        return v + 2;
    default:
        return PlainCompletion(need, v, otherValue);
    }
}

} // namespace

TScoreEditCells::TScoreEditCells() = default;

void TScoreEditCells::SetMatch(TMatch* value)
{
    FMatch = value;
    SetScoringFormat(value ? value->GetMatchScoringFormat() : nullptr);
}

int TScoreEditCells::NumSets() const
{
    return FScoringFormat ? std::clamp(FScoringFormat->FNumSets, 0, 7) : 0;
}

const TTournament* TScoreEditCells::Tournament() const
{
    return FScoringFormat && FScoringFormat->GetTournament() ? FScoringFormat->GetTournament() : ::Tournament;
}

int TScoreEditCells::Sport() const
{
    const TTournament* t = Tournament();
    return t ? t->FSport : int(spTennis);
}

bool TScoreEditCells::Show0_0() const
{
    const TTournament* t = Tournament();
    return t && t->FShow0_0;
}

bool TScoreEditCells::IsTennisLike() const
{
    return Sport() == spTennis || Sport() == spPadel;
}

bool TScoreEditCells::TieBreakNeeded(int setNr) const
{
    if (!FScoringFormat || setNr < 1 || setNr > 7)
        return false;
    const int a = Score.Get(setNr, 1);
    const int b = Score.Get(setNr, 2);
    const auto pair = [&](int high, int low) { return (a == high && b == low) || (a == low && b == high); };
    switch (FScoringFormat->SetTypeForSet(setNr)) {
    case 0:
    case 100:
        return pair(7, 6);
    case 104:
        return pair(5, 4);
    case 114:
        return pair(4, 3);
    default:
        return false;
    }
}

bool TScoreEditCells::HasTieBreakStep(int setNr) const
{
    if (!IsTennisLike() || !FTieBreak || setNr < 1 || setNr > 7)
        return false;
    return TieBreakNeeded(setNr) || Score.Get(setNr, 3) != -1;
}

void TScoreEditCells::DoHome()
{
    FEditPosition = {1, 1};
    ShowEditBox();
}

void TScoreEditCells::DoEnd()
{
    FEditPosition = {std::max(NumSets(), 1), 2};
    ShowEditBox();
}

void TScoreEditCells::DoLeft()
{
    if (FEditPosition.x() > 1)
        FEditPosition.rx() -= 1;
    ShowEditBox();
}

void TScoreEditCells::DoRight()
{
    if (FEditPosition.x() < NumSets())
        FEditPosition.rx() += 1;
    ShowEditBox();
}

QPoint TScoreEditCells::CellBelow() const
{
    const int x = FEditPosition.x();
    bool step = HasTieBreakStep(x);
    if (step && x == NumSets()) {
        // A last set played as a match tie-break has no tie-break of its own.
        switch (FScoringFormat->FLastSettype) {
        case 101:
        case 103:
        case 106:
        case 107:
        case 112:
            step = false;
            break;
        default:
            break;
        }
    }
    if (FEditPosition.y() == 1)
        return {x, 2};
    if (FEditPosition.y() == 2 && step)
        return {x, 3};
    if (x < NumSets())
        return {x + 1, 1};
    return FEditPosition;
}

QPoint TScoreEditCells::CellAbove() const
{
    const int x = FEditPosition.x();
    const bool step = x >= 2 && HasTieBreakStep(x - 1);
    if (FEditPosition.y() == 1 && step)
        return {x - 1, 3};
    if (FEditPosition.y() >= 2)
        return {x, FEditPosition.y() - 1};
    if (x > 1)
        return {x - 1, 2};
    return FEditPosition;
}

void TScoreEditCells::DoDown()
{
    FEditPosition = CellBelow();
    ShowEditBox();
}

void TScoreEditCells::DoUp()
{
    FEditPosition = CellAbove();
    ShowEditBox();
}

QString TScoreEditCells::CellText(QPoint cell) const
{
    if (cell.x() < 1 || cell.x() > 7 || cell.y() < 1 || cell.y() > 3)
        return {};
    const int value = Score.Get(cell.x(), cell.y());
    if (cell.y() == 3)
        return value == -1 ? QString() : QString::number(value);
    return value == 0 ? QString() : QString::number(value);
}

int TScoreEditCells::CompletedValue(int setNr, int v, int otherValue) const
{
    if (!FScoringFormat)
        return -1;
    const int need = FScoringFormat->SetScore(setNr);
    const int setType = FScoringFormat->SetTypeForSet(setNr);
    switch (Sport()) {
    case spTennis:
    case spPadel:
        return TennisCompletion(setType, need, v);
    case spSquash:
        return SquashCompletion(setType, need, v);
    case spBadminton:
        return BadmintonCompletion(setType, setNr, need, v, otherValue);
    case spTableTennis:
        if (need == 11)
            return v <= 9 ? 11 : v + 2;
        return PlainCompletion(need, v, otherValue);
    case spVolleyball:
        if (setType == 1101)
            return v > 13 ? v + 2 : 15;
        if (setType == 1102)
            return v > 23 ? v + 2 : 25;
        return -1;
    case spJudo:
        return -1;
    case spPickleball:
        if (setType == 1601)
            return v <= 9 ? 11 : v + 2;
        if (setType == 1602)
            return v <= 13 ? 15 : v + 2;
        if (setType == 1603)
            return v <= 19 ? 21 : v + 2;
        return -1;
    default:
        return PlainCompletion(need, v, otherValue);
    }
}

QString TScoreEditCells::TextChanged(const QString& text)
{
    QString cleaned = text;
    for (qsizetype i = cleaned.size() - 1; i >= 0; --i)
        if (cleaned[i] < u'0' || cleaned[i] > u'9')
            cleaned.remove(i, 1);
    const int x = FEditPosition.x();
    const int y = FEditPosition.y();
    if (x < 1 || x > 7 || y < 1 || y > 3)
        return cleaned;
    // Three digits at most, as the editor takes: a pasted longer number is cut, not wrapped round.
    cleaned.truncate(3);
    const bool locked = AutoCompleted[size_t(x - 1)];
    // The set's other side holds what the completion wrote while this set is typed, before the editor
    // leaves it; otherwise what was there before, a stored score being corrected included.
    const bool completing = AutoCompleteIndex == x && !locked;
    const int other = y == 1 ? 2 : 1;
    if (cleaned.isEmpty()) {
        Score.Set(x, y, y == 3 ? -1 : 0);
        // The typed games erased take the games completed from them along: the set is empty again, as it
        // was before the first key, rather than left with the completion's games against a 0. A stored set
        // erased from one of its cells is a correction's first key: it empties the set as nothing typed
        // into an empty one would, so that the keys that follow give what they give on a first entry.
        if (y != 3 && FAutoComplete && !locked && (completing || Score.Get(x, other) != 0)) {
            Score.Set(x, other, 0);
            AutoCompleteIndex = -1;
            if (FOnChange)
                FOnChange();
            ScoreChanged();
        }
        return cleaned;
    }
    const int v = cleaned.toInt();
    Score.Set(x, y, v);
    if (FAutoComplete && y != 3 && !locked) {
        // The first key into a set completes it as in an empty set: the other side's old games are what
        // is being corrected, not games the rules of the sport should keep.
        const int value = CompletedValue(x, v, completing ? Score.Get(x, other) : 0);
        if (value >= 0)
            AutoSetScore(x, other, value);
    }
    if (FOnChange)
        FOnChange();
    ScoreChanged();
    return cleaned;
}

void TScoreEditCells::AutoSetScore(int setNr, int side, int value)
{
    if (setNr < 1 || setNr > 7 || AutoCompleted[size_t(setNr - 1)])
        return;
    Score.Set(setNr, side, value);
    if (Score.Get(setNr, 1) != 0 || Score.Get(setNr, 2) != 0)
        AutoCompleteIndex = setNr;
}

void TScoreEditCells::LockAutoCompletedSet()
{
    if (AutoCompleteIndex >= 1 && AutoCompleteIndex <= 7)
        AutoCompleted[size_t(AutoCompleteIndex - 1)] = true;
}

void TScoreEditCells::ResetAutoScore()
{
    AutoCompleted.fill(false);
    AutoCompleteIndex = -1;
}

bool TScoreEditCells::IsEmpty() const
{
    for (int i = 1; i <= NumSets(); ++i)
        if (Score.Get(i, 1) != 0 || Score.Get(i, 2) != 0)
            return false;
    return true;
}

QString TScoreEditCells::SideName(int side) const
{
    return QString("side %1").arg(side);
}

int TScoreEditCells::CheckWinner()
{
    ErrorString.clear();
    int result = 0;
    // Every finding is reported; the result is the worst of them, so that a later warning never turns a
    // finding that forbids storing into one the user may accept.
    const auto finding = [&](int severity, const QString& text) {
        result = std::max(result, severity);
        ErrorString += text + QChar(u'\r');
    };
    const int n = NumSets();
    const int need = n / 2 + 1;
    const int setType = FScoringFormat ? FScoringFormat->FSettype : 0;
    const bool tennis = IsTennisLike();
    const bool early = EndsMatchEarly(FScoreStatus);
    // A match that ended early stopped in the last set entered, which need not be finished.
    int lastEntered = 0;
    for (int i = 1; i <= n; ++i)
        if (Score.Get(i, 1) != 0 || Score.Get(i, 2) != 0)
            lastEntered = i;
    int entered = 0, won1 = 0, won2 = 0, total1 = 0, total2 = 0;
    // Sets won with a score that finishes a set: these decide a match, whatever its status.
    int finished1 = 0, finished2 = 0;
    bool finished = false;
    for (int i = 1; i <= n; ++i) {
        const int a = Score.Get(i, 1);
        const int b = Score.Get(i, 2);
        const bool valid = IsValidSetScore(FScoringFormat, i, a, b);
        if (a != 0 || b != 0) {
            ++entered;
            if (finished && setType != 299)
                finding(1, QString(tennis ? "The match is finished after %1 sets."
                                          : "The match is finished after %1 games.")
                               .arg(i - 1));
            if (valid) {
                if (IsFederationEdition(Edition()) && IsSevenSix(a, b) && Score.Get(i, 3) == -1)
                    finding(1, QString("You did not enter the tiebreak score for set %1.").arg(i));
            } else if (!(early && i == lastEntered)) {
                finding(1, QString(tennis ? "Please check the score in set %1." : "Please check the score in game %1.")
                               .arg(i));
            }
        }
        total1 += a;
        total2 += b;
        // A set the match stopped in before it was finished is won by nobody.
        const bool counts = valid || !early;
        if (a > b) {
            won1 += counts ? 1 : 0;
            finished1 += valid ? 1 : 0;
        } else if (b > a) {
            won2 += counts ? 1 : 0;
            finished2 += valid ? 1 : 0;
        }
        if (won1 >= need || won2 >= need)
            finished = true;
    }
    const int lead = won1 - won2;
    const bool winnerSelected = FWinner != wnNone;
    if (AllPlayersPresent && !Show0_0() && entered == 0 && winnerSelected && !early)
        finding(1, "You selected a winner without entering a score.");
    if (entered > 0 && (IsWalkoverStatus(FScoreStatus) || FScoreStatus == ssNotPlayed))
        finding(2, "You have entered a score, but also selected a walkover status.");
    if (entered == 0 && !winnerSelected && IsWalkoverStatus(FScoreStatus))
        finding(2, "You have selected a walkover status, but no winner.");
    if (winnerSelected && FScoreStatus == ssNotPlayed)
        finding(2, "You have selected a winner, but the score status does not allow this.");

    // The side the score gives the match to. A match on time goes by the points of whatever was played
    // when time was up, which the sets do not tell; it keeps the findings below.
    const TTournament* t = Tournament();
    const bool onTime = t && t->FPointsType == ptKNLTBTimed;
    int decided = wnNone;
    if (!onTime && setType == 299) {
        if (entered == n && total1 != total2)
            decided = total1 > total2 ? wnSide1 : wnSide2;
    } else if (!onTime) {
        if (finished1 >= need && finished1 > finished2)
            decided = wnSide1;
        else if (finished2 >= need && finished2 > finished1)
            decided = wnSide2;
    }
    const bool contradicted = decided != wnNone && winnerSelected && FWinner != decided;
    // A played-out score names its winner: the other side (or a tie) is never stored by a Yes, the user
    // corrects the winner or the score. Only a status that ends the match early can leave the score's
    // winner the loser; it is asked about, unless the status itself names the loser.
    const bool refused = contradicted && !early;
    if (refused)
        finding(2,
                QString("Please check the selected winner: the score gives the match to %1.").arg(SideName(decided)));
    bool wrongWinner;
    if (early) {
        wrongWinner = (contradicted && !StatusNamesLoser(FScoreStatus)) ||
                      (entered > 0 && !winnerSelected && !EndsWithoutWinner(FScoreStatus));
    } else if (setType == 299) {
        const int d = total1 - total2;
        wrongWinner = (d > 0 && FWinner != wnSide1) || (d < 0 && FWinner != wnSide2) ||
                      (entered > 0 && d == 0 && FWinner != wnDrawn) || (entered > 0 && !winnerSelected);
    } else {
        wrongWinner = (won1 == need && FWinner != wnSide1) || (won2 == need && FWinner != wnSide2) ||
                      (entered > 0 && lead == 0 && FWinner != wnDrawn) || (entered > 0 && !winnerSelected);
    }
    if (wrongWinner && !refused)
        finding(1, "Please check the selected winner.");
    // A tie is no finished result while sets of the format are still to play: at one game all in a best of
    // three the match is half-way, just as a side leading by a game has not yet won.
    const bool incomplete = FWinner == wnDrawn
                                ? !LevelScoreIsFinal(Score, FScoringFormat)
                                : (FWinner == wnSide1 || FWinner == wnSide2) && won1 < need && won2 < need;
    if (AllPlayersPresent && !early && !refused && incomplete)
        finding(1, "The score is incomplete.");
    return result;
}

QPoint TScoreEditCells::CellAt(int x, int y, int W, int H) const
{
    const int n = NumSets();
    const int setSize = std::max(FSetSize, 1);
    const int rowsHeight = FTieBreak ? H - 20 : H;
    const int xx = x - 2;
    const int a = W - n * setSize;
    if (n == 0 || xx <= a)
        return {1, 1};
    const int column = std::min((xx - a) / setSize + 1, n);
    int row;
    if (y - 2 <= rowsHeight / 2)
        row = 1;
    else if (FTieBreak && y - 2 > rowsHeight)
        row = 3;
    else
        row = 2;
    if (row == 3 && column == n && FScoringFormat) {
        // The last set is a match tie-break: its points are the games, there is no row below them.
        const int last = FScoringFormat->FLastSettype;
        if (last == 101 || last == 106 || last == 113)
            row = 2;
    }
    return {column, row};
}

QRect TScoreEditCells::EditBoxRect(int width, int height, int boxHeight) const
{
    const int h = height - 4 - (FTieBreak ? 20 : 0);
    const int half = h / 2;
    int top;
    switch (FEditPosition.y()) {
    case 1:
        top = (half - boxHeight) / 2 + 4;
        break;
    case 2:
        top = (h - half - boxHeight) / 2 + half + 4;
        break;
    default:
        top = h + 6;
        break;
    }
    const int left = (width - 4) - (NumSets() - FEditPosition.x() + 1) * FSetSize + 4;
    return {left, top, FSetSize - 1, boxHeight};
}
