#pragma once
// The grading vocabularies of the organisations: which grading, sub-grading and second sub-grading codes
// an event of the organisation may carry, what they are called, and how the event dialog shows the three
// choice boxes. The codes are data kept exactly as the organisations publish them (trailing blanks too).
#include <span>

struct TGradingRow {
    int ID;
    const char* Name; // UTF-8
};

struct TSubGradingRow {
    int ID;
    int GradingID; // 0: under every grading
    const char* Name;
};

struct TSubGrading2Row {
    int ID;
    int GradingID; // kept with the code, narrows nothing
    int SubGradingID; // 0: under every sub-grading
    const char* Name;
};

// How one choice box and its label show: hidden boxes are also disabled. A label of none keeps "Grading:".
struct TGradingBoxLook {
    bool Shown;
    bool Enabled;
    const char* Label;
};

struct TGradingVocabulary {
    int Organization;
    TGradingBoxLook Grading;
    TGradingBoxLook SubGrading;
    TGradingBoxLook SubGrading2;
    // The codes listed after "<None>", in the order offered.
    std::span<const TGradingRow> Gradings;
    std::span<const TSubGradingRow> SubGradings;
    std::span<const TSubGrading2Row> SubGrading2s;
};

// The organisation's vocabulary; none for an organisation without gradings.
const TGradingVocabulary* FindGradingVocabulary(int organization);
// Every organisation that has one, in ascending order.
std::span<const TGradingVocabulary> GradingVocabularies();

// The two codes the Dutch federation's club championships choose from (it offers nothing else then, not
// even "<None>").
std::span<const TGradingRow> ClubChampionshipGradings();
