#pragma once
// The file-copy animation that busy dialogs show: a sheet flying from one folder to another while
// the animation is active.
#include <QWidget>

class QTimer;

class TAnimate : public QWidget {
    Q_OBJECT
  public:
    explicit TAnimate(QWidget* parent = nullptr);
    bool Active() const { return FActive; }
    void SetActive(bool on);
    QSize sizeHint() const override { return QSize(272, 60); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QTimer* FTimer;
    bool FActive = false;
    int FFrame = 0;
};
