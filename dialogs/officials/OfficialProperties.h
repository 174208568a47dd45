#pragma once
// "Official Properties": the general edition's dialog (contact data, club, member ID, the Tennis Australia
// certification levels) and the federation editions' dialog (function, badges, remarks, the off-court flag;
// an official from the federation's master list keeps its name, country and badges).
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TOfficial;

// The general edition's dialog by name, bool(TOfficial*) as the federation dialog's launcher: true after OK.
inline QString OfficialPropertiesName()
{
    return QStringLiteral("Official Properties");
}

// The certification text of a number; empty for 0 and unknown numbers.
QString CertificationName(int certification);

class TfrmOfficialProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmOfficialProperties(QWidget* parent = nullptr);
    void SetOfficial(TOfficial* official);
    bool ApplyChanges();

    TOfficial* Official = nullptr;
    QTabWidget* pcOfficial;
    QLineEdit *edtName, *edtFirstName, *edtOfficialID, *edtState;
    QCheckBox* chkAsianName;
    QComboBox *cbCountry, *cbClub, *cbFunction, *cbChairUmpire, *cbChiefUmpire, *cbReferee;
    QLabel *lblFunction, *lblChairUmpire, *lblChiefUmpire, *lblReferee;
    QDateEdit *dtStart, *dtEnd;
    QPushButton *btnOK, *btnCancel, *btnApply;
};

class TfrmOfficialPropertiesQVF : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmOfficialPropertiesQVF(QWidget* parent = nullptr);
    void SetOfficial(TOfficial* official);
    bool ApplyChanges();

    TOfficial* Official = nullptr;
    QLineEdit *edtName, *edtFirstName;
    QComboBox *cbCountry, *cbFunction, *cbChairUmpire, *cbChiefUmpire, *cbReferee;
    QDateEdit *dtStart, *dtEnd;
    QPlainTextEdit* memRemarks;
    QCheckBox* chkWorkedQualies;
    QPushButton *btnOK, *btnCancel, *btnApply;
};
