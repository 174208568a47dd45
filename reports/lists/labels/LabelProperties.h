/*
 * Declares a dialog whose input widgets are themselves the storage of the values, with a getter
 * and setter pair for each value. It knows nothing of the label sheet itself, so a caller copies
 * the values in before showing it and out again afterwards.
 */
#pragma once
// "Label Properties": the name and the measurements of one label sheet.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TfrmLabelProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmLabelProperties(QWidget* parent = nullptr);

    QString LabelName() const;
    void SetLabelName(const QString& value);
    // Millimetres, each 0 to 100.
    int LinkerMarge() const;
    void SetLinkerMarge(int value);
    int RechterMarge() const;
    void SetRechterMarge(int value);
    int BovenMarge() const;
    void SetBovenMarge(int value);
    int OnderMarge() const;
    void SetOnderMarge(int value);
    // A count of columns rather than millimetres, within the same 0 to 100.
    int Kolommen() const;
    void SetKolommen(int value);
    int TussenRuimte() const;
    void SetTussenRuimte(int value);
    int Hoogte() const;
    void SetHoogte(int value);

    // Set by the constructor and owned through Qt's parent chain, so they must not be deleted
    // separately.
    QLabel* imgSample = nullptr;
    QLineEdit* edtNaam = nullptr;
    QSpinBox* edtLinkerMarge = nullptr;
    QSpinBox* edtRechterMarge = nullptr;
    QSpinBox* edtBovenMarge = nullptr;
    QSpinBox* edtOnderMarge = nullptr;
    QSpinBox* edtKolommen = nullptr;
    QSpinBox* edtTussenRuimte = nullptr;
    QSpinBox* edtHoogte = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
