#pragma once
// The player's on-site medical certificate, previewed at once; the federation administration's print window
// lies above the player dialog, so the main window registers it under this name (platform/ui/Launchers.h).
#include <QString>

class QWidget;
class TPlayer;

using TMedicalCertificateLauncher = void(QWidget* parent, TPlayer* player);
inline QString MedicalCertificateName()
{
    return QStringLiteral("MedicalCertificate");
}
