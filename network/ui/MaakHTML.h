#pragma once
// The "Generate HTML" dialog: a static web site of the tournament in a folder, an index page, a page per
// draw, per order of play and per day's match overview, sharing the style sheet zj.css with the colours and
// background picture chosen here. Every name on a page is escaped and every link is relative.
#include <QColor>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDraw;
class TOrderOfPlay;
class TStringList;

class TfrmMaakHTML : public QDialog {
  public:
    explicit TfrmMaakHTML(QWidget* parent = nullptr);

    // Whether the tournament plans orders of play; without, the index has no order-of-play section.
    bool UsesOrderOfPlay = true;

    QString BGColor;    // "#rrggbb" of the background swatch
    QString TXTColor;   // "#rrggbb" of the text swatch
    QString BGFileName; // the background picture's file name, no folder
    QString CssLink;    // the style-sheet line of every page

    // Writes the pages into the folder, made with its parents when missing; nothing for a blank folder.
    void GeneratePages(const QString& folder);
    // "OK": the style sheet, the background picture and the pages; false when the run ended on an error.
    bool Execute();

    // The federation editions write the federation header and logo instead of the web-site links.
    static bool FederationPages();

    void done(int result) override;

  private:
    void WriteDrawPage(TStringList& index, TDraw* draw, const QString& folder);
    void WriteOrderOfPlayPage(TOrderOfPlay* oop, const QString& folder);
    void WriteDayPage(int dayIndex, const QString& folder);
    void AddPageHeader(TStringList& page) const;
    QString MetaLine() const;
    QString WebLink(bool centred) const;
    void ChooseColour(QPushButton* swatch);
    static void Paint(QPushButton* swatch, const QColor& colour);

    QTabWidget* FPages = nullptr;
    QLineEdit* edtBackground = nullptr;
    QPushButton* btnBackground = nullptr;
    QPushButton* shpTXTColor = nullptr;
    QPushButton* shpBGColor = nullptr;
    QLineEdit* edtFolder = nullptr;
    QPushButton* btnFolder = nullptr;
    QComboBox* cbDays = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QColor FTextColour = Qt::black;
    QColor FBackColour = Qt::white;
};
