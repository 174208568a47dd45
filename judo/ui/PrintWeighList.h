#pragma once
// "Select Events": the weigh list of the checked blocks, age classes or weight categories (whichever tab is
// shown), one list per category or merged into one, previewed on OK.
#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TEntryList;
class TImageList;
class TqrWeighList;

// The judo blocks sorted by day and start, each a checkable row captioned with its day and start.
void FillWeighBlockList(QTreeWidget* list, const TImageList* images);

// Whether OK has something to print; when not, the user is told why (nothing ticked among the rows named,
// or the ticked rows hold no entries) and the dialog stays open for another choice.
bool WeighEntriesToPrint(int ticked, int entries, const QString& rows);

class TfrmPrintWeighList : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintWeighList(QWidget* parent = nullptr, const TImageList* images = nullptr);

    // The entries of the checked rows of the tab shown, each once, in the order of the rows.
    void CollectEntries(TEntryList& entries) const;
    // "OK": prints the collected entries and closes; without any it says why and stays open.
    void Confirm();
    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TqrWeighList& report)> Preview;

    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* lvBlock = nullptr;
    QTreeWidget* lvCategory = nullptr;
    QTreeWidget* lvEvent = nullptr;
    QCheckBox* chkMergeList = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
