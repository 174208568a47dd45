#pragma once
// "Match Form": a strip per match still to be played on one day, within a time window and at one location
// or all, by time or by court.
#include "reports/matches/forms/MatchFormChoices.h"

#include <functional>

class TqrMatchForm;

class TfrmMatchForm : public TMatchFormDialog {
    Q_OBJECT
  public:
    explicit TfrmMatchForm(QWidget* parent = nullptr);

    bool Print() override;

    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TqrMatchForm& report)> Preview;

  private:
    QComboBox* cbSortering = nullptr;
};
