#pragma once
// "Select Event": picks one event of the tournament. With a source event set, only the events an entry of
// it may go to are listed: the same game type and a gender that fits (the source itself stays listed).
// The dialog changes nothing in the model.
#include <QDialog>

class QPushButton;
class QTreeWidget;
class TEvent;
class TImageList;
class TLVSearchEdit;

class TfrmSelectEvent : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectEvent(QWidget* parent = nullptr);

    // Whether an entry of the source event may be put into the event.
    static bool EventFits(const TEvent* source, const TEvent* event);

    TEvent* SourceEvent = nullptr; // input, not owned; none lists every event
    TEvent* Event = nullptr;       // output: the chosen event, none until one is chosen
    // The status pictures of the rows; none shows the rows without pictures.
    TImageList* Images = nullptr;

    TLVSearchEdit* LVSearchEdit1;
    QTreeWidget* lvEvent;
    QPushButton* Button1;
    QPushButton* Button2;

    // Lists the events (showing the dialog does this).
    void FillEvents();
    // OK and a double click: the selected row's event, and the dialog closes with OK; nothing without one.
    void Button1Click();

  protected:
    void showEvent(QShowEvent* event) override;
};
