#include "model/matches/Score.h"

#include "model/matches/Matches.h"
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"

#include <algorithm>
#include <vector>

namespace {

const TTournament* TournamentOf(const TScoringFormat* format)
{
    return format ? format->GetTournament() : ::Tournament;
}

// What the routines need of a format; without one, the tournament's number of sets and the
// default set type throughout.
struct TFormatView {
    const TTournament* Tournament;
    int NumSets;
    int SetType;
    int LastSetType;
    int CustomScore;

    explicit TFormatView(const TScoringFormat* format)
        : Tournament(TournamentOf(format)), NumSets(format ? format->FNumSets : (Tournament ? Tournament->NumSets : 0)),
          SetType(format ? format->FSettype : 0), LastSetType(format ? format->FLastSettype : 0),
          CustomScore(format ? format->FScore : 0)
    {
    }
    int Sport() const { return Tournament ? Tournament->FSport : TSport(spTennis); }
    int SetTypeForSet(int setNr) const { return setNr == NumSets ? LastSetType : SetType; }
    int SetScore(int setNr) const { return SetTypeTarget(Tournament, SetTypeForSet(setNr), CustomScore); }
    int NumSetsToWin() const { return NumSets == 1 ? 1 : NumSets / 2 + 1; }
};

// Every set of the format has games entered.
bool AllSetsPlayed(const TFormatView& f, const TScore& scores)
{
    for (int s = 1; s <= std::min(f.NumSets, 7); ++s)
        if (scores.Get(s, 1) == 0 && scores.Get(s, 2) == 0)
            return false;
    return true;
}

int Value(const TScore& s, int setNr, int valueNr)
{
    return s.Sets[size_t(setNr - 1)][size_t(valueNr - 1)];
}

void SetValue(TScore& s, int setNr, int valueNr, int value)
{
    s.Sets[size_t(setNr - 1)][size_t(valueNr - 1)] = value;
}

// H reached the target and L is at most maxLow.
bool Upto(int h, int l, int target, int maxLow)
{
    return h == target && l >= 0 && l <= maxLow;
}

// H above the value and L exactly two below it.
bool MarginTwoAbove(int h, int l, int above)
{
    return h > above && l == h - 2;
}

bool Is(int h, int l, int h2, int l2)
{
    return h == h2 && l == l2;
}

// How a game of a sport counted in points (or legs) ends: the first side to the target wins it when it is the
// lead ahead; with a lead of two, play goes on past the target until one side is two ahead or reaches the cap
// (0: none), where one point is enough.
struct TGameRule {
    int Target;
    int Lead;
    int Cap;
};

bool Ends(const TGameRule& r, int h, int l)
{
    if (h == r.Target)
        return l >= 0 && l <= r.Target - r.Lead;
    if (h < r.Target || r.Lead < 2 || (r.Cap > 0 && h > r.Cap))
        return false;
    return l == h - 2 || (h == r.Cap && l == h - 1);
}

// The winner's points that end the game when the loser stopped at l; false when no game ends with the loser
// there (a loser at the cap).
bool EndingPoints(const TGameRule& r, int l, int& value)
{
    if (l <= r.Target - r.Lead) {
        value = r.Target;
        return true;
    }
    if (r.Lead < 2 || (r.Cap > 0 && l >= r.Cap))
        return false;
    value = r.Cap > 0 ? std::min(l + 2, r.Cap) : l + 2;
    return true;
}

bool ValidTennis(int type, int h, int l)
{
    switch (type) {
    case 0:
    case 100:
        return Upto(h, l, 6, 4) || Is(h, l, 7, 5) || Is(h, l, 7, 6);
    case 101:
    case 106:
        return Upto(h, l, 10, 8) || MarginTwoAbove(h, l, 10);
    case 102:
        return Is(h, l, 1, 0);
    case 103:
    case 107:
        return Upto(h, l, 7, 5) || MarginTwoAbove(h, l, 7);
    case 104:
        return Upto(h, l, 4, 2) || Is(h, l, 5, 3) || Is(h, l, 5, 4);
    case 105:
        return Upto(h, l, 6, 4) || MarginTwoAbove(h, l, 6);
    case 108:
        return Upto(h, l, 8, 6) || Is(h, l, 9, 7) || Is(h, l, 9, 8);
    case 109:
    case 111:
    case 114:
        return Upto(h, l, 4, 3);
    case 110:
        return Upto(h, l, 10, 9);
    case 112:
        return Upto(h, l, 7, 6);
    case 113:
        return Upto(h, l, 15, 13) || MarginTwoAbove(h, l, 15);
    default:
        return true;
    }
}

// Badminton's set types whose games end by a table of their own rather than by a target, lead and cap.
bool ValidBadmintonTable(int type, int setNr, int h, int l)
{
    switch (type) {
    case 302:
        if (setNr == 5)
            return Upto(h, l, 5, 4) || Is(h, l, 3, 0) || Is(h, l, 4, 1);
        return Upto(h, l, 9, 8);
    case 305:
        return Upto(h, l, 11, 9) || Is(h, l, 13, 10) || Is(h, l, 13, 11) || Is(h, l, 13, 12);
    case 307:
        return h % 11 == 0;
    case 308:
        return h % 15 == 0;
    case 309:
        return Upto(h, l, 11, 9) || Is(h, l, 12, 10) || Is(h, l, 13, 11) || Is(h, l, 13, 12);
    case 310:
        return h % 9 == 0;
    case 311:
        return Upto(h, l, 9, 7) || Is(h, l, 10, 8) || Is(h, l, 11, 9) || Is(h, l, 12, 10) || Is(h, l, 13, 12);
    default:
        return true;
    }
}

// The rule by which a game of set number setNr ends, for the sports whose games are counted to a target; false
// where the set follows a table of its own (tennis and padel sets, judo, badminton's older set types) or takes
// any score (Accept Anything, Racketlon, a sport without rules).
bool GameRuleOf(const TFormatView& f, int setNr, TGameRule& rule)
{
    const int type = f.SetTypeForSet(setNr);
    if (type == 1000 || type == 299)
        return false;
    // A rule to the set's own target; a target of 0 takes any score.
    const auto toTarget = [&](int lead) {
        rule = {f.SetScore(setNr), lead, 0};
        return rule.Target > 0;
    };
    const auto fixed = [&](TGameRule fixedRule) {
        rule = fixedRule;
        return true;
    };
    switch (f.Sport()) {
    case spTennis:
    case spPadel:
        // A custom set is played first to its score, as a FAST4 set is to four.
        return type == 999 && toTarget(1);
    case spSquash:
        // Point-a-rally scoring to the target with two clear points at the end; the old hand-in game to nine
        // can be set to ten at eight all; the sudden-death game to eleven stops at the target.
        if (type == 204)
            return fixed({9, 2, 10});
        if (type == 206)
            return fixed({11, 1, 0});
        return toTarget(2);
    case spBadminton:
        switch (type) {
        case 0:
        case 300:
            return fixed({21, 2, 30});
        case 301:
            return fixed({11, 1, 0});
        case 303:
            return fixed({15, 1, 0});
        case 304:
            return fixed({11, 2, 15});
        case 306:
            return fixed({15, 2, 21});
        case 351:
            return fixed({16, 2, 0});
        case 999:
            return toTarget(2);
        default:
            return false;
        }
    case spTableTennis:
    case spPickleball:
        return toTarget(2);
    case spVolleyball:
        if (type == 1101)
            return fixed({15, 2, 0});
        if (type == 1102)
            return fixed({25, 2, 0});
        return false;
    case spDarts:
        // Legs are played first to the set's number: there is no lead to win by.
        return toTarget(1);
    default:
        return false;
    }
}

bool ValidSet(const TFormatView& f, int setNr, int score1, int score2)
{
    const int h = std::max(score1, score2);
    const int l = std::min(score1, score2);
    const int type = f.SetTypeForSet(setNr);
    if (type == 1000)
        return true;
    TGameRule rule{};
    if (GameRuleOf(f, setNr, rule))
        return Ends(rule, h, l);
    switch (f.Sport()) {
    case spTennis:
    case spPadel:
        return ValidTennis(type, h, l);
    case spBadminton:
        return ValidBadmintonTable(type, setNr, h, l);
    case spJudo:
        return type != 0 || (l == 0 && (h == 1 || h == 5 || h == 7 || h == 10));
    default:
        return true;
    }
}

bool Decided(const TFormatView& f, const TScore& scores)
{
    int won1 = 0;
    int won2 = 0;
    for (int s = 1; s <= 7; ++s) {
        const int v1 = Value(scores, s, 1);
        const int v2 = Value(scores, s, 2);
        if (!ValidSet(f, s, v1, v2))
            continue;
        if (v1 > v2)
            ++won1;
        else if (v2 > v1)
            ++won2;
    }
    const int needed = f.NumSetsToWin();
    return won1 >= needed || won2 >= needed;
}

// The winner's value of a retired set by its set type, given the set's target and the loser's
// value; false when a set of that type stays as entered.
bool CompletedValue(int type, int target, int loser, int& value)
{
    switch (type) {
    case 0:
    case 100:
    case 104:
    case 108:
    case 114:
        value = (loser == target - 1 || loser == target) ? target + 1 : target;
        return true;
    case 101:
    case 103:
    case 105:
    case 106:
    case 107:
    case 113:
        value = loser < target - 2 ? target : loser + 2;
        return true;
    case 102:
        value = 1;
        return true;
    case 109:
    case 111:
        value = 4;
        return true;
    case 110:
        value = 10;
        return true;
    case 112:
        value = 7;
        return true;
    case 999:
        value = target;
        return true;
    default:
        return false;
    }
}

bool CompletionApplies(const TTournament* t)
{
    if (IsFederationEdition(Edition()))
        return true;
    const int sport = t ? t->FSport : TSport(spTennis);
    if (sport == spTennis || sport == spSquash || sport == spBadminton || sport == spTableTennis || sport == spPadel ||
        sport == spPickleball)
        return true;
    const int pointsType = t ? t->FPointsType : 0;
    return pointsType == ptLTA || pointsType == 102 || pointsType == ptITTF;
}

} // namespace

bool IsDecidingTieBreakType(int setType)
{
    switch (setType) {
    case 101:
    case 102:
    case 103:
    case 110:
    case 112:
    case 113:
        return true;
    default:
        return false;
    }
}

int SetTypeTarget(const TTournament* tournament, int setType, int customScore)
{
    switch (setType) {
    case 101:
    case 106:
    case 110:
        return 10;
    case 102:
        return 1;
    case 103:
    case 107:
    case 112:
        return 7;
    case 104:
    case 109:
    case 111:
    case 114:
        return 4;
    case 105:
        return 6;
    case 108:
        return 8;
    case 113:
        return 15;
    case 204:
        return 9;
    case 206:
        return 11;
    case 299:
        return 21;
    case 351:
        return 16;
    case 301:
    case 304:
    case 305:
    case 1601:
        return 11;
    case 303:
    case 306:
    case 1602:
        return 15;
    case 1603:
        return 21;
    case 999:
        return customScore;
    case 1000:
        return 0;
    default:
        return tournament ? tournament->DefaultScore : 0;
    }
}

TScoringFormat* QVFScoringFormat(int code)
{
    if (!::Tournament)
        return nullptr;
    TScoringFormats* formats = ::Tournament->ScoringFormats.get();
    if (code == 1)
        return formats->ItemByType(3, 0, 0);
    if (code == 2)
        return formats->ItemByType(3, 0, 101);
    return formats->DefaultScoring();
}

bool IsValidSetScore(const TScoringFormat* format, int setNr, int score1, int score2)
{
    return ValidSet(TFormatView(format), setNr, score1, score2);
}

int FirstImpossibleSet(const TScoringFormat* format, const TScore& scores)
{
    const TFormatView f(format);
    for (int s = 1; s <= std::min(f.NumSets, 7); ++s) {
        const int v1 = Value(scores, s, 1);
        const int v2 = Value(scores, s, 2);
        if ((v1 != 0 || v2 != 0) && !ValidSet(f, s, v1, v2))
            return s;
    }
    return 0;
}

bool IsUnfinishedSetScore(const TScoringFormat* format, int setNr, int score1, int score2)
{
    const TFormatView f(format);
    if (f.Sport() == spJudo)
        return true;
    if (score1 < 0 || score2 < 0 || ValidSet(f, setNr, score1, score2))
        return false;
    // No set is played this far without ending; the bound keeps the walk below small.
    constexpr int kLongestSet = 200;
    if (score1 > kLongestSet || score2 > kLongestSet)
        return false;
    // Walk the scores point by point: a score is reached while the set goes on when one of the two scores
    // before it was, and the set did not end there. Nothing played is where every set starts.
    std::vector<bool> reached(size_t(score2 + 1), false);
    for (int a = 0; a <= score1; ++a)
        for (int b = 0; b <= score2; ++b) {
            const bool start = a == 0 && b == 0;
            const bool before = (a > 0 && reached[size_t(b)]) || (b > 0 && reached[size_t(b - 1)]);
            reached[size_t(b)] = start || (before && !ValidSet(f, setNr, a, b));
        }
    return reached[size_t(score2)];
}

int FirstImpossibleSetOfResult(const TScoringFormat* format, int winner, int scoreStatus, const TScore& scores)
{
    const int impossible = FirstImpossibleSet(format, scores);
    if (impossible == 0)
        return 0;
    const bool endsByScore = (winner == wnSide1 || winner == wnSide2 || winner == wnDrawn) &&
                             (scoreStatus == ssNormal || scoreStatus == ssPenalties || scoreStatus == ssExtraTime);
    if (endsByScore)
        return impossible;
    const TFormatView f(format);
    int last = 0;
    for (int s = 1; s <= std::min(f.NumSets, 7); ++s)
        if (Value(scores, s, 1) != 0 || Value(scores, s, 2) != 0)
            last = s;
    if (impossible < last || !IsUnfinishedSetScore(format, last, Value(scores, last, 1), Value(scores, last, 2)))
        return impossible;
    return 0;
}

bool MatchDecided(const TScoringFormat* format, const TScore& scores)
{
    return Decided(TFormatView(format), scores);
}

void CalculateScores(const TScoringFormat* format, int scoreStatus, int winner, const TScore& scores,
                     TScore& calcScores)
{
    calcScores = scores;
    const TFormatView f(format);
    if (!CompletionApplies(f.Tournament))
        return;
    if (winner != wnSide1 && winner != wnSide2)
        return;
    const int loser = 3 - winner;
    switch (scoreStatus) {
    case ssWalkover:
    case ssWalkoverMedical:
        // A walkover gives the winner every set needed, at the set's target.
        for (int s = 1; s <= f.NumSetsToWin() && s <= 7; ++s) {
            SetValue(calcScores, s, winner, f.SetScore(s));
            SetValue(calcScores, s, loser, 0);
        }
        break;
    case ssRetired:
    case ssDefault:
    case ssDefaultMisconduct:
    case ssDefaultOther:
        // A retirement or default finishes the unfinished sets for the winner until the match is decided.
        for (int s = 1; s <= f.NumSets && s <= 7; ++s) {
            if (Decided(f, calcScores))
                break;
            if (ValidSet(f, s, Value(calcScores, s, 1), Value(calcScores, s, 2)))
                continue;
            // A game counted to a target ends where its rule ends it; the other sets by their set type.
            int value = 0;
            const int lost = Value(calcScores, s, loser);
            TGameRule rule{};
            if (GameRuleOf(f, s, rule) ? EndingPoints(rule, lost, value)
                                       : CompletedValue(f.SetTypeForSet(s), f.SetScore(s), lost, value))
                SetValue(calcScores, s, winner, value);
        }
        break;
    default:
        break;
    }
}

int ScoreWinner(const TScore& scores, const TScoringFormat* format)
{
    const TTournament* t = TournamentOf(format);
    if (t && t->FPointsType == ptKNLTBTimed) {
        int out1, out2, points1, points2;
        return PointsWinner(scores, out1, out2, points1, points2);
    }
    return SetsWinner(scores, format);
}

int SetsWinner(const TScore& scores, const TScoringFormat* format)
{
    const TFormatView f(format);
    const int toWin = f.NumSets / 2 + 1;
    int won1 = 0, won2 = 0, sum1 = 0, sum2 = 0;
    bool played = false;
    for (int s = 1; s <= 7; ++s) {
        const int v1 = Value(scores, s, 1);
        const int v2 = Value(scores, s, 2);
        if (v1 == 0 && v2 == 0)
            continue;
        played = true;
        if (v1 > v2)
            ++won1;
        else if (v2 > v1)
            ++won2;
        sum1 += v1;
        sum2 += v2;
    }
    if (f.SetType == 299) {
        // Racketlon goes by the points of all sets together.
        if (sum1 > sum2)
            return 1;
        if (sum2 > sum1)
            return 2;
        return played && AllSetsPlayed(f, scores) ? 3 : 0;
    }
    if (won1 > won2 && won1 >= toWin)
        return 1;
    if (won2 > won1 && won2 >= toWin)
        return 2;
    // One game all in a best of three is a match half-way, not a draw.
    if (won1 == won2 && played && AllSetsPlayed(f, scores))
        return 3;
    return 0;
}

bool LevelScoreIsFinal(const TScore& scores, const TScoringFormat* format)
{
    const TTournament* t = TournamentOf(format);
    if (t && t->FPointsType == ptKNLTBTimed)
        return true;
    return AllSetsPlayed(TFormatView(format), scores);
}

int PointsWinner(const TScore& scores, int& out1, int& out2, int& points1, int& points2)
{
    out1 = out2 = points1 = points2 = 0;
    for (int s = 1; s <= 7; ++s) {
        const int v1 = Value(scores, s, 1);
        const int v2 = Value(scores, s, 2);
        if (v1 == 0 && v2 == 0)
            continue;
        points1 += v1;
        points2 += v2;
    }
    if (points1 > points2)
        return 1;
    if (points2 > points1)
        return 2;
    return points1 > 0 ? 3 : 0;
}
