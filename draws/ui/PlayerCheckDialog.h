#pragma once
// The player check: the checks and the most events a player may enter, set from the file's settings; OK runs
// the check over every player, previews the findings and stores the choices.
#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
class QSpinBox;
class TQuickRep;
struct TPlayerCheckOptions;

class TfrmPlayerCheck : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmPlayerCheck(QWidget* parent = nullptr);

    // The choices on the dialog.
    TPlayerCheckOptions Options() const;
    void SetOptions(const TPlayerCheckOptions& options);

    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TQuickRep& report)> OnPreview;

    QCheckBox* cbAddress = nullptr;
    QCheckBox* cbGender = nullptr;
    QCheckBox* cbDateOfBirth = nullptr;
    QCheckBox* cbMemberID = nullptr;
    QCheckBox* cbClub = nullptr;
    QCheckBox* cbSinglesLevel = nullptr;
    QCheckBox* cbDoublesLevel = nullptr;
    QCheckBox* cbEvents = nullptr;
    QCheckBox* cbEmail = nullptr;
    QSpinBox* edtMaxEvents = nullptr;
    QSpinBox* edtMaxSingles = nullptr;
    QSpinBox* edtMaxDoubles = nullptr;
    QSpinBox* edtMaxMixed = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void OKClick();
};
