#pragma once
// "Categories": the age classes of the Dutch judo federation's event list with a tick box each and one fee.
// OK gives every ticked age class its division (the existing one of the same gender and ages when there is
// one) and a weight category for each of its rows in the event list.
#include "setup/events/pickers/StandardEvents.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TImageList;
class TTournament;

// The numbers a row carries beside its texts, each as the data of its sub-text's column.
constexpr int JudoPickerGenderColumn = 1;
constexpr int JudoPickerMinAgeColumn = 2;
constexpr int JudoPickerMaxAgeColumn = 3;
constexpr int JudoPickerContestTimeColumn = 4;

class TfrmPickEventJudo : public QDialog {
    Q_OBJECT
  public:
    // The event list is read only for the federation's profiles (organisations 91 and 93).
    TfrmPickEventJudo(QWidget* owner, TTournament* tournament, TImageList* images = nullptr,
                      const TEventListSource& eventList = ReadEventListWorkbook);
    ~TfrmPickEventJudo() override;

    // OK: refuses a fee that is no amount, else adds the divisions and weight categories and closes.
    void Button1Click();

    // The data rows of the event list as read, in sheet order.
    std::vector<TEventCandidate> Sheet;

    QTreeWidget* lvEvent = nullptr;
    QLabel* lblFee = nullptr;
    QLineEdit* edtFee = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

  private:
    void FormCreate(TImageList* images, const TEventListSource& eventList);

    TTournament* FTournament;
};
