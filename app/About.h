#pragma once
// The About box: the product's picture, its version and build time and the maker's notice.
#include <QDialog>

class QLabel;
struct TVSFixedFileInfo;

class TfrmAbout : public QDialog {
    Q_OBJECT
  public:
    // The version is read from the program file named (the running program's when empty).
    explicit TfrmAbout(QWidget* parent = nullptr, const QString& programFile = QString());

    QLabel* Image1;
    QLabel* lblVersion;
    QLabel* lblCopyright;
};

// The build time that a version block encodes, "dd-MMM-yyyy hh:nn" in the program's format settings.
QString BuildTimeText(const TVSFixedFileInfo& info);
