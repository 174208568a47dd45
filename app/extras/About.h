#pragma once
// The About box: the product's picture, its version and build time and the maker's notice. The picture is
// the product's the program runs as: the seniors edition's own picture for that edition's tennis, else the
// picture of the sport running (its playing area) with the program's name and its sport written on it, so
// that a judo program does not show a tennis court or speak of tennis.
#include <QDialog>
#include <QImage>

class QLabel;
class QTextStream;
struct TVSFixedFileInfo;

class TfrmAbout : public QDialog {
    Q_OBJECT
  public:
    // The version is read from the program file named (the running program's when empty).
    explicit TfrmAbout(QWidget* parent = nullptr, const QString& programFile = QString());

    QLabel* Image1;
    // The program's name and "Draws, schedules and results for <sport> tournaments" over a sport's picture;
    // hidden over the edition's own picture, which carries both.
    QLabel* lblProduct;
    QLabel* lblSport;
    QLabel* lblVersion;
    QLabel* lblCopyright;
    // The archive member the picture was read from.
    QString PictureMember;
};

// The archive member of the About picture for the program called `title` running `sport`; the start-up
// picture is the same.
QString AboutPictureMember(const QString& title, int sport);
// Whether that picture carries the program's name and sport in its drawing (the seniors edition's own);
// any other is a sport's picture without words.
bool PictureCarriesNames(const QString& member);
// Writes the program's name and "Draws, schedules and results for <sport> tournaments" on a sport's
// picture, where and as About shows them over it.
void WriteProgramAndSport(QImage& picture, const QString& title, int sport);

// The build time that a version block encodes, "dd-MMM-yyyy hh:nn" in the program's format settings.
QString BuildTimeText(const TVSFixedFileInfo& info);

// "Version 2025.3.9485.18566 (20-Dec-2025 10:18)": the version and build time of the block in the program
// file named, as the About box shows them; empty when the file has no block.
QString ProgramVersionLine(const QString& programFile);

// "zj --version": the version line of the program file named on `out`, and 0. When that file has no block,
// or another block than the one this program was built with (a reader that took other bytes for it), says so
// on `err` and returns 1.
int ReportProgramVersion(const QString& programFile, QTextStream& out, QTextStream& err);
