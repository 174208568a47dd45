#pragma once
// The list of standard events that the tournament dialogs' Pick commands open: one ticked row per event to
// add, and one entry fee. The dialog adds nothing itself: the caller makes an event of every ticked row.
#include "platform/rtl/Currency.h"
#include "setup/events/pickers/StandardEvents.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTreeWidget;
class TImageList;

// Icon of the candidate rows in the main window's small pictures.
constexpr int EventPickerRowImage = 118;
// The columns of a candidate row: the caption, then the ten sub-texts (0 gender name, 1 type name, 2 level,
// 3 minimum age, 4 maximum age, 5 minimum weight, 6 maximum weight, 7 contest time, 8 grading, 9 sub-grading),
// numbers as text and empty for 0. Only the caption and the first five show.
constexpr int EventPickerSubTexts = 10;

// Adds one candidate row to a picker list; `inputs` names the organisation and sport.
void AddEventPickerRow(QTreeWidget* list, TImageList* images, const TEventCandidateInputs& inputs,
                       const TEventCandidate& c);
// The picker lists' columns, with the "Level" column hidden in the seniors edition.
void SetEventPickerColumns(QTreeWidget* list, int edition);
// The fee field's text as an amount in the user's locale; false when it is none.
bool ReadEventPickerFee(const QString& text, Currency& fee);

class TfrmPickEvent : public QDialog {
    Q_OBJECT
  public:
    TfrmPickEvent(QWidget* owner, const TEventCandidateInputs& inputs, TImageList* images = nullptr,
                  const TEventListSource& eventList = ReadEventListWorkbook);
    ~TfrmPickEvent() override;

    void AddEvent(int gender, int eventType, const QString& level, int minAge, int maxAge, int minWeight,
                  int maxWeight, int contestTime, int grading, int subGrading, const QString& caption = QString());
    // OK: refuses a fee that is no amount.
    void Button1Click();

    QTreeWidget* lvEvent = nullptr;
    QLabel* lblFee = nullptr;
    QLineEdit* edtFee = nullptr;

  private:
    TEventCandidateInputs FInputs;
    TImageList* FImages;
};
