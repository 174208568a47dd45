#pragma once
// "Select Organization": the organisation structure the online service keeps, as a tree with a search field.
// It offers no choice yet: OK does nothing.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TXMLNode;
class TXZJSync;

class TfrmSelectStructure : public QDialog {
    Q_OBJECT
  public:
    // Asks the service for the tree at once; the tree stays empty when that fails.
    explicit TfrmSelectStructure(QWidget* owner = nullptr);
    ~TfrmSelectStructure() override;

    QLineEdit* edtSearch;
    QTreeWidget* tvStructure;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  private:
    void AddOrganizations(TXMLNode* parent, QTreeWidgetItem* under);
    void Search(const QString& text);

    // The reply stays while the dialog is open: the tree's items point into it.
    std::unique_ptr<TXZJSync> FSync;
};
