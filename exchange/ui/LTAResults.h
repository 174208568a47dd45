#pragma once
// The LTA results dialog: lists what the checks found, builds the Excel 97 results workbook once per
// showing, and saves it. Sending it to the federation waits for the FTP transfer: "Upload" stays disabled.
#include "platform/sheet/XlsWriter.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTreeWidget;

class TfrmLTAResults : public QDialog {
  public:
    explicit TfrmLTAResults(QWidget* parent = nullptr);
    ~TfrmLTAResults() override;

    // Adds a line to the log; error lines carry the error picture.
    void AddLog(const QString& text, bool error);
    // Runs the checks into the log, builds the workbook and enables Save.
    void FormShow();
    void BuildWorkbook();
    void btnSaveClick();

    // The dialog shown modally over the owner.
    static void Execute(QWidget* owner);

    QTreeWidget* lvLog;
    QPushButton* btnUpload;
    QPushButton* btnSave;
    QPushButton* btnOK;
    const TXlsWriter* Workbook() const { return FWorkbook.get(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::unique_ptr<TXlsWriter> FWorkbook;
    bool FShown = false;
};
