#pragma once
// "Exclude Entries": the entries of one event or of all events, worst candidates first, moved into the
// event's Exclude stage or back into its main draw; a side list counts per event.
#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QTreeWidget;
class TEntry;
class TEvent;
class TImageList;

class TfrmEntryExclude : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmEntryExclude(QWidget* parent = nullptr);
    ~TfrmEntryExclude() override;

    void ShowEntries();
    void ShowEvents();
    // "Exclude": the selected entries change side.
    void Exclude();
    // Selects the event in the event box (none: "All events").
    void SelectEvent(TEvent* event);
    void SelectEntries(const std::vector<TEntry*>& entries);

    std::vector<TEntry*> EntryList;
    TImageList* Images = nullptr;
    static constexpr int EntryImageIndex = 62;
    static constexpr int ExcludedImageIndex = 63;

  protected:
    // The pictures are handed over after the lists were filled: they are put in when the dialog shows.
    void showEvent(QShowEvent* event) override;

  private:
    // The pictures of the rows and the colour of an excluded entry's events, as the entries stand now.
    void ShowExclusion();

    QComboBox* cbOrder = nullptr;
    QComboBox* cbEvent = nullptr;
    QLabel* lblTotals = nullptr;
    QTreeWidget* lvEntries = nullptr;
    QTreeWidget* lvEvent = nullptr;
};
