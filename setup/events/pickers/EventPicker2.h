#pragma once
// Adding many standard events at once: a grid of categories (age classes, levels, special groups) by match
// type (men's and women's singles and doubles, mixed doubles) with a last column for the whole row. OK makes
// an event of every ticked cell, named by the standard event name.
#include "platform/rtl/Currency.h"
#include "setup/events/pickers/EventPicker.h"
#include "setup/events/pickers/StandardEvents.h"

#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeWidget;
class TImageList;
class TTournament;

// One candidate event of the grid.
class TEventItem {
  public:
    QString Level;
    QString Name;
    int MaxAge = 0;
    int EventGender = 0;
    int Grading = 0;
    int EventType = 0;
    int MinAge = 0;
    int MinWeight = 0;
    int MaxWeight = 0;
    int SubGrading = 0;
    int Duration = 0;
    bool Selected = false;

    // Name := the standard event name under the organisation and sport (the candidate's caption never).
    void CalculateName(int organization, int sport);
    // "MS", "WS", "BS", "GS", "MD", "WD", "XD", "BD", "GD"; empty for any other gender and type.
    QString ShortName() const;
    // 1 to 5 (men's/boys' singles, women's/girls' singles, men's/boys' doubles, women's/girls' doubles, mixed
    // doubles); 0 for none.
    int MatchType() const;
};

class TEventItemList {
  public:
    int Count() const { return int(FItems.size()); }
    TEventItem* Items(int index) const { return FItems.at(size_t(index)).get(); }
    TEventItem* Add();
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

  private:
    std::vector<std::unique_ptr<TEventItem>> FItems;
};

class TEventCategory {
  public:
    QString Name;
    bool Selected = false;
    std::unique_ptr<TEventItemList> EventItemList = std::make_unique<TEventItemList>();

    bool HasMatchType(int matchType) const;
    // The last item of the match type; none when no item has it.
    TEventItem* EventByMatychType(int matchType) const;
};

class TEventCategoryList {
  public:
    int Count() const { return int(FCategories.size()); }
    TEventCategory* Items(int index) const { return FCategories.at(size_t(index)).get(); }
    // Files one item under its category ("OPEN" for an empty name), made when no category with items has that
    // name (case-sensitive). The organisation and sport name the item.
    TEventItem* AddEvent(const QString& CategoryName, const QString& Level, int EventGender, int EventType, int MinAge,
                         int MaxAge, int MinWeight, int MaxWeight, int Duration, int Grading, int SubGrading,
                         int organization = 0, int sport = 0);

  private:
    std::vector<std::unique_ptr<TEventCategory>> FCategories;
};

class TfrmPickEvent2 : public TEventPickerDialog {
    Q_OBJECT
  public:
    TfrmPickEvent2(QWidget* owner, TTournament* tournament, int edition, TImageList* images = nullptr,
                   const TEventListSource& eventList = ReadEventListWorkbook);
    ~TfrmPickEvent2() override;

    void AddEvent(int gender, int eventType, const QString& level, int minAge, int maxAge, int minWeight, int maxWeight,
                  int contestTime, int grading, int subGrading, const QString& caption, const QString& category);
    // A click on the grid cell of the row and column (0 the category name, 1 to 5 the match types, 6 "All").
    void ListView1MouseDown(int row, int column);
    // OK: refuses a fee that is no amount, else adds an event per ticked cell and closes.
    void Button1Click() override;
    // Whether a grid cell counts as ticked, as it is drawn.
    bool CellTicked(int row, int column) const;
    QString CellText(int row, int column) const;

    std::unique_ptr<TEventCategoryList> EventCategoryList;
    QTreeWidget* ListView1 = nullptr;

  private:
    TTournament* FTournament;
};
