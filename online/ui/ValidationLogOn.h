#pragma once
// The log-on rows both player validation windows open with: the federation account (the password masked
// and never read back into a message) and the hidden switch that keeps copies of the exchange.
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QWidget;

struct TValidationLogOn {
    QLineEdit* UserName;
    QLineEdit* Password;
    QCheckBox* SaveFiles;
};

// Adds the user name and password rows to the form; the save-files box is added by AddSaveFilesRow so that
// each window can put its own rows between them.
TValidationLogOn AddValidationLogOnRows(QFormLayout* form, QWidget* page);
void AddSaveFilesRow(QFormLayout* form, TValidationLogOn& logOn, QWidget* page);
