#pragma once
// Whether players may give their availability for one tournament day, and between which times; opened from
// the day list of the online publishing dialog.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TTournamentDay;

class TfrmTournamentDayProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmTournamentDayProperties(QWidget* owner = nullptr);
    ~TfrmTournamentDayProperties() override;

    TTournamentDay* TournamentDay() const { return FTournamentDay; }
    void SetTournamentDay(TTournamentDay* day);
    // Writes the dialog into the day and saves it; false (nothing written) when the start is not before the end.
    bool Store();
    // "Apply" stores and stays open; "OK" closes only when storing succeeded.
    void Apply();
    void OK();

  private:
    void EnableTimes();

    TTournamentDay* FTournamentDay = nullptr; // not owned
    QLineEdit* edtName = nullptr;
    QCheckBox* chkAvailability = nullptr;
    QComboBox* cbStart = nullptr;
    QComboBox* cbEnd = nullptr;
};
