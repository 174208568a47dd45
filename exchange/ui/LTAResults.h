#pragma once
// The LTA results dialog: lists what the checks found, builds the Excel 97 results workbook once per
// showing, and saves it or sends it to the federation's results FTP server. The server and its account are
// the user's to enter in the options' user-only secrets file; nothing of them is built in.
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
    void btnUploadClick();

    // The group of the options' secrets file that holds the upload account ("Host", "User", "Password").
    static QString UploadAccountGroup();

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
