#pragma once
// The list pages of the general tournament dialog that the federation dialog does not share: the events
// with their online-entry check, the divisions of judo, and the scoring and draw formats. Every command
// changes the model at once through the object's own dialog; the tournament dialog's Cancel keeps it.
#include "setup/lists/SetupListPages.h"

#include <QList>
#include <functional>

class TDrawFormat;
class TEvent;
class TImageList;
class TLeague;
class TScoringFormat;
struct TPickedEvent;

// The judo dialogs of the division page, opened by name:
//   "Judo Categories"      bool(QWidget* parent)                 the category picker, true after its OK
//   "Division Properties"  bool(QWidget* parent, TLeague* league) the division dialog, true after its OK
inline constexpr const char* ListPagesJudoCategoriesLauncher = "Judo Categories";
inline constexpr const char* ListPagesDivisionPropertiesLauncher = "Division Properties";
using TListPagesJudoCategoriesLaunch = bool(QWidget*);
using TListPagesDivisionPropertiesLaunch = bool(QWidget*, TLeague*);

// What the online service says of one event of the published tournament: whether it knows the event and
// how many online entries it holds. A request that fails counts as not reported.
struct TOnlineEntryCount {
    bool Reported = false;
    int Count = 0;
};
// Asks the service ("GETTOURNAMENTINFO" with the tournament's online code) and waits at most timeoutMs.
TOnlineEntryCount GetOnlineEntryCount(int eventID, int timeoutMs = 5000);

// Events: name, gender, type, level, ages, fee and the link to a federation record or a parent event.
class TEventListPage : public TSetupListPage {
    Q_OBJECT
  public:
    explicit TEventListPage(QWidget* parent);

    void Load();
    void AddClick();
    void EditClick();
    // Asks everything first (draws, children, the confirmation, the online service) and only then deletes
    // the event together with its entries.
    void DeleteClick();
    void PickClick();
    // Makes an event of every picked row, with the typed fee.
    void AddPickedEvents(const QList<TPickedEvent>& rows, const QString& fee);
    // Warns of every other event without a parent that has the same properties or the same name.
    void CheckDuplicateEvent(TEvent* event);
    // The refusals of files that a federation made: true when the command may go on.
    bool CheckLTAEvent();
    bool CheckKNLTBEvent();

    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnPick;
    TImageList* Images = nullptr;
    // The event dialog with the list its Previous and Next walk (none when adding); replaceable in tests.
    std::function<bool(TEvent*, QTreeWidget*)> OpenEvent;
    // The tournament's link code on the online service; empty while it is not published.
    std::function<QString()> LinkCode;
    // The online check; replaceable in tests. Its time-out in milliseconds.
    std::function<TOnlineEntryCount(int eventID, int timeoutMs)> OnlineEntries;
    int OnlineTimeout = 5000;

  private:
    void LogAdd(TEvent* event);
    void UpdateButtons();
};

// Divisions (judo): in display order, renumbered as they are shown.
class TDivisionListPage : public TSetupListPage {
    Q_OBJECT
  public:
    explicit TDivisionListPage(QWidget* parent);

    void Load();
    // Display order = position, saving the divisions whose number changed.
    void RenumberLeagues();
    void AddClick();
    void EditClick();
    void DeleteClick();
    void MoveClick(int step);
    void PickClick();
    void SortClick();
    void UpdateButtons();

    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnUp;
    QPushButton* btnDown;
    QPushButton* btnPick;
    QPushButton* btnSort;
    // Run after a division changed, since its events change with it.
    std::function<void()> OnEventsChanged;

  private:
    bool OpenDivision(TLeague* league);
    // The chosen division; none after saying what to choose.
    TLeague* SelectedDivision() const;
};

// Scoring formats or draw formats: names with the default marked, and the default kept.
class TFormatListPage : public TSetupListPage {
    Q_OBJECT
  public:
    enum TKind { fkScoring, fkDraw };
    TFormatListPage(QWidget* parent, TKind kind);

    void Load();
    void AddClick();
    void EditClick();
    void DeleteClick();
    void SetDefaultClick();

    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnDefault;
    // The format dialogs; replaceable in tests. True after OK.
    std::function<bool(TScoringFormat*)> OpenScoringFormat;
    std::function<bool(TDrawFormat*)> OpenDrawFormat;

  private:
    QList<void*> Formats() const;
    QString NameOf(void* format) const;
    bool IsDefault(void* format) const;
    void SetDefault(void* format, bool value);
    bool InUse(void* format) const;
    bool Open(void* format);
    void DeleteFormat(void* format);
    // The chosen format; none after saying what to choose.
    void* SelectedFormat() const;
    TKind FKind;
};
