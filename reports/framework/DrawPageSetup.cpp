/*
 * Shows one draw as sheets of paper and lets the user change its zoom, fit, centring and
 * orientation on a private copy. Each control handler writes its value into the copy and calls
 * RenderPaperPreview, which lays the copy out afresh with a temporary TqrDrawPrinter and paints
 * its pages into one image. FUpdating marks changes the code itself makes to the boxes, so that
 * their signals are not taken for user input, and PreviewLockCount stops a rendering from starting
 * inside another. The caller's draw changes only in OkClicked.
 */
#include "reports/framework/DrawPageSetup.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "reports/framework/DrawPrinter.h"
#include "reports/framework/DrawPrinterPreview.h"
#include "reports/framework/DrawPrinterQuickReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Restores the cursor and the lock however the rendering ends.
class TRenderGuard {
  public:
    // Takes the lock by reference and remembers the cursor found at the start, so the destructor
    // puts back whatever was showing before, not a fixed arrow.
    explicit TRenderGuard(int& lock) : FLock(lock), FCursor(ScreenCursor())
    {
        ++FLock;
        SetScreenCursor(Qt::WaitCursor);
    }
    ~TRenderGuard()
    {
        SetScreenCursor(FCursor);
        --FLock;
    }
    TRenderGuard(const TRenderGuard&) = delete;
    TRenderGuard& operator=(const TRenderGuard&) = delete;

  private:
    int& FLock;
    Qt::CursorShape FCursor;
};

// Gives the widget its object name and hands the same pointer back, so naming can wrap the
// creation in one expression.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The percentages offered in the zoom box. They are suggestions, not limits: the box is editable,
// and TPrintDraw::SetZoom decides what is accepted.
const QList<int>& TFormDrawPrinterPreview::ZoomValues()
{
    static const QList<int> values{10, 25, 50, 75, 100, 200, 400};
    return values;
}

// The draw is kept by reference for OkClicked and PdfClicked, so it must outlive the window.
TFormDrawPrinterPreview::TFormDrawPrinterPreview(QWidget* owner, TPrintDraw& draw)
    : QDialog(owner), Draw(std::make_unique<TPrintDraw>()), OrgDraw(draw)
{
    setObjectName(QStringLiteral("FormDrawPrinterPreview"));
    setWindowTitle(QStringLiteral("Page Setup"));
    setWindowState(windowState() | Qt::WindowMaximized);
    Draw->Assign(draw);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);

    Panel1 = Named(new QWidget(this), "Panel1");
    Panel1->setFixedHeight(30);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    cbCenter = Named(new QCheckBox(QStringLiteral("&Center To Page"), Panel1), "cbCenter");
    cbFitToPage = Named(new QCheckBox(QStringLiteral("&Fit To Page"), Panel1), "cbFitToPage");
    cbZoom = Named(new QComboBox(Panel1), "cbZoom");
    cbZoom->setEditable(true);
    cbZoom->setInsertPolicy(QComboBox::NoInsert);
    lblProcent = Named(new QLabel(QStringLiteral("%"), Panel1), "lblProcent");
    btnZoomIn = Named(new QPushButton(QStringLiteral("+"), Panel1), "btnZoomIn");
    btnZoomOut = Named(new QPushButton(QStringLiteral("-"), Panel1), "btnZoomOut");
    Label1 = Named(new QLabel(QStringLiteral("Orientation:"), Panel1), "Label1");
    cbOrientation = Named(new QComboBox(Panel1), "cbOrientation");
    Button2 = Named(new QPushButton(QStringLiteral("Set As Default"), Panel1), "Button2");
    Button2->hide();
    btnOK = Named(new QPushButton(QStringLiteral("OK"), Panel1), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton(QStringLiteral("Cancel"), Panel1), "btnCancel");
    btnPDF = Named(new QPushButton(QStringLiteral("PDF"), Panel1), "btnPDF");
    for (QWidget* w : std::initializer_list<QWidget*>{cbCenter, cbFitToPage, cbZoom, lblProcent, btnZoomIn, btnZoomOut,
                                                      Label1, cbOrientation, Button2, btnOK, btnCancel, btnPDF})
        bar->addWidget(w);
    bar->addStretch();
    layout->addWidget(Panel1);

    pnlPaper = Named(new QFrame(this), "pnlPaper");
    pnlPaper->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    layout->addWidget(pnlPaper, 1);
    Shape1 = Named(new QWidget(pnlPaper), "Shape1");
    Shape1->setAutoFillBackground(true);
    QPalette shape = Shape1->palette();
    shape.setColor(QPalette::Window, QColor(238, 242, 251));
    Shape1->setPalette(shape);
    ImagePaper = Named(new QLabel(pnlPaper), "ImagePaper");

    // The boxes are filled before the signals are connected, so adding the first entry does not
    // set off a zoom change.
    for (int zoom : ZoomValues())
        cbZoom->addItem(QString::number(zoom));
    // The order matters: index 0 is read as portrait and 1 as landscape in OrientationChanged and
    // UpdatePageSetupControls.
    cbOrientation->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    FUpdating = true;
    // A zoom that is not in the list, such as 110, can't be selected by index and is put into the
    // edit field as text.
    const int listed = cbZoom->findText(QString::number(Draw->Zoom()));
    if (listed >= 0)
        cbZoom->setCurrentIndex(listed);
    else
        cbZoom->setEditText(QString::number(Draw->Zoom()));
    FUpdating = false;

    connect(cbCenter, &QCheckBox::clicked, this, [this] { CenterClicked(); });
    connect(cbFitToPage, &QCheckBox::clicked, this, [this] { FitClicked(); });
    connect(cbZoom, &QComboBox::editTextChanged, this, [this](const QString& text) { ZoomTextChanged(text); });
    connect(btnZoomIn, &QPushButton::clicked, this, [this] { ZoomStep(true); });
    connect(btnZoomOut, &QPushButton::clicked, this, [this] { ZoomStep(false); });
    connect(cbOrientation, &QComboBox::currentIndexChanged, this, [this](int index) { OrientationChanged(index); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPDF, &QPushButton::clicked, this, [this] { PdfClicked(); });

    UpdatePageSetupControls();
    RenderPaperPreview();
}

TFormDrawPrinterPreview::~TFormDrawPrinterPreview()
{
    // The pictures belong to the caller's draw.
    Draw->ReleaseMetaFiles();
}

// Brings the controls in line with the copy but leaves the zoom text alone, so a number being
// typed is not rewritten under the user's hands.
void TFormDrawPrinterPreview::UpdatePageSetupControls()
{
    // The former value is restored at the end instead of false, so a caller that has already set
    // the flag keeps its protection.
    const bool updating = FUpdating;
    FUpdating = true;
    cbCenter->setChecked(Draw->Center());
    cbFitToPage->setChecked(Draw->FitToPage());
    cbOrientation->setCurrentIndex(Draw->PaperOrientation() == QPageLayout::Landscape ? 1 : 0);
    // Fit to page works out its own size and ignores the zoom, so the zoom controls are disabled
    // meanwhile.
    const bool zoomable = !Draw->FitToPage();
    btnZoomIn->setEnabled(zoomable);
    btnZoomOut->setEnabled(zoomable);
    cbZoom->setEnabled(zoomable);
    FUpdating = updating;
}

void TFormDrawPrinterPreview::CenterClicked()
{
    Draw->SetCenter(cbCenter->isChecked());
    UpdatePageSetupControls();
    RenderPaperPreview();
}

void TFormDrawPrinterPreview::FitClicked()
{
    Draw->SetFitToPage(cbFitToPage->isChecked());
    UpdatePageSetupControls();
    RenderPaperPreview();
}

// Runs on every keystroke. Typing 150 passes through 1, which SetZoom ignores as below its minimum
// of 2, then 15 and 150, which both take effect. Text that is not a whole number leaves the zoom
// as it was.
void TFormDrawPrinterPreview::ZoomTextChanged(const QString& text)
{
    if (FUpdating)
        return;
    bool ok = false;
    const int zoom = text.toInt(&ok);
    if (!ok)
        return;
    Draw->SetZoom(zoom);
    UpdatePageSetupControls();
    RenderPaperPreview();
}

// Steps by 10 percent. A step that would leave the range 2 to 2000 is ignored rather than clamped:
// from 10, zooming out asks for 0 and the zoom stays 10.
void TFormDrawPrinterPreview::ZoomStep(bool in)
{
    if (in)
        Draw->ZoomIn();
    else
        Draw->ZoomOut();
    const QString text = QString::number(Draw->Zoom());
    // Changing the box emits editTextChanged; the flag keeps ZoomTextChanged from rendering once
    // more for the same step.
    FUpdating = true;
    const int listed = cbZoom->findText(text);
    if (listed >= 0)
        cbZoom->setCurrentIndex(listed);
    else
        cbZoom->setEditText(text);
    FUpdating = false;
    RenderPaperPreview();
}

void TFormDrawPrinterPreview::OrientationChanged(int index)
{
    if (FUpdating)
        return;
    Draw->SetPaperOrientation(index == 0 ? QPageLayout::Portrait : QPageLayout::Landscape);
    UpdatePageSetupControls();
    RenderPaperPreview();
}

void TFormDrawPrinterPreview::OkClicked()
{
    // Assign copies settings and picture references but not the print job or the view, so the
    // caller's draw keeps its own.
    OrgDraw.Assign(*Draw);
    accept();
}

void TFormDrawPrinterPreview::PdfClicked()
{
    // The job is asked of the caller's draw because the copy was made without one. A draw outside
    // any job has nothing to write.
    TDrawPrinter* job = OrgDraw.DrawPrinter();
    if (!job)
        return;
    const QString file = SaveFileNameWithExtension(this, QStringLiteral("PDF"), QString(),
                                                   QStringLiteral("pdf (*.pdf)"), QStringLiteral(".pdf"));
    if (file.isEmpty())
        return;
    Draw->SetDrawPrinter(job);
    // The job is written with the settings it has; what this window changed counts only after OK.
    QPdfWriter pdf(file);
    // The page layout and metadata must be in place before PrintPDF opens a painter on the writer.
    InitPdfDocument(pdf);
    // The result is also false when the job holds nothing printable, so the message covers that
    // case too.
    if (!job->PrintPDF(pdf))
        ShowMessage(QStringLiteral("The PDF file \"%1\" could not be written.").arg(file));
}

void TFormDrawPrinterPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    RenderPaperPreview();
}

void TFormDrawPrinterPreview::showEvent(QShowEvent* event)
{
    // The constructor renders before the layout has given the panel its final size; this rendering
    // uses the size on show.
    QDialog::showEvent(event);
    RenderPaperPreview();
}

void TFormDrawPrinterPreview::RenderPaperPreview()
{
    // A request during a rendering is dropped, not queued, and does not count in FRenderCount.
    if (PreviewLockCount >= 1)
        return;
    TRenderGuard guard(PreviewLockCount);
    ++FRenderCount;

    // The printer is built anew each time, so no page counts or rectangles survive from earlier
    // settings. PreparePreview must come before the page size and counts are read.
    TqrDrawPrinter printer;
    printer.AddDraw(*Draw);
    printer.PreparePreview();
    const TPage& page = printer.Page();
    // A draw that painted nothing has 0 pages; one blank sheet is shown then, and the divisions
    // below stay defined.
    const int across = std::max(1, printer.NrXPages());
    const int down = std::max(1, printer.NrYPages());

    const double paperW = double(across) * page.PhysicalWidth();
    const double paperH = double(down) * page.PhysicalLength();
    const QRect panel = pnlPaper->contentsRect();
    Shape1->setGeometry(panel);
    // Leaves 20 pixels free on each side. In a very small panel this goes negative, and the image
    // size is then clamped to 0 below.
    const int spaceW = panel.width() - 40;
    const int spaceH = panel.height() - 40;
    double iw = paperW;
    double ih = paperH;
    if (paperW > spaceW || paperH > spaceH) {
        // The smaller ratio keeps the proportions, and paper that fits is not enlarged. Paper of
        // 1600 by 1100 in a space of 800 by 600 gets the scale 0.5 and becomes 800 by 550.
        const double scale = paperW > 0 && paperH > 0 ? std::min(spaceW / paperW, spaceH / paperH) : 0;
        iw = Round(paperW * scale);
        ih = Round(paperH * scale);
    }
    const int imageW = std::max(0, int(iw));
    const int imageH = std::max(0, int(ih));

    // Size of one sheet in the image, then of its printable part, which is centred on the sheet.
    // With two sheets across 800 pixels, cw is 400; if 95 percent of the width is printable, pw is
    // 380 and mx is 10.
    const int cw = int(Round(double(imageW) / across));
    const int ch = int(Round(double(imageH) / down));
    const int pw = page.PhysicalWidth() > 0 ? int(Round(double(page.PrintableWidth()) / page.PhysicalWidth() * cw)) : 0;
    const int ph =
        page.PhysicalLength() > 0 ? int(Round(double(page.PrintableLength()) / page.PhysicalLength() * ch)) : 0;
    const int mx = (cw - pw) / 2;
    const int my = (ch - ph) / 2;

    // At least one pixel each way, because a QImage of size 0 is null and can't be painted on.
    FPaper = QImage(std::max(1, imageW), std::max(1, imageH), QImage::Format_RGB32);
    FPaper.fill(Qt::white);
    ImagePaper->setGeometry(panel.x() + (panel.width() - imageW) / 2, panel.y() + (panel.height() - imageH) / 2, imageW,
                            imageH);
    if (imageW > 0 && imageH > 0) {
        QPainter painter(&FPaper);
        for (int p = 1; p <= printer.NrPages(); ++p) {
            // Pages run left to right, then down, as PageToMetaFile numbers them: with three
            // across, page 4 is column 0 of row 1.
            const int c = (p - 1) % across;
            const int r = (p - 1) / across;
            // The offset is worked out from the whole image, not as a multiple of cw, so rounding
            // doesn't add up: three sheets on 800 pixels put the third at 533, where twice the
            // rounded 267 would give 534.
            const QRect target =
                QRect(QPoint(mx, my), QPoint(cw - mx - 1, ch - my - 1))
                    .translated(int(Round(double(imageW) / across * c)), int(Round(double(imageH) / down * r)));
            TPainterCanvas canvas(painter);
            canvas.SetClipRect(target);
            printer.PageToMetaFile(p).StretchDraw(canvas, target);
            canvas.RemoveClip();
        }
        painter.setPen(QPen(QColor(192, 192, 192), 0, Qt::DotLine));
        // Dotted lines mark only the inner sheet borders; the outer edge gets the solid frame
        // below.
        for (int i = 1; i < across; ++i) {
            const int x = int(Round(double(imageW) / across * i));
            painter.drawLine(x, 0, x, imageH - 1);
        }
        for (int j = 1; j < down; ++j) {
            const int y = int(Round(double(imageH) / down * j));
            painter.drawLine(0, y, imageW - 1, y);
        }
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, imageW - 1, imageH - 1);
    }
    ImagePaper->setPixmap(QPixmap::fromImage(FPaper));
}
