#pragma once
// The program's print-preview window: the recorded pages of a report with a toolbar (zoom, page
// navigation, go to page, printer set-up, print, PDF and data exports) and a status bar with the progress of
// the page generation and the page shown. One window per preview; it frees itself when closed.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;
class TQuickRep;
class TQRPrinter;
class TPreviewPage;
struct TReportExportFormat;

// Whether the data exports (Excel, Word, HTML, Text, Comma Separated) are offered; Export PDF always is.
// Commands that preview graphic reports switch them off before creating the report and on in their
// clean-up, also when the report fails.
void DisablePreviewExports();
void EnablePreviewExports();
bool PreviewExportXLS();
bool PreviewExportWord();
bool PreviewExportHTML();
bool PreviewExportTXT();
bool PreviewExportCSV();

// The printer set-up dialog on the current printer: true when a printer was chosen (it is then the current
// one). Tests install their own; nullptr restores the desktop's print dialog.
using TPrintSetupDialog = std::function<bool(QWidget* owner)>;
TPrintSetupDialog SetPrintSetupDialog(TPrintSetupDialog dialog);
// The set-up dialog outside a preview: without any printer the information box says so and nothing opens.
bool RunPrintSetupDialog(QWidget* owner);

class TQROrvanePreview : public QMainWindow {
    Q_OBJECT

  public:
    // The report stays the caller's unless handed over with TakeReport; it must outlive the window.
    TQROrvanePreview(QWidget* owner, TQuickRep& report);
    ~TQROrvanePreview() override;

    static TQROrvanePreview* CreatePreview(QWidget* owner, TQuickRep& report);
    // Frees the report with the window (non-modal previews whose caller does not wait).
    void TakeReport(std::unique_ptr<TQuickRep> report);

    // Produces the pages and shows the window (maximized, page 1, zoom to fit).
    void ShowPreview();
    void SelectPage(int page);
    void UpdateInfo();
    int CurrentPage() const { return FPage; }
    int PageCount() const;
    int Zoom() const { return FZoom; }
    // The progress event of the page generation, 0 to 100.
    void Progress(int percent);
    // True while pages are produced, printed or exported (the window then defers closing).
    bool Busy() const { return FBusy > 0; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Puts the printing part of the bar on a row of its own when the window is too narrow for one row.
    void WrapToolbar();
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* AddButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                       void (TQROrvanePreview::*slot)());
    bool HandleKey(QKeyEvent* event);
    void SetCaption();
    // Runs the report (pages, print or export) with progress shown and pending events processed; a close
    // asked for meanwhile happens afterwards.
    void RunBusy(const std::function<void()>& work);
    void ApplyZoom();
    void SetZoomMode(int mode);
    bool HasPrinter();

    void ZoomFit();
    void Zoom100();
    void ZoomWidth();
    void ZoomIn();
    void ZoomOut();
    void FirstPage();
    void PrevPage();
    void NextPage();
    void LastPage();
    void GotoPage();
    void PrintSetup();
    void Print();
    void ExportPDF();
    void ExportXLS();
    void ExportWord();
    void ExportHTML();
    void ExportTXT();
    void ExportCSV();
    void ExportWithFilter(const QString& extension);
    void CloseWindow();

    TQuickRep& FQuickrep;
    std::unique_ptr<TQuickRep> FOwnedReport;
    QScrollArea* FScroll = nullptr;
    TPreviewPage* FPageView = nullptr;
    QLabel* FProgressText = nullptr;
    QLabel* FPageText = nullptr;
    // The window's bar in two parts: navigation and zoom, then printing, exports and Close.
    QToolBar* FToolbar = nullptr;
    QToolBar* FToolbar2 = nullptr;
    QAction* FBtnZoomFit = nullptr;
    QAction* FBtnZoom100 = nullptr;
    QAction* FBtnZoomWidth = nullptr;
    QAction* FBtnPrintSetup = nullptr;
    QAction* FBtnPrint = nullptr;
    QAction* FBtnExportXLS = nullptr;
    QAction* FBtnExportWord = nullptr;
    QAction* FBtnExportHTML = nullptr;
    QAction* FBtnExportTXT = nullptr;
    QAction* FBtnExportCSV = nullptr;
    int LastProgress = 0;
    int FPage = 1;
    int FZoom = 100;
    int FZoomMode = 0; // 0 none, else the zoom-mode button's mode
    int FBusy = 0;
    bool FCloseRequested = false;
    bool FProduced = false;
};

// Previews a report: the window is shown and returned; ShowModal returns when the window has closed.
class TQRCustomPreviewInterface {
  public:
    static TQROrvanePreview* Show(TQuickRep& report);
    static void ShowModal(TQuickRep& report);
};
