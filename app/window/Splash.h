#pragma once
// The start-up picture: shown, borderless and centred, while the main window is made. It is About's picture
// of the sport the program starts with, the program's name and sport written on it as About has them.
#include <QRect>
#include <QWidget>

class QLabel;

class TfrmSplash : public QWidget {
  public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    // The picture with the version drawn on it; null when the system data archive holds none.
    const QImage& Picture() const { return FPicture; }
    QLabel* Image1() const { return FImage1; }

    // The archive member the picture was read from.
    const QString& PictureMember() const { return FPictureMember; }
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
    QString FPictureMember;
};
