#pragma once
// The three label dialogs: address labels, first-match labels and payment labels. Each offers the label
// sheets to choose from, makes or edits a sheet, and previews its labels on the chosen sheet.
#include "model/OrvaneTournament.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TPrintLabels;
class TqrLabels;

class TLabelDialog : public QDialog {
    Q_OBJECT
  public:
    // newSheetName: the name a sheet made with "New..." starts with.
    TLabelDialog(const QString& objectName, const QString& caption, int helpContext, const QString& newSheetName,
                 QWidget* parent);

    QGroupBox* gbLabels = nullptr;
    QComboBox* cbEtiketten = nullptr;
    QPushButton* btnNieuwe = nullptr;
    QPushButton* btnDetails = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The sheet list in the sheet list's order, sorted by name, each name carrying its sheet's index.
    void FillcbEtiketten();
    // Edits the sheet in "Label Properties"; true when it was changed with OK. False for an index outside
    // the sheet list.
    bool EditDetails(int index);
    // "New...": a new sheet; edited and saved where the user chooses, then listed and selected.
    void btnNieuweClick();
    // "Details...": edits the selected sheet and, on OK, rewrites its file.
    void btnDetailsClick();
    // Previews the labels on the selected sheet; nothing without a selected sheet.
    void PrintLabels();

    // Shows the report once it is laid out; the preview window unless a test looks instead.
    std::function<void(TqrLabels& report)> ShowLabels;

  protected:
    // The texts of the labels, one a label.
    virtual void MakeLabels(TPrintLabels& labels) = 0;

  private:
    QString FNewSheetName;
};

class TfrmAdresLabels : public TLabelDialog {
    Q_OBJECT
  public:
    explicit TfrmAdresLabels(QWidget* parent = nullptr);
    TPlayerList PlayerList;

  protected:
    void MakeLabels(TPrintLabels& labels) override;
};

class TfrmEersteTijdLabels : public TLabelDialog {
    Q_OBJECT
  public:
    explicit TfrmEersteTijdLabels(QWidget* parent = nullptr);
    QGroupBox* rgSort = nullptr;
    QRadioButton* rbName = nullptr;
    QRadioButton* rbPostalCode = nullptr;
    // 0 "Name", 1 "PostalCode".
    int SortIndex() const;

  protected:
    void MakeLabels(TPrintLabels& labels) override;
};

class TfrmKwitantieLabels : public TLabelDialog {
    Q_OBJECT
  public:
    explicit TfrmKwitantieLabels(QWidget* parent = nullptr);
    TPlayerList MasterPlayerList;

  protected:
    void MakeLabels(TPrintLabels& labels) override;
};
