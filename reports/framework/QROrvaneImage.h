#pragma once
// A picture cell: the picture is printed as large as fits, proportionally and centred in the cell.
#include "platform/report/QuickRep.h"

#include <QImage>

class TQROrvaneImage : public TQRPrintable {
  public:
    TQROrvaneImage();

    const QImage& Picture() const { return FPicture; }
    // Copies the picture.
    void SetPicture(const QImage& picture);
    // With AutoSize the cell takes the picture's size (at 96 pixels per inch) whenever the picture changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Center and Stretch are kept for the report forms; printing always fits the picture proportionally.
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);

    void Print(double ofsX, double ofsY) override;

  private:
    void ImagePictureChanged();

    QImage FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FCenter = false;
};
