#pragma once
// The "Page Setup" window of one printed draw: the draw on paper, page by page, with centring, fit to page,
// zoom and orientation; or the whole print job written into a PDF file.
#include <QDialog>
#include <QImage>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class TPrintDraw;

class TFormDrawPrinterPreview : public QDialog {
    Q_OBJECT
  public:
    // Edits a copy of draw that shares its pictures; OK gives the settings back to draw.
    TFormDrawPrinterPreview(QWidget* owner, TPrintDraw& draw);
    ~TFormDrawPrinterPreview() override;

    static const QList<int>& ZoomValues();

    // The edited copy.
    TPrintDraw& EditedDraw() { return *Draw; }
    // The paper as last rendered, and how many renderings there were.
    const QImage& PaperBitmap() const { return FPaper; }
    int RenderCount() const { return FRenderCount; }
    // Above 0 while the paper is being rendered: a rendering asked for meanwhile is skipped.
    int PreviewLockCount = 0;

    void RenderPaperPreview();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void UpdatePageSetupControls();
    void CenterClicked();
    void FitClicked();
    void ZoomTextChanged(const QString& text);
    void ZoomStep(bool in);
    void OrientationChanged(int index);
    void OkClicked();
    void PdfClicked();

    QFrame* pnlPaper;
    QWidget* Shape1;
    QLabel* ImagePaper;
    QWidget* Panel1;
    QCheckBox* cbCenter;
    QCheckBox* cbFitToPage;
    QComboBox* cbZoom;
    QLabel* lblProcent;
    QPushButton* btnZoomIn;
    QPushButton* btnZoomOut;
    QLabel* Label1;
    QComboBox* cbOrientation;
    QPushButton* Button2;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnPDF;

    std::unique_ptr<TPrintDraw> Draw;
    TPrintDraw& OrgDraw;
    QImage FPaper;
    int FRenderCount = 0;
    bool FUpdating = false;
};
