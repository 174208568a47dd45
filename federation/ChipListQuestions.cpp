/*
 * Builds the list of confirmation questions for a roster and tests whether the ticks given for it
 * are complete. The match type picks the wording for players or teams, the qualifying flag varies
 * it, and the kind decides whether two seed questions go in just before the closing question.
 */
#include "federation/ChipListQuestions.h"

#include "model/core/ModelTypes.h"

namespace {

void AddSeedQuestions(QStringList& questions, int kind)
{
    if (kind != ckChipList)
        return;
    questions << QStringLiteral("Seed TieBreaks resolved?") << QStringLiteral("Correct Seed Sort order?");
}

} // namespace

QStringList ChipListQuestions(int matchType, bool qualifying, int kind)
{
    // Men's singles in qualifying gives 4 questions, then 2 on seeds for ckChipList, then 1 on the
    // number of players: 7 in all, or 5 for ckAutomaticDraw.
    QStringList q;
    switch (matchType) {
    case mtcMenSingles:
    case mtcWomenSingles:
        if (qualifying) {
            q << QStringLiteral("Player(s) moved to Main Draw?") << QStringLiteral("Player(s) moved to Alternates?")
              << QStringLiteral("Player(s) moved to Exclude?") << QStringLiteral("Status set to QA or WC?");
        } else {
            q << QStringLiteral("Player(s) moved to Exclude?")
              << (matchType == mtcMenSingles ? QStringLiteral("Status set to DA, PR, WC, SE, JE, Q or LL?")
                                             : QStringLiteral("Status set to DA, SR, WC, SE, JE, Q or LL?"));
        }
        AddSeedQuestions(q, kind);
        q << QStringLiteral("Correct number of players selected?");
        break;
    case mtcMenDoubles:
    case mtcWomenDoubles:
        // Men's doubles asks the same status question for both lists; in women's doubles the
        // qualifying list offers QA where the main list offers DA.
        q << QStringLiteral("Team(s) moved to Alternates?") << QStringLiteral("Team(s) moved to Exclude?");
        if (matchType == mtcMenDoubles)
            q << QStringLiteral("Status set to DA, PR, WC?");
        else
            q << (qualifying ? QStringLiteral("Status set to QA, SR, WC?")
                             : QStringLiteral("Status set to DA, SR, WC?"));
        AddSeedQuestions(q, kind);
        q << QStringLiteral("Correct number of teams selected?");
        break;
    default:
        break;
    }
    return q;
}

bool ChipListConfirmed(const QList<bool>& ticked)
{
    for (bool t : ticked)
        if (!t)
            return false;
    return true;
}
