#pragma once
// The lists of the tournament properties dialog that follow the organisation and the sport: tournament
// types, the LTA grading and the points systems. Each entry is a shown text with the value that is stored.
#include <QList>
#include <QString>

struct TVocabularyItem {
    int Value = 0;
    QString Text;
    bool operator==(const TVocabularyItem&) const = default;
};

// The organisation's tournament types in their order; empty for an organisation without types.
QList<TVocabularyItem> TournamentTypeList(int organization);
// "<None>" and the grades 1 to 7 of organisation 17.
QList<TVocabularyItem> GradingList();
// The points systems offered for the organisation and sport, in the order they are added.
QList<TVocabularyItem> PointsSystemList(int organization, int sport);
