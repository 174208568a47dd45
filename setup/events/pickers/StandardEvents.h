#pragma once
// The standard events that the two event pickers offer: the candidates per edition, organisation profile and
// sport, the standard name an event gets from its gender, type, level, ages and weights, the category the
// category picker groups them under, and the event-list workbook that replaces the list for the Dutch judo
// federation's profiles. Plain functions of their inputs, so that the lists are tested without windows.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TSheet;

struct TEventCandidate {
    int Gender = 0;    // 1 men, 2 women, 3 mixed, 4 boys, 5 girls, 6 any gender, 7 quad
    int EventType = 0; // 1 singles, 2 doubles
    QString Level;
    int MinAge = 0;
    int MaxAge = 0;
    int MinWeight = 0;
    int MaxWeight = 0;
    int ContestTime = 0;
    int Grading = 0;
    int SubGrading = 0;
    QString Caption;  // empty: shown and named by the standard event name
    QString Category; // category picker only; empty: the category name of the candidate
};

// The two pickers' lists differ (beach rows, organisation rows).
enum class TEventPickerKind { Codes, Categories };

struct TEventCandidateInputs {
    int Edition = 0;
    int Organization = 0;
    int Sport = 0;
    QStringList Levels; // the tournament's player level names in their stored order
    int SeniorStartAge = 35;
};

// The event-list workbook's rows; the pickers read it only for the profiles that use it.
using TEventListSource = std::function<std::vector<TEventCandidate>()>;
// "events\jbn.xlsx" of the system data archive; no rows when the archive lacks it or it cannot be read.
std::vector<TEventCandidate> ReadEventListWorkbook();

std::vector<TEventCandidate> EventCandidates(const TEventCandidateInputs& inputs, TEventPickerKind kind,
                                             const TEventListSource& eventList = ReadEventListWorkbook);

QString StandardEventName(int organization, int sport, const TEventCandidate& c);
// The category name of the category picker before a candidate's own category replaces it: starts with a blank
// (" 12", " A"), empty for the open category.
QString EventCategoryName(int organization, int sport, const TEventCandidate& c);
// The caption a candidate's row shows: its own, else the standard event name.
QString CandidateCaption(int organization, int sport, const TEventCandidate& c);

// One candidate per data row of the first sheet, the heading row skipped, every row through the last.
std::vector<TEventCandidate> ReadEventListSheet(const TSheet& sheet);
