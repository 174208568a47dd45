/*
 * Declares a widget that draws from a borrowed image list and hands mouse activity to optional
 * callbacks. An empty callback is skipped, so users assign just the ones they need.
 */
#pragma once
// Shows one picture of an image list, at the list's size.
#include <QWidget>
#include <functional>

class TImageList;

using TPictureMouseEvent =
    std::function<void(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TPictureMouseMoveEvent = std::function<void(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

class TImageListPicture : public QWidget {
    Q_OBJECT
  public:
    explicit TImageListPicture(QWidget* AOwner = nullptr);

    // Not owned.
    TImageList* ImageList() const { return FImageList; }
    // The list must outlive its use here or be replaced first, since painting reads it through
    // this pointer. Null makes the widget paint nothing.
    void SetImageList(TImageList* value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);

    // Raised after OnMouseUp, when a left press is released inside the widget.
    std::function<void(QWidget* Sender)> OnClick;
    std::function<void(QWidget* Sender)> OnDblClick;
    TPictureMouseEvent OnMouseDown;
    TPictureMouseEvent OnMouseUp;
    TPictureMouseMoveEvent OnMouseMove;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void FitToImageList();
    TImageList* FImageList = nullptr;
    int FImageIndex = 0;
    // True from a left press until the next release of any button.
    bool FPressed = false;
};
