#pragma once
// "Player Properties" of one row of the player database. Every check runs before the row is written, so a
// refused edit leaves the row as it was; a write that fails or finds the row gone is reported.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TfrmPlayerDBProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPlayerDBProperties(QWidget* parent = nullptr);

    // Reads the row and fills the controls; a row that is gone leaves them empty.
    void SetPlayer(int aRecordID);
    // Checks and writes the row; false (after a message) when a check or the write failed.
    bool WritePlayer();
    void OKClick();

    int RecordID = 0;

    QTabWidget* pcProperties;
    QLabel* lblMemberID;
    QLabel* lblName;
    QLabel* lblCountry;
    QLabel* lblMiddlename;
    QLineEdit *edtName, *edtFirstName, *edtMiddlename, *edtDOB, *edtClub;
    QLineEdit *edtPhoneHome, *edtPhoneOffice, *edtMobile, *edtEmail;
    QLineEdit *edtAddress, *edtAddress2, *edtAddress3, *edtPostalCode, *edtCity, *edtState;
    QComboBox* cbGender;
    QComboBox* cbCountry;
    QPushButton *btnApply, *btnCancel, *btnOK;

  private:
    bool Fail(QWidget* field, const QString& message);
};
