#pragma once
// "Fines Footer Properties": asked before the fines and fees reports, which report is made (midweek or
// final) and who transfers the collected money; the contact details are per-file settings.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TfrmFinesFooterProperties : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmFinesFooterProperties(QWidget* parent = nullptr);

    void LoadSettings();
    void SaveSettings();
    // Saves, then checks that a header is chosen; false after telling so.
    bool ApplySettings();
    // The chosen header's text, empty when none is chosen: the reports' sub-title.
    QString HeaderText() const;

    QTabWidget* PageControl1;
    QComboBox* cbHeader;
    QLineEdit* edtPerson;
    QLineEdit* edtTelephone;
    QLineEdit* edtFax;
    QLineEdit* edtEmail;
    // On the form but never shown, loaded or saved.
    QLabel* lblRefunds;
    QLineEdit* edtRefunds;
    QPushButton* Button3; // OK
    QPushButton* Button1; // Apply
    QPushButton* Button2; // Cancel

  private:
    void Button3Click();
    void Button1Click();
};
