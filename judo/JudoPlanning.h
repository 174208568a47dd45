#pragma once
// What the judo mat schedule does without a window: estimating a category's duration, generating and clearing
// a day's schedule, making the draws of several categories at once from the approved players, and putting
// their contests on the mats and times where the categories are planned. The planning frame drives it and
// answers its requests (the two dialogs, printing, repainting) through the handlers below.
#include <QString>

#include <functional>
#include <vector>

class TAvailableCourtTimes;
class TCourt;
class TDraw;
class TDrawFormatItem;
class TDrawList;
class TDrawMaker;
class TEvent;
class TEventList;
class TEventSchedule;
class TEventScheduleBlock;
class TEventScheduleItem;
class TEventSettings;

// The make-draw types of the draw dialog, as stored in the file's settings.
enum TJudoMakeDrawType { jmdNormal = 1, jmdSeparateDistrict = 2, jmdGroupByWeight = 3 };

// What the user chose in the draw dialog: the checked events in the dialog's order, the type, and printing.
struct TJudoDrawSelection {
    std::vector<TEvent*> Events;
    int MakeDrawType = jmdNormal;
    bool PrintDraws = false;
};

// What a drop of an item on a day's mat schedule did.
enum class TScheduleDrop { Nothing, Refused, Moved, Swapped, Merged };

// League colours by age group: blue-green-red byte order, as other judo programs read them from the file.
inline constexpr unsigned JudoAgeGroupColors[] = {0xADFBFF, 0xA7D1F2, 0xF4D9FC, 0xFBF7CB, 0xCCFCE1, 0xBBBAF4,
                                                  0xF1B4C5, 0xA5CDFF, 0xFBC8AD, 0xACF0B6, 0xA9E8FF};
inline constexpr unsigned JudoAgeGroupOtherColor = 0xFFFFFF;

class TJudoPlanning {
  public:
    // The draw dialog: the events of the list (may be nil) come checked; false when cancelled.
    std::function<bool(const TEventList* preset, TJudoDrawSelection& selection)> OnSelectEvents;
    // The schedule dialog for the day's schedule: true when it generated.
    std::function<bool(TEventSchedule* schedule)> OnGenerateScheduleDialog;
    std::function<void(TEvent* event)> OnPrintEventDraws;
    // The event's draws or status changed (its row shows another status image).
    std::function<void(TEvent* event)> OnEventChanged;
    // The day's schedule changed: its view is built again.
    std::function<void(TEventSchedule* schedule)> OnScheduleChanged;

    // --- the order of contests on the mats
    void PlaceEventMatches(TEvent* event);
    void OrderDrawMatches(const TDrawList& draws);
    void OrderItemMatches(const TEventScheduleItem* item);

    // --- schedule generation
    // The event's match count and minutes from the draw its complete entries make, less the players expected
    // to withdraw from it.
    static void CalculateEventDuration(TEvent* event);
    // The mats the hall holds: the tournament's courts, 4 while it has none. What "# Mats:" starts at.
    static int HallMats();
    // "# Mats:" as the user set it for the file, else the hall's mats.
    static int NumMats();
    static int MaxDuration();
    void GenerateSchedule(TEventSchedule* schedule);
    bool ClearSchedule(TEventSchedule* schedule);
    // Clears the checked blocks, colours the categories by age group and plans the checked blocks again.
    // When the schedule is set for more mats than the tournament has, the user is asked first: Yes adds the
    // missing mats, No plans on the mats there are, Cancel (false) changes nothing; the question says so. Nothing is added
    // while no block is checked.
    static bool GenerateBlocks(TEventSchedule* schedule, const std::vector<TEventScheduleBlock*>& checked);
    static void AddMissingCourts(int numCourts);
    static void ColorLeagues();

    // --- the day's mat schedule by hand
    // A dragged item dropped at a mat and a minute of the day of the schedule; the target is the item under
    // the point (none on free time). With a target the two items exchange their parts, or with merge the
    // dragged item's parts join the target's; on free time the item moves into the free window there.
    // Refusals are shown and change nothing.
    static TScheduleDrop DropScheduleItem(TEventScheduleItem* dragged, TEventSchedule* schedule,
                                          TEventScheduleItem* target, TCourt* mat, int minutes, bool merge);
    // Later items of the same mat on the item's day that it now overlaps move down behind it, one after
    // the other, keeping their lengths.
    static void PackFollowingItems(TEventScheduleItem* item);
    // The free windows of the mat on the schedule's day up to the planning view's day end, one item left out.
    static void GetAvailableMatTimes(const TEventSchedule* schedule, const TCourt* mat,
                                     const TEventScheduleItem* leftOut, TAvailableCourtTimes& times);
    // Plays the item's parts one after the other on its mat and moves what follows down.
    static void SplitItem(TEventScheduleItem* item);

    // --- draw making
    void MultiMakeEvent(const TEventList* events);
    bool MakeEventDraws(TEvent* event, int makeDrawType);
    static void BuildEventSettings(TEventSettings& settings, const TDrawFormatItem* item, int numEntries,
                                   TEvent* event);
    bool MakeWeightGroups(TEvent* event);
    void SaveDrawLottery(TDrawMaker& engine);
    static void PairClubMatesFirst(TDraw* draw);
    static void ClearStageScores(TDrawMaker& engine);
    bool ConfirmDeleteDraws(TEvent* event);
    static void DeleteEventDraws(TEvent* event);

    // The lines collected while making draws; shown at the end of MultiMakeEvent.
    QString Message() const { return FMessage; }

  private:
    QString FMessage;
};
