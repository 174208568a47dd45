#pragma once
// The start-up picture: shown, borderless and centred, while the main window is made.
#include <QRect>
#include <QWidget>

class QLabel;

class TfrmSplash : public QWidget {
  public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    // The picture with the version drawn on it; null when the system data archive holds none.
    const QImage& Picture() const { return FPicture; }
    QLabel* Image1() const { return FImage1; }

    static QString PictureMember() { return QStringLiteral("qvf\\splash_qvf_masters.bmp"); }
    // Draws the version line once where nobody sees it: the first text in a font finds and loads the font
    // and its glyphs, as long as the start's check of the system archive, so the start does it meanwhile.
    static void PrepareVersionText();

  private:
    void FormCreate();
    static void DrawVersionText(QImage& picture);
    // Where the version line is written on the picture.
    static constexpr QRect VersionTextRect{QPoint(9, 260), QPoint(241, 279)};
    QLabel* FImage1 = nullptr;
    QImage FPicture;
};
