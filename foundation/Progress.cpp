#include "foundation/Progress.h"

#include "foundation/ArchiveGraphic.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QPointer<TfrmProgress>& ProgressSlot()
{
    static QPointer<TfrmProgress> window;
    return window;
}
} // namespace

TfrmProgress::TfrmProgress(QWidget* parent) : QFrame(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    // No border of the window system; a one-pixel black frame around a 320 by 76 client area.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFixedSize(320 + 2, 76 + 2);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    outer->addWidget(Panel1);

    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(320, 60);
    layout->addWidget(Image1);
    ProgressBar = new TProgressBar(Panel1);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setFixedSize(320, 16);
    ProgressBar->SetMin(0);
    ProgressBar->SetMax(100);
    layout->addWidget(ProgressBar);

    FormCreate();
}

void TfrmProgress::FormCreate()
{
    // As with any window, a failure while it is being set up is reported and the window still comes up,
    // here without its picture: the operation it accompanies must not fail over a picture.
    try {
        QImage picture;
        LoadGraphicFromArchive(picture, QStringLiteral("busy.bmp"));
        Image1->setPixmap(QPixmap::fromImage(picture));
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
}

void TfrmProgress::FormActivate()
{
    ProgressBar->ShowPosition();
    ProcessMessages();
    FPainted.start();
}

void TfrmProgress::KeepPainted()
{
    // A window system shows a new window only after a round trip, so the events handled when it was shown
    // may come too early for it to paint. The work reports its progress far more often than a screen
    // needs, so the events are handled only now and then. User input waits, as the other windows are
    // disabled and this one takes none, and so do the network peers: their requests would meet the work
    // half done.
    constexpr qint64 PaintIntervalMs = 100;
    if (FPainted.isValid() && FPainted.elapsed() < PaintIntervalMs)
        return;
    ProgressBar->ShowPosition();
    const QPointer<TfrmProgress> self(this);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    if (self)
        FPainted.start();
}

TfrmProgress* ProgressWindow()
{
    return ProgressSlot().data();
}

void ShowProgressWindow(const QString& ACaption)
{
    if (ProgressSlot())
        return;
    // Owned by the program itself, not by the window that happens to start the operation.
    auto* window = new TfrmProgress(nullptr);
    ProgressSlot() = window;
    window->setWindowTitle(ACaption);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != window && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            window->WindowList.append(w);
        }
    }
    // The windows just disabled are drawn again in their disabled look with the work's first screen update,
    // not before the busy window's first paint: a short operation, the open of a file, would spend more on
    // that drawing than on its own work.
    QList<QPointer<QWidget>> held;
    for (const QPointer<QWidget>& w : window->WindowList)
        if (w->updatesEnabled()) {
            w->setUpdatesEnabled(false);
            held.append(w);
        }
    CenterOnMainForm(window);
    window->show();
    SetScreenCursor(Qt::WaitCursor);
    window->FormActivate();
    for (const QPointer<QWidget>& w : held)
        if (w) {
            w->setUpdatesEnabled(true);
            // The screen update the window skipped while held left its drawing pending without a request
            // to do it: one is posted, handled with the next events.
            QCoreApplication::postEvent(w, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
}

void SetProgressPosition(int Value)
{
    TfrmProgress* window = ProgressSlot();
    if (!window)
        return;
    TProgressBar* bar = window->ProgressBar;
    // The bar is drawn with the window when the screen is brought up to date, not at every step: a load
    // sets it for every table it reads.
    bar->SetPositionLater(Value);
    // Stepping back and forth makes the bar draw its last piece at once instead of animating to it.
    if (Value == bar->Max()) {
        bar->SetPositionLater(bar->Max() - 1);
        bar->SetPositionLater(bar->Max());
    }
    window->KeepPainted();
}

void CloseProgressWindow()
{
    if (TfrmProgress* window = ProgressSlot()) {
        for (const QPointer<QWidget>& w : window->WindowList)
            if (w)
                w->setEnabled(true);
        window->close();
        ProgressSlot() = nullptr;
        delete window;
    }
    SetScreenCursor(Qt::ArrowCursor);
}
