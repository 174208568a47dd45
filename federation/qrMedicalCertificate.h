#pragma once
// The federation's on-site medical certificate, drawn box by box for a tournament doctor to fill in by hand:
// the player's identity, in the juniors and seniors editions his standing in the tournament and whether the
// certificate may be used to appeal a late-withdrawal penalty, then the examination, diagnosis, treatment,
// signatures and the confidential findings. Positions are millimetres from the printable's top-left corner.
#include "federation/MedicalStatus.h"
#include "platform/report/QuickRep.h"

class TPlayer;

// Draws r with the canvas's pen and brush; a text is drawn inside it, its left edge one blank in, with a
// clear brush and the flags.
void DrawTextBox(TCanvas& canvas, const QRectF& r, const QString& text, int flags);
// Draws r with its caption (6 point regular) at the top and the value (8 point bold) valueOffset lower, both
// one blank in; empty texts are not drawn. The canvas is left at 8 point bold.
void DrawCaptionedBox(TCanvas& canvas, const QRectF& r, double valueOffset, const QString& value,
                      const QString& caption);

// The contact line under the player's signature: the federation's mailboxes (professional edition) or fax
// number (juniors, seniors) from the section QVF of zj.ini, placeholders where it names none; empty in the
// other editions.
QString MedicalContactLine(int edition);
// The appeal text of the edition and appeal status; empty where the certificate says nothing on appeals.
QString MedicalAppealText(int edition, int appealStatus);

class TQRMedicalCertificate : public TQRPrintable {
  public:
    TQRMedicalCertificate();

    // The player the form is for; set by the report before each print, not owned.
    TPlayer* Player = nullptr;
    // The player's standing, worked out anew at each drawing in the juniors and seniors editions.
    TMedicalStatus Status;

    // The heights of the form's rows added up (millimetres): more than the printable's own height, which
    // the form is drawn beyond.
    static double FormHeight(int edition);

    void Print(double ofsX, double ofsY) override;
};
