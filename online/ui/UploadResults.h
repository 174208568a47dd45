#pragma once
// "Submit Results": the finished tournament's results for the online service. When shown it lists what will
// be sent and what is still wrong (players without a member number, draws without results); "Upload" can be
// used only when nothing is wrong, and sends the tournament with the results status, then its backup.
#include <QDialog>

class QPushButton;
class TImageList;
class QTreeWidget;

class TfrmUploadResults : public QDialog {
    Q_OBJECT
  public:
    // The main window's small pictures of an ordinary and of an error line.
    static constexpr int LogImage = 107;
    static constexpr int ErrorImage = 109;

    // Images: the main window's small pictures for the log lines; none shows no pictures.
    explicit TfrmUploadResults(QWidget* owner = nullptr, TImageList* images = nullptr);

    // Lists the check and enables "Upload" when nothing is wrong.
    void Verify();
    void AddLogLine(const QString& text, bool error);
    bool SubmitResults();

    QTreeWidget* lvLog;
    QPushButton* btnUpload;
    QPushButton* btnClose;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool FVerified = false;
    TImageList* FImages = nullptr;
};
