#pragma once
// "Match Results Form": the result cards of one day's matches still to be played, within a time window and
// at one location or all, with the region text after the names and, when asked, the match numbers.
#include "reports/matches/forms/MatchFormChoices.h"

#include <functional>

class QCheckBox;
class TqrMatchResults;

class TfrmMatchResultsForm : public TMatchFormDialog {
    Q_OBJECT
  public:
    explicit TfrmMatchResultsForm(QWidget* parent = nullptr);

    bool Print() override;

    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TqrMatchResults& report)> Preview;

  private:
    QCheckBox* chkMatchNrs = nullptr;
};
